#include "text/message_display.h"

// Stand-in until the message display and advance replace it.
void UpdateMessage(CMain&) {}

// Stand-in until the message windows replace it.
void ShowGameWindows(CMain&) {}

// Stand-in until the message windows replace it.
void HideGameWindows(CMain&) {}
