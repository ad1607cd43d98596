#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/file.h"
#include "core/record_schema.h"

// The column-typed table format of "Config.pac": int32 column count C, C
// int32 column types, then rows up to the end of the entry, each column
// filling the next slot of the record image.
//
// A column list must reproduce the record's image from its start: a string or
// int32 column lands on a slot of its type, a byte column on a byte slot or
// a padding byte; it may stop early. Codes other than 1 to 3 consume nothing
// and fill nothing. Any other list is refused, so a foreign table never lands
// a value in the wrong field.
//
// A row may be a single byte of the entry while its record takes some 80
// bytes and more of memory, so a table is held to kMaxDefinitionTableBytes of
// records: far more than any game's table (200,000 characters, 150,000
// pictures), and a small packed entry of short rows cannot become gigabytes.
// A table past it is refused like a column list that does not fit.
constexpr size_t kMaxDefinitionTableBytes = size_t{16} << 20;

class CDefinitionTableReader {
public:
    // Reads and checks the header. False for a list that does not fit the
    // schema, a negative count or one whose types would pass the entry's end.
    bool Begin(CFile& file, const RecordSchema& schema);

    // True while a row follows. A list whose columns consume nothing has no
    // rows: its loop would never reach the end of the entry.
    bool HasRow(CFile& file) const;

    // Decodes one row into `record`. A table row starts with its strings
    // empty (`freshStrings`); everything the row does not reach keeps the
    // value it had. A row cut off by the end of the entry keeps what was read
    // (missing bytes read as 0).
    void ReadRow(CFile& file, void* record, bool freshStrings) const;

private:
    // The columns that read bytes; the others do nothing and are dropped,
    // so a row costs work in proportion to its record, not to the count.
    struct Step {
        ColumnType type;
        const RecordSlot* slot;  // null: a padding byte
    };
    const RecordSchema* schema_ = nullptr;
    std::vector<RecordSlot> slots_;
    std::vector<Step> steps_;
};

// Reads a whole table into `table` (emptied first). False, with the table
// empty, when the header is refused or the rows would pass
// kMaxDefinitionTableBytes.
template <class Record>
bool ReadDefinitionTable(CFile& file, const RecordSchema& schema, std::vector<Record>& table) {
    table.clear();
    CDefinitionTableReader reader;
    if (!reader.Begin(file, schema)) return false;
    constexpr size_t kMaxRows = kMaxDefinitionTableBytes / sizeof(Record);
    Record work{};
    while (reader.HasRow(file)) {
        if (table.size() == kMaxRows) {
            table = std::vector<Record>();  // its memory goes too
            return false;
        }
        reader.ReadRow(file, &work, true);
        table.push_back(work);
    }
    return true;
}

// Reads the header and exactly one row straight into `record`: fields that
// the columns do not reach, strings among them, keep their values.
bool ReadDefinitionRecord(CFile& file, const RecordSchema& schema, void* record);

// The writer of the same format: every slot in image order, padding bytes
// as byte columns of value 0.
class CDefinitionTableWriter {
public:
    explicit CDefinitionTableWriter(const RecordSchema& schema);
    void AddRow(const void* record);
    const std::vector<uint8_t>& Bytes() const { return bytes_; }

private:
    void PutInt(int32_t v);
    std::vector<RecordSlot> slots_;
    const RecordSchema& schema_;
    uint32_t imageBytes_ = 0;
    std::vector<uint8_t> bytes_;
};

template <class Record>
std::vector<uint8_t> WriteDefinitionTable(const RecordSchema& schema, const std::vector<Record>& table) {
    CDefinitionTableWriter writer(schema);
    for (const Record& row : table) writer.AddRow(&row);
    return writer.Bytes();
}
