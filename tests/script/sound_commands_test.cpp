/*
 * Calls the bodies of the music, sound effect and loop voice commands directly, with no compiled
 * script, and checks both what they write to g_gameState and which sound objects they leave in
 * g_soundHandles. Each call goes from Run through the command table to a body. Objects made by a
 * command join the object manager and step only when Frame runs, so tests about fades and ducking
 * count Frame calls. The record and the live sound can differ on purpose, and many checks are
 * about exactly that difference.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "app/app_globals.h"
#include "app/main.h"
#include "audio/bgm.h"
#include "audio/se.h"
#include "audio/sound_device.h"
#include "audio/sound_handles.h"
#include "audio/wave_manager.h"
#include "core/definition_tables.h"
#include "core/user_settings.h"
#include "core/user_vectors.h"
#include "platform/fake/manual_sound_device.h"
#include "scene/object_manager.h"
#include "script/command_dispatcher.h"
#include "script/field_text.h"
#include "script/game_state.h"
#include "script/script.h"
#include "script/script_command.h"
#include "script/command_table.h"
#include "script/wait_state.h"
#include "support/scoped_temp_folder.h"
#include "test_wave.h"

namespace {

using S = ScriptCommand;

// Members are built in declaration order and destroyed in reverse, so device_ exists before sound_
// and outlives it. Tests that add a member should keep that order.
class SoundCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sound_.Create());
        g_pWaveManager = new CWaveManager();
        g_pObjectManager = new CObjectManager();
        g_pMain = new CMain();
        g_pMain->SetWait(WaitState::Run);
        ClearGameState(g_gameState, 640, 480);
        folder_.WriteFile("loop.wav", Wave(30000, 1000));
        folder_.WriteFile("other.wav", Wave(30000, -1000));
        folder_.WriteFile("once.wav", Wave(5000, 500));
        folder_.WriteFile("se.wav", Wave(2000, 300));
        const std::string dir = folder_.EnginePath() + "\\";
        // Each row is a path without extension, a title, a loop start and a volume in percent. A
        // loop start of -1 marks music that plays once. No file is written for the last row, which
        // gives the tests a piece that cannot be opened.
        BGMTable = {{dir + "loop", "Loop", 0, 100}, {dir + "other", "Other", 0, 50}, {dir + "once", "Once", -1, 100},
                    {dir + "missing", "Missing", 0, 100}};
        CharacterTable.assign(4, CharacterDef{});
        // With -1 a character hangs on no voice switch; the mute test gives character 2 a real
        // index.
        for (CharacterDef& c : CharacterTable) c.voiceSwitch = -1;
        // At 32 these settings take nothing off the volume: full volume 256 with a table volume of
        // 50 comes out as 256 * 50 / 100 = 128 in the ducking test.
        for (int id : {SettingId::BGMVolume, SettingId::SEVolume, SettingId::LoopVoiceVolume, SettingId::VoiceVolume})
            g_settings[id] = 32;
        se_ = dir + "se";
    }
    void TearDown() override {
        g_pObjectManager->KillAll();
        // The object manager goes first and its pointer is cleared, because the main object's
        // shutdown deletes whatever object manager is still set. The wave manager goes after both.
        delete g_pObjectManager;
        g_pObjectManager = nullptr;
        delete g_pMain;
        g_pMain = nullptr;
        delete g_pWaveManager;
        g_pWaveManager = nullptr;
        BGMTable.clear();
        CharacterTable.clear();
        g_userVectors.VoiceSwitch.clear();
        ResetGameGlobals();
        for (int id : {SettingId::BGMVolume, SettingId::SEVolume, SettingId::LoopVoiceVolume, SettingId::VoiceVolume,
                       SettingId::BGMDucking})
            g_settings[id] = 0;
    }
    // Values left out stay zero and texts left out stay empty. The vectors must not be longer than
    // the call's own arrays, as nothing checks that here. An id without a body fails the test but
    // returns 0, so the remaining checks still run.
    int32_t Run(S id, std::vector<int32_t> a = {}, std::vector<std::string> s = {}) {
        CommandCall call{script_, static_cast<int32_t>(id), {}, {}};
        for (size_t i = 0; i < a.size(); ++i) call.a[i] = a[i];
        for (size_t i = 0; i < s.size(); ++i) call.s[i] = s[i];
        CommandBody body = GetCommandBody(static_cast<int32_t>(id));
        EXPECT_NE(body, nullptr) << static_cast<int32_t>(id);
        return body ? body(call) : 0;
    }
    // The frame's object work: new objects join, every object steps, the
    // killed ones go.
    void Frame() {
        // Committing comes first so that an object made by a command takes its first step in this
        // same frame; deleting comes last so that one killed during the step is already gone when
        // Frame returns.
        g_pObjectManager->CommitNew();
        g_pObjectManager->UpdateAll(0);
        g_pObjectManager->DeleteKilled();
    }
    // Null once the handle has let go, even if the music object itself is still fading; IsAnyBgm
    // covers that case.
    CBGM* Bgm() const { return static_cast<CBGM*>(g_soundHandles.bgm.Get()); }

    platform::ScopedManualSoundDevice device_;
    CDSound sound_;
    ScopedTempFolder folder_;
    CScript script_;
    std::string se_;
};

// 35 ids run under 2 skip states, 7 values and 5 texts, 2450 calls in all. Nothing is cleared
// between them, so each command also meets whatever state the earlier ones left.
TEST_F(SoundCommandsTest, EveryCommandTakesAnyArgumentsWithoutHarm) {
    std::vector<int32_t> ids;
    for (int32_t id = 373; id <= 394; ++id) ids.push_back(id);
    for (int32_t id = 398; id <= 410; ++id) ids.push_back(id);
    // 0x81 opens a two-byte character in Shift-JIS, so this text ends halfway through one. The 300
    // letters overrun the name fields.
    const std::string leadByte(1, '\x81');
    const std::vector<std::string> texts = {"", std::string(300, 'a'), leadByte, "..\\", se_};
    for (uint8_t skip : {0, 1}) {
        for (int32_t value : {0, INT32_MIN, INT32_MAX, -1, 99999, -999999, 1}) {
            for (const std::string& text : texts) {
                QuickSkipActive = skip;
                for (int32_t id : ids) {
                    SCOPED_TRACE(std::to_string(id) + " with " + std::to_string(value));
                    CommandCall call{script_, id, {}, {}};
                    call.a.fill(value);
                    call.s.fill(text);
                    CommandBody body = GetCommandBody(id);
                    ASSERT_NE(body, nullptr);
                    const int32_t result = body(call);
                    if (id == static_cast<int32_t>(S::ExistSE) || id == static_cast<int32_t>(S::ExistLoopVoice)) {
                        EXPECT_TRUE(result == 0 || result == 1);
                    }
                    // A command may have set a wait; the next one must start from a running
                    // script.
                    g_pMain->SetWait(WaitState::Run);
                }
                QuickSkipActive = 0;
                Frame();
                // A name field holds at most 63 characters and its terminator, so a size of 64
                // would mean the terminator was lost.
                for (const SeChannelState& r : g_gameState.SeChannels) ASSERT_LT(FieldText(r.Name).size(), 64u);
                for (const LoopVoiceChannelState& r : g_gameState.LoopVoiceChannels) {
                    ASSERT_LT(FieldText(r.Name).size(), 64u);
                }
            }
        }
    }
}

TEST_F(SoundCommandsTest, PlayingTheMusicThatPlaysChangesNothing) {
    Run(S::BGMPlay, {0, 80, 0, 100, 0});
    Frame();
    CBGM* first = Bgm();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->stream.HasThread());
    EXPECT_EQ(g_gameState.BgmState.Number, 0);
    EXPECT_EQ(g_gameState.BgmState.Volume, 80);
    // Same number, different volume: the number alone decides that the call is ignored, so the 30
    // reaches neither the sound nor the record.
    Run(S::BGMPlay, {0, 30, 0, 100, 0});
    Run(S::BGMFadePlay, {0, 100, 30, 0, 0, 100, 0});
    EXPECT_EQ(Bgm(), first) << "neither restarted";
    EXPECT_EQ(g_gameState.BgmState.Volume, 80) << "nor recorded";
    // Other music replaces it at once.
    Run(S::BGMPlay, {1, 60, 0, 100, 0});
    ASSERT_NE(Bgm(), nullptr);
    EXPECT_EQ(Bgm()->GetNumber(), 1);
    // Music that plays once is not recorded for a load.
    Run(S::BGMPlay, {2, 60, 0, 100, 0});
    // GetBGM answers from the record, which is why it gives -1 while the music object exists.
    EXPECT_EQ(Run(S::GetBGM), -1);
    EXPECT_NE(Bgm(), nullptr);
    // A piece with neither file leaves no music object.
    Run(S::BGMPlay, {3, 60, 0, 100, 0});
    Frame();
    EXPECT_EQ(Bgm(), nullptr);
    EXPECT_FALSE(IsAnyBgm());
    EXPECT_EQ(g_gameState.BgmState.Number, 3) << "the record is written all the same";
}

TEST_F(SoundCommandsTest, MusicDucksUnderAVoiceOverThirtyTwoFrames) {
    g_settings[SettingId::BGMDucking] = 1;
    Run(S::BGMPlay, {1, 100, 0, 100, 0});  // table volume 50
    Frame();
    ASSERT_NE(Bgm(), nullptr);
    EXPECT_EQ(Bgm()->LastVolume(), 128);
    // A bare object is enough: the music ducks while the voice handle holds something, whatever
    // that is.
    CObject speaker;
    g_soundHandles.voice = &speaker;
    for (int frame = 1; frame <= 40; ++frame) {
        Frame();
        // The level drops by 4 a frame from 256 to 128, then the table's 50 percent applies: frame
        // 1 gives 252 * 50 / 100 = 126, frame 16 gives 96, and from frame 32 it stays at 64.
        EXPECT_EQ(Bgm()->LastVolume(), (256 - 128 * std::min(frame, 32) / 32) * 50 / 100) << frame;
    }
    EXPECT_EQ(Bgm()->LastVolume(), 64);
    g_soundHandles.voice.Reset();
    for (int frame = 0; frame < 32; ++frame) Frame();
    EXPECT_EQ(Bgm()->LastVolume(), 128);
}

TEST_F(SoundCommandsTest, MusicChangesCrossFadeOnlyBetweenPiecesThatLoopAlike) {
    Run(S::BGMPlay, {0, 100, 0, 100, 0});
    Frame();
    device_->Advance(2205);
    CWaveStream::SettleAll();
    Run(S::BGMChange, {1, 50});
    EXPECT_EQ(Bgm()->GetNumber(), 1);
    EXPECT_EQ(g_gameState.BgmState.Number, 1);
    // To music that plays once: the record follows, the music does not.
    Run(S::BGMChange, {2, 50});
    EXPECT_EQ(Bgm()->GetNumber(), 1);
    EXPECT_EQ(g_gameState.BgmState.Number, 2);
    // Loop points from the script are kept inside the piece; (0, 0) is the
    // table's loop.
    Run(S::BGMLoop, {-50, 1 << 30});
    // Piece 1 is still playing although the record says 2, so its length of 30000 is the upper
    // limit: -50 becomes 0 and 1 << 30 becomes 30000.
    EXPECT_EQ(Bgm()->stream.LoopStart(), 0);
    EXPECT_EQ(Bgm()->stream.LoopEnd(), 30000);
    Run(S::BGMLoop, {1000, 2000});
    EXPECT_EQ(Bgm()->stream.LoopEnd(), 2000);
    Run(S::BGMLoop, {0, 0});
    EXPECT_EQ(Bgm()->stream.LoopEnd(), 30000);
    Run(S::BGMStop);
    EXPECT_FALSE(IsAnyBgm()) << "gone at once";
    EXPECT_EQ(g_gameState.BgmState.Number, -1);
}

TEST_F(SoundCommandsTest, MusicWaitsAddUpAndEndWithTheMusic) {
    Run(S::BGMPlay, {0, 100, 0, 100, 0});
    // The second value chooses the mark: 0 sets it, 1 adds to the one before, so 1000 and then 500
    // make 1500.
    Run(S::WaitBGM, {1000, 0});
    Run(S::WaitBGM, {500, 1});
    EXPECT_EQ(g_pMain->WaitBGMMark, 1500);
    EXPECT_EQ(g_pMain->Wait, WaitState::BGM);
    // A length of 0 means the end of the music, stored as -1, even with the relative flag; it does
    // not leave 1500 standing.
    Run(S::WaitBGM, {0, 1});
    EXPECT_EQ(g_pMain->WaitBGMMark, -1);
    // A relative mark adds to the one before as it stands, the end mark -1
    // included.
    Run(S::WaitBGM, {500, 1});
    EXPECT_EQ(g_pMain->WaitBGMMark, 499);
    Run(S::WaitBGM, {500, 0});
    EXPECT_EQ(g_pMain->WaitBGMMark, 500);
    Run(S::BGMFadeOut, {10, 1});
    EXPECT_EQ(Bgm(), nullptr) << "the handle lets go; the object fades on";
    EXPECT_TRUE(IsAnyBgm());
    for (int frame = 0; frame < 10; ++frame) Frame();
    EXPECT_FALSE(IsAnyBgm());
}

TEST_F(SoundCommandsTest, EffectChannelsKeepTheirRecordsAsALoadNeedsThem) {
    Run(S::SEPan, {5, 0, -40});
    Run(S::SELoopPlay, {5, 0, 70, 30, 100, 0}, {"", se_});
    // A reference into the game state, so the later checks on r see each command's effect.
    const SeChannelState& r = g_gameState.SeChannels[5];
    EXPECT_EQ(FieldText(r.Name), se_);
    EXPECT_EQ(r.Volume, 70);
    EXPECT_EQ(r.Pan, -40) << "only the pan command writes the pan";
    EXPECT_EQ(Run(S::ExistSE, {5}), 1);
    // Played once: the live sound changes, the record stays the looping one.
    Run(S::SELoopPlay, {5, 0, 20, 0, 100, 1}, {"", se_});
    EXPECT_EQ(r.Volume, 70);
    // Channel 4 has no record, and playing once writes none, so ExistSE says 0: it answers for the
    // record and not for the sound.
    Run(S::SELoopPlay, {4, 0, 20, 0, 100, 1}, {"", se_});
    EXPECT_EQ(Run(S::ExistSE, {4}), 0);
    // Names are cut at the field.
    Run(S::SELoopPlay, {6, 0, 70, 0, 100, 0}, {"", std::string(100, 'x')});
    EXPECT_EQ(FieldText(g_gameState.SeChannels[6].Name), std::string(63, 'x'));
    // Stops: -1 means the one-shots only.
    Run(S::SEPlay, {0, 100, 0, 100, 0}, {se_});
    Frame();
    Run(S::SEStop, {-1});
    Frame();
    EXPECT_NE(g_soundHandles.se[5].Get(), nullptr);
    EXPECT_EQ(Run(S::ExistSE, {5}), 1);
    // Unlike in SEStop, -1 here reaches the looping channels too and clears their records.
    Run(S::SEFadeOut, {-1, 10, 0});
    for (const SeChannelState& channel : g_gameState.SeChannels) EXPECT_EQ(channel.Name[0], '\0');
    EXPECT_EQ(g_soundHandles.se[5].Get(), nullptr);
    // Under quick skip the record is all.
    QuickSkipActive = 1;
    Run(S::SELoopPlay, {7, 0, 70, 0, 100, 0}, {"", se_});
    EXPECT_EQ(Run(S::ExistSE, {7}), 1);
    EXPECT_EQ(g_soundHandles.se[7].Get(), nullptr);
}

TEST_F(SoundCommandsTest, LoopVoicesOfAMutedCharacterAreNeitherRecordedNorPlayed) {
    // Character 2 points at entry 1, which is 0, and is muted. Character 1 keeps -1 and so plays
    // whatever the switches say.
    g_userVectors.VoiceSwitch = {1, 0};
    CharacterTable[2].voiceSwitch = 1;
    Run(S::LoopVoicePlay, {2, 0, 80, 0, 100}, {"", se_});
    EXPECT_EQ(Run(S::ExistLoopVoice, {2}), 0);
    Run(S::LoopVoicePlay, {1, 0, 80, 0, 100}, {"", se_});
    EXPECT_EQ(Run(S::ExistLoopVoice, {1}), 1);
    Run(S::LoopVoicePlay, {9, 0, 80, 0, 100}, {"", se_});
    EXPECT_EQ(Run(S::ExistLoopVoice, {9}), 0) << "outside the character table";
    Frame();
    Run(S::WaitLoopVoice, {1});
    EXPECT_EQ(g_pMain->Wait, WaitState::LoopVoice);
    EXPECT_EQ(g_pMain->WaitLoopVoiceChannel, 1);
}

}  // namespace
