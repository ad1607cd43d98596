/*
 * Runs one row of the save list as a button that slides between the save bar and its table
 * position. In state 0 it follows the bar, in 1 it waits, in 3 it slides out, in 2 it rests and in
 * 6 it slides back; Open and Close start a change and Update carries it out. The save number
 * depends on the list's scroll top, so after scrolling LoadDisplay must fetch the matching header
 * and thumbnails. Compose renders the texts once into picture_, and Draw layers frame, texts,
 * thumbnail and number.
 */
#include "sysui/menus/save_menu.h"

#include <algorithm>
#include <cstdio>

#include "app/system_resources.h"
#include "core/definition_tables.h"
#include "core/game_definition.h"
#include "core/setting_id.h"
#include "core/system_button_table.h"
#include "core/text_size_table.h"
#include "core/text_truncate.h"
#include "core/user_settings.h"
#include "core/user_vectors.h"
#include "graphics/draw.h"
#include "graphics/draw_mode.h"
#include "graphics/image_limits.h"
#include "graphics/surface.h"
#include "graphics/surface_kind.h"
#include "platform/text_encoding.h"
#include "scene/anime.h"
#include "script/field_text.h"
#include "script/save_file.h"
#include "script/save_files.h"
#include "sysui/system_ui.h"
#include "sysui/system_ui_state.h"
#include "sysui/widgets/system_button_registry.h"
#include "text/string_object.h"
#include "text/text_kind.h"

namespace {

constexpr int32_t kSlotPriority = 105016;
constexpr int32_t kShown = 2, kWaiting = 1, kOpening = 3, kClosing = 6, kInBar = 0;

const SystemButtonDef& SlotRow(int32_t slot) {
    // A slot past the end of the table gets this default row. It is static because a reference to
    // it is returned.
    static const SystemButtonDef none{};
    const auto id = static_cast<size_t>(SystemButtonId::SaveSlot + slot);
    return id < SystemButtonTable.size() ? SystemButtonTable[id] : none;
}

// A higher setting makes the slide shorter: 20 gives 12 frames, and 31 or more gives 1.
int32_t MoveFrames() { return std::max(1, 32 - g_settings[SettingId::MenuFadeSpeed]); }

void DrawCellAt(int32_t cell, CSurface& target, int32_t px, int32_t py, uint32_t mode, int32_t param) {
    if (cell >= 0 && g_systemSprite) g_systemSprite->DrawPattern(cell, target, px, py, static_cast<int32_t>(mode), param);
}

bool IsProtected(int32_t n) {
    return n >= 0 && n < kSaveNumbers && g_userSettings.SaveProtectFlags[static_cast<size_t>(n)] != 0;
}

}  // namespace

int32_t SaveLayout::Value(size_t index) {
    // A missing entry reads as -1, which the callers take as a part that is switched off or has no
    // cell.
    return index < g_gameDef.SaveMenuLayout.size() ? g_gameDef.SaveMenuLayout[index] : -1;
}

int32_t SaveLayout::Cell(size_t rowIndex, int32_t frame) {
    const int32_t row = Value(rowIndex);
    if (row < 0 || !g_systemSprite) return -1;
    return g_systemSprite->GetFramePattern(frame, row);
}

TextSizeRow CSaveMenu::TextSize(int32_t kind) { return TextSizeAt(FindTextKindParams(kind).sizeRow); }

void CSaveMenu::PutText(CSurface& into, int32_t kind, const std::string& text, int32_t px, int32_t py, int32_t w,
                        Pixel32 colour) {
    if (text.empty() || w <= 0) return;
    CString block(kind, text, 0, 0, w, colour, -1, nullptr);
    block.DrawGlyphsTo(into, px, py);
}

std::string CSaveMenu::DateText(const SaveHeader& h) {
    // Room for six fields of any value a damaged file may hold.
    char date[80];
    std::snprintf(date, sizeof date, "%d/%02d/%02d %02d:%02d:%02d", h.Year, h.Month, h.Day, h.Hour, h.Minute,
                  h.Second);
    return date;
}

std::string CSaveMenu::StatusText(int32_t readResult) {
    return platform::Utf8ToCp932(readResult < 0 ? "<<　ＮＯ　ＤＡＴＡ　>>" : "<<　データ異常　>>");
}

int32_t CSaveMenu::VisibleCount() { return std::clamp(g_gameDef.SaveSlotCount, 0, kSaveSlotHandles); }

CSaveMenu* CSaveMenu::At(int32_t slot) {
    // A slot beyond the visible count gives null even if its handle exists, so LoadDisplay never
    // copies from one.
    if (slot < 0 || slot >= VisibleCount() || static_cast<size_t>(slot) >= g_systemUi.SaveSlotHandles.size()) {
        return nullptr;
    }
    return static_cast<CSaveMenu*>(g_systemUi.SaveSlotHandles[static_cast<size_t>(slot)].Get());
}

