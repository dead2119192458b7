/*
 * Paints the pages of a DMA unit's three control units, each run by its own step counter. The
 * peripheral pages use Tper and DmaStepPer, the slave pages Tbus and DmaStepBus, and the master
 * pages Tmem and DmaStepMem. Each counter page shows the decoded step outputs, the raw bits of the
 * step register, and the gates that combine steps with CR bits and flags into load, increment and
 * condition signals. Each signals page shows how steps, selects and flags become the unit's
 * outputs. Every painter reads the unit once through ReadDmaUnit, passes conditions to a
 * DmaSections helper and keeps no state.
 */
#include "core/painters/dma_unit_painters.h"

#include <string>

#include "core/painters/dma_paint_rules.h"

namespace drimo {

// Paints the peripheral unit's counter page: decoder outputs T0 to T7 from Tper, the three
// register bits from DmaStepPer, and the gates that combine steps with CR2 and the done, mp, pm,
// rddr, wrdr, rdone and wdone flags.
void Paint_DmaPeripheralUnitCounter(const PaintContext& ctx, FormState& form) {
    const DmaUnitRead u = ReadDmaUnit(ctx.snapshot, ctx.unit);
    const DmaSignals& g = u.sig;
    const int T = u.Tper();
    const int counter = u.ff().DmaStepPer;  // the register; the step is its copy
    const bool cr2 = u.CR(2);
    const bool mp = g.mp == 1, pm = g.pm == 1, done = g.done == 1;
    const bool rddr = u.ff().RDDR == 1, wrdr = u.ff().WRDR == 1;
    const bool rdone = u.reqrd_done == 1, wdone = u.reqwr_done == 1;
    DmaSections p(ctx, form);
    p.Tied(true, {"Line44(8)"});
    // Besides the constant-1 wires, this one wire is tied to 0.
    p.Tied(false, {"Line2(1)"});
    p.Tied(true, {"Line78"});
    // One section per decoded step. Exactly one of T0 to T7 lights when Tper is in 0 to 7; for
    // example, T == 4 lights Line36(6) and three Line54 wires.
    p.Bit(T == 0, {"Line54(28)", "Line54(37)", "Line54(44)", "Line54(51)"});
    p.Bit(T == 1, {"Line36(4)", "Line54(2)", "Line54(42)"});
    p.Bit(T == 2, {"Line36(5)", "Line54(0)", "Line54(18)"});
    p.Bit(T == 3, {"Line36(11)", "Line54(5)", "Line54(72)"});
    p.Bit(T == 4, {"Line36(6)", "Line54(1)", "Line54(26)", "Line54(54)"});
    p.Bit(T == 5, {"Line36(7)", "Line54(8)", "Line54(47)"});
    p.Bit(T == 6, {"Line36(8)", "Line54(14)", "Line54(48)"});
    p.Bit(T == 7, {"Line36(9)", "Line54(27)", "Line54(49)", "Line54(60)"});
    // Steps 1, 3 and 6 share one OR gate, and the same OR is ANDed with CR2 further down.
    const bool t136 = T == 1 || T == 3 || T == 6;
    p.Bit(t136, {"Line54(73)"});
    p.Bit(cr2, {"Line54(7)",  "Line54(9)",  "Line54(11)", "Line54(19)", "Line54(29)",
                "Line54(30)", "Line54(31)", "Line54(32)", "Line54(53)", "Line54(57)",
                "Line54(62)", "Line54(71)", "Line36(10)", "Line42(0)",  "Line42(1)",
                "Line47(0)",  "Line47(3)",  "Line54(45)", "Label24(1)", {"Shape4", 1, 7}});
    p.Bit(done, {"Line54(6)", "Line54(40)", "Line54(39)", "Line54(17)", "Line54(46)", "Line54(3)",
                 "Line54(55)", "Shape4(0)"});
    p.Bit(rddr, {"Line54(56)", "Line55(0)"});
    p.Bit(wrdr, {"Line54(15)", "Line54(41)", "Label24(2)"});
    p.Bit(rdone, {"Line54(4)"});
    p.Bit(wdone, {"Line54(38)", "Line54(61)"});
    // Leaving T0 needs mp and CR2 set and done clear. T7 moves on with wdone under the same CR2
    // and done conditions.
    p.Bit(T == 0 && mp && cr2 && !done, {{"Line54", 34, 36}});
    p.Bit(T == 7 && wdone && cr2 && !done, {"Line54(33)"});
    p.Bit(g.C2kp == 1, {{"Line37", 0, 7}, "Shape4(8)"});
    p.Bit(g.C0kp == 1, {{"Line36", 0, 3}});
    // T4 with CR2 and rddr set while done is clear.
    p.Bit(T == 4 && cr2 && rddr && !done, {"Line54(70)"});
    p.Bit(g.incCNTkp == 1, {"Line46(1)", "Line46(2)", "Line54(16)"});
    p.Bit(g.ldCNTkp == 1, {"Line47(1)", "Line47(2)", "Line47(4)"});
    // Bit 0 lights for odd values, bit 1 for 2, 3, 6 and 7, and bit 2 for 4 to 7. A counter of 6
    // lights Line2(0) and Line53 and leaves Line52 dark. Only values 0 to 7 are listed, so any
    // larger value lights none of the three.
    p.Bit(counter == 1 || counter == 3 || counter == 5 || counter == 7, {"Line52"});
    p.Bit(counter == 2 || counter == 3 || counter == 6 || counter == 7, {"Line2(0)"});
    p.Bit(counter == 4 || counter == 5 || counter == 6 || counter == 7, {"Line53"});
    // any covers T1 to T7, and its AND with CR2 clear gets wires of its own; T0 is outside both.
    const bool any = T >= 1 && T <= 7;
    p.Bit(any, {"Line54(50)"});
    p.Bit(!cr2 && any, {{"Line54", 63, 65}});
    // These gates combine a step with CR2 and a flag: T0 with mp, or with pm, while done is clear;
    // T4 with rddr; T7 with wdone; T2 with rdone; and T5 with wrdr.
    p.Bit(T == 0 && cr2 && mp && !done, {"Line54(52)"});
    p.Bit(T == 4 && cr2 && rddr, {"Line54(58)", "Line54(66)", "Line54(67)"});
    p.Bit(T == 7 && cr2 && wdone, {"Line54(59)", "Line54(68)", "Line54(69)"});
    p.Bit(T == 0 && cr2 && pm && !done, {"Line54(12)", "Line54(13)", "Line54(43)"});
    p.Bit(T == 2 && cr2 && rdone, {"Line54(10)"});
    p.Bit(T == 5 && cr2 && wrdr, {{"Line54", 20, 22}});
    p.Bit(cr2 && t136, {{"Line54", 23, 25}});
    p.Bit(pm, {"Line4(0)", "Line4(1)", "Label2"});
    p.Bit(mp, {"Line3(0)", "Line3(1)"});
}

// Paints the peripheral unit's signals page from the same Tper step and flags. Only steps 0, 1, 3,
// 4, 5 and 6 have wires here. DRain, ADRin, stRDDRkp, clRDDR and clWRDR are painted straight from
// the unit's signal record.
void Paint_DmaPeripheralUnitSignals(const PaintContext& ctx, FormState& form) {
    const DmaUnitRead u = ReadDmaUnit(ctx.snapshot, ctx.unit);
    const DmaSignals& g = u.sig;
    const int T = u.Tper();
    const bool cr2 = u.CR(2);
    const bool rddr = u.ff().RDDR == 1;
    const bool wrdr = u.ff().WRDR == 1;
    DmaSections p(ctx, form);
    p.Bit(T == 0, {"Line54(0)", "Line54(60)", "Line54(6)", "Shape4(0)", "Line54(80)"});
    // Every output leaves the page under a head at its name.
    p.Bit(T == 1, {"Line54(5)", "Line54(7)", "Label24(0)"});
    p.Bit(T == 3, {"Line54(1)", "Line54(51)", "Label24(1)"});
    p.Bit(T == 4, {"Line54(21)", "Line54(26)", "Line55(0)", "Shape4(14)", "Line54(85)"});
    p.Bit(T == 5, {"Line54(19)", "Line54(56)", "Line55(6)", "Shape4(4)", "Line54(86)"});
    p.Bit(T == 6, {"Line54(11)", "Line55(5)", "Label24(2)"});
    p.Bit(cr2, {"Line54(22)",
                "Line54(23)",
                "Line54(24)",
                "Line54(55)",
                "Line54(4)",
                "Shape4(6)",
                "Shape4(17)",
                {"Line54", 81, 84}});
    p.Bit(g.done == 1, {"Line3"});
    p.Bit(g.mp == 1, {"Line2"});
    // The start gate at T0: CR2 and mp set, done clear.
    p.Bit(cr2 && g.mp == 1 && g.done == 0 && T == 0, {{"Line54", 71, 73}});
    // wrdr at T5 has a gate of its own on this page.
    p.Bit(wrdr && T == 5, {{"Line54", 74, 76}});
    p.Bit(rddr, {"Line54(25)", "Line54(42)"});
    p.Bit(wrdr, {"Line54(40)", "Line54(49)"});
    p.Bit(g.DRain == 1, {"Line54(2)", "Label24(5)"});
    p.Bit(g.ADRin == 1, {"Line54(17)", "Label24(7)"});
    p.Bit(g.stRDDRkp == 1, {"Line54(45)", "Label24(3)"});
    p.Bit(g.clRDDR == 1, {"Line54(29)", "Label24(6)"});
    p.Bit(g.clWRDR == 1, {"Line54(46)", "Label24(4)"});
    p.Bit(g.pm == 1, {"Line1"});
}

// Paints the slave unit's counter page from Tbus, decoded into four steps T0 to T3, and the
// two-bit DmaStepBus register. rds, wrs and intas are the request flags its steps are gated with.
void Paint_DmaSlaveUnitCounter(const PaintContext& ctx, FormState& form) {
    const DmaUnitRead u = ReadDmaUnit(ctx.snapshot, ctx.unit);
    const DmaSignals& g = u.sig;
    const int T = u.Tbus();
    const int counter = u.ff().DmaStepBus;
    const bool rds = u.ff().rds == 1, wrs = u.ff().wrs == 1, intas = g.intas == 1;
    DmaSections p(ctx, form);
    p.Tied(true, {"Line44(8)", "Line78"});
    p.Bit(rds, {"Line54(8)", "Line54(42)", "Line55(1)", "Label24(0)"});
    p.Bit(wrs, {"Line46(0)", "Line54(2)", "Line54(14)", "Line54(29)", "Line54(44)", "Label24(1)",
                "Shape4(6)"});
    p.Bit(g.selIER == 1, {"Line54(41)", "Label24(2)"});
    p.Bit(intas, {"Line46(2)", "Line54(4)", "Line54(17)", "Line54(31)", "Shape4(11)"});
    p.Bit(T == 0, {"Line42", "Line54(0)", "Label24(3)", "Line54(6)", "Line54(13)", "Line54(27)",
                   "Line54(28)", "Line54(37)", "Shape4(0)", "Shape4(1)", "Shape4(5)", "Shape4(7)",
                   "Shape4(8)"});
    p.Bit(T == 1, {"Line54(5)", "Line54(9)", "Line54(38)", "Label24(4)", "Shape4(3)"});
    p.Bit(T == 2, {"Line54(1)", "Line54(15)", "Line54(39)", "Label24(5)", "Shape4(2)"});
    p.Bit(T == 3, {"Line54(19)", "Line55(0)", "Line55(2)", "Label24(6)", "Shape4(4)"});
    // At T0, wrs and intas each get their own gate; rds has no T0 gate on this page.
    p.Bit(wrs && T == 0, {"Line54(3)", "Line54(11)", "Line54(12)", "Line54(33)"});
    p.Bit(intas && T == 0, {"Line54(7)", "Line54(18)", "Line54(40)"});
    p.Bit(g.C1kc == 1, {{"Line37", 0, 3}});
    p.Bit(g.C0kc == 1, {{"Line36", 0, 3}, "Line54(34)", "Line54(36)", "Shape4(9)"});
    p.Bit(g.incCNTkc == 1, {"Line46(1)", "Line54(16)", "Line54(43)"});
    p.Bit(g.ldCNTkc == 1, {{"Line47", 0, 2}});
    // Each step is also gated with one request inverted: T1 without rds, T2 without wrs and T3
    // without intas.
    p.Bit(!rds && T == 1, {"Line54(10)"});
    p.Bit(!wrs && T == 2, {{"Line54", 20, 22}});
    p.Bit(!intas && T == 3, {{"Line54", 23, 25}});
    // Values 1 and 3 light Line52 and values 2 and 3 light Line53, so 3 lights both and 0 lights
    // neither.
    p.Bit(counter == 1 || counter == 3, {"Line52"});
    p.Bit(counter == 2 || counter == 3, {"Line53"});
}

// Paints the slave unit's signals page: which register select is active, what rds, wrs and intas
// produce at each step, and the in and out strobes of the CR, SR, IER, WCR, AR1 and AR2 registers.
void Paint_DmaSlaveUnitSignals(const PaintContext& ctx, FormState& form) {
    const DmaUnitRead u = ReadDmaUnit(ctx.snapshot, ctx.unit);
    const DmaSignals& g = u.sig;
    const int T = u.Tbus();
    const bool rds = u.ff().rds == 1, wrs = u.ff().wrs == 1, intas = g.intas == 1;
    DmaSections p(ctx, form);
    p.Bit(T == 0, {"Line54(0)", "Line54(64)"});
    p.Bit(T == 1, {{"Line42", 0, 3},
                   "Line54(5)",
                   "Line54(23)",
                   "Line54(61)",
                   "Shape4(5)",
                   "Shape4(8)",
                   "Shape4(10)",
                   "Shape4(13)",
                   "Shape4(19)"});
    p.Bit(T == 2, {{"Line42", 4, 6},
                   "Line54(1)",
                   "Line54(22)",
                   "Line54(62)",
                   "Line54(63)",
                   "Line54(72)",
                   "Shape4(12)",
                   "Shape4(15)",
                   "Shape4(17)",
                   {"Shape4", 21, 23}});
    p.Bit(T == 3, {"Line54(19)", "Line54(21)", "Line54(33)", "Line55(0)", "Shape4(6)", "Shape4(14)",
                   "Shape4(20)"});
    p.Bit(rds, {"Line54(16)", "Line54(24)", "Line54(27)", "Line54(29)", "Line54(31)", "Line54(32)",
                "Line54(58)", "Shape4(7)", "Shape4(9)", "Shape4(11)"});
    p.Bit(wrs, {"Line54(40)",
                "Line54(41)",
                "Line54(44)",
                "Line54(46)",
                "Line54(47)",
                "Line54(57)",
                {"Line54", 73, 75},
                "Shape4(16)",
                "Shape4(18)",
                "Shape4(24)"});
    p.Bit(intas, {"Line54(17)", "Line54(25)", "Line54(34)", "Line54(56)"});
    p.Bit(g.selCR == 1, {"Line55(1)", "Line55(5)"});
    p.Bit(g.selSR == 1, {"Line55(2)"});
    p.Bit(g.selIER == 1, {"Line55(4)", "Line55(7)"});
    p.Bit(g.selWCR == 1, {"Line3(0)", "Line3(1)"});
    p.Bit(g.selAR1 == 1, {"Line6"});
    p.Bit(g.selAR2 == 1, {"Line7"});
    // An IER select with rds at T1 has a gate of its own.
    p.Bit(g.selIER == 1 && rds && T == 1, {"Line54(30)"});
    p.Bit(intas && T == 3, {{"Line54", 35, 37}, {"Line54", 49, 51}});
    p.Bit(g.fcbus == 1, {"Line54(48)"});
    p.Bit(g.OEfcbus == 1, {"Line54(60)"});
    p.Bit(wrs && T == 2, {{"Line54", 52, 54}});
    p.Bit(rds && T == 1, {"Line54(55)"});
    // request is the OR of the three request flags. Its AND with T0 lights only at the first step
    // with at least one request set.
    const bool request = rds || wrs || intas;
    p.Bit(request, {"Line54(59)", "Line54(65)", "Line54(66)"});
    p.Bit(T == 0 && request, {{"Line54", 67, 69}});
    // The register in and out strobes are painted straight from the signal record, not derived on
    // this page.
    p.Bit(g.CRout == 1, {"Line54(43)"});
    p.Bit(g.SRout == 1, {"Line54(26)"});
    p.Bit(g.IERout == 1, {"Line54(38)"});
    p.Bit(g.WCRout == 1, {"Line1"});
    p.Bit(g.CRin == 1, {"Line54(39)"});
    p.Bit(g.IERin == 1, {"Line54(45)"});
    p.Bit(g.WCRin == 1, {"Line2"});
    p.Bit(g.AR1in == 1, {"Line5"});
    p.Bit(g.AR2in == 1, {"Line4"});
    p.Bit(g.clFFintr == 1, {"Line54(2)"});
}

// Paints the master unit's counter page: the five bits of DmaStepMem, the decoded steps T0 to T31
// from Tmem, and the gates with CR1, CR2, CR7 and the flags that feed the counter's load,
// increment and C0km to C4km signals.
void Paint_DmaMasterUnitCounter(const PaintContext& ctx, FormState& form) {
    const DmaUnitRead u = ReadDmaUnit(ctx.snapshot, ctx.unit);
    const DmaSignals& g = u.sig;
    const int T = u.Tmem();
    const int counter = u.ff().DmaStepMem;
    const bool cr2 = u.CR(2), cr7 = u.CR(7);
    const bool done = g.done == 1, pm = g.pm == 1;
    const bool rddr = u.ff().RDDR == 1, wrdr = u.ff().WRDR == 1;
    DmaSections p(ctx, form);
    p.Tied(true, {"Line44(8)", "Line78"});
    // bits[k] names the wire of register bit k, so a counter of 19, binary 10011, lights Line52,
    // Line53 and Line5.
    const char* bits[] = {"Line52", "Line53", "Line3", "Line4", "Line5"};
    for (int k = 0; k < 5; ++k) p.Bit(((counter >> k) & 1) != 0, {bits[k]});
    p.Bit(T == 0, {"Line54(0)", "Line55(1)"});
    p.Bit(T == 1, {"Line54(5)", "Line42(5)"});
    // The decoder shows one output for all the steps between T1 and T30.
    const bool middle = T > 1 && T < 30;
    // The captions of the shared decoder output show the step: T = 12 gives "12" and "T12", and
    // any step outside 2 to 29 shows "i" and "Ti".
    p.Caption("Label3(50)", middle ? std::to_string(T) : std::string("i"));
    p.Caption("Label3(51)", middle ? "T" + std::to_string(T) : std::string("Ti"));
    p.Bit(middle, {"Line54(45)"});
    // The images beside that output hide at its end steps: the first pair at T2 and the second
    // pair at T29.
    p.Show("Image3(0)", T != 2);
    p.Show("Image3(1)", T != 2);
    p.Show("Image3(2)", T != 29);
    p.Show("Image3(3)", T != 29);
    // Steps that have a single wire of their own on this page besides the shared output, one wire
    // name each.
    const struct {
        int step;
        const char* line;
    } singles[] = {{2, "Line100(1)"},  {3, "Line46(11)"},  {4, "Line46(21)"},  {7, "Line54(61)"},
                   {8, "Line100(2)"},  {9, "Line46(12)"},  {10, "Line46(20)"}, {13, "Line54(39)"},
                   {14, "Line100(3)"}, {15, "Line100(4)"}, {16, "Line46(14)"}, {17, "Line46(19)"}};
    for (const auto& s : singles) p.Bit(T == s.step, {s.line});
    p.Bit(T == 30, {"Line54(1)"});
    p.Bit(T == 31, {"Line55(0)"});
    // Steps 3, 9 and 16 share an OR. o1 ORs steps 4, 10 and 17, and o2 ORs steps 2, 8, 14 and 15;
    // each is then gated further.
    p.Bit(T == 3 || T == 9 || T == 16, {{"Line46", 33, 35}});
    const bool o1 = T == 4 || T == 10 || T == 17;
    p.Bit(o1, {{"Line46", 22, 24}});
    // o1 passes on only with done and CR7 both clear.
    p.Bit(o1 && !done && !cr7, {{"Line46", 25, 27}});
    const bool o2 = T == 2 || T == 8 || T == 14 || T == 15;
    p.Bit(o2, {{"Line100", 5, 7}});
    // o2 passes on only while hldas and enFFC are both set.
    p.Bit(o2 && g.hldas == 1 && g.enFFC == 1, {"Line46(17)", "Line46(28)", "Line46(29)"});
    p.Bit(u.CR(1), {"Line54(42)", "Label24(0)"});
    p.Bit(cr2, {"Line54(44)", "Label24(1)", "Line42(0)", "Line42(3)", "Line46(0)", "Line54(19)",
                "Line54(60)", "Shape4(6)", "Shape4(11)"});
    p.Bit(cr7, {"Line54(14)"});
    p.Bit(done, {"Line54(13)", "Line54(41)", "Line42(1)", "Label24(2)"});
    p.Bit(wrdr, {"Line54(17)"});
    p.Bit(rddr, {"Line42(4)"});
    p.Bit(g.enFFC == 1, {"Line54(8)"});
    p.Bit(g.hldas == 1, {"Line54(4)"});
    p.Bit(pm, {"Line42(2)"});
    // Step gates with CR2 set: T0 with pm and done clear, T1 with rddr clear, T7 with wrdr clear,
    // and T13 with no further flag.
    p.Bit(T == 0 && pm && !done && cr2, {"Line54(10)"});
    p.Bit(T == 1 && !rddr && cr2, {"Line54(7)", "Line54(18)", "Line54(40)"});
    p.Bit(T == 7 && !wrdr && cr2, {{"Line54", 46, 48}});
    p.Bit(T == 13 && cr2, {{"Line46", 30, 32}});
    // The counter's own load, increment and C0km to C4km signals come straight from the signal
    // record.
    p.Bit(g.ldCNTkm == 1, {"Line47(0)", {"Line47", 2, 4}, "Label24(7)"});
    p.Bit(g.incCNTkm == 1, {"Line46(1)", "Line47(1)", "Line54(16)"});
    p.Bit(g.C4km == 1, {"Line37(4)"});
    p.Bit(g.C3km == 1, {"Line6(3)", "Line37(2)", "Label24(3)"});
    p.Bit(g.C2km == 1, {"Line6(2)", "Line37(1)", "Label24(4)"});
    p.Bit(g.C1km == 1, {"Line6(1)", "Line37(0)", "Label24(5)"});
    p.Bit(g.C0km == 1, {"Line6(0)", "Line36(0)", "Label24(6)"});
}

// Paints the master unit's branch page, where the decoded steps are combined with CR2, CR5, CR7,
// mm, mp, done and hldas into the branch gates.
void Paint_DmaMasterUnitBranch(const PaintContext& ctx, FormState& form) {
    const DmaUnitRead u = ReadDmaUnit(ctx.snapshot, ctx.unit);
    const DmaSignals& g = u.sig;
    const int T = u.Tmem();
    const bool cr2 = u.CR(2), cr5 = u.CR(5), cr7 = u.CR(7);
    const bool mm = g.mm == 1, mp = g.mp == 1, done = g.done == 1, hldas = g.hldas == 1;
    // The inner terms, worked out once before any painting.
    const bool t1017 = T == 10 || T == 17;
    const bool t1118 = T == 11 || T == 18;
    const bool t41017 = T == 4 || t1017;
    const bool t51118 = T == 5 || t1118;
    const bool t1713 = T == 1 || T == 7 || T == 13;
    // x7 is CR7 with done clear, x2 is CR2 with hldas clear, and x0 is T0 with CR2 set and done
    // clear. Most gates below AND one of them with a step group.
    const bool x7 = cr7 && !done;
    const bool x2 = cr2 && !hldas;
    const bool x0 = T == 0 && cr2 && !done;
    DmaSections p(ctx, form);
    p.Bit(T == 0, {"Line6(2)"});
    p.Bit(T == 1, {"Line46(12)"});
    p.Bit(T == 4, {"Line100(1)", {"Line103", 6, 8}});
    p.Bit(T == 5, {"Line101(10)", "Line102(3)", "Line102(4)", "Line102(6)"});
    p.Bit(T == 7, {"Line46(14)"});
    p.Bit(T == 10, {"Line100(2)", {"Line103", 10, 12}, "Line104(2)"});
    p.Bit(T == 11, {"Line101(12)", {"Line102", 10, 12}, "Line104(4)"});
    p.Bit(T == 13, {"Line46(13)"});
    p.Bit(T == 17, {"Line100(3)", "Line103(9)", "Line104(3)", "Line104(8)"});
    p.Bit(T == 18, {"Line101(13)", "Line102(9)", "Line104(5)", "Line104(13)"});
    p.Bit(cr2, {"Line6(1)", "Line6(10)", "Line54(14)", "Line54(16)", "Line54(17)", "Shape4(12)"});
    p.Bit(cr5, {"Line6(121)", "Line6(123)"});
    p.Bit(cr7, {"Line6(6)", "Line42(6)"});
    p.Bit(mm, {"Line6(4)", "Line6(65)", "Line6(103)", "Line6(118)"});
    p.Bit(mp, {"Line6(21)", "Line6(64)", "Line6(104)", "Line6(119)"});
    // mm or mp lights the shared wires; the ANDs with x0 further down split this into mm, mp and
    // either.
    p.Bit(mm || mp, {"Line6(97)", "Line6(120)", "Line6(125)", "Line6(126)"});
    p.Bit(done, {"Line6(3)", "Line6(5)", {"Line42", 0, 2}, "Shape4(10)"});
    p.Bit(hldas, {"Line6(8)", "Line54(13)"});
    p.Bit(g.ldCNTkm == 1, {"Line54(15)"});
    p.Bit(t1017, {"Line104(0)", "Line104(20)"});
    p.Bit(t1118, {"Line104(1)", "Line104(21)"});
    p.Bit(t41017, {{"Line100", 4, 6}, "Shape100(1)"});
    p.Bit(t51118, {"Line101(5)", {"Line101", 7, 9}, "Line101(11)", "Shape100(2)"});
    p.Bit(t1713 || t51118, {"Line101(1)", "Line101(20)"});
    p.Bit(x0, {"Line6(0)",
               "Line6(24)",
               "Line6(30)",
               {"Line6", 60, 63},
               "Line6(100)",
               "Line6(111)",
               "Line6(117)",
               "Shape4(0)",
               "Shape4(6)",
               "Shape4(7)",
               "Shape4(15)"});
    p.Bit(x7, {"Line6(7)",
               "Line6(31)",
               "Line6(95)",
               "Line6(112)",
               {"Line54", 46, 48},
               "Shape4(1)",
               "Shape4(14)"});
    p.Bit(x2, {"Line6(11)",
               "Line6(32)",
               "Line6(96)",
               "Line6(113)",
               {"Line54", 49, 51},
               "Shape4(2)",
               "Shape4(8)"});
    p.Bit(g.C3km == 1, {"Line6(14)"});
    p.Bit(g.C2km == 1, {"Line6(47)"});
    p.Bit(g.C1km == 1, {"Line6(34)"});
    p.Bit(g.C0km == 1, {"Line6(44)"});
    p.Bit(mm && x0, {"Line6(13)", {"Line54", 0, 2}, "Line6(130)"});
    p.Bit(mp && x0, {"Line6(27)", "Line54(10)", "Line6(132)", "Line54(61)"});
    p.Bit((mm || mp) && x0, {"Line6(92)", "Line54(53)", "Line6(131)", "Line54(60)"});
    p.Bit(T == 17 && x7, {{"Line105", 3, 5}});
    p.Bit(t1017 && x7, {{"Line104", 10, 12}, "Line104(15)", "Shape4(4)"});
    p.Bit(T == 18 && x2, {{"Line105", 0, 2}});
    p.Bit(t1118 && x2, {"Line104(6)", "Line104(7)", "Line104(9)", "Line104(18)", "Shape4(3)"});
    p.Bit(t41017 && x7, {{"Line100", 7, 9}});
    p.Bit(t41017 && done, {{"Line100", 10, 12}});
    p.Bit(t51118 && x2, {{"Line101", 15, 17}});
    // The group of steps 1, 7, 13, 5, 11 and 18, taken with CR2 clear.
    p.Bit((t1713 || t51118) && !cr2, {{"Line101", 2, 4}});
    // r1 is T17 with CR5 clear, so s6 lights at T4 and T10 regardless of CR5, but at T17 only when
    // CR5 is 0. With CR5 set at T17, both r1 and s6 stay dark.
    const bool r1 = T == 17 && !cr5;
    p.Bit(r1, {"Line103(5)", "Line103(13)"});
    const bool s6 = T == 4 || T == 10 || r1;
    p.Bit(s6, {"Line103(4)", "Line103(14)"});
    p.Bit(s6 && x7, {{"Line103", 1, 3}});
    // r2 and s7 follow the same rule at T18, T5 and T11, and s7 is gated with x2 instead of x7.
    const bool r2 = T == 18 && !cr5;
    p.Bit(r2, {"Line102(8)", "Line102(13)"});
    const bool s7 = T == 5 || T == 11 || r2;
    p.Bit(s7, {"Line102(7)", "Line102(14)"});
    p.Bit(s7 && x2, {"Line102(1)", "Line102(2)", "Line102(55)"});
}

// Paints the master unit's signals page: the decoded steps, the CR bits and flags that gate them,
// and the read, write, address, word count and status signals taken from the signal record.
void Paint_DmaMasterUnitSignals(const PaintContext& ctx, FormState& form) {
    const DmaUnitRead u = ReadDmaUnit(ctx.snapshot, ctx.unit);
    const DmaSignals& g = u.sig;
    const int T = u.Tmem();
    const bool cr2 = u.CR(2), cr5 = u.CR(5), cr7 = u.CR(7);
    const bool done = g.done == 1, hldas = g.hldas == 1;
    const bool rddr = u.ff().RDDR == 1, wrdr = u.ff().WRDR == 1;
    DmaSections p(ctx, form);
    p.Bit(T == 0, {"Line54(13)"});
    p.Bit(T == 1, {"Line54(14)"});
    p.Bit(T == 2, {"Line55(1)"});
    p.Bit(T == 3,
          {"Line54(36)", "Line54(37)", "Line54(74)", "Line101(11)", "Line103(1)", "Shape4(24)"});
    p.Bit(T == 4, {"Line105(3)"});
    p.Bit(T == 7, {"Line54(47)"});
    p.Bit(T == 8, {"Line54(5)"});
    p.Bit(T == 9, {"Line54(2)", "Line54(6)", "Line54(7)", "Line101(1)", "Line107(3)", "Line107(5)",
                   "Shape4(1)", "Shape4(7)"});
    p.Bit(T == 10, {"Line105(4)"});
    p.Bit(T == 13, {"Line54(51)"});
    p.Bit(T == 14, {"Line54(78)"});
    p.Bit(T == 15, {"Line102(0)"});
    p.Bit(T == 16,
          {"Line101(0)", "Line103(0)", "Line103(3)", "Line103(6)", "Line107(0)", "Shape4(3)"});
    p.Bit(T == 17, {"Line105(6)"});
    p.Bit(T == 18, {"Line54(100)"});
    // h is CR2 set with hldas clear. It is shown alone, at T18, and with the a1 or a7 terms.
    const bool h = !hldas && cr2;
    p.Bit(h, {"Line54(8)", "Line54(111)"});
    // a1 is T1 with rddr clear and a7 is T7 with wrdr clear. Their OR gets shared wires and,
    // together with h, one more gate.
    const bool a1 = !rddr && T == 1;
    const bool a7 = !wrdr && T == 7;
    p.Bit(a1, {"Line54(49)", "Line54(110)"});
    p.Bit(a7, {"Line54(1)", "Line54(18)", "Line54(50)"});
    p.Bit(a1 || a7, {"Line54(53)", "Line54(54)", "Line54(70)"});
    p.Bit(T == 2 || T == 15, {{"Line102", 1, 3}});
    p.Bit(T == 8 || T == 14, {"Line55(11)", "Line55(20)"});
    p.Bit(T == 3 || T == 16, {"Line103(2)", "Line103(4)", "Line103(5)", "Shape103(0)"});
    // d groups steps 3, 9 and 16, and e groups steps 4, 10 and 17. d is gated with CR7 clear, and
    // e with done and CR7 set.
    const bool d = T == 3 || T == 9 || T == 16;
    p.Bit(d, {{"Line101", 2, 4}});
    p.Bit(g.write == 1, {"Line54(39)"});
    p.Bit(g.read == 1, {"Line54(4)"});
    p.Bit(g.decAR2 == 1, {"Line54(64)"});
    p.Bit(g.incAR2 == 1, {"Line54(79)"});
    p.Bit(g.decWCR == 1, {"Line54(38)"});
    p.Bit(g.decAR1 == 1, {"Line54(35)"});
    p.Bit(g.incAR1 == 1, {"Line54(30)"});
    p.Bit(g.stSR0 == 1, {"Line54(67)", "Line54(17)", "Line54(19)", "Shape4(4)"});
    p.Bit(g.stFFintr == 1, {"Line54(60)"});
    p.Bit(done, {"Line54(92)", "Line54(16)"});
    p.Bit(u.CR(1), {"Line54(62)"});
    p.Bit(cr2, {"Line54(9)", "Line54(11)", "Line54(85)", "Line54(106)"});
    p.Bit(cr5, {"Line54(33)"});
    p.Bit(u.CR(6), {"Line42(3)", "Line42(7)", "Line54(0)", "Line54(3)", "Line54(40)", "Line54(72)",
                    "Line54(81)", "Shape4(6)", "Shape4(12)"});
    p.Bit(cr7, {"Line54(46)", "Line54(95)", "Line54(96)", "Shape4(0)"});
    p.Bit(wrdr, {"Line54(48)"});
    p.Bit(rddr, {"Line54(15)"});
    p.Bit(g.clhold == 1, {"Line54(41)"});
    p.Bit(g.sthold == 1, {"Line54(55)"});
    p.Bit(hldas,
          {"Line42(0)", "Line42(9)", "Line54(10)", "Line54(105)", "Shape4(2)", "Line54(12)"});
    const bool e = T == 4 || T == 10 || T == 17;
    p.Bit(e, {"Line105(1)", "Line105(2)", "Line101(13)"});
    // f16 is T16 with CR5 set. ORed with T9 it lights the Line107 group, so at T16 with CR5 clear
    // that group stays dark.
    const bool f16 = T == 16 && cr5;
    p.Bit(f16, {"Line107(1)", "Line107(2)", "Line107(4)"});
    p.Bit(T == 9 || f16, {{"Line107", 6, 8}, "Shape107(0)"});
    p.Bit(T == 13 && cr2, {{"Line54", 86, 88}});
    p.Bit(T == 18 && h, {"Line100(0)", "Line100(1)", "Line100(3)"});
    p.Bit(e && done && cr7, {{"Line101", 8, 10}});
    p.Bit(d && !cr7, {"Line101(5)", "Line101(20)"});
    p.Bit((a1 || a7) && h, {"Line54(71)", "Line54(112)"});
}

}  // namespace drimo
