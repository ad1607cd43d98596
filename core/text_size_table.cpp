/*
 * Fills the text size rows from the index or from defaults, and looks them up by number. The
 * vector starts empty, so TextSizeAt gives zeros until it is filled.
 */
#include "core/text_size_table.h"

#include "core/definition_tables.h"
#include "core/pack.h"

std::vector<TextSizeRow> TextSizeTable;

namespace {

constexpr RecordField kTextSizeRowFields[] = {
    Field<&TextSizeRow::charWidth>("charWidth", 0),
    Field<&TextSizeRow::charHeight>("charHeight", 4),
    Field<&TextSizeRow::pitch>("pitch", 8),
    Field<&TextSizeRow::lineSpacing>("lineSpacing", 12),
};

}  // namespace

const RecordSchema kTextSizeRowSchema{"TextSizeRow", 16, kTextSizeRowFields};

TextSizeRow TextSizeAt(int32_t row) {
    if (row < 0 || static_cast<size_t>(row) >= TextSizeTable.size()) return {};
    return TextSizeTable[static_cast<size_t>(row)];
}

bool LoadTextSizeTable(CPack* index) {
    // Looked up first to tell a missing entry, which succeeds, from a refused one.
    const bool present = index && index->Find(kTextSizeTableEntry);
    if (present && LoadDefinitionTable(index, kTextSizeTableEntry, kTextSizeRowSchema, TextSizeTable)) return true;
    // Replaces anything a refused load left behind.
    TextSizeTable.assign(kTextSizeKindRows, kDefaultTextSize);
    return !present;
}
