#pragma once
#include "platform/message_box.h"
#include "platform/sdl/message_box_painter.h"

namespace platform::sdl {

// Modal boxes in a small window of their own, drawn by MessageBoxPainter:
// SDL's own boxes use the X server's core fonts, which have no Japanese on a
// usual desktop. Enter (or Space) takes the framed button, the arrows and Tab
// move the frame, Y and N answer a yes/no box, Escape cancels where the box
// has a way out (Cancel, or the only OK), and the mouse clicks buttons. While
// a box is open the game window gets no input; its other messages wait until
// the box is gone.
class SdlMessageBoxes final : public MessageBoxes {
public:
    MessageBoxResult Show(std::string_view text, std::string_view caption, MessageBoxButtons buttons,
                          MessageBoxIcon icon, bool ownedByMainWindow) override;

private:
    MessageBoxPainter painter_;
    bool fontTried_ = false;
    bool fontOpen_ = false;
};

}  // namespace platform::sdl
