/*
 * Turns the text form of a game definition into records and prints the records back as text. The
 * lexer cuts the text into a token list closed by an End token, and the parser walks that list: a
 * section or a "row" picks the target record, and a field name stores the values after it through
 * the record's schema. The printers walk the same schemas the other way. Parsing works on global
 * state (g_gameDef, the tables and the map of elements already given), which lasts between calls,
 * so the first file of a definition needs `reset`, and a variant comes after its main record.
 */
#include "tools/common/definition_text.h"

#include <cctype>
#include <charconv>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <string_view>
#include <tuple>

#include "core/definition_tables.h"
#include "core/game_definition.h"
#include "core/text_size_table.h"
#include "platform/text_encoding.h"

namespace {

// The line is that of the token's first character, so a message about a value points at the value
// and not at the field name.
struct Token {
    enum class Kind { Name, Index, Equals, Integer, String, Section, End } kind = Kind::End;
    std::string text;  // names, sections; strings already unescaped (code page 932)
    // Set for Index and Integer only; it stays 0 when the digits could not be parsed.
    int64_t number = 0;
    int line = 0;
};

// Borrows the text, the file name and the error list, so these must outlive it. Most errors do not
// stop it: a doubtful token is still pushed, so that later lines are checked in the same run.
class Lexer {
public:
    Lexer(std::string_view text, const std::string& file, std::vector<DefinitionTextError>& errors)
        : text_(text), file_(file), errors_(errors) {}

    // The list gets its End token even after an error, because the parser finds the end by that
    // token and not by counting.
    bool Run(std::vector<Token>& tokens) {
        bool ok = true;
        bool afterName = false;
        // Offset just past the last name, to tell an index from a section. In "Name[3]" the name
        // ends at 4 and the bracket stands at 4, so it is an index; in "Name [3]" the bracket
        // stands at 5 and opens a section called "3".
        size_t nameEnd = 0;
        while (SkipSpace()) {
            Token t;
            t.line = line_;
            const char c = text_[pos_];
            if (c == '[') {
                const size_t open = pos_;
                const size_t close = text_.find(']', pos_);
                // The bracket must close on its own line; otherwise a forgotten ']' would swallow
                // text up to some later one. There is no good place to resume, so reading stops
                // here.
                if (close == std::string_view::npos || text_.substr(pos_, close - pos_).find('\n') != std::string_view::npos) {
                    ok = Error("'[' without ']'");
                    pos_ = text_.size();
                    break;
                }
                const std::string_view inside = text_.substr(pos_ + 1, close - pos_ - 1);
                pos_ = close + 1;
                // An index is written right after its name: Name[3].
                if (afterName && nameEnd == open) {
                    t.kind = Token::Kind::Index;
                    if (!ParseInteger(inside, t.number) || t.number < 0) ok = Error("bad index [" + std::string(inside) + "]");
                } else {
                    t.kind = Token::Kind::Section;
                    t.text = std::string(inside);
                }
            } else if (c == '=') {
                t.kind = Token::Kind::Equals;
                ++pos_;
            } else if (c == '"') {
                t.kind = Token::Kind::String;
                if (!ReadString(t.text)) ok = false;
            } else if (c == '-' || std::isdigit(static_cast<unsigned char>(c))) {
                // Takes letters along with the digits, which covers 0x1F and also makes "12ab" one
                // bad number instead of the number 12 followed by a name "ab".
                size_t end = pos_ + 1;
                while (end < text_.size() && std::isalnum(static_cast<unsigned char>(text_[end]))) ++end;
                t.kind = Token::Kind::Integer;
                if (!ParseInteger(text_.substr(pos_, end - pos_), t.number)) {
                    ok = Error("'" + std::string(text_.substr(pos_, end - pos_)) + "' is not a number");
                }
                pos_ = end;
            } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
                size_t end = pos_ + 1;
                while (end < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[end])) || text_[end] == '_')) ++end;
                t.kind = Token::Kind::Name;
                t.text = std::string(text_.substr(pos_, end - pos_));
                pos_ = end;
                nameEnd = end;
            } else {
                ok = Error(std::string("unexpected character '") + c + "'");
                ++pos_;
                continue;
            }
            // A name directly before is needed for an index, so a bracket after a value or after
            // another index starts a section.
            afterName = t.kind == Token::Kind::Name;
            tokens.push_back(std::move(t));
        }
        tokens.push_back({Token::Kind::End, "", 0, line_});
        return ok;
    }

