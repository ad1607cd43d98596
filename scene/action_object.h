#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "core/counter.h"
#include "graphics/pixel32.h"
#include "graphics/raster_params.h"
#include "graphics/rect.h"
#include "scene/action_record.h"
#include "scene/object.h"

class CGFont;
class CSplitSurface;

// The scene object that scripts animate. Every visible property is a channel
// of one to four counters, so that each can ramp to a target over a number of
// passes and a script can wait until it is idle; requests for a busy channel
// wait in the action queue. Positions are 1/256 pixel inside the move
// channels, angles 65,536ths of a turn, zooms and opacities 256ths.
//
// A constructor that cannot get its picture kills the object; the creator
// still hands it to the object manager, which drops it.
class CActionObject : public CObject {
public:
    // Base: the subclass loads its own picture.
    CActionObject(int32_t priority, int32_t attributes);
    // One frame of a sprite-set row.
    CActionObject(const std::string& name, int32_t row, int32_t frame, int32_t x, int32_t y, int32_t attributes);
    // A played sprite-set row.
    CActionObject(const std::string& name, int32_t row, int32_t x, int32_t y, int32_t attributes);
    // A copy sharing another object's sprite set (trailing copies).
    CActionObject(CObject* linkObject, int32_t priority, std::shared_ptr<CAnime> set, int32_t row, int32_t frame,
                  int32_t x, int32_t y, int32_t attributes);
    // A copy sharing another object's surface; the surface must be set.
    CActionObject(CObject* linkObject, int32_t priority, std::shared_ptr<CSurface> surface, int32_t x, int32_t y,
                  int32_t attributes);
    // A block of width x height pixels, row by row; the block must hold them
    // all (null leaves the picture clear).
    CActionObject(const Pixel32* pixels, int32_t width, int32_t height, int32_t x, int32_t y, int32_t attributes,
                  int32_t effect, int32_t e1, int32_t e2, int32_t e3);
    // A rectangle of one colour, drawn with the plain routines.
    CActionObject(int32_t x, int32_t y, int32_t width, int32_t height, Pixel32 colour, int32_t attributes,
                  int32_t effect, int32_t e1, int32_t e2, int32_t e3);
    // A text in a glyph font; colour 0x00RRGGBB.
    CActionObject(const std::string& fontName, const std::string& text, int32_t x, int32_t y, uint32_t colour,
                  int32_t spacing, int32_t attributes, int32_t effect, int32_t e1, int32_t e2, int32_t e3);
    // An image file, or a split picture when it is too large for one surface.
    CActionObject(const std::string& name, int32_t x, int32_t y, int32_t attributes, int32_t effect, int32_t e1,
                  int32_t e2, int32_t e3);
    ~CActionObject() override;

    // --- Replaced operations of CObject -----------------------------------
    void Update() override;
    void Draw(CSurface& target, int32_t offsetX, int32_t offsetY) override;
    void Show() override { visible = 1; }
    void Hide() override { visible = 0; }
    bool HitTest(int32_t px, int32_t py) override;
    bool HitRect(int32_t px, int32_t py) override;
    void SetX(int32_t px) override;
    void SetY(int32_t py) override;
    // Whole pixels, plus what the linked object reports.
    int32_t GetX() override;
    int32_t GetY() override;
    void SetAlpha(int32_t a) override;
    int32_t GetAlpha() override { return fade.GetValue(); }
    void GetClipRect(Rect& out) override;
    // A played-once row short of its last tick, or any channel but the
    // cycles and the blink running.
    virtual bool IsActionRunning();

    // --- Construction helpers ---------------------------------------------
    // Recolours (and may blur) the source into a new picture of the object.
    void SetupColorEffect(int32_t effect, int32_t e1, int32_t e2, int32_t e3, CSurface* source);
    void SetZoomXNow(int32_t v);
    void SetZoomYNow(int32_t v);
    void SetRotateNow(int32_t v);
    void SetTurnXNow(int32_t v);
    void SetTurnYNow(int32_t v);
    // A denominator of 0 makes that axis follow the scroll fully.
    void SetParallax(int32_t denominatorX, int32_t denominatorY, int32_t numeratorX, int32_t numeratorY);
    void SetScrollLink(int32_t startMs, int32_t endMs, int32_t dx, int32_t dy);

