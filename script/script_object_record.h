/*
 * Lays out the saved state of one script object as a fixed block of 548 bytes and walks it field
 * by field. RebuildScriptObject reads the block back in three steps: the channels at their
 * targets, then the plain properties, then the cycles. The asserts pin the layout at compile time,
 * and VisitFields hands the members to a visitor in the order in which they are declared. A field
 * that is added or moved therefore needs the struct, the asserts and VisitFields changed together.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

// Everything needed to create script object n again after a load. The record
// has no kind field: the rebuild tells the kind from which fields are set
// (pixel copy, text, name with or without a row and frame, colour or picture
// table). Attribute -1 marks a free number.
struct ScriptObjectRecord {
    char Name[64];        // image or sprite-set file; glyph font of a text object
    char ButtonText[64];  // text of a choice button, shown in the backlog when chosen
    char Text[64];        // text of a text object
    // The free mark is -1 and not 0, so a record filled with zeros does not count as free.
    int32_t Attribute;    // ObjectAttr word given at creation; -1 = free
    int32_t Colour;       // 0x00RRGGBB of a text or colour object
    int32_t FadeMode;     // DrawMode of the last fade
    int32_t MirrorBits;   // 0x10000000 left-right, 0x20000000 upside down
    int32_t ColourEffect;
    int32_t Spacing;  // extra pixels between the glyphs of a text object
    int32_t EffectValues[3];
    int32_t Pattern;  // sprite-set row or picture-table index; -1 = none
    int32_t Frame;    // fixed frame of the row; -1 = animated or not used
    int32_t X;
    int32_t Y;
    int32_t OffsetX;
    int32_t OffsetY;
    int32_t Width;  // of a colour, copy or screen object
    int32_t Height;
    int32_t FadeAlpha;  // 256ths
    // Above 0 the rebuild starts the blink again; otherwise the two levels are not read.
    int32_t BlinkFrames;
    int32_t BlinkLevel1;
    int32_t BlinkLevel2;
    // The rebuild starts this channel when either speed is not 0. 256 moves one pixel per frame,
    // 64 one pixel in four frames.
    int32_t MoveSpeedX;  // 256ths of a pixel per frame
    int32_t MoveSpeedY;
    // 256 is the natural size, 512 twice and 128 half of it.
    int32_t ZoomX;  // 256ths
    int32_t ZoomY;
    // The ends of the zoom cycle are kept by axis: X from and to, then Y from and to. The turn
    // cycle further down keeps both axes of its start and then both of its end. StartZoomCycle and
    // StartTurnCycle take their arguments in these same differing orders.
    int32_t ZoomCycleFrames;
    int32_t ZoomCycleFromX;
    int32_t ZoomCycleToX;
    int32_t ZoomCycleFromY;
    int32_t ZoomCycleToY;
    int32_t ViewDepth;    // 256ths
    // A quarter turn is 16,384 and a half turn 32,768.
    int32_t Angle;        // 65,536ths of a turn
    // One degree per frame is about 182, since 65,536 / 360 = 182.04. With 0 the rebuild does not
    // start the channel.
    int32_t RotateSpeed;  // 65,536ths of a turn per frame
    int32_t RotateCycleFrames;
    int32_t RotateCycleAngle1;
    int32_t RotateCycleAngle2;
    int32_t TurnX;
    int32_t TurnY;
    int32_t TurnSpeedX;
    int32_t TurnSpeedY;
    int32_t TurnCycleFrames;
    int32_t TurnCycleFromX;
    int32_t TurnCycleFromY;
    int32_t TurnCycleToX;
    int32_t TurnCycleToY;
    // Motion by speed and direction, kept apart from MoveSpeedX and MoveSpeedY. The rebuild starts
    // it after them and only when the speed is not 0, so a direction alone has no effect.
    int32_t MoveVectorSpeed;      // 256ths of a pixel per frame
    int32_t MoveVectorDirection;  // 65,536ths of a turn
    int32_t ShakeFlags;
    int32_t ShakeAmplitude;  // 0 after a timed shake
    int32_t ShakePeriod;
    int32_t RasterAmplitude;
    int32_t RasterLineStep;
    int32_t RasterPhaseSpeed;
    // One value serves three effects: the rebuild passes it to raster, wave and noise alike, so
    // they cannot come back with different axes.
    int32_t Axis;  // 0 horizontal, 1 vertical: of the last raster, wave or noise
    int32_t WaveAmplitude;
    int32_t WaveLineStep;
    int32_t WavePhaseSpeed;
    int32_t NoiseAmplitude;
    int32_t NoiseProbability;
    int32_t PinbokePattern;
    int32_t PinbokeStrength;  // 256ths
    int32_t PinbokeSpread;
    int32_t PinbokeRings;
    // The afterimage fields do not stand in the order of the StartAfterimage arguments, which are
    // interval, flags, lifetime, mode and the three levels. Match them by name, not by position.
    int32_t AfterimageInterval;
    int32_t AfterimageMode;    // DrawMode
    int32_t AfterimageLevel1;  // 256ths
    int32_t AfterimageLifetime;
    int32_t AfterimageFlags;
    int32_t AfterimageLevel2;
    int32_t AfterimageLevel3;
    // The clip is kept as a corner and a size, while StartClip takes the right and bottom edges.
    // The rebuild adds them up: left 100 and width 50 give a right edge of 150.
    int32_t ClipLeft;
    int32_t ClipTop;
    int32_t ClipWidth;
    int32_t ClipHeight;
    // The rebuild passes all four centre fields through ResolveCentre with the width or height of
    // the object, so the object has to be built before they can be applied.
    int32_t ZoomCentreX;  // -999999 = centre
    int32_t ZoomCentreY;
    int32_t RotateCentreX;
    int32_t RotateCentreY;
    // The numerators are stored first, but SetParallax takes both denominators before them.
    int32_t ParallaxNumeratorX;
    int32_t ParallaxNumeratorY;
    int32_t ParallaxDenominatorX;
    int32_t ParallaxDenominatorY;
    int32_t MusicLinkStart;  // ms
    int32_t MusicLinkEnd;
    int32_t MusicLinkOffsetX;
    int32_t MusicLinkOffsetY;
    uint8_t HasPixels;  // copy and screen objects
    uint8_t TileX;
    uint8_t TileY;
    uint8_t IsButton;
    uint8_t ExactHit;
    // The rebuild acts on both values: 0 calls DisableInput, anything else EnableInput.
    uint8_t InputEnabled;
    uint8_t Reserved542;
    uint8_t AutoRotate;
    uint8_t Paused;
    // Fills the record up to a multiple of four, 545 + 3 = 548. Without it the compiler would add
    // the same bytes unnamed, and the check for unique representations below would fail.
    uint8_t Padding[3];
};

// Three texts of 64 bytes make 192, 86 integers make 344, and nine flag bytes with three of
// padding make 12: 548 in all.
static_assert(sizeof(ScriptObjectRecord) == 548);
// Holds only while there is no hidden padding and no floating-point member, so that equal records
// are equal byte for byte.
static_assert(std::has_unique_object_representations_v<ScriptObjectRecord>);
static_assert(offsetof(ScriptObjectRecord, Name) == 0);
static_assert(offsetof(ScriptObjectRecord, ButtonText) == 64);
static_assert(offsetof(ScriptObjectRecord, Text) == 128);
static_assert(offsetof(ScriptObjectRecord, Attribute) == 192);
static_assert(offsetof(ScriptObjectRecord, Colour) == 196);
static_assert(offsetof(ScriptObjectRecord, FadeMode) == 200);
static_assert(offsetof(ScriptObjectRecord, MirrorBits) == 204);
static_assert(offsetof(ScriptObjectRecord, ColourEffect) == 208);
static_assert(offsetof(ScriptObjectRecord, Spacing) == 212);
static_assert(offsetof(ScriptObjectRecord, EffectValues) == 216);
static_assert(offsetof(ScriptObjectRecord, Pattern) == 228);
static_assert(offsetof(ScriptObjectRecord, Frame) == 232);
static_assert(offsetof(ScriptObjectRecord, X) == 236);
static_assert(offsetof(ScriptObjectRecord, Y) == 240);
static_assert(offsetof(ScriptObjectRecord, OffsetX) == 244);
static_assert(offsetof(ScriptObjectRecord, OffsetY) == 248);
static_assert(offsetof(ScriptObjectRecord, Width) == 252);
static_assert(offsetof(ScriptObjectRecord, Height) == 256);
static_assert(offsetof(ScriptObjectRecord, FadeAlpha) == 260);
// Only the first field of this group is pinned. MoveSpeedX at 276 fixes the room for three
// integers, but swapping the two blink levels would still compile, so order within such a group
// has to be kept by hand.
static_assert(offsetof(ScriptObjectRecord, BlinkFrames) == 264);
static_assert(offsetof(ScriptObjectRecord, MoveSpeedX) == 276);
static_assert(offsetof(ScriptObjectRecord, ZoomX) == 284);
static_assert(offsetof(ScriptObjectRecord, ZoomY) == 288);
static_assert(offsetof(ScriptObjectRecord, ZoomCycleFrames) == 292);
static_assert(offsetof(ScriptObjectRecord, ViewDepth) == 312);
static_assert(offsetof(ScriptObjectRecord, Angle) == 316);
static_assert(offsetof(ScriptObjectRecord, RotateSpeed) == 320);
static_assert(offsetof(ScriptObjectRecord, RotateCycleFrames) == 324);
static_assert(offsetof(ScriptObjectRecord, TurnX) == 336);
static_assert(offsetof(ScriptObjectRecord, TurnY) == 340);
static_assert(offsetof(ScriptObjectRecord, TurnSpeedX) == 344);
static_assert(offsetof(ScriptObjectRecord, TurnCycleFrames) == 352);
static_assert(offsetof(ScriptObjectRecord, MoveVectorSpeed) == 372);
static_assert(offsetof(ScriptObjectRecord, ShakeFlags) == 380);
static_assert(offsetof(ScriptObjectRecord, RasterAmplitude) == 392);
static_assert(offsetof(ScriptObjectRecord, Axis) == 404);
static_assert(offsetof(ScriptObjectRecord, WaveAmplitude) == 408);
static_assert(offsetof(ScriptObjectRecord, NoiseAmplitude) == 420);
static_assert(offsetof(ScriptObjectRecord, PinbokePattern) == 428);
static_assert(offsetof(ScriptObjectRecord, AfterimageInterval) == 444);
static_assert(offsetof(ScriptObjectRecord, AfterimageMode) == 448);
static_assert(offsetof(ScriptObjectRecord, AfterimageLevel1) == 452);
static_assert(offsetof(ScriptObjectRecord, AfterimageLifetime) == 456);
static_assert(offsetof(ScriptObjectRecord, AfterimageFlags) == 460);
static_assert(offsetof(ScriptObjectRecord, AfterimageLevel2) == 464);
static_assert(offsetof(ScriptObjectRecord, AfterimageLevel3) == 468);
static_assert(offsetof(ScriptObjectRecord, ClipLeft) == 472);
static_assert(offsetof(ScriptObjectRecord, ZoomCentreX) == 488);
static_assert(offsetof(ScriptObjectRecord, RotateCentreX) == 496);
static_assert(offsetof(ScriptObjectRecord, ParallaxNumeratorX) == 504);
static_assert(offsetof(ScriptObjectRecord, ParallaxDenominatorX) == 512);
static_assert(offsetof(ScriptObjectRecord, MusicLinkStart) == 520);
static_assert(offsetof(ScriptObjectRecord, HasPixels) == 536);
static_assert(offsetof(ScriptObjectRecord, TileX) == 537);
static_assert(offsetof(ScriptObjectRecord, TileY) == 538);
static_assert(offsetof(ScriptObjectRecord, IsButton) == 539);
static_assert(offsetof(ScriptObjectRecord, ExactHit) == 540);
static_assert(offsetof(ScriptObjectRecord, InputEnabled) == 541);
static_assert(offsetof(ScriptObjectRecord, Reserved542) == 542);
static_assert(offsetof(ScriptObjectRecord, AutoRotate) == 543);
static_assert(offsetof(ScriptObjectRecord, Paused) == 544);
static_assert(offsetof(ScriptObjectRecord, Padding) == 545);

// Record may be const or not, so one list serves visitors that read the fields and visitors that
// fill them. The constraint keeps this overload apart from the VisitFields of other record types.
template <class Record, class Visitor>
    requires std::is_same_v<std::remove_const_t<Record>, ScriptObjectRecord>
void VisitFields(Record& r, Visitor& v) {
    v.Text(r.Name);
    v.Text(r.ButtonText);
    v.Text(r.Text);
    v.Int(r.Attribute);
    v.Int(r.Colour);
    v.Int(r.FadeMode);
    v.Int(r.MirrorBits);
    v.Int(r.ColourEffect);
    v.Int(r.Spacing);
    v.Ints(r.EffectValues);
    v.Int(r.Pattern);
    v.Int(r.Frame);
    v.Int(r.X);
    v.Int(r.Y);
    v.Int(r.OffsetX);
    v.Int(r.OffsetY);
    v.Int(r.Width);
    v.Int(r.Height);
    v.Int(r.FadeAlpha);
    v.Int(r.BlinkFrames);
    v.Int(r.BlinkLevel1);
    v.Int(r.BlinkLevel2);
    v.Int(r.MoveSpeedX);
    v.Int(r.MoveSpeedY);
    v.Int(r.ZoomX);
    v.Int(r.ZoomY);
    v.Int(r.ZoomCycleFrames);
    v.Int(r.ZoomCycleFromX);
    v.Int(r.ZoomCycleToX);
    v.Int(r.ZoomCycleFromY);
    v.Int(r.ZoomCycleToY);
    v.Int(r.ViewDepth);
    v.Int(r.Angle);
    v.Int(r.RotateSpeed);
    v.Int(r.RotateCycleFrames);
    v.Int(r.RotateCycleAngle1);
    v.Int(r.RotateCycleAngle2);
    v.Int(r.TurnX);
    v.Int(r.TurnY);
    v.Int(r.TurnSpeedX);
    v.Int(r.TurnSpeedY);
    v.Int(r.TurnCycleFrames);
    v.Int(r.TurnCycleFromX);
    v.Int(r.TurnCycleFromY);
    v.Int(r.TurnCycleToX);
    v.Int(r.TurnCycleToY);
    v.Int(r.MoveVectorSpeed);
    v.Int(r.MoveVectorDirection);
    v.Int(r.ShakeFlags);
    v.Int(r.ShakeAmplitude);
    v.Int(r.ShakePeriod);
    v.Int(r.RasterAmplitude);
    v.Int(r.RasterLineStep);
    v.Int(r.RasterPhaseSpeed);
    v.Int(r.Axis);
    v.Int(r.WaveAmplitude);
    v.Int(r.WaveLineStep);
    v.Int(r.WavePhaseSpeed);
    v.Int(r.NoiseAmplitude);
    v.Int(r.NoiseProbability);
    v.Int(r.PinbokePattern);
    v.Int(r.PinbokeStrength);
    v.Int(r.PinbokeSpread);
    v.Int(r.PinbokeRings);
    v.Int(r.AfterimageInterval);
    v.Int(r.AfterimageMode);
    v.Int(r.AfterimageLevel1);
    v.Int(r.AfterimageLifetime);
    v.Int(r.AfterimageFlags);
    v.Int(r.AfterimageLevel2);
    v.Int(r.AfterimageLevel3);
    v.Int(r.ClipLeft);
    v.Int(r.ClipTop);
    v.Int(r.ClipWidth);
    v.Int(r.ClipHeight);
    v.Int(r.ZoomCentreX);
    v.Int(r.ZoomCentreY);
    v.Int(r.RotateCentreX);
    v.Int(r.RotateCentreY);
    v.Int(r.ParallaxNumeratorX);
    v.Int(r.ParallaxNumeratorY);
    v.Int(r.ParallaxDenominatorX);
    v.Int(r.ParallaxDenominatorY);
    v.Int(r.MusicLinkStart);
    v.Int(r.MusicLinkEnd);
    v.Int(r.MusicLinkOffsetX);
    v.Int(r.MusicLinkOffsetY);
    v.Byte(r.HasPixels);
    v.Byte(r.TileX);
    v.Byte(r.TileY);
    v.Byte(r.IsButton);
    v.Byte(r.ExactHit);
    v.Byte(r.InputEnabled);
    // The reserved byte and the padding are visited too, so the visited sizes add up to the full
    // 548 bytes and a visitor that counts its position stays in step with the struct.
    v.Byte(r.Reserved542);
    v.Byte(r.AutoRotate);
    v.Byte(r.Paused);
    v.Bytes(r.Padding);
}
