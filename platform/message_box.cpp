/*
 * Keeps the installed message box implementation and answers boxes that nobody can click. Calls
 * through GetMessageBoxes reach the built-in fallback until SetMessageBoxes installs another; the
 * fallback hands text, caption and buttons to AnswerUnattended, which logs one entry to stderr and
 * returns at once. The unattended flag is only stored here, and no function in this code consults
 * it.
 */
#include "platform/message_box.h"

#include <cstdio>

#include "platform/text_encoding.h"

namespace platform {
namespace {

class LogMessageBoxes final : public MessageBoxes {
public:
    MessageBoxResult Show(std::string_view text, std::string_view caption, MessageBoxButtons buttons,
                          MessageBoxIcon, bool) override {
        return AnswerUnattended(text, caption, buttons);
    }
};

LogMessageBoxes g_logBoxes;
// Never null, because SetMessageBoxes turns null into the fallback, so GetMessageBoxes
// dereferences it unchecked. The pointer does not own its target: an installed object must outlive
// its use here.
MessageBoxes* g_boxes = &g_logBoxes;
bool g_unattended = false;

const char* ResultName(MessageBoxResult result) {
    switch (result) {
        case MessageBoxResult::Ok:
            return "OK";
        case MessageBoxResult::Cancel:
            return "Cancel";
        case MessageBoxResult::Yes:
            return "Yes";
        case MessageBoxResult::No:
            return "No";
    }
    return "?";
}

const char* ButtonNames(MessageBoxButtons buttons) {
    switch (buttons) {
        case MessageBoxButtons::Ok:
            return "[OK]";
        case MessageBoxButtons::OkCancel:
            return "[OK] [Cancel]";
        case MessageBoxButtons::YesNo:
            return "[Yes] [No]";
    }
    return "[?]";
}

}  // namespace

MessageBoxes& GetMessageBoxes() { return *g_boxes; }
void SetMessageBoxes(MessageBoxes* boxes) { g_boxes = boxes ? boxes : &g_logBoxes; }

bool IsUnattended() { return g_unattended; }
void SetUnattended(bool unattended) { g_unattended = unattended; }

MessageBoxResult UnattendedAnswer(MessageBoxButtons buttons) {
    switch (buttons) {
        case MessageBoxButtons::Ok:
            return MessageBoxResult::Ok;
        case MessageBoxButtons::OkCancel:
            return MessageBoxResult::Cancel;
        case MessageBoxButtons::YesNo:
            return MessageBoxResult::No;
    }
    return MessageBoxResult::Cancel;
}

std::string DescribeUnattendedBox(std::string_view text, std::string_view caption, MessageBoxButtons buttons) {
    std::string line = "[message] ";
    // The default caption is UTF-8 already, so only a given caption is converted.
    line += caption.empty() ? std::string(kDefaultBoxCaptionUtf8) : Cp932ToUtf8(caption);
    line += ": ";
    // The text's lines as the box shows them; the lines after the first are
    // indented, so that they read as the same box.
    for (const char c : Cp932ToUtf8(text)) {
        if (c == '\n') {
            line += "\n    ";
        } else if (c != '\r') {
            // Carriage returns are dropped, so CR LF makes one break: caption "T", text "a\r\nb"
            // and OkCancel give "[message] T: a", then "    b [OK] [Cancel] -> Cancel".
            line += c;
        }
    }
    line += ' ';
    line += ButtonNames(buttons);
    line += " -> ";
    // Taken from the same function as AnswerUnattended's return value, so log and answer agree.
    line += ResultName(UnattendedAnswer(buttons));
    return line;
}

MessageBoxResult AnswerUnattended(std::string_view text, std::string_view caption, MessageBoxButtons buttons) {
    const std::string line = DescribeUnattendedBox(text, caption, buttons);
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
    return UnattendedAnswer(buttons);
}

}  // namespace platform
