#pragma once
#include "core/base.h"

// The sound device: created without buffers at start-up, on the main window.
class CDSound : public CBase {
public:
    CDSound() = default;
    ~CDSound() override = default;
    CDSound(const CDSound&) = delete;
    CDSound& operator=(const CDSound&) = delete;

    // Opens the device (44,100 Hz, 16 bit, stereo, or 22,050 Hz when that is
    // refused). False when there is no sound device.
    bool Create();
};

inline CDSound* g_pSound = nullptr;
