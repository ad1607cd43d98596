/*
 * Wraps a software device and forwards each call to it, writing a line of text to `calls` first
 * for those that matter, so a call the device refuses is on record too. Draw builds the richest
 * line: it joins the texture and program bindings mirrored here with the blend and alpha states
 * asked of the device at that moment. One mutex guards the list and the last vertex. It is not
 * held while the device works, so with two threads the order of the lines need not be the order in
 * which the device ran the calls.
 */
#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/render_device.h"
#include "platform/soft3d/soft_render_device.h"

namespace platform {

// A software device that writes down, in order, the calls that decide what
// a draw does: state changes, textures, programs, their constant, targets,
// viewports, clears, draws and copies. Everything else only runs. Tests read
// `calls` to check the passes of a draw; `device` loses the device on demand.
class RecordingRenderDevice final : public RenderDevice {
public:
    RecordingRenderDevice(Window* window, int32_t backWidth, int32_t backHeight,
                          const soft3d::SoftDeviceOptions& options = soft3d::SoftDeviceOptions{})
        : device(window, backWidth, backHeight, options) {}

    // The table is indexed by the enum's number, so its order must follow GpuState: a state
    // inserted there without a name here shifts the later names. A value past the table gives "?"
    // instead of a read beyond the array.
    static std::string StateName(GpuState s) {
        static const char* names[] = {"AlphaBlendEnable", "SrcBlend", "DestBlend", "CullMode", "SpecularEnable",
                                      "AlphaArg1", "AlphaArg2", "AlphaOp", "MagFilter", "MinFilter"};
        const auto i = static_cast<size_t>(s);
        return i < std::size(names) ? names[i] : "?";
    }
    GpuCaps GetCaps() override { return device.GetCaps(); }
    uint64_t GetAvailableTextureMemory() override { return device.GetAvailableTextureMemory(); }
    GpuResult TestCooperativeLevel() override { return device.TestCooperativeLevel(); }
    GpuResult Reset(int32_t w, int32_t h) override {
        Record("Reset " + std::to_string(w) + "x" + std::to_string(h));
        const GpuResult r = device.Reset(w, h);
        // Only a successful reset forgets the mirrored bindings; draws after it read "none" and
        // carry no "prog" until something is bound again. After a failed one the mirrors stay as
        // they were.
        if (r == GpuResult::Ok) texture_ = program_ = 0;
        return r;
    }
    GpuHandle CreateTexture(int32_t w, int32_t h, bool rt, GpuPool pool) override {
        return device.CreateTexture(w, h, rt, pool);
    }
    GpuHandle GetTextureSurface(GpuHandle t) override { return device.GetTextureSurface(t); }
    GpuHandle CreateRenderTarget(int32_t w, int32_t h, GpuFormat f) override {
        return device.CreateRenderTarget(w, h, f);
    }
    GpuHandle CreateSystemSurface(int32_t w, int32_t h, GpuFormat f) override {
        return device.CreateSystemSurface(w, h, f);
    }
    GpuHandle GetBackBuffer() override { return device.GetBackBuffer(); }
    void Release(GpuHandle h) override { device.Release(h); }
    bool GetDesc(GpuHandle h, GpuSurfaceDesc& d) override { return device.GetDesc(h, d); }
    bool Lock(GpuHandle h, GpuLocked& l) override {
        Record("Lock");
        return device.Lock(h, l);
    }
    bool Unlock(GpuHandle h) override { return device.Unlock(h); }
    bool GetRenderTargetData(GpuHandle rt, GpuHandle sys) override {
        Record("GetRenderTargetData");
        return device.GetRenderTargetData(rt, sys);
    }
    bool UpdateSurface(GpuHandle sys, GpuHandle rt) override {
        Record("UpdateSurface");
        return device.UpdateSurface(sys, rt);
    }
    bool StretchRect(GpuHandle s, const Rect* sr, GpuHandle d, const Rect* dr, GpuFilter f) override {
        // Only the filter goes into the line; a test cannot tell the surfaces or the rectangles of
        // a copy from it.
        Record(std::string("StretchRect ") + (f == GpuFilter::Linear ? "linear" : f == GpuFilter::Point ? "point" : "none"));
        return device.StretchRect(s, sr, d, dr, f);
    }
    bool SetRenderTarget(GpuHandle s) override {
        Record("SetRenderTarget");
        return device.SetRenderTarget(s);
    }
    GpuHandle GetRenderTarget() override { return device.GetRenderTarget(); }
    bool SetViewport(const GpuViewport& v) override {
        Record("SetViewport " + std::to_string(v.x) + "," + std::to_string(v.y) + "," +
                        std::to_string(v.width) + "," + std::to_string(v.height));
        return device.SetViewport(v);
    }
    GpuViewport GetViewport() override { return device.GetViewport(); }
    bool Clear(uint32_t c) override {
        Record("Clear " + Hex(c));
        return device.Clear(c);
    }
    bool SetTexture(GpuHandle t) override {
        Record(t ? "SetTexture T" : "SetTexture none");
        const bool set = device.SetTexture(t);
        // The mirror follows the device, not the request: a refused texture leaves its line in
        // `calls`, but later draws still report the earlier binding.
        if (set) texture_ = t;
        return set;
    }
    uint32_t GetState(GpuState s) override { return device.GetState(s); }
    void SetState(GpuState s, uint32_t v) override {
        Record(StateName(s) + "=" + std::to_string(v));
        device.SetState(s, v);
    }
    GpuHandle CreatePixelProgram(std::string_view text) override { return device.CreatePixelProgram(text); }
    bool SetPixelProgram(GpuHandle p) override {
        Record(p ? "SetPixelProgram" : "SetPixelProgram none");
        const bool set = device.SetPixelProgram(p);
        if (set) program_ = p;
        return set;
    }
    bool SetPixelProgramConstant(int32_t i, const std::array<float, 4>& v) override {
        // Each component is written through Unit: register 0 with {1, 0.5, 0, 1} becomes "Constant
        // 0 255,128,0,255", as 0.5 * 255 + 0.5 is 128.
        Record("Constant " + std::to_string(i) + " " + Unit(v[0]) + "," + Unit(v[1]) + "," + Unit(v[2]) +
                        "," + Unit(v[3]));
        return device.SetPixelProgramConstant(i, v);
    }
    bool BeginScene() override {
        Record("BeginScene");
        return device.BeginScene();
    }
    bool EndScene() override {
        Record("EndScene");
        return device.EndScene();
    }
    // A draw with everything that decides what it does:
    // "Draw strip T blend 4/5 alpha 0/0 d=FFFFFFFF s=FF000000 prog" (blend
    // factors and alpha argument/operation as their numbers).
    bool Draw(GpuPrimitive p, const GpuVertex* v, int32_t n) override {
        // Whatever is neither a strip nor a line list is written as "points", so a new primitive
        // type needs its own case here.
        const char* kind = p == GpuPrimitive::TriangleStrip ? "strip" : p == GpuPrimitive::LineList ? "lines" : "points";
        std::string line = std::string("Draw ") + kind + (texture_ ? " T" : " none");
        // The states are read back from the device rather than mirrored, so the line shows what is
        // in force even when it was never set through this class.
        if (device.GetState(GpuState::AlphaBlendEnable))
            line += " blend " + std::to_string(device.GetState(GpuState::SrcBlend)) + "/" +
                    std::to_string(device.GetState(GpuState::DestBlend));
        else
            line += " off";
        line += " alpha " + std::to_string(device.GetState(GpuState::AlphaArg1)) + "/" +
                std::to_string(device.GetState(GpuState::AlphaOp));
        // Only the first vertex's colours are written, so differing colours on later vertices do
        // not show. Without vertices both fields are missing from the line.
        if (v && n > 0) line += " d=" + Hex(v[0].diffuse) + " s=" + Hex(v[0].specular);
        if (program_) line += " prog";
        {
            // The vertex and the line are stored under one lock, so that with two drawing threads
            // `lastVertex` belongs to the newest draw that had vertices. The block ends before the
            // device draws, which keeps the lock short.
            std::lock_guard<std::mutex> lock(mutex_);
            if (v && n > 0) lastVertex = v[0];
            calls.push_back(std::move(line));
        }
        return device.Draw(p, v, n);
    }
    // Only the draws of `calls`.
    std::vector<std::string> Draws() {
        // The matching lines are copied under the lock, so the result stays valid while other
        // threads go on recording. The prefix test is enough because no other recorded line begins
        // with "Draw".
        std::lock_guard<std::mutex> lock(mutex_);
        std::vector<std::string> out;
        for (const std::string& c : calls)
            if (c.rfind("Draw", 0) == 0) out.push_back(c);
        return out;
    }
    // The first vertex of the last draw.
    GpuVertex lastVertex;
    GpuResult Present() override {
        Record("Present");
        return device.Present();
    }

