// When the bars of play may show and when the pointer opens them, as tables.
#include <gtest/gtest.h>

#include "sysui/bars/bar_rules.h"

namespace {

// The play on an 800 x 600 screen, the system menu on, the pointer resting.
BarWorld Play() {
    // Fields left out here, such as skipLevel, choiceOpen and autoModeFlag, keep BarWorld's
    // defaults, so rows that need them must set them.
    BarWorld w;
    w.mode = SystemMode::Play;
    w.menuEnabled = true;
    w.saveBarOn = true;
    w.quickConfigOn = true;
    w.screenWidth = 800;
    w.screenHeight = 600;
    // On this screen a 48-pixel band starts at y 552 along the bottom (600 - 48) and at x 752
    // along the right (800 - 48).
    w.edgeBand = 48;
    return w;
}

// Takes the world by value and returns the changed copy, so calls can be nested in a table without
// one row affecting another. The plain function pointer accepts only lambdas that capture nothing.
BarWorld With(BarWorld w, void (*change)(BarWorld&)) {
    change(w);
    return w;
}

TEST(BarRulesTest, EachBarShowsOnlyInItsMoments) {
    using P = PlayBar;
    struct Row {
        const char* name;
        BarWorld world;
        // The order of these five flags must match the columns of the rows below, since they are
        // filled by position.
        bool control, autoBar, skip, save, quick;
    };
    // The mode is Confirming in all of these worlds, so the differing expectations come from the
    // question asked: SaveInPlay and PreviousChoice leave the bars of play allowed, Exit hides all
    // five.
    const auto confirming = [](ConfirmAction a) {
        BarWorld w = Play();
        w.mode = SystemMode::Confirming;
        w.confirm = a;
        return w;
    };
    const Row rows[] = {
        {"the play", Play(), true, false, false, true, true},
        {"the system menu off", With(Play(), [](BarWorld& w) { w.menuEnabled = false; }), false, false, false, false,
         false},
        {"fast-forward", With(Play(), [](BarWorld& w) { w.skipLevel = 9; }), false, false, false, false, false},
        {"auto mode", With(Play(), [](BarWorld& w) {
             // Both fields are needed for the auto bar. The next row sets the mode alone and
             // expects no auto bar, while the save and quick bars stay allowed in both.
             w.mode = SystemMode::Auto;
             w.autoModeFlag = true;
         }),
         false, true, false, true, true},
        {"auto mode that the script started", With(Play(), [](BarWorld& w) { w.mode = SystemMode::Auto; }), false,
         false, false, true, true},
        {"skip mode", With(Play(), [](BarWorld& w) { w.mode = SystemMode::Skip; }), false, false, true, false, false},
        {"skip mode at its speed", With(Play(), [](BarWorld& w) {
             // A skip level of 4 leaves the skip bar allowed in Skip mode, whereas level 9 in
             // Play, above, hides every bar.
             w.mode = SystemMode::Skip;
             w.skipLevel = 4;
         }),
         false, false, true, false, false},
        {"a menu opening", With(Play(), [](BarWorld& w) { w.mode = SystemMode::MenuOpening; }), false, false, false,
         false, false},
        {"a choice", With(Play(), [](BarWorld& w) { w.choiceOpen = true; }), true, false, false, true, false},
        {"the quick bar switched off", With(Play(), [](BarWorld& w) { w.quickConfigOn = false; }), true, false, false,
         true, false},
        {"asked whether to save from the save bar", confirming(ConfirmAction::SaveInPlay), true, false, false, true,
         true},
        {"asked about the back step", confirming(ConfirmAction::PreviousChoice), true, false, false, true, true},
        {"asked to leave the game", confirming(ConfirmAction::Exit), false, false, false, false, false},
        {"asked to load in auto mode", With(confirming(ConfirmAction::LoadInPlay), [](BarWorld& w) {
             // With a question open the mode no longer says what was running, so this flag is what
             // swaps the control bar for the auto bar.
             w.autoModeFlag = true;
         }),
         false, true, false, true, true},
    };
    for (const Row& row : rows) {
        // Adds the row's name to a failure message, as all rows share the same assertions.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(IsBarAllowed(P::Control, row.world), row.control);
        EXPECT_EQ(IsBarAllowed(P::Auto, row.world), row.autoBar);
        EXPECT_EQ(IsBarAllowed(P::Skip, row.world), row.skip);
        EXPECT_EQ(IsBarAllowed(P::Save, row.world), row.save);
        EXPECT_EQ(IsBarAllowed(P::QuickConfig, row.world), row.quick);
    }

    // The save bar opens only for a player who wants it and a script that
    // allows saves; it is held open while a question about its slots waits.
    EXPECT_TRUE(MayBarOpen(P::Save, Play()));
    // MayBarOpen asks more than IsBarAllowed: a switched-off save bar or forbidden saves must stop
    // it from opening. The control bar two lines down ignores the save restriction.
    EXPECT_FALSE(MayBarOpen(P::Save, With(Play(), [](BarWorld& w) { w.saveBarOn = false; })));
    EXPECT_FALSE(MayBarOpen(P::Save, With(Play(), [](BarWorld& w) { w.saveLoadDisabled = true; })));
    EXPECT_TRUE(MayBarOpen(P::Control, With(Play(), [](BarWorld& w) { w.saveLoadDisabled = true; })));
    EXPECT_TRUE(IsHeldByConfirmation(P::Save, confirming(ConfirmAction::LoadInPlay)));
    // Being held depends on both the bar and the question: a choice jump does not hold the save
    // bar, and a save question does not hold the control bar even though that bar is allowed then.
    EXPECT_FALSE(IsHeldByConfirmation(P::Save, confirming(ConfirmAction::NextChoice)));
    EXPECT_FALSE(IsHeldByConfirmation(P::Control, confirming(ConfirmAction::SaveInPlay)));

    // The focus keeps a bar open only in its moment.
    EXPECT_TRUE(MayKeepOpen(P::Control, Play()));
    // Auto mode ends the control bar's moment but not the quick bar's, as the next line checks.
    EXPECT_FALSE(MayKeepOpen(P::Control, With(Play(), [](BarWorld& w) { w.mode = SystemMode::Auto; })));
    EXPECT_TRUE(MayKeepOpen(P::QuickConfig, With(Play(), [](BarWorld& w) { w.mode = SystemMode::Auto; })));
    // The skip bar may keep the focus in MenuOpen, outside Skip mode, so this rule is not simply a
    // check for the bar's own mode.
    EXPECT_TRUE(MayKeepOpen(P::Skip, With(Play(), [](BarWorld& w) { w.mode = SystemMode::MenuOpen; })));
    EXPECT_FALSE(MayKeepOpen(P::Auto, With(Play(), [](BarWorld& w) { w.menuEnabled = false; })));
}

TEST(BarRulesTest, ThePointerOpensABarInItsBandAtTheEdge) {
    using P = PlayBar;
    struct Row {
        PlayBar bar;
        int32_t x, y;
        bool inside;
    };
    // The control bar from x 232, 44 high; the auto bar from x 232; the quick
    // config bar 232 wide from y 300.
    const BarPlace control{232, 600, 512, 44}, quick{-224, 300, 232, 300};
    // The points sit on both sides of each border. The control bar's band follows its own height
    // and starts at 556, while the auto bar's uses edgeBand and starts at 552. The save bar's runs
    // the full height of the screen, and coordinates equal to the screen size are already outside.
    const Row rows[] = {
        {P::Control, 232, 556, true}, {P::Control, 799, 599, true}, {P::Control, 231, 580, false},
        {P::Control, 400, 555, false}, {P::Control, 400, 600, false}, {P::Auto, 400, 552, true},
        {P::Auto, 400, 551, false},   {P::Save, 752, 0, true},       {P::Save, 799, 599, true},
        {P::Save, 751, 300, false},   {P::Save, 800, 300, false},    {P::QuickConfig, 0, 300, true},
        {P::QuickConfig, 231, 599, true}, {P::QuickConfig, 232, 400, false}, {P::QuickConfig, 10, 299, false},
        {P::QuickConfig, -1, 400, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(row.bar) << " at " << row.x << ", " << row.y);
        BarWorld w = Play();
        w.pointerX = row.x;
        w.pointerY = row.y;
        // The auto and save rows share the control bar's place; the save bar's expected band does
        // not depend on it.
        EXPECT_EQ(IsInBand(row.bar, w, row.bar == P::QuickConfig ? quick : control), row.inside);
    }
}

// The allowed condition always wins, then the pin (or the question that
// holds the save bar), then the pointer; the keys' keep-open flag holds a
// bar until the mouse is used again.
TEST(BarRulesTest, TheShowRuleLetsTheMomentWinThenThePinThenThePointer) {
    struct Row {
        const char* name;
        // A BarShow is written as state and keepOpen, where state 2 is shown and 5 is hidden.
        BarShow before;
        BarInputs in;
        BarShow after;
    };
    BarInputs rest;
    // The baseline permits opening but gives no reason to: no mouse use, pin, question or band. A
    // shown bar stays shown under it and a hidden one stays hidden.
    rest.allowed = rest.mayOpen = true;
    const auto with = [&](void (*change)(BarInputs&)) {
        BarInputs in = rest;
        change(in);
        return in;
    };
    const BarInputs pointerIn = with([](BarInputs& i) { i.mouseActive = i.inBand = true; });
    // An active mouse with inBand left false means the pointer is elsewhere, which closes an
    // unpinned bar. A resting mouse must not do that, so the two cases need separate inputs.
    const BarInputs pointerOut = with([](BarInputs& i) { i.mouseActive = true; });
    const Row rows[] = {
        {"hidden, the pointer comes", {5, false}, pointerIn, {2, false}},
        {"hidden, the band without the mouse", {5, false}, with([](BarInputs& i) { i.inBand = true; }), {5, false}},
        {"shown, the pointer leaves", {2, false}, pointerOut, {5, false}},
        {"shown, the mouse rests", {2, false}, rest, {2, false}},
        {"shown and pinned, the pointer leaves", {2, false}, with([](BarInputs& i) {
             i.mouseActive = true;
             i.pinned = true;
         }),
         {2, false}},
        {"hidden and pinned", {5, false}, with([](BarInputs& i) { i.pinned = true; }), {2, false}},
        {"pinned, a menu comes", {2, false}, with([](BarInputs& i) {
             i.pinned = true;
             // The pin alone would show the bar, so this row proves that a lost permission
             // outranks it.
             i.allowed = false;
         }),
         {5, false}},
        {"kept open by the keys", {5, true}, rest, {2, true}},
        {"kept open, the mouse moves away", {2, true}, pointerOut, {5, false}},
        {"kept open while not allowed", {5, true}, with([](BarInputs& i) { i.allowed = false; }), {5, true}},
        {"held by a question", {5, false}, with([](BarInputs& i) { i.held = true; }), {2, false}},
        {"the save bar switched off", {5, false}, with([](BarInputs& i) {
             i.mouseActive = i.inBand = true;
             // The pointer is in the band and the bar is allowed, so mayOpen alone keeps it
             // hidden.
             i.mayOpen = false;
         }),
         {5, false}},
        {"shown, not allowed any more", {2, true}, with([](BarInputs& i) { i.allowed = false; }), {5, false}},
    };
    // The flag's fate depends on the starting state when the bar is not allowed: a hidden bar
    // keeps it, {5, true} to {5, true}, so it can open later, while a shown bar loses it on
    // closing, {2, true} to {5, false}.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const BarShow after = StepBarShow(row.before, row.in);
        EXPECT_EQ(after.state, row.after.state);
        EXPECT_EQ(after.keepOpen, row.after.keepOpen);
    }
}

