/*
 * Keeps copied text in a string of the process until another clipboard is installed; passing null
 * to SetClipboard brings that string back with its last text.
 */
#include "platform/clipboard.h"

namespace platform {
namespace {

class OwnClipboard final : public Clipboard {
public:
    std::string GetText() override { return text_; }
    bool SetText(std::string_view cp932) override {
        text_ = std::string(cp932);
        return true;
    }

private:
    std::string text_;
};

OwnClipboard g_ownClipboard;
Clipboard* g_clipboard = &g_ownClipboard;

}  // namespace

Clipboard& GetClipboard() { return *g_clipboard; }
void SetClipboard(Clipboard* clipboard) { g_clipboard = clipboard ? clipboard : &g_ownClipboard; }

}  // namespace platform
