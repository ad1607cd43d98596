/*
 * Wraps the calls that command handlers share, so that UTF-8 notices become CP932 before they are
 * shown, and a refusal both displays its text and yields the Fail outcome to return.
 */
#include "sysui/commands/command_helpers.h"

#include "core/input_state.h"
#include "platform/text_encoding.h"
#include "sysui/system_ui.h"

namespace {

constexpr int32_t kPromptColour = 1;

}  // namespace

SystemCommandOutcome RefuseCp932(std::string_view text) {
    ShowInfoMessage(text, 0, 1);
    return SystemCommandOutcome::Fail;
}

SystemCommandOutcome Refuse(std::string_view utf8) { return RefuseCp932(platform::Utf8ToCp932(utf8)); }

void Prompt(std::string_view utf8) { ShowInfoMessage(platform::Utf8ToCp932(utf8), kPromptColour, 0); }

void RequestInputClear() { g_inputState.clearInputRequest = 1; }

void Toggle(int32_t& value) { value = value != 0 ? 0 : 1; }
