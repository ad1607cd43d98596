/*
 * Decides when the effects of a scene object start: at once, or in turn from a first-in, first-out
 * queue. A request starts its channel directly if the queue is empty and the channel idle, and
 * otherwise leaves a record of an operation code and its arguments. Update calls RunActionQueue,
 * which works from the front, starting records until one has to wait for a busy channel. Waits and
 * the delayed kill are records in the same queue, so they hold back requests made after them.
 * FlushActions empties the queue without waiting.
 */
#include "scene/action_object.h"

// The record starts with its ten argument words at zero, so an operation queued with fewer
// arguments, or with none as for KillWhenIdle, has zeros in the rest.
void CActionObject::Queue(int32_t op, std::initializer_list<int32_t> args) {
    ActionRecord record;
    record.op = op;
    size_t i = 0;
    for (int32_t a : args) {
        // Arguments past the tenth are dropped without an error.
        if (i < record.args.size()) record.args[i++] = a;
    }
    actionQueue.push_back(record);
}

// True means that the record may go ahead, false that it must wait. A start and its matching wait
// share one test, because a start may not cut off a ramp of its own channel: with a Move under
// way, a second Move and a WaitMove both stay at the front until it ends.
bool CActionObject::GateHolds(int32_t op) {
    switch (op) {
        case ActionOp::Move:
        case ActionOp::WaitMove: return !IsMoveRunning();
        case ActionOp::MoveX:
        case ActionOp::WaitMoveX: return !IsMoveXRunning();
        case ActionOp::MoveY:
        case ActionOp::WaitMoveY: return !IsMoveYRunning();
        case ActionOp::MoveSpeed:
        case ActionOp::WaitMoveSpeed: return !IsMoveSpeedRunning();
        case ActionOp::MoveSpeedX:
        case ActionOp::WaitMoveSpeedX: return !IsMoveSpeedXRunning();
        case ActionOp::MoveSpeedY:
        case ActionOp::WaitMoveSpeedY: return !IsMoveSpeedYRunning();
        case ActionOp::MoveVector:
        case ActionOp::WaitMoveVector: return !IsMoveVectorRunning();
        case ActionOp::Orbit:
        case ActionOp::WaitOrbit: return !IsOrbitRunning();
        case ActionOp::View:
        case ActionOp::WaitView: return !IsViewRunning();
        case ActionOp::Zoom:
        case ActionOp::WaitZoom: return !IsZoomRunning();
        case ActionOp::ZoomX:
        case ActionOp::WaitZoomX: return !IsZoomXRunning();
        case ActionOp::ZoomY:
        case ActionOp::WaitZoomY: return !IsZoomYRunning();
        case ActionOp::Rotate:
        case ActionOp::WaitRotate: return !IsRotateRunning();
        case ActionOp::RotateSpeed:
        case ActionOp::WaitRotateSpeed: return !IsRotateSpeedRunning();
        case ActionOp::Turn:
        case ActionOp::WaitTurn: return !IsTurnRunning();
        case ActionOp::TurnSpeed:
        case ActionOp::WaitTurnSpeed: return !IsTurnSpeedRunning();
        case ActionOp::Shake:
        case ActionOp::WaitShake: return !IsShakeRunning();
        case ActionOp::Raster:
        case ActionOp::WaitRaster: return !IsRasterRunning();
        case ActionOp::Wave:
        case ActionOp::WaitWave: return !IsWaveRunning();
        case ActionOp::Noise:
        case ActionOp::WaitNoise: return !IsNoiseRunning();
        case ActionOp::Noise2:
        case ActionOp::WaitNoise2: return !IsNoise2Running();
        case ActionOp::Pinboke:
        case ActionOp::WaitPinboke: return !IsPinbokeRunning();
        case ActionOp::Afterimage:
        case ActionOp::WaitAfterimage: return !IsAfterimageRunning();
        case ActionOp::Fade:
        case ActionOp::WaitFade: return !IsFadeRunning();
        case ActionOp::Clip:
        case ActionOp::WaitClip: return !IsClipRunning();
        case ActionOp::WaitAll:
        case ActionOp::KillWhenIdle: return !IsActionRunning();
        // Codes without a gate pass. A new start code that reaches this line would begin over a
        // running effect, unless it is also listed in IsUngated so that its channel is finished
        // first.
        default: return true;
    }
}

