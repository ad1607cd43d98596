// The event picture behind the scene: showing and removing it, its zoom,
// blur, darkening and lightening, and the waits for them.
#include <array>
#include <vector>

#include "app/main.h"
#include "core/definition_tables.h"
#include "core/game_definition.h"
#include "core/player_settings.h"
#include "core/script_units.h"
#include "core/time_word.h"
#include "core/user_vectors.h"
#include "graphics/draw_mode.h"
#include "scene/scene_handles.h"
#include "scene/visual.h"
#include "script/command_table.h"
#include "script/game_state.h"
#include "script/main_wait.h"
#include "script/script_object_builder.h"
#include "script/wait_state.h"
#include "sysui/overlays/player_data_notice.h"

namespace {

using S = ScriptCommand;
using K = VisualWaitKind;

VisualState& Record() { return g_gameState.VisualState; }

// The live picture the commands drive: none during a quick skip.
CVisual* Live() { return QuickSkipActive ? nullptr : static_cast<CVisual*>(VisualHandle.Get()); }

// Where each view preset of the game definition goes in the screen-effect
// record, in the preset's order, and whether it is a percent or an angle.
enum class PresetUnit { Plain, Percent, Degrees };
struct PresetSlot {
    int32_t ScreenEffectState::*field;
    PresetUnit unit;
};
constexpr std::array<PresetSlot, 12> kPresetSlots{{
    {&ScreenEffectState::ScrollX, PresetUnit::Plain},
    {&ScreenEffectState::ScrollY, PresetUnit::Plain},
    {&ScreenEffectState::ScreenZoomX, PresetUnit::Percent},
    {&ScreenEffectState::ScreenZoomY, PresetUnit::Percent},
    {&ScreenEffectState::ZoomCentreX, PresetUnit::Plain},
    {&ScreenEffectState::ZoomCentreY, PresetUnit::Plain},
    {&ScreenEffectState::CameraZoom, PresetUnit::Percent},
    {&ScreenEffectState::CameraX, PresetUnit::Plain},
    {&ScreenEffectState::CameraY, PresetUnit::Plain},
    {&ScreenEffectState::Rotation, PresetUnit::Degrees},
    {&ScreenEffectState::TurnAngle1, PresetUnit::Degrees},
    {&ScreenEffectState::TurnAngle2, PresetUnit::Degrees},
}};

void RecordViewPresets() {
    constexpr int32_t kKeep = 99999;
    for (size_t i = 0; i < kPresetSlots.size(); ++i) {
        const int32_t v = g_gameDef.ViewPreset[i];
        if (v == kKeep) continue;
        int32_t value = v;
        if (kPresetSlots[i].unit == PresetUnit::Percent) value = PercentTo256(v);
        if (kPresetSlots[i].unit == PresetUnit::Degrees) value = DegreesToTurn(v);
        g_gameState.ScreenEffectState.*kPresetSlots[i].field = value;
    }
}

// The gallery learns of a picture the first time it is shown; the settings
// file is written then, so that a crash later does not lose it.
void MarkSeen(int32_t index) {
    std::vector<int32_t>& seen = g_userVectors.CGSeen;
    if (index < 0 || static_cast<size_t>(index) >= seen.size() || seen[static_cast<size_t>(index)] != 0) return;
    seen[static_cast<size_t>(index)] = 1;
    StoreConfigDat();
}

int32_t SetVisual(const CommandCall& c) {
    const int32_t index = c.a[0];
    // A negative index shows a snapshot of the screen; a positive one must
    // name an entry of the picture table.
    if (index >= 0 && !CheckSlotNumber(index, static_cast<int32_t>(CGTable.size()), "SetVisual")) return 0;
    VisualState& r = Record();
    r.BlendLevel = 256;
    r.ZoomX = 256;
    r.ZoomY = 256;
    r.ZoomCentreX = g_gameDef.ScreenWidth / 2;
    r.ZoomCentreY = g_gameDef.ScreenHeight / 2;
    r.BlendMode = 0;
    g_gameState.ScreenHidden = 0;
    r.PictureIndex = index;
    r.ColourEffect = c.a[1];
    r.EffectValues[0] = c.a[2];
    r.EffectValues[1] = c.a[3];
    r.EffectValues[2] = c.a[4];
    RecordViewPresets();
    MarkSeen(index);
    if (!QuickSkipActive && g_pMain) g_pMain->ShowVisual(index, c.a[1], c.a[2], c.a[3], c.a[4]);
    return 0;
}

int32_t DelVisual(const CommandCall&) {
    g_gameState.ScreenHidden = 0;
    Record().PictureIndex = -1;
    if (CVisual* v = Live()) v->Kill();
    return 0;
}

int32_t ZoomVisual(const CommandCall& c) {
    VisualState& r = Record();
    r.ZoomX = PercentTo256(c.a[1]);
    r.ZoomY = PercentTo256(c.a[2]);
    r.ZoomCentreX = c.a[3];
    r.ZoomCentreY = c.a[4];
    CVisual* v = Live();
    if (!v) return 0;
    v->StartZoom(ScriptFrames(c.a[0]), TimeEasing(c.a[0]), r.ZoomX, r.ZoomY);
    v->zoomCentreX = c.a[3] == kCentreMark ? v->GetWidth() / 2 : c.a[3];
    v->zoomCentreY = c.a[4] == kCentreMark ? v->GetHeight() / 2 : c.a[4];
    if (c.a[5] != 0) SetMainWait(WaitState::Visual, {.kind = K::Zoom});
    return 0;
}

int32_t PinbokeVisual(const CommandCall& c) {
    VisualState& r = Record();
    r.PinbokePattern = c.a[1];
    r.PinbokeStrength = PercentTo256(c.a[2]);
    r.PinbokeSpread = c.a[3];
    r.PinbokeRings = c.a[4];
    CVisual* v = Live();
    if (!v) return 0;
    v->StartPinboke(ScriptFrames(c.a[0]), TimeEasing(c.a[0]), c.a[1], r.PinbokeStrength, c.a[3], c.a[4]);
    if (c.a[5] != 0) SetMainWait(WaitState::Visual, {.kind = K::Pinboke});
    return 0;
}

// Darkening and lightening share the fade channel: switching from one to
// the other starts from the level at which the new mode changes nothing.
int32_t BlendVisual(const CommandCall& c, uint32_t mode, int32_t neutral, K kind) {
    VisualState& r = Record();
    r.BlendMode = static_cast<int32_t>(mode);
    r.BlendLevel = PercentTo256(c.a[1]);
    CVisual* v = Live();
    if (!v) return 0;
    if ((static_cast<uint32_t>(v->drawFlags) & DrawMode::ModeMask) != mode) {
        v->drawFlags = static_cast<int32_t>(mode);
        v->SetAlpha(neutral);
    }
    v->StartFade(ScriptFrames(c.a[0]), TimeEasing(c.a[0]), static_cast<int32_t>(mode), r.BlendLevel);
    if (c.a[2] != 0) SetMainWait(WaitState::Visual, {.kind = kind});
    return 0;
}

int32_t FadeVisual(const CommandCall& c) { return BlendVisual(c, DrawMode::Darken, 256, K::Fade); }
int32_t FlashVisual(const CommandCall& c) { return BlendVisual(c, DrawMode::Lighten, 0, K::Flash); }

template <K Kind>
int32_t WaitVisual(const CommandCall&) {
    if (!QuickSkipActive) SetMainWait(WaitState::Visual, {.kind = Kind});
    return 0;
}

}  // namespace

void RegisterViewCommands(CommandTable& t) {
    Register(t, S::SetVisual, &SetVisual);
    Register(t, S::DelVisual, &DelVisual);
    Register(t, S::ZoomVisual, &ZoomVisual);
    Register(t, S::PinbokeVisual, &PinbokeVisual);
    Register(t, S::FadeVisual, &FadeVisual);
    Register(t, S::FlashVisual, &FlashVisual);
    Register(t, S::WaitVisual, &WaitVisual<K::Any>);
    Register(t, S::WaitZoomVisual, &WaitVisual<K::Zoom>);
    Register(t, S::WaitPinbokeVisual, &WaitVisual<K::Pinboke>);
    Register(t, S::WaitFadeVisual, &WaitVisual<K::Fade>);
    Register(t, S::WaitFlashVisual, &WaitVisual<K::Flash>);
}
