/*
 * Turns one row of the label table into either a cached picture or a running text sample. For
 * ordinary rows Refresh asks ConfigLabelFor for text and colour, lays the text out on one line and
 * renders it once; Draw then places that picture relative to the menu. Row 0 has no picture:
 * Update keeps a separate text object at the label's point and moves on to the next preview text
 * after a delay. Labels take position and fade from the linked menu, so without it nothing is
 * drawn.
 */
#include "sysui/menus/config_string.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "core/definition_tables.h"
#include "core/game_definition.h"
#include "core/key_name_table.h"
#include "core/setting_id.h"
#include "core/text_color_groups.h"
#include "core/text_size_table.h"
#include "core/user_settings.h"
#include "core/user_vectors.h"
#include "graphics/clip_guard.h"
#include "graphics/draw.h"
#include "graphics/draw_mode.h"
#include "graphics/image_limits.h"
#include "graphics/surface.h"
#include "graphics/surface_kind.h"
#include "graphics/surface_manager.h"
#include "platform/text_encoding.h"
#include "scene/object_manager.h"
#include "sysui/menus/config_menu.h"
#include "sysui/widgets/button.h"
#include "text/message_display.h"
#include "text/string_object.h"
#include "text/text_kind.h"

namespace {

constexpr Pixel32 kWhite = 0xFFFFFF;
// The rows of the table in their order.
constexpr int32_t kSampleRow = 0, kFontRow = 1, kFirstKeyRow = 2, kFirstPadRow = 6, kFirstHotKeyRow = 10,
                  kFirstColourRow = 17;
// Pad functions A to D read these entries of the key map.
constexpr size_t kFirstPadFunctionKey = 8;
// The text size row of the labels.
constexpr int32_t kLabelTextSize = 12;

std::string FontName() {
    const auto stored = g_userSettings.GetFontName();
    // Stops at the first NUL; a name that fills its storage without one is taken whole.
    const auto end = std::find(stored.begin(), stored.end(), '\0');
    return std::string(stored.begin(), end);
}

// The mask keeps the index within 0 to 255, so a scan code of -1 reads entry 255.
std::string KeyName(int32_t scanCode) { return KeyNameTable::Get()[scanCode & 0xFF]; }

// A colour component of 0 to 16 as a channel; anything above 240 shows
// full.
uint32_t Channel(int32_t component) {
    const int64_t v = int64_t{component} * 16;
    // 15 gives 240 and stays, 16 gives 256 and becomes 255, and a negative component becomes 0.
    return v > 240 ? 255u : static_cast<uint32_t>(std::max<int64_t>(0, v));
}

Pixel32 SampleColour() {
    const int32_t character = g_gameDef.RevealCheckCount;
    const std::vector<int32_t>& colours = g_userVectors.CharTextColor;
    // RevealCheckCount serves as an index into the character colours here; when the list has no
    // such entry the sample is white.
    if (character < 0 || static_cast<size_t>(character) >= colours.size()) return kWhite;
    return static_cast<Pixel32>(colours[static_cast<size_t>(character)]) & 0xFFFFFF;
}

// The room a label's text takes on one line: a full-width character its
// cell and the gap after it, a half-width one half the cell and the gap
// (sized by bytes alone, a run of half-width characters comes out short and
// the label would break onto a second line).
int64_t LabelWidth(std::string_view text, const TextSizeRow& size) {
    int64_t w = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // A lead byte at the very end has no second byte and counts as half-width, which keeps the
        // loop inside the text. With charWidth 24 and pitch 2, a full-width character takes 26 and
        // a half-width one 14.
        const bool full = platform::IsCp932LeadByte(static_cast<uint8_t>(text[i])) && i + 1 < text.size();
        w += (full ? size.charWidth : size.charWidth / 2) + int64_t{size.pitch};
        if (full) ++i;
    }
    return w;
}

CConfigMenu* MenuOf(const CObjectHandle& link) { return static_cast<CConfigMenu*>(link.Get()); }

}  // namespace

