#pragma once
#include <cstdint>
#include <string_view>

// The line-breaking class of the character at the start of `text`: 1 may not
// start a line (closing brackets, stops, small marks), 2 may not end one
// (opening brackets), 0 anything else. Both bytes of a pair are compared.
int32_t KinsokuClass(std::string_view text);
