#pragma once
#include <cstdint>
#include <optional>
#include <type_traits>

#include "script/wait_state.h"

// The kind of a wait: a value of one of the wait kinds (EffectWaitKind,
// VisualWaitKind, StandWaitKind, ObjectWaitKind), or the word a script gave.
struct WaitKind {
    int32_t value;
    constexpr WaitKind(int32_t word) : value(word) {}  // NOLINT(google-explicit-constructor)
    template <class E>
    requires std::is_enum_v<E>
    constexpr WaitKind(E kind)
        : value(static_cast<int32_t>(kind)) {}  // NOLINT(google-explicit-constructor)
};

// The parameters a wait takes, by what they are rather than where they are
// kept; one left out keeps the value it had.
struct WaitParameters {
    // The effect, the picture's channel, the stand's or the object's
    // channel; the mode of a time wait.
    std::optional<WaitKind> kind = std::nullopt;
    // The stand slot, the object or group, the sound channel or system
    // sound, the music's mark in ms; the frames of a time wait.
    std::optional<int32_t> number = std::nullopt;
};

// What the main script waits for and the parameters of that wait, as the
// main game object holds them: CMain derives from this, so they are
// CMain::Wait, CMain::WaitFrames and so on. Everything that makes the script
// wait or run again says so through SetWait; UpdateWaitState reads the
// members. A number below 0 means every stand, object, group or channel.
struct MainWait {
    WaitState Wait = WaitState::None;
    int32_t WaitFrames = 0;  // frames left of a time wait
    int32_t EffectWait = 0;  // the EffectWaitKind, or the mode of a time wait
    int32_t VisualWait = 0;  // the VisualWaitKind
    int32_t StandWait = 0;   // the StandWaitKind
    int32_t WaitStandNumber = -1;
    int32_t ObjectWait = 0;  // the ObjectWaitKind, or the group wait's kind
    int32_t WaitObjectNumber = -1;
    int32_t WaitSoundChannel = -1;  // the effect channel, or the system sound
    int32_t WaitLoopVoiceChannel = -1;
    // The music's position in ms that a music wait waits for; 0 or less:
    // until no music plays.
    int32_t WaitBGMMark = 0;
    // Frames the page has waited in auto mode.
    int32_t AutoWaitFrames = 0;
    // A frame has been drawn since a tone or scroll wait cleared it: set by
    // every render, and what the redraw wait waits for.
    uint8_t RedrawDone = 1;

    // The script waits for that (or runs, or is idle). The parameters given
    // go to the members that this wait reads (kWaitParameterMembers in
    // script/main_wait.cpp); a wait that takes no such parameter must not be
    // given one.
    void SetWait(WaitState state, WaitParameters parameters = {});
};

// SetWait on the main game object, when one exists.
void SetMainWait(WaitState state, WaitParameters parameters = {});
