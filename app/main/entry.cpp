// The program's entry point: its own options are read, the platform comes
// up, the game's folder is chosen and becomes the working folder, and the
// entry of the engine takes over from there.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line_options.h"
#include "app/deterministic_vemra.h"
#include "app/program_entry.h"
#include "app/vemra.h"
#include "core/paths.h"
#include "graphics/draw.h"
#include "graphics/surface.h"
#include "platform/clock.h"
#include "platform/folders.h"
#include "platform/host_path.h"
#include "platform/input.h"
#include "platform/manual_sound_device.h"
#include "platform/message_pump.h"
#include "platform/scripted_input.h"
#include "platform/sdl_platform.h"
#include "platform/stepped_clock.h"

namespace {

// Plays for a while without anyone watching, then leaves a picture of the
// last frame beside the executable and ends as a closed game does.
class HeadlessVemra final : public CVemra {
public:
    HeadlessVemra(uint32_t seconds, std::string screenshotPath)
        : durationMs_(seconds * 1000u), screenshotPath_(std::move(screenshotPath)) {}

    void OnIdle() override {
        platform::Clock& clock = platform::GetClock();
        if (!started_) {
            started_ = true;
            startMs_ = clock.Milliseconds();
        }
        CVemra::OnIdle();
        if (clock.Milliseconds() - startMs_ < durationMs_ || quitting_) return;
        quitting_ = true;
        if (g_pScreen) g_pScreen->SavePNG(screenshotPath_, false);
        platform::GetMessagePump().PostQuitMessage(0);
    }

private:
    uint32_t durationMs_;
    std::string screenshotPath_;
    bool started_ = false, quitting_ = false;
    uint32_t startMs_ = 0;
};

// A host path given on the command line as an absolute engine path, taken
// from the folder the program was started in.
std::string AbsoluteEnginePath(std::string_view hostPath) {
    std::string path = platform::ToEnginePath(hostPath);
    if (path.empty() || path.front() != '\\') path = platform::GetCurrentFolder() + "\\" + path;
    while (path.size() > 1 && path.back() == '\\') path.pop_back();
    return path;
}

// The folder of the executable as an engine path, from the name it was
// started by; the current folder when that name has no folder part.
std::string ExecutableFolder(const char* argv0) {
    std::string path = AbsoluteEnginePath(argv0 ? argv0 : "");
    return GetDirectoryName(path) ? path : platform::GetCurrentFolder();
}

int PlayDeterministic(const CommandLineOptions& options, const std::string& commandLine,
                      platform::ScriptedInputSystem& input, DeterministicRun run) {
    platform::SteppedClock clock;
    platform::SetClock(&clock);
    platform::UseScriptedInput(input);
    // The sound mixes a frame's period at a time, never by the wall clock.
    platform::ManualSoundDevice sound;
    platform::SetSoundDevice(&sound);
    int code;
    {
        CDeterministicVemra app(std::move(run), &input, &sound);
        code = RunProgramEntry(commandLine, app);
        if (code == kExitPlayed && app.Failed()) {
            std::fprintf(stderr, "[frames] %u of %u frames played\n", app.Frames(), *options.frames);
            code = kExitNotStarted;
        } else if (code == kExitPlayed && app.EndedByGame()) {
            std::fprintf(stderr, "[frames] the game ended itself at frame %u of %u", app.Frames(), *options.frames);
            if (app.CapturesLeft() > 0) std::fprintf(stderr, "; %zu captures of later frames were not written", app.CapturesLeft());
            std::fputc('\n', stderr);
        }
    }
    platform::SetSoundDevice(nullptr);
    platform::ShutdownSdlPlatform();
    platform::SetClock(nullptr);
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    const CommandLineOptions options = ParseCommandLine(argc, argv);
    switch (options.action) {
        case CommandLineOptions::Action::Help:
            std::fputs(UsageText().c_str(), stdout);
            return 0;
        case CommandLineOptions::Action::Version:
            std::fputs(VersionText().c_str(), stdout);
            return 0;
        case CommandLineOptions::Action::Mistake:
            std::fprintf(stderr, "vemra: %s\n\n%s", options.mistake.c_str(), UsageText().c_str());
            return kExitCommandLineMistake;
        case CommandLineOptions::Action::Play:
            break;
    }

    // Paths on the command line are the caller's, read before the game's
    // folder becomes the current one.
    DeterministicRun run;
    std::unique_ptr<platform::ScriptedInputSystem> input;
    if (options.frames) {
        run.frames = *options.frames;
        run.seed = options.seed;
        run.captureAt = options.captureAt;
        if (!options.captureFolder.empty()) run.captureFolder = AbsoluteEnginePath(options.captureFolder);
        // Without a schedule nobody touches the devices: the scripted ones
        // stay as they are, where real ones might not.
        std::vector<platform::ScheduledInput> events;
        std::string error;
        if (!options.inputFile.empty() && !LoadInputSchedule(AbsoluteEnginePath(options.inputFile), events, error)) {
            std::fprintf(stderr, "vemra: --input: %s\n", error.c_str());
            return kExitCommandLineMistake;
        }
        input = std::make_unique<platform::ScriptedInputSystem>(std::move(events));
    }
    const std::string screenshotPath = ExecutableFolder(argc > 0 ? argv[0] : nullptr) + "\\headless-frame.png";

    platform::InstallSdlPlatform(options.frames            ? platform::SdlVideo::Offscreen
                                 : options.headlessSeconds ? platform::SdlVideo::Headless
                                                           : platform::SdlVideo::Display);
    const platform::ProgramStart start =
        platform::ChooseProgramFolder(static_cast<int>(options.rest.size()), options.rest.data());
    if (!platform::SetCurrentFolder(start.folder)) {
        const int code = RefuseGameFolder(start.folder);
        platform::ShutdownSdlPlatform();
        return code;
    }

    if (options.frames) return PlayDeterministic(options, start.commandLine, *input, std::move(run));
    int code;
    if (options.headlessSeconds) {
        HeadlessVemra app(*options.headlessSeconds, screenshotPath);
        code = RunProgramEntry(start.commandLine, app);
    } else {
        CVemra app;
        code = RunProgramEntry(start.commandLine, app);
    }
    platform::ShutdownSdlPlatform();
    return code;
}
