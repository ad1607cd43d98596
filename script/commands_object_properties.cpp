// Properties of the script objects that take effect at once (links, mirror,
// tiling, button marks, centres, offsets, the shown row, pausing) and the
// waits for their channels.
#include "core/random_seed.h"
#include "core/script_units.h"
#include "scene/anime.h"
#include "scene/script_object.h"
#include "scene/script_object_group.h"
#include "script/channel_commands.h"
#include "script/command_table.h"
#include "script/field_text.h"
#include "script/game_state.h"
#include "script/object_channels.h"
#include "script/object_group_rebuild.h"
#include "script/main_wait.h"
#include "script/script_object_builder.h"
#include "script/wait_state.h"

namespace {

using S = ScriptCommand;
using K = ObjectWaitKind;

// The command's own name goes into the check, so one helper serves each handler whose first
// argument is an object number. PauseAllObject does not use it, because its first argument is the
// flag.
ScriptObjectRecord* Record(const CommandCall& c) { return CheckedRecord(c.a[0], ScriptCommandName(c.id)); }

// The live object a property goes into: none during a quick skip.
CScriptObject* Live(int32_t n) { return QuickSkipActive ? nullptr : LiveScriptObject(n); }

int32_t ScrollLinkObject(const CommandCall& c) {
    ScriptObjectRecord* r = Record(c);
    if (!r) return 0;
    r->ParallaxNumeratorX = c.a[1];
    r->ParallaxNumeratorY = c.a[2];
    r->ParallaxDenominatorX = c.a[3];
    r->ParallaxDenominatorY = c.a[4];
    // SetParallax takes the denominators first, while the script gives the numerators first, hence
    // the order 3, 4, 1, 2. A fresh record holds 100 in all four fields, a ratio of one.
    if (CScriptObject* o = Live(c.a[0])) o->SetParallax(c.a[3], c.a[4], c.a[1], c.a[2]);
    return 0;
}

int32_t BGMLinkObject(const CommandCall& c) {
    ScriptObjectRecord* r = Record(c);
    if (!r) return 0;
    r->MusicLinkStart = c.a[3];
    r->MusicLinkEnd = c.a[4];
    r->MusicLinkOffsetX = c.a[1];
    r->MusicLinkOffsetY = c.a[2];
    // As with the parallax, the order differs from the script's: start and end come first, then
    // the two offsets.
    if (CScriptObject* o = Live(c.a[0])) o->SetScrollLink(c.a[3], c.a[4], c.a[1], c.a[2]);
    return 0;
}

int32_t AutoRotateObject(const CommandCall& c) {
    ScriptObjectRecord* r = Record(c);
    if (!r) return 0;
    r->AutoRotate = ScriptFlag(c.a[1]);
    // The live object copies the flag from the record, not from the raw argument, so the two hold
    // the same value.
    if (CScriptObject* o = Live(c.a[0])) o->faceMotion = r->AutoRotate;
    return 0;
}

int32_t MirrorObject(const CommandCall& c) {
    ScriptObjectRecord* r = Record(c);
    if (!r) return 0;
    // The whole mask is replaced, so an axis given as 0 loses its mirror. Arguments 1 and 0 leave
    // MirrorX alone, and 0 and 0 clear both.
    r->MirrorBits = static_cast<int32_t>((c.a[1] != 0 ? DrawMode::MirrorX : 0u) | (c.a[2] != 0 ? DrawMode::MirrorY : 0u));
    if (CScriptObject* o = Live(c.a[0])) o->mirrorFlags = r->MirrorBits;
    return 0;
}

int32_t TileObject(const CommandCall& c) {
    ScriptObjectRecord* r = Record(c);
    if (!r) return 0;
    r->TileX = ScriptFlag(c.a[1]);
    r->TileY = ScriptFlag(c.a[2]);
    if (CScriptObject* o = Live(c.a[0])) {
        o->tileX = r->TileX;
        o->tileY = r->TileY;
    }
    return 0;
}

int32_t ButtonObject(const CommandCall& c) {
    ScriptObjectRecord* r = Record(c);
    if (!r) return 0;
    // The text goes into the record only; the live branch below passes on just the three flags.
    SetFieldText(r->ButtonText, c.s[1]);
    r->IsButton = ScriptFlag(c.a[2]);
    r->InputEnabled = ScriptFlag(c.a[3]);
    r->ExactHit = ScriptFlag(c.a[4]);
    if (CScriptObject* o = Live(c.a[0])) {
        o->selectable = r->IsButton;
        // Input is switched through the object's methods, while the other two flags are plain
        // fields.
        if (r->InputEnabled) o->EnableInput();
        else o->DisableInput();
        // HitObject replaces this flag for the length of one test and then puts it back, so the
        // value set here outlasts such queries.
        o->pixelHit = r->ExactHit;
    }
    return 0;
}

int32_t SetAttributeObject(const CommandCall& c) {
    ScriptObjectRecord* r = Record(c);
    if (!r) return 0;
    // Attribute is also the mark of a used record: ExistObject, SearchObject and PauseAllObject
    // take kFreeRecord in it to mean that the number is free.
    r->Attribute = c.a[1];
    if (CScriptObject* o = Live(c.a[0])) {
        o->attributes = c.a[1];
        // Called after the assignment, so that whatever it derives from the attributes sees the
        // new value.
        o->UpdatePriority();
    }
    return 0;
}

// Walks both tables, objects and groups. The records are marked during a quick skip too, when no
// live object is touched.
int32_t PauseAllObject(const CommandCall& c) {
    const uint8_t paused = ScriptFlag(c.a[0]);
    for (int32_t n = 0; n < kScriptObjectCount; ++n) {
        ScriptObjectRecord& r = g_gameState.ScriptObjects[n];
        // A free number is passed over with its live object. DelObject frees the record at once
        // even when the object may live on until idle, so this loop does not freeze such an
        // object.
        if (r.Attribute == kFreeRecord) continue;
        r.Paused = paused;
        if (CScriptObject* o = Live(n)) o->frozen = paused;
    }
    for (int32_t n = 0; n < kObjectGroupCount; ++n) {
        ObjectGroupRecord& g = g_gameState.ObjectGroups[n];
        if (g.Attribute != kFreeRecord) g.Paused = paused;
        // The test above guards only the record. A live group is paused or resumed even if its
        // record is free, unlike the objects in the first loop.
        if (CScriptObjectGroup* group = QuickSkipActive ? nullptr : LiveObjectGroup(n)) group->SetPaused(paused != 0);
    }
    return 0;
}

int32_t OffsetObject(const CommandCall& c) {
    ScriptObjectRecord* r = Record(c);
    if (!r) return 0;
    r->OffsetX = c.a[1];
    r->OffsetY = c.a[2];
    if (CScriptObject* o = Live(c.a[0])) {
        // The offsets replace the earlier ones and do not add to them. GetObjectOffsetX and
        // GetObjectOffsetY read these live fields, not the record.
        o->drawOffsetX = c.a[1];
        o->drawOffsetY = c.a[2];
    }
    return 0;
}

// The record keeps the centre mark itself, so that a rebuilt object finds
// its own centre again.
int32_t ZoomCenterObject(const CommandCall& c) {
    ScriptObjectRecord* r = Record(c);
    if (!r) return 0;
    r->ZoomCentreX = c.a[1];
    r->ZoomCentreY = c.a[2];
    if (CScriptObject* o = Live(c.a[0])) {
        // The mark is turned into a position once, from the size the object has now. This command
        // does not follow a later change of size.
        o->zoomCentreX = ResolveCentre(c.a[1], o->GetWidth());
        o->zoomCentreY = ResolveCentre(c.a[2], o->GetHeight());
    }
    return 0;
}

int32_t RotateCenterObject(const CommandCall& c) {
    ScriptObjectRecord* r = Record(c);
    if (!r) return 0;
    // Rotation has its own pair of centre fields, so moving this centre leaves the zoom centre
    // where it was.
    r->RotateCentreX = c.a[1];
    r->RotateCentreY = c.a[2];
    if (CScriptObject* o = Live(c.a[0])) {
        o->rotateCentreX = ResolveCentre(c.a[1], o->GetWidth());
        o->rotateCentreY = ResolveCentre(c.a[2], o->GetHeight());
    }
    return 0;
}

// The start time follows only a row that exists; without one, attribute bit
// 0x100 starts the row at a random tick.
int32_t PatternObject(const CommandCall& c) {
    ScriptObjectRecord* r = Record(c);
    if (!r) return 0;
    // Written before the live object is asked, so the record, and with it GetPatternObject, holds
    // the new row even during a quick skip or when SetPattern refuses it. The start time is not
    // recorded.
    r->Pattern = c.a[1];
    CScriptObject* o = Live(c.a[0]);
    if (!o || !o->SetPattern(c.a[1])) return 0;
    // Zero counts as a given start time; only a negative argument leads to the random start.
    if (c.a[2] >= 0) {
        o->SetPatternTime(c.a[2]);
    } else if ((r->Attribute & 0x100) != 0 && o->anime) {
        const int32_t length = o->anime->GetAnimationLength(c.a[1]);
        // The test keeps the remainder from dividing by zero when the row has no length. With a
        // length of 40, a random value of 95 starts the row at tick 15.
        if (length > 0) o->SetPatternTime(NextRandom() % length);
    }
    return 0;
}

}  // namespace

