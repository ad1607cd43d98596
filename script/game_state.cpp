/*
 * Resets the live game-state block for a new play and turns it into its stored image and back.
 * Both directions walk the same VisitFields, so the order of the calls there is the file layout,
 * and reader and writer cannot drift apart.
 */
#include "script/game_state.h"

#include <cstring>

#include "script/record_bytes.h"

void ClearGameState(GameState& state, int32_t screenWidth, int32_t screenHeight) {
    // The kept fields are copied out first, because the memset below wipes the whole block, them
    // included.
    char systemDataName[sizeof state.SystemDataName];
    char currentScriptName[sizeof state.CurrentScriptName];
    std::memcpy(systemDataName, state.SystemDataName, sizeof systemDataName);
    std::memcpy(currentScriptName, state.CurrentScriptName, sizeof currentScriptName);
    const int32_t currentBank = state.CurrentBank;

    // The block is too large for a temporary on the stack, so it is cleared
    // in place; every field is a plain integer, so zero bytes are zero values.
    std::memset(&state, 0, sizeof state);

    std::memcpy(state.SystemDataName, systemDataName, sizeof systemDataName);
    std::memcpy(state.CurrentScriptName, currentScriptName, sizeof currentScriptName);
    state.CurrentBank = currentBank;

    ScreenEffectState& screen = state.ScreenEffectState;
    // Integer halves: a 1280 by 720 screen gives 640 and 360.
    screen.ZoomCentreX = screenWidth / 2;
    screen.ZoomCentreY = screenHeight / 2;
    screen.ScreenZoomX = 256;
    screen.ScreenZoomY = 256;
    screen.CameraZoom = 256;
    screen.TrailOpacity = 256;

    state.VoiceVolume = 100;
    state.MessageLayout.Width = -1;

    state.BgmState.Number = kFreeRecord;
    state.VisualState.PictureIndex = kFreeRecord;
    state.MessageWindowKind = kFreeRecord;
    state.CurrentBlock = kFreeRecord;
    state.SaveEventIndex = kFreeRecord;
    // Zero would mean that frame 0 is on the call stack.
    state.CallDepth = kFreeRecord;

    // A zeroed id field would pass for a record in use: RebuildObjectGroup, for one, skips a group
    // only when its Attribute is kFreeRecord.
    for (auto& r : state.ScriptObjects) r.Attribute = kFreeRecord;
    for (auto& r : state.ObjectGroups) r.Attribute = kFreeRecord;
    for (auto& r : state.CallObjects) r.UpdateBank = kFreeRecord;
    for (auto& r : state.Buffers) r.BufferKind = kFreeRecord;
    for (auto& r : state.Stands) r.Image = kFreeRecord;
}

void WriteGameState(const GameState& state, std::span<uint8_t, kGameStateSize> out) {
    RecordWriter writer(out);
    VisitFields(state, writer);
}

void ReadGameState(std::span<const uint8_t, kGameStateSize> in, GameState& state) {
    RecordReader reader(in);
    VisitFields(state, reader);
}
