// The program's entry point: the platform comes up, the game's folder is
// chosen and becomes the working folder, and the entry of the engine takes
// over from there.
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/frame_pacing.h"
#include "app/program_entry.h"
#include "app/vemra.h"
#include "core/paths.h"
#include "graphics/draw.h"
#include "graphics/surface.h"
#include "platform/clock.h"
#include "platform/folders.h"
#include "platform/host_path.h"
#include "platform/message_pump.h"
#include "platform/sdl_platform.h"

namespace {

constexpr std::string_view kHeadlessOption = "--headless-seconds=";

// Plays for a while without anyone watching, then leaves a picture of the
// last frame beside the executable and ends as a closed game does. It is
// how the sample game is played on a machine without a display.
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

// The folder of the executable as an engine path, from the name it was
// started by; the current folder when that name has no folder part.
std::string ExecutableFolder(const char* argv0) {
    const std::string current = platform::GetCurrentFolder();
    std::string path = platform::ToEnginePath(argv0 ? argv0 : "");
    if (path.empty() || path.front() != '\\') path = current + "\\" + path;
    return GetDirectoryName(path) ? path : current;
}

}  // namespace

int main(int argc, char** argv) {
    // The engine's own options are taken off before the game sees the
    // command line.
    std::vector<const char*> args;
    int32_t headlessSeconds = -1;
    for (int i = 0; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (i > 0 && arg.starts_with(kHeadlessOption)) {
            const std::string_view value = arg.substr(kHeadlessOption.size());
            int32_t seconds = 0;
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seconds);
            if (error == std::errc() && end == value.data() + value.size() && seconds >= 0) headlessSeconds = seconds;
            continue;
        }
        args.push_back(argv[i]);
    }

    const std::string screenshotPath = ExecutableFolder(argc > 0 ? argv[0] : nullptr) + "\\headless-frame.png";
    platform::InstallSdlPlatform();
    const platform::ProgramStart start = platform::ChooseProgramFolder(static_cast<int>(args.size()), args.data());
    platform::SetCurrentFolder(start.folder);

    int code;
    if (headlessSeconds >= 0) {
        HeadlessVemra app(static_cast<uint32_t>(headlessSeconds), screenshotPath);
        code = RunProgramEntry(start.commandLine, app);
    } else {
        CVemra app;
        code = RunProgramEntry(start.commandLine, app);
    }
    platform::ShutdownSdlPlatform();
    return code;
}
