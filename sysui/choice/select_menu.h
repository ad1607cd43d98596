#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "graphics/surface_manager.h"
#include "scene/object.h"
#include "sysui/widgets/focus_glow.h"

class CString;

// One answer of the choice menu: a frame of three pieces (left cap, a
// middle repeated across, right cap) in a normal and a focused look, with
// the answer's text in it. The items of a menu appear one after another,
// each a little after the one above it. The number is the answer's slot.
//
// UI states: 1 waiting for its turn to appear, 3 appearing, 2 shown, 9
// hiding, 8 hidden, 6 going away.
class CSelectMenu : public CObject {
public:
    // The six rows of GameDefinition.ChoiceRows, in this order.
    enum Piece : int32_t { NormalLeft, NormalMiddle, NormalRight, FocusedLeft, FocusedMiddle, FocusedRight };

    // taken: the player took this answer before at this line, shown in the
    // colour of taken answers. hidden: the script keeps it out of reach
    // for now; it keeps its row.
    CSelectMenu(int32_t slot, std::string_view text, int32_t x, int32_t y, int32_t width, bool taken, bool hidden);

    void Update() override;
    void Draw(CSurface& target, int32_t offsetX, int32_t offsetY) override;
    void Close() override;
    void Show() override;
    void Hide() override;
    void SetFocus(bool gained) override;
    // The player took this answer: its text turns to the taken colour.
    void Activate() override;
    void Refresh() override;

    const std::string& Text() const { return text_; }
    bool IsFocused() const { return glow_.IsFocused(); }
    bool IsTaken() const { return taken_; }
    const CFocusGlow& Glow() const { return glow_; }
    CString* TextObject() const;
    const SharedSurface& NormalImage() const { return normal_; }

    // Frames of the fades in, out, to hidden and back: max(1, 32 - the
    // player's menu fade speed).
    static int32_t FadeFrames();

private:
    // The two looks of the frame for the menu's width.
    void BuildFrames(int32_t menuWidth);
    int32_t PieceWidth(Piece piece) const;
    int32_t PieceHeight(Piece piece) const;
    void StartFade(int32_t to);

    SharedSurface normal_;
    CObjectHandle textObject_;
    std::string text_;
    CFocusGlow glow_;
    bool taken_;
    std::array<int32_t, 6> patterns_{};
};
