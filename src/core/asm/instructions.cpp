// The directive and operation tables, and the reading of an instruction's operands.
#include <string>

#include "core/asm/assembler.h"

namespace drimo {
namespace {

// The order matters: directive numbers are 1-based positions in this list, so the driver's
// ASM_ParseDirective(5) is "end".
constexpr const char* kDirectives[5] = {"defreg", "defcon", "dc", "org", "end"};

// Row g is operand group g + 1 in ASM_ParseInstruction, and the group chooses the operand syntax.
// Unused slots stay nullptr and are skipped when the tables are built.
constexpr const char* kOperations[kOperandGroups][kGroupSlots] = {
    {"add", "sub", "and", "or", "xor"},
    {"ldimm", "ldmem", "stmem"},
    {"ldri", "stri"},
    {"ldrid", "strid"},
    {"mvrrl", "mvrrr"},
    {"mvrpl", "mvrpr"},
    {"mvril", "mvrir"},
    {"cmp", "tst"},
    {"clr", "push", "pop", "inc", "dec", "not", "asr", "lsr", "ror", "rorc", "sl", "rol", "rolc"},
    {"rts", "rti", "intd", "inte", "trpd", "trpe", "vard", "vare", "edgd", "edge", "nop", "halt"},
    {"beql", "bneq", "bgrt", "bgre", "blss", "bleq", "bgrtu", "bgreu", "blssu", "blequ", "bneg",
     "bnng", "bovf", "bnvf"},
    {"jmp", "int", "jsr"},
    {"jmprind"},
};

// The 8 characters of a displacement: its low byte in two's complement.
std::string Bits8(int value) {
    // For example, -3 keeps its low byte 0xFD and gives "11111101".
    std::string out(8, '0');
    const auto v = static_cast<unsigned>(value) & 0xFFu;
    for (int i = 0; i < 8; ++i) out[static_cast<size_t>(7 - i)] = ((v >> i) & 1u) ? '1' : '0';
    return out;
}

std::string Bits16(uint16_t v) {
    // Most significant bit first; FromBits in encoding.cpp reads it back in the same order.
    std::string out(16, '0');
    for (int i = 0; i < 16; ++i) out[static_cast<size_t>(15 - i)] = ((v >> i) & 1u) ? '1' : '0';
    return out;
}

}  // namespace

// Each table gets one extra slot because entries are used from index 1 up to the capacity.
Assembler::Assembler()
    : LabelTable(kLabelCapacity + 1),
      UndefinedLabelTable(kLabelCapacity + 1),
      RegisterNameTable(kRegisterNameCapacity + 1),
      ConstantNameTable(kConstantNameCapacity + 1) {
    ASM_BuildTables();
}

// The tables hold lower-case names. ASM_ParseInstruction upper-cases the chosen name for its
// messages and for the encoding lookup.
void Assembler::ASM_BuildTables() {
    for (auto& d : DirectiveTable) d.clear();
    for (auto& g : OperationTable)
        for (auto& s : g) s.clear();
    for (size_t i = 0; i < 5; ++i) DirectiveTable[i] = kDirectives[i];
    for (size_t g = 0; g < kOperandGroups; ++g)
        for (size_t s = 0; s < kGroupSlots; ++s)
            if (kOperations[g][s] != nullptr) OperationTable[g][s] = kOperations[g][s];
}

// Accepts three kinds of branch target: a constant, a label already defined, or a name not yet
// defined, which becomes a forward reference. Returns false after reporting a failure.
bool Assembler::ReadBranchTarget(std::string_view mnemonic, std::string& op1, char& type) {
    const std::string token = ASM_NextToken();
    if (token == "#") {
        ASM_ReportIncomplete(mnemonic, "i");
        return false;
    }
    if (ASM_ParseConstant(token)) {
        // Only 16-bit values that stand for -128..127 pass, namely 0..0x7F and 0xFF80..0xFFFF. For
        // example, 0xFFFE keeps its low byte and becomes "11111110".
        if (ConstantBits > 0x7F && ConstantBits < 0xFF80) {
            ASM_FailInstruction(mnemonic, 8, "");
            return false;
        }
        op1 = Bits8(ConstantBits);
        type = 'K';
        return true;
    }
    const std::string name = AsmUpper(token);
    for (int i = 1; i <= LabelCount; ++i) {
        const LabelEntry& label = LabelTable[static_cast<size_t>(i)];
        if (label.Name != name) continue;
        // The displacement counts from the word after the branch. A label at 100 with the branch
        // at 90 gives 100 - 91 = 9, which becomes "00001001".
        const int d = label.Address - (LocationCounter + 1);
        if (d < -128 || d > 127) {
            ASM_FailInstruction(
                mnemonic, 0,
                Tr("Neispravan opseg pri generisanju adrese labele (-128/127, -x.80/x.7F) !",
                   "Neispravan opseg pri generisanju adrese labele (-128/127, -x.80/x.7F) !",
                   "Illegal range in label address generation (-128/127, -x.80/x.7F) !"));
            return false;
        }
        op1 = Bits8(d);
        type = 'K';
        return true;
    }
    // An undefined name reuses its existing entry, so repeated references share one entry number.
    // A new entry gets address -1.
    int entry = 0;
    for (int i = 1; i <= UndefinedLabelCount; ++i) {
        if (UndefinedLabelTable[static_cast<size_t>(i)].Name == name) {
            entry = i;
            break;
        }
    }
    if (entry == 0) {
        if (UndefinedLabelCount >= kLabelCapacity) {
            ASM_FailInstruction(
                mnemonic, 0,
                Tr("Maksimalan broj 'nedeklarisanih labela prvog prolaza' (1000) je prekoracen !",
                   "Maksimalan broj 'nedeklarisanih labela prvog prolaza' (1000) je prekoračen !",
                   "Maximum number of 'first pass undefined labels' (1000) exceeded !"));
            return false;
        }
        entry = ++UndefinedLabelCount;
        UndefinedLabelTable[static_cast<size_t>(entry)] = {name, -1};
    }
    std::string digits = std::to_string(entry);
    // Pads the entry number to 8 digits, so entry 12 becomes "00000012". Type 'L' makes
    // ASM_EncodeInstruction read it back with FromDecimal into labelEntry.
    op1 = std::string(8 - digits.size(), '0') + digits;
    type = 'L';
    return true;
}

void Assembler::ASM_ParseInstruction(int group, int slot) {
    // Group and slot are 1-based, and out-of-range values are ignored without a message.
    if (group < 1 || group > kOperandGroups || slot < 1 || slot > kGroupSlots) return;
    const auto g = static_cast<size_t>(group - 1);
    const auto s = static_cast<size_t>(slot - 1);
    // Counted before the operands are checked, so an instruction that then fails is still counted.
    ++OperationCounts[g][s];
    const std::string m = AsmUpper(OperationTable[g][s]);

    // Each reader returns false after reporting its failure.
    const auto next = [&](std::string& token) {
        token = ASM_NextToken();
        if (token != "#") return true;
        ASM_ReportIncomplete(m, "i");
        return false;
    };
    const auto reg = [&](std::string& op) {
        std::string t;
        if (!next(t)) return false;
        if (!ASM_ParseRegister(t)) {
            ASM_FailInstruction(m, 1, "");
            return false;
        }
        // The register number is passed on as a decimal string, which Field turns into 4 bits.
        op = std::to_string(RegisterOperand);
        return true;
    };
    const auto comma = [&] {
        std::string t;
        if (!next(t)) return false;
        if (t != ",") {
            ASM_FailInstruction(m, 2, "");
            return false;
        }
        return true;
    };
    const auto constant = [&](std::string_view text, std::string& op) {
        if (ASM_ParseConstant(text)) {
            op = Bits16(ConstantBits);
            return true;
        }
        // ConstantIllegal chooses between failure codes 4 and 5.
        ASM_FailInstruction(m, ConstantIllegal == 1 ? 4 : 5, "");
        return false;
    };
    // The special register becomes "0" or "1", so Field encodes 0 or 1 in the low bits.
    const auto special = [&](std::string& op, const char* zero, const char* one,
                             const std::string& failText) {
        std::string t;
        if (!next(t)) return false;
        const std::string u = AsmUpper(t);
        if (u == zero)
            op = "0";
        else if (u == one)
            op = "1";
        else {
            ASM_FailInstruction(m, 0, failText);
            return false;
        }
        return true;
    };

    std::string op1;
    std::string op2;
    std::string op3;
    char type = 'K';
    bool ok = true;
    switch (group) {
        case 1:
            ok = reg(op1) && comma() && reg(op2) && comma() && reg(op3);
            break;
        case 5:
        case 8:
            ok = reg(op1) && comma() && reg(op2);
            break;
        // The constant comes first and goes to op1, which becomes the second word; the register
        // goes to op2 for the low 4 bits.
        case 2: {
            std::string t;
            ok = next(t) && constant(t, op1) && comma() && reg(op2);
            break;
        }
        case 3: {
            std::string t;
            ok = next(t);
            if (!ok) break;
            // The whole bracketed operand must arrive as one token of at least 3 characters, such
            // as "[r]", with matching [] or ().
            const bool enclosed = t.size() >= 3 && ((t.front() == '[' && t.back() == ']') ||
                                                    (t.front() == '(' && t.back() == ')'));
            if (!enclosed) {
                ASM_FailInstruction(m, 7, "");
                ok = false;
                break;
            }
            if (!ASM_ParseRegister(std::string_view(t).substr(1, t.size() - 2))) {
                ASM_FailInstruction(m, 1, "");
                ok = false;
                break;
            }
            op1 = std::to_string(RegisterOperand);
            ok = comma() && reg(op2);
            break;
        }
        case 4: {
            std::string t;
            ok = next(t);
            if (!ok) break;
            size_t close = std::string::npos;
            // Either closing bracket ends the register after either opening bracket, and the
            // constant follows it directly. For "[r]c", rest is "r]c" and p is 1, so close is 2,
            // the register text is "r" and the constant text is "c".
            if (t.size() >= 4 && (t[0] == '[' || t[0] == '(')) {
                const std::string_view rest = std::string_view(t).substr(1);
                const size_t p = rest.find_first_of("])", 1);
                if (p != std::string_view::npos) close = p + 1;
            }
            if (close == std::string::npos) {
                ASM_FailInstruction(m, 0,
                                    Tr("Neispravan poziv registra i konstante za indirektno "
                                       "registarsko adresiranje sa pomerajem !",
                                       "Neispravan poziv registra i konstante za indirektno "
                                       "registarsko adresiranje sa pomerajem !",
                                       "Incorrect reference of register and constant for indirect "
                                       "register addressing with displacement !"));
                ok = false;
                break;
            }
            if (!ASM_ParseRegister(std::string_view(t).substr(1, close - 1))) {
                ASM_FailInstruction(m, 0,
                                    Tr("Neispravan poziv registra za indirektno registarsko "
                                       "adresiranje sa pomerajem !",
                                       "Neispravan poziv registra za indirektno registarsko "
                                       "adresiranje sa pomerajem !",
                                       "Incorrect reference of register for indirect register "
                                       "addressing with displacement !"));
                ok = false;
                break;
            }
            op1 = std::to_string(RegisterOperand);
            // The displacement is read into op3 before the comma and the second register, and op3
            // becomes the second word.
            ok = constant(std::string_view(t).substr(close + 1), op3) && comma() && reg(op2);
            break;
        }
        case 6:
            ok = reg(op1) && comma() &&
                 special(op2, "SP", "PSW",
                         Tr("Dozvoljeni su pozivi samo registara SP i PSW !",
                            "Dozvoljeni su pozivi samo registara SP i PSW !",
                            "Only SP and PSW registers are allowed !"));
            break;
        case 7:
            ok = reg(op1) && comma() &&
                 special(op2, "IMR", "IVTP",
                         Tr("Dozvoljeni su pozivi samo registara IMR i IVTP !",
                            "Dozvoljeni su pozivi samo registara IMR i IVTP !",
                            "Only IMR and IVTP registers are allowed !"));
            break;
        case 9:
        case 13:
            ok = reg(op1);
            break;
        case 10:
            break;
        default:  // 11, 12
            ok = ReadBranchTarget(m, op1, type);
            break;
    }
    // On a failure nothing is encoded, LocationCounter stays put and the rest of the line is not
    // checked.
    if (!ok) return;
    // Encoding fails only for a name missing from the encoding table, and that is reported with
    // code 3.
    if (!ASM_EncodeInstruction(m, op1, op2, op3, type)) ASM_FailInstruction(m, 3, "");
    // Extra tokens draw only a Warning; the instruction is still kept.
    if (ASM_NextToken() != "#") ASM_WarnRestIgnored(m, "i");
}

}  // namespace drimo
