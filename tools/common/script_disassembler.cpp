/*
 * Turns a CompiledScriptFile into script source through one Writer, whose Run appends the sections
 * to a string in a fixed order. Variables has to run before Functions: it decides which names can
 * be written plain, and Functions depends on that when it prints parameters. Instructions are
 * written one for one as `op` lines, with no attempt to rebuild expressions or calls. What follows
 * a ';' is a note for the reader, which the lexer skips.
 */
#include "tools/common/script_disassembler.h"

#include <cstdio>
#include <set>

#include "script/script_command.h"
#include "script/script_op.h"
#include "tools/common/script_source_lexer.h"
#include "tools/common/script_text_literal.h"

namespace {

// Accepts ASCII letters, digits and '_' with no digit in front, the same names the lexer reads as
// one Name token. An empty string is refused.
bool IsIdentifier(std::string_view s) {
    if (s.empty()) return false;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
        if (!letter && !(i > 0 && c >= '0' && c <= '9')) return false;
    }
    return true;
}

// The cast shows the bit pattern instead of a sign: -1 becomes 0xFFFFFFFF, the largest number the
// lexer accepts.
std::string Hex(int32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08X", static_cast<uint32_t>(v));
    return buf;
}

bool Is(const ScriptInstruction& ins, ScriptOp op) { return ins.opcode == static_cast<int32_t>(op); }

// Opcodes whose operand means nothing: written without it when it is 0.
bool OperandUnused(int32_t opcode) {
    switch (static_cast<ScriptOp>(opcode)) {
        case ScriptOp::Add: case ScriptOp::Sub: case ScriptOp::Mul: case ScriptOp::Div: case ScriptOp::Mod:
        case ScriptOp::LogicalOr: case ScriptOp::LogicalAnd: case ScriptOp::BitOr: case ScriptOp::BitAnd:
        case ScriptOp::BitXor: case ScriptOp::BitNot: case ScriptOp::CmpGE: case ScriptOp::CmpLE:
        case ScriptOp::CmpGT: case ScriptOp::CmpLT: case ScriptOp::CmpEQ: case ScriptOp::CmpNE:
        case ScriptOp::End: case ScriptOp::Nop40: case ScriptOp::LogicalNot: case ScriptOp::ShiftRight:
        case ScriptOp::ShiftLeft: return true;
        default: return false;
    }
}

// Scoped labels carry the scope in their high half: hex shows it.
bool OperandInHex(int32_t opcode) {
    return opcode == static_cast<int32_t>(ScriptOp::Label) || opcode == static_cast<int32_t>(ScriptOp::Jump) ||
           opcode == static_cast<int32_t>(ScriptOp::JumpIfZero);
}

class Writer {
public:
    Writer(const CompiledScriptFile& s, std::string_view name) : s_(s), name_(name) {}

    std::string Run() {
        Header();
        Variables();
        Strings();
        Functions();
        Code();
        return std::move(out_);
    }

private:
    void Line(const std::string& text) { out_ += text + "\n"; }

    static std::string Plural(size_t n, const char* word) {
        return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
    }

    void Header() {
        Line("; " + std::string(name_) + ": " + Plural(s_.code.size(), "instruction") + ", " +
             Plural(s_.strings.size(), "string") + ", " + Plural(s_.variableNames.size(), "variable") + ", " +
             Plural(s_.functions.size(), "parameter record"));
    }

    void Variables() {
        if (s_.variableNames.empty()) return;
        Line("");
        std::set<std::string, std::less<>> seen;
        for (size_t i = 0; i < s_.variableNames.size(); ++i) {
            const std::string& n = s_.variableNames[i];
            int32_t command = 0;
            // The test against `seen` lets the first of two equal names stay plain and quotes the
            // second: "hp", "hp" gives `var hp` and `var "hp"`. Names that are keywords or
            // commands are quoted too, since in source they would read as something else.
            const bool plain = IsIdentifier(n) && !IsScriptKeyword(n) && !seen.count(n) && !FindScriptCommand(n, command);
            // Only names written plain can be used in source again.
            if (plain) seen.insert(n);
            // Pushed for quoted names as well, so that an index into usable_ is also an index into
            // variableNames.
            usable_.push_back(plain);
            Line("var " + (plain ? n : QuoteScriptText(n)) + "  ; " + std::to_string(i));
        }
    }

    void Strings() {
        if (s_.strings.empty()) return;
        Line("");
        for (size_t i = 0; i < s_.strings.size(); ++i) {
            // The table is written whole and in order, equal texts included, because instructions
            // refer to an entry by its index.
            Line("string " + QuoteScriptText(s_.strings[i]) + "  ; " + std::to_string(i));
        }
    }

    std::string Parameter(int32_t variable) const {
        // A quoted, negative or out-of-range variable falls back to its number, which the PARAMS
        // syntax accepts in place of a name.
        if (variable >= 0 && static_cast<size_t>(variable) < usable_.size() && usable_[static_cast<size_t>(variable)]) {
            return s_.variableNames[static_cast<size_t>(variable)];
        }
        return std::to_string(variable);
    }

