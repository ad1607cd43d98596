// What the real program says when a start goes wrong, and how it ends: the
// box keeps the game's own words, the log beside it names the folder or the
// file as the player knows it and what is wrong with it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "sample_game.h"
#include "support/scoped_temp_folder.h"

namespace {

namespace fs = std::filesystem;

std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Write(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

const fs::path kTools = fs::path(VEMRA_BINARY_DIR) / "tools";

// The box line of the definition that cannot be read, whatever the cause.
constexpr const char* kNoDefinitionBox = "[message] エラー: 設定ファイルの読み込みに失敗しました。 [OK] -> OK";

class ProgramMessagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The work folder as the program sees it, links resolved.
        work_ = fs::canonical(temp_.Path());
        std::error_code error;
        fs::copy(fs::path(VEMRA_BINARY_DIR) / "game", work_ / "game", fs::copy_options::recursive, error);
        ASSERT_FALSE(error) << "the demo_game target builds the sample game";
        ASSERT_TRUE(GiveOwnClassName(work_ / "game", "VemraMessages"));
    }

    static int Tool(const std::string& arguments) {
        return std::system((Quoted(kTools / arguments.substr(0, arguments.find(' '))) +
                            arguments.substr(arguments.find(' ')) + " > /dev/null 2>&1")
                               .c_str());
    }

    // A copy of the game to damage.
    fs::path CopyOfTheGame(const std::string& name) const {
        const fs::path copy = work_ / name;
        fs::copy(work_ / "game", copy, fs::copy_options::recursive);
        return copy;
    }

    // An archive of the files of `folder`.
    static bool Pack(const fs::path& folder, const fs::path& archive) {
        return Tool("vemra-pac pack " + Quoted(folder) + " " + Quoted(archive)) == 0;
    }

    // Runs the real program from the work folder, unattended unless the
    // arguments make it a person's start; the log is the standard error and
    // output together.
    int Run(const std::string& args, const std::string& tag, std::string& log) {
        const fs::path documents = work_ / ("documents-" + tag), logFile = work_ / (tag + ".log");
        fs::create_directories(documents);
        const std::string command = "cd " + Quoted(work_) + " && VEMRA_DOCUMENTS_DIR=" + Quoted(documents) +
                                    " timeout 60 " + Quoted(fs::path(VEMRA_BINARY_DIR) / "vemra") + " " + args +
                                    " > " + Quoted(logFile) + " 2>&1; echo $? > " + Quoted(work_ / "code.txt");
        EXPECT_EQ(std::system(command.c_str()), 0);
        int code = -1;
        std::ifstream(work_ / "code.txt") >> code;
        log = ReadAll(logFile);
        return code;
    }

    ScopedTempFolder temp_;
    fs::path work_;
};

