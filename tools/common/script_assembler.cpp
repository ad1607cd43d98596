/*
 * Assembles script source text into instructions, function records, variable names and strings.
 * The source is lexed whole, bank names are gathered in a first scan, and then one pass turns each
 * statement into opcode and operand pairs appended to the code. Expressions become small trees,
 * with constant parts folded, before code is generated from them for a machine with registers A
 * and B and a stack. Labels belong to the bank they stand in and are numbered on first mention, so
 * jumps may go forward without patching. Errors are collected line by line, and a result is handed
 * out only when the run added none.
 */
#include "tools/common/script_assembler.h"

#include <algorithm>
#include <climits>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "script/command_signature.h"
#include "script/script_command.h"
#include "script/script_op.h"
#include "tools/common/script_source_lexer.h"

namespace {

using Tok = ScriptTokenKind;

// VarStatement spells this number out in its error text, as ParameterList does with the limit of 8
// below, so a change here needs the messages changed too.
constexpr int32_t kMaxVariables = 63;
constexpr int32_t kMaxParameters = ScriptFunctionRecord::kParameters;
// Scoped label operands: the scope in the high half, the label in the low
// half, 0 and 0xFFFF being the scope's start and end.
constexpr int32_t kMaxScopes = 0xFFFF;
constexpr int32_t kMaxLabelsPerScope = 0xFFFE;
// Counts the errors of one run and is tested between statements, so one statement may carry the
// list past it.
constexpr size_t kMaxErrors = 50;

struct BinaryOp {
    std::string_view text;
    int precedence;  // higher binds tighter
    ScriptOp op;
};

// Tokens are matched by their whole text, so the order of rows does not matter. Operators of equal
// precedence group from the left, see Expression.
constexpr BinaryOp kBinaryOps[] = {
    {"||", 1, ScriptOp::LogicalOr},  {"&&", 2, ScriptOp::LogicalAnd}, {"|", 3, ScriptOp::BitOr},
    {"^", 4, ScriptOp::BitXor},      {"&", 5, ScriptOp::BitAnd},      {"==", 6, ScriptOp::CmpEQ},
    {"!=", 6, ScriptOp::CmpNE},      {"<", 7, ScriptOp::CmpLT},       {"<=", 7, ScriptOp::CmpLE},
    {">", 7, ScriptOp::CmpGT},       {">=", 7, ScriptOp::CmpGE},      {"<<", 8, ScriptOp::ShiftLeft},
    {">>", 8, ScriptOp::ShiftRight}, {"+", 9, ScriptOp::Add},         {"-", 9, ScriptOp::Sub},
    {"*", 10, ScriptOp::Mul},        {"/", 10, ScriptOp::Div},        {"%", 10, ScriptOp::Mod},
};

struct AssignOp {
    std::string_view text;
    ScriptOp op;
};

// Each of these takes the variable's number as operand and the right-hand value from register A.
// With x as variable 4, "x += 2" becomes LoadImmediate 2, AddAssign 4.
constexpr AssignOp kAssignOps[] = {
    {"=", ScriptOp::StoreVariable}, {"+=", ScriptOp::AddAssign}, {"-=", ScriptOp::SubAssign},
    {"*=", ScriptOp::MulAssign},    {"/=", ScriptOp::DivAssign}, {"%=", ScriptOp::ModAssign},
    {"|=", ScriptOp::OrAssign},     {"&=", ScriptOp::AndAssign}, {"^=", ScriptOp::XorAssign},
    {">>=", ScriptOp::ShrAssign},   {"<<=", ScriptOp::ShlAssign},
};

// The row of an operator table that a punctuation token spells, null for none.
template <class Row, size_t N>
const Row* FindOperator(const Row (&table)[N], const ScriptToken& t) {
    // The kind is tested first so that a quoted text such as "+" is not taken for an operator.
    if (t.kind != Tok::Punct) return nullptr;
    for (const Row& row : table) {
        if (row.text == t.text) return &row;
    }
    return nullptr;
}

// The inverse of a comparison, for conditional jumps that skip on false.
std::optional<ScriptOp> InverseComparison(ScriptOp op) {
    switch (op) {
        case ScriptOp::CmpEQ: return ScriptOp::CmpNE;
        case ScriptOp::CmpNE: return ScriptOp::CmpEQ;
        case ScriptOp::CmpLT: return ScriptOp::CmpGE;
        case ScriptOp::CmpGE: return ScriptOp::CmpLT;
        case ScriptOp::CmpGT: return ScriptOp::CmpLE;
        case ScriptOp::CmpLE: return ScriptOp::CmpGT;
        // For any other operator IfStatement falls back to a LogicalNot after the value.
        default: return std::nullopt;
    }
}

// A node of an expression tree that owns its operands. A Unary node has its operand in left and
// leaves right null; op has a meaning only in Binary nodes.
struct Expr {
    enum class Kind { Constant, Variable, Unary, Binary } kind;
    int32_t value = 0;  // Constant: the value; Variable: its number
    char unary = 0;     // '-', '~' or '!'
    ScriptOp op = ScriptOp::Nop40;
    std::unique_ptr<Expr> left, right;
};
using ExprPtr = std::unique_ptr<Expr>;

ExprPtr Constant(int32_t v) {
    auto e = std::make_unique<Expr>();
    e->kind = Expr::Kind::Constant;
    e->value = v;
    return e;
}

// A label of the current section. A goto may create it before its definition is seen; definedAt
// still being 0 when the section closes means that the label is missing.
struct Label {
    int32_t index = 0;
    int definedAt = 0;     // line, 0 while only referred to
    int firstUseAt = 0;
};

// Holds the state of one assembly. Run moves the result out and the scope and block counters are
// not reset, so each source needs its own instance.
class Assembler {
public:
    // The name is kept as a view and the errors as a reference, so both must outlive the
    // assembler.
    Assembler(std::string_view name, std::vector<std::string>& errors) : name_(name), errors_(errors) {}

