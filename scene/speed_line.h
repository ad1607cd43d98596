#pragma once
#include <cstdint>
#include <memory>

#include "scene/object.h"

class CAnime;

// One streak of the speed lines: it enters through the screen edge it comes
// from, flies along its angle and dies once it has left the screen. Made
// only by CSpeedLineManager, which hands it its parameters every frame.
class CSpeedLine : public CObject {
public:
    // angle in 65,536ths of a turn (any value; reduced to one turn), speed
    // in pixels per frame, alpha in 256ths.
    CSpeedLine(int32_t height, std::shared_ptr<CAnime> set, int32_t angle, int32_t speed, int32_t width,
               int32_t alpha, int32_t red, int32_t green, int32_t blue);

    void Update() override;
    void Draw(CSurface& target, int32_t offsetX, int32_t offsetY) override;

    void SetParameters(int32_t angle, int32_t speed, int32_t width, int32_t height, int32_t alpha, int32_t red,
                       int32_t green, int32_t blue);

    static constexpr int32_t kPriority = 103002;

    // Position in 256ths of a pixel in x and y.
    int32_t angle_ = 0;  // 0 to 65,535
    int32_t speed_ = 0, width_ = 0, height_ = 0, alpha_ = 0;
    int32_t red_ = 0, green_ = 0, blue_ = 0;
    int32_t scaleX_ = 0, scaleY_ = 0;

private:
    std::shared_ptr<CAnime> set_;
};

// An angle of any value as one within a turn, 0 to 65,535.
int32_t WrapLineAngle(int32_t angle);
