#pragma once
#include "platform/fake/scoped_fake.h"
#include "platform/manual_sound_device.h"

namespace platform {

// Installs a manual output for the lifetime of the guard.
using ScopedManualSoundDevice = ScopedFake<ManualSoundDevice, &SetSoundDevice>;

}  // namespace platform
