#pragma once
#include <string>
#include <vector>

// The faces the font dialog offers (code page 932), found at start-up.
inline std::vector<std::string> g_fontNames;
