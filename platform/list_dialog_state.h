#pragma once
#include <cstdint>
#include <optional>

#include "platform/list_dialog.h"

namespace platform {

// The row a list asks to have visible when it scrolls to `row`, so that the
// row ends up about in the middle of the page rather than at its edge:
// min(row + rowsPerPage / 2 - 1, count - 1), never before the first row.
int32_t ScrollIntoViewTarget(int32_t row, int32_t rowsPerPage, int32_t count);

// Keys that move through a list.
enum class ListKey { Up, Down, PageUp, PageDown, Home, End };

// An open list's selection, focus and scroll position, and what OK, Cancel
// and a double click make of them. The windowed dialog and the tests' fake
// play the player's actions on it alike.
class ListDialogState {
public:
    // Opens on the request's rows with `rowsPerPage` of them visible: the
    // preselected row selected, focused and scrolled into view.
    ListDialogState(const ListDialogRequest& request, int32_t rowsPerPage);

    int32_t RowCount() const { return count_; }
    int32_t RowsPerPage() const { return perPage_; }
    // -1 when nothing is selected.
    int32_t Selected() const { return selected_; }
    // The row the keys move from; -1 before any.
    int32_t Focused() const { return focused_; }
    // The first visible row.
    int32_t Top() const { return top_; }
    // The largest top row: the last page is full where the list allows.
    int32_t MaxTop() const;

    // A click on a row selects and focuses it; -1 (a click below the rows)
    // clears the selection and keeps the focus.
    void Select(int32_t row);
    // Moves the focus, selects the row it lands on and keeps it visible.
    void Move(ListKey key);
    // Scrolls by rows (the wheel, the scroll bar) or to a top row, within the
    // list.
    void ScrollBy(int32_t rows);
    void SetTop(int32_t top);
    // Scrolls as little as makes the row visible.
    void EnsureVisible(int32_t row);
    // Scrolls the row to about the middle of the page.
    void ScrollIntoView(int32_t row);

    // What ending the dialog so gives: the answer, or none while it stays
    // open. OK with nothing selected stays open when the request has a
    // message for it (`showMessage` is then set); a double click counts only
    // on a row.
    struct Outcome {
        std::optional<ListDialogAnswer> answer;
        bool showMessage = false;
    };
    Outcome Ok() const;
    Outcome Cancel() const;
    Outcome DoubleClick(int32_t row) const;

private:
    int32_t count_;
    int32_t perPage_;
    bool messageOnEmptyOk_;
    int32_t selected_ = -1;
    int32_t focused_ = -1;
    int32_t top_ = 0;
};

}  // namespace platform
