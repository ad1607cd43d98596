#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

#include "script/buffer_record.h"
#include "script/call_object_record.h"
#include "script/object_group_record.h"
#include "script/screen_effect_state.h"
#include "script/script_object_record.h"
#include "script/script_registers.h"
#include "script/sound_channel_state.h"
#include "script/stand_record.h"
#include "script/visual_state.h"

inline constexpr int32_t kScriptObjectCount = 1000;
inline constexpr int32_t kObjectGroupCount = 100;
inline constexpr int32_t kCallObjectCount = 100;
inline constexpr int32_t kBufferCount = 100;
inline constexpr int32_t kStandCount = 100;
inline constexpr int32_t kCallStackDepth = 16;
inline constexpr int32_t kSeChannelCount = 64;
inline constexpr int32_t kLoopVoiceChannelCount = 64;
inline constexpr int32_t kSelectTextCount = 16;
inline constexpr int32_t kGameVariableCount = 1000;

// The variable a save from the script's save list marks with 1: the index
// itself, or -1 (none) for one outside the game variables.
inline int32_t MarkedSaveVariable(int32_t index) {
    return index >= 0 && index < kGameVariableCount ? index : -1;
}

// The id field of a free record, and every other "none" of the block.
inline constexpr int32_t kFreeRecord = -1;

// Where the message text goes when there is no message window; Width -1
// leaves the layout to the message window.
struct MessageLayout {
    int32_t X;
    int32_t Y;
    int32_t Width;
};

static_assert(sizeof(MessageLayout) == 12);
static_assert(offsetof(MessageLayout, Width) == 8);

// The open choice. Its two flag bytes lie apart from these two words in the
// block (GameState::SelectCancelFlag and SelectBacklogFlag).
struct SelectState {
    int32_t InitialChoice;
    int32_t TimeOut;  // frames; 0 = none
};

static_assert(sizeof(SelectState) == 8);
static_assert(offsetof(SelectState, TimeOut) == 4);

// Every state the scripts can see that survives a save, a load or a rewind:
// one block of fixed-size records, stored byte for byte in save files and
// copied whole into rewind snapshots. Its layout is therefore a file format.
// Text fields are Shift-JIS, NUL-terminated inside the field.
struct GameState {
    ScriptObjectRecord ScriptObjects[kScriptObjectCount];
    ObjectGroupRecord ObjectGroups[kObjectGroupCount];
    CallObjectRecord CallObjects[kCallObjectCount];
    BufferRecord Buffers[kBufferCount];
    StandRecord Stands[kStandCount];
    CallFrame CallStack[kCallStackDepth];
    SeChannelState SeChannels[kSeChannelCount];
    LoopVoiceChannelState LoopVoiceChannels[kLoopVoiceChannelCount];
    char SystemDataName[64];  // game-definition set chosen by the system-data command
    char CurrentScriptName[64];
    char SelectTexts[kSelectTextCount][64];
    char SaveTitleText[128];
    char SaveSlotText[64];
    char SaveSubTitle[64];
    char MessageText[1024];
    char SpeakerName[64];
    char TitleDisabledText[64];
    char SaveLoadDisabledText[64];
    char SavePointTitle[64];
    char SelectTitle[64];
    ScriptRegisters ScriptPosition;  // the main script at the last save or snapshot
    int32_t GameVariables[kGameVariableCount];
    int32_t SavedWaitState;
    int32_t ScreenHiddenColour;  // 0 = black
    int32_t CurrentBank;
    int32_t CurrentBlock;  // -1 = none
    int32_t CurrentLineMark;
    int32_t CallDepth;           // index of the top call frame; -1 = empty
    int32_t SelectCallbackBank;  // < 0 = none
    int32_t SpeakerCharacter;    // -1 = none
    int32_t SaveTextValue;       // kept and saved, read by nothing
    int32_t SpeakerPicture;
    ::VisualState VisualState;
    ::BgmState BgmState;
    uint8_t Reserved654500[12];
    ::ScreenEffectState ScreenEffectState;
    int32_t MessageWindowKind;  // -1 = none
    int32_t SaveEventIndex;     // -1 = none
    int32_t CancelLabel;
    uint8_t Reserved654748[8];
    int32_t VoiceVolume;  // percent given to new voices
    ::MessageLayout MessageLayout;
    ::SpeedLineState SpeedLineState;
    ::RadialLineState RadialLineState;
    ::SelectState SelectState;
    int32_t SnapshotId;      // id of the newest rewind snapshot
    int32_t CommandCounter;  // commands since the newest snapshot; 1 right after one
    uint8_t ScreenHidden;
    uint8_t CancelLabelActive;
    uint8_t SkipDisabled;
    uint8_t FaceHidden;
    uint8_t CancelOnDecide;
    uint8_t SelectCancelFlag;
    uint8_t SelectBacklogFlag;  // write a backlog line and take a snapshot when chosen
    uint8_t SelectTextFlags[kSelectTextCount];
    uint8_t SavePointRequest;  // take a snapshot at the next page end
    uint8_t AllLinesRead;
    uint8_t TitleDisabled;
    uint8_t SaveLoadDisabled;
    uint8_t SystemMenuEnabled;
    uint8_t FixedEffectSpeed;  // transition durations ignore the player's speed setting
    uint8_t ReservedTail[515];
};

