/*
 * Converts the settings block to and from its fixed little-endian image and packs the font name
 * into setting values. Encode and Decode both run VisitFields, which pairs each field with its
 * offset and hands it to a Writer or a Reader, so both directions share one layout. GetFontName
 * and SetFontName treat consecutive Settings entries as a run of text bytes, which makes the name
 * travel with the other settings.
 */
#include "core/user_settings.h"

#include <cstring>
#include <algorithm>
#include <string_view>

#include "platform/text_encoding.h"

UserSettings g_userSettings;
// A reference into g_userSettings, not a copy: a Decode on that object changes what g_settings
// reads.
std::array<int32_t, SettingId::Count>& g_settings = g_userSettings.Settings;

namespace {

// Byte offsets of the stored image; each field starts where the one before
// it ends.
namespace at {
// These offsets are the stored format. Moving one makes images already written decode into the
// wrong fields.
constexpr size_t SaveProtectFlags = 0;
constexpr size_t UseDirect3D = 476;
constexpr size_t BarPinFlags = 480;
constexpr size_t VSyncWait = 500;
constexpr size_t WindowSizeIndex = 504;
constexpr size_t WindowPosition = 508;
constexpr size_t SaveListTop = 516;
constexpr size_t ConfigListScroll = 520;
constexpr size_t GalleryListTop = 524;
constexpr size_t NewestSaveNumber = 540;
constexpr size_t PlayTime = 544;
constexpr size_t FocusMemory = 560;
constexpr size_t Reserved596 = 596;
constexpr size_t UseJoypad = 1108;
constexpr size_t RefreshRate = 1112;
constexpr size_t MoviePlayerMCI = 1116;
constexpr size_t BacklogMaxLines = 1120;
constexpr size_t RewindDepth = 1124;
constexpr size_t SurfaceCacheMB = 1128;
constexpr size_t Reserved1132 = 1132;
constexpr size_t PadButtonMap = 1644;
constexpr size_t KeyButtonMap = 1656;
constexpr size_t LastWindowedMode = 1688;
constexpr size_t Settings = 1692;
}  // namespace at

// 119 save numbers of four bytes end at 476. Changing kSaveNumbers alone stops the build here
// instead of shifting the image.
static_assert(at::UseDirect3D == at::SaveProtectFlags + 4 * UserSettings::kSaveNumbers);
static_assert(at::BarPinFlags == at::UseDirect3D + 4);
// The 5 is written out rather than taken from BarPinFlags, so a new array length in the header has
// to be entered here too.
static_assert(at::VSyncWait == at::BarPinFlags + 4 * 5);
static_assert(at::WindowSizeIndex == at::VSyncWait + 4);
static_assert(at::WindowPosition == at::WindowSizeIndex + 4);
static_assert(at::SaveListTop == at::WindowPosition + 8);
static_assert(at::ConfigListScroll == at::SaveListTop + 4);
static_assert(at::GalleryListTop == at::ConfigListScroll + 4);
static_assert(at::NewestSaveNumber == at::GalleryListTop + 16);
static_assert(at::PlayTime == at::NewestSaveNumber + 4);
static_assert(at::FocusMemory == at::PlayTime + 16);
static_assert(at::Reserved596 == at::FocusMemory + 36);
static_assert(at::UseJoypad == at::Reserved596 + 512);
static_assert(at::UseJoypad == UserSettings::kPortableStart);
static_assert(at::Reserved1132 == at::SurfaceCacheMB + 4);
static_assert(at::PadButtonMap == at::Reserved1132 + 512);
static_assert(at::KeyButtonMap == at::PadButtonMap + 12);
static_assert(at::LastWindowedMode == at::KeyButtonMap + 32);
static_assert(at::Settings == at::LastWindowedMode + 4);
// The image leaves 2884 - 1692 = 1192 bytes for the settings, which is 298 values.
static_assert(at::Settings + 4 * SettingId::Count == UserSettings::kBytes);
static_assert(SettingId::FontName + SettingId::kFontNameBytes / 4 == SettingId::FontOptions);

// Walks the fields in stored order; `io` moves one field between the
// structure and the image at the offset it is given.
template <class Settings, class Io>
void VisitFields(Settings& s, Io&& io) {
    // The structure is const when encoding and writable when decoding, so one list serves both. A
    // field without a line here is neither stored nor restored.
    io(at::SaveProtectFlags, s.SaveProtectFlags);
    io(at::UseDirect3D, s.UseDirect3D);
    io(at::BarPinFlags, s.BarPinFlags);
    io(at::VSyncWait, s.VSyncWait);
    io(at::WindowSizeIndex, s.WindowSizeIndex);
    io(at::WindowPosition, s.WindowPosition);
    io(at::SaveListTop, s.SaveListTop);
    io(at::ConfigListScroll, s.ConfigListScroll);
    io(at::GalleryListTop, s.GalleryListTop);
    io(at::NewestSaveNumber, s.NewestSaveNumber);
    io(at::PlayTime, s.PlayTime);
    io(at::FocusMemory, s.FocusMemory);
    io(at::Reserved596, s.Reserved596);
    io(at::UseJoypad, s.UseJoypad);
    io(at::RefreshRate, s.RefreshRate);
    io(at::MoviePlayerMCI, s.MoviePlayerMCI);
    io(at::BacklogMaxLines, s.BacklogMaxLines);
    io(at::RewindDepth, s.RewindDepth);
    io(at::SurfaceCacheMB, s.SurfaceCacheMB);
    io(at::Reserved1132, s.Reserved1132);
    io(at::PadButtonMap, s.PadButtonMap);
    io(at::KeyButtonMap, s.KeyButtonMap);
    io(at::LastWindowedMode, s.LastWindowedMode);
    io(at::Settings, s.Settings);
}

// Stores the low byte first whatever the machine's own order: 0x01020304 becomes 04 03 02 01. The
// unsigned copy keeps the shifts well defined for negative values.
void PutInt(uint8_t* p, int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    p[0] = static_cast<uint8_t>(u);
    p[1] = static_cast<uint8_t>(u >> 8);
    p[2] = static_cast<uint8_t>(u >> 16);
    p[3] = static_cast<uint8_t>(u >> 24);
}

// Each byte is widened to unsigned before its shift, so a top byte of 0x80 or more does not shift
// into the sign bit of an int.
int32_t GetInt(const uint8_t* p) {
    return static_cast<int32_t>(uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 |
                                uint32_t{p[3]} << 24);
}

// The overload follows the field's type: integers are split into bytes, byte arrays are copied as
// they are. Offsets are not checked at run time.
struct Writer {
    UserSettings::Bytes& out;
    void operator()(size_t offset, int32_t v) const { PutInt(&out[offset], v); }
    template <size_t N>
    void operator()(size_t offset, const std::array<int32_t, N>& v) const {
        for (size_t i = 0; i < N; ++i) PutInt(&out[offset + 4 * i], v[i]);
    }
    template <size_t N>
    void operator()(size_t offset, const std::array<uint8_t, N>& v) const {
        std::memcpy(&out[offset], v.data(), N);
    }
};

struct Reader {
    const UserSettings::Bytes& in;
    void operator()(size_t offset, int32_t& v) const { v = GetInt(&in[offset]); }
    template <size_t N>
    void operator()(size_t offset, std::array<int32_t, N>& v) const {
        for (size_t i = 0; i < N; ++i) v[i] = GetInt(&in[offset + 4 * i]);
    }
    template <size_t N>
    void operator()(size_t offset, std::array<uint8_t, N>& v) const {
        std::memcpy(v.data(), &in[offset], N);
    }
};

}  // namespace

