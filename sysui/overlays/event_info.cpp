/*
 * Builds a text balloon once, in the constructor, and afterwards just draws the result. The
 * constructor measures temporary text blocks, fits the rectangle to them and to the screen, has
 * the base class build the frame, and renders the texts into one surface. Draw lays the separators
 * and that surface over the frame, using the state and counter that the base class steps.
 * ShowEventInfo stores the balloon in the help chip's handle, so a chip and a balloon replace each
 * other.
 */
#include "sysui/overlays/event_info.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/definition_tables.h"
#include "core/game_definition.h"
#include "graphics/draw.h"
#include "graphics/draw_mode.h"
#include "graphics/image_limits.h"
#include "graphics/surface.h"
#include "graphics/surface_kind.h"
#include "platform/text_encoding.h"
#include "scene/object_manager.h"
#include "sysui/system_ui.h"
#include "text/string_object.h"
#include "text/text_kind.h"

namespace {

// The balloon keeps this far from the screen's edges and its texts this far
// from its own.
constexpr int64_t kScreenMargin = 10;
constexpr int32_t kInitialHeight = 10;
constexpr int32_t kTitleTop = 5;
// Each further text stands this far below the one before; its separator
// half-way between.
constexpr int32_t kTextGap = 8;
constexpr int32_t kSeparatorGap = 4;

int32_t Clamp32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

bool InEventTable(int32_t event) { return event >= 0 && static_cast<size_t>(event) < EventTable.size(); }

// Packs the low byte of each component as 0xRRGGBB, so 255, 128, 0 becomes 0xFF8000. The info
// table may be shorter than EventTable; an event without a row there gets white.
Pixel32 CastColour(int32_t event) {
    if (static_cast<size_t>(event) >= EventInfoTable.size()) return 0xFFFFFF;
    const EventInfoDef& info = EventInfoTable[static_cast<size_t>(event)];
    return static_cast<Pixel32>((info.red & 0xFF) << 16 | (info.green & 0xFF) << 8 | (info.blue & 0xFF));
}

}  // namespace

std::string CEventInfo::CastLine(int32_t event) {
    if (!InEventTable(event)) return {};
    std::string line;
    if (static_cast<size_t>(event) < EventInfoTable.size()) line = EventInfoTable[static_cast<size_t>(event)].text;
    // The names are gathered first so that the brackets are added only when there is at least one
    // name to put in them.
    std::vector<const std::string*> names;
    for (const int32_t c : EventTable[static_cast<size_t>(event)].characters) {
        if (c < 0 || static_cast<size_t>(c) >= CharacterTable.size()) break;
        names.push_back(&CharacterTable[static_cast<size_t>(c)].name);
    }
    if (names.empty()) return line;
    line += platform::Utf8ToCp932("（");
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0) line += platform::Utf8ToCp932("，");
        line += *names[i];
    }
    line += platform::Utf8ToCp932("）");
    return line;
}