inline constexpr size_t kGameStateSize = 655396;

static_assert(sizeof(GameState) == kGameStateSize);
static_assert(std::is_trivially_copyable_v<GameState>);
static_assert(std::has_unique_object_representations_v<GameState>);
static_assert(offsetof(GameState, ScriptObjects) == 0);
static_assert(offsetof(GameState, ObjectGroups) == 548000);
static_assert(offsetof(GameState, CallObjects) == 568400);
static_assert(offsetof(GameState, Buffers) == 602000);
static_assert(offsetof(GameState, Stands) == 609200);
static_assert(offsetof(GameState, CallStack) == 632000);
static_assert(offsetof(GameState, SeChannels) == 637376);
static_assert(offsetof(GameState, LoopVoiceChannels) == 642496);
static_assert(offsetof(GameState, SystemDataName) == 647360);
static_assert(offsetof(GameState, CurrentScriptName) == 647424);
static_assert(offsetof(GameState, SelectTexts) == 647488);
static_assert(offsetof(GameState, SaveTitleText) == 648512);
static_assert(offsetof(GameState, SaveSlotText) == 648640);
static_assert(offsetof(GameState, SaveSubTitle) == 648704);
static_assert(offsetof(GameState, MessageText) == 648768);
static_assert(offsetof(GameState, SpeakerName) == 649792);
static_assert(offsetof(GameState, TitleDisabledText) == 649856);
static_assert(offsetof(GameState, SaveLoadDisabledText) == 649920);
static_assert(offsetof(GameState, SavePointTitle) == 649984);
static_assert(offsetof(GameState, SelectTitle) == 650048);
static_assert(offsetof(GameState, ScriptPosition) == 650112);
static_assert(offsetof(GameState, GameVariables) == 650376);
static_assert(offsetof(GameState, SavedWaitState) == 654376);
static_assert(offsetof(GameState, ScreenHiddenColour) == 654380);
static_assert(offsetof(GameState, CurrentBank) == 654384);
static_assert(offsetof(GameState, CurrentBlock) == 654388);
static_assert(offsetof(GameState, CurrentLineMark) == 654392);
static_assert(offsetof(GameState, CallDepth) == 654396);
static_assert(offsetof(GameState, SelectCallbackBank) == 654400);
static_assert(offsetof(GameState, SpeakerCharacter) == 654404);
static_assert(offsetof(GameState, SaveTextValue) == 654408);
static_assert(offsetof(GameState, SpeakerPicture) == 654412);
static_assert(offsetof(GameState, VisualState) == 654416);
static_assert(offsetof(GameState, BgmState) == 654476);
static_assert(offsetof(GameState, Reserved654500) == 654500);
static_assert(offsetof(GameState, ScreenEffectState) == 654512);
static_assert(offsetof(GameState, MessageWindowKind) == 654736);
static_assert(offsetof(GameState, SaveEventIndex) == 654740);
static_assert(offsetof(GameState, CancelLabel) == 654744);
static_assert(offsetof(GameState, Reserved654748) == 654748);
static_assert(offsetof(GameState, VoiceVolume) == 654756);
static_assert(offsetof(GameState, MessageLayout) == 654760);
static_assert(offsetof(GameState, SpeedLineState) == 654772);
static_assert(offsetof(GameState, RadialLineState) == 654800);
static_assert(offsetof(GameState, SelectState) == 654836);
static_assert(offsetof(GameState, SnapshotId) == 654844);
static_assert(offsetof(GameState, CommandCounter) == 654848);
static_assert(offsetof(GameState, ScreenHidden) == 654852);
static_assert(offsetof(GameState, CancelLabelActive) == 654853);
static_assert(offsetof(GameState, SkipDisabled) == 654854);
static_assert(offsetof(GameState, FaceHidden) == 654855);
static_assert(offsetof(GameState, CancelOnDecide) == 654856);
static_assert(offsetof(GameState, SelectCancelFlag) == 654857);
static_assert(offsetof(GameState, SelectBacklogFlag) == 654858);
static_assert(offsetof(GameState, SelectTextFlags) == 654859);
static_assert(offsetof(GameState, SavePointRequest) == 654875);
static_assert(offsetof(GameState, AllLinesRead) == 654876);
static_assert(offsetof(GameState, TitleDisabled) == 654877);
static_assert(offsetof(GameState, SaveLoadDisabled) == 654878);
static_assert(offsetof(GameState, SystemMenuEnabled) == 654879);
static_assert(offsetof(GameState, FixedEffectSpeed) == 654880);
static_assert(offsetof(GameState, ReservedTail) == 654881);

