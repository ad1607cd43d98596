#pragma once
#include <cstdint>

#include "core/counter.h"
#include "graphics/surface_manager.h"
#include "scene/action_object.h"

// A standing character: one picture variant of a character (an entry of the
// character image table) built from a pattern of its sprite set into a
// picture of its own, placed at an entry of the stand position table plus an
// offset, ordered by its view depth, tinted like the event picture, sliding in
// and out and cross-dissolving to another variant. The object's number is the
// picture index, its position index is the slot it stands in.
class CStand : public CActionObject {
public:
    // Fades in over frames (at once for 0), sliding in from a kind 1 to 8.
    // A missing sprite set or a picture index outside the table kills it.
    CStand(int32_t imageIndex, int32_t positionIndex, int32_t offsetX, int32_t offsetY, int32_t viewDepth,
           int32_t slideKind, int32_t frames, int32_t colourEffect, int32_t value1, int32_t value2, int32_t value3);

    void Update() override;
    void Draw(CSurface& target, int32_t x, int32_t y) override;
    // The channels, or the cross-dissolve.
    bool IsActionRunning() override;

    // (Re)builds the picture; an effect of 0 keeps the stand's own or takes
    // the event picture's when that asks the stands to follow it. False, with
    // the stand killed, when the sprite set or the picture entry is missing.
    bool LoadImage(int32_t colourEffect, int32_t value1, int32_t value2, int32_t value3);
    // To the slot's table position plus the new offsets (the offsets alone
    // without a table entry).
    void Move(int32_t offsetX, int32_t offsetY, int32_t frames, int32_t easing, bool queued);
    // To another table entry, decelerating; nothing unless both entries
    // exist. An entry marked as a leaving position removes the stand once
    // its move ends.
    void SetPosition(int32_t positionIndex, int32_t frames);
    // Fades out (sliding away for a kind 1 to 8), then kills itself.
    void Leave(int32_t frames, int32_t slideKind);
    // Cross-dissolves to another picture variant over frames. The new
    // picture keeps the stand's colour effect (or takes the event picture's)
    // unless an effect is given.
    void ChangeImage(int32_t frames, int32_t imageIndex, int32_t colourEffect = 0, int32_t value1 = 100,
                     int32_t value2 = 100, int32_t value3 = 100);
    // The character whose picture group holds the stand's picture; -1 none.
    int32_t GetGroup() const;

    int32_t GetPositionIndex() const { return positionIndex_; }
    int32_t GetOffsetX() const { return offsetX_; }
    int32_t GetOffsetY() const { return offsetY_; }
    int32_t GetColourEffect() const { return colourEffect_; }
    int32_t GetValue1() const { return value1_; }
    int32_t GetValue2() const { return value2_; }
    int32_t GetValue3() const { return value3_; }
    bool IsDissolving() const { return !dissolve_.IsEnd(); }
    int32_t GetDissolve() const { return dissolve_.GetValue(); }

private:
    // What the action object draws the picture with.
    struct Geometry {
        SharedSurface surface;
        int32_t width = 0, height = 0;
        int32_t offsetX = 0, offsetY = 0;
        int32_t zoomCentreX = 0, zoomCentreY = 0;
        int32_t rotateCentreX = 0, rotateCentreY = 0;
    };
    Geometry TakeGeometry() const;
    void PutGeometry(const Geometry& g);
    void EndDissolve();
    // The table position plus the offsets, or the offsets alone.
    void Target(int32_t& tx, int32_t& ty) const;
    void UpdateStandPriority();

    // The sprite set stays loaded while the stand lives, for its next
    // picture.
    std::shared_ptr<CAnime> set_;
    SharedSurface workPicture_;
    CCounter dissolve_;
    int32_t colourEffect_ = 0;
    int32_t value1_ = 0, value2_ = 0, value3_ = 0;
    int32_t positionIndex_ = -1;
    int32_t offsetX_ = 0, offsetY_ = 0;
    Geometry old_, new_;
};

// The live stand of slot n; null for none and for a slot outside 0..99.
CStand* LiveStand(int32_t slot);

// Before an out transition: every stand's fade at its end, so that the
// capture shows the stands as they will stand.
void FinishStandFades();
// Every stand whose picture follows the event picture's colour effect and
// no longer matches it is built again.
void RefreshStandImages();