private:
    bool Error(const std::string& message) {
        errors_.push_back({file_, line_, message});
        return false;
    }

    // False at the end of the text.
    bool SkipSpace() {
        // A comment is skipped up to its newline but not over it, so that the newline branch still
        // counts the line. A '#' inside quotes does not get here, since ReadString consumes the
        // whole string.
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == '\n') {
                ++line_;
                ++pos_;
            } else if (c == '#') {
                while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
            } else if (std::isspace(static_cast<unsigned char>(c))) {
                ++pos_;
            } else {
                return true;
            }
        }
        return false;
    }

    // Accepts an optional '-', then decimal or 0x digits: "-0x10" gives -16. The value is left
    // untouched on failure. The range is only roughly limited here; Store checks it against the
    // type of the slot.
    static bool ParseInteger(std::string_view s, int64_t& value) {
        bool negative = false;
        if (s.starts_with('-')) {
            negative = true;
            s.remove_prefix(1);
        }
        int base = 10;
        if (s.starts_with("0x") || s.starts_with("0X")) {
            base = 16;
            s.remove_prefix(2);
        }
        if (s.empty()) return false;
        uint64_t magnitude = 0;
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude, base);
        // The end check refuses trailing characters, as in "12ab". The magnitude limit of
        // 4294967296 keeps the negation below well inside int64_t.
        if (ec != std::errc() || end != s.data() + s.size() || magnitude > (uint64_t{1} << 32)) return false;
        value = negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
        return true;
    }

    // Starts on the opening quote and, on success, leaves pos_ just past the closing one. The text
    // is gathered as UTF-8 and converted in one go at the end, so multi-byte characters are not
    // split.
    bool ReadString(std::string& out) {
        const int startLine = line_;
        std::string utf8;
        ++pos_;
        while (pos_ < text_.size() && text_[pos_] != '"') {
            char c = text_[pos_++];
            if (c == '\n') {
                errors_.push_back({file_, startLine, "string not closed on its line"});
                return false;
            }
            // The escaped character is consumed together with its backslash, so \" does not end
            // the string. Quote writes the same four escapes.
            if (c == '\\' && pos_ < text_.size()) {
                const char e = text_[pos_++];
                c = e == 'n' ? '\n' : e == 't' ? '\t' : e;
                if (e != 'n' && e != 't' && e != '\\' && e != '"') return Error(std::string("unknown escape \\") + e);
            }
            utf8 += c;
        }
        if (pos_ >= text_.size()) return Error("string not closed");
        ++pos_;
        out = platform::Utf8ToCp932(utf8);
        // Converting back and comparing finds characters that did not survive the conversion;
        // without this they would be changed in the stored text without notice.
        if (platform::Cp932ToUtf8(out) != utf8) return Error("\"" + utf8 + "\" has characters code page 932 lacks");
        return true;
    }

    std::string_view text_;
    const std::string& file_;
    std::vector<DefinitionTextError>& errors_;
    size_t pos_ = 0;
    int line_ = 1;
};

// A record being filled: the schema and the address of the record, and
// which record it is (the section and its row; the definition is row 0).
struct Target {
    // Null while no record is open, which is how Assign knows that a value has nowhere to go.
    const RecordSchema* schema = nullptr;
    // For a row this points into the table's vector. Adding another row may move the rows, so the
    // pointer is good only until then; StartRow sets it anew each time.
    void* record = nullptr;
    std::string section;
    size_t row = 0;
};

// Where each element was first given, over all the files of one definition,
// so that a value given twice is refused instead of the later one winning
// unnoticed.
struct Given {
    std::string file;
    int line = 0;
};
using GivenKey = std::tuple<std::string, size_t, std::string, uint32_t>;
// The key is section, row number, field name and element. The map outlives each parser, which is
// what lets a second file be checked against the first.
std::map<GivenKey, Given>& GivenElements() {
    static std::map<GivenKey, Given> given;
    return given;
}

