// The symbol tables (labels, forward-referenced labels, DEFREG and DEFCON names), the
// reading of register and constant operands, and the five directives.
#include <string>

#include "core/asm/assembler.h"
#include "core/asm/number_literal.h"

namespace drimo {
namespace {

// Indexed by directive number minus one, so ASM_ParseDirective(3) is DC and DirectiveCounts[2]
// counts it.
const char* const kDirectiveNames[] = {"DEFREG", "DEFCON", "DC", "ORG", "END"};

// ASCII letters only; the Central European letters that AsmUpper handles do not count as letters
// here.
bool Letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Texts passed on their own line before the "ignored" notice.
std::string Plus(std::string text) {
    // Ends the text with CR LF, a tab and eight blanks, so the "Directive is ignored" notice
    // appended by ASM_WarnDirective starts on its own line.
    return text + "\r\n\t        ";
}

}  // namespace

// Accepts a name that starts with an ASCII letter and continues with letters, digits or '_'. For
// example "R_2x" passes, "2R" fails on its leading character and "A-B" on '-'. Each failure
// appends a plain, uncounted line naming the bad character, and the caller's Warning does the
// counting. An empty name fails with nothing after the arrow.
bool Assembler::Check_IME(std::string_view name) {
    if (name.empty() || !Letter(name[0])) {
        const std::string ch = name.empty() ? std::string() : std::string(1, name[0]);
        ASM_AppendMessage(Tr("Nedozvoljeni vodeci karakter (Check_IME) --> ",
                             "Nedozvoljeni vodeci karakter (Check_IME) --> ",
                             "Illegal leading character (Check_IME) --> ") +
                          ch);
        return false;
    }
    for (char c : name) {
        if (!Letter(c) && !(c >= '0' && c <= '9') && c != '_') {
            ASM_AppendMessage(Tr("Nedozvoljeni prateci karakter (Check_IME) --> ",
                                 "Nedozvoljeni prateci karakter (Check_IME) --> ",
                                 "Illegal trailing character (Check_IME) --> ") +
                              std::string(1, c));
            return false;
        }
    }
    return true;
}

// Tries the DEFREG names first, compared exactly as written (so case-sensitive) and skipping free
// entries. Otherwise it accepts an optional 'R' or 'r' and then 0..15 spelled exactly as
// std::to_string writes it, so "r12" and "12" give 12 but "R07" and "R16" fail.
bool Assembler::ASM_ParseRegister(std::string_view token) {
    RegisterOperand = -1;
    for (int i = 1; i <= kRegisterNameCapacity; ++i) {
        const RegisterNameEntry& e = RegisterNameTable[static_cast<size_t>(i)];
        if (e.Register != -1 && e.Name == token) {
            RegisterOperand = e.Register;
            return true;
        }
    }
    std::string_view rest = token;
    if (!rest.empty() && (rest[0] == 'R' || rest[0] == 'r')) rest.remove_prefix(1);
    for (int n = 0; n <= 15; ++n) {
        if (rest == std::to_string(n)) {
            RegisterOperand = n;
            return true;
        }
    }
    return false;
}

// Same order as for registers: DEFCON names first (case-sensitive), then ASM_ParseNumber. On
// failure the number reader's illegal and overflow flags are kept for WarnConstant; on success
// both stay 0.
bool Assembler::ASM_ParseConstant(std::string_view token) {
    ConstantIllegal = 0;
    ConstantOverflow = 0;
    ConstantBits = 0;
    for (int i = 1; i <= kConstantNameCapacity; ++i) {
        const ConstantNameEntry& e = ConstantNameTable[static_cast<size_t>(i)];
        if (e.Bits != -1 && e.Name == token) {
            ConstantBits = static_cast<uint16_t>(e.Bits);
            return true;
        }
    }
    const LiteralResult r = ASM_ParseNumber(token);
    if (r.ok) {
        ConstantBits = r.LiteralBits;
        return true;
    }
    ConstantIllegal = r.LiteralIllegal;
    ConstantOverflow = r.LiteralOverflow;
    return false;
}

void Assembler::WarnConstant(std::string_view name) {
    // Only the illegal flag picks the first text; any other failure is reported as a base range
    // overflow.
    if (ConstantIllegal == 1) {
        ASM_WarnDirective(name,
                          Plus(Tr("Neispravan poziv konstante !", "Neispravan poziv konstante !",
                                  "Illegal constant reference !")));
    } else {
        ASM_WarnDirective(
            name,
            Plus(Tr("Prekoracenje osnovnog opsega (-32768/32767, 0/65535, -x.8000/x.7FFF, "
                    "x.0/x.FFFF) !",
                    "Prekoračenje osnovnog opsega (-32768/32767, 0/65535, -x.8000/x.7FFF, "
                    "x.0/x.FFFF) !",
                    "Base range overflow (-32768/32767, 0/65535, -x.8000/x.7FFF, x.0/x.FFFF) !")));
    }
}

// The directive is counted before any operand is read, so a directive that is then rejected still
// counts. Its operands are read as the following tokens of the line, and a "#" token is taken as
// the line's end.
void Assembler::ASM_ParseDirective(int index) {
    if (index < 1 || index > 5) return;
    ++DirectiveCounts[static_cast<size_t>(index - 1)];
    const std::string name = kDirectiveNames[index - 1];
    // Once the directive is taken, any token left before the end mark gets a Warning, but the
    // directive stays in effect.
    const auto restIgnored = [&] {
        if (ASM_NextToken() != "#") ASM_WarnRestIgnored(name, "d");
    };
    const std::string missingEquals =
        Tr("Nema obaveznog znaka '=' !", "Nema obaveznog znaka '=' !", "Required '=' missing !");
    const std::string addressText =
        Tr("Neispravno kodiranje direktive ili prekoracenje opsega za adresu (0-61439 / "
           "x.0000-x.EFFF) !",
           "Neispravno kodiranje direktive ili prekoračenje opsega za adresu (0-61439 / "
           "x.0000-x.EFFF) !",
           "Incorrect directive coding, or address range overflow (0-61439 / x.0000-x.EFFF) !");

    // Each reader below gives false once it has reported what is wrong with the line.
    const auto operand = [&](std::string& token) {
        token = ASM_NextToken();
        if (token != "#") return true;
        ASM_ReportIncomplete(name, "d");
        return false;
    };
    const auto equalsSign = [&] {
        std::string eq;
        if (!operand(eq)) return false;
        if (eq == "=") return true;
        ASM_WarnDirective(name, missingEquals);
        return false;
    };
    const auto constantOperand = [&] {  // into ConstantBits
        std::string value;
        if (!operand(value)) return false;
        if (ASM_ParseConstant(value)) return true;
        WarnConstant(name);
        return false;
    };

    switch (index) {
        case 1: {  // DEFREG name = register
            std::string regName;
            if (!operand(regName)) return;
            if (!Check_IME(regName))
                return ASM_WarnDirective(
                    name, Tr("Neispravno Novo ime registra !", "Neispravno Novo ime registra !",
                             "Illegal new register name !"));
            // Duplicates are checked before the '=' and the register are read, so a repeated name
            // is refused whatever follows it.
            for (int i = 1; i <= kRegisterNameCapacity; ++i) {
                const RegisterNameEntry& e = RegisterNameTable[static_cast<size_t>(i)];
                if (e.Register != -1 && e.Name == regName)
                    return ASM_WarnDirective(name,
                                             Tr("Ponovljena definicija Novog imena registra !",
                                                "Ponovljena definicija Novog imena registra !",
                                                "Duplicate new register name definition !"));
            }
            std::string reg;
            if (!equalsSign() || !operand(reg)) return;
            if (!ASM_ParseRegister(reg))
                return ASM_WarnDirective(
                    name, Tr("Neispravan poziv registra !", "Neispravan poziv registra !",
                             "Illegal register reference !"));
            // The count rises even past the 32 slots. The 33rd good DEFREG makes it 33, stores
            // nothing and warns, and every later one warns as well.
            ++RegisterNameCount;
            if (RegisterNameCount <= kRegisterNameCapacity) {
                RegisterNameTable[static_cast<size_t>(RegisterNameCount)] = {regName,
                                                                             RegisterOperand};
                return restIgnored();
            }
            return ASM_WarnDirective(
                name, Tr("Maksimalan broj deklaracija imena registara (32) je prekoracen !",
                         "Maksimalan broj deklaracija imena registara (32) je prekoračen !",
                         "Maximum number of register declarations (32) exceeded !"));
        }
        case 2: {  // DEFCON name = constant
            std::string conName;
            if (!operand(conName)) return;
            if (!Check_IME(conName))
                return ASM_WarnDirective(
                    name, Tr("Neispravno Ime konstante !", "Neispravno Ime konstante !",
                             "Illegal constant name !"));
            for (int i = 1; i <= kConstantNameCapacity; ++i) {
                const ConstantNameEntry& e = ConstantNameTable[static_cast<size_t>(i)];
                if (e.Bits != -1 && e.Name == conName)
                    return ASM_WarnDirective(name, Tr("Duplirana definicija Imena konstante !",
                                                      "Duplirana definicija Imena konstante !",
                                                      "Duplicate constant name definition !"));
            }
            if (!equalsSign() || !constantOperand()) return;
            ++ConstantNameCount;
            if (ConstantNameCount <= kConstantNameCapacity) {
                // ConstantBits is 0..65535, so a stored entry can never read as the free mark -1.
                ConstantNameTable[static_cast<size_t>(ConstantNameCount)] = {conName, ConstantBits};
                return restIgnored();
            }
            return ASM_WarnDirective(
                name, Tr("Maksimalan broj deklaracija imena konstanti (256) je prekoracen !",
                         "Maksimalan broj deklaracija imena konstanti (256) je prekoračen !",
                         "Maximum number of constant names (256) exceeded !"));
        }
        case 3: {  // DC constant [, address]
            if (!constantOperand()) return;
            const uint16_t word = ConstantBits;
            const std::string next = ASM_NextToken();
            // Without an address the word goes to LocationCounter, which advances by one even when
            // the write is refused. For example, "DC 5" with the counter at 100 records address
            // 100 and leaves the counter at 101.
            if (next == "#") {
                if (ASM_f_Mem("wr", ObjectRecordCount, LocationCounter, 'K', {word, 0}))
                    ++ObjectRecordCount;
                else
                    ASM_WarnDirective(name, Plus(addressText));
                ++LocationCounter;
                return;
            }
            if (next != ",")
                return ASM_WarnDirective(
                    name, Tr("Nema obaveznog znaka ',' !", "Nema obaveznog znaka ',' !",
                             "Required ',' missing !"));
            // With an address the word goes there and LocationCounter does not move: after "DC 5,
            // 200" the next word still goes where the counter was. The record index advances only
            // on a successful write.
            if (!constantOperand()) return;
            if (!ASM_f_Mem("wr", ObjectRecordCount, ConstantBits, 'K', {word, 0}))
                return ASM_WarnDirective(name, Plus(addressText));
            ++ObjectRecordCount;
            return restIgnored();
        }
        case 4: {  // ORG = constant
            if (!equalsSign() || !constantOperand()) return;
            // An address past the limit leaves LocationCounter unchanged; the rest of the line is
            // checked in both cases.
            if (ConstantBits > kMaxRecordIndex) {
                ASM_WarnDirective(name,
                                  Plus(Tr("Prekoracenje vrednosti adrese (0/61439, x.0/x.EFFF) !",
                                          "Prekoračenje vrednosti adrese (0/61439, x.0/x.EFFF) !",
                                          "Address range overflow (0/61439, x.0/x.EFFF) !")));
            } else {
                LocationCounter = ConstantBits;
            }
            return restIgnored();
        }
        default:  // END
            // EndSeen is set only here; the rest of the line is checked as for the other
            // directives.
            EndSeen = 1;
            return restIgnored();
    }
}

// Label names are stored in upper case, so "loop" and "LOOP" are one label; the duplicate message
// shows the name as written.
void Assembler::ASM_DeclareLabel(const std::string& name) {
    const std::string upper = AsmUpper(name);
    for (int i = 1; i <= LabelCount; ++i) {
        if (LabelTable[static_cast<size_t>(i)].Name == upper) {
            return ASM_FailLine(Tr("Ponovljena deklaracija labele (labela: ",
                                   "Ponovljena deklaracija labele (labela: ",
                                   "Duplicate label definition (label: ") +
                                name + ") !");
        }
    }
    // The check comes before the count rises, so only slots 1..1000 are ever written and the
    // 1001st label is a Fatal error.
    if (LabelCount >= kLabelCapacity) {
        return ASM_FailLine(Tr("Maksimalan broj labela (1000) je prekoracen !",
                               "Maksimalan broj labela (1000) je prekoračen !",
                               "Maximum number of labels (1000) exceeded !"));
    }
    ++LabelCount;
    // The label takes the current LocationCounter, i.e. the address of the instruction that
    // follows it on the same line.
    LabelTable[static_cast<size_t>(LabelCount)] = {upper, LocationCounter};
    const std::string token = ASM_NextToken();
    int group = 0;
    int slot = 0;
    // The rest of the line must begin with a mnemonic FindMnemonic knows. An empty rest ("#") or
    // any other token is a Fatal error shown as 'name/token', and the label stays declared.
    if (token != "#" && FindMnemonic(token, group, slot)) return ASM_ParseInstruction(group, slot);
    ASM_FailLine(Tr("Nepoznata instrukcija '", "Nepoznata instrukcija '", "Unknown instruction '") +
                 name + "/" + token + "' !");
}

}  // namespace drimo
