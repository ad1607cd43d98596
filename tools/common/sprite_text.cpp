/*
 * Reads and prints sprite sets as text, one statement per line. ParseSpriteText splits each line
 * into tokens and gives them to SpriteParser, which fills an SpmContent through a Statement, a
 * cursor over the tokens that keeps the first error. Patterns and animations act as open sections:
 * the lines after them fill the latest one. References to images and patterns are collected with
 * their lines and checked once the whole source is read. PrintSpriteText writes the same
 * statements back and leaves out values that are at their usual setting.
 */
#include "tools/common/sprite_text.h"

#include <charconv>
#include <cstdio>
#include <optional>

#include "graphics/draw_mode.h"
#include "tools/common/script_text_literal.h"

namespace {

struct ModeName {
    const char* name;
    uint32_t value;
};

// The mode values of DrawMode by their source names.
constexpr ModeName kModes[] = {
    {"copy", DrawMode::Copy},         {"fill", DrawMode::Fill},         {"grey", DrawMode::Grey},
    {"halfcolor", DrawMode::HalfColor}, {"dither", DrawMode::Dither},   {"darken", DrawMode::Darken},
    {"lighten", DrawMode::Lighten},   {"half", DrawMode::Half},         {"blend", DrawMode::Blend},
    {"add", DrawMode::Add},           {"sub", DrawMode::Sub},           {"tint", DrawMode::Tint},
    {"brighten", DrawMode::Brighten}, {"greytint", DrawMode::GreyTint}, {"tintadd", DrawMode::TintAdd},
    {"tintsub", DrawMode::TintSub},   {"invert", DrawMode::Invert},     {"blur", DrawMode::Blur},
    {"shadow", DrawMode::Shadow},     {"multiply", DrawMode::Multiply}, {"blendadd", DrawMode::BlendAdd},
};

// Mirror bits share a word with the mode in a part's drawFlags; the printer uses this mask to
// separate the two.
constexpr uint32_t kMirrorBits = DrawMode::MirrorX | DrawMode::MirrorY;

// `quoted` keeps the word x apart from the text "x". A quoted token still holds its escapes, which
// Statement::Text resolves.
struct Token {
    std::string text;
    bool quoted = false;
};

// The tokens of one line; false with a message for an unclosed text.
bool Tokenize(const std::string& line, std::vector<Token>& out, std::string& error) {
    for (size_t i = 0; i < line.size();) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            // Outside a text, '#' ends the line even directly after a word: in `10#x` the token is
            // 10.
            break;
        } else if (c == '"') {
            size_t j = i + 1;
            while (j < line.size() && line[j] != '"') j += line[j] == '\\' ? 2 : 1;
            // Skipping an escape at the end of the line can carry j one past the end, hence >=
            // rather than ==.
            if (j >= line.size()) {
                error = "a text has no closing quote";
                return false;
            }
            out.push_back(Token{line.substr(i + 1, j - i - 1), true});
            i = j + 1;
        } else {
            size_t j = i;
            while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r' && line[j] != '#') ++j;
            out.push_back(Token{line.substr(i, j - i), false});
            i = j;
        }
    }
    return true;
}

// Parses a whole token as a decimal or 0x number with an optional minus. A plus sign, a second
// minus or trailing characters, as in 12px, give nullopt.
std::optional<int32_t> ParseInt(const std::string& s) {
    if (s.empty()) return std::nullopt;
    const bool negative = s[0] == '-';
    const char* p = s.data() + (negative ? 1 : 0);
    const char* end = s.data() + s.size();
    int base = 10;
    // Needs at least one character after the prefix; a bare "0x" is tried as decimal and fails on
    // the x.
    if (end - p > 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        base = 16;
        p += 2;
    }
    uint64_t v = 0;
    const auto [last, ec] = std::from_chars(p, end, v, base);
    if (ec != std::errc() || last != end) return std::nullopt;
    // Hexadecimal words may use all 32 bits; decimals stay within int32.
    if (negative ? v > uint64_t{1} << 31 : v > (base == 16 ? 0xFFFFFFFFull : 0x7FFFFFFFull)) return std::nullopt;
    // Negation is done unsigned, so -2147483648 works without overflowing: it becomes the word
    // 0x80000000. In the same way 0xFFFFFFFF comes out as -1.
    const auto word = static_cast<uint32_t>(negative ? 0 - v : v);
    return static_cast<int32_t>(word);
}

std::optional<uint32_t> ParseMirror(const std::string& s) {
    if (s == "x") return DrawMode::MirrorX;
    if (s == "y") return DrawMode::MirrorY;
    if (s == "xy") return kMirrorBits;
    return std::nullopt;
}

