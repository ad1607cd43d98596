#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/glyph_outlines.h"

namespace platform {

// One column of a list: its title (code page 932; a list whose titles are all
// empty shows no header) and its width in pixels. A width of kFillColumn takes
// what the other columns and the scroll bar leave of the list.
struct ListColumn {
    std::string title;
    int32_t width = 0;
};
inline constexpr int32_t kFillColumn = 0;

// "Choose one row of this list": a modal window with the rows under their
// columns, OK and Cancel. Texts are code page 932.
struct ListDialogRequest {
    std::string caption;
    std::vector<ListColumn> columns;
    // One text per column and row; a row with fewer texts leaves its last
    // cells empty.
    std::vector<std::vector<std::string>> rows;
    // Selected and focused when the list opens, and scrolled to stand about
    // in the middle of the page (see ScrollIntoViewTarget); -1 for none.
    int32_t preselected = -1;
    // The rows' font; an empty face or a height of 0 takes the dialog's own.
    GlyphFontRequest font;
    // Empty, or one face per row: each row is drawn in its own face, at the
    // rows' font's height and width (a face that cannot be made falls back to
    // the rows' font).
    std::vector<std::string> rowFaces;
    // OK with no row selected shows this box (no caption, OK only) and the
    // list stays open; empty: OK ends the dialog without a row.
    std::string noSelectionMessage;
    // The window (and the box above) stand over the game window when there
    // is one; before it exists, in the middle of the primary monitor.
    bool ownedByMainWindow = true;
};

// How the player ended a list: OK (the row selected then, or -1), a double
// click on a row, or Cancel (Escape, the close box).
enum class ListDialogEnd { Ok, DoubleClick, Cancel };
struct ListDialogAnswer {
    ListDialogEnd end = ListDialogEnd::Cancel;
    int32_t row = -1;
    bool operator==(const ListDialogAnswer&) const = default;
};

class ListDialogs {
public:
    virtual ~ListDialogs() = default;
    // Shows the list and returns once the player ended it; nothing else of
    // the program runs meanwhile.
    virtual ListDialogAnswer Choose(const ListDialogRequest& request) = 0;
};

// Until a windowing implementation is installed, lists are answered as
// nobody's (AnswerUnattendedList).
ListDialogs& GetListDialogs();
void SetListDialogs(ListDialogs* dialogs);

// The log lines of a list nobody can answer (UTF-8): the caption, the column
// titles, how many rows and which was preselected, then one line a row.
std::string DescribeUnattendedList(const ListDialogRequest& request);
// Writes them to the log and answers Cancel: nothing is chosen for a player
// who was not asked.
ListDialogAnswer AnswerUnattendedList(const ListDialogRequest& request);

}  // namespace platform
