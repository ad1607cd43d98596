/*
 * Supplies the list dialogs in use; the fallback logs the caption and row count to stderr and
 * cancels at once.
 */
#include <cstdio>
#include <string>

#include "platform/list_dialog.h"
#include "platform/text_encoding.h"

namespace platform {
namespace {

class LogListDialogs final : public ListDialogs {
public:
    int32_t Choose(std::string_view caption, const std::vector<std::vector<std::string>>& rows) override {
        std::fprintf(stderr, "[list] %s: %zu rows, cancelled\n", Cp932ToUtf8(caption).c_str(), rows.size());
        return -1;
    }
};

LogListDialogs g_logLists;
// Not owned and never null, since SetListDialogs(nullptr) restores the fallback.
ListDialogs* g_lists = &g_logLists;

}  // namespace

ListDialogs& GetListDialogs() { return *g_lists; }
void SetListDialogs(ListDialogs* dialogs) { g_lists = dialogs ? dialogs : &g_logLists; }

}  // namespace platform
