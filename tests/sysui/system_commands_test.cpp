// The system commands: each button's command with its refusals and its
// outcome sound, the save list's slots by its edit mode, the groups and
// kinds, and the right and middle buttons on the slots.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/font_choice.h"
#include "app/main.h"
#include "confirm_world.h"
#include "core/definition_tables.h"
#include "core/input_bits.h"
#include "core/user_vectors.h"
#include "script/field_text.h"
#include "script/rewind_history.h"
#include "script/save_files.h"
#include "sysui/dialogs/check_window.h"
#include "sysui/dialogs/message_box.h"
#include "sysui/overlays/mascot.h"
#include "sysui/widgets/scroll_bar.h"
#include "text/backlog.h"
#include "text/backlog_manager.h"

namespace {

using Id = SystemButtonId;
using P = PadButtonBits;

// A button that counts what the system asks of it.
class CWatchedButton : public CButton {
public:
    // The disabled state is fixed at construction, so a test uses one instance for the allowed
    // case and another for the refused one.
    CWatchedButton(int32_t kind, bool disabled) : CButton(kind, SystemMode::Play, kEveryWait), disabled_(disabled) {}
    bool IsDisabled() const override { return disabled_; }
    // Counts without calling the base, so a test sees whether the system asked for the reaction
    // and gets none of the base's own effects.
    void Activate() override { ++activations; }
    int activations = 0;

private:
    bool disabled_;
};

// Adds the usual cycle of these tests to ConfirmWorld: Press runs a command and returns its
// sounds, Asked reads the question it opened, and CloseQuestion clears that away for the next row.
class SystemCommandsTest : public ConfirmWorld {
protected:
    void SetUp() override {
        // Runs before the lines below, so that their mode, wait and limits are the ones a test
        // starts with.
        ConfirmWorld::SetUp();
        main_.Mode = SystemMode::Play;
        main_.SetWait(WaitState::Click);
        g_gameDef.SaveSlotCount = 10;
        g_gameDef.ListAreaBottom = kListBottom;
        // With every flag at zero, an entry that waits for a flag starts locked, such as the
        // system voice on flag 7.
        g_userVectors.SystemFlags.assign(UserVectors::kSystemFlags, 0);
    }
    void TearDown() override {
        g_userVectors = UserVectors{};
        SystemVoiceTable.clear();
        MascotTable.clear();
        // The handles are global, so they are emptied here; otherwise the next test would start
        // with this one's mascots.
        for (CObjectHandle& h : MascotHandles) h.Reset();
        g_fontNames.clear();
        ConfirmWorld::TearDown();
    }

