#pragma once
#include <cstdint>

#include "core/system_button_def.h"

// The int32 that a system button edits, looked up when the button acts:
// null for none and for an element the vector does not have.
int32_t* ButtonSetting(const SettingRef& ref);