TEST(BarRulesTest, TheQuickBarStaysOpenWhileThePointerOrADragIsInIt) {
    struct Row {
        const char* name;
        QuickBarInputs in;
        QuickBarMove move;
        bool keepOpen;
    };
    // The baseline is an open bar with the mouse in use outside it, which by itself means Close.
    // Each Stay row must therefore supply its own reason.
    QuickBarInputs open;
    open.open = open.allowed = true;
    open.mouseActive = true;
    const auto with = [](QuickBarInputs in, void (*change)(QuickBarInputs&)) {
        change(in);
        return in;
    };
    const Row rows[] = {
        {"open, the pointer in it", with(open, [](QuickBarInputs& i) { i.inBand = true; }), QuickBarMove::Stay, false},
        {"open, the pointer out", open, QuickBarMove::Close, false},
        {"open, a slider dragged past the edge", with(open, [](QuickBarInputs& i) { i.sliderHeld = true; }),
         QuickBarMove::Stay, false},
        {"open, the mouse resting", with(open, [](QuickBarInputs& i) { i.mouseActive = false; }), QuickBarMove::Stay,
         false},
        {"open, the keys keep it", with(open, [](QuickBarInputs& i) {
             i.mouseActive = false;
             i.keepOpen = true;
         }),
         QuickBarMove::Stay, true},
        {"open, not allowed", with(open, [](QuickBarInputs& i) {
             // The pointer and the keys both argue for staying, yet the missing permission closes
             // the bar and also clears the keep-open flag.
             i.inBand = true;
             i.allowed = false;
             i.keepOpen = true;
             i.mouseActive = false;
         }),
         QuickBarMove::Close, false},
        {"closed, the pointer comes", with(open, [](QuickBarInputs& i) {
             i.open = false;
             i.inBand = true;
         }),
         QuickBarMove::Open, false},
        {"closed, the keys", with(open, [](QuickBarInputs& i) {
             // The mouse must be inactive here, so that the keys alone open the bar and the flag
             // survives the step.
             i.open = false;
             i.mouseActive = false;
             i.keepOpen = true;
         }),
         QuickBarMove::Open, true},
        {"closed, not allowed", with(open, [](QuickBarInputs& i) {
             i.open = false;
             i.inBand = true;
             // Stay means no change of state, so for a closed bar it means remaining closed.
             i.allowed = false;
         }),
         QuickBarMove::Stay, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // StepQuickBar reports the new flag through its second argument, so it gets a local copy
        // and the const row stays intact. In the "open, not allowed" row it goes in true and comes
        // back false.
        bool keep = row.in.keepOpen;
        EXPECT_EQ(StepQuickBar(row.in, keep), row.move);
        EXPECT_EQ(keep, row.keepOpen);
    }
}

}  // namespace