ConfigLabelContent ConfigLabelFor(int32_t row) {
    ConfigLabelContent c;
    c.shown = true;
    if (row == kSampleRow) {
        c.colour = SampleColour();
    } else if (row == kFontRow) {
        c.text = FontName();
    } else if (row >= kFirstKeyRow && row < kFirstPadRow) {
        // Row 2 reads key map entry 8 and row 5 reads entry 11.
        c.text = KeyName(g_userSettings.KeyButtonMap[kFirstPadFunctionKey + static_cast<size_t>(row - kFirstKeyRow)]);
    } else if (row >= kFirstPadRow && row < kFirstHotKeyRow) {
        const int32_t button = g_userSettings.PadButtonMap[static_cast<size_t>(row - kFirstPadRow)];
        std::array<char, 24> text{};
        // Pad buttons are stored from 0 and shown from 1, so a stored 0 reads BUTTON1.
        std::snprintf(text.data(), text.size(), "BUTTON%d", button + 1);
        c.text = text.data();
    } else if (row >= kFirstHotKeyRow && row < kFirstColourRow) {
        c.text = KeyName(g_settings[SettingId::HotKey + row - kFirstHotKeyRow]);
    } else if (row >= kFirstColourRow && static_cast<size_t>(row - kFirstColourRow) < TextColorGroupTable.size()) {
        const int32_t group = row - kFirstColourRow;
        const TextColorGroupDef& def = TextColorGroupTable[static_cast<size_t>(group)];
        // The group's name appears once IsNameRevealedByColorGroup accepts the group; until then
        // def.text takes its place.
        c.text = IsNameRevealedByColorGroup(group) ? def.name : def.text;
        if (static_cast<size_t>(group) < g_userVectors.TextColorGroups.size()) {
            const TextColor& t = g_userVectors.TextColorGroups[static_cast<size_t>(group)];
            // Components 16, 8 and 0 give 0xFF8000. A group without a stored colour keeps the
            // default white.
            c.colour = Channel(t.red) << 16 | Channel(t.green) << 8 | Channel(t.blue);
        }
    } else {
        // A colour row without its group (or any other row) shows nothing.
        c.shown = false;
    }
    return c;
}

CConfigString::CConfigString(CConfigMenu* menu, int32_t row) {
    priority = kPriority;
    link = menu;
    number = row;
    state = 2;
    if (row >= 0 && static_cast<size_t>(row) < ConfigLabelTable.size()) {
        pointX_ = ConfigLabelTable[static_cast<size_t>(row)].x;
        pointY_ = ConfigLabelTable[static_cast<size_t>(row)].y;
    }
    // Must come last: Refresh uses the row number and the point set above to choose and centre the
    // picture.
    Refresh();
}

// The sample is an object of its own: it goes when the label does, however
// the label goes (its close, or the menu taking its children with it).
void CConfigString::Kill() {
    KillSample();
    CObject::Kill();
}

void CConfigString::KillSample() {
    if (CObject* s = sample_.Get()) s->Kill();
    sample_.Reset();
}

void CConfigString::Refresh() {
    if (number == kSampleRow) {
        // The next Update starts a new sample. sampleIndex_ is left alone, so the sample goes on
        // with the text already chosen as next instead of going back to the first.
        KillSample();
        sampleFrames_ = 0;
        return;
    }
    // The old picture goes first, so that each early return below leaves the label blank instead
    // of showing an outdated text.
    image.reset();
    const ConfigLabelContent content = ConfigLabelFor(number);
    if (!content.shown || content.text.empty()) return;
    const TextSizeRow size = TextSizeAt(kLabelTextSize);
    const int64_t layoutWidth = LabelWidth(content.text, size);
    if (layoutWidth <= 0 || layoutWidth > INT32_MAX) return;
    CString text(TextKind::ConfigLabel, content.text, 0, 0, static_cast<int32_t>(layoutWidth), content.colour, -1,
                 nullptr);
    const int32_t w = static_cast<int32_t>(layoutWidth);
    const int32_t h = text.GetTextBottom();
    // Position is kept relative to the menu, half the size back from the table point: a point at
    // 300 with a text 100 wide gives x 250.
    x = pointX_ - w / 2;
    y = pointY_ - h / 2;
    width = w;
    height = h;
    if (w <= 0 || h <= 0 || !IsImageSizeAllowed(w, h)) return;
    std::shared_ptr<CSurface> surface = CreateSharedSurface(w, h, SurfaceKind::RenderTexture);
    if (!surface) return;
    if (g_pDraw) g_pDraw->BeginScene();
    surface->Clear(0);
    text.DrawGlyphsTo(*surface, 0, 0);
    if (g_pDraw) g_pDraw->EndScene();
    // The picture is handed over only after it is fully rendered, so a failed surface leaves the
    // label without one.
    image = std::move(surface);
}

