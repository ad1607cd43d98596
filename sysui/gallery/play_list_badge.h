#pragma once
#include <array>
#include <cstdint>

#include "scene/object.h"

// The number badge of a marked gallery entry: its place on the play list
// (1-based) over the entry's cell. Its number is the entry's list index; its
// y is measured down the whole list (the page y plus the rows scrolled past
// when it was marked), so that it follows the list as it scrolls and shows
// only while its entry is on the page.
class CPlayList : public CObject {
public:
    CPlayList(int32_t index, int32_t x, int32_t y, int32_t listNumber);

    void Update() override;
    void Draw(CSurface& target, int32_t offsetX, int32_t offsetY) override;
    void Close() override;
    void Show() override;
    void Hide() override;
    // The digits of the list number anew.
    void Refresh() override;

    int32_t ListNumber() const { return listNumber_; }
    void SetListNumber(int32_t n) { listNumber_ = n; }
    int32_t DigitCount() const { return digitCount_; }
    // The digits' patterns, left to right; -1 for a digit the sheet lacks.
    int32_t DigitPattern(int32_t i) const { return digits_[static_cast<size_t>(i)]; }
    // The width the digits after the first take, centred on the badge.
    int32_t CentringWidth() const { return centring_; }

private:
    int32_t listNumber_ = 0;
    int32_t badge_ = -1;
    std::array<int32_t, 8> digits_{};
    int32_t digitCount_ = 0;
    int32_t centring_ = 0;
};
