#pragma once
#include <utility>

namespace platform {

// Installs a fake for the lifetime of a test scope and puts the system's
// own implementation back afterwards. `Install` is the door's setter, which
// takes null for "the system's own".
template <class Fake, auto Install>
class ScopedFake {
public:
    template <class... Args>
    explicit ScopedFake(Args&&... args) : fake_(std::forward<Args>(args)...) {
        Install(&fake_);
    }
    ~ScopedFake() { Install(nullptr); }
    ScopedFake(const ScopedFake&) = delete;
    ScopedFake& operator=(const ScopedFake&) = delete;

    Fake& operator*() { return fake_; }
    Fake* operator->() { return &fake_; }

private:
    Fake fake_;
};

}  // namespace platform
