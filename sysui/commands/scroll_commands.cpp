// The list scroll bar's track and arrows and the save bar's arrows.
#include "app/main.h"
#include "sysui/commands/command_helpers.h"

void RegisterScrollCommands(SystemCommandTable&) {}

void ExecuteMiddleScrollCommand(CMain&, int32_t) {}
