#pragma once
#include <cstdint>

class CSurface;

// The cells of the message windows: animation rows of the system sprite
// sheet, played in a loop. A row below 0, or one the sheet lacks, shows
// nothing and measures 0.
void StepWindowCell(int32_t row, int32_t& time);
void DrawWindowCell(int32_t row, int32_t time, CSurface& target, int32_t x, int32_t y, int32_t alpha);
// Copied (alpha 256) rather than blended.
void DrawWindowCellCopy(int32_t row, int32_t time, CSurface& target, int32_t x, int32_t y);
int32_t WindowCellWidth(int32_t row);
int32_t WindowCellHeight(int32_t row);

// A frame of three cells standing from top to bottom: the top cell at the
// top, the middle cell repeated below it down to the bottom cell, which ends
// at top + height; each blended at alpha. Nothing at alpha 0.
void DrawThreePartFrame(const int32_t (&rows)[3], CSurface& target, int32_t x, int32_t top, int32_t height,
                        int32_t alpha);
