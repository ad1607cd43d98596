// A game whose archive names entries after the player's and the game's own
// files, and whose folder holds links to files outside it: the script's
// export and the movie's copy write only where nothing lies, through no
// link, and leave every file of the player and of the game as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "audio/movie.h"
#include "core/archive_opening.h"
#include "core/pack.h"
#include "core/player_settings.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_movie_player.h"
#include "platform/folders.h"
#include "scene/object_manager.h"
#include "script/command_dispatcher.h"
#include "script/script.h"
#include "script/script_command.h"
#include "support/scoped_temp_folder.h"
#include "tools/common/pac_writer.h"

namespace fs = std::filesystem;

namespace {

// Builds a small game and player folder on disk, runs one engine operation against it and compares
// the files afterwards. The fixture points the working folder, g_pPack and g_userFolder at its own
// temporary tree, so they must be set before a command or a movie runs and reset afterwards. Every
// planted file has contents that tell who wrote it, which lets a test recognise an overwritten
// file by its bytes. The export test walks a table of starting states, the movie test follows a
// copy from opening to removal, and the name test checks the underlying rule without the fixture.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Sorted because directory iteration has no fixed order. A link is listed under its own name, even
// when its target does not exist.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The game folder (the working folder) with "Content.pac", whose entries
// bear hostile names; the player's user folder, holding a save, the read
// marks and the settings; and a file outside both that links may name.
class HostileContentTest : public ::testing::Test {
protected:
    // The game folder has to exist before it can become the working folder. A failed assertion
    // here skips the test body, but TearDown still runs and restores the globals.
    void SetUp() override {
        previous_ = platform::GetCurrentFolder();
        fs::create_directories(Game());
        ASSERT_TRUE(platform::SetCurrentFolder(folder_.EnginePath() + "\\game"));
        CPacWriter writer;
        for (const char* name : {"notes.txt", "Face.pac", "Movie", "Save001.dat", "Script.dat", "Config.dat"}) {
            // The bytes carry the entry's name, as in "entry Save001.dat", while the player's file
            // of that name holds "the player's Save001.dat", so the two cannot be confused.
            const std::string bytes = std::string("entry ") + name;
            ASSERT_TRUE(writer.Add(name, std::vector<uint8_t>(bytes.begin(), bytes.end())));
        }
        std::vector<uint8_t> archive;
        ASSERT_TRUE(writer.Build(PackMethod::Zlib, CHuffmanEncoder::Tree::Identity, archive));
        folder_.WriteFile("game/Content.pac", std::string(archive.begin(), archive.end()));
        ASSERT_TRUE(pack_.AddArchive(folder_.EnginePath() + "\\game\\Content.pac"));
        g_pPack = &pack_;
        for (const char* name : {"Save001.dat", "Script.dat", "Config.dat"}) {
            folder_.WriteFile(std::string("user/Save/") + name, std::string("the player's ") + name);
        }
        folder_.WriteFile("outside/target.txt", "the player's own file");
        g_userFolder = folder_.EnginePath() + "\\user\\";
    }
    // Runs before the members are destroyed, so g_pPack does not outlive the pack it points to.
    void TearDown() override {
        g_pPack = nullptr;
        g_userFolder.clear();
        platform::SetCurrentFolder(previous_);
    }

    fs::path Game() const { return folder_.Path() / "game"; }
    fs::path Outside() const { return folder_.Path() / "outside" / "target.txt"; }
    fs::path SaveFolder() const { return folder_.Path() / "user" / "Save"; }

    // The script command, as a script calls it; true when it was refused.
    static bool ExportFile(const std::string& name) {
        CScript script;
        CommandCall call{script, static_cast<int32_t>(ScriptCommand::ExportFile), {}, {}};
        call.s[0] = name;
        // Capturing has to start before the command runs. Refusal is recognised by the word
        // "refused" in the error output, so rewording that message would make the refused rows
        // fail.
        testing::internal::CaptureStderr();
        GetCommandBody(call.id)(call);
        return testing::internal::GetCapturedStderr().find("refused") != std::string::npos;
    }

    // A deleted file reads as empty and therefore fails the comparison just as an overwritten one
    // does.
    void ExpectPlayerFilesUntouched() const {
        for (const char* name : {"Save001.dat", "Script.dat", "Config.dat"}) {
            EXPECT_EQ(ReadAll(SaveFolder() / name), std::string("the player's ") + name) << name;
        }
        EXPECT_EQ(ReadAll(Outside()), "the player's own file");
    }