    // Tells whether a record fits the (PARAMS) form, which can express used slots at the front and
    // then nothing but -1 with default 0. Parameters 3, 5, -1, ... give count 2 and true if the
    // remaining defaults are 0; 3, -1, 5, ... stops at count 1 and fails on the 5.
    static bool Canonical(const ScriptFunctionRecord& r, int& count) {
        count = 0;
        while (count < ScriptFunctionRecord::kParameters && r.parameter[count] >= 0) ++count;
        for (int i = count; i < ScriptFunctionRecord::kParameters; ++i) {
            if (r.parameter[i] != -1 || r.defaults[i] != 0) return false;
        }
        return true;
    }

    void Functions() {
        if (s_.functions.empty()) return;
        Line("");
        for (const ScriptFunctionRecord& r : s_.functions) {
            std::string text = "function " + std::to_string(r.bank);
            int count = 0;
            if (Canonical(r, count)) {
                text += " (";
                for (int i = 0; i < count; ++i) {
                    if (i > 0) text += ", ";
                    text += Parameter(r.parameter[i]);
                    // A default of 0 is left out because the assembler assumes it.
                    if (r.defaults[i] != 0) text += " = " + std::to_string(r.defaults[i]);
                }
                text += ")";
            } else {
                // Any other record is spelled out slot by slot, since the short form would lose
                // the stray values.
                text += " raw";
                for (int32_t p : r.parameter) text += " " + std::to_string(p);
                text += " /";
                for (int32_t d : r.defaults) text += " " + std::to_string(d);
            }
            Line(text);
        }
    }

    std::string Operand(const ScriptInstruction& ins) const {
        if (Is(ins, ScriptOp::CallCommand)) {
            // The operand packs the command id in the low 16 bits and the argument count in the
            // high 16: 0x00020010 is id 16 with 2 arguments. Working unsigned keeps the shift from
            // dragging a sign bit into the count.
            const uint32_t word = static_cast<uint32_t>(ins.operand);
            const int32_t id = static_cast<int32_t>(word & 0xFFFFu);
            const std::string_view command = ScriptCommandName(id);
            return " " + (command.empty() ? std::to_string(id) : std::string(command)) + ", " +
                   std::to_string(word >> 16);
        }
        // A nonzero operand is written even where it means nothing, or the rebuilt script would
        // differ from the stored one.
        if (ins.operand == 0 && OperandUnused(ins.opcode)) return "";
        return " " + (OperandInHex(ins.opcode) ? Hex(ins.operand) : std::to_string(ins.operand));
    }

    // What a reader wants to see beside the instruction.
    std::string Note(size_t i) const {
        const ScriptInstruction& ins = s_.code[i];
        // A loaded number is an index into the string table when the next instruction pushes it as
        // a String argument; elsewhere the same opcode loads a plain number and gets no note.
        const bool textPush = Is(ins, ScriptOp::LoadImmediate) && i + 1 < s_.code.size() &&
                              Is(s_.code[i + 1], ScriptOp::PushArgument) &&
                              s_.code[i + 1].operand == static_cast<int32_t>(ScriptArgumentType::String);
        if (textPush && ins.operand >= 0 && static_cast<size_t>(ins.operand) < s_.strings.size()) {
            return " " + QuoteScriptText(s_.strings[static_cast<size_t>(ins.operand)]);
        }
        // The range test relies on AddAssign to ShlAssign being consecutive opcode values that
        // take a variable as operand.
        const bool variableOperand = Is(ins, ScriptOp::StoreVariable) || Is(ins, ScriptOp::Increment) ||
                                     Is(ins, ScriptOp::Decrement) ||
                                     (ins.opcode >= static_cast<int32_t>(ScriptOp::AddAssign) &&
                                      ins.opcode <= static_cast<int32_t>(ScriptOp::ShlAssign));
        // An index outside the table gets no note instead of reading past it. Quoting also escapes
        // line breaks, which would otherwise end the comment and spill the rest of the name into
        // the source.
        if (variableOperand && ins.operand >= 0 && static_cast<size_t>(ins.operand) < s_.variableNames.size()) {
            return " " + QuoteScriptText(s_.variableNames[static_cast<size_t>(ins.operand)]);
        }
        return "";
    }

    void Code() {
        Line("");
        for (size_t i = 0; i < s_.code.size(); ++i) {
            const ScriptInstruction& ins = s_.code[i];
            const std::string_view name = ScriptOpName(ins.opcode);
            // An opcode without a name is written as its number, which `op` accepts too.
            std::string text = "op " + (name.empty() ? std::to_string(ins.opcode) : std::string(name)) + Operand(ins);
            // Pads short lines so that the notes line up; a longer line is left uncut.
            if (text.size() < 36) text.resize(36, ' ');
            Line(text + "  ; " + std::to_string(i) + Note(i));
        }
    }

    // Held by reference, so the script has to outlive the Writer.
    const CompiledScriptFile& s_;
    std::string_view name_;
    std::string out_;
    std::vector<bool> usable_;
};

}  // namespace

std::string DisassembleScript(const CompiledScriptFile& script, std::string_view name) {
    return Writer(script, name).Run();
}
