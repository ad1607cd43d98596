/*
 * Scans a script source once from front to back and turns it into a flat token list for the
 * parser. Run looks at the next character and hands numbers, texts and operators to their own
 * readers, each of which moves at_ past what it has read. The parenthesis depth is shared state:
 * Punct changes it, and Run uses it to decide whether a line break ends the statement. Errors are
 * collected with their line while scanning goes on, so one pass can report several.
 */
#include "tools/common/script_source_lexer.h"

#include <array>

#include "tools/common/script_text_literal.h"

namespace {

bool IsNameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Longest first, so that "<<=" is not read as "<" "<=".
constexpr std::array<std::string_view, 35> kPuncts = {
    "<<=", ">>=", "<<", ">>", "<=", ">=", "==", "!=", "&&", "||", "++", "--", "+=", "-=", "*=", "/=", "%=", "|=",
    "&=",  "^=",  "(",  ")",  ",",  ":",  "=",  "+",  "-",  "*",  "/",  "%",  "<",  ">",  "&",  "|",  "^",
};

class Lexer {
public:
    Lexer(std::string_view source, std::string_view name, std::vector<std::string>& errors)
        : src_(source), name_(name), errors_(errors) {}

    std::vector<ScriptToken> Run() {
        while (at_ < src_.size()) {
            const char c = src_[at_];
            if (c == '\n') {
                // Inside parentheses the break yields no token, but the line is still counted so
                // that later messages name the right one. Blank lines do yield an EndOfLine.
                if (depth_ == 0) Push(ScriptTokenKind::EndOfLine, "");
                ++line_;
                ++at_;
            } else if (c == ' ' || c == '\t' || c == '\r') {
                ++at_;
            } else if (c == ';' || (c == '/' && Peek(1) == '/')) {
                while (at_ < src_.size() && src_[at_] != '\n') ++at_;
            } else if (IsNameStart(c)) {
                const size_t start = at_;
                while (at_ < src_.size() && IsNameChar(src_[at_])) ++at_;
                Push(ScriptTokenKind::Name, std::string(src_.substr(start, at_ - start)));
            } else if (IsDigit(c)) {
                Number();
            } else if (c == '"') {
                Text();
            } else if (c == '!' && Peek(1) != '=') {
                // A lone '!' and '~' are taken here because kPuncts does not list them; "!=" goes
                // on to Punct.
                Push(ScriptTokenKind::Punct, "!");
                ++at_;
            } else if (c == '~') {
                Push(ScriptTokenKind::Punct, "~");
                ++at_;
            } else {
                Punct();
            }
        }
        // Added whatever the depth, so a last line without a line break, or one with an open
        // parenthesis, is still ended before EndOfFile.
        Push(ScriptTokenKind::EndOfLine, "");
        Push(ScriptTokenKind::EndOfFile, "");
        return std::move(tokens_);
    }

private:
    // Gives NUL past the end, so callers can look ahead without a bounds check.
    char Peek(size_t ahead) const { return at_ + ahead < src_.size() ? src_[at_ + ahead] : '\0'; }

    void Push(ScriptTokenKind kind, std::string text, int64_t number = 0) {
        tokens_.push_back({kind, std::move(text), number, line_});
    }

    void Error(const std::string& message) {
        errors_.push_back(std::string(name_) + ":" + std::to_string(line_) + ": " + message);
    }

