/*
 * Checks the text form of data tables: good source is assembled to bytes and read back through
 * CDataTable, and bad source must give the expected first error with its line number.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/data_table.h"
#include "tools/common/data_table_text.h"

namespace {

TEST(DataTableText, RowsOfTheValueColumnsReadBackInTheEngine) {
    std::vector<uint8_t> bytes;
    std::vector<std::string> errors;
    ASSERT_TRUE(AssembleDataTable("; prices\ncolumns 2 1 2\nrow 10 -20 ; first\nrow 0x7FFFFFFF 4\n", bytes, errors));
    // A count, three column codes and two rows of two values, four bytes each: 4 + 12 + 16 = 32.
    // The column with code 1 takes no number in a row and is not counted by ColumnCount.
    EXPECT_EQ(bytes.size(), 4u + 3 * 4 + 4 * 4);
    const auto table = CDataTable::FromBytes(bytes);
    ASSERT_EQ(table->RowCount(), 2);
    ASSERT_EQ(table->ColumnCount(), 2);
    EXPECT_EQ(table->Get(0, 1), -20);
    EXPECT_EQ(table->Get(1, 0), INT32_MAX);
}

TEST(DataTableText, MistakesAreReportedByLine) {
    struct Row {
        const char* source;
        const char* error;
    } rows[] = {
        {"row 1\n", "line 1: a row before the columns"},
        {"columns 2\nrow 1 2\n", "line 2: a row needs 1 numbers"},
        {"columns 2\ncolumns 2\n", "line 2: the columns are given twice"},
        {"columns 2\nrow x\n", "line 2: not a 32-bit number: x"},
        {"columns 2\nrow 4294967296\n", "line 2: not a 32-bit number: 4294967296"},
        {"colums 2\n", "line 1: unknown statement colums"},
        {"; nothing\n", "no columns line"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.source);
        std::vector<uint8_t> bytes;
        std::vector<std::string> errors;
        EXPECT_FALSE(AssembleDataTable(row.source, bytes, errors));
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors[0], row.error);
    }
}

}  // namespace
