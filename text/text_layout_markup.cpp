// The mark-up codes of text: "@" and one letter, some with arguments.
#include <algorithm>

#include "core/game_definition.h"
#include "core/setting_id.h"
#include "core/user_settings.h"
#include "core/user_vectors.h"
#include "platform/text_encoding.h"
#include "text/text_kind.h"
#include "text/text_layout.h"
#include "core/text_size_table.h"

namespace {

// ASCII only, so a name ends at the next "@" or Japanese character.
bool IsNameByte(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

}  // namespace

// A character that is no digit counts as 0, so "1x" reads as 10. When the text is too short, the
// value stays 0 and the rest is consumed. The subtraction needs parsePosition to be within the
// text, which ParseCode checks before stepping over a code.
bool CTextLayout::Digits(size_t count, int32_t& value) {
    value = 0;
    if (text.size() - parsePosition < count) {
        parsePosition = text.size();
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        const char c = text[parsePosition + i];
        value = value * 10 + (c >= '0' && c <= '9' ? c - '0' : 0);
    }
    parsePosition += count;
    return true;
}

// May return an empty name; the byte that ends it is left for the parser.
std::string CTextLayout::Name() {
    const size_t start = parsePosition;
    while (parsePosition < text.size() && IsNameByte(text[parsePosition])) ++parsePosition;
    return text.substr(start, parsePosition - start);
}

// Codes with arguments step over "@" and the letter themselves and return; plain ones break to the
// shared step at the end. False leaves the parse position alone, also for a lone "@" at the end of
// the text. Arguments are consumed even in kinds that ignore the code, so they don't show up as
// text.
bool CTextLayout::ParseCode(bool& stop) {
    if (parsePosition + 1 >= text.size()) return false;
    const char code = text[parsePosition + 1];
    const bool message = (kind & TextKind::Message) != 0;
    // The page's own pacing, unless the line was read or the game restarts
    // at its script's end.
    const bool paced = message && !readInstant && g_gameDef.RestartAtScriptEnd == 0;
    int32_t n = 0;
    switch (code) {
    case '@':
        // "@@" yields one "@" glyph, taken from the first of the two bytes.
        AddGlyph(parsePosition, 1, false);
        parsePosition += 2;
        return true;
    case 'h':
    case 'H': {
        parsePosition += 2;
        std::string name = Name();
        if (message) events_.faceChanges.push_back({std::move(name), code == 'H'});
        return true;
    }
    case 'a':
    case 'e':
    case 'k':
        // Parsing goes on after these, so the last wait code in a call wins.
        if (message) events_.wait = code == 'a' ? WaitState::Auto : code == 'e' ? WaitState::ClickKeep : WaitState::Run;
        break;
    case 'c':
        centre = 1;
        break;
    case 'd':
        if ((kind & TextKindMask::Voiced) != 0) hidden = 1;
        break;
    case 'f':
    case 'm':
        parsePosition += 2;
        if (Digits(2, n) && paced) {
            // 10 gives 6 frames; 1 would give 0 and is raised to 1.
            if (code == 'f') fadeFrames = std::max(1, n * 3 / 5);
            else speed = std::min(n, 32);
        }
        return true;
    case 'o':
        parsePosition += 2;
        if (Digits(3, n)) voiceVolume = n;
        return true;
    case 'i':
        parsePosition += 2;
        // A common text colour set by the player overrides the mark-up; a number outside the
        // colour table leaves the colour alone.
        if (Digits(2, n) && g_settings[SettingId::CommonTextColor] == 0 &&
            static_cast<size_t>(n) < g_userVectors.CharTextColor.size()) {
            colour = static_cast<Pixel32>(g_userVectors.CharTextColor[static_cast<size_t>(n)]) & 0xFFFFFF;
        }
        return true;
    case 's': {
        parsePosition += 2;
        int32_t w = 0, h = 0;
        if (!Digits(2, w) || !Digits(2, h) || (kind & TextKindMask::Sizes) == 0) return true;
        const int32_t oldHeight = charHeight;
        // A first number of 0 selects a table row: "@s0007" takes all four sizes of row 7, while
        // "@s2430" sets a 24 by 30 cell and keeps pitch and line spacing.
        if (w == 0) {
            const TextSizeRow row = TextSizeAt(h);
            charWidth = row.charWidth;
            charHeight = row.charHeight;
            pitch = row.pitch;
            lineSpacing = row.lineSpacing;
        } else {
            charWidth = w;
            charHeight = h;
        }
        // Keeps the bottoms of mixed sizes level within a line: going from height 24 to 32 lifts
        // the pen by 8.
        if (!lineStart) penY += oldHeight - charHeight;
        lineStart = 0;
        return true;
    }
    case 'l':
        // Stays set, so later "@v" codes report -1 as the character.
        voiceWithoutCharacter = 1;
        break;
    case 'g': {
        // ParseCode has checked that the letter exists, so this is at most the text's size and the
        // subtraction below cannot wrap. At the very end the length is 0 and no glyph is made.
        const size_t at = parsePosition + 2;
        const size_t length = std::min<size_t>(2, text.size() - at);
        if (length > 0) AddGlyph(at, length, true);
        parsePosition = at + length;
        return true;
    }
    case 'n':
        if (!justWrapped) NewLine();
        break;
    case 'p':
        parsePosition += 2;
        if (message) {
            events_.wait = WaitState::ClickInline;
            // The parse position is already behind the code, so the next Layout call does not meet
            // the same wait again.
            stop = true;
        }
        return true;
    case 'r':
        parsePosition += 2;
        ParseRuby();
        return true;
    case 't':
        parsePosition += 2;
        if (Digits(4, n) && message) {
            events_.voiceWaitMark = n;
            stop = true;
        }
        return true;
    case 'v':
        parsePosition += 2;
        voiceName = Name();
        if ((kind & TextKindMask::Voiced) != 0) events_.voiceCharacter = voiceWithoutCharacter ? -1 : character;
        return true;
    case 'w':
        parsePosition += 2;
        // 10 adds 48 to the delay of the glyphs that follow.
        if (Digits(4, n) && paced) delay += n * 24 / 5;
        return true;
    default:
        return false;
    }
    parsePosition += 2;
    return true;
}

// Lays out a base with its reading above it as one group as wide as the wider of the two, the
// narrower centred. With a 48 wide base and a 60 wide ruby the group is 60 and the base starts 6
// to the right. Without a second "@" the ruby is empty and the base runs to the end of the text.
void CTextLayout::ParseRuby() {
    // The base up to the next "@", the ruby up to the one after; a trail
    // byte is never taken for "@".
    auto until = [&](size_t from) {
        size_t at = from;
        while (at < text.size() && text[at] != '@') at += platform::Cp932CharLength(text, at);
        return std::min(at, text.size());
    };
    const size_t baseStart = parsePosition, baseEnd = until(baseStart);
    const size_t rubyStart = std::min(baseEnd + 1, text.size()), rubyEnd = until(rubyStart);
    parsePosition = std::min(rubyEnd + 1, text.size());
    const std::string_view base = std::string_view(text).substr(baseStart, baseEnd - baseStart);
    const std::string_view ruby = std::string_view(text).substr(rubyStart, rubyEnd - rubyStart);

    const int32_t rubyW = g_gameDef.RubyGlyph[0], rubyH = g_gameDef.RubyGlyph[1], rubyPitch = g_gameDef.RubyGlyph[2];
    auto measure = [](std::string_view s, int32_t w, int32_t gap) {
        int32_t total = 0;
        for (size_t i = 0; i < s.size();) {
            const size_t n = platform::Cp932CharLength(s, i);
            total += (n == 1 ? w / 2 : w) + gap;
            i += n;
        }
        // The gap after the last character is not part of the visible width.
        return s.empty() ? 0 : total - gap;
    };
    const int32_t baseWidth = measure(base, charWidth, pitch);
    const int32_t rubyWidth = measure(ruby, rubyW, rubyPitch);
    const int32_t group = std::max(baseWidth, rubyWidth);
    // The group is never split: if it does not fit, the current line is stretched and the whole
    // group starts the next.
    if (width > 0 && penX - block.x + group > width) {
        JustifyLine();
        NewLine();
    }

    const int32_t delayStart = delay;
    int32_t x = penX + (group - baseWidth) / 2;
    for (size_t i = 0; i < base.size();) {
        const size_t n = platform::Cp932CharLength(base, i);
        const std::string_view c = base.substr(i, n);
        BracketRule(c);
        MakeGlyph(c, x, penY, charWidth, charHeight, false);
        AppendPlain(c, false);
        x += (n == 1 ? charWidth / 2 : charWidth) + pitch;
        // Ruby bases type like glyphs but do not count towards the page's
        // glyph bytes (the auto delay).
        delay += n == 1 ? (32 - speed) / 2 : 32 - speed;
        i += n;
    }
    const int32_t delayEnd = delay;
    x = penX + (group - rubyWidth) / 2;
    const auto rubyBytes = static_cast<int32_t>(ruby.size());
    for (size_t i = 0; i < ruby.size();) {
        const size_t n = platform::Cp932CharLength(ruby, i);
        // Spreads the ruby over the base's typing time by byte offset. If the base takes 24, three
        // full-width ruby characters start at 0, 8 and 16. An empty ruby never enters the loop, so
        // rubyBytes is not 0 here.
        delay = delayStart + static_cast<int32_t>(i) * (delayEnd - delayStart) / rubyBytes;
        // Not passed to AppendPlain: the plain text holds the base alone.
        MakeGlyph(ruby.substr(i, n), x, penY - rubyH, rubyW, rubyH, false);
        x += (n == 1 ? rubyW / 2 : rubyW) + rubyPitch;
        i += n;
    }
    // MakeGlyph reads delay, so the ruby loop had to change it; the following text continues from
    // the end of the base.
    delay = delayEnd;
    penX += group;
    lowestLineY = std::max(lowestLineY, penY);
    lineStart = 0;
}
