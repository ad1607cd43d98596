/*
 * Runs a band with one line of text at the bottom left of the screen through opening, hold and
 * closing. One counter serves all three states: Update steps it and changes the state at its ends,
 * and Draw derives the band's size and strength from it. The text is a child object that is placed
 * once and closed along with the band.
 */
#include "sysui/overlays/info_message.h"

#include <algorithm>
#include <limits>

#include "core/game_definition.h"
#include "core/text_size_table.h"
#include "core/user_settings.h"
#include "graphics/draw_mode.h"
#include "graphics/surface.h"
#include "scene/object_manager.h"
#include "sysui/system_ui_state.h"
#include "text/string_object.h"
#include "text/text_kind.h"

namespace {

// The band's colour.
constexpr size_t kBandColour = 19;
constexpr Pixel32 kWhite = 0xFFFFFF;

// The steps of the band's opening and closing: max(1, (32 - menu fade
// speed) x 8 / 16).
int32_t OpeningSteps() {
    const int64_t n = (int64_t{32} - g_settings[SettingId::MenuFadeSpeed]) * 8 / 16;
    return static_cast<int32_t>(std::clamp<int64_t>(n, 1, std::numeric_limits<int32_t>::max()));
}

int32_t ClampToInt(int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

CInfoMessage::CInfoMessage(std::string_view text, Pixel32 colour, bool keep) : keep_(keep) {
    priority = 105022;
    const TextSizeRow size = TextSizeAt(kSizeRow);
    // Each byte counts as half a character's width, plus 6 pixels on either side: 20 bytes at a
    // width of 24 make 252. The height likewise has 4 pixels above and below the text.
    width = ClampToInt(static_cast<int64_t>(text.size()) * size.charWidth / 2 + 12);
    height = ClampToInt(int64_t{size.charHeight} + 8);
    state = kOpeningState;
    const int32_t n = OpeningSteps();
    uiCounter.InitDecelerate(n, 0, n);
    const int32_t screenWidth = g_gameDef.ScreenWidth, screenHeight = g_gameDef.ScreenHeight;
    // Without a manager the band still runs its course, just without a text.
    if (!g_pObjectManager) return;
    text_ = g_pObjectManager->AddChild(this, new CString(TextKind::Info, text, 6,
                                                         ClampToInt(int64_t{screenHeight} - height + 4), screenWidth,
                                                         colour, -1, nullptr));
}

void CInfoMessage::Update() {
    switch (state) {
        case kOpeningState:
            uiCounter.Next();
            if (uiCounter.IsEnd()) {
                // The counter is set up anew because the hold has its own length.
                uiCounter.Init(kHoldFrames, 0, kHoldFrames);
                state = kShownState;
            }
            break;
        case kShownState:
            uiCounter.Next();
            if (!uiCounter.IsEnd()) break;
            // A kept message starts its hold again each time it runs out, so it stays until Close
            // is called from outside.
            if (keep_) {
                uiCounter.Init(kHoldFrames, 0, kHoldFrames);
            } else {
                Close();
            }
            break;
        case kClosingState:
            // Closing counts backwards, so Draw can use the same formulas as for opening.
            uiCounter.Prev();
            if (uiCounter.IsStart()) Kill();
            break;
        default: break;
    }
}

void CInfoMessage::Draw(CSurface& target, int32_t offsetX, int32_t offsetY) {
    const auto colour = static_cast<Pixel32>(UIColors[kBandColour]);
    const int64_t bottom = int64_t{g_gameDef.ScreenHeight} + offsetY;
    const auto v = [this](int32_t k) { return uiCounter.GetValueTo(k); };
    if (state == kShownState) {
        const Rect band{offsetX, ClampToInt(bottom - height), ClampToInt(int64_t{offsetX} + width), ClampToInt(bottom)};
        target.FillRectR(&band, colour, DrawMode::Blend, 128);
        target.FrameRectR(&band, colour, DrawMode::Copy, 256);
        // A glow rising and falling every 64 frames.
        const int32_t k = uiCounter.GetValue() % 64;
        // The strength climbs from 0 to 62 at k = 31, is 64 at 32 and falls to 2 at 63, so the
        // wrap to 0 shows no jump.
        target.FillRectR(&band, kWhite, DrawMode::Add, k <= 31 ? 2 * k : 128 - 2 * k);
    } else if (state == kOpeningState || state == kClosingState) {
        // From 32 pixels wider on each side and its middle line to the band.
        const int64_t middle = bottom - height / 2;
        // At progress 0 the band has no height and is 64 pixels wider than the text's band; each
        // side then moves in by v(32) while the height grows from the middle.
        const Rect band{ClampToInt(int64_t{offsetX} - 32 + v(32)), ClampToInt(middle - v(height / 2)),
                        ClampToInt(int64_t{offsetX} + width + 32 - v(32)), ClampToInt(middle + v(height / 2))};
        target.FillRectR(&band, colour, DrawMode::Blend, v(128));
        target.FrameRectR(&band, colour, DrawMode::Blend, v(256));
    }
}

void CInfoMessage::Close() {
    if (CObject* text = text_.Get()) text->Close();
    state = kClosingState;
    const int32_t n = OpeningSteps();
    uiCounter.InitAccelerate(n, 0, n);
    // Puts the counter at its end, since closing runs it back to the start; left at the start, the
    // band would be killed on the next Update.
    uiCounter.Finish();
    // The shared handle may by now belong to another message, so it is cleared only if it still
    // refers to this one.
    if (g_systemUi.InfoMessageHandle.Get() == this) g_systemUi.InfoMessageHandle.Reset();
}
