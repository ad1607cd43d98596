/*
 * Builds a button from its table row, or from a bare kind and masks, and runs it from registration
 * to removal. The table constructor fixes the place relative to the parent and takes the first
 * frame of each row; Update then advances those cells and the glow, and Draw and HitTest read what
 * it left. State 2 is the shown state, in which the glow moves. Close unregisters the button at
 * once and, with a parent, sets state 6, in which Update waits for the parent's alpha to reach 0
 * before it calls Kill.
 */
#include "sysui/widgets/button.h"

#include <optional>

#include "app/system_resources.h"
#include "core/definition_tables.h"
#include "core/game_definition.h"
#include "core/system_button_table.h"
#include "graphics/clip_guard.h"
#include "graphics/draw_mode.h"
#include "graphics/surface.h"
#include "scene/anime.h"
#include "sysui/widgets/button_setting.h"
#include "sysui/widgets/system_button_registry.h"

namespace {

constexpr int32_t kButtonPriority = 105019;
// The config menu's items stand in the list area and are cut to it.
constexpr int32_t kListAreaKinds = ButtonKind::ConfigRadio | ButtonKind::ConfigToggle;

// The cell a row shows after one more frame, or -1 for no row.
int32_t StepRow(int32_t row, int32_t& time) {
    if (row < 0 || !g_systemSprite) return -1;
    return g_systemSprite->AdvanceAnimation(1, time, row, true);
}

void DrawCell(int32_t cell, CSurface& target, int32_t x, int32_t y, uint32_t mode, int32_t parameter) {
    if (cell < 0 || !g_systemSprite) return;
    g_systemSprite->DrawPattern(cell, target, x, y, static_cast<int32_t>(mode), parameter);
}

}  // namespace

int32_t ListAreaTop() {
    if (SystemButtonTable.size() <= static_cast<size_t>(SystemButtonId::SaveSlot)) return 0;
    return SystemButtonTable[SystemButtonId::SaveSlot].y;
}

CButton::CButton(int32_t kind, SystemModeMask modes, WaitStateMask waits)
    : kind_(kind), modeMask_(modes.Bits()), waitMask_(waits.Bits()) {
    inputEnabled = 1;
}

CButton::CButton(CObject* parent, int32_t id) : listed_(true) {
    priority = kButtonPriority;
    number = id;
    link = parent;
    inputEnabled = 1;
    const SystemButtonDef* def = Definition();
    const SystemButtonDef none{};
    const SystemButtonDef& d = def ? *def : none;
    kind_ = d.kind;
    modeMask_ = d.modeMask;
    waitMask_ = d.waitMask;
    state = 2;
    // The parent's position at this moment is kept as the anchor, so the parent may be caught in
    // mid-slide: made at parent x -48 with a table x of 100, the button stores 52, and GetX gives
    // 100 once the parent stands at 0.
    if (parent) {
        anchorX_ = parent->GetX();
        anchorY_ = parent->GetY();
        x = anchorX_ + d.x;
        y = anchorY_ + d.y;
        priority = parent->priority;
    } else {
        x = d.x;
        y = d.y;
    }
    // A row below 0 has no cell, and rows count from their first frame.
    cell = def ? StepRow(d.cellNormal, patternTime) : -1;
    offCell_ = def ? StepRow(d.cellOff, offTime_) : -1;
    focusedCell_ = def ? StepRow(d.cellFocused, focusedTime_) : -1;
    // The hit box comes from the focused cell when there is one, so it has to be read after the
    // cells above are set.
    if (const int32_t c = HitCell(); c >= 0 && g_systemSprite) {
        const Rect hit = g_systemSprite->GetPatternRect(c, 0, 0);
        hitLeft = hit.left;
        hitTop = hit.top;
        width = g_systemSprite->GetPatternWidth(c);
        height = g_systemSprite->GetPatternHeight(c);
    }
    RegisterSystemButton(id, *this);
}

