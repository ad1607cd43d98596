/*
 * Builds one backlog record as a band standing on a given bottom edge. The text object comes
 * first, because its height and the face picture's decide the band's height, which in turn gives
 * y; then the text is centred. The text is a separate object reached through a handle, so moving
 * and closing the band are passed on to it and an empty handle is allowed for.
 */
#include "text/backlog_entry_button.h"

#include <algorithm>

#include "core/game_definition.h"
#include "core/setting_id.h"
#include "core/system_button_table.h"
#include "core/user_settings.h"
#include "scene/object_manager.h"
#include "script/field_text.h"
#include "sysui/system_ui.h"
#include "text/backlog.h"
#include "text/message_display.h"
#include "text/string_object.h"
#include "text/text_kind.h"
#include "text/window_cell.h"

namespace {

const auto& Layout() { return g_gameDef.BacklogLayout; }

Pixel32 RecordColour(int32_t character) {
    if (character < 0) return static_cast<Pixel32>(UIColors[3]);
    return CharacterTextColour(character);
}

}  // namespace

CBackLog::CBackLog(const BacklogEntry& record, int32_t px, int32_t bottom)
    : CBacklogButton(ButtonKind::BacklogJump),
      snapshotId_(record.snapshotId),
      commandCounter_(record.commandCounter),
      picture_(record.picture) {
    // The backlog's lines take the screen; a music banner would stand over
    // them.
    CloseBGMName();
    const auto& l = Layout();
    auto* text = new CString(TextKind::Backlog, FieldText(record.text), px + l[18], bottom,
                             g_gameDef.MessageTextBox[2], RecordColour(record.character), record.character, nullptr);
    // Read here while the object surely exists; without an object manager it is deleted just
    // below.
    hasVoice_ = text->GetLayout().voiceName.empty() ? 0 : 1;
    if (g_pObjectManager) {
        text_ = g_pObjectManager->Add(text);
    } else {
        delete text;
    }
    if (text_) children.push_back(text_);
    const int32_t margin = l[19];
    width = WindowCellWidth(l[12]);
    // With a margin of 10 and a text bottom of 60 the height is 80. A face picture 96 high raises
    // it to 116, so a bottom of 720 puts y at 604 and CentreText places the text at 604 + (116 -
    // 60) / 2 = 632.
    height = (text_ ? Text()->GetTextBottom() : 0) + 2 * margin;
    if (picture_ >= 0 && l[10] >= 0) height = std::max(height, g_faceImageHeight + 2 * margin);
    x = px;
    y = bottom - height;
    CentreText();
}

CString* CBackLog::Text() const { return static_cast<CString*>(text_.Get()); }

void CBackLog::CentreText() {
    CString* text = Text();
    if (!text) return;
    const int32_t h = text->GetTextBottom();
    text->SetPos(text->x, y + (height - h) / 2);
}

void CBackLog::SetPos(int32_t px, int32_t py) {
    // The text moves by the same distance as the band, which keeps its offset. This must come
    // before x and y are overwritten, as the distance is measured from them.
    if (CString* text = Text()) text->SetPos(text->x + px - x, text->y + py - y);
    x = px;
    y = py;
}

void CBackLog::Draw(CSurface& target, int32_t offsetX, int32_t offsetY) {
    if (!OnScreen()) return;
    const auto& l = Layout();
    const int32_t frame[3] = {l[11], l[12], l[13]}, highlight[3] = {l[14], l[15], l[16]};
    DrawThreePartFrame(frame, target, x + offsetX, y + offsetY, height, uiCounter.GetValue());
    DrawThreePartFrame(highlight, target, x + offsetX, y + offsetY, height, focusCounter_.GetValue());
}

void CBackLog::Close() {
    if (CString* text = Text()) text->Close();
    CBacklogButton::Close();
}
