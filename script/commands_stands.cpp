// The standing characters: bringing them in, changing, swapping, moving and
// taking them away, and the questions about them. Each command writes its
// slot's record first; the live stand follows unless a quick skip runs.
#include <algorithm>
#include <utility>

#include "app/main.h"
#include "core/definition_tables.h"
#include "core/script_units.h"
#include "core/time_word.h"
#include "graphics/draw_mode.h"
#include "scene/object_manager.h"
#include "scene/scene_handles.h"
#include "scene/stand.h"
#include "script/command_table.h"
#include "script/game_state.h"
#include "script/main_wait.h"
#include "script/replay_log.h"
#include "script/script_object_builder.h"
#include "script/stand_control.h"
#include "script/wait_state.h"
#include "text/face.h"
#include "text/message_handles.h"

namespace {

using S = ScriptCommand;

StandRecord* Record(int32_t slot, const CommandCall& c) {
    if (!CheckSlotNumber(slot, kStandSlots, ScriptCommandName(c.id))) return nullptr;
    return &g_gameState.Stands[slot];
}

bool SceneHidden() { return !g_pMain || g_pMain->IsToneFadeDone(); }

void KillTransition() {
    if (CObject* t = TransitionHandle.Get()) t->Kill();
}

int32_t GroupOf(int32_t picture) {
    if (picture < 0 || static_cast<size_t>(picture) >= CharImageTable.size()) return -1;
    return CharImageTable[static_cast<size_t>(picture)].group;
}

// A face beside the message that shows the same character takes the new
// picture too.
void FollowWithFace(int32_t picture) {
    CObject* face = g_messageHandles.face.Get();
    if (!face || GroupOf(picture) < 0 || GroupOf(face->GetNumber()) != GroupOf(picture)) return;
    face->Close();
    g_messageHandles.face.Reset();
    if (g_pObjectManager) g_messageHandles.face = g_pObjectManager->Add(new CFace(picture));
}

// A free slot gets a fresh record; one in use changes only its picture and,
// when one is given, its colour effect.
void WriteCreation(StandRecord& r, int32_t image, int32_t x, int32_t y, int32_t depthPercent, int32_t fadeAlpha,
                   int32_t effect, const int32_t* values) {
    if (r.Image < 0) {
        r = StandRecord{};
        r.X = x;
        r.Y = y;
        r.ViewDepth = PercentTo256(depthPercent);
        r.FadeMode = static_cast<int32_t>(DrawMode::Blend);
        r.FadeAlpha = fadeAlpha;
        r.ZoomX = r.ZoomY = 256;
        r.ColourEffect = effect;
        std::copy(values, values + 3, r.EffectValues);
    } else if (effect != 0) {
        r.ColourEffect = effect;
        std::copy(values, values + 3, r.EffectValues);
    }
    r.Image = image;
}

int32_t Change(const CommandCall& c, int32_t slot, int32_t image, int32_t x, int32_t y, int32_t depthPercent,
               int32_t slideKind, int32_t time, int32_t noWait, int32_t effect, const int32_t* values) {
    StandRecord* r = Record(slot, c);
    if (!r) return 0;
    WriteCreation(*r, image, x, y, depthPercent, 256, effect, values);
    if (QuickSkipActive) return 0;
    KillTransition();
    const bool animate = !SceneHidden() && !IsLeavingPosition(slot);
    const int32_t frames = animate ? StandFrames(time) : 0;
    if (CStand* live = LiveStand(slot)) {
        // A new colour effect reaches the live picture too, as it reaches
        // the record a load rebuilds from.
        live->ChangeImage(frames, image, effect, values[0], values[1], values[2]);
    } else {
        CreateStand(slot, image, r->X, r->Y, r->ViewDepth, animate ? slideKind : 0, frames, r->ColourEffect,
                    r->EffectValues);
    }
    if (animate && noWait == 0) SetMainWait(WaitState::Stand, {.kind = StandWaitKind::Action, .number = slot});
    FollowWithFace(image);
    return 0;
}

int32_t ChangeStandSimple(const CommandCall& c) {
    const auto& a = c.a;
    return Change(c, a[0], a[1], 0, 0, 100, a[2], a[3], a[4], a[5], &a[6]);
}

int32_t ChangeStand(const CommandCall& c) {
    const auto& a = c.a;
    return Change(c, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], &a[9]);
}

// The stand stands invisible until a fade shows it; its record says so, so
// that a load does not show what the play hid.
int32_t Set(const CommandCall& c, int32_t slot, int32_t image, int32_t x, int32_t y, int32_t depthPercent,
            int32_t effect, const int32_t* values) {
    StandRecord* r = Record(slot, c);
    if (!r) return 0;
    WriteCreation(*r, image, x, y, depthPercent, 0, effect, values);
    r->FadeMode = static_cast<int32_t>(DrawMode::Blend);
    r->FadeAlpha = 0;
    if (QuickSkipActive) return 0;
    if (CStand* live = LiveStand(slot)) {
        live->KillWhenIdle();
        StandHandles[slot].Reset();
    }
    if (CStand* made = RebuildStand(slot)) made->StartFade(0, 0, static_cast<int32_t>(DrawMode::Blend), 0);
    FollowWithFace(image);
    return 0;
}

