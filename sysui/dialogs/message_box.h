#pragma once
#include <cstdint>
#include <string_view>

#include "scene/object.h"

// A text centred on the screen over a box of the system sprite sheet: the
// script's message box, and the prompt of a key or pad assignment. It
// answers nothing itself: the message-box wait closes it on a click, the
// key capture when the key is taken or given up. Its creator keeps it in
// g_systemUi.PromptBoxHandle.
//
// UI states: 3 fading in, 2 shown, 6 fading out; then it kills itself.
class CMessageBox : public CObject {
public:
    explicit CMessageBox(std::string_view text);

    void Update() override;
    void Draw(CSurface& target, int32_t offsetX, int32_t offsetY) override;
    // Fades out; the text goes at once.
    void Close() override;

    CObject* Text() const { return text_.Get(); }

    static constexpr int32_t kPriority = 105026;

private:
    CObjectHandle text_;
};

// Replaces the open prompt box with one of the text.
void OpenPromptBox(std::string_view text);
// Closes the open prompt box and lets go of it; nothing when none is open.
void ClosePromptBox();
