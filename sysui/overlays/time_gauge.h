#pragma once
#include <cstdint>

#include "scene/object.h"

// A gauge beside the message window that fills while something runs out:
// the auto gauge while auto mode waits before turning the page (in frames),
// the voice gauge while the current voice speaks (in milliseconds). Its
// frame and bar are rows of the system sprite sheet, placed by
// GameDefinition.AutoGaugeLayout or VoiceGaugeLayout ({x, y, frame row, bar
// row}); the bar shows the part of its pattern's hit rectangle that the
// progress has reached. The message logic makes the auto gauge and the voice
// makes the voice gauge; both are kept in g_messageHandles.
//
// UI states: 11 fading in while its run goes on, then fading out and gone
// when the run ends; 8 faded out (the windows hidden); 5 closing, then gone.
class CTimeGauge : public CObject {
public:
    // kind: non-zero for the auto gauge, 0 for the voice gauge.
    CTimeGauge(int32_t kind, int32_t total);

    void Update() override;
    void Draw(CSurface& target, int32_t offsetX, int32_t offsetY) override;
    void Close() override;
    void Show() override;
    void Hide() override;

    bool IsAutoGauge() const { return kind_ != 0; }
    // The length of the run, kept in the object's user value.
    int32_t Total() const { return userValue; }
    int32_t Progress() const { return progress_; }
    // The bar full: auto mode turns the page now.
    void Fill() { progress_ = userValue; }

    // The right edge of the bar's clip for a hit rectangle from left to
    // right: left + (right - left) x progress / total. A total below 1 (a
    // voice of no length) shows an empty bar.
    static int64_t BarRight(int32_t left, int32_t right, int32_t progress, int32_t total);

    // The fade in and out: max(1, 32 - window fade speed) frames.
    static int32_t FadeFrames();

private:
    // Whether what the gauge measures still runs.
    bool Running() const;

    int32_t kind_ = 0;
    int32_t progress_ = 0;
    int32_t frameRow_ = -1, frameTime_ = 0;
    int32_t barRow_ = -1, barCell_ = -1, barTime_ = 0;
};