int32_t SetStandSimple(const CommandCall& c) {
    const auto& a = c.a;
    return Set(c, a[0], a[1], 0, 0, 100, a[2], &a[3]);
}

int32_t SetStand(const CommandCall& c) {
    const auto& a = c.a;
    return Set(c, a[0], a[1], a[2], a[3], a[4], a[5], &a[6]);
}

// One slot of DelStand; true when its stand leaves with a wait.
bool Delete(int32_t slot, int32_t leaveKind, int32_t time, bool wait) {
    g_gameState.Stands[slot].Image = -1;
    CStand* live = LiveStand(slot);
    if (!live) {
        StandHandles[slot].Reset();
        return false;
    }
    if (QuickSkipActive || SceneHidden() || TransitionHandle) {
        live->Kill();
        return false;
    }
    live->Leave(StandFrames(time), leaveKind);
    // Without a wait the stand leaves on its own, and the slot is free for
    // the next one at once.
    if (!wait) StandHandles[slot].Reset();
    return wait;
}

int32_t DelStand(const CommandCall& c) {
    const int32_t slot = c.a[0];
    const bool wait = c.a[3] == 0;
    if (slot < 0) {
        if (g_pMain && !QuickSkipActive) g_pMain->WaitStandNumber = -1;
        bool waiting = false;
        for (int32_t n = 0; n < kStandSlots; ++n) {
            // The first stand that leaves with a wait names the wait; all
            // leave over the same time.
            if (Delete(n, c.a[1], c.a[2], wait && !waiting)) {
                waiting = true;
                SetMainWait(WaitState::Stand, {.kind = StandWaitKind::Gone, .number = n});
            }
        }
        return 0;
    }
    if (!Record(slot, c)) return 0;
    if (Delete(slot, c.a[1], c.a[2], wait)) {
        SetMainWait(WaitState::Stand, {.kind = StandWaitKind::Gone, .number = slot});
    }
    return 0;
}

void Clear(int32_t slot, bool whenIdle) {
    g_gameState.Stands[slot].Image = -1;
    if (CStand* live = LiveStand(slot)) {
        if (whenIdle && !QuickSkipActive) {
            live->KillWhenIdle();
        } else {
            live->Kill();
        }
    }
    StandHandles[slot].Reset();
}

int32_t ClearStand(const CommandCall& c) {
    const int32_t slot = c.a[0];
    if (slot < 0) {
        for (int32_t n = 0; n < kStandSlots; ++n) Clear(n, c.a[1] != 0);
        return 0;
    }
    if (Record(slot, c)) Clear(slot, c.a[1] != 0);
    return 0;
}

// The two records change places, and so do the live stands, each moving to
// the other's table position. A record swapped onto a leaving position is
// freed, and its stand leaves when it gets there.
int32_t SwapStand(const CommandCall& c) {
    const int32_t a = c.a[0], b = c.a[1];
    if (!Record(a, c) || !Record(b, c)) return 0;
    StandRecord* records = g_gameState.Stands;
    if (a != b) std::swap(records[a], records[b]);
    for (const int32_t n : {a, b}) {
        if (IsLeavingPosition(n)) records[n].Image = -1;
    }
    if (QuickSkipActive) return 0;
    CStand* first = LiveStand(a);
    CStand* second = a != b ? LiveStand(b) : nullptr;
    if (!first && !second) return 0;
    const bool hidden = SceneHidden();
    const int32_t frames = hidden ? 0 : StandFrames(c.a[2]);
    if (first) {
        first->FlushActions();
        first->SetPosition(b, frames);
    }
    if (second && records[a].Image >= 0) second->SetPosition(a, frames);
    if (a != b) std::swap(StandHandles[a], StandHandles[b]);
    if (c.a[3] == 0 && !hidden) SetMainWait(WaitState::Stand, {.kind = StandWaitKind::Move, .number = first ? b : a});
    return 0;
}

int32_t MoveStand(const CommandCall& c) {
    StandRecord* r = Record(c.a[0], c);
    if (!r) return 0;
    r->X = c.a[2];
    r->Y = c.a[3];
    if (QuickSkipActive) return 0;
    CStand* live = LiveStand(c.a[0]);
    if (!live) return 0;
    live->Move(c.a[2], c.a[3], StandFrames(c.a[1]), TimeEasing(c.a[1]), c.a[4] != 0);
    if (c.a[5] != 0) SetMainWait(WaitState::Stand, {.kind = StandWaitKind::Move, .number = c.a[0]});
    return 0;
}

