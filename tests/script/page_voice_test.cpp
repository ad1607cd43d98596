// The voices of the page: when "@v" starts one and how the one before goes,
// whose voice it is with "@l", the waits of "@t" with and without a voice,
// and a click during a voice wait taking the voice to the mark.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "audio/loop_voice.h"
#include "audio/sound_device.h"
#include "audio/sound_handles.h"
#include "audio/voice.h"
#include "audio/wave.h"
#include "audio/wave_manager.h"
#include "core/definition_tables.h"
#include "core/user_vectors.h"
#include "message_world.h"
#include "platform/fake/manual_sound_device.h"
#include "test_wave.h"

namespace {

using S = ScriptCommand;

// The message world with a sound device that moves only when told to, and
// two voices in the working folder: "line" of four seconds, "other" of two.
// Characters 0 and 3 have no voice switch, 1 has switch 0 (off) and 2 has
// switch 1 (on).
class PageVoiceTest : public MessageWorld {
protected:
    void SetUp() override {
        MessageWorld::SetUp();
        ASSERT_TRUE(sound_.Create());
        g_pWaveManager = new CWaveManager();  // the main game object's shutdown deletes it
        folder_.WriteFile("line.wav", Wave(4 * 22050, 1000));
        folder_.WriteFile("other.wav", Wave(2 * 22050, 500));
        CharacterTable.assign(4, CharacterDef{});
        for (CharacterDef& c : CharacterTable) c.voiceSwitch = -1;
        CharacterTable[1].voiceSwitch = 0;
        CharacterTable[2].voiceSwitch = 1;
        g_userVectors.VoiceSwitch = {0, 1};
        for (int id : {SettingId::VoiceVolume, SettingId::LoopVoiceVolume}) g_settings[id] = 32;
        g_settings[SettingId::VoiceWait] = 0;
        g_settings[SettingId::NoVoiceWhileSkipping] = 1;
        g_settings[SettingId::VoiceContinues] = 0;
        Do(S::ShowMessageWindow, {0});
        g_pObjectManager->CommitNew();
    }
    void TearDown() override {
        CharacterTable.clear();
        MessageWorld::TearDown();
    }

    void Say(int32_t character, const std::string& text) {
        Do(S::MessageName, {character, -1}, {"", "", "", text});
        g_pObjectManager->CommitNew();
    }
    CVoice* Voice() { return static_cast<CVoice*>(g_soundHandles.voice.Get()); }
    uint32_t VoiceMs() { return Voice() && Voice()->Wave() ? Voice()->Wave()->GetPositionMs() : 0; }
    // The mixer plays on by `ms`.
    void Play(uint32_t ms) { device_->AdvanceMilliseconds(ms); }

