/*
 * Runs a compiled script as a small machine with two registers, two stacks and numbered variables.
 * LoadFromStream takes in the code and sizes the variables and read marks; Step then executes the
 * instruction at pc and moves on. Values pass through regA: it is pushed as a call argument,
 * tested by conditional jumps and overwritten by a command's result. Block instructions track the
 * current block, which is marked read when another begins or the code runs out. Loading must come
 * first, because without an instruction count Step reports the end at once.
 */
#include "script/decode.h"

#include <algorithm>

#include "core/file.h"
#include "core/out_of_memory.h"

namespace {

constexpr int32_t kMaxBlockCount = CDecode::kMaxBlockCount;

// Scoped label operands: the high half names the scope, the low half the
// label; low half 0 opens the scope and 0xFFFF closes it.
constexpr int32_t ScopeStart(int32_t key) { return static_cast<int32_t>(static_cast<uint32_t>(key) & 0xFFFF0000u); }
// Key 0x00030002 belongs to the scope that opens with 0x00030000 and closes with 0x0003FFFF.
constexpr int32_t ScopeEnd(int32_t key) { return static_cast<int32_t>(static_cast<uint32_t>(key) | 0xFFFFu); }

// blockCount is one more than the operand of the last Block instruction, 1
// without any; false when that is no usable count. A last Block -1 gives 0
// blocks: the code then has no read mark to set, which the machine allows.
bool CountBlocks(const std::vector<ScriptInstruction>& code, int32_t& count) {
    int32_t last = -1;
    bool any = false;
    for (const ScriptInstruction& ins : code) {
        if (ins.opcode == static_cast<int32_t>(ScriptOp::Block)) {
            // The last Block in file order decides, not the highest: operands 0, 5, 2 give 3
            // blocks, and MarkRead then ignores block 5.
            last = ins.operand;
            any = true;
        }
    }
    if (!any) {
        count = 1;
        return true;
    }
    // Checked before adding 1, so the sum cannot overflow and the count is at most kMaxBlockCount.
    if (last < -1 || last >= kMaxBlockCount) return false;
    count = last + 1;
    return true;
}

}  // namespace

bool CDecode::LoadFromStream(CFile& file, std::string_view fileName) {
    // The old script is gone even when the new one fails to load. The reset also has to come
    // before TakeImage, which sets instructionCount.
    Clear();
    ResetExecution();
    if (FalseOnOutOfMemory([&] { return TakeImage(file, fileName); })) return true;
    Clear();
    ResetExecution();
    return false;
}

bool CDecode::TakeImage(CFile& file, std::string_view fileName) {
    CompiledScriptFile image;
    int32_t blocks = 0;
    // Both checks work on the local image, so a bad file is refused before a member changes.
    if (!image.Read(file) || !CountBlocks(image.code, blocks)) return false;

    scriptName = fileName;
    code = std::move(image.code);
    instructionCount = static_cast<int32_t>(code.size());
    strings = std::move(image.strings);
    variableNames = std::move(image.variableNames);
    // One variable for each name, starting at 0; the names alone decide how many variables exist.
    variables.assign(variableNames.size(), 0);
    for (const ScriptFunctionRecord& record : image.functions) {
        functions.emplace(record.bank, record);  // the first record of a bank stays
    }
    blockCount = blocks;
    // Every block starts unread.
    readMarks.assign(static_cast<size_t>(blockCount), 0);
    return true;
}

void CDecode::Clear() {
    scriptName.clear();
    code.clear();
    strings.clear();
    variables.clear();
    variableNames.clear();
    readMarks.clear();
    functions.clear();
    blockCount = 0;
}

void CDecode::ResetExecution() {
    argumentStack.clear();
    registerStack.clear();
    // With a count of 0, Limit is 0 and Step ends at once, although the code is still held.
    instructionCount = 0;
    regA = 0;
    regB = 0;
    pc = 0;
    lineMark = 0;
    // -1 means that no block has begun, so there is nothing to mark read.
    currentBlock = -1;
    args.fill(0);
}

// Clear empties the code and ResetExecution zeroes the count, each without the other; the smaller
// of the two keeps indexing within the code after either.
int32_t CDecode::Limit() const { return std::min(instructionCount, static_cast<int32_t>(code.size())); }

