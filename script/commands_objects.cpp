// The numbered script objects: creation from every kind of source, deletion
// and the queries of their records and live objects.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/screen_parameters.h"
#include "core/definition_tables.h"
#include "core/game_definition.h"
#include "core/script_units.h"
#include "graphics/draw.h"
#include "graphics/rect.h"
#include "graphics/surface.h"
#include "graphics/surface_kind.h"
#include "graphics/surface_manager.h"
#include "scene/object_manager.h"
#include "scene/scene_handles.h"
#include "scene/script_object.h"
#include "script/command_table.h"
#include "script/field_text.h"
#include "script/game_state.h"
#include "script/object_image_copies.h"
#include "script/replay_log.h"
#include "script/script_object_builder.h"
#include "script/wait_state.h"

namespace {

using S = ScriptCommand;

// Zeroes record n and writes what every creation starts from. The fade
// target and the input byte start as a new object has them, so that a load
// does not bring an object back invisible or deaf to input.
ScriptObjectRecord& FreshRecord(int32_t n, int32_t attribute) {
    ScriptObjectRecord& r = g_gameState.ScriptObjects[n];
    std::memset(&r, 0, sizeof r);
    r.Attribute = attribute;
    r.ZoomX = r.ZoomY = 256;
    r.ViewDepth = 256;
    r.FadeAlpha = 256;
    r.ZoomCentreX = r.ZoomCentreY = kCentreMark;
    r.RotateCentreX = r.RotateCentreY = kCentreMark;
    r.ParallaxNumeratorX = r.ParallaxNumeratorY = 100;
    r.ParallaxDenominatorX = r.ParallaxDenominatorY = 100;
    r.InputEnabled = 1;
    r.Pattern = r.Frame = -1;
    return r;
}

void SetEffect(ScriptObjectRecord& r, int32_t effect, int32_t e1, int32_t e2, int32_t e3) {
    r.ColourEffect = effect;
    r.EffectValues[0] = e1;
    r.EffectValues[1] = e2;
    r.EffectValues[2] = e3;
}

// The live step of a creation: a number that still has its object keeps it.
void CreateLive(int32_t n) {
    if (QuickSkipActive || LiveScriptObject(n)) return;
    BuildScriptObject(n);
}

int32_t SetAnimeObjectNamed(int32_t n, const std::string& name, const int32_t* a) {
    ScriptObjectRecord& r = FreshRecord(n, a[2]);
    SetFieldText(r.Name, name);
    r.X = a[0];
    r.Y = a[1];
    SetEffect(r, a[3], a[4], a[5], a[6]);
    CreateLive(n);
    return 0;
}

int32_t SetAnimeObject(const CommandCall& c) {
    if (!CheckScriptObjectNumber(c.a[0], "SetAnimeObject")) return 0;
    return SetAnimeObjectNamed(c.a[0], c.s[1], &c.a[2]);
}

int32_t SetPatternObject(const CommandCall& c) {
    if (!CheckScriptObjectNumber(c.a[0], "SetPatternObject")) return 0;
    ScriptObjectRecord& r = FreshRecord(c.a[0], c.a[5]);
    SetFieldText(r.Name, c.s[1]);
    r.Pattern = c.a[2];
    r.X = c.a[3];
    r.Y = c.a[4];
    CreateLive(c.a[0]);
    return 0;
}

int32_t SetImageObject(const CommandCall& c) {
    if (!CheckScriptObjectNumber(c.a[0], "SetImageObject")) return 0;
    ScriptObjectRecord& r = FreshRecord(c.a[0], c.a[6]);
    SetFieldText(r.Name, c.s[1]);
    r.Pattern = c.a[2];
    r.Frame = c.a[3];
    r.X = c.a[4];
    r.Y = c.a[5];
    CreateLive(c.a[0]);
    return 0;
}

// a[0..9]: spacing, x, y, red, green, blue, attribute, effect, three values.
void WriteText(int32_t n, const std::string& font, const std::string& text, const int32_t* a) {
    ScriptObjectRecord& r = FreshRecord(n, a[6]);
    SetFieldText(r.Name, font);
    SetFieldText(r.Text, text);
    r.Spacing = a[0];
    r.X = a[1];
    r.Y = a[2];
    r.Colour = ColourRgb(a[3], a[4], a[5]);
    SetEffect(r, a[7], a[8], a[9], a[10]);
    CreateLive(n);
}

int32_t SetTextObject(const CommandCall& c) {
    if (!CheckScriptObjectNumber(c.a[0], "SetTextObject")) return 0;
    WriteText(c.a[0], c.s[1], c.s[2], &c.a[3]);
    return 0;
}

int32_t SetCharObject(const CommandCall& c) {
    if (!CheckScriptObjectNumber(c.a[0], "SetCharObject")) return 0;
    std::string text(1, static_cast<char>(c.a[2] & 0xFF));
    if ((c.a[3] & 0xFF) != 0) text.push_back(static_cast<char>(c.a[3] & 0xFF));
    // A lead byte alone is half a character; it is kept as the script gave it
    // and the font draws what it can of it.
    if ((c.a[2] & 0xFF) == 0) text.clear();
    int32_t a[11];
    a[0] = 0;
    std::copy(&c.a[4], &c.a[4] + 10, &a[1]);
    WriteText(c.a[0], c.s[1], text, a);
    return 0;
}

int32_t SetColorObject(const CommandCall& c) {
    if (!CheckScriptObjectNumber(c.a[0], "SetColorObject")) return 0;
    ScriptObjectRecord& r = FreshRecord(c.a[0], c.a[8]);
    r.X = c.a[1];
    r.Y = c.a[2];
    r.Width = Difference32(c.a[3], c.a[1]);
    r.Height = Difference32(c.a[4], c.a[2]);
    r.Colour = ColourRgb(c.a[5], c.a[6], c.a[7]);
    SetEffect(r, c.a[9], c.a[10], c.a[11], c.a[12]);
    CreateLive(c.a[0]);
    return 0;
}

// The rectangle (left, top)-(right, bottom) cut to a surface of w x h; empty
// when nothing of it lies on the surface.
Rect ClampToSurface(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t w, int32_t h) {
    Rect r{std::clamp(left, 0, w), std::clamp(top, 0, h), std::clamp(right, 0, w), std::clamp(bottom, 0, h)};
    if (r.right < r.left) r.right = r.left;
    if (r.bottom < r.top) r.bottom = r.top;
    return r;
}

// Copies the part of the surface (none: nothing) into object n's pixel copy and writes the
// size actually copied into its record, so that the record and the pixels
// agree. An empty copy also gets no row or frame: a record without pixels,
// name or text would otherwise come back from a load as picture-table
// entry 0.
void CopyPixels(int32_t n, CSurface* source, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    std::vector<Pixel32>& copy = ObjectImageCopies[static_cast<size_t>(n)];
    copy.clear();
    ScriptObjectRecord& r = g_gameState.ScriptObjects[n];
    Rect area{};
    if (source) area = ClampToSurface(left, top, right, bottom, source->GetWidth(), source->GetHeight());
    // The live copies stay within what a save may hold of them; beyond it
    // the copy takes nothing, as a copy that failed.
    const bool empty = area.right <= area.left || area.bottom <= area.top ||
                       int64_t{area.right - area.left} * (area.bottom - area.top) >
                           ImageCopyPixelBudget() - ImageCopyPixels(ObjectImageCopies);
    if (!empty && !source->ReadPixelsToVector(copy, &area)) copy.clear();
    if (copy.empty()) {
        r.Width = r.Height = 0;
        r.Pattern = r.Frame = -1;
        return;
    }
    r.Width = area.right - area.left;
    r.Height = area.bottom - area.top;
}

// a[0..9]: left, top, right, bottom, x, y, attribute, effect, three values.
ScriptObjectRecord& WriteCopyRecord(int32_t n, const int32_t* a, int32_t attribute) {
    ScriptObjectRecord& r = FreshRecord(n, attribute);
    r.Pattern = r.Frame = 0;
    r.X = a[4];
    r.Y = a[5];
    r.Width = Difference32(a[2], a[0]);
    r.Height = Difference32(a[3], a[1]);
    SetEffect(r, a[7], a[8], a[9], a[10]);
    r.HasPixels = 1;
    return r;
}

int32_t SetCopyObject(const CommandCall& c) {
    const int32_t n = c.a[0], from = c.a[1];
    if (!CheckScriptObjectNumber(n, "SetCopyObject")) return 0;
    const int32_t* a = &c.a[2];
    WriteCopyRecord(n, a, a[6]);
    CScriptObject* source = LiveScriptObject(from);
    // During a quick skip the source may exist only as its record: it is
    // built for the copy and goes again, leaving no live object behind.
    bool built = false;
    if (!source && QuickSkipActive && from >= 0 && from < kScriptObjectCount && from != n &&
        g_gameState.ScriptObjects[from].Attribute != kFreeRecord) {
        source = BuildScriptObject(from);
        built = source != nullptr;
    }
    CopyPixels(n, source ? source->image.get() : nullptr, a[0], a[1], a[2], a[3]);
    if (built) source->Kill();
    CreateLive(n);
    return 0;
}

int32_t SetStandCopyObject(const CommandCall& c) {
    const int32_t n = c.a[0], slot = c.a[1];
    if (!CheckScriptObjectNumber(n, "SetStandCopyObject")) return 0;
    const int32_t* a = &c.a[2];
    WriteCopyRecord(n, a, a[6]);
    CObject* stand = slot >= 0 && slot < kStandSlots ? StandHandles[slot].Get() : nullptr;
    CopyPixels(n, stand && !stand->IsDead() ? stand->image.get() : nullptr, a[0], a[1], a[2], a[3]);
    CreateLive(n);
    return 0;
}

// The composed scene at the current scroll, without overlays and effects,
// on a surface of the screen's size made for the copy.
SharedSurface RenderScreenCapture() {
    const ScreenParameters* screen = MainScreenParameters();
    if (!g_pObjectManager || !screen || g_gameDef.ScreenWidth <= 0 || g_gameDef.ScreenHeight <= 0) return {};
    SharedSurface capture =
        CreateSharedSurface(g_gameDef.ScreenWidth, g_gameDef.ScreenHeight, SurfaceKind::RenderTexture);
    if (!capture) return {};
    g_pObjectManager->RenderFrame(*capture, screen->ScreenScroll[0].GetValue(), screen->ScreenScroll[1].GetValue(),
                                  false, false);
    return capture;
}

int32_t SetScreenObject(const CommandCall& c) {
    const int32_t n = c.a[0];
    if (!CheckScriptObjectNumber(n, "SetScreenObject")) return 0;
    // Laid out as the copy's arguments with the source number left out.
    const int32_t a[11] = {c.a[1], c.a[2], c.a[3], c.a[4], c.a[5], c.a[6], c.a[7], c.a[8], c.a[9], c.a[10], c.a[11]};
    ScriptObjectRecord& r = WriteCopyRecord(n, a, c.a[7] | 0x04);
    r.Pattern = r.Frame = -1;
    const SharedSurface capture = RenderScreenCapture();
    CopyPixels(n, capture.get(), a[0], a[1], a[2], a[3]);
    CreateLive(n);
    return 0;
}

int32_t SetVisualObject(const CommandCall& c) {
    if (!CheckScriptObjectNumber(c.a[0], "SetVisualObject")) return 0;
    ScriptObjectRecord& r = FreshRecord(c.a[0], c.a[4]);
    r.Pattern = c.a[1];
    r.X = c.a[2];
    r.Y = c.a[3];
    SetEffect(r, c.a[5], c.a[6], c.a[7], c.a[8]);
    CreateLive(c.a[0]);
    return 0;
}

int32_t SetFaceObject(const CommandCall& c) {
    if (!CheckScriptObjectNumber(c.a[0], "SetFaceObject")) return 0;
    if (!CheckSlotNumber(c.a[1], static_cast<int32_t>(CharImageTable.size()), "SetFaceObject")) return 0;
    const std::string name = c.s[2] + CharImageTable[static_cast<size_t>(c.a[1])].faceName;
    return SetAnimeObjectNamed(c.a[0], name, &c.a[3]);
}

void FreeRecord(int32_t n) {
    ScriptObjectRecord& r = g_gameState.ScriptObjects[n];
    std::memset(&r, 0, sizeof r);
    r.Attribute = kFreeRecord;
    std::vector<Pixel32>().swap(ObjectImageCopies[static_cast<size_t>(n)]);
}

int32_t DelObject(const CommandCall& c) {
    const int32_t n = c.a[0];
    const bool whenIdle = c.a[1] != 0;
    if (n >= kScriptObjectCount) {
        CheckScriptObjectNumber(n, "DelObject");
        return 0;
    }
    if (n >= 0) {
        FreeRecord(n);
        CScriptObject* live = LiveScriptObject(n);
        if (live) {
            if (whenIdle && !QuickSkipActive) live->KillWhenIdle();
            else live->Kill();
        }
        ScriptObjectHandles[n].Reset();
        return 0;
    }
    for (int32_t i = 0; i < kScriptObjectCount; ++i) FreeRecord(i);
    if (QuickSkipActive || whenIdle) {
        for (int32_t i = 0; i < kScriptObjectCount; ++i) {
            if (CScriptObject* live = LiveScriptObject(i)) {
                if (QuickSkipActive) live->Kill();
                else live->KillWhenIdle();
            }
            ScriptObjectHandles[i].Reset();
        }
        return 0;
    }
    if (g_pObjectManager) g_pObjectManager->CommitNew();
    CScriptObject::KillAll();
    for (CObjectHandle& h : ScriptObjectHandles) h.Reset();
    return 0;
}

// --- Queries -------------------------------------------------------------------

const ScriptObjectRecord* RecordOf(int32_t n) {
    if (n < 0 || n >= kScriptObjectCount) return nullptr;
    return &g_gameState.ScriptObjects[n];
}

template <int32_t ScriptObjectRecord::*Field>
int32_t RecordQuery(const CommandCall& c) {
    const ScriptObjectRecord* r = RecordOf(c.a[0]);
    return r ? r->*Field : 0;
}

// The value of the live object. During a quick skip an object that exists
// only as its record is built for the question and goes again, so that the
// answer is the one a normal run gives.
template <class Read>
int32_t LiveQuery(int32_t n, Read read) {
    if (CScriptObject* live = LiveScriptObject(n)) return read(*live);
    const ScriptObjectRecord* r = RecordOf(n);
    if (!QuickSkipActive || !r || r->Attribute == kFreeRecord) return 0;
    CScriptObject* built = BuildScriptObject(n);
    if (!built) return 0;
    const int32_t value = read(*built);
    built->Kill();
    return value;
}

int32_t GetObjectX(const CommandCall& c) {
    return LogReplayValue(LiveQuery(c.a[0], [](CScriptObject& o) { return o.GetX(); }));
}
int32_t GetObjectY(const CommandCall& c) {
    return LogReplayValue(LiveQuery(c.a[0], [](CScriptObject& o) { return o.GetY(); }));
}
int32_t GetObjectOffsetX(const CommandCall& c) {
    return LiveQuery(c.a[0], [](CScriptObject& o) { return o.drawOffsetX; });
}
int32_t GetObjectOffsetY(const CommandCall& c) {
    return LiveQuery(c.a[0], [](CScriptObject& o) { return o.drawOffsetY; });
}
int32_t GetObjectWidth(const CommandCall& c) {
    return LiveQuery(c.a[0], [](CScriptObject& o) { return o.GetWidth(); });
}
int32_t GetObjectHeight(const CommandCall& c) {
    return LiveQuery(c.a[0], [](CScriptObject& o) { return o.GetHeight(); });
}

int32_t ExistObject(const CommandCall& c) {
    const ScriptObjectRecord* r = RecordOf(c.a[0]);
    return r && r->Attribute != kFreeRecord ? 1 : 0;
}

// Only numbers inside the table are looked at, so a range from a script
// costs at most one pass over the records.
int32_t SearchObject(const CommandCall& c) {
    const int32_t first = c.a[0], last = c.a[1];
    const int32_t step = first <= last ? 1 : -1;
    const int32_t low = std::max(std::min(first, last), 0);
    const int32_t high = std::min(std::max(first, last), kScriptObjectCount - 1);
    int32_t found = -1;
    if (low <= high) {
        for (int32_t n = step > 0 ? low : high; n >= low && n <= high; n += step) {
            if (g_gameState.ScriptObjects[n].Attribute == kFreeRecord) {
                found = n;
                break;
            }
        }
    }
    return LogReplayValue(found);
}

int32_t HitObject(const CommandCall& c) {
    int32_t hit = 0;
    if (CScriptObject* live = LiveScriptObject(c.a[0])) {
        const uint8_t kept = live->pixelHit;
        live->pixelHit = ScriptFlag(c.a[3]);
        hit = live->HitTest(c.a[1], c.a[2]) ? 1 : 0;
        live->pixelHit = kept;
    }
    return LogReplayValue(hit);
}

}  // namespace