CSaveMenu::CSaveMenu(int32_t slot)
    : CButton(SlotRow(slot).kind, SystemModeMask::FromBits(SlotRow(slot).modeMask),
              WaitStateMask::FromBits(SlotRow(slot).waitMask)),
      slot_(slot) {
    number = SystemButtonId::SaveSlot + slot;
    priority = kSlotPriority;
    homeX_ = SlotRow(slot).x;
    homeY_ = SlotRow(slot).y;
    x = BarX();
    y = homeY_;
    state = kInBar;
    cell = SaveLayout::Cell(SaveLayout::FrameRow);
    if (cell >= 0 && g_systemSprite) {
        width = g_systemSprite->GetPatternWidth(cell);
        height = g_systemSprite->GetPatternHeight(cell);
    }
    RegisterSystemButton(number, *this);
    // Comes last because Compose needs the width and height taken from the frame cell; a delta of
    // 0 forces a read from the file.
    LoadDisplay(0);
}

// With the list scrolled to 20, slot 3 stands for save 23. The number changes with the scroll
// position while the object stays the same.
int32_t CSaveMenu::SaveNumber() const { return g_userSettings.SaveListTop + slot_; }

int32_t CSaveMenu::HomeX() const { return homeX_; }

int32_t CSaveMenu::BarX() const {
    CObject* bar = g_systemUi.SaveBarHandle.Get();
    // Without a bar the slots start from and return to the right edge of the screen.
    return bar ? bar->GetX() : g_gameDef.ScreenWidth;
}

void CSaveMenu::CopyDisplay(const CSaveMenu& from) {
    read_ = from.read_;
    header_ = from.header_;
    picture_ = from.picture_;
    small_ = from.small_;
    large_ = from.large_;
}

void CSaveMenu::LoadDisplay(int32_t delta) {
    if (delta != 0) {
        // After a scroll the slot delta rows away still holds what this one must show, so copying
        // saves a file read. With delta 1, slot 2 takes over from slot 3, so the slots have to be
        // updated from low to high, and with -1 from high to low; otherwise a source is
        // overwritten before it is copied.
        if (const CSaveMenu* other = At(slot_ + delta)) {
            CopyDisplay(*other);
            return;
        }
    }
    header_ = SaveHeader{};
    std::vector<Pixel32> smallPixels;
    large_.clear();
    const int32_t n = SaveNumber();
    // A number outside the range of saves is treated like an empty save and no file is read.
    read_ = n >= 0 && n < kSaveNumbers ? ReadSaveHeader(n, &header_, &smallPixels, &large_) : -1;
    // Reduced to three values: -1 for no data, 0 for a damaged save and 1 for a readable one.
    // StatusText and both Compose methods go by the sign.
    read_ = read_ < 0 ? -1 : read_ > 0 ? 1 : 0;
    Compose(smallPixels);
}

Pixel32 CSaveMenu::TextColour() const {
    const auto& colours = g_userVectors.CharTextColor;
    const int32_t speaker = header_.Speaker;
    if (speaker < 0 || static_cast<size_t>(speaker) >= colours.size()) return static_cast<Pixel32>(UIColors[7]);
    // The common colour replaces the speaker's own only after the speaker has proved valid; a save
    // without a valid speaker keeps the interface colour whatever the setting says.
    const int32_t index = g_settings[SettingId::CommonTextColor] != 0 ? g_gameDef.RevealCheckCount : speaker;
    if (index < 0 || static_cast<size_t>(index) >= colours.size()) return static_cast<Pixel32>(UIColors[7]);
    return static_cast<Pixel32>(colours[static_cast<size_t>(index)]);
}

