#include "text/message_display.h"

#include "app/main.h"

// Stand-in until the message display and advance replace it.
void CMain::UpdateMessage() {}

// Stand-ins until the message windows replace them.
void CloseNameText() {}
void CloseNameWindow() {}
