#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

class CFile;

// A table of numbers a script reads by row and column. The file, little-endian:
// u32 column count, one u32 type per column, then rows to the end of the
// file, each with one int32 for every column of type 2 (the other columns
// have no bytes). Only the type-2 columns are kept, in column order.
//
// The file is outside input: a column count that the file cannot hold gives
// an empty table, a row cut off by the end of the file is filled with 0, and
// a file whose columns hold no numbers has no rows however many bytes follow.
class CDataTable {
public:
    static constexpr uint32_t kValueColumnType = 2;

    // Empty when the entry does not open.
    static std::shared_ptr<const CDataTable> Load(std::string_view entryName);
    static std::shared_ptr<const CDataTable> Read(CFile& file);
    static std::shared_ptr<const CDataTable> FromBytes(std::span<const uint8_t> bytes);

    int32_t RowCount() const { return rows_; }
    int32_t ColumnCount() const { return columns_; }
    // 0 outside the table.
    int32_t Get(int32_t row, int32_t column) const;

private:
    int32_t rows_ = 0;
    int32_t columns_ = 0;
    std::vector<int32_t> values_;  // row after row
};

// The scripts' 64 table slots, each empty or holding one table; they live for
// the whole run and are neither saved nor reset with the game.
inline constexpr int32_t kDataTableSlotCount = 64;
inline std::array<std::shared_ptr<const CDataTable>, kDataTableSlotCount> DataTableSlots;
