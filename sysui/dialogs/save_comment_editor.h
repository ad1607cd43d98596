#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/window_handler.h"

// The one-line text of the save comment editor, code page 932 throughout:
// the text, the caret and the selection (both byte offsets on character
// starts), the input method's composition not yet committed, and a limit in
// bytes that is never passed and never splits a double-byte character.
// Copy and paste go through the desktop's clipboard.
class CSaveCommentEditor {
public:
    enum class Outcome { None, Commit, Cancel };

    // A fresh text, all of it selected (cut to the limit first).
    void Start(std::string_view text, size_t limitBytes);

    // Typed text: replaces the selection; what does not fit goes.
    void Type(std::string_view cp932);
    // The composition the input method shows inline; empty ends it.
    void Compose(std::string_view cp932, int32_t cursor);
    // A key: editing keys act here; Enter commits, Escape cancels. The
    // modifiers are held by the caller.
    Outcome Key(uint32_t virtualKey, bool shift, bool control);

    const std::string& Text() const { return text_; }
    const std::string& Composition() const { return composition_; }
    size_t Caret() const { return caret_; }
    size_t SelectionStart() const { return std::min(caret_, anchor_); }
    size_t SelectionEnd() const { return std::max(caret_, anchor_); }
    bool HasSelection() const { return caret_ != anchor_; }
    size_t Limit() const { return limit_; }

    // The byte length of the longest start of `text` that fits in `room`
    // bytes without splitting a character.
    static size_t FittingPrefix(std::string_view text, size_t room);

private:
    size_t Previous(size_t at) const;
    size_t Next(size_t at) const;
    void EraseSelection();
    void MoveCaret(size_t to, bool shift);

    std::string text_;
    std::string composition_;
    size_t caret_ = 0, anchor_ = 0, limit_ = 0;
};
