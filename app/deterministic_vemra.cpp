/*
 * Plays a fixed number of logic frames from a set seed and records their pictures and sound. Each
 * idle step delivers the scripted input, performs the saves and loads due, runs the normal idle
 * step, then mixes the sound and writes the captures that came due. Two indexes that only move
 * forward track the capture list and the events, so both need ascending frames. The run closes
 * through End or the game's own exit, and ended_ keeps Exit from writing the sound again after
 * End.
 */
#include "app/deterministic_vemra.h"

#include <cstdio>

#include "app/frame_pacing.h"
#include "app/main.h"
#include "audio/movie.h"
#include "audio/sound_handles.h"
#include "audio/wave_stream.h"
#include "core/file.h"
#include "core/paths.h"
#include "graphics/bitmap.h"
#include "graphics/draw.h"
#include "graphics/surface.h"
#include "platform/clock.h"
#include "platform/host_path.h"
#include "platform/manual_sound_device.h"
#include "platform/message_pump.h"
#include "platform/scripted_input.h"
#include "script/pending_flow.h"

namespace {

// A schedule longer than this is no schedule a person wrote.
constexpr uint64_t kMaxScheduleBytes = 16u << 20;

// While a movie plays it shows itself past the screen surface: the capture
// is the client area as the movie left it. False when no movie shows.
bool SaveMovieFrame(const std::string& path) {
    // The cast gives null for an empty handle and for any other kind of object.
    const auto* movie = dynamic_cast<const CMovie*>(g_soundHandles.movie.Get());
    std::vector<uint32_t> pixels;
    int32_t width = 0, height = 0;
    if (!movie || !movie->ReadBack(pixels, width, height)) return false;
    CBitmap bitmap;
    if (!bitmap.CreateBlank(24, width, height)) return false;
    for (int32_t y = 0; y < height; ++y) {
        // Bitmap rows run bottom up: with a height of 480, picture row 0 goes to row 479.
        uint8_t* row = bitmap.GetBits() + static_cast<size_t>(height - 1 - y) * bitmap.GetStride();
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t p = pixels[static_cast<size_t>(y) * width + x];
            // The low byte goes first: 0x00112233 is stored as 33, 22, 11.
            row[3 * x] = static_cast<uint8_t>(p);
            row[3 * x + 1] = static_cast<uint8_t>(p >> 8);
            row[3 * x + 2] = static_cast<uint8_t>(p >> 16);
        }
    }
    return bitmap.SavePNG(path, -1);
}

}  // namespace

CDeterministicVemra::CDeterministicVemra(DeterministicRun run, platform::ScriptedInputSystem* input,
                                         platform::ManualSoundDevice* sound)
    : run_(std::move(run)), input_(input), sound_(sound) {
    // From here on the list is never empty, and CapturesLeft counts this default frame as well.
    if (run_.captureAt.empty()) run_.captureAt.push_back(run_.frames);
    // Seeding comes before Init, so random draws made there repeat too.
    FixRandomSeed(run_.seed);
}

bool CDeterministicVemra::Init() {
    // Checked before the engine starts, so an unusable folder fails at once and not after the
    // play. started_ stays false, so Exit writes no sound.
    if (!run_.captureFolder.empty() && !CreateDirectoryTree(run_.captureFolder + "\\")) {
        std::fprintf(stderr, "[frames] cannot make the capture folder %s\n",
                     platform::ToShownPath(run_.captureFolder).c_str());
        failed_ = true;
        return false;
    }
    if (sound_) sound_->capturing = !run_.captureFolder.empty();
    if (!CVemra::Init()) return false;
    // The sound starts with the first frame; what start-up played waits for
    // it.
    soundMs_ = platform::GetClock().Milliseconds();
    started_ = true;
    return true;
}

void CDeterministicVemra::Exit() {
    if (started_ && !ended_) {
        endedByGame_ = true;
        CaptureSound();
    }
    CVemra::Exit();
}

void CDeterministicVemra::OnIdle() {
    if (ended_) return;
    platform::MessagePump& pump = platform::GetMessagePump();
    if (input_) {
        // The same number may be passed again on the next step, since frames_ rises only once a
        // logic frame has run.
        input_->BeginFrame(frames_ + 1);
        pump.DispatchPending();
        // A message may have ended the game or brought more; the loop takes
        // them first, and the frame runs at the next idle step.
        if (pump.PeekMessage()) return;
        SaveOrLoad(frames_ + 1);
    }
    const int32_t before = g_framePacing.logicFrames;
    CVemra::OnIdle();
    if (g_framePacing.logicFrames == before) {
        // Only steps in a row count; a logic frame sets the counter back to 0.
        if (++standing_ >= kMaxStandingSteps) {
            std::fprintf(stderr, "[frames] the game stood still after frame %u; the run ends\n", frames_);
            End(true);
        }
        return;
    }
    standing_ = 0;
    // Adds what the pacer really ran, even if one step held several logic frames.
    frames_ += static_cast<uint32_t>(g_framePacing.logicFrames - before);
    if (sound_) {
        const uint32_t now = platform::GetClock().Milliseconds();
        // Unsigned subtraction survives the clock's wrap: from 4294967290 to 10 is 16 ms.
        sound_->AdvanceMilliseconds(now - soundMs_);
        soundMs_ = now;
        // The music's refills must not depend on how soon their threads ran.
        CWaveStream::SettleAll();
    }
    // Must precede End's check, or the last frame would have no picture.
    Capture();
    if (frames_ >= run_.frames) End(false);
}