CEventInfo::CEventInfo(int32_t event, int32_t anchorX, int32_t anchorY, bool above) {
    number = event;
    if (!InEventTable(event)) {
        Kill();
        return;
    }
    const EventDef& def = EventTable[static_cast<size_t>(event)];
    const int64_t screenW = g_gameDef.ScreenWidth, screenH = g_gameDef.ScreenHeight;
    const int64_t balloonW = g_gameDef.EventInfoWidth;
    // The left margin is applied first and the right one after it. On an 800 pixel screen a 300
    // pixel balloon anchored at 700 starts as 550 to 850 and is moved to 490 to 790. A balloon too
    // wide for both margins keeps the right one.
    int64_t l = std::max(int64_t{anchorX} - balloonW / 2, kScreenMargin);
    int64_t r = l + balloonW;
    if (r > screenW - kScreenMargin) {
        l = screenW - balloonW - kScreenMargin;
        r = screenW - kScreenMargin;
    }
    left_ = Clamp32(l);
    right_ = Clamp32(r);
    width = Clamp32(r - l);

    // The texts are laid out only to be drawn into the balloon's picture.
    struct Line {
        std::unique_ptr<CString> text;
        int32_t height = 0;
    };
    std::vector<Line> lines;
    const auto add = [&](const std::string& text, Pixel32 colour) {
        auto block = std::make_unique<CString>(TextKind::EventInfo, text, 0, 0, std::max(0, width), colour, -1,
                                               nullptr);
        const int32_t h = block->GetTextBottom();
        lines.push_back({std::move(block), h});
    };
    add(def.texts[0], static_cast<Pixel32>(UIColors[12]));
    add(CastLine(event), CastColour(event));
    if (!def.texts[1].empty()) add(def.texts[1], static_cast<Pixel32>(UIColors[13]));
    if (!def.texts[2].empty()) add(def.texts[2], static_cast<Pixel32>(UIColors[14]));
    // With heights of 20, 16 and 16 the total is 10 + 20 + 24 + 24 = 78. The drawing below starts
    // at 5 and ends at 73, which leaves 5 pixels free at the bottom as well.
    int64_t total = kInitialHeight + lines[0].height;
    for (size_t i = 1; i < lines.size(); ++i) total += lines[i].height + kTextGap;

    // When the balloon stands above the point, its bottom edge is on the anchor; otherwise its top
    // edge is. The margins may then move it over the point.
    int64_t t = std::max(above ? int64_t{anchorY} - total : int64_t{anchorY}, kScreenMargin);
    int64_t b = t + total;
    if (b > screenH - kScreenMargin) {
        t = screenH - total - kScreenMargin;
        b = screenH - kScreenMargin;
    }
    top_ = Clamp32(t);
    bottom_ = Clamp32(b);
    height = Clamp32(b - t);
    // The base class draws the frame around x and y as the centre, and BuildFrame reads width and
    // height, so all four are set before it is called.
    x = Clamp32((l + r) / 2);
    y = Clamp32((t + b) / 2);
    BuildFrame();

    // Leaving here or at the next test keeps every separator at -1 and the text surface empty, so
    // Draw shows the bare frame.
    if (!IsImageSizeAllowed(width, height)) return;
    texts_ = CreateSharedSurface(width, height, SurfaceKind::RenderTexture);
    if (!texts_) return;
    if (g_pDraw) g_pDraw->BeginScene();
    texts_->Clear(0);
    lines[0].text->DrawGlyphsTo(*texts_, 0, kTitleTop);
    int32_t at = lines[0].height + kTitleTop;
    separators_[0] = at + kSeparatorGap;
    // There are at most four lines, so the index i - 1 stays within the three separators. With a
    // title 20 high the first separator is at 29 and the cast line at 33.
    for (size_t i = 1; i < lines.size(); ++i) {
        if (i > 1) separators_[i - 1] = at + kSeparatorGap;
        lines[i].text->DrawGlyphsTo(*texts_, 0, at + kTextGap);
        at += lines[i].height + kTextGap;
    }
    if (g_pDraw) g_pDraw->EndScene();
}

void CEventInfo::Draw(CSurface& target, int32_t offsetX, int32_t offsetY) {
    DrawFrame(target, offsetX, offsetY);
    // The texts and separators keep their final place while the frame zooms; in states 3 and 6
    // they just fade with its opacity.
    if (state != 2 && state != 3 && state != 6) return;
    const uint32_t mode = state == 2 ? DrawMode::Copy : DrawMode::Blend;
    const int32_t param = state == 2 ? 256 : Opacity();
    const int32_t l = left_ + offsetX, t = top_ + offsetY;
    // An engraved line: a dark groove with a light line in it.
    for (const int32_t s : separators_) {
        if (s < 0) continue;
        target.FillRect(l + 7, t + s - 1, l + width - 6, t + s + 2, 0xFF000000, mode, param);
        target.HLine(l + 8, l + width - 8, t + s, 0xFF000000 | static_cast<Pixel32>(UIColors[15]), mode, param);
    }
    if (texts_) texts_->AlphaBltWhole(target, l, t, mode, param);
}

void ShowEventInfo(int32_t event, int32_t anchorX, int32_t anchorY, bool above) {
    // The old chip has to be closed before its handle is overwritten below, or nothing here could
    // reach it any more.
    CloseHelpChip();
    if (!g_pObjectManager) return;
    g_systemUi.HelpChipHandle = g_pObjectManager->Add(new CEventInfo(event, anchorX, anchorY, above));
}
