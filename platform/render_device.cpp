/*
 * Gives the texts of the pixel programs and makes the drawing device: a maker installed by
 * SetRenderDeviceFactory is used when there is one, otherwise the software device. The installed
 * maker is shared between threads, so it is read and replaced only under the mutex.
 */
#include "platform/render_device.h"

#include <mutex>

#include "platform/soft3d/soft_render_device.h"

namespace platform {

namespace {

std::mutex& FactoryMutex() {
    static std::mutex mutex;
    return mutex;
}

RenderDeviceFactory& Factory() {
    static RenderDeviceFactory factory;
    return factory;
}

}  // namespace

std::string_view GpuProgramText(GpuProgram program) {
    switch (program) {
        case GpuProgram::Grey:
            return "ps.1.0\t\tdef c0, 0.299f, 0.587f, 0.114f, 0.0f\t\ttex t0\t\tdp3 r0.rgb, t0, c0\t\tmov r0.a, t0.a";
        case GpuProgram::GreyTint:
            return "ps.1.0\t\tdef c0, 0.299f, 0.587f, 0.114f, 0.0f\t\ttex t0\t\tdp3 r1.rgb, t0, c0\t\tmul r0.rgb, r1, "
                   "c1\t\tmov r0.a, t0.a";
        // c1 is not defined in the text and has to be set as a constant: the colour becomes t0 +
        // c1 * (1 - t0), so 0.5 with c1 at 0.5 gives 0.75.
        case GpuProgram::Lighten:
            return "ps.1.0\t\tdef c0, 1.0f, 1.0f, 1.0f, 0.0f\t\ttex t0\t\tsub r1, c0, t0\t\tmul r0, c1, r1\t\tadd r0, "
                   "t0, r0\t\tmov r0.a, t0.a";
        case GpuProgram::None: break;
    }
    return {};
}

std::unique_ptr<RenderDevice> CreateRenderDevice(Window* window, int32_t backWidth, int32_t backHeight) {
    RenderDeviceFactory factory;
    {
        // Copied out so that the maker runs without the lock; one that calls
        // SetRenderDeviceFactory would otherwise deadlock.
        std::lock_guard<std::mutex> lock(FactoryMutex());
        factory = Factory();
    }
    if (factory) return factory(window, backWidth, backHeight);
    return std::make_unique<soft3d::SoftRenderDevice>(window, backWidth, backHeight);
}

void SetRenderDeviceFactory(RenderDeviceFactory factory) {
    std::lock_guard<std::mutex> lock(FactoryMutex());
    Factory() = std::move(factory);
}

}  // namespace platform
