#pragma once

// Closes the open help balloon, if any.
void CloseHelpChip();
