#pragma once
#include <cstdint>

#include "sysui/bars/bar.h"

// The banner that names the open menu or gallery list at the top edge: its
// number is the title (0 save, 1 load, 2 config, 3 pictures, 4 music,
// 5 scenes, 6 events, 7 characters), its row GameDefinition.TitleBarRows of
// it, which may animate. It descends as it fades in, and once closed rises
// away and goes. It stands at the screen's top whatever the scroll or shake.
class CTitleBar : public CBar {
public:
    static constexpr int32_t kTitles = 8;

    explicit CTitleBar(int32_t title);

    void Update() override;
    void Draw(CSurface& target, int32_t offsetX, int32_t offsetY) override;
    void Close() override;

    // The row of a title; -1 for a number without one.
    static int32_t RowOf(int32_t title);
};