    // Reads an unsigned decimal or 0x number. A minus sign is not part of it but comes as a Punct
    // of its own.
    void Number() {
        const size_t start = at_;
        int64_t value = 0;
        bool tooBig = false;
        int base = 10;
        if (src_[at_] == '0' && (Peek(1) == 'x' || Peek(1) == 'X')) {
            base = 16;
            at_ += 2;
        }
        size_t digits = 0;
        while (at_ < src_.size()) {
            const char c = src_[at_];
            int d = -1;
            if (IsDigit(c)) d = c - '0';
            else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
            else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
            if (d < 0) break;
            value = value * base + d;
            tooBig = tooBig || value > 0xFFFFFFFFll;
            ++digits;
            ++at_;
        }
        const std::string text(src_.substr(start, at_ - start));
        // Catches "0x" without digits and digits that run into a name, such as 12ab. The whole
        // word is consumed, which gives one error instead of a number followed by a stray name,
        // and no token is pushed.
        if (digits == 0 || (at_ < src_.size() && IsNameChar(src_[at_]))) {
            while (at_ < src_.size() && IsNameChar(src_[at_])) ++at_;
            Error("bad number '" + std::string(src_.substr(start, at_ - start)) + "'");
            return;
        }
        // 4294967295 passes and 4294967296 does not. The token is still pushed, with value 0, so
        // that the parser finds a number in its place and does not report a second error for it.
        if (tooBig) {
            Error("number " + text + " does not fit in 32 bits");
            value = 0;
        }
        Push(ScriptTokenKind::Number, text, value);
    }

    void Text() {
        const size_t start = ++at_;
        while (at_ < src_.size() && src_[at_] != '"' && src_[at_] != '\n') {
            // A backslash takes the next character with it, so the quote in "a\"b" does not end
            // the text. It does not take a line break, which keeps a text within its line.
            at_ += src_[at_] == '\\' && at_ + 1 < src_.size() && src_[at_ + 1] != '\n' ? 2 : 1;
        }
        // at_ is left on the line break or at the end of the source, so Run goes on with the next
        // line as usual.
        if (at_ >= src_.size() || src_[at_] != '"') {
            Error("text without its closing quote");
            return;
        }
        std::string bytes;
        std::string error;
        // After a bad escape or an embedded NUL the Text token is pushed all the same, to keep the
        // statement's shape for the parser.
        if (!UnquoteScriptText(src_.substr(start, at_ - start), bytes, error)) {
            Error(error);
        } else if (bytes.find('\0') != std::string::npos) {
            // The compiled script ends each text with a NUL: one inside would
            // split the text and shift every later entry of its table.
            Error("a text cannot hold a NUL byte (\\x00)");
        }
        ++at_;
        Push(ScriptTokenKind::Text, std::move(bytes));
    }

    void Punct() {
        // The first match wins, which is why the order of kPuncts matters.
        for (std::string_view p : kPuncts) {
            if (src_.substr(at_, p.size()) == p) {
                if (p == "(") ++depth_;
                // A stray ')' must not take the depth below 0: line breaks would then no longer
                // match the depth 0 test in Run, and the following statements would merge.
                if (p == ")" && depth_ > 0) --depth_;
                Push(ScriptTokenKind::Punct, std::string(p));
                at_ += p.size();
                return;
            }
        }
        const unsigned char c = static_cast<unsigned char>(src_[at_]);
        // A byte outside printable ASCII is not echoed in the message. Bytes are passed over one
        // at a time, so a multi-byte UTF-8 character gives several errors.
        Error(c >= 0x20 && c < 0x7F ? std::string("unexpected '") + src_[at_] + "'"
                                    : "unexpected byte outside a text or comment");
        ++at_;
    }

    std::string_view src_;
    std::string_view name_;
    std::vector<std::string>& errors_;
    std::vector<ScriptToken> tokens_;
    size_t at_ = 0;
    int line_ = 1;
    int depth_ = 0;
};

}  // namespace

// The comparison is exact and case-sensitive: "End" is not a keyword.
bool IsScriptKeyword(std::string_view word) {
    static constexpr std::string_view kKeywords[] = {"var",  "string", "function", "bank", "block",   "goto",
                                                     "if",   "end",    "op",       "raw",  "default", "center"};
    for (std::string_view k : kKeywords) {
        if (k == word) return true;
    }
    return false;
}

std::vector<ScriptToken> LexScriptSource(std::string_view source, std::string_view sourceName,
                                         std::vector<std::string>& errors) {
    return Lexer(source, sourceName, errors).Run();
}
