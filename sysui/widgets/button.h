#pragma once
#include <cstdint>

#include "core/counter.h"
#include "scene/object.h"
#include "script/wait_state.h"
#include "sysui/system_mode.h"
#include "sysui/widgets/focus_glow.h"

struct SystemButtonDef;

// A button of the player's system: one SystemButtonId, drawn from the rows
// of the system sprite sheet that its table row names (normal, off while its
// setting differs from its value, focused), placed relative to the bar or
// menu that owns it, so that it slides and fades with it. It shows the focus
// with a fade and a pulsing glow, and reacts only in the system modes of its
// mode mask and the waits of its wait mask. A button never acts on a click
// itself: the system input asks it (hit test, kind, masks) and the system
// commands act.
class CButton : public CObject {
public:
    // The button of `id` from its table row, a child of `parent` (null:
    // none), which the caller adds with CObjectManager::AddChild. It becomes
    // the live button of its id.
    CButton(CObject* parent, int32_t id);
    // A button without a table row (the backlog's, the save slots): it
    // carries its own kind and masks; the derived class does the rest.
    CButton(int32_t kind, SystemModeMask modes, WaitStateMask waits);

    void Update() override;
    void Draw(CSurface& target, int32_t offsetX, int32_t offsetY) override;
    // Without a parent the button goes at once; with one it goes when the
    // parent has faded out. Either way it is no longer its id's live button.
    void Close() override;
    // Gaining the focus starts the glow's pulse from its brightest.
    void SetFocus(bool gained) override;
    bool HitTest(int32_t px, int32_t py) override;
    // The parent's position + the button's own - the parent's position at
    // creation: the button follows its parent as the parent slides.
    int32_t GetX() override;
    int32_t GetY() override;

    virtual int32_t GetFocusCell() const { return focusedCell_; }
    virtual bool IsFocused() const { return glow_.IsFocused(); }
    virtual bool IsDisabled() const { return disabled_; }
    virtual int32_t GetKind() const { return kind_; }
    virtual int32_t GetModeMask() const { return modeMask_; }
    virtual int32_t GetWaitMask() const { return waitMask_; }
    virtual int32_t GetAnchorX() const { return anchorX_; }
    virtual int32_t GetAnchorY() const { return anchorY_; }

    // The rule every input path asks: the mode in the button's mode mask and
    // the wait in its wait mask.
    bool Reacts(SystemMode mode, WaitState wait) const {
        return SystemModeMask::FromBits(modeMask_).Has(mode) && WaitStateMask::FromBits(waitMask_).Has(wait);
    }

    // The glow of this frame, 0xRRGGBB: the first interface colour scaled by
    // the pulse within the focus fade.
    uint32_t FocusColour() const { return glow_.Colour(); }
    // The focus fade, 0 to 256.
    int32_t FocusLevel() const { return glow_.Fade(); }
    // The glow's pulse, whose step runs 0 to 63.
    const CCounter& Pulse() const { return glow_.Pulse(); }

    // The glow for a fade level f (0 to 256) at pulse step k: f at step 0,
    // falling to 0 at step 32 and back to f.
    static int32_t PulseLevel(int32_t f, int32_t k) { return CFocusGlow::PulseLevel(f, k); }

protected:
    // The table row the button was made from; null for a button made
    // without one, or for a number beyond the table.
    const SystemButtonDef* Definition() const;
    CObject* Parent() const { return link.Get(); }
    // The picture the table row shows now: the off cell while the bound
    // setting differs from the row's value, else the normal cell.
    int32_t BaseCell() const;
    // The list area of the menus: the band from the first save slot's y down
    // to GameDefinition.ListAreaBottom, across the screen.
    static bool InListArea(int32_t px, int32_t py);
    static bool OnScreen(int32_t px, int32_t py);
    // The pattern whose hit rectangle the button answers for: the focused
    // cell when there is one, else the normal cell.
    int32_t HitCell() const { return focusedCell_ >= 0 ? focusedCell_ : cell; }
    // The parent's alpha; 256 without a parent.
    int32_t ParentAlpha() const;

    // The focus look every widget shares: its fade, pulse and tint.
    CFocusGlow glow_;
    int32_t offCell_ = -1;
    int32_t focusedCell_ = -1;
    int32_t offTime_ = 0;
    int32_t focusedTime_ = 0;

private:
    // Made from its table row.
    bool listed_ = false;
    int32_t kind_ = 0;
    int32_t modeMask_ = 0;
    int32_t waitMask_ = 0;
    int32_t anchorX_ = 0;
    int32_t anchorY_ = 0;
    bool disabled_ = false;
};

// The first y of the menus' list area: the table's y of the first save slot.
int32_t ListAreaTop();
