#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A connection to the X display the tests run on, for driving the real
// program from outside: its top-level windows, their names and sizes, a
// close request as the window manager's close button sends it, and key
// strokes. libX11 (and libXtst, when present) are loaded at run time, so the
// tests need no link to them.
class X11Session {
public:
    struct TopWindow {
        unsigned long id = 0;
        std::string name;  // UTF-8
        int32_t x = 0, y = 0, width = 0, height = 0;
        bool mapped = false;
    };

    X11Session();
    ~X11Session();
    X11Session(const X11Session&) = delete;
    X11Session& operator=(const X11Session&) = delete;

    // False without a display.
    bool Open();

    std::vector<TopWindow> TopWindows();
    // Paints the desktop behind the windows in one colour 0xRRGGBB, so
    // that a black window shows on a screenshot.
    void SetDesktopColour(uint32_t rgb);
    // The close button of the window's frame.
    bool RequestClose(unsigned long window);
    // Presses and releases the key of an X keysym ('y', 0xFF0D Return) with
    // the keyboard focus on the window.
    bool PressKey(unsigned long window, unsigned long keysym);
    // The key goes down (or up) alone, for a program that reads the
    // keyboard's state once a frame and would miss a press and release sent
    // together. Needs libXtst.
    bool SendKey(unsigned long window, unsigned long keysym, bool down);
    // Puts the pointer at a point of the screen the way a remote desktop or
    // a pointer tool does (a warp: the window sees the motion, no device
    // moved).
    bool MovePointer(int32_t x, int32_t y);
    // The colour 0xRRGGBB of a pixel of the window as the screen shows it.
    bool ReadPixel(unsigned long window, int32_t x, int32_t y, uint32_t& rgb);
    // All of the window's pixels as the screen shows them, 0xRRGGBB row by
    // row, with its size.
    bool ReadImage(unsigned long window, std::vector<uint32_t>& rgb, int32_t& width, int32_t& height);

    // The Xlib calls, loaded when the session opens.
    struct Api;

private:
    Api* api_ = nullptr;
    void* display_ = nullptr;
};
