#include "text/gfont_manager.h"

std::shared_ptr<CGFont> GetGFont(std::string_view) { return {}; }
