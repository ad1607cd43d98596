#pragma once
#include "platform/list_dialog.h"

namespace platform::sdl {

// Lists in a modal window of their own, drawn by ListDialogPainter through
// the glyph outlines. The arrows, Page Up and Down, Home and End move the
// selection; Tab moves the keyboard between the list and the buttons; Enter
// takes OK (Cancel when Cancel has the keyboard), Escape and the close box
// Cancel; a click selects a row, a click below the rows clears the
// selection, a double click on a row ends the dialog with it; the wheel and
// the scroll bar scroll. While the list is open the game window gets no
// input and its other messages wait until the list is gone. It needs no game
// window: before one exists it stands in the middle of the primary monitor.
class SdlListDialogs final : public ListDialogs {
public:
    ListDialogAnswer Choose(const ListDialogRequest& request) override;
};

}  // namespace platform::sdl
