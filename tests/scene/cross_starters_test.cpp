// The starters of the curtain and the cross transitions: each makes its class
// the running transition, the in curtain and the blending cross kinds clear
// the fill an out transition left, the others keep it, and a kind that is not
// the starter's own starts nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "cross_fixture.h"
#include "scene/cross_fade.h"
#include "scene/curtain_fade.h"
#include "scene/mosaic_cross_fade.h"
#include "scene/rule_cross_fade.h"
#include "scene/scroll_cross_fade.h"
#include "scene/wave_cross_fade.h"

namespace {

using namespace transition_test;

class CrossStartersTest : public CrossFixture {};

template <class T>
bool Holds() {
    return dynamic_cast<T*>(TransitionHandle.Get()) != nullptr;
}

TEST_F(CrossStartersTest, EachStarterRunsItsClassAndKeepsOrClearsTheFill) {
    CMain& m = *g_pMain;
    struct Case {
        const char* name;
        std::function<void()> start;
        bool (*holds)();
        uint8_t filledAfter;
    } cases[] = {
        {"curtain out", [&] { m.StartCurtainFade(TransitionKind::CurtainOut, 17); }, Holds<CCurtainFade>, 1},
        {"curtain in", [&] { m.StartCurtainFade(TransitionKind::CurtainIn, 17); }, Holds<CCurtainFade>, 0},
        {"cross", [&] { m.StartCrossFade(17, 0, 100, 100, 16, 12, 0, 100, 100, 16, 12, 1); }, Holds<CCrossFade>, 1},
        {"wave cross", [&] { m.StartWaveCrossFade(17, 3, 9); }, Holds<CWaveCrossFade>, 0},
        {"rule cross", [&] { m.StartRuleCrossFade(17, 0); }, Holds<CRuleCrossFade>, 0},
        {"scroll cross", [&] { m.StartScrollCrossFade(TransitionKind::ScrollCross, 17, 1, 5); },
         Holds<CScrollCrossFade>, 1},
        {"blending scroll cross", [&] { m.StartScrollCrossFade(TransitionKind::ScrollCrossBlend, 17, 1, 5); },
         Holds<CScrollCrossFade>, 0},
        {"mosaic cross", [&] { m.StartMosaicCrossFade(17); }, Holds<CMosaicCrossFade>, 0},
    };
    for (const Case& c : cases) {
        ScreenFilled = 1;
        ScreenFillColour = 0xFFFFFF;
        c.start();
        ASSERT_TRUE(c.holds()) << c.name;
        EXPECT_EQ(ScreenFilled, c.filledAfter) << c.name;
        Release(TransitionHandle.Get());
    }
}

TEST_F(CrossStartersTest, TheCurtainKindChoosesItsDirection) {
    // Over a screen left white: out starts on the capture, in starts black.
    for (const auto& [kind, first] :
         {std::pair{TransitionKind::CurtainOut, 0xFFFFFFu}, std::pair{TransitionKind::CurtainIn, 0u}}) {
        ScreenFilled = 1;
        ScreenFillColour = 0xFFFFFF;
        g_pMain->StartCurtainFade(kind, 17);
        ASSERT_TRUE(TransitionHandle);
        TransitionHandle.Get()->Draw(target, 0, 0);
        ExpectFrame([first](int32_t, int32_t) { return first; }, "first frame");
        Release(TransitionHandle.Get());
    }
}

TEST_F(CrossStartersTest, AKindOfAnotherStarterStartsNothing) {
    ScreenFilled = 1;
    g_pMain->StartCurtainFade(TransitionKind::FadeInBlack, 17);
    g_pMain->StartScrollCrossFade(TransitionKind::ScrollIn, 17, 1, 5);
    EXPECT_FALSE(TransitionHandle);
    EXPECT_EQ(ScreenFilled, 1);
    EXPECT_EQ(g_pObjectManager->NewCount(), 0u);
}

}  // namespace
