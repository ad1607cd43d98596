#pragma once

// Shows the screen surface in the main window, stretched between the
// letterbox bars. Nothing while a movie shows itself.
void PresentFrame();
