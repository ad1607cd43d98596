#pragma once
#include <cstdint>

#include "core/bit_mask.h"

// Which part of the player's system is active: one of these values at a
// time. The buttons' mode masks are tested against it bit by bit.
enum class SystemMode : int32_t {
    Play = 0x1,
    WindowsHidden = 0x2,
    WindowsReturning = 0x4,
    Confirming = 0x8,
    MenuOpening = 0x20,
    MenuOpen = 0x40,
    MenuClosing = 0x80,
    FlowPending = 0x100,
    FlowResult = 0x200,
    Auto = 0x400,
    Skip = 0x800,
    GalleryCG = 0x1000,
    GalleryBGM = 0x2000,
    GalleryScene = 0x4000,
    GalleryEvent = 0x8000,
    GalleryChara = 0x10000,
    GalleryViewer = 0x20000,
};

template <>
inline constexpr bool kIsBitEnum<SystemMode> = true;
using SystemModeMask = BitMask<SystemMode>;

// The modes that the rules of the player's system name together.
// Play or auto: the bars and the save list of the play live in them.
inline constexpr SystemModeMask kPlayOrAutoModes = SystemMode::Play | SystemMode::Auto;
// The play goes on in them, so the player's fast-forward acts.
inline constexpr SystemModeMask kPlayingModes = SystemMode::Play | SystemMode::Auto | SystemMode::Skip;
// A menu opening or open.
inline constexpr SystemModeMask kMenuUpModes = SystemMode::MenuOpening | SystemMode::MenuOpen;
// The focus does not follow the keyboard while the windows are hidden or a
// menu comes or goes.
inline constexpr SystemModeMask kFocusHeldModes =
    SystemMode::WindowsHidden | SystemMode::MenuOpening | SystemMode::MenuClosing;
// The gallery's lists: those with a scroll bar, and all of them.
inline constexpr SystemModeMask kGalleryScrollListModes =
    SystemMode::GalleryCG | SystemMode::GalleryBGM | SystemMode::GalleryScene | SystemMode::GalleryEvent;
inline constexpr SystemModeMask kGalleryListModes = kGalleryScrollListModes | SystemMode::GalleryChara;

// The action a confirmation window asks about. One bit each, so that the
// bars can test groups of them.
enum class ConfirmAction : int32_t {
    None = 0,
    SaveInPlay = 1,
    LoadInPlay = 2,
    SaveMenu = 4,
    LoadMenu = 8,
    Move = 16,
    Delete = 32,
    RestoreDefaults = 64,
    PreviousChoice = 128,
    NextChoice = 256,
    BacklogJump = 512,
    ReturnToTitle = 1024,
    Exit = 2048,
};

template <>
inline constexpr bool kIsBitEnum<ConfirmAction> = true;
using ConfirmActionMask = BitMask<ConfirmAction>;

// The questions asked over the play rather than over a menu: a save or load
// from the save bar, a back step, a jump to the next choice.
inline constexpr ConfirmActionMask kInPlayConfirmActions = ConfirmAction::SaveInPlay | ConfirmAction::LoadInPlay |
                                                           ConfirmAction::PreviousChoice | ConfirmAction::NextChoice;
// The questions about a slot of the save bar: its save or its load.
inline constexpr ConfirmActionMask kSaveBarConfirmActions = ConfirmAction::SaveInPlay | ConfirmAction::LoadInPlay;

// What the pending-flow mode runs once no transition and no message window
// is left.
enum class PendingFlow : int32_t {
    LoadSlot = 0,
    Restart = 1,
    RewindNewest = 2,
    NextChoice = 3,
    BacklogJump = 4,
};
