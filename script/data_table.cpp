/*
 * Reads a table file into one flat array and looks numbers up by row and column. Load and
 * FromBytes only open their source and pass it to Read. The result is never a null pointer:
 * failure shows as a table without rows or columns.
 */
#include "script/data_table.h"

#include "core/file.h"
#include "core/pack.h"

std::shared_ptr<const CDataTable> CDataTable::Load(std::string_view entryName) {
    CFile file;
    if (entryName.empty() || !file.OpenEntry(entryName, g_pPack, false)) return std::make_shared<CDataTable>();
    return Read(file);
}

std::shared_ptr<const CDataTable> CDataTable::FromBytes(std::span<const uint8_t> bytes) {
    CFile file;
    file.OpenView(bytes);
    return Read(file);
}

std::shared_ptr<const CDataTable> CDataTable::Read(CFile& file) {
    auto table = std::make_shared<CDataTable>();
    const uint64_t size = file.Size();
    if (size < 4) return table;
    const uint32_t columnCount = file.ReadUInt32();
    // Every column type takes four bytes of the file.
    if (columnCount > (size - 4) / 4) return table;
    int32_t valueColumns = 0;
    for (uint32_t i = 0; i < columnCount; ++i) {
        if (file.ReadUInt32() == kValueColumnType) ++valueColumns;
    }
    const uint64_t at = 4 + uint64_t{columnCount} * 4;
    // Without value columns the row size would be 0, and the division below would divide by it.
    if (valueColumns == 0 || at >= size) return table;

    const uint64_t rowBytes = uint64_t{static_cast<uint32_t>(valueColumns)} * 4;
    // Rounds up so that a cut-off row counts: 20 bytes with 2 value columns give (20 + 7) / 8 = 3
    // rows, and the sixth value keeps its 0.
    const uint64_t rows = (size - at + rowBytes - 1) / rowBytes;
    table->columns_ = valueColumns;
    table->rows_ = static_cast<int32_t>(rows);
    table->values_.assign(static_cast<size_t>(rows * static_cast<uint64_t>(valueColumns)), 0);
    // One to three stray bytes at the end do not form a number and are left out.
    const uint64_t whole = (size - at) / 4;
    for (uint64_t i = 0; i < whole; ++i) table->values_[static_cast<size_t>(i)] = static_cast<int32_t>(file.ReadUInt32());
    return table;
}

int32_t CDataTable::Get(int32_t row, int32_t column) const {
    if (row < 0 || column < 0 || row >= rows_ || column >= columns_) return 0;
    return values_[static_cast<size_t>(row) * static_cast<size_t>(columns_) + static_cast<size_t>(column)];
}
