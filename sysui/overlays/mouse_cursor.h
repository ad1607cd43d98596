#pragma once
#include <cstdint>

#include "scene/object.h"

// The game's own sprite cursor, which stands in for the system's inside the
// game's picture. Its number is the cursor style: 0 to 3 play the rows of
// the system sprite sheet that GameDefinition.CursorRows names, 4 leaves the
// pointer to the system's cursor. The script shows and hides it; shown, it
// fades in over 8 frames, and out again while the keyboard or a pad is in
// use when the player wants the idle fade. Off the game's picture (over the
// bars around it) and while the game is not the active window the system's
// arrow is seen instead.
//
// The system cursor's show count is kept balanced: the cursor takes one
// away when it is made and gives back only what it took, so the count is
// where it was once the cursor goes.
class CMouseCursor : public CObject {
public:
    CMouseCursor();
    ~CMouseCursor() override;

    void Update() override;
    void Draw(CSurface& target, int32_t offsetX, int32_t offsetY) override;
    void Show() override;
    void Hide() override;
    void SetNumber(int32_t style) override;

    bool IsShown() const { return shown_; }
    bool IsSystemCursorVisible() const { return systemCursorVisible_; }

    static constexpr int32_t kSystemCursorStyle = 4;
    // Faded out, and shown (fading in or seen).
    static constexpr int32_t kHiddenState = 8, kShownState = 11;
    static constexpr int32_t kFadeFrames = 8;

private:
    // Styles 0 to 3; any other number is the system's cursor, so a setting
    // out of range still leaves the player a pointer.
    bool UsesSprite() const { return number >= 0 && number < kSystemCursorStyle; }
    int32_t Row() const;
    void ShowSystemCursor(bool visible);

    bool shown_ = false;
    bool systemCursorVisible_ = false;
};

inline CObjectHandle MouseCursorHandle;
