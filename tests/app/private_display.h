#pragma once

// Tests that drive real windows run on an X server of their own, so that no
// other test's window lies over theirs or takes their keyboard focus.
//
// True in the process that is to run the test's body: the test was started
// again under a private virtual X server. Otherwise the current test is run
// once more that way, its result becomes this test's result, and the answer
// is false.
bool RunsOnPrivateDisplay();
