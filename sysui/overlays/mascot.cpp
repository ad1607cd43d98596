/*
 * Runs the mascots that stand on the message window, one object to a slot, with their places and
 * choices kept in the settings. Update either follows a drag or tests for a new click, then steps
 * the animation. A click goes through Activate, which leaves it to a mascot in a higher slot if
 * one is also hit, and otherwise moves the clicked one to the front by a chain of Swap calls. Swap
 * exchanges what the objects hold and not the objects, so after Activate the same object may stand
 * for another mascot.
 */
#include "sysui/overlays/mascot.h"

#include <algorithm>
#include <utility>

#include "app/main.h"
#include "audio/system_sounds.h"
#include "core/definition_tables.h"
#include "core/game_definition.h"
#include "core/input_bits.h"
#include "core/input_state.h"
#include "core/random_seed.h"
#include "core/user_settings.h"
#include "graphics/draw_mode.h"
#include "scene/anime.h"
#include "scene/anime_manager.h"
#include "scene/object_layer.h"
#include "text/message_handles.h"
#include "text/message_window.h"

namespace {

// System sound 6.
constexpr int32_t kMascotSound = 6;
// A mascot is this wide to the pointer on each side of its x.
constexpr int64_t kHalfHitWidth = 50;

// GameDefinition.MascotArea by place.
enum Area : size_t { LeftLimit, RightLimit, OffsetY };

// Sums of settings, layout values and offsets are made in 64 bits and held to the 32-bit range
// here, so extreme values stop at the limit instead of wrapping.
int32_t Clamp32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

int64_t WindowX() { return g_gameDef.MessageWindowLayout[5]; }
int64_t WindowY() { return g_gameDef.MessageWindowLayout[6]; }
int32_t StandingY() { return Clamp32(WindowY() + g_gameDef.MascotArea[OffsetY]); }

// The message window when the mascots stand on it: there, and not the
// alternate frame that the player lets be drawn.
const CMessageWindow* WindowToStandOn() {
    const auto* window = static_cast<const CMessageWindow*>(g_messageHandles.window.Get());
    if (!window || (window->number != 0 && g_settings[SettingId::AltWindowFrame] != 0)) return nullptr;
    return window;
}

}  // namespace

int32_t CMascot::SlotCount() { return std::clamp(g_gameDef.MascotSlotCount, 0, SettingId::kMascotSlots); }

CMascot* CMascot::InSlot(int32_t slot) {
    if (slot < 0 || slot >= SettingId::kMascotSlots) return nullptr;
    return static_cast<CMascot*>(MascotHandles[slot].Get());
}

int32_t CMascot::NextBlinkCountdown() { return 128 + (NextRandom() & 255); }

CMascot::CMascot(int32_t slot) {
    layer = ObjectLayer::Message;
    priority = 103013;
    number = slot;
    const bool inRange = slot >= 0 && slot < SettingId::kMascotSlots;
    x = inRange ? g_settings[SettingId::MascotX + slot] : 0;
    y = StandingY();
    entry_ = inRange ? g_settings[SettingId::MascotChoice + slot] : -1;
    pattern = Idle;
    patternTime = 0;
    countdown_ = NextBlinkCountdown();
    // Refresh comes last because it reads both the entry and the pattern.
    Refresh();
}

void CMascot::Refresh() {
    // The old set is dropped first, so an entry of -1, one past the table or a failed load leaves
    // anime null, which the other methods test before using it.
    anime.reset();
    cell = -1;
    if (entry_ < 0 || static_cast<size_t>(entry_) >= MascotTable.size()) return;
    anime = GetAnime(MascotTable[static_cast<size_t>(entry_)].sprite);
    if (anime) cell = anime->GetFramePattern(0, pattern);
}

bool CMascot::HitTest(int32_t px, int32_t py) {
    if (entry_ < 0 || !anime) return false;
    const Rect hit = anime->GetPatternRect(cell, x, y);
    // The left and top edges count and the right and bottom ones do not: at x 200 the hit columns
    // are 150 to 249, and the row y itself is outside.
    return int64_t{px} >= x - kHalfHitWidth && int64_t{px} < x + kHalfHitWidth && py >= hit.top && py < y;
}