    bool Run(std::string_view source, CompiledScriptFile& out) {
        // The caller's list may already hold errors, so success is judged by growth and not by
        // emptiness.
        const size_t errorsBefore = errors_.size();
        tokens_ = LexScriptSource(source, name_, errors_);
        CollectBanks();
        while (Cur().kind != Tok::EndOfFile) {
            const size_t before = errors_.size();
            const size_t start = pos_;
            // ExpectLineEnd compares with this count to tell whether the current statement has
            // already failed.
            statementErrors_ = before;
            Statement();
            // A failed statement may have consumed no token at all, and without the skip the loop
            // would meet it again forever. If the statement had already passed its line end,
            // skipping would swallow the following line, hence the second test.
            if (errors_.size() != before && !ConsumedLineEnd(start)) SkipLine();
            if (errors_.size() - errorsBefore >= kMaxErrors) {
                errors_.push_back(std::string(name_) + ": too many errors; giving up");
                return false;
            }
        }
        // Closes the last bank, which has no following bank line to do it, and reports its
        // undefined labels. This must come before the error count is tested below.
        CloseSection();
        if (file_.code.empty()) Error(0, "the script has no instructions");
        if (errors_.size() != errorsBefore) return false;
        // Reached only without new errors, so out keeps its old content on failure.
        out = std::move(file_);
        return true;
    }

private:
    // ---- tokens -----------------------------------------------------------

    const ScriptToken& Cur() const { return tokens_[pos_]; }
    // Clamped to the last token, so looking ahead near the end of the source stays within the
    // vector.
    const ScriptToken& Ahead(size_t n) const { return tokens_[std::min(pos_ + n, tokens_.size() - 1)]; }
    // Stops at EndOfFile, which keeps Cur() valid however often a failing statement advances.
    void Next() {
        if (Cur().kind != Tok::EndOfFile) ++pos_;
    }
    bool IsPunct(std::string_view p) const { return Cur().kind == Tok::Punct && Cur().text == p; }
    bool IsName(std::string_view n) const { return Cur().kind == Tok::Name && Cur().text == n; }
    bool AtLineEnd() const { return Cur().kind == Tok::EndOfLine || Cur().kind == Tok::EndOfFile; }

    bool ConsumedLineEnd(size_t from) const {
        for (size_t i = from; i < pos_; ++i) {
            if (tokens_[i].kind == Tok::EndOfLine) return true;
        }
        return false;
    }

    void SkipLine() {
        while (!AtLineEnd()) Next();
        if (Cur().kind == Tok::EndOfLine) Next();
    }

    void Error(int line, const std::string& message) {
        errors_.push_back(std::string(name_) + (line > 0 ? ":" + std::to_string(line) : "") + ": " + message);
    }
    // Uses the line of the current token, so call it before Next() moves on, or pass a saved line
    // to the other overload.
    void Error(const std::string& message) { Error(Cur().line, message); }

    static std::string Describe(const ScriptToken& t) {
        switch (t.kind) {
            case Tok::EndOfLine:
            case Tok::EndOfFile: return "the end of the line";
            case Tok::Text: return "a text";
            default: return "'" + t.text + "'";
        }
    }

    bool Expect(std::string_view punct) {
        if (IsPunct(punct)) {
            Next();
            return true;
        }
        Error("expected '" + std::string(punct) + "' but found " + Describe(Cur()));
        return false;
    }

    // After an error the rest of the line is skipped, not complained about.
    bool ExpectLineEnd() {
        // The tokens are left where they are; Run then skips them.
        if (errors_.size() > statementErrors_) return false;
        if (AtLineEnd()) {
            if (Cur().kind == Tok::EndOfLine) Next();
            return true;
        }
        Error("unexpected " + Describe(Cur()) + " after the statement");
        return false;
    }

