#pragma once
#include <cstdint>
#include <vector>

// One row of the text sizes of the game definition: the glyph cell (a
// half-width glyph is half as wide), the gap after each glyph and the gap
// between lines.
struct TextSizeRow {
    int32_t charWidth = 0;
    int32_t charHeight = 0;
    int32_t pitch = 0;
    int32_t lineSpacing = 0;
};

// Rows 2 to 22 serve the text kinds, any row the "@s00HH" mark-up.
inline std::vector<TextSizeRow> TextSizeTable;

// The row; a row of zeros for a number the table does not have.
inline TextSizeRow TextSizeAt(int32_t row) {
    if (row < 0 || static_cast<size_t>(row) >= TextSizeTable.size()) return {};
    return TextSizeTable[static_cast<size_t>(row)];
}
