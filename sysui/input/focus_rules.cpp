/*
 * Sorts buttons by their kind bits, once into the groups the keys move through and once into what
 * a focused button shows, remembers and sounds like. Both rules test the bits from top to bottom
 * and stop at the first match, so the order counts for a button carrying bits of several kinds.
 * They work from their arguments alone; RememberedFocus is the one function here that reaches the
 * player's settings, and callers can write through the reference it returns.
 */
#include "sysui/input/focus_rules.h"

#include <cstddef>

#include "core/system_button_table.h"
#include "core/user_settings.h"
#include "sysui/overlays/help_chip.h"

namespace {

using K = ButtonKind;
constexpr int32_t kQuickKinds = K::QuickRadio | K::QuickToggle | K::QuickSlider;
constexpr int32_t kConfigKinds = K::ConfigRadio | K::ConfigToggle | K::ConfigSlider;
constexpr int32_t kSlideshowKinds = K::SlideshowButton | K::SlideshowSlider;

}  // namespace

// The slot must be a real entry. FocusMemory::None is -1, which the cast turns into a huge index
// that at() refuses, so callers have to rule it out first.
int32_t& RememberedFocus(int32_t slot) {
    return g_userSettings.FocusMemory.at(static_cast<size_t>(slot));
}

// A kind with none of the bits below, 0 included, is Other. SaveBar and SaveSlot share a group
// here, although FocusLookFor gives them different balloons.
FocusGroup FocusGroupOf(int32_t kind) {
    using G = FocusGroup;
    if (kind & K::ScrollBar) return G::ScrollBar;
    if (kind & K::ControlBar) return G::ControlBar;
    if (kind & (K::SaveBar | K::SaveSlot)) return G::SaveList;
    if (kind & (K::SystemBar | K::TabBar)) return G::SystemBar;
    if (kind & (K::AutoBarButton | K::AutoBarSlider)) return G::AutoBar;
    if (kind & (K::SkipBarButton | K::SkipBarSlider)) return G::SkipBar;
    if (kind & kQuickKinds) return G::QuickConfig;
    if (kind & (K::BacklogVoice | K::BacklogJump)) return G::Backlog;
    if (kind & kConfigKinds) return G::Config;
    if (kind & K::GalleryTab) return G::GalleryTab;
    if (kind & K::SoundBar) return G::SoundBar;
    if (kind & kSlideshowKinds) return G::Slideshow;
    if (kind & K::ConfirmButton) return G::Confirm;
    return G::Other;
}

FocusLook FocusLookFor(const FocusLookInputs& in) {
    using P = HelpChipPlacement;
    using B = FocusLook::Balloon;
    // Starts from the defaults of FocusLook, so a look keeps its clamp and its sound and is no tab
    // unless a branch changes that.
    const auto chip = [](int32_t placement, int32_t memory) {
        FocusLook look;
        look.balloon = B::HelpChip;
        look.placement = placement;
        look.memory = memory;
        return look;
    };
    const int32_t kind = in.kind;
    if (kind & K::ScrollBar) {
        FocusLook look = chip(P::LeftOf, FocusMemory::None);
        // The track takes the focus without a word or a sound; its arrows
        // speak.
        if (in.id == SystemButtonId::ScrollTrack) {
            look.balloon = B::None;
            look.sound = false;
        }
        return look;
    }
    if (kind & K::ControlBar) return chip(P::Above, FocusMemory::ControlBar);
    if (kind & K::SaveBar) return chip(P::LeftOf, FocusMemory::SaveList);
    if (kind & K::SystemBar) return chip(P::Above, FocusMemory::SystemBar);
    if (kind & (K::AutoBarButton | K::AutoBarSlider)) return chip(P::Above, FocusMemory::AutoBar);
    if (kind & (K::SkipBarButton | K::SkipBarSlider)) return chip(P::Above, FocusMemory::SkipBar);
    if (kind & kQuickKinds) {
        FocusLook look = chip(P::BelowLeft, FocusMemory::QuickConfig);
        look.clamp = false;
        return look;
    }
    if (kind & K::TabBar) {
        FocusLook look = chip(P::Below, FocusMemory::SystemBar);
        look.tab = true;
        return look;
    }
    if (kind & K::SoundBar) return chip(P::Above, FocusMemory::Gallery);
    if (kind & K::SaveSlot) {
        FocusLook look = chip(P::LeftOf, FocusMemory::SaveList);
        look.balloon = B::SaveInfo;
        // The bar's slots in the play open the detail to their left; the
        // lists' slots above or below, away from the screen's edge.
        if (static_cast<int32_t>(in.mode) >= static_cast<int32_t>(SystemMode::MenuOpening)) {
            const int32_t slot = in.id - SystemButtonId::SaveSlot;
            // With 10 slots, 0 to 4 open the detail below and 5 to 9 above. An odd count puts the
            // middle slot in the second half: with 7, slot 3 already opens above.
            look.placement = slot < in.saveSlotCount / 2 ? P::BelowRight : P::AboveRight;
        }
        return look;
    }
    if (kind & kConfigKinds) {
        // The chip goes towards the roomier half of the screen: at a height of 1080, a button at y
        // 539 has it below and one at 540 above.
        FocusLook look =
            chip(in.y < in.screenHeight / 2 ? P::Below : P::Above, FocusMemory::ConfigList);
        // A text colour's button keeps quiet about a character whose name
        // the player has not learnt yet.
        if (in.id >= SystemButtonId::FixedCount && !in.nameRevealed) look.balloon = B::None;
        return look;
    }
    if (kind & K::GalleryTab) return chip(P::Below, FocusMemory::Gallery);
    if (kind & kSlideshowKinds) return chip(P::Above, FocusMemory::Slideshow);
    // Backlog and confirm buttons end here: no balloon and nothing remembered, but the cursor
    // sound stays on.
    return FocusLook{};
}
