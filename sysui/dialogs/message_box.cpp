#include "sysui/dialogs/message_box.h"

#include <algorithm>

#include "app/system_resources.h"
#include "core/game_definition.h"
#include "core/setting_id.h"
#include "core/user_settings.h"
#include "graphics/draw_mode.h"
#include "scene/anime.h"
#include "scene/object_manager.h"
#include "sysui/system_ui_state.h"
#include "text/string_object.h"
#include "text/text_kind.h"

namespace {

// Where MessageBoxLayout keeps the box's row of the sheet and its place: the
// row first, as the confirmation window's layout keeps its rows before its
// place.
constexpr size_t kLayoutRow = 0, kLayoutX = 1, kLayoutY = 2;
// The prompt's text colour among the interface colours.
constexpr size_t kTextColour = 4;

int32_t FadeFrames() { return std::max(1, (32 - g_settings[SettingId::MenuFadeSpeed]) * 8 / 16); }

}  // namespace

CMessageBox::CMessageBox(std::string_view text) {
    priority = kPriority;
    const auto& layout = g_gameDef.MessageBoxLayout;
    x = layout[kLayoutX];
    y = layout[kLayoutY];
    const int32_t row = layout[kLayoutRow];
    cell = row >= 0 && g_systemSprite ? g_systemSprite->GetFramePattern(0, row) : -1;
    if (cell >= 0) {
        width = g_systemSprite->GetPatternWidth(cell);
        height = g_systemSprite->GetPatternHeight(cell);
    }
    state = 3;
    uiCounter.InitDecelerate(FadeFrames(), 0, 256);
    alpha = uiCounter.GetValue();
    if (!g_pObjectManager) return;
    const int32_t screenWidth = g_gameDef.ScreenWidth;
    auto* block = new CString(TextKind::MessageBox, text, 0, g_gameDef.ScreenHeight / 2, screenWidth,
                              static_cast<Pixel32>(UIColors[kTextColour]), -1, nullptr);
    text_ = g_pObjectManager->Add(block);
    if (!text_) return;
    // Centred on the screen's middle line. It stands where it was put, but
    // goes with the box.
    block->SetPos(block->x, block->y - block->GetTextBottom() / 2);
    children.push_back(text_);
}

void CMessageBox::Update() {
    if (state == 3) {
        uiCounter.Next();
        if (uiCounter.IsEnd()) state = 2;
    } else if (state == 6) {
        uiCounter.Prev();
        if (uiCounter.IsStart()) {
            alpha = 0;
            Kill();
            return;
        }
    }
    alpha = uiCounter.GetValue();
}

void CMessageBox::Draw(CSurface& target, int32_t offsetX, int32_t offsetY) {
    if (cell < 0 || alpha <= 0 || !g_systemSprite) return;
    g_systemSprite->DrawPattern(cell, target, x + offsetX, y + offsetY, static_cast<int32_t>(DrawMode::Blend), alpha);
}

void CMessageBox::Close() {
    state = 6;
    if (CObject* text = text_.Get()) text->Close();
    text_.Reset();
}

void OpenPromptBox(std::string_view text) {
    ClosePromptBox();
    if (!g_pObjectManager) return;
    g_systemUi.PromptBoxHandle = g_pObjectManager->Add(new CMessageBox(text));
}

void ClosePromptBox() {
    if (CObject* box = g_systemUi.PromptBoxHandle.Get()) box->Close();
    g_systemUi.PromptBoxHandle.Reset();
}
