/*
 * Checks which file PlaySystemVoice picks and how PlaySystemSE restarts a loaded sound, using
 * files in a temporary folder and a sound device the tests advance by hand. The fixture makes that
 * folder current, so bare names resolve there. Tests write the global settings and tables
 * directly, then read the outcome from g_systemVoice or g_systemSE. Those globals outlive a test,
 * so the fixture's destructor resets them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/audio_globals.h"
#include "audio/system_sounds.h"
#include "audio_fixture.h"
#include "core/definition_tables.h"
#include "core/user_settings.h"
#include "core/user_vectors.h"
#include "platform/folders.h"
#include "platform/sound_buffer.h"
#include "support/scoped_temp_folder.h"

namespace {

// Sounds are looked up by name in the current folder when there is no
// archive index.
class SystemSoundsTest : public ::testing::Test {
protected:
    SystemSoundsTest() : previous_(platform::GetCurrentFolder()) { platform::SetCurrentFolder(folder_.EnginePath()); }
    // This body runs before the members are destroyed: the globals are reset while sound_ still
    // exists, and the current folder is left before folder_ goes.
    ~SystemSoundsTest() override {
        platform::SetCurrentFolder(previous_);
        ResetAudioGlobals();
        g_settings[SettingId::SystemVoiceChar] = 0;
        g_settings[SettingId::SystemVoiceVolume] = 0;
        g_settings[SettingId::SystemSEVolume] = 0;
        SystemVoiceTable.clear();
    }
    void Write(const char* name) { folder_.WriteFile(name, PcmWave(1, 8000, 8, "abcdefgh")); }

    ScopedTempFolder folder_;
    std::string previous_;
    ScopedSound sound_;
};

TEST_F(SystemSoundsTest, TheSystemVoiceIsTheOggFileOrElseTheWav) {
    Write("SystemVoice0301.wav");
    Write("SystemVoice0302.ogg");  // a WAV under the Ogg name still plays: the readers probe the bytes
    Write("SystemVoice0302.wav");
    g_settings[SettingId::SystemVoiceVolume] = 16;
    struct Row {
        int32_t number, character;
        const char* name;
    };
    // The file name is the character in two digits, then number + 1 in two digits: number 1 of
    // character 3 is 0302.
    const Row rows[] = {{0, 3, "systemvoice0301.wav"}, {1, 3, "systemvoice0302.ogg"}, {2, 3, nullptr}, {0, -3, nullptr}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.number << " of " << row.character);
        PlaySystemVoice(row.number, row.character);
        if (!row.name) {
            // The row before left a voice playing, so a missing file must also empty the global.
            EXPECT_FALSE(g_systemVoice);
            continue;
        }
        ASSERT_TRUE(g_systemVoice);
        EXPECT_EQ(g_systemVoice->Name(), row.name);
        EXPECT_TRUE(g_systemVoice->IsPlaying());
        // 16 x 8 = 128 is half of 256, and 20 x log10(0.5) is -6.02 dB, given in hundredths.
        EXPECT_EQ(g_systemVoice->Buffer()->GetVolume(), -602) << "the setting times 8";
    }
}

TEST_F(SystemSoundsTest, ALockedChoiceOfAllVoicesPlaysNothing) {
    Write("SystemVoice0101.wav");
    Write("SystemVoice0201.wav");
    // Character -1 in the call defers to this setting, and -2 here means a choice among the
    // table's unlocked voices.
    g_settings[SettingId::SystemVoiceChar] = -2;
    SystemVoiceTable = {SystemVoiceDef{}, SystemVoiceDef{}};
    SystemVoiceTable[0].voiceChar = 1;
    SystemVoiceTable[0].unlockFlag = 0;
    SystemVoiceTable[1].voiceChar = 2;
    SystemVoiceTable[1].unlockFlag = 1;
    // Each unlockFlag is an index into SystemFlags; with both entries 0 there is nothing to choose
    // from.
    g_userVectors.SystemFlags.assign(2, 0);
    PlaySystemVoice(0, -1);
    EXPECT_FALSE(g_systemVoice);
    g_userVectors.SystemFlags[1] = 1;
    PlaySystemVoice(0, -1);
    ASSERT_TRUE(g_systemVoice);
    EXPECT_EQ(g_systemVoice->Name(), "systemvoice0201.wav") << "the one unlocked";
    g_userVectors.SystemFlags.clear();
}

TEST_F(SystemSoundsTest, ASystemSoundPlaysFromItsStartAtTheSystemVolume) {
    Write("se.wav");
    g_systemSE[3] = LoadWave("se.wav", 10);
    ASSERT_TRUE(g_systemSE[3]);
    g_settings[SettingId::SystemSEVolume] = 32;
    g_systemSE[3]->PlayOnce();
    sound_.Device().Advance(20);
    PlaySystemSE(3);
    EXPECT_EQ(g_systemSE[3]->GetPositionSamples(), 0u);
    // 32 x 8 = 256 is full volume, so there is no attenuation.
    EXPECT_EQ(g_systemSE[3]->Buffer()->GetVolume(), 0);
    PlaySystemSE(7);
    PlaySystemSE(-1);
    PlaySystemSE(0);  // not loaded: nothing
}

}  // namespace
