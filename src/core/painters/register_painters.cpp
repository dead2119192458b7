/*
 * Holds the section lists and pen tests that paint the processor's register windows: the register
 * file, SP and PC, the paged general registers, three PSW flag windows and the instruction
 * register. Each test reads the SnapshotView and returns whether a wire is active: CPU signals
 * come through machine, bit views through bits, and table entries by number. The lists pair those
 * tests with the controls they colour. Each Paint_ function runs its list through
 * RunPaintSections. Some then write value captions, leave green at 0 or rewrite the page-dependent
 * labels. The Register* lookups hand the same lists and label sets out by form id.
 */
#include "core/painters/register_painters.h"

#include <string>

#include "core/model/machine.h"
#include "core/painters/general_register_table.h"
#include "core/painters/snapshot_entries.h"
#include "core/sim/bit_views.h"
#include "core/windows/option_mark.h"
#include "core/windows/page_options.h"

namespace drimo {

namespace {

using SV = std::string_view;
using S = SectionSource;
using T = SectionThen;
// Used as the undriven field of sections that never fall back to the high-impedance colour.
constexpr int kNone = kNoUndrivenCheck;
// Sections carrying kM turn olive whenever the snapshot reports the IBUS line undriven, whatever
// their test says.
constexpr int kM = static_cast<int>(BusLine::IBUS);

// F is a pointer to a one-byte member of CpuSignals, so one template serves every control signal.
// A snapshot without a machine reads as inactive rather than dereferencing null.
template <uint8_t CpuSignals::*F>
bool Sig(const SnapshotView& s, int /*unit*/) {
    return s.machine != nullptr && s.machine->cpu.sig.*F == 1;
}
// Always and Never paint wires that the schematic shows at a fixed level, red and blue
// respectively, on every repaint.
bool Always(const SnapshotView& /*s*/, int /*unit*/) {
    return true;
}
bool Never(const SnapshotView& /*s*/, int /*unit*/) {
    return false;
}
// The indicators as the executing unit generates them for the decoded instruction: V, C, Z, N.
template <int I>
bool NewFlag(const SnapshotView& s, int /*unit*/) {
    // Compares with the character '1', unlike DecoderOutputsView and AddressingModeView, which are
    // compared with the integer 1.
    return s.bits != nullptr && s.bits->NewFlagsView[I] == '1';
}
// The interrupt priority code: element 0 the high bit, 1 the low bit.
template <int I>
bool PriorityBit(const SnapshotView& s, int /*unit*/) {
    // Null bits reads as 0. The register file and L1L0 windows follow this order: PRL0 is wired to
    // element 1 and PRL1 to element 0.
    return s.bits != nullptr && s.bits->IntPriorityCodeView[I] == '1';
}
template <int K>
bool Decoded(const SnapshotView& s, int /*unit*/) {
    // Decoder outputs are compared with the integer 1. K picks one output, and null bits reads as
    // 0.
    return s.bits != nullptr && s.bits->DecoderOutputsView[K] == 1;
}
// Decoded and none of the three instructions with a line of their own.
bool OtherInstruction(const SnapshotView& s, int /*unit*/) {
    if (s.bits == nullptr) return false;
    // Element 0 is not scanned. Any set output from 1 to 60 other than the three skipped ones
    // makes the shared line red, and the scan stops at the first one found.
    for (int k = 1; k <= 60; ++k) {
        // These three outputs drive Line35, Line34 and Line33 through Decoded<30>, Decoded<31> and
        // Decoded<55>, so they must not also light the shared line.
        if (k == 30 || k == 31 || k == 55) continue;
        if (s.bits->DecoderOutputsView[static_cast<std::size_t>(k)] == 1) return true;
    }
    return false;
}
template <int I>
bool AddressingMode(const SnapshotView& s, int /*unit*/) {
    // Elements 0 to 3 light Line32, Line30, Line29 and Line31 of the instruction register window,
    // in that order.
    return s.bits != nullptr && s.bits->AddressingModeView[I] == 1;
}
bool Ldst32(const SnapshotView& s, int /*unit*/) {
    return s.bits != nullptr && s.bits->Ldst32View == 1;
}
// IRH bits 3 to 0 select the processor register; 0000 is SP.
bool IrhSelectsSp(const SnapshotView& s, int /*unit*/) {
    // Uses the IRH entry as a number, not BitViewIrh, and an entry that yields no word leaves the
    // line blue. Example: IRH 0x12A0 has low nibble 0 and selects SP, while 0x12A1 does not.
    const auto w = s.Word(entry::IRH);
    return w && (*w & 0xF) == 0;
}
bool HaltFlag(const SnapshotView& s, int /*unit*/) {
    // Reads the CPU's stored HaltFlag, which is separate from the sthalt control signal painted on
    // the wire beside it.
    return s.machine != nullptr && s.machine->cpu.HaltFlag == 1;
}
template <int K>
bool IrhBit(const SnapshotView& s, int /*unit*/) {
    // K is the bit number itself, bit 0 being the lowest. IrhView below differs: its element K is
    // bit K - 1.
    return s.Bit(entry::IRH, K);
}
bool SpRegIn(const SnapshotView& s, int u) {
    // PRREGin reaches SP only while IRH names SP.
    return IrhSelectsSp(s, u) && Sig<&CpuSignals::PRREGin>(s, u);
}
bool SpRegOut(const SnapshotView& s, int u) {
    return IrhSelectsSp(s, u) && Sig<&CpuSignals::PRREGout>(s, u);
}
bool SpImIn(const SnapshotView& s, int u) {
    // SP's load line is red for a direct SPin or for PRREGin while IRH selects SP. SpImOut does
    // the same with SPout and PRREGout.
    return SpRegIn(s, u) || Sig<&CpuSignals::SPin>(s, u);
}
bool SpImOut(const SnapshotView& s, int u) {
    return SpRegOut(s, u) || Sig<&CpuSignals::SPout>(s, u);
}

// One one-bit section: a wire (and its arrow) red while the test holds.
constexpr PaintSection Wire(std::span<const SV> controls, SnapshotTest test, SV skipOn = "",
                            T then = T::None) {
    // Test sections ignore index and carry no value label. kNone means an undriven bus never
    // overrides the test's red or blue.
    return {S::Test, 0, kNone, skipOn, controls, "", then, test};
}
constexpr PaintSection EntryWire(int index, std::span<const SV> controls, T then = T::None) {
    // The wire is red while the given table entry reads "1"; no test function is set.
    return {S::Entry, index, kNone, "", controls, "", then};
}

// ---- v3_111, the register file ----
constexpr SV kRfPrregIn[] = {"Line7", "Label11"};
constexpr SV kRfPrregOut[] = {"Line8", "Label12"};
constexpr SV kRfSpIn[] = {"Line9", "Label13"};
constexpr SV kRfSpOut[] = {"Line10", "Label14"};
constexpr SV kRfPcIn[] = {"Line11", "Label15"};
constexpr SV kRfPcOut[] = {"Line12", "Label16"};
constexpr SV kRfStHalt[] = {"Line1", "Label1"};
constexpr SV kRfIrhIn[] = {"Line35", "Label40"};
constexpr SV kRfIrhOut[] = {"Line34", "Label39"};
constexpr SV kRfIrlIn[] = {"Line33", "Label38"};
constexpr SV kRfIrlOut[] = {"Line13", "Label20"};
constexpr SV kRfRegIn[] = {"Line5", "Label9"};
constexpr SV kRfRegOut[] = {"Line6", "Label10"};
constexpr SV kRfRegsel1[] = {"Line2", "Label6"};
constexpr SV kRfRegsel2[] = {"Line3", "Label7"};
constexpr SV kRfRegsel3[] = {"Line4", "Label8"};
constexpr SV kRfIv[] = {"Line15", "Label17"};
constexpr SV kRfIc[] = {"Line16", "Label18"};
constexpr SV kRfIz[] = {"Line17", "Label19"};
constexpr SV kRfIn[] = {"Line18", "Label22"};
constexpr SV kRfLdpsw[] = {"Line19", "Label23"};
constexpr SV kRfLdpswl[] = {"Line20", "Label24"};
constexpr SV kRfPrl0[] = {"Line22", "Label26"};
constexpr SV kRfPrl1[] = {"Line21", "Label25"};
constexpr SV kRfPswIn[] = {"Line31", "Label35"};
constexpr SV kRfPswOut[] = {"Line32", "Label36"};
constexpr SV kRfStpswi[] = {"Line23", "Label27"};
constexpr SV kRfClpswi[] = {"Line27", "Label31"};
constexpr SV kRfStpswp[] = {"Line25", "Label29"};
constexpr SV kRfClpswp[] = {"Line29", "Label33"};
constexpr SV kRfStpswt[] = {"Line24", "Label28"};
constexpr SV kRfClpswt[] = {"Line28", "Label32"};
constexpr SV kRfStpswe[] = {"Line26", "Label30"};
constexpr SV kRfClpswe[] = {"Line30", "Label34"};
// The register file loads from M and drives it (R0out, PCout, IRHout and the rest): the stub
// carries a head each way, Label21(1) out of the file.
constexpr SV kRfBus[] = {"Line14(0)", "Label21(0)", "Label21(1)"};

// The last one-bit wire restores the default red and blue. The bus section then sets the whole
// colour itself, shows the IBUS entry in Label3(37) or "highZ", and zeroes green afterwards. PRL0
// takes priority element 1 (the low bit) and PRL1 element 0 (the high bit).
constexpr PaintSection kRegisterFileSections[] = {
    Wire(kRfPrregIn, Sig<&CpuSignals::PRREGin>),
    Wire(kRfPrregOut, Sig<&CpuSignals::PRREGout>),
    Wire(kRfSpIn, Sig<&CpuSignals::SPin>),
    Wire(kRfSpOut, Sig<&CpuSignals::SPout>),
    Wire(kRfPcIn, Sig<&CpuSignals::PCin>),
    Wire(kRfPcOut, Sig<&CpuSignals::PCout>),
    Wire(kRfStHalt, Sig<&CpuSignals::sthalt>),
    Wire(kRfIrhIn, Sig<&CpuSignals::IRHin>),
    Wire(kRfIrhOut, Sig<&CpuSignals::IRHout>),
    Wire(kRfIrlIn, Sig<&CpuSignals::IRLin>),
    Wire(kRfIrlOut, Sig<&CpuSignals::IRLout>),
    Wire(kRfRegIn, Sig<&CpuSignals::REGin>),
    Wire(kRfRegOut, Sig<&CpuSignals::REGout>),
    Wire(kRfRegsel1, Sig<&CpuSignals::regsel1>),
    Wire(kRfRegsel2, Sig<&CpuSignals::regsel2>),
    Wire(kRfRegsel3, Sig<&CpuSignals::regsel3>),
    Wire(kRfIv, NewFlag<0>),
    Wire(kRfIc, NewFlag<1>),
    Wire(kRfIz, NewFlag<2>),
    Wire(kRfIn, NewFlag<3>),
    Wire(kRfLdpsw, Sig<&CpuSignals::ldpsw>),
    Wire(kRfLdpswl, Sig<&CpuSignals::ldpswl>),
    Wire(kRfPrl0, PriorityBit<1>),
    Wire(kRfPrl1, PriorityBit<0>),
    Wire(kRfPswIn, Sig<&CpuSignals::PSWin>),
    Wire(kRfPswOut, Sig<&CpuSignals::PSWout>),
    EntryWire(24, kRfStpswi),
    EntryWire(21, kRfClpswi),
    EntryWire(26, kRfStpswp),
    EntryWire(23, kRfClpswp),
    EntryWire(25, kRfStpswt),
    EntryWire(22, kRfClpswt),
    EntryWire(27, kRfStpswe),
    EntryWire(28, kRfClpswe, T::RestoreDefault),
    {S::Bus, entry::IBUS, kM, "", kRfBus, "Label3(37)", T::ResetGreen},
};

// ---- v3_1111, SP and PC ----
constexpr SV kSpConstRed[] = {"Line1(0)", "Line1(8)", "Line26(1)", "Line27(0)"};
constexpr SV kSpConstBlue[] = {"Line9(1)"};
constexpr SV kSpStHalt[] = {"Line16(1)"};
constexpr SV kSpHalt[] = {"Line7(3)"};
constexpr SV kSpIrh3[] = {"Line17"};
constexpr SV kSpIrh2[] = {"Line18"};
constexpr SV kSpIrh1[] = {"Line19"};
constexpr SV kSpIrh0[] = {"Line20"};
constexpr SV kSpSpIn[] = {"Line10(0)", "Line10(1)", "Line10(2)"};
constexpr SV kSpSpOut[] = {"Line14(0)", "Line14(1)", "Line14(2)"};
constexpr SV kSpPrregIn[] = {"Line12"};
constexpr SV kSpPrregOut[] = {"Line13"};
constexpr SV kSpPcIn[] = {"Line21"};
constexpr SV kSpPcOut[] = {"Line22(0)"};
// The SP select decoder's lines and its gate shape are lit together by IrhSelectsSp and skipped as
// a group on Line7(0).
constexpr SV kSpSelect[] = {"Line7(0)", "Line7(1)", "Line7(2)", "Line8", "Shape3(0)"};
constexpr SV kSpSpRegIn[] = {"Line9(0)"};
constexpr SV kSpSpRegOut[] = {"Line15(0)"};
constexpr SV kSpSpImIn[] = {"Line11"};
constexpr SV kSpSpImOut[] = {"Line16(0)", "Line16(2)", "Line16(5)"};
constexpr SV kSpBus[] = {"Line2(0)",  "Line2(2)", "Line2(6)", "Line2(9)", "Line2(13)",
                         "Line2(15)", "Line6(3)", "Line6(5)", "Line6(6)", "Line6(8)"};
constexpr SV kSpBusLabels[] = {"Label3(9)"};

// Several multi-control wires name their first control as skipOn, so a repeat paint with the same
// pen writes nothing. The bus section shows the IBUS entry in Label3(8) and again in Label3(9)
// through moreValueLabels. Both read "highZ" when IBUS is undriven.
constexpr PaintSection kSpPcSections[] = {
    Wire(kSpConstRed, Always),
    Wire(kSpConstBlue, Never),
    Wire(kSpStHalt, Sig<&CpuSignals::sthalt>),
    Wire(kSpHalt, HaltFlag),
    Wire(kSpIrh3, IrhBit<3>),
    Wire(kSpIrh2, IrhBit<2>),
    Wire(kSpIrh1, IrhBit<1>),
    Wire(kSpIrh0, IrhBit<0>),
    Wire(kSpSpIn, Sig<&CpuSignals::SPin>, "Line10(0)"),
    Wire(kSpSpOut, Sig<&CpuSignals::SPout>, "Line14(0)"),
    Wire(kSpPrregIn, Sig<&CpuSignals::PRREGin>),
    Wire(kSpPrregOut, Sig<&CpuSignals::PRREGout>),
    Wire(kSpPcIn, Sig<&CpuSignals::PCin>),
    Wire(kSpPcOut, Sig<&CpuSignals::PCout>),
    Wire(kSpSelect, IrhSelectsSp, "Line7(0)"),
    Wire(kSpSpRegIn, SpRegIn),
    Wire(kSpSpRegOut, SpRegOut),
    Wire(kSpSpImIn, SpImIn),
    Wire(kSpSpImOut, SpImOut, "Line16(0)", T::RestoreDefault),
    {S::Bus, entry::IBUS, kM, "", kSpBus, "Label3(8)", T::ResetGreen, nullptr, kSpBusLabels},
};
// Paint_SpPc fills these captions after the sections: Label3(11) with the SP entry and Label3(10)
// with PC. RegisterValueLabels hands this list out for v3_1111.
constexpr SV kSpValueLabels[] = {"Label3(11)", "Label3(10)"};

// ---- v3_1116, the instruction register ----
constexpr SV kIrConstRed[] = {"Line57(0)", "Line57(1)"};
constexpr SV kIrIrhIn[] = {"Line21"};
constexpr SV kIrIrhOut[] = {"Line22(0)"};
constexpr SV kIrIrlIn[] = {"Line7"};
constexpr SV kIrIrlOut[] = {"Line22(1)"};
constexpr SV kIrLoad[] = {"Line35"};
constexpr SV kIrStore[] = {"Line34"};
constexpr SV kIrOther[] = {"Line8"};
constexpr SV kIrNop[] = {"Line33"};
constexpr SV kIrRegind[] = {"Line32"};
constexpr SV kIrRindpom[] = {"Line30"};
constexpr SV kIrMemdir[] = {"Line29"};
constexpr SV kIrNepsrd[] = {"Line31"};
constexpr SV kIrLdst32[] = {"Line9"};
constexpr SV kIrBus[] = {"Line2(0)", "Line2(2)", "Line2(9)", "Line2(13)", "Line2(15)",
                         "Line6(0)", "Line6(1)", "Line6(6)", "Line6(8)"};
constexpr SV kIrBusLabels[] = {"Label3(9)"};

// The decoder lines for outputs 30, 31 and 55 and the shared line from OtherInstruction are
// painted independently. With no decoder output set, all four stay blue.
constexpr PaintSection kInstructionRegisterSections[] = {
    Wire(kIrConstRed, Always),
    Wire(kIrIrhIn, Sig<&CpuSignals::IRHin>),
    Wire(kIrIrhOut, Sig<&CpuSignals::IRHout>),
    Wire(kIrIrlIn, Sig<&CpuSignals::IRLin>),
    Wire(kIrIrlOut, Sig<&CpuSignals::IRLout>),
    Wire(kIrLoad, Decoded<30>),
    Wire(kIrStore, Decoded<31>),
    Wire(kIrOther, OtherInstruction),
    Wire(kIrNop, Decoded<55>),
    Wire(kIrRegind, AddressingMode<0>),
    Wire(kIrRindpom, AddressingMode<1>),
    Wire(kIrMemdir, AddressingMode<2>),
    Wire(kIrNepsrd, AddressingMode<3>),
    Wire(kIrLdst32, Ldst32, "", T::RestoreDefault),
    {S::Bus, entry::IBUS, kM, "", kIrBus, "Label3(8)", T::ResetGreen, nullptr, kIrBusLabels},
};
// Paint_InstructionRegister fills these labels: Label3(10) and Label3(12) both show IRH,
// Label3(11) shows IRL and Label3(13) the decoded mnemonic.
constexpr SV kIrValueLabels[] = {"Label3(10)", "Label3(12)", "Label3(11)", "Label3(13)"};

// ---- v3_1115, the PSW flags I, T, P and E ----
bool PswIn(const SnapshotView& s, int /*unit*/) {
    // Unlike Sig, this reads the PswInView character from the bit views, so it needs bits rather
    // than machine.
    return s.bits != nullptr && s.bits->PswInView == '1';
}
bool PswOut(const SnapshotView& s, int /*unit*/) {
    return s.bits != nullptr && s.bits->PswOutView == '1';
}
// Element k of the views is bit k - 1.
template <int K>
bool PswBit(const SnapshotView& s, int /*unit*/) {
    return s.bits != nullptr && s.bits->BitViewPsw[K] == '1';
}
template <int K>
bool MBit(const SnapshotView& s, int /*unit*/) {
    return s.bits != nullptr && s.bits->BitViewM[K] == '1';
}
template <int Entry>
bool SelectFrom(const SnapshotView& s, int u) {
    // A select line is lit by its own set or clear entry, and every select line is lit while
    // PSWIMin loads from the bus.
    return s.EntryIsOne(Entry) || PswIn(s, u);
}
// The flag's multiplexer: the bus bit while PSWIMin, else "1" on set, "0" on clear, else the
// flag itself. With set and clear both active the set wins, though both select lines are lit.
template <int Set, int Clear, int Flag>
bool FlagMux(const SnapshotView& s, int u) {
    if (PswIn(s, u)) return MBit<Flag>(s, u);
    if (s.EntryIsOne(Set)) return true;
    if (s.EntryIsOne(Clear)) return false;
    return PswBit<Flag>(s, u);
}
constexpr PaintSection FloatingBit(std::span<const SV> controls, SnapshotTest test,
                                   SV skipOn = "") {
    // Bits taken from bus M turn olive when IBUS is undriven. ResetGreen then clears the 128
    // green, so the next one-bit wire starts from green 0.
    return {S::Test, 0, kM, skipOn, controls, "", T::ResetGreen, test};
}

constexpr SV kItConstRed[] = {"Line41", "Line58", "Line27", "Line57", "Line49", "Line56",
                              "Line14", "Line62", "Line40", "Line28", "Line50", "Line61",
                              "Line37", "Line33", "Line53", "Line35"};
constexpr SV kItConstBlue[] = {"Line38", "Line32", "Line52", "Line59"};
constexpr SV kItPswIn[] = {"Line2(0)",  "Line2(1)",  "Line2(2)",  "Line2(3)",
                           "Line2(4)",  "Line2(5)",  "Line2(6)",  "Line2(7)",
                           "Line2(8)",  "Line2(9)",  "Line2(10)", "Line2(11)",
                           "Shape3(0)", "Shape3(1)", "Shape3(2)", "Shape3(7)"};
constexpr SV kItFlagI[] = {"Line39"};
constexpr SV kItFlagT[] = {"Line31"};
constexpr SV kItFlagP[] = {"Line51"};
constexpr SV kItFlagE[] = {"Line60"};
constexpr SV kItBusI[] = {"Line36"};
constexpr SV kItBusT[] = {"Line34"};
constexpr SV kItBusP[] = {"Line54"};
constexpr SV kItBusE[] = {"Line17"};
constexpr SV kItStp[] = {"Line9"};
constexpr SV kItClp[] = {"Line8"};
constexpr SV kItStt[] = {"Line11"};
constexpr SV kItClt[] = {"Line10"};
constexpr SV kItSti[] = {"Line7(0)"};
constexpr SV kItCli[] = {"Line6(0)"};
constexpr SV kItSte[] = {"Line12"};
constexpr SV kItCle[] = {"Line13"};
constexpr SV kItSel1I[] = {"Line29(2)", "Line29(3)"};
constexpr SV kItSel0I[] = {"Line30(2)", "Line30(3)"};
constexpr SV kItSel1T[] = {"Line29(0)", "Line29(1)"};
constexpr SV kItSel0T[] = {"Line30(0)", "Line30(1)"};
constexpr SV kItSel1P[] = {"Line29(4)", "Line29(5)"};
constexpr SV kItSel0P[] = {"Line30(4)", "Line30(5)"};
constexpr SV kItSel1E[] = {"Line29(6)", "Line29(7)"};
constexpr SV kItSel0E[] = {"Line30(6)", "Line30(7)"};
constexpr SV kItMuxI[] = {"Line42"};
constexpr SV kItMuxT[] = {"Line26"};
constexpr SV kItMuxP[] = {"Line48"};
constexpr SV kItMuxE[] = {"Line63"};
constexpr SV kItPswOut[] = {"Line23(0)", "Line23(1)", "Line23(2)", "Line23(3)"};
constexpr SV kItQI[] = {"Line46"};
constexpr SV kItQT[] = {"Line21"};
constexpr SV kItQP[] = {"Line18"};
constexpr SV kItQE[] = {"Line67"};
constexpr SV kItOutI[] = {"Line43", "Line44", "Shape3(5)"};
constexpr SV kItOutT[] = {"Line24", "Line25", "Shape3(4)"};
constexpr SV kItOutP[] = {"Line20", "Line47", "Shape3(3)"};
constexpr SV kItOutE[] = {"Line64", "Line65", "Shape3(6)"};

// Entries 24/21, 25/22, 26/23 and 27/28 serve both as the set and clear lines and as the FlagMux
// arguments, so the two uses must be changed together. The final section is written out in full
// because FloatingBit fixes its then step to ResetGreen, and this one must also restore the
// default red and blue.
constexpr PaintSection kPswItpeSections[] = {
    Wire(kItConstRed, Always),
    Wire(kItConstBlue, Never),
    Wire(kItPswIn, PswIn, "Line2(0)"),
    Wire(kItFlagI, PswBit<16>),
    Wire(kItFlagT, PswBit<15>),
    Wire(kItFlagP, PswBit<14>),
    Wire(kItFlagE, PswBit<13>),
    FloatingBit(kItBusI, MBit<16>),
    FloatingBit(kItBusT, MBit<15>),
    FloatingBit(kItBusP, MBit<14>),
    FloatingBit(kItBusE, MBit<13>),
    EntryWire(26, kItStp),
    EntryWire(23, kItClp),
    EntryWire(25, kItStt),
    EntryWire(22, kItClt),
    EntryWire(24, kItSti),
    EntryWire(21, kItCli),
    EntryWire(27, kItSte),
    EntryWire(28, kItCle),
    Wire(kItSel1I, SelectFrom<24>),
    Wire(kItSel0I, SelectFrom<21>),
    Wire(kItSel1T, SelectFrom<25>),
    Wire(kItSel0T, SelectFrom<22>),
    Wire(kItSel1P, SelectFrom<26>),
    Wire(kItSel0P, SelectFrom<23>),
    Wire(kItSel1E, SelectFrom<27>),
    Wire(kItSel0E, SelectFrom<28>),
    Wire(kItMuxI, FlagMux<24, 21, 16>),
    Wire(kItMuxT, FlagMux<25, 22, 15>),
    Wire(kItMuxP, FlagMux<26, 23, 14>),
    Wire(kItMuxE, FlagMux<27, 28, 13>),
    Wire(kItPswOut, PswOut, "Line23(0)"),
    Wire(kItQI, PswBit<16>),
    Wire(kItQT, PswBit<15>),
    Wire(kItQP, PswBit<14>),
    Wire(kItQE, PswBit<13>),
    FloatingBit(kItOutI, MBit<16>, "Line43"),
    FloatingBit(kItOutT, MBit<15>, "Line24"),
    FloatingBit(kItOutP, MBit<14>, "Line20"),
    {S::Test, 0, kM, "Line64", kItOutE, "", T::ResetGreenRestoreDefault, MBit<13>},
};

// ---- v3_1113, the PSW flags V, C, Z and N ----
// Element I of the generated flags V, C, Z, N.
template <int I>
bool Generated(const SnapshotView& s, int /*unit*/) {
    return s.bits != nullptr && s.bits->NewFlagsView[I] == '1';
}
// The flags' multiplexer: select bit 1 is ldpsw, bit 0 PSWIMin; both together give "0".
template <int Flag, int New>
bool ArithmeticMux(const SnapshotView& s, int u) {
    // Example for ArithmeticMux<4, 0>, the V flag: ldpsw alone gives NewFlagsView element 0,
    // PSWIMin alone gives bus element 4, and neither keeps PSW element 4.
    const bool load = Sig<&CpuSignals::ldpsw>(s, u);
    const bool fromBus = PswIn(s, u);
    if (load && fromBus) return false;
    if (load) return Generated<New>(s, u);
    if (fromBus) return MBit<Flag>(s, u);
    return PswBit<Flag>(s, u);
}

constexpr SV kNzConstRed1[] = {"Line41", "Line49", "Line58", "Line56",
                               "Line27", "Line57", "Line10", "Line59"};
constexpr SV kNzConstBlue[] = {"Line15", "Line34", "Line36", "Line54"};
constexpr SV kNzConstRed2[] = {"Line40", "Line50", "Line28", "Line11"};
constexpr SV kNzLdpsw[] = {"Line29(0)", "Line29(1)", "Line29(2)", "Line29(3)",
                           "Line29(4)", "Line29(5)", "Line29(6)", "Line29(7)"};
constexpr SV kNzPswIn[] = {"Line30(0)", "Line30(1)", "Line30(2)", "Line30(3)",
                           "Line30(4)", "Line30(5)", "Line30(6)", "Line30(7)"};
constexpr SV kNzFlagV[] = {"Line39"};
constexpr SV kNzFlagC[] = {"Line31"};
constexpr SV kNzFlagZ[] = {"Line51"};
constexpr SV kNzFlagN[] = {"Line12"};
constexpr SV kNzMuxV[] = {"Line42"};
constexpr SV kNzMuxC[] = {"Line26"};
constexpr SV kNzMuxZ[] = {"Line48"};
constexpr SV kNzMuxN[] = {"Line9"};
constexpr SV kNzQV[] = {"Line46"};
constexpr SV kNzQC[] = {"Line21"};
constexpr SV kNzQZ[] = {"Line18"};
constexpr SV kNzQN[] = {"Line2"};
constexpr SV kNzBusV[] = {"Line38"};
constexpr SV kNzBusC[] = {"Line32"};
constexpr SV kNzBusZ[] = {"Line52"};
constexpr SV kNzBusN[] = {"Line13"};
constexpr SV kNzNewV[] = {"Line37"};
constexpr SV kNzNewC[] = {"Line33"};
constexpr SV kNzNewZ[] = {"Line53"};
constexpr SV kNzNewN[] = {"Line14"};
constexpr SV kNzOutV[] = {"Line43", "Line44", "Shape3(0)"};
constexpr SV kNzOutC[] = {"Line24", "Line25", "Shape3(1)"};
constexpr SV kNzOutZ[] = {"Line20", "Line47", "Shape3(2)"};
constexpr SV kNzOutN[] = {"Line8", "Line7", "Shape3(3)"};

// kItPswOut is reused from the ITPE window, so both windows name the same PSW output controls and
// a change to that list reaches both.
constexpr PaintSection kPswNzcvSections[] = {
    Wire(kNzConstRed1, Always),
    Wire(kNzConstBlue, Never),
    Wire(kNzConstRed2, Always),
    Wire(kNzLdpsw, Sig<&CpuSignals::ldpsw>, "Line29(0)"),
    Wire(kNzPswIn, PswIn, "Line30(0)"),
    Wire(kItPswOut, PswOut, "Line23(0)"),
    Wire(kNzFlagV, PswBit<4>),
    Wire(kNzFlagC, PswBit<3>),
    Wire(kNzFlagZ, PswBit<2>),
    Wire(kNzFlagN, PswBit<1>),
    Wire(kNzMuxV, ArithmeticMux<4, 0>),
    Wire(kNzMuxC, ArithmeticMux<3, 1>),
    Wire(kNzMuxZ, ArithmeticMux<2, 2>),
    Wire(kNzMuxN, ArithmeticMux<1, 3>),
    Wire(kNzQV, PswBit<4>),
    Wire(kNzQC, PswBit<3>),
    Wire(kNzQZ, PswBit<2>),
    Wire(kNzQN, PswBit<1>),
    FloatingBit(kNzBusV, MBit<4>),
    FloatingBit(kNzBusC, MBit<3>),
    FloatingBit(kNzBusZ, MBit<2>),
    FloatingBit(kNzBusN, MBit<1>),
    Wire(kNzNewV, Generated<0>),
    Wire(kNzNewC, Generated<1>),
    Wire(kNzNewZ, Generated<2>),
    Wire(kNzNewN, Generated<3>),
    FloatingBit(kNzOutV, MBit<4>, "Line43"),
    FloatingBit(kNzOutC, MBit<3>, "Line24"),
    FloatingBit(kNzOutZ, MBit<2>, "Line20"),
    {S::Test, 0, kM, "Line8", kNzOutN, "", T::ResetGreenRestoreDefault, MBit<1>},
};

// ---- v3_1114, the PSW flags L1 and L0 and the PSW's transfers ----
// IRH bits 3 to 0 = 0001 selects the PSW as the processor register.
bool IrhSelectsPsw(const SnapshotView& s, int /*unit*/) {
    // Reads BitViewIrh, whose element k is bit k - 1, so elements 4 to 1 are bits 3 to 0. Missing
    // bits leave the select line blue.
    if (s.bits == nullptr) return false;
    const auto& irh = s.bits->BitViewIrh;
    return irh[4] == '0' && irh[3] == '0' && irh[2] == '0' && irh[1] == '1';
}
bool PswRegIn(const SnapshotView& s, int u) {
    // The PSW's own load and drive lines need both the IRH select and the PRREG signal, like the
    // SP ones.
    return IrhSelectsPsw(s, u) && Sig<&CpuSignals::PRREGin>(s, u);
}
bool PswRegOut(const SnapshotView& s, int u) {
    return IrhSelectsPsw(s, u) && Sig<&CpuSignals::PRREGout>(s, u);
}
template <int Bit>
bool IrhView(const SnapshotView& s, int /*unit*/) {
    return s.bits != nullptr && s.bits->BitViewIrh[Bit] == '1';
}
template <int K>
bool BranchCondition(const SnapshotView& s, int /*unit*/) {
    // Branch conditions are integers compared with 1. Elements 1, 2 and 14 feed Line1(4), Line1(5)
    // and Line1(6).
    return s.bits != nullptr && s.bits->BranchConditionsView[K] == 1;
}
// Select bit 1 is ldpswl, bit 0 PSWIMin; both together give "0".
template <int Flag, int Priority>
bool LevelMux(const SnapshotView& s, int u) {
    // LevelMux<5, 1> is L0: ldpswl alone passes priority element 1, PSWIMin alone bus element 5,
    // and neither PSW element 5. LevelMux<6, 0> does the same for L1 with priority element 0.
    const bool load = Sig<&CpuSignals::ldpswl>(s, u);
    const bool fromBus = PswIn(s, u);
    if (load && fromBus) return false;
    if (load) return PriorityBit<Priority>(s, u);
    if (fromBus) return MBit<Flag>(s, u);
    return PswBit<Flag>(s, u);
}

constexpr SV kLlConstRed1[] = {"Line41", "Line58", "Line27", "Line47"};
constexpr SV kLlConstBlue[] = {"Line34", "Line36"};
constexpr SV kLlConstRed2[] = {"Line40", "Line28"};
constexpr SV kLlLdpswl[] = {"Line29(0)", "Line29(1)", "Line29(2)", "Line29(3)"};
constexpr SV kLlPswIm[] = {"Line30(0)", "Line30(1)", "Line30(2)", "Line30(3)", "Line11"};
constexpr SV kLlPswOm[] = {"Line23(0)", "Line23(1)", "Line6(2)"};
constexpr SV kLlPswIn[] = {"Line10(0)", "Line10(1)", "Line10(2)"};
constexpr SV kLlPswOut[] = {"Line14(0)", "Line14(1)", "Line14(2)"};
constexpr SV kLlPrregIn[] = {"Line12"};
constexpr SV kLlPrregOut[] = {"Line13"};
constexpr SV kLlFlagL0[] = {"Line39"};
constexpr SV kLlFlagL1[] = {"Line31"};
constexpr SV kLlMuxL0[] = {"Line42"};
constexpr SV kLlMuxL1[] = {"Line26"};
constexpr SV kLlIrh3[] = {"Line17"};
constexpr SV kLlIrh2[] = {"Line18"};
constexpr SV kLlIrh1[] = {"Line19"};
constexpr SV kLlIrh0[] = {"Line20"};
constexpr SV kLlDecode[] = {"Line7(0)", "Line7(1)", "Line7(2)", "Line8", "Shape3(0)"};
constexpr SV kLlPswRegIn[] = {"Line9(0)"};
constexpr SV kLlPswRegOut[] = {"Line15(0)"};
constexpr SV kLlBusL0[] = {"Line38"};
constexpr SV kLlBusL1[] = {"Line32"};
constexpr SV kLlPrl0[] = {"Line37"};
constexpr SV kLlPrl1[] = {"Line33"};
constexpr SV kLlQL0[] = {"Line46"};
constexpr SV kLlQL1[] = {"Line21"};
constexpr SV kLlV[] = {"Line1(3)"};
constexpr SV kLlC[] = {"Line1(2)"};
constexpr SV kLlZ[] = {"Line1(1)"};
constexpr SV kLlN[] = {"Line1(0)"};
constexpr SV kLlEql[] = {"Line1(4)"};
constexpr SV kLlNeq[] = {"Line1(5)"};
constexpr SV kLlNvf[] = {"Line1(6)"};
constexpr SV kLlOutL0[] = {"Line43", "Line44", "Shape3(2)"};
constexpr SV kLlOutL1[] = {"Line24", "Line25", "Shape3(1)"};

// The IRH wires use IrhView<4> down to IrhView<1> for bits 3 to 0, matching IrhSelectsPsw. The
// Line1 wires show PSW elements 4 to 1 and branch conditions 1, 2 and 14 unchanged.
constexpr PaintSection kPswL1L0Sections[] = {
    Wire(kLlConstRed1, Always),
    Wire(kLlConstBlue, Never),
    Wire(kLlConstRed2, Always),
    Wire(kLlLdpswl, Sig<&CpuSignals::ldpswl>, "Line29(0)"),
    Wire(kLlPswIm, PswIn, "Line30(0)"),
    Wire(kLlPswOm, PswOut, "Line23(0)"),
    Wire(kLlPswIn, Sig<&CpuSignals::PSWin>, "Line10(0)"),
    Wire(kLlPswOut, Sig<&CpuSignals::PSWout>, "Line14(0)"),
    Wire(kLlPrregIn, Sig<&CpuSignals::PRREGin>),
    Wire(kLlPrregOut, Sig<&CpuSignals::PRREGout>),
    Wire(kLlFlagL0, PswBit<5>),
    Wire(kLlFlagL1, PswBit<6>),
    Wire(kLlMuxL0, LevelMux<5, 1>),
    Wire(kLlMuxL1, LevelMux<6, 0>),
    Wire(kLlIrh3, IrhView<4>),
    Wire(kLlIrh2, IrhView<3>),
    Wire(kLlIrh1, IrhView<2>),
    Wire(kLlIrh0, IrhView<1>),
    Wire(kLlDecode, IrhSelectsPsw, "Line7(0)"),
    Wire(kLlPswRegIn, PswRegIn),
    Wire(kLlPswRegOut, PswRegOut),
    FloatingBit(kLlBusL0, MBit<5>),
    FloatingBit(kLlBusL1, MBit<6>),
    Wire(kLlPrl0, PriorityBit<1>),
    Wire(kLlPrl1, PriorityBit<0>),
    Wire(kLlQL0, PswBit<5>),
    Wire(kLlQL1, PswBit<6>),
    Wire(kLlV, PswBit<4>),
    Wire(kLlC, PswBit<3>),
    Wire(kLlZ, PswBit<2>),
    Wire(kLlN, PswBit<1>),
    Wire(kLlEql, BranchCondition<1>),
    Wire(kLlNeq, BranchCondition<2>),
    Wire(kLlNvf, BranchCondition<14>),
    FloatingBit(kLlOutL0, MBit<5>, "Line43"),
    {S::Test, 0, kM, "Line24", kLlOutL1, "", T::ResetGreenRestoreDefault, MBit<6>},
};

// ---- v3_1112, the general registers (paged) ----
// The select code from regsel1 to regsel3: 0 picks the constant 0, 1 to 3 a four-bit IRH field.
int GprSelect(const SnapshotView& s) {
    // Without a machine the select code is 0, which makes GprNumber pick register 0.
    if (s.machine == nullptr) return 0;
    const CpuSignals& g = s.machine->cpu.sig;
    // regsel3 sets both bits. Examples: regsel1 alone gives 1, regsel2 alone 2, regsel3 3 and none
    // 0; regsel1 and regsel2 together also give 3.
    return 2 * (g.regsel2 == 1 || g.regsel3 == 1) + (g.regsel1 == 1 || g.regsel3 == 1);
}
// The register number the four multiplexers pass to the decoder.
int GprNumber(const SnapshotView& s) {
    const int sel = GprSelect(s);
    // Code 0 feeds the constant 0 to all four multiplexers without reading IRH.
    if (sel == 0) return 0;
    const auto w = s.Word(entry::IRH);
    // Code c takes IRH bits 4(c - 1) to 4(c - 1) + 3. Example: IRH 0xABC with code 2 shifts by 4
    // to 0xAB and masks to 0xB, giving register 11. No IRH word gives register 0.
    return w ? (*w >> (4 * (sel - 1))) & 0xF : 0;
}
int GprPageOf(const SnapshotView& s) {
    // Any page outside 1 to 4 falls back to page 1, so later arithmetic stays within registers 0
    // to 15.
    return s.gprPage >= 1 && s.gprPage <= 4 ? s.gprPage : 1;
}
template <int K>
bool GprNumberBit(const SnapshotView& s, int /*unit*/) {
    return ((GprNumber(s) >> K) & 1) != 0;
}
bool GprSelect0(const SnapshotView& s, int /*unit*/) {
    return (GprSelect(s) & 1) != 0;
}
bool GprSelect1(const SnapshotView& s, int /*unit*/) {
    return (GprSelect(s) & 2) != 0;
}
template <int K>
bool GprDecoded(const SnapshotView& s, int /*unit*/) {
    return GprNumber(s) == K;
}
// Row J of the page shows register 4 (p - 1) + J.
template <int J>
bool GprRow(const SnapshotView& s, int /*unit*/) {
    // Example: page 3 and register 9 light row 1, since 4 (3 - 1) + 1 = 9. Register 9 on page 1
    // lights no row.
    return GprNumber(s) == 4 * (GprPageOf(s) - 1) + J;
}
template <int J>
bool GprRowIn(const SnapshotView& s, int u) {
    return GprRow<J>(s, u) && Sig<&CpuSignals::REGin>(s, u);
}
template <int J>
bool GprRowOut(const SnapshotView& s, int u) {
    return GprRow<J>(s, u) && Sig<&CpuSignals::REGout>(s, u);
}

using gpr::kMuxes;
using gpr::kOutputs;
using gpr::kRows;

// Sections of one or two controls each, taken from the window's table.
template <std::size_t N, typename F>
constexpr auto Each(F f) {
    // Runs f for 0 to N - 1 at compile time. f's result type must be default-constructible,
    // because the array starts from {}.
    std::array<decltype(f(0)), N> a{};
    for (std::size_t i = 0; i < N; ++i) a[i] = f(static_cast<int>(i));
    return a;
}
using One = std::array<SV, 1>;
using Two = std::array<SV, 2>;
constexpr auto kGrIrh = Each<12>([](int b) {
    // Bit b of IRH enters multiplexer b % 4 at input b / 4. Example: bit 6 goes to multiplexer 2,
    // input 1, which is bit 2 of the field chosen by code 2.
    return One{kMuxes[static_cast<std::size_t>(b % 4)].irh[static_cast<std::size_t>(b / 4)]};
});
constexpr auto kGrOut = Each<16>([](int k) {
    const gpr::Output& o = kOutputs[static_cast<std::size_t>(k)];
    // Each decoder output pairs its line with the wire drawn on the register page. Gpr_ShowPage
    // later hides the page wires that are not on the current page.
    return Two{o.line, o.pageWire};
});
// Row j's load and enable wires come from the row table and pair with GprRowIn<j> and
// GprRowOut<j>.
constexpr auto kGrLoad =
    Each<4>([](int j) { return One{kRows[static_cast<std::size_t>(j)].load}; });
constexpr auto kGrEnable =
    Each<4>([](int j) { return One{kRows[static_cast<std::size_t>(j)].enable}; });
constexpr SV kGrConstRed[] = {kMuxes[0].one, kMuxes[1].one, kMuxes[2].one, kMuxes[3].one,
                              "Line9(4)"};
constexpr SV kGrConstBlue[] = {kMuxes[0].zero, kMuxes[1].zero, kMuxes[2].zero, kMuxes[3].zero};
// Kept red by Always on every repaint.
constexpr SV kGrMr[] = {kRows[0].mr, kRows[1].mr, kRows[2].mr, kRows[3].mr};
constexpr SV kGrRegsel1[] = {"Line29"};
constexpr SV kGrRegsel2[] = {"Line30"};
// regsel3 has its own shape and three line pieces, with Line31(0) as the skip representative.
constexpr SV kGrRegsel3[] = {"Line31(0)", "Line31(1)", "Line31(2)", "Shape5"};
constexpr SV kGrSel0[] = {"Line7(0)", "Line7(1)",  "Line7(2)",  "Line7(3)",
                          "Line7(4)", "Line7(5)",  "Line7(6)",  "Line7(7)",
                          "Line7(8)", "Shape4(0)", "Shape4(1)", "Shape4(2)"};
constexpr SV kGrSel1[] = {"Line8(0)",  "Line8(1)",  "Line8(2)",  "Line8(3)", "Line8(4)",
                          "Line8(5)",  "Line8(6)",  "Line8(7)",  "Line8(8)", "Line8(9)",
                          "Line8(11)", "Shape3(0)", "Shape3(1)", "Shape3(2)"};
constexpr SV kGrRegIn[] = {"Line33(0)",    kRows[0].regIn,    kRows[1].regIn,    kRows[2].regIn,
                           kRows[3].regIn, kRows[0].regInDot, kRows[1].regInDot, kRows[2].regInDot};
// Line34(0) is the group's representative, so the enable line and its per-row dots are skipped
// together when already painted.
constexpr SV kGrRegOut[] = {"Line34(0)",        "Line34(5)",        kRows[0].regOut,
                            kRows[1].regOut,    kRows[2].regOut,    kRows[3].regOut,
                            kRows[0].regOutDot, kRows[1].regOutDot, kRows[2].regOutDot};
// Bus M: its trunk and, for each row, the way in and the way out of the register.
constexpr SV kGrBus[] = {"Line2(12)",         kRows[0].busDrop,    kRows[1].busDrop,
                         kRows[2].busDrop,    kRows[3].busDrop,    kRows[0].fromBuffer,
                         kRows[1].fromBuffer, kRows[2].fromBuffer, kRows[3].fromBuffer,
                         kRows[0].busIn,      kRows[1].busIn,      kRows[2].busIn,
                         kRows[3].busIn,      kRows[0].busOut,     kRows[1].busOut,
                         kRows[2].busOut,     kRows[3].busOut};
constexpr SV kGrBusLabels[] = {"Label7(30)"};

// The kGrIrh sections paint IRH bits 0 to 11 in order. Each row j then has a select wire, a load
// wire lit with REGin and an enable wire lit with REGout, all tied to the register shown on the
// current page. The last enable wire restores the default red and blue before the bus section.
constexpr PaintSection kGeneralRegisterSections[] = {
    Wire(kGrConstRed, Always),
    Wire(kGrConstBlue, Never),
    Wire(kGrMr, Always),
    Wire(kGrIrh[0], IrhBit<0>),
    Wire(kGrIrh[1], IrhBit<1>),
    Wire(kGrIrh[2], IrhBit<2>),
    Wire(kGrIrh[3], IrhBit<3>),
    Wire(kGrIrh[4], IrhBit<4>),
    Wire(kGrIrh[5], IrhBit<5>),
    Wire(kGrIrh[6], IrhBit<6>),
    Wire(kGrIrh[7], IrhBit<7>),
    Wire(kGrIrh[8], IrhBit<8>),
    Wire(kGrIrh[9], IrhBit<9>),
    Wire(kGrIrh[10], IrhBit<10>),
    Wire(kGrIrh[11], IrhBit<11>),
    Wire(kMuxes[0].number, GprNumberBit<0>, kMuxes[0].number[0]),
    Wire(kMuxes[1].number, GprNumberBit<1>),
    Wire(kMuxes[2].number, GprNumberBit<2>, kMuxes[2].number[0]),
    Wire(kMuxes[3].number, GprNumberBit<3>, kMuxes[3].number[0]),
    Wire(kGrRegsel1, Sig<&CpuSignals::regsel1>),
    Wire(kGrRegsel2, Sig<&CpuSignals::regsel2>),
    Wire(kGrRegsel3, Sig<&CpuSignals::regsel3>, "Line31(0)"),
    Wire(kGrSel0, GprSelect0, "Line7(0)"),
    Wire(kGrSel1, GprSelect1, "Line8(0)"),
    Wire(kGrOut[0], GprDecoded<0>),
    Wire(kGrOut[1], GprDecoded<1>),
    Wire(kGrOut[2], GprDecoded<2>),
    Wire(kGrOut[3], GprDecoded<3>),
    Wire(kGrOut[4], GprDecoded<4>),
    Wire(kGrOut[5], GprDecoded<5>),
    Wire(kGrOut[6], GprDecoded<6>),
    Wire(kGrOut[7], GprDecoded<7>),
    Wire(kGrOut[8], GprDecoded<8>),
    Wire(kGrOut[9], GprDecoded<9>),
    Wire(kGrOut[10], GprDecoded<10>),
    Wire(kGrOut[11], GprDecoded<11>),
    Wire(kGrOut[12], GprDecoded<12>),
    Wire(kGrOut[13], GprDecoded<13>),
    Wire(kGrOut[14], GprDecoded<14>),
    Wire(kGrOut[15], GprDecoded<15>),
    Wire(kGrRegIn, Sig<&CpuSignals::REGin>, "Line33(0)"),
    Wire(kGrRegOut, Sig<&CpuSignals::REGout>, "Line34(0)"),
    Wire(kRows[0].select, GprRow<0>, kRows[0].select[0]),
    Wire(kGrLoad[0], GprRowIn<0>),
    Wire(kGrEnable[0], GprRowOut<0>),
    Wire(kRows[1].select, GprRow<1>, kRows[1].select[0]),
    Wire(kGrLoad[1], GprRowIn<1>),
    Wire(kGrEnable[1], GprRowOut<1>),
    Wire(kRows[2].select, GprRow<2>, kRows[2].select[0]),
    Wire(kGrLoad[2], GprRowIn<2>),
    Wire(kGrEnable[2], GprRowOut<2>),
    Wire(kRows[3].select, GprRow<3>, kRows[3].select[0]),
    Wire(kGrLoad[3], GprRowIn<3>),
    Wire(kGrEnable[3], GprRowOut<3>, "", T::RestoreDefault),
    {S::Bus, entry::IBUS, kM, "", kGrBus, "Label7(27)", T::ResetGreen, nullptr, kGrBusLabels},
};
// Rows 0 to 3, top to bottom.
constexpr SV kGrValueLabels[] = {kRows[0].value, kRows[1].value, kRows[2].value, kRows[3].value};
// Everything a page choice rewrites, for the window's list of drawn controls.
constexpr SV kGrPageControls[] = {
    kRows[0].name,          kRows[1].name,         kRows[2].name,          kRows[3].name,
    kRows[0].inName,        kRows[1].inName,       kRows[2].inName,        kRows[3].inName,
    kRows[0].outName,       kRows[1].outName,      kRows[2].outName,       kRows[3].outName,
    gpr::kEllipses[0],      gpr::kEllipses[1],     kPageOptionControls[0], kPageOptionControls[1],
    kPageOptionControls[2], kPageOptionControls[3]};

}  // namespace

// Each of these painters only runs its window's section list and holds no state beyond the shared
// pen.
void Paint_PswFlagsL1L0(const PaintContext& ctx, FormState& form) {
    RunPaintSections(ctx, form, kPswL1L0Sections);
}

void Paint_PswFlagsNzcv(const PaintContext& ctx, FormState& form) {
    RunPaintSections(ctx, form, kPswNzcvSections);
}

void Paint_PswFlagsItpe(const PaintContext& ctx, FormState& form) {
    RunPaintSections(ctx, form, kPswItpeSections);
}

void Paint_RegisterFile(const PaintContext& ctx, FormState& form) {
    RunPaintSections(ctx, form, kRegisterFileSections);
}

void Paint_SpPc(const PaintContext& ctx, FormState& form) {
    RunPaintSections(ctx, form, kSpPcSections);
    // The SP and PC values go into captions after the sections and are read as entries whatever
    // the bus state.
    form.SetCaption("Label3(11)", ctx.snapshot.Entry(entry::SP));
    form.SetCaption("Label3(10)", ctx.snapshot.Entry(entry::PC));
    // Leaves green at 0 for the next painter, as the shared pen requires.
    Pen_ResetGreen(ctx.pen);
}

void Gpr_ShowPage(int page, FormState& form) {
    // An out-of-range page shows page 1, the same rule as GprPageOf.
    if (page < 1 || page > 4) page = 1;
    const int base = 4 * (page - 1);
    // All sixteen page wires are set each time, so wires left over from the previous page are
    // hidden.
    for (int k = 0; k < 16; ++k) {
        // Example: page 2 has base 4, so the page wires of outputs 4 to 7 show and the other
        // twelve hide.
        form.SetVisible(kOutputs[static_cast<std::size_t>(k)].pageWire, k >= base && k < base + 4);
    }
    for (std::size_t j = 0; j < 4; ++j) {
        // Row captions follow the page: on page 2 they read R4 to R7, with R4in and R4out and so
        // on.
        const std::string name = "R" + std::to_string(base + static_cast<int>(j));
        form.SetCaption(kRows[j].name, name);
        form.SetCaption(kRows[j].inName, name + "in");
        form.SetCaption(kRows[j].outName, name + "out");
    }
    // The dots mark where the decoder's outputs go on beyond the page.
    form.SetVisible(gpr::kEllipses[0], page != 1);
    form.SetVisible(gpr::kEllipses[1], page != 4);
    // The window's own page options show which page this is.
    for (std::size_t k = 0; k < kPageOptionControls.size(); ++k) {
        // Exactly one option is marked, the one whose number equals page; options are numbered
        // from 1 like pages.
        MarkOption(form, kPageOptionControls[k], static_cast<int>(k) + 1 == page);
    }
}

void Paint_GeneralRegisters(const PaintContext& ctx, FormState& form) {
    // The page is read once and used both for the value captions and for Gpr_ShowPage, so rows,
    // captions and page wires agree.
    const int page = GprPageOf(ctx.snapshot);
    RunPaintSections(ctx, form, kGeneralRegisterSections);
    for (int j = 0; j < 4; ++j) {
        form.SetCaption(kGrValueLabels[static_cast<std::size_t>(j)],
                        ctx.snapshot.Entry(entry::R0 + 4 * (page - 1) + j));
    }
    Pen_ResetGreen(ctx.pen);
    // Runs last, so captions and visibility for the chosen page overwrite whatever the controls
    // held before.
    Gpr_ShowPage(page, form);
}

void Paint_InstructionRegister(const PaintContext& ctx, FormState& form) {
    // The sections leave Label3(8) and Label3(9) showing IBUS. The captions below are written
    // afterwards from entries and the decoder.
    RunPaintSections(ctx, form, kInstructionRegisterSections);
    // The fourth decoder line names whichever instruction it stands for; with LOAD, STORE, NOP
    // or an illegal code it keeps its drawn name.
    form.SetCaption("Label3(13)",
                    OtherInstruction(ctx.snapshot, 0) ? ctx.snapshot.mnemonic : SV("MVRRR"));
    form.SetCaption("Label3(10)", ctx.snapshot.Entry(entry::IRH));
    form.SetCaption("Label3(12)", ctx.snapshot.Entry(entry::IRH));
    form.SetCaption("Label3(11)", ctx.snapshot.Entry(entry::IRL));
    Pen_ResetGreen(ctx.pen);
}

// Lets other code reach a window's section list by form id; any other form gets an empty span.
std::span<const PaintSection> RegisterSections(std::string_view form) {
    if (form == "v3_111") return kRegisterFileSections;
    if (form == "v3_1111") return kSpPcSections;
    if (form == "v3_1112") return kGeneralRegisterSections;
    if (form == "v3_1113") return kPswNzcvSections;
    if (form == "v3_1114") return kPswL1L0Sections;
    if (form == "v3_1115") return kPswItpeSections;
    if (form == "v3_1116") return kInstructionRegisterSections;
    return {};
}

// Only the paged general-registers window has controls that a page choice rewrites.
std::span<const std::string_view> RegisterPageControls(std::string_view form) {
    if (form == "v3_1112") return kGrPageControls;
    return {};
}

// Lists the value labels captioned after the sections, for the three windows that have them; other
// forms get an empty span.
std::span<const std::string_view> RegisterValueLabels(std::string_view form) {
    if (form == "v3_1111") return kSpValueLabels;
    if (form == "v3_1112") return kGrValueLabels;
    if (form == "v3_1116") return kIrValueLabels;
    return {};
}

}  // namespace drimo