void CDeterministicVemra::SaveOrLoad(uint32_t frame) {
    using Kind = platform::ScheduledInput::Kind;
    const std::vector<platform::ScheduledInput>& events = input_->Events();
    // Other kinds of event are stepped over as well. The index moves past each event handled, so a
    // step repeated for the same frame does not save or load twice. Needs a non-null input_, which
    // OnIdle checks.
    for (; nextSaveOrLoad_ < events.size() && events[nextSaveOrLoad_].frame <= frame; ++nextSaveOrLoad_) {
        const platform::ScheduledInput& e = events[nextSaveOrLoad_];
        if ((e.kind != Kind::Save && e.kind != Kind::Load) || !g_pMain) continue;
        if (e.kind == Kind::Save) {
            if (!g_pMain->WriteSave(e.saveNumber)) {
                std::fprintf(stderr, "[frames] save %d before frame %u was not written\n", e.saveNumber, e.frame);
                failed_ = true;
            }
        } else {
            // BeginPendingFlow takes no save number, so it has to be set here first.
            g_pMain->CurrentSaveNumber = e.saveNumber;
            BeginPendingFlow(*g_pMain, PendingFlow::LoadSlot);
        }
    }
}

void CDeterministicVemra::Capture() {
    // Several captures due in one step each get their own file, all with the current picture.
    while (nextCapture_ < run_.captureAt.size() && run_.captureAt[nextCapture_] <= frames_) {
        const uint32_t frame = run_.captureAt[nextCapture_++];
        if (run_.captureFolder.empty()) continue;
        char name[32];
        // Frame 42 gives \frame-000042.png.
        std::snprintf(name, sizeof name, "\\frame-%06u.png", frame);
        const std::string path = run_.captureFolder + name;
        if (!SaveMovieFrame(path) && (!g_pScreen || !g_pScreen->SavePNG(path, false))) {
            std::fprintf(stderr, "[frames] cannot write %s\n", platform::ToShownPath(path).c_str());
            failed_ = true;
        }
    }
}

// The mix as a wave file: a RIFF header of 44 bytes, then the samples.
void CDeterministicVemra::CaptureSound() {
    if (!sound_ || !sound_->capturing || run_.captureFolder.empty()) return;
    const uint32_t rate = sound_->Mixer() ? sound_->Mixer()->OutputRate() : 44100;
    const uint32_t dataBytes = static_cast<uint32_t>(sound_->captured.size() * sizeof(int16_t));
    std::vector<uint8_t> bytes;
    // Lowest byte first, as wave files need: 44100 (0xAC44) in 4 bytes is 44 AC 00 00.
    auto put = [&bytes](uint32_t value, int size) {
        for (int i = 0; i < size; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    };
    auto tag = [&bytes](const char* t) { bytes.insert(bytes.end(), t, t + 4); };
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36, plus the samples.
    tag("RIFF"), put(36 + dataBytes, 4), tag("WAVE");
    // A 16-byte PCM format: 2 channels, the rate, bytes per second, 4 bytes per stereo pair, 16
    // bits per sample. At 44100 Hz that is 176400 bytes per second.
    tag("fmt "), put(16, 4), put(1, 2), put(2, 2), put(rate, 4), put(rate * 4, 4), put(4, 2), put(16, 2);
    tag("data"), put(dataBytes, 4);
    for (int16_t sample : sound_->captured) put(static_cast<uint16_t>(sample), 2);
    const std::string path = run_.captureFolder + "\\audio.wav";
    CFile file;
    if (!file.Open(path, FileMode::Write) || file.Write(bytes.data(), static_cast<uint32_t>(bytes.size())) != bytes.size() ||
        !file.Flush()) {
        std::fprintf(stderr, "[frames] cannot write %s\n", platform::ToShownPath(path).c_str());
        failed_ = true;
    }
}

// An earlier failure is kept. The quit code is 0 even for a failed run, so the outcome must be
// read from Failed().
void CDeterministicVemra::End(bool failed) {
    ended_ = true;
    failed_ |= failed;
    CaptureSound();
    platform::GetMessagePump().PostQuitMessage(0);
}

bool LoadInputSchedule(const std::string& enginePath, std::vector<platform::ScheduledInput>& events,
                       std::string& error) {
    const std::string shown = platform::ToShownPath(enginePath);
    CFile file;
    if (!file.Open(enginePath, FileMode::Read)) {
        error = shown + ": cannot be read";
        return false;
    }
    // Checked before the text is allocated; it also keeps the size within the 32 bits that Read
    // takes.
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
