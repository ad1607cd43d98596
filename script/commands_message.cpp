// The story on the page: the message window, a speaker's message and the
// text appended to it, click waits, the page's place, message boxes, the
// choices and the event balloon.
#include <string>

#include "app/main.h"
#include "core/definition_tables.h"
#include "core/game_definition.h"
#include "core/setting_id.h"
#include "core/time_word.h"
#include "core/user_settings.h"
#include "core/user_vectors.h"
#include "platform/message_box.h"
#include "script/command_table.h"
#include "script/field_text.h"
#include "script/game_state.h"
#include "script/main_wait.h"
#include "script/replay_log.h"
#include "script/script.h"
#include "sysui/dialogs/message_box.h"
#include "sysui/system_ui.h"
#include "text/backlog.h"
#include "text/message_display.h"
#include "text/message_handles.h"
#include "text/string_object.h"
#include "text/text_kind.h"

namespace {

using S = ScriptCommand;

CMain* Main() { return g_pMain; }

// The auto-save of a choice that goes into the backlog.
constexpr int32_t kChoiceAutoSaveTrigger = 0;

// Starts the count of auto-wait frames again from zero, so that a new page or appended text gets
// its full time.
void ResetAutoWait() {
    if (CMain* m = Main()) m->AutoWaitFrames = 0;
}

// The shortcut of a rewind's replay: the choice made the first time comes
// back from the log and no menu opens.
bool ReplayedChoice(int32_t& choice) {
    const CMain* m = Main();
    // The index must still lie inside the newest log. Once the replay has passed its end, this
    // gives false and the player is asked for real.
    if (ReplayingValues == 0 || !g_pNewestReplayLog || !m || m->ReplayIndex < 0 ||
        static_cast<size_t>(m->ReplayIndex) >= g_pNewestReplayLog->size()) {
        return false;
    }
    // The 0 is only a filler for the value a first run would pass in; the choice itself comes from
    // the log.
    choice = LogReplayValue(0);
    return true;
}

// Records what the open choice needs in g_gameState. Both choice commands call it before their
// quick-skip test, so the record is complete even when no menu is shown. The time-out is converted
// by ScriptFrames, and the two flags are reduced to 0 or 1.
void SetSelectState(int32_t initial, int32_t timeOut, int32_t cancel, int32_t backlog) {
    GameState& gs = g_gameState;
    gs.SelectState.InitialChoice = initial;
    gs.SelectState.TimeOut = ScriptFrames(timeOut);
    gs.SelectCancelFlag = cancel != 0 ? 1 : 0;
    gs.SelectBacklogFlag = backlog != 0 ? 1 : 0;
}

int32_t SetSelectText(const CommandCall& c) {
    // The number indexes two fixed arrays, so one outside 0 to kSelectTextCount - 1 is dropped
    // without a change.
    if (c.a[0] < 0 || c.a[0] >= kSelectTextCount) return 0;
    SetFieldText(g_gameState.SelectTexts[c.a[0]], c.s[1]);
    g_gameState.SelectTextFlags[c.a[0]] = c.a[2] != 0 ? 1 : 0;
    return 0;
}

// The player's answer reaches register A when the menu closes; the command
// itself gives 0. A menu already open with the same answers is the one the
// script asks again.
int32_t SelectMenu(const CommandCall& c) {
    int32_t choice = 0;
    if (ReplayedChoice(choice)) return choice;
    // The script's order is initial choice, cancel, backlog, time-out, while SetSelectState takes
    // the time-out second. SelectObject has the same four shifted by two places, from a2 on.
    SetSelectState(c.a[0], c.a[3], c.a[1], c.a[2]);
    // Set before the quick-skip test, so a skip also enters the wait at a choice instead of
    // running past it.
    SetMainWait(WaitState::SelectMenu);
    if (QuickSkipActive) return 0;
    CMain* m = Main();
    // False means no new menu was opened: the focus stays where it is and no second auto-save is
    // made. The mode goes back to Play either way.
    const bool opened = OpenChoiceMenu();
    if (opened && m) m->ClearFocus();
    if (m) m->Mode = SystemMode::Play;
    if (opened && m && c.a[2] != 0) m->AutoSave(kChoiceAutoSaveTrigger, -1, 1);
    return 0;
}

int32_t SelectObject(const CommandCall& c) {
    int32_t choice = 0;
    if (ReplayedChoice(choice)) return choice;
    GameState& gs = g_gameState;
    SetFieldText(gs.SelectTitle, c.s[0]);
    gs.SelectCallbackBank = c.a[1];
    SetSelectState(c.a[2], c.a[5], c.a[3], c.a[4]);
    SetMainWait(WaitState::SelectObject);
    if (QuickSkipActive) return 0;
    // OpenObjectChoice reports nothing back, so unlike SelectMenu this clears the focus, and
    // auto-saves if a4 is set, each time the command gets here.
    OpenObjectChoice();
    CMain* m = Main();
    if (!m) return 0;
    m->ClearFocus();
    m->Mode = SystemMode::Play;
    if (c.a[4] != 0) m->AutoSave(kChoiceAutoSaveTrigger, -1, 1);
    return 0;
}

// From the object choice's callback: the script answers for the player, and
// the idle wait ends the callback's run.
int32_t DecideSelect(const CommandCall& c) {
    // A refused answer leaves the wait as it is and gives 0, which is also the result when choice
    // 0 is accepted.
    if (!DecideObjectChoice(c.a[0])) return 0;
    SetMainWait(WaitState::Idle);
    return c.a[0];
}

int32_t ShowMessageWindow(const CommandCall& c) {
    // The kind is recorded in a quick skip too, though no window opens then. HideMessageWindow
    // sets it to -1 for no window.
    g_gameState.MessageWindowKind = c.a[0];
    if (!QuickSkipActive) OpenMessageWindow(c.a[0]);
    return 0;
}

// The page's text, the speaker's name and face go; the window may stay.
void ClosePage() {
    ClearMessageText();
    CloseNameWindow();
    CloseNameText();
    CloseFace();
}

int32_t HideMessageWindow(const CommandCall&) {
    g_gameState.MessageWindowKind = -1;
    // Only the first byte is cleared, which is enough to make the stored text empty.
    g_gameState.MessageText[0] = '\0';
    if (!QuickSkipActive) {
        CloseMessageWindow();
        ClosePage();
    }
    return 0;
}

int32_t GetMessageSpeed(const CommandCall&) {
    // A higher setting gives a smaller number: 0 gives 32 * 5 / 3 = 53, 20 gives 12 * 5 / 3 = 20,
    // and 32 or more is held at 1 * 5 / 3 = 1. The result goes through the replay log, so a replay
    // sees the first run's value even if the setting has changed since.
    return LogReplayValue(std::max(1, 32 - g_settings[SettingId::WindowFadeSpeed]) * 5 / 3);
}

// Gives -1 for a picture outside the table. A caller has to rule out -1 before comparing, or two
// unknown pictures would count as one group.
int32_t GroupOf(int32_t picture) {
    if (picture < 0 || static_cast<size_t>(picture) >= CharImageTable.size()) return -1;
    return CharImageTable[static_cast<size_t>(picture)].group;
}

// Records the speaker and text, adds the backlog entry and reveals the name in every case. Only
// then does it split: a quick skip just corrects the stand records, while normal play shows the
// message and waits for a click.
int32_t MessageName(const CommandCall& c) {
    GameState& gs = g_gameState;
    const int32_t character = c.a[0], picture = c.a[1];
    const std::string& name = c.s[2];
    const std::string& text = c.s[3];
    gs.SpeakerCharacter = character;
    gs.SpeakerPicture = picture;
    SetFieldText(gs.SpeakerName, name);
    SetFieldText(gs.MessageText, text);

    // With decorations [ and ], the name Ann and the text Hi, the entry is [Ann]@nHi. Without a
    // name it is the bare text, with neither decoration nor @n.
    const std::string backlog = name.empty() ? text
                                             : g_gameDef.BacklogNameDecoration[0] + name +
                                                   g_gameDef.BacklogNameDecoration[1] + "@n" + text;
    // While the face is hidden the entry gets picture -1, although SpeakerPicture keeps the real
    // number.
    AddBacklogEntry(backlog, character, gs.FaceHidden != 0 ? -1 : picture, gs.SnapshotId, gs.CommandCounter);

    // A character counts as revealed only when the message uses exactly the name in
    // CharacterTable; a line under another name leaves the mark alone. The two tables have their
    // own sizes, so the index is checked against both.
    auto& revealed = g_userVectors.NameRevealed;
    if (character >= 0 && static_cast<size_t>(character) < revealed.size() &&
        static_cast<size_t>(character) < CharacterTable.size() && revealed[static_cast<size_t>(character)] == 0 &&
        name == CharacterTable[static_cast<size_t>(character)].name) {
        revealed[static_cast<size_t>(character)] = 1;
    }

    if (QuickSkipActive) {
        // Stands already recorded with another picture of the speaker's group take this one. With
        // picture 7 and a stand showing 5, both in group 2, the stand's record becomes 7. Empty
        // stands and pictures without a group are left out.
        const int32_t group = GroupOf(picture);
        for (StandRecord& r : gs.Stands) {
            if (r.Image >= 0 && r.Image != picture && group >= 0 && GroupOf(r.Image) == group) r.Image = picture;
        }
        return 0;
    }
    SetMainWait(WaitState::Click);
    ResetAutoWait();
    ShowMessage(TextKind::Message, character, picture, name, text);
    return 0;
}

// Adds to the page begun by MessageName. The stored text, the newest backlog entry and the text on
// screen are each extended by the same piece and have to stay in step.
int32_t Message(const CommandCall& c) {
    GameState& gs = g_gameState;
    const std::string& more = c.s[0];
    std::string joined(FieldText(gs.MessageText));
    joined += more;
    SetFieldText(gs.MessageText, joined);
    AppendToNewestBacklogEntry(more);
    // Gives the entry the current snapshot and command counter in place of those from when it was
    // added.
    MarkNewestBacklogEntry(gs.SnapshotId, gs.CommandCounter);
    if (QuickSkipActive) return 0;
    // Without a text object on screen there is nothing to click through, so no wait is set and the
    // script goes on.
    if (auto* text = static_cast<CString*>(g_messageHandles.text.Get())) {
        SetMainWait(WaitState::Click);
        text->Append(more);
    }
    ResetAutoWait();
    return 0;
}

// Unlike HideMessageWindow, this keeps MessageWindowKind and leaves the window open for the next
// message.
int32_t ClearMessage(const CommandCall&) {
    g_gameState.MessageText[0] = '\0';
    if (!QuickSkipActive) ClosePage();
    return 0;
}

int32_t ClickWait(const CommandCall&) {
    // Done in a quick skip too, so the backlog entry is marked the same whether or not the player
    // saw the page.
    MarkNewestBacklogEntry(g_gameState.SnapshotId, g_gameState.CommandCounter);
    if (!QuickSkipActive) {
        SetMainWait(WaitState::Click);
        ResetAutoWait();
    }
    return 0;
}

int32_t SetMessageLayout(const CommandCall& c) {
    g_gameState.MessageLayout = {c.a[0], c.a[1], c.a[2]};
    return 0;
}

// a1 set: the system's own box, which holds the game until it is closed. Else
// the game's box over the scene, which the player's click closes.
int32_t MessageBox(const CommandCall& c) {
    if (QuickSkipActive) return 0;
    if (c.a[1] != 0) {
        platform::GetMessageBoxes().Show(c.s[0], g_gameDef.Title, platform::MessageBoxButtons::Ok,
                                         platform::MessageBoxIcon::None, true);
        return 0;
    }
    OpenPromptBox(c.s[0]);
    // Only this box needs a wait, because OpenPromptBox returns while the box is still open.
    SetMainWait(WaitState::MessageBox);
    return 0;
}

int32_t ShowEventInfoCommand(const CommandCall& c) {
    ShowEventInfo(c.a[0], c.a[1], c.a[2], c.a[3] != 0);
    return 0;
}

int32_t HideEventInfo(const CommandCall&) {
    CloseHelpChip();
    return 0;
}

}  // namespace

void RegisterMessageCommands(CommandTable& t) {
    Register(t, S::ShowEventInfo, &ShowEventInfoCommand);
    Register(t, S::HideEventInfo, &HideEventInfo);
    Register(t, S::SetSelectText, &SetSelectText);
    Register(t, S::SelectMenu, &SelectMenu);
    Register(t, S::SelectObject, &SelectObject);
    Register(t, S::DecideSelect, &DecideSelect);
    Register(t, S::ShowMessageWindow, &ShowMessageWindow);
    Register(t, S::HideMessageWindow, &HideMessageWindow);
    Register(t, S::GetMessageSpeed, &GetMessageSpeed);
    Register(t, S::MessageName, &MessageName);
    Register(t, S::Message, &Message);
    Register(t, S::ClearMessage, &ClearMessage);
    Register(t, S::ClickWait, &ClickWait);
    Register(t, S::SetMessageLayout, &SetMessageLayout);
    Register(t, S::MessageBox, &MessageBox);
}