// An array's stored elements may have gaps between their runs. With runs {first 0, count 10} and
// {first 20, count 5}, element 12 is not stored and element 22 is.
bool ElementStored(const RecordField& field, uint32_t element) {
    for (uint32_t r = 0; r < field.runCount; ++r) {
        const SlotRun& run = field.runs[r];
        if (element >= run.first && element < run.first + run.count) return true;
    }
    return false;
}

// Only the 32-bit numbers need this, for fallbacks other than 0; strings and bytes keep the empty
// or zero value of a new row. It must run before the row's values are stored, or it would
// overwrite them. IsFallback tests for the same values when printing.
void FillFallbacks(const RecordSchema& schema, void* record) {
    for (const RecordField& field : schema.fields) {
        for (uint32_t e = 0; e < field.elements; ++e) {
            for (uint32_t p = 0; p < field.parts; ++p) {
                if (field.partType[p] == ColumnType::Int32) *static_cast<int32_t*>(field.at(record, e, p)) = field.fallback;
            }
        }
    }
}

// Walks the token list once, one token ahead. After a faulty statement it skips that statement's
// values and goes on with the next, so one run can report several errors.
class Parser {
public:
    Parser(std::vector<Token> tokens, const std::string& file, std::vector<DefinitionTextError>& errors,
           bool recordOnly = false)
        : tokens_(std::move(tokens)), file_(file), errors_(errors), recordOnly_(recordOnly) {}

    bool Run() {
        bool ok = true;
        while (Peek().kind != Token::Kind::End) {
            const Token& t = Next();
            if (t.kind == Token::Kind::Section) {
                // &= calls the function even when ok is already false, where && would skip it and
                // leave the rest of the text unread.
                ok &= EnterSection(t);
            } else if (t.kind == Token::Kind::Name && t.text == "row" && Peek().kind != Token::Kind::Equals &&
                       Peek().kind != Token::Kind::Index) {
                ok &= StartRow(t);
            } else if (t.kind == Token::Kind::Name) {
                ok &= Assign(t);
            } else {
                ok &= Error(t.line, "expected a field name, \"row\" or a [section]");
                // A stray run of values gives one error instead of one for each value.
                SkipValues();
            }
        }
        return ok;
    }

private:
    const Token& Peek() const { return tokens_[at_]; }
    // Stays on the last token, End, once it is reached, so Peek is valid however often this is
    // called. The returned reference holds because tokens_ does not change while parsing.
    const Token& Next() { return tokens_[at_ < tokens_.size() - 1 ? at_++ : at_]; }

    bool Error(int line, const std::string& message) {
        errors_.push_back({file_, line, message});
        return false;
    }

    bool IsValue(const Token& t) const {
        if (t.kind == Token::Kind::Integer || t.kind == Token::Kind::String) return true;
        return false;
    }

    void SkipValues() {
        while (IsValue(Peek())) Next();
    }

    // The old target is dropped before the name is looked up. Under an unknown section,
    // assignments then fail instead of landing in the record of the section before.
    bool EnterSection(const Token& t) {
        section_ = t.text;
        addRow_ = nullptr;
        target_ = {};
        if (t.text == "GameDefinition") {
            target_ = {&kGameDefinitionSchema, &g_gameDef, t.text, 0};
            return true;
        }
        // Tested after GameDefinition and before the tables, so a variant can change the one
        // record and cannot add rows.
        if (recordOnly_) {
            section_.clear();
            return Error(t.line, "a variant holds only [GameDefinition] fields; [" + t.text + "] is the main record's");
        }
        if (t.text == "TextSizeTable") {
            BindTable(kTextSizeRowSchema, TextSizeTable);
            return true;
        }
        bool found = false;
        // The callback is generic because each table is a vector of its own row type; BindTable
        // hides that type from the rest of the parser.
        ForEachDefinitionTable([&](DefinitionTableId, const char* name, const RecordSchema& schema, auto& table) {
            if (t.text != name) return;
            found = true;
            BindTable(schema, table);
        });
        if (!found) return Error(t.line, "unknown section [" + t.text + "]");
        return true;
    }