    // ---- emission ---------------------------------------------------------

    void Emit(ScriptOp op, int32_t operand = 0) { file_.code.push_back({static_cast<int32_t>(op), operand}); }

    // Numbers blocks in order of emission. OpStatement raises the counter past any higher number
    // that the source writes itself.
    void EmitBlock() {
        Emit(ScriptOp::Block, nextBlock_);
        ++nextBlock_;
    }

    // Gives the index of the first equal string, or appends the text. With the table {"a", "b"},
    // "b" gives 1 and "c" is added as 2. A text declared by an earlier `string` line is reused in
    // this way.
    int32_t Intern(const std::string& text) {
        const auto found = std::find(file_.strings.begin(), file_.strings.end(), text);
        if (found != file_.strings.end()) return static_cast<int32_t>(found - file_.strings.begin());
        file_.strings.push_back(text);
        return static_cast<int32_t>(file_.strings.size() - 1);
    }

    // ---- banks, sections and labels ---------------------------------------

    // Bank names may be used before their bank line.
    void CollectBanks() {
        // The bound covers the longest form, `bank -5 intro`: its name is the fourth token, so
        // tokens_[j + 1] is at most index i + 3.
        for (size_t i = 0; i + 3 < tokens_.size(); ++i) {
            const bool lineStart = i == 0 || tokens_[i - 1].kind == Tok::EndOfLine;
            if (!lineStart || tokens_[i].kind != Tok::Name || tokens_[i].text != "bank") continue;
            size_t j = i + 1;
            const bool negative = tokens_[j].kind == Tok::Punct && tokens_[j].text == "-";
            if (negative) ++j;
            // A bank line without a name is passed over here; BankStatement handles its number and
            // reports malformed lines.
            if (tokens_[j].kind != Tok::Number || tokens_[j + 1].kind != Tok::Name) continue;
            const int32_t bank = Wrap(negative ? -tokens_[j].number : tokens_[j].number);
            const std::string& name = tokens_[j + 1].text;
            // The first use of a name keeps its number. An error here precedes the first
            // statement's count, so it fails the run but does not make any line be skipped.
            if (!bankNames_.emplace(name, bank).second) {
                Error(tokens_[j + 1].line, "bank name '" + name + "' is used twice");
            }
        }
    }

    void OpenSection(int32_t scope) {
        // Forgets the old labels and restarts their numbers at 1. CloseSection must have run
        // first, or undefined labels of the old section would go unreported.
        section_ = {};
        section_.scope = scope;
        if (scope > 0) Emit(ScriptOp::Label, static_cast<int32_t>(static_cast<uint32_t>(scope) << 16));
    }

    void CloseSection() {
        for (const auto& [name, label] : section_.labels) {
            if (label.definedAt == 0) Error(label.firstUseAt, "label '" + name + "' is not defined in this section");
        }
        // Code before the first bank is left open: it runs on into the first
        // bank, and a listing of `op` lines assembles to exactly its bytes.
        if (section_.scope == 0) return;
        // Keeps a bank from running on into the next one. The code cannot be empty here, because
        // OpenSection emitted a Label for every scope above 0.
        if (file_.code.back().opcode != static_cast<int32_t>(ScriptOp::End)) Emit(ScriptOp::End);
        // Scope 3 ends with the operand 0x3FFFF. The shift is done unsigned because scopes from
        // 0x8000 up would overflow a signed one.
        Emit(ScriptOp::Label, static_cast<int32_t>((static_cast<uint32_t>(section_.scope) << 16) | 0xFFFFu));
    }

    // The operand of a label of this section, numbered on first mention.
    std::optional<int32_t> LabelKey(const std::string& name, bool defining) {
        // A goto and a later definition find the same entry and so get the same operand. The third
        // label mentioned in scope 2 has the key 0x20003, whether it was defined or only referred
        // to first.
        auto [it, added] = section_.labels.try_emplace(name);
        Label& label = it->second;
        if (added) {
            if (section_.nextLabel > kMaxLabelsPerScope) {
                Error("too many labels in this section");
                return std::nullopt;
            }
            label.index = section_.nextLabel++;
            // Kept for the undefined-label message, which is issued only when the section closes.
            // Callers therefore call LabelKey while the label's token is still current.
            label.firstUseAt = Cur().line;
        }
        if (defining) {
            if (label.definedAt != 0) {
                Error("label '" + name + "' is already defined at line " + std::to_string(label.definedAt));
                return std::nullopt;
            }
            label.definedAt = Cur().line;
        }
        return static_cast<int32_t>((static_cast<uint32_t>(section_.scope) << 16) | static_cast<uint32_t>(label.index));
    }

    // ---- statements -------------------------------------------------------

