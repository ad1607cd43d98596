#include "app/deterministic_vemra.h"

#include <cstdio>

#include "app/frame_pacing.h"
#include "core/file.h"
#include "core/paths.h"
#include "graphics/draw.h"
#include "graphics/surface.h"
#include "platform/message_pump.h"
#include "platform/scripted_input.h"
#include "platform/text_encoding.h"

namespace {

// A schedule longer than this is no schedule a person wrote.
constexpr uint64_t kMaxScheduleBytes = 16u << 20;

}  // namespace

CDeterministicVemra::CDeterministicVemra(DeterministicRun run, platform::ScriptedInputSystem* input)
    : run_(std::move(run)), input_(input) {
    if (run_.captureAt.empty()) run_.captureAt.push_back(run_.frames);
    FixRandomSeed(run_.seed);
}

bool CDeterministicVemra::Init() {
    if (!run_.captureFolder.empty() && !CreateDirectoryTree(run_.captureFolder + "\\")) {
        std::fprintf(stderr, "[frames] cannot make the capture folder %s\n",
                     platform::Cp932ToUtf8(run_.captureFolder).c_str());
        failed_ = true;
        return false;
    }
    return CVemra::Init();
}

void CDeterministicVemra::OnIdle() {
    if (ended_) return;
    platform::MessagePump& pump = platform::GetMessagePump();
    if (input_) {
        input_->BeginFrame(frames_ + 1);
        pump.DispatchPending();
        // A message may have ended the game or brought more; the loop takes
        // them first, and the frame runs at the next idle step.
        if (pump.PeekMessage()) return;
    }
    const int32_t before = g_framePacing.logicFrames;
    CVemra::OnIdle();
    if (g_framePacing.logicFrames == before) {
        if (++standing_ >= kMaxStandingSteps) {
            std::fprintf(stderr, "[frames] the game stood still after frame %u; the run ends\n", frames_);
            End(true);
        }
        return;
    }
    standing_ = 0;
    frames_ += static_cast<uint32_t>(g_framePacing.logicFrames - before);
    Capture();
    if (frames_ >= run_.frames) End(false);
}

void CDeterministicVemra::Capture() {
    while (nextCapture_ < run_.captureAt.size() && run_.captureAt[nextCapture_] <= frames_) {
        const uint32_t frame = run_.captureAt[nextCapture_++];
        if (run_.captureFolder.empty()) continue;
        char name[32];
        std::snprintf(name, sizeof name, "\\frame-%06u.png", frame);
        const std::string path = run_.captureFolder + name;
        if (!g_pScreen || !g_pScreen->SavePNG(path, false)) {
            std::fprintf(stderr, "[frames] cannot write %s\n", platform::Cp932ToUtf8(path).c_str());
            failed_ = true;
        }
    }
}

void CDeterministicVemra::End(bool failed) {
    ended_ = true;
    failed_ |= failed;
    platform::GetMessagePump().PostQuitMessage(0);
}

bool LoadInputSchedule(const std::string& enginePath, std::vector<platform::ScheduledInput>& events,
                       std::string& error) {
    const std::string shown = platform::Cp932ToUtf8(enginePath);
    CFile file;
    if (!file.Open(enginePath, FileMode::Read)) {
        error = shown + ": cannot be read";
        return false;
    }
    if (file.Size() > kMaxScheduleBytes) {
        error = shown + ": longer than any input schedule (16 MiB)";
        return false;
    }
    std::string text(static_cast<size_t>(file.Size()), '\0');
    if (file.Read(text.data(), static_cast<uint32_t>(text.size())) != text.size()) {
        error = shown + ": cannot be read";
        return false;
    }
    if (!platform::ParseInputSchedule(text, events, error)) {
        error = shown + ": " + error;
        return false;
    }
    return true;
}
