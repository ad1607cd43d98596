#pragma once
#include <cstdint>

#include "scene/object.h"

// The speaker's face beside the message: the face picture of a character
// picture entry (its number), over the layout's face frame cell. A face
// whose picture cannot be loaded kills itself and is never shown.
class CFace : public CObject {
public:
    explicit CFace(int32_t picture);

    void Update() override;
    void Draw(CSurface& target, int32_t offsetX, int32_t offsetY) override;
    void Show() override;
    void Hide() override;
    void Close() override;

    static int32_t FadeFrames();

private:
    int32_t frameCell_ = -1;
    int32_t frameTime_ = 0;
};
