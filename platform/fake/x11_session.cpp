/*
 * Looks at and drives other programs' windows through Xlib functions fetched by name at run time.
 * Open has to succeed first: it fills the table of function pointers and connects to the display,
 * and without a connection the other methods return false, an empty list or nothing. Methods that
 * read windows hold a guard that swallows X errors, since a window may vanish between two
 * requests. Methods that act end with a Sync, so the server has processed their requests by the
 * time they return.
 */
#include "platform/fake/x11_session.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>

#include <cstring>

// The library handles and the functions taken from them. FakeKeyEvent and WarpPointer may stay
// null in an open session, so they are tested before use; Open insists on the others, save
// RootWindowOf, which goes with WarpPointer.
struct X11Session::Api {
    void* x11 = nullptr;
    void* xtst = nullptr;
    Display* (*OpenDisplay)(const char*) = nullptr;
    int (*CloseDisplay)(Display*) = nullptr;
    Status (*QueryTree)(Display*, Window, Window*, Window*, Window**, unsigned int*) = nullptr;
    int (*Free)(void*) = nullptr;
    Atom (*InternAtom)(Display*, const char*, Bool) = nullptr;
    int (*GetWindowProperty)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*,
                             unsigned long*, unsigned char**) = nullptr;
    Status (*GetWindowAttributes)(Display*, Window, XWindowAttributes*) = nullptr;
    Status (*SendEvent)(Display*, Window, Bool, long, XEvent*) = nullptr;
    int (*Sync)(Display*, Bool) = nullptr;
    KeyCode (*KeysymToKeycode)(Display*, KeySym) = nullptr;
    int (*SetInputFocus)(Display*, Window, int, Time) = nullptr;
    int (*SetWindowBackground)(Display*, Window, unsigned long) = nullptr;
    int (*ClearWindow)(Display*, Window) = nullptr;
    int (*FakeKeyEvent)(Display*, unsigned int, Bool, unsigned long) = nullptr;
    using ErrorHandler = int (*)(Display*, XErrorEvent*);
    ErrorHandler (*SetErrorHandler)(ErrorHandler) = nullptr;
    int (*WarpPointer)(Display*, Window, Window, int, int, unsigned int, unsigned int, int, int) = nullptr;
    Window (*RootWindowOf)(Display*) = nullptr;
    XImage* (*GetImage)(Display*, Drawable, int, int, unsigned int, unsigned int, unsigned long, int) = nullptr;

    // The pointer type comes from the field, and dlsym cannot check it, so each field's signature
    // must match the library's function exactly. A missing name yields null and false, which lets
    // Open chain the loads.
    template <class F>
    bool Load(void* lib, F& f, const char* name) {
        f = reinterpret_cast<F>(dlsym(lib, name));
        return f != nullptr;
    }
};

namespace {

// Xlib ignores the returned value; merely returning is what keeps the process alive.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

// The windows a test looks at belong to other programs and may go at any
// moment (a list dialog closing): a request about one that is gone fails
// instead of ending the test's process, as Xlib's own handler would.
class WindowsMayGo {
public:
    // The error handler belongs to the whole process, not to one display, so the previous one is
    // kept and put back at the end of the scope.
    WindowsMayGo(X11Session::Api& api, Display* display) : api_(api), display_(display) {
        previous_ = api_.SetErrorHandler(&IgnoreError);
    }
    ~WindowsMayGo() {
        // Errors arrive some time after their request. This waits for the outstanding ones while
        // they are still ignored; restoring the handler first could let a late one end the
        // process. False keeps queued events.
        api_.Sync(display_, False);
        api_.SetErrorHandler(previous_);
    }
    WindowsMayGo(const WindowsMayGo&) = delete;
    WindowsMayGo& operator=(const WindowsMayGo&) = delete;

private:
    X11Session::Api& api_;
    Display* display_;
    X11Session::Api::ErrorHandler previous_ = nullptr;
};

}  // namespace

X11Session::X11Session() = default;

X11Session::~X11Session() {
    if (api_) {
        // The display is closed while libX11 is still loaded, because the closing code lives
        // there, and libXtst goes before the library it builds on. The null checks let this also
        // clean up after an Open that stopped halfway.
        if (display_) api_->CloseDisplay(static_cast<Display*>(display_));
        if (api_->xtst) dlclose(api_->xtst);
        if (api_->x11) dlclose(api_->x11);
        delete api_;
    }
}