    // --- Start operations: at once, not looking at the queue ----------------
    void StartMove(int32_t frames, int32_t easing, int32_t x, int32_t y);
    void StartMoveX(int32_t frames, int32_t easing, int32_t x);
    void StartMoveY(int32_t frames, int32_t easing, int32_t y);
    void StartMoveSpeed(int32_t frames, int32_t easing, int32_t sx, int32_t sy);
    void StartMoveSpeedX(int32_t frames, int32_t easing, int32_t sx);
    void StartMoveSpeedY(int32_t frames, int32_t easing, int32_t sy);
    void StartMoveVector(int32_t frames, int32_t easing, int32_t speed, int32_t direction);
    void StartOrbit(int32_t frames, int32_t easing, int32_t radius, int32_t angle);
    void StartView(int32_t frames, int32_t easing, int32_t view);
    void StartZoom(int32_t frames, int32_t easing, int32_t zx, int32_t zy);
    void StartZoomX(int32_t frames, int32_t easing, int32_t z);
    void StartZoomY(int32_t frames, int32_t easing, int32_t z);
    // frames 0 stops the cycle.
    void StartZoomCycle(int32_t frames, int32_t xFrom, int32_t xTo, int32_t yFrom, int32_t yTo);
    void StartZoomCycleX(int32_t frames, int32_t from, int32_t to);
    void StartZoomCycleY(int32_t frames, int32_t from, int32_t to);
    void StartRotate(int32_t frames, int32_t easing, int32_t angle);
    void StartRotateSpeed(int32_t frames, int32_t easing, int32_t speed);
    // Starts the swing at the phase nearest the angle shown; frames 0 sets
    // the midpoint and stops it.
    void StartRotateCycle(int32_t frames, int32_t a, int32_t b);
    void StartTurn(int32_t frames, int32_t easing, int32_t ax, int32_t ay);
    void StartTurnSpeed(int32_t frames, int32_t easing, int32_t sx, int32_t sy);
    void StartTurnCycle(int32_t frames, int32_t fromX, int32_t fromY, int32_t toX, int32_t toY);
    // frames > 0: the amplitude dies away over them; otherwise it stays,
    // while the channel counts as idle.
    void StartShake(int32_t frames, int32_t flags, int32_t amplitude, int32_t period, int32_t angle);
    void StartRaster(int32_t frames, int32_t easing, int32_t axis, int32_t amplitude, int32_t wavelength,
                     int32_t speed);
    void StartWave(int32_t frames, int32_t easing, int32_t axis, int32_t amplitude, int32_t wavelength,
                   int32_t speed);
    void StartNoise(int32_t frames, int32_t easing, int32_t axis, int32_t amplitude, int32_t rate);
    void StartNoise2(int32_t frames, int32_t easing, int32_t axis, int32_t value);
    void StartPinboke(int32_t frames, int32_t easing, int32_t pattern, int32_t strength, int32_t distance,
                      int32_t copies);
    void StartAfterimage(int32_t frames, int32_t easing, int32_t interval, int32_t priorityOffset,
                         int32_t lifetime, int32_t flags, int32_t opacity, int32_t zoomX, int32_t zoomY);
    void StartFade(int32_t frames, int32_t easing, int32_t flags, int32_t a);
    void StartBlink(int32_t frames, int32_t from, int32_t to, int32_t phase);
    // Edges left, top, right, bottom (right and bottom exclusive).
    void StartClip(int32_t frames, int32_t easing, int32_t self, int32_t left, int32_t top, int32_t right,
                   int32_t bottom);
    void StopShake();

