#pragma once
#include <cstdint>

// Which part of the player's system is active: one of these values at a
// time. The buttons' mode masks are tested against it bit by bit
// (0x401 play or auto, 0x60 a menu opening or open, 0x1F000 any gallery
// list).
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

// The action a confirmation window asks about. One bit each, so that the
// bars can test groups of them (0x183: an in-play save or load, a back step
// or a jump to the next choice).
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

// What the pending-flow mode runs once no transition and no message window
// is left.
enum class PendingFlow : int32_t {
    LoadSlot = 0,
    Restart = 1,
    RewindNewest = 2,
    NextChoice = 3,
    BacklogJump = 4,
};
