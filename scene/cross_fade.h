#pragma once
#include <cstdint>

#include "graphics/surface_manager.h"
#include "scene/object.h"

// Turns the scene as it was before the script's latest changes (the old
// picture, in image, seen through the view saved when the last picture was
// shown) into the scene after them (the new picture). This class zooms and
// turns the old picture away while it darkens and brings the new one in
// from its own zoom and angle with rising opacity; the kinds derived from it
// keep the old picture still and bring the new one in their own way. Cross
// transitions leave no fill.
class CCrossFade : public CObject {
public:
    // Angles in degrees, zooms in percent; each picture zooms and turns about
    // its own centre.
    CCrossFade(int32_t timeWord, int32_t newAngleDegrees, int32_t newZoomXPercent, int32_t newZoomYPercent,
               int32_t newCentreX, int32_t newCentreY, int32_t oldAngleDegrees, int32_t oldZoomXPercent,
               int32_t oldZoomYPercent, int32_t oldCentreX, int32_t oldCentreY, uint8_t skippable);
    ~CCrossFade() override;

    void Update() override;
    void Draw(CSurface& target, int32_t offsetX, int32_t offsetY) override;

    // The scene after the change.
    CSurface* NewPicture() const { return newPicture_.get(); }

protected:
    // The derived kinds: always skippable, both pictures unzoomed.
    explicit CCrossFade(int32_t timeWord);
    // At the counter's end the new picture alone, and the end state: true
    // when the frame is drawn so.
    bool DrawEnd(CSurface& target, int32_t offsetX, int32_t offsetY);

    SharedSurface newPicture_;

private:
    struct View {
        int32_t angle;  // 65,536ths of a turn
        int32_t zoomX, zoomY;  // 256 = 100 %
        int32_t centreX, centreY;
    };

    // The old picture through the saved view, then the scene's pending
    // objects committed and its killed ones deleted, then the new picture.
    void CaptureScreens();
    void DrawPicture(CSurface& picture, CSurface& target, int32_t offsetX, int32_t offsetY, int32_t angle,
                     int32_t zoomX, int32_t zoomY, const View& view, uint32_t mode, int32_t param);

    View new_{};
    View old_{};
    uint8_t skippable_;
};