    // Members are destroyed in reverse order, so the pack goes before the folder that holds its
    // archive.
    ScopedTempFolder folder_;
    std::string previous_;
    CPack pack_;
};

TEST_F(HostileContentTest, ExportFileWritesOnlyAFreeNameOfNoGameFileAndNeverThroughALink) {
    struct Row {
        const char* name;
        const char* entry;
        // What lies at the name first: nothing, a file of other bytes, a
        // file of the entry's own bytes, a link to the outside file, a link
        // that names nothing, a folder.
        enum Before { Nothing, OtherFile, SameFile, Link, DanglingLink, Folder } before;
        bool refused;
    };
    const Row rows[] = {
        {"a free name is written", "notes.txt", Row::Nothing, false},
        {"the player's file of that name stays", "notes.txt", Row::OtherFile, true},
        {"the same bytes count as written", "notes.txt", Row::SameFile, false},
        {"a link is not followed", "notes.txt", Row::Link, true},
        {"a link to nothing is not followed either", "notes.txt", Row::DanglingLink, true},
        {"a folder stays", "notes.txt", Row::Folder, true},
        {"an archive name the game would open", "Face.pac", Row::Nothing, true},
        {"in any case", "FACE.PAC", Row::Nothing, true},
        {"an archive slot, also a loose folder", "Movie", Row::Nothing, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Removes a link itself and not what it points to, and does nothing when the name is free.
        fs::remove_all(Game() / "notes.txt");
        fs::remove(folder_.Path() / "outside" / "nothing.txt");
        const fs::path target = Game() / row.entry;
        // Rows that start with something in place all use notes.txt. For FACE.PAC this gives text
        // that differs in case from the archived bytes, but that row is refused and never compares
        // them.
        const std::string entryBytes = std::string("entry ") + (row.before == Row::Nothing ? row.entry : "notes.txt");
        switch (row.before) {
            case Row::Nothing: break;
            case Row::OtherFile: folder_.WriteFile("game/notes.txt", "the player's notes"); break;
            case Row::SameFile: folder_.WriteFile("game/notes.txt", entryBytes); break;
            case Row::Link: fs::create_symlink(Outside(), target); break;
            case Row::DanglingLink: fs::create_symlink(folder_.Path() / "outside" / "nothing.txt", target); break;
            case Row::Folder: fs::create_directory(target); break;
        }
        EXPECT_EQ(ExportFile(row.entry), row.refused);

        ExpectPlayerFilesUntouched();
        // Writing through the dangling link would have created this file.
        EXPECT_FALSE(fs::exists(folder_.Path() / "outside" / "nothing.txt"));
        switch (row.before) {
            case Row::Nothing:
                EXPECT_EQ(fs::exists(target), !row.refused);
                if (!row.refused) {
                    EXPECT_EQ(ReadAll(target), entryBytes);
                }
                break;
            case Row::OtherFile: EXPECT_EQ(ReadAll(target), "the player's notes"); break;
            case Row::SameFile: EXPECT_EQ(ReadAll(target), entryBytes); break;
            case Row::Link:
            // symlink_status looks at the link itself, so replacing the link with a regular file
            // fails here even if the outside file is intact.
            case Row::DanglingLink: EXPECT_TRUE(fs::is_symlink(fs::symlink_status(target))); break;
            case Row::Folder: EXPECT_TRUE(fs::is_directory(target)); break;
        }
        // No temporary is left beside it.
        std::vector<std::string> expected = {"Content.pac"};
        // A plain exists would follow a dangling link and report false, although the folder
        // listing still contains its name. Appending keeps the sorted order, since capital C comes
        // before small n.
        if (fs::exists(fs::symlink_status(Game() / "notes.txt"))) expected.push_back("notes.txt");
        EXPECT_EQ(Names(Game()), expected);
        fs::remove_all(target);
    }
}

// The whole name decides: "Script.pac.txt" has .pac in the middle and "pac" lacks the dot, so
// neither belongs to the game, while "Other.pac" does by its ending alone.
TEST(GameFileNames, ArchivesAndArchiveSlotsAreTheGamesOwnWhateverTheirCase) {
    struct Row {
        const char* name;
        bool game;
    } rows[] = {{"Script.pac", true}, {"script.PAC", true}, {"Other.pac", true}, {"Movie", true},
                {"se", true},         {"notes.txt", false}, {"Script.pac.txt", false}, {"pac", false}};
    for (const Row& row : rows) EXPECT_EQ(IsGameFileName(row.name), row.game) << row.name;
}

TEST_F(HostileContentTest, AMovieNamedAfterThePlayersFilesPlaysFromItsOwnCopyAndLeavesThemAlone) {
    // Both fakes are in place before the first movie is created and last until after the object
    // manager is deleted.
    platform::ScopedFakeClock clock;
    platform::FakeMovies movies;
    g_pObjectManager = new CObjectManager();
    for (const char* name : {"Save001.dat", "Script.dat", "Config.dat"}) {
        SCOPED_TRACE(name);
        // The fake is shared by all three rounds, so clearing it lets the count of one "open" call
        // refer to this round's movie.
        movies.calls.clear();
        bool copyHeldTheEntry = false;
        auto* movie = new CMovie(name, 100, 0);
        ASSERT_FALSE(movie->IsDead());
        g_pObjectManager->Add(movie);
        ASSERT_EQ(movies.Calls("open").size(), 1u);
        const std::string path = movies.Calls("open")[0].path;
        // Searching backwards from position 0 can match only at the start, so this checks the
        // prefix. A copy whose name begins with Movie cannot collide with the three player files.
        EXPECT_EQ(path.rfind(g_userFolder + "Save\\Movie", 0), 0u) << path;
        // The offset of 5 skips "Save" and its backslash, leaving the bare file name to join to
        // the host path. The copy has to be read before the movie is killed, because it must be
        // gone afterwards.
        copyHeldTheEntry = ReadAll(SaveFolder() / path.substr(g_userFolder.size() + 5)) == std::string("entry ") + name;
        EXPECT_TRUE(copyHeldTheEntry);
        ExpectPlayerFilesUntouched();
        movie->Kill();
        g_pObjectManager->DeleteKilled();
        ExpectPlayerFilesUntouched();
        // The listing equals the three original names once the killed movie has been deleted, so
        // no copy remains for the next round.
        EXPECT_EQ(Names(SaveFolder()), (std::vector<std::string>{"Config.dat", "Save001.dat", "Script.dat"}));
    }
    delete g_pObjectManager;
    g_pObjectManager = nullptr;
}

}  // namespace