// --- Questions ---------------------------------------------------------------

const StandRecord* RecordOf(int32_t slot) {
    if (slot < 0 || slot >= kStandSlots) return nullptr;
    return &g_gameState.Stands[slot];
}

const StandPositionDef* TableEntry(int32_t slot) {
    if (slot < 0 || static_cast<size_t>(slot) >= StandPositionTable.size()) return nullptr;
    return &StandPositionTable[static_cast<size_t>(slot)];
}

int32_t TableX(int32_t slot) { return TableEntry(slot) ? TableEntry(slot)->x : 0; }
int32_t TableY(int32_t slot) { return TableEntry(slot) ? TableEntry(slot)->y : 0; }

// The value of the live stand; 0 without one. During a quick skip a stand
// that exists only as its record is built for the question and goes again.
template <class Read>
int32_t LiveQuery(int32_t slot, Read read) {
    if (CStand* live = LiveStand(slot)) return read(*live);
    CStand* built = EnsureStand(slot);
    if (!built) return 0;
    const int32_t value = read(*built);
    built->Kill();
    return value;
}

template <int32_t StandRecord::*Field>
int32_t RecordQuery(const CommandCall& c) {
    const StandRecord* r = RecordOf(c.a[0]);
    return r ? r->*Field : 0;
}

int32_t GetStandX(const CommandCall& c) {
    const int32_t slot = c.a[0];
    return LiveQuery(slot, [&](CStand& s) {
        return Sum32(Sum32(g_gameState.Stands[slot].X, TableX(slot)), s.drawOffsetX);
    });
}
int32_t GetStandY(const CommandCall& c) {
    const int32_t slot = c.a[0];
    return LiveQuery(slot, [&](CStand& s) {
        return Sum32(Sum32(g_gameState.Stands[slot].Y, TableY(slot)), s.drawOffsetY);
    });
}
int32_t GetStandXLogged(const CommandCall& c) {
    const int32_t slot = c.a[0];
    return LogReplayValue(LiveQuery(slot, [&](CStand& s) { return Sum32(Sum32(s.GetX(), TableX(slot)), s.drawOffsetX); }));
}
int32_t GetStandYLogged(const CommandCall& c) {
    const int32_t slot = c.a[0];
    return LogReplayValue(LiveQuery(slot, [&](CStand& s) { return Sum32(Sum32(s.GetY(), TableY(slot)), s.drawOffsetY); }));
}
int32_t GetStandTableX(const CommandCall& c) { return TableX(c.a[0]); }
int32_t GetStandTableY(const CommandCall& c) { return TableY(c.a[0]); }
int32_t GetStandWidth(const CommandCall& c) {
    return LiveQuery(c.a[0], [](CStand& s) { return s.GetWidth(); });
}
int32_t GetStandHeight(const CommandCall& c) {
    return LiveQuery(c.a[0], [](CStand& s) { return s.GetHeight(); });
}
int32_t ExistStand(const CommandCall& c) {
    const StandRecord* r = RecordOf(c.a[0]);
    return r && r->Image >= 0 ? 1 : 0;
}
int32_t ShowFace(const CommandCall&) {
    g_gameState.FaceHidden = 0;
    return 0;
}
int32_t HideFace(const CommandCall&) {
    g_gameState.FaceHidden = 1;
    return 0;
}

}  // namespace

void RegisterStandCommands(CommandTable& t) {
    Register(t, S::ChangeStandSimple, &ChangeStandSimple);
    Register(t, S::ChangeStand, &ChangeStand);
    Register(t, S::DelStand, &DelStand);
    Register(t, S::SwapStand, &SwapStand);
    Register(t, S::SetStandSimple, &SetStandSimple);
    Register(t, S::SetStand, &SetStand);
    Register(t, S::ClearStand, &ClearStand);
    Register(t, S::MoveStand, &MoveStand);
    Register(t, S::GetStandImage, &RecordQuery<&StandRecord::Image>);
    Register(t, S::GetStandX, &GetStandX);
    Register(t, S::GetStandY, &GetStandY);
    Register(t, S::GetStandXLogged, &GetStandXLogged);
    Register(t, S::GetStandYLogged, &GetStandYLogged);
    Register(t, S::GetStandTableX, &GetStandTableX);
    Register(t, S::GetStandTableY, &GetStandTableY);
    Register(t, S::GetStandBaseX, &RecordQuery<&StandRecord::X>);
    Register(t, S::GetStandBaseY, &RecordQuery<&StandRecord::Y>);
    Register(t, S::GetStandWidth, &GetStandWidth);
    Register(t, S::GetStandHeight, &GetStandHeight);
    Register(t, S::ExistStand, &ExistStand);
    Register(t, S::ShowFace, &ShowFace);
    Register(t, S::HideFace, &HideFace);
}