// Arguments go by position, so the order here has to match the order in which the Request methods
// fill the record. A swapped pair would still compile, and would show only when a request had been
// queued, not when it started at once. Whether the channel is free is not checked here; the
// callers see to that first.
void CActionObject::ApplyStart(const ActionRecord& r) {
    const auto& a = r.args;
    switch (r.op) {
        case ActionOp::Move: StartMove(a[0], a[1], a[2], a[3]); break;
        case ActionOp::MoveX: StartMoveX(a[0], a[1], a[2]); break;
        case ActionOp::MoveY: StartMoveY(a[0], a[1], a[2]); break;
        case ActionOp::MoveSpeed: StartMoveSpeed(a[0], a[1], a[2], a[3]); break;
        case ActionOp::MoveSpeedX: StartMoveSpeedX(a[0], a[1], a[2]); break;
        case ActionOp::MoveSpeedY: StartMoveSpeedY(a[0], a[1], a[2]); break;
        case ActionOp::MoveVector: StartMoveVector(a[0], a[1], a[2], a[3]); break;
        case ActionOp::Orbit: StartOrbit(a[0], a[1], a[2], a[3]); break;
        case ActionOp::View: StartView(a[0], a[1], a[2]); break;
        case ActionOp::Zoom: StartZoom(a[0], a[1], a[2], a[3]); break;
        case ActionOp::ZoomX: StartZoomX(a[0], a[1], a[2]); break;
        case ActionOp::ZoomY: StartZoomY(a[0], a[1], a[2]); break;
        case ActionOp::ZoomCycle: StartZoomCycle(a[0], a[1], a[2], a[3], a[4]); break;
        case ActionOp::ZoomCycleX: StartZoomCycleX(a[0], a[1], a[2]); break;
        case ActionOp::ZoomCycleY: StartZoomCycleY(a[0], a[1], a[2]); break;
        case ActionOp::Rotate: StartRotate(a[0], a[1], a[2]); break;
        case ActionOp::RotateSpeed: StartRotateSpeed(a[0], a[1], a[2]); break;
        case ActionOp::RotateCycle: StartRotateCycle(a[0], a[1], a[2]); break;
        case ActionOp::Turn: StartTurn(a[0], a[1], a[2], a[3]); break;
        case ActionOp::TurnSpeed: StartTurnSpeed(a[0], a[1], a[2], a[3]); break;
        case ActionOp::TurnCycle: StartTurnCycle(a[0], a[1], a[2], a[3], a[4]); break;
        case ActionOp::Shake: StartShake(a[0], a[1], a[2], a[3], a[4]); break;
        case ActionOp::Raster: StartRaster(a[0], a[1], a[2], a[3], a[4], a[5]); break;
        case ActionOp::Wave: StartWave(a[0], a[1], a[2], a[3], a[4], a[5]); break;
        case ActionOp::Noise: StartNoise(a[0], a[1], a[2], a[3], a[4]); break;
        case ActionOp::Noise2: StartNoise2(a[0], a[1], a[2], a[3]); break;
        case ActionOp::Pinboke: StartPinboke(a[0], a[1], a[2], a[3], a[4], a[5]); break;
        case ActionOp::Afterimage: StartAfterimage(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8]); break;
        case ActionOp::Fade: StartFade(a[0], a[1], a[2], a[3]); break;
        case ActionOp::Blink: StartBlink(a[0], a[1], a[2], a[3]); break;
        case ActionOp::Clip: StartClip(a[0], a[1], a[2], a[3], a[4], a[5], a[6]); break;
        default: break;
    }
}

