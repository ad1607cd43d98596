#pragma once
#include <array>
#include <cstdint>
#include <vector>

class CMain;

// The player's assignments a capture exchanges, as the settings hold them.
struct KeyAssignments {
    // KeyButtonMap: bytes 8 to 11 are the keys of pad functions A to D.
    std::array<uint8_t, 32> keys{};
    // PadButtonMap: bytes 0 to 3 are the joypad buttons of A to D.
    std::array<uint8_t, 12> padButtons{};
    // The hot keys, g_settings from SettingId::HotKey on, with the system
    // voice's key after them.
    std::array<int32_t, 8> hotKeys{};

    // From and back into the player's settings.
    static KeyAssignments FromSettings();
    void ToSettings() const;
};

// What a capture changed: whether the keyboard's or the joypad's map moved,
// and the configuration labels that show a changed assignment, in order.
struct CaptureOutcome {
    bool keysChanged = false;
    bool padChanged = false;
    std::vector<int32_t> labels;
};

// The assignment prompts: the keys of pad functions A to D, their joypad
// buttons, the seven hot keys.
bool IsKeyCapture(int32_t id);
bool IsPadCapture(int32_t id);

// The captured key (a scan code) or joypad button goes to the prompt's id.
// It is never held twice: an assignment that had it takes the prompt's old
// one in exchange (the first pad function with it, then the first hot key).
// Nothing for an id that is no prompt.
CaptureOutcome AssignCaptured(KeyAssignments& assignments, int32_t id, int32_t captured);

// The first key down in scan-code order that has a name the player can be
// shown (KeyNameTable); -1 for none.
int32_t FirstNamedKeyDown(const uint8_t (&keyStates)[256]);
// The first of the first `count` joypad buttons down; -1 for none.
int32_t FirstJoypadButtonDown(const uint8_t* buttons, int32_t count);

// One frame of a running capture, in CMain::KeyCaptureState (1 waiting for
// everything to be let go, 2 capturing, 3 waiting again afterwards): the
// prompt of the focused button's id takes the first key or joypad button
// pressed, or is cancelled by the right button, Escape or (for a key) the
// joypad's cancel button.
void StepKeyCapture(CMain& main);
