#pragma once

namespace platform {

enum class AcquireResult {
    Acquired,
    // Access was lost to something else; asking again may succeed.
    InputLost,
    Failed,
};

// A device the program must hold (acquire) before it can read it. A device
// that lost its hold (focus went elsewhere, it was unplugged) fails its reads
// until it is acquired again.
class InputDevice {
public:
    virtual ~InputDevice() = default;
    virtual AcquireResult Acquire() = 0;
    virtual void Unacquire() = 0;
};

}  // namespace platform