// Expects at least one mirror bit and no others, because whatever is neither both bits nor MirrorX
// is named "y". PrintSpriteText masks and tests before it calls.
std::string MirrorName(uint32_t bits) {
    return bits == kMirrorBits ? "xy" : bits == DrawMode::MirrorX ? "x" : "y";
}

std::string Hex(uint32_t v) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%X", v);
    return buffer;
}

// Reads one statement's tokens in order, reporting the first thing wrong.
class Statement {
public:
    Statement(const std::vector<Token>& tokens, std::string& error) : tokens_(tokens), error_(error) {}

    bool AtEnd() const { return next_ >= tokens_.size(); }
    // Keeps the first message, which is nearest to the cause, and returns false so that callers
    // can fail in one expression.
    bool Fail(const std::string& message) {
        if (error_.empty()) error_ = message;
        return false;
    }
    bool Word(std::string& out) {
        if (AtEnd() || tokens_[next_].quoted) return Fail("expected a word");
        out = tokens_[next_++].text;
        return true;
    }
    bool Int(int32_t& out) {
        if (AtEnd()) return Fail("expected a number");
        // A quoted number is refused, so "5" cannot stand for 5.
        const std::optional<int32_t> v = tokens_[next_].quoted ? std::nullopt : ParseInt(tokens_[next_].text);
        if (!v) return Fail("'" + tokens_[next_].text + "' is not a 32-bit number");
        ++next_;
        out = *v;
        return true;
    }
    template <class... T>
    bool Ints(T&... out) {
        // Reads from left to right and stops at the first bad number; the outputs before it are
        // already filled by then.
        return (Int(out) && ...);
    }
    bool Text(std::string& cp932) {
        if (AtEnd() || !tokens_[next_].quoted) return Fail("expected a text in double quotes");
        // A separate string, so that the message goes through Fail and cannot replace an earlier
        // one.
        std::string error;
        if (!UnquoteScriptText(tokens_[next_++].text, cp932, error)) return Fail(error);
        return true;
    }
    bool Mirror(uint32_t& bits) {
        std::string w;
        if (!Word(w)) return false;
        const std::optional<uint32_t> m = ParseMirror(w);
        if (!m) return Fail("mirror is x, y or xy, not '" + w + "'");
        bits = *m;
        return true;
    }
    bool Mode(uint32_t& value) {
        if (AtEnd()) return Fail("expected a mode");
        // Names are tried first, then a raw number. That lets the hexadecimal ModeText prints for
        // an unnamed mode be read back.
        for (const ModeName& m : kModes) {
            if (!tokens_[next_].quoted && tokens_[next_].text == m.name) {
                ++next_;
                value = m.value;
                return true;
            }
        }
        const std::optional<int32_t> raw = tokens_[next_].quoted ? std::nullopt : ParseInt(tokens_[next_].text);
        if (!raw) return Fail("unknown mode '" + tokens_[next_].text + "'");
        ++next_;
        value = static_cast<uint32_t>(*raw);
        return true;
    }
    // Closes a statement: leftover tokens are an error, so a surplus number is not silently
    // ignored.
    bool End() { return AtEnd() || Fail("unexpected '" + tokens_[next_].text + "'"); }

private:
    const std::vector<Token>& tokens_;
    // Starts at 1 because token 0 is the statement's keyword, which SpriteParser::Line reads
    // itself.
    size_t next_ = 1;
    std::string& error_;
};

// The statements of the source, each filling its part of the content.
class SpriteParser {
public:
    explicit SpriteParser(SpmContent& out) : out_(out) {}

    // Needs at least one token; ParseSpriteText skips blank and comment lines for that reason.
    bool Line(const std::vector<Token>& tokens, std::string& error) {
        Statement s(tokens, error);
        const std::string& key = tokens[0].text;
        if (tokens[0].quoted) return s.Fail("a statement starts with a word");
        if (key == "header") return s.Text(out_.header) && s.End();
        if (key == "layers") return Layers(s);
        // The entry is added before its text is read, so a bad name still takes its number and
        // later parts do not get false range errors.
        if (key == "image") return s.Text(out_.imageNames.emplace_back()) && s.End();
        if (key == "pattern") {
            // The pointer stays good until the next pattern is added, and that same statement
            // replaces it.
            pattern_ = &out_.patterns.emplace_back();
            return s.End();
        }
        if (key == "animation") return Animation(s);
        if (key == "frame") return Frame(s);
        if (key == "size" || key == "hit" || key == "mirror" || key == "flags" || key == "area" || key == "part" ||
            key == "unused") {
            // An animation line does not close the pattern, so such lines may still follow one and
            // go to the latest pattern.
            if (!pattern_) return s.Fail("'" + key + "' comes after a pattern line");
            return PatternLine(key, s);
        }
        return s.Fail("unknown statement '" + key + "'");
    }

