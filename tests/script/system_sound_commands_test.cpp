/*
 * Checks the script commands that play, stop and wait for system sounds by calling their bodies
 * directly, with no script running. The fixture loads one generated wave into each system sound
 * slot, then reads the results from the slots, from the wait recorded in g_pMain and from
 * SystemSoundWaitGoesOn, which tells whether such a wait would continue. Playback moves on a
 * manual device, so a sound ends when a test advances it and timing never depends on the clock.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/app_globals.h"
#include "app/main.h"
#include "audio/system_sounds.h"
#include "core/user_settings.h"
#include "platform/fake/manual_sound_device.h"
#include "platform/sound_buffer.h"
#include "audio/sound_device.h"
#include "script/command_dispatcher.h"
#include "script/script.h"
#include "script/script_command.h"
#include "script/system_sound_wait.h"
#include "script/wait_state.h"
#include "support/scoped_temp_folder.h"

namespace {

// Low byte first, as RIFF files store numbers: 0x1234 becomes the bytes 34 12.
std::string U16(uint32_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
std::string U32(uint32_t v) { return U16(v & 0xFFFF) + U16(v >> 16); }

// A 16-bit mono wave of `frames` frames at 44.1 kHz.
std::string Wave(uint32_t frames) {
    // PCM format 1, one channel; 88200 bytes a second is 44100 frames of 2 bytes. The fields add
    // up to the 16 bytes given as the chunk size.
    const std::string fmt = U16(1) + U16(1) + U32(44100) + U32(88200) + U16(2) + U16(16);
    const std::string data(frames * 2, '\x10');
    // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the format chunk, 8 for
    // the data header, so 36 plus the samples. 4410 frames give 8820 + 36 = 8856.
    return "RIFF" + U32(static_cast<uint32_t>(36 + data.size())) + "WAVEfmt " + U32(16) + fmt + "data" +
           U32(static_cast<uint32_t>(data.size())) + data;
}

class SystemSoundCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sound_.Create());
        g_pWaveManager = new CWaveManager();
        folder_.WriteFile("se.wav", Wave(4410));
        for (SharedWave& se : g_systemSE) se = LoadWave(folder_.EnginePath() + "\\se.wav", 10);
        g_pMain = new CMain();
        // Starting from Run lets a test tell that a command set a wait, or left it alone.
        g_pMain->SetWait(WaitState::Run);
        g_settings[SettingId::SystemSEVolume] = 16;
    }
    void TearDown() override {
        delete g_pMain;
        g_pMain = nullptr;
        ResetGameGlobals();
        delete g_pWaveManager;
        g_pWaveManager = nullptr;
        g_settings[SettingId::SystemSEVolume] = 0;
        g_settings[SettingId::SystemVoiceChar] = 0;
    }
    // Arguments after the first stay zero. An id without a body fails the test and returns 0
    // instead of calling a null pointer.
    int32_t Run(ScriptCommand id, int32_t a0 = 0) {
        CommandCall call{script_, static_cast<int32_t>(id), {}, {}};
        call.a[0] = a0;
        CommandBody body = GetCommandBody(static_cast<int32_t>(id));
        EXPECT_NE(body, nullptr);
        return body ? body(call) : 0;
    }
    bool Playing(int i) const { return g_systemSE[static_cast<size_t>(i)]->IsPlaying(); }

    platform::ScopedManualSoundDevice device_;
    CDSound sound_;
    ScopedTempFolder folder_;
    CScript script_;
};

TEST_F(SystemSoundCommandsTest, PlayStopsAndWaitsForTheSystemSounds) {
    Run(ScriptCommand::SystemSEPlay, 2);
    EXPECT_TRUE(Playing(2));
    EXPECT_EQ(g_systemSE[2]->Volume(), 128) << "the setting times 8";
    // Half amplitude in hundredths of a decibel: 2000 * log10(0.5) is about -602.
    EXPECT_EQ(g_systemSE[2]->Buffer()->GetVolume(), -602);
    Run(ScriptCommand::SystemSEPlay, 7);  // no such sound: nothing
    Run(ScriptCommand::SystemSEPlay, 4);

    Run(ScriptCommand::WaitSystemSE, 2);
    EXPECT_EQ(g_pMain->Wait, WaitState::SystemSE);
    EXPECT_EQ(g_pMain->WaitSoundChannel, 2);
    EXPECT_TRUE(SystemSoundWaitGoesOn(WaitState::SystemSE, 2));
    Run(ScriptCommand::SystemSEStop, 2);
    EXPECT_FALSE(Playing(2));
    EXPECT_TRUE(Playing(4));
    EXPECT_FALSE(SystemSoundWaitGoesOn(WaitState::SystemSE, 2));
    EXPECT_TRUE(SystemSoundWaitGoesOn(WaitState::SystemSE, -1)) << "all seven: one still plays";
    // Exactly the length of the wave, so sound 4 plays out without a stop command.
    device_->Advance(4410);
    EXPECT_FALSE(SystemSoundWaitGoesOn(WaitState::SystemSE, -1)) << "it ended";

    Run(ScriptCommand::SystemSEPlay, 0);
    Run(ScriptCommand::SystemSEPlay, 6);
    Run(ScriptCommand::SystemSEStop, -1);
    for (int i = 0; i < kSystemSECount; ++i) EXPECT_FALSE(Playing(i)) << i;
}

TEST_F(SystemSoundCommandsTest, QuickSkipPlaysAndWaitsForNothing) {
    QuickSkipActive = 1;
    Run(ScriptCommand::SystemSEPlay, 1);
    EXPECT_FALSE(Playing(1));
    Run(ScriptCommand::WaitSystemSE, 1);
    Run(ScriptCommand::WaitSystemVoice);
    EXPECT_EQ(g_pMain->Wait, WaitState::Run);
}

TEST_F(SystemSoundCommandsTest, TheSystemVoiceIsStoppedAndWaitedFor) {
    // The command sets the wait even with no voice loaded; ending it is left to the check that
    // follows.
    Run(ScriptCommand::WaitSystemVoice);
    EXPECT_EQ(g_pMain->Wait, WaitState::SystemVoice);
    EXPECT_FALSE(SystemSoundWaitGoesOn(WaitState::SystemVoice, 0)) << "no system voice: the wait ends";
    g_systemVoice = LoadWave(folder_.EnginePath() + "\\se.wav", 10);
    g_systemVoice->PlayOnce();
    EXPECT_TRUE(SystemSoundWaitGoesOn(WaitState::SystemVoice, 0));
    Run(ScriptCommand::SystemVoiceStop);
    EXPECT_FALSE(g_systemVoice->IsPlaying());
    EXPECT_FALSE(SystemSoundWaitGoesOn(WaitState::SystemVoice, 0));
    g_settings[SettingId::SystemVoiceChar] = -2;
    EXPECT_EQ(Run(ScriptCommand::GetSystemVoiceSet), -2);
}

}  // namespace
