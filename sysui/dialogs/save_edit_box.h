#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/window_handler.h"
#include "scene/object.h"
#include "sysui/dialogs/save_comment_editor.h"

class CSaveMenu;

// The save comment's editor on screen: a one-line box over the slot's
// display text with the text, its selection, the caret and the input
// method's composition inline. The game stands still while it is open (the
// frame is still drawn); the main window hands it the keys and the typed
// text. Enter commits to the slot, Escape and the focus leaving the window
// close it without committing.
class CSaveEditBox : public CObject {
public:
    // Over the area of the game screen, for the slot; the text all selected.
    CSaveEditBox(CSaveMenu& slot, int32_t left, int32_t top, int32_t w, int32_t h, std::string_view text,
                 size_t limitBytes);

    void Draw(CSurface& target, int32_t offsetX, int32_t offsetY) override;

    CSaveCommentEditor& Editor() { return editor_; }
    CSaveMenu* Slot();
    // The caret's x on the game screen.
    int32_t CaretX() const;

private:
    static int32_t Columns(std::string_view text);
    static int32_t ColumnWidth();

    CSaveCommentEditor editor_;
    CObjectHandle slot_;
};

// The one open editor, or null.
CSaveEditBox* OpenSaveEditBox();
// Opens the editor for the slot (an old one goes first): placed over the
// rectangle of the game screen, the text filled in and all selected, the
// window's text input started with the candidate list beside it.
void ShowSaveEditBox(CSaveMenu& slot, int32_t left, int32_t top, int32_t w, int32_t h, std::string_view text,
                     size_t limitBytes);
// What the main window passes on while the editor is open.
void SaveEditKeyDown(const platform::KeyMessage& key);
void SaveEditKeyUp(const platform::KeyMessage& key);
void SaveEditText(std::string_view cp932);
void SaveEditComposition(std::string_view cp932, int32_t cursor);