void CMascot::Update() {
    if (entry_ < 0 || !anime || number < 0 || number >= SettingId::kMascotSlots) return;
    const InputState& in = g_inputState;
    const CMessageWindow* window = static_cast<const CMessageWindow*>(g_messageHandles.window.Get());
    constexpr uint8_t kDown = MouseButtonState::Pressed | MouseButtonState::Held;
    int32_t& keptX = g_settings[SettingId::MascotX + number];

    if (dragging_) {
        if (window && (in.mouseLeft & kDown) != 0) {
            const auto& area = g_gameDef.MascotArea;
            // keptX stays unchanged during the drag, so each frame measures from the place where
            // it began and nothing adds up. With keptX 300, a press at 320 and the pointer now at
            // 350, the mascot goes to 330.
            int64_t to = int64_t{keptX} + in.mouseX - dragStartX_;
            const int64_t right = int64_t{window->width} + WindowX() + area[RightLimit];
            const int64_t left = WindowX() + area[LeftLimit];
            if (to > right) to = right;
            // The left limit is applied second, so it wins if the window is too narrow for both.
            if (to < left) to = left;
            x = Clamp32(to);
        } else {
            // The setting is written only here, when the button is up or the window has gone.
            keptX = x;
            dragging_ = false;
        }
    } else if ((in.mouseLeft & MouseButtonState::Pressed) != 0 && HitTest(in.mouseX, in.mouseY) && g_pMain &&
               kPlayingModes.Has(g_pMain->Mode)) {
        const CMessageWindow* stand = WindowToStandOn();
        if (stand && stand->state == 2) Activate();
    }
    // Activate may have brought another mascot's state into this slot.
    if (entry_ < 0 || !anime) return;
    StepAnimation();
}

void CMascot::StepAnimation() {
    switch (pattern) {
        case Idle:
            if (--countdown_ <= 0) {
                patternTime = 0;
                pattern = Blink;
            }
            break;
        case Blink:
            // A set without a blink row has a row of no length: the blink is
            // over at once.
            if (int64_t{patternTime} + 1 >= anime->GetAnimationLength(Blink)) {
                pattern = Idle;
                patternTime = 0;
                countdown_ = NextBlinkCountdown();
            }
            break;
        case Clicked: {
            // In this row the countdown counts up from 0. Frames 0 to 9 take their dip from the
            // table, so frame 3 stands 3 pixels low and the closing 0 of frame 9 puts the mascot
            // back. At 255 a blink follows, which leads to idle with a new countdown.
            const int32_t k = countdown_;
            if (k >= 0 && k < static_cast<int32_t>(MascotBounceTable.size())) {
                y = Clamp32(int64_t{MascotBounceTable[static_cast<size_t>(k)]} + StandingY());
            }
            countdown_ = k + 1;
            if (k == 255) {
                patternTime = 0;
                pattern = Blink;
            }
            break;
        }
        default: break;
    }
    cell = anime->AdvanceAnimation(1, patternTime, pattern, false);
}

void CMascot::Activate() {
    const InputState& in = g_inputState;
    const int32_t front = SlotCount() - 1;
    for (int32_t s = number + 1; s <= front; ++s) {
        CMascot* other = InSlot(s);
        // The higher mascot is left to take the click in its own Update.
        if (other && other->HitTest(in.mouseX, in.mouseY)) return;
    }
    if (number < front) {
        // Neighbours are exchanged step by step so that the others keep their order: with A, B, C
        // in slots 0 to 2, a click on A gives B, A, C and then B, C, A. The front object then runs
        // Activate itself, and as its number equals front it goes straight to starting the click.
        for (int32_t s = number; s < front; ++s) Swap(s, s + 1);
        if (CMascot* m = InSlot(front)) m->Activate();
        return;
    }
    dragStartX_ = in.mouseX;
    pattern = Clicked;
    patternTime = 0;
    countdown_ = 0;
    dragging_ = true;
    PlaySystemSE(kMascotSound);
}

void CMascot::Swap(int32_t slotA, int32_t slotB) {
    CMascot* a = InSlot(slotA);
    CMascot* b = InSlot(slotB);
    if (!a || !b || a == b) return;
    std::swap(a->anime, b->anime);
    std::swap(a->x, b->x);
    std::swap(a->pattern, b->pattern);
    std::swap(a->countdown_, b->countdown_);
    std::swap(a->cell, b->cell);
    std::swap(a->entry_, b->entry_);
    // The settings move with the mascots, so a slot's choice and x still describe what stands in
    // it when they are next read.
    std::swap(g_settings[SettingId::MascotChoice + slotA], g_settings[SettingId::MascotChoice + slotB]);
    std::swap(g_settings[SettingId::MascotX + slotA], g_settings[SettingId::MascotX + slotB]);
}

void CMascot::Draw(CSurface& target, int32_t offsetX, int32_t offsetY) {
    if (entry_ < 0 || !anime) return;
    const CMessageWindow* window = WindowToStandOn();
    if (!window) return;
    anime->DrawPattern(cell, target, Clamp32(int64_t{x} + offsetX), Clamp32(int64_t{y} + offsetY),
                       static_cast<int32_t>(DrawMode::Blend), window->Fade());
}
