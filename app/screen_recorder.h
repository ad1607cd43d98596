#pragma once

class CFrameRecorder;

// The recorder of the screen's frames (CMain::Render); shut down with the
// screen.
CFrameRecorder& ScreenRecorder();
