/*
 * Turns a live machine into the fixed-index text snapshot. Two constexpr tables pair snapshot
 * indices with small getters, one table for one-bit values and one for 16-bit words.
 * Sim_FillSignalTable walks both tables, then writes the general registers, the mask register, the
 * time, the hardwired branch values and, by control unit kind, entries from 190 on.
 * SignalTableDefaults gives the start texts that a fill later overwrites. The two Snapshot readers
 * give bounds-checked single-character access to any entry.
 */
#include "core/sim/signal_table.h"

#include <charconv>

#include "core/model/machine.h"
#include "core/model/notation.h"

namespace drimo {

namespace {

using BitGet = uint8_t (*)(const Machine&);
using WordGet = uint16_t (*)(const Machine&);

// A snapshot index with the getter that reads its one-bit value; the getter is a plain function
// pointer, so the table can be constexpr.
struct BitEntry {
    int index;
    BitGet get;
};
struct WordEntry {
    int index;
    WordGet get;
};

// Each macro expands to a captureless lambda, which converts to the BitGet or WordGet pointer of
// its entry; SIG(Xout), for example, reads m.cpu.sig.Xout.
#define SIG(field) [](const Machine& m) -> uint8_t { return m.cpu.sig.field; }
#define OP(name) [](const Machine& m) -> uint8_t { return m.cpu.ops[AluOp::name]; }
#define BCU(field) [](const Machine& m) -> uint8_t { return m.cpu.bcu.field; }
#define IRQ(field) [](const Machine& m) -> uint8_t { return m.cpu.irq.field; }
#define LINE(field) [](const Machine& m) -> uint8_t { return m.bus.lines.field; }
#define REG(expr) [](const Machine& m) -> uint16_t { return m.cpu.expr; }

// Each entry names its own index, so the order here does not matter. Indices absent from both
// tables (29, 127, 131, 136, 147, 154) are not written by the fill and keep whatever text they
// held.
constexpr BitEntry kBitEntries[] = {
    {21, SIG(clpswi)},
    {22, SIG(clpswt)},
    {23, SIG(clpswp)},
    {24, SIG(stpswi)},
    {25, SIG(stpswt)},
    {26, SIG(stpswp)},
    {27, SIG(stpswe)},
    {28, SIG(clpswe)},
    {30, SIG(Xout)},
    {31, SIG(Yout)},
    {32, SIG(ALUSHIFTout)},
    {33, SIG(Xin)},
    {34, SIG(Yin)},
    {35, OP(trans)},
    {36, OP(add)},
    {37, OP(sub)},
    {38, OP(inc)},
    {39, OP(dec)},
    {40, OP(and_)},
    {41, OP(or_)},
    {42, OP(xor_)},
    {43, OP(not_)},
    {44, OP(sl)},
    {45, OP(rol)},
    {46, OP(rolc)},
    {47, OP(asr)},
    {48, OP(lsr)},
    {49, OP(ror)},
    {50, OP(rorc)},
    {51, OP(zero)},
    {52, OP(ones)},
    {53, OP(zeroext)},
    {54, OP(signext)},
    {55, SIG(MARout)},
    {56, SIG(MDRout)},
    {57, SIG(MARin)},
    {58, SIG(MDRin)},
    {59, SIG(read)},
    {60, SIG(write)},
    {61, SIG(intack)},
    {62, SIG(INTREGout)},
    {63, SIG(BRUNMSKout)},
    {64, SIG(BRUMASKout)},
    {65, SIG(IVTPout)},
    {66, SIG(INTREGin)},
    {67, SIG(ldprcod)},
    {68, SIG(stpradr)},
    {69, SIG(stprins)},
    {70, SIG(clirr)},
    {71, SIG(clinm)},
    {72, SIG(clprcod)},
    {73, SIG(clpradr)},
    {74, SIG(clprins)},
    {105, LINE(hldr)},
    {106, LINE(hlda)},
    {107, LINE(WRBUS)},
    {108, LINE(RDBUS)},
    {109, LINE(FCBUS)},
    {110, BCU(FFCSample)},
    {111, BCU(ReadDataLatch)},
    {112, BCU(enFFCSample)},
    {113, SIG(run)},
    {114, BCU(OEwrite)},
    {115, BCU(OEread)},
    {116, BCU(DFFC)},
    {117, BCU(FHOLDSample)},
    {118, BCU(enrwi)},
    {119, BCU(rdSample)},
    {120, BCU(ReadLockSample)},
    {121, BCU(wrSample)},
    {122, BCU(WriteLockSample)},
    {123, BCU(IntackCycleSample)},
    {124, BCU(IntackLockSample)},
    {125, LINE(inm)},
    {126, BCU(inta)},
    {128, LINE(inta1)},
    {129, LINE(inta2)},
    {130, LINE(inta3)},
    {132, LINE(intr1)},
    {133, LINE(intr2)},
    {134, LINE(intr3)},
    {135, [](const Machine& m) -> uint8_t { return m.cpu.alu.C16; }},
    {137, IRQ(PRIRR[1])},
    {138, IRQ(PRIRR[2])},
    {139, IRQ(PRIRR[3])},
    {140, IRQ(PRINM)},
    {141, SIG(prirr)},
    {142, IRQ(PRADR)},
    {143, IRQ(PRCOD)},
    {144, IRQ(PRINS)},
    {145, IRQ(accprirr)},
    {146, [](const Machine& m) -> uint8_t { return m.cpu.dec.IllegalInstruction; }},
    {148, IRQ(PINTR[1])},
    {149, IRQ(PINTR[2])},
    {150, IRQ(PINTR[3])},
    {151, IRQ(TRINMSample)},
    {155, IRQ(PRIRRCopy[1])},
    {156, IRQ(PRIRRCopy[2])},
    {157, IRQ(PRIRRCopy[3])},
    {158, [](const Machine& m) -> uint8_t { return m.cuo.branch; }},
};

// Written as four hex digits each; 79..94 (the general registers), 99 (the mask) and 152 (the
// time) are filled separately in Sim_FillSignalTable.
constexpr WordEntry kWordEntries[] = {
    {75, REG(IRH)},
    {76, REG(IRL)},
    {77, REG(SP)},
    {78, REG(PC)},
    {95, REG(X)},
    {96, REG(Y)},
    {97, REG(MAR)},
    {98, REG(MDR)},
    {100, REG(IVTP)},
    {101, REG(PSW)},
    {102, REG(IBUS)},
    {104, REG(AluResult)},
    {103, [](const Machine& m) -> uint16_t { return m.bus.DBUS; }},
    {153, [](const Machine& m) -> uint16_t { return m.bus.ABUS; }},
};

#undef SIG
#undef OP
#undef BCU
#undef IRQ
#undef LINE
#undef REG

// Assigning a short text keeps the entry's capacity, so no allocation after the first fill.
void SetDecimal(std::string& s, int64_t v) {
    // Any int64_t fits in 20 characters with its sign, so to_chars into 24 cannot run out of room
    // and r.ptr always marks the end.
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    s.assign(buf, r.ptr);
}

void SetWord(std::string& s, uint16_t w) {
    // WriteHex4 fills exactly four characters with no terminator, hence the explicit length in
    // assign.
    char buf[4];
    WriteHex4(w, buf);
    s.assign(buf, 4);
}

void SetByteBits(std::string& s, uint16_t v) {
    s = Fmt_ByteToBin8(static_cast<int16_t>(v));  // eight characters: no heap
}

// Nine binary digits are used where a counter or register can exceed 255.
void SetNineBits(std::string& s, uint16_t v) {
    s = Fmt_IntToBin9(static_cast<int16_t>(v));  // nine characters: no heap
}

}  // namespace

SignalTable SignalTableDefaults() {
    SignalTable t;
    for (int i = 2; i <= 74; ++i) t[i] = "0";
    for (int i = 75; i <= 104; ++i) t[i] = "0000";
    for (int i = 105; i <= 151; ++i) t[i] = "0";
    t[152] = "0000000000";
    for (int i = 153; i <= 184; ++i) t[i] = "0";
    for (int i = 195; i <= 212; ++i) t[i] = "0";
    return t;
}

// The bit getters return 0 or 1 as uint8_t, which SetDecimal writes as "0" or "1"; entries outside
// 21..212 are never touched.
void Sim_FillSignalTable(SignalTable& table, const Machine& m, int64_t sys_time,
                         int32_t controlUnitKind) {
    for (const BitEntry& e : kBitEntries) SetDecimal(table[e.index], e.get(m));
    for (const WordEntry& e : kWordEntries) SetWord(table[e.index], e.get(m));
    // r = 0..15 lands on 79..94, between PC at 78 and X at 95.
    for (int r = 0; r < 16; ++r) SetWord(table[79 + r], m.cpu.GPR[static_cast<std::size_t>(r)]);

    // The mask register as one digit: bit 0 weighs 1 .. bit 3 weighs 8.
    const int16_t imr[4] = {m.cpu.IMR[0], m.cpu.IMR[1], m.cpu.IMR[2], m.cpu.IMR[3]};
    // The four mask flags are copied into an int16_t array because the formatter takes a
    // fixed-extent span of four int16_t.
    table[99] = Fmt_Bits4ToHex(std::span<const int16_t, 4>(imr));

    // Unpadded decimal, e.g. sys_time 1250 gives "1250", unlike the ten-zero default.
    SetDecimal(table[152], sys_time);

    const HardwiredCu& cu = m.cuo;
    // The branch values follow directly after entry 158, which holds cuo.branch.
    for (int i = 0; i < kHwBranchCount; ++i)
        SetDecimal(table[159 + i], cu.br[static_cast<std::size_t>(i)]);

    // Kind 0 gives T and the four KM registers as eight-digit binary texts in 190..194, and the
    // val array in decimal from 195 on.
    if (controlUnitKind == 0) {
        SetByteBits(table[190], cu.T);
        SetByteBits(table[191], cu.KMADRLD);
        SetByteBits(table[192], cu.KMADRST);
        SetByteBits(table[193], cu.KMOP);
        SetByteBits(table[194], cu.KMBRANCH);
        for (int i = 0; i < kHwValCount; ++i)
            SetDecimal(table[195 + i], cu.val[static_cast<std::size_t>(i)]);
    } else if (controlUnitKind == kKindMixed) {
        // The mixed kind puts the last 51 control-word bits in 190 and shifts the KM registers one
        // entry up, to 192..194, to make room for mPC in 191.
        MicroInstructionTail(m.mcu, 51, table[190]);  // CW50..CW0
        SetByteBits(table[191], static_cast<uint16_t>(m.mcu.mPC));
        SetByteBits(table[192], cu.KMADRLD);
        SetByteBits(table[193], cu.KMADRST);
        SetByteBits(table[194], cu.KMOP);
    } else if (controlUnitKind == kKindVertical || controlUnitKind == kKindNano) {
        // The vertical and nano kinds use the 15-bit tail and nine-digit fields for mPC and the KM
        // registers.
        MicroInstructionTail(m.mcu, 15, table[190]);  // CW14..CW0
        SetNineBits(table[191], static_cast<uint16_t>(m.mcu.mPC));
        SetNineBits(table[192], cu.KMADRLD);
        SetNineBits(table[193], cu.KMADRST);
        SetNineBits(table[194], cu.KMOP);
    }
    // Any other kind writes none of 190..212.
}

// Counts from the end: for "0A3F", i = 1 gives 'F', i = 4 gives '0' and i = 5 gives '\0'.
char SnapshotCharFromRight(const SignalTable& table, int index, int i) {
    if (index < 0 || index >= kSignalTableSize || i < 1) return '\0';
    const std::string& s = table[static_cast<std::size_t>(index)];
    if (static_cast<std::size_t>(i) > s.size()) return '\0';
    return s[s.size() - static_cast<std::size_t>(i)];
}

// For "0A3F", position 1 gives '0' and position 4 gives 'F'; positions 0 and 5 give '\0'.
char SnapshotCharAt(const SignalTable& table, int index, int position) {
    if (index < 0 || index >= kSignalTableSize || position < 1) return '\0';
    const std::string& s = table[static_cast<std::size_t>(index)];
    if (static_cast<std::size_t>(position) > s.size()) return '\0';
    return s[static_cast<std::size_t>(position) - 1];
}

}  // namespace drimo
