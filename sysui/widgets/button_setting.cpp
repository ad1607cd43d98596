/*
 * Turns a table row's setting reference into a pointer to the live integer, so that a widget reads
 * and writes the setting in place. The target picks the container and the index picks the element;
 * whatever does not resolve comes back as null, which the caller must check. Some of the pointers
 * lead into vectors, so one kept across a change of the vector's size may dangle.
 */
#include "sysui/widgets/button_setting.h"

#include <array>
#include <vector>

#include "core/setting_id.h"
#include "core/user_settings.h"
#include "core/user_vectors.h"
#include "sysui/system_ui_state.h"

namespace {

using Target = SettingRef::Target;

template <class T>
int32_t* Element(std::vector<T>& v, int32_t i) {
    return i >= 0 && static_cast<size_t>(i) < v.size() ? &v[i] : nullptr;
}

template <class T, size_t N>
int32_t* Element(std::array<T, N>& a, int32_t i) {
    return i >= 0 && static_cast<size_t>(i) < N ? &a[i] : nullptr;
}

// The member pointer picks the channel, so one bounds check on the group serves red, green and
// blue.
int32_t* ColorComponent(int32_t group, int32_t TextColor::*component) {
    auto& groups = g_userVectors.TextColorGroups;
    if (group < 0 || static_cast<size_t>(group) >= groups.size()) return nullptr;
    return &(groups[group].*component);
}

}  // namespace

int32_t* ButtonSetting(const SettingRef& ref) {
    const int32_t index = ref.index;
    switch (ref.target) {
        case Target::None:
            return nullptr;
        case Target::Setting:
            return Element(g_settings, index);
        case Target::BarPin:
            return Element(g_userSettings.BarPinFlags, index);
        case Target::SaveListEdit:
            // There is a single edit mode, so the index is not looked at.
            return &g_systemUi.SaveListEditMode;
        case Target::GalleryEnabled:
            return Element(g_systemUi.GalleryEnabled, index);
        case Target::TextColorRed:
            return ColorComponent(index, &TextColor::red);
        case Target::TextColorGreen:
            return ColorComponent(index, &TextColor::green);
        case Target::TextColorBlue:
            return ColorComponent(index, &TextColor::blue);
        case Target::VoiceSwitch:
            return Element(g_userVectors.VoiceSwitch, index);
        case Target::MascotSwitch:
            return Element(g_userVectors.MascotSwitch, index);
        case Target::SystemFlag:
            return Element(g_userVectors.SystemFlags, index);
    }
    return nullptr;
}
