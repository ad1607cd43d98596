// The object groups: spawners of short-lived children from one sprite set,
// created, deleted and given their ranges by number 0..99. Every command
// writes the record first; outside a quick skip the same values go into the
// live group, where they apply to children spawned from then on.
#include <cstring>
#include <string>

#include "core/script_units.h"
#include "core/time_word.h"
#include "scene/object_manager.h"
#include "scene/scene_handles.h"
#include "scene/script_object_group.h"
#include "script/blend_index.h"
#include "script/command_table.h"
#include "script/field_text.h"
#include "script/game_state.h"
#include "script/main_wait.h"
#include "script/object_group_rebuild.h"
#include "script/script_object_builder.h"
#include "script/wait_state.h"

namespace {

using S = ScriptCommand;

// The record of the command's group, or null (logged) for a number outside.
ObjectGroupRecord* Record(const CommandCall& c) {
    if (!CheckSlotNumber(c.a[0], kObjectGroupCount, ScriptCommandName(c.id))) return nullptr;
    return &g_gameState.ObjectGroups[c.a[0]];
}

// The live group the command drives: none while quick skipping.
CScriptObjectGroup* Live(const CommandCall& c) { return QuickSkipActive ? nullptr : LiveObjectGroup(c.a[0]); }

int32_t SetObjectGroup(const CommandCall& c) {
    ObjectGroupRecord* r = Record(c);
    if (!r) return 0;
    std::memset(r, 0, sizeof *r);
    SetFieldText(r->Name, c.s[1]);
    r->RowLow = c.a[2];
    r->RowHigh = c.a[3];
    r->Attribute = c.a[4];
    r->ZoomXLow = r->ZoomXHigh = r->ZoomYLow = r->ZoomYHigh = 256;
    if (QuickSkipActive || !g_pObjectManager || LiveObjectGroup(c.a[0])) return 0;
    // The stored name, so that a group made now and one rebuilt from the
    // record play the same sprite set.
    auto* group = new CScriptObjectGroup(c.a[0], std::string(FieldText(r->Name)), c.a[2], c.a[3], c.a[4]);
    if (g_pObjectManager->Add(group)) ObjectGroupHandles[c.a[0]] = group;
    return 0;
}

void Free(int32_t n) {
    ObjectGroupRecord& r = g_gameState.ObjectGroups[n];
    std::memset(&r, 0, sizeof r);
    r.Attribute = kFreeRecord;
    if (QuickSkipActive) return;
    if (CScriptObjectGroup* group = LiveObjectGroup(n)) group->Kill();
    ObjectGroupHandles[n].Reset();
}

int32_t DelObjectGroup(const CommandCall& c) {
    if (c.a[0] < 0) {
        for (int32_t n = 0; n < kObjectGroupCount; ++n) Free(n);
    } else if (Record(c)) {
        Free(c.a[0]);
    }
    return 0;
}

int32_t IntervalObjectGroup(const CommandCall& c) {
    ObjectGroupRecord* r = Record(c);
    if (!r) return 0;
    r->IntervalLow = ScriptFrames(c.a[1]);
    r->IntervalHigh = ScriptFrames(c.a[2]);
    if (CScriptObjectGroup* g = Live(c)) {
        g->intervalMin = r->IntervalLow;
        g->intervalMax = r->IntervalHigh;
        if (g->intervalMax > g->intervalMin) {
            g->NextInterval();
        } else {
            g->SetCountdown(g->intervalMin);
        }
    }
    return 0;
}

int32_t ClipObjectGroup(const CommandCall& c) {
    ObjectGroupRecord* r = Record(c);
    if (!r) return 0;
    r->CullLeft = c.a[1], r->CullTop = c.a[2], r->CullRight = c.a[3], r->CullBottom = c.a[4];
    if (CScriptObjectGroup* g = Live(c)) g->SetCullRect(c.a[1], c.a[2], c.a[3], c.a[4]);
    return 0;
}

int32_t MoveObjectGroup(const CommandCall& c) {
    ObjectGroupRecord* r = Record(c);
    if (!r) return 0;
    r->SpawnLeft = c.a[1], r->SpawnTop = c.a[2], r->SpawnRight = c.a[3], r->SpawnBottom = c.a[4];
    if (CScriptObjectGroup* g = Live(c)) g->SetSpawnRect(c.a[1], c.a[2], c.a[3], c.a[4]);
    return 0;
}

// The percents go into the speed range, which only makes the group a moving
// one, and over the vector range, which moves the children: that is what the
// command has always done to a live group. The record keeps both, so that a
// group rebuilt after a load moves as it did, whichever of this command and
// MoveVectorObjectGroup came last.
int32_t MoveSpeedObjectGroup(const CommandCall& c) {
    ObjectGroupRecord* r = Record(c);
    if (!r) return 0;
    const int32_t v[4] = {PercentTo256(c.a[1]), PercentTo256(c.a[2]), PercentTo256(c.a[3]), PercentTo256(c.a[4])};
    r->SpeedXLow = v[0], r->SpeedXHigh = v[1], r->SpeedYLow = v[2], r->SpeedYHigh = v[3];
    r->VectorSpeedLow = v[0], r->VectorSpeedHigh = v[1], r->VectorDirectionLow = v[2], r->VectorDirectionHigh = v[3];
    if (CScriptObjectGroup* g = Live(c)) {
        g->SetSpeedRange(v[0], v[1], v[2], v[3]);
        g->SetVectorRange(v[0], v[1], v[2], v[3]);
    }
    return 0;
}

int32_t MoveVectorObjectGroup(const CommandCall& c) {
    ObjectGroupRecord* r = Record(c);
    if (!r) return 0;
    r->VectorSpeedLow = PercentTo256(c.a[1]);
    r->VectorSpeedHigh = PercentTo256(c.a[2]);
    r->VectorDirectionLow = DegreesToTurn(c.a[3]);
    r->VectorDirectionHigh = DegreesToTurn(c.a[4]);
    if (CScriptObjectGroup* g = Live(c)) {
        g->SetVectorRange(r->VectorSpeedLow, r->VectorSpeedHigh, r->VectorDirectionLow, r->VectorDirectionHigh);
    }
    return 0;
}

int32_t ZoomObjectGroup(const CommandCall& c) {
    ObjectGroupRecord* r = Record(c);
    if (!r) return 0;
    r->ZoomXLow = PercentTo256(c.a[1]);
    r->ZoomXHigh = PercentTo256(c.a[2]);
    r->ZoomYLow = PercentTo256(c.a[3]);
    r->ZoomYHigh = PercentTo256(c.a[4]);
    if (CScriptObjectGroup* g = Live(c)) g->SetZoomRange(r->ZoomXLow, r->ZoomXHigh, r->ZoomYLow, r->ZoomYHigh);
    return 0;
}

int32_t RotateObjectGroup(const CommandCall& c) {
    ObjectGroupRecord* r = Record(c);
    if (!r) return 0;
    r->AngleLow = DegreesToTurn(c.a[1]);
    r->AngleHigh = DegreesToTurn(c.a[2]);
    if (CScriptObjectGroup* g = Live(c)) g->SetAngleRange(r->AngleLow, r->AngleHigh);
    return 0;
}

int32_t RotateSpeedObjectGroup(const CommandCall& c) {
    ObjectGroupRecord* r = Record(c);
    if (!r) return 0;
    r->SpinLow = DegreeSpeedToTurn(c.a[1]);
    r->SpinHigh = DegreeSpeedToTurn(c.a[2]);
    if (CScriptObjectGroup* g = Live(c)) g->SetSpinRange(r->SpinLow, r->SpinHigh);
    return 0;
}

int32_t ShakeObjectGroup(const CommandCall& c) {
    ObjectGroupRecord* r = Record(c);
    if (!r) return 0;
    r->ShakeFlags = c.a[1], r->ShakeAmplitude = c.a[2], r->ShakePeriod = c.a[3];
    if (CScriptObjectGroup* g = Live(c)) g->SetShakeRange(c.a[1], c.a[2], c.a[3]);
    return 0;
}

int32_t FadeObjectGroup(const CommandCall& c) {
    ObjectGroupRecord* r = Record(c);
    if (!r) return 0;
    r->FadeMode = BlendIndex(c.a[2]);
    r->FadeAlpha = PercentTo256(c.a[3]);
    CScriptObjectGroup* g = Live(c);
    if (!g) return 0;
    g->FadeAll(c.a[1], r->FadeMode, r->FadeAlpha);
    if (c.a[4] != 0) SetMainWait(WaitState::ObjectGroup, {.kind = ObjectWaitKind::Fade, .number = c.a[0]});
    return 0;
}

int32_t AutoRotateObjectGroup(const CommandCall& c) {
    ObjectGroupRecord* r = Record(c);
    if (!r) return 0;
    r->AutoRotate = ScriptFlag(c.a[1]);
    if (CScriptObjectGroup* g = Live(c)) g->faceMotion = r->AutoRotate;
    return 0;
}

int32_t ExistObjectGroup(const CommandCall& c) {
    if (c.a[0] < 0 || c.a[0] >= kObjectGroupCount) return 0;
    return g_gameState.ObjectGroups[c.a[0]].Attribute != kFreeRecord ? 1 : 0;
}

}  // namespace

void RegisterObjectGroupCommands(CommandTable& t) {
    Register(t, S::SetObjectGroup, &SetObjectGroup);
    Register(t, S::DelObjectGroup, &DelObjectGroup);
    Register(t, S::IntervalObjectGroup, &IntervalObjectGroup);
    Register(t, S::ClipObjectGroup, &ClipObjectGroup);
    Register(t, S::MoveObjectGroup, &MoveObjectGroup);
    Register(t, S::MoveSpeedObjectGroup, &MoveSpeedObjectGroup);
    Register(t, S::MoveVectorObjectGroup, &MoveVectorObjectGroup);
    Register(t, S::ZoomObjectGroup, &ZoomObjectGroup);
    Register(t, S::RotateObjectGroup, &RotateObjectGroup);
    Register(t, S::RotateSpeedObjectGroup, &RotateSpeedObjectGroup);
    Register(t, S::ShakeObjectGroup, &ShakeObjectGroup);
    Register(t, S::FadeObjectGroup, &FadeObjectGroup);
    Register(t, S::AutoRotateObjectGroup, &AutoRotateObjectGroup);
    Register(t, S::ExistObjectGroup, &ExistObjectGroup);
}
