/*
 * Fills a help balloon with the details of one save slot. The constructor works out the size from
 * layout values, has the balloon placed and framed, and lets Compose render the contents once into
 * content_; Draw then puts frame, dividing line and that picture on the target. Compose uses the
 * header, thumbnail and read result the slot already holds, so no file is read here, and Refresh
 * has to follow a change in the slot. The open balloon sits in the shared help chip handle and so
 * replaces the chip shown before.
 */
#include "sysui/menus/save_info.h"

#include <algorithm>
#include <string>

#include "app/main.h"
#include "app/system_resources.h"
#include "core/definition_tables.h"
#include "core/game_definition.h"
#include "core/input_state.h"
#include "core/text_size_table.h"
#include "core/text_truncate.h"
#include "graphics/draw.h"
#include "graphics/draw_mode.h"
#include "graphics/image_limits.h"
#include "graphics/surface.h"
#include "graphics/surface_kind.h"
#include "platform/text_encoding.h"
#include "scene/anime.h"
#include "scene/object_manager.h"
#include "script/field_text.h"
#include "sysui/menus/save_menu.h"
#include "sysui/system_ui.h"
#include "text/string_object.h"
#include "text/text_kind.h"

namespace {

constexpr int32_t kInfoPriority = 105023;

std::string HelpText(bool inMenu) {
    // In menu mode the text names data protection alone, otherwise saving and loading as well. The
    // literals are UTF-8 and have to be converted, because the text objects work in code page 932.
    const bool mouse = g_inputState.mouseActive != 0;
    const char* utf8 = mouse ? (inMenu ? "@c※ホイールクリックでデータ保護"
                                       : "@c※左クリックでセーブ　　　　　@n　右クリックでロード　　　　　@n　ホイールクリックでデータ保護")
                             : (inMenu ? "@c※Ｃボタンでデータ保護"
                                       : "@c※Ａボタンでセーブ　@n　Ｂボタンでロード　@n　　Ｃボタンでデータ保護");
    return platform::Utf8ToCp932(utf8);
}

std::string EventName(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= EventTable.size()) return platform::Utf8ToCp932("－");
    return EventTable[static_cast<size_t>(index)].texts[0];
}

}  // namespace

CSaveInfo::CSaveInfo(CSaveMenu& slot, int32_t placement) {
    priority = kInfoPriority;
    link = &slot;
    extraValue = slot.GetX();
    extraValue2 = slot.GetY();
    // A title 24 high gives 34, and 0 means the layout has no subtitle line. Everything below the
    // line is shifted down by this amount.
    subtitle_ = SaveLayout::Value(SaveLayout::BalloonSubTitle) > 0
                    ? CSaveMenu::TextSize(TextKind::SaveInfoTitle).charHeight + 10
                    : 0;
    width = std::max(0, SaveLayout::Value(SaveLayout::BalloonWidth));
    // The 16 is a margin of 8 above and below the thumbnail: a picture 150 high under a subtitle
    // of 34 makes 200.
    height = subtitle_ + std::max(0, g_gameDef.ThumbnailSize[3]) + 16;
    Place(width, height, placement, true);
    BuildFrame();
    Compose();
}

// Only the fade: the balloon stays where it opened.
void CSaveInfo::Update() { StepOpening(); }

void CSaveInfo::Refresh() { Compose(); }

