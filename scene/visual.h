#pragma once
#include <cstdint>
#include <string>

#include "graphics/surface_manager.h"
#include "scene/action_object.h"
#include "scene/scene_handles.h"

// The full-screen event picture: a CG table entry of one or two images drawn
// with a colour effect, or a snapshot of the screen when the index is
// negative. It follows the scroll with its own parallax, zooms about the
// screen centre and follows the camera zoom weighted by its view depth.
class CVisual : public CActionObject {
public:
    // A missing image or an index past the table kills the visual at once.
    CVisual(int32_t cgIndex, int32_t colourEffect, int32_t value1, int32_t value2, int32_t value3);

    void Update() override;
    void Draw(CSurface& target, int32_t x, int32_t y) override;

    // One named image into the picture; the first sets its size. False, with
    // the visual killed, when it does not load.
    bool LoadImage(const std::string& name, int32_t x, int32_t y, bool overlay);
    // Whether the picture, placed as that scroll puts it, covers the screen.
    bool CoversScreen(int32_t scrollX, int32_t scrollY) const;

    int32_t GetColourEffect() const { return colourEffect_; }
    int32_t GetValue1() const { return value1_; }
    int32_t GetValue2() const { return value2_; }
    int32_t GetValue3() const { return value3_; }
    int32_t GetViewDepth() const { return viewDepth_; }

    // Set by the first update and by the screen-tone setters.
    uint8_t shown = 0;
    // Set only while a save thumbnail is rendered: the small "T_" picture
    // stands in for the full one.
    uint8_t thumbnailMode = 0;

private:
    // The stretched "T_" picture of the entry, or null when it is missing.
    SharedSurface ThumbnailPicture();
    void DrawRing(CSurface& target, CSurface& picture, int32_t px, int32_t py, uint32_t mode, int32_t param);

    int32_t colourEffect_;
    int32_t value1_, value2_, value3_;
    int32_t viewDepth_ = 100;  // percent
};

// The event picture on screen, or null while none lives.
inline CVisual* LiveVisual() { return dynamic_cast<CVisual*>(VisualHandle.Get()); }
