#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_cursor.h"
#include "platform/fake/fake_display.h"
#include "platform/fake/fake_font_catalog.h"
#include "platform/fake/fake_input.h"
#include "platform/fake/fake_instance_locks.h"
#include "platform/fake/fake_message_boxes.h"
#include "platform/fake/fake_message_pump.h"
#include "platform/fake/fake_window.h"
#include "platform/fake/manual_sound_device.h"
#include "support/scoped_environment_variable.h"
#include "support/scoped_temp_folder.h"

struct SaveFile;
struct SaveFileLimits;

// The sample game that the build makes (build/<type>/game), copied into a
// temporary folder that is the current folder while the guard lives, with a
// temporary documents folder. The engine's globals that a start leaves
// behind are put back afterwards.
class ScopedSampleGame {
public:
    ScopedSampleGame();
    ~ScopedSampleGame();
    ScopedSampleGame(const ScopedSampleGame&) = delete;
    ScopedSampleGame& operator=(const ScopedSampleGame&) = delete;

    // False when the build's game folder is missing (the demo_game target
    // makes it).
    bool Ready() const { return ready_; }
    const std::filesystem::path& GameFolder() const { return game_.Path(); }
    // The game's folder below the documents folder.
    std::filesystem::path UserFolder() const;
    void RemoveFromGame(const std::string& name) const;

    // The player's settings file, read with the engine's own reader into
    // fresh player vectors, changed and written back with its writer, as
    // the game writes it; false when the writer fails.
    bool ChangeSettings(const std::function<void()>& change) const;
    // The settings file a play left, read the same way; false when it is
    // missing or unreadable.
    bool ReadSettings() const;
    // The settings file with these pins of the bars of play (control, save,
    // and so on, 1 for pinned).
    bool WriteBarPins(const std::array<int32_t, 5>& pins) const;
    // Save file `fileNumber` (Save<fileNumber>.dat, the slot's number plus
    // one) read back within those limits; false when it is missing or
    // unreadable.
    bool ReadSave(int32_t fileNumber, SaveFile& save) const;
    bool ReadSave(int32_t fileNumber, SaveFile& save, const SaveFileLimits& limits) const;

private:
    ScopedTempFolder game_;
    ScopedTempFolder documents_;
    ScopedEnvironmentVariable documentsVariable_;
    std::string previousFolder_;
    bool ready_ = false;
};

// Every platform door the start-up walks through, faked: one 1920 x 1080
// monitor, windows, input, message boxes, the message queue, the cursor, the
// instance locks, the clock, the installed fonts (none) and the sound
// output (moved by hand).
struct ScopedPlatformFakes {
    ScopedPlatformFakes();

    platform::ScopedFakeDisplay display;
    platform::ScopedFakeWindows windows;
    platform::ScopedFakeInput input;
    platform::ScopedFakeMessageBoxes boxes;
    platform::ScopedFakeMessagePump pump;
    platform::ScopedFakeCursor cursor;
    platform::ScopedFakeInstanceLocks locks;
    platform::ScopedFakeClock clock{1000};
    platform::ScopedFakeFontCatalog fonts;
    platform::ScopedManualSoundDevice sound;
};

// Puts the process-wide state of the running program back to what a fresh
// process has.
void ResetProgramGlobals();

// The presenter the draw back-end shows the frames through: the window's
// newest one that is not the loading animation's.
platform::FakePresenter* DrawPresenter(const platform::FakeWindow& window);

// Builds the game folder's Config.pac again from the sample game's sources
// with a class name of its own, made from `prefix` and the folder: a game's
// instance lock is the machine's, and the sample game may be playing
// elsewhere at the same time (other tests, other people's runs). False when
// the definition tool fails.
bool GiveOwnClassName(const std::filesystem::path& gameFolder, const std::string& prefix);