// Ends the channel that a start code drives, so that ApplyStart can begin it afresh. A start code
// handled there needs its counterpart here: FlushActions calls the two as a pair, and a code left
// out would be started over a channel that is still running.
void CActionObject::FinishChannelOf(int32_t op) {
    switch (op) {
        case ActionOp::Move: FinishMove(); break;
        case ActionOp::MoveX: moveX.Finish(); break;
        case ActionOp::MoveY: moveY.Finish(); break;
        case ActionOp::MoveSpeed: FinishMoveSpeed(); break;
        case ActionOp::MoveSpeedX: moveSpeedX.Finish(); break;
        case ActionOp::MoveSpeedY: moveSpeedY.Finish(); break;
        case ActionOp::MoveVector: FinishMoveVector(); break;
        case ActionOp::Orbit: FinishOrbit(); break;
        case ActionOp::View: view.Finish(); break;
        case ActionOp::Zoom: FinishZoom(); break;
        case ActionOp::ZoomX: zoomX.Finish(); break;
        case ActionOp::ZoomY: zoomY.Finish(); break;
        case ActionOp::ZoomCycle: FinishZoomCycle(); break;
        case ActionOp::ZoomCycleX: zoomCycleX.Finish(); break;
        case ActionOp::ZoomCycleY: zoomCycleY.Finish(); break;
        case ActionOp::Rotate: rotate.Finish(); break;
        case ActionOp::RotateSpeed: rotateSpeed.Finish(); break;
        case ActionOp::RotateCycle: rotateCycle.Finish(); break;
        case ActionOp::Turn: FinishTurn(); break;
        case ActionOp::TurnSpeed: FinishTurnSpeed(); break;
        case ActionOp::TurnCycle: FinishTurnCycle(); break;
        // A finished shake would still shake at its last amplitude.
        case ActionOp::Shake: StopShake(); break;
        case ActionOp::Raster: FinishRaster(); break;
        case ActionOp::Wave: FinishWave(); break;
        case ActionOp::Noise: FinishNoise(); break;
        case ActionOp::Noise2: noise2.Finish(); break;
        case ActionOp::Pinboke: FinishPinboke(); break;
        case ActionOp::Afterimage: FinishAfterimage(); break;
        case ActionOp::Fade: fade.Finish(); break;
        case ActionOp::Blink: blink.Finish(); break;
        case ActionOp::Clip: FinishClip(); break;
        default: break;
    }
}

namespace {

// The start codes that have no gate: their cycle is finished and replaced.
bool IsUngated(int32_t op) {
    return op == ActionOp::ZoomCycle || op == ActionOp::ZoomCycleX || op == ActionOp::ZoomCycleY ||
           op == ActionOp::RotateCycle || op == ActionOp::TurnCycle || op == ActionOp::Blink;
}

}  // namespace

// Handles as many records as it can in one call. With Move, Zoom, Move queued and both channels
// idle, the first two start together. The second Move then stays at the front while the first
// runs, and records behind it wait too, even for an idle channel, which keeps the order of the
// requests.
void CActionObject::RunActionQueue() {
    while (!actionQueue.empty()) {
        const ActionRecord record = actionQueue.front();
        // Codes 0 to 30 are starts, 31 to 57 the waits and the kill. The tests rely on this
        // numbering, so a new start code has to lie at or below LastStart. A code outside both
        // ranges is removed without effect.
        if (record.op >= 0 && record.op <= ActionOp::LastStart) {
            if (IsUngated(record.op)) {
                FinishChannelOf(record.op);
            } else if (!GateHolds(record.op)) {
                // The record has not been removed yet, so the next call tries the same one again.
                return;
            }
            ApplyStart(record);
        } else if (record.op > ActionOp::LastStart && record.op <= ActionOp::KillWhenIdle) {
            if (!GateHolds(record.op)) return;
            if (record.op == ActionOp::KillWhenIdle) Kill();
        }
        actionQueue.pop_front();
    }
}

// Goes through the queue without asking a gate. Each start first finishes its channel, so of two
// queued Moves the first is started and then finished by the second, which is itself started and
// not finished. The last start of a channel can therefore still be running on return.
void CActionObject::FlushActions() {
    while (!actionQueue.empty()) {
        const ActionRecord record = actionQueue.front();
        actionQueue.pop_front();
        if (record.op >= 0 && record.op <= ActionOp::LastStart) {
            FinishChannelOf(record.op);
            ApplyStart(record);
        } else if (record.op == ActionOp::KillWhenIdle) {
            // The kill does not look at running channels, not even at those started a moment ago
            // in this loop. Waits match neither branch and simply disappear.
            Kill();
        }
    }
}

// An empty queue alone is not enough, since an effect started directly leaves no record. Once the
// kill is queued the queue is no longer empty, so later requests line up behind it and cannot
// delay it.
void CActionObject::KillWhenIdle() {
    if (actionQueue.empty() && !IsActionRunning()) {
        Kill();
    } else {
        Queue(ActionOp::KillWhenIdle);
    }
}

