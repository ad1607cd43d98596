/*
 * Opens, moves and closes a small framed text beside another object. The constructor measures the
 * text, Place turns that size and the anchor into a rectangle, and BuildFrame renders the frame
 * for it once. Update steps the opening or closing through StepOpening and then shifts chip and
 * text by however far the anchor has moved. Close merely starts the counter running back; the chip
 * is killed when it reaches its start. The text is a separate object in the manager, so Close,
 * Refresh and Kill each pass the call on to it.
 */
#include "sysui/overlays/help_chip.h"

#include <algorithm>
#include <array>

#include "app/main.h"
#include "app/system_resources.h"
#include "core/definition_tables.h"
#include "core/game_definition.h"
#include "core/setting_id.h"
#include "core/system_button_table.h"
#include "core/user_settings.h"
#include "graphics/draw.h"
#include "graphics/draw_mode.h"
#include "graphics/image_limits.h"
#include "graphics/surface.h"
#include "graphics/surface_kind.h"
#include "scene/anime.h"
#include "scene/object_manager.h"
#include "sysui/system_ui.h"
#include "text/string_object.h"
#include "text/text_kind.h"

namespace {

// Where the chip's centre goes along each axis, and which axis stays on the
// screen: a row per HelpChipPlacement.
enum class Across { AnchorCentre, LeftOf, RightOf, LeftAligned, RightAligned };
enum class Along { Above, Below, Middle };
// The first kind also needs the caller's clamp flag; the second applies regardless of it.
enum class Keep { SidewaysWithClamp, UpAndDown };
struct PlacementRow {
    Across across;
    Along along;
    Keep keep;
};
// Place indexes this with the placement number, so the rows must keep the order of the
// HelpChipPlacement values.
constexpr std::array<PlacementRow, 8> kPlacements = {{
    {Across::AnchorCentre, Along::Above, Keep::SidewaysWithClamp},
    {Across::AnchorCentre, Along::Below, Keep::SidewaysWithClamp},
    {Across::LeftOf, Along::Middle, Keep::UpAndDown},
    {Across::RightOf, Along::Middle, Keep::UpAndDown},
    {Across::LeftAligned, Along::Above, Keep::UpAndDown},
    {Across::LeftAligned, Along::Below, Keep::UpAndDown},
    {Across::RightAligned, Along::Above, Keep::UpAndDown},
    {Across::RightAligned, Along::Below, Keep::UpAndDown},
}};

// The gap between the button and the chip, and the chip and the screen's
// edge.
constexpr int64_t kGap = 2;
constexpr int64_t kScreenMargin = 8;
// The text's place inside the frame, and the frame's room around it.
constexpr int32_t kTextLeft = 8, kTextTop = 4;
constexpr int32_t kTextRoomX = 16, kTextRoomY = 8;
// The opening zooms from 288 / 256 of the size down to it.
constexpr int32_t kOpeningZoom = 288, kFullZoom = 256;

int32_t Clamp32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// The defaults stand for a missing piece: a pattern of -1 is not drawn, and a size of 0 makes
// Repeat do nothing and adds nothing to the frame's measurements.
struct Piece {
    int32_t pattern = -1;
    int32_t w = 0, h = 0;
};

Piece PieceOf(HelpChipPiece which) {
    Piece p;
    const CAnime* sheet = g_systemSprite.get();
    const int32_t row = g_gameDef.HelpChipFrameRows[static_cast<size_t>(which)];
    if (!sheet || row < 0) return p;
    p.pattern = sheet->GetFramePattern(0, row);
    if (p.pattern < 0) return p;
    p.w = sheet->GetPatternWidth(p.pattern);
    p.h = sheet->GetPatternHeight(p.pattern);
    return p;
}

// A piece repeated from `from` while it starts before `limit`; a piece of
// no size along the way is not repeated at all.
template <class DrawAt>
void Repeat(int32_t from, int32_t limit, int32_t step, DrawAt draw) {
    // A step of 0 would never reach the limit.
    if (step <= 0) return;
    // The 64-bit position cannot overflow when a step passes a limit near the top of the 32-bit
    // range. From 8 to 30 in steps of 10 it draws at 8, 18 and 28.
    for (int64_t at = from; at < limit; at += step) draw(static_cast<int32_t>(at));
}

}  // namespace

