#pragma once
#include <memory>

#include "core/base.h"

namespace platform {
class InputDevice;
}

// Holds one device of the input system (or none) and gives it up on
// destruction.
class CDInputDevice : public CBase {
public:
    ~CDInputDevice() override;

protected:
    void SetDevice(std::unique_ptr<platform::InputDevice> device);
    void ReleaseDevice();
    bool HasDevice() const { return device_ != nullptr; }
    // After a failed read: acquire again, and once more when the first try
    // says access was lost. The read that failed still reports failure.
    void Reacquire();

private:
    std::unique_ptr<platform::InputDevice> device_;
};
