/*
 * Checks that the PlayMovie command holds the script in WaitState::Movie until its movie object is
 * gone, and that some settings keep the wait from being set at all. The fixture installs a pack
 * over one loose file, while a fake clock and fake players replace real time and playback.
 * PlayMovie calls the command body directly, and Frame then runs one wait update followed by one
 * object pass. Because of that order, a movie that ends during an object pass releases the wait
 * one frame later.
 */
#include <gtest/gtest.h>

#include "app/main.h"
#include "audio/sound_handles.h"
#include "core/input_bits.h"
#include "core/input_state.h"
#include "core/pack.h"
#include "core/user_settings.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_movie_player.h"
#include "script/command_dispatcher.h"
#include "script/script_command.h"
#include "script/wait_state.h"
#include "script_world.h"

namespace {

// The movie command over fake players, the movie a loose file.
class MovieCommandTest : public ScriptWorld {
protected:
    void SetUp() override {
        ScriptWorld::SetUp();
        folder_.WriteFile("movies/Op.mpg", "a movie");
        ASSERT_TRUE(pack_.AddDirectory(folder_.EnginePath() + "\\movies"));
        g_pPack = &pack_;
        g_pMain->SetWait(WaitState::Run);
    }
    void TearDown() override {
        // The global points at the fixture's own member, so it has to be cleared before the
        // fixture is destroyed.
        g_pPack = nullptr;
        g_userSettings.MoviePlayerMCI = 0;
        g_inputState = InputState{};
        ScriptWorld::TearDown();
    }
    void PlayMovie(const char* name) {
        CommandCall call{Main(), static_cast<int32_t>(ScriptCommand::PlayMovie), {}, {}};
        call.s[0] = name;
        call.a[1] = 100;
        call.a[2] = 0;
        CommandBody body = GetCommandBody(call.id);
        ASSERT_NE(body, nullptr);
        body(call);
    }
    // One frame of the wait, then the objects' pass.
    void Frame() {
        g_pMain->UpdateWaitState();
        g_pObjectManager->CommitNew();
        g_pObjectManager->UpdateAll(0);
        g_pObjectManager->DeleteKilled();
    }

    platform::ScopedFakeClock clock_;
    platform::FakeMovies movies_;
    CPack pack_;
};

TEST_F(MovieCommandTest, TheWaitLastsUntilTheMovieEnds) {
    movies_.durationMs = 100;
    PlayMovie("Op.mpg");
    EXPECT_TRUE(IsMoviePlaying());
    EXPECT_EQ(g_pMain->Wait, WaitState::Movie);
    Frame();
    EXPECT_EQ(g_pMain->Wait, WaitState::Movie);
    clock_->Advance(100);
    Frame();  // the movie sees its end and goes
    EXPECT_FALSE(IsMoviePlaying());
    Frame();
    EXPECT_NE(g_pMain->Wait, WaitState::Movie);
    EXPECT_EQ(movies_.alive, 0);
}

TEST_F(MovieCommandTest, AClickEndsTheMovieAndTheWaitEndsOnceItIsGone) {
    movies_.durationMs = 60000;
    PlayMovie("Op.mpg");
    Frame();
    g_inputState.mouseLeft = MouseButtonState::Pressed;
    Frame();
    g_inputState = InputState{};
    EXPECT_FALSE(IsMoviePlaying());
    EXPECT_EQ(g_pMain->Wait, WaitState::Movie) << "the frame of the click still waits";
    EXPECT_EQ(movies_.alive, 0);
    Frame();
    EXPECT_NE(g_pMain->Wait, WaitState::Movie);
}

TEST_F(MovieCommandTest, NoMovieWhileSkippingWithMoviesOffOrWhenItCannotPlay) {
    struct Case {
        const char* name;
        const char* movie;
        bool skipping;
        int32_t player;
        bool waits;  // the movie wait is set (and ends at the next frame)
    };
    const Case cases[] = {
        {"quick skip", "Op.mpg", true, 0, false},
        {"movies off", "Op.mpg", false, 2, false},
        {"the other player plays", "Op.mpg", false, 1, true},
        {"a missing movie", "Missing.mpg", false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        movies_.durationMs = 60000;
        QuickSkipActive = c.skipping ? 1 : 0;
        g_userSettings.MoviePlayerMCI = c.player;
        // Each case starts from Run, so a Movie wait seen after the command can come from that
        // command and not from the case before.
        g_pMain->SetWait(WaitState::Run);
        // The fake's counter runs on through the cases, so the check compares it with its value
        // just before the command.
        const int created = movies_.created;
        PlayMovie(c.movie);
        QuickSkipActive = 0;
        EXPECT_EQ(g_pMain->Wait == WaitState::Movie, c.waits);
        if (!c.waits) {
            EXPECT_EQ(movies_.created, created) << "no movie object at all";
        }
        // The 60-second movie is cut short here. The wait update at the start of Frame must
        // already count a killed movie as gone, because the case allows one frame for the wait to
        // end.
        if (IsMoviePlaying()) g_soundHandles.movie->Kill();
        Frame();
        EXPECT_NE(g_pMain->Wait, WaitState::Movie);
    }
}

}  // namespace