void CSaveMenu::Compose(const std::vector<Pixel32>& smallPixels) {
    // Both pictures go first, so an early return cannot leave the previous save's texts or
    // thumbnail on the slot.
    picture_.reset();
    small_.reset();
    if (width <= 0 || height <= 0 || !IsImageSizeAllowed(width, height)) return;
    picture_ = CreateSharedSurface(width, height, SurfaceKind::RenderTexture);
    if (!picture_) return;
    if (g_pDraw) g_pDraw->BeginScene();
    picture_->Clear(0);
    const int32_t sw = g_gameDef.ThumbnailSize[0], sh = g_gameDef.ThumbnailSize[1];
    if (read_ > 0) {
        if (sw > 0 && sh > 0 && smallPixels.size() == static_cast<size_t>(sw) * static_cast<size_t>(sh)) {
            small_ = CreateSharedSurface(sw, sh, SurfaceKind::Texture);
            // A thumbnail whose pixels cannot be written is dropped, so Draw does not show an
            // unfilled surface.
            if (small_ && !small_->WritePixelsFromVector(smallPixels, nullptr)) small_.reset();
        }
        const int32_t titleX = SaveLayout::Value(SaveLayout::TitleX);
        if (titleX >= 0) {
            const TextSizeRow size = TextSize(TextKind::SaveTitle);
            std::string title;
            const int32_t limit = std::max(0, SaveLayout::Value(SaveLayout::TitleLength));
            TruncateText(title, FieldText(header_.SlotText), limit, true);
            int32_t tx = titleX;
            if (SaveLayout::Value(SaveLayout::TitleCentred) > 0) {
                // A byte takes half a cell, and half of the free room goes to the left, hence the
                // 4. With a limit of 20, a title of 12 bytes, charWidth 24 and pitch 2, the shift
                // is 8 * 26 / 4 = 52.
                tx += (limit - static_cast<int32_t>(title.size())) * (size.charWidth + size.pitch) / 4;
            }
            const int32_t speaker = header_.Speaker;
            const auto& colours = g_userVectors.CharTextColor;
            // The title keeps its speaker's colour even when the common text colour is on; the
            // comment below follows that setting through TextColour.
            const Pixel32 colour = speaker >= 0 && static_cast<size_t>(speaker) < colours.size()
                                       ? static_cast<Pixel32>(colours[static_cast<size_t>(speaker)])
                                       : static_cast<Pixel32>(UIColors[6]);
            PutText(*picture_, TextKind::SaveTitle, title, tx, (height - size.charHeight) / 2, width - tx, colour);
        }
        const int32_t commentX = SaveLayout::Value(SaveLayout::CommentX);
        if (commentX >= 0) {
            const TextSizeRow size = TextSize(TextKind::SaveComment);
            std::string text;
            TruncateText(text, FieldText(header_.DisplayText), g_gameDef.SaveTextLength, true);
            PutText(*picture_, TextKind::SaveComment, text, commentX, (height - size.charHeight) / 2, width - commentX,
                    TextColour());
        }
        const int32_t dateX = SaveLayout::Value(SaveLayout::DateX);
        if (dateX >= 0) {
            PutText(*picture_, TextKind::SaveDate, DateText(header_), dateX,
                    std::max(0, SaveLayout::Value(SaveLayout::DateY)), width - dateX, static_cast<Pixel32>(UIColors[8]));
        }
    } else {
        const int32_t status = g_gameDef.EdgeBandSize;
        const TextSizeRow size = TextSize(TextKind::SaveStatus);
        PutText(*picture_, TextKind::SaveStatus, StatusText(read_), status, (height - size.charHeight) / 2,
                width - status, static_cast<Pixel32>(UIColors[9]));
    }
    if (g_pDraw) g_pDraw->EndScene();
}

void CSaveMenu::Open(int32_t delay) {
    // A negative delay counts as none, and the slide itself begins in Update.
    delay_ = std::max(0, delay);
    state = kWaiting;
}

void CSaveMenu::Close() {
    if (state == kInBar || state == kClosing) return;
    // A waiting slot has not left the bar yet, so it goes back without a slide.
    if (state == kWaiting) {
        state = kInBar;
        return;
    }
    // Slides run on a counter from 0 to 256, which Update uses as a fraction of the way.
    move_.InitDecelerate(MoveFrames(), 0, 256);
    homeX_ = x;  // back from wherever the opening got to
    state = kClosing;
}

void CSaveMenu::SetFocus(bool gained) { glow_.SetFocus(gained); }

bool CSaveMenu::HitTest(int32_t px, int32_t py) {
    if (px >= g_gameDef.ScreenWidth || state == kWaiting || state == kOpening || state == kClosing) return false;
    // While the scroll bar exists, a slot in the bar has alpha 0, so it must not react to the
    // pointer either.
    if (state == kInBar && g_systemUi.ScrollBarHandle) return false;
    return px >= x && px < x + width && py >= y && py < y + height;
}

