/*
 * Checks where a movie's picture is placed, how loud it plays, which file is opened for it and
 * what is left behind afterwards, with fake players that record their calls. Two tests feed tables
 * to static calculations. The others hand movies to the object manager over a pack holding a loose
 * folder and the sample game's archive, then compare the recorded calls and the files in the
 * user's Save folder. A movie's player and its temporary copy go when the manager deletes the
 * movie, not when it is killed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "audio/movie.h"
#include "audio/platform_media_player.h"
#include "core/pack.h"
#include "core/player_settings.h"
#include "core/user_settings.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_movie_player.h"
#include "platform/text_encoding.h"
#include "scene/object_manager.h"
#include "support/scoped_temp_folder.h"

namespace fs = std::filesystem;

namespace {

TEST(MovieFit, ThePictureKeepsItsAspectInsideTheLetterboxedArea) {
    struct Case {
        const char* name;
        int32_t cw, ch, lx, ly, vw, vh;
        platform::Rect fitted;
    };
    // In the first row 640 x 480 grows by the smaller of 2 and 1.5 to 960 x 720, centred from 160
    // to 1120. In the second 1280 x 720 shrinks by 0.625 to 800 x 450, leaving 75 above and below.
    // A letterbox of 100 comes off both sides, so a width of 1000 leaves 800. Without a video size
    // there is no aspect to keep, and the area is filled.
    const Case cases[] = {
        {"4:3 in a wide area: bars left and right", 1280, 720, 0, 0, 640, 480, {160, 0, 1120, 720}},
        {"16:9 in a 4:3 area: bars above and below", 800, 600, 0, 0, 1280, 720, {0, 75, 800, 525}},
        {"inside the letterbox", 1000, 600, 100, 0, 640, 480, {100, 0, 900, 600}},
        {"the letterbox and a wider picture", 1000, 600, 100, 0, 1280, 720, {100, 75, 900, 525}},
        {"no video size: the whole area", 1000, 600, 100, 20, 0, 0, {100, 20, 900, 580}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CMovie::FitRect(c.cw, c.ch, c.lx, c.ly, c.vw, c.vh), c.fitted);
    }
}

TEST(MovieVolume, ThePercentUnderBothSettingsAndItsAttenuationOnEitherScale) {
    struct Case {
        int32_t percent, music, master;
        int32_t player;       // 0 to 256
        int32_t decibel;      // hundredths of a decibel
        int32_t linear;
    };
    // Both settings run to 32 and multiply with the percentage: 10 percent of 256 is 25.6, cut to
    // 25. On the decibel scale that is 2000 * log10(25/256), cut to -2020; the linear scale first
    // cuts 25/256 to 97 thousandths, which gives -2026. Silence has no logarithm and takes the
    // floor of -10000.
    const Case cases[] = {
        {100, 32, 32, 256, 0, 0},
        {50, 32, 32, 128, -602, -602},
        {100, 16, 32, 128, -602, -602},
        {100, 32, 16, 128, -602, -602},
        {10, 32, 32, 25, -2020, -2026},  // the linear scale loses a step to its thousandths
        {0, 32, 32, 0, -10000, -10000},
        {100, 0, 32, 0, -10000, -10000},
    };
    for (const Case& c : cases) {
        // Packs the three inputs into one readable number: 50, 32, 32 shows as 503232.
        SCOPED_TRACE(c.percent * 10000 + c.music * 100 + c.master);
        g_settings[SettingId::BGMVolume] = c.music;
        g_settings[SettingId::MasterVolume] = c.master;
        EXPECT_EQ(CMovie::PlayerVolume(c.percent), c.player);
        EXPECT_EQ(CPlatformMediaPlayer::Attenuation(MovieVolumeScale::Decibel, c.player), c.decibel);
        EXPECT_EQ(CPlatformMediaPlayer::Attenuation(MovieVolumeScale::Linear, c.player), c.linear);
    }
    // g_settings outlives the test, so the volumes are put back for whatever runs next in this
    // process.
    g_settings[SettingId::BGMVolume] = 0;
    g_settings[SettingId::MasterVolume] = 0;
}

// A loose movie folder and the sample game's packed movies, a user folder,
// and fake players.
class MovieTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_.WriteFile("loose/Ed.mpg", "loose movie");
        // Creates the Save folder that copies go into, and serves as the file that no clean-up may
        // touch.
        folder_.WriteFile("user/Save/Config.dat", "settings");
        ASSERT_TRUE(pack_.AddDirectory(folder_.EnginePath() + "\\loose"));
        // The pack takes its paths in code page 932.
        const std::string archive = platform::Utf8ToCp932((fs::path(VEMRA_BINARY_DIR) / "game" / "Movie.pac").string());
        ASSERT_TRUE(pack_.AddArchive(archive));
        g_pPack = &pack_;
        g_userFolder = folder_.EnginePath() + "\\user\\";
        g_pObjectManager = new CObjectManager();
        g_settings[SettingId::BGMVolume] = 32;
        g_settings[SettingId::MasterVolume] = 32;
    }
    void TearDown() override {
        delete g_pObjectManager;
        g_pObjectManager = nullptr;
        // The pack is a member of the fixture and is destroyed after this, so the global must not
        // keep pointing at it.
        g_pPack = nullptr;
        g_userFolder.clear();
        g_settings[SettingId::BGMVolume] = 0;
        g_settings[SettingId::MasterVolume] = 0;
    }
    fs::path SaveFolder() const { return folder_.Path() / "user" / "Save"; }
    // A movie handed to the manager, as the movie command does; `dead` says
    // whether it killed itself on the way.
    CMovie* Make(const char* name, int32_t volume, int32_t startMs, bool& dead) {
        auto* movie = new CMovie(name, volume, startMs);
        // Asked before Add: from then on the manager owns the movie, and DeleteKilled frees it if
        // it is dead.
        dead = movie->IsDead();
        g_pObjectManager->Add(movie);
        return movie;
    }
    // Ends it the way a click or the end does, and lets the manager delete it.
    static void Remove(CMovie* movie) {
        // Kill only marks the movie; DeleteKilled frees it, and the caller's pointer is invalid
        // afterwards.
        movie->Kill();
        g_pObjectManager->DeleteKilled();
    }

    ScopedTempFolder folder_;
    platform::ScopedFakeClock clock_;
    platform::FakeMovies movies_;
    CPack pack_;
};

TEST_F(MovieTest, ALooseMovieIsOpenedWhereItLiesAndNothingIsRemoved) {
    bool dead = true;
    CMovie* movie = Make("Ed.mpg", 100, 250, dead);
    ASSERT_FALSE(dead);
    ASSERT_EQ(movies_.Calls("open").size(), 1u);
    EXPECT_EQ(movies_.Calls("open")[0].path, folder_.EnginePath() + "\\loose\\Ed.mpg");
    ASSERT_EQ(movies_.Calls("play").size(), 1u);
    // The start position in milliseconds reaches the player unchanged.
    EXPECT_EQ(movies_.Calls("play")[0].value, 250);
    ASSERT_EQ(movies_.Calls("volume").size(), 2u);  // before and after the start
    // Full volume is an attenuation of 0.
    EXPECT_EQ(movies_.Calls("volume")[1].value, 0);
    Remove(movie);
    EXPECT_EQ(movies_.alive, 0);
    // A loose file is the game's own, so unlike a packed movie's copy it must survive the movie.
    EXPECT_TRUE(fs::exists(folder_.Path() / "loose" / "Ed.mpg"));
    EXPECT_FALSE(fs::exists(SaveFolder() / "Ed.mpg"));
}

TEST_F(MovieTest, APackedMovieIsPlayedFromAPrivateCopyOfItsOwnWhichGoesAfterThePlayer) {
    bool dead = true;
    CMovie* movie = Make("Op.mpg", 100, 0, dead);
    ASSERT_FALSE(dead);
    const std::vector<platform::FakeMovies::Call> opens = movies_.Calls("open");
    ASSERT_EQ(opens.size(), 1u);
    const std::string prefix = g_userFolder + "Save\\Movie";
    ASSERT_EQ(opens[0].path.compare(0, prefix.size(), prefix), 0) << opens[0].path;
    ASSERT_TRUE(opens[0].path.ends_with(".mpg")) << opens[0].path;
    // Skips the user folder and the five characters of "Save\", leaving the bare file name to join
    // to the host's path.
    const fs::path copy = SaveFolder() / opens[0].path.substr(g_userFolder.size() + 5);
    // The size shows that the movie's data was written out, not just an empty file made.
    EXPECT_GT(fs::file_size(copy), 1000u);
    EXPECT_EQ(fs::status(copy).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none)
        << "readable by the player only";
    EXPECT_FALSE(fs::exists(SaveFolder() / "Op.mpg")) << "never the entry's own name";
    bool copyAtDeletion = false;
    // Runs as the player is deleted and records whether the copy is still there. It refers to
    // locals of this test, so the movies made further down must also be gone before the test
    // returns.
    movies_.onDeleted = [&] { copyAtDeletion = fs::exists(copy); };
    Remove(movie);
    EXPECT_TRUE(copyAtDeletion) << "the player still had the copy open";
    EXPECT_FALSE(fs::exists(copy));
    EXPECT_TRUE(fs::exists(SaveFolder() / "Config.dat"));

    // Each movie has a copy of its own.
    CMovie* first = Make("Op.mpg", 100, 0, dead);
    CMovie* second = Make("Op.mpg", 100, 0, dead);
    ASSERT_EQ(movies_.Calls("open").size(), 3u);
    // Both movies are alive at once; with a shared file the second would overwrite what the first
    // is playing, and the first to end would remove it.
    EXPECT_NE(movies_.Calls("open")[1].path, movies_.Calls("open")[2].path);
    Remove(first);
    Remove(second);
}

TEST_F(MovieTest, UnsafeOrMissingNamesMakeNoPlayerAndRemoveNothing) {
    // The names with separators, dots or a drive must be refused before they become a path.
    // Config.dat and Missing.mpg are plain names that the pack cannot supply; the first does exist
    // in the Save folder and must be neither played nor deleted.
    const char* names[] = {"..\\Save\\Config.dat", "..", "Save/../Config.dat", "sub\\Op.mpg", "C:Op.mpg", "",
                           "Config.dat", "Missing.mpg"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        bool dead = false;
        Make(name, 100, 0, dead);
        EXPECT_TRUE(dead);
        g_pObjectManager->DeleteKilled();
        // The record runs on over all rows, so one wrong start would also fail the rows after it.
        EXPECT_EQ(movies_.Calls("play").size(), 0u);
        EXPECT_TRUE(fs::exists(SaveFolder() / "Config.dat"));
    }
    // A double-byte character whose trail byte is 0x5C is no separator.
    EXPECT_TRUE(CMovie::IsSafeName("\x83\x5C.mpg"));
}

TEST_F(MovieTest, APlayerThatCannotBeMadeOrAFileThatDoesNotOpenEndsTheMovie) {
    movies_.refuseCreate = true;
    bool dead = false;
    Make("Ed.mpg", 100, 0, dead);
    EXPECT_TRUE(dead);

    movies_.refuseCreate = false;
    // The fake opens only paths listed here, and no movie's path matches this one, so the player
    // is made but its open fails.
    movies_.openable = {"nothing opens"};
    dead = false;
    // A packed movie this time, so that a copy has already been written when the open fails.
    Make("Op.mpg", 100, 0, dead);
    EXPECT_TRUE(dead);
    g_pObjectManager->DeleteKilled();
    std::vector<std::string> left;
    // The copy's name is not known beforehand, so the whole folder is listed.
    for (const auto& entry : fs::directory_iterator(SaveFolder())) left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"Config.dat"}) << "the copy goes with the movie";
    EXPECT_EQ(movies_.Calls("play").size(), 0u);
}

TEST_F(MovieTest, TheMovieRemovesItselfAtTheEnd) {
    movies_.durationMs = 500;
    CObject* movie = g_pObjectManager->Add(new CMovie("Ed.mpg", 100, 0));
    ASSERT_NE(movie, nullptr);
    movie->Update();
    // One millisecond short of the 500 the movie lasts, it must still run; reaching exactly 500
    // ends it. The pointer stays valid for the last check because nothing calls DeleteKilled.
    clock_->Advance(499);
    movie->Update();
    EXPECT_FALSE(movie->IsDead());
    clock_->Advance(1);
    movie->Update();
    EXPECT_TRUE(movie->IsDead());
}

}  // namespace