// The one live block. Zero until the first ClearGameState.
inline GameState g_gameState{};

// Resets the block for a new play: everything zero and every record free,
// except the current script name, the system-data name and the current bank,
// which are kept. The screen size places the zoom centre.
void ClearGameState(GameState& state, int32_t screenWidth, int32_t screenHeight);

// The stored image of the block, little-endian field by field. Reading puts a
// terminator into the last byte of every text field.
void WriteGameState(const GameState& state, std::span<uint8_t, kGameStateSize> out);
void ReadGameState(std::span<const uint8_t, kGameStateSize> in, GameState& state);

template <class Record, class Visitor>
    requires std::is_same_v<std::remove_const_t<Record>, MessageLayout>
void VisitFields(Record& r, Visitor& v) {
    v.Int(r.X);
    v.Int(r.Y);
    v.Int(r.Width);
}

template <class Record, class Visitor>
    requires std::is_same_v<std::remove_const_t<Record>, SelectState>
void VisitFields(Record& r, Visitor& v) {
    v.Int(r.InitialChoice);
    v.Int(r.TimeOut);
}

template <class Record, class Visitor>
    requires std::is_same_v<std::remove_const_t<Record>, GameState>
void VisitFields(Record& r, Visitor& v) {
    for (auto& x : r.ScriptObjects) VisitFields(x, v);
    for (auto& x : r.ObjectGroups) VisitFields(x, v);
    for (auto& x : r.CallObjects) VisitFields(x, v);
    for (auto& x : r.Buffers) VisitFields(x, v);
    for (auto& x : r.Stands) VisitFields(x, v);
    for (auto& x : r.CallStack) VisitFields(x, v);
    for (auto& x : r.SeChannels) VisitFields(x, v);
    for (auto& x : r.LoopVoiceChannels) VisitFields(x, v);
    v.Text(r.SystemDataName);
    v.Text(r.CurrentScriptName);
    for (auto& x : r.SelectTexts) v.Text(x);
    v.Text(r.SaveTitleText);
    v.Text(r.SaveSlotText);
    v.Text(r.SaveSubTitle);
    v.Text(r.MessageText);
    v.Text(r.SpeakerName);
    v.Text(r.TitleDisabledText);
    v.Text(r.SaveLoadDisabledText);
    v.Text(r.SavePointTitle);
    v.Text(r.SelectTitle);
    VisitFields(r.ScriptPosition, v);
    v.Ints(r.GameVariables);
    v.Int(r.SavedWaitState);
    v.Int(r.ScreenHiddenColour);
    v.Int(r.CurrentBank);
    v.Int(r.CurrentBlock);
    v.Int(r.CurrentLineMark);
    v.Int(r.CallDepth);
    v.Int(r.SelectCallbackBank);
    v.Int(r.SpeakerCharacter);
    v.Int(r.SaveTextValue);
    v.Int(r.SpeakerPicture);
    VisitFields(r.VisualState, v);
    VisitFields(r.BgmState, v);
    v.Bytes(r.Reserved654500);
    VisitFields(r.ScreenEffectState, v);
    v.Int(r.MessageWindowKind);
    v.Int(r.SaveEventIndex);
    v.Int(r.CancelLabel);
    v.Bytes(r.Reserved654748);
    v.Int(r.VoiceVolume);
    VisitFields(r.MessageLayout, v);
    VisitFields(r.SpeedLineState, v);
    VisitFields(r.RadialLineState, v);
    VisitFields(r.SelectState, v);
    v.Int(r.SnapshotId);
    v.Int(r.CommandCounter);
    v.Byte(r.ScreenHidden);
    v.Byte(r.CancelLabelActive);
    v.Byte(r.SkipDisabled);
    v.Byte(r.FaceHidden);
    v.Byte(r.CancelOnDecide);
    v.Byte(r.SelectCancelFlag);
    v.Byte(r.SelectBacklogFlag);
    v.Bytes(r.SelectTextFlags);
    v.Byte(r.SavePointRequest);
    v.Byte(r.AllLinesRead);
    v.Byte(r.TitleDisabled);
    v.Byte(r.SaveLoadDisabled);
    v.Byte(r.SystemMenuEnabled);
    v.Byte(r.FixedEffectSpeed);
    v.Bytes(r.ReservedTail);
}
