/*
 * Checks that the records' field lists cover their bytes in memory order, that clearing a game
 * state leaves only the expected values, and that writing and reading a block gives the same bytes
 * back. The list checks carry the others: counting or comparing raw bytes is only fair when no
 * byte lies outside a listed field. The clearing and round-trip tests start from pseudo-random
 * bytes, so a forgotten field shows up. The last tests cover how fixed-size text fields are cut
 * and terminated.
 */
#include "script/game_state.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <memory>
#include <vector>

#include "script/field_text.h"

namespace {

// Walks a record's field list and checks that the fields follow each other
// without gaps or overlaps, in the order they lie in memory.
class LayoutProbe {
public:
    explicit LayoutProbe(const void* base) : base_(static_cast<const uint8_t*>(base)) {}

    void Int(const int32_t& f) { At(&f, sizeof f); }
    void Byte(const uint8_t& f) { At(&f, sizeof f); }
    // Taking the array by reference keeps its bound, so three integers advance the walk by 12
    // bytes and not by a pointer's size.
    template <size_t N>
    void Ints(const int32_t (&f)[N]) {
        At(f, sizeof f);
    }
    template <size_t N>
    void Bytes(const uint8_t (&f)[N]) {
        At(f, sizeof f);
    }
    template <size_t N>
    void Text(const char (&f)[N]) {
        At(f, sizeof f);
    }

    // One past the last visited field. Comparing it with the record's size finds a field missing
    // from the end of the list, where no later field reveals the gap.
    size_t End() const { return next_; }
    // Offset where the list first left memory order, or -1.
    int64_t FirstBreak() const { return firstBreak_; }

private:
    // Compares a field's place with the end of the one before, then goes on from the field's real
    // end. With integers at 0, 4 and 8 and the middle one unlisted, the third lies at 8 while 4
    // was expected, so 4 is recorded: the start of the gap, not the field that revealed it.
    void At(const void* field, size_t size) {
        const auto offset = static_cast<size_t>(static_cast<const uint8_t*>(field) - base_);
        if (offset != next_ && firstBreak_ < 0) firstBreak_ = static_cast<int64_t>(next_);
        next_ = offset + size;
    }

