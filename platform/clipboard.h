#pragma once
#include <string>
#include <string_view>

namespace platform {

// The desktop's clipboard for text. The engine's texts are code page 932;
// the desktop holds UTF-8, and a character code page 932 has no form for is
// left out of what is pasted.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    // Empty when the clipboard holds no text.
    virtual std::string GetText() = 0;
    // False when the desktop refused it.
    virtual bool SetText(std::string_view cp932) = 0;
};

// Until a windowing implementation is installed the clipboard is the
// program's own: what it copies it can paste, and nothing else.
Clipboard& GetClipboard();
void SetClipboard(Clipboard* clipboard);

}  // namespace platform
