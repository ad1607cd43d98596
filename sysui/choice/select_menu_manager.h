#pragma once
#include <array>
#include <cstdint>

#include "scene/object.h"
#include "script/game_state.h"

class CSelectMenu;

// The choice menu: a centred column of the answers of the game state's
// SelectTexts, above the message window. It gives the main script the
// player's answer in register A: the answer's slot, -1 when the player
// cancelled (right click or pad B, where the script allows it and the
// system menu is off), -2 when the time-out ran out. A decision can go into
// the backlog as a line listing every answer, with a snapshot to come back
// to; otherwise it goes into the replay log.
//
// The pointer and the decision are its own, in its update; the keys and
// the pad move its focus through MoveFocus and ClearFocus, called by the
// focus navigation of the system input.
//
// UI states: 3 items appearing, 2 taking answers, 4 answered, 6 items going
// away (killed once they are gone), 8 hidden with the windows.
class CSelectMenuManager : public CObject {
public:
    // Directions of MoveFocus; any other value focuses the current answer
    // again (or the first one shown), the choice's default focus.
    static constexpr int32_t kDefaultFocus = 0, kPrevious = 2, kNext = 4, kFirst = 6, kLast = 8;

    // Reads SelectState, SelectTexts and their flags of the game state.
    CSelectMenuManager();

    void Update() override;
    void Close() override;
    void Show() override;
    void Hide() override;
    void Refresh() override;

    // Every slot shows the game state's text (none where the text is empty).
    bool HasSameChoices();
    // The game state's cancel, time-out and hidden flags, taken anew by a
    // menu that the script opens again with the same answers.
    void ApplyChoiceStates();
    // Moves the focus to the answer above (kPrevious) or below (kNext), the
    // first or last shown answer, or focuses the current one again. False,
    // with no answer focused, when there is none to go to; for kPrevious and
    // kNext the current answer then stays the menu's index, and the caller
    // moves the focus elsewhere (the control bar).
    bool MoveFocus(int32_t direction);
    // No answer keeps the focus; the index stays.
    void ClearFocus();

    CSelectMenu* Item(int32_t slot);
    CSelectMenu* FocusedItem();
    int32_t Index() const { return index_; }
    bool CancelAllowed() const { return cancelAllowed_; }
    bool TimeOutActive() const { return timeOutActive_; }
    int32_t FramesLeft() const { return framesLeft_; }

    // The open menu, or null.
    static CSelectMenuManager* Current();

private:
    void ReadChoiceStates();
    int32_t InitialIndex();
    void Focus(int32_t slot);
    bool IsShown(int32_t slot);
    void Decide(CSelectMenu& item);
    void FollowPointer();

    std::array<CObjectHandle, kSelectTextCount> items_;
    CObjectHandle focused_;
    int32_t index_ = 0;
    bool cancelAllowed_ = false;
    bool timeOutActive_ = false;
    int32_t framesLeft_ = 0;
};
