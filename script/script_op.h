#pragma once
#include <cstdint>
#include <string_view>

// The instruction set of compiled scripts; the value is the stored opcode.
enum class ScriptOp : int32_t {
    LoadImmediate = 0,
    Jump = 1,
    JumpIfZero = 2,
    Label = 3,
    PushRegister = 4,
    PushArgument = 5,
    PopRegister = 6,
    CallCommand = 7,
    LoadVariable = 8,
    Add = 9,
    Sub = 10,
    Mul = 11,
    Div = 12,
    Mod = 13,
    StoreVariable = 14,
    LogicalOr = 15,
    LogicalAnd = 16,
    BitOr = 17,
    BitAnd = 18,
    BitXor = 19,
    BitNot = 20,
    CmpGE = 21,
    CmpLE = 22,
    CmpGT = 23,
    CmpLT = 24,
    CmpEQ = 25,
    CmpNE = 26,
    Bank = 27,
    End = 28,
    Block = 29,
    LabelA = 30,
    JumpA = 31,
    LabelD = 32,
    JumpIfZeroD = 33,
    Increment = 34,
    Decrement = 35,
    LabelB = 36,
    JumpB = 37,
    LabelE = 38,
    JumpIfZeroE = 39,
    Nop40 = 40,
    LabelC = 41,
    JumpC = 42,
    LogicalNot = 43,
    LineMark = 44,
    ShiftRight = 45,
    ShiftLeft = 46,
    AddAssign = 47,
    SubAssign = 48,
    MulAssign = 49,
    DivAssign = 50,
    ModAssign = 51,
    OrAssign = 52,
    AndAssign = 53,
    XorAssign = 54,
    ShrAssign = 55,
    ShlAssign = 56,
    LabelF = 57,
    JumpF = 58,
    JumpE = 59,
};

// Opcodes from here on do nothing.
inline constexpr int32_t kScriptOpCount = 60;

// What one step of the machine did.
enum class StepResult : int32_t { End = 0, Continue = 1, CommandDone = 2 };

// Type word of a pushed command argument: 1 makes the value an index into the
// script's string table; every other value is a plain integer.
enum class ScriptArgumentType : int32_t { Integer = 0, String = 1 };

// Command arguments and registers given this value take their default.
inline constexpr int32_t kArgumentNotGiven = 99999;

// The member name of an opcode, or an empty view for opcodes outside the set.
std::string_view ScriptOpName(int32_t opcode);
// The opcode of a member name (exact spelling); false when there is none.
bool FindScriptOp(std::string_view name, int32_t& opcode);

// B op A for the two-operand operations (Add to CmpNE, ShiftRight, ShiftLeft)
// and the compound assignments (V op A); 0 for every other opcode. All
// arithmetic wraps. Division and remainder by zero give 0, and the most
// negative number divided by -1 gives itself (remainder 0): compiled code
// never does either, and the machine must not trap on it.
int32_t ApplyScriptOperator(ScriptOp op, int32_t b, int32_t a);
