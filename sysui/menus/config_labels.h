#pragma once
#include <cstdint>

// The labels of the open configuration menu drawn again after what they
// show changed: one row of ConfigLabelTable, or all of them. Nothing while
// the menu is closed.
void RefreshConfigLabel(int32_t row);
void RefreshConfigLabels();