    platform::ScopedManualSoundDevice device_;
    CDSound sound_;
};

TEST_F(PageVoiceTest, AVoiceStartsOnlyWhenTheSpeakerAndThePlayerAllowIt) {
    struct Row {
        const char* name;
        int32_t character;
        std::string voice;
        int32_t skipLevel = 0;
        uint8_t longPress = 0;
        int32_t noVoiceWhileSkipping = 1;
        int32_t restartAtScriptEnd = 0;
        bool speaks = true;
    } rows[] = {
        {"a speaker without a switch", 0, "line"},
        {"a speaker whose switch is off", 1, "line", 0, 0, 1, 0, false},
        {"a speaker whose switch is on", 2, "line"},
        {"the narrator, who has no entry", -1, "line"},
        {"a voice whose file is missing", 0, "missing", 0, 0, 1, 0, false},
        {"skipping, no voices while skipping", 0, "line", 1, 0, 1, 0, false},
        {"a long press, no voices while skipping", 0, "line", 0, 1, 1, 0, false},
        {"skipping, voices while skipping", 0, "line", 1, 0, 0, 0, true},
        {"skipping in a game that restarts at its end", 0, "line", 1, 1, 1, 1, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SkipLevel = row.skipLevel;
        g_pMain->LongPress = row.longPress;
        g_settings[SettingId::NoVoiceWhileSkipping] = row.noVoiceWhileSkipping;
        g_gameDef.RestartAtScriptEnd = row.restartAtScriptEnd;
        Say(row.character, "@v" + row.voice + Sjis("あ"));
        ASSERT_TRUE(Page());
        EXPECT_EQ(Page()->GetLayout().voiceName, row.voice) << "the name is kept for the backlog either way";
        EXPECT_EQ(Page()->GetLayout().voiceStarted, row.speaks ? 1 : 0);
        ASSERT_EQ(Voice() != nullptr, row.speaks);
        if (Voice()) {
            EXPECT_EQ(Voice()->Character(), row.character);
            Voice()->Kill();
        }
        g_pObjectManager->DeleteKilled();
    }
}

TEST_F(PageVoiceTest, TheVoiceBeforeFadesOutOverTwentyHundredthsInsteadOfStopping) {
    Say(0, "@vline" + Sjis("あ"));
    CObjectHandle first(Voice());
    ASSERT_TRUE(first);
    Say(0, "@vother" + Sjis("い"));
    ASSERT_TRUE(Voice());
    EXPECT_NE(Voice(), first.Get());
    auto* old = static_cast<CVoice*>(first.Get());
    ASSERT_NE(old, nullptr) << "the voice before is still there";
    EXPECT_TRUE(old->IsFadingOut());
    // 20 hundredths are 12 frames: half way after 6, gone after 12.
    for (int frame = 0; frame < 6; ++frame) Frame();
    ASSERT_TRUE(first);
    EXPECT_EQ(old->VolumePercent(), 50);
    for (int frame = 0; frame < 5; ++frame) Frame();
    EXPECT_TRUE(first);
    Frame();
    EXPECT_FALSE(first);
    EXPECT_EQ(Voice()->VolumePercent(), 100);
}

TEST_F(PageVoiceTest, ALineWithoutCharacterDoesNotDuckTheSpeakersLoopingVoice) {
    // Character 3 breathes on loop-voice channel 3; its own voice lowers that
    // to silence over 32 frames, a line spoken without character does not.
    struct Row {
        const char* text;
        int32_t speaker;
        int32_t loopVolume;
    } rows[] = {{"@vline", 3, 0}, {"@l@vline", -1, 256}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        Do(S::LoopVoicePlay, {3, 0, 100, 0, 100}, {"", "other"});
        Say(3, row.text + Sjis("あ"));
        ASSERT_TRUE(Voice());
        EXPECT_EQ(Voice()->Character(), row.speaker);
        EXPECT_EQ(Page()->GetLayout().voiceStarted, 1);
        for (int frame = 0; frame < 32; ++frame) Frame();
        auto* loop = static_cast<CLoopVoice*>(g_soundHandles.loopVoice[3].Get());
        ASSERT_NE(loop, nullptr);
        EXPECT_EQ(loop->LastVolume(), row.loopVolume);
        Do(S::LoopVoiceStop, {3});
        Voice()->Kill();
        g_pObjectManager->DeleteKilled();
    }
}

TEST_F(PageVoiceTest, AVoiceMarkWaitsForTheVoiceOrAClickOrGoesOnWhenTheInputIsDropped) {
    // Without a voice and with this frame's input dropped, the mark is a
    // voice wait for nothing: the page goes on by itself.
    g_inputState.clearInputRequest = 1;
    Say(0, Sjis("あ@t0050い"));
    EXPECT_EQ(g_pMain->Wait, WaitState::Voice);
    EXPECT_EQ(g_pMain->VoiceWaitMark, 0);
    g_inputState.clearInputRequest = 0;
    Frame();  // completes the typing up to the mark
    Frame();  // goes on after it
    EXPECT_EQ(g_pMain->Wait, WaitState::Click) << "back to the page's wait";
    EXPECT_EQ(Page()->GetLayout().glyphs.size(), 2u);

    // With a voice, the page waits until the voice is past 50 hundredths.
    Say(0, "@vline" + Sjis("あ@t0050い"));
    EXPECT_EQ(g_pMain->Wait, WaitState::Voice);
    EXPECT_EQ(g_pMain->VoiceWaitMark, 50);
    Settle();
    Play(490);
    Frame();
    EXPECT_EQ(g_pMain->Wait, WaitState::Voice);
    EXPECT_EQ(Page()->GetLayout().glyphs.size(), 1u);
    Play(30);
    Frame();
    EXPECT_EQ(g_pMain->Wait, WaitState::Click);
    EXPECT_EQ(Page()->GetLayout().glyphs.size(), 2u);
    EXPECT_NEAR(VoiceMs(), 520, 10) << "the voice plays on where it was";
}

TEST_F(PageVoiceTest, AClickDuringAVoiceWaitTakesTheVoiceToTheMark) {
    // The mark is in hundredths of the voice as recorded; a voice played
    // faster by the voice wait setting s jumps to mark x 100 / (s + 10) ms.
    struct Row {
        int32_t voiceWait;
        uint32_t jumpMs;
    } rows[] = {{0, 100 * 100 / 10}, {10, 100 * 100 / 20}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.voiceWait);
        g_settings[SettingId::VoiceWait] = row.voiceWait;
        Say(0, "@vline" + Sjis("あ@t0100い"));
        Settle();
        Play(200);
        Click();
        EXPECT_EQ(g_pMain->Wait, WaitState::Click) << "the page's wait is back";
        EXPECT_EQ(Page()->GetLayout().glyphs.size(), 2u) << "and the text goes on";
        ASSERT_TRUE(Voice());
        EXPECT_NEAR(VoiceMs(), row.jumpMs, 10);
        Voice()->Kill();
        g_pObjectManager->DeleteKilled();
    }
}

TEST_F(PageVoiceTest, AClickDuringTheScriptsVoiceWaitLetsTheScriptRunOn) {
    // The page does not wait ("@k"); the script then waits for its voice.
    // The script's mark may be anything: one not above 0 moves nothing, and
    // a place beyond the voice is refused, so it plays on where it was.
    struct Row {
        int32_t mark;
        uint32_t ms;
    } rows[] = {{100, 1000}, {-5, 100}, {0, 100}, {5000, 100}, {INT32_MAX, 100}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mark);
        Say(-1, Sjis("あ@k"));
        Settle();
        g_pMain->SetWait(WaitState::Run);  // the script goes on
        CallBody(S::VoicePlay, {0}, {"", "line"});
        g_pObjectManager->CommitNew();
        CallBody(S::WaitVoice, {row.mark});
        EXPECT_EQ(g_pMain->Wait, WaitState::Voice);
        Play(100);
        Click();
        EXPECT_EQ(g_pMain->Wait, WaitState::Idle) << "the wait went back to running, and the script ran to its end";
        EXPECT_TRUE(Page()) << "the page the script left up stays";
        EXPECT_NEAR(VoiceMs(), row.ms, 10);
        Voice()->Kill();
        g_pObjectManager->DeleteKilled();
    }
}

}  // namespace
