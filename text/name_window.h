#pragma once
#include <cstdint>

#include "text/message_window.h"

// The window behind the speaker's name. It follows the message window's
// alternate-frame flag (its number) and stands where the layout puts it with
// a face beside the message or without one.
class CNameWindow : public CMessageWindow {
public:
    explicit CNameWindow(int32_t faceless);

    void Update() override;
    void Draw(CSurface& target, int32_t offsetX, int32_t offsetY) override;
    void PickCells() override;

    int32_t Faceless() const { return faceless_; }

private:

    int32_t faceless_;
};
