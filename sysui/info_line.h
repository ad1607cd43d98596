#pragma once
#include <cstdint>
#include <string_view>

// The information line at the bottom of the screen.

// Replaces the line with the text when the info-line setting is on. Colour
// kind 0 or 1.
void ShowInfoMessage(std::string_view text, int32_t colourKind, int32_t flag);
void CloseInfoMessage();
