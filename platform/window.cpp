/*
 * Holds the process's one window factory and creates windows through it.
 */
#include "platform/window.h"

#include <utility>

#include "platform/presenter.h"

namespace platform {
namespace {

// A function-local static is constructed on first use, even during static initialisation.
WindowFactory& Factory() {
    static WindowFactory factory;
    return factory;
}

}  // namespace

std::unique_ptr<Window> CreateMainWindow(const WindowDesc& desc) {
    if (!Factory()) return nullptr;
    return Factory()(desc);
}

void SetWindowFactory(WindowFactory factory) { Factory() = std::move(factory); }

}  // namespace platform
