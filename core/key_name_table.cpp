/*
 * Maps DirectInput scan codes to the key names shown to the player, and names back to codes. A
 * sparse list of code and name pairs is spread once into an array indexed by scan code, which then
 * serves both directions: the index operator reads it directly, and FindKeyName searches it from
 * the start. The table is built on the first call of Get and does not change afterwards.
 */
#include "core/key_name_table.h"

namespace {

// One listed key. The names are written as byte escapes, so that their encoding does not depend on
// how the source file is saved or compiled.
struct NamedKey {
    uint8_t scanCode;
    const char* name;
};

// Full-width names as the settings and the key-assignment screen show them.
constexpr NamedKey kNamedKeys[] = {
    {0x02, "\x82\x50"},  // １
    {0x03, "\x82\x51"},  // ２
    {0x04, "\x82\x52"},  // ３
    {0x05, "\x82\x53"},  // ４
    {0x06, "\x82\x54"},  // ５
    {0x07, "\x82\x55"},  // ６
    {0x08, "\x82\x56"},  // ７
    {0x09, "\x82\x57"},  // ８
    {0x0A, "\x82\x58"},  // ９
    {0x0B, "\x82\x4F"},  // ０
    {0x0C, "\x81\x7C"},  // －
    {0x0D, "\x81\x81"},  // ＝
    {0x10, "\x82\x70"},  // Ｑ
    {0x11, "\x82\x76"},  // Ｗ
    {0x12, "\x82\x64"},  // Ｅ
    {0x13, "\x82\x71"},  // Ｒ
    {0x14, "\x82\x73"},  // Ｔ
    {0x15, "\x82\x78"},  // Ｙ
    {0x16, "\x82\x74"},  // Ｕ
    {0x17, "\x82\x68"},  // Ｉ
    {0x18, "\x82\x6E"},  // Ｏ
    {0x19, "\x82\x6F"},  // Ｐ
    {0x1A, "\x81\x6D"},  // ［
    {0x1B, "\x81\x6E"},  // ］
    {0x1E, "\x82\x60"},  // Ａ
    {0x1F, "\x82\x72"},  // Ｓ
    {0x20, "\x82\x63"},  // Ｄ
    {0x21, "\x82\x65"},  // Ｆ
    {0x22, "\x82\x66"},  // Ｇ
    {0x23, "\x82\x67"},  // Ｈ
    {0x24, "\x82\x69"},  // Ｊ
    {0x25, "\x82\x6A"},  // Ｋ
    {0x26, "\x82\x6B"},  // Ｌ
    {0x27, "\x81\x47"},  // ；
    {0x2B, "\x83\x6F\x83\x62\x83\x4E\x83\x58\x83\x89\x83\x62\x83\x56\x83\x85"},  // バックスラッシュ
    {0x2C, "\x82\x79"},  // Ｚ
    {0x2D, "\x82\x77"},  // Ｘ
    {0x2E, "\x82\x62"},  // Ｃ
    {0x2F, "\x82\x75"},  // Ｖ
    {0x30, "\x82\x61"},  // Ｂ
    {0x31, "\x82\x6D"},  // Ｎ
    {0x32, "\x82\x6C"},  // Ｍ
    {0x33, "\x81\x43"},  // ，
    {0x34, "\x81\x44"},  // ．
    {0x35, "\x81\x5E"},  // ／
    {0x37, "\x81\x96\x81\x69\x83\x65\x83\x93\x83\x4C\x81\x5B\x81\x6A"},  // ＊（テンキー）
    {0x3B, "\x82\x65\x82\x50"},  // Ｆ１
    {0x3C, "\x82\x65\x82\x51"},  // Ｆ２
    {0x3D, "\x82\x65\x82\x52"},  // Ｆ３
    {0x3E, "\x82\x65\x82\x53"},  // Ｆ４
    {0x3F, "\x82\x65\x82\x54"},  // Ｆ５
    {0x40, "\x82\x65\x82\x55"},  // Ｆ６
    {0x41, "\x82\x65\x82\x56"},  // Ｆ７
    {0x42, "\x82\x65\x82\x57"},  // Ｆ８
    {0x43, "\x82\x65\x82\x58"},  // Ｆ９
    {0x44, "\x82\x65\x82\x50\x82\x4F"},  // Ｆ１０
    {0x47, "\x82\x56\x81\x69\x83\x65\x83\x93\x83\x4C\x81\x5B\x81\x6A"},  // ７（テンキー）
    {0x48, "\x82\x57\x81\x69\x83\x65\x83\x93\x83\x4C\x81\x5B\x81\x6A"},  // ８（テンキー）
    {0x49, "\x82\x58\x81\x69\x83\x65\x83\x93\x83\x4C\x81\x5B\x81\x6A"},  // ９（テンキー）
    {0x4A, "\x81\x7C\x81\x69\x83\x65\x83\x93\x83\x4C\x81\x5B\x81\x6A"},  // －（テンキー）
    {0x4B, "\x82\x53\x81\x69\x83\x65\x83\x93\x83\x4C\x81\x5B\x81\x6A"},  // ４（テンキー）
    {0x4C, "\x82\x54\x81\x69\x83\x65\x83\x93\x83\x4C\x81\x5B\x81\x6A"},  // ５（テンキー）
    {0x4D, "\x82\x55\x81\x69\x83\x65\x83\x93\x83\x4C\x81\x5B\x81\x6A"},  // ６（テンキー）
    {0x4E, "\x81\x7B\x81\x69\x83\x65\x83\x93\x83\x4C\x81\x5B\x81\x6A"},  // ＋（テンキー）
    {0x4F, "\x82\x50\x81\x69\x83\x65\x83\x93\x83\x4C\x81\x5B\x81\x6A"},  // １（テンキー）
    {0x50, "\x82\x51\x81\x69\x83\x65\x83\x93\x83\x4C\x81\x5B\x81\x6A"},  // ２（テンキー）
    {0x51, "\x82\x52\x81\x69\x83\x65\x83\x93\x83\x4C\x81\x5B\x81\x6A"},  // ３（テンキー）
    {0x52, "\x82\x4F\x81\x69\x83\x65\x83\x93\x83\x4C\x81\x5B\x81\x6A"},  // ０（テンキー）
    {0x53, "\x81\x44\x81\x69\x83\x65\x83\x93\x83\x4C\x81\x5B\x81\x6A"},  // ．（テンキー）
    {0x57, "\x82\x65\x82\x50\x82\x50"},  // Ｆ１１
    {0x58, "\x82\x65\x82\x50\x82\x51"},  // Ｆ１２
    {0x7D, "\x81\x8F"},  // ￥
    {0x8D, "\x81\x81\x81\x69\x83\x65\x83\x93\x83\x4C\x81\x5B\x81\x6A"},  // ＝（テンキー）
    {0x90, "\x81\x4F"},  // ＾
    {0x91, "\x81\x97"},  // ＠
    {0x92, "\x81\x46"},  // ：
    {0xB3, "\x81\x43\x81\x69\x83\x65\x83\x93\x83\x4C\x81\x5B\x81\x6A"},  // ，（テンキー）
    {0xB5, "\x81\x5E\x81\x69\x83\x65\x83\x93\x83\x4C\x81\x5B\x81\x6A"},  // ／（テンキー）
};
// A changed list has to change this number too, so that a line lost or added by accident stops the
// build.
static_assert(std::size(kNamedKeys) == 78);

}  // namespace

KeyNameTable::KeyNameTable() {
    // Codes that are not listed keep the empty string the array starts with. If a code were listed
    // twice, the later line would win.
    for (const NamedKey& key : kNamedKeys) names_[key.scanCode] = key.name;
}

// The constructor is private, so this one instance serves the callers that need names.
// Initialisation of a local static runs once, even when threads meet here on the first call.
const KeyNameTable& KeyNameTable::Get() {
    static const KeyNameTable table;
    return table;
}

const std::string& KeyNameTable::operator[](int32_t scanCode) const {
    // A static object, because the operator returns a reference that must outlive the call.
    static const std::string empty;
    // Settings can hold numbers outside 0 to 255; they read as a key without a name instead of
    // reaching past the array.
    if (scanCode < 0 || scanCode >= kSize) return empty;
    return names_[scanCode];
}

int32_t FindKeyName(std::string_view name) {
    const KeyNameTable& table = KeyNameTable::Get();
    for (int32_t code = 0; code < KeyNameTable::kSize; ++code) {
        // The comparison is byte for byte, so the name must be in the encoding of the table. The
        // name listed for 0x02 is compared with the empty names of codes 0 and 1 first, then
        // matches and gives 2.
        if (table[code] == name) return code;
    }
    return 0;
}