void RegisterObjectCommands(CommandTable& t) {
    Register(t, S::SetAnimeObject, &SetAnimeObject);
    Register(t, S::SetPatternObject, &SetPatternObject);
    Register(t, S::SetImageObject, &SetImageObject);
    Register(t, S::SetTextObject, &SetTextObject);
    Register(t, S::SetCharObject, &SetCharObject);
    Register(t, S::SetColorObject, &SetColorObject);
    Register(t, S::SetCopyObject, &SetCopyObject);
    Register(t, S::SetStandCopyObject, &SetStandCopyObject);
    Register(t, S::SetScreenObject, &SetScreenObject);
    Register(t, S::SetVisualObject, &SetVisualObject);
    Register(t, S::SetFaceObject, &SetFaceObject);
    Register(t, S::DelObject, &DelObject);
    Register(t, S::GetPatternObject, &RecordQuery<&ScriptObjectRecord::Pattern>);
    Register(t, S::GetObjectPosX, &RecordQuery<&ScriptObjectRecord::X>);
    Register(t, S::GetObjectPosY, &RecordQuery<&ScriptObjectRecord::Y>);
    Register(t, S::GetObjectX, &GetObjectX);
    Register(t, S::GetObjectY, &GetObjectY);
    Register(t, S::GetObjectOffsetX, &GetObjectOffsetX);
    Register(t, S::GetObjectOffsetY, &GetObjectOffsetY);
    Register(t, S::GetObjectWidth, &GetObjectWidth);
    Register(t, S::GetObjectHeight, &GetObjectHeight);
    Register(t, S::ExistObject, &ExistObject);
    Register(t, S::SearchObject, &SearchObject);
    Register(t, S::HitObject, &HitObject);
}
