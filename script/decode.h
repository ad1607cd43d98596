#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/base.h"
#include "script/compiled_script_file.h"
#include "script/script_op.h"
#include "script/script_registers.h"

class CFile;

// The virtual machine of one compiled script: the loaded code with its string
// table, variables, bank parameters and read marks, and the execution state.
// It runs instruction by instruction and hands every command call to
// ExecuteCommand; what a command does, and whether the driver keeps stepping
// afterwards, is the subclass's business.
//
// Command bodies may load another script into the very machine that called
// them, so the machine keeps nothing of the running instruction across the
// call.
class CDecode : public CBase {
public:
    static constexpr int32_t kArgumentCount = 32;
    // One read-mark byte per block is kept in memory and in the read-mark
    // file, so a block count from a damaged file must not become a huge
    // allocation. Real scripts number their blocks from 0 and stay far
    // below this.
    static constexpr int32_t kMaxBlockCount = 1 << 20;
    using Arguments = std::array<int32_t, kArgumentCount>;
    using ArgumentPair = std::pair<int32_t, int32_t>;  // type, value

    CDecode() = default;
    CDecode(const CDecode&) = delete;
    CDecode& operator=(const CDecode&) = delete;

    // Loads an entry through the archive index, or from the disk when no
    // index is open. A failed load leaves the machine cleared and reset.
    bool Load(std::string_view fileName);
    // The same from an open stream; fileName becomes scriptName.
    bool LoadFromStream(CFile& file, std::string_view fileName);
    // Frees the code, strings, variables, variable names, read marks and bank
    // parameters.
    void Clear();
    // Empties both stacks and puts the execution state back to its start. The
    // code stays but counts as zero instructions until the next load.
    void ResetExecution();

    StepResult Step();
    // Steps until a command has run (true) or the script has ended (false).
    bool RunUntilCommand();

    // The first Bank instruction with that operand; false leaves pc alone.
    bool GotoBank(int32_t bank);
    // The first Block instruction with that operand, made current; it is the
    // next instruction executed.
    bool GotoBlock(int32_t block);
    // Call arguments into the bank's parameter variables; 99999 takes the
    // parameter's default.
    void BindArguments(int32_t bank, const int32_t values[8]);

    void SaveRegisters(ScriptRegisters& out) const;
    void RestoreRegisters(const ScriptRegisters& in);

    // The instruction a scoped Jump at `from` goes to, -1 for none.
    int32_t FindLabel(int32_t from, int32_t key) const;

    const std::string& ScriptName() const { return scriptName; }
    std::vector<int32_t>& Variables() { return variables; }
    const std::vector<int32_t>& Variables() const { return variables; }
    const std::vector<std::string>& VariableNames() const { return variableNames; }
    // Replaced as a whole by the read-mark store.
    std::vector<uint8_t>& ReadMarks() { return readMarks; }
    const std::vector<uint8_t>& ReadMarks() const { return readMarks; }
    const std::vector<std::string>& Strings() const { return strings; }
    const std::vector<ScriptInstruction>& Code() const { return code; }
    const std::map<int32_t, ScriptFunctionRecord>& Functions() const { return functions; }
    const Arguments& Args() const { return args; }
    const Arguments& ArgTypes() const { return argTypes; }
    size_t ArgumentStackSize() const { return argumentStack.size(); }
    size_t RegisterStackSize() const { return registerStack.size(); }

    int32_t RegA() const { return regA; }
    int32_t RegB() const { return regB; }
    void SetRegA(int32_t value) { regA = value; }
    void SetRegB(int32_t value) { regB = value; }
    int32_t InstructionCount() const { return instructionCount; }
    int32_t BlockCount() const { return blockCount; }
    int32_t Pc() const { return pc; }
    int32_t CurrentBlock() const { return currentBlock; }
    int32_t LineMark() const { return lineMark; }

protected:
    virtual int32_t ExecuteCommand(int32_t id, const Arguments& commandArgs) = 0;

private:
    // The read script into the machine; LoadFromStream clears it again on false.
    bool TakeImage(CFile& file, std::string_view fileName);
    // Instructions that may be executed: the count, never beyond the code.
    int32_t Limit() const;
    int32_t& Register(int32_t number);
    int32_t* Variable(int32_t number);
    void MarkRead(int32_t block);
    // First instruction with that opcode and operand in [from, Limit()), -1
    // for none.
    int32_t FindForward(int32_t from, ScriptOp op, int32_t operand) const;
    void CallCommand(int32_t operand);
    void Assign(ScriptOp op, int32_t variable);

    std::string scriptName;
    std::vector<int32_t> variables;
    std::vector<std::string> variableNames;
    std::vector<uint8_t> readMarks;
    std::vector<std::string> strings;
    std::vector<ScriptInstruction> code;
    std::map<int32_t, ScriptFunctionRecord> functions;
    std::vector<ArgumentPair> argumentStack;
    std::vector<int32_t> registerStack;
    Arguments args{};
    Arguments argTypes{};
    int32_t regA = 0;
    int32_t regB = 0;
    int32_t instructionCount = 0;
    int32_t blockCount = 0;
    int32_t pc = 0;
    int32_t currentBlock = -1;
    int32_t lineMark = 0;
    // A register number outside 0 and 1 reads 0 and writes nowhere.
    int32_t noRegister_ = 0;
};
