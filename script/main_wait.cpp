/*
 * Switches the main script's wait state and files the parameters of the new wait. A table of
 * member pointers maps each state to the fields that hold its kind and number, so SetWait needs no
 * case per state. SetMainWait passes the call on to the main game object.
 */
#include "script/main_wait.h"

#include <cassert>

#include "app/main.h"

namespace {

// Where each wait that takes parameters keeps them; the waits not listed
// take none.
struct WaitParameterMembers {
    // A null member pointer means that the wait takes no such parameter.
    WaitState state;
    int32_t MainWait::*kind;
    int32_t MainWait::*number;
};

constexpr WaitParameterMembers kWaitParameterMembers[] = {
    {WaitState::Effect, &MainWait::EffectWait, nullptr},
    {WaitState::Visual, &MainWait::VisualWait, nullptr},
    {WaitState::Stand, &MainWait::StandWait, &MainWait::WaitStandNumber},
    {WaitState::Object, &MainWait::ObjectWait, &MainWait::WaitObjectNumber},
    {WaitState::ObjectGroup, &MainWait::ObjectWait, &MainWait::WaitObjectNumber},
    {WaitState::SE, nullptr, &MainWait::WaitSoundChannel},
    {WaitState::SystemSE, nullptr, &MainWait::WaitSoundChannel},
    {WaitState::LoopVoice, nullptr, &MainWait::WaitLoopVoiceChannel},
    {WaitState::BGM, nullptr, &MainWait::WaitBGMMark},
    // A time wait's mode shares the effect wait's member.
    {WaitState::Time, &MainWait::EffectWait, &MainWait::WaitFrames},
};

// Null for a state that has no row, such as one that takes no parameters.
const WaitParameterMembers* MembersOf(WaitState state) {
    for (const WaitParameterMembers& row : kWaitParameterMembers) {
        if (row.state == state) return &row;
    }
    return nullptr;
}

}  // namespace

void MainWait::SetWait(WaitState state, WaitParameters parameters) {
    const WaitParameterMembers* members = MembersOf(state);
    if (parameters.kind) {
        assert(members && members->kind && "this wait takes no kind");
        // The test repeats the assert because NDEBUG builds drop it; an unsupported kind is then
        // ignored, not written through a null pointer.
        if (members && members->kind) this->*members->kind = parameters.kind->value;
    }
    if (parameters.number) {
        assert(members && members->number && "this wait takes no number");
        // For WaitState::Time with number 30 this sets WaitFrames to 30; without a kind,
        // EffectWait stays as it was.
        if (members && members->number) this->*members->number = *parameters.number;
    }
    Wait = state;
}

void SetMainWait(WaitState state, WaitParameters parameters) {
    if (g_pMain) g_pMain->SetWait(state, parameters);
}
