/*
 * Checks how OpenArchives fills g_pPack from the pac files in the current folder, guided by the
 * names in g_gameDef. One table-driven test takes archives away, scripts the message box answers
 * and looks entries up by name to see how far the opening got. A second test puts the same entry
 * into two archives to see which one is found. The current folder, the definition and the pack are
 * process-wide, so the fixture sets the first two before a test, then closes the pack and restores
 * the folder after it.
 */
#include "core/archive_opening.h"

#include <gtest/gtest.h>

#include "core/game_definition.h"
#include "core/pack.h"
#include "platform/fake/fake_message_boxes.h"
#include "platform/folders.h"
#include "platform/host_path.h"
#include "support/scoped_temp_folder.h"
#include "tools/common/pac_writer.h"

namespace {

using Answer = platform::MessageBoxResult;

// Runs in a fresh game folder that holds the archives a row asks for, each
// with one entry named after it.
class ArchiveOpeningTest : public ::testing::Test {
protected:
    // OpenArchives takes no path, so changing the current folder is what points it at the
    // temporary one.
    void SetUp() override {
        previous_ = platform::GetCurrentFolder();
        ASSERT_TRUE(platform::SetCurrentFolder(folder_.EnginePath()));
        g_gameDef = GameDefinition{};
        g_gameDef.Title = "Game";
        g_gameDef.MissingArchiveText = "Insert the disc";
        for (int i = 0; i < 8; ++i) g_gameDef.ExtraArchives[i] = "Extra" + std::to_string(i);
    }
    // Runs while folder_ still exists, as members are destroyed only after TearDown; the archives
    // are closed before their files are deleted.
    void TearDown() override {
        CloseArchives();
        platform::SetCurrentFolder(previous_);
    }
    // A failed ASSERT leaves only this helper, not the calling test, which then goes on without
    // the archive.
    void MakeArchive(const std::string& kind, const std::string& entry) {
        CPacWriter writer;
        ASSERT_TRUE(writer.Add(entry, {'x'}));
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(writer.Build(PackMethod::Zlib, CHuffmanEncoder::Tree::Identity, bytes));
        folder_.WriteFile(kind + ".pac", std::string(bytes.begin(), bytes.end()));
    }
    ScopedTempFolder folder_;
    std::string previous_;
    platform::ScopedFakeMessageBoxes boxes_;
};

const std::vector<std::string> kStandard = {"Config", "System", "Script", "Voice", "Stand", "Face",
                                            "Thumbnail", "Bgm", "Visual", "Movie", "Se"};

TEST_F(ArchiveOpeningTest, OpensTheListAndAsksForMissingRequiredArchives) {
    struct Row {
        const char* name;
        std::vector<std::string> missing;
        bool movieFolder;
        bool settingsOnly;
        // An empty name in the last slot gates the whole list: the row expects success without a
        // box, yet neither Config nor Extra0 opened.
        bool emptyExtra7;
        // Used up in order, one for each box. With Script missing, Ok leads to a second try and a
        // second box, and Cancel there ends the opening with false.
        std::vector<Answer> answers;
        bool result;
        size_t boxes;
        std::vector<std::string> found, absent;
    };
    const Row rows[] = {
        {"everything there", {}, false, false, false, {}, true, 0, {"se.bin", "extra0.bin", "extra7.bin"}, {}},
        {"optional Face, Thumbnail and extras missing", {"Face", "Thumbnail", "Extra3"}, false, false, false, {},
         true, 0, {"se.bin", "extra4.bin"}, {"face.bin", "extra3.bin"}},
        {"missing Script: OK retries, Cancel ends", {"Script"}, false, false, false, {Answer::Ok, Answer::Cancel},
         false, 2, {"config.bin", "system.bin"}, {"voice.bin"}},
        {"settings-only start stops after Script", {"Voice", "Stand", "Bgm", "Visual", "Se"}, false, true, false, {},
         true, 0, {"script.bin"}, {"face.bin"}},
        {"a Movie folder stands in for Movie.pac", {"Movie"}, true, false, false, {}, true, 0, {"op.mpg", "se.bin"},
         {"movie.bin"}},
        {"an empty extra name #7 opens nothing", {}, false, false, true, {}, true, 0, {}, {"config.bin", "extra0.bin"}},
    };
    // Rows share one folder and never call CloseArchives between them, so an absent name also
    // requires a fresh pack: face.bin, opened by the first row, must be gone in the second.
    for (const Row& row : rows) {
        for (const std::string& kind : kStandard) std::filesystem::remove(folder_.Path() / (kind + ".pac"));
        for (int i = 0; i < 8; ++i) MakeArchive("Extra" + std::to_string(i), "Extra" + std::to_string(i) + ".bin");
        for (const std::string& kind : kStandard) MakeArchive(kind, kind + ".bin");
        // Has to follow the loops above, which would make the missing archives again.
        for (const std::string& kind : row.missing) std::filesystem::remove(folder_.Path() / (kind + ".pac"));
        if (row.movieFolder) folder_.WriteFile("Movie/Op.mpg", "movie");
        g_gameDef.ExtraArchives[7] = row.emptyExtra7 ? "" : "Extra7";
        boxes_->shown.clear();
        boxes_->answers.assign(row.answers.begin(), row.answers.end());

        EXPECT_EQ(OpenArchives(row.settingsOnly), row.result) << row.name;
        // A cancelled opening leaves a pack too, holding what was opened before the cancel.
        ASSERT_NE(g_pPack, nullptr) << row.name;
        ASSERT_EQ(boxes_->shown.size(), row.boxes) << row.name;
        for (const auto& box : boxes_->shown) {
            EXPECT_EQ(box.text, "Insert the disc") << row.name;
            EXPECT_EQ(box.caption, "Game") << row.name;
            EXPECT_EQ(box.buttons, platform::MessageBoxButtons::OkCancel) << row.name;
            EXPECT_EQ(box.icon, platform::MessageBoxIcon::Warning) << row.name;
        }
        for (const std::string& name : row.found) EXPECT_NE(g_pPack->Find(name), nullptr) << row.name << " " << name;
        for (const std::string& name : row.absent) EXPECT_EQ(g_pPack->Find(name), nullptr) << row.name << " " << name;
        std::filesystem::remove_all(folder_.Path() / "Movie");
    }
}

TEST_F(ArchiveOpeningTest, ExtraArchivesWinOverStandardOnes) {
    for (const std::string& kind : kStandard) MakeArchive(kind, kind + ".bin");
    // Extra2.pac and System.pac both hold System.bin, so the path of the entry found tells which
    // archive won.
    for (int i = 0; i < 8; ++i) MakeArchive("Extra" + std::to_string(i), i == 2 ? "System.bin" : "x" + std::to_string(i));
    ASSERT_TRUE(OpenArchives(false));
    const ResourceEntry* entry = g_pPack->Find("system.bin");
    ASSERT_NE(entry, nullptr);
    EXPECT_NE(entry->path.find("Extra2.pac"), std::string::npos);

    std::string exported = folder_.EnginePath() + "\\out.bin";
    EXPECT_TRUE(ExportResource(exported, "System.bin"));
    EXPECT_FALSE(ExportResource(exported, "none.bin"));
}

}  // namespace
