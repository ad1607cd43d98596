#include <string>

#include "app/main.h"
#include "sysui/commands/system_command_table.h"

// Stand-ins until the menus' entry and the right and middle commands come;
// the system input already calls them where they belong.

void CMain::ExecuteRightCommand(int32_t buttonId) {
    LogNotBuiltYet("right command of button " + std::to_string(buttonId));
}

void CMain::ExecuteMiddleCommand(int32_t buttonId) {
    LogNotBuiltYet("middle command of button " + std::to_string(buttonId));
}

void CMain::OpenSystemMenu(int32_t type, int32_t flagVariable) {
    LogNotBuiltYet("opening menu " + std::to_string(type) + " (flag variable " +
                   std::to_string(flagVariable) + ")");
}