    void Statement() {
        // Blank lines leave before blockFresh_ is cleared, so they may stand between a `block`
        // line and its command.
        if (Cur().kind == Tok::EndOfLine) {
            Next();
            return;
        }
        if (Cur().kind != Tok::Name) {
            Error("a statement cannot start with " + Describe(Cur()));
            return;
        }
        // The flag covers just one statement. A label in between uses it up as well: in `block`,
        // then `x: cmd()`, the command opens a block of its own.
        const bool afterBlock = blockFresh_;
        blockFresh_ = false;
        const std::string word = Cur().text;
        // Tested before the keywords so that a keyword followed by ":" gets the message about
        // labels instead of being parsed as its statement.
        if (Ahead(1).kind == Tok::Punct && Ahead(1).text == ":") {
            LabelStatement(word);
            return;
        }
        if (word == "var") return VarStatement();
        if (word == "string") return StringStatement();
        if (word == "function") return FunctionStatement();
        if (word == "bank") return BankStatement();
        if (word == "block") return BlockStatement();
        if (word == "goto") return GotoStatement();
        if (word == "if") return IfStatement();
        if (word == "op") return OpStatement();
        if (word == "end") {
            Next();
            Emit(ScriptOp::End);
            ExpectLineEnd();
            return;
        }
        // Must follow the keyword tests, or `if (a) goto x` would be taken for a call of a command
        // named if.
        if (Ahead(1).kind == Tok::Punct && Ahead(1).text == "(") {
            Next();
            CommandCall(word, afterBlock, std::nullopt, 0);
            ExpectLineEnd();
            return;
        }
        AssignmentStatement(afterBlock);
    }

    void LabelStatement(const std::string& name) {
        if (IsScriptKeyword(name)) {
            Error("'" + name + "' cannot be a label");
            return;
        }
        // Comes before the two Next() calls, because LabelKey takes the line from the current
        // token.
        const std::optional<int32_t> key = LabelKey(name, true);
        Next();
        Next();
        if (!key) return;
        Emit(ScriptOp::Label, *key);
        // A statement may share the line with its label. The recursion also allows several labels
        // in a row, as in `a: b: end`.
        if (!AtLineEnd()) Statement();
    }

    void VarStatement() {
        Next();
        std::string name;
        bool usable = false;
        // A quoted name takes a slot in the table but cannot be referred to by name, so it is
        // checked neither for keywords nor for duplicates.
        if (Cur().kind == Tok::Text) {
            name = Cur().text;
        } else if (Cur().kind == Tok::Name) {
            name = Cur().text;
            usable = true;
            if (IsScriptKeyword(name)) return Error("'" + name + "' cannot be a variable name");
            if (variables_.count(name)) return Error("variable '" + name + "' is declared twice");
            // Works for banks further down too, since CollectBanks has already seen the whole
            // source.
            if (bankNames_.count(name)) return Error("'" + name + "' is already a bank name");
        } else {
            return Error("expected a variable name after 'var'");
        }
        Next();
        if (static_cast<int32_t>(file_.variableNames.size()) >= kMaxVariables) {
            return Error("a script can have at most 63 variables");
        }
        // A variable's number is its position in variableNames, so this must run before the
        // push_back. After `var a` and `var "b c"`, `var d` gets 2.
        if (usable) variables_.emplace(name, static_cast<int32_t>(file_.variableNames.size()));
        file_.variableNames.push_back(name);
        ExpectLineEnd();
    }

    void StringStatement() {
        Next();
        if (Cur().kind != Tok::Text) return Error("expected a text in quotes after 'string'");
        // Appended even when an equal string exists, so that the n-th declared string keeps its
        // position; Intern shares entries instead.
        file_.strings.push_back(Cur().text);
        Next();
        ExpectLineEnd();
    }

    std::optional<int32_t> SignedNumber() {
        bool negative = false;
        if (IsPunct("-")) {
            negative = true;
            Next();
        }
        if (Cur().kind != Tok::Number) {
            Error("expected a number but found " + Describe(Cur()));
            return std::nullopt;
        }
        // Wrap keeps the low 32 bits, so 4294967295 and -1 give the same value.
        const int32_t v = Wrap(negative ? -Cur().number : Cur().number);
        Next();
        return v;
    }

