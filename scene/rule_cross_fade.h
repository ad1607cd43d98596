#pragma once
#include <cstdint>

#include "scene/cross_fade.h"

// Brings the new picture in over the still old one pixel by pixel in the
// order of a rule image.
class CRuleCrossFade : public CCrossFade {
public:
    // rule word: as CRuleFade's ("Rule01.fil" for 0; bits 16, 17 mirror,
    // bit 18 inverts).
    CRuleCrossFade(int32_t timeWord, int32_t ruleWord);

    void Draw(CSurface& target, int32_t offsetX, int32_t offsetY) override;
};