    // Remembers a table of any row type as a void pointer plus a function that knows how to cast
    // it back. The lambda captures nothing, since only then does it convert to the plain function
    // pointer addRow_. Pointer and function must be set together, or the cast would name the wrong
    // type.
    template <class Table>
    void BindTable(const RecordSchema& schema, Table& table) {
        tableSchema_ = &schema;
        tableVector_ = &table;
        addRow_ = [](void* vector, const RecordSchema& s, size_t& row) -> void* {
            auto& v = *static_cast<Table*>(vector);
            v.emplace_back();
            FillFallbacks(s, &v.back());
            // The number counts rows over the files read so far: if the first file left 3 rows in
            // the table, the second file's first row is 3, and its elements do not clash with
            // earlier ones in GivenElements.
            row = v.size() - 1;
            return &v.back();
        };
    }

    bool StartRow(const Token& t) {
        // Without a bound table there is nothing to add to: this is so before the first section,
        // in [GameDefinition] and under an unknown name.
        if (!addRow_) return Error(t.line, "\"row\" outside a table section");
        size_t row = 0;
        void* record = addRow_(tableVector_, *tableSchema_, row);
        target_ = {tableSchema_, record, section_, row};
        return true;
    }

    // False, with the error, when the element was given before.
    bool FirstTime(const RecordField& field, uint32_t element, int line) {
        // try_emplace leaves an existing entry as it was and returns it, so the message can name
        // the place where the element was first given, even at a third attempt.
        const auto [at, inserted] =
            GivenElements().try_emplace(GivenKey{target_.section, target_.row, field.name, element}, Given{file_, line});
        if (inserted) return true;
        std::string what = field.name;
        if (field.elements > 1) what += "[" + std::to_string(element) + "]";
        if (target_.section != "GameDefinition") what += " of this row";
        return Error(line, what + " is given twice; first at " + at->second.file + ":" + std::to_string(at->second.line));
    }

    // Reads an optional index, '=' and the values up to the next token that is not a value. Each
    // early return skips the values first, so that Run does not report them again as stray ones.
    bool Assign(const Token& name) {
        uint32_t element = 0;
        // The lexer lets 4294967296 through, which a bare cast would turn into element 0. Clamped
        // to 4294967295 it fails the check against the number of elements instead.
        if (Peek().kind == Token::Kind::Index) element = static_cast<uint32_t>(std::min<int64_t>(Next().number, UINT32_MAX));
        if (Peek().kind != Token::Kind::Equals) {
            SkipValues();
            return Error(name.line, "expected '=' after " + name.text);
        }
        Next();
        if (!target_.schema) {
            SkipValues();
            return Error(name.line, section_.empty() || addRow_ ? name.text + " before the first \"row\" of [" + section_ + "]"
                                                                 : name.text + " outside a section");
        }
        const RecordField* field = nullptr;
        for (const RecordField& f : target_.schema->fields) {
            if (name.text == f.name) field = &f;
        }
        if (!field) {
            SkipValues();
            return Error(name.line, std::string(target_.schema->name) + " has no field " + name.text);
        }
        bool ok = true;
        uint32_t part = 0;
        int values = 0;
        // Values fill the parts of an element and then move to the next element. With two parts
        // and index 0, the values "main" 0 "end" 5 give element 0 "main" and 0, element 1 "end"
        // and 5.
        while (IsValue(Peek())) {
            const Token& value = Next();
            ++values;
            // After the first error the remaining values are consumed unread, which gives one
            // message for the assignment and leaves the cursor at the next statement.
            if (!ok) continue;
            if (element >= field->elements) {
                ok = Error(value.line, std::string(field->name) + " has " + std::to_string(field->elements) +
                                           " elements; too many values");
                continue;
            }
            if (!ElementStored(*field, element)) {
                ok = Error(value.line, std::string(field->name) + "[" + std::to_string(element) + "] is not stored");
                continue;
            }
            // An element is recorded once, at its first part; checking at the later parts too
            // would refuse them as duplicates of their own element.
            if (part == 0 && !FirstTime(*field, element, value.line)) {
                ok = false;
                continue;
            }
            ok = Store(*field, element, part, value);
            if (++part == field->parts) {
                part = 0;
                ++element;
            }
        }
        if (values == 0) return Error(name.line, name.text + " has no value");
        // With three parts, the values 20 1 1 5 fill one element and only the first part of the
        // next, and are refused. The values read up to there have already been stored.
        if (ok && part != 0) return Error(name.line, name.text + " ends in the middle of an element");
        return ok;
    }