// A fade speed of 0 gives 16 steps and 24 gives 4; fast settings that would give none are raised
// to 1.
int32_t CHelpChip::OpeningSteps() { return std::max(1, (32 - g_settings[SettingId::MenuFadeSpeed]) * 8 / 16); }

CHelpChip::CHelpChip() {
    state = 3;
    uiCounter.InitDecelerate(OpeningSteps(), 0, OpeningSteps());
}

CHelpChip::CHelpChip(CObject* anchor, std::string_view text, int32_t placement, bool clamp) : CHelpChip() {
    priority = 105023;
    if (anchor) {
        link = anchor;
        // The anchor's position as last seen; Update moves the chip by the difference from it.
        extraValue = anchor->GetX();
        extraValue2 = anchor->GetY();
    }
    // The text is created at 0, 0 because its size must be known before the chip can be placed; it
    // is moved inside the frame afterwards.
    auto* line = new CString(TextKind::HelpChip, text, 0, 0, g_gameDef.ScreenWidth,
                             static_cast<Pixel32>(UIColors[5]), -1, nullptr);
    const CTextLayout& l = line->GetLayout();
    Place(line->width - l.extraWidth + kTextRoomX, line->height - l.extraHeight + kTextRoomY, placement, clamp);
    line->SetPos(left_ + kTextLeft, top_ + kTextTop);
    if (g_pObjectManager) {
        text_ = g_pObjectManager->Add(line);
    } else {
        // Without a manager nobody takes the text over, so it is freed here and Text() finds
        // nothing.
        delete line;
    }
    BuildFrame();
}

// The cast holds because the constructor stores nothing but a CString in this handle.
CString* CHelpChip::Text() { return static_cast<CString*>(text_.Get()); }

void CHelpChip::Place(int32_t w, int32_t h, int32_t placement, bool clamp) {
    CObject* anchor = link.Get();
    // The hit offsets lead from the anchor's position to the top-left corner of its area. Without
    // an anchor the area is an empty one at 0, 0.
    const int64_t ax = anchor ? int64_t{anchor->GetX()} + anchor->GetHitLeft() : 0;
    const int64_t ay = anchor ? int64_t{anchor->GetY()} + anchor->GetHitTop() : 0;
    const int64_t aw = anchor ? anchor->GetWidth() : 0, ah = anchor ? anchor->GetHeight() : 0;
    int64_t cx = ax, cy = ay;
    bool keepSideways = false, keepUpAndDown = false;
    if (placement >= 0 && placement < static_cast<int32_t>(kPlacements.size())) {
        const PlacementRow& row = kPlacements[static_cast<size_t>(placement)];
        // Each case yields a centre. For RightOf, an anchor at 100 that is 40 wide and a chip 60
        // wide give 100 + 40 + 2 + 30 = 172, so the chip runs from 142 to 202.
        switch (row.across) {
            case Across::AnchorCentre: cx = ax + aw / 2; break;
            case Across::LeftOf: cx = ax - kGap - w / 2; break;
            case Across::RightOf: cx = ax + aw + kGap + w / 2; break;
            case Across::LeftAligned: cx = ax + w / 2; break;
            case Across::RightAligned: cx = ax + aw - w / 2; break;
        }
        switch (row.along) {
            case Along::Above: cy = ay - kGap - h / 2; break;
            case Along::Below: cy = ay + ah + kGap + h / 2; break;
            case Along::Middle: cy = ay + ah / 2; break;
        }
        keepSideways = row.keep == Keep::SidewaysWithClamp && clamp;
        keepUpAndDown = row.keep == Keep::UpAndDown;
    }
    const int64_t screenW = g_gameDef.ScreenWidth, screenH = g_gameDef.ScreenHeight;
    int64_t l = cx - w / 2;
    // The far edge is tested last and wins, so a chip too big for the screen sticks out on the
    // left. On an 800 pixel screen a 100 pixel chip starting at 720 is moved to 692 to 792.
    if (keepSideways && l < kScreenMargin) l = kScreenMargin;
    int64_t r = l + w;
    if (keepSideways && r > screenW - kScreenMargin) {
        r = screenW - kScreenMargin;
        l = r - w;
    }
    int64_t t = cy - h / 2;
    // The same correction on the other axis; here a chip that is too tall sticks out at the top.
    if (keepUpAndDown && t < kScreenMargin) t = kScreenMargin;
    int64_t b = t + h;
    if (keepUpAndDown && b > screenH - kScreenMargin) {
        b = screenH - kScreenMargin;
        t = b - h;
    }
    left_ = Clamp32(l);
    top_ = Clamp32(t);
    right_ = Clamp32(r);
    bottom_ = Clamp32(b);
    width = Clamp32(r - l);
    height = Clamp32(b - t);
    // The position is the chip's centre, which DrawFrame counts on for zooming around it.
    x = Clamp32((l + r) / 2);
    y = Clamp32((t + b) / 2);
}

