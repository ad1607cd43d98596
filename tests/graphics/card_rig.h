/*
 * Sets up a complete card back-end for a test and gives it pixel-level access to card surfaces.
 * The constructor installs a device factory, lets Init run against it and then publishes the
 * globals; the destructor takes them back. Because those globals are shared, only one rig should
 * live at a time.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "graphics/d3d_device.h"
#include "graphics/d3d_draw.h"
#include "graphics/d3d_surface.h"
#include "graphics/surface_kind.h"
#include "platform/fake/recording_render_device.h"

namespace card_test {

// A card back-end of w x h on a recording software device, headless, as
// g_pDraw and g_pScreen for its lifetime.
struct CardRig {
    explicit CardRig(const platform::soft3d::SoftDeviceOptions& options = {}, int32_t w = 64, int32_t h = 48) {
        platform::SetRenderDeviceFactory([this, options](platform::Window* window, int32_t bw, int32_t bh) {
            auto made = std::make_unique<platform::RecordingRenderDevice>(window, bw, bh, options);
            // Noted before ownership moves away; the rig only borrows the device.
            device = made.get();
            return std::unique_ptr<platform::RenderDevice>(std::move(made));
        });
        draw = std::make_unique<CD3DDraw>();
        initialised = draw->Init(nullptr, false, w, h, false);
        // The factory captures this rig, so it must not outlive the constructor's use of it.
        platform::SetRenderDeviceFactory({});
        g_pDraw = draw.get();
        g_pScreen = draw->GetScreen();
    }
    ~CardRig() {
        // The globals are cleared first so that they never point at a destroyed back-end.
        g_pDraw = nullptr;
        g_pScreen = nullptr;
        draw.reset();
    }

    CD3DSurface& Screen() { return static_cast<CD3DSurface&>(*draw->GetScreen()); }

    // A card surface of the kind filled with `pixels` (row by row) or `fill`.
    std::unique_ptr<CD3DSurface> Make(int32_t w, int32_t h, uint32_t kind, Pixel32 fill = 0,
                                      const std::vector<Pixel32>& pixels = {}) {
        auto s = std::make_unique<CD3DSurface>();
        EXPECT_TRUE(s->Create(w, h, kind));
        std::vector<Pixel32> all = pixels;
        // A non-empty pixels wins over fill and must hold w * h entries.
        if (all.empty()) all.assign(static_cast<size_t>(w) * h, fill);
        const Rect area{0, 0, w, h};
        EXPECT_TRUE(s->WritePixelsFromVector(all, &area));
        return s;
    }
    static std::vector<Pixel32> Read(CSurface& s, const Rect& area) {
        std::vector<Pixel32> out;
        EXPECT_TRUE(s.ReadPixelsToVector(out, &area));
        return out;
    }

    platform::RecordingRenderDevice* device = nullptr;
    std::unique_ptr<CD3DDraw> draw;
    // Init's result; the constructor does not check it, so a test should.
    bool initialised = false;
};

}  // namespace card_test
