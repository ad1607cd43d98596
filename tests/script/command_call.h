#pragma once
#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "core/file.h"
#include "script/command_dispatcher.h"
#include "script/game_state.h"
#include "script/script_command.h"
#include "script_world.h"

// One command of the main script, run as a script would call it. Argument i
// is texts[i] when bit i of the mask is set, else ints[i].
inline int32_t RunWith(ScriptCommand id, const std::vector<int32_t>& ints, const std::vector<std::string>& texts, uint32_t textMask) {
    CScript& script = *g_pMain->MainScript;
    ScriptBuilder b;
    const size_t n = std::max(ints.size(), texts.size());
    for (size_t i = 0; i < n; ++i) {
        ScriptBuilder::Arg a{i < ints.size() ? ints[i] : 0};
        if ((textMask >> i) & 1u) a = b.Text(i < texts.size() ? texts[i] : "");
        b.Op(ScriptOp::LoadImmediate, a.value).Op(ScriptOp::PushArgument, a.text ? 1 : 0);
    }
    b.Op(ScriptOp::CallCommand, static_cast<int32_t>((static_cast<uint32_t>(n) << 16) | static_cast<uint32_t>(id)));
    b.End();
    const std::vector<uint8_t> bytes = b.File().Write();
    CFile file;
    file.OpenView(bytes);
    EXPECT_TRUE(script.LoadFromStream(file, "cmd.bin"));
    script.RunUntilCommand();
    return script.RegA();
}

// One command's body called directly, as the dispatcher calls it: argument
// i is ints[i] and texts[i].
inline int32_t CallBody(CScript& script, ScriptCommand id, const std::vector<int32_t>& ints,
                        const std::vector<std::string>& texts = {}) {
    CommandCall call{script, static_cast<int32_t>(id), {}, {}};
    std::copy_n(ints.begin(), std::min<size_t>(ints.size(), call.a.size()), call.a.begin());
    std::copy_n(texts.begin(), std::min<size_t>(texts.size(), call.s.size()), call.s.begin());
    const CommandBody body = GetCommandBody(call.id);
    EXPECT_NE(body, nullptr) << call.id;
    return body ? body(call) : 0;
}

// Texts where they are given (not empty), integers elsewhere.
inline int32_t Do(ScriptCommand id, std::vector<int32_t> ints = {}, std::vector<std::string> texts = {}) {
    uint32_t mask = 0;
    for (size_t i = 0; i < texts.size(); ++i) {
        if (!texts[i].empty()) mask |= 1u << i;
    }
    return RunWith(id, ints, texts, mask);
}

// A command's body called as the dispatcher calls it for the main script,
// with these integers and texts in the first places and 0 and empty after.
inline int32_t CallBody(ScriptCommand id, const std::vector<int32_t>& ints,
                        const std::vector<std::string>& texts = {}) {
    return CallBody(*g_pMain->MainScript, id, ints, texts);
}

// The odd arguments a script could pass: extreme and negative integers, and
// texts that are empty, long, a lone lead byte or a climb out of a folder.
inline const std::vector<int32_t> kOddIntegers{0, INT32_MIN, INT32_MAX, -1, 99999, -999999};
inline const std::vector<std::string> kOddTexts{"", std::string(300, 'x'), std::string(1, '\x82'), "..\\"};

// For each command id, every odd integer with every odd text, on a fresh game
// state: body(id, integer, text). Every id must have a body.
template <class Body>
void ForEachOddArgument(std::initializer_list<int32_t> ids, Body body) {
    for (const int32_t id : ids) {
        ASSERT_NE(GetCommandBody(id), nullptr) << id;
        for (const int32_t v : kOddIntegers) {
            for (const std::string& t : kOddTexts) {
                SCOPED_TRACE(testing::Message() << ScriptCommandName(id) << " " << v << " text of " << t.size());
                ClearGameState(g_gameState, 640, 480);
                body(id, v, t);
            }
        }
    }
}
