/*
 * Models a window as plain fields and calls the bound handler directly, inside the call that
 * changes the size, with no message queue between. Minimising leaves the stored client size alone,
 * so restoring can report it again. The scoped factory at the end makes such windows for code that
 * creates its own and gives the test a pointer to the newest. Windows and presenters belong to
 * their creators, so the raw pointers kept here are good only while those objects live.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fake/fake_presenter.h"
#include "platform/text_encoding.h"
#include "platform/window.h"
#include "platform/window_handler.h"

namespace platform {

// A window that only keeps its state. Binding a handler, size changes and
// minimising reach the handler at once, as the system's own size messages
// do; tests send every other message by calling handler() themselves.
class FakeWindow final : public Window {
public:
    explicit FakeWindow(const WindowDesc& desc)
        : caption(desc.caption), style(desc.style), clientWidth(desc.clientWidth), clientHeight(desc.clientHeight) {}

    WindowHandler* handler() const { return handler_; }

    // The handler is stored before it is called, so code run from OnSize already finds it bound.
    // Null unbinds without a call.
    void SetHandler(WindowHandler* h) override {
        handler_ = h;
        if (!handler_) return;
        if (minimized) {
            handler_->OnSize(SizeType::Minimized, 0, 0);
        } else {
            handler_->OnSize(SizeType::Restored, clientWidth, clientHeight);
        }
    }
    bool SetCaption(std::string_view cp932) override {
        caption = std::string(cp932);
        return true;
    }
    void SetIcon(const uint32_t*, int32_t width, int32_t height) override {
        iconWidth = width;
        iconHeight = height;
    }
    void SetStyle(WindowStyle s) override { style = s; }
    bool SetClientSize(int32_t width, int32_t height) override {
        clientWidth = width;
        clientHeight = height;
        // While minimised the new size is only stored, and Restore reports it later: 800 x 600 set
        // on a minimised window reaches the handler as Restored 800 x 600. Setting an unchanged
        // size still calls the handler.
        if (handler_ && !minimized) handler_->OnSize(SizeType::Restored, width, height);
        return true;
    }
    bool GetClientSize(int32_t& width, int32_t& height) override {
        width = minimized ? 0 : clientWidth;
        height = minimized ? 0 : clientHeight;
        return true;
    }
    // x and y place the outer corner, so the client area starts one frame further in. At 0, 0 with
    // a 640 x 480 client this gives {4, 24, 644, 504}, and GetWindowRect adds the right and bottom
    // frame to reach {0, 0, 648, 508}.
    Rect GetClientRect() override {
        return {x + frameLeft, y + frameTop, x + frameLeft + clientWidth, y + frameTop + clientHeight};
    }
    Rect GetWindowRect() override {
        const Rect c = GetClientRect();
        return {x, y, c.right + frameRight, c.bottom + frameBottom};
    }
    void MoveTo(int32_t newX, int32_t newY) override {
        x = newX;
        y = newY;
    }
    void SetBounds(const Rect& r) override {
        x = r.left;
        y = r.top;
        // The bounds of a framed window include its frame: 648 x 508 less 8 and 28 leaves a 640 x
        // 480 client. The position is already set at this point, so a handler called through
        // SetClientSize sees the new one.
        const int32_t extraW = style == WindowStyle::Framed ? frameLeft + frameRight : 0;
        const int32_t extraH = style == WindowStyle::Framed ? frameTop + frameBottom : 0;
        SetClientSize(r.Width() - extraW, r.Height() - extraH);
    }
    int32_t MonitorIndex() override { return monitor; }
    void Show() override { visible = true; }
    void Hide() override { visible = false; }
    void Minimize() override {
        // A repeated call stops here, so the handler hears of each change once. The flag is set
        // before the call, so GetClientSize asked from within OnSize already answers 0 x 0.
        if (minimized) return;
        minimized = true;
        if (handler_) handler_->OnSize(SizeType::Minimized, 0, 0);
    }
    void Restore() override {
        if (!minimized) return;
        minimized = false;
        if (handler_) handler_->OnSize(SizeType::Restored, clientWidth, clientHeight);
    }
    bool IsVisible() override { return visible; }
    bool IsMinimized() override { return minimized; }
    void SetTopmost(bool t) override { topmost = t; }
    // Nothing in this class takes the focus away; a test clears `focused` itself to play a window
    // in the background.
    void Activate() override {
        ++activations;
        focused = true;
    }
    bool HasFocus() override { return focused; }
    bool SetFullScreen(FullScreenMode mode, const DisplayMode* exclusiveMode) override {
        // Exclusive mode needs a display mode; without one the call fails and the earlier
        // full-screen state stays. The client size isn't touched on success either, so a test that
        // wants a size change makes it separately.
        if (mode == FullScreenMode::Exclusive && !exclusiveMode) return false;
        fullScreen = mode;
        if (exclusiveMode) lastExclusiveMode = *exclusiveMode;
        return true;
    }
    FullScreenMode GetFullScreen() override { return fullScreen; }
    void Invalidate() override { invalidated = true; }
    void StartTextInput(const Rect& area) override {
        textInput = true;
        textArea = area;
    }
    void SetTextInputArea(const Rect& area) override { textArea = area; }
    void StopTextInput() override { textInput = false; }
    bool IsTextInputOn() override { return textInput; }
    // Typing and an input method's composition (UTF-8, the cursor in
    // characters) as the system's window delivers them: to the handler in
    // code page 932 while text input is on, nothing while it is off.
    void Type(std::string_view utf8) {
        if (!textInput || !handler_) return;
        const std::string cp932 = Utf8ToCp932Dropping(utf8);
        // Text that converts to nothing is not delivered. Compose has no such check, so an empty
        // composition still reaches the handler.
        if (!cp932.empty()) handler_->OnTextInput(cp932);
    }
    void Compose(std::string_view utf8, int32_t cursor) {
        if (!textInput || !handler_) return;
        // `cursor` counts characters of the UTF-8 text, while the handler gets an offset into the
        // converted text, so the two can differ.
        handler_->OnTextEditing(Utf8ToCp932Dropping(utf8), Cp932OffsetOfUtf8Position(utf8, cursor));
    }
    std::unique_ptr<Presenter> CreatePresenter(int32_t width, int32_t height) override {
        // The presenter copies the client size of this moment. Later size changes of the window
        // don't reach it; call its own SetClientSize for that.
        auto p = std::make_unique<FakePresenter>(width, height, clientWidth, clientHeight);
        presenters.push_back(p.get());
        return p;
    }

    std::string caption;
    WindowStyle style;
    int32_t clientWidth, clientHeight;
    int32_t x = 0, y = 0;
    int32_t frameLeft = 4, frameTop = 24, frameRight = 4, frameBottom = 4;
    int32_t iconWidth = 0, iconHeight = 0;
    int32_t monitor = 0;
    bool visible = false, minimized = false, topmost = false, focused = true;
    bool invalidated = false, textInput = false;
    int activations = 0;
    Rect textArea;
    FullScreenMode fullScreen = FullScreenMode::Off;
    DisplayMode lastExclusiveMode;
    // Entries stay after a presenter is destroyed, so use one only while its owner still holds it.
    std::vector<FakePresenter*> presenters;  // owned by whoever asked for them

private:
    WindowHandler* handler_ = nullptr;
};

// Makes CreateMainWindow hand out fake windows while it lives; `last` is the
// most recent one (owned by the caller of CreateMainWindow).
class ScopedFakeWindows {
public:
    // The factory holds `this`, so the object has to stay in place until its destructor runs. That
    // sets the factory to null rather than to an earlier one, so an inner scope ends the outer
    // one's effect too.
    ScopedFakeWindows() {
        SetWindowFactory([this](const WindowDesc& desc) -> std::unique_ptr<Window> {
            // Read at each creation, so a test can switch it between windows. A refused creation
            // leaves `last` at the previous window.
            if (failCreation) return nullptr;
            auto w = std::make_unique<FakeWindow>(desc);
            last = w.get();
            return w;
        });
    }
    ~ScopedFakeWindows() { SetWindowFactory(nullptr); }

    bool failCreation = false;
    FakeWindow* last = nullptr;
};

}  // namespace platform