    // (VARIABLE [= DEFAULT], ...) into a record.
    bool ParameterList(ScriptFunctionRecord& record) {
        // A slot that is not filled below keeps the variable -1 and the default 0.
        std::fill(std::begin(record.parameter), std::end(record.parameter), -1);
        std::fill(std::begin(record.defaults), std::end(record.defaults), 0);
        if (!Expect("(")) return false;
        int count = 0;
        while (!IsPunct(")")) {
            // After a comma another parameter must follow, so `(a,)` is an error. A missing ")"
            // also ends here, as the line end is not a comma.
            if (count > 0 && !Expect(",")) return false;
            // Tested before the slot is written, which keeps count within the record's arrays.
            if (count == kMaxParameters) {
                Error("a bank takes at most 8 parameters");
                return false;
            }
            int32_t variable = -1;
            // A plain number is taken as a variable number without looking at the declared
            // variables.
            if (Cur().kind == Tok::Number) {
                variable = Wrap(Cur().number);
            } else if (Cur().kind == Tok::Name && variables_.count(Cur().text)) {
                variable = variables_.at(Cur().text);
            } else {
                Error("expected a variable as parameter but found " + Describe(Cur()));
                return false;
            }
            Next();
            record.parameter[count] = variable;
            if (IsPunct("=")) {
                Next();
                // The default must fold to a constant; bank names count as constants, variables do
                // not.
                const std::optional<int32_t> v = ConstantExpression();
                if (!v) return false;
                record.defaults[count] = *v;
            }
            ++count;
        }
        Next();
        return true;
    }

    // Adds a function record without emitting code. The bank is given by number, and the rest is
    // either a parameter list or `raw` with the record's fields written out.
    void FunctionStatement() {
        Next();
        ScriptFunctionRecord record{};
        const std::optional<int32_t> bank = SignedNumber();
        if (!bank) return;
        record.bank = *bank;
        if (IsName("raw")) {
            Next();
            // Raw form: eight variable numbers, a "/", then eight defaults, with no commas. The
            // slash is expected just before the ninth number, at i == 8.
            for (int i = 0; i < 2 * kMaxParameters; ++i) {
                if (i == kMaxParameters && !Expect("/")) return;
                const std::optional<int32_t> v = SignedNumber();
                if (!v) return;
                (i < kMaxParameters ? record.parameter[i] : record.defaults[i - kMaxParameters]) = *v;
            }
        } else if (!ParameterList(record)) {
            return;
        }
        file_.functions.push_back(record);
        ExpectLineEnd();
    }

    // Ends the previous section and starts a new scope. If the first bank line is `bank 7`, it
    // yields Bank 7 and then Label 0x10000.
    void BankStatement() {
        const int line = Cur().line;
        Next();
        const std::optional<int32_t> bank = SignedNumber();
        if (!bank) return;
        if (Cur().kind == Tok::Name) Next();  // its name, taken before
        // Bank numbers must be unique in the script. A duplicate is refused before the current
        // section is touched.
        if (const auto [it, added] = bankLines_.emplace(*bank, line); !added) {
            return Error("bank " + std::to_string(*bank) + " is already defined at line " + std::to_string(it->second));
        }
        // The order matters: the end label needs the old scope number and the label check needs
        // the old labels, and OpenSection replaces both.
        CloseSection();
        if (nextScope_ > kMaxScopes) return Error("too many banks in one script");
        OpenSection(nextScope_++);
        // The Bank instruction comes first so that entering the bank passes
        // the scope's start.
        file_.code.insert(file_.code.end() - 1, {static_cast<int32_t>(ScriptOp::Bank), *bank});
        // A parameter list on the bank line makes the same record as a separate `function` line
        // would; without one, no record is added.
        if (IsPunct("(")) {
            ScriptFunctionRecord record{};
            record.bank = *bank;
            if (!ParameterList(record)) return;
            file_.functions.push_back(record);
        }
        ExpectLineEnd();
    }

    void BlockStatement() {
        Next();
        if (Cur().kind == Tok::Name) {
            // The name is only checked for uniqueness; the instruction carries the block's number
            // and not its name.
            if (!blockNames_.insert(Cur().text).second) return Error("block '" + Cur().text + "' is named twice");
            Next();
        }
        EmitBlock();
        // Tells the next statement that its command already has a block, so CommandCall does not
        // emit a second one.
        blockFresh_ = true;
        ExpectLineEnd();
    }

    void GotoStatement() {
        Next();
        if (Cur().kind != Tok::Name) return Error("expected a label after 'goto'");
        // Asked before Next() so that the recorded line is that of the label's token. The label
        // may be defined later in the same section.
        const std::optional<int32_t> key = LabelKey(Cur().text, false);
        if (!key) return;
        Next();
        Emit(ScriptOp::Jump, *key);
        ExpectLineEnd();
    }