    // Checks the kind and range of a value against the type of its slot and writes only when both
    // fit. The caller has already checked that the element exists and is stored.
    bool Store(const RecordField& field, uint32_t element, uint32_t part, const Token& value) {
        void* slot = field.at(target_.record, element, part);
        const ColumnType type = field.partType[part];
        const std::string where = std::string(field.name) + "[" + std::to_string(element) + "]";
        if (type == ColumnType::String) {
            if (value.kind != Token::Kind::String) return Error(value.line, where + " takes a string");
            *static_cast<std::string*>(slot) = value.text;
            return true;
        }
        if (value.kind != Token::Kind::Integer) return Error(value.line, where + " takes a number");
        if (type == ColumnType::Byte) {
            if (value.number < 0 || value.number > 255) return Error(value.line, where + " takes 0 to 255");
            *static_cast<uint8_t*>(slot) = static_cast<uint8_t>(value.number);
            return true;
        }
        // Bit masks may be written as unsigned hexadecimal numbers.
        if (value.number < std::numeric_limits<int32_t>::min() || value.number > std::numeric_limits<uint32_t>::max()) {
            // The accepted range runs from -2147483648 to 4294967295. 0xFFFFFFFF is stored as -1
            // and is printed as -1, while 0x100000000 ends here.
            return Error(value.line, where + " does not fit in 32 bits");
        }
        *static_cast<int32_t*>(slot) = static_cast<int32_t>(static_cast<uint32_t>(value.number & 0xFFFFFFFF));
        return true;
    }

    std::vector<Token> tokens_;
    size_t at_ = 0;
    const std::string& file_;
    std::vector<DefinitionTextError>& errors_;
    // Set for a variant, where sections other than [GameDefinition] are refused.
    bool recordOnly_;
    std::string section_;
    Target target_;
    const RecordSchema* tableSchema_ = nullptr;
    // This and tableSchema_ keep their old values after the section ends; they are read only while
    // addRow_ is set.
    void* tableVector_ = nullptr;
    // Not null exactly while the current section is a table, so it also serves as the test for
    // that.
    void* (*addRow_)(void*, const RecordSchema&, size_t&) = nullptr;
};

// The reverse of ReadString. It escapes after the conversion to UTF-8, because in code page 932
// the second byte of a character can equal a backslash; in UTF-8 such a byte is always the
// character itself.
std::string Quote(const std::string& cp932) {
    std::string out = "\"";
    for (char c : platform::Cp932ToUtf8(cp932)) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// The part's type decides how the slot is read, so it must match what Store wrote there.
std::string ValueText(const RecordField& field, void* record, uint32_t element, uint32_t part) {
    void* slot = field.at(record, element, part);
    switch (field.partType[part]) {
        case ColumnType::String:
            return Quote(*static_cast<const std::string*>(slot));
        case ColumnType::Byte:
            return std::to_string(*static_cast<const uint8_t*>(slot));
        case ColumnType::Int32:
            break;
    }
    return std::to_string(*static_cast<const int32_t*>(slot));
}

// The values of elements [first, end) with a line break now and then.
std::string ValuesText(const RecordField& field, void* record, uint32_t first, uint32_t end, bool wrap) {
    std::string out;
    for (uint32_t e = first; e < end; ++e) {
        // When wrapping, a break comes before the 13th, 25th and so on of the printed elements,
        // counted from `first`. The parser treats it as a space.
        if (e > first) out += wrap && (e - first) % 12 == 0 ? "\n    " : " ";
        for (uint32_t p = 0; p < field.parts; ++p) out += (p ? " " : "") + ValueText(field, record, e, p);
    }
    return out;
}

// Prints the stored elements even when they hold 0 or are empty, unlike PrintRow. Elements outside
// the runs are left out, since Assign would refuse them on reading.
void PrintRecord(const RecordSchema& schema, void* record, std::string& out) {
    for (const RecordField& field : schema.fields) {
        for (uint32_t r = 0; r < field.runCount; ++r) {
            // Stays on the first run of a merged list while r moves on below. Runs {0, 10}, {10,
            // 5} and {20, 4} give "Name = " with 15 values and "Name[20] = " with 4.
            const SlotRun& run = field.runs[r];
            if (field.parts > 1) {
                for (uint32_t e = run.first; e < run.first + run.count; ++e) {
                    out += std::string(field.name) + "[" + std::to_string(e) + "] = " +
                           ValuesText(field, record, e, e + 1, false) + "\n";
                }
                continue;
            }
            // Runs that follow each other in element order print as one list.
            uint32_t end = run.first + run.count;
            while (r + 1 < field.runCount && field.runs[r + 1].first == end) end += field.runs[++r].count;
            out += field.name;
            // An assignment without an index starts at element 0, so the index is needed only for
            // a later start.
            if (run.first != 0) out += "[" + std::to_string(run.first) + "]";
            out += " = " + ValuesText(field, record, run.first, end, true) + "\n";
        }
    }
}

bool IsFallback(const RecordField& field, void* record, uint32_t element, uint32_t part) {
    void* slot = field.at(record, element, part);
    switch (field.partType[part]) {
        case ColumnType::String:
            return static_cast<const std::string*>(slot)->empty();
        case ColumnType::Byte:
            return *static_cast<const uint8_t*>(slot) == 0;
        case ColumnType::Int32:
            break;
    }
    return *static_cast<const int32_t*>(slot) == field.fallback;
}

// One row on one line; fields at their fallback are left out, and an array
// stops after its last element that is not.
void PrintRow(const RecordSchema& schema, void* record, std::string& out) {
    out += "row";
    for (const RecordField& field : schema.fields) {
        // Values are matched by position, so fallbacks before the last differing element must
        // still be printed: 5 -1 7 -1 with fallback -1 becomes "5 -1 7".
        uint32_t end = field.elements;
        while (end > 0 && IsFallback(field, record, end - 1, 0)) --end;
        // Leaving the field out loses nothing, because a new row starts with the fallbacks when it
        // is read back.
        if (end == 0) continue;
        out += std::string(" ") + field.name + " = " + ValuesText(field, record, 0, end, false);
    }
    out += "\n";
}

}  // namespace

