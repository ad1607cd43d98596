/*
 * Turns a picture index, a table position and offsets into fades and moves that the base action
 * object carries out. The constructor, Move, SetPosition and Leave get their goal from Target and
 * start the channels. ChangeImage works beside them: it keeps the old and new geometry, Update
 * counts dissolve_ down, and Draw mixes the two pictures through a work surface. The free
 * functions at the end reach the stands through their slot handles.
 */
#include "scene/stand.h"

#include <algorithm>

#include "app/skip_level.h"
#include "core/definition_tables.h"
#include "core/game_definition.h"
#include "graphics/draw_mode.h"
#include "graphics/surface.h"
#include "graphics/surface_kind.h"
#include "scene/action_record.h"
#include "scene/object_manager.h"
#include "scene/scene_handles.h"
#include "scene/stand_layout.h"
#include "scene/visual.h"

namespace {

// Sums are made in 64 bits and narrowed here, so an extreme position wraps around instead of
// overflowing a signed addition.
int32_t Wrap(int64_t v) { return static_cast<int32_t>(v); }

const StandPositionDef* PositionEntry(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= StandPositionTable.size()) return nullptr;
    return &StandPositionTable[static_cast<size_t>(index)];
}

bool Skipping() { return SkipLevel >= kMaxSkipLevel; }

}  // namespace

CStand::CStand(int32_t imageIndex, int32_t positionIndex, int32_t offsetX, int32_t offsetY, int32_t viewDepth,
               int32_t slideKind, int32_t frames, int32_t colourEffect, int32_t value1, int32_t value2,
               int32_t value3)
    : CActionObject(0, 0), positionIndex_(positionIndex), offsetX_(offsetX), offsetY_(offsetY) {
    number = imageIndex;
    SetConstant(view, viewDepth);
    UpdateStandPriority();
    // Without a picture no fade or move is started.
    if (!LoadImage(colourEffect, value1, value2, value3)) return;
    StartFade(frames, 0, static_cast<int32_t>(DrawMode::Blend), 256);
    int32_t tx = 0, ty = 0;
    Target(tx, ty);
    const StandSlide slide = StandSlideOffset(slideKind, g_gameDef.ScreenWidth, g_gameDef.ScreenHeight);
    if (slide.slides) {
        // The stand begins displaced and moves to its proper place. Leave uses the same
        // displacement the other way round, as the goal.
        SetX(Wrap(int64_t{tx} + slide.dx));
        SetY(Wrap(int64_t{ty} + slide.dy));
        StartMove(frames, kEaseDecelerate, tx, ty);
    } else {
        SetX(tx);
        SetY(ty);
    }
    // Finishing comes after the starts above, so that a skipped entrance ends opaque and in place
    // within this call.
    if (Skipping()) {
        FinishFade();
        FinishMove();
    }
}

void CStand::Target(int32_t& tx, int32_t& ty) const {
    tx = offsetX_;
    ty = offsetY_;
    if (const StandPositionDef* entry = PositionEntry(positionIndex_)) {
        // A table x of 400 with an offset of 20 gives 420.
        tx = Wrap(int64_t{entry->x} + offsetX_);
        ty = Wrap(int64_t{entry->y} + offsetY_);
    }
}

void CStand::UpdateStandPriority() { priority = StandPriority(view.GetValue(), positionIndex_); }

void CStand::Move(int32_t offsetX, int32_t offsetY, int32_t frames, int32_t easing, bool queued) {
    // The offsets are stored at once even for a queued move, so a SetPosition made before it runs
    // already aims with the new ones.
    offsetX_ = offsetX;
    offsetY_ = offsetY;
    int32_t tx = 0, ty = 0;
    Target(tx, ty);
    if (queued) {
        RequestMove(frames, easing, tx, ty);
    } else {
        // An immediate move flushes the pending actions first, so that it starts from a settled
        // state.
        FlushActions();
        StartMove(frames, easing, tx, ty);
    }
}

