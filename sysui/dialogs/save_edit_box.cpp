/*
 * Shows the one save comment editor and ties it to the window's text input. ShowSaveEditBox
 * creates the box, keeps it in g_saveEditBox and starts text input; the SaveEdit functions find
 * the box through that handle and pass keys and text to its CSaveCommentEditor. After a key or
 * typed text that leaves the box open, the input method's area is moved to the caret. Enter hands
 * the text to the slot through CommitSaveComment, and both Enter and Escape end in
 * CloseSaveCommentBox, which also stops text input.
 */
#include "sysui/dialogs/save_edit_box.h"

#include <algorithm>

#include "app/main_window.h"
#include "core/game_definition.h"
#include "core/input_state.h"
#include "core/text_size_table.h"
#include "graphics/draw_mode.h"
#include "graphics/surface.h"
#include "platform/text_encoding.h"
#include "platform/window.h"
#include "scene/object_manager.h"
#include "sysui/menus/save_menu.h"
#include "sysui/system_ui.h"
#include "text/string_object.h"
#include "text/text_kind.h"

namespace {

// Above the slots, the balloon and the information line.
constexpr int32_t kEditorPriority = 105030;
constexpr Pixel32 kBack = 0xF0101828, kBorder = 0xFFC8D8FF, kSelection = 0xFF3C6CC0, kCaret = 0xFFFFFFFF;

CObjectHandle g_saveEditBox;
// The modifiers as the key messages last left them; CSaveCommentEditor::Key takes them as
// arguments and keeps no such state itself.
bool g_shift = false, g_control = false;

TextSizeRow CommentSize() { return TextSizeAt(FindTextKindParams(TextKind::SaveComment).sizeRow); }

// The game screen's rectangle in the window's client pixels.
platform::Rect ToClient(int32_t left, int32_t top, int32_t w, int32_t h) {
    const CMainWindow* window = g_pMainWindow;
    // At least 1, because both are divisors below.
    const int32_t gw = std::max(1, g_gameDef.ScreenWidth), gh = std::max(1, g_gameDef.ScreenHeight);
    if (!window || window->ClientWidth() <= 0) return platform::Rect{left, top, left + w, top + h};
    const int64_t lx = window->LetterboxX(), ly = window->LetterboxY();
    // The picture's size is the client area without the bars on both sides. For a game width of
    // 800, a client width of 1700 and bars of 50, pw is 1600 and x 400 lands at 400 * 1600 / 800 +
    // 50 = 850. The 64-bit values keep the products from overflowing.
    const int64_t pw = window->ClientWidth() - 2 * lx, ph = window->ClientHeight() - 2 * ly;
    auto sx = [&](int64_t v) { return static_cast<int32_t>(v * pw / gw + lx); };
    auto sy = [&](int64_t v) { return static_cast<int32_t>(v * ph / gh + ly); };
    // The far edges are scaled from their own positions, not from a scaled width, so rounding does
    // not part rectangles that touch on the game screen.
    return platform::Rect{sx(left), sy(top), sx(int64_t{left} + w), sy(int64_t{top} + h)};
}

platform::Window* HostWindow() { return g_pMainWindow ? g_pMainWindow->GetWindow() : nullptr; }

void StopTyping() {
    if (platform::Window* w = HostWindow()) w->StopTextInput();
}

// The string object lives only for this call and is drawn directly; it is not added to the object
// manager.
void PutLine(CSurface& target, std::string_view text, int32_t px, int32_t py, int32_t w, Pixel32 colour) {
    if (text.empty() || w <= 0) return;
    CString block(TextKind::SaveComment, text, 0, 0, w, colour, -1, nullptr);
    block.DrawGlyphsTo(target, px, py);
}

}  // namespace

CSaveEditBox::CSaveEditBox(CSaveMenu& slot, int32_t left, int32_t top, int32_t w, int32_t h, std::string_view text,
                           size_t limitBytes) {
    // Kept as a handle, so CommitSaveComment tests what Slot returns before it uses it.
    slot_ = &slot;
    x = left;
    y = top;
    width = w;
    height = h;
    priority = kEditorPriority;
    state = 2;
    editor_.Start(text, limitBytes);
}

CSaveMenu* CSaveEditBox::Slot() { return static_cast<CSaveMenu*>(slot_.Get()); }

// The advance of a single-byte character, taken as half that of a full one: a width of 24 and a
// pitch of 2 give 13. It stays at least 1 when the sizes are tiny.
int32_t CSaveEditBox::ColumnWidth() {
    const TextSizeRow size = CommentSize();
    return std::max(1, (size.charWidth + size.pitch) / 2);
}

// Uses the same 2 pixel inset and column width as Draw, and must change with it, or the candidates
// stand away from the drawn caret. After one double-byte and one single-byte character at 13
// pixels a column, the caret is at x + 2 + 39.
int32_t CSaveEditBox::CaretX() const {
    return x + 2 + Columns(std::string_view(editor_.Text()).substr(0, editor_.Caret())) * ColumnWidth();
}

// Splits characters by the same rule as the editor, with a lone lead byte at the end counting as
// one column.
int32_t CSaveEditBox::Columns(std::string_view text) {
    int32_t columns = 0;
    for (size_t i = 0; i < text.size();) {
        const bool wide = platform::IsCp932LeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size();
        columns += wide ? 2 : 1;
        i += wide ? 2 : 1;
    }
    return columns;
}