// Binds the handlers above, then builds each wait command from one shared template.
void RegisterObjectPropertyCommands(CommandTable& t) {
    Register(t, S::ScrollLinkObject, &ScrollLinkObject);
    Register(t, S::BGMLinkObject, &BGMLinkObject);
    Register(t, S::AutoRotateObject, &AutoRotateObject);
    Register(t, S::MirrorObject, &MirrorObject);
    Register(t, S::TileObject, &TileObject);
    Register(t, S::ButtonObject, &ButtonObject);
    Register(t, S::SetAttributeObject, &SetAttributeObject);
    Register(t, S::PauseAllObject, &PauseAllObject);
    Register(t, S::OffsetObject, &OffsetObject);
    Register(t, S::ZoomCenterObject, &ZoomCenterObject);
    Register(t, S::RotateCenterObject, &RotateCenterObject);
    Register(t, S::PatternObject, &PatternObject);
    // Each wait names its channel twice, as a wait kind and as the member that queues the wait.
    // The two must stay a matching pair; here K::Action goes with QueueWaitAll.
    Register(t, S::WaitObject, &channel_commands::Wait<ScriptObjectChannels, K::Action, &CActionObject::QueueWaitAll>);
    Register(t, S::WaitMoveObject, &channel_commands::Wait<ScriptObjectChannels, K::Move, &CActionObject::QueueWaitMove>);
    Register(t, S::WaitMoveSpeedObject, &channel_commands::Wait<ScriptObjectChannels, K::MoveSpeed, &CActionObject::QueueWaitMoveSpeed>);
    Register(t, S::WaitMoveVectorObject, &channel_commands::Wait<ScriptObjectChannels, K::MoveVector, &CActionObject::QueueWaitMoveVector>);
    // This command belongs to the View channel despite the Zoom in its name; the Zoom channel has
    // its own wait on the next line.
    Register(t, S::WaitViewZoomObject, &channel_commands::Wait<ScriptObjectChannels, K::View, &CActionObject::QueueWaitView>);
    Register(t, S::WaitZoomObject, &channel_commands::Wait<ScriptObjectChannels, K::Zoom, &CActionObject::QueueWaitZoom>);
    Register(t, S::WaitRotateObject, &channel_commands::Wait<ScriptObjectChannels, K::Rotate, &CActionObject::QueueWaitRotate>);
    Register(t, S::WaitRotateSpeedObject, &channel_commands::Wait<ScriptObjectChannels, K::RotateSpeed, &CActionObject::QueueWaitRotateSpeed>);
    Register(t, S::WaitTurnObject, &channel_commands::Wait<ScriptObjectChannels, K::Turn, &CActionObject::QueueWaitTurn>);
    Register(t, S::WaitTurnSpeedObject, &channel_commands::Wait<ScriptObjectChannels, K::TurnSpeed, &CActionObject::QueueWaitTurnSpeed>);
    Register(t, S::WaitShakeObject, &channel_commands::Wait<ScriptObjectChannels, K::Shake, &CActionObject::QueueWaitShake>);
    // One wait serves both axes: RasterXObject and RasterYObject are separate commands, but there
    // is a single raster kind. Wave and noise work the same way.
    Register(t, S::WaitRasterObject, &channel_commands::Wait<ScriptObjectChannels, K::Raster, &CActionObject::QueueWaitRaster>);
    Register(t, S::WaitWaveObject, &channel_commands::Wait<ScriptObjectChannels, K::Wave, &CActionObject::QueueWaitWave>);
    Register(t, S::WaitNoiseObject, &channel_commands::Wait<ScriptObjectChannels, K::Noise, &CActionObject::QueueWaitNoise>);
    Register(t, S::WaitPinbokeObject, &channel_commands::Wait<ScriptObjectChannels, K::Pinboke, &CActionObject::QueueWaitPinboke>);
    Register(t, S::WaitAfterimageObject, &channel_commands::Wait<ScriptObjectChannels, K::Afterimage, &CActionObject::QueueWaitAfterimage>);
    Register(t, S::WaitFadeObject, &channel_commands::Wait<ScriptObjectChannels, K::Fade, &CActionObject::QueueWaitFade>);
    // K::Clip is the kind that ClipObject hands to Drive, so both commands refer to the same
    // channel.
    Register(t, S::WaitClipObject, &channel_commands::Wait<ScriptObjectChannels, K::Clip, &CActionObject::QueueWaitClip>);
}
