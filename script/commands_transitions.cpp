// The transition commands: each records whether the screen is left hidden
// and in which colour, starts its transition through the main game object's
// starter and lets the script wait for the end.
#include <cstdint>

#include "app/main.h"
#include "core/game_definition.h"
#include "core/script_units.h"
#include "script/command_table.h"
#include "script/game_state.h"
#include "script/main_wait.h"
#include "script/wait_state.h"

namespace {

using S = ScriptCommand;
using K = TransitionKind;

// How a command's arguments after the time word read.
enum class Shape {
    Plain,          // nothing more
    Zoom,           // zoom x %, zoom y %, centre x, centre y
    Rotate,         // angle, then as Zoom
    Direction,      // one direction, or the rule word
    Shifts,         // the two wave shifts, or the new and the old direction
    ZoomCross,      // Zoom for the old screen, then for the new
    RotateCross,    // Rotate for the old screen, then for the new
};

// The arguments before the no-wait flag, the time word included.
constexpr int32_t ArgumentCount(Shape shape) {
    switch (shape) {
        case Shape::Plain: return 1;
        case Shape::Zoom: return 5;
        case Shape::Rotate: return 6;
        case Shape::Direction: return 2;
        case Shape::Shifts: return 3;
        case Shape::ZoomCross: return 9;
        case Shape::RotateCross: return 11;
    }
    return 1;
}

// What the screen is left as: an out hides it in its colour, an in or a
// cross shows it again.
enum class Screen { In, Cross, OutBlack, OutWhite };

struct TransitionCommand {
    S id;
    K kind;
    Shape shape;
    Screen screen;
};

// The colour recorded is the one the transition leaves on screen, so that a
// load fills the screen as the play did: the turn ends on black even when
// it fades to white, and so do the slides out (white, band and plain).
constexpr TransitionCommand kCommands[] = {
    {S::FadeIn, K::FadeInBlack, Shape::Plain, Screen::In},
    {S::FadeOut, K::FadeOutBlack, Shape::Plain, Screen::OutBlack},
    {S::WhiteIn, K::FadeInWhite, Shape::Plain, Screen::In},
    {S::WhiteOut, K::FadeOutWhite, Shape::Plain, Screen::OutWhite},
    {S::FlashIn, K::FadeInFlash, Shape::Plain, Screen::In},
    {S::FlashOut, K::FadeOutFlash, Shape::Plain, Screen::OutWhite},
    {S::CrossFade, K::CrossFade, Shape::Plain, Screen::Cross},
    {S::ZoomFadeIn, K::FadeInBlack, Shape::Zoom, Screen::In},
    {S::ZoomFadeOut, K::FadeOutBlack, Shape::Zoom, Screen::OutBlack},
    {S::ZoomWhiteIn, K::FadeInWhite, Shape::Zoom, Screen::In},
    {S::ZoomWhiteOut, K::FadeOutWhite, Shape::Zoom, Screen::OutWhite},
    {S::ZoomFlashIn, K::FadeInFlash, Shape::Zoom, Screen::In},
    {S::ZoomFlashOut, K::FadeOutFlash, Shape::Zoom, Screen::OutWhite},
    {S::ZoomCrossFade, K::CrossFade, Shape::ZoomCross, Screen::Cross},
    {S::RotateFadeIn, K::FadeInBlack, Shape::Rotate, Screen::In},
    {S::RotateFadeOut, K::FadeOutBlack, Shape::Rotate, Screen::OutBlack},
    {S::RotateWhiteIn, K::FadeInWhite, Shape::Rotate, Screen::In},
    {S::RotateWhiteOut, K::FadeOutWhite, Shape::Rotate, Screen::OutWhite},
    {S::RotateFlashIn, K::FadeInFlash, Shape::Rotate, Screen::In},
    {S::RotateFlashOut, K::FadeOutFlash, Shape::Rotate, Screen::OutWhite},
    {S::RotateCrossFade, K::CrossFade, Shape::RotateCross, Screen::Cross},
    {S::MosaicIn, K::MosaicInBlack, Shape::Plain, Screen::In},
    {S::MosaicOut, K::MosaicOutBlack, Shape::Plain, Screen::OutBlack},
    {S::MosaicWhiteIn, K::MosaicInWhite, Shape::Plain, Screen::In},
    {S::MosaicWhiteOut, K::MosaicOutWhite, Shape::Plain, Screen::OutWhite},
    {S::MosaicFlashIn, K::MosaicInFlash, Shape::Plain, Screen::In},
    {S::MosaicFlashOut, K::MosaicOutFlash, Shape::Plain, Screen::OutWhite},
    {S::MosaicCrossFade, K::MosaicCross, Shape::Plain, Screen::Cross},
    {S::ScrollIn, K::ScrollInBlack, Shape::Direction, Screen::In},
    {S::ScrollOut, K::ScrollOutBlack, Shape::Direction, Screen::OutBlack},
    {S::ScrollWhiteIn, K::ScrollInWhite, Shape::Direction, Screen::In},
    {S::ScrollWhiteOut, K::ScrollOutWhite, Shape::Direction, Screen::OutBlack},
    {S::ScrollFlashIn, K::ScrollInBand, Shape::Direction, Screen::In},
    {S::ScrollFlashOut, K::ScrollOutBand, Shape::Direction, Screen::OutBlack},
    {S::ScrollCrossFadeBlend, K::ScrollCrossBlend, Shape::Shifts, Screen::Cross},
    {S::ScrollSlideIn, K::ScrollIn, Shape::Direction, Screen::In},
    {S::ScrollSlideOut, K::ScrollOut, Shape::Direction, Screen::OutBlack},
    {S::ScrollCrossFade, K::ScrollCross, Shape::Shifts, Screen::Cross},
    {S::CurtainIn, K::CurtainIn, Shape::Plain, Screen::In},
    {S::CurtainOut, K::CurtainOut, Shape::Plain, Screen::OutBlack},
    {S::RuleIn, K::RuleInBlack, Shape::Direction, Screen::In},
    {S::RuleOut, K::RuleOutBlack, Shape::Direction, Screen::OutBlack},
    {S::RuleWhiteIn, K::RuleInWhite, Shape::Direction, Screen::In},
    {S::RuleWhiteOut, K::RuleOutWhite, Shape::Direction, Screen::OutWhite},
    {S::RuleCrossFade, K::RuleCross, Shape::Direction, Screen::Cross},
    {S::TurnIn, K::TurnInBlack, Shape::Direction, Screen::In},
    {S::TurnWhiteOut, K::TurnOutWhite, Shape::Direction, Screen::OutBlack},
    {S::TurnWhiteIn, K::TurnInWhite, Shape::Direction, Screen::In},
    {S::TurnOut, K::TurnOutBlack, Shape::Direction, Screen::OutBlack},
    {S::WaveIn, K::WaveInBlack, Shape::Shifts, Screen::In},
    {S::WaveOut, K::WaveOutBlack, Shape::Shifts, Screen::OutBlack},
    {S::WaveWhiteIn, K::WaveInWhite, Shape::Shifts, Screen::In},
    {S::WaveWhiteOut, K::WaveOutWhite, Shape::Shifts, Screen::OutWhite},
    {S::WaveCrossFade, K::WaveCross, Shape::Shifts, Screen::Cross},
};

const TransitionCommand* Find(int32_t id) {
    for (const TransitionCommand& c : kCommands) {
        if (static_cast<int32_t>(c.id) == id) return &c;
    }
    return nullptr;
}

constexpr int32_t kBlack = 0, kWhite = 0xFFFFFF;
constexpr int32_t kFullZoom = 100;
constexpr int32_t kNotGiven = 99999;

// One screen's view of a fade: angle in degrees, zoom in percent, centre.
struct View {
    int32_t angle = 0;
    int32_t zoomX = kFullZoom, zoomY = kFullZoom;
    int32_t centreX = g_gameDef.ScreenWidth / 2, centreY = g_gameDef.ScreenHeight / 2;
};

// A value the script leaves out (99999) keeps the plain view's, and a
// centre of -999999 is the screen's middle, as everywhere in the scripts.
int32_t Given(int32_t value, int32_t plain) { return value == kNotGiven ? plain : value; }
int32_t Centre(int32_t value, int32_t middle) { return value == kCentreMark ? middle : Given(value, middle); }

View ZoomAt(const CommandCall& call, int32_t first) {
    View v;
    v.zoomX = Given(call.a[first], v.zoomX);
    v.zoomY = Given(call.a[first + 1], v.zoomY);
    v.centreX = Centre(call.a[first + 2], v.centreX);
    v.centreY = Centre(call.a[first + 3], v.centreY);
    return v;
}

View RotateAt(const CommandCall& call, int32_t first) {
    View v = ZoomAt(call, first + 1);
    v.angle = Given(call.a[first], v.angle);
    return v;
}

View FadeView(const TransitionCommand& c, const CommandCall& call) {
    switch (c.shape) {
        case Shape::Zoom: return ZoomAt(call, 1);
        case Shape::Rotate: return RotateAt(call, 1);
        default: return View{};
    }
}

void StartCross(CMain& m, const TransitionCommand& c, const CommandCall& call) {
    View oldView, newView;
    if (c.shape == Shape::ZoomCross) {
        oldView = ZoomAt(call, 1);
        newView = ZoomAt(call, 5);
    } else if (c.shape == Shape::RotateCross) {
        oldView = RotateAt(call, 1);
        newView = RotateAt(call, 6);
    }
    m.StartCrossFade(call.a[0], newView.angle, newView.zoomX, newView.zoomY, newView.centreX, newView.centreY,
                     oldView.angle, oldView.zoomX, oldView.zoomY, oldView.centreX, oldView.centreY, 1);
}

void StartTransition(CMain& m, const TransitionCommand& c, const CommandCall& call) {
    const int32_t t = call.a[0];
    switch (c.kind) {
        case K::WaveOutWhite:
        case K::WaveInWhite:
        case K::WaveOutBlack:
        case K::WaveInBlack: m.StartWaveFade(c.kind, t, call.a[1], call.a[2]); return;
        case K::TurnOutWhite:
        case K::TurnInWhite:
        case K::TurnOutBlack:
        case K::TurnInBlack: m.StartTurnFade(c.kind, t, call.a[1]); return;
        case K::RuleOutWhite:
        case K::RuleInWhite:
        case K::RuleOutBlack:
        case K::RuleInBlack: m.StartRuleFade(c.kind, t, call.a[1]); return;
        case K::ScrollOut:
        case K::ScrollIn:
        case K::ScrollOutBand:
        case K::ScrollInBand:
        case K::ScrollOutWhite:
        case K::ScrollInWhite:
        case K::ScrollOutBlack:
        case K::ScrollInBlack: m.StartScrollFade(c.kind, t, call.a[1]); return;
        case K::CurtainOut:
        case K::CurtainIn: m.StartCurtainFade(c.kind, t); return;
        case K::MosaicOutFlash:
        case K::MosaicInFlash:
        case K::MosaicOutWhite:
        case K::MosaicInWhite:
        case K::MosaicOutBlack:
        case K::MosaicInBlack: m.StartMosaicFade(c.kind, t); return;
        case K::FadeOutFlash:
        case K::FadeInFlash:
        case K::FadeOutWhite:
        case K::FadeInWhite:
        case K::FadeOutBlack:
        case K::FadeInBlack: {
            const View v = FadeView(c, call);
            m.StartFade(c.kind, t, v.angle, v.zoomX, v.zoomY, v.centreX, v.centreY, 1);
            return;
        }
        case K::CrossFade: StartCross(m, c, call); return;
        case K::WaveCross: m.StartWaveCrossFade(t, call.a[1], call.a[2]); return;
        case K::RuleCross: m.StartRuleCrossFade(t, call.a[1]); return;
        case K::ScrollCross:
        case K::ScrollCrossBlend: m.StartScrollCrossFade(c.kind, t, call.a[1], call.a[2]); return;
        case K::MosaicCross: m.StartMosaicCrossFade(t); return;
    }
}

int32_t RunTransition(const CommandCall& call) {
    const TransitionCommand* c = Find(call.id);
    if (!c) return 0;
    GameState& gs = g_gameState;
    if (c->screen == Screen::OutBlack || c->screen == Screen::OutWhite) {
        gs.ScreenHidden = 1;
        gs.ScreenHiddenColour = c->screen == Screen::OutWhite ? kWhite : kBlack;
    } else if (gs.VisualState.PictureIndex >= 0 || UncoversScreen(c->kind)) {
        // The record follows what the transition leaves on screen, so that
        // a load shows what the play showed, event picture or not.
        gs.ScreenHidden = 0;
    }
    if (QuickSkipActive || !g_pMain) return 0;
    StartTransition(*g_pMain, *c, call);
    if (!call.a[ArgumentCount(c->shape)]) SetMainWait(WaitState::Effect, {.kind = EffectWaitKind::Transition});
    return 0;
}

int32_t ResetScene(const CommandCall& call) {
    // The scene's teardown knows itself what a quick skip lets it do, and the
    // wait stops a quick skip here.
    if (!g_pMain) return 0;
    g_pMain->ClearScene(call.a[0], 1);
    if (!call.a[1]) SetMainWait(WaitState::Effect, {.kind = EffectWaitKind::Transition});
    return 0;
}

int32_t WaitFade(const CommandCall&) {
    if (!QuickSkipActive) SetMainWait(WaitState::Effect, {.kind = EffectWaitKind::Transition});
    return 0;
}

}  // namespace

void RegisterTransitionCommands(CommandTable& table) {
    for (const TransitionCommand& c : kCommands) Register(table, c.id, &RunTransition);
    Register(table, S::ResetScene, &ResetScene);
    Register(table, S::WaitFade, &WaitFade);
}
