// The slot's comment: the editor over it and the text it stores.
#include <algorithm>
#include <string>

#include "audio/system_sounds.h"
#include "core/game_definition.h"
#include "core/text_size_table.h"
#include "core/text_truncate.h"
#include "platform/text_encoding.h"
#include "script/field_text.h"
#include "script/save_file.h"
#include "sysui/dialogs/save_edit_box.h"
#include "sysui/menus/save_menu.h"
#include "sysui/system_ui.h"
#include "text/text_kind.h"

namespace {

constexpr int32_t kSelectSound = 1;
// The stored text's field: 1023 bytes and its terminator.
constexpr size_t kStoredLimit = sizeof(SaveHeader::DisplayText) - 1;

std::string ShownText(const SaveHeader& header) {
    std::string cut;
    TruncateText(cut, FieldText(header.DisplayText), g_gameDef.SaveTextLength, false);
    return cut;
}

}  // namespace

std::string CSaveMenu::StoredComment(const std::string& typed, size_t limit) {
    std::string out;
    for (size_t i = 0; i < typed.size();) {
        const bool wide = platform::IsCp932LeadByte(static_cast<unsigned char>(typed[i])) && i + 1 < typed.size();
        const std::string piece = wide ? typed.substr(i, 2) : typed[i] == '@' ? std::string("@@") : typed.substr(i, 1);
        if (out.size() + piece.size() > limit) break;
        out += piece;
        i += wide ? 2 : 1;
    }
    return out;
}

std::string CSaveMenu::EditableText() const {
    const std::string cut = ShownText(header_);
    std::string shown;
    for (size_t i = 0; i < cut.size(); ++i) {
        const bool wide = platform::IsCp932LeadByte(static_cast<unsigned char>(cut[i])) && i + 1 < cut.size();
        if (wide) {
            shown += cut.substr(i, 2);
            ++i;
            continue;
        }
        shown += cut[i];
        if (cut[i] == '@' && i + 1 < cut.size() && cut[i + 1] == '@') ++i;
    }
    return shown;
}

void CSaveMenu::EditComment() {
    if (read_ <= 0) return;
    const TextSizeRow size = TextSizeAt(FindTextKindParams(TextKind::SaveComment).sizeRow);
    const int32_t left = x + std::max(0, SaveLayout::Value(SaveLayout::CommentX)) - 2;
    const int32_t top = y + (height - size.charHeight) / 2 - 2;
    const int32_t w = (size.charWidth + size.pitch) * g_gameDef.SaveTextLength / 2 + 4;
    const int32_t h = size.charHeight + 4;
    ShowSaveEditBox(*this, left, top, w, h, EditableText(), static_cast<size_t>(std::max(0, g_gameDef.SaveTextLength)));
}

void CSaveMenu::CommitComment(const std::string& typed) {
    // The text as the editor was given it is no change, even where storing
    // it again would not give the same bytes (a glyph of the game's extra
    // font, "@g" and two bytes, would come back as plain text).
    if (read_ <= 0 || typed == EditableText()) return;
    const std::string stored = StoredComment(typed, kStoredLimit);
    if (stored == ShownText(header_)) return;
    if (!RewriteSaveText(SaveNumber(), stored)) return;
    RefreshShownSaves(SaveNumber(), SaveNumber());
    PlaySystemSE(kSelectSound);
}