TEST_F(ProgramMessagesTest, EachFailedStartSaysWhatIsMissingAndWhere) {
    const std::string w = work_.string();
    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::string args;
        int code;
        std::vector<std::string> lines;  // in the log, in this order
    };
    const std::vector<Case> cases = {
        {"no such folder", [] {}, "--game=nowhere --frames=60", 1,
         {"[start] the game folder " + w + "/nowhere does not exist\n", kNoDefinitionBox}},
        {"a file, not a folder", [&] { Write(work_ / "notes.txt", "x"); }, "--game=notes.txt --frames=60", 1,
         {"[start] the game folder " + w + "/notes.txt is not a folder\n", kNoDefinitionBox}},
        {"an empty folder", [&] { fs::create_directory(work_ / "empty"); }, "--game=empty/ --frames=60", 1,
         {"[start] the game folder " + w + "/empty is empty; a game's definition is its Config.pac\n",
          kNoDefinitionBox}},
        {"a folder of something else",
         [&] {
             fs::create_directory(work_ / "photos");
             Write(work_ / "photos" / "a.png", "x");
         },
         "--game=photos --frames=60", 1,
         {"[start] the game folder " + w + "/photos holds no Config.pac; a game's definition is its Config.pac\n",
          kNoDefinitionBox}},
        {"a damaged definition", [&] { Write(CopyOfTheGame("damaged") / "Config.pac", "PAC and no more"); },
         "--game=damaged --frames=60", 1,
         {"[start] " + w + "/damaged/Config.pac is damaged: it is not an archive this program can read\n",
          kNoDefinitionBox}},
        {"an archive without the definition",
         [&] {
             const fs::path game = CopyOfTheGame("nodefinition");
             fs::create_directory(work_ / "other");
             Write(work_ / "other" / "Other.dat", "x");
             ASSERT_TRUE(Pack(work_ / "other", game / "Config.pac"));
         },
         "--game=nodefinition --frames=60", 1,
         {"[start] " + w + "/nodefinition/Config.pac holds no System.dat, the game's definition\n",
          kNoDefinitionBox}},
        // The box of a missing archive has the game's words, and its two
        // lines are two lines of the log; the log names the archive.
        {"a missing archive", [&] { fs::remove(CopyOfTheGame("noscript") / "Script.pac"); },
         "--game=noscript --frames=60", 1,
         {"[archive] " + w + "/noscript/Script.pac is missing (and no volume labelled VEMRA_DEMO is mounted)\n",
          "[message] ヴェムラ・デモ: ゲームのデータが見つかりません。\n    ディスクを入れて OK を押してください。 "
          "[OK] [Cancel] -> Cancel\n"}},
        {"a damaged archive", [&] { Write(CopyOfTheGame("badse") / "Se.pac", "PAC but broken"); },
         "--game=badse --frames=60", 1,
         {"[archive] " + w + "/badse/Se.pac is damaged: it is not an archive this program can read\n",
          "[message] ヴェムラ・デモ: ゲームのデータが見つかりません。\n"}},
        // Faces are not needed to play; a broken archive of them is said
        // and the game goes on.
        {"a damaged optional archive", [&] { Write(CopyOfTheGame("badface") / "Face.pac", "not at all"); },
         "--game=badface --frames=60", 0,
         {"[archive] " + w +
          "/badface/Face.pac is damaged: it is not an archive this program can read; the game goes on without "
          "it\n"}},
        // The installer's question is two lines in its box and in the log.
        {"a question of two lines", [] {}, "--game=game --frames=60 -c", 0,
         {"[message] ヴェムラ・デモ: インストール中にゲームの環境設定が可能です\n"
          "    コンフィグメニューを開きますか？ [Yes] [No] -> No\n"}},
        {"a capture folder that cannot be made", [] {}, "--game=game --frames=60 --capture=notes.txt/frames", 1,
         {"[frames] cannot make the capture folder " + w + "/notes.txt/frames\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        std::string log;
        EXPECT_EQ(Run(c.args, c.name, log), c.code) << log;
        size_t from = 0;
        for (const std::string& line : c.lines) {
            const size_t at = log.find(line, from);
            EXPECT_NE(at, std::string::npos) << "wanted: " << line << "\nlog:\n" << log;
            if (at != std::string::npos) from = at + line.size();
        }
        EXPECT_EQ(log.find("\\n"), std::string::npos) << "a line break written out\n" << log;
    }
}

// A game that ends itself before the frames asked for were played was
// played: the run ends there, successfully, and says at which frame, and
// the sound it made is written all the same.
TEST_F(ProgramMessagesTest, AGameThatEndsItselfEndsTheRunWithoutFailing) {
    const fs::path game = CopyOfTheGame("short");
    fs::create_directory(work_ / "script");
    // Half a second of waiting, then the game's own exit.
    Write(work_ / "main.vss", "bank 0 start\n    PageWait(50, 2)\n    ExitGame(0)\n");
    ASSERT_EQ(Tool("vemra-script assemble " + Quoted(work_ / "main.vss") + " -o " +
                   Quoted(work_ / "script" / "main.bin")),
              0);
    ASSERT_TRUE(Pack(work_ / "script", game / "Script.pac"));
    std::string log;
    ASSERT_EQ(Run("--game=short --frames=600 --capture=frames --capture-at=10,100,600", "short", log), 0) << log;
    EXPECT_NE(log.find("[frames] the game ended itself at frame 31 of 600; 2 captures of later frames were not "
                       "written\n"),
              std::string::npos)
        << log;
    EXPECT_TRUE(fs::is_regular_file(work_ / "frames" / "frame-000010.png"));
    EXPECT_FALSE(fs::exists(work_ / "frames" / "frame-000100.png"));
    EXPECT_GT(fs::file_size(work_ / "frames" / "audio.wav"), 44u) << "half a second of sound";
}

}  // namespace