    // Runs the command of a live button of the id; the sounds it played.
    uint32_t Press(int32_t id, int32_t kind) {
        // A button the test has already added or registered is kept, with its settings, and then
        // the kind argument is ignored. A new one gets all the mode bits, so it is live in
        // whichever mode a row has set.
        if (!FindSystemButton(id)) AddButton(id, kind, SystemModeMask::FromBits(-1));
        // Drops the sounds left from earlier steps, so the returned bits come from this command
        // alone.
        TakeSounds();
        main_.ExecuteSystemCommand(id);
        // Takes in the objects the command has just created, before the caller looks at the
        // result.
        g_pObjectManager->CommitNew();
        return TakeSounds();
    }
    // The stored action counts only while a question is up. In another mode it may be left from an
    // earlier question, so the answer is None.
    ConfirmAction Asked() const { return main_.Mode == SystemMode::Confirming ? g_systemUi.ConfirmAction : ConfirmAction::None; }
    CCheckWindow* Window() { return static_cast<CCheckWindow*>(g_systemUi.CheckWindowHandle.Get()); }
    // Works with or without an open window. It always leaves the mode at Play, so a caller that
    // needs another mode must set it again afterwards.
    void CloseQuestion() {
        if (CObject* w = g_systemUi.CheckWindowHandle.Get()) w->Kill();
        g_systemUi.CheckWindowHandle.Reset();
        main_.Mode = SystemMode::Play;
    }
    // Adds a history entry that equals the current game state except for its id. Only the copy is
    // edited, so the live state keeps its own id, and the picture copies are left empty.
    void PushSnapshot(int32_t id) {
        GameState copy = g_gameState;
        copy.SnapshotId = id;
        std::array<std::vector<Pixel32>, kScriptObjectCount> copies;
        PushHistory(&copy, BacklogList, copies);
    }
};

// The command's body runs, then the outcome sound, then the button's own
// reaction; a disabled button only plays the fail sound.
TEST_F(SystemCommandsTest, ACommandEndsWithItsSoundThenTheButtonsOwnReaction) {
    auto* pin = new CWatchedButton(ButtonKind::ControlBar, false);
    auto* off = new CWatchedButton(ButtonKind::ControlBar, true);
    // These own the buttons and delete them when the test body ends, which is before TearDown. The
    // raw pointers above serve the registry and the counters.
    std::unique_ptr<CObject> a(pin), b(off);
    SystemButtonRegistry[Id::PinControlBar] = pin;
    SystemButtonRegistry[Id::PinSaveBar] = off;
    g_userSettings.BarPinFlags = {0, 0, 0, 0, 0};
    // Kind 0 has no effect here, since the registry already holds a button for this id and Press
    // adds none.
    EXPECT_EQ(Press(Id::PinControlBar, 0), Sound(1));
    EXPECT_EQ(g_userSettings.BarPinFlags[0], 1);
    EXPECT_EQ(pin->activations, 1);
    EXPECT_EQ(Press(Id::PinSaveBar, 0), Sound(3));
    EXPECT_EQ(g_userSettings.BarPinFlags[1], 0) << "nothing else happens";
    EXPECT_EQ(off->activations, 0);
    // A kind without a command ends with the select sound.
    EXPECT_EQ(Press(Id::ConfirmYes, ButtonKind::ConfirmButton), Sound(1));
}

// The commands of the bars of play and the menus' system bar, with their
// refusals (the fail sound) and what each starts.
TEST_F(SystemCommandsTest, TheBarCommandsStartWhatTheyNameOrRefuse) {
    struct Row {
        const char* name;
        int32_t id;
        // Sets up the one condition the row is about. It is a std::function because some rows
        // capture locals of the test.
        std::function<void()> before;
        // A set of bits, one for each sound: Sound(1) | Sound(4) expects both and nothing else,
        // and says nothing of their order.
        uint32_t sounds;
        SystemMode mode;
        ConfirmAction asked;
        // Empty by default, so a row that leaves it out also demands that the command put up no
        // message.
        Line line{};  // the information line it leaves
    };
    // Lives through the whole loop, because withChoice stores its address in a handle. A plain
    // object will do, as the commands need only find the handle set.
    CObject choice;
    // The script forbids it with its own words.
    const auto Forbid = [](uint8_t& flag, char (&text)[64], const char* utf8) {
        flag = 1;
        // The game state keeps this text in CP932 in 64 bytes. snprintf cuts a longer text and
        // still ends it with a zero; the load refusal below has 10 characters of two bytes each,
        // so it takes 20 bytes and fits.
        std::snprintf(text, sizeof text, "%s", platform::Utf8ToCp932(utf8).c_str());
    };
    const auto none = [] {};
    const auto withChoice = [&] { g_systemUi.SelectMenuManagerHandle = &choice; };
    // The rows have three shapes. A refusal stays in Play with the fail sound and a line of text;
    // a question ends in Confirming with its action; the others change the mode or clear a mode
    // flag at once.
    const Row rows[] = {
        {"hide the windows", Id::HideWindows, none, Sound(1), SystemMode::WindowsHidden, ConfirmAction::None},
        {"no voice to replay", Id::ReplayVoice, none, Sound(3), SystemMode::Play, ConfirmAction::None, Refusal("ボイスがありません")},
        {"no step back", Id::BackStep, none, Sound(3), SystemMode::Play, ConfirmAction::None, Refusal("これ以上戻れません")},
        {"a step back", Id::BackStep, [&] { PushSnapshot(4); }, Sound(1), SystemMode::Confirming,
         ConfirmAction::PreviousChoice},
        {"no backlog", Id::OpenBacklog, none, Sound(3), SystemMode::Play, ConfirmAction::None, Refusal("バックログが存在しません")},
        {"auto mode", Id::AutoMode, none, Sound(1), SystemMode::Auto, ConfirmAction::None},
        {"auto mode at a choice", Id::AutoMode, withChoice, Sound(3), SystemMode::Play, ConfirmAction::None, Refusal("選択肢では使用できません")},
        {"skip mode", Id::SkipMode, none, Sound(1), SystemMode::Skip, ConfirmAction::None},
        {"skip mode at a choice", Id::SkipMode, withChoice, Sound(3), SystemMode::Play, ConfirmAction::None, Refusal("選択肢では使用できません")},
        {"the next choice", Id::JumpNextChoice, none, Sound(1), SystemMode::Confirming, ConfirmAction::NextChoice},
        {"the next choice at a choice", Id::JumpNextChoice, withChoice, Sound(3), SystemMode::Play,
         ConfirmAction::None, Refusal("選択肢ではジャンプできません")},
        {"the save list", Id::OpenSaveMenu, none, Sound(1) | Sound(4), SystemMode::MenuOpening, ConfirmAction::None},
        {"the load list, saves forbidden", Id::OpenLoadMenu, [&] { Forbid(g_gameState.SaveLoadDisabled, g_gameState.SaveLoadDisabledText, "今はロードできません"); }, Sound(3),
         SystemMode::Play, ConfirmAction::None, Refusal("今はロードできません")},
        {"the configuration", Id::OpenConfigMenu, none, Sound(1) | Sound(4), SystemMode::MenuOpening,
         ConfirmAction::None},
        {"the title", Id::ReturnToTitle, none, Sound(1), SystemMode::Confirming, ConfirmAction::ReturnToTitle},
        {"the title, forbidden", Id::ReturnToTitle, [&] { Forbid(g_gameState.TitleDisabled, g_gameState.TitleDisabledText, "まだ戻れません"); }, Sound(3),
         SystemMode::Play, ConfirmAction::None, Refusal("まだ戻れません")},
        {"the exit", Id::ExitGame, none, Sound(1), SystemMode::Confirming, ConfirmAction::Exit},
        {"close the menu", Id::CloseMenu, none, Sound(1), SystemMode::MenuClosing, ConfirmAction::None},
        {"stop auto mode", Id::StopAuto, [] { g_systemUi.AutoModeFlag = 1; }, Sound(1), SystemMode::Play,
         ConfirmAction::None},
        {"stop skip mode", Id::StopSkip, [] { g_systemUi.SkipModeFlag = 1; }, Sound(1), SystemMode::Play,
         ConfirmAction::None},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Wipes what Forbid set in an earlier row. The history goes too, or the snapshot pushed
        // for "a step back" would still be there for later rows.
        ClearGameState(g_gameState, 100, 80);
        ClearHistory();
        main_.Mode = SystemMode::Play;
        g_systemUi.AutoModeFlag = g_systemUi.SkipModeFlag = 0;
        g_inputState.clearInputRequest = 0;
        CloseInfoMessage();
        // Must follow the resets above, which would undo what it sets.
        row.before();
        EXPECT_EQ(Press(row.id, ButtonKind::ControlBar), row.sounds);
        EXPECT_EQ(main_.Mode, row.mode);
        EXPECT_EQ(Asked(), row.asked);
        EXPECT_EQ(InfoLine(), row.line);
        if (row.mode == SystemMode::Auto) {
            EXPECT_EQ(g_systemUi.AutoModeFlag, 1);
        }
        if (row.mode == SystemMode::Skip) {
            EXPECT_EQ(g_systemUi.SkipModeFlag, 1);
        }
        if (row.id == Id::StopAuto) {
            EXPECT_EQ(g_systemUi.AutoModeFlag, 0);
        }
        if (row.id == Id::StopSkip) {
            EXPECT_EQ(g_systemUi.SkipModeFlag, 0);
        }
        if (row.mode == SystemMode::MenuOpening) {
            EXPECT_NE(g_systemUi.SystemMenuType, SystemMenu::None);
        }
        // The request was zeroed at the top of the row, so a 1 comes from this press. A refusal
        // must leave it alone: auto mode at a choice plays Sound(3) and the request stays 0.
        if (row.id == Id::HideWindows || row.id == Id::AutoMode || row.id == Id::StopAuto) {
            EXPECT_EQ(g_inputState.clearInputRequest, row.sounds == Sound(1) ? 1 : 0) << "the held click is let go";
        }
        // The resets at the top of the loop do not touch this handle, so without this line every
        // row after the first withChoice would run at a choice.
        g_systemUi.SelectMenuManagerHandle.Reset();
        // A row that opened a menu must not hand it on, as the next row expects to start from
        // plain play.
        main_.CloseSystemMenu();
        CloseQuestion();
    }
}

// A save-list slot by where it is picked and the list's edit mode: the
// question it asks, or the refusal, and the move's source.
TEST_F(SystemCommandsTest, ASaveSlotActsByTheListsEditMode) {
    // The rows rely on a fixed set of saves: 2 is valid, 3 is never written and so empty, 4 is
    // damaged and 6 is protected. A failed write ends the test here, since the rows would mean
    // nothing.
    ASSERT_TRUE(main_.WriteSave(2));  // valid
    PutSave(4, "damaged");
    // Set before the write below, which must still succeed: the refusal of a protected save
    // belongs to the slot's command and not to WriteSave.
    g_userSettings.SaveProtectFlags[6] = 1;
    ASSERT_TRUE(main_.WriteSave(6));  // valid but protected
    struct Row {
        const char* name;
        SystemMode mode;
        // The edit mode is 0 for none, 1 for move, 2 for delete and 3 for comment. The source is
        // the save already picked in move mode, or -1 while none is.
        int32_t menu, editMode, source, save;
        uint32_t sounds;
        ConfirmAction asked;
        // Picking a target only asks the question, so the source stays at 3 until that is
        // answered; a refused target keeps it as well.
        int32_t sourceAfter;
        Line line{};  // the information line it leaves
    };
    const auto PL = SystemMode::Play, MO = SystemMode::MenuOpen;
    constexpr int32_t S = SystemMenu::SaveList, L = SystemMenu::LoadList;
    // Save numbers count from 0 but the messages count from 1, so save 3 is reported as 4. A
    // damaged save is treated as empty by loading and commenting, yet it can be deleted. The
    // refusals in the edit modes play the fail sound and leave no line.
    const Row rows[] = {
        {"the save bar saves", PL, 0, 0, -1, 3, Sound(1), ConfirmAction::SaveInPlay, -1},
        {"the save bar keeps a protected save", PL, 0, 0, -1, 6, Sound(3), ConfirmAction::None, -1, Refusal("このデータは保護されています")},
        {"the save list saves", MO, S, 0, -1, 3, Sound(1), ConfirmAction::SaveMenu, -1},
        {"the save list keeps a protected save", MO, S, 0, -1, 6, Sound(3), ConfirmAction::None, -1, Refusal("このデータは保護されています")},
        {"the load list loads", MO, L, 0, -1, 2, Sound(1), ConfirmAction::LoadMenu, -1},
        {"the load list refuses an empty slot", MO, L, 0, -1, 3, Sound(3), ConfirmAction::None, -1, Refusal("4番にはセーブされていません")},
        {"the load list refuses a damaged save", MO, L, 0, -1, 4, Sound(3), ConfirmAction::None, -1, Refusal("5番にはセーブされていません")},
        {"a move's source", MO, S, 1, -1, 3, Sound(1), ConfirmAction::None, 3, Prompt("移動（入れ替え）先のデータを選択してください")},
        {"a move's target", MO, S, 1, 3, 2, Sound(1), ConfirmAction::Move, 3},
        {"the same slot twice", MO, S, 1, 3, 3, Sound(3), ConfirmAction::None, 3},
        {"a protected source", MO, S, 1, -1, 6, Sound(3), ConfirmAction::None, -1},
        {"a protected target", MO, S, 1, 3, 6, Sound(3), ConfirmAction::None, 3},
        {"delete a save", MO, S, 2, -1, 2, Sound(1), ConfirmAction::Delete, -1},
        {"delete a damaged save", MO, L, 2, -1, 4, Sound(1), ConfirmAction::Delete, -1},
        {"nothing to delete", MO, S, 2, -1, 3, Sound(3), ConfirmAction::None, -1},
        {"a protected save stays", MO, S, 2, -1, 6, Sound(3), ConfirmAction::None, -1},
        {"a comment", MO, S, 3, -1, 2, Sound(1), ConfirmAction::None, -1},
        {"no comment on a damaged save", MO, S, 3, -1, 4, Sound(3), ConfirmAction::None, -1},
        {"no comment on an empty slot", MO, S, 3, -1, 3, Sound(3), ConfirmAction::None, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        main_.Mode = row.mode;
        g_systemUi.SystemMenuType = row.menu;
        g_systemUi.SaveListEditMode = row.editMode;
        g_systemUi.SaveMoveSource = row.source;
        // A top of 1 keeps slot and save number apart: save 3 sits in slot 2, so its button is
        // SaveSlot + 2. With a top of 0 the two would be equal and a mix-up would pass.
        g_userSettings.SaveListTop = 1;
        CloseInfoMessage();
        const int32_t id = Id::SaveSlot + row.save - 1;
        EXPECT_EQ(Press(id, ButtonKind::SaveSlot), row.sounds);
        EXPECT_EQ(InfoLine(), row.line);
        // The save and its slot are recorded even when the press is refused, so these two checks
        // hold for every row.
        EXPECT_EQ(main_.CurrentSaveNumber, row.save);
        EXPECT_EQ(main_.CurrentSlotIndex, row.save - 1);
        EXPECT_EQ(Asked(), row.asked);
        EXPECT_EQ(g_systemUi.SaveMoveSource, row.sourceAfter);
        CloseQuestion();
    }
}

// The page tabs put the list at their first saves (24, not 25: the last of
// a page shows again), the edit modes come and go with their tab.
TEST_F(SystemCommandsTest, ThePageTabsAndTheEditModes) {
    main_.Mode = SystemMode::MenuOpen;
    g_systemUi.ScrollBarHandle = Added(new CScrollBar(119, 0, 10));
    // Page p starts at 25 * p - 1, which gives 24 for page 1 and 99 for page 4. Page 0 starts at
    // 0, having no earlier save to repeat.
    const int32_t starts[] = {0, 24, 49, 74, 99};
    // Runs from the last page down, so that page 0 is reached from 24; going up, its press could
    // pass without moving anything.
    for (int32_t page = 4; page >= 0; --page) {
        Press(Id::SavePage + page, ButtonKind::TabBar);
        EXPECT_EQ(g_userSettings.SaveListTop, starts[page]);
        // The list's top and the bar's position are two separate values, and a tab has to move
        // both.
        EXPECT_EQ(static_cast<CScrollBar*>(g_systemUi.ScrollBarHandle.Get())->Position(), starts[page]);
    }
    for (int32_t mode = 1; mode <= 3; ++mode) {
        // Plants an old source before each mode. Entering move mode must clear it, or the first
        // save picked would be taken as the target for save 7.
        g_systemUi.SaveMoveSource = 7;
        // The three tabs have consecutive ids, so offsets 0, 1 and 2 lead to edit modes 1, 2 and
        // 3.
        Press(Id::SaveMoveMode + mode - 1, ButtonKind::TabBar);
        EXPECT_EQ(g_systemUi.SaveListEditMode, mode);
        if (mode == 1) {
            EXPECT_EQ(g_systemUi.SaveMoveSource, -1);
        }
        Press(Id::SaveMoveMode + mode - 1, ButtonKind::TabBar);
        EXPECT_EQ(g_systemUi.SaveListEditMode, 0) << "the same tab again leaves the mode";
    }
    Press(Id::SaveDeleteMode, ButtonKind::TabBar);
    Press(Id::SaveCommentMode, ButtonKind::TabBar);
    EXPECT_EQ(g_systemUi.SaveListEditMode, 3) << "another tab goes to its mode";
}

// The list's arrows scroll it a row and refuse at its ends; the track pages
// above and below the thumb and starts the drag on it, without a sound; the
// middle button on an arrow pages and on the track makes the thumb jump.
TEST_F(SystemCommandsTest, TheScrollBarsPartsScrollPageAndDragTheList) {
    main_.Mode = SystemMode::MenuOpen;
    g_systemUi.SystemMenuType = SystemMenu::SaveList;
    g_userSettings.SaveListTop = 0;
    g_systemUi.ScrollBarHandle = Added(new CScrollBar(119, 0, 10));
    auto* bar = static_cast<CScrollBar*>(g_systemUi.ScrollBarHandle.Get());

    EXPECT_EQ(Press(Id::ScrollUp, ButtonKind::ScrollBar), Sound(3)) << "already at the top";
    EXPECT_EQ(bar->Position(), 0);
    EXPECT_EQ(Press(Id::ScrollDown, ButtonKind::ScrollBar), Sound(1));
    EXPECT_EQ(bar->Position(), 1);
    // The save bar's arrow has an id of its own but moves the same scroll bar as the list's
    // arrows.
    EXPECT_EQ(Press(Id::SaveBarUp, ButtonKind::SaveBar), Sound(1));
    EXPECT_EQ(bar->Position(), 0);

    // Taken from the thumb's present place, because each scroll moves the thumb and a fixed y
    // would soon hit another part of the track.
    g_inputState.mouseY = bar->Thumb().bottom + 4;
    EXPECT_EQ(Press(Id::ScrollTrack, ButtonKind::ScrollBar), Sound(1));
    // The length of a page is not fixed here; it only has to be more than the single row an arrow
    // moves. The value is kept for the comparisons below.
    const int32_t paged = bar->Position();
    EXPECT_GT(paged, 1) << "below the thumb pages down";
    // The thumb's top edge belongs to the thumb, so pressing there starts a drag. One less, as
    // used further down, is track and pages up.
    g_inputState.mouseY = bar->Thumb().top;
    EXPECT_EQ(Press(Id::ScrollTrack, ButtonKind::ScrollBar), 0u) << "the drag starts silently";
    EXPECT_EQ(main_.ThumbDrag, 1);
    // A drag is anchored by two values taken at the press: the list's position and the pointer's
    // y.
    EXPECT_EQ(main_.ThumbDragPosition, paged);
    EXPECT_EQ(main_.ThumbDragPointerY, bar->Thumb().top);
    // No button release is simulated, so the drag is ended by hand before the next press on the
    // track.
    main_.ThumbDrag = 0;
    g_inputState.mouseY = bar->Thumb().top - 1;
    Press(Id::ScrollTrack, ButtonKind::ScrollBar);
    EXPECT_LT(bar->Position(), paged) << "above the thumb pages up";

    // ExecuteMiddleCommand is called directly, as Press runs only the left button's command; the
    // clearing of old sounds that Press does has to be done here.
    TakeSounds();
    main_.ExecuteMiddleCommand(Id::ScrollDown);
    EXPECT_EQ(TakeSounds(), Sound(1));
    EXPECT_GT(bar->Position(), 1) << "the middle button pages";
    // No list position is negative, so if the middle button failed to write its own anchor, this
    // value would still be there and the check below would fail.
    main_.ThumbDragPosition = -7;  // the last drag's anchor
    g_inputState.mouseY = bar->Thumb().top + 1;
    main_.ExecuteMiddleCommand(Id::ScrollTrack);
    EXPECT_EQ(main_.ThumbDrag, 1);
    EXPECT_EQ(main_.ThumbDragPosition, bar->Position()) << "anchored for a left button held with it";
    EXPECT_EQ(main_.ThumbDragPointerY, bar->Thumb().top + 1);
    main_.ThumbDrag = 0;
    // The handle and the menu type are global, so they are put back for whatever runs next.
    g_systemUi.ScrollBarHandle.Reset();
    g_systemUi.SystemMenuType = 0;
}

// The right button on a slot of the save bar asks to load a save there and
// refuses an empty or damaged slot; in a menu it does nothing. The middle
// button protects a save and never an auto-save.
TEST_F(SystemCommandsTest, TheRightAndMiddleButtonsOnProtectedAutoAndEmptySlots) {
    // Save 0 stays unwritten and serves as the empty slot. The first auto-save is number 99, which
    // the rows reach as top 95 plus slot 4.
    ASSERT_TRUE(main_.WriteSave(1));
    ASSERT_TRUE(main_.WriteSave(kFirstAutoSave));
    g_userSettings.SaveProtectFlags[1] = 1;
    PutSave(2, "damaged");
    struct Row {
        const char* name;
        SystemMode mode;
        int32_t top, slot;
        uint32_t rightSounds;
        ConfirmAction rightAsks;
        uint32_t middleSounds;
        // The flag after the middle button. The rows share the flags and run in order: save 1
        // starts protected and goes to 0, 1, 0 and 1 over its four rows, so moving a row or adding
        // one for save 1 changes what the later ones must expect.
        int32_t protectAfter;
    };
    const auto PL = SystemMode::Play;
    const Row rows[] = {
        {"a protected save", PL, 0, 1, Sound(1), ConfirmAction::LoadInPlay, Sound(1), 0},
        {"an unprotected save", PL, 0, 1, Sound(1), ConfirmAction::LoadInPlay, Sound(1), 1},
        {"an empty slot", PL, 0, 0, Sound(3), ConfirmAction::None, Sound(1), 1},
        {"a damaged save", PL, 0, 2, Sound(3), ConfirmAction::None, Sound(1), 1},
        {"the first auto-save", PL, 95, 4, Sound(1), ConfirmAction::LoadInPlay, Sound(3), 0},
        {"an empty auto-save", PL, 95, 5, Sound(3), ConfirmAction::None, Sound(3), 0},
        {"in auto mode", SystemMode::Auto, 0, 1, Sound(1), ConfirmAction::LoadInPlay, Sound(1), 0},
        {"in the save list", SystemMode::MenuOpen, 0, 1, 0, ConfirmAction::None, Sound(1), 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        main_.Mode = row.mode;
        g_systemUi.SystemMenuType = row.mode == SystemMode::MenuOpen ? SystemMenu::SaveList : SystemMenu::None;
        g_userSettings.SaveListTop = row.top;
        const int32_t id = Id::SaveSlot + row.slot;
        // The save under a slot is the list's top plus the slot: 95 + 5 is 100, an auto-save that
        // was never written.
        const int32_t n = row.top + row.slot;
        if (!FindSystemButton(id)) AddButton(id, ButtonKind::SaveSlot);
        TakeSounds();
        main_.ExecuteRightCommand(id);
        EXPECT_EQ(TakeSounds(), row.rightSounds);
        EXPECT_EQ(Asked(), row.rightAsks);
        // Recorded before any refusal counts: the empty slot and the press inside the save list
        // set it too.
        EXPECT_EQ(main_.CurrentSaveNumber, n);
        if (row.rightAsks == ConfirmAction::LoadInPlay) {
            // Asking to load from the save bar marks the load list as the menu type, although the
            // row began with none.
            EXPECT_EQ(g_systemUi.SystemMenuType, SystemMenu::LoadList);
        }
        CloseQuestion();
        // The right button may have changed the menu type, and CloseQuestion has put the mode to
        // Play. Both are set again because the middle button has to meet the row's own state.
        main_.Mode = row.mode;
        g_systemUi.SystemMenuType = row.mode == SystemMode::MenuOpen ? SystemMenu::SaveList : SystemMenu::None;
        main_.ExecuteMiddleCommand(id);
        EXPECT_EQ(TakeSounds(), row.middleSounds);
        EXPECT_EQ(g_userSettings.SaveProtectFlags[static_cast<size_t>(n)], row.protectAfter);
    }
    // While the script waits for the menu the right button only closes it.
    main_.Mode = SystemMode::Play;
    main_.SetWait(WaitState::SystemMenu);
    // The list's top is still 0, so this is save 1, which asked to load in the rows above. Only
    // the script's wait makes the difference.
    main_.ExecuteRightCommand(Id::SaveSlot + 1);
    EXPECT_EQ(TakeSounds(), 0u);
    EXPECT_EQ(Asked(), ConfirmAction::None);
    // Outside the play and the lists a slot's middle button does nothing.
    main_.Mode = SystemMode::MenuOpen;
    g_systemUi.SystemMenuType = SystemMenu::Config;
    main_.ExecuteMiddleCommand(Id::SaveSlot + 1);
    // The select sound is still played; what must not change is the protection.
    EXPECT_EQ(TakeSounds(), Sound(1));
    EXPECT_EQ(g_userSettings.SaveProtectFlags[1], 1) << "as the save list left it";
}

// A radio already chosen changes nothing; a toggle flips its setting; a
// slider starts the pointer's or the keys' adjustment.
TEST_F(SystemCommandsTest, RadiosTogglesAndSlidersEditTheirSettings) {
    CButton& radio = AddButton(186, ButtonKind::ConfigRadio);
    (void)radio;
    // The table entry ties the button to the setting it edits. Press then finds the button already
    // there and leaves the entry as it is.
    SystemButtonTable[186].setting = {SettingRef::Target::Setting, SettingId::QuickSkipStopsAtUnread};
    // The value this radio stores. Pressed at 1 the setting stays 1, and pressed at 0 it becomes
    // 1, so unlike a toggle it never goes back.
    SystemButtonTable[186].value = 1;
    g_settings[SettingId::QuickSkipStopsAtUnread] = 1;
    EXPECT_EQ(Press(186, ButtonKind::ConfigRadio), Sound(1));
    EXPECT_EQ(g_settings[SettingId::QuickSkipStopsAtUnread], 1);
    g_settings[SettingId::QuickSkipStopsAtUnread] = 0;
    Press(186, ButtonKind::ConfigRadio);
    EXPECT_EQ(g_settings[SettingId::QuickSkipStopsAtUnread], 1);

    AddButton(114, ButtonKind::ConfigToggle);
    // No value is given, because a toggle works from the setting alone: two presses take it from 0
    // to 1 and back to 0.
    SystemButtonTable[114].setting = {SettingRef::Target::Setting, SettingId::LongPressAdvance};
    g_settings[SettingId::LongPressAdvance] = 0;
    Press(114, ButtonKind::ConfigToggle);
    EXPECT_EQ(g_settings[SettingId::LongPressAdvance], 1);
    Press(114, ButtonKind::ConfigToggle);
    EXPECT_EQ(g_settings[SettingId::LongPressAdvance], 0);

    AddButton(167, ButtonKind::ConfigSlider);
    Press(167, ButtonKind::ConfigSlider);
    EXPECT_EQ(main_.SliderState, 1) << "the pointer drags it";
    // The command looks at the pad to tell how it was started, so A has to be down before it runs.
    // The id and the button are the same as in the press above.
    g_inputState.pad0Repeat = P::A;
    main_.ExecuteSystemCommand(167);
    EXPECT_EQ(main_.SliderState, 2) << "pad A adjusts it with the keys";
}

// The groups: a colour group's restore button, the voice switches, the
// system voice's characters (locked until their flag) and the mascots.
TEST_F(SystemCommandsTest, TheGroupsActByTheirEntries) {
    // The counts decide where each later range of ids begins, so this has to come before the first
    // button ids of the groups are used.
    UseGroups(1, 1, 2, 3);
    // The defaults 4, 5, 6 differ from the current 9, 9, 9 set next, so a restore that did nothing
    // would show.
    TextColorGroupTable.assign(1, TextColorGroupDef{"g", "h", 4, 5, 6});
    g_userVectors.TextColorGroups.assign(1, TextColor{9, 9, 9});
    g_userVectors.VoiceSwitch.assign(1, 1);
    // The first voice is character 3 and waits for no flag, which is what -1 says. The second is
    // character 4 and stays locked until SystemFlags[7] is set.
    SystemVoiceTable = {SystemVoiceDef{3, -1}, SystemVoiceDef{4, 7}};
    MascotTable.assign(3, MascotDef{0, "m.spm", -1});
    g_userVectors.MascotSwitch.assign(3, 0);

    main_.ConfigChanged = 0;
    // Offset 3 is the last of the group's four ids, its restore button.
    Press(FirstColourButtonId + 3, ButtonKind::ConfigRadio);
    EXPECT_EQ(g_userVectors.TextColorGroups[0].red, 4) << "the group's defaults";
    EXPECT_EQ(main_.ConfigChanged, 1);

    AddButton(FirstVoiceSwitchButtonId + 1, ButtonKind::ConfigRadio);
    SystemButtonTable[FirstVoiceSwitchButtonId + 1].setting = {SettingRef::Target::VoiceSwitch, 0};
    // The second button of the pair turns the switch off, here from 1 to 0.
    Press(FirstVoiceSwitchButtonId + 1, ButtonKind::ConfigRadio);
    EXPECT_EQ(g_userVectors.VoiceSwitch[0], 0);

    for (int32_t m = 0; m < 4; ++m) {
        AddButton(FirstSystemVoiceButtonId + m, ButtonKind::ConfigRadio);
        // Two voices have four buttons. The remainder gives buttons 0 and 2 the first voice and
        // buttons 1 and 3 the second.
        SystemButtonTable[FirstSystemVoiceButtonId + m].value = SystemVoiceTable[m % 2].voiceChar;
    }
    EXPECT_EQ(Press(FirstSystemVoiceButtonId, ButtonKind::ConfigRadio), Sound(1));
    EXPECT_EQ(g_settings[SettingId::SystemVoiceChar], 3);
    EXPECT_EQ(Press(FirstSystemVoiceButtonId + 1, ButtonKind::ConfigRadio), Sound(3)) << "locked";
    EXPECT_EQ(g_settings[SettingId::SystemVoiceChar], 3);
    g_userVectors.SystemFlags[7] = 1;
    // The same button as the refused press above; only the flag has changed, and now the setting
    // goes from 3 to 4.
    Press(FirstSystemVoiceButtonId + 1, ButtonKind::ConfigRadio);
    EXPECT_EQ(g_settings[SettingId::SystemVoiceChar], 4);
}

// The mascots fill the empty slots; with every slot taken the others move
// up and the one in the last slot gives way; choosing a shown mascot again
// takes it away.
TEST_F(SystemCommandsTest, AMascotFillsAnEmptySlotOrTakesTheLastOne) {
    UseGroups(0, 0, 0, 4);
    MascotTable.assign(4, MascotDef{-1, "m.spm", -1});
    struct Case {
        int32_t slots;
        std::vector<int32_t> before;  // the entries in the slots
        int32_t chosen;
        std::vector<int32_t> after;
    };
    // The mascot that leaves need not be the one that stood last. From 0, 1, 3 the 3 moves to the
    // front and 0 to the second slot, so 1 lands in the last slot and is replaced by 2.
    const Case cases[] = {
        {1, {-1}, 2, {2}},
        {1, {0}, 2, {2}},                  // the one slot's mascot is replaced
        {2, {0, 1}, 2, {0, 2}},            // the two exchanges cancel out; the second slot's goes
        {3, {0, 1, 3}, 2, {3, 0, 2}},      // A, B, C become C, A, and the new one
        {3, {0, -1, 1}, 2, {0, 2, 1}},     // the first empty slot
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.slots << " slots");
        g_gameDef.MascotSlotCount = c.slots;
        g_userVectors.MascotSwitch.assign(4, 0);
        std::vector<std::unique_ptr<CObject>> mascots;
        // Empties every slot and not just those of this case, since the number of slots differs
        // from case to case.
        for (int32_t s = 0; s < SettingId::kMascotSlots; ++s) MascotHandles[s].Reset();
        for (int32_t s = 0; s < c.slots; ++s) {
            // What a slot shows is held in three places: the slot's setting, the mascot's switch
            // and the live object. The first two are made to agree before the press, and the
            // checks after it cover all three.
            g_settings[SettingId::MascotChoice + s] = c.before[static_cast<size_t>(s)];
            if (c.before[static_cast<size_t>(s)] >= 0) g_userVectors.MascotSwitch[c.before[static_cast<size_t>(s)]] = 1;
            auto* m = new CMascot(s);
            // The vector owns the mascots; the handles set below only refer to them.
            mascots.emplace_back(m);
            MascotHandles[s] = m;
        }
        EXPECT_EQ(Press(FirstMascotButtonId + c.chosen, ButtonKind::ConfigRadio), Sound(1));
        for (int32_t s = 0; s < c.slots; ++s) {
            const int32_t entry = c.after[static_cast<size_t>(s)];
            EXPECT_EQ(g_settings[SettingId::MascotChoice + s], entry) << "slot " << s;
            EXPECT_EQ(static_cast<CMascot*>(MascotHandles[s].Get())->Entry(), entry) << "slot " << s;
        }
        for (int32_t m = 0; m < 4; ++m) {
            const bool shown = std::find(c.after.begin(), c.after.end(), m) != c.after.end();
            // Also catches a mascot that lost its slot but kept its switch on, such as entry 1 in
            // the case that starts from 0, 1, 3.
            EXPECT_EQ(g_userVectors.MascotSwitch[static_cast<size_t>(m)], shown ? 1 : 0) << "mascot " << m;
        }
        // Chosen again, it goes.
        Press(FirstMascotButtonId + c.chosen, ButtonKind::ConfigRadio);
        EXPECT_EQ(g_userVectors.MascotSwitch[static_cast<size_t>(c.chosen)], 0);
        for (int32_t s = 0; s < c.slots; ++s) EXPECT_NE(g_settings[SettingId::MascotChoice + s], c.chosen);
        // Must come before the end of this pass, when the vector deletes the mascots the handles
        // refer to.
        for (CObjectHandle& h : MascotHandles) h.Reset();
    }
    // A locked mascot is refused.
    MascotTable[1].value1 = 9;
    g_userVectors.MascotSwitch.assign(4, 0);
    g_gameDef.MascotSlotCount = 1;
    EXPECT_EQ(Press(FirstMascotButtonId + 1, ButtonKind::ConfigRadio), Sound(3));
}

// The next font after the last is the first; the previous before the first
// the last; a name not among the faces gives the game's own face.
TEST_F(SystemCommandsTest, TheNextAndPreviousFontGoRoundTheFaces) {
    g_fontNames = {"Alpha", "Beta", "Gamma"};
    g_gameDef.DefaultFontName = "Default";
    const auto name = [] {
        // Kept in a local because data() points into it; the text is copied out up to its closing
        // zero.
        const auto n = g_userSettings.GetFontName();
        return std::string(n.data());
    };
    const auto set = [](const std::string& s) { g_userSettings.SetFontName(s.data(), s.size()); };
    struct Row {
        const char* current;
        int32_t id;
        const char* result;
    };
    // With three faces, Gamma is index 2 and its next wraps to 0, while Alpha is index 0 and its
    // previous wraps to 2. "Other" has no index to step from, so both directions give the default.
    const Row rows[] = {
        {"Alpha", Id::FontNext, "Beta"},     {"Gamma", Id::FontNext, "Alpha"},
        {"Alpha", Id::FontPrevious, "Gamma"}, {"Beta", Id::FontPrevious, "Alpha"},
        {"Other", Id::FontNext, "Default"},  {"Other", Id::FontPrevious, "Default"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.current << " " << row.id);
        set(row.current);
        // Cleared for each row, so the 1 below comes from this press, including the rows that fall
        // back to the default name.
        main_.ConfigChanged = 0;
        Press(row.id, ButtonKind::ConfigRadio);
        EXPECT_EQ(name(), row.result);
        EXPECT_EQ(main_.ConfigChanged, 1);
    }
    // With no faces the current name cannot be found and there is no count to wrap by, so the
    // default has to be the answer.
    g_fontNames.clear();
    set("Beta");
    Press(Id::FontNext, ButtonKind::ConfigRadio);
    EXPECT_EQ(name(), "Default") << "no faces at all";
}

// The assignment prompts open their box and start the capture; the pad's
// without a joypad are refused and open nothing.
TEST_F(SystemCommandsTest, AnAssignmentPromptWaitsForTheKeyAndThePadsNeedAJoypad) {
    // Comes first, while no prompt has been opened, so the two checks below show that the refusal
    // itself left nothing behind.
    EXPECT_EQ(Press(Id::AssignPadA + 1, ButtonKind::ConfigRadio), Sound(3));
    EXPECT_FALSE(g_systemUi.PromptBoxHandle);
    EXPECT_EQ(main_.KeyCaptureState, 0);
    // The list needs a single element type, so the bare constants are made int32_t to match the
    // sum beside them.
    for (const int32_t id : {int32_t{Id::AssignKeyA}, Id::AssignKeyA + 3, int32_t{Id::AssignKeyPanic}, int32_t{Id::AssignKeyConfigMenu}}) {
        SCOPED_TRACE(id);
        main_.KeyCaptureState = 0;
        g_inputState.clearInputRequest = 0;
        EXPECT_EQ(Press(id, ButtonKind::ConfigRadio), Sound(1));
        auto* box = static_cast<CMessageBox*>(g_systemUi.PromptBoxHandle.Get());
        ASSERT_TRUE(box);
        EXPECT_EQ(main_.KeyCaptureState, 1);
        // The press that opened the prompt is asked to be cleared, so that it is not itself taken
        // for the new key.
        EXPECT_EQ(g_inputState.clearInputRequest, 1);
        // The next id has to start without a box, or the check for one would pass on the box of
        // the id before.
        ClosePromptBox();
    }
}

}  // namespace