// The corners once, the edges repeated between them, the centre repeated
// over the middle rows; the surface may run a little past the chip's size
// so that the right and bottom pieces end on its edges.
void CHelpChip::BuildFrame() {
    using P = HelpChipPiece;
    const Piece tl = PieceOf(P::TopLeft), top = PieceOf(P::Top), tr = PieceOf(P::TopRight);
    const Piece left = PieceOf(P::Left), centre = PieceOf(P::Centre), right = PieceOf(P::Right);
    const Piece bl = PieceOf(P::BottomLeft), bottom = PieceOf(P::Bottom), br = PieceOf(P::BottomRight);
    // This starts the right corner one top piece before the chip's width. With a width of 100, a
    // top piece of 8 and corners of 16, the surface is 108 wide, the top pieces start at 16, 24
    // and so on to 96, and the corner covers 92 to 108.
    const int64_t sw = int64_t{width} + tr.w - top.w, sh = int64_t{height} + bl.h - left.h;
    // Dropped first, so that a build that fails leaves no frame of an earlier size; DrawFrame then
    // draws nothing.
    frame_.reset();
    CAnime* sheet = g_systemSprite.get();
    // The 64-bit sizes are checked before they are narrowed for the surface.
    if (!sheet || !IsImageSizeAllowed(sw, sh)) return;
    frame_ = CreateSharedSurface(static_cast<int32_t>(sw), static_cast<int32_t>(sh), SurfaceKind::RenderTexture);
    if (!frame_) return;
    CSurface& s = *frame_;
    const auto w = static_cast<int32_t>(sw), h = static_cast<int32_t>(sh);
    if (g_pDraw) g_pDraw->BeginScene();
    s.Clear(0);
    const auto put = [&](const Piece& p, int32_t px, int32_t py) {
        if (p.pattern >= 0) sheet->DrawPatternPlain(p.pattern, s, px, py, DrawMode::Copy, 256);
    };
    put(tl, 0, 0);
    Repeat(tl.w, width, top.w, [&](int32_t at) { put(top, at, 0); });
    // Drawn after the top pieces because it has to cover the last of them; the right pieces of the
    // rows and the bottom right corner follow their neighbours for the same reason.
    put(tr, w - tr.w, 0);
    if (top.h < height) {
        Repeat(top.h, height, centre.h, [&](int32_t row) {
            put(left, 0, row);
            Repeat(left.w, width, centre.w, [&](int32_t at) { put(centre, at, row); });
            put(right, w - right.w, row);
        });
    }
    put(bl, 0, h - bl.h);
    Repeat(bl.w, width, bottom.w, [&](int32_t at) { put(bottom, at, h - bottom.h); });
    put(br, w - br.w, h - br.h);
    if (g_pDraw) g_pDraw->EndScene();
}

// Moves nothing but the text; Update shifts the chip's own position and edges itself.
void CHelpChip::MoveBy(int32_t dx, int32_t dy) {
    if (CString* text = Text()) text->SetPos(Clamp32(int64_t{text->x} + dx), Clamp32(int64_t{text->y} + dy));
}

bool CHelpChip::StepOpening() {
    if (state == 3) {
        uiCounter.Next();
        if (uiCounter.IsEnd()) state = 2;
    } else if (state == 6) {
        // Close leaves the counter alone, so a chip closed while still opening shrinks back from
        // the step it had reached.
        uiCounter.Prev();
        if (uiCounter.IsStart()) {
            Kill();
            return false;
        }
    }
    return true;
}

