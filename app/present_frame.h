#pragma once

// Shows the screen surface in the main window, stretched between the
// letterbox bars. Nothing while a movie shows itself. A screen whose pixels
// did not change since it was last shown, into the same place, is not shown
// again unless `repaint` asks (the window was uncovered).
void PresentFrame(bool repaint = false);

// Forgets what was shown last, so the next frame is shown whatever it holds.
void ForgetShownFrame();