int32_t& CDecode::Register(int32_t number) {
    if (number == 0) return regA;
    if (number == 1) return regB;
    // Zeroed at each request, so a value written through an earlier bad register number is never
    // read back.
    noRegister_ = 0;
    return noRegister_;
}

// The pointer leads into the vector and holds only until variables is resized or replaced. Callers
// treat null as a variable that reads 0 and ignores writes.
int32_t* CDecode::Variable(int32_t number) {
    if (number < 0 || static_cast<size_t>(number) >= variables.size()) return nullptr;
    return &variables[static_cast<size_t>(number)];
}

void CDecode::MarkRead(int32_t block) {
    if (block >= 0 && static_cast<size_t>(block) < readMarks.size()) readMarks[static_cast<size_t>(block)] = 1;
}

int32_t CDecode::FindForward(int32_t from, ScriptOp op, int32_t operand) const {
    const int32_t opcode = static_cast<int32_t>(op);
    for (int32_t i = std::max(from, 0), end = Limit(); i < end; ++i) {
        const ScriptInstruction& ins = code[static_cast<size_t>(i)];
        if (ins.opcode == opcode && ins.operand == operand) return i;
    }
    return -1;
}

// Looks backward first, up to the opening of the scope, then forward to the label or the end of
// the scope. With the scope opening at 4, the jump at 10 and the scope closing at 20, a label at 6
// is found before one at 15; with neither, the jump goes to 20 and so leaves the scope.
int32_t CDecode::FindLabel(int32_t from, int32_t key) const {
    const int32_t label = static_cast<int32_t>(ScriptOp::Label);
    const int32_t start = ScopeStart(key);
    const int32_t end = ScopeEnd(key);
    const int32_t limit = Limit();
    for (int32_t i = std::min(from, limit) - 1; i >= 0; --i) {
        const ScriptInstruction& ins = code[static_cast<size_t>(i)];
        if (ins.opcode != label) continue;
        // Tested before the scope start, because a key with low half 0 equals start and must be
        // found, not end the search.
        if (ins.operand == key) return i;
        if (ins.operand == start) break;
    }
    for (int32_t i = std::max(from + 1, 0); i < limit; ++i) {
        const ScriptInstruction& ins = code[static_cast<size_t>(i)];
        if (ins.opcode == label && (ins.operand == key || ins.operand == end)) return i;
    }
    return -1;
}

void CDecode::CallCommand(int32_t operand) {
    const uint32_t word = static_cast<uint32_t>(operand);
    // Operand 0x00030012 calls command 18 with 3 arguments.
    const int32_t id = static_cast<int32_t>(word & 0xFFFFu);
    const int32_t count = static_cast<int32_t>(word >> 16);
    args.fill(0);
    argTypes.fill(0);
    // The first pushed of the pairs is argument 0. Pairs beyond the 32
    // arguments are popped and dropped, and arguments that the stack does not
    // hold stay 0, so a malformed call cannot unbalance or overrun anything.
    for (int32_t i = count - 1; i >= 0 && !argumentStack.empty(); --i) {
        // The stack gives the last pushed pair first, so i counts down: after pushes of 10, 20 and
        // 30, the 30 goes to argument 2 and the 10 to argument 0.
        const ArgumentPair pair = argumentStack.back();
        argumentStack.pop_back();
        if (i < kArgumentCount) {
            argTypes[static_cast<size_t>(i)] = pair.first;
            args[static_cast<size_t>(i)] = pair.second;
        }
    }
    // A local copy: the body may run this machine's own commands again.
    const Arguments callArgs = args;
    // Stored after the body returns, so the result replaces whatever the body left in regA, even
    // when it loaded another script.
    regA = ExecuteCommand(id, callArgs);
}

void CDecode::Assign(ScriptOp op, int32_t variable) {
    // The variable's old value is the first operand and regA the second; regA itself stays as it
    // was.
    if (int32_t* v = Variable(variable)) *v = ApplyScriptOperator(op, *v, regA);
}

