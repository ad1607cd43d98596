#pragma once
#include <cstdint>
#include <string>

// A point on the sample game's 800 x 600 screen.
struct ScreenPoint {
    int32_t x, y;
};

// An input schedule for a run of the program on the sample game, written
// frame by frame. A click moves the pointer onto its point 10 frames before
// it, so that the button under it has lit.
class SampleSchedule {
public:
    // Where the pointer goes after each click.
    enum class AfterClick { Stay, Rest };
    explicit SampleSchedule(AfterClick after = AfterClick::Stay) : after_(after) {}

    SampleSchedule& Event(uint32_t frame, const std::string& event);
    SampleSchedule& Click(uint32_t frame, ScreenPoint p, const char* button = "click");
    // The pointer to its resting place: off every bar, at the top of the
    // screen.
    SampleSchedule& Rest(uint32_t frame);
    // A click at `p` every `step` frames from `first` on, up to `last`.
    SampleSchedule& ClickEvery(uint32_t first, uint32_t last, uint32_t step, ScreenPoint p);
    // With seed 1, clicks every 10 frames through the three visits and one
    // that ends the closing movie: the guide's first page after it waits by
    // frame 900, and the click there brings the guide's first choice, whose
    // answers stand by frame 945.
    SampleSchedule& ToTheGuidesChoice();

    const std::string& Text() const { return text_; }

    static constexpr ScreenPoint kRest{400, 20};
    // The middle of the screen, where the plain clicks that lead on go.
    static constexpr ScreenPoint kMiddle{400, 300};

private:
    SampleSchedule& Line(uint32_t frame, const char* event, ScreenPoint p);

    AfterClick after_;
    std::string text_;
};