bool ParseDefinitionText(const std::string& text, const std::string& fileName, bool reset,
                         std::vector<DefinitionTextError>& errors) {
    if (reset) {
        g_gameDef = GameDefinition{};
        ForEachDefinitionTable([](DefinitionTableId, const char*, const RecordSchema&, auto& table) { table.clear(); });
        TextSizeTable.clear();
        // Must go with the tables: row numbers start at 0 again, and old entries would make the
        // new rows look given twice.
        GivenElements().clear();
    }
    std::vector<Token> tokens;
    // The caller's list may already hold errors of earlier files, so success means that this call
    // added none.
    const size_t before = errors.size();
    Lexer(text, fileName, errors).Run(tokens);
    // Parsing goes on after lexer errors, to report both kinds at once. On false, the records may
    // therefore be partly filled.
    Parser(std::move(tokens), fileName, errors).Run();
    return errors.size() == before;
}

bool ParseDefinitionVariant(const std::string& text, const std::string& fileName, bool first,
                            std::vector<DefinitionTextError>& errors) {
    if (first) {
        // The variant's fields replace the main record's, each once.
        auto& given = GivenElements();
        for (auto it = given.begin(); it != given.end();) {
            // erase returns the next element, which keeps the loop valid while it removes entries.
            // Later files of the variant skip this step, so a field given in two of them is still
            // refused.
            it = std::get<0>(it->first) == "GameDefinition" ? given.erase(it) : std::next(it);
        }
    }
    std::vector<Token> tokens;
    const size_t before = errors.size();
    Lexer(text, fileName, errors).Run(tokens);
    Parser(std::move(tokens), fileName, errors, true).Run();
    return errors.size() == before;
}

std::string PrintDefinitionText() {
    std::string out = "[GameDefinition]\n";
    PrintRecord(kGameDefinitionSchema, &g_gameDef, out);
    ForEachDefinitionTable([&](DefinitionTableId id, const char* name, const RecordSchema& schema, auto& table) {
        // A table without rows still gets its section when the definition names an entry for it;
        // it is left out only when both are missing.
        if (g_gameDef.TableNames[static_cast<size_t>(id)].empty() && table.empty()) return;
        out += std::string("\n[") + name + "]\n";
        for (auto& row : table) PrintRow(schema, &row, out);
    });
    if (!TextSizeTable.empty()) {
        out += "\n[TextSizeTable]\n";
        for (TextSizeRow& row : TextSizeTable) PrintRow(kTextSizeRowSchema, &row, out);
    }
    return out;
}
