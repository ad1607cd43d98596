#include "sysui/system_ui.h"

// Stand-in until the information line replaces it.
void ShowInfoMessage(std::string_view, int32_t, int32_t) {}

// Stand-in until the information line replaces it.
void CloseInfoMessage() {}