    // The machine has a jump on zero, while the source jumps on true, so the condition is inverted
    // before the jump. The expression ends by itself at `goto`, since a name is not an operator.
    void IfStatement() {
        Next();
        ExprPtr condition = Expression();
        if (!condition) return;
        if (!IsName("goto")) return Error("expected 'goto' after the condition");
        Next();
        if (Cur().kind != Tok::Name) return Error("expected a label after 'goto'");
        const std::optional<int32_t> key = LabelKey(Cur().text, false);
        if (!key) return;
        Next();
        // A constant condition is decided now: nonzero gives a plain Jump, zero gives no code. The
        // label counts as mentioned either way and must still be defined.
        if (condition->kind == Expr::Kind::Constant) {
            if (condition->value != 0) Emit(ScriptOp::Jump, *key);
        } else if (condition->kind == Expr::Kind::Binary && InverseComparison(condition->op)) {
            // `if a < 3 goto x` computes a >= 3 and jumps when that is 0, which saves the
            // LogicalNot.
            condition->op = *InverseComparison(condition->op);
            Generate(*condition);
            Emit(ScriptOp::JumpIfZero, *key);
        } else {
            // Any other value is negated at run time: with a holding 5, `if a goto x` turns 5 into
            // 0, and the jump is taken.
            Generate(*condition);
            Emit(ScriptOp::LogicalNot);
            Emit(ScriptOp::JumpIfZero, *key);
        }
        ExpectLineEnd();
    }

    void AssignmentStatement(bool afterBlock) {
        const std::string name = Cur().text;
        const auto var = variables_.find(name);
        if (var == variables_.end()) {
            int32_t id = 0;
            // The lookup serves only to choose the message; id is not used.
            Error(FindScriptCommand(name, id) ? "command '" + name + "' needs its arguments in ( )"
                                              : "unknown statement or variable '" + name + "'");
            return;
        }
        Next();
        const int32_t v = var->second;
        if (IsPunct("++") || IsPunct("--")) {
            // Emitted before Next(), because IsPunct looks at the current token.
            Emit(IsPunct("++") ? ScriptOp::Increment : ScriptOp::Decrement, v);
            Next();
            ExpectLineEnd();
            return;
        }
        const AssignOp* assign = FindOperator(kAssignOps, Cur());
        if (!assign) return Error("expected an assignment after '" + name + "'");
        Next();
        // A command's result can be assigned only when the call is the whole right side: in `x =
        // cmd() + 1` the "+" is left over and ExpectLineEnd rejects it. An unknown name falls
        // through to Expression, which reports it.
        if (Cur().kind == Tok::Name && Ahead(1).kind == Tok::Punct && Ahead(1).text == "(") {
            int32_t id = 0;
            if (FindScriptCommand(Cur().text, id)) {
                const std::string command = Cur().text;
                Next();
                CommandCall(command, afterBlock, assign->op, v);
                ExpectLineEnd();
                return;
            }
        }
        ExprPtr value = Expression();
        if (!value) return;
        Generate(*value);
        Emit(assign->op, v);
        ExpectLineEnd();
    }

    // At the "(" after a command name.
    void CommandCall(const std::string& name, bool afterBlock, std::optional<ScriptOp> store, int32_t variable) {
        int32_t id = 0;
        if (!FindScriptCommand(name, id)) return Error("unknown command '" + name + "'");
        // Saved for the argument count message, which is issued after the tokens have moved past
        // the ")".
        const int line = Cur().line;
        Next();
        // One parsed argument: a text has its index in the string table, anything else an
        // expression tree.
        struct Argument {
            bool text;
            int32_t index;
            ExprPtr value;
        };
        // Arguments are collected before any instruction is emitted, since their number is checked
        // first and the block must precede their code.
        std::vector<Argument> arguments;
        while (!IsPunct(")")) {
            if (!arguments.empty() && !Expect(",")) return;
            if (Cur().kind == Tok::Text) {
                arguments.push_back({true, Intern(Cur().text), nullptr});
                Next();
                continue;
            }
            ExprPtr value = Expression();
            if (!value) return;
            arguments.push_back({false, 0, std::move(value)});
        }
        Next();
        const CommandParameters parameters = ScriptCommandParameters(id);
        // Arguments beyond the required ones may be left off the end; the call instruction carries
        // the number actually written.
        if (arguments.size() < parameters.required || arguments.size() > parameters.list.size()) {
            const size_t most = parameters.list.size();
            std::string count = std::to_string(parameters.required);
            if (most != parameters.required) count += " to " + std::to_string(most);
            return Error(line, name + " takes " + count + (most == 1 ? " argument" : " arguments") +
                                   (most == 0 ? "" : " (" + std::string(ScriptCommandSignature(id).arguments) + ")") +
                                   ", not " + std::to_string(arguments.size()));
        }
        if (!afterBlock) EmitBlock();
        // Each argument is loaded into A and pushed together with its type, in source order. A
        // text travels as its string index, so the type is what tells it from an integer.
        for (const Argument& a : arguments) {
            if (a.text) {
                Emit(ScriptOp::LoadImmediate, a.index);
            } else {
                Generate(*a.value);
            }
            Emit(ScriptOp::PushArgument, static_cast<int32_t>(a.text ? ScriptArgumentType::String
                                                                     : ScriptArgumentType::Integer));
        }
        // The count is in the high half and the command id in the low half: two arguments for id
        // 0x15 give 0x20015.
        Emit(ScriptOp::CallCommand, static_cast<int32_t>((static_cast<uint32_t>(arguments.size()) << 16) |
                                                         static_cast<uint32_t>(id)));
        Emit(ScriptOp::Nop40);
        // With `x = cmd()` or `x += cmd()` the assignment runs after the call and its Nop40, using
        // the same opcodes as an ordinary assignment.
        if (store) Emit(*store, variable);
    }

