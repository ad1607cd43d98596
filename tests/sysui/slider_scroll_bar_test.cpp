// The slider's value from the pointer and the list scroll bar's thumb.
#include <gtest/gtest.h>

#include "app/main.h"
#include "sysui/system_ui_state.h"
#include "sysui/widgets/scroll_bar.h"
#include "sysui/widgets/slider.h"
#include "sysui/widgets/system_button_registry.h"
#include "widget_world.h"

namespace {

class SliderTest : public WidgetWorld {
protected:
    // The auto bar's speed slider (setting 119) with a track at x 10 of its
    // owner, on an owner at (20, 30).
    CSlider& Speed(int32_t maximum, int32_t width) {
        SystemButtonDef& def = Row(SystemButtonId::AutoSpeed, ButtonKind::AutoBarSlider, kKnobRow, kNormalRow,
                                   kFocusedRow);
        def.setting = {SettingRef::Target::Setting, SettingId::AutoSpeed};
        def.value = maximum;
        def.width = width;
        def.x = 10;
        COwner* owner = Added(new COwner(20, 30, 256));
        return *AddedChild(owner, new CSlider(owner, SystemButtonId::AutoSpeed));
    }
};

// v = maximum x (width / maximum / 2 + pointer - track start) / width, held
// to 0 ... maximum: the knob snaps to the nearest step.
TEST_F(SliderTest, ThePointerGivesTheNearestStep) {
    struct Row {
        int32_t offset, width, maximum, value;
    };
    const Row rows[] = {
        {3, 160, 32, 1},     {1, 160, 32, 0},    {0, 160, 32, 0},   {-40, 160, 32, 0},  {80, 160, 32, 16},
        {157, 160, 32, 31},  {158, 160, 32, 32}, {161, 160, 32, 32}, {5000, 160, 32, 32},
        {9, 160, 8, 0},      {10, 160, 8, 1},    {150, 160, 8, 8},   {0, 7, 20, 0},      {6, 7, 20, 17},
        // An absurd pointer cannot wrap the arithmetic.
        {INT32_MAX - 30, 160, 32, 32}, {INT32_MIN + 30, 160, 32, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.offset << " on " << row.width << " of " << row.maximum);
        EXPECT_EQ(CSlider::ValueAt(30 + row.offset, 30, row.width, row.maximum), row.value);
    }

    CSlider& slider = Speed(32, 160);
    EXPECT_EQ(slider.GetX(), 30);
    slider.SetValueFromPointer(33);
    EXPECT_EQ(g_settings[SettingId::AutoSpeed], 1);
    slider.SetValue(40);
    EXPECT_EQ(g_settings[SettingId::AutoSpeed], 32);
    slider.SetValue(-3);
    EXPECT_EQ(g_settings[SettingId::AutoSpeed], 0);
}

// A maximum or a track below 1 would divide by zero: such a slider leaves
// its setting alone, shows nothing and takes no pointer.
TEST_F(SliderTest, ASliderWithoutMaximumOrTrackDoesNothing) {
    for (const auto& [maximum, width] : {std::pair{0, 160}, std::pair{-5, 160}, std::pair{32, 0}}) {
        SCOPED_TRACE(::testing::Message() << maximum << " over " << width);
        g_settings[SettingId::AutoSpeed] = 77;
        CSlider& slider = Speed(maximum, width);
        EXPECT_FALSE(slider.IsUsable());
        slider.SetValueFromPointer(40);
        slider.SetValue(3);
        EXPECT_EQ(g_settings[SettingId::AutoSpeed], 77);
        EXPECT_FALSE(slider.HitTest(30, 30));
        target_->Clear(kBack);
        slider.Draw(*target_, 0, 0);
        EXPECT_EQ(At(30, 30), kBack);
    }
}

// The setting is held to the range when the slider is made; the knob stands
// at value x width / maximum on the track; the arrows stand beside the
// focused knob only while the keys adjust it.
TEST_F(SliderTest, TheKnobShowsTheValueAndTheArrowsTheKeys) {
    g_settings[SettingId::AutoSpeed] = 99;
    CSlider& slider = Speed(32, 64);
    EXPECT_EQ(g_settings[SettingId::AutoSpeed], 32);
    g_settings[SettingId::AutoSpeed] = 16;
    EXPECT_TRUE(slider.HitTest(24, 18));
    EXPECT_FALSE(slider.HitTest(23, 18));
    EXPECT_TRUE(slider.HitTest(99, 41));
    EXPECT_FALSE(slider.HitTest(30, 42));
    slider.SetFocus(true);
    Frames(8);
    slider.Draw(*target_, 0, 0);
    EXPECT_EQ(At(62, 30), kWhite) << "the knob at 30 + 16 x 64 / 32";
    EXPECT_EQ(At(38, 30), kBack) << "no arrows while the mouse drags";

    g_pMain->SliderState = 2;
    target_->Clear(kBack);
    slider.Draw(*target_, 0, 0);
    // The pulse's offset is 0 right after the focus came and 8 frames later
    // about 2: the arrows stand 24 pixels and a little more from the knob.
    EXPECT_EQ(At(62, 30), kWhite);
    bool left = false, right = false;
    for (int32_t dx = 24; dx <= 40; ++dx) {
        left |= At(62 - dx, 30) == kRed;
        right |= At(62 + dx, 30) == kBlue;
    }
    EXPECT_TRUE(left);
    EXPECT_TRUE(right);
    g_pMain->SliderState = 0;
}

class ScrollBarTest : public WidgetWorld {
protected:
    CScrollBar& Bar(int32_t total, int32_t position, int32_t page) {
        auto* bar = Added(new CScrollBar(total, position, page));
        Frames(8);
        return *bar;
    }
};

// The thumb is the page's share of the 60-pixel track (at least 3 pixels)
// at the first shown item's place; a page of the whole list fills the track.
TEST_F(ScrollBarTest, TheThumbIsThePagesShareAtTheShownPlace) {
    struct Row {
        const char* name;
        int32_t total, position, page;
        int32_t shownTotal, shownPosition, height, top;
    };
    const Row rows[] = {
        {"an empty list", 0, 0, 10, 1, 0, 60, kListTop},
        {"one item", 1, 0, 10, 1, 0, 60, kListTop},
        {"one page", 10, 5, 10, 10, 0, 60, kListTop},
        {"many, from the top", 119, 0, 10, 119, 0, 5, kListTop},
        {"many, past the end", 119, 200, 10, 119, 109, 5, kListTop + 55},
        {"many, in the middle", 119, 54, 10, 119, 54, 5, kListTop + 27},
        {"a thumb shorter than its least", 1000, 500, 1, 1000, 500, 3, kListTop + 28},
        {"a position before the start", 119, -7, 10, 119, 0, 5, kListTop},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CScrollBar& bar = Bar(row.total, row.position, row.page);
        EXPECT_EQ(bar.Total(), row.shownTotal);
        EXPECT_EQ(bar.Position(), row.shownPosition);
        EXPECT_EQ(bar.ThumbHeight(), row.height);
        EXPECT_EQ(bar.Thumb().top, row.top);
        EXPECT_EQ(bar.Thumb().bottom, row.top + row.height);
        // Slid in from the right edge.
        EXPECT_EQ(bar.Track(), (Rect{96, kListTop, 100, kListBottom}));
        EXPECT_EQ(g_systemUi.ScrollBarHandle.Get(), &bar);
        EXPECT_EQ(FindSystemButton(SystemButtonId::ScrollTrack), &bar);
        bar.Kill();
        Frames(1);
    }
}

// The thumb's picture: the top cap, the middle repeated, the bottom cap;
// a middle piece without height is left out instead of repeating for ever.
TEST_F(ScrollBarTest, TheThumbIsItsCapsAndTheRepeatedMiddle) {
    for (const bool flat : {false, true}) {
        SCOPED_TRACE(flat ? "a middle without height" : "a middle of 3 pixels");
        g_gameDef.ScrollBarRows[2] = flat ? kFlatMiddleRow : kThumbMiddleRow;
        CScrollBar& bar = Bar(30, 0, 10);
        ASSERT_EQ(bar.ThumbHeight(), 20);
        target_->Clear(kBack);
        bar.Draw(*target_, 0, 0);
        EXPECT_EQ(At(97, kListTop + 0), kMagenta);
        EXPECT_EQ(At(97, kListTop + 1), kMagenta);
        EXPECT_EQ(At(97, kListTop + 2), flat ? kGrey : kCyan) << "the track shows where no middle is";
        EXPECT_EQ(At(97, kListTop + 16), flat ? kGrey : kCyan);
        EXPECT_EQ(At(97, kListTop + 18), kOrange);
        EXPECT_EQ(At(97, kListTop + 19), kOrange);
        EXPECT_EQ(At(97, kListTop + 20), kGrey);
        bar.Kill();
        Frames(1);
    }
}

// Closing slides the bar out; it lets go of its id at once and goes when
// its fade is back at the start, with the arrows its table rows give it.
TEST_F(ScrollBarTest, ClosingSlidesItOutAndEndsIt) {
    Row(SystemButtonId::ScrollUp, ButtonKind::ScrollBar, kNormalRow);
    Row(SystemButtonId::ScrollDown, ButtonKind::ScrollBar, -1);
    CScrollBar& bar = Bar(30, 0, 10);
    CButton* up = FindSystemButton(SystemButtonId::ScrollUp);
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(FindSystemButton(SystemButtonId::ScrollDown), nullptr) << "no row, no arrow";
    EXPECT_EQ(up->GetX(), 96 + SystemButtonTable[SystemButtonId::ScrollUp].x);
    bar.Close();
    EXPECT_EQ(FindSystemButton(SystemButtonId::ScrollTrack), nullptr);
    CObjectHandle watch(&bar);
    Frames(4);
    EXPECT_EQ(bar.Track().left, 98);
    Frames(4);
    EXPECT_FALSE(watch);
    EXPECT_FALSE(g_systemUi.ScrollBarHandle);
}

}  // namespace
