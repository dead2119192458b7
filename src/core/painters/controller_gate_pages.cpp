/*
 * Describes four gate-level pages of the peripheral controllers as constant data, then lays them
 * out and paints them. Two pages show the step counters and decoders of KonPer and KonCPU; the
 * other two show their operating-unit signals. Each page lists nets (a name, a test on the
 * selected unit and form controls), rails, auxiliary gates, gates, groups and an optional counter
 * header. BuildPlan turns a page's raw control names into a plan per net (trunk lines, taps, dots,
 * heads), inventing names for controls the tables lack, and GateNetControlPlan caches that plan
 * per form. PaintGatePage colours every control of a net with the pen its test chooses for the
 * selected unit, and GateNetPageControls lists the same controls.
 */
#include "core/painters/controller_gate_pages.h"

#include <initializer_list>
#include <map>

#include "core/model/machine.h"

namespace drimo {

namespace {

using SV = std::string_view;
using U = KpUnitView;

// ---- the controls of each net ----
constexpr SV kP_T0[] = {"Line42(0)",  "Line42(3)", "Line54(0)", "Line54(60)",
                        "Line54(69)", "Shape4(5)", "Shape4(9)", "Shape4(12)"};
// Each of these arrays holds one net's controls. BuildPlan sorts them by prefix: Shape names are
// dots, Label names are heads, and everything else is a line, used for the trunk first and then
// for taps.
constexpr SV kP_T1[] = {"Line54(5)", "Line54(7)"};
constexpr SV kP_T3[] = {"Line54(1)", "Line54(51)"};
constexpr SV kP_T4[] = {"Line42(1)", "Line42(4)", "Line54(21)", "Line54(26)",
                        "Line55(0)", "Shape4(2)", "Shape4(13)", "Shape4(14)"};
constexpr SV kP_T5[] = {"Line42(2)", "Line42(5)", "Line54(19)", "Line54(56)",
                        "Line55(6)", "Shape4(4)", "Shape4(15)", "Shape4(16)"};
constexpr SV kP_T6[] = {"Line54(11)", "Line55(5)"};
constexpr SV kP_CR2[] = {"Line54(4)",  "Line54(14)", "Line54(16)", "Line54(20)", "Line54(22)",
                         "Line54(23)", "Line54(24)", "Line54(28)", "Line54(32)", "Line54(53)",
                         "Line54(54)", "Line54(55)", "Line54(59)", "Line54(61)", "Line54(65)",
                         "Shape4(0)",  "Shape4(1)",  "Shape4(3)",  "Shape4(6)",  "Shape4(7)",
                         "Shape4(8)",  "Shape4(10)", "Shape4(11)", "Shape4(17)"};
constexpr SV kP_RDDR[] = {"Line54(8)", "Line54(25)", "Line54(42)", "Line54(62)"};
constexpr SV kP_WRDR[] = {"Line54(15)", "Line54(40)", "Line54(49)", "Line54(66)"};
constexpr SV kP_CR0[] = {"Line54(58)", "Line54(70)", "Line55(1)", "Line55(4)"};
constexpr SV kP_CR1[] = {"Line54(12)", "Line55(2)", "Line55(3)"};
constexpr SV kP_ldDR[] = {"Line54(2)"};
constexpr SV kP_DRAUXin[] = {"Line54(17)"};
constexpr SV kP_stRDDR[] = {"Line54(45)"};
constexpr SV kP_clRDDR[] = {"Line54(29)"};
constexpr SV kP_clWRDR[] = {"Line54(46)"};
constexpr SV kP_stintr[] = {"Line54(38)"};
constexpr SV kP_stSR0[] = {"Line54(41)"};
constexpr SV kP_t19[] = {"Line54(43)"};
constexpr SV kP_t20[] = {"Line54(3)", "Line54(30)", "Line54(35)"};
constexpr SV kP_t21[] = {"Line54(10)", "Line54(36)", "Line54(37)"};
constexpr SV kP_t22[] = {"Line54(6)", "Line54(71)", "Line54(72)", "Line54(73)"};
constexpr SV kP_t23[] = {"Line54(27)", "Line54(31)", "Line54(47)"};
constexpr SV kP_t24[] = {"Line54(34)", "Line54(39)", "Line54(64)",
                         "Line54(74)", "Line54(75)", "Line54(76)"};
// The kB_ arrays feed page v3_1851, kQ_ feed v3_184, kC_ feed v3_185, and kP_ feed v3_1841, as
// kPages pairs them.
constexpr SV kB_T0[] = {"Line54(0)", "Line54(64)"};
constexpr SV kB_T1[] = {"Line42(0)", "Line42(1)",  "Line42(2)",  "Line42(3)", "Line54(3)",
                        "Line54(5)", "Line54(23)", "Line54(61)", "Shape4(0)", "Shape4(5)",
                        "Shape4(8)", "Shape4(10)", "Shape4(13)", "Shape4(19)"};
constexpr SV kB_T2[] = {"Line42(4)",  "Line42(5)",  "Line42(6)",  "Line54(1)",
                        "Line54(7)",  "Line54(22)", "Line54(62)", "Shape4(1)",
                        "Shape4(12)", "Shape4(15)", "Shape4(17)", "Shape4(21)"};
constexpr SV kB_T3[] = {"Line54(19)", "Line54(21)", "Line54(33)", "Line55(0)",
                        "Shape4(6)",  "Shape4(14)", "Shape4(20)"};
constexpr SV kB_rds[] = {"Line54(8)",  "Line54(16)", "Line54(24)", "Line54(27)",
                         "Line54(29)", "Line54(31)", "Line54(32)", "Line54(58)",
                         "Shape4(7)",  "Shape4(9)",  "Shape4(11)"};
constexpr SV kB_wrs[] = {"Line54(4)",  "Line54(40)", "Line54(41)", "Line54(44)", "Line54(46)",
                         "Line54(47)", "Line54(57)", "Shape4(16)", "Shape4(18)"};
constexpr SV kB_intas[] = {"Line54(17)", "Line54(25)", "Line54(34)", "Line54(56)"};
constexpr SV kB_selCR[] = {"Line55(1)", "Line55(5)"};
constexpr SV kB_selSR[] = {"Line55(2)"};
constexpr SV kB_selDR[] = {"Line54(6)", "Line54(9)", "Line54(10)",
                           "Line55(3)", "Line55(6)", "Shape4(2)"};
constexpr SV kB_selIER[] = {"Line55(4)", "Line55(7)"};
constexpr SV kB_t1ier[] = {"Line54(30)"};
constexpr SV kB_t3intas[] = {"Line54(35)", "Line54(36)", "Line54(37)",
                             "Line54(49)", "Line54(50)", "Line54(51)"};
constexpr SV kB_stWRDR[] = {"Line54(11)", "Line54(18)", "Line54(20)", "Shape4(3)"};
constexpr SV kB_stRDDR[] = {"Line54(12)", "Line54(14)", "Line54(15)", "Shape4(4)"};
constexpr SV kB_clSR0[] = {"Line54(13)"};
constexpr SV kB_fcbus[] = {"Line54(48)"};
constexpr SV kB_OEfcbus[] = {"Line54(60)"};
constexpr SV kB_t2wrs[] = {"Line54(52)", "Line54(53)", "Line54(54)"};
constexpr SV kB_t1rds[] = {"Line54(55)"};
constexpr SV kB_any[] = {"Line54(59)", "Line54(65)", "Line54(66)"};
constexpr SV kB_t0any[] = {"Line54(67)", "Line54(68)", "Line54(69)"};
constexpr SV kB_CRout[] = {"Line54(43)"};
constexpr SV kB_SRout[] = {"Line54(26)"};
constexpr SV kB_DRout[] = {"Line54(28)"};
constexpr SV kB_IERout[] = {"Line54(38)"};
constexpr SV kB_CRin[] = {"Line54(39)"};
constexpr SV kB_DRin[] = {"Line54(42)"};
constexpr SV kB_IERin[] = {"Line54(45)"};
constexpr SV kB_clintr[] = {"Line54(2)"};
// A rail that enters the block of the operating-unit signals ends in a head there (the last of
// its labels); T2, T7, the device's answers and the two ORs of steps stay on this page.
constexpr SV kQ_T0[] = {"Line54(28)", "Line54(37)", "Line54(44)", "Line54(51)", "Label24(7)"};
constexpr SV kQ_T1[] = {"Line36(4)", "Line54(2)", "Line54(42)", "Label24(8)"};
constexpr SV kQ_T2[] = {"Line36(5)", "Line54(0)", "Line54(18)"};
constexpr SV kQ_T3[] = {"Line36(11)", "Line54(5)", "Line54(72)", "Label24(9)"};
constexpr SV kQ_T4[] = {"Line36(6)", "Line54(1)", "Line54(26)", "Line54(54)", "Label24(10)"};
constexpr SV kQ_T5[] = {"Line36(7)", "Line54(8)", "Line54(47)", "Label24(11)"};
constexpr SV kQ_T6[] = {"Line36(8)", "Line54(14)", "Line54(48)", "Label24(12)"};
constexpr SV kQ_T7[] = {"Line36(9)", "Line54(27)", "Line54(49)", "Line54(60)"};
constexpr SV kQ_or136[] = {"Line54(73)"};
constexpr SV kQ_CR2[] = {"Line54(7)",  "Line54(9)",  "Line54(11)", "Line54(19)", "Line54(29)",
                         "Line54(30)", "Line54(31)", "Line54(32)", "Line54(53)", "Line54(57)",
                         "Line54(62)", "Line54(71)", "Line36(10)", "Line42(0)",  "Line42(1)",
                         "Line47(0)",  "Line47(3)",  "Shape4(1)",  "Shape4(2)",  "Shape4(3)",
                         "Shape4(4)",  "Shape4(5)",  "Shape4(6)",  "Shape4(7)",  "Label24(3)",
                         "Label24(14)"};
constexpr SV kQ_CR0[] = {"Line54(39)", "Line54(46)", "Line54(55)",
                         "Line55(1)",  "Label24(0)", "Label24(13)"};
// CR1 only passes through the page on its way to the block: its one head is where it enters it;
// the plan adds the one under its name.
constexpr SV kQ_CR1[] = {"Line54(45)", "Label24(1)"};
constexpr SV kQ_RDDR[] = {"Line54(56)", "Line55(0)", "Label24(4)", "Label24(15)"};
constexpr SV kQ_WRDR[] = {"Line54(15)", "Line54(41)", "Label24(2)", "Label24(16)"};
constexpr SV kQ_rdone[] = {"Line54(4)", "Label24(5)"};
constexpr SV kQ_wdone[] = {"Line54(38)", "Line54(61)", "Label24(6)"};
constexpr SV kQ_t20[] = {"Line54(34)", "Line54(35)", "Line54(36)"};
constexpr SV kQ_t21[] = {"Line54(33)"};
constexpr SV kQ_bv2[] = {"Line37(0)", "Line37(1)", "Line37(2)", "Line37(3)", "Line37(4)",
                         "Line37(5)", "Line37(6)", "Line37(7)", "Shape4(8)"};
constexpr SV kQ_bv0[] = {"Line36(0)", "Line36(1)", "Line36(2)", "Line36(3)"};
constexpr SV kQ_t24[] = {"Line54(70)"};
constexpr SV kQ_inc[] = {"Line46(1)", "Line46(2)", "Line54(16)"};
constexpr SV kQ_ld[] = {"Line47(1)", "Line47(2)", "Line47(4)"};
constexpr SV kQ_c0[] = {"Line52"};
constexpr SV kQ_c1[] = {"Line2(0)"};
constexpr SV kQ_c2[] = {"Line53"};
constexpr SV kQ_or17[] = {"Line54(50)"};
constexpr SV kQ_t31[] = {"Line54(63)", "Line54(64)", "Line54(65)"};
constexpr SV kQ_t32[] = {"Line54(52)"};
constexpr SV kQ_t33[] = {"Line54(58)", "Line54(66)", "Line54(67)"};
constexpr SV kQ_t34[] = {"Line54(59)", "Line54(68)", "Line54(69)"};
constexpr SV kQ_t35[] = {"Line54(12)", "Line54(13)", "Line54(43)"};
constexpr SV kQ_t36[] = {"Line54(10)"};
constexpr SV kQ_t37[] = {"Line54(20)", "Line54(21)", "Line54(22)"};
constexpr SV kQ_t38[] = {"Line54(23)", "Line54(24)", "Line54(25)"};
constexpr SV kC_rds[] = {"Line54(8)", "Line54(42)", "Line55(1)", "Label24(0)", "Label24(8)"};
constexpr SV kC_wrs[] = {"Line46(0)",  "Line54(2)", "Line54(14)", "Line54(29)",
                         "Line54(44)", "Shape4(6)", "Label24(1)", "Label24(9)"};
// selIER only passes through the page on its way to the block: its one head is where it enters
// it; the plan adds the one under its name.
constexpr SV kC_selIER[] = {"Line54(41)", "Label24(2)"};
constexpr SV kC_intas[] = {"Line46(2)",  "Line54(4)",  "Line54(17)", "Line54(31)",
                           "Shape4(11)", "Label24(3)", "Label24(10)"};
constexpr SV kC_T0[] = {"Line42",     "Line54(0)",  "Line54(6)", "Line54(13)", "Line54(27)",
                        "Line54(28)", "Line54(37)", "Shape4(0)", "Shape4(1)",  "Shape4(5)",
                        "Shape4(7)",  "Shape4(8)",  "Label24(4)"};
constexpr SV kC_T1[] = {"Line54(5)", "Line54(9)", "Line54(38)", "Shape4(3)", "Label24(5)"};
constexpr SV kC_T2[] = {"Line54(1)", "Line54(15)", "Line54(39)", "Shape4(2)", "Label24(6)"};
constexpr SV kC_T3[] = {"Line54(19)", "Line55(0)", "Line55(2)", "Shape4(4)", "Label24(7)"};
constexpr SV kC_t0wrs[] = {"Line54(3)", "Line54(11)", "Line54(12)", "Line54(33)"};
constexpr SV kC_t0intas[] = {"Line54(7)", "Line54(18)", "Line54(40)"};
constexpr SV kC_bv1[] = {"Line37(0)", "Line37(1)", "Line37(2)", "Line37(3)"};
constexpr SV kC_bv0[] = {"Line36(0)",  "Line36(1)",  "Line36(2)", "Line36(3)",
                         "Line54(34)", "Line54(36)", "Shape4(9)"};
constexpr SV kC_inc[] = {"Line46(1)", "Line54(16)", "Line54(43)"};
constexpr SV kC_ld[] = {"Line47(0)", "Line47(1)", "Line47(2)"};
constexpr SV kC_t1nrds[] = {"Line54(10)"};
constexpr SV kC_t2nwrs[] = {"Line54(20)", "Line54(21)", "Line54(22)"};
constexpr SV kC_t3nintas[] = {"Line54(23)", "Line54(24)", "Line54(25)"};
constexpr SV kC_c0[] = {"Line52"};
constexpr SV kC_c1[] = {"Line53"};

// ---- conditions ----
// KonPer reads its step from the copy the pass takes (Tper), KonCPU likewise (Tbus); the counter
// outputs show the counters themselves.
constexpr bool Tper(const U& u, int k) {
    return u.sig.q.CNTkp == k;
}
constexpr bool Tbus(const U& u, int k) {
    return u.sig.q.CNTkc == k;
}
// A register select as KonCPU reads it: in its steps 1 and 2 as the step took it, for its
// outputs keep that until the controller's next clock though the address may have gone; in the
// other steps, which read none, as the bus gives it.
template <std::uint8_t KpSignals::*live, std::uint8_t KpSignals::*taken>
bool CuSelect(const U& u) {
    // In step 1 or 2 the copy held by the step is used; in any other step the live bus value is
    // used. For example, in step 1 with selDR 0 on the bus but stepSelDR 1, selDR reads as set.
    return (Tbus(u, 1) || Tbus(u, 2) ? u.sig.*taken : u.sig.*live) == 1;
}
// Each of these helpers tests a single signal, and the signal counts only when it is exactly 1.
bool CR0(const U& u) {
    return u.sig.CR0 == 1;
}
bool CR1(const U& u) {
    return u.sig.CR1 == 1;
}
bool CR2(const U& u) {
    return u.sig.CR2 == 1;
}
bool RDDR(const U& u) {
    return u.sig.q.RDDR == 1;
}
bool WRDR(const U& u) {
    return u.sig.q.WRDR == 1;
}
// The two done flags come from the device's signals, not from the controller's.
bool Rdone(const U& u) {
    return u.dev.reqrd_done == 1;
}
bool Wdone(const U& u) {
    return u.dev.reqwr_done == 1;
}
bool Rds(const U& u) {
    return u.sig.q.rds == 1;
}
bool Wrs(const U& u) {
    return u.sig.q.wrs == 1;
}
bool Intas(const U& u) {
    return u.sig.intas == 1;
}

// Tp, Tb and Sig wrap the helpers into the one-argument form a GateNet test takes, so a net entry
// can name a step or a signal without writing a lambda.
template <int k>
bool Tp(const U& u) {
    return Tper(u, k);
}
template <int k>
bool Tb(const U& u) {
    return Tbus(u, k);
}
template <std::uint8_t KpSignals::*field>
bool Sig(const U& u) {
    return u.sig.*field == 1;
}

// ---- 1841: KonPer's operating-unit signals ----
enum P : int {
    // Each enumerator must equal the position of its net in k1841Nets. Gates, rails and groups
    // refer to nets by these ints, while BuildPlan and PaintGatePage index nets by position.
    pT0,
    pT1,
    pT3,
    pT4,
    pT5,
    pT6,
    pCR2,
    pRDDR,
    pWRDR,
    pCR0,
    pCR1,
    pldDR,
    pDRAUXin,
    pstRDDR,
    pclRDDR,
    pclWRDR,
    pstintr,
    pstSR0,
    pt19,
    pt20,
    pt21,
    pt22,
    pt23,
    pt24
};

// Named nets carry a signal's name. Nets with an empty name are outputs of AND terms, and their
// tests restate the inputs of the matching gates in k1841Gates.
constexpr GateNet k1841Nets[] = {
    {"T0", Tp<0>, kP_T0},
    {"T1|reqrd", Tp<1>, kP_T1},
    {"T3|ldDRAUX", Tp<3>, kP_T3},
    {"T4", Tp<4>, kP_T4},
    {"T5", Tp<5>, kP_T5},
    {"T6|reqwr", Tp<6>, kP_T6},
    {"CR2", CR2, kP_CR2},
    {"RDDR", RDDR, kP_RDDR},
    {"WRDR", WRDR, kP_WRDR},
    {"CR0", CR0, kP_CR0},
    {"CR1", CR1, kP_CR1},
    {"ldDR", Sig<&KpSignals::DRain>, kP_ldDR},
    {"DRAUXin", Sig<&KpSignals::ADRin>, kP_DRAUXin},
    {"stRDDRper", Sig<&KpSignals::stRDDRkp>, kP_stRDDR},
    {"clRDDRper", Sig<&KpSignals::clRDDR>, kP_clRDDR},
    {"clWRDRper", Sig<&KpSignals::clWRDR>, kP_clWRDR},
    {"stintr", Sig<&KpSignals::stFFintr>, kP_stintr},
    {"stSR0", Sig<&KpSignals::stSR0>, kP_stSR0},
    {"", [](const U& u) { return CR1(u) && !CR0(u) && CR2(u) && Tper(u, 0); }, kP_t19},
    {"", [](const U& u) { return RDDR(u) && CR1(u) && CR2(u) && Tper(u, 4); }, kP_t20},
    {"", [](const U& u) { return WRDR(u) && CR1(u) && CR2(u) && Tper(u, 5); }, kP_t21},
    {"", [](const U& u) { return !CR0(u) && CR2(u) && Tper(u, 0); }, kP_t22},
    {"", [](const U& u) { return RDDR(u) && CR2(u) && Tper(u, 4); }, kP_t23},
    {"", [](const U& u) { return WRDR(u) && CR2(u) && Tper(u, 5); }, kP_t24},
};

// Copies the inputs into the gate's array in order, counting them in inputs. The group -1 that
// And, Or and Pass default to keeps the gate out of every group.
constexpr GateNetGate G(GateKind kind, int out, int group, std::initializer_list<GateNetInput> in) {
    GateNetGate g;
    g.kind = kind;
    g.out = out;
    g.group = group;
    for (const GateNetInput& i : in) g.in[static_cast<std::size_t>(g.inputs++)] = i;
    return g;
}
constexpr GateNetGate And(int out, std::initializer_list<GateNetInput> in, int group = -1) {
    return G(GateKind::And, out, group, in);
}
constexpr GateNetGate Or(int out, std::initializer_list<GateNetInput> in, int group = -1) {
    return G(GateKind::Or, out, group, in);
}
// A Pass gate draws a rail straight through as its own output, with a single non-inverted input
// from that rail.
constexpr GateNetGate Pass(int rail, int group = -1) {
    return G(GateKind::Pass, rail, group, {{rail, false}});
}
// An input marked true is taken inverted; for example, N(pCR0) in the t22 gate matches the test
// !CR0(u).
constexpr GateNetInput N(int net) {
    return {net, true};
}

// This page has no counter header, so BuildPlan counts no decoder steps here, and every rail is
// checked for a head at the top.
constexpr int k1841Rails[] = {pT0, pT1, pT3, pT4, pT5, pT6, pCR0, pCR1, pCR2, pRDDR, pWRDR};
// Groups: 0 clWRDRper, 1 stintr, 2 stSR0.
constexpr GateNetGroup k1841Groups[] = {{pclWRDR}, {pstintr}, {pstSR0}};
// pt22 and pt24 each appear in two groups, so each gets two output wires. For t22, trunkPieces is
// max(1, 2) = 2; with no group taps, all four of its lines become trunk.
constexpr GateNetGate k1841Gates[] = {
    Pass(pT1),
    Pass(pT3),
    Pass(pT6),
    And(pldDR, {{pRDDR}, {pCR2}, {pT4}}),
    And(pclRDDR, {{pRDDR}, {pCR2}, {pT4}}),
    And(pDRAUXin, {{pWRDR}, {pCR2}, {pT5}}),
    And(pstRDDR, {{pCR0}, {pCR2}, {pT0}}),
    And(pt22, {N(pCR0), {pCR2}, {pT0}}, 0),
    And(pt24, {{pWRDR}, {pCR2}, {pT5}}, 0),
    And(pt19, {{pCR1}, N(pCR0), {pCR2}, {pT0}}, 1),
    And(pt20, {{pRDDR}, {pCR1}, {pCR2}, {pT4}}, 1),
    And(pt21, {{pWRDR}, {pCR1}, {pCR2}, {pT5}}, 1),
    And(pt22, {N(pCR0), {pCR2}, {pT0}}, 2),
    And(pt23, {{pRDDR}, {pCR2}, {pT4}}, 2),
    And(pt24, {{pWRDR}, {pCR2}, {pT5}}, 2),
};

// ---- 1851: KonCPU's operating-unit signals ----
enum B : int {
    bT0,
    bT1,
    bT2,
    bT3,
    brds,
    bwrs,
    bintas,
    bselCR,
    bselSR,
    bselDR,
    bselIER,
    bt1ier,
    bt3intas,
    bstWRDR,
    bstRDDR,
    bclSR0,
    bfcbus,
    bOEfcbus,
    bt2wrs,
    bt1rds,
    bany,
    bt0any,
    bCRout,
    bSRout,
    bDRout,
    bIERout,
    bCRin,
    bDRin,
    bIERin,
    bclintr
};

// An OR of the three access kinds. It is also drawn as the aux gate in k1851Aux, whose output is
// therefore laid out like a rail.
bool AnyAccess(const U& u) {
    return Rds(u) || Wrs(u) || Intas(u);
}

constexpr GateNet k1851Nets[] = {
    {"T0", Tb<0>, kB_T0},
    {"T1", Tb<1>, kB_T1},
    {"T2", Tb<2>, kB_T2},
    {"T3", Tb<3>, kB_T3},
    {"rds", Rds, kB_rds},
    {"wrs", Wrs, kB_wrs},
    {"intas", Intas, kB_intas},
    {"selCR", CuSelect<&KpSignals::selCR, &KpSignals::stepSelCR>, kB_selCR},
    {"selSR", CuSelect<&KpSignals::selSR, &KpSignals::stepSelSR>, kB_selSR},
    {"selDR", CuSelect<&KpSignals::selDR, &KpSignals::stepSelDR>, kB_selDR},
    {"selIER", CuSelect<&KpSignals::selIER, &KpSignals::stepSelIER>, kB_selIER},
    {"", [](const U& u) { return Tbus(u, 1) && Rds(u) && u.sig.stepSelIER == 1; }, kB_t1ier},
    {"", [](const U& u) { return Tbus(u, 3) && Intas(u); }, kB_t3intas},
    {"stWRDRbus", Sig<&KpSignals::stWRDR>, kB_stWRDR},
    {"stRDDRbus", Sig<&KpSignals::stRDDRkc>, kB_stRDDR},
    {"clSR0bus", Sig<&KpSignals::clSR0kc>, kB_clSR0},
    {"fcbus", Sig<&KpSignals::fcbus>, kB_fcbus},
    {"OEfcbus", Sig<&KpSignals::OEfcbus>, kB_OEfcbus},
    {"", [](const U& u) { return Tbus(u, 2) && Wrs(u); }, kB_t2wrs},
    {"", [](const U& u) { return Tbus(u, 1) && Rds(u); }, kB_t1rds},
    {"", AnyAccess, kB_any},
    {"", [](const U& u) { return Tbus(u, 0) && AnyAccess(u); }, kB_t0any},
    {"CRout", Sig<&KpSignals::CRout>, kB_CRout},
    {"SRout", Sig<&KpSignals::SRout>, kB_SRout},
    {"DRout", Sig<&KpSignals::DRout>, kB_DRout},
    {"IERout", Sig<&KpSignals::IERout>, kB_IERout},
    {"CRin", Sig<&KpSignals::CRin>, kB_CRin},
    {"DRin", Sig<&KpSignals::DRin>, kB_DRin},
    {"IERin", Sig<&KpSignals::IERin>, kB_IERin},
    {"clintr", Sig<&KpSignals::clFFintr>, kB_clintr},
};

// A 1851 page has no counter, so none of these rails is treated as a decoder step.
constexpr int k1851Rails[] = {bT0,    bT1,    bT2,    bT3,    brds,   bwrs,
                              bintas, bselCR, bselSR, bselDR, bselIER};
// IsAuxOutput gives bany a trunk plus one tap per use. Its only use is the bt0any input; with no
// block inputs on this page, max(0, 1 - 1) = 0 dots.
constexpr GateNetGate k1851Aux[] = {Or(bany, {{brds}, {bwrs}, {bintas}})};
// Groups: 0 IERout, 1 clSR0bus, 2 fcbus, 3 OEfcbus.
constexpr GateNetGroup k1851Groups[] = {{bIERout}, {bclSR0}, {bfcbus}, {bOEfcbus}};
// stRDDR and stWRDR are each drawn twice, once outside any group and once in group 1, so each gets
// two output wires.
constexpr GateNetGate k1851Gates[] = {
    And(bCRout, {{bT1}, {brds}, {bselCR}}),
    And(bSRout, {{bT1}, {brds}, {bselSR}}),
    And(bDRout, {{bT1}, {brds}, {bselDR}}),
    And(bt1ier, {{bT1}, {brds}, {bselIER}}, 0),
    And(bt3intas, {{bT3}, {bintas}}, 0),
    And(bCRin, {{bT2}, {bwrs}, {bselCR}}),
    And(bDRin, {{bT2}, {bwrs}, {bselDR}}),
    And(bIERin, {{bT2}, {bwrs}, {bselIER}}),
    And(bstRDDR, {{bT1}, N(brds), {bselDR}}),
    And(bstWRDR, {{bT2}, N(bwrs), {bselDR}}),
    And(bstRDDR, {{bT1}, N(brds), {bselDR}}, 1),
    And(bstWRDR, {{bT2}, N(bwrs), {bselDR}}, 1),
    And(bclintr, {{bT3}, N(bintas)}),
    And(bt1rds, {{bT1}, {brds}}, 2),
    And(bt2wrs, {{bT2}, {bwrs}}, 2),
    And(bt3intas, {{bT3}, {bintas}}, 2),
    And(bt0any, {{bT0}, {bany}}, 3),
    Pass(bT1, 3),
    Pass(bT2, 3),
    Pass(bT3, 3),
};

// ---- 184: KonPer's counter, decoder and own signals ----
enum Q : int {
    qT0,
    qT1,
    qT2,
    qT3,
    qT4,
    qT5,
    qT6,
    qT7,
    qor136,
    qCR2,
    qCR0,
    qCR1,
    qRDDR,
    qWRDR,
    qrdone,
    qwdone,
    qt20,
    qt21,
    qbv2,
    qbv0,
    qt24,
    qinc,
    qld,
    qc0,
    qc1,
    qc2,
    qor17,
    qt31,
    qt32,
    qt33,
    qt34,
    qt35,
    qt36,
    qt37,
    qt38
};

// Reads one bit of the counter st.CNTkp itself, not the copy Tper reads. For example, CNTkp 5
// lights c0 and c2 and leaves c1 dark.
bool CounterBit(const U& u, int bit) {
    return ((u.st.CNTkp >> bit) & 1) != 0;
}

// The order matches the Q enumerators. or17 and t31 light in any step from 1 to 7, that is, every
// step except 0.
constexpr GateNet k184Nets[] = {
    {"T0", Tp<0>, kQ_T0},
    {"T1", Tp<1>, kQ_T1},
    {"T2", Tp<2>, kQ_T2},
    {"T3", Tp<3>, kQ_T3},
    {"T4", Tp<4>, kQ_T4},
    {"T5", Tp<5>, kQ_T5},
    {"T6", Tp<6>, kQ_T6},
    {"T7", Tp<7>, kQ_T7},
    {"", [](const U& u) { return Tper(u, 1) || Tper(u, 3) || Tper(u, 6); }, kQ_or136},
    {"CR2", CR2, kQ_CR2},
    {"CR0", CR0, kQ_CR0},
    {"CR1", CR1, kQ_CR1},
    {"RDDR", RDDR, kQ_RDDR},
    {"WRDR", WRDR, kQ_WRDR},
    {"reqrd_done", Rdone, kQ_rdone},
    {"reqwr_done", Wdone, kQ_wdone},
    {"", [](const U& u) { return CR2(u) && !CR0(u) && Tper(u, 0); }, kQ_t20},
    {"", [](const U& u) { return CR2(u) && Wdone(u) && Tper(u, 7); }, kQ_t21},
    {"bv2", Sig<&KpSignals::C2kp>, kQ_bv2},
    {"bv0", Sig<&KpSignals::C0kp>, kQ_bv0},
    {"", [](const U& u) { return RDDR(u) && CR2(u) && Tper(u, 4); }, kQ_t24},
    {"incCNT", Sig<&KpSignals::incCNTkp>, kQ_inc},
    {"ldCNT", Sig<&KpSignals::ldCNTkp>, kQ_ld},
    {"", [](const U& u) { return CounterBit(u, 0); }, kQ_c0},
    {"", [](const U& u) { return CounterBit(u, 1); }, kQ_c1},
    {"", [](const U& u) { return CounterBit(u, 2); }, kQ_c2},
    {"", [](const U& u) { return u.sig.q.CNTkp >= 1 && u.sig.q.CNTkp <= 7; }, kQ_or17},
    {"", [](const U& u) { return !CR2(u) && u.sig.q.CNTkp >= 1 && u.sig.q.CNTkp <= 7; }, kQ_t31},
    {"", [](const U& u) { return !CR0(u) && CR2(u) && Tper(u, 0); }, kQ_t32},
    {"", [](const U& u) { return RDDR(u) && CR2(u) && Tper(u, 4); }, kQ_t33},
    {"", [](const U& u) { return Wdone(u) && CR2(u) && Tper(u, 7); }, kQ_t34},
    {"", [](const U& u) { return CR0(u) && CR2(u) && Tper(u, 0); }, kQ_t35},
    {"", [](const U& u) { return Rdone(u) && CR2(u) && Tper(u, 2); }, kQ_t36},
    {"", [](const U& u) { return WRDR(u) && CR2(u) && Tper(u, 5); }, kQ_t37},
    {"", [](const U& u) { return CR2(u) && (Tper(u, 1) || Tper(u, 3) || Tper(u, 6)); }, kQ_t38},
};

// With a 3-bit counter, the first 2^3 = 8 rails are the decoder's steps qT0 to qT7. Only the rails
// after them, CR0 onward, are checked for heads at the top.
constexpr int k184Rails[] = {qT0,  qT1,  qT2,  qT3,   qT4,   qT5,    qT6,   qT7,
                             qCR0, qCR1, qCR2, qRDDR, qWRDR, qrdone, qwdone};
// or136 and or17 feed other gates, so their outputs are drawn like rails, with one tap per use.
constexpr GateNetGate k184Aux[] = {
    Or(qor136, {{qT1}, {qT3}, {qT6}}),
    Or(qor17, {{qT1}, {qT2}, {qT3}, {qT4}, {qT5}, {qT6}, {qT7}}),
};
// Groups: 0 bv2, 1 bv0 (with bv2), 2 ldCNT, 3 incCNT.
constexpr GateNetGroup k184Groups[] = {{qbv2}, {qbv0, 0}, {qld}, {qinc}};
// Group 1 is built from group 0, so bv2, the output of group 0, gets one extra tap and dot in
// BuildPlan for that branch.
constexpr GateNetGate k184Gates[] = {
    And(qt20, {{qCR2}, N(qCR0), {qT0}}, 0),  And(qt21, {{qCR2}, {qwdone}, {qT7}}, 0),
    And(qt24, {{qRDDR}, {qCR2}, {qT4}}, 1),  And(qt31, {N(qCR2), {qor17}}, 2),
    And(qt32, {N(qCR0), {qCR2}, {qT0}}, 2),  And(qt33, {{qRDDR}, {qCR2}, {qT4}}, 2),
    And(qt34, {{qwdone}, {qCR2}, {qT7}}, 2), And(qt35, {{qCR0}, {qCR2}, {qT0}}, 3),
    And(qt36, {{qrdone}, {qCR2}, {qT2}}, 3), And(qt37, {{qWRDR}, {qCR2}, {qT5}}, 3),
    And(qt38, {{qCR2}, {qor136}}, 3),
};
// The nets of the counter's output bits, lowest bit first.
constexpr int k184CounterOut[] = {qc0, qc1, qc2};
// ld, inc, then the load values 2, 1 (fixed 0, no net) and 0.
constexpr int k184CounterIn[] = {qld, qinc, qbv2, -1, qbv0};
// The load inputs by the lines they take, so the 0 tied to bv1 does not read "1—0".
constexpr SV k184CounterPins[] = {"ld", "inc", "bv2", "bv1", "bv0"};
// These controls are painted active or inactive on every pass, whatever state the unit is in.
constexpr SV k184Red[] = {"Line44(8)", "Line78"};
constexpr SV k184Blue[] = {"Line2(1)"};
// What window 1841 takes: the steps that make its signals, CR0 to CR2, RDDR and WRDR.
constexpr int k184BlockInputs[] = {qT0, qT1, qT3, qT4, qT5, qT6, qCR0, qCR1, qCR2, qRDDR, qWRDR};

// ---- 185: KonCPU's counter, decoder and own signals ----
enum C : int {
    crds,
    cwrs,
    cselIER,
    cintas,
    cT0,
    cT1,
    cT2,
    cT3,
    ct0wrs,
    ct0intas,
    cbv1,
    cbv0,
    cinc,
    cld,
    ct1nrds,
    ct2nwrs,
    ct3nintas,
    cc0,
    cc1
};

// The same bit test on the two-bit counter st.CNTkc. For example, CNTkc 2 leaves c0 dark and
// lights c1.
bool BusCounterBit(const U& u, int bit) {
    return ((u.st.CNTkc >> bit) & 1) != 0;
}

constexpr GateNet k185Nets[] = {
    {"rds", Rds, kC_rds},
    {"wrs", Wrs, kC_wrs},
    {"selIER", CuSelect<&KpSignals::selIER, &KpSignals::stepSelIER>, kC_selIER},
    {"intas", Intas, kC_intas},
    {"T0", Tb<0>, kC_T0},
    {"T1", Tb<1>, kC_T1},
    {"T2", Tb<2>, kC_T2},
    {"T3", Tb<3>, kC_T3},
    {"", [](const U& u) { return Tbus(u, 0) && Wrs(u); }, kC_t0wrs},
    {"", [](const U& u) { return Tbus(u, 0) && Intas(u); }, kC_t0intas},
    {"bv1", Sig<&KpSignals::C1kc>, kC_bv1},
    {"bv0", Sig<&KpSignals::C0kc>, kC_bv0},
    {"incCNT", Sig<&KpSignals::incCNTkc>, kC_inc},
    {"ldCNT", Sig<&KpSignals::ldCNTkc>, kC_ld},
    {"", [](const U& u) { return Tbus(u, 1) && !Rds(u); }, kC_t1nrds},
    {"", [](const U& u) { return Tbus(u, 2) && !Wrs(u); }, kC_t2nwrs},
    {"", [](const U& u) { return Tbus(u, 3) && !Intas(u); }, kC_t3nintas},
    {"", [](const U& u) { return BusCounterBit(u, 0); }, kC_c0},
    {"", [](const U& u) { return BusCounterBit(u, 1); }, kC_c1},
};

// With 2 counter bits, the first 4 rails are steps, so the heads at the top are considered for
// rds, wrs, intas and selIER.
constexpr int k185Rails[] = {cT0, cT1, cT2, cT3, crds, cwrs, cintas, cselIER};
// Groups: 0 bv1, 1 ldCNT.
constexpr GateNetGroup k185Groups[] = {{cbv1}, {cld}};
// cinc and cbv0 are drawn outside any group; t0wrs and t0intas are drawn in both groups, so each
// gets two output wires.
constexpr GateNetGate k185Gates[] = {
    And(cinc, {{cT0}, {crds}}),
    And(cbv0, {{cT0}, {cintas}}),
    And(ct0intas, {{cT0}, {cintas}}, 0),
    And(ct0wrs, {{cT0}, {cwrs}}, 0),
    And(ct0wrs, {{cT0}, {cwrs}}, 1),
    And(ct0intas, {{cT0}, {cintas}}, 1),
    And(ct1nrds, {{cT1}, N(crds)}, 1),
    And(ct2nwrs, {{cT2}, N(cwrs)}, 1),
    And(ct3nintas, {{cT3}, N(cintas)}, 1),
};
constexpr int k185CounterOut[] = {cc0, cc1};
constexpr int k185CounterIn[] = {cld, cinc, cbv1, cbv0};
constexpr SV k185CounterPins[] = {"ld", "inc", "1", "0"};
constexpr SV k185Red[] = {"Line44(8)", "Line78"};
// Window 1851 takes every rail: the steps, rds, wrs, intas and selIER.
constexpr int k185BlockInputs[] = {cT0, cT1, cT2, cT3, crds, cwrs, cintas, cselIER};

// Field order is: form, nets, rails, aux gates, gates, groups, counter header (bits, outputs,
// inputs, pins), always-active controls, always-inactive controls, block inputs. The two signal
// pages have no aux gates on 1841, and neither signal page has a counter, fixed colours or block
// inputs.
constexpr GateNetPage kPages[] = {
    {"v3_184",
     k184Nets,
     k184Rails,
     k184Aux,
     k184Gates,
     k184Groups,
     {3, k184CounterOut, k184CounterIn, k184CounterPins},
     k184Red,
     k184Blue,
     k184BlockInputs},
    {"v3_1841", k1841Nets, k1841Rails, {}, k1841Gates, k1841Groups, {}, {}, {}, {}},
    {"v3_185",
     k185Nets,
     k185Rails,
     {},
     k185Gates,
     k185Groups,
     {2, k185CounterOut, k185CounterIn, k185CounterPins},
     k185Red,
     {},
     k185BlockInputs},
    {"v3_1851", k1851Nets, k1851Rails, k1851Aux, k1851Gates, k1851Groups, {}, {}, {}, {}},
};

// Default-constructed controller and device whose signals SelectedKpUnit returns when no
// controller unit can be read.
const PeripheralController kIdleController{};
const PeripheralDevice kIdleDevice{};

bool Has(std::string_view name, std::string_view prefix) {
    return name.starts_with(prefix);
}

std::vector<NetControls> BuildPlan(const GateNetPage& page) {
    std::vector<NetControls> plan(page.nets.size());
    int extraLine = 0, extraDot = 0, extraHead = 0;
    // Controls the tables lack are given new names, Line90(n), Shape90(n) and Label90(n). Each
    // name's counter starts at 0 for every page and advances in the order the names are needed.
    const auto line = [&] { return "Line90(" + std::to_string(extraLine++) + ")"; };
    const auto dot = [&] { return "Shape90(" + std::to_string(extraDot++) + ")"; };
    const auto head = [&] { return "Label90(" + std::to_string(extraHead++) + ")"; };
    // The rails that enter under their names at the top: all but the decoder's steps.
    const std::size_t steps = page.header.bits > 0 ? std::size_t{1} << page.header.bits : 0;
    for (std::size_t n = 0; n < page.nets.size(); ++n) {
        const int net = static_cast<int>(n);
        std::vector<std::string> lines, dots;
        NetControls& c = plan[n];
        for (SV s : page.nets[n].controls) {
            if (Has(s, "Shape")) {
                dots.emplace_back(s);
            } else if (Has(s, "Label")) {
                c.glyphs.emplace_back(s);
            } else {
                lines.emplace_back(s);
            }
        }
        // How the net is drawn: rails are a trunk with one tap per use; a gate's output is one
        // wire, with a branch into a group that takes it too.
        int taps = 0, branches = 0;
        bool drawn = true;
        // A rail or aux output gets one tap per input that reads it. If it runs on into the block,
        // every tap gets a dot; otherwise the last tap ends the trunk and gets none, so 4 uses
        // give 3 dots.
        if (IsRail(page, net) || IsAuxOutput(page, net)) {
            taps = static_cast<int>(GateNetUses(page, net).size());
            branches = RailRunsOn(page, net) ? taps : std::max(0, taps - 1);
        } else {
            // A gate's output gets one tap and one dot for each group that is built from the group
            // producing it, as bv2 does on v3_184.
            for (const GateNetGroup& g : page.groups) {
                if (g.from >= 0 && page.groups[static_cast<std::size_t>(g.from)].out == net) {
                    ++taps;
                    ++branches;
                }
            }
            // A non-rail net counts as drawn only if some gate, group or counter bit outputs it;
            // an undrawn net with no outputs gets no trunk piece.
            drawn = false;
            for (const GateNetGate& g : page.gates) drawn = drawn || g.out == net;
            for (const GateNetGroup& g : page.groups) drawn = drawn || g.out == net;
            for (int h : page.header.counterOutputs) drawn = drawn || h == net;
        }
        // A gate drawn twice (the same term into two groups) has one output wire per drawing.
        int outputs = 0;
        for (const GateNetGate& g : page.gates) {
            if (g.out == net && g.kind != GateKind::Pass) ++outputs;
        }
        // Rails always have one trunk piece. Gate outputs have one per non-Pass drawing, and at
        // least one if they are drawn.
        const int trunkPieces =
            IsRail(page, net) || IsAuxOutput(page, net) ? 1 : std::max(drawn ? 1 : 0, outputs);
        const int needed = trunkPieces + taps;
        std::size_t next = 0;
        // Table lines beyond the ones the taps need go to the trunk, and the taps take the lines
        // that remain. For example, the rail T0 on v3_184, with 4 lines and 3 uses, gets 1 trunk
        // line and 3 tap lines, so no line is invented.
        const int trunk = std::max(trunkPieces, static_cast<int>(lines.size()) - taps);
        for (int i = 0; i < trunk; ++i)
            c.trunk.push_back(next < lines.size() ? lines[next++] : line());
        for (int i = 0; i < taps; ++i)
            c.taps.push_back(next < lines.size() ? lines[next++] : line());
        (void)needed;
        // Dots from the table are used first and invented ones fill the rest. Table shapes beyond
        // the branch count go to hiddenDots, which PaintGatePage still paints.
        for (int i = 0; i < branches; ++i) {
            c.dots.push_back(static_cast<std::size_t>(i) < dots.size()
                                 ? dots[static_cast<std::size_t>(i)]
                                 : dot());
        }
        for (std::size_t i = static_cast<std::size_t>(branches); i < dots.size(); ++i)
            c.hiddenDots.push_back(dots[i]);
        // For a rail that runs into the block, the last label is the head where it enters the
        // block, kept apart from the heads at the top.
        if (RailRunsOn(page, net) && !c.glyphs.empty()) {
            c.blockHead = c.glyphs.back();
            c.glyphs.pop_back();
        }
    }
    // On a page whose rails show their way where they enter at the top, each does, even one that
    // only passes through to the block below and has a head of its own for that end alone.
    bool headed = false;
    // If any non-step rail has a head at the top, every non-step rail without one is given an
    // invented head. On v3_184, CR1's only label becomes its block head, so CR1 receives
    // Label90(0).
    for (std::size_t r = steps; r < page.rails.size(); ++r)
        headed = headed || !plan[static_cast<std::size_t>(page.rails[r])].glyphs.empty();
    for (std::size_t r = steps; headed && r < page.rails.size(); ++r) {
        NetControls& c = plan[static_cast<std::size_t>(page.rails[r])];
        if (c.glyphs.empty()) c.glyphs.push_back(head());
    }
    return plan;
}

}  // namespace

// Falls back to the idle controller and device when no machine is attached or ctx.unit is not a
// controller unit.
KpUnitView SelectedKpUnit(const PaintContext& ctx) {
    const Machine* m = ctx.snapshot.machine;
    if (m == nullptr || !IsKpUnit(ctx.unit))
        return {kIdleController.sig, kIdleController.st, kIdleDevice.sig};
    // ctx.unit indexes both io.kp and io.dev, so a controller and its device share the same
    // number.
    const auto d = static_cast<std::size_t>(ctx.unit);
    return {m->io.kp[d].sig, m->io.kp[d].st, m->io.dev[d].sig};
}

std::span<const GateNetPage> ControllerGatePages() {
    return kPages;
}

// Searches kPages for an exact form match and returns null for any other form.
const GateNetPage* FindControllerGatePage(std::string_view form) {
    for (const GateNetPage& p : kPages) {
        if (p.form == form) return &p;
    }
    return nullptr;
}

// Lists the uses in aux gates first, then in gates, each as the gate's index and the input's
// position. A gate that reads the same net twice contributes two uses.
std::vector<NetUse> GateNetUses(const GateNetPage& page, int net) {
    std::vector<NetUse> uses;
    for (std::size_t g = 0; g < page.aux.size(); ++g) {
        const auto in = page.aux[g].Inputs();
        for (std::size_t p = 0; p < in.size(); ++p) {
            if (in[p].net == net) uses.push_back({true, static_cast<int>(g), static_cast<int>(p)});
        }
    }
    for (std::size_t g = 0; g < page.gates.size(); ++g) {
        const auto in = page.gates[g].Inputs();
        for (std::size_t p = 0; p < in.size(); ++p) {
            if (in[p].net == net) uses.push_back({false, static_cast<int>(g), static_cast<int>(p)});
        }
    }
    return uses;
}

// Linear search: a net is a rail only if the page's rails list it.
bool IsRail(const GateNetPage& page, int net) {
    for (int r : page.rails) {
        if (r == net) return true;
    }
    return false;
}

// A rail runs on only if the page's block inputs list it; pages with no block inputs have no such
// rails.
bool RailRunsOn(const GateNetPage& page, int net) {
    for (int r : page.blockInputs) {
        if (r == net) return true;
    }
    return false;
}

// True if an aux gate outputs the net.
bool IsAuxOutput(const GateNetPage& page, int net) {
    for (const GateNetGate& g : page.aux) {
        if (g.out == net) return true;
    }
    return false;
}

// The plan is built once per form, on the first request, and later calls return the same vector.
// Inserting into a std::map leaves earlier references valid.
const std::vector<NetControls>& GateNetControlPlan(const GateNetPage& page) {
    static std::map<std::string_view, std::vector<NetControls>> plans;
    auto it = plans.find(page.form);
    if (it == plans.end()) it = plans.emplace(page.form, BuildPlan(page)).first;
    return it->second;
}

// Lists the always-active controls, then the always-inactive ones, then each net's trunk, taps,
// dots, hidden dots, heads and block head. The views refer to strings owned by the cached plan.
std::vector<std::string_view> GateNetPageControls(const GateNetPage& page) {
    std::vector<std::string_view> names(page.alwaysRed.begin(), page.alwaysRed.end());
    names.insert(names.end(), page.alwaysBlue.begin(), page.alwaysBlue.end());
    for (const NetControls& c : GateNetControlPlan(page)) {
        for (const auto* list : {&c.trunk, &c.taps, &c.dots, &c.hiddenDots, &c.glyphs}) {
            for (const std::string& s : *list) names.emplace_back(s);
        }
        if (!c.blockHead.empty()) names.emplace_back(c.blockHead);
    }
    return names;
}

namespace {

// Does nothing for a form that has no page. Otherwise it paints the fixed colours first, then each
// net in order.
void PaintGatePage(const PaintContext& ctx, FormState& form, std::string_view name) {
    const GateNetPage* page = FindControllerGatePage(name);
    if (page == nullptr) return;
    for (SV c : page->alwaysRed) form.SetBorderColor(c, ActiveColour);
    for (SV c : page->alwaysBlue) form.SetBorderColor(c, InactiveColour);
    const KpUnitView unit = SelectedKpUnit(ctx);
    const std::vector<NetControls>& plan = GateNetControlPlan(*page);
    for (std::size_t n = 0; n < page->nets.size(); ++n) {
        // The pen is set once per net, so every control of a net takes the colour chosen by that
        // net's test.
        Pen_SetFromTest(ctx.pen, page->nets[n].test(unit));
        const NetControls& c = plan[n];
        for (const auto* list : {&c.trunk, &c.taps}) {
            for (const std::string& s : *list) Pen_PaintLine(ctx.pen, form, s);
        }
        for (const auto* list : {&c.dots, &c.hiddenDots}) {
            for (const std::string& s : *list) Pen_PaintShape(ctx.pen, form, s);
        }
        for (const std::string& s : c.glyphs) Pen_PaintGlyph(ctx.pen, form, s);
        if (!c.blockHead.empty()) Pen_PaintGlyph(ctx.pen, form, c.blockHead);
    }
}

}  // namespace

// Each of the four public painters draws one page of kPages, named by its form.
void Paint_PerConPeripheralUnitCounter(const PaintContext& ctx, FormState& form) {
    PaintGatePage(ctx, form, "v3_184");
}
void Paint_PerConPeripheralUnitSignals(const PaintContext& ctx, FormState& form) {
    PaintGatePage(ctx, form, "v3_1841");
}
void Paint_PerConProcessorUnitCounter(const PaintContext& ctx, FormState& form) {
    PaintGatePage(ctx, form, "v3_185");
}
void Paint_PerConProcessorUnitSignals(const PaintContext& ctx, FormState& form) {
    PaintGatePage(ctx, form, "v3_1851");
}

}  // namespace drimo
