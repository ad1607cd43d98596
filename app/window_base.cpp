/*
 * Passes each operation on to the wrapped window and does nothing while there is none; the message
 * box alone is shown without a window too.
 */
#include "app/window_base.h"

CWindowBase::~CWindowBase() = default;

void CWindowBase::DestroyWindow() {
    // Detached first, so that messages during the destruction no longer reach this object.
    if (window_) window_->SetHandler(nullptr);
    window_.reset();
}

void CWindowBase::OpenIcon() {
    if (window_) window_->Restore();
}

void CWindowBase::CloseWindow() {
    if (window_) window_->Minimize();
}

void CWindowBase::MoveWindow(int32_t x, int32_t y, int32_t width, int32_t height) {
    // SetBounds takes edges: x 100 and width 640 give a right edge of 740.
    if (window_) window_->SetBounds({x, y, x + width, y + height});
}

void CWindowBase::ShowWindow(bool show) {
    if (!window_) return;
    if (show) {
        window_->Show();
    } else {
        window_->Hide();
    }
}

platform::MessageBoxResult CWindowBase::MessageBox(std::string_view text, std::string_view caption,
                                                   platform::MessageBoxButtons buttons,
                                                   platform::MessageBoxIcon icon) {
    return platform::GetMessageBoxes().Show(text, caption, buttons, icon, window_ != nullptr);
}
