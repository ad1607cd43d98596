/*
 * Recreates live object groups from their game-state records. Each rebuild kills the slot's old
 * group, makes a new one from the record, registers it with the object manager and then copies the
 * record's settings over. ObjectGroupHandles links a slot number to its live group.
 */
#include "script/object_group_rebuild.h"

#include <string>

#include "scene/object_manager.h"
#include "scene/scene_handles.h"
#include "scene/script_object_group.h"
#include "script/field_text.h"
#include "script/game_state.h"

namespace {

// 30 frames as a script time word.
constexpr int32_t kRebuildFadeTime = 50;

// A record holds zeros in an area until the script sets it; a live group
// starts with its own defaults there, which such an area keeps.
bool AreaSet(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    // All four zero counts as unset; 0, 0, 640, 480 is set, because two edges differ from zero.
    return left != 0 || top != 0 || right != 0 || bottom != 0;
}

}  // namespace

CScriptObjectGroup* LiveObjectGroup(int32_t n) {
    if (n < 0 || n >= kObjectGroupCount) return nullptr;
    CObject* o = ObjectGroupHandles[n].Get();
    if (!o || o->IsDead()) return nullptr;
    // The cast is unchecked, so these handles must hold nothing but script object groups.
    return static_cast<CScriptObjectGroup*>(o);
}

void RebuildObjectGroup(int32_t n) {
    if (n < 0 || n >= kObjectGroupCount || !g_pObjectManager) return;
    const ObjectGroupRecord& r = g_gameState.ObjectGroups[n];
    // A free record returns before the kill below, so this call leaves the slot's live group
    // alone.
    if (r.Attribute == kFreeRecord) return;
    if (CScriptObjectGroup* old = LiveObjectGroup(n)) old->Kill();
    ObjectGroupHandles[n].Reset();
    auto* group = new CScriptObjectGroup(n, std::string(FieldText(r.Name)), r.RowLow, r.RowHigh, r.Attribute);
    // The handle is set only after Add succeeds; on failure the slot keeps the handle reset above.
    if (!g_pObjectManager->Add(group)) return;
    ObjectGroupHandles[n] = group;
    group->SetPaused(r.Paused != 0);
    group->faceMotion = r.AutoRotate != 0 ? 1 : 0;
    group->intervalMin = r.IntervalLow;
    group->intervalMax = r.IntervalHigh;
    // The first countdown is drawn from the record's interval range; the record supplies no
    // remaining time here.
    group->SetCountdown(RandomInRange(r.IntervalLow, r.IntervalHigh));
    if (AreaSet(r.CullLeft, r.CullTop, r.CullRight, r.CullBottom)) {
        group->SetCullRect(r.CullLeft, r.CullTop, r.CullRight, r.CullBottom);
    }
    if (AreaSet(r.SpawnLeft, r.SpawnTop, r.SpawnRight, r.SpawnBottom)) {
        group->SetSpawnRect(r.SpawnLeft, r.SpawnTop, r.SpawnRight, r.SpawnBottom);
    }
    group->SetSpeedRange(r.SpeedXLow, r.SpeedXHigh, r.SpeedYLow, r.SpeedYHigh);
    group->SetVectorRange(r.VectorSpeedLow, r.VectorSpeedHigh, r.VectorDirectionLow, r.VectorDirectionHigh);
    group->SetZoomRange(r.ZoomXLow, r.ZoomXHigh, r.ZoomYLow, r.ZoomYHigh);
    group->SetAngleRange(r.AngleLow, r.AngleHigh);
    group->SetSpinRange(r.SpinLow, r.SpinHigh);
    group->SetShakeRange(r.ShakeFlags, r.ShakeAmplitude, r.ShakePeriod);
    // Fades to the recorded mode and alpha over the fixed rebuild time, after the other settings
    // are in place.
    group->FadeAll(kRebuildFadeTime, r.FadeMode, r.FadeAlpha);
}

void RebuildObjectGroups() {
    for (int32_t n = 0; n < kObjectGroupCount; ++n) RebuildObjectGroup(n);
}
