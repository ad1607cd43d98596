#pragma once
#include <cstdint>

#include "core/counter.h"
#include "sysui/widgets/button.h"

// What the backlog screen's buttons share: a fade in after creation and out
// before removal, a highlight that follows the focus, and a hit inside their
// rectangle on the screen. They have no row of the button table: each
// carries its kind and takes the next free number of the button registry.
class CBacklogButton : public CButton {
public:
    // kind: ButtonKind::BacklogJump or ButtonKind::BacklogVoice.
    explicit CBacklogButton(int32_t kind);

    void Update() override;
    void Close() override;
    void SetFocus(bool gained) override;
    bool HitTest(int32_t px, int32_t py) override;

    // Frames of the fades and of the highlight.
    static int32_t FadeFrames();

protected:
    bool OnScreen() const;

    CCounter focusCounter_;
    uint8_t focused_ = 0;
};