void CHelpChip::Update() {
    // The chip has been killed in this call, so nothing more is done with it.
    if (!StepOpening()) return;
    CObject* anchor = link.Get();
    if (!anchor) return;
    const int32_t ax = anchor->GetX(), ay = anchor->GetY();
    const int32_t dx = Clamp32(int64_t{ax} - extraValue), dy = Clamp32(int64_t{ay} - extraValue2);
    // The stored position needs no update when the anchor has not moved.
    if (dx == 0 && dy == 0) return;
    MoveBy(dx, dy);
    x = Clamp32(int64_t{x} + dx);
    y = Clamp32(int64_t{y} + dy);
    left_ = Clamp32(int64_t{left_} + dx);
    right_ = Clamp32(int64_t{right_} + dx);
    top_ = Clamp32(int64_t{top_} + dy);
    bottom_ = Clamp32(int64_t{bottom_} + dy);
    extraValue = ax;
    extraValue2 = ay;
}

void CHelpChip::DrawFrame(CSurface& target, int32_t offsetX, int32_t offsetY) {
    if (!frame_) return;
    const int64_t px = int64_t{x} + offsetX, py = int64_t{y} + offsetY;
    if (state == 2) {
        frame_->AlphaBltWhole(target, Clamp32(px - width / 2), Clamp32(py - height / 2), DrawMode::Copy, 256);
        return;
    }
    if (state != 3 && state != 6) return;
    const int64_t z = uiCounter.Interpolate(kOpeningZoom, kFullZoom);
    // Half of the zoomed size: a width of 100 gives 56 at zoom 288 and 50 at 256.
    const int64_t halfW = z * width / 512, halfH = z * height / 512;
    // What the surface has beyond the chip's size is added unscaled at the right and bottom. With
    // a chip 100 wide and a surface of 108, the first step spans from 56 left of the centre to 64
    // right of it.
    const Rect to{Clamp32(px - halfW), Clamp32(py - halfH), Clamp32(frame_->GetWidth() + halfW + px - width),
                  Clamp32(frame_->GetHeight() + halfH + py - height)};
    const Rect from{0, 0, frame_->GetWidth(), frame_->GetHeight()};
    frame_->AlphaBltStretch(target, to, from, DrawMode::Blend, Opacity());
}

void CHelpChip::Draw(CSurface& target, int32_t offsetX, int32_t offsetY) { DrawFrame(target, offsetX, offsetY); }

void CHelpChip::Close() {
    state = 6;
    if (CString* text = Text()) text->Close();
}

void CHelpChip::Refresh() {
    if (CString* text = Text()) text->Refresh();
}

void CHelpChip::Kill() {
    // The text is not a child of the chip, so it has to be killed explicitly.
    if (CObject* text = text_.Get()) text->Kill();
    CObject::Kill();
}

void ShowHelpChip(std::string_view text, CObject* anchor, int32_t placement, bool clamp) {
    // Comes before the tests, so moving to a button without a text still closes the previous chip.
    CloseHelpChip();
    if (g_settings[SettingId::HelpChips] == 0 || text.empty() || !g_pObjectManager) return;
    g_systemUi.HelpChipHandle = g_pObjectManager->Add(new CHelpChip(anchor, text, placement, clamp));
}

void CloseHelpChip() {
    if (CObject* chip = g_systemUi.HelpChipHandle.Get()) chip->Close();
    // The handle is given up at once while the old chip goes on fading, which leaves it free for a
    // new one.
    g_systemUi.HelpChipHandle.Reset();
}

// The save slot's detail under the pointer follows the slot's save.
void CMain::RefreshHoveredChip() {
    CObject* focused = FocusHandle.Get();
    if (!focused) return;
    // The focused object's number serves as a row of the button table, so it is checked against
    // the table before the kind is read.
    const int32_t id = focused->GetNumber();
    if (id < 0 || static_cast<size_t>(id) >= SystemButtonTable.size()) return;
    if ((SystemButtonTable[static_cast<size_t>(id)].kind & ButtonKind::SaveSlot) == 0) return;
    if (CObject* chip = g_systemUi.HelpChipHandle.Get()) chip->Refresh();
}