void CStand::SetPosition(int32_t positionIndex, int32_t frames) {
    const StandPositionDef* entry = PositionEntry(positionIndex);
    // A stand placed by its offsets alone has no current entry and so cannot be moved to another.
    if (!PositionEntry(positionIndex_) || !entry) return;
    positionIndex_ = positionIndex;
    int32_t tx = 0, ty = 0;
    Target(tx, ty);
    StartMove(frames, kEaseDecelerate, tx, ty);
    if (Skipping()) FinishMove();
    // The order changes at once with the index, not when the move arrives.
    UpdateStandPriority();
    if (entry->flag != 0) KillWhenIdle();
}

void CStand::Leave(int32_t frames, int32_t slideKind) {
    StartFade(frames, 0, static_cast<int32_t>(DrawMode::Blend), 0);
    const StandSlide slide = StandSlideOffset(slideKind, g_gameDef.ScreenWidth, g_gameDef.ScreenHeight);
    if (slide.slides) {
        int32_t tx = 0, ty = 0;
        Target(tx, ty);
        StartMove(frames, kEaseDecelerate, Wrap(int64_t{tx} + slide.dx), Wrap(int64_t{ty} + slide.dy));
    }
    if (Skipping()) {
        FinishFade();
        FinishMove();
    }
    // Asked for last, once the fade and slide that the stand has to outlive are under way.
    KillWhenIdle();
}

CStand::Geometry CStand::TakeGeometry() const {
    return Geometry{image,        width,        height,        drawOffsetX,  drawOffsetY,
                    zoomCentreX,  zoomCentreY,  rotateCentreX, rotateCentreY};
}

// Surface, size, offsets and centres are exchanged together, because the base class draws and
// measures from these members and a mixture would misplace the picture.
void CStand::PutGeometry(const Geometry& g) {
    image = g.surface;
    width = g.width;
    height = g.height;
    drawOffsetX = g.offsetX;
    drawOffsetY = g.offsetY;
    zoomCentreX = g.zoomCentreX;
    zoomCentreY = g.zoomCentreY;
    rotateCentreX = g.rotateCentreX;
    rotateCentreY = g.rotateCentreY;
}

void CStand::ChangeImage(int32_t frames, int32_t imageIndex, int32_t colourEffect, int32_t value1, int32_t value2,
                         int32_t value3) {
    FinishFade();
    number = imageIndex;
    // The value is the weight of the old picture, from 256 down to 0.
    dissolve_.Init(frames, 256, 0);
    if (Skipping()) dissolve_.Finish();
    // Must be taken before LoadImage, which replaces the members it copies.
    old_ = TakeGeometry();
    if (!LoadImage(colourEffect, value1, value2, value3)) {
        EndDissolve();
        return;
    }
    new_ = TakeGeometry();
    // A change at once has nothing to blend.
    if (dissolve_.IsEnd()) EndDissolve();
}

// Lets go of the work surface and both saved pictures. The members already hold the new geometry,
// so drawing simply goes on with the base class.
void CStand::EndDissolve() {
    dissolve_.Finish();
    workPicture_.reset();
    old_ = Geometry{};
    new_ = Geometry{};
}

int32_t CStand::GetGroup() const {
    for (const CharImageGroup& g : CharImageGroups) {
        // Both ends of a group count as inside, and the first matching group wins.
        if (number >= g.first && number <= g.last) return g.character;
    }
    return -1;
}

bool CStand::IsActionRunning() { return CActionObject::IsActionRunning() || !dissolve_.IsEnd(); }

void CStand::Update() {
    CActionObject::Update();
    // The view depth can change from frame to frame, so the priority is found again after the base
    // class has advanced.
    UpdateStandPriority();
    if (dissolve_.IsEnd()) return;
    if (Skipping()) {
        dissolve_.Finish();
    } else {
        dissolve_.Next();
    }
    if (dissolve_.IsEnd()) EndDissolve();
}

