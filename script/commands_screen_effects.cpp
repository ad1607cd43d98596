// The screen-wide effects over the composed frame: tone, shake, raster,
// wave and noise, blur, camera, zoom, rotation, turn, trail, scroll,
// mosaic, clip and background colour, the line overlays, and the waits for
// them. The main game object's setters record and ramp; the bodies turn the
// script's units into the setters' and start the waits.
#include "app/main.h"
#include "core/script_units.h"
#include "core/time_word.h"
#include "script/command_table.h"
#include "script/game_state.h"
#include "script/main_wait.h"
#include "script/wait_state.h"

namespace {

using S = ScriptCommand;
using K = EffectWaitKind;

// The wait flag, the last argument of every effect command: no wait during a
// quick skip.
void WaitIfAsked(const CommandCall& c, size_t flag, K kind) {
    if (c.a[flag] != 0 && !QuickSkipActive) SetMainWait(WaitState::Effect, {.kind = kind});
}

// The tone modes of the four tone commands.
constexpr int32_t kToneDarken = 1, kToneLighten = 2, kToneTint = 9, kToneBrighten = 10;

void SetTone(const CommandCall& c, int32_t mode, int32_t a, int32_t b, int32_t cc, size_t flag) {
    // A tone over a recorded picture shows it again after an out transition.
    if (g_gameState.VisualState.PictureIndex >= 0) g_gameState.ScreenHidden = 0;
    g_pMain->SetScreenTone(mode, a, c.a[0], b, cc);
    WaitIfAsked(c, flag, K::Tone);
}

int32_t DarkenScreen(const CommandCall& c) {
    SetTone(c, kToneDarken, PercentTo256(c.a[1]), 0, 0, 2);
    return 0;
}
int32_t LightenScreen(const CommandCall& c) {
    SetTone(c, kToneLighten, PercentTo256(c.a[1]), 0, 0, 2);
    return 0;
}
int32_t TintScreen(const CommandCall& c) {
    SetTone(c, kToneTint, c.a[1], c.a[2], c.a[3], 4);
    return 0;
}
int32_t BrightenScreen(const CommandCall& c) {
    SetTone(c, kToneBrighten, c.a[1], c.a[2], c.a[3], 4);
    return 0;
}

int32_t ShakeScreen(const CommandCall& c) {
    g_pMain->StartScreenShake(ScriptFrames(c.a[3]), c.a[1], c.a[2], ScriptFrames(c.a[0]));
    // At the top skip level a shake is not worth stopping for.
    if (SkipLevel < kMaxSkipLevel) WaitIfAsked(c, 4, K::Shake);
    return 0;
}

// The raster and wave commands share one shape of arguments.
template <void (CMain::*Setter)(int32_t, int32_t, int32_t, int32_t), K Kind>
int32_t Distort(const CommandCall& c) {
    (g_pMain->*Setter)(c.a[0], c.a[1], c.a[2], c.a[3]);
    WaitIfAsked(c, 4, Kind);
    return 0;
}

template <void (CMain::*Setter)(int32_t, int32_t, int32_t), K Kind>
int32_t Noise(const CommandCall& c) {
    (g_pMain->*Setter)(c.a[0], c.a[1], c.a[2]);
    WaitIfAsked(c, 3, Kind);
    return 0;
}

int32_t PinbokeScreen(const CommandCall& c) {
    g_pMain->SetScreenPinboke(c.a[0], c.a[1], PercentTo256(c.a[2]), c.a[3], c.a[4]);
    WaitIfAsked(c, 5, K::Pinboke);
    return 0;
}

int32_t ZoomCamera(const CommandCall& c) {
    g_pMain->SetCameraZoom(c.a[0], PercentTo256(c.a[1]));
    WaitIfAsked(c, 2, K::CameraZoom);
    return 0;
}

int32_t MoveCamera(const CommandCall& c) {
    g_pMain->SetCameraPosition(c.a[0], c.a[1], c.a[2]);
    WaitIfAsked(c, 3, K::CameraPosition);
    return 0;
}

int32_t ZoomScreen(const CommandCall& c) {
    g_pMain->SetScreenZoom(c.a[0], PercentTo256(c.a[1]), PercentTo256(c.a[2]), c.a[3], c.a[4]);
    WaitIfAsked(c, 5, K::ScreenZoom);
    return 0;
}

int32_t RotateScreen(const CommandCall& c) {
    g_pMain->SetScreenRotate(c.a[0], DegreesToTurn(c.a[1]));
    WaitIfAsked(c, 2, K::Rotation);
    return 0;
}

int32_t TurnScreen(const CommandCall& c) {
    g_pMain->SetScreenTurn(c.a[0], DegreesToTurn(c.a[1]), DegreesToTurn(c.a[2]));
    WaitIfAsked(c, 3, K::Turn);
    return 0;
}

// The trail setter takes the shift angle in degrees and the shift in
// percent; it keeps both units itself.
int32_t TrailScreen(const CommandCall& c) {
    g_pMain->SetScreenTrail(c.a[1], 0, c.a[0], 0, 0);
    WaitIfAsked(c, 2, K::Trail);
    return 0;
}
int32_t TrailScreenShift(const CommandCall& c) {
    g_pMain->SetScreenTrail(c.a[1], c.a[2], c.a[0], c.a[3], 0);
    WaitIfAsked(c, 4, K::Trail);
    return 0;
}
int32_t TrailScreenZoom(const CommandCall& c) {
    g_pMain->SetScreenTrail(c.a[1], 0, c.a[0], 0, c.a[2]);
    WaitIfAsked(c, 3, K::Trail);
    return 0;
}

int32_t ScrollScreen(const CommandCall& c) {
    g_pMain->SetScreenScroll(c.a[0], c.a[1], c.a[2]);
    WaitIfAsked(c, 3, K::Scroll);
    return 0;
}

int32_t MosaicScreen(const CommandCall& c) {
    g_pMain->SetScreenMosaic(c.a[0], c.a[1]);
    WaitIfAsked(c, 2, K::Mosaic);
    return 0;
}

// The alpha and the brightness stay percents: the starters turn them into
// 256ths, as they turn the radial lines' lifetime into frames.
int32_t SpeedLine(const CommandCall& c) {
    g_pMain->StartSpeedLines(c.a[0], c.a[1], DegreesToTurn(c.a[2]), c.a[3], c.a[4], c.a[5], c.a[6],
                             ColourRgb(c.a[7], c.a[8], c.a[9]));
    WaitIfAsked(c, 10, K::SpeedLines);
    return 0;
}

int32_t RadialLine(const CommandCall& c) {
    g_pMain->StartRadialLines(c.a[0], c.a[1], c.a[2], c.a[3], c.a[4], c.a[5], c.a[6], c.a[7], c.a[8],
                              ColourRgb(c.a[9], c.a[10], c.a[11]));
    WaitIfAsked(c, 12, K::RadialLines);
    return 0;
}

int32_t ClipScreen(const CommandCall& c) {
    g_pMain->SetScreenClip(c.a[0], c.a[1], c.a[2], c.a[3], c.a[4]);
    WaitIfAsked(c, 5, K::Clip);
    return 0;
}

int32_t BackColorScreen(const CommandCall& c) {
    g_pMain->SetBackColour(c.a[0], c.a[1], c.a[2], c.a[3]);
    WaitIfAsked(c, 4, K::BackColour);
    return 0;
}

template <K Kind>
int32_t WaitEffect(const CommandCall&) {
    if (!QuickSkipActive) SetMainWait(WaitState::Effect, {.kind = Kind});
    return 0;
}

// Every body needs the main game object; without one (a tool running a
// script) the command does nothing.
template <CommandBody Body>
int32_t WithMain(const CommandCall& c) {
    return g_pMain ? Body(c) : 0;
}

}  // namespace

