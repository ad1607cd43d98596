#pragma once
#include <string>

#include "platform/clipboard.h"
#include "platform/fake/scoped_fake.h"
#include "platform/text_encoding.h"

namespace platform {

// A desktop clipboard that holds UTF-8 as a real one does, so that a test
// can put there what another program would (text code page 932 cannot
// hold) and see what the engine copied.
class FakeClipboard final : public Clipboard {
public:
    std::string GetText() override { return Utf8ToCp932Dropping(utf8); }
    bool SetText(std::string_view cp932) override {
        if (refuse) return false;
        utf8 = Cp932ToUtf8(cp932);
        return true;
    }

    std::string utf8;
    bool refuse = false;
};

using ScopedFakeClipboard = ScopedFake<FakeClipboard, &SetClipboard>;

}  // namespace platform