    // --- Requests: start at once when the queue is empty and the channel
    // idle, else queue ---------------------------------------------------------
    void RequestMove(int32_t frames, int32_t easing, int32_t x, int32_t y);
    void RequestMoveSpeed(int32_t frames, int32_t easing, int32_t sx, int32_t sy);
    void RequestMoveVector(int32_t frames, int32_t easing, int32_t speed, int32_t direction);
    void RequestView(int32_t frames, int32_t easing, int32_t view);
    void RequestZoom(int32_t frames, int32_t easing, int32_t zx, int32_t zy);
    void RequestZoomCycle(int32_t frames, int32_t xFrom, int32_t xTo, int32_t yFrom, int32_t yTo);
    void RequestRotate(int32_t frames, int32_t easing, int32_t angle);
    void RequestRotateSpeed(int32_t frames, int32_t easing, int32_t speed);
    void RequestRotateCycle(int32_t frames, int32_t a, int32_t b);
    void RequestTurn(int32_t frames, int32_t easing, int32_t ax, int32_t ay);
    void RequestTurnSpeed(int32_t frames, int32_t easing, int32_t sx, int32_t sy);
    void RequestTurnCycle(int32_t frames, int32_t fromX, int32_t fromY, int32_t toX, int32_t toY);
    void RequestShake(int32_t frames, int32_t flags, int32_t amplitude, int32_t period);
    void RequestRaster(int32_t frames, int32_t easing, int32_t axis, int32_t amplitude, int32_t wavelength,
                       int32_t speed);
    void RequestWave(int32_t frames, int32_t easing, int32_t axis, int32_t amplitude, int32_t wavelength,
                     int32_t speed);
    void RequestNoise(int32_t frames, int32_t easing, int32_t axis, int32_t amplitude, int32_t rate);
    void RequestPinboke(int32_t frames, int32_t easing, int32_t pattern, int32_t strength, int32_t distance,
                        int32_t copies);
    void RequestAfterimage(int32_t frames, int32_t easing, int32_t interval, int32_t priorityOffset,
                           int32_t lifetime, int32_t flags, int32_t opacity, int32_t zoomX, int32_t zoomY);
    void RequestFade(int32_t frames, int32_t easing, int32_t flags, int32_t a);
    void RequestBlink(int32_t frames, int32_t from, int32_t to);
    void RequestClip(int32_t frames, int32_t easing, int32_t left, int32_t top, int32_t right, int32_t bottom);

    // --- Barriers and the kill request -----------------------------------------
    // Always queued; a barrier whose channels are idle passes in the next run.
    void QueueWaitAll() { Queue(ActionOp::WaitAll); }
    void QueueWaitMove() { Queue(ActionOp::WaitMove); }
    void QueueWaitMoveSpeed() { Queue(ActionOp::WaitMoveSpeed); }
    void QueueWaitMoveVector() { Queue(ActionOp::WaitMoveVector); }
    void QueueWaitView() { Queue(ActionOp::WaitView); }
    void QueueWaitZoom() { Queue(ActionOp::WaitZoom); }
    void QueueWaitRotate() { Queue(ActionOp::WaitRotate); }
    void QueueWaitRotateSpeed() { Queue(ActionOp::WaitRotateSpeed); }
    void QueueWaitTurn() { Queue(ActionOp::WaitTurn); }
    void QueueWaitTurnSpeed() { Queue(ActionOp::WaitTurnSpeed); }
    void QueueWaitShake() { Queue(ActionOp::WaitShake); }
    void QueueWaitRaster() { Queue(ActionOp::WaitRaster); }
    void QueueWaitWave() { Queue(ActionOp::WaitWave); }
    void QueueWaitNoise() { Queue(ActionOp::WaitNoise); }
    void QueueWaitPinboke() { Queue(ActionOp::WaitPinboke); }
    void QueueWaitAfterimage() { Queue(ActionOp::WaitAfterimage); }
    void QueueWaitFade() { Queue(ActionOp::WaitFade); }
    void QueueWaitClip() { Queue(ActionOp::WaitClip); }
    // Kills now when nothing runs and nothing waits, else once that holds.
    void KillWhenIdle();
    // Applies the front records whose gates hold, stopping at the first that
    // cannot; called at the end of every update.
    void RunActionQueue();
    // Applies the whole queue at once, ignoring gates and barriers, so that a
    // command given without the queue acts on the state the queue would
    // have produced.
    void FlushActions();

