#pragma once
#include <string_view>

namespace platform {

enum class MessageBoxButtons { Ok, OkCancel, YesNo };
enum class MessageBoxIcon { None, Error, Warning, Question, Information };
enum class MessageBoxResult { Ok, Cancel, Yes, No };

// Modal message boxes. Text and caption are code page 932; an empty caption
// shows the system's default title. ownedByMainWindow places the box over the game window when one
// exists.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual MessageBoxResult Show(std::string_view text, std::string_view caption,
                                  MessageBoxButtons buttons, MessageBoxIcon icon,
                                  bool ownedByMainWindow) = 0;
};

// Until a windowing implementation is installed, boxes are written to the log
// and answered with their first button (OK or Yes).
MessageBoxes& GetMessageBoxes();
void SetMessageBoxes(MessageBoxes* boxes);

}  // namespace platform