const SystemButtonDef* CButton::Definition() const {
    if (!listed_ || number < 0 || static_cast<size_t>(number) >= SystemButtonTable.size()) return nullptr;
    return &SystemButtonTable[static_cast<size_t>(number)];
}

int32_t CButton::ParentAlpha() const {
    CObject* parent = Parent();
    return parent ? parent->GetAlpha() : 256;
}

int32_t CButton::GetX() {
    CObject* parent = Parent();
    return parent ? parent->GetX() + x - anchorX_ : x;
}

int32_t CButton::GetY() {
    CObject* parent = Parent();
    return parent ? parent->GetY() + y - anchorY_ : y;
}

void CButton::Update() {
    if (const SystemButtonDef* def = Definition()) {
        if (def->cellNormal >= 0) cell = StepRow(def->cellNormal, patternTime);
        if (def->cellOff >= 0) offCell_ = StepRow(def->cellOff, offTime_);
        if (def->cellFocused >= 0) focusedCell_ = StepRow(def->cellFocused, focusedTime_);
    }
    if (state == 2) {
        glow_.Step();
    } else if (state == 6) {
        if (ParentAlpha() == 0) Kill();
    }
}

// A button whose row value is 1 shows its off cell while the bound setting holds 0. A row without
// an off cell, or a setting that the lookup does not find, leaves the normal cell.
int32_t CButton::BaseCell() const {
    const SystemButtonDef* def = Definition();
    if (offCell_ >= 0 && def && def->setting) {
        const int32_t* bound = ButtonSetting(def->setting);
        if (bound && *bound != def->value) return offCell_;
    }
    return cell;
}

void CButton::Draw(CSurface& target, int32_t offsetX, int32_t offsetY) {
    if (!Parent()) return;
    const int32_t px = GetX() + offsetX, py = GetY() + offsetY;
    // Declared outside the branch so that the guard lasts until Draw returns, through the early
    // return of the fading case as well.
    std::optional<ClipGuard> clip;
    if (kind_ & kListAreaKinds) {
        clip.emplace(target);
        target.SetClip(0, ListAreaTop(), g_gameDef.ScreenWidth, g_gameDef.ListAreaBottom);
    }
    const int32_t a = ParentAlpha();
    const int32_t base = BaseCell();
    if (a < 256) {
        if (a > 0) DrawCell(base, target, px, py, DrawMode::Blend, a);
        return;
    }
    DrawCell(base, target, px, py, DrawMode::Copy, 256);
    if (focusedCell_ >= 0) {
        DrawCell(focusedCell_, target, px, py, DrawMode::Blend, glow_.Fade());
    } else {
        DrawCell(base, target, px, py, DrawMode::TintAdd, static_cast<int32_t>(glow_.Colour()));
    }
}

bool CButton::InListArea(int32_t px, int32_t py) {
    return px >= 0 && px < g_gameDef.ScreenWidth && py >= ListAreaTop() && py < g_gameDef.ListAreaBottom;
}

bool CButton::OnScreen(int32_t px, int32_t py) {
    return px >= 0 && px < g_gameDef.ScreenWidth && py >= 0 && py < g_gameDef.ScreenHeight;
}

bool CButton::HitTest(int32_t px, int32_t py) {
    // The config kinds are cut to the list area when drawn, so the part scrolled out of it must
    // not answer the pointer either.
    if (kind_ & kListAreaKinds ? !InListArea(px, py) : !OnScreen(px, py)) return false;
    const int32_t c = HitCell();
    return c >= 0 && g_systemSprite && g_systemSprite->PatternContains(c, px, py, GetX(), GetY());
}

void CButton::SetFocus(bool gained) { glow_.SetFocus(gained); }

void CButton::Close() {
    UnregisterSystemButton(number, *this);
    // Without a parent ParentAlpha gives 256, so Update would never see the 0 that ends state 6;
    // the button has to go here.
    if (!Parent()) {
        Kill();
        return;
    }
    state = 6;
}