// The fields meet without gaps, so every byte of out is overwritten.
void UserSettings::Encode(Bytes& out) const { VisitFields(*this, Writer{out}); }

// Values are taken over as stored, with no range check.
void UserSettings::Decode(const Bytes& in) { VisitFields(*this, Reader{in}); }

std::array<char, SettingId::kFontNameBytes> UserSettings::GetFontName() const {
    std::array<char, SettingId::kFontNameBytes> name{};
    for (int32_t i = 0; i < SettingId::kFontNameBytes / 4; ++i) {
        const auto v = static_cast<uint32_t>(Settings[SettingId::FontName + i]);
        // Low byte first, matching GetInt in SetFontName: a setting of 0x4241 gives "A", "B" and
        // two NULs.
        for (int32_t b = 0; b < 4; ++b) name[4 * i + b] = static_cast<char>(v >> (8 * b));
    }
    return name;
}

void UserSettings::SetFontName(const char* text, size_t length) {
    // Starts as zeros, so a shorter name leaves no tail of the previous one and the last byte
    // stays NUL.
    std::array<uint8_t, SettingId::kFontNameBytes> bytes{};
    size_t whole = 0;
    while (whole < length && text[whole] != '\0') ++whole;
    const std::string_view name(text, whole);
    // A 40-byte name gives n = 31. If byte 31 is a trail byte, its lead byte is the last one kept,
    // so n drops to 30.
    size_t n = std::min<size_t>(whole, SettingId::kFontNameBytes - 1);
    // A name cut short loses a double-byte character whole, never half of it.
    if (n < whole && n > 0 && platform::Cp932ByteKindAt(name, n) == platform::Cp932ByteKind::Trail) --n;
    for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<uint8_t>(name[i]);
    for (int32_t i = 0; i < SettingId::kFontNameBytes / 4; ++i) Settings[SettingId::FontName + i] = GetInt(&bytes[4 * i]);
}