StepResult CDecode::Step() {
    // The target of a jump and a pc set from outside are both caught here, before the code is
    // indexed.
    if (pc < 0 || pc >= Limit()) return StepResult::End;
    // Copied: a command body may replace the code under us.
    const ScriptInstruction ins = code[static_cast<size_t>(pc)];
    const int32_t operand = ins.operand;
    StepResult result = StepResult::Continue;

    switch (static_cast<ScriptOp>(ins.opcode)) {
        case ScriptOp::LoadImmediate: regA = operand; break;
        case ScriptOp::Jump:
        case ScriptOp::JumpIfZero:
            if (ins.opcode == static_cast<int32_t>(ScriptOp::Jump) || regA == 0) {
                const int32_t target = FindLabel(pc, operand);
                // One less than the target, because the increment at the end of Step adds it back:
                // label 12 sets pc to 11, then 12. Without a target, execution goes on with the
                // next instruction.
                if (target >= 0) pc = target - 1;
            }
            break;
        case ScriptOp::PushRegister: registerStack.push_back(Register(operand)); break;
        // The operand is the type of the argument and regA its value; CallCommand separates them
        // again.
        case ScriptOp::PushArgument: argumentStack.emplace_back(operand, regA); break;
        case ScriptOp::PopRegister: {
            // Popping an empty stack gives 0.
            int32_t value = 0;
            if (!registerStack.empty()) {
                value = registerStack.back();
                registerStack.pop_back();
            }
            Register(operand) = value;
            break;
        }
        case ScriptOp::CallCommand:
            CallCommand(operand);
            result = StepResult::CommandDone;
            break;
        case ScriptOp::LoadVariable: {
            // The register holds the variable's number and is overwritten by its value: with 3 in
            // regA, operand 0 puts variable 3 into regA.
            int32_t& reg = Register(operand);
            const int32_t* v = Variable(reg);
            reg = v ? *v : 0;
            break;
        }
        case ScriptOp::Add:
        case ScriptOp::Sub:
        case ScriptOp::Mul:
        case ScriptOp::Div:
        case ScriptOp::Mod:
        case ScriptOp::LogicalOr:
        case ScriptOp::LogicalAnd:
        case ScriptOp::BitOr:
        case ScriptOp::BitAnd:
        case ScriptOp::BitXor:
        case ScriptOp::CmpGE:
        case ScriptOp::CmpLE:
        case ScriptOp::CmpGT:
        case ScriptOp::CmpLT:
        case ScriptOp::CmpEQ:
        case ScriptOp::CmpNE:
        case ScriptOp::ShiftRight:
        // regB is passed as the first operand and regA as the second, which matters for
        // subtraction, division, ordering and shifts.
        case ScriptOp::ShiftLeft: regA = ApplyScriptOperator(static_cast<ScriptOp>(ins.opcode), regB, regA); break;
        case ScriptOp::StoreVariable:
            if (int32_t* v = Variable(operand)) *v = regA;
            break;
        case ScriptOp::BitNot: regA = ~regA; break;
        // pc still moves past this instruction, and the current block is not marked read unless
        // this was the last instruction.
        case ScriptOp::End: result = StepResult::End; break;
        case ScriptOp::Block:
            // Reaching the next block is what makes the one before it read.
            if (currentBlock != -1) MarkRead(currentBlock);
            currentBlock = operand;
            break;
        case ScriptOp::JumpA:
        case ScriptOp::JumpB:
        case ScriptOp::JumpC: {
            const ScriptOp label = ins.opcode == static_cast<int32_t>(ScriptOp::JumpA)   ? ScriptOp::LabelA
                                   : ins.opcode == static_cast<int32_t>(ScriptOp::JumpB) ? ScriptOp::LabelB
                                                                                           : ScriptOp::LabelC;
            // Searching from 0 lets these jumps go either way; of several equal labels the first
            // in the code wins.
            const int32_t target = FindForward(0, label, operand);
            if (target >= 0) pc = target - 1;
            break;
        }
        case ScriptOp::JumpIfZeroD:
        case ScriptOp::JumpIfZeroE:
        case ScriptOp::JumpF:
        case ScriptOp::JumpE: {
            const bool conditional = ins.opcode == static_cast<int32_t>(ScriptOp::JumpIfZeroD) ||
                                     ins.opcode == static_cast<int32_t>(ScriptOp::JumpIfZeroE);
            if (conditional && regA != 0) break;
            const ScriptOp label = ins.opcode == static_cast<int32_t>(ScriptOp::JumpIfZeroD) ? ScriptOp::LabelD
                                   : ins.opcode == static_cast<int32_t>(ScriptOp::JumpF)     ? ScriptOp::LabelF
                                                                                               : ScriptOp::LabelE;
            // These jumps only go forward: a matching label before the jump is not seen.
            // JumpIfZeroE and JumpE share LabelE.
            const int32_t target = FindForward(pc + 1, label, operand);
            if (target >= 0) pc = target - 1;
            break;
        }
        case ScriptOp::Increment:
            if (int32_t* v = Variable(operand)) *v = ApplyScriptOperator(ScriptOp::Add, *v, 1);
            break;
        case ScriptOp::Decrement:
            if (int32_t* v = Variable(operand)) *v = ApplyScriptOperator(ScriptOp::Sub, *v, 1);
            break;
        case ScriptOp::LogicalNot: regA = regA == 0 ? 1 : 0; break;
        case ScriptOp::LineMark: lineMark = operand; break;
        case ScriptOp::AddAssign:
        case ScriptOp::SubAssign:
        case ScriptOp::MulAssign:
        case ScriptOp::DivAssign:
        case ScriptOp::ModAssign:
        case ScriptOp::OrAssign:
        case ScriptOp::AndAssign:
        case ScriptOp::XorAssign:
        case ScriptOp::ShrAssign:
        case ScriptOp::ShlAssign: Assign(static_cast<ScriptOp>(ins.opcode), operand); break;
        default: break;  // labels, banks, Nop40 and unknown opcodes do nothing
    }

    // This also follows a command body, so a pc that the body has set moves on by one too.
    ++pc;
    // Running off the end finishes the last block. End replaces CommandDone here, even when the
    // last instruction was a command; with no current block, the next Step reports the end
    // instead.
    if (currentBlock != -1 && pc >= Limit()) {
        MarkRead(currentBlock);
        return StepResult::End;
    }
    return result;
}

