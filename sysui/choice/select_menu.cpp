/*
 * Builds the frame of one answer once, in two looks, from pieces of the system sheet, and fades it
 * in and out with its text. The constructor starts a wait, after which Update calls Show; Show,
 * Hide and Close each set a state and start a fade, and Update moves on when the counter ends. The
 * counter first measures the wait and later holds the blend value Draw uses, up to 256. The text
 * is a child object made at the first Show, so the other methods check for its absence.
 */
#include "sysui/choice/select_menu.h"

#include <algorithm>

#include "app/system_resources.h"
#include "core/game_definition.h"
#include "core/setting_id.h"
#include "core/text_size_table.h"
#include "core/user_settings.h"
#include "graphics/draw.h"
#include "graphics/draw_mode.h"
#include "graphics/image_limits.h"
#include "graphics/surface.h"
#include "graphics/surface_kind.h"
#include "scene/anime.h"
#include "scene/object_layer.h"
#include "scene/object_manager.h"
#include "text/string_object.h"
#include "text/text_kind.h"

namespace {

// The text size row of the choices.
constexpr int32_t kChoiceTextRow = 9;
// The text stands this far into the frame.
constexpr int32_t kTextInset = 10;

// First layer of the first frame of a row of the system sheet; -1 for a
// row it lacks or one without frames.
int32_t FirstPattern(int32_t row) {
    const CAnime* sheet = g_systemSprite.get();
    if (!sheet || row < 0) return -1;
    return sheet->GetFramePattern(0, row);
}

SharedSurface NewImage(int32_t w, int32_t h) {
    if (!IsImageSizeAllowed(w, h)) return nullptr;
    SharedSurface s = CreateSharedSurface(w, h, SurfaceKind::RenderTexture);
    if (s) s->Clear(0);
    return s;
}

// A piece repeated from `from` while it starts before `limit`; a piece of
// no width has nothing to repeat.
template <class DrawAt>
void Repeat(int32_t from, int32_t limit, int32_t step, DrawAt draw) {
    if (step <= 0) return;
    for (int64_t x = from; x < limit; x += step) draw(static_cast<int32_t>(x));
}

}  // namespace

// The lower bound keeps a speed of 32 or more at one frame instead of a zero or negative length; a
// speed of 20 gives 12 frames.
int32_t CSelectMenu::FadeFrames() { return std::max(1, 32 - g_settings[SettingId::MenuFadeSpeed]); }

CSelectMenu::CSelectMenu(int32_t slot, std::string_view text, int32_t px, int32_t py, int32_t width, bool taken,
                         bool hidden)
    : text_(text), taken_(taken) {
    number = slot;
    layer = ObjectLayer::System;
    priority = 105017;
    x = px;
    y = py;
    for (size_t i = 0; i < patterns_.size(); ++i) patterns_[i] = FirstPattern(g_gameDef.ChoiceRows[i]);
    // The items appear one after another: each waits (32 - speed) / 8
    // frames longer than the one above it.
    state = 1;
    // With a speed of 16, slot 3 waits 16 * 3 * 2 / 16 = 6 frames; slot 0 comes to 0, which the
    // clamp raises to 1.
    const int64_t delay = int64_t{32 - g_settings[SettingId::MenuFadeSpeed]} * slot * 2 / 16;
    const int32_t n = static_cast<int32_t>(std::clamp<int64_t>(delay, 1, INT32_MAX));
    uiCounter.Init(n, 0, n);
    BuildFrames(width);
    // Hide replaces the wait with the way to state 8, so the text object is not made until a later
    // Show.
    if (hidden) Hide();
}

int32_t CSelectMenu::PieceWidth(Piece piece) const {
    const CAnime* sheet = g_systemSprite.get();
    return sheet && patterns_[piece] >= 0 ? sheet->GetPatternWidth(patterns_[piece]) : 0;
}

int32_t CSelectMenu::PieceHeight(Piece piece) const {
    const CAnime* sheet = g_systemSprite.get();
    return sheet && patterns_[piece] >= 0 ? sheet->GetPatternHeight(patterns_[piece]) : 0;
}

