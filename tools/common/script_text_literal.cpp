/*
 * Converts texts between their stored code page 932 bytes and the quoted UTF-8 form used in
 * sources. Both directions convert there and back and compare, so a character that would change on
 * the way is noticed. QuoteScriptText answers such a mismatch with raw \xHH bytes, while
 * UnquoteScriptText reports an error.
 */
#include "tools/common/script_text_literal.h"

#include <cstdio>

#include "platform/text_encoding.h"

namespace {

bool IsPrintableAscii(unsigned char c) { return c >= 0x20 && c < 0x7F; }

void AppendHex(std::string& out, unsigned char c) {
    // Room for the backslash, the x, two digits and the closing NUL.
    char buf[5];
    std::snprintf(buf, sizeof buf, "\\x%02X", c);
    out += buf;
}

// Escapes for the characters that cannot stand as they are; other bytes of
// `text` are appended unchanged.
void AppendEscaped(std::string& out, std::string_view text, bool rawBytes) {
    for (char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                // Without rawBytes, bytes from 0x80 up pass through as parts of UTF-8 characters;
                // with it they belong to no readable text and are escaped.
                if (c < 0x20 || c == 0x7F || (rawBytes && !IsPrintableAscii(c))) {
                    AppendHex(out, c);
                } else {
                    out += ch;
                }
        }
    }
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// UTF-8 text into code page 932; false when a character has no counterpart.
bool ConvertPlain(std::string_view utf8, std::string& out, std::string& error) {
    // Happens when two \xHH escapes stand side by side or one ends the text.
    if (utf8.empty()) return true;
    bool ascii = true;
    for (char c : utf8) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii) {
        out += utf8;
        return true;
    }
    const std::string converted = platform::Utf8ToCp932(utf8);
    // Comparing the way back catches characters that the conversion replaced or altered, not just
    // those it dropped.
    if (platform::Cp932ToUtf8(converted) != utf8) {
        error = "text has characters that code page 932 cannot hold: \"" + std::string(utf8) + "\"";
        return false;
    }
    out += converted;
    return true;
}

}  // namespace

std::string QuoteScriptText(std::string_view cp932) {
    std::string out = "\"";
    bool ascii = true;
    for (char c : cp932) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii) {
        AppendEscaped(out, cp932, false);
    } else {
        const std::string utf8 = platform::Cp932ToUtf8(cp932);
        // Bytes that do not survive the round trip would be stored differently after reassembly,
        // so they are written in hex instead.
        if (platform::Utf8ToCp932(utf8) == cp932) {
            AppendEscaped(out, utf8, false);
        } else {
            AppendEscaped(out, cp932, true);
        }
    }
    out += '"';
    return out;
}

bool UnquoteScriptText(std::string_view body, std::string& cp932, std::string& error) {
    cp932.clear();
    // Collects UTF-8 until a raw byte or the end of the text, so that multi-byte characters are
    // converted whole.
    std::string plain;
    for (size_t i = 0; i < body.size(); ++i) {
        if (body[i] != '\\') {
            plain += body[i];
            continue;
        }
        if (i + 1 >= body.size()) {
            error = "a text ends in a lone backslash";
            return false;
        }
        const char e = body[++i];
        char simple = 0;
        switch (e) {
            case '"': simple = '"'; break;
            case '\\': simple = '\\'; break;
            case 'n': simple = '\n'; break;
            case 'r': simple = '\r'; break;
            case 't': simple = '\t'; break;
            case 'x': {
                const int hi = i + 1 < body.size() ? HexDigit(body[i + 1]) : -1;
                const int lo = i + 2 < body.size() ? HexDigit(body[i + 2]) : -1;
                if (hi < 0 || lo < 0) {
                    error = "\\x needs two hex digits";
                    return false;
                }
                // The pending text goes out first to keep the order: for A\x81B the output
                // receives A, then byte 0x81, then B from the final call.
                if (!ConvertPlain(plain, cp932, error)) return false;
                plain.clear();
                cp932 += static_cast<char>(hi * 16 + lo);
                // i stands on the x; this moves it to the second digit, and the loop steps on from
                // there. The `continue` also skips the append below, which would add a NUL.
                i += 2;
                continue;
            }
            default: error = std::string("unknown escape \\") + e; return false;
        }
        plain += simple;
    }
    return ConvertPlain(plain, cp932, error);
}
