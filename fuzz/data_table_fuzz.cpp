// The scripts' data-table reader on any bytes: the table it makes holds no
// more values than the bytes can, and every lookup stays inside it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "script/data_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto table = CDataTable::FromBytes(std::span<const uint8_t>(data, size));
    if (!table) return 0;
    const int64_t values = int64_t{table->RowCount()} * table->ColumnCount();
    if (table->RowCount() < 0 || table->ColumnCount() < 0 || values > int64_t{4} * static_cast<int64_t>(size) + 64) {
        std::abort();
    }
    for (int32_t row = -1; row <= table->RowCount() && row < 64; ++row) {
        for (int32_t column = -1; column <= table->ColumnCount() && column < 64; ++column) {
            (void)table->Get(row, column);
        }
    }
    (void)table->Get(INT32_MAX, INT32_MIN);
    return 0;
}
