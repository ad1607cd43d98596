/*
 * Holds the current list dialogs and a fallback for when nobody can answer. The fallback's Choose
 * goes to AnswerUnattendedList, which prints the text built by DescribeUnattendedList to stderr
 * and answers Cancel.
 */
#include "platform/list_dialog.h"

#include <cstdio>

#include "platform/text_encoding.h"

namespace platform {
namespace {

class LogListDialogs final : public ListDialogs {
public:
    ListDialogAnswer Choose(const ListDialogRequest& request) override { return AnswerUnattendedList(request); }
};

LogListDialogs g_logLists;
ListDialogs* g_lists = &g_logLists;

}  // namespace

ListDialogs& GetListDialogs() { return *g_lists; }
void SetListDialogs(ListDialogs* dialogs) { g_lists = dialogs ? dialogs : &g_logLists; }

std::string DescribeUnattendedList(const ListDialogRequest& request) {
    std::string text = "[list] " + Cp932ToUtf8(request.caption);
    bool titled = false;
    // One title is enough to print the header; untitled columns then leave an empty place between
    // the bars.
    for (const ListColumn& column : request.columns) titled |= !column.title.empty();
    if (titled) {
        text += " (";
        for (size_t i = 0; i < request.columns.size(); ++i) {
            if (i > 0) text += " | ";
            text += Cp932ToUtf8(request.columns[i].title);
        }
        text += ")";
    }
    text += ": " + std::to_string(request.rows.size()) + (request.rows.size() == 1 ? " row" : " rows");
    // The sign is tested before the cast, which would turn -1 into a huge index. Rows are shown
    // counted from 1, so preselected 0 reads "row 1 selected".
    if (request.preselected >= 0 && static_cast<size_t>(request.preselected) < request.rows.size()) {
        text += ", row " + std::to_string(request.preselected + 1) + " selected";
    }
    text += " -> Cancel";
    for (size_t r = 0; r < request.rows.size(); ++r) {
        text += "\n[list]   " + std::to_string(r + 1) + ":";
        // The row's own cell count is used, so it need not match the number of columns.
        for (size_t c = 0; c < request.rows[r].size(); ++c) {
            text += c == 0 ? " " : " | ";
            text += Cp932ToUtf8(request.rows[r][c]);
        }
    }
    return text;
}

ListDialogAnswer AnswerUnattendedList(const ListDialogRequest& request) {
    const std::string text = DescribeUnattendedList(request);
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
    return {ListDialogEnd::Cancel, -1};
}

}  // namespace platform