bool CDecode::RunUntilCommand() {
    for (;;) {
        const StepResult r = Step();
        if (r == StepResult::CommandDone) return true;
        if (r == StepResult::End) return false;
    }
}

bool CDecode::GotoBank(int32_t bank) {
    const int32_t at = FindForward(0, ScriptOp::Bank, bank);
    if (at < 0) return false;
    // Only pc moves: the current block, registers and stacks carry over. The Bank instruction
    // itself does nothing when it is executed.
    pc = at;
    return true;
}

bool CDecode::GotoBlock(int32_t block) {
    const int32_t at = FindForward(0, ScriptOp::Block, block);
    if (at < 0) return false;
    pc = at;
    // The block that was current is replaced here without being marked read.
    currentBlock = block;
    return true;
}

void CDecode::BindArguments(int32_t bank, const int32_t values[8]) {
    const auto found = functions.find(bank);
    // A bank without a record takes no parameters, and its variables keep their values.
    if (found == functions.end()) return;
    const ScriptFunctionRecord& record = found->second;
    for (int32_t i = 0; i < ScriptFunctionRecord::kParameters; ++i) {
        const int32_t p = record.parameter[i];
        if (p < 0) break;
        // When values[2] is the not-given mark and defaults[2] is 5, the variable gets 5. A
        // parameter naming a variable that does not exist is skipped, and the rest are still
        // bound.
        if (int32_t* v = Variable(p)) *v = values[i] == kArgumentNotGiven ? record.defaults[i] : values[i];
    }
}

void CDecode::SaveRegisters(ScriptRegisters& out) const {
    out.A = regA;
    out.B = regB;
    // Copies as many values as the script has variables and leaves later entries of out alone.
    // Stacks, pc and the current block are not saved.
    std::copy(variables.begin(), variables.end(), out.variables);
}

void CDecode::RestoreRegisters(const ScriptRegisters& in) {
    regA = in.A;
    regB = in.B;
    // The count comes from this machine, not from the saved data, so the matching script must be
    // loaded before its registers are restored.
    std::copy(in.variables, in.variables + variables.size(), variables.begin());
}
