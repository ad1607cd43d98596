#include "text/font.h"

bool CFont::Create(std::string_view, bool, int32_t) { return true; }