void CSaveMenu::Update() {
    switch (state) {
        case kInBar: {
            x = BarX();
            y = SlotRow(slot_).y;
            CObject* bar = g_systemUi.SaveBarHandle.Get();
            alpha = g_systemUi.ScrollBarHandle ? 0 : bar ? bar->GetAlpha() : 0;
            break;
        }
        case kWaiting:
            alpha = 256;
            // A delay of 2 waits for two updates and starts the slide in the third, whose first
            // step is taken at once by falling through.
            if (delay_-- > 0) break;
            // Close may have left its own starting point in homeX_, so the table position is put
            // back before the slide.
            homeX_ = SlotRow(slot_).x;
            move_.InitDecelerate(MoveFrames(), 0, 256);
            state = kOpening;
            [[fallthrough]];
        case kOpening: {
            move_.Next();
            const int32_t from = BarX();
            // The bar's position is read again on each update, so the slide follows a bar that is
            // itself moving. From 800 to a home of 200, a counter value of 64 gives 800 - 150 =
            // 650.
            x = from + (homeX_ - from) * move_.GetValue() / 256;
            if (move_.IsEnd()) {
                x = homeX_;
                state = kShown;
            }
            break;
        }
        case kShown:
            x = SlotRow(slot_).x;
            alpha = 256;
            break;
        case kClosing: {
            move_.Next();
            const int32_t to = BarX();
            // Here homeX_ is the place where closing began, and the way leads to wherever the bar
            // is now.
            x = homeX_ + (to - homeX_) * move_.GetValue() / 256;
            if (move_.IsEnd()) state = kInBar;
            break;
        }
        default: break;
    }
    glow_.Step();
}

void CSaveMenu::DrawNumber(CSurface& target, int32_t px, int32_t py, uint32_t mode, int32_t param) {
    const int32_t n = SaveNumber();
    const bool automatic = n >= kFirstAutoSave;
    // Numbers are shown from 1 in both ranges: save 0 shows 1, and the first automatic save starts
    // again at 1 with its own digits.
    const int32_t shown = automatic ? n - (kFirstAutoSave - 1) : n + 1;
    const size_t digits = automatic ? SaveLayout::AutoDigitRow : SaveLayout::DigitRow;
    const int32_t dy = automatic ? py + 33 : py + 25;
    auto both = [&](int32_t c, int32_t cx, int32_t cy) {
        DrawCellAt(c, target, cx, cy, mode, param);
        // The second pass lights the same cell up. Draw sets highlight_ before it calls this
        // method, so the digits glow together with the frame.
        if (highlight_ != 0) DrawCellAt(c, target, cx, cy, DrawMode::TintAdd, static_cast<int32_t>(highlight_));
    };
    if (automatic) both(SaveLayout::Cell(SaveLayout::AutoRow), px + 15, py + 19);
    if (shown < 10) {
        both(SaveLayout::Cell(digits, shown), px + 15, dy);
    } else {
        // 47 draws frame 4 and then frame 7; the remainder keeps each frame number between 0 and
        // 9.
        both(SaveLayout::Cell(digits, shown / 10 % 10), px + 10, dy);
        both(SaveLayout::Cell(digits, shown % 10), px + 19, dy);
    }
}

void CSaveMenu::Draw(CSurface& target, int32_t offsetX, int32_t offsetY) {
    const int32_t px = x + offsetX, py = y + offsetY;
    if (state == kInBar && alpha <= 0) return;
    // The source is compared by save number and not by slot, so the lit row moves along when the
    // list scrolls.
    const bool source = g_systemUi.SaveListEditMode == 1 && g_systemUi.SaveMoveSource == SaveNumber();
    // The source of a move stays lit while the player looks for its target.
    highlight_ = source ? CFocusGlow::ColourAt(256, 0) : FocusColour();
    // In the bar the slot blends with the alpha taken from the bar; elsewhere it is copied at full
    // strength.
    const uint32_t mode = state == kInBar ? DrawMode::Blend : DrawMode::Copy;
    const int32_t param = state == kInBar ? alpha : 256;
    const int32_t frame =
        SaveLayout::Cell(IsProtected(SaveNumber()) ? SaveLayout::ProtectedFrameRow : SaveLayout::FrameRow);
    DrawCellAt(frame, target, px, py, mode, param);
    // With TintAdd the last argument carries the highlight colour, where the other modes take an
    // opacity.
    if (highlight_ != 0) DrawCellAt(frame, target, px, py, DrawMode::TintAdd, static_cast<int32_t>(highlight_));
    // The texts are left out while the slot sits in the bar; the thumbnail and the number are
    // drawn there too.
    if (state != kInBar && picture_) picture_->AlphaBltWhole(target, px, py, DrawMode::Blend, 256);
    const int32_t thumbX = SaveLayout::Value(SaveLayout::ThumbnailX);
    if (thumbX >= 0) {
        const int32_t sh = g_gameDef.ThumbnailSize[1];
        const int32_t ty = py + (height - sh) / 2;
        // A readable save whose thumbnail could not be used gets neither the thumbnail frame nor
        // the no-data picture.
        if (small_) {
            DrawCellAt(SaveLayout::Cell(SaveLayout::ThumbnailFrameRow), target, px + thumbX, ty, mode, param);
            small_->BltWhole(target, px + thumbX, ty, mode, param);
        } else if (read_ <= 0) {
            DrawCellAt(SaveLayout::Cell(SaveLayout::NoDataRow), target, px + thumbX, ty, mode, param);
        }
    }
    DrawNumber(target, px, py, mode, param);
}
