#pragma once
#include <cstdint>
#include <set>

#include "core/critical_section.h"
#include "platform/render_device.h"

class CD3DSurface;

// What the card back-end publishes for its surfaces while it runs: the
// device, the three pixel programs (0 where the device has none), the
// texture size limits and every surface of a render-target kind that holds
// its card resources.
extern platform::RenderDevice* g_pD3DDevice;
extern platform::GpuHandle g_pPixelShaderGrey;
extern platform::GpuHandle g_pPixelShaderGreyTint;
extern platform::GpuHandle g_pPixelShaderLighten;
extern int32_t g_maxTextureWidth;
extern int32_t g_maxTextureHeight;
extern std::set<CD3DSurface*> g_renderTargets;

// Held around each sequence of device calls that belongs together (a draw's
// target, viewport, states and vertices; a present; a reset): the device
// keeps each call whole, and this keeps the loading animation's draws and
// the main thread's from mixing their states.
CCriticalSection& D3DSequenceLock();
