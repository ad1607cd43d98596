#pragma once
#include <cstdint>

#include "core/setting_id.h"
#include "scene/object.h"

// One mascot of the game, in its slot.
//
// Stand-in until the mascots replace them: it draws nothing.
class CMascot : public CObject {
public:
    explicit CMascot(int32_t slot) : slot_(slot) {}
    int32_t Slot() const { return slot_; }

private:
    int32_t slot_;
};

inline CObjectHandle MascotHandles[SettingId::kMascotSlots];
