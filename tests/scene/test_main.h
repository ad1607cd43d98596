#pragma once
#include "app/main.h"
#include "core/counter.h"

// The main game object's shutdown writes the player's files; the scene tests
// share one that is never shut down.
inline CMain& TestMain() {
    static CMain* main = new CMain();
    return *main;
}

// The reset leaves the view's turn, the trail's motion and the scroll as they
// were; each test starts from none.
inline void ClearViewMotion(CMain& m) {
    for (CCounter* c : {&m.ScreenRotate, &m.ScreenTurn[0], &m.ScreenTurn[1], &m.ScreenTrail.zoomOut,
                        &m.ScreenTrail.shift, &m.ScreenScroll[0], &m.ScreenScroll[1]})
        *c = FinishedCounter(0);
}
