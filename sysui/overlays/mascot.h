#pragma once
#include <cstdint>

#include "core/setting_id.h"
#include "scene/object.h"

// One mascot of the game, in its slot.
//
// Stand-in until the mascots replace them: it draws nothing and keeps only
// its MascotTable entry, which the configuration's mascot buttons set.
class CMascot : public CObject {
public:
    // Shows the slot's chosen entry (slot 0 to 31).
    explicit CMascot(int32_t slot);
    int32_t Slot() const { return slot_; }

    // The MascotTable entry shown in the slot; -1 for an empty slot.
    int32_t Entry() const { return entry_; }
    void SetEntry(int32_t entry) { entry_ = entry; }

    // Exchanges what two slots show, with the slots' choice and place
    // settings.
    static void Swap(CMascot& a, CMascot& b);

private:
    int32_t slot_;
    int32_t entry_ = -1;
};

inline CObjectHandle MascotHandles[SettingId::kMascotSlots];
