#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Data tables for scripts from a text source, one statement per line (';'
// starts a comment):
//   columns TYPE...   the type of every column, once, before the rows; only
//                     columns of type 2 hold numbers
//   row VALUE...      one number per column of type 2, in column order
// The result is the table file the engine's LoadTable reads.
bool AssembleDataTable(std::string_view source, std::vector<uint8_t>& out, std::vector<std::string>& errors);