void RegisterScreenEffectCommands(CommandTable& t) {
    Register(t, S::DarkenScreen, &WithMain<&DarkenScreen>);
    Register(t, S::LightenScreen, &WithMain<&LightenScreen>);
    Register(t, S::TintScreen, &WithMain<&TintScreen>);
    Register(t, S::BrightenScreen, &WithMain<&BrightenScreen>);
    Register(t, S::ShakeScreen, &WithMain<&ShakeScreen>);
    Register(t, S::RasterXScreen, &WithMain<&Distort<&CMain::SetScreenRasterX, K::RasterX>>);
    Register(t, S::RasterYScreen, &WithMain<&Distort<&CMain::SetScreenRasterY, K::RasterY>>);
    Register(t, S::WaveXScreen, &WithMain<&Distort<&CMain::SetScreenWaveX, K::WaveX>>);
    Register(t, S::WaveYScreen, &WithMain<&Distort<&CMain::SetScreenWaveY, K::WaveY>>);
    Register(t, S::NoiseXScreen, &WithMain<&Noise<&CMain::SetScreenNoiseX, K::NoiseX>>);
    Register(t, S::NoiseYScreen, &WithMain<&Noise<&CMain::SetScreenNoiseY, K::NoiseY>>);
    Register(t, S::PinbokeScreen, &WithMain<&PinbokeScreen>);
    Register(t, S::ZoomCamera, &WithMain<&ZoomCamera>);
    Register(t, S::MoveCamera, &WithMain<&MoveCamera>);
    Register(t, S::ZoomScreen, &WithMain<&ZoomScreen>);
    Register(t, S::RotateScreen, &WithMain<&RotateScreen>);
    Register(t, S::TurnScreen, &WithMain<&TurnScreen>);
    Register(t, S::TrailScreen, &WithMain<&TrailScreen>);
    Register(t, S::TrailScreenShift, &WithMain<&TrailScreenShift>);
    Register(t, S::TrailScreenZoom, &WithMain<&TrailScreenZoom>);
    Register(t, S::ScrollScreen, &WithMain<&ScrollScreen>);
    Register(t, S::MosaicScreen, &WithMain<&MosaicScreen>);
    Register(t, S::SpeedLine, &WithMain<&SpeedLine>);
    Register(t, S::RadialLine, &WithMain<&RadialLine>);
    Register(t, S::ClipScreen, &WithMain<&ClipScreen>);
    Register(t, S::BackColorScreen, &WithMain<&BackColorScreen>);

    Register(t, S::WaitTone, &WaitEffect<K::Tone>);
    Register(t, S::WaitShakeScreen, &WaitEffect<K::Shake>);
    Register(t, S::WaitRasterXScreen, &WaitEffect<K::RasterX>);
    Register(t, S::WaitRasterYScreen, &WaitEffect<K::RasterY>);
    Register(t, S::WaitWaveXScreen, &WaitEffect<K::WaveX>);
    Register(t, S::WaitWaveYScreen, &WaitEffect<K::WaveY>);
    Register(t, S::WaitNoiseXScreen, &WaitEffect<K::NoiseX>);
    Register(t, S::WaitNoiseYScreen, &WaitEffect<K::NoiseY>);
    Register(t, S::WaitPinbokeScreen, &WaitEffect<K::Pinboke>);
    Register(t, S::WaitZoomCamera, &WaitEffect<K::CameraZoom>);
    Register(t, S::WaitMoveCamera, &WaitEffect<K::CameraPosition>);
    Register(t, S::WaitZoomScreen, &WaitEffect<K::ScreenZoom>);
    Register(t, S::WaitRotateScreen, &WaitEffect<K::Rotation>);
    Register(t, S::WaitTurnScreen, &WaitEffect<K::Turn>);
    Register(t, S::WaitScrollScreen, &WaitEffect<K::Scroll>);
    Register(t, S::WaitMosaicScreen, &WaitEffect<K::Mosaic>);
    Register(t, S::WaitSpeedLine, &WaitEffect<K::SpeedLines>);
    Register(t, S::WaitRadialLine, &WaitEffect<K::RadialLines>);
    Register(t, S::WaitClipScreen, &WaitEffect<K::Clip>);
    Register(t, S::WaitBackColorScreen, &WaitEffect<K::BackColour>);
}