    // Writes one instruction directly, with the opcode given by name or number. No block is added
    // and the operand is 0 when left out.
    void OpStatement() {
        Next();
        int32_t opcode = 0;
        if (Cur().kind == Tok::Number || IsPunct("-")) {
            const std::optional<int32_t> number = SignedNumber();
            if (!number) return;
            opcode = *number;
        } else if (Cur().kind == Tok::Name && FindScriptOp(Cur().text, opcode)) {
            Next();
        } else {
            return Error("unknown opcode " + Describe(Cur()));
        }
        int32_t operand = 0;
        // This opcode is written with a command, by name or id, a comma and an argument count,
        // which are packed here as in CommandCall.
        if (opcode == static_cast<int32_t>(ScriptOp::CallCommand)) {
            int32_t id = 0;
            if (Cur().kind == Tok::Number) {
                id = Wrap(Cur().number);
            } else if (Cur().kind != Tok::Name || !FindScriptCommand(Cur().text, id)) {
                return Error("unknown command " + Describe(Cur()));
            }
            Next();
            if (!Expect(",")) return;
            const std::optional<int32_t> count = SignedNumber();
            if (!count) return;
            // Each value must fit its 16-bit half, or it would change the other one.
            if (id < 0 || id > 0xFFFF || *count < 0 || *count > 0xFFFF) {
                return Error("a command id and an argument count are 0 to 65535");
            }
            operand = static_cast<int32_t>((static_cast<uint32_t>(*count) << 16) | static_cast<uint32_t>(id));
        } else if (!AtLineEnd()) {
            const std::optional<int32_t> v = ConstantExpression();
            if (!v) return;
            operand = *v;
        }
        file_.code.push_back({opcode, operand});
        // Keeps automatic block numbers ahead of written ones: after a Block with operand 10 the
        // next one is 11. INT32_MAX is left out because adding 1 would overflow.
        if (opcode == static_cast<int32_t>(ScriptOp::Block) && operand >= nextBlock_ && operand < INT32_MAX) {
            nextBlock_ = operand + 1;
        }
        ExpectLineEnd();
    }

    // ---- expressions ------------------------------------------------------

    static int32_t Wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }

    std::optional<int32_t> ConstantExpression() {
        // Taken before parsing, so that the message names the line where the expression starts.
        const int line = Cur().line;
        ExprPtr e = Expression();
        if (!e) return std::nullopt;
        if (e->kind != Expr::Kind::Constant) {
            Error(line, "expected a constant");
            return std::nullopt;
        }
        return e->value;
    }

    // Climbs by precedence: an operator below minPrecedence is left for the caller. In `2 + 3 * 4`
    // the right side of "+" (9) is parsed with minimum 10 and takes `3 * 4`, giving 14.
    ExprPtr Expression(int minPrecedence = 1) {
        ExprPtr left = UnaryExpression();
        while (left) {
            const BinaryOp* b = FindOperator(kBinaryOps, Cur());
            if (!b || b->precedence < minPrecedence) break;
            Next();
            // The extra 1 makes equal operators group from the left: `a - b - c` is (a - b) - c.
            ExprPtr right = Expression(b->precedence + 1);
            if (!right) return nullptr;
            // Folding needs both sides constant at this point, so `1 + 2 + a` becomes 3 + a, while
            // `a + 1 + 2` keeps both additions.
            if (left->kind == Expr::Kind::Constant && right->kind == Expr::Kind::Constant) {
                left = Constant(ApplyScriptOperator(b->op, left->value, right->value));
                continue;
            }
            auto e = std::make_unique<Expr>();
            e->kind = Expr::Kind::Binary;
            e->op = b->op;
            e->left = std::move(left);
            e->right = std::move(right);
            left = std::move(e);
        }
        return left;
    }

    // Calls itself for the operand, so signs can be stacked and bind tighter than any binary
    // operator: `-a * b` is (-a) * b.
    ExprPtr UnaryExpression() {
        if (IsPunct("-") || IsPunct("~") || IsPunct("!")) {
            const char op = Cur().text[0];
            Next();
            ExprPtr operand = UnaryExpression();
            if (!operand) return nullptr;
            if (operand->kind == Expr::Kind::Constant) {
                const int32_t v = operand->value;
                // Negation is folded as 0 - v by the same function as the binary operators; "!"
                // gives 1 for 0 and 0 otherwise.
                return Constant(op == '-' ? ApplyScriptOperator(ScriptOp::Sub, 0, v) : op == '~' ? ~v : v == 0);
            }
            auto e = std::make_unique<Expr>();
            e->kind = Expr::Kind::Unary;
            e->unary = op;
            e->left = std::move(operand);
            return e;
        }
        return Primary();
    }

