/*
 * Moves the window, the draw back-end and the pointer between the three screen modes.
 * ApplyScreenMode makes the whole change in one pass: it hides the window, switches style and
 * resolution, places the window, then shows it and sets the cursor clip. The full-screen branch
 * stores g_fullScreenRect, which GameAreaOnScreen shrinks by the letterbox bars, so
 * ClipCursorToGame depends on an earlier full-screen pass.
 */
#include "app/screen_mode.h"

#include "app/main_window.h"
#include "app/present_frame.h"
#include "core/game_definition.h"
#include "core/user_settings.h"
#include "graphics/draw.h"
#include "graphics/resolution.h"
#include "graphics/surface.h"
#include "platform/cursor.h"
#include "platform/display.h"

// The game's size is written first, so every early way out leaves a valid result. Sizes lie in
// pairs: index 3 reads elements 4 and 5, and a pair counts only if both are positive.
void GetWindowSizeEntry(int32_t index, int32_t& width, int32_t& height) {
    width = g_gameDef.ScreenWidth;
    height = g_gameDef.ScreenHeight;
    if (index < 1 || index > 8) return;
    const int32_t w = g_gameDef.WindowSizes[2 * (index - 1)];
    const int32_t h = g_gameDef.WindowSizes[2 * (index - 1) + 1];
    if (w > 0 && h > 0) {
        width = w;
        height = h;
    }
}

bool IsWindowPositionUsable(int32_t x, int32_t y) {
    platform::Display& display = platform::GetDisplay();
    const platform::Rect desk = display.GetVirtualScreen();
    // Summed in 64 bits, since a remembered position near the int32_t limit would overflow.
    const int64_t right = int64_t{x} + g_gameDef.ScreenWidth;
    const int64_t bottom = int64_t{y} + g_gameDef.ScreenHeight;
    if (x < desk.left || y < desk.top || right >= desk.right || bottom >= desk.bottom) return false;
    for (int32_t m = 0; m < display.MonitorCount(); ++m) {
        platform::Rect r;
        // Right and bottom edges are exclusive, so a corner on a shared edge belongs to one
        // monitor only.
        if (display.GetMonitorRect(m, r) && x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
    }
    return false;
}

// The bars come off both sides: an 800x600 game on a 1920x1080 monitor has x = 240, giving 240 to
// 1680 across and the full height.
platform::Rect GameAreaOnScreen() {
    const int32_t x = g_pMainWindow ? g_pMainWindow->LetterboxX() : 0;
    const int32_t y = g_pMainWindow ? g_pMainWindow->LetterboxY() : 0;
    return {g_fullScreenRect.left + x, g_fullScreenRect.top + y, g_fullScreenRect.right - x,
            g_fullScreenRect.bottom - y};
}

void ApplyScreenMode() {
    platform::Window* window = g_pMainWindow ? g_pMainWindow->GetWindow() : nullptr;
    if (!window) return;
    // The window's image may be made anew: the next present shows it all.
    ForgetShownFrame();
    const int32_t mode = g_settings[SettingId::ScreenMode];
    window->Hide();
    window->SetStyle(mode == kScreenModeWindow ? platform::WindowStyle::Framed : platform::WindowStyle::Popup);

    if (g_pDraw) {
        // A non-null resolution means full screen was already entered, so applying the same mode
        // twice neither enters nor leaves again.
        if (mode != kScreenModeExclusive) {
            if (g_pDraw->GetResolution()) g_pDraw->LeaveFullScreen();
        } else if (!g_pDraw->GetResolution()) {
            g_pDraw->EnterFullScreen();
        }
    }

    if (mode == kScreenModeWindow) {
        window->SetFullScreen(platform::FullScreenMode::Off, nullptr);
        window->SetTopmost(false);
        int32_t w = 0, h = 0;
        GetWindowSizeEntry(g_userSettings.WindowSizeIndex, w, h);
        g_pMainWindow->SetClientSize(w, h);
        const int32_t x = g_userSettings.WindowPosition[0], y = g_userSettings.WindowPosition[1];
        // An unusable position is ignored and the window stays where it is.
        if (IsWindowPositionUsable(x, y)) window->MoveTo(x, y);
    } else {
        const CResolution* resolution = g_pDraw ? g_pDraw->GetResolution() : nullptr;
        // After a real display switch the resolution knows its monitor; otherwise the one the
        // window is on counts.
        const int32_t monitor = resolution && resolution->IsChanged() ? resolution->GetMonitor() : window->MonitorIndex();
        platform::Rect rect;
        // If the query fails, the previous rectangle is kept.
        if (platform::GetDisplay().GetMonitorRect(monitor, rect)) g_fullScreenRect = rect;
        // A display switch that failed leaves a window covering the monitor
        // at the desktop's mode.
        if (!resolution || !resolution->IsChanged()) {
            window->SetFullScreen(platform::FullScreenMode::Desktop, nullptr);
        }
        window->SetTopmost(true);
    }

    window->Activate();
    window->Show();
    if (mode == kScreenModeExclusive && g_pScreen) {
        g_pScreen->Clear(0);
        PresentFrame();
    }
    if (g_pDraw) g_pDraw->RestoreDevice();

    platform::Cursor& cursor = platform::GetCursor();
    if (mode == kScreenModeWindow || g_settings[SettingId::ClipCursor] == 0) {
        cursor.Clip(nullptr);
    } else if (g_isActive) {
        // Clipped only while active, so the pointer is not held when another program is in front.
        const platform::Rect area = GameAreaOnScreen();
        cursor.Clip(&area);
    }
}

// With the clip setting off this always releases the pointer. With it on, activating only ever
// sets the clip, and deactivating releases it unless a full-screen window minimises.
void ClipCursorToGame(bool activating) {
    platform::Cursor& cursor = platform::GetCursor();
    const int32_t mode = g_settings[SettingId::ScreenMode];
    if (g_settings[SettingId::ClipCursor] != 0) {
        if (activating) {
            if (g_isActive && mode != kScreenModeWindow) {
                const platform::Rect area = GameAreaOnScreen();
                cursor.Clip(&area);
            }
            return;
        }
        if (mode != kScreenModeWindow && g_settings[SettingId::MinimizeOnDeactivate] != 0) return;
    }
    cursor.Clip(nullptr);
}
