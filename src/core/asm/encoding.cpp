// Turning one parsed instruction into its one or two instruction words.
#include <string>

#include "core/asm/assembler.h"

namespace drimo {
namespace {

// Says which operands fill which bits of the first word. ThreeRegs puts op1 in bits 8-11, op2 in
// bits 4-7 and op3 in bits 0-3. TwoRegs and RegSpecial put op1 in bits 4-7 and op2 in bits 0-3.
// LastReg uses only op2 and OneReg only op1, both in bits 0-3. Branch puts an 8-bit displacement
// in the low byte, or sends a label entry number aside.
enum class Fields { ThreeRegs, LastReg, TwoRegs, RegSpecial, OneReg, None, Branch };

// One table row: the base word is ORed with the operand fields, and secondWord names the operand
// whose 16-character bit string becomes a following word.
struct Encoding {
    const char* name;
    uint16_t base;
    Fields fields;
    int secondWord;  // 0 none, 1 = op1, 3 = op3
    // When true, the first record takes the type given by the caller ('K' or 'L'); otherwise it is
    // always 'K'.
    bool callersType;
};

// Looked up by the upper-cased mnemonic. The two-word rows match the operand layouts read in
// instructions.cpp: group 2 puts its constant in op1, and LDRID/STRID put their displacement in
// op3.
constexpr Encoding kEncodings[] = {
    {"ADD", 0x4000, Fields::ThreeRegs, 0, false},
    {"SUB", 0x5000, Fields::ThreeRegs, 0, false},
    {"AND", 0x8000, Fields::ThreeRegs, 0, false},
    {"OR", 0x9000, Fields::ThreeRegs, 0, false},
    {"XOR", 0xA000, Fields::ThreeRegs, 0, false},
    {"LDIMM", 0xF300, Fields::LastReg, 1, false},
    {"LDMEM", 0xF200, Fields::LastReg, 1, false},
    {"STMEM", 0xF600, Fields::LastReg, 1, false},
    {"LDRI", 0xF000, Fields::TwoRegs, 0, false},
    {"STRI", 0xF400, Fields::TwoRegs, 0, false},
    {"LDRID", 0xF100, Fields::TwoRegs, 3, false},
    {"STRID", 0xF500, Fields::TwoRegs, 3, false},
    {"MVRRL", 0xE000, Fields::TwoRegs, 0, false},
    {"MVRRR", 0xE100, Fields::TwoRegs, 0, false},
    {"MVRPL", 0xE200, Fields::RegSpecial, 0, false},
    {"MVRPR", 0xE300, Fields::RegSpecial, 0, false},
    {"MVRIL", 0xE400, Fields::RegSpecial, 0, false},
    {"MVRIR", 0xE500, Fields::RegSpecial, 0, false},
    {"CMP", 0xEE00, Fields::TwoRegs, 0, false},
    {"TST", 0xEF00, Fields::TwoRegs, 0, false},
    {"CLR", 0xF800, Fields::OneReg, 0, false},
    {"PUSH", 0xF820, Fields::OneReg, 0, false},
    {"POP", 0xF830, Fields::OneReg, 0, false},
    {"INC", 0xF840, Fields::OneReg, 0, false},
    {"DEC", 0xF850, Fields::OneReg, 0, false},
    {"NOT", 0xF860, Fields::OneReg, 0, false},
    {"ASR", 0xF880, Fields::OneReg, 0, false},
    {"LSR", 0xF890, Fields::OneReg, 0, false},
    {"ROR", 0xF8A0, Fields::OneReg, 0, false},
    {"RORC", 0xF8B0, Fields::OneReg, 0, false},
    {"SL", 0xF8C0, Fields::OneReg, 0, false},
    {"ROL", 0xF8E0, Fields::OneReg, 0, false},
    {"ROLC", 0xF8F0, Fields::OneReg, 0, false},
    {"RTS", 0xFC00, Fields::None, 0, true},
    {"RTI", 0xFC01, Fields::None, 0, true},
    {"INTD", 0xFC08, Fields::None, 0, true},
    {"INTE", 0xFC09, Fields::None, 0, true},
    {"TRPD", 0xFC0A, Fields::None, 0, true},
    {"TRPE", 0xFC0B, Fields::None, 0, true},
    {"VARD", 0xFC0C, Fields::None, 0, true},
    {"VARE", 0xFC0D, Fields::None, 0, true},
    {"EDGD", 0xFC0E, Fields::None, 0, true},
    {"EDGE", 0xFC0F, Fields::None, 0, true},
    {"NOP", 0xFFFF, Fields::None, 0, true},
    {"HALT", 0xFFFE, Fields::None, 0, true},
    {"BEQL", 0x0000, Fields::Branch, 0, true},
    {"BNEQ", 0x0100, Fields::Branch, 0, true},
    {"BGRT", 0x0200, Fields::Branch, 0, true},
    {"BGRE", 0x0300, Fields::Branch, 0, true},
    {"BLSS", 0x0400, Fields::Branch, 0, true},
    {"BLEQ", 0x0500, Fields::Branch, 0, true},
    {"BGRTU", 0x0600, Fields::Branch, 0, true},
    {"BGREU", 0x0700, Fields::Branch, 0, true},
    {"BLSSU", 0x0800, Fields::Branch, 0, true},
    {"BLEQU", 0x0900, Fields::Branch, 0, true},
    {"BNEG", 0x0A00, Fields::Branch, 0, true},
    {"BNNG", 0x0B00, Fields::Branch, 0, true},
    {"BOVF", 0x0C00, Fields::Branch, 0, true},
    {"BNVF", 0x0D00, Fields::Branch, 0, true},
    {"JMP", 0x2C00, Fields::Branch, 0, true},
    {"INT", 0x2D00, Fields::Branch, 0, true},
    {"JSR", 0x2E00, Fields::Branch, 0, true},
    {"JMPRIND", 0x3C00, Fields::OneReg, 0, false},
};
// 63 is the number of mnemonics in the operation table of instructions.cpp, so each one that can
// be parsed has an encoding row.
static_assert(sizeof(kEncodings) / sizeof(kEncodings[0]) == 63);

// The low 4 bits of a register or special-register operand given in decimal.
uint16_t Field(const std::string& op) {
    unsigned v = 0;
    for (char c : op) {
        if (c < '0' || c > '9') break;
        v = (v * 10 + static_cast<unsigned>(c - '0')) & 0xFFFFu;
    }
    return static_cast<uint16_t>(v & 0xFu);
}

// Reads the string most significant bit first. Any character other than '1' counts as 0, and only
// the last 16 characters survive the shifts. For example, "11111110" gives 0xFE.
uint16_t FromBits(const std::string& bits) {
    uint16_t v = 0;
    for (char c : bits) v = static_cast<uint16_t>((v << 1) | (c == '1' ? 1 : 0));
    return v;
}

// Skips non-digits and keeps the value below 100000000, the range of the 8-digit label entry
// strings; "00000012" gives 12.
uint32_t FromDecimal(const std::string& digits) {
    uint32_t v = 0;
    for (char c : digits)
        if (c >= '0' && c <= '9') v = (v * 10 + static_cast<uint32_t>(c - '0')) % 100000000u;
    return v;
}

}  // namespace

// Returns false only when the mnemonic has no table row. A failed store is reported through
// ASM_FailInstruction, but the function still returns true and both counters still advance.
bool Assembler::ASM_EncodeInstruction(std::string_view mnemonic, const std::string& op1,
                                      const std::string& op2, const std::string& op3, char type) {
    const std::string name = AsmUpper(mnemonic);
    const Encoding* enc = nullptr;
    for (const Encoding& e : kEncodings)
        if (name == e.name) enc = &e;
    if (enc == nullptr) return false;

    uint16_t word = enc->base;
    RecordBits bits;
    switch (enc->fields) {
        case Fields::ThreeRegs:
            word |= static_cast<uint16_t>(Field(op1) << 8 | Field(op2) << 4 | Field(op3));
            break;
        case Fields::LastReg:
            word |= Field(op2);
            break;
        case Fields::TwoRegs:
        case Fields::RegSpecial:
            word |= static_cast<uint16_t>(Field(op1) << 4 | Field(op2));
            break;
        case Fields::OneReg:
            word |= Field(op1);
            break;
        case Fields::None:
            break;
        // A forward label ('L') leaves the base word's low byte at zero and stores the entry
        // number in labelEntry. Otherwise op1 is an 8-bit string: BNEQ with "11111110" gives
        // 0x0100 | 0xFE = 0x01FE.
        case Fields::Branch:
            if (type == 'L' || type == 'l')
                bits.labelEntry = FromDecimal(op1);
            else
                word = static_cast<uint16_t>(word | (FromBits(op1) & 0xFFu));
            break;
    }
    bits.word = word;
    const char recordType = enc->callersType ? type : 'K';

    // Writes one record at index ObjectRecordCount for address LocationCounter. Both counters
    // advance even after a failed write, so the words that follow keep their addresses.
    const auto store = [&](char t, const RecordBits& b) {
        if (!ASM_f_Mem("wr", ObjectRecordCount, LocationCounter, t, b)) {
            ASM_FailInstruction(
                name, 0,
                Tr("Neispravno kodiranje operacije ili prekoracenje opsega za adresu (0-61439 / "
                   "x.0000-x.EFFF) !",
                   "Neispravno kodiranje operacije ili prekoračenje opsega za adresu (0-61439 / "
                   "x.0000-x.EFFF) !",
                   "Incorrect operation code, or address range overflow (0-61439 / x.0000-x.EFFF) "
                   "!") +
                    "\r\n\t\t  " +
                    (CurrentLanguage == "E" ? "Target address: " : "Adresa upisa: ") +
                    std::to_string(LocationCounter) + " !");
        }
        ++ObjectRecordCount;
        ++LocationCounter;
    };
    store(recordType, bits);
    // The second word is always type 'K' with labelEntry 0. It holds op1's bits for
    // LDIMM/LDMEM/STMEM and op3's displacement for LDRID/STRID.
    if (enc->secondWord != 0) store('K', {FromBits(enc->secondWord == 1 ? op1 : op3), 0});
    return true;
}

}  // namespace drimo
