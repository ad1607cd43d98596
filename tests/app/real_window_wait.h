#pragma once
#include <functional>
#include <optional>
#include <string>

#include "platform/fake/x11_session.h"

// What the tests of a real window on a display of their own wait for: the
// window's messages are pumped until `ready` holds or ten seconds have
// passed (the result is `ready`'s last answer).
bool PumpUntil(const std::function<bool()>& ready);

// The mapped top window of that name, once the X server shows it.
std::optional<X11Session::TopWindow> WaitForTopWindow(X11Session& x11, const std::string& name);