    std::vector<std::string> calls;  // read only while no other thread draws
    // A call made directly on this member leaves no line and does not update the mirrored
    // bindings.
    soft3d::SoftRenderDevice device;

private:
    // Draws may come from two threads, as the device's do.
    void Record(std::string line) {
        // The mutex is not recursive, so a caller must not hold it already; Draw therefore appends
        // its line itself.
        std::lock_guard<std::mutex> lock(mutex_);
        calls.push_back(std::move(line));
    }

    std::mutex mutex_;
    // The last bindings the device accepted, 0 for none. They are atomic because Draw reads them
    // without taking the mutex.
    std::atomic<GpuHandle> texture_{0};
    std::atomic<GpuHandle> program_{0};

    static std::string Hex(uint32_t v) {
        static const char* digits = "0123456789ABCDEF";
        std::string s(8, '0');
        // Fills the digits from the right, four bits at a time, so the text has eight digits with
        // leading zeros: 0xFF00 gives "0000FF00".
        for (int i = 7; i >= 0; --i, v >>= 4) s[static_cast<size_t>(i)] = digits[v & 0xF];
        return s;
    }
    // A constant in 255ths, as the draw gave it.
    static std::string Unit(float f) { return std::to_string(static_cast<int>(f * 255.0f + 0.5f)); }
};

}  // namespace platform
