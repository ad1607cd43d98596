/*
 * Runs the command of a live button: the table supplies the body, the body's outcome picks the
 * sound, and the button reacts last. A disabled button only gives the fail sound, and a command
 * without a body is logged and ends there, with neither sound nor reaction.
 */
#include <cstdio>
#include <string>

#include "app/main.h"
#include "audio/system_sounds.h"
#include "sysui/commands/system_command_table.h"
#include "sysui/widgets/system_button_registry.h"

namespace {

constexpr int32_t kSelectSound = 1, kFailSound = 3;

void ReportNotBuilt(int32_t id, int32_t kind) {
    std::string what(SystemCommandName(id));
    // An empty name means the id has no row of its own, so the group or kind names it instead.
    if (what.empty()) {
        const auto group = SystemCommandKindOf(id, kind);
        what = std::string(group ? SystemCommandKindName(*group) : "no command");
    }
    LogNotBuiltYet("system command of button " + std::to_string(id) + " (" + what + ")");
}

}  // namespace

void LogNotBuiltYet(std::string_view what) {
    // The length is passed along because a string_view need not end in a null character.
    std::fprintf(stderr, "[sysui] %.*s is not built yet\n", static_cast<int>(what.size()), what.data());
}

void CMain::ExecuteSystemCommand(int32_t id) {
    CButton* button = FindSystemButton(id);
    if (!button) return;
    if (button->IsDisabled()) {
        PlaySystemSE(kFailSound);
        return;
    }
    const int32_t kind = button->GetKind();
    SystemCommandOutcome outcome = SystemCommandOutcome::Select;
    // Any other kind has no command, and ends with the select sound.
    if (HasOwnSystemCommand(id) || SystemCommandKindOf(id, kind)) {
        const SystemCommandBody body = FindSystemCommandBody(id, kind);
        if (!body) {
            ReportNotBuilt(id, kind);
            return;
        }
        outcome = body(SystemCommandCall{*this, id, *button});
    }
    // The sound first, then the button's own reaction, whose button the
    // command may have closed.
    if (outcome == SystemCommandOutcome::Select) PlaySystemSE(kSelectSound);
    if (outcome == SystemCommandOutcome::Fail) PlaySystemSE(kFailSound);
    // Looked up afresh, since the earlier pointer may dangle once the body has run.
    if (CButton* live = FindSystemButton(id)) live->Activate();
}
