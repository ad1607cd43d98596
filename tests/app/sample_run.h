#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "graphics/bitmap.h"
#include "support/scoped_temp_folder.h"

struct ScopedPlatformFakes;
namespace platform {
class ScriptedInputSystem;
}

// Plays of the real program on the sample game (a ScopedSampleGame must be
// the current folder), each from its start with every platform door faked,
// on the stepped clock and with an input schedule; the frames they capture
// are kept in a temporary folder, each play's in a folder of its own below
// it, and loaded once each when asked for.
class SampleRun {
public:
    struct Play {
        uint32_t frames = 1;
        std::vector<uint32_t> captureAt{};
        // Below the captures' folder; empty: that folder itself.
        std::string folder{};
        uint32_t seed = 1;
        // Called once the fakes and the scripted input stand, before the
        // program starts: fonts to install, a message sink for the input.
        std::function<void(ScopedPlatformFakes&, platform::ScriptedInputSystem&)> prepare{};
        // Called after every idle step with the frames played so far. A
        // watched play is stepped here, from the program's start to the
        // first message in its queue (the quit its frames' end posts),
        // rather than through the program's entry, which keeps no code.
        std::function<void(uint32_t)> watch{};
    };
    struct Outcome {
        // The program entry's exit code; -1 for a watched play.
        int code = -1;
        bool failed = true;
        bool endedByGame = false;
        uint32_t frames = 0;
    };

    // One play; a schedule that does not parse or a game definition that
    // does not load is a failure of the test, and nothing is played.
    Outcome Start(const std::string& schedule, const Play& play);
    // One play that is expected to play its frames out without a failure.
    void Run(const std::string& schedule, const Play& play);

    // A frame a play captured into `folder`; a failed load is a failure of
    // the test and leaves the picture empty.
    const CBitmap& Capture(const std::string& folder, uint32_t frame);
    const CBitmap& Capture(uint32_t frame) { return Capture("", frame); }

    // The host path of a play's folder.
    std::filesystem::path Folder(const std::string& folder = "") const;
    // The name a capture of that frame has.
    static std::string FrameName(uint32_t frame);

private:
    std::string EngineFolder(const std::string& folder) const;

    ScopedTempFolder captures_;
    std::map<std::pair<std::string, uint32_t>, std::unique_ptr<CBitmap>> loaded_;
};