    // References that must name what the whole source defines.
    void Check(std::vector<SpriteTextError>& errors) const {
        // Runs after the last line, which lets a part or frame name an image or pattern that is
        // defined further down. Its errors therefore come after those of the lines themselves.
        const auto images = static_cast<int32_t>(out_.imageNames.size());
        const auto patterns = static_cast<int32_t>(out_.patterns.size());
        for (const auto& [line, image] : partImages_) {
            if (image < 0 || image >= images) {
                errors.push_back({line, "part names image " + std::to_string(image) + ", but there are " +
                                            std::to_string(images)});
            }
        }
        for (const auto& [line, pattern] : framePatterns_) {
            // -1 is allowed here, unlike for images; the printer writes it for a layer that has no
            // pattern entry.
            if (pattern < -1 || pattern >= patterns) {
                errors.push_back({line, "frame names pattern " + std::to_string(pattern) + ", but there are " +
                                            std::to_string(patterns)});
            }
        }
    }

    // Set by ParseSpriteText before each statement, so that references can be stored with the line
    // they came from.
    int line = 0;

private:
    bool Layers(Statement& s) {
        int32_t n = 0;
        if (!s.Int(n)) return false;
        if (n < 0 || n > 64) return s.Fail("layers is 0 to 64");
        // Frames are checked against the layer count as they are read, so a later change would
        // leave earlier frames with the wrong length.
        if (!out_.animations.empty()) return s.Fail("layers comes before the first animation");
        out_.layersPerFrame = n;
        return s.End();
    }

    bool Animation(Statement& s) {
        SpmAnimation& row = out_.animations.emplace_back();
        // Set before the name is read: if the name is bad, the frames below still land in this
        // animation and not in the one before.
        animation_ = &row;
        if (!s.Text(row.name)) return false;
        return Unused(s, row.head.unused0, row.head.unused1) && s.End();
    }

    bool Frame(Statement& s) {
        if (!animation_) return s.Fail("'frame' comes after an animation line");
        SpmFrame& frame = animation_->frames.emplace_back();
        if (!s.Int(frame.duration)) return false;
        // Everything after the duration is a pattern number. With two layers, `frame 5 0 -1` lasts
        // 5 and has pattern 0 on the first layer and -1 on the second.
        while (!s.AtEnd()) {
            int32_t p = 0;
            if (!s.Int(p)) return false;
            frame.patterns.push_back(p);
            framePatterns_.emplace_back(line, p);
        }
        if (frame.patterns.size() != static_cast<size_t>(out_.layersPerFrame)) {
            return s.Fail("a frame names " + std::to_string(out_.layersPerFrame) + " pattern(s), one per layer");
        }
        return true;
    }

    bool PatternLine(const std::string& key, Statement& s) {
        SpmPatternHead& h = pattern_->head;
        if (key == "size") return s.Ints(h.width, h.height) && s.End();
        if (key == "hit") return s.Ints(h.hitLeft, h.hitTop, h.hitRight, h.hitBottom) && s.End();
        if (key == "flags") return s.Int(h.flags) && s.End();
        if (key == "unused") return s.Ints(h.unused0, h.unused1) && s.End();
        if (key == "mirror") {
            uint32_t bits = 0;
            if (!s.Mirror(bits)) return false;
            // Replaces the whole flags word, as a `flags` line does, so the later of the two wins.
            // The printer writes at most one of them.
            h.flags = static_cast<int32_t>(bits);
            return s.End();
        }
        if (key == "area") return Area(s);
        return Part(s);
    }

    bool Area(Statement& s) {
        int32_t slot = 0;
        if (!s.Int(slot)) return false;
        if (slot < 0 || slot > 31) return s.Fail("an area slot is 0 to 31");
        // The first area creates 32 entries, so that the slot number can be used as the index; for
        // later areas the call changes nothing. A pattern without area lines keeps an empty list.
        pattern_->areas.resize(32);
        // The mask records which slots are in use: slots 0 and 3 give 1 | 8 = 9. The shift is
        // unsigned because slot 31 reaches the sign bit.
        pattern_->head.areaMask = static_cast<int32_t>(static_cast<uint32_t>(pattern_->head.areaMask) | (1u << slot));
        SpmHitArea& a = pattern_->areas[static_cast<size_t>(slot)];
        if (!s.Ints(a.left, a.top, a.right, a.bottom)) return false;
        return Unused(s, a.unused0, a.unused1, a.unused2) && s.End();
    }

