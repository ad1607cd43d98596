#pragma once
#include <cstdint>

#include "core/time_word.h"
#include "scene/script_object.h"
#include "script/game_state.h"
#include "script/main_wait.h"
#include "script/script_object_builder.h"

// The script objects as a family of the shared channel commands
// (script/channel_commands.h): their times are not scaled.
struct ScriptObjectChannels {
    using Record = ScriptObjectRecord;
    using Live = CScriptObject;
    static constexpr int32_t kCount = kScriptObjectCount;
    static Record& RecordAt(int32_t n) { return g_gameState.ScriptObjects[n]; }
    static Live* LiveOf(int32_t n) { return LiveScriptObject(n); }
    static int32_t Frames(int32_t time) { return ScriptFrames(time); }
    static constexpr WaitState kWait = WaitState::Object;
    static ObjectWaitKind WaitKindOf(ObjectWaitKind kind) { return kind; }
};