// The focused look may have wider caps; both looks share the places of
// the middle pieces, so the focused frame lies over the normal one.
void CSelectMenu::BuildFrames(int32_t menuWidth) {
    CAnime* sheet = g_systemSprite.get();
    // With a menu width of 300 and right caps of 20 (normal) and 30 (focused), the focused image
    // is 310 wide and both right caps start at 280.
    const int32_t focusedW = menuWidth + PieceWidth(FocusedRight) - PieceWidth(NormalRight);
    normal_ = NewImage(menuWidth, PieceHeight(NormalLeft));
    image = NewImage(focusedW, PieceHeight(FocusedLeft));
    if (!sheet) return;
    if (g_pDraw) g_pDraw->BeginScene();
    const int32_t rightAt = focusedW - PieceWidth(FocusedRight);
    // The middle comes first because its last copy may run past rightAt; the right cap is then
    // drawn over the excess.
    Repeat(PieceWidth(FocusedLeft), rightAt, PieceWidth(FocusedMiddle), [&](int32_t at) {
        if (normal_) sheet->DrawPatternPlain(patterns_[NormalMiddle], *normal_, at, 0, 0, 256);
        if (image) sheet->DrawPatternPlain(patterns_[FocusedMiddle], *image, at, 0, 0, 256);
    });
    if (normal_) sheet->DrawPatternPlain(patterns_[NormalLeft], *normal_, 0, 0, 0, 256);
    if (image) sheet->DrawPatternPlain(patterns_[FocusedLeft], *image, 0, 0, 0, 256);
    if (normal_) sheet->DrawPatternPlain(patterns_[NormalRight], *normal_, rightAt, 0, 0, 256);
    if (image) sheet->DrawPatternPlain(patterns_[FocusedRight], *image, rightAt, 0, 0, 256);
    if (g_pDraw) g_pDraw->EndScene();
}

CString* CSelectMenu::TextObject() const { return static_cast<CString*>(textObject_.Get()); }

// Starting from the present value lets a fade turn round midway without a jump: an answer hidden
// at 100 goes from 100 down to 0.
void CSelectMenu::StartFade(int32_t to) { uiCounter.Init(FadeFrames(), uiCounter.GetValue(), to); }

void CSelectMenu::Update() {
    switch (state) {
        case 1:
            uiCounter.Next();
            if (uiCounter.IsEnd()) Show();
            break;
        case 2: glow_.Step(); break;
        case 3:
        case 9:
            uiCounter.Next();
            if (uiCounter.IsEnd()) state = state == 3 ? 2 : 8;
            break;
        case 6:
            uiCounter.Next();
            if (uiCounter.IsEnd()) Kill();
            break;
        default: break;
    }
}

void CSelectMenu::Show() {
    state = 3;
    StartFade(256);
    // A text made by an earlier Show is shown again; making another would put a second one on the
    // same frame.
    if (CString* text = TextObject()) {
        text->Show();
        return;
    }
    const int32_t frameH = image ? image->GetHeight() : 0;
    // Centres the line: a frame 60 high and characters 24 high put the text 18 below the frame's
    // top.
    const int32_t textY = y + (frameH - TextSizeAt(kChoiceTextRow).charHeight) / 2;
    const Pixel32 colour = static_cast<Pixel32>(UIColors[taken_ ? 1 : 2]);
    auto* text = new CString(TextKind::Choice, text_, x + kTextInset, textY, g_gameDef.ScreenWidth, colour, -1,
                             nullptr);
    if (g_pObjectManager) {
        textObject_ = g_pObjectManager->AddChild(this, text);
    } else {
        delete text;
    }
}

void CSelectMenu::Hide() {
    state = 9;
    StartFade(0);
    if (CString* text = TextObject()) text->Hide();
}

void CSelectMenu::Close() {
    // A hidden answer has nothing left to fade, so it goes at once; any other is killed by Update
    // when its fade ends.
    if (state == 8) {
        Kill();
        return;
    }
    state = 6;
    StartFade(0);
    if (CString* text = TextObject()) text->Close();
}

void CSelectMenu::SetFocus(bool gained) { glow_.SetFocus(gained); }

void CSelectMenu::Activate() {
    // Kept besides the colour change, so that a text first made by a later Show gets the taken
    // colour too.
    taken_ = true;
    if (CString* text = TextObject()) {
        text->SetColour(static_cast<Pixel32>(UIColors[1]));
        text->Refresh();
    }
}

void CSelectMenu::Refresh() {
    if (CString* text = TextObject()) text->Refresh();
}

void CSelectMenu::Draw(CSurface& target, int32_t offsetX, int32_t offsetY) {
    const int32_t px = x + offsetX, py = y + offsetY;
    switch (state) {
        case 2:
            if (normal_) normal_->AlphaBltWhole(target, px, py, DrawMode::Copy, 256);
            // The focused look is added over the full normal one in the glow's present colour; the
            // fades below draw the normal look alone.
            if (image) image->AlphaBltWhole(target, px, py, DrawMode::TintAdd, static_cast<int32_t>(glow_.Colour()));
            break;
        case 3:
        case 6:
        case 9:
            if (normal_) normal_->AlphaBltWhole(target, px, py, DrawMode::Blend, uiCounter.GetValue());
            break;
        default: break;
    }
}
