#pragma once
#include <cstdint>

#include "sysui/system_mode.h"

// When the bars of play may show, and when the pointer opens them: pure
// rules over what the bars look at, so that each reads as its table.

// The five bars that open by themselves during the play.
enum class PlayBar : int32_t { Control, Auto, Skip, Save, QuickConfig };

// What the bars of play look at in a frame.
struct BarWorld {
    SystemMode mode = SystemMode::Play;
    // The action the open confirmation asks about.
    ConfirmAction confirm = ConfirmAction::None;
    bool menuEnabled = false;       // the game state's SystemMenuEnabled
    int32_t skipLevel = 0;
    bool autoModeFlag = false;      // the player started auto mode
    bool saveBarOn = false;         // the player's save-bar setting
    bool saveLoadDisabled = false;  // the script forbids saves and loads
    bool quickConfigOn = false;     // the player's quick-config-bar setting
    bool choiceOpen = false;        // a choice menu or a choice among objects
    // The pointer counts only while the mouse is the device in use.
    bool mouseActive = false;
    int32_t pointerX = 0, pointerY = 0;
    int32_t sliderState = 0;        // CMain::SliderState: a slider is dragged or adjusted
    int32_t screenWidth = 0, screenHeight = 0;
    int32_t edgeBand = 0;           // GameDefinition.EdgeBandSize
};

// The world of this frame.
BarWorld CurrentBarWorld();

// Where a bar stands now, for its pointer band.
struct BarPlace {
    int32_t x = 0, y = 0, width = 0, height = 0;
};

// The band at the screen's edge in which the pointer opens the bar.
bool IsInBand(PlayBar bar, const BarWorld& world, const BarPlace& place);
// The bar may show at all; else it closes, pinned or not.
bool IsBarAllowed(PlayBar bar, const BarWorld& world);
// A closed bar may open: the save bar also needs the player's setting and
// the script's consent to saves.
bool MayBarOpen(PlayBar bar, const BarWorld& world);
// The save bar stays open while a question about one of its slots is asked.
bool IsHeldByConfirmation(PlayBar bar, const BarWorld& world);
// The focus moved into the bar from the keys may keep it open.
bool MayKeepOpen(PlayBar bar, const BarWorld& world);

// The show state of the control, auto, skip and save bars: 2 shown, 5
// hidden, with the keep-open flag that the focus sets.
struct BarShow {
    int32_t state = 5;
    bool keepOpen = false;
};
struct BarInputs {
    bool mouseActive = false;
    bool inBand = false;  // the pointer in the bar's band
    bool pinned = false;  // the player's pin of the bar
    bool held = false;    // IsHeldByConfirmation
    bool allowed = false; // IsBarAllowed
    bool mayOpen = false; // MayBarOpen
};
// One frame of the show rule: the allowed condition always wins, then the
// pin (or the confirmation that holds the save bar), then the pointer.
BarShow StepBarShow(BarShow show, const BarInputs& in);

// What the quick config bar does this frame, open or closed.
enum class QuickBarMove : int32_t { Stay, Open, Close };
struct QuickBarInputs {
    bool open = false;
    bool keepOpen = false;
    bool mouseActive = false;
    bool inBand = false;
    bool sliderHeld = false;  // SliderState != 0: a drag past the edge keeps it open
    bool allowed = false;
};
// The move, and the keep-open flag afterwards.
QuickBarMove StepQuickBar(const QuickBarInputs& in, bool& keepOpen);