    // --- Running tests -------------------------------------------------------
    bool IsMoveRunning() const { return !moveX.IsEnd() || !moveY.IsEnd(); }
    bool IsMoveXRunning() const { return !moveX.IsEnd(); }
    bool IsMoveYRunning() const { return !moveY.IsEnd(); }
    bool IsMoveSpeedRunning() const { return !moveSpeedX.IsEnd() || !moveSpeedY.IsEnd(); }
    bool IsMoveSpeedXRunning() const { return !moveSpeedX.IsEnd(); }
    bool IsMoveSpeedYRunning() const { return !moveSpeedY.IsEnd(); }
    bool IsMoveVectorRunning() const { return !vectorSpeed.IsEnd(); }
    bool IsOrbitRunning() const { return !orbitRadius.IsEnd(); }
    bool IsViewRunning() const { return !view.IsEnd(); }
    bool IsZoomRunning() const { return !zoomX.IsEnd() || !zoomY.IsEnd(); }
    bool IsZoomXRunning() const { return !zoomX.IsEnd(); }
    bool IsZoomYRunning() const { return !zoomY.IsEnd(); }
    bool IsZoomCycleRunning() const { return !zoomCycleX.IsEnd() || !zoomCycleY.IsEnd(); }
    bool IsRotateRunning() const { return !rotate.IsEnd(); }
    bool IsRotateSpeedRunning() const { return !rotateSpeed.IsEnd(); }
    bool IsRotateCycleRunning() const { return !rotateCycle.IsEnd(); }
    bool IsTurnRunning() const { return !turnX.IsEnd(); }
    bool IsTurnSpeedRunning() const { return !turnSpeedX.IsEnd(); }
    bool IsTurnCycleRunning() const { return !turnCycleX.IsEnd(); }
    bool IsShakeRunning() const { return !shakeAmplitude.IsEnd(); }
    bool IsRasterRunning() const { return !rasterAmplitude.IsEnd(); }
    bool IsWaveRunning() const { return !waveAmplitude.IsEnd(); }
    bool IsNoiseRunning() const { return !noiseAmplitude.IsEnd(); }
    bool IsNoise2Running() const { return !noise2.IsEnd(); }
    bool IsPinbokeRunning() const { return !pinbokeStrength.IsEnd(); }
    bool IsAfterimageRunning() const { return !afterimageOpacity.IsEnd(); }
    bool IsFadeRunning() const { return !fade.IsEnd(); }
    bool IsBlinkRunning() const { return !blink.IsEnd(); }
    bool IsClipRunning() const { return !clipLeft.IsEnd(); }
    bool IsPatternPlaying();

    // --- Finish operations: every counter of the channel to its target --------
    void FinishMove();
    void FinishMoveX() { moveX.Finish(); }
    void FinishMoveY() { moveY.Finish(); }
    void FinishMoveSpeed();
    void FinishMoveSpeedX() { moveSpeedX.Finish(); }
    void FinishMoveSpeedY() { moveSpeedY.Finish(); }
    void FinishMoveVector();
    void FinishOrbit();
    void FinishView() { view.Finish(); }
    void FinishZoom();
    void FinishZoomX() { zoomX.Finish(); }
    void FinishZoomY() { zoomY.Finish(); }
    void FinishZoomCycle();
    void FinishZoomCycleX() { zoomCycleX.Finish(); }
    void FinishZoomCycleY() { zoomCycleY.Finish(); }
    void FinishRotate() { rotate.Finish(); }
    void FinishRotateSpeed() { rotateSpeed.Finish(); }
    void FinishRotateCycle() { rotateCycle.Finish(); }
    void FinishTurn();
    void FinishTurnSpeed();
    void FinishTurnCycle();
    void FinishRaster();
    void FinishWave();
    void FinishNoise();
    void FinishNoise2() { noise2.Finish(); }
    void FinishPinboke();
    void FinishAfterimage();
    void FinishFade() { fade.Finish(); }
    void FinishBlink() { blink.Finish(); }
    void FinishClip();

    // --- Drawing ---------------------------------------------------------------
    // The target rectangle the picture covers, right and bottom exclusive.
    void GetScreenBounds(Rect& out, int32_t dx, int32_t dy);

    // --- Members ----------------------------------------------------------------
    std::shared_ptr<CGFont> font;
    // A picture too large for one surface; used only while image is empty.
    std::shared_ptr<CSplitSurface> splitImage;
    std::deque<ActionRecord> actionQueue;
    std::string sourceName;
    // The frame shown of a row that is not played; -1 = played.
    int32_t fixedFrame = -1;
    int32_t attributes = 0;
    // DrawMode mirror bits ORed into drawFlags when drawing.
    int32_t mirrorFlags = 0;
    int32_t drawOffsetX = 0, drawOffsetY = 0;

