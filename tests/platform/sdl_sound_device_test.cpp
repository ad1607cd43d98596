#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "platform/sdl/sdl_sound_device.h"
#include "platform/sound_buffer.h"
#include "platform/sound_mixer.h"
#include "support/scoped_environment_variable.h"

namespace {

// Waits up to five seconds for the output to move a playing buffer's cursor.
bool CursorMoves(platform::SoundMixer& mixer) {
    auto buffer = mixer.CreateBuffer({2, 44100, 16}, 44100 * 4);
    buffer->Play(true);
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
        if (buffer->GetCurrentPosition() > 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// Both roads of the SDL output keep time: SDL's own silent driver pulling
// through the callback, and the null output when SDL has no driver to open.
TEST(SdlSoundDeviceTest, TheCallbackOrTheFallbackMovesTheCursors) {
    for (const char* driver : {"dummy", "no-such-driver"}) {
        SCOPED_TRACE(driver);
        ScopedEnvironmentVariable variable("SDL_AUDIODRIVER", driver);
        platform::sdl::SdlSoundDevice device;
        std::shared_ptr<platform::SoundMixer> mixer = device.Open(44100);
        ASSERT_NE(mixer, nullptr);
        EXPECT_EQ(mixer->OutputRate(), 44100u);
        EXPECT_TRUE(CursorMoves(*mixer));
        device.Close();
    }
}

}  // namespace