// Painted from back to front: ground, border, selection, text, then caret, so the selection's
// opaque fill does not cover the glyphs.
void CSaveEditBox::Draw(CSurface& target, int32_t offsetX, int32_t offsetY) {
    const int32_t l = x + offsetX, t = y + offsetY, r = l + width, b = t + height;
    target.FillRect(l, t, r, b, kBack, DrawMode::Blend, 256);
    target.HLine(l, r - 1, t, kBorder, DrawMode::Copy, 256);
    target.HLine(l, r - 1, b - 1, kBorder, DrawMode::Copy, 256);
    target.VLine(l, t, b - 1, kBorder, DrawMode::Copy, 256);
    target.VLine(r - 1, t, b - 1, kBorder, DrawMode::Copy, 256);
    const TextSizeRow size = CommentSize();
    const int32_t column = ColumnWidth();
    const std::string& text = editor_.Text();
    const int32_t tx = l + 2, ty = t + 2;
    // Takes byte offsets into the committed text, not into the shown string, which may have the
    // composition inserted.
    auto at = [&](size_t offset) { return tx + Columns(std::string_view(text).substr(0, offset)) * column; };
    if (editor_.HasSelection()) {
        target.FillRect(at(editor_.SelectionStart()), ty, at(editor_.SelectionEnd()), ty + size.charHeight, kSelection,
                        DrawMode::Copy, 256);
    }
    // The composition stands at the caret, underlined, until it is committed.
    std::string shown = text;
    shown.insert(editor_.Caret(), editor_.Composition());
    PutLine(target, shown, tx, ty, std::max(0, width - 4), 0xFFFFFF);
    const int32_t caret = at(editor_.Caret());
    if (!editor_.Composition().empty()) {
        // The composition begins at the editor's caret, so the line is drawn from there and the
        // visible caret moves to the composition's end.
        const int32_t end = caret + Columns(editor_.Composition()) * column;
        target.HLine(caret, end, ty + size.charHeight, kCaret, DrawMode::Copy, 256);
        target.VLine(end, ty, ty + size.charHeight - 1, kCaret, DrawMode::Copy, 256);
    } else {
        target.VLine(caret, ty, ty + size.charHeight - 1, kCaret, DrawMode::Copy, 256);
    }
}

// The cast holds because ShowSaveEditBox is the only place that fills the handle.
CSaveEditBox* OpenSaveEditBox() { return static_cast<CSaveEditBox*>(g_saveEditBox.Get()); }

void ShowSaveEditBox(CSaveMenu& slot, int32_t left, int32_t top, int32_t w, int32_t h, std::string_view text,
                     size_t limitBytes) {
    // Comes first so that the old box and its text input are gone before the new ones start;
    // closing later would stop the new input.
    CloseSaveCommentBox();
    if (!g_pObjectManager) return;
    // A modifier whose release was not reported to the previous editor would otherwise still count
    // as held.
    g_shift = g_control = false;
    g_saveEditBox = g_pObjectManager->Add(new CSaveEditBox(slot, left, top, w, h, text, limitBytes));
    if (platform::Window* window = HostWindow()) window->StartTextInput(ToClient(left, top, w, h));
}

bool IsSaveCommentBoxOpen() { return g_saveEditBox.Get() != nullptr; }

// Leaves the box open; the caller closes it. The text is copied first, so it stays valid whatever
// CommitComment does to the box.
void CommitSaveComment() {
    CSaveEditBox* box = OpenSaveEditBox();
    if (!box) return;
    const std::string typed = box->Editor().Text();
    if (CSaveMenu* slot = box->Slot()) slot->CommitComment(typed);
}

// The handle is reset and text input stopped even when no box is open.
void CloseSaveCommentBox() {
    if (CObject* box = g_saveEditBox.Get()) box->Kill();
    g_saveEditBox.Reset();
    StopTyping();
}

namespace {

// The input method's candidates stand beside the caret as it moves.
void FollowCaret(CSaveEditBox& box) {
    platform::Window* window = HostWindow();
    if (!window || !window->IsTextInputOn()) return;
    window->SetTextInputArea(ToClient(box.CaretX(), box.y, 1, box.height));
}

}  // namespace

void SaveEditKeyDown(const platform::KeyMessage& key) {
    CSaveEditBox* box = OpenSaveEditBox();
    if (!box) return;
    // Recorded before the editor sees the key, so it gets the modifiers as they are after this
    // press.
    if (key.virtualKey == platform::vk::kShift) g_shift = true;
    if (key.virtualKey == platform::vk::kControl) g_control = true;
    const CSaveCommentEditor::Outcome outcome = box->Editor().Key(key.virtualKey, g_shift, g_control);
    // The key that closes the editor is not the game's.
    if (outcome != CSaveCommentEditor::Outcome::None) g_inputState.clearInputRequest = 1;
    switch (outcome) {
        case CSaveCommentEditor::Outcome::Commit:
            // Outside the save or load list Enter just closes the editor and the text is dropped.
            if (g_systemUi.SystemMenuType & SystemMenu::SaveOrLoadList) CommitSaveComment();
            CloseSaveCommentBox();
            break;
        case CSaveCommentEditor::Outcome::Cancel: CloseSaveCommentBox(); break;
        case CSaveCommentEditor::Outcome::None: FollowCaret(*box); break;
    }
}

// Does not ask for an open box, so a release is still noted after the editor has closed.
void SaveEditKeyUp(const platform::KeyMessage& key) {
    if (key.virtualKey == platform::vk::kShift) g_shift = false;
    if (key.virtualKey == platform::vk::kControl) g_control = false;
}

void SaveEditText(std::string_view cp932) {
    CSaveEditBox* box = OpenSaveEditBox();
    if (!box) return;
    box->Editor().Type(cp932);
    FollowCaret(*box);
}

// The editor's caret does not move while composing, so the input method's area stays where it is.
void SaveEditComposition(std::string_view cp932, int32_t cursor) {
    if (CSaveEditBox* box = OpenSaveEditBox()) box->Editor().Compose(cp932, cursor);
}