    const uint8_t* base_;
    size_t next_ = 0;
    // Not 0, since a list that skips its record's first field breaks at offset 0.
    int64_t firstBreak_ = -1;
};

template <class Record>
void ExpectFieldListCoversRecord(const char* name) {
    SCOPED_TRACE(name);
    auto record = std::make_unique<Record>();
    LayoutProbe probe(record.get());
    VisitFields(static_cast<const Record&>(*record), probe);
    EXPECT_EQ(probe.FirstBreak(), -1);
    EXPECT_EQ(probe.End(), sizeof(Record));
}

// Puts a terminator into the last byte of every text field, as a writer of
// the block always leaves it.
struct TerminateTexts {
    void Int(int32_t&) {}
    void Byte(uint8_t&) {}
    template <size_t N>
    void Ints(int32_t (&)[N]) {}
    template <size_t N>
    void Bytes(uint8_t (&)[N]) {}
    template <size_t N>
    void Text(char (&f)[N]) {
        // Reading a block terminates every text, so a random last byte here would make the round
        // trip differ from its source.
        f[N - 1] = '\0';
    }
};

std::unique_ptr<GameState> PatternedState() {
    auto state = std::make_unique<GameState>();
    auto* bytes = reinterpret_cast<uint8_t*>(state.get());
    uint32_t seed = 12345;
    for (size_t i = 0; i < sizeof(GameState); ++i) {
        // The fixed seed repeats the same bytes on every run. The low bits of such a generator
        // have short cycles, so bits 16 to 23 are used: the first seed becomes 2644521496, which
        // shifted is 40352, and its low byte is 160.
        seed = seed * 214013u + 2531011u;
        bytes[i] = static_cast<uint8_t>(seed >> 16);
    }
    TerminateTexts terminate;
    VisitFields(*state, terminate);
    return state;
}

int32_t StoredInt(const std::vector<uint8_t>& bytes, size_t offset) {
    // Widening to uint32_t first matters for the top byte: 0x80 or more shifted by 24 would not
    // fit an int. The caller keeps offset + 3 inside the vector.
    return static_cast<int32_t>(static_cast<uint32_t>(bytes[offset]) |
                                static_cast<uint32_t>(bytes[offset + 1]) << 8 |
                                static_cast<uint32_t>(bytes[offset + 2]) << 16 |
                                static_cast<uint32_t>(bytes[offset + 3]) << 24);
}

// A member added to a record but not to its list fails here, as does alignment padding, so
// reserved bytes have to be listed too.
TEST(GameStateTest, FieldListsCoverEveryByteInOrder) {
    ExpectFieldListCoversRecord<ScriptRegisters>("ScriptRegisters");
    ExpectFieldListCoversRecord<ScriptObjectRecord>("ScriptObjectRecord");
    ExpectFieldListCoversRecord<ObjectGroupRecord>("ObjectGroupRecord");
    ExpectFieldListCoversRecord<CallFrame>("CallFrame");
    ExpectFieldListCoversRecord<CallObjectRecord>("CallObjectRecord");
    ExpectFieldListCoversRecord<BufferRecord>("BufferRecord");
    ExpectFieldListCoversRecord<StandRecord>("StandRecord");
    ExpectFieldListCoversRecord<SeChannelState>("SeChannelState");
    ExpectFieldListCoversRecord<LoopVoiceChannelState>("LoopVoiceChannelState");
    ExpectFieldListCoversRecord<BgmState>("BgmState");
    ExpectFieldListCoversRecord<VisualState>("VisualState");
    ExpectFieldListCoversRecord<ScreenEffectState>("ScreenEffectState");
    ExpectFieldListCoversRecord<SpeedLineState>("SpeedLineState");
    ExpectFieldListCoversRecord<RadialLineState>("RadialLineState");
    ExpectFieldListCoversRecord<MessageLayout>("MessageLayout");
    ExpectFieldListCoversRecord<SelectState>("SelectState");
    ExpectFieldListCoversRecord<GameState>("GameState");
}

TEST(GameStateTest, ClearKeepsTheScriptAndFreesEverything) {
    auto state = PatternedState();
    SetFieldText(state->CurrentScriptName, "main.bin");
    SetFieldText(state->SystemDataName, "System2");
    state->CurrentBank = 17;

    ClearGameState(*state, 800, 600);

    EXPECT_EQ(FieldText(state->CurrentScriptName), "main.bin");
    EXPECT_EQ(FieldText(state->SystemDataName), "System2");
    EXPECT_EQ(state->CurrentBank, 17);

    for (const auto& r : state->ScriptObjects) ASSERT_EQ(r.Attribute, -1);
    for (const auto& r : state->ObjectGroups) ASSERT_EQ(r.Attribute, -1);
    for (const auto& r : state->CallObjects) ASSERT_EQ(r.UpdateBank, -1);
    for (const auto& r : state->Buffers) ASSERT_EQ(r.BufferKind, -1);
    for (const auto& r : state->Stands) ASSERT_EQ(r.Image, -1);
    EXPECT_EQ(state->CallDepth, -1);
    EXPECT_EQ(state->CurrentBlock, -1);
    EXPECT_EQ(state->BgmState.Number, -1);
    EXPECT_EQ(state->VisualState.PictureIndex, -1);
    EXPECT_EQ(state->MessageWindowKind, -1);
    EXPECT_EQ(state->SaveEventIndex, -1);
    EXPECT_EQ(state->MessageLayout.Width, -1);
    EXPECT_EQ(state->VoiceVolume, 100);
    const ScreenEffectState& screen = state->ScreenEffectState;
    EXPECT_EQ(screen.ZoomCentreX, 400);
    EXPECT_EQ(screen.ZoomCentreY, 300);
    EXPECT_EQ(screen.ScreenZoomX, 256);
    EXPECT_EQ(screen.ScreenZoomY, 256);
    EXPECT_EQ(screen.CameraZoom, 256);
    EXPECT_EQ(screen.TrailOpacity, 256);

    // Everything else is zero: undo the fields checked above and no byte of
    // the earlier pattern may be left.
    std::memset(state->CurrentScriptName, 0, sizeof state->CurrentScriptName);
    std::memset(state->SystemDataName, 0, sizeof state->SystemDataName);
    state->CurrentBank = 0;
    for (auto& r : state->ScriptObjects) r.Attribute = 0;
    for (auto& r : state->ObjectGroups) r.Attribute = 0;
    for (auto& r : state->CallObjects) r.UpdateBank = 0;
    for (auto& r : state->Buffers) r.BufferKind = 0;
    for (auto& r : state->Stands) r.Image = 0;
    state->CallDepth = state->CurrentBlock = state->BgmState.Number = 0;
    state->VisualState.PictureIndex = state->MessageWindowKind = state->SaveEventIndex = 0;
    state->MessageLayout.Width = state->VoiceVolume = 0;
    state->ScreenEffectState = {};
    const auto* bytes = reinterpret_cast<const uint8_t*>(state.get());
    size_t nonZero = 0;
    // A stray -1 in an integer counts as four bytes. A new non-zero default in ClearGameState has
    // to be checked and reset above as well, or this count fails.
    for (size_t i = 0; i < sizeof(GameState); ++i) nonZero += bytes[i] != 0;
    EXPECT_EQ(nonZero, 0u);
}

TEST(GameStateTest, StoredBlockReadsBackIdentically) {
    const auto state = PatternedState();
    std::vector<uint8_t> stored(kGameStateSize);
    WriteGameState(*state, std::span<uint8_t, kGameStateSize>(stored.data(), kGameStateSize));

    // The stored image is the in-memory layout, little-endian, reserved bytes
    // included.
    EXPECT_EQ(StoredInt(stored, 654396), state->CallDepth);
    EXPECT_EQ(StoredInt(stored, 654756), state->VoiceVolume);
    // Entry 5 of an array at 548000 with entries of 204 bytes, Attribute lying 96 bytes in: 548000
    // + 1020 + 96 = 549116.
    EXPECT_EQ(StoredInt(stored, 548000 + 5 * 204 + 96), state->ObjectGroups[5].Attribute);
    EXPECT_EQ(stored[654500], state->Reserved654500[0]);
    EXPECT_EQ(stored[kGameStateSize - 1], state->ReservedTail[514]);
    // A big-endian host holds its integers with the bytes reversed, so memory equals the stored
    // block only on a little-endian one.
    if constexpr (std::endian::native == std::endian::little) {
        EXPECT_EQ(std::memcmp(stored.data(), state.get(), kGameStateSize), 0);
    }

    auto back = std::make_unique<GameState>();
    ReadGameState(std::span<const uint8_t, kGameStateSize>(stored.data(), kGameStateSize), *back);
    EXPECT_EQ(std::memcmp(back.get(), state.get(), kGameStateSize), 0);
}

TEST(GameStateTest, ReadingTerminatesEveryTextField) {
    // With no zero byte in the block, a terminator found below was put there by the reading; a
    // 64-byte field keeps 63 characters.
    std::vector<uint8_t> stored(kGameStateSize, 'A');
    auto state = std::make_unique<GameState>();
    ReadGameState(std::span<const uint8_t, kGameStateSize>(stored.data(), kGameStateSize), *state);

    EXPECT_EQ(FieldText(state->CurrentScriptName), std::string(63, 'A'));
    EXPECT_EQ(FieldText(state->MessageText).size(), 1023u);
    EXPECT_EQ(FieldText(state->SelectTexts[15]).size(), 63u);
    EXPECT_EQ(FieldText(state->ScriptObjects[999].Text).size(), 63u);
    EXPECT_EQ(FieldText(state->CallStack[0].Script).size(), 63u);
    EXPECT_EQ(state->CallDepth, 0x41414141);
}

TEST(FieldTextTest, StoresWhatFitsWithoutSplittingACharacter) {
    struct Row {
        const char* name;
        std::string_view text;
        std::string_view stored;
    };
    // A field of 8 bytes holds 7; "\x82\xa0" is one double-byte character.
    const Row rows[] = {
        {"short", "abc", "abc"},
        {"exactly seven", "abcdefg", "abcdefg"},
        {"one too many", "abcdefgh", "abcdefg"},
        {"character across the cut", "abcdef\x82\xa0", "abcdef"},
        {"character before the cut", "abcde\x82\xa0xyz", "abcde\x82\xa0"},
        {"empty", "", ""},
    };
    // Six letters and a double-byte character need eight bytes; a cut at seven would keep half the
    // character, so it is dropped whole and six bytes remain. After five letters it ends exactly
    // at byte seven and stays.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        char field[8];
        // The filler makes leftovers visible: the whole rest of the field must become zero, not
        // just the byte after the text.
        std::memset(field, 'Z', sizeof field);
        SetFieldText(field, row.text);
        EXPECT_EQ(FieldText(field), row.stored);
        for (size_t i = row.stored.size(); i < sizeof field; ++i) EXPECT_EQ(field[i], '\0');
    }
}

TEST(FieldTextTest, AnUnterminatedFieldEndsAtItsSize) {
    const char field[4] = {'a', 'b', 'c', 'd'};
    // The letters fill the field and leave no terminator, so the length must come from the array's
    // bound; a search for a zero alone would run past it.
    EXPECT_EQ(FieldText(field), "abcd");
}

}  // namespace
