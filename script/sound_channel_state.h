#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

// What a load needs to start the sound scene again: the looping sound
// effects and loop voices by channel, and the music. One-shot sounds and
// voices are not kept. Only the pan commands write the pan fields, so a play
// command leaves the channel's earlier pan in place.

// Sound-effect channel n; an empty name marks a free channel.
struct SeChannelState {
    char Name[64];
    uint8_t Once;  // handed back to the rebuilt sound; the play commands store 0
    uint8_t Padding[3];
    int32_t Volume;     // percent
    int32_t Pan;        // percent, -100 .. 100
    int32_t Frequency;  // percent of the sound's own
};

static_assert(sizeof(SeChannelState) == 80);
static_assert(std::has_unique_object_representations_v<SeChannelState>);
static_assert(offsetof(SeChannelState, Name) == 0);
static_assert(offsetof(SeChannelState, Once) == 64);
static_assert(offsetof(SeChannelState, Padding) == 65);
static_assert(offsetof(SeChannelState, Volume) == 68);
static_assert(offsetof(SeChannelState, Pan) == 72);
static_assert(offsetof(SeChannelState, Frequency) == 76);

// Loop-voice channel n; an empty name marks a free channel.
struct LoopVoiceChannelState {
    char Name[64];
    int32_t Volume;
    int32_t Pan;
    int32_t Frequency;
};

static_assert(sizeof(LoopVoiceChannelState) == 76);
static_assert(std::has_unique_object_representations_v<LoopVoiceChannelState>);
static_assert(offsetof(LoopVoiceChannelState, Name) == 0);
static_assert(offsetof(LoopVoiceChannelState, Volume) == 64);
static_assert(offsetof(LoopVoiceChannelState, Pan) == 68);
static_assert(offsetof(LoopVoiceChannelState, Frequency) == 72);

// The music to restore. Music that plays once is recorded as number -1 with
// volume 0, so a rebuild does not start it again.
struct BgmState {
    int32_t Number;  // music-table index; -1 = none
    int32_t Volume;  // percent
    int32_t Pan;
    int32_t Frequency;
    int32_t LoopStart;  // samples; 0 after a play command
    int32_t LoopEnd;
};

static_assert(sizeof(BgmState) == 24);
static_assert(std::has_unique_object_representations_v<BgmState>);
static_assert(offsetof(BgmState, Number) == 0);
static_assert(offsetof(BgmState, Volume) == 4);
static_assert(offsetof(BgmState, Pan) == 8);
static_assert(offsetof(BgmState, Frequency) == 12);
static_assert(offsetof(BgmState, LoopStart) == 16);
static_assert(offsetof(BgmState, LoopEnd) == 20);

template <class Record, class Visitor>
    requires std::is_same_v<std::remove_const_t<Record>, SeChannelState>
void VisitFields(Record& r, Visitor& v) {
    v.Text(r.Name);
    v.Byte(r.Once);
    v.Bytes(r.Padding);
    v.Int(r.Volume);
    v.Int(r.Pan);
    v.Int(r.Frequency);
}

template <class Record, class Visitor>
    requires std::is_same_v<std::remove_const_t<Record>, LoopVoiceChannelState>
void VisitFields(Record& r, Visitor& v) {
    v.Text(r.Name);
    v.Int(r.Volume);
    v.Int(r.Pan);
    v.Int(r.Frequency);
}

template <class Record, class Visitor>
    requires std::is_same_v<std::remove_const_t<Record>, BgmState>
void VisitFields(Record& r, Visitor& v) {
    v.Int(r.Number);
    v.Int(r.Volume);
    v.Int(r.Pan);
    v.Int(r.Frequency);
    v.Int(r.LoopStart);
    v.Int(r.LoopEnd);
}
