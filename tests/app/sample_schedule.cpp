/*
 * Builds the schedule as text, one "frame event" line per event, each appended in call order and
 * never sorted.
 */
#include "sample_schedule.h"

SampleSchedule& SampleSchedule::Event(uint32_t frame, const std::string& event) {
    text_ += std::to_string(frame) + " " + event + "\n";
    return *this;
}

SampleSchedule& SampleSchedule::Click(uint32_t frame, ScreenPoint p, const char* button) {
    // The frame is unsigned, so one below 10 would wrap round to a huge number here.
    Line(frame - 10, "move", p).Line(frame, button, p);
    // With Rest, clicks at 900 and 920 both write a move for 910, the rest first; closer clicks
    // would put lines out of frame order.
    return after_ == AfterClick::Rest ? Rest(frame + 10) : *this;
}

SampleSchedule& SampleSchedule::Rest(uint32_t frame) { return Line(frame, "move", kRest); }

SampleSchedule& SampleSchedule::ClickEvery(uint32_t first, uint32_t last, uint32_t step, ScreenPoint p) {
    // From 160 to 250 by 10 this writes ten clicks, with no move ahead and no rest; a step of 0
    // would never end.
    for (uint32_t frame = first; frame <= last; frame += step) Line(frame, "click", p);
    return *this;
}

SampleSchedule& SampleSchedule::ToTheGuidesChoice() {
    return ClickEvery(160, 790, 10, kMiddle).Line(801, "click", kMiddle).Line(900, "click", kMiddle);
}

SampleSchedule& SampleSchedule::Line(uint32_t frame, const char* event, ScreenPoint p) {
    return Event(frame, std::string(event) + " " + std::to_string(p.x) + " " + std::to_string(p.y));
}