bool X11Session::Open() {
    api_ = new Api;
    api_->x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (!api_->x11) return false;
    Api& a = *api_;
    const bool ok = a.Load(a.x11, a.OpenDisplay, "XOpenDisplay") && a.Load(a.x11, a.CloseDisplay, "XCloseDisplay") &&
                    a.Load(a.x11, a.QueryTree, "XQueryTree") && a.Load(a.x11, a.Free, "XFree") &&
                    a.Load(a.x11, a.InternAtom, "XInternAtom") &&
                    a.Load(a.x11, a.GetWindowProperty, "XGetWindowProperty") &&
                    a.Load(a.x11, a.GetWindowAttributes, "XGetWindowAttributes") &&
                    a.Load(a.x11, a.SendEvent, "XSendEvent") && a.Load(a.x11, a.Sync, "XSync") &&
                    a.Load(a.x11, a.KeysymToKeycode, "XKeysymToKeycode") &&
                    a.Load(a.x11, a.SetInputFocus, "XSetInputFocus") &&
                    a.Load(a.x11, a.SetWindowBackground, "XSetWindowBackground") &&
                    a.Load(a.x11, a.ClearWindow, "XClearWindow") && a.Load(a.x11, a.GetImage, "XGetImage") &&
                    a.Load(a.x11, a.SetErrorHandler, "XSetErrorHandler");
    if (!ok) return false;
    // Key strokes that the server itself makes are the most faithful; a
    // server without the test extension gets sent key events instead.
    a.xtst = dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL);
    if (a.xtst && !a.Load(a.xtst, a.FakeKeyEvent, "XTestFakeKeyEvent")) a.FakeKeyEvent = nullptr;
    // MovePointer tests only WarpPointer but needs both functions, so a missing partner switches
    // the pair off. The session still opens without them.
    if (!a.Load(a.x11, a.WarpPointer, "XWarpPointer") || !a.Load(a.x11, a.RootWindowOf, "XDefaultRootWindow")) {
        a.WarpPointer = nullptr;
    }
    // A null name makes Xlib take the display from the DISPLAY environment variable.
    display_ = a.OpenDisplay(nullptr);
    return display_ != nullptr;
}

std::vector<X11Session::TopWindow> X11Session::TopWindows() {
    std::vector<TopWindow> out;
    if (!display_) return out;
    Display* d = static_cast<Display*>(display_);
    Api& a = *api_;
    const WindowsMayGo mayGo(a, d);
    a.Sync(d, False);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    // The root's children come in stacking order, bottom first, so the last entry of the result is
    // the topmost window.
    if (!a.QueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) return out;
    const Atom netName = a.InternAtom(d, "_NET_WM_NAME", False);
    const Atom utf8 = a.InternAtom(d, "UTF8_STRING", False);
    for (unsigned int i = 0; i < count; ++i) {
        TopWindow w;
        w.id = children[i];
        XWindowAttributes attributes{};
        // A window that went away since the query keeps its id in the list, but with zero sizes
        // and `mapped` false.
        if (a.GetWindowAttributes(d, children[i], &attributes)) {
            w.x = attributes.x;
            w.y = attributes.y;
            w.width = attributes.width;
            w.height = attributes.height;
            w.mapped = attributes.map_state == IsViewable;
        }
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        // The length counts 32-bit units, so at most 4096 bytes of the name are read. A property
        // of another type than UTF8_STRING gives no text.
        if (a.GetWindowProperty(d, children[i], netName, 0, 1024, False, utf8, &type, &format, &items, &after,
                                &data) == Success &&
            data) {
            w.name.assign(reinterpret_cast<const char*>(data), items);
            a.Free(data);
        }
        out.push_back(w);
    }
    if (children) a.Free(children);
    return out;
}

void X11Session::SetDesktopColour(uint32_t rgb) {
    if (!display_) return;
    Display* d = static_cast<Display*>(display_);
    // The colour is passed as a raw pixel value, so 0xRRGGBB comes out right on a display whose
    // pixels are laid out that way. A new background alone repaints nothing, hence the clear after
    // it.
    api_->SetWindowBackground(d, DefaultRootWindow(d), rgb);
    api_->ClearWindow(d, DefaultRootWindow(d));
    api_->Sync(d, False);
}

