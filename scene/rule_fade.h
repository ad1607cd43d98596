#pragma once
#include <cstdint>

#include "scene/object.h"

// Reveals or hides the captured screen pixel by pixel in the order of a rule
// image, through black or white. Modes are FadeMode 0 to 3.
class CRuleFade : public CObject {
public:
    // rule word: the rule number in the low 16 bits ("Rule01.fil" for 0),
    // bit 16 mirrors it left-right, bit 17 top-bottom, bit 18 inverts it.
    CRuleFade(int32_t timeWord, int32_t mode, int32_t ruleWord);
    // The out modes leave the screen filled with their colour.
    ~CRuleFade() override;

    void Update() override;
    void Draw(CSurface& target, int32_t offsetX, int32_t offsetY) override;

private:
    int32_t mode_;
};
