/*
 * Owns one input device, releasing any earlier one before taking the next.
 */
#include "core/dinput_device.h"

#include "platform/input_device.h"

CDInputDevice::~CDInputDevice() { ReleaseDevice(); }

void CDInputDevice::SetDevice(std::unique_ptr<platform::InputDevice> device) {
    ReleaseDevice();
    device_ = std::move(device);
}

void CDInputDevice::ReleaseDevice() {
    if (!device_) return;
    // Unacquire needs the live device, so it precedes the reset.
    device_->Unacquire();
    device_.reset();
}

void CDInputDevice::Reacquire() {
    if (!device_) return;
    if (device_->Acquire() == platform::AcquireResult::InputLost) device_->Acquire();
}