// --- Requests -----------------------------------------------------------------------

namespace {

// Whether a request starts at once.
bool StartsNow(const std::deque<ActionRecord>& queue, bool idle) { return queue.empty() && idle; }

}  // namespace

// The pattern for the requests below. An idle channel is not enough to start at once: with a
// WaitFade in the queue, a Move started now would overtake the wait. Both routes must carry the
// same values in the same order, because the caller cannot tell which one is taken. Returning the
// void call skips the Queue line, so a request is not carried out twice.
void CActionObject::RequestMove(int32_t frames, int32_t easing, int32_t px, int32_t py) {
    if (StartsNow(actionQueue, !IsMoveRunning())) return StartMove(frames, easing, px, py);
    Queue(ActionOp::Move, {frames, easing, px, py});
}

void CActionObject::RequestMoveSpeed(int32_t frames, int32_t easing, int32_t sx, int32_t sy) {
    if (StartsNow(actionQueue, !IsMoveSpeedRunning())) return StartMoveSpeed(frames, easing, sx, sy);
    Queue(ActionOp::MoveSpeed, {frames, easing, sx, sy});
}

void CActionObject::RequestMoveVector(int32_t frames, int32_t easing, int32_t speed, int32_t direction) {
    if (StartsNow(actionQueue, !IsMoveVectorRunning())) return StartMoveVector(frames, easing, speed, direction);
    Queue(ActionOp::MoveVector, {frames, easing, speed, direction});
}

void CActionObject::RequestView(int32_t frames, int32_t easing, int32_t v) {
    if (StartsNow(actionQueue, !IsViewRunning())) return StartView(frames, easing, v);
    Queue(ActionOp::View, {frames, easing, v});
}

void CActionObject::RequestZoom(int32_t frames, int32_t easing, int32_t zx, int32_t zy) {
    if (StartsNow(actionQueue, !IsZoomRunning())) return StartZoom(frames, easing, zx, zy);
    Queue(ActionOp::Zoom, {frames, easing, zx, zy});
}

// A request made while a cycle runs is queued, but does not wait for that cycle to end. When
// RunActionQueue reaches the record, it finishes the old cycle and starts the new one; with
// nothing else in the queue, its next call does so.
void CActionObject::RequestZoomCycle(int32_t frames, int32_t xFrom, int32_t xTo, int32_t yFrom, int32_t yTo) {
    if (StartsNow(actionQueue, !IsZoomCycleRunning())) return StartZoomCycle(frames, xFrom, xTo, yFrom, yTo);
    Queue(ActionOp::ZoomCycle, {frames, xFrom, xTo, yFrom, yTo});
}

void CActionObject::RequestRotate(int32_t frames, int32_t easing, int32_t angle) {
    if (StartsNow(actionQueue, !IsRotateRunning())) return StartRotate(frames, easing, angle);
    Queue(ActionOp::Rotate, {frames, easing, angle});
}

void CActionObject::RequestRotateSpeed(int32_t frames, int32_t easing, int32_t speed) {
    if (StartsNow(actionQueue, !IsRotateSpeedRunning())) return StartRotateSpeed(frames, easing, speed);
    Queue(ActionOp::RotateSpeed, {frames, easing, speed});
}

void CActionObject::RequestRotateCycle(int32_t frames, int32_t a, int32_t b) {
    if (StartsNow(actionQueue, !IsRotateCycleRunning())) return StartRotateCycle(frames, a, b);
    Queue(ActionOp::RotateCycle, {frames, a, b});
}

void CActionObject::RequestTurn(int32_t frames, int32_t easing, int32_t ax, int32_t ay) {
    if (StartsNow(actionQueue, !IsTurnRunning())) return StartTurn(frames, easing, ax, ay);
    Queue(ActionOp::Turn, {frames, easing, ax, ay});
}

void CActionObject::RequestTurnSpeed(int32_t frames, int32_t easing, int32_t sx, int32_t sy) {
    if (StartsNow(actionQueue, !IsTurnSpeedRunning())) return StartTurnSpeed(frames, easing, sx, sy);
    Queue(ActionOp::TurnSpeed, {frames, easing, sx, sy});
}

