// The buffer slots: resources kept loaded ahead of their use.
#include <cstring>
#include <string>

#include "core/definition_tables.h"
#include "scene/buffer_object.h"
#include "scene/object_manager.h"
#include "scene/scene_handles.h"
#include "script/command_table.h"
#include "script/field_text.h"
#include "script/game_state.h"
#include "script/script_object_builder.h"
#include "script/wait_state.h"

namespace {

using S = ScriptCommand;

// The record first (the fields the kind does not use keep what they held);
// then, outside a quick skip, a live buffer unless the slot still has one.
void Fill(int32_t slot, BufferKind kind, const std::string* name, const int32_t* number) {
    BufferRecord& r = g_gameState.Buffers[slot];
    r.BufferKind = static_cast<int32_t>(kind);
    if (name) SetFieldText(r.Name, *name);
    if (number) r.Number = *number;
    // The record is complete at this point, so a quick skip still leaves the slot marked as
    // filled.
    if (QuickSkipActive || !g_pObjectManager) return;
    // A handle to a dead object counts as empty, so such a slot is filled again.
    if (BufferHandles[slot] && !BufferHandles[slot]->IsDead()) return;
    // The name is read back from the record, so the live buffer uses exactly the text the field
    // holds. Kinds without a name get an empty one, even if the record still has an older name.
    const std::string liveName = name ? std::string(FieldText(r.Name)) : std::string();
    CObject* buffer = g_pObjectManager->Add(new CBufferObject(r.Number, static_cast<int32_t>(kind), liveName));
    // When Add returns null the handle stays as it was, empty or dead, and a later command can try
    // again.
    if (buffer) BufferHandles[slot] = buffer;
}

bool Slot(const CommandCall& c) { return CheckSlotNumber(c.a[0], kBufferCount, ScriptCommandName(c.id)); }

int32_t SetBuffer(const CommandCall& c) {
    if (Slot(c)) Fill(c.a[0], BufferKind::Image, &c.s[1], nullptr);
    return 0;
}

int32_t SetAnimeBuffer(const CommandCall& c) {
    if (Slot(c)) Fill(c.a[0], BufferKind::SpriteSet, &c.s[1], &c.a[2]);
    return 0;
}

int32_t SetVisualBuffer(const CommandCall& c) {
    // The table index is tested before Fill, so a refused number changes neither the record nor
    // the slot.
    if (!Slot(c) || !CheckSlotNumber(c.a[1], static_cast<int32_t>(CGTable.size()), "SetVisualBuffer")) return 0;
    Fill(c.a[0], BufferKind::CGImages, nullptr, &c.a[1]);
    return 0;
}

int32_t SetStandBuffer(const CommandCall& c) {
    if (!Slot(c) || !CheckSlotNumber(c.a[1], static_cast<int32_t>(CharImageTable.size()), "SetStandBuffer")) {
        return 0;
    }
    Fill(c.a[0], BufferKind::StandSprite, nullptr, &c.a[1]);
    return 0;
}

int32_t SetSEBuffer(const CommandCall& c) {
    if (Slot(c)) Fill(c.a[0], BufferKind::Sound, &c.s[1], nullptr);
    return 0;
}

void Free(int32_t slot) {
    BufferRecord& r = g_gameState.Buffers[slot];
    std::memset(&r, 0, sizeof r);
    // The zeroes alone are not the free mark: ExistBuffer compares with kFreeRecord, so this must
    // follow the memset.
    r.BufferKind = kFreeRecord;
    if (QuickSkipActive) return;
    // Kill comes before Reset, because the object is reached through the handle that Reset clears.
    if (BufferHandles[slot] && !BufferHandles[slot]->IsDead()) BufferHandles[slot]->Kill();
    BufferHandles[slot].Reset();
}

int32_t DelBuffer(const CommandCall& c) {
    // Any negative number frees all slots; it is tested first because Slot is meant for a single
    // slot number.
    if (c.a[0] < 0) {
        for (int32_t slot = 0; slot < kBufferCount; ++slot) Free(slot);
    } else if (Slot(c)) {
        Free(c.a[0]);
    }
    return 0;
}

int32_t ExistBuffer(const CommandCall& c) {
    // The range is tested here and not through Slot, so a number outside it just gets the answer
    // 0. The answer comes from the record, so it can be 1 without a live buffer.
    if (c.a[0] < 0 || c.a[0] >= kBufferCount) return 0;
    return g_gameState.Buffers[c.a[0]].BufferKind != kFreeRecord ? 1 : 0;
}

}  // namespace

void RegisterBufferCommands(CommandTable& t) {
    Register(t, S::SetBuffer, &SetBuffer);
    Register(t, S::SetAnimeBuffer, &SetAnimeBuffer);
    Register(t, S::SetVisualBuffer, &SetVisualBuffer);
    Register(t, S::SetStandBuffer, &SetStandBuffer);
    Register(t, S::SetSEBuffer, &SetSEBuffer);
    Register(t, S::DelBuffer, &DelBuffer);
    Register(t, S::ExistBuffer, &ExistBuffer);
}