void CSaveInfo::Compose() {
    // Dropped before the checks, so a slot that is gone or a size that is not allowed leaves the
    // balloon with its frame alone.
    content_.reset();
    auto* slot = static_cast<CSaveMenu*>(link.Get());
    if (!slot || width <= 0 || height <= 0 || !IsImageSizeAllowed(width, height)) return;
    content_ = CreateSharedSurface(width, height, SurfaceKind::RenderTexture);
    if (!content_) return;
    if (g_pDraw) g_pDraw->BeginScene();
    content_->Clear(0);
    const int32_t lw = g_gameDef.ThumbnailSize[2], lh = g_gameDef.ThumbnailSize[3];
    // The text column starts 8 to the right of the thumbnail and ends 8 before the edge: width 400
    // and a thumbnail 160 wide give textX 176 and textW 216.
    const int32_t textX = lw + 16, textW = width - textX - 8;
    const SaveHeader& h = slot->Header();
    if (slot->ReadResult() > 0) {
        const std::vector<Pixel32>& pixels = slot->LargeThumbnail();
        // The thumbnail is used only if its pixel count fits the configured size exactly;
        // otherwise its place stays empty and the texts are still drawn.
        if (lw > 0 && lh > 0 && pixels.size() == static_cast<size_t>(lw) * static_cast<size_t>(lh)) {
            if (SharedSurface large = CreateSharedSurface(lw, lh, SurfaceKind::Texture);
                large && large->WritePixelsFromVector(pixels, nullptr)) {
                large->BltWhole(*content_, 8, subtitle_ + 8, DrawMode::Copy, 256);
            }
        }
        if (subtitle_ > 0) {
            std::string title(FieldText(h.SubTitle));
            // A save without its own subtitle takes the name of its event, or a dash if the event
            // index is outside the table.
            if (title.empty()) title = EventName(h.EventIndex);
            CSaveMenu::PutText(*content_, TextKind::SaveInfoTitle, title, 8, 5, width - 16,
                               static_cast<Pixel32>(UIColors[12]));
        }
        const TextSizeRow size = CSaveMenu::TextSize(TextKind::SaveInfoComment);
        const int32_t per = std::max(1, size.pitch + 2 * size.charWidth);
        // Width 400, thumbnail 160, charWidth 24 and pitch 2 give 864 / 50 = 17, halved to 8; with
        // three lines the limit is 8 * 3 * 2 = 48. Halving before doubling keeps the limit even,
        // in step with two-byte characters.
        const int32_t columns =
            ((width - lw) * 4 - 96) / per / 2 * std::max(1, SaveLayout::Value(SaveLayout::BalloonLines)) * 2;
        std::string text;
        TruncateText(text, FieldText(h.DisplayText), std::max(0, columns), true);
        CSaveMenu::PutText(*content_, TextKind::SaveInfoComment, text, textX,
                           subtitle_ + 8 + SaveLayout::Value(SaveLayout::BalloonCommentY), textW, slot->TextColour());
        CSaveMenu::PutText(*content_, TextKind::SaveInfoDate, "@c" + CSaveMenu::DateText(h), textX,
                           subtitle_ + 8 + SaveLayout::Value(SaveLayout::BalloonDateY), textW,
                           static_cast<Pixel32>(UIColors[8]));
    } else {
        if (const int32_t cell = SaveLayout::Cell(SaveLayout::NoDataLargeRow); cell >= 0 && g_systemSprite) {
            g_systemSprite->DrawPattern(cell, *content_, 8, subtitle_ + 8, static_cast<int32_t>(DrawMode::Copy), 256);
        }
        const int32_t note = CSaveMenu::TextSize(TextKind::SaveInfoNote).charHeight;
        const std::string help = HelpText(g_pMain && g_pMain->Mode == SystemMode::MenuOpen);
        CString helpBlock(TextKind::SaveInfoNote, help, 0, 0, textW, static_cast<Pixel32>(UIColors[10]), -1, nullptr);
        const int32_t helpH = helpBlock.GetTextBottom();
        // The help block is laid out first because its height decides both positions. With height
        // 200, subtitle 40, help 60 and note 20, the help starts at 40 + 50 + 20 = 110 and the
        // status two note lines higher, at 70.
        const int32_t helpY = subtitle_ + (height - subtitle_ - helpH) / 2 + note;
        helpBlock.DrawGlyphsTo(*content_, textX, helpY);
        CSaveMenu::PutText(*content_, TextKind::SaveInfoNote, "@c" + CSaveMenu::StatusText(slot->ReadResult()),
                           textX, helpY - 2 * note, textW, static_cast<Pixel32>(UIColors[9]));
    }
    if (g_pDraw) g_pDraw->EndScene();
}

void CSaveInfo::Draw(CSurface& target, int32_t offsetX, int32_t offsetY) {
    DrawFrame(target, offsetX, offsetY);
    if (state != 2 && state != 3 && state != 6) return;
    // Fully open, the contents are copied at full strength; while opening or closing they are
    // blended with the balloon's current opacity.
    const uint32_t mode = state == 2 ? DrawMode::Copy : DrawMode::Blend;
    const int32_t param = state == 2 ? 256 : Opacity();
    const int32_t l = left_ + offsetX, t = top_ + offsetY;
    if (subtitle_ > 0) {
        const int32_t s = t + subtitle_;
        // The black band goes down first, so that the coloured line drawn over it keeps a dark
        // edge above and below.
        target.FillRect(l + 7, s - 1, l + width - 6, s + 2, 0xFF000000, DrawMode::Blend, param);
        target.HLine(l + 8, l + width - 8, s, 0xFF000000 | static_cast<Pixel32>(UIColors[11]), DrawMode::Blend, param);
    }
    if (content_) content_->AlphaBltWhole(target, l, t, mode, param);
}

void ShowSaveInfo(CObject* slot, int32_t placement) {
    // Comes before the checks, so calling this with null or with an object that is not a save slot
    // still closes the open balloon.
    CloseHelpChip();
    auto* s = dynamic_cast<CSaveMenu*>(slot);
    if (!s || !g_pObjectManager) return;
    g_systemUi.HelpChipHandle = g_pObjectManager->Add(new CSaveInfo(*s, placement));
}