    CCounter moveX, moveY;
    CCounter moveSpeedX, moveSpeedY;
    CCounter vectorSpeed, vectorDirection;
    CCounter orbitRadius, orbitAngle;
    CCounter view;
    CCounter zoomX, zoomY;
    CCounter zoomCycleX, zoomCycleY;
    CCounter rotate, rotateSpeed, rotateCycle;
    CCounter turnX, turnSpeedX, turnCycleX;
    CCounter turnY, turnSpeedY, turnCycleY;
    CCounter rasterAmplitude, rasterSpeed;
    // 0 = rows are displaced, 1 = columns.
    int32_t distortAxis = 0;
    int32_t rasterWavelength = 0;
    int32_t rasterPhase = 0;
    CCounter waveAmplitude, waveSpeed;
    int32_t waveWavelength = 0;
    int32_t wavePhase = 0;
    CCounter noiseAmplitude, noiseRate;
    CCounter noise2;
    int32_t pinbokePattern = 0;
    CCounter pinbokeStrength, pinbokeDistance, pinbokeCopies;
    int32_t afterimageCount = 0;
    int32_t afterimageInterval = 0;
    int32_t afterimagePriority = 0;
    int32_t afterimageDrawFlags = 0;
    CCounter afterimageOpacity;
    int32_t afterimageLifetime = 0;
    CCounter afterimageZoomX, afterimageZoomY;
    CCounter fade;
    CCounter blink;
    CCounter shakeAmplitude;
    int32_t shakeToggle = 0, shakeFlags = 0, shakePeriod = 0, shakeAngle = 0, shakeCountdown = 0;
    int32_t shakeOffsetX = 0, shakeOffsetY = 0;
    int32_t shakeStartX = 0, shakeStartY = 0, shakeEndX = 0, shakeEndY = 0;
    CCounter clipLeft, clipTop, clipRight, clipBottom;
    int32_t zoomCentreX = 0, zoomCentreY = 0;
    int32_t rotateCentreX = 0, rotateCentreY = 0;
    int32_t bgmLinkStart = 0, bgmLinkEnd = 0, bgmLinkDX = 0, bgmLinkDY = 0;
    uint8_t tileX = 0, tileY = 0;
    uint8_t selectable = 0;
    uint8_t pixelHit = 0;
    uint8_t frozen = 0;
    uint8_t faceMotion = 0;
    uint8_t selfClip = 0;
    uint8_t visible = 1;

protected:
    // Members as after construction: every channel idle at its neutral value.
    void ResetState();
    void SetCentres();

private:
    // The start every constructor shares: priority, the position as idle
    // move channels, the attribute word, then ResetState.
    void Begin(int32_t priority, int32_t x, int32_t y, int32_t attributes);
    // width and height of image, and the centres.
    void TakeImageSize();
    // width and height of the sprite-set pattern shown.
    void TakeCellSize();
    void Queue(int32_t op, std::initializer_list<int32_t> args = {});
    // Whether the gate (start codes) or the condition (barriers) of a code
    // holds; codes without one hold.
    bool GateHolds(int32_t op);
    // Calls the start operation of a start code with the record's words.
    void ApplyStart(const ActionRecord& record);
    // Finishes every counter of a start code's channel.
    void FinishChannelOf(int32_t op);

    // --- Update steps ---
    // Steps the channel when its first counter runs; finishes it at skip
    // level 9 unless the object is on the system layer.
    void Step(std::initializer_list<CCounter*> channel);
    bool FinishCondition() const;
    void UpdateShake();
    void MakeTrailingCopy();

    // --- Drawing ---
    struct DrawState;
    void DrawOnce(CSurface& target, const DrawState& s, int32_t px, int32_t py, int32_t alpha);
    void ZoomedRect(Rect& r, int32_t px, int32_t py, int32_t zx, int32_t zy, int32_t cx, int32_t cy,
                    int32_t cz) const;
    RasterParams RasterValues(int32_t fullSpan) const;
    bool IsDistorted() const;
};

// A counter idle at v.
void SetConstant(CCounter& counter, int32_t v);
// Arms a counter from its current value to the target with the easing word.
void Ramp(CCounter& counter, int32_t frames, int32_t easing, int32_t target);
// The engine's cosine counter from a to b and back over max(frames, 1)
// passes, at its start.
void SetCycle(CCounter& counter, int32_t frames, int32_t from, int32_t to);
