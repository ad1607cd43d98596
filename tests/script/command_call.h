#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/file.h"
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

// Texts where they are given (not empty), integers elsewhere.
inline int32_t Do(ScriptCommand id, std::vector<int32_t> ints = {}, std::vector<std::string> texts = {}) {
    uint32_t mask = 0;
    for (size_t i = 0; i < texts.size(); ++i) {
        if (!texts[i].empty()) mask |= 1u << i;
    }
    return RunWith(id, ints, texts, mask);
}
