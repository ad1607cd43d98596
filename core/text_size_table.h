#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/record_schema.h"

class CPack;

// One row of the text sizes of the game definition: the glyph cell (a
// half-width glyph is half as wide), the gap after each glyph and the gap
// between lines. Stored as four int32 columns in this order.
struct TextSizeRow {
    int32_t charWidth = 0;
    int32_t charHeight = 0;
    int32_t pitch = 0;
    int32_t lineSpacing = 0;
};

extern const RecordSchema kTextSizeRowSchema;

// Rows numbered from 0: rows 2 to 22 serve the text kinds, any row the
// "@s00HH" mark-up.
extern std::vector<TextSizeRow> TextSizeTable;

// The table is a definition table like the others, but the definition
// record has no slot left for its name: it is always this entry of
// "Config.pac" (an extra archive may replace it, as it may any table).
inline constexpr std::string_view kTextSizeTableEntry = "TextSize.dat";

// What a game without the entry gets: every row of the text kinds the same.
inline constexpr TextSizeRow kDefaultTextSize{24, 24, 1, 10};
inline constexpr int32_t kTextSizeKindRows = 23;

// The row; a row of zeros for a number the table does not have.
TextSizeRow TextSizeAt(int32_t row);

// Reads the table from the index. Without the entry, or with one whose
// columns are not four int32, the table is kTextSizeKindRows rows of
// kDefaultTextSize; false then when an entry was there but refused.
bool LoadTextSizeTable(CPack* index);