    bool Part(Statement& s) {
        SpmPart& part = pattern_->parts.emplace_back();
        // The value of a part without an `alpha` entry; PrintSpriteText leaves out exactly this
        // number, so the two have to change together.
        part.alpha = 256;
        if (!s.Int(part.image)) return false;
        partImages_.emplace_back(line, part.image);
        uint32_t mode = 0, mirror = 0;
        bool placed = false, cut = false;
        // The entries may come in any order, and a repeated one overwrites the earlier. `unused`
        // has to be last, since it returns straight to Finish.
        while (!s.AtEnd()) {
            std::string key;
            if (!s.Word(key)) return false;
            if (key == "dst") {
                if (!s.Ints(part.dstLeft, part.dstTop, part.dstRight, part.dstBottom)) return false;
                placed = true;
            } else if (key == "src") {
                if (!s.Ints(part.srcLeft, part.srcTop, part.srcRight, part.srcBottom)) return false;
                cut = true;
            } else if (key == "mode") {
                if (!s.Mode(mode)) return false;
            } else if (key == "mirror") {
                if (!s.Mirror(mirror)) return false;
            } else if (key == "alpha") {
                if (!s.Int(part.alpha)) return false;
            } else if (key == "unused") {
                return s.Ints(part.unused0, part.unused1, part.unused2) && Finish(part, mode, mirror, placed, cut, s);
            } else {
                return s.Fail("a part takes dst, src, mode, mirror, alpha and unused, not '" + key + "'");
            }
        }
        return Finish(part, mode, mirror, placed, cut, s);
    }

    static bool Finish(SpmPart& part, uint32_t mode, uint32_t mirror, bool placed, bool cut, Statement& s) {
        if (!placed || !cut) return s.Fail("a part needs its dst and src rectangles");
        // A mode given as a raw number may itself contain mirror bits; they are kept and joined
        // with those of `mirror`.
        part.drawFlags = static_cast<int32_t>(mode | mirror);
        return s.End();
    }

    // Reads an optional tail. At the end of the line it succeeds and leaves the words as they
    // were; otherwise the keyword `unused` and a number for every word must follow.
    template <class... T>
    static bool Unused(Statement& s, T&... words) {
        if (s.AtEnd()) return true;
        std::string key;
        if (!s.Word(key)) return false;
        if (key != "unused") return s.Fail("unexpected '" + key + "'");
        return s.Ints(words...);
    }

    SpmContent& out_;
    // Null until the first pattern line. It points into out_.patterns, so adding an entry there
    // without updating it would leave it dangling; animation_ depends on out_.animations in the
    // same way.
    SpmPattern* pattern_ = nullptr;
    SpmAnimation* animation_ = nullptr;
    std::vector<std::pair<int, int32_t>> partImages_;
    std::vector<std::pair<int, int32_t>> framePatterns_;
};

std::string Rect4(int32_t a, int32_t b, int32_t c, int32_t d) {
    return std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c) + " " + std::to_string(d);
}

// Gives the tail that SpriteParser::Unused reads, with its leading space, or nothing if the words
// are all zero. One nonzero word brings out the rest, because they are read by position: 0 and 7
// give " unused 0 7".
template <class... T>
std::string UnusedWords(T... words) {
    if (((words == 0) && ...)) return "";
    std::string out = " unused";
    ((out += " " + std::to_string(words)), ...);
    return out;
}

// Matches the whole value, so a mode with an extra bit is printed in hex and not under a name that
// would lose the bit.
std::string ModeText(uint32_t mode) {
    for (const ModeName& m : kModes)
        if (m.value == mode) return m.name;
    return Hex(mode);
}

}  // namespace

// Clears `out` first and fills it as it goes; when the result is false it holds whatever could be
// read.
bool ParseSpriteText(const std::string& text, SpmContent& out, std::vector<SpriteTextError>& errors) {
    out = SpmContent{};
    SpriteParser parser(out);
    size_t start = 0;
    // With <= the piece after the last line break is read too, and an empty source counts as one
    // empty line. For "a\nb" the lines start at 0 and 2, and start 4 ends the loop.
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        ++parser.line;
        std::vector<Token> tokens;
        std::string error;
        // A bad line adds one error and parsing goes on with the next, so a single run reports
        // problems across the source.
        if (Tokenize(text.substr(start, end - start), tokens, error) && !tokens.empty()) parser.Line(tokens, error);
        if (!error.empty()) errors.push_back({parser.line, error});
        start = end + 1;
    }
    parser.Check(errors);
    return errors.empty();
}