bool X11Session::ReadPixel(unsigned long window, int32_t x, int32_t y, uint32_t& rgb) {
    if (!display_) return false;
    Display* d = static_cast<Display*>(display_);
    const WindowsMayGo mayGo(*api_, d);
    api_->Sync(d, False);
    // The server refuses a window that is not viewable or a point outside it. The guard turns that
    // error into a null image, and `rgb` stays untouched.
    XImage* image = api_->GetImage(d, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return false;
    // XGetPixel and XDestroyImage are macros that call through the image itself, so they need no
    // entry in Api. The mask drops bits above the colour: 0xFF102030 becomes 0x102030.
    rgb = static_cast<uint32_t>(XGetPixel(image, 0, 0)) & 0xFFFFFF;
    XDestroyImage(image);
    return true;
}

bool X11Session::ReadImage(unsigned long window, std::vector<uint32_t>& rgb, int32_t& width, int32_t& height) {
    if (!display_) return false;
    Display* d = static_cast<Display*>(display_);
    const WindowsMayGo mayGo(*api_, d);
    api_->Sync(d, False);
    XWindowAttributes attributes{};
    // The size is asked first because the requested rectangle must lie inside the window. If the
    // window shrinks before the next request, that one fails and the outputs keep their old
    // values.
    if (!api_->GetWindowAttributes(d, window, &attributes) || attributes.width <= 0 || attributes.height <= 0) {
        return false;
    }
    XImage* image = api_->GetImage(d, window, 0, 0, static_cast<unsigned int>(attributes.width),
                                   static_cast<unsigned int>(attributes.height), AllPlanes, ZPixmap);
    if (!image) return false;
    width = attributes.width;
    height = attributes.height;
    rgb.resize(static_cast<size_t>(width) * height);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            // Rows follow each other without padding: in a window 640 wide, x = 3, y = 2 lands at
            // 2 * 640 + 3 = 1283.
            rgb[static_cast<size_t>(y) * width + x] = static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF;
        }
    }
    XDestroyImage(image);
    return true;
}

bool X11Session::RequestClose(unsigned long window) {
    if (!display_) return false;
    Display* d = static_cast<Display*>(display_);
    XEvent e;
    std::memset(&e, 0, sizeof e);
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = api_->InternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(api_->InternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    // With no event mask the message goes to the client that created the window. True means only
    // that it was sent; the program may still ask the user or stay open.
    const bool sent = api_->SendEvent(d, window, False, NoEventMask, &e) != 0;
    api_->Sync(d, False);
    return sent;
}

bool X11Session::SendKey(unsigned long window, unsigned long keysym, bool down) {
    if (!display_ || !api_->FakeKeyEvent) return false;
    Display* d = static_cast<Display*>(display_);
    Api& a = *api_;
    const KeyCode code = a.KeysymToKeycode(d, keysym);
    // Code 0 means that no key of the current keyboard layout produces the keysym.
    if (code == 0) return false;
    // The server gives the stroke to whichever window has the focus. Only the press moves it, so a
    // release goes to the window focused by then; the key stays down until that release is sent.
    if (down) a.SetInputFocus(d, window, RevertToParent, CurrentTime);
    a.FakeKeyEvent(d, code, down ? True : False, 0);
    a.Sync(d, False);
    return true;
}

bool X11Session::MovePointer(int32_t x, int32_t y) {
    if (!display_ || !api_->WarpPointer) return false;
    Display* d = static_cast<Display*>(display_);
    // The root as destination makes x and y screen coordinates; with None there they would be an
    // offset from the present position. None as source lets the warp happen wherever the pointer
    // is.
    api_->WarpPointer(d, None, api_->RootWindowOf(d), 0, 0, 0, 0, x, y);
    api_->Sync(d, False);
    return true;
}

bool X11Session::PressKey(unsigned long window, unsigned long keysym) {
    if (!display_) return false;
    Display* d = static_cast<Display*>(display_);
    Api& a = *api_;
    const KeyCode code = a.KeysymToKeycode(d, keysym);
    if (code == 0) return false;
    // The focus must be in place before the strokes, as server-made keys follow it. Only the key
    // itself is pressed, no modifier, so a keysym that needs Shift types the unshifted character.
    a.SetInputFocus(d, window, RevertToParent, CurrentTime);
    a.Sync(d, False);
    if (a.FakeKeyEvent) {
        a.FakeKeyEvent(d, code, True, 0);
        a.FakeKeyEvent(d, code, False, 0);
        a.Sync(d, False);
        return true;
    }
    // Events sent this way carry a mark that programs can see and may ignore, and they do not
    // change the keyboard state the server reports.
    for (int type : {KeyPress, KeyRelease}) {
        XEvent e;
        std::memset(&e, 0, sizeof e);
        e.xkey.type = type;
        e.xkey.display = d;
        e.xkey.window = window;
        e.xkey.root = DefaultRootWindow(d);
        e.xkey.time = CurrentTime;
        e.xkey.keycode = code;
        e.xkey.same_screen = True;
        a.SendEvent(d, window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &e);
    }
    a.Sync(d, False);
    return true;
}
