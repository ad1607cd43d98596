#include <cstdio>
#include <string>

#include "app/main.h"
#include "sysui/commands/system_command_table.h"
#include "sysui/widgets/system_button_registry.h"

namespace {

void ReportNotBuilt(int32_t id, int32_t kind) {
    std::string what(SystemCommandName(id));
    if (what.empty()) {
        const auto group = SystemCommandKindOf(id, kind);
        what = std::string(group ? SystemCommandKindName(*group) : "no command");
    }
    LogNotBuiltYet("system command of button " + std::to_string(id) + " (" + what + ")");
}

}  // namespace

void LogNotBuiltYet(std::string_view what) {
    std::fprintf(stderr, "[sysui] %.*s is not built yet\n", static_cast<int>(what.size()), what.data());
}

void CMain::ExecuteSystemCommand(int32_t id) {
    CButton* button = FindSystemButton(id);
    if (!button) return;
    const int32_t kind = button->GetKind();
    // Any other kind has no command.
    if (!HasOwnSystemCommand(id) && !SystemCommandKindOf(id, kind)) return;
    const SystemCommandBody body = FindSystemCommandBody(id, kind);
    if (!body) {
        ReportNotBuilt(id, kind);
        return;
    }
    body(SystemCommandCall{*this, id, *button});
}
