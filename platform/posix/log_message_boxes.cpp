/*
 * Supplies the message boxes in use; the fallback logs caption and text to stderr and gives the
 * affirmative answer without waiting.
 */
#include <cstdio>
#include <string>

#include "platform/message_box.h"
#include "platform/text_encoding.h"

namespace platform {
namespace {

class LogMessageBoxes final : public MessageBoxes {
public:
    MessageBoxResult Show(std::string_view text, std::string_view caption, MessageBoxButtons buttons,
                          MessageBoxIcon, bool) override {
        // An empty caption also drops the colon, leaving "[message] text".
        std::fprintf(stderr, "[message] %s%s%s\n", Cp932ToUtf8(caption).c_str(),
                     caption.empty() ? "" : ": ", Cp932ToUtf8(text).c_str());
        // OkCancel gets Ok, never Cancel, so callers proceed as if the user had agreed.
        return buttons == MessageBoxButtons::YesNo ? MessageBoxResult::Yes : MessageBoxResult::Ok;
    }
};

LogMessageBoxes g_logBoxes;
MessageBoxes* g_boxes = &g_logBoxes;

}  // namespace

MessageBoxes& GetMessageBoxes() { return *g_boxes; }
void SetMessageBoxes(MessageBoxes* boxes) { g_boxes = boxes ? boxes : &g_logBoxes; }

}  // namespace platform
