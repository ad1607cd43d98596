/*
 * Turns the text of an input schedule into events sorted by frame. ParseInputSchedule cuts the
 * text into lines, drops comments, checks the frame number and hands the words to ReadEvent, which
 * fills in one event or returns a message. The words are views into the caller's text, while the
 * finished events own their strings. The first bad line ends the parse and empties the list, so
 * the caller gets a whole schedule or none of it.
 */
#include "platform/input_schedule.h"

#include <algorithm>
#include <charconv>

#include "platform/scan_codes.h"
#include "platform/text_encoding.h"

namespace platform {
namespace {

using Kind = ScheduledInput::Kind;

constexpr int32_t kMaxCoordinate = 32767;
constexpr int32_t kMaxNotches = 100;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        const size_t start = i;
        while (i < line.size() && !IsBlank(line[i])) ++i;
        // Blanks at the end of a line leave start at the line's end; the test keeps that from
        // adding an empty word.
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// The whole word must be the number: "12x" stops early and fails, as do "+5" and a value too big
// for 64 bits. A number outside the limits is still stored in value, so callers use it only after
// true.
bool Integer(std::string_view word, int64_t minimum, int64_t maximum, int64_t& value) {
    const char* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, value);
    return error == std::errc() && stop == end && value >= minimum && value <= maximum;
}

struct Hat {
    const char* name;
    uint32_t pov;
};
constexpr Hat kHats[] = {{"up", 0}, {"right", 9000}, {"down", 18000}, {"left", 27000}};

// Well-formed UTF-8: no stray continuation, no overlong form, no surrogate,
// nothing past U+10FFFF.
bool IsUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        size_t n = 0;
        // least is the smallest code point that needs a sequence of this length; a smaller result
        // means an overlong form.
        uint32_t cp = 0, least = 0;
        if (b < 0x80) {
            ++i;
            continue;
        } else if (b >= 0xC2 && b <= 0xDF) {
            // 0xC0 and 0xC1 are not accepted as lead bytes, since they could only begin overlong
            // forms of ASCII.
            n = 1, cp = b & 0x1Fu, least = 0x80;
        } else if (b >= 0xE0 && b <= 0xEF) {
            n = 2, cp = b & 0x0Fu, least = 0x800;
        } else if (b >= 0xF0 && b <= 0xF4) {
            n = 3, cp = b & 0x07u, least = 0x10000;
        } else {
            return false;
        }
        for (size_t k = 1; k <= n; ++k) {
            if (i + k >= s.size()) return false;
            const auto t = static_cast<unsigned char>(s[i + k]);
            if ((t & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: E3 81 82 starts as 3, becomes 0xC1 and ends as
            // 0x3042.
            cp = (cp << 6) | (t & 0x3Fu);
        }
        // The lead byte alone cannot rule these out: E0 80 80 decodes to 0, below its least of
        // 0x800, and ED A0 80 to the surrogate 0xD800.
        if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += n + 1;
    }
    return true;
}

// The event of one line's words after the frame number (`rest` is the line
// after the event's name); empty `error` on success.
std::string ReadEvent(const std::vector<std::string_view>& words, std::string_view rest, ScheduledInput& event) {
    const std::string_view name = words[1];
    // The caller has made sure of at least two words; with fewer, this unsigned subtraction would
    // wrap.
    const size_t arguments = words.size() - 2;
    // Gives an empty string when the count fits exactly, so extra words are refused as well as
    // missing ones.
    auto needs = [&](size_t n, const char* what) -> std::string {
        if (arguments == n) return {};
        return std::string(name) + " needs " + what;
    };
    if (EqualsIgnoringAsciiCase(name, "key") || EqualsIgnoringAsciiCase(name, "keyup")) {
        event.kind = EqualsIgnoringAsciiCase(name, "key") ? Kind::Key : Kind::KeyUp;
        if (std::string e = needs(1, "the name of a key"); !e.empty()) return e;
        event.usage = UsbUsageFromName(words[2]);
        // A usage of 0 is how an unknown key name shows itself.
        if (event.usage == 0) return "no key is called '" + std::string(words[2]) + "'";
        return {};
    }
    if (EqualsIgnoringAsciiCase(name, "click") || EqualsIgnoringAsciiCase(name, "rclick") ||
        EqualsIgnoringAsciiCase(name, "mclick") || EqualsIgnoringAsciiCase(name, "move") ||
        EqualsIgnoringAsciiCase(name, "press") || EqualsIgnoringAsciiCase(name, "release")) {
        event.kind = EqualsIgnoringAsciiCase(name, "click")     ? Kind::Click
                     : EqualsIgnoringAsciiCase(name, "rclick")  ? Kind::RightClick
                     : EqualsIgnoringAsciiCase(name, "mclick")  ? Kind::MiddleClick
                     : EqualsIgnoringAsciiCase(name, "press")   ? Kind::Press
                     : EqualsIgnoringAsciiCase(name, "release") ? Kind::Release
                                                                : Kind::Move;
        if (std::string e = needs(2, "X and Y"); !e.empty()) return e;
        int64_t x = 0, y = 0;
        if (!Integer(words[2], -kMaxCoordinate, kMaxCoordinate, x) ||
            !Integer(words[3], -kMaxCoordinate, kMaxCoordinate, y)) {
            return "X and Y are whole numbers from -32767 to 32767";
        }
        event.x = static_cast<int32_t>(x);
        event.y = static_cast<int32_t>(y);
        return {};
    }
    if (EqualsIgnoringAsciiCase(name, "wheel")) {
        event.kind = Kind::Wheel;
        if (std::string e = needs(1, "a number of notches"); !e.empty()) return e;
        int64_t n = 0;
        if (!Integer(words[2], -kMaxNotches, kMaxNotches, n) || n == 0) {
            return "the wheel turns from -100 to 100 notches, not 0";
        }
        event.notches = static_cast<int32_t>(n);
        return {};
    }
    if (EqualsIgnoringAsciiCase(name, "pad")) {
        event.kind = Kind::Pad;
        if (std::string e = needs(1, "a button"); !e.empty()) return e;
        // Directions are tried before numbers; a match leaves padButton at -1, which marks the
        // event as a hat direction.
        for (const Hat& hat : kHats) {
            if (EqualsIgnoringAsciiCase(words[2], hat.name)) {
                event.padHat = hat.pov;
                return {};
            }
        }
        int64_t button = 0;
        if (!Integer(words[2], 1, 32, button)) return "a pad button is 1 to 32, up, down, left or right";
        // The schedule counts buttons from 1 and the event from 0, so "pad 32" becomes button 31.
        event.padButton = static_cast<int32_t>(button - 1);
        return {};
    }
    if (EqualsIgnoringAsciiCase(name, "save") || EqualsIgnoringAsciiCase(name, "load")) {
        event.kind = EqualsIgnoringAsciiCase(name, "save") ? Kind::Save : Kind::Load;
        if (std::string e = needs(1, "a save number"); !e.empty()) return e;
        int64_t n = 0;
        if (!Integer(words[2], 0, kLastScheduleSaveNumber, n)) return "a save number is 0 to 118";
        event.saveNumber = static_cast<int32_t>(n);
        return {};
    }
    if (EqualsIgnoringAsciiCase(name, "text")) {
        // Text is taken from rest and not from words, so that blanks inside it survive as written;
        // only those at its ends are dropped.
        event.kind = Kind::Text;
        while (!rest.empty() && IsBlank(rest.front())) rest.remove_prefix(1);
        while (!rest.empty() && IsBlank(rest.back())) rest.remove_suffix(1);
        if (rest.empty()) return "text needs the text to type";
        if (!IsUtf8(rest)) return "text is typed as UTF-8";
        event.text = std::string(rest);
        return {};
    }
    return "no event is called '" + std::string(name) + "'";
}

}  // namespace

