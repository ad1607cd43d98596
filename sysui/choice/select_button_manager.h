#pragma once
#include <cstdint>

#include "scene/object.h"

class CScriptObject;

// The object choice: the player picks one of the script objects that the
// script marked as buttons. It draws nothing; it moves the focus among
// them, decides, and tells the script each step through the object choice's
// callback bank (SelectEvent). The answer goes into the main script's
// register A: the object's number, -1 when cancelled, -2 when the time-out
// ran out; then the main script resumes after its SelectObject command.
//
// The pointer and the decision are its own, in its update, and count only
// in the play; the keys and the pad move the focus through
// FindNearestChoice, called by the focus navigation of the system input.
class CSelectButtonManager : public CObject {
public:
    // The first argument of the callback.
    enum SelectEvent : int32_t {
        FocusGained = 0,  // sent by the script object itself
        FocusLost = 1,    // likewise
        Decided = 2,
        Cancelled = 3,
        TimedOut = 4,
        WheelForward = 5,
        WheelBack = 6,
        Up = 7,
        Down = 8,
        Left = 9,
        Right = 10,
    };
    // Directions of FindNearestChoice: the nearest button beside the focused
    // one, or the outermost on a side; any other value focuses the current
    // choice again (or the first button), the choice's default focus.
    static constexpr int32_t kDefaultFocus = 0, kLeft = 1, kUp = 2, kRight = 3, kDown = 4, kLeftmost = 5,
                             kTopmost = 6, kRightmost = 7, kBottommost = 8;
    // The object number the callback gets for a step without an object
    // (cancelled, timed out, a wheel or direction step without a focus).
    static constexpr int32_t kNoObject = 0;

    // Reads SelectState of the game state.
    CSelectButtonManager();

    void Update() override;

    // The first focus, once the manager is open (the script objects'
    // callbacks it runs may decide the choice at once): the initial choice
    // when it names a live button, else the first button, and either only
    // while the mouse is not the player's pointer (the first button only
    // when the script named an initial choice).
    void TakeInitialFocus();
    // Moves the focus; false, with no button focused, when no button lies
    // that way (or none is live).
    bool FindNearestChoice(int32_t direction);
    // No button keeps the focus; the index stays.
    void ClearFocus();
    // The script decides for the player (DecideSelect from the callback):
    // the answer goes into the backlog or the replay log now, and the main
    // script resumes after its command with the answer in A at the
    // manager's next update, once the callback has put it back in place.
    void Choose(int32_t number);

    CScriptObject* FocusedObject();
    int32_t Index() const { return index_; }
    bool CancelAllowed() const { return cancelAllowed_; }
    bool TimeOutActive() const { return timeOutActive_; }
    int32_t FramesLeft() const { return framesLeft_; }

    // A live script object marked as a button, or null.
    static CScriptObject* LiveButton(int32_t number);
    // The open object choice, or null.
    static CSelectButtonManager* Current();

private:
    void Focus(int32_t number);
    void FollowPointer();
    void Decide(CScriptObject& object);
    // The backlog line of an answer, or its replay value.
    void RecordAnswer(int32_t number, int32_t logged);
    // The callback of the step; the main script goes past its command, A
    // takes the result, and the manager goes.
    void Finish(int32_t event, int32_t callbackObject, int32_t result);
    void Report(int32_t event, int32_t callbackObject);

    CObjectHandle focused_;
    int32_t index_ = -1;
    bool cancelAllowed_ = false;
    bool timeOutActive_ = false;
    int32_t framesLeft_ = 0;
    // The script's own decision, waiting for the manager's next update.
    bool chosenByScript_ = false;
    int32_t chosen_ = 0;
};
