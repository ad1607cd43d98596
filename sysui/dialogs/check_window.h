#pragma once
#include <cstdint>

#include "scene/object.h"
#include "sysui/system_mode.h"

// What a confirmation window asks; it chooses the window's picture and the
// player's setting that says whether to ask at all.
enum class ConfirmKind : int32_t {
    Save = 0,
    Load = 1,
    Move = 2,
    Delete = 3,
    RestoreDefaults = 4,
    BackStep = 5,
    NextChoice = 6,
    BacklogJump = 7,
    ReturnToTitle = 8,
    Exit = 9,
};
inline constexpr int32_t kConfirmKinds = 10;

// The question before an action that leaves the play or destroys data: a
// picture of the kind's row with a yes and a no button and a check box that
// is the player's "ask again" setting for the kind. The answer is left in
// g_systemUi.ConfirmedFlag; the mode logic runs the pending action once the
// window has let go of CheckWindowHandle. When the player switched the
// question off, the window answers yes at once and goes without showing.
//
// UI states: 3 fading in, 2 asking, 6 fading out; then it kills itself.
class CCheckWindow : public CObject {
public:
    explicit CCheckWindow(ConfirmKind kind);

    void Update() override;
    void Draw(CSurface& target, int32_t offsetX, int32_t offsetY) override;
    // Fades out, closes the three buttons and lets go of CheckWindowHandle.
    void Close() override;

    // The player's setting that asks the kind's question; the save and load
    // questions have one for the menus and one for the save bar of the play.
    static int32_t AskAgainSetting(ConfirmKind kind, SystemMode mode);

    ConfirmKind Kind() const { return kind_; }
    // The button with the window's focus: 85 yes, 86 no, 87 the check box;
    // -1 for none.
    int32_t FocusedId() const;
    // The answer the keys return to from the check box: the last of yes and
    // no that the pointer or the opening chose.
    int32_t RememberedChoice() const { return remembered_; }

    static constexpr int32_t kPriority = 105026;

private:
    void MakeButtons();
    // The window's own button of that id; null when it was not made.
    CObject* Button(int32_t id) const;
    // Moves the focus, telling both buttons; false when it stayed.
    bool Focus(int32_t id);
    void Answer(uint8_t yes);
    void Ask();
    static int32_t FadeFrames();

    ConfirmKind kind_;
    CObjectHandle buttons_[3];
    CObjectHandle focus_;
    int32_t remembered_;
};

// The phrase of the system commands "confirm kind k -> action a": the window
// of the kind in CheckWindowHandle, the action pending and the mode
// Confirming. True when the window shows, false when its question is off
// (then the action runs on the next mode update as if the player had said
// yes).
bool AskConfirmation(ConfirmKind kind, ConfirmAction action);
