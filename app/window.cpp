/*
 * Creates the top-level window, ties its messages to this object and centres it. Create runs
 * OnCreate before the handler is set, and sets the handler before sizing, so messages dispatched
 * while sizing already reach the object.
 */
#include "app/window.h"

#include "platform/display.h"
#include "platform/message_pump.h"

// The base destructor does not detach the handler; this call does.
CWindow::~CWindow() { DestroyWindow(); }

bool CWindow::Create(std::string_view caption, int32_t clientWidth, int32_t clientHeight) {
    platform::WindowDesc desc;
    desc.caption = caption;
    desc.clientWidth = clientWidth;
    desc.clientHeight = clientHeight;
    desc.style = platform::WindowStyle::Framed;
    window_ = platform::CreateMainWindow(desc);
    if (!window_) return false;
    OnCreate();
    window_->SetHandler(this);
    SetClientSize(clientWidth, clientHeight);
    return true;
}

void CWindow::SetClientSize(int32_t width, int32_t height) {
    if (!window_) return;
    platform::MessagePump& pump = platform::GetMessagePump();
    pump.DispatchPending();
    // A dispatched message may have led to DestroyWindow, so the pointer is tested again.
    if (!window_) return;
    window_->SetClientSize(width, height);
    // The frame around the client area is whatever the window manager adds.
    const platform::Rect frame = window_->GetWindowRect();
    const platform::Rect client = window_->GetClientRect();
    // With a client width of 800 and a frame adding 16, w is 816; on a 1920 wide monitor the left
    // edge lies 552 from the monitor's.
    const int32_t w = width + (frame.Width() - client.Width());
    const int32_t h = height + (frame.Height() - client.Height());
    platform::Rect primary;
    if (platform::GetDisplay().GetMonitorRect(0, primary)) {
        window_->MoveTo(primary.left + (primary.Width() - w) / 2, primary.top + (primary.Height() - h) / 2);
    }
    window_->Invalidate();
    pump.DispatchPending();
}
