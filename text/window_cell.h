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
