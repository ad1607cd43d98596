#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "graphics/pixel32.h"
#include "graphics/rect.h"
#include "scene/object.h"

class CAnime;

// The loading animation: a row of the system sprite sheet played in the
// bottom-right corner of a screen cleared to the ground colour, by the
// loading thread while the main thread loads.
//
// Everything it shows is taken from the sheet when it is made, on the main
// thread: the row's frames, and each picture they name drawn once over the
// ground. After that it reads nothing the main thread owns, so the loading
// thread plays and draws it alone; it is never handed to the object manager.
class CLoading final : public CObject {
public:
    // Without a sheet, or for a row the sheet lacks, only the ground is
    // drawn.
    CLoading(CAnime* sheet, int32_t row, int32_t screenWidth, int32_t screenHeight, Pixel32 ground);

    // One tick of the row, looping.
    void Update() override;
    // Onto a memory surface of the screen's size: the ground, and the cell
    // with its bottom-right corner on the screen's; the offsets are not
    // applied.
    void Draw(CSurface& target, int32_t offsetX, int32_t offsetY) override;

    // The pictures kept of a row's patterns stop at this many screens of
    // pixels; frames naming a pattern past them show the ground alone.
    static constexpr int64_t kMaxCellScreens = 8;

private:
    // One pattern of the row as it lands on the screen: the part of the
    // pattern's cell inside the screen, drawn over the ground.
    struct Cell {
        int32_t pattern = -1;
        Rect place;
        std::vector<Pixel32> pixels;
    };
    struct Frame {
        int64_t ticks = 0;
        int32_t pattern = -1;
        int32_t cell = -1;
    };

    // The cell of a pattern, drawn the first time it is asked for while the
    // budget of pixels lasts; -1 for none.
    int32_t CellOfPattern(CAnime& sheet, int32_t pattern, int64_t& budget);
    void Show(size_t frame);

    std::vector<Cell> cells_;
    std::map<int32_t, int32_t> cellOfPattern_;
    std::vector<Frame> frames_;
    // The row's length in ticks; the play time is patternTime and the
    // pattern shown is cell, as for every object.
    int64_t length_ = 0;
    int32_t shown_ = -1;  // into cells_
    Pixel32 ground_;
};
