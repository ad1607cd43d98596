#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The list of other games whose settings can be imported, each by its title
// and the time its settings file was written. OK without a chosen game asks
// for one and keeps the list open.
class CInportDialog {
public:
    // One row, before the list is shown. Texts are code page 932.
    void AddEntry(std::string title, std::string date);
    int32_t EntryCount() const { return static_cast<int32_t>(titles_.size()); }

    // Shows the list over the game window (or, before it exists, the
    // screen) and returns the index of the chosen row, or -1 when the player
    // cancelled.
    int32_t DoModal() const;

private:
    std::vector<std::string> titles_;
    std::vector<std::string> dates_;
};
