#pragma once
#include <cstdint>

#include "core/bit_mask.h"

// What the main script waits for: exactly one of these at a time, never a
// combination. The buttons' wait masks are tested against it bit by bit.
enum class WaitState : int32_t {
    None = 0,  // before the first script runs
    Idle = 1,
    Run = 2,
    Click = 4,
    ClickInline = 8,
    Auto = 16,
    ClickKeep = 32,
    Voice = 64,
    Effect = 128,
    Visual = 256,
    Stand = 512,
    SE = 1024,
    LoopVoice = 2048,
    BGM = 4096,
    Movie = 8192,
    Time = 0x4000,
    SelectMenu = 0x8000,
    SelectObject = 0x10000,
    MessageBox = 0x20000,
    SystemMenu = 0x40000,
    Object = 0x80000,
    ObjectGroup = 0x100000,
    ExtraMode = 0x200000,
    Redraw = 0x400000,
    SystemSE = 0x800000,
    SystemVoice = 0x1000000,
};

template <>
inline constexpr bool kIsBitEnum<WaitState> = true;
using WaitStateMask = BitMask<WaitState>;

// The waits in which the player's system takes input, as the buttons' wait
// masks name them.
// The script waits on the player in the play: idle, for a click or a choice.
inline constexpr WaitStateMask kPlayerWaits =
    WaitState::Idle | WaitState::Click | WaitState::SelectMenu | WaitState::SelectObject;
// The same, or the script waits for a menu it opened.
inline constexpr WaitStateMask kPlayerOrMenuWaits = kPlayerWaits | WaitState::SystemMenu;
// The same, or the gallery is open.
inline constexpr WaitStateMask kPlayerMenuOrGalleryWaits = kPlayerOrMenuWaits | WaitState::ExtraMode;
// Only while the gallery is open.
inline constexpr WaitStateMask kGalleryWaits = WaitState::ExtraMode;
// Whatever the script waits for.
inline constexpr WaitStateMask kEveryWait = WaitStateMask::FromBits(-1);

// The waits of the message logic.
// At the end of the page: the advance ends the page and the script runs on.
inline constexpr WaitStateMask kPageEndWaits = WaitState::Click | WaitState::Auto | WaitState::ClickKeep;
// On the page at all: those, a click inside the page and a voice's mark.
inline constexpr WaitStateMask kPageWaits = kPageEndWaits | WaitState::ClickInline | WaitState::Voice;

// The screen-wide effect an effect wait is for; a click finishes the effect
// of the kind waited for.
enum class EffectWaitKind : int32_t {
    Transition = 0,
    Tone = 1,
    Shake = 2,
    RasterX = 3,
    RasterY = 4,
    WaveX = 5,
    WaveY = 6,
    NoiseX = 7,
    NoiseY = 8,
    Pinboke = 9,
    CameraZoom = 10,
    CameraPosition = 11,
    ScreenZoom = 12,
    Rotation = 13,
    Turn = 14,
    Trail = 15,
    Scroll = 16,
    Mosaic = 17,
    SpeedLines = 18,
    RadialLines = 19,
    Clip = 20,
    BackColour = 21,
};

// The channel of the event picture a visual wait is for; fade and flash
// both test the fade channel. A kind above Flash tests nothing.
enum class VisualWaitKind : int32_t {
    Any = 0,  // any action, through the picture's own test
    Zoom = 1,
    Pinboke = 2,
    Fade = 3,
    Flash = 4,
};

// The channel test of an object wait: the wait goes on while the test holds
// for any of the named live script objects. A kind above Clip tests nothing.
enum class ObjectWaitKind : int32_t {
    Action = 0,  // any action, through the object's own test
    Move = 1,
    MoveSpeed = 2,
    MoveVector = 3,
    View = 4,
    Zoom = 5,
    Rotate = 6,
    RotateSpeed = 7,
    Turn = 8,
    TurnSpeed = 9,
    Shake = 10,
    Raster = 11,
    Wave = 12,
    Noise = 13,
    Pinboke = 14,
    Afterimage = 15,
    Fade = 16,
    Clip = 17,
};

// Set while the main script runs without showing anything (quick skip,
// loads, rewinds): command bodies and the screen setters then only record
// their arguments in the game state.
inline uint8_t QuickSkipActive = 0;
