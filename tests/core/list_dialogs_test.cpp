/*
 * Runs the font dialog and the import list over a fake list dialog that plays queued actions. A
 * test queues clicks or buttons, calls DoModal, then checks the returned value and the request the
 * fake recorded in its shown list. The font dialog reads and writes the font name in
 * g_userSettings, while the import list only returns a row number or -1. Actions must be queued
 * before DoModal, because the call consumes them until the dialog ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/font_dialog.h"
#include "core/inport_dialog.h"
#include "core/user_settings.h"
#include "platform/fake/fake_list_dialogs.h"
#include "platform/fake/fake_message_boxes.h"
#include "platform/text_encoding.h"

namespace {

using platform::ListDialogEnd;
using platform::Utf8ToCp932;

std::string FontSetting() { return g_userSettings.GetFontName().data(); }

class FontDialogTest : public ::testing::Test {
protected:
    // The settings are a global, so each test puts them back and leaves no face behind for the
    // next one.
    void SetUp() override { saved_ = g_userSettings; }
    void TearDown() override { g_userSettings = saved_; }

    void SetFont(const std::string& face) { g_userSettings.SetFontName(face.data(), face.size()); }

    // The face at index 1 is a prefix of the one at index 4, so a comparison by prefix would
    // confuse them.
    const std::vector<std::string> faces_ = {Utf8ToCp932("IPAゴシック"), Utf8ToCp932("ＭＳ ゴシック"),
                                             Utf8ToCp932("ＭＳ 明朝"), "VL Gothic", Utf8ToCp932("ＭＳ ゴシック2")};
    UserSettings saved_;
    platform::ScopedFakeListDialogs lists_;
};

// The current face is selected only by its exact name: same bytes, same
// length. The list asks for each row in its own face at the list size.
TEST_F(FontDialogTest, PreselectsTheCurrentFaceByItsExactName) {
    struct Case {
        const char* name;
        std::string setting;
        int32_t preselected;
    };
    // The preselected value is an index into faces_, or -1 for no selection. A case difference is
    // enough to miss: "vl gothic" does not find "VL Gothic".
    const Case cases[] = {
        {"exact", Utf8ToCp932("ＭＳ ゴシック"), 1},
        {"the last", Utf8ToCp932("ＭＳ ゴシック2"), 4},
        {"a prefix of a face", Utf8ToCp932("ＭＳ ゴ"), -1},
        {"another case", "vl gothic", -1},
        {"not installed", Utf8ToCp932("メイリオ"), -1},
        {"empty", "", -1},
    };
    // One dialog serves all cases although the setting changes between them, so DoModal has to
    // look the current face up at each call and not in the constructor.
    const CFontDialog dialog(faces_, Utf8ToCp932("IPAゴシック"), 24, 12);
    for (const Case& c : cases) {
        SetFont(c.setting);
        lists_->CancelList();
        EXPECT_EQ(dialog.DoModal(), CFontDialog::kIdCancel) << c.name;
        ASSERT_FALSE(lists_->shown.empty());
        EXPECT_EQ(lists_->shown.back().request.preselected, c.preselected) << c.name;
        // The first check is what the dialog asked for, this one is the row selected when the list
        // ended. They agree because Cancel came without a click.
        EXPECT_EQ(lists_->shown.back().selected, c.preselected) << c.name;
    }
    const platform::ListDialogRequest& request = lists_->shown.back().request;
    EXPECT_EQ(platform::Cp932ToUtf8(request.caption), "フォント選択");
    ASSERT_EQ(request.columns.size(), 1u);
    EXPECT_EQ(request.columns[0].title, "");
    EXPECT_EQ(request.columns[0].width, platform::kFillColumn);
    ASSERT_EQ(request.rows.size(), faces_.size());
    // One column means one cell per row, in the order of the faces passed in.
    for (size_t i = 0; i < faces_.size(); ++i) EXPECT_EQ(request.rows[i], std::vector<std::string>{faces_[i]});
    EXPECT_EQ(request.rowFaces, faces_);
    EXPECT_EQ(request.font.face, Utf8ToCp932("IPAゴシック"));
    EXPECT_EQ(request.font.height, 24);
    EXPECT_EQ(request.font.width, 12);
    // Without a message, OK with no row selected simply closes the list. The import dialog below
    // behaves differently.
    EXPECT_TRUE(request.noSelectionMessage.empty());
}

// OK and a double click take the row; Cancel never changes the setting,
// whatever was clicked first; OK with nothing selected ends without a change.
TEST_F(FontDialogTest, OkAndDoubleClickTakeTheFaceCancelLeavesIt) {
    const CFontDialog dialog(faces_, "", 0, 0);
    struct Case {
        const char* name;
        std::vector<platform::FakeListDialogs::Action> actions;
        int32_t result;
        std::string setting;
    };
    using A = platform::FakeListDialogs::Action;
    using K = A::Kind;
    const std::string before = Utf8ToCp932("ＭＳ 明朝");
    // A double click returns kIdList and OK returns kIdOk, but both store the face. An empty
    // action list stands for the close box, because the fake ends with Cancel when it has nothing
    // left to play.
    const Case cases[] = {
        {"OK on a row", {{K::Select, 3}, {K::Ok}}, CFontDialog::kIdOk, "VL Gothic"},
        {"OK on the preselected row", {{K::Ok}}, CFontDialog::kIdOk, before},
        {"double click", {{K::DoubleClick, 0}}, CFontDialog::kIdList, faces_[0]},
        {"rows clicked, then Cancel", {{K::Select, 0}, {K::Select, 4}, {K::Cancel}}, CFontDialog::kIdCancel, before},
        {"arrows, then Cancel", {{K::Key, -1, platform::ListKey::Down}, {K::Cancel}}, CFontDialog::kIdCancel, before},
        {"OK without a selection", {{K::Select, -1}, {K::Ok}}, CFontDialog::kIdOk, before},
        {"the close box", {}, CFontDialog::kIdCancel, before},
    };
    for (const Case& c : cases) {
        // The setting is reset for each case, since the cases that accept a row overwrite it.
        SetFont(before);
        lists_->actions.assign(c.actions.begin(), c.actions.end());
        EXPECT_EQ(dialog.DoModal(), c.result) << c.name;
        EXPECT_EQ(FontSetting(), c.setting) << c.name;
        // Leftover actions would mean that the dialog ended before the script did.
        EXPECT_TRUE(lists_->actions.empty()) << c.name;
    }
    // No text size row: the dialog's own font.
    EXPECT_TRUE(lists_->shown.back().request.font.face.empty());
}

// A face the player's setting does not know selects nothing, and OK then
// keeps the setting as it was.
TEST_F(FontDialogTest, AFaceNotInstalledSelectsNothingAndOkKeepsIt) {
    const std::string missing = Utf8ToCp932("メイリオ");
    SetFont(missing);
    lists_->PressOk();
    EXPECT_EQ(CFontDialog(faces_, "", 24, 12).DoModal(), CFontDialog::kIdOk);
    // There was no row to store, so OK must not replace the unknown face with an empty or a first
    // one.
    EXPECT_EQ(lists_->shown.back().selected, -1);
    EXPECT_EQ(FontSetting(), missing);
    // No faces at all: an empty list, the same.
    lists_->PressOk();
    EXPECT_EQ(CFontDialog({}, "", 24, 12).DoModal(), CFontDialog::kIdOk);
    EXPECT_EQ(FontSetting(), missing);
}

TEST(InportDialog, ListsTitlesAndDatesAndAsksForAChoiceOnOk) {
    platform::ScopedFakeListDialogs lists;
    platform::ScopedFakeMessageBoxes boxes;
    CInportDialog dialog;
    const std::string other = Utf8ToCp932("別のゲーム");
    dialog.AddEntry("Other", "2024/01/02 03:04:05");
    dialog.AddEntry(other, "2023/12/31 23:59:59");
    // An entry with an empty title still takes a row, so the row numbers keep matching the order
    // of the AddEntry calls.
    dialog.AddEntry("", "2000/01/01 00:00:00");

    // The first OK has no row selected and brings up the message box; then row 1 is chosen in the
    // same list. That is why a single list is recorded for two scripted steps.
    lists->OkWithoutSelection();
    lists->ChooseRow(1);
    EXPECT_EQ(dialog.DoModal(), 1);
    ASSERT_EQ(lists->shown.size(), 1u);
    const platform::ListDialogRequest& request = lists->shown[0].request;
    EXPECT_EQ(platform::Cp932ToUtf8(request.caption), "設定ファイル選択");
    ASSERT_EQ(request.columns.size(), 2u);
    EXPECT_EQ(platform::Cp932ToUtf8(request.columns[0].title), "タイトル");
    EXPECT_EQ(request.columns[0].width, platform::kFillColumn);
    EXPECT_EQ(platform::Cp932ToUtf8(request.columns[1].title), "更新日");
    EXPECT_EQ(request.columns[1].width, 140);
    EXPECT_EQ(request.rows, (std::vector<std::vector<std::string>>{{"Other", "2024/01/02 03:04:05"},
                                                                    {other, "2023/12/31 23:59:59"},
                                                                    {"", "2000/01/01 00:00:00"}}));
    EXPECT_EQ(request.preselected, -1);
    EXPECT_TRUE(request.ownedByMainWindow);
    // OK without a row: the box, and the list stays open for the choice.
    EXPECT_EQ(lists->shown[0].messages, 1);
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_EQ(platform::Cp932ToUtf8(boxes->shown[0].text), "インポートするゲームを選択して下さい");
    EXPECT_EQ(boxes->shown[0].caption, "");
    EXPECT_EQ(boxes->shown[0].buttons, platform::MessageBoxButtons::Ok);

    struct Case {
        const char* name;
        std::vector<platform::FakeListDialogs::Action> actions;
        int32_t result;
    };
    using K = platform::FakeListDialogs::Action::Kind;
    // The result is the row only when the list is accepted. In the last case OK shows the message
    // and keeps the list open, the script runs out, and the close box gives -1.
    const Case cases[] = {
        {"Cancel", {{K::Cancel}}, -1},
        {"a row, then Cancel", {{K::Select, 2}, {K::Cancel}}, -1},
        {"double click", {{K::DoubleClick, 2}}, 2},
        {"OK on the first row", {{K::Select, 0}, {K::Ok}}, 0},
        {"the close box after OK without a row", {{K::Ok}}, -1},
    };
    for (const Case& c : cases) {
        // The same dialog object is shown again for each case, and its three entries stay in it
        // between calls.
        lists->actions.assign(c.actions.begin(), c.actions.end());
        EXPECT_EQ(dialog.DoModal(), c.result) << c.name;
    }
    // With no entries and nothing scripted the answer is -1 too.
    EXPECT_EQ(CInportDialog().DoModal(), -1);
}

}  // namespace
