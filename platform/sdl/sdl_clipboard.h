#pragma once
#include "platform/clipboard.h"

namespace platform::sdl {

// The desktop's clipboard through SDL (the X selection "CLIPBOARD").
class SdlClipboard final : public Clipboard {
public:
    std::string GetText() override;
    bool SetText(std::string_view cp932) override;
};

}  // namespace platform::sdl
