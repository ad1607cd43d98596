#pragma once
#include <array>
#include <cstdint>

// What a text block is for; a single bit. It chooses the block's layer,
// priority, size row, typing speed, fade and centring (TextKindParams).
struct TextKind {
    static constexpr int32_t Message = 1, MessageRebuilt = 2, MessageAlt = 4, Name = 8, Choice = 16,
                             Backlog = 32, HelpChip = 64, Info = 128, SaveTitle = 256, SaveComment = 512,
                             SaveDate = 1024, SaveStatus = 2048, SaveInfoTitle = 4096,
                             SaveInfoComment = 8192, SaveInfoDate = 0x4000, SaveInfoNote = 0x8000,
                             EventInfo = 0x10000, ConfigLabel = 0x20000, MessageBox = 0x40000,
                             ConfigLabelClipped = 0x80000;
};

// Groups of kinds that share a rule.
struct TextKindMask {
    static constexpr int32_t MessageKinds = 0x7;
    // Message, rebuilt message and name: shown at once while skipping.
    static constexpr int32_t Shown = 0xB;
    // Message kinds and the backlog: bracket indent and line-breaking rules.
    static constexpr int32_t Rules = 0x27;
    // The rule kinds and the clipped configuration label: "@s" size changes.
    static constexpr int32_t Sizes = 0x80027;
    // Message and rebuilt message: "@d" and the voice of "@v".
    static constexpr int32_t Voiced = 0x3;
};

// Fade columns that follow a setting: max(1, (32 - setting) x 6 / 16) of the
// window (93) or menu (94) fade speed.
inline constexpr int32_t kFadeOfWindowSpeed = -93;
inline constexpr int32_t kFadeOfMenuSpeed = -94;

struct TextKindParams {
    int32_t kind;
    int32_t layer;
    int32_t priority;
    int32_t sizeRow;
    int32_t speed;  // -1: the player's setting
    int32_t fade;   // frames, or one of the kFadeOf values
    int32_t centring;  // 0 never, 1 without a message window and a negative layout width, 2 always
};

inline constexpr std::array<TextKindParams, 20> kTextKindParams = {{
    {TextKind::Message, 16, 103013, 3, -1, 6, 1},
    {TextKind::MessageRebuilt, 16, 103013, 3, 32, 6, 1},
    {TextKind::MessageAlt, 16, 103013, 3, 32, 6, 1},
    {TextKind::Name, 16, 103007, 8, 32, kFadeOfWindowSpeed, 0},
    {TextKind::Choice, 32, 105018, 9, 32, kFadeOfMenuSpeed, 0},
    {TextKind::Backlog, 32, 105018, 3, 32, kFadeOfMenuSpeed, 0},
    {TextKind::HelpChip, 32, 105024, 10, 32, kFadeOfMenuSpeed, 0},
    {TextKind::Info, 32, 105022, 11, 32, kFadeOfMenuSpeed, 0},
    {TextKind::SaveTitle, 32, 105018, 13, 32, 1, 0},
    {TextKind::SaveComment, 32, 105018, 14, 32, 1, 0},
    {TextKind::SaveDate, 32, 105018, 15, 32, 1, 0},
    {TextKind::SaveStatus, 32, 105018, 16, 32, 1, 2},
    {TextKind::SaveInfoTitle, 32, 105027, 17, 32, kFadeOfMenuSpeed, 0},
    {TextKind::SaveInfoComment, 32, 105027, 18, 32, kFadeOfMenuSpeed, 0},
    {TextKind::SaveInfoDate, 32, 105027, 19, 32, kFadeOfMenuSpeed, 0},
    {TextKind::SaveInfoNote, 32, 105027, 20, 32, kFadeOfMenuSpeed, 2},
    {TextKind::EventInfo, 32, 105027, 21, 32, kFadeOfMenuSpeed, 2},
    {TextKind::ConfigLabel, 32, 105018, 12, 32, kFadeOfMenuSpeed, 0},
    {TextKind::MessageBox, 32, 105027, 22, 32, kFadeOfMenuSpeed, 2},
    {TextKind::ConfigLabelClipped, 32, 105018, 2, -1, 6, 0},
}};

// The row of a kind; the message row for a value that is no kind.
const TextKindParams& FindTextKindParams(int32_t kind);

// max(1, (32 - setting) x 6 / 16): the fade of text under a fade-speed
// setting.
int32_t TextFadeFrames(int32_t setting);
