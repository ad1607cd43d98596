/*
 * Edits one line of code page 932 text held as bytes, with a caret and an anchor whose span is the
 * selection. Key moves the two or deletes between them, and Type puts new text in place of the
 * selection. Deletion goes through EraseSelection, which leaves caret and anchor together. Start
 * and Type both cut their input with FittingPrefix to keep the byte limit. While a composition is
 * pending, Key ignores its input until Type or an empty Compose clears it.
 */
#include "sysui/dialogs/save_comment_editor.h"

#include <algorithm>

#include "platform/clipboard.h"
#include "platform/text_encoding.h"

namespace {

constexpr uint32_t kHome = 0x24, kEnd = 0x23, kDelete = 0x2E, kKeyA = 0x41, kKeyC = 0x43, kKeyV = 0x56,
                   kKeyX = 0x58;

// A lead byte that ends the text counts as one byte, so a cut-off character cannot carry a caller
// past the end. The result is 0 only at or beyond the end.
size_t CharLength(std::string_view text, size_t at) {
    if (at >= text.size()) return 0;
    return platform::IsCp932LeadByte(static_cast<unsigned char>(text[at])) && at + 1 < text.size() ? 2 : 1;
}

}  // namespace

// With room for 3 bytes and two double-byte characters, the first takes 2 and the second would
// reach 4, so the result is 2.
size_t CSaveCommentEditor::FittingPrefix(std::string_view text, size_t room) {
    size_t at = 0;
    while (at < text.size()) {
        const size_t n = CharLength(text, at);
        if (at + n > room) break;
        at += n;
    }
    return at;
}

void CSaveCommentEditor::Start(std::string_view text, size_t limitBytes) {
    limit_ = limitBytes;
    text_.assign(text.substr(0, FittingPrefix(text, limit_)));
    composition_.clear();
    anchor_ = 0;
    caret_ = text_.size();
}

// Walks from the start because a trail byte can have the value of a lead byte, so the bytes just
// before the caret do not tell where a character begins. At 0 the loop does not run and the result
// is 0.
size_t CSaveCommentEditor::Previous(size_t at) const {
    size_t p = 0, last = 0;
    while (p < at) {
        last = p;
        p += std::max<size_t>(1, CharLength(text_, p));
    }
    return last;
}

size_t CSaveCommentEditor::Next(size_t at) const { return std::min(text_.size(), at + std::max<size_t>(1, CharLength(text_, at))); }

// Without a selection the range is empty and nothing goes, so Type can call this unconditionally.
void CSaveCommentEditor::EraseSelection() {
    const size_t from = SelectionStart(), to = SelectionEnd();
    text_.erase(from, to - from);
    caret_ = anchor_ = from;
}

void CSaveCommentEditor::MoveCaret(size_t to, bool shift) {
    caret_ = to;
    if (!shift) anchor_ = to;
}

// The selection goes before the room is measured, so its bytes are free for the new text: with a
// limit of 10 and 4 of 8 bytes selected, 6 may come in.
void CSaveCommentEditor::Type(std::string_view cp932) {
    EraseSelection();
    // Line breaks and other controls have no place in a one-line comment.
    std::string clean;
    for (size_t i = 0; i < cp932.size();) {
        const size_t n = CharLength(cp932, i);
        if (n == 1 && static_cast<unsigned char>(cp932[i]) < 0x20) {
            ++i;
            continue;
        }
        clean.append(cp932.substr(i, n));
        i += n;
    }
    // The sizes are unsigned; the comparison keeps the subtraction from wrapping to a huge room.
    const size_t room = limit_ > text_.size() ? limit_ - text_.size() : 0;
    const std::string_view fits = std::string_view(clean).substr(0, FittingPrefix(clean, room));
    text_.insert(caret_, fits);
    caret_ += fits.size();
    anchor_ = caret_;
    // Committed text ends the composition; if it stayed, Key would go on ignoring the keys.
    composition_.clear();
}

void CSaveCommentEditor::Compose(std::string_view cp932, int32_t) { composition_.assign(cp932); }

CSaveCommentEditor::Outcome CSaveCommentEditor::Key(uint32_t key, bool shift, bool control) {
    namespace vk = platform::vk;
    if (!composition_.empty()) return Outcome::None;  // the input method has the keys
    // Every case in here returns, so with Control held even Enter and Escape do not reach the
    // switch below.
    if (control) {
        switch (key) {
            case kKeyA:
                anchor_ = 0;
                caret_ = text_.size();
                return Outcome::None;
            case kKeyC:
            case kKeyX:
                if (HasSelection()) {
                    platform::GetClipboard().SetText(text_.substr(SelectionStart(), SelectionEnd() - SelectionStart()));
                    if (key == kKeyX) EraseSelection();
                }
                return Outcome::None;
            case kKeyV: Type(platform::GetClipboard().GetText()); return Outcome::None;
            default: return Outcome::None;
        }
    }
    switch (key) {
        case vk::kReturn: return Outcome::Commit;
        case vk::kEscape: return Outcome::Cancel;
        case vk::kLeft:
            // Without Shift, an arrow first collapses a selection to its edge on that side; only
            // then do further presses step by character.
            MoveCaret(HasSelection() && !shift ? SelectionStart() : Previous(caret_), shift);
            break;
        case vk::kRight:
            MoveCaret(HasSelection() && !shift ? SelectionEnd() : Next(caret_), shift);
            break;
        case kHome: MoveCaret(0, shift); break;
        case kEnd: MoveCaret(text_.size(), shift); break;
        case vk::kBack:
            // With nothing selected, the character before the caret becomes the selection and is
            // erased. At the start of the text Previous gives 0, the selection stays empty and
            // nothing changes; Delete does the same at the end through Next.
            if (!HasSelection()) anchor_ = Previous(caret_);
            EraseSelection();
            break;
        case kDelete:
            if (!HasSelection()) anchor_ = Next(caret_);
            EraseSelection();
            break;
        default: break;
    }
    return Outcome::None;
}