void CConfigString::Update() {
    CConfigMenu* menu = MenuOf(link);
    if (state == 6) {
        // A closing label waits until the menu has faded out completely, so its picture can fade
        // along; if the menu is already gone it dies at once.
        if (!menu || menu->GetAlpha() == 0) {
            Kill();
            return;
        }
    }
    if (number == kSampleRow && menu && state != 6) UpdateSample();
}

void CConfigString::UpdateSample() {
    if (g_settings[SettingId::ConfigTextPreview] == 0) return;
    CConfigMenu* menu = MenuOf(link);
    const int32_t px = menu->GetX() + pointX_, py = menu->GetY() + pointY_;
    if (auto* sample = static_cast<CString*>(sample_.Get())) {
        sample->SetPos(px, py);
        // Frames count only while the text reports itself settled, so typing time is not part of
        // the wait.
        if (sample->IsSettled()) ++sampleFrames_;
        // As long as auto mode would wait after a page of that length.
        if (sampleFrames_ >= AutoDelayFramesFor(static_cast<int64_t>(sample->GetLayout().text.size()))) {
            sampleFrames_ = 0;
            // The old text is left to finish closing without its handle, and the empty handle
            // makes the next Update start the following text.
            sample->Close();
            sample_.Reset();
        }
        return;
    }
    const auto& texts = g_gameDef.PreviewTexts;
    const std::string& text = texts[static_cast<size_t>(sampleIndex_)];
    if (text.empty() || !g_pObjectManager) return;
    const Rect clip{0, ListAreaTop(), g_gameDef.ScreenWidth, g_gameDef.ListAreaBottom};
    // Added beside the menu and not as its child, which is why its position is set again on each
    // update and why Kill has to remove it.
    sample_ = g_pObjectManager->Add(
        new CString(TextKind::ConfigLabelClipped, text, px, py, g_gameDef.ScreenWidth, SampleColour(), -1, &clip));
    // Finds the next text that is not empty, wrapping at the end. With texts at 0 and 3 only, the
    // index goes 0, 3, 0; the last step returns to the current index, so a single text repeats.
    for (int32_t step = 1; step <= kSampleCount; ++step) {
        const int32_t next = (sampleIndex_ + step) % kSampleCount;
        if (!texts[static_cast<size_t>(next)].empty()) {
            sampleIndex_ = next;
            break;
        }
    }
}

void CConfigString::Draw(CSurface& target, int32_t offsetX, int32_t offsetY) {
    CConfigMenu* menu = MenuOf(link);
    if (!image || !menu) return;
    const ClipGuard clip(target);
    target.SetClip(0, ListAreaTop(), g_gameDef.ScreenWidth, g_gameDef.ListAreaBottom);
    // The labels fade with the menu's slide.
    const int32_t opacity = 256 + menu->GetX() * 256 / CConfigMenu::kSlide;
    if (opacity > 0) {
        image->AlphaBltWhole(target, menu->GetX() + x + offsetX, menu->GetY() + y + offsetY,
                             static_cast<uint32_t>(DrawMode::Blend), std::min(256, opacity));
    }
}

void CConfigString::Close() {
    // The sample goes at once, while an ordinary label's picture stays until Update sees the menu
    // faded out.
    KillSample();
    state = 6;
}