void CStand::Draw(CSurface& target, int32_t x, int32_t y) {
    if (dissolve_.IsEnd()) {
        CActionObject::Draw(target, x, y);
        return;
    }
    Rect now, before;
    GetScreenBounds(now, x, y);
    // GetScreenBounds measures the current members, so the old geometry is put in for one call and
    // the new one put back before the early returns below.
    PutGeometry(old_);
    GetScreenBounds(before, x, y);
    PutGeometry(new_);
    // The area covering both pictures, clipped to the target: spans -20 to 300 and 10 to 340 give
    // 0 to 340.
    const Rect u{std::max({std::min(now.left, before.left), 0}), std::max({std::min(now.top, before.top), 0}),
                 std::min(std::max(now.right, before.right), target.GetWidth()),
                 std::min(std::max(now.bottom, before.bottom), target.GetHeight())};
    if (u.right <= u.left || u.bottom <= u.top) return;
    const int32_t w = u.right - u.left, h = u.bottom - u.top;
    // The surface is kept between frames and made again only when the area changes size, as it can
    // while the stand moves.
    if (!workPicture_ || workPicture_->GetWidth() != w || workPicture_->GetHeight() != h)
        workPicture_ = CreateSharedSurface(w, h, SurfaceKind::RenderTexture);
    if (!workPicture_) {
        CActionObject::Draw(target, x, y);
        return;
    }
    // The old picture over the background it covered, so that it fades out
    // over the new one.
    target.Blt(*workPicture_, 0, 0, u, DrawMode::Copy, 256);
    if (g_pObjectManager) {
        // The work surface has its origin at the corner of the area, so the shared layer offsets
        // are shifted for this one draw; they must be restored by the same amounts before anything
        // is drawn to the target.
        g_pObjectManager->layerOffsetX -= u.left;
        g_pObjectManager->layerOffsetY -= u.top;
    }
    PutGeometry(old_);
    CActionObject::Draw(*workPicture_, Wrap(int64_t{x} - u.left), Wrap(int64_t{y} - u.top));
    if (g_pObjectManager) {
        g_pObjectManager->layerOffsetX += u.left;
        g_pObjectManager->layerOffsetY += u.top;
    }
    PutGeometry(new_);
    CActionObject::Draw(target, x, y);
    // Halfway through, the value is 128 and old and new count equally.
    workPicture_->BltWhole(target, u.left, u.top, DrawMode::Blend, dissolve_.GetValue());
}

CStand* LiveStand(int32_t slot) {
    if (slot < 0 || slot >= kStandSlots) return nullptr;
    CObject* o = StandHandles[slot].Get();
    // A handle can still lead to an object that has been killed, so that case is refused too. The
    // cast relies on StandHandles holding nothing but stands.
    if (!o || o->IsDead()) return nullptr;
    return static_cast<CStand*>(o);
}

void FinishStandFades() {
    for (int32_t slot = 0; slot < kStandSlots; ++slot) {
        if (CStand* s = LiveStand(slot)) s->FinishFade();
    }
}

void RefreshStandImages() {
    const auto* visual = dynamic_cast<const CVisual*>(VisualHandle.Get());
    // Without bit 0x40000 in the event picture's effect the stands keep their own colours.
    if (!visual || (visual->GetColourEffect() & 0x40000) == 0) return;
    for (int32_t slot = 0; slot < kStandSlots; ++slot) {
        CStand* s = LiveStand(slot);
        if (!s) continue;
        // Comparing all four values first avoids rebuilding pictures that already match.
        if (s->GetColourEffect() != visual->GetColourEffect() || s->GetValue1() != visual->GetValue1() ||
            s->GetValue2() != visual->GetValue2() || s->GetValue3() != visual->GetValue3()) {
            // Effect 0 makes LoadImage take the event picture's effect, since the bit tested above
            // is set.
            s->LoadImage(0, 100, 100, 100);
        }
    }
}