    ExprPtr Primary() {
        // The reference stays good after Next(), which changes the position and not the token
        // list.
        const ScriptToken& t = Cur();
        if (t.kind == Tok::Number) {
            Next();
            return Constant(Wrap(t.number));
        }
        if (IsPunct("(")) {
            Next();
            ExprPtr inner = Expression();
            if (!inner || !Expect(")")) return nullptr;
            return inner;
        }
        if (t.kind == Tok::Name) {
            const std::string name = t.text;
            if (Ahead(1).kind == Tok::Punct && Ahead(1).text == "(") {
                Error("command '" + name + "' can only be called as a statement or assigned as 'VAR = " + name +
                      "(...)'");
                return nullptr;
            }
            Next();
            // These two words are looked up before variables and banks, so they keep their fixed
            // values in every expression.
            if (name == "default") return Constant(kArgumentNotGiven);
            if (name == "center") return Constant(-999999);
            // Variables have to be declared above their use, as they are entered during the pass;
            // bank names are known from the start.
            if (const auto v = variables_.find(name); v != variables_.end()) {
                auto e = std::make_unique<Expr>();
                e->kind = Expr::Kind::Variable;
                e->value = v->second;
                return e;
            }
            if (const auto b = bankNames_.find(name); b != bankNames_.end()) return Constant(b->second);
            // Uses the saved token's line, because Next() has already moved on and might stand on
            // the following token's line.
            Error(t.line, "unknown name '" + name + "'");
            return nullptr;
        }
        if (t.kind == Tok::Text) {
            Error("a text can only be a command argument");
        } else {
            Error("expected a value but found " + Describe(t));
        }
        return nullptr;
    }

    // Leaves the value in register A. A binary operation computes its left
    // side, parks it on the register stack, computes the right side and pops
    // the left into B: the machine computes B op A.
    void Generate(const Expr& e) {
        switch (e.kind) {
            case Expr::Kind::Constant: Emit(ScriptOp::LoadImmediate, e.value); break;
            case Expr::Kind::Variable:
                // Loading takes two steps: the variable's number goes into A, then LoadVariable
                // replaces it with the variable's value.
                Emit(ScriptOp::LoadImmediate, e.value);
                Emit(ScriptOp::LoadVariable, 0);
                break;
            case Expr::Kind::Unary:
                Generate(*e.left);
                if (e.unary == '~') {
                    Emit(ScriptOp::BitNot);
                } else if (e.unary == '!') {
                    Emit(ScriptOp::LogicalNot);
                } else {
                    // Negation is done as a multiplication by -1: the value is parked, -1 loaded
                    // into A, the value popped into B and the two multiplied.
                    Emit(ScriptOp::PushRegister, 0);
                    Emit(ScriptOp::LoadImmediate, -1);
                    Emit(ScriptOp::PopRegister, 1);
                    Emit(ScriptOp::Mul);
                }
                break;
            case Expr::Kind::Binary:
                // Each push has its pop after the right side, so nested operations stay balanced:
                // `a - b * c` parks a, then b, and pops b for Mul before a for Sub. "&&" and "||"
                // compute both sides as well; the right one is not skipped.
                Generate(*e.left);
                Emit(ScriptOp::PushRegister, 0);
                Generate(*e.right);
                Emit(ScriptOp::PopRegister, 1);
                Emit(e.op);
                break;
        }
    }

    // What is reset at each bank. Scope 0 is the code before the first bank, and labels count from
    // 1 because 0 marks the scope's start.
    struct Section {
        int32_t scope = 0;
        int32_t nextLabel = 1;
        std::map<std::string, Label> labels;
    };

    std::string_view name_;
    std::vector<std::string>& errors_;
    std::vector<ScriptToken> tokens_;
    size_t pos_ = 0;
    size_t statementErrors_ = 0;  // errors before the current statement
    CompiledScriptFile file_;
    std::map<std::string, int32_t, std::less<>> variables_;
    std::map<std::string, int32_t, std::less<>> bankNames_;
    // Maps each bank number to the line that defined it, for the duplicate message.
    std::map<int32_t, int> bankLines_;
    std::set<std::string> blockNames_;
    Section section_;
    // Starts at 1, as the default Section already stands for scope 0.
    int32_t nextScope_ = 1;
    int32_t nextBlock_ = 0;
    // The previous statement was a `block` line: the next command is its first.
    bool blockFresh_ = false;
};

}  // namespace

// Runs a fresh assembler for the source. Messages are appended to errors, after whatever the
// caller has there.
bool AssembleScript(std::string_view source, std::string_view sourceName, CompiledScriptFile& out,
                    std::vector<std::string>& errors) {
    return Assembler(sourceName, errors).Run(source, out);
}