// Both start values come first, then both end values, whereas the zoom cycle takes from and to for
// one axis and then the other.
void CActionObject::RequestTurnCycle(int32_t frames, int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) {
    if (StartsNow(actionQueue, !IsTurnCycleRunning())) return StartTurnCycle(frames, fromX, fromY, toX, toY);
    Queue(ActionOp::TurnCycle, {frames, fromX, fromY, toX, toY});
}

// StartShake takes a fifth argument that this request does not offer; it is 0 on both routes.
void CActionObject::RequestShake(int32_t frames, int32_t flags, int32_t amplitude, int32_t period) {
    if (StartsNow(actionQueue, !IsShakeRunning())) return StartShake(frames, flags, amplitude, period, 0);
    Queue(ActionOp::Shake, {frames, flags, amplitude, period, 0});
}

void CActionObject::RequestRaster(int32_t frames, int32_t easing, int32_t axis, int32_t amplitude,
                                  int32_t wavelength, int32_t speed) {
    if (StartsNow(actionQueue, !IsRasterRunning()))
        return StartRaster(frames, easing, axis, amplitude, wavelength, speed);
    Queue(ActionOp::Raster, {frames, easing, axis, amplitude, wavelength, speed});
}

void CActionObject::RequestWave(int32_t frames, int32_t easing, int32_t axis, int32_t amplitude,
                                int32_t wavelength, int32_t speed) {
    if (StartsNow(actionQueue, !IsWaveRunning())) return StartWave(frames, easing, axis, amplitude, wavelength, speed);
    Queue(ActionOp::Wave, {frames, easing, axis, amplitude, wavelength, speed});
}

void CActionObject::RequestNoise(int32_t frames, int32_t easing, int32_t axis, int32_t amplitude, int32_t rate) {
    if (StartsNow(actionQueue, !IsNoiseRunning())) return StartNoise(frames, easing, axis, amplitude, rate);
    Queue(ActionOp::Noise, {frames, easing, axis, amplitude, rate});
}

void CActionObject::RequestPinboke(int32_t frames, int32_t easing, int32_t patternIndex, int32_t strength,
                                   int32_t distance, int32_t copies) {
    if (StartsNow(actionQueue, !IsPinbokeRunning()))
        return StartPinboke(frames, easing, patternIndex, strength, distance, copies);
    Queue(ActionOp::Pinboke, {frames, easing, patternIndex, strength, distance, copies});
}

// Nine arguments, one below what a record holds. With more than ten, the extra ones would reach
// StartAfterimage directly but be lost when queued.
void CActionObject::RequestAfterimage(int32_t frames, int32_t easing, int32_t interval, int32_t priorityOffset,
                                      int32_t lifetime, int32_t flags, int32_t opacity, int32_t zx, int32_t zy) {
    if (StartsNow(actionQueue, !IsAfterimageRunning()))
        return StartAfterimage(frames, easing, interval, priorityOffset, lifetime, flags, opacity, zx, zy);
    Queue(ActionOp::Afterimage, {frames, easing, interval, priorityOffset, lifetime, flags, opacity, zx, zy});
}

void CActionObject::RequestFade(int32_t frames, int32_t easing, int32_t flags, int32_t a) {
    if (StartsNow(actionQueue, !IsFadeRunning())) return StartFade(frames, easing, flags, a);
    Queue(ActionOp::Fade, {frames, easing, flags, a});
}

// A blink requested during another one is queued and then replaces it, as with the cycles.
void CActionObject::RequestBlink(int32_t frames, int32_t from, int32_t to) {
    if (StartsNow(actionQueue, !IsBlinkRunning())) return StartBlink(frames, from, to, 0);
    Queue(ActionOp::Blink, {frames, from, to, 0});
}

// The fixed 0 is the third start argument, so the four edges sit in words 3 to 6 of the record.
// Left out of the queued form only, it would shift each edge by one place, and left would be taken
// for that argument.
void CActionObject::RequestClip(int32_t frames, int32_t easing, int32_t left, int32_t top, int32_t right,
                                int32_t bottom) {
    if (StartsNow(actionQueue, !IsClipRunning())) return StartClip(frames, easing, 0, left, top, right, bottom);
    Queue(ActionOp::Clip, {frames, easing, 0, left, top, right, bottom});
}
