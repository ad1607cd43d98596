#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Modal lists to choose one row from, each row with its columns' texts
// (code page 932), such as another game's title and the date of its
// settings.
class ListDialogs {
public:
    virtual ~ListDialogs() = default;
    // The chosen row, or -1 when the player cancels.
    virtual int32_t Choose(std::string_view caption, const std::vector<std::vector<std::string>>& rows) = 0;
};

// Until a windowing implementation is installed, lists are written to the
// log and cancelled: nothing is chosen for a player who was not asked.
ListDialogs& GetListDialogs();
void SetListDialogs(ListDialogs* dialogs);

}  // namespace platform
