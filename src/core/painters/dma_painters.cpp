/*
 * Paints five DMA controller windows from one snapshot. Each painter reads the unit named in the
 * context once through ReadDmaUnit. It derives boolean conditions from that unit's signals and
 * flip-flops and from the shared bus entries, then hands each condition and its control names to a
 * DmaSections helper bound to the form. Shared lines go through Shared or Bus together with
 * whether the snapshot shows them driven. DmaWindowControls maps form names to these painters and
 * to the unit painters, and learns each form's controls by running its painter on a blank
 * snapshot. The painters keep no state between calls and write only to the form.
 */
#include "core/painters/dma_painters.h"

#include <algorithm>
#include <map>
#include <vector>

#include "core/painters/dma_paint_rules.h"
#include "core/painters/dma_unit_painters.h"
#include "core/painters/pen.h"
#include "core/painters/snapshot_entries.h"

namespace drimo {

namespace {

// Forwards to the snapshot so the painters below can ask whether a shared line is driven,
// separately from its level.
bool Driven(const SnapshotView& s, BusLine line) {
    return s.Driven(line);
}

// Bit k of ABUS as the signal table shows it.
bool AbusBit(const SnapshotView& s, int k) {
    return s.Bit(entry::ABUS, k);
}

}  // namespace

// Every caption and wire below comes from this one read of the unit plus the shared bus entries of
// the same snapshot.
void Paint_DmaOverview(const PaintContext& ctx, FormState& form) {
    const DmaUnitRead u = ReadDmaUnit(ctx.snapshot, ctx.unit);
    const SnapshotView& s = ctx.snapshot;
    // Device 9 is treated as the head of the chain: its inta and hlda inputs are labelled as
    // coming from the CPU, and every other device's as coming from a DMA unit.
    const bool first = u.device == 9;
    DmaSections p(ctx, form);
    static constexpr std::string_view kNames[] = {"DMA1.1", "DMA1.2", "DMA1.3", "DMA1.4"};
    // The name is left empty when the snapshot has one unit or the device is not a DMA unit.
    // Otherwise device minus 9 indexes the four names, so device 11 gives kNames[2], "DMA1.3".
    // With four names, the index is in range only for devices 9 through 12.
    p.Caption("Label1(5)", u.unitCount == 1 || !IsDmaUnit(u.device)
                               ? std::string_view()
                               : kNames[static_cast<std::size_t>(u.device - 9)]);
    p.Bit(u.reqrd == 1, {"Line1(36)", "Line1(37)", "Label11(3)"});
    p.Bit(u.reqrd_done == 1, {"Line1(32)", "Line1(33)", "Label4(2)"});
    p.Bit(u.reqwr == 1, {"Line1(38)", "Line1(39)", "Label11(4)"});
    p.Bit(u.reqwr_done == 1, {"Line1(30)", "Line1(31)", "Label4(1)"});
    p.Bit(u.pstart == 1, {"Line1(15)", "Label10"});
    // The interrupt request line is shared, so its level is passed together with whether the
    // snapshot shows it driven.
    p.Shared(u.intr3Level == 1, Driven(s, BusLine::intr3), {"Line1(11)", "Label24(5)"});
    p.Bit(u.intaIn == 1, {"Line1(13)", "Label11(1)"});
    p.Caption("Label1(35)", first ? "inta3 - CPU" : "intain - DMA");
    p.Bit(u.intaOut == 1, {"Line1(8)", "Label24(3)"});
    p.Caption("Label1(34)", "intaout - DMA");
    p.Shared(u.hldrLevel == 1, Driven(s, BusLine::hldr), {"Line1(0)", "Label24(0)"});
    p.Bit(u.hldaIn == 1, {"Line1(5)", "Label11(0)"});
    p.Bit(u.hldaOut == 1, {"Line1(4)", "Label24(4)"});
    p.Caption("Label1(31)", first ? "hldain - CPU" : "hldain - DMA");
    // FCBUS, RDBUS and WRBUS are read from the snapshot's bus entries, not from this unit's
    // outputs; the data and address buses below are treated the same way.
    p.Shared(s.EntryIsOne(entry::FCBUS), Driven(s, BusLine::FCBUS),
             {"Line1(28)", "Line1(29)", "Label44", "Label4(0)"});
    p.Shared(s.EntryIsOne(entry::RDBUS), Driven(s, BusLine::RDBUS),
             {"Line1(24)", "Line1(25)", "Line1(9)", "Label3", "Label24(2)"});
    p.Shared(s.EntryIsOne(entry::WRBUS), Driven(s, BusLine::WRBUS),
             {"Line1(26)", "Line1(27)", "Line1(10)", "Label9", "Label24(1)"});
    // Bus takes the driven flag, the raw bus entry, the label that shows its value and the wires
    // of the bus.
    p.Bus(Driven(s, BusLine::DBUS), s.Entry(entry::DBUS), {"Label7(24)"},
          {"Line1(35)", "Line1(3)", "Line1(12)", "Line13(0)", "Line13(1)", "Label29(1)"});
    p.Bus(
        Driven(s, BusLine::ABUS), s.Entry(entry::ABUS), {"Label7(1)"},
        {"Line1(34)", "Line1(2)", "Line1(1)", "Line1(14)", "Line13(2)", "Line13(3)", "Label29(0)"});
    p.Caption("Label7(3)", DmaHex4(u.pin));
    p.Caption("Label7(2)", DmaHex4(u.pout));
}

// Paints the bus control unit page in this order: address decoding and register selects, then the
// comparison of ABUS bits 11 to 6 with the group address, then the bus, interrupt and hold
// handshake lines.
void Paint_DmaBusUnit(const PaintContext& ctx, FormState& form) {
    const DmaUnitRead u = ReadDmaUnit(ctx.snapshot, ctx.unit);
    const DmaSignals& g = u.sig;
    const SnapshotView& s = ctx.snapshot;
    // Computed once because every address section, the decoder output and the comparators below
    // depend on it.
    const bool abus = Driven(s, BusLine::ABUS);
    DmaSections p(ctx, form);
    p.Tied(true, {"Line3", "Line6", "Line16", "Line17"});
    // ABUS15..12, 11, 6, 5..3: one section each.
    p.Shared(AbusBit(s, 15), abus, {"Line22(15)"});
    p.Shared(AbusBit(s, 14), abus, {"Line22(14)"});
    p.Shared(AbusBit(s, 13), abus, {"Line22(10)"});
    p.Shared(AbusBit(s, 12), abus, {"Line22(11)"});
    p.Shared(AbusBit(s, 11), abus, {{"Line22", 5, 7}});
    p.Shared(AbusBit(s, 6), abus, {"Line22(8)"});
    p.Shared(AbusBit(s, 5), abus, {"Line22(33)"});
    p.Shared(AbusBit(s, 4), abus, {"Line22(34)"});
    p.Shared(AbusBit(s, 3), abus, {"Line22(36)"});
    // The decoder output needs ABUS driven and bits 5, 4 and 3 all 0. An undriven bus leaves it
    // dark, unlike the comparators and the high-bit gate, where an undriven line counts as 1.
    p.Bit(abus && !AbusBit(s, 5) && !AbusBit(s, 4) && !AbusBit(s, 3),
          {"Line10(3)", "Line10(11)", "Line10(12)"});
    p.Shared(AbusBit(s, 2), abus, {"Line9(2)"});
    p.Shared(AbusBit(s, 1), abus, {"Line20(0)"});
    p.Shared(AbusBit(s, 0), abus, {"Line19(1)"});
    // The caption reads "highZ" for an undriven bus. Otherwise it lists bits 11 down to 6, most
    // significant first, so a word of 0x0A40 gives "101001". A missing word reads as 0.
    std::string upperBits = "highZ";
    if (abus) {
        const auto w = s.Word(entry::ABUS).value_or(0);
        upperBits.clear();
        for (int k = 11; k >= 6; --k) upperBits += ((w >> k) & 1) != 0 ? '1' : '0';
    }
    p.Caption("Label2(38)", upperBits);
    p.Bit(g.selCR == 1, {"Line28", "Line23(0)", "Line23(5)"});
    p.Bit(g.selSR == 1, {"Line27(0)", "Line23(6)"});
    p.Bit(g.selIER == 1, {"Line26(0)", "Line23(1)", "Line23(7)"});
    p.Bit(g.selWCR == 1, {"Line9(3)", "Line23(2)", "Line23(8)"});
    p.Bit(g.selAR1 == 1, {"Line9(4)", "Line23(3)"});
    p.Bit(g.selAR2 == 1, {"Line9(5)", "Line23(4)"});
    // Packs ABUS bits 2, 1 and 0 into a number from 0 to 7; bits 1 and 0 set with bit 2 clear give
    // 3.
    const int low = (AbusBit(s, 2) ? 4 : 0) | (AbusBit(s, 1) ? 2 : 0) | (AbusBit(s, 0) ? 1 : 0);
    // These two lines follow select whenever the bus is undriven. When it is driven, they follow
    // select only for low 3 and low 7 respectively.
    p.Bit(g.select == 1 && (!abus || low == 3), {"Line25(0)"});
    p.Bit(g.select == 1 && (!abus || low == 7), {"Line9(6)"});
    // OR of the CR, SR, IER and WCR selects. The next section ORs CR, IER, WCR, AR1 and AR2 and
    // leaves SR out.
    p.Bit(g.selCR == 1 || g.selSR == 1 || g.selIER == 1 || g.selWCR == 1,
          {"Line23(16)", "Line23(17)", "Line23(18)"});
    p.Bit(g.selCR == 1 || g.selIER == 1 || g.selWCR == 1 || g.selAR1 == 1 || g.selAR2 == 1,
          {"Line23(13)", "Line23(14)", "Line23(15)"});
    // Lit when ABUS bits 15 to 12 are all 1 or the bus is undriven, so an undriven bus counts as
    // all ones here too.
    p.Bit(!abus || (AbusBit(s, 15) && AbusBit(s, 14) && AbusBit(s, 13) && AbusBit(s, 12)),
          {"Line22(20)", "Line22(40)", "Line22(41)"});
    // The group address is shown as a bit string, and only its bits 5 and 0 get wires of their
    // own.
    const std::string address = DmaAddressBits(u.groupAddress);
    p.Caption("Label2(4)", address);
    const auto addressBit = [&](int j) { return ((u.groupAddress >> j) & 1) != 0; };
    p.Bit(addressBit(5), {"Line22(12)", "Line22(13)", "Line22(16)"});
    p.Bit(addressBit(0), {"Line22(17)", "Line22(18)", "Line22(19)"});
    // The comparators: an undriven ABUS line counts as 1.
    const auto matches = [&](int j) { return (abus ? AbusBit(s, j + 6) : true) == addressBit(j); };
    p.Bit(matches(5), {{"Line22", 21, 23}});
    p.Bit(matches(4), {"Line22(32)"});
    p.Bit(matches(3), {"Line22(31)"});
    p.Bit(matches(2), {"Line22(30)"});
    p.Bit(matches(1), {"Line22(29)"});
    p.Bit(matches(0), {{"Line22", 24, 26}});
    p.Bit(g.select == 1, {"Line9(1)", "Line22(0)", "Line22(1)", "Line22(2)", "Line22(3)",
                          "Line22(27)", "Line22(28)", "Shape4(6)", "Shape7(0)", "Line22(38)"});
    p.Bit(g.rdbus == 1, {"Line11"});
    p.Bit(g.wrbus == 1, {"Line7"});
    // The bus read and write strobes are ANDed with select here, so these two wires light only for
    // the selected unit.
    p.Bit(g.select == 1 && g.rdbus == 1, {"Line1"});
    p.Bit(g.select == 1 && g.wrbus == 1, {"Line2"});
    p.Bit(g.OEfcbus == 1, {"Line21(0)"});
    p.Bit(g.fcbus == 1, {"Line27(2)"});
    // FCBUS is driven open-collector: the unit pulls it only while it answers.
    p.Bit(g.fcbus == 1 && g.OEfcbus == 1, {"Line29(0)", "Line29(1)", "Line29(2)", "Shape9(0)"});
    p.Bit(u.ff().rds == 1, {"Line8(0)"});
    p.Bit(u.ff().wrs == 1, {"Line5(0)"});
    p.Bit(g.intas == 1, {"Line19(0)", "Label11(0)"});
    // CR1 does not reach the interrupt service: the control unit folds it into stintr.
    p.Bit(g.stFFintr == 1, {"Line10(31)", "Label4(1)"});
    p.Bit(u.CR(3), {"Line10(1)", "Label4(2)"});
    p.Bit(g.clFFintr == 1, {"Line10(2)", "Label4(3)"});
    p.Shared(u.intr3Level == 1, Driven(s, BusLine::intr3), {"Line12(11)", "Label24(5)"});
    p.Bit(u.intaIn == 1, {"Line19(13)", "Label11(1)"});
    p.Caption("Label1(10)", u.device == 9 ? "inta3 - CPU" : "intain - DMA");
    p.Bit(u.intaOut == 1, {"Line18(8)", "Label24(3)"});
    p.Bit(g.enFFC == 1, {"Line10(4)", "Label4(5)"});
    p.Bit(g.read == 1, {"Line10(5)", "Label4(6)"});
    p.Bit(g.write == 1, {"Line10(6)", "Label4(7)"});
    p.Bit(g.OEread == 1, {"Line10(7)", "Label4(8)"});
    p.Bit(g.OEwrite == 1, {"Line10(8)", "Label4(9)"});
    p.Bit(g.sthold == 1, {"Line10(9)", "Label4(10)"});
    p.Bit(g.clhold == 1, {"Line10(10)", "Label4(11)"});
    p.Bit(g.hldas == 1, {"Line19(3)", "Label11(3)"});
    p.Shared(u.hldrLevel == 1, Driven(s, BusLine::hldr), {"Line12(0)", "Label24(1)"});
    p.Bit(u.hldaIn == 1, {"Line19(2)", "Label11(2)"});
    // The chain index "i" means nothing before the first unit; a fresh form shows it again.
    if (u.device == 9) p.Hide("Label1(7)");
    p.Bit(u.hldaOut == 1, {"Line18(0)", "Label24(0)"});
    p.Caption("Label1(2)", u.device == 9 ? "hldain - CPU" : "hldain - DMA");
    p.Shared(s.EntryIsOne(entry::FCBUS), Driven(s, BusLine::FCBUS),
             {"Line21(1)", "Line19(4)", "Label11(4)"});
    p.Shared(s.EntryIsOne(entry::RDBUS), Driven(s, BusLine::RDBUS),
             {"Line24", "Line18(2)", "Label24(4)"});
    p.Shared(s.EntryIsOne(entry::WRBUS), Driven(s, BusLine::WRBUS),
             {"Line14", "Line18(1)", "Label24(2)"});
}

// Paints the interrupt service page. It covers the interrupt flip-flop and the three ways a
// request ends, the acknowledge chain, and the pulse counter that times a request when CR3 is
// clear.
void Paint_DmaInterruptService(const PaintContext& ctx, FormState& form) {
    const DmaUnitRead u = ReadDmaUnit(ctx.snapshot, ctx.unit);
    const DmaSignals& g = u.sig;
    const DmaState& q = u.ff();
    const bool cr3 = u.CR(3);
    // True once PulseRunOut reports the pulse counter has run out; it can end a request only while
    // CR3 is clear.
    const bool zero = PulseRunOut(q);
    DmaSections p(ctx, form);
    // The edge flip-flop's "1" and reset ties with the others.
    p.Tied(true, {"Line3",
                  "Line10",
                  "Line12",
                  "Line19",
                  "Line22",
                  "Line23",
                  "Line44",
                  {"Line16", 0, 2},
                  {"Line17", 1, 3}});
    p.Bit(q.DstFFintr == 0, {{"Line24", 1, 3}});
    // This gate passes stFFintr only while DstFFintr is 0.
    p.Bit(q.DstFFintr == 0 && g.stFFintr == 1, {"Line24(0)"});
    p.Bit(g.stFFintr == 1, {"Line8(0)", {"Line24", 4, 7}, "Shape4(9)"});
    p.Bit(g.clFFintr == 1, {"Line9(3)"});
    p.Bit(cr3, {"Line9(1)", {"Line9", 10, 12}, "Shape4(1)"});
    p.Bit(zero, {{"Line41", 1, 2}});
    // A request ends in one of three ways. With CR3 set, clFFintr ends it. With CR3 clear, the
    // pulse counter reaching zero ends it. Either way, the chain acknowledge can end it. With CR3
    // clear and zero true, timed is true and the OR below lights even without clFFintr.
    const bool held = cr3 && g.clFFintr == 1;
    const bool timed = !cr3 && zero;
    // The acknowledge reaching the unit that holds the chain ends its request too.
    const bool answered = RequestAnswered(u.intaIn, q.INTRm);
    p.Bit(held, {"Line9(2)"});
    p.Bit(timed, {"Line9(4)", "Line9(5)", "Line9(7)"});
    p.Bit(u.intaIn == 1, {"Line47(0)"});
    p.Bit(q.INTRm == 1, {"Line47(1)"});
    p.Bit(answered, {{"Line48", 0, 2}});
    p.Bit(held || timed || answered, {"Line8(1)", "Line8(2)", "Line8(9)"});
    // The request wires light only while FFintr is set and FFinta has not yet latched an
    // acknowledge.
    p.Bit(q.FFinta == 0 && q.FFintr == 1,
          {{"Line1", 0, 3}, "Line1(5)", "Line5(11)", "Shape4(2)", "Shape4(8)"});
    p.Bit(q.FFinta == 0 && q.DFFinta == 1, {{"Line13", 0, 4}});
    p.Bit(q.FFintr == 1, {"Line20"});
    p.Bit(q.intr == 1, {{"Line7", 0, 6}, "Shape4(7)"});
    // The counter loads the pulse length while there is no request (its ld is intr inverted) and
    // counts a request down to 0, where it stops.
    p.Bit(q.intr == 0, {"Line49"});
    p.Bit(zero, {"Line51"});
    p.Bit(q.intr == 1 && !zero, {"Line50"});
    p.Bit(q.INTRm == 1, {{"Line6", 0, 2}, "Shape4(6)", "Line6(5)", "Line6(6)"});
    p.Bit(q.FFinta == 1, {"Line5(0)",
                          "Line5(2)",
                          {"Line5", 4, 7},
                          {"Line8", 3, 5},
                          "Shape4(0)",
                          "Shape4(3)",
                          "Shape4(5)",
                          "Line5(9)",
                          "Line5(10)"});
    p.Bit(q.DFFinta == 1, {"Line5(8)"});
    // The configured pulse length and the counter's current value are both shown as two hex
    // digits, so the countdown can be read against its start.
    p.Caption("Label7(1)", DmaHex2(u.intrPulse));
    p.Caption("Label7(0)", DmaHex2(q.PulseCounter));
    p.Bit(u.intaIn == 1, {{"Line2", 0, 1}});
    p.Bit(u.intaOut == 1, {"Line6(4)"});
    p.Bit(g.intas == 1, {"Line6(3)"});
    p.Shared(u.intr3Level == 1, ctx.snapshot.Driven(BusLine::intr3), {"Line7(7)"});
    p.Caption("Label1(15)", u.device == 9 ? "CPU" : "DMA");
    // The chain input's name, at FFinta and at the gate that answers the request.
    if (u.device == 9) {
        p.Caption("Label1(28)", "inta3");
        p.Caption("Label1(29)", "inta3");
    }
}

// Paints the hold service page: the FFhold and FFhlda flip-flops, the shared hldr line and the
// grant passed along the chain.
void Paint_DmaHoldService(const PaintContext& ctx, FormState& form) {
    const DmaUnitRead u = ReadDmaUnit(ctx.snapshot, ctx.unit);
    const DmaSignals& g = u.sig;
    const DmaState& q = u.ff();
    const bool hldrDriven = ctx.snapshot.Driven(BusLine::hldr);
    // hldr counts as active only when it is driven and at level 0; a level of 0 on an undriven
    // line does not count.
    const bool hldrActive = u.hldrLevel == 0 && hldrDriven;
    DmaSections p(ctx, form);
    p.Tied(true, {"Line3", "Line12", "Line19", "Line16(0)", "Line17(1)", "Line17(2)"});
    p.Bit(g.sthold == 1, {"Line8(0)"});
    p.Bit(g.clhold == 1, {"Line9(0)", "Line9(1)", "Line9(3)"});
    // A request that would make an idle hldr line active waits while the processor's grant is
    // still up: that grant answered a request already withdrawn. Every unit reads the
    // processor's hlda here, not the grant its chain passes on.
    const bool mayAsk = hldrActive || u.hlda == 0;
    // Suppose hldr is idle and the processor's hlda is still 1. Then mayAsk is false, so a pending
    // FFhold with FFhlda clear stays dark at this gate until hlda falls.
    p.Bit(q.FFhlda == 0 && q.FFhold == 1 && mayAsk, {{"Line1", 0, 3}, "Line5(11)", "Shape4(8)"});
    p.Bit(hldrActive, {"Line40"});
    p.Bit(u.hlda == 1, {"Line41"});
    p.Bit(mayAsk, {"Line42"});
    p.Bit(q.FFhold == 1, {"Line20"});
    p.Bit(q.hldr == 1,
          {"Line7(0)", {"Line7", 4, 6}, "Line7(8)", "Line7(9)", "Shape4(0)", "Shape4(7)"});
    // The branch into the hldaout gate carries the same output.
    p.Bit(q.hldr == 1, {"Line7(13)", "Line7(14)", "Shape4(3)"});
    p.Bit(q.FFhlda == 1,
          {{"Line5", 4, 6}, {"Line8", 3, 5}, "Shape4(1)", "Shape4(5)", {"Line5", 12, 14}});
    p.Bit(u.hldaIn == 1, {"Line2(0)"});
    // This AND lights only when a grant arrives while hldr is active.
    p.Bit(u.hldaIn == 1 && hldrActive, {"Line7(3)"});
    p.Bit(hldrActive, {"Line7(1)", "Line7(2)", "Line7(10)", "Line7(12)"});
    p.Bit(u.hldaOut == 1, {"Line6(4)"});
    p.Bit(g.hldas == 1, {"Line6(3)"});
    p.Shared(u.hldrLevel == 1, hldrDriven, {"Line7(7)", "Line7(11)", "Shape4(2)", "Line7(15)"});
    p.Caption("Label1(15)", u.device == 9 ? "CPU" : "DMA");
}

// Paints the bus master page: function complete captured into FFC, and the read and write strobes
// the unit issues and drives onto the bus.
void Paint_DmaBusMaster(const PaintContext& ctx, FormState& form) {
    const DmaUnitRead u = ReadDmaUnit(ctx.snapshot, ctx.unit);
    const DmaSignals& g = u.sig;
    const DmaState& q = u.ff();
    const SnapshotView& s = ctx.snapshot;
    DmaSections p(ctx, form);
    p.Tied(true, {"Line2(0)", "Line2(1)", "Line2(4)", "Line2(5)", "Line3(0)", "Line3(1)",
                  "Line3(4)", "Line3(5)", "Line17(0)", "Line17(4)", "Line18(3)", "Line29(2)"});
    p.Bit(g.fc == 1, {"Line30", "Line41(1)"});
    // FFC takes function complete only while the unit is bus master: the AND of "fc" and
    // "enrw, hldas" is its input.
    p.Bit(g.enrw == 1, {"Line42"});
    p.Bit(g.enrw == 1 && g.fc == 1, {"Line43"});
    p.Bit(g.enFFC == 1, {"Line1(1)", "Line1(2)", "Line15(1)", "Line15(2)", "Line15(4)", "Line25(0)",
                         "Shape4(4)", "Shape4(9)"});
    p.Bit(q.DFFC == 1, {"Line22(3)"});
    p.Bit(q.FFC == 1,
          {"Line10(1)", "Line14(0)", {"Line17", 1, 3}, "Line17(5)", "Shape4(1)", "Shape4(5)"});
    // These wires carry the inverted output of FFC.
    p.Bit(q.FFC == 0, {{"Line21", 3, 7}});
    p.Bit(g.enrw == 1, {{"Line11", 1, 4}, {"Line23", 0, 3}, "Shape4(0)"});
    p.Bit(g.read == 1, {"Line8", "Line32"});
    p.Bit(g.write == 1, {"Line7", "Line9"});
    p.Bit(q.rd == 1, {"Line20", "Line21(0)", "Line21(1)", "Shape4(2)", "Line21(9)"});
    p.Bit(q.rdIssued == 0, {{"Line12", 0, 4}});
    p.Bit(q.wr == 1, {"Line19", "Line22(0)", "Line22(2)", "Shape4(3)", "Line22(9)"});
    p.Bit(q.wrIssued == 0, {{"Line13", 0, 4}});
    // A read is started only when read is asked, enrw is set and rdIssued is still 0; the write
    // gate below follows the same rule with wrIssued.
    p.Bit(q.rdIssued == 0 && g.read == 1 && g.enrw == 1, {"Line5"});
    p.Bit(q.wrIssued == 0 && g.write == 1 && g.enrw == 1, {"Line6"});
    p.Bit(g.OEread == 1, {"Line27", "Line33", "Line40(0)"});
    p.Bit(g.OEwrite == 1, {"Line28", "Line34", "Line40(3)"});
    // The shared lines again come from the bus entries, not from the OEread and OEwrite outputs
    // painted above.
    p.Shared(s.EntryIsOne(entry::FCBUS), Driven(s, BusLine::FCBUS), {"Line24", "Line41(0)"});
    p.Shared(s.EntryIsOne(entry::RDBUS), Driven(s, BusLine::RDBUS), {"Line21(2)"});
    p.Shared(s.EntryIsOne(entry::WRBUS), Driven(s, BusLine::WRBUS), {"Line22(1)"});
}

// Built once, on the first call, as a function-local static. std::less<> lets find take the
// string_view without building a string.
std::span<const std::string> DmaWindowControls(std::string_view form) {
    static const std::map<std::string, std::vector<std::string>, std::less<>> kControls = [] {
        // Pairs each form name with the painter that draws it, including the unit painters
        // declared in the other header.
        const struct {
            const char* form;
            WindowPainter paint;
        } painters[] = {
            {"v3_17", Paint_DmaOverview},
            {"v3_173", Paint_DmaBusUnit},
            {"v3_1731", Paint_DmaInterruptService},
            {"v3_1732", Paint_DmaHoldService},
            {"v3_1733", Paint_DmaBusMaster},
            {"v3_1741", Paint_DmaPeripheralUnitSignals},
            {"v3_174", Paint_DmaPeripheralUnitCounter},
            {"v3_175", Paint_DmaSlaveUnitCounter},
            {"v3_1751", Paint_DmaSlaveUnitSignals},
            {"v3_176", Paint_DmaMasterUnitCounter},
            {"v3_1761", Paint_DmaMasterUnitSignals},
            {"v3_1762", Paint_DmaMasterUnitBranch},
        };
        std::map<std::string, std::vector<std::string>, std::less<>> all;
        for (const auto& e : painters) {
            // operator[] creates the entry, so a form whose painter writes nothing still maps to
            // an empty list.
            std::vector<std::string>& names = all[e.form];
            // Painting as unit 9 and as unit 10 on an empty snapshot collects controls that only
            // one of the two units writes, since several sections depend on the unit.
            for (std::int16_t unit : {std::int16_t{9}, std::int16_t{10}}) {
                SnapshotView snap;
                PainterPen pen;
                RecordingFormState state(e.form);
                e.paint(PaintContext{snap, pen, unit}, state);
                for (const auto& w : state.writes()) {
                    // The linear search keeps each control once, in the order it was first
                    // written.
                    if (std::find(names.begin(), names.end(), w.control) == names.end())
                        names.push_back(w.control);
                }
            }
        }
        return all;
    }();
    auto it = kControls.find(form);
    // A form not in the table gets an empty span.
    if (it == kControls.end()) return {};
    // The span views a vector inside the static map, which is never changed after it is built, so
    // it stays valid for the rest of the program.
    return it->second;
}

}  // namespace drimo
