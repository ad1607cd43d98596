/*
 * Assembles a line-based text into the bytes of a data table, every number stored as 32 bits. A
 * "columns" line writes the column count and types, and the "row" lines after it write their
 * values. Errors are collected with line numbers instead of stopping at the first.
 */
#include "tools/common/data_table_text.h"

#include <charconv>
#include <cstdint>
#include <sstream>

namespace {

// Lowest byte first: 0x01020304 is stored as 04 03 02 01.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

bool ParseInt(const std::string& word, int64_t& value) {
    const bool hex = word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X');
    const char* first = word.data() + (hex ? 2 : 0);
    const char* last = word.data() + word.size();
    const auto r = std::from_chars(first, last, value, hex ? 16 : 10);
    // The whole word must be used up, so "12a" is refused.
    return r.ec == std::errc() && r.ptr == last;
}

}  // namespace

// The error list is not cleared here, so entries from before the call also make the result false.
// On failure, out may hold part of a table.
bool AssembleDataTable(std::string_view source, std::vector<uint8_t>& out, std::vector<std::string>& errors) {
    out.clear();
    std::istringstream lines{std::string(source)};
    std::string line;
    int number = 0;
    bool haveColumns = false;
    size_t valueColumns = 0;
    auto fail = [&](const std::string& what) { errors.push_back("line " + std::to_string(number) + ": " + what); };
    while (std::getline(lines, line)) {
        ++number;
        line = line.substr(0, line.find(';'));
        std::istringstream words(line);
        std::string keyword;
        if (!(words >> keyword)) continue;
        std::vector<int64_t> values;
        for (std::string word; words >> word;) {
            int64_t v = 0;
            // Takes signed and unsigned 32-bit values alike; -1 and 0xFFFFFFFF give the same
            // bytes.
            if (!ParseInt(word, v) || v < INT32_MIN || v > UINT32_MAX) {
                fail("not a 32-bit number: " + word);
                continue;
            }
            values.push_back(v);
        }
        if (keyword == "columns") {
            if (haveColumns) fail("the columns are given twice");
            haveColumns = true;
            PutU32(out, static_cast<uint32_t>(values.size()));
            for (int64_t type : values) {
                PutU32(out, static_cast<uint32_t>(type));
                // Rows give values for type 2 columns only: "columns 2 5 2" writes 3, 2, 5, 2, and
                // each row then needs two numbers.
                if (type == 2) ++valueColumns;
            }
        } else if (keyword == "row") {
            if (!haveColumns) fail("a row before the columns");
            if (values.size() != valueColumns) {
                fail("a row needs " + std::to_string(valueColumns) + " numbers");
                continue;
            }
            for (int64_t v : values) PutU32(out, static_cast<uint32_t>(v));
        } else {
            fail("unknown statement " + keyword);
        }
    }
    if (!haveColumns) errors.push_back("no columns line");
    return errors.empty();
}
