#pragma once
#include <string>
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

// Until a windowing implementation is installed, boxes are answered as
// nobody's (AnswerUnattended).
MessageBoxes& GetMessageBoxes();
void SetMessageBoxes(MessageBoxes* boxes);

// The title a box without a caption shows (UTF-8).
inline constexpr std::string_view kDefaultBoxCaptionUtf8 = "エラー";

// Nobody can answer the program's modal windows: the play is headless (a
// timed or scripted run, or a video driver that shows nothing). Every modal
// window, a box, a dialog or a text field, then writes itself to the log and
// takes at once the answer that neither loses data nor blocks, instead of
// waiting for a person who is not there.
bool IsUnattended();
void SetUnattended(bool unattended);

// That answer for a box: OK for an OK box, Cancel for OK/Cancel, No for
// Yes/No.
MessageBoxResult UnattendedAnswer(MessageBoxButtons buttons);
// The log entry of a box answered so: caption, text, buttons and the
// answer, in UTF-8; a text of several lines gives as many lines, the later
// ones indented by four spaces.
std::string DescribeUnattendedBox(std::string_view text, std::string_view caption, MessageBoxButtons buttons);
// Writes that line to the log and returns the answer.
MessageBoxResult AnswerUnattended(std::string_view text, std::string_view caption, MessageBoxButtons buttons);

}  // namespace platform
