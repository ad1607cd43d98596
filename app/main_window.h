#pragma once
#include <cstdint>

#include "app/window.h"

// The game's one window: it keeps the client size and the letterbox bars
// that hold the game's aspect ratio, pauses the game's sound and leaves
// exclusive full screen when the player switches away, asks before closing
// and refuses the system menu keys.
class CMainWindow : public CWindow {
public:
    CMainWindow() = default;

    int32_t ClientWidth() const { return clientWidth_; }
    int32_t ClientHeight() const { return clientHeight_; }
    // The width of the bars left and right (x) or above and below (y).
    int32_t LetterboxX() const { return letterboxX_; }
    int32_t LetterboxY() const { return letterboxY_; }
    // Takes the client size from the window itself, as a size message
    // would bring it; nothing while the window is minimised or has no
    // pixels.
    void AskClientSize();

    void OnActivateApp(bool active) override;
    bool OnSysCommand(platform::SysCommand command) override;
    void OnClose() override;
    void OnSize(platform::SizeType type, int32_t width, int32_t height) override;
    void OnKeyDown(const platform::KeyMessage& key) override;
    void OnKeyUp(const platform::KeyMessage& key) override;
    void OnTextInput(std::string_view cp932) override;
    void OnTextEditing(std::string_view cp932, int32_t cursor) override;
    void OnLButtonDown(int32_t x, int32_t y) override;
    void OnRButtonDown(int32_t x, int32_t y) override;
    void OnMouseWheel(int32_t delta) override;
    void OnSetFocus() override;
    void OnKillFocus() override;
    bool OnSysKeyDown(const platform::KeyMessage& key) override;
    void OnPaint() override;

private:
    int32_t clientWidth_ = 0, clientHeight_ = 0;
    int32_t letterboxX_ = 0, letterboxY_ = 0;
};

inline CMainWindow* g_pMainWindow = nullptr;

// The application is active: it has the keyboard. Frames, input and the
// cursor clip follow it.
inline uint8_t g_isActive = 1;

// The bars of a client area of width x height around a game of gameWidth x
// gameHeight, keeping the game's aspect ratio.
void ComputeLetterbox(int32_t width, int32_t height, int32_t gameWidth, int32_t gameHeight, int32_t& x,
                      int32_t& y);
