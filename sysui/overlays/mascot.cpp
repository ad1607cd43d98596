#include "sysui/overlays/mascot.h"

#include <utility>

#include "core/user_settings.h"

CMascot::CMascot(int32_t slot) : slot_(slot) {
    if (slot >= 0 && slot < SettingId::kMascotSlots) entry_ = g_settings[SettingId::MascotChoice + slot];
}

void CMascot::Swap(CMascot& a, CMascot& b) {
    std::swap(a.entry_, b.entry_);
    const auto inRange = [](const CMascot& m) { return m.slot_ >= 0 && m.slot_ < SettingId::kMascotSlots; };
    if (!inRange(a) || !inRange(b)) return;
    const auto slotSetting = [](int32_t first, const CMascot& m) -> int32_t& {
        return g_settings[first + m.slot_];
    };
    std::swap(slotSetting(SettingId::MascotChoice, a), slotSetting(SettingId::MascotChoice, b));
    std::swap(slotSetting(SettingId::MascotX, a), slotSetting(SettingId::MascotX, b));
}
