#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The font chooser: the faces offered for the message text, each row drawn
// in its own face, the current face (the message-font setting) selected and
// scrolled to the middle of the list. OK or a double click makes the chosen
// face the setting; Cancel leaves it as it was.
class CFontDialog {
public:
    // How the dialog ended.
    static constexpr int32_t kIdOk = 1;
    static constexpr int32_t kIdCancel = 2;
    // A double click on a row: the list's own id.
    static constexpr int32_t kIdList = 1190;

    // The faces to offer and the list's own face (code page 932), at a glyph
    // cell `glyphHeight` high with half-width characters `halfWidth` wide
    // (0 for either: the dialog's own size).
    CFontDialog(std::vector<std::string> faces, std::string listFace, int32_t glyphHeight, int32_t halfWidth);

    // Shows the list and returns kIdOk, kIdCancel or kIdList.
    int32_t DoModal() const;

private:
    std::vector<std::string> faces_;
    std::string listFace_;
    int32_t glyphHeight_;
    int32_t halfWidth_;
};
