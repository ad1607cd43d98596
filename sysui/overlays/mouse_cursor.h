#pragma once
#include <cstdint>

#include "scene/object.h"

// The game's own sprite cursor; its number selects the cursor style: 0 to 3
// are the rows of the system sprite sheet that GameDefinition.CursorRows
// names, 4 is the system's cursor.
//
// Stand-in until the mouse cursor replaces it: it plays its row and draws it
// at the pointer at full opacity, always shown; the fade by the show and
// hide commands and by the idle rule, and the switch to the system's cursor
// off the game screen, come with it.
class CMouseCursor : public CObject {
public:
    CMouseCursor();

    void Update() override;
    void Draw(CSurface& target, int32_t offsetX, int32_t offsetY) override;
    void SetNumber(int32_t style) override;

    static constexpr int32_t kSystemCursorStyle = 4;

private:
    // The sprite-sheet row of the style; -1 for the system's cursor.
    int32_t Row() const;
};

inline CObjectHandle MouseCursorHandle;
