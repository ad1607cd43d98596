// The save comment's editor: typing, the limit kept at whole characters,
// the keys, the clipboard, the text a commit stores, and the editor over a
// slot that Enter commits and Escape or a lost focus close.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "core/game_definition.h"
#include "core/player_settings.h"
#include "platform/fake/fake_clipboard.h"
#include "platform/text_encoding.h"
#include "script/field_text.h"
#include "script/save_file.h"
#include "script/save_header.h"
#include "sysui/dialogs/save_comment_editor.h"
#include "sysui/dialogs/save_edit_box.h"
#include "sysui/menus/save_menu.h"
#include "sysui/system_ui.h"
#include "../script/script_world.h"

namespace {

namespace vk = platform::vk;
using Outcome = CSaveCommentEditor::Outcome;
constexpr uint32_t kA = 0x41, kC = 0x43, kV = 0x56, kHome = 0x24, kDelete = 0x2E;

std::string Sj(const char* utf8) { return platform::Utf8ToCp932(utf8); }

// One step: typed text (UTF-8, made code page 932) or a key.
struct Step {
    std::string typed;
    uint32_t key = 0;
    bool shift = false, control = false;
};
Step Type(const char* utf8) { return {Sj(utf8)}; }
Step Key(uint32_t key, bool shift = false, bool control = false) { return {"", key, shift, control}; }

TEST(SaveCommentEditorTest, EditsWithinTheLimitAtWholeCharacters) {
    struct Case {
        const char* name;
        const char* start;
        size_t limit;
        std::vector<Step> steps;
        const char* text;
        Outcome last;
    };
    const Case cases[] = {
        {"typing replaces the selected start", "old", 10, {Type("new")}, "new", Outcome::None},
        {"typing past the limit keeps what fits", "", 5, {Type("abcdefg")}, "abcde", Outcome::None},
        {"a double-byte character at the limit stays out", "", 5, {Type("abcd"), Type("あ")}, "abcd", Outcome::None},
        {"a double-byte character just fits", "", 6, {Type("abcd"), Type("あ")}, "abcdあ", Outcome::None},
        {"a start longer than the limit is cut whole", "ああ", 3, {Key(kHome)}, "あ", Outcome::None},
        {"backspace takes a whole double-byte character", "", 8, {Type("aあ"), Key(vk::kBack)}, "a",
         Outcome::None},
        {"delete at the caret", "", 8, {Type("abc"), Key(kHome), Key(kDelete)}, "bc", Outcome::None},
        {"left steps over a double-byte character", "", 8, {Type("あい"), Key(vk::kLeft), Type("x")}, "あxい",
         Outcome::None},
        {"shift selects, typing replaces", "", 8, {Type("abc"), Key(vk::kLeft, true), Key(vk::kLeft, true), Type("z")},
         "az", Outcome::None},
        {"line breaks are not typed", "", 8, {Type("a\nb\tc")}, "abc", Outcome::None},
        {"at signs are typed as they are", "", 8, {Type("a@b")}, "a@b", Outcome::None},
        {"enter commits", "kept", 8, {Key(vk::kReturn)}, "kept", Outcome::Commit},
        {"escape cancels", "kept", 8, {Type("x"), Key(vk::kEscape)}, "x", Outcome::Cancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSaveCommentEditor e;
        e.Start(Sj(c.start), c.limit);
        Outcome last = Outcome::None;
        for (const Step& s : c.steps) {
            if (s.key != 0) {
                last = e.Key(s.key, s.shift, s.control);
            } else {
                e.Type(s.typed);
            }
        }
        EXPECT_EQ(platform::Cp932ToUtf8(e.Text()), c.text);
        EXPECT_EQ(last, c.last);
        EXPECT_LE(e.Text().size(), c.limit);
    }
}

TEST(SaveCommentEditorTest, CopiesAndPastesThroughTheClipboardDroppingWhatHasNoForm) {
    platform::ScopedFakeClipboard clipboard;
    CSaveCommentEditor e;
    e.Start(Sj("あいう"), 12);
    e.Key(kC, false, true);
    EXPECT_EQ(clipboard->utf8, "あいう");
    // Text another program copied: the emoji and the accented letter have
    // no code page 932 form and are left out.
    clipboard->utf8 = "a😀bé漢";
    e.Key(kA, false, true);
    e.Key(kV, false, true);
    EXPECT_EQ(platform::Cp932ToUtf8(e.Text()), "ab漢");
    // A paste longer than the room left is cut at a whole character.
    clipboard->utf8 = "ああああああ";
    e.Key(kV, false, true);
    EXPECT_EQ(platform::Cp932ToUtf8(e.Text()), "ab漢ああああ");
}

TEST(SaveCommentEditorTest, TheComposingTextHoldsTheKeys) {
    CSaveCommentEditor e;
    e.Start("", 8);
    e.Compose(Sj("か"), 1);
    EXPECT_EQ(e.Key(vk::kReturn, false, false), Outcome::None) << "enter ends the composition, not the editor";
    e.Type(Sj("可"));
    EXPECT_TRUE(e.Composition().empty());
    EXPECT_EQ(e.Key(vk::kReturn, false, false), Outcome::Commit);
}

TEST(SaveCommentEditorTest, TheStoredTextDoublesAtSignsAndIsCutWhole) {
    struct Case {
        const char* name;
        std::string typed;
        size_t limit;
        std::string stored;
    };
    const Case cases[] = {
        {"plain text stays", "abc", 16, "abc"},
        {"every at sign is doubled", "a@b@", 16, "a@@b@@"},
        {"never cut between the two at signs", "abc@", 4, "abc"},
        {"the doubled pair fits whole", "ab@", 4, "ab@@"},
        {"a double-byte character is never halved", "ab" + Sj("あ"), 3, "ab"},
        {"a trail byte 0x40 is no at sign", Sj("　"), 2, Sj("　")},
        {"1023 bytes at most", std::string(600, '@'), 1023, std::string(1022, '@')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CSaveMenu::StoredComment(c.typed, c.limit), c.stored);
    }
}

// The editor over a slot of the list: Enter rewrites the save's display
// text, Escape and the window's lost focus close it with the file as it was.
class SaveEditBoxTest : public ScriptWorld {
protected:
    void SetUp() override {
        ScriptWorld::SetUp();
        UseUserFolder();
        savedDefinition_ = g_gameDef;
        g_gameDef.SaveSlotCount = 2;
        g_gameDef.SaveTextLength = 20;
        g_systemUi = SystemUiState{};
        g_systemUi.SystemMenuType = SystemMenu::SaveList;
        ASSERT_TRUE(g_pMain->WriteSave(0));
        slot_ = new CSaveMenu(0);
        g_systemUi.SaveSlotHandles[0] = g_pObjectManager->Add(slot_);
    }
    void TearDown() override {
        CloseSaveCommentBox();
        g_systemUi = SystemUiState{};
        ScriptWorld::TearDown();
    }
    std::string Stored() {
        SaveHeader h{};
        EXPECT_EQ(ReadSaveHeader(0, &h, nullptr, nullptr), 1);
        return std::string(FieldText(h.DisplayText));
    }
    void Press(uint32_t key) { SaveEditKeyDown(platform::KeyMessage{key, 0, false}); }

    CSaveMenu* slot_ = nullptr;
};

TEST_F(SaveEditBoxTest, EnterCommitsEscapeAndFocusLossDoNot) {
    const std::string before = Stored();
    slot_->EditComment();
    ASSERT_TRUE(IsSaveCommentBoxOpen());
    SaveEditText(Sj("メモ@1"));
    Press(vk::kEscape);
    EXPECT_FALSE(IsSaveCommentBoxOpen());
    EXPECT_EQ(Stored(), before);

    slot_->EditComment();
    SaveEditText(Sj("メモ@1"));
    CMainWindow window;
    window.OnKillFocus();
    EXPECT_FALSE(IsSaveCommentBoxOpen());
    EXPECT_EQ(Stored(), before);

    slot_->EditComment();
    SaveEditText(Sj("メモ@1"));
    Press(vk::kReturn);
    EXPECT_FALSE(IsSaveCommentBoxOpen());
    EXPECT_EQ(Stored(), Sj("メモ@@1"));
    // Opened again, the editor shows "@" once.
    slot_->EditComment();
    EXPECT_EQ(OpenSaveEditBox()->Editor().Text(), Sj("メモ@1"));
}

// A comment holding a glyph of the game's extra font ("@g" and two bytes)
// has no plain-text form: closing the editor with the text as it was given
// leaves the save alone instead of storing the glyph as plain text.
TEST_F(SaveEditBoxTest, EnterWithTheTextUnchangedLeavesTheSaveAsItWas) {
    const std::string withGlyph = Sj("旅の@gAB途中");
    ASSERT_TRUE(RewriteSaveText(0, withGlyph));
    slot_->LoadDisplay(0);
    slot_->EditComment();
    ASSERT_TRUE(IsSaveCommentBoxOpen());
    Press(vk::kReturn);
    EXPECT_FALSE(IsSaveCommentBoxOpen());
    EXPECT_EQ(Stored(), withGlyph);
}

}  // namespace
