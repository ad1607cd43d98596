#pragma once
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/screen_parameters.h"
#include "app/skip_level.h"
#include "core/base.h"
#include "core/counter.h"
#include "graphics/surface_manager.h"
#include "scene/object.h"
#include "scene/transition_kind.h"
#include "script/main_script_state.h"
#include "script/main_wait.h"
#include "script/wait_state.h"
#include "sysui/main_menu_state.h"
#include "sysui/system_mode.h"
#include "text/message_advance_state.h"

class CScript;
enum class FocusDirection : int32_t;
struct GameState;
struct ScreenEffectState;

// The main game object: it owns the script interpreters, the screen-wide
// parameters, the main script's wait and the state of the player's system;
// its start-up creates every singleton of the engine in a fixed order and
// its shutdown writes the player's files and deletes them again. One exists,
// in g_pMain. Its state is declared by the folders that own it, in the
// structs it derives from, and keeps their members' names: the screen
// parameters (app/), the wait and the scripts (script/), the player's system
// (sysui/) and the message logic's counters (text/).
class CMain : public CBase,
              public ScreenParameters,
              public MainWait,
              public MainScriptState,
              public MainMenuState,
              public MessageAdvanceState {
public:
    CMain();
    // Runs Shutdown.
    ~CMain() override;
    CMain(const CMain&) = delete;
    CMain& operator=(const CMain&) = delete;

    // --- Start-up and shutdown (main_startup.cpp, main_shutdown.cpp) -------
    // The whole start-up; settingsOnly stops after the user folder and the
    // settings file. False ends the program: the failing step has said why.
    bool Init(bool settingsOnly);
    // Back to the state of a new game. True.
    bool Reset();
    // Deletes what start-up created, whatever it got to; safe to repeat.
    void Shutdown();

    // The creation steps of start-up, each false when the program must end.
    bool CreateInput();
    bool CreateSoundDevice();
    bool CreateDrawDevice();
    bool CreateManagers();
    bool LoadSystemSprite();
    bool LoadSystemSE();

    // --- One frame (main_frame.cpp, main_render.cpp, main_hotkeys.cpp) -----
    void Update();
    void Render();
    void MapInputToAction();
    void UpdateSkipLevel();
    // True when a hot key acted in this frame (fast-forward never counts).
    bool CheckHotKeys();

    // --- The main script's way (script/main_script_flow.cpp) --------------
    // Loads the file (extension "bin") into the main script, records it as
    // the current script and enters the bank; false when the file does not
    // load or has no such bank.
    bool LoadScriptFile(std::string_view fileName, int32_t bank);
    // Continues the main script at the bank and records it as the current
    // bank; false when there is no such bank.
    bool JumpToBank(int32_t bank);
    // Once per logic pass (script/wait_state.cpp): ends the wait when its
    // reason is over and lets the main script run until it waits again.
    void UpdateWaitState();
    // The player cuts a wait short in this frame: the left or right button
    // pressed, or pad button 0 or 1 (with repeat); withWheel also takes a
    // turn of the wheel towards the player.
    bool DismissInput(bool withWheel) const;

    // --- The main script's state (script/) ---------------------------------
    // Writes the read marks of the current script into the user's read-mark
    // file; nothing while no script is current.
    void StoreReadFlags();
    // Runs the main script command by command, recording state only, until
    // it waits for the player or ends (script/wait_state.cpp).
    void QuickSkip();

    // --- Script hooks (script/script_hooks.cpp) -----------------------------
    // Run the hide or show hook script's bank to its end, when the script
    // and the bank exist.
    void RunHideWindowsHook();
    void RunShowWindowsHook();

    // --- Saves and the rewind history (script/) ---------------------------
    // Loads that save (or, with fromNewestSnapshot, the newest rewind
    // snapshot in memory), reloads the system data and the script, and
    // rebuilds the scene.
    bool LoadSave(int32_t saveNumber, bool fromNewestSnapshot);
    // Writes the current play into that save; an existing manual slot is
    // first copied into the auto-save ring. False when the file could not
    // be written whole; the slot then holds what it held before.
    bool WriteSave(int32_t saveNumber);
    // When the trigger is below 0 or its setting is on: shifts the
    // auto-saves up by one and writes the current play (sourceNumber below
    // 0) or a copy of that save as the newest auto-save.
    void AutoSave(int32_t trigger, int32_t sourceNumber, int32_t flag);
    // Pushes a snapshot of the state with the current backlog.
    void RecordHistory(const GameState* state);
    // Drops snapshots until the backlog jump's target is the newest,
    // restores it with its backlog and rebuilds the scene.
    void RewindToSnapshot();
    // Recreates every object, sound, window and screen parameter from the
    // game state after a load, a rewind or a quick skip.
    void RebuildScene(int32_t flag);
    // Closes the music banner, the info line, the focus and the message,
    // name and face windows, stops effects and loop voices and frees the
    // scene's records; a non-zero flag also empties the stored message
    // text. The fade time is in hundredths of a second.
    void ClearScene(int32_t fadeTime, int32_t flag);

    // --- The message logic (text/) -----------------------------------------
    // Once per logic frame, before the skip passes: typing, the auto-mode
    // timer, skip pacing, voice and click waits and the page advance.
    void UpdateMessage();

    // --- The player's system (sysui/) -------------------------------------
    // The player's input to the system of this frame, once per logic frame
    // before the message logic: the drags, the key capture, the wheel, the
    // hot keys, the keys' focus moves, a click or a pad button on the focus,
    // the input actions, the page keys and the pointer's hover
    // (sysui/input/system_input.cpp).
    void UpdateSystemInput();
    // Carries out the command of a live system button: its own, or its
    // group's or kind's; then the outcome sound (sysui/commands/).
    void ExecuteSystemCommand(int32_t buttonId);
    // The right button (or pad B) and the middle button (or pad C, or Shift)
    // on the focused button (sysui/commands/right_middle_commands.cpp).
    void ExecuteRightCommand(int32_t buttonId);
    void ExecuteMiddleCommand(int32_t buttonId);
    // Opens a system menu (a SystemMenu value) with what stands around it:
    // the backdrop, the list scroll bar, the title and music banners; the
    // caller has set the mode to MenuOpening. flagVariable: the script
    // variable a save made from the list marks with 1, -1 none
    // (sysui/menus/system_menus.cpp).
    void OpenSystemMenu(int32_t type, int32_t flagVariable);
    // Closes the open menu and everything around it; the settings file is
    // written when the configuration menu closes. No menu is open afterwards.
    void CloseSystemMenu();
    // The menus' backdrop, unless it is up.
    void OpenMenuBG();

    // The focus of the keys and the pointer (sysui/input/focus*.cpp). An id
    // is a SystemButtonId or the number of a button without a table row.
    // Focuses the live button of the id (not again without force): its help
    // balloon by its kind, the memory of its group, the cursor sound; the
    // fail sound for an id without a live button.
    void SetFocus(int32_t id, bool force = false);
    // Drops the focused button and closes its help balloon; always ends a
    // slider's adjustment and a thumb's drag.
    void ClearFocus();
    // In a menu: focuses the open list's remembered (or first) item and
    // keeps it in view. The row of MenuListTable, or -1.
    int32_t FocusMenuDefault();
    // The lowest id of the row's items; -1 for none.
    int32_t FirstListButton(int32_t row);
    // The topmost or bottommost live button of those kinds (in the visible
    // list area, with visibleOnly), the one nearest the focus in its row.
    int32_t FindEdgeListButton(bool bottom, int32_t kindMask, bool visibleOnly);
    // The focus to the nearest button of those kinds in the direction; true
    // when it stood at the edge and wrap was not asked for.
    bool MoveFocusInKind(FocusDirection direction, bool sameLine, int32_t kindMask, bool wrap);
    // A list that scrolls by pixels brings the focused item into view.
    void ScrollToFocus(int32_t row);
    // Up or down inside the open menu's list, scrolling at its edges.
    void MoveFocusInList(FocusDirection direction);
    // One step of the wheel; false when the list stands at its end.
    bool ScrollUp(bool clearFocus);
    bool ScrollDown(bool clearFocus);
    // One page; pageOnly leaves the focus where it is.
    void PageUp(bool pageOnly);
    void PageDown(bool pageOnly);
    // The first and the last page.
    void ScrollToTop();
    void ScrollToEnd();
    // The keys' and the pad's directions, by the focused button's kind.
    void MoveFocusVertical(FocusDirection direction);
    void MoveFocusHorizontal(FocusDirection direction);
    // Pad button D: the focus to the next group of bars.
    void CycleFocusGroup();
    // In the play, the focus is on the save bar or one of its slots.
    bool IsFocusInSlotList();
    // Refreshes the help balloon of the hovered save slot.
    void RefreshHoveredChip();

    // --- The system-mode machine and the screen effects (main_modes.cpp) ----
    // One step of the player's system: waits for windows and menus to come
    // and go, runs the confirmed action, the pending flow and its result
    // line, and ends auto and skip mode.
    void UpdateMode();
    // The confirmation mode's step, once the window has gone: carries out
    // the action the player approved, or returns from the question
    // (main_confirm.cpp).
    void OnConfirmResult();
    void UpdateScreenEffects();
    // The current line was read before (or read marks do not apply).
    bool IsLineRead() const;
    // Nothing of the scene can be seen, so a change may happen at once: no
    // picture shown, the screen filled after an out transition, or the tone
    // darkened or lightened fully (main_scene_hidden.cpp).
    bool IsToneFadeDone() const;

    // --- Screen-wide parameters (main_screen_setters.cpp) -------------------
    // Each setter records its values in the game state's screen-effect
    // record, then, unless a quick skip runs, ramps its counters from where
    // they are to the new targets. The time word t: hundredths of a second
    // in its low 16 bits (1 means one frame), 0x10000 accelerating, 0x20000
    // decelerating. The view setters (scroll, camera, zoom, rotation, turn)
    // end at once at the top skip level.
    void SetBackColour(int32_t t, int32_t red, int32_t green, int32_t blue);
    void SetScreenClip(int32_t t, int32_t left, int32_t top, int32_t right, int32_t bottom);
    void SetScreenMosaic(int32_t t, int32_t level);
    void SetScreenScroll(int32_t t, int32_t x, int32_t y);
    // frames: how many earlier frames the trail keeps visible (opacity
    // 256 / (frames + 1)); angle in degrees.
    void SetScreenTrail(int32_t frames, int32_t angle, int32_t t, int32_t shift, int32_t zoomOut);
    void SetScreenTurn(int32_t t, int32_t angle1, int32_t angle2);
    void SetScreenRotate(int32_t t, int32_t angle);
    void SetScreenZoom(int32_t t, int32_t zoomX, int32_t zoomY, int32_t centreX, int32_t centreY);
    void SetCameraPosition(int32_t t, int32_t x, int32_t y);
    void SetCameraZoom(int32_t t, int32_t zoom);
    void SetScreenPinboke(int32_t t, int32_t pattern, int32_t strength, int32_t spread, int32_t rings);
    void SetScreenNoiseX(int32_t t, int32_t amplitude, int32_t probability);
    void SetScreenNoiseY(int32_t t, int32_t amplitude, int32_t probability);
    void SetScreenRasterX(int32_t t, int32_t amplitude, int32_t lineStep, int32_t phaseSpeed);
    void SetScreenRasterY(int32_t t, int32_t amplitude, int32_t lineStep, int32_t phaseSpeed);
    void SetScreenWaveX(int32_t t, int32_t amplitude, int32_t lineStep, int32_t phaseSpeed);
    void SetScreenWaveY(int32_t t, int32_t amplitude, int32_t lineStep, int32_t phaseSpeed);
    // a: the level of modes 1 and 2, else red; b, c: green and blue.
    void SetScreenTone(int32_t mode, int32_t a, int32_t t, int32_t b, int32_t c);
    // A duration of 0 or less shakes until the next shake replaces it.
    void StartScreenShake(int32_t period, int32_t flags, int32_t amplitude, int32_t duration);
    // Saves the view for the cross transitions and applies the game's view
    // presets.
    void ShowVisual(int32_t index, int32_t effect, int32_t value1, int32_t value2, int32_t value3);
    // Every screen-wide parameter at the recorded target at once, as after a
    // load; the raster and wave phases start again at 0.
    void RestoreScreenEffects(const ScreenEffectState& record);
    // The line overlays (main_line_starters.cpp): record the start, then,
    // unless a quick skip runs, make the manager when none lives and ramp
    // its parameters over the time word t. alphaPercent and brightness in
    // percent, colour 0xRRGGBB, lifetime a time word.
    void StartSpeedLines(int32_t t, int32_t rate, int32_t angle, int32_t speed, int32_t width, int32_t height,
                         int32_t alphaPercent, int32_t colour);
    void StartRadialLines(int32_t t, int32_t rate, int32_t centreX, int32_t centreY, int32_t distance,
                          int32_t width, int32_t height, int32_t brightnessPercent, int32_t lifetime,
                          int32_t colour);
    // --- Transitions (scene/transition_starters.cpp, scene/cross_starters.cpp)
    // Each kills the running transition, prepares the scene, captures it into
    // the new transition and makes that the running one. t is a time word;
    // angles in degrees, zooms in percent. The cross starters take the new
    // screen's view before the old one's.
    void StartWaveFade(TransitionKind kind, int32_t t, int32_t amplitudeShift, int32_t frequencyShift);
    void StartTurnFade(TransitionKind kind, int32_t t, int32_t direction);
    void StartRuleFade(TransitionKind kind, int32_t t, int32_t ruleWord);
    void StartScrollFade(TransitionKind kind, int32_t t, int32_t direction);
    void StartCurtainFade(TransitionKind kind, int32_t t);
    void StartMosaicFade(TransitionKind kind, int32_t t);
    // skippable counts only for the white and black outs and the black in.
    void StartFade(TransitionKind kind, int32_t t, int32_t angle, int32_t zoomX, int32_t zoomY, int32_t centreX,
                   int32_t centreY, uint8_t skippable = 1);
    void StartCrossFade(int32_t t, int32_t newAngle, int32_t newZoomX, int32_t newZoomY, int32_t newCentreX,
                        int32_t newCentreY, int32_t oldAngle, int32_t oldZoomX, int32_t oldZoomY, int32_t oldCentreX,
                        int32_t oldCentreY, uint8_t skippable);
    void StartWaveCrossFade(int32_t t, int32_t frequencyShift, int32_t amplitudeShift);
    void StartRuleCrossFade(int32_t t, int32_t ruleWord);
    // kind: ScrollCross (no blend) or ScrollCrossBlend.
    void StartScrollCrossFade(TransitionKind kind, int32_t t, int32_t newDirection, int32_t oldDirection);
    void StartMosaicCrossFade(int32_t t);
    // What the scene needs before an out, an in or a cross capture.
    void PrepareTransitionOut();
    void PrepareTransitionIn();
    void PrepareCrossTransition();

    int32_t GetToneRed() const { return ScreenTone[0].GetValue(); }
    int32_t GetToneGreen() const { return ScreenTone[1].GetValue(); }
    int32_t GetToneBlue() const { return ScreenTone[2].GetValue(); }
    int32_t GetZoomCenterX() const { return ScreenZoomCentre[0].GetValue(); }
    int32_t GetZoomCenterY() const { return ScreenZoomCentre[1].GetValue(); }
    // The scroll jumps to the value at once.
    void SetScreenOffsetX(int32_t x) { ScreenScroll[0] = FinishedCounter(x); }
    void SetScreenOffsetY(int32_t y) { ScreenScroll[1] = FinishedCounter(y); }

    // --- The application's own members ----------------------------------------
    // Set before Init: the seed the start-up gives the random generators
    // instead of the clock's second, for a run that must repeat.
    std::optional<uint32_t> FixedRandomSeed;

    // The picture covering the game while the panic screen is up.
    SharedSurface PanicSurface;
    // A surface held for one frame only.
    SharedSurface FrameSurface;

    // Flag bytes that start-up clears, and a new game the first of.
    uint8_t Flags[3] = {};

private:
    // Steps the main script until a command starts a wait or the script
    // ends (script/main_script_flow.cpp); WaitState::Run on entry.
    void RunMainScript();
    void ResetScreenParameters();
    // The screen-effect advance (main_screen_effects.cpp): one step of a
    // group of counters with the finish rule of its effect wait kind, the
    // finish rule itself, and the shake's swing and displacement.
    static constexpr int32_t kNotByClick = -1;
    void StepEffectGroup(std::initializer_list<CCounter*> group, int32_t kind);
    bool EffectFinishes(int32_t kind) const;
    void UpdateShake();
    void CreateScripts();
    void CollectFontNames();
    void CreateMascots();
    void FindFaceHeight();
};

inline CMain* g_pMain = nullptr;

// The layers that the update pass of a frame leaves out, by what the screen
// shows.
int32_t SkipMaskForPass(int32_t pass);