bool ParseInputSchedule(std::string_view text, std::vector<ScheduledInput>& events, std::string& error) {
    events.clear();
    error.clear();
    size_t lineNumber = 0;
    size_t start = 0;
    // start may equal the size, which reads the empty piece after a final newline; the next start
    // is then past the size and ends the loop. Empty text therefore succeeds with no events.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        // The cut comes before the event is known, so a "#" ends the line inside a text event too,
        // and the typed text cannot contain one.
        if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        // Lines may end in CR LF. Words splits only at blanks and tabs, so a CR left here would
        // stick to the last word.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::vector<std::string_view> words = Words(line);
        if (words.empty()) continue;

        ScheduledInput event;
        std::string why;
        int64_t frame = 0;
        if (words.size() < 2) {
            why = "a line is a frame number and an event";
        } else if (!Integer(words[0], 1, kLastScheduleFrame, frame)) {
            why = "the frame is a number from 1 to " + std::to_string(kLastScheduleFrame);
        } else {
            event.frame = static_cast<uint32_t>(frame);
            // The words point into line, so the pointer difference is an offset just past the
            // event's name: in "5 text hi" it is 6, and the rest is " hi".
            const size_t afterName = static_cast<size_t>(words[1].data() + words[1].size() - line.data());
            why = ReadEvent(words, line.substr(afterName), event);
        }
        if (!why.empty()) {
            // Blank and comment lines have been counted too, so the number matches what an editor
            // shows.
            error = "line " + std::to_string(lineNumber) + ": " + why;
            events.clear();
            return false;
        }
        events.push_back(event);
    }
    // The sort must be stable: events of the same frame keep the order of their lines, such as a
    // move written before a press.
    std::stable_sort(events.begin(), events.end(),
                     [](const ScheduledInput& a, const ScheduledInput& b) { return a.frame < b.frame; });
    return true;
}

}  // namespace platform