std::string PrintSpriteText(const SpmContent& c) {
    std::string out = "# sprite set: " + std::to_string(c.patterns.size()) + " patterns, " +
                      std::to_string(c.imageNames.size()) + " images, " + std::to_string(c.animations.size()) +
                      " animations\n";
    // For an omitted header or layers line to read back the same, a fresh SpmContent has to start
    // with these very values.
    if (c.header != "SPM") out += "header " + QuoteScriptText(c.header) + "\n";
    if (c.layersPerFrame != 1) out += "layers " + std::to_string(c.layersPerFrame) + "\n";
    for (size_t i = 0; i < c.imageNames.size(); ++i) {
        out += "image " + QuoteScriptText(c.imageNames[i]) + "  # " + std::to_string(i) + "\n";
    }
    for (size_t p = 0; p < c.patterns.size(); ++p) {
        const SpmPattern& pattern = c.patterns[p];
        const SpmPatternHead& h = pattern.head;
        out += "\npattern  # " + std::to_string(p) + "\n";
        out += "  size " + std::to_string(h.width) + " " + std::to_string(h.height) + "\n";
        out += "  hit " + Rect4(h.hitLeft, h.hitTop, h.hitRight, h.hitBottom) + "\n";
        const auto flags = static_cast<uint32_t>(h.flags);
        // Flags made up of mirror bits alone get the readable form; with any other bit the whole
        // word, mirror bits included, goes out as `flags`.
        if (flags != 0 && (flags & ~kMirrorBits) == 0) out += "  mirror " + MirrorName(flags) + "\n";
        if ((flags & ~kMirrorBits) != 0) out += "  flags " + Hex(flags) + "\n";
        // UnusedWords brings one space of its own, so this makes the two-space indent of the other
        // lines.
        if (h.unused0 != 0 || h.unused1 != 0) out += " " + UnusedWords(h.unused0, h.unused1) + "\n";
        for (uint32_t j = 0; j < 32; ++j) {
            if ((static_cast<uint32_t>(h.areaMask) & (1u << j)) == 0) continue;
            // The mask decides which areas are written. A slot that is set there but missing from
            // the list is printed from a default SpmHitArea, so its bit survives.
            const SpmHitArea a = j < pattern.areas.size() ? pattern.areas[j] : SpmHitArea{};
            out += "  area " + std::to_string(j) + " " + Rect4(a.left, a.top, a.right, a.bottom) +
                   UnusedWords(a.unused0, a.unused1, a.unused2) + "\n";
        }
        for (const SpmPart& part : pattern.parts) {
            out += "  part " + std::to_string(part.image) + " dst " +
                   Rect4(part.dstLeft, part.dstTop, part.dstRight, part.dstBottom) + " src " +
                   Rect4(part.srcLeft, part.srcTop, part.srcRight, part.srcBottom);
            const auto drawFlags = static_cast<uint32_t>(part.drawFlags);
            // Mode and mirror are printed separately, and a part whose bits are all 0 gets
            // neither; the parser starts both at 0.
            if ((drawFlags & ~kMirrorBits) != 0) out += " mode " + ModeText(drawFlags & ~kMirrorBits);
            if ((drawFlags & kMirrorBits) != 0) out += " mirror " + MirrorName(drawFlags & kMirrorBits);
            if (part.alpha != 256) out += " alpha " + std::to_string(part.alpha);
            out += UnusedWords(part.unused0, part.unused1, part.unused2) + "\n";
        }
    }
    for (size_t a = 0; a < c.animations.size(); ++a) {
        const SpmAnimation& row = c.animations[a];
        out += "\nanimation " + QuoteScriptText(row.name) + UnusedWords(row.head.unused0, row.head.unused1) +
               "  # " + std::to_string(a) + "\n";
        for (const SpmFrame& frame : row.frames) {
            out += "  frame " + std::to_string(frame.duration);
            // Writes one number per layer because Frame insists on that count. A frame with too
            // few patterns is filled up with -1, and entries beyond the layer count are not
            // written.
            for (int32_t l = 0; l < c.layersPerFrame; ++l) {
                const size_t i = static_cast<size_t>(l);
                out += " " + std::to_string(i < frame.patterns.size() ? frame.patterns[i] : -1);
            }
            out += "\n";
        }
    }
    return out;
}
