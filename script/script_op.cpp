/*
 * Translates opcodes to names and back, and computes the two-operand operators of the script
 * machine. Both lookups use one table indexed by opcode. The arithmetic is done in 64 bits and cut
 * back to 32, so overflow is never undefined.
 */
#include "script/script_op.h"

#include <array>

#include "script/name_table.h"

namespace {

// Entry n must name opcode n, in the order of the enum; with six to a row, the fourth row starts
// at 18, BitAnd. A missing last entry would still compile and leave an empty name.
constexpr std::array<std::string_view, kScriptOpCount> kNames = {
    "LoadImmediate", "Jump",        "JumpIfZero",   "Label",       "PushRegister", "PushArgument",
    "PopRegister",   "CallCommand", "LoadVariable", "Add",         "Sub",          "Mul",
    "Div",           "Mod",         "StoreVariable", "LogicalOr",  "LogicalAnd",   "BitOr",
    "BitAnd",        "BitXor",      "BitNot",       "CmpGE",       "CmpLE",        "CmpGT",
    "CmpLT",         "CmpEQ",       "CmpNE",        "Bank",        "End",          "Block",
    "LabelA",        "JumpA",       "LabelD",       "JumpIfZeroD", "Increment",    "Decrement",
    "LabelB",        "JumpB",       "LabelE",       "JumpIfZeroE", "Nop40",        "LabelC",
    "JumpC",         "LogicalNot",  "LineMark",     "ShiftRight",  "ShiftLeft",    "AddAssign",
    "SubAssign",     "MulAssign",   "DivAssign",    "ModAssign",   "OrAssign",     "AndAssign",
    "XorAssign",     "ShrAssign",   "ShlAssign",    "LabelF",      "JumpF",        "JumpE",
};

// Keeps the low 32 bits: 2147483647 + 1 becomes -2147483648.
int32_t Wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }

// The left operand b comes first. Dividing by -1 is done as a 64-bit negation, because the most
// negative number has no positive counterpart in 32 bits. Other quotients round towards zero: -7 /
// 2 is -3.
int32_t Divide(int32_t b, int32_t a) {
    if (a == 0) return 0;
    if (a == -1) return Wrap(-static_cast<int64_t>(b));
    return b / a;
}

// The remainder takes the sign of b: -7 % 2 is -1.
int32_t Remainder(int32_t b, int32_t a) {
    if (a == 0 || a == -1) return 0;
    return b % a;
}

}  // namespace

std::string_view ScriptOpName(int32_t opcode) { return NameAt(kNames, opcode); }

bool FindScriptOp(std::string_view name, int32_t& opcode) { return FindName(kNames, name, opcode); }

int32_t ApplyScriptOperator(ScriptOp op, int32_t b, int32_t a) {
    const int64_t lb = b;
    const int64_t la = a;
    // Only the low five bits count, so 33 shifts by 1 and -1 by 31; a larger or negative shift
    // would be undefined.
    const int shift = a & 31;
    switch (op) {
        case ScriptOp::Add:
        case ScriptOp::AddAssign: return Wrap(lb + la);
        case ScriptOp::Sub:
        case ScriptOp::SubAssign: return Wrap(lb - la);
        case ScriptOp::Mul:
        case ScriptOp::MulAssign: return Wrap(lb * la);
        case ScriptOp::Div:
        case ScriptOp::DivAssign: return Divide(b, a);
        case ScriptOp::Mod:
        case ScriptOp::ModAssign: return Remainder(b, a);
        case ScriptOp::LogicalOr: return (a != 0 || b != 0) ? 1 : 0;
        case ScriptOp::LogicalAnd: return (a != 0 && b != 0) ? 1 : 0;
        case ScriptOp::BitOr:
        case ScriptOp::OrAssign: return a | b;
        case ScriptOp::BitAnd:
        case ScriptOp::AndAssign: return a & b;
        case ScriptOp::BitXor:
        case ScriptOp::XorAssign: return a ^ b;
        case ScriptOp::CmpGE: return b >= a ? 1 : 0;
        case ScriptOp::CmpLE: return b <= a ? 1 : 0;
        case ScriptOp::CmpGT: return b > a ? 1 : 0;
        case ScriptOp::CmpLT: return b < a ? 1 : 0;
        case ScriptOp::CmpEQ: return b == a ? 1 : 0;
        case ScriptOp::CmpNE: return b != a ? 1 : 0;
        case ScriptOp::ShiftRight:
        // The sign is kept: -8 >> 1 is -4.
        case ScriptOp::ShrAssign: return b >> shift;
        case ScriptOp::ShiftLeft:
        case ScriptOp::ShlAssign: return Wrap(static_cast<int64_t>(static_cast<uint32_t>(b) << shift));
        default: return 0;
    }
}
