#pragma once
#include <string>
#include <string_view>

#include "sysui/commands/system_command_table.h"

// What the families of system commands share.

// A refusal: the notice in the refusal style and the fail sound. The text
// is UTF-8 (the system's own notices) or, for Cp932, the script's.
SystemCommandOutcome Refuse(std::string_view utf8);
SystemCommandOutcome RefuseCp932(std::string_view text);
// A prompt-style line for the next pick.
void Prompt(std::string_view utf8);
// The input layer ignores the buttons still held in the next frame.
void RequestInputClear();
// Flips a 0/1 value.
void Toggle(int32_t& value);

class CMain;
// The middle button on the list scroll bar's parts and the save bar's
// arrows (scroll_commands.cpp); any other id does nothing.
void ExecuteMiddleScrollCommand(CMain& main, int32_t id);
