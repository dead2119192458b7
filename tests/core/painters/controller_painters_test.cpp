// The peripheral controller's windows: the gate pages of its two control units against the unit
// model over all their states and through real programs, and the captions and comparators of the
// overview, bus control unit and interrupt service windows.

#include "core/painters/controller_painters.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "../sim/io_programs.h"
#include "core/model/machine.h"
#include "core/painters/controller_gate_pages.h"
#include "core/painters/painter_registry.h"
#include "core/painters/pen.h"
#include "core/painters/take_snapshot.h"
#include "tests/core/sweep_spread.h"

namespace drimo {
namespace {

bool Red(const FormState& form, std::string_view control) {
    return form.BorderColor(control) == ActiveColour;
}

// The colour each net of a page was painted, read from its first wire.
bool NetRed(const GateNetPage& page, const FormState& form, int net) {
    const NetControls& c = GateNetControlPlan(page)[static_cast<std::size_t>(net)];
    return Red(form, c.trunk.front());
}

// Every drawn gate gives the colour of its output from the colours of its inputs: what the
// painter reads from the model and what it evaluates itself tell one story.
void ExpectGatesAgree(const GateNetPage& page, const FormState& form, const std::string& where) {
    const auto eval = [&](const GateNetGate& g) {
        bool all = true, any = false;
        for (const GateNetInput& in : g.Inputs()) {
            const bool v = NetRed(page, form, in.net) != in.inverted;
            all = all && v;
            any = any || v;
        }
        return g.kind == GateKind::Or ? any : all;
    };
    for (const GateNetGate& g : page.aux)
        EXPECT_EQ(NetRed(page, form, g.out), eval(g)) << where << " aux " << g.out;
    for (std::size_t i = 0; i < page.gates.size(); ++i) {
        const GateNetGate& g = page.gates[i];
        if (g.kind == GateKind::Pass) continue;
        EXPECT_EQ(NetRed(page, form, g.out), eval(g))
            << where << " " << page.form << " gate " << i << " ("
            << page.nets[static_cast<std::size_t>(g.out)].caption << ")";
    }
    for (std::size_t gi = 0; gi < page.groups.size(); ++gi) {
        bool any = false;
        for (const GateNetGate& g : page.gates) {
            if (g.group == static_cast<int>(gi)) any = any || NetRed(page, form, g.out);
        }
        const GateNetGroup& grp = page.groups[gi];
        if (grp.from >= 0)
            any = any || NetRed(page, form, page.groups[static_cast<std::size_t>(grp.from)].out);
        EXPECT_EQ(NetRed(page, form, grp.out), any)
            << where << " " << page.form << " group "
            << page.nets[static_cast<std::size_t>(grp.out)].caption;
    }
}

// Every head of a page shows its line's colour: the heads under the names at the top and those
// where the rails enter the block below.
void ExpectHeadsFollowTheirLines(const GateNetPage& page, const FormState& form,
                                 const std::string& where) {
    const auto& plan = GateNetControlPlan(page);
    for (std::size_t n = 0; n < page.nets.size(); ++n) {
        const NetControls& c = plan[n];
        std::vector<std::string> heads = c.glyphs;
        if (!c.blockHead.empty()) heads.push_back(c.blockHead);
        for (const std::string& h : heads) {
            const ControlState* st = form.Find(h);
            ASSERT_NE(st, nullptr) << where << " " << page.form << " " << h;
            EXPECT_EQ(st->foreColor, form.BorderColor(c.trunk.front()))
                << where << " " << page.form << " " << h;
        }
    }
}

struct Painted {
    SignalTableText table{};
    SnapshotView snap;
    PainterPen pen;
};

FormState PaintForm(const Machine& m, std::string_view form, int unit, Painted& p,
                    const std::string* language = nullptr) {
    Paint_TakeSnapshot(m, p.table, p.snap);
    p.snap.language = language;
    FormState state{std::string(form)};
    FindPainter(form)(PaintContext{p.snap, p.pen, static_cast<std::int16_t>(unit)}, state);
    return state;
}

void CheckAllPages(const Machine& m, int unit, const std::string& where) {
    for (const GateNetPage& page : ControllerGatePages()) {
        Painted p;
        const FormState form = PaintForm(m, page.form, unit, p);
        ExpectGatesAgree(page, form, where);
        ExpectHeadsFollowTheirLines(page, form, where);
    }
}

// The rails that run on into the block of the operating-unit signals are the inputs of the
// window it opens, each under a head of its own: on 184 every rail of 1841, on 185 those of 1851
// that the page draws.
TEST(ControllerGatePages, TheRailsIntoTheBlockAreItsWindowsInputs) {
    const std::pair<std::string_view, std::string_view> pages[] = {{"v3_184", "v3_1841"},
                                                                   {"v3_185", "v3_1851"}};
    const auto top = [](std::string_view caption) { return caption.substr(0, caption.find('|')); };
    for (const auto& [form, child] : pages) {
        const GateNetPage* page = FindControllerGatePage(form);
        const GateNetPage* inner = FindControllerGatePage(child);
        ASSERT_TRUE(page && inner) << form;
        std::set<std::string_view> takes;
        for (int r : inner->rails)
            takes.insert(top(inner->nets[static_cast<std::size_t>(r)].caption));
        const auto& plan = GateNetControlPlan(*page);
        for (int r : page->rails) {
            const std::string_view name = page->nets[static_cast<std::size_t>(r)].caption;
            const bool into = RailRunsOn(*page, r);
            EXPECT_EQ(into, takes.count(name) == 1) << form << " " << name;
            EXPECT_EQ(into, !plan[static_cast<std::size_t>(r)].blockHead.empty())
                << form << " " << name;
        }
    }
}

// On a page whose rails carry heads where they enter under their names at the top, every one
// does, and the painter colours it with its line: a rail that only passes through to the block
// below too (184's CR1, 185's selIER). The pages these open draw no heads there.
TEST(ControllerGatePages, EveryRailEnteringAtTheTopHasAPaintedHeadThere) {
    // At rest, and with every bit of CR set (CR1 red).
    for (const int cr : {0, 7}) {
        Machine m;
        m.io.kp[0].st.KpCR = static_cast<uint16_t>(cr);
        Kp_Combinational(m.io, m.bus, 0);
        for (const GateNetPage& page : ControllerGatePages()) {
            const std::size_t steps = page.header.bits > 0 ? std::size_t{1} << page.header.bits : 0;
            const auto& plan = GateNetControlPlan(page);
            const bool headed = page.form == "v3_184" || page.form == "v3_185";
            if (!headed) {
                for (std::size_t r = steps; r < page.rails.size(); ++r)
                    EXPECT_TRUE(plan[static_cast<std::size_t>(page.rails[r])].glyphs.empty())
                        << page.form;
                continue;
            }
            Painted p;
            const FormState form = PaintForm(m, page.form, 0, p);
            for (std::size_t r = steps; r < page.rails.size(); ++r) {
                const auto net = static_cast<std::size_t>(page.rails[r]);
                const NetControls& c = plan[net];
                const std::string where = std::string(page.form) + " CR " + std::to_string(cr) +
                                          " " + std::string(page.nets[net].caption);
                ASSERT_FALSE(c.glyphs.empty()) << where;
                const ControlState* head = form.Find(c.glyphs.front());
                ASSERT_NE(head, nullptr) << where;
                EXPECT_EQ(head->foreColor, form.BorderColor(c.trunk.front())) << where;
            }
        }
    }
}

// Every state the device-side unit can be in, for a KP1 and a KP2 unit: the model computes the
// signals, the windows show them, and each drawn gate agrees with its inputs. The spread sweeps
// take one state in eleven, prime to each loop's size.
TEST(ControllerGatePages, DeviceSideGatesAgreeWithTheModelInEveryState) {
    int state = 0;
    for (int d : {2, 7}) {
        for (int step = 0; step < 8; ++step)
            for (int cr = 0; cr < 8; ++cr)
                for (int flags = 0; flags < 4; ++flags)
                    for (int devStep = 0; devStep < 3; ++devStep) {
                        if (!testing::Sampled(state++, 11)) continue;
                        Machine m;
                        auto& kp = m.io.kp[static_cast<std::size_t>(d)];
                        kp.st.CNTkp = static_cast<int16_t>(step);
                        kp.st.KpCR = static_cast<uint16_t>(cr);
                        kp.st.RDDR = static_cast<int16_t>(flags & 1);
                        kp.st.WRDR = static_cast<int16_t>((flags >> 1) & 1);
                        auto& dev = m.io.dev[static_cast<std::size_t>(d)];
                        dev.st.DeviceStepCounter = static_cast<int16_t>(devStep);
                        dev.st.DeviceRQ = 1;
                        dev.st.DeviceTime = 0;
                        Dev_Combinational(m.io, d);
                        Kp_Combinational(m.io, m.bus, d);
                        CheckAllPages(m, d,
                                      "unit " + std::to_string(d) + " T" + std::to_string(step) +
                                          " CR " + std::to_string(cr) + " flags " +
                                          std::to_string(flags) + " device " +
                                          std::to_string(devStep));
                    }
    }
}

// The processor side: every step with every access, addressed to each register or to another
// unit.
TEST(ControllerGatePages, ProcessorSideGatesAgreeWithTheModelInEveryState) {
    for (int d : {1, 5}) {
        for (int step = 0; step < 4; ++step)
            for (int access = 0; access < 8; ++access)
                for (int reg = 0; reg < 5; ++reg) {
                    Machine m;
                    auto& kp = m.io.kp[static_cast<std::size_t>(d)];
                    kp.st.CNTkc = static_cast<int16_t>(step);
                    kp.st.rds = static_cast<int16_t>(access & 1);
                    kp.st.wrs = static_cast<int16_t>((access >> 1) & 1);
                    kp.st.FFinta = static_cast<int16_t>((access >> 2) & 1);
                    kp.st.INTR = kp.st.FFinta;
                    // Registers 0 to 3 of this unit, or an address of nobody's.
                    const int address = m.io.UnitAddress[static_cast<std::size_t>(d)];
                    m.bus.ABUS = reg < 4 ? static_cast<uint16_t>(0xF000 | address << 6 | reg)
                                         : uint16_t{0x0100};
                    m.bus.driven.ABUS = 1;
                    Kp_Combinational(m.io, m.bus, d);
                    CheckAllPages(m, d,
                                  "unit " + std::to_string(d) + " T" + std::to_string(step) +
                                      " access " + std::to_string(access) + " register " +
                                      std::to_string(reg));
                }
    }
}

// The rest of the two pages' edge cases: a controller at rest shows only its step 0 and the
// constant lines red.
TEST(ControllerGatePages, AnIdleControllerShowsOnlyStepZero) {
    Machine m;
    for (const GateNetPage& page : ControllerGatePages()) {
        Painted p;
        const FormState form = PaintForm(m, page.form, 3, p);
        const auto& plan = GateNetControlPlan(page);
        for (std::size_t n = 0; n < page.nets.size(); ++n) {
            const std::string_view caption = page.nets[n].caption;
            // Step 0 and the derived lines of a controller doing nothing with a stopped CR2.
            const bool t0 = caption == "T0";
            if (t0) {
                EXPECT_TRUE(Red(form, plan[n].trunk.front())) << page.form;
            } else if (!caption.empty()) {
                EXPECT_FALSE(Red(form, plan[n].trunk.front())) << page.form << " " << caption;
            }
        }
        for (std::string_view c : page.alwaysRed) EXPECT_TRUE(Red(form, c)) << c;
        for (std::string_view c : page.alwaysBlue)
            EXPECT_EQ(form.BorderColor(c), InactiveColour) << c;
    }
}

// A unit number out of range paints an idle controller rather than reading beyond the units.
TEST(ControllerPainters, AUnitOutOfRangePaintsAnIdleController) {
    Machine m;
    m.io.kp[1].st.CNTkp = 4;
    for (std::string_view form :
         {"v3_18", "v3_183", "v3_1831", "v3_184", "v3_1841", "v3_185", "v3_1851"}) {
        for (int unit : {0, 9, -1}) {
            Painted p;
            EXPECT_NO_FATAL_FAILURE(PaintForm(m, form, unit, p)) << form;
        }
    }
}

struct CaptionCase {
    int unit;
    int unitsInGroup;
    const char* language;
    const char* name;    // 18 Label1(1)
    const char* intr;    // Label1(29)
    const char* intain;  // 18 Label1(3), 183 Label1(16)
    const char* intaout;
    const char* cpuOrKp;  // 1831 Label1(15)
};

const CaptionCase kCaptions[] = {
    {1, 1, "S_CE", "", "intr1 - CPU", "inta1 - CPU", "intaout - KP", "CPU"},
    {3, 3, "S", "KP1.3", "intr1 - CPU", "intain - KP", "intaout - KP", "KP"},
    {3, 3, "E", "PC1.3", "intr1 - CPU", "intain - PC", "intaout - PC", "PC"},
    {5, 1, "E", "", "intr2 - CPU", "inta2 - CPU", "intaout - PC", "CPU"},
    {6, 4, "S", "KP2.2", "intr2 - CPU", "intain - KP", "intaout - KP", "KP"},
    {7, 4, "E", "PC2.3", "intr2 - CPU", "intain - PC", "intaout - PC", "PC"},
};

TEST(ControllerPainters, CaptionsFollowTheUnitAndTheLanguage) {
    for (const CaptionCase& c : kCaptions) {
        SCOPED_TRACE(std::to_string(c.unit) + " " + c.language);
        Machine m;
        m.io.UnitCount = {static_cast<uint8_t>(c.unit <= 4 ? c.unitsInGroup : 1),
                          static_cast<uint8_t>(c.unit > 4 ? c.unitsInGroup : 0), 1};
        const std::string language = c.language;
        Painted p18, p183, p1831;
        const FormState f18 = PaintForm(m, "v3_18", c.unit, p18, &language);
        EXPECT_EQ(f18.Find("Label1(1)")->caption, c.name);
        EXPECT_EQ(f18.Find("Label1(29)")->caption, c.intr);
        EXPECT_EQ(f18.Find("Label1(3)")->caption, c.intain);
        EXPECT_EQ(f18.Find("Label1(5)")->caption, c.intaout);
        const FormState f183 = PaintForm(m, "v3_183", c.unit, p183, &language);
        EXPECT_EQ(f183.Find("Label1(29)")->caption, c.intr);
        EXPECT_EQ(f183.Find("Label1(16)")->caption, c.intain);
        EXPECT_EQ(f183.Find("Label1(5)")->caption, c.intaout);
        const FormState f1831 = PaintForm(m, "v3_1831", c.unit, p1831, &language);
        EXPECT_EQ(f1831.Find("Label6(0)")->caption, c.intr);
        EXPECT_EQ(f1831.Find("Label1(15)")->caption, c.cpuOrKp);
        const ControlState* inta = f1831.Find("Label1(28)");
        if (c.unit == 1 || c.unit == 5) {
            ASSERT_NE(inta, nullptr);
            EXPECT_EQ(inta->caption, c.unit == 1 ? "inta1" : "inta2");
        } else {
            EXPECT_EQ(inta, nullptr) << "the stored \"intain\" stays";
        }
    }
}

// Window 183 once painted in English must not keep "intaout - PC" when the language goes back
// to Serbian: the caption is written in every language.
TEST(ControllerPainters, BusUnitIntaoutCaptionLeavesEnglishBehind) {
    Machine m;
    std::string language = "E";
    Painted p;
    Paint_TakeSnapshot(m, p.table, p.snap);
    p.snap.language = &language;
    FormState form{"v3_183"};
    Paint_PerConBusUnit(PaintContext{p.snap, p.pen, 3}, form);
    EXPECT_EQ(form.Find("Label1(5)")->caption, "intaout - PC");
    language = "S";
    Paint_PerConBusUnit(PaintContext{p.snap, p.pen, 3}, form);
    EXPECT_EQ(form.Find("Label1(5)")->caption, "intaout - KP");
}

// The unit pulls FCBUS only while it answers: its open-collector driver's input and enable are
// fcbus and OEfcbus together, whatever it drives otherwise.
TEST(ControllerPainters, TheFcbusDriverPullsOnlyWhileTheUnitAnswers) {
    for (int fc : {0, 1})
        for (int oe : {0, 1}) {
            Machine m;
            m.io.kp[1].sig.fcbus = static_cast<std::uint8_t>(fc);
            m.io.kp[1].sig.OEfcbus = static_cast<std::uint8_t>(oe);
            Painted p;
            const FormState f = PaintForm(m, "v3_183", 1, p);
            const std::string at = "fcbus " + std::to_string(fc) + " OEfcbus " + std::to_string(oe);
            EXPECT_EQ(Red(f, "Line27(2)"), fc == 1) << at;
            EXPECT_EQ(Red(f, "Line21(0)"), oe == 1) << at;
            for (const char* pull : {"Line29(0)", "Line29(1)", "Line29(2)"})
                EXPECT_EQ(Red(f, pull), fc == 1 && oe == 1) << pull << " " << at;
        }
}

TEST(ControllerPainters, BusUnitComparatorsShowTheAddress) {
    struct Case {
        bool driven;
        uint16_t abus;
        int address;
        const char* seen;
        const char* group;
        bool high, low, bit0;
    };
    const Case cases[] = {
        {true, 0xF102, 4, "000100", "000100", true, true, true},
        {true, 0xF100, 5, "000100", "000101", true, true, false},
        {false, 0x1234, 4, "highZ", "000100", true, false, false},
        {true, 0x0102, 4, "000100", "000100", false, true, true},
        {true, 0xFFFF, 63, "111111", "111111", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.abus);
        Machine m;
        m.io.UnitAddress[1] = c.address;
        m.bus.ABUS = c.abus;
        m.bus.driven.ABUS = c.driven ? 1 : 0;
        Kp_Combinational(m.io, m.bus, 1);
        Painted p;
        const FormState f = PaintForm(m, "v3_183", 1, p);
        EXPECT_EQ(f.Find("Label2(38)")->caption, c.seen);
        EXPECT_EQ(f.Find("Label2(4)")->caption, c.group);
        EXPECT_EQ(Red(f, "Line22(20)"), c.high);
        EXPECT_EQ(Red(f, "Line10(3)"), c.low);
        EXPECT_EQ(Red(f, "Line22(24)"), c.bit0);
        if (!c.driven) {
            EXPECT_EQ(f.BorderColor("Line22(15)"), HighImpedanceColour);
        }
        // The unit's select is the AND of everything the painter compares.
        const bool all = Red(f, "Line22(20)") && Red(f, "Line10(3)") && Red(f, "Line22(21)") &&
                         Red(f, "Line22(32)") && Red(f, "Line22(31)") && Red(f, "Line22(30)") &&
                         Red(f, "Line22(29)") && Red(f, "Line22(24)");
        EXPECT_EQ(Red(f, "Line22(0)"), all && c.driven);
    }
}

TEST(ControllerPainters, InterruptServiceValuesAndClears) {
    Machine m;
    auto& kp = m.io.kp[2];
    kp.st.KpCR = 0x8;  // CR3: the request is held until cleared
    kp.st.PulseCounter = 3;
    m.io.IntrPulse[2] = 5;
    Kp_Combinational(m.io, m.bus, 2);
    Painted p;
    FormState f = PaintForm(m, "v3_1831", 2, p);
    EXPECT_EQ(f.Find("Label7(0)")->caption, "03");
    EXPECT_EQ(f.Find("Label7(1)")->caption, "05");
    EXPECT_TRUE(Red(f, "Line9(1)"));    // CR3
    EXPECT_FALSE(Red(f, "Line9(4)"));   // not CR3 and zero
    EXPECT_FALSE(Red(f, "Line41(1)"));  // the counter is not at zero
    // A count below 0, which only a file gives, has run out: the pulse clear follows it once
    // CR3 is 0.
    kp.st.KpCR = 0;
    kp.st.PulseCounter = -1;
    Kp_Combinational(m.io, m.bus, 2);
    f = PaintForm(m, "v3_1831", 2, p);
    EXPECT_EQ(f.Find("Label7(0)")->caption, "FF");
    EXPECT_TRUE(Red(f, "Line41(1)"));
    EXPECT_TRUE(Red(f, "Line9(4)"));
}

// The clear of the request flip-flop ("FFintr" on the page) over every state of the request, the
// chain input and the two clears: the drawn OR, with the set through enintr, is what the flip-flop
// holds after the unit's next edge. The acknowledge that reaches the unit holding the chain
// (INTR) clears it in either mode, and its gate is red exactly then.
TEST(ControllerPainters, TheClearOfTheRequestPredictsTheNextEdge) {
    for (int bits = 0; bits < 256; ++bits) {
        const auto bit = [&](int k) { return static_cast<int16_t>((bits >> k) & 1); };
        // Idle, the counter holds the pulse length: it reads 0 only under a request.
        if (bit(0) == 0 && bit(7) == 1) continue;
        Machine m;
        m.io.IntrPulse[1] = 5;
        KpState& st = m.io.kp[1].st;
        st.intr = bit(0);
        st.INTR = bit(1);
        m.io.chain.kp1 = static_cast<uint8_t>(bit(2));
        st.FFintr = bit(3);
        st.FFinta = bit(4);
        st.KpCR = bit(5) == 1 ? 0x8 : 0;
        st.CNTkc = bit(6) == 1 ? 3 : 0;
        st.PulseCounter = bit(7) == 1 ? 0 : 3;
        Kp_Combinational(m.io, m.bus, 1);
        Painted p;
        const FormState f = PaintForm(m, "v3_1831", 1, p);
        const KpState q = st;
        Kp_ClockEdge(m.io, m.bus, 1);
        EXPECT_EQ(st.intr == 1, (q.intr == 1 || Red(f, "Line1(0)")) && !Red(f, "Line8(1)")) << bits;
        EXPECT_EQ(Red(f, "Line48(0)"), bit(2) == 1 && bit(1) == 1) << bits;
    }
}

// The counter's drawn ld and dec, over a request up or down and a count at, just above and well
// above 0: the switches' word at ld, one less at dec, else the count as it is, is what the counter
// holds after the unit's next edge; it stops at 0 under a request held longer than its pulse.
TEST(ControllerPainters, TheCounterLinesPredictItsNextCount) {
    for (const int16_t intr : {0, 1}) {
        for (const int32_t count : {0, 1, 3}) {
            Machine m;
            m.io.IntrPulse[1] = 5;
            KpState& st = m.io.kp[1].st;
            st.KpCR = 0x8;  // held until cleared, so the request stays through the edge
            st.intr = intr;
            st.PulseCounter = count;
            Kp_Combinational(m.io, m.bus, 1);
            Painted p;
            const FormState f = PaintForm(m, "v3_1831", 1, p);
            Kp_ClockEdge(m.io, m.bus, 1);
            const bool ld = Red(f, "Line49(0)"), dec = Red(f, "Line49(1)");
            const std::string at =
                "intr " + std::to_string(intr) + ", count " + std::to_string(count);
            EXPECT_FALSE(ld && dec) << at;
            EXPECT_EQ(st.PulseCounter, ld ? 5 : dec ? count - 1 : count) << at;
            EXPECT_EQ(dec, intr == 1 && count > 0) << at;
        }
    }
}

// KP1.1 reads three words from a slow device by held requests, its clock four times the
// processor's period: painted after every clock, the gate of the acknowledge and INTR is red
// exactly while the acknowledge has reached the unit that holds the chain, from the clock it
// arrives, and the clear of the request with it.
TEST(ControllerPainters, TheAnswerIsRedWhereTheAcknowledgeReachesTheHoldingUnit) {
    testing::ProgramLoadingRig rig;
    rig.working().ClockPeriod.values[kClockKp1] = 240;
    rig.working().DeviceAccessTime[1] = 200;
    rig.Load(testing::KpStopsWhileRequesting("handler", "x.F", true));
    int clocks = 0, arrivals = 0;
    bool lastChain = false;
    while (rig.m->cpu.HaltFlag == 0 && clocks < 20000) {
        rig.sim.Sim_Step(*rig.m);
        ++clocks;
        const KpSignals& g = rig.m->io.kp[1].sig;
        Painted p;
        const FormState f = PaintForm(*rig.m, "v3_1831", 1, p);
        const bool chain = Red(f, "Line2(0)"), holds = Red(f, "Line6(0)");
        ASSERT_EQ(chain, rig.m->io.chain.kp1 == 1) << clocks;
        ASSERT_EQ(holds, g.q.INTR == 1) << clocks;
        ASSERT_EQ(Red(f, "Line48(0)"), chain && holds) << clocks;
        if (chain && holds) {
            ASSERT_TRUE(Red(f, "Line8(1)")) << clocks;
            if (!lastChain) ++arrivals;
        }
        lastChain = chain;
    }
    EXPECT_EQ(rig.m->cpu.HaltFlag, 1);
    EXPECT_EQ(rig.m->memory.MemoryRows.Word(0x0310), 0x0077);
    EXPECT_GE(arrivals, 3) << "one acknowledge a word";
}

// Real programs, painted after every clock: polling KP1.1, polling KP2.1 and an interrupt from
// KP1.3. Every gate of the four control-unit windows agrees with the model at every clock, and
// the bus unit's select agrees with its comparators. The spread sweeps paint the first clock of
// each state of the unit's steps, select and interrupt, and one clock in seven.
struct RealProgram {
    const char* name;
    std::string source;
    int unit;
};

std::string ReadFromKp21() {
    std::string s = testing::kReadFromDevice;
    for (const char* from : {"F100", "F101", "F102", "F103"}) {
        std::string to = from;
        to[1] = '2';
        for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from))
            s.replace(at, 4, to);
    }
    return s;
}

TEST(ControllerPainters, RealProgramsAgreeAtEveryClock) {
    const RealProgram programs[] = {
        {"polling KP1.1", testing::kReadFromDevice, 1},
        {"polling KP2.1", ReadFromKp21(), 5},
        {"interrupt KP1.3", testing::KpInterrupt("x.F182", "x.F180"), 3},
    };
    for (const RealProgram& prog : programs) {
        SCOPED_TRACE(prog.name);
        testing::ProgramLoadingRig rig;
        rig.working().UnitCount.values = {4, 4, 1};
        *Dev_Register(rig.m->io, prog.unit, 0) = 0xBEE1;
        *Dev_Register(rig.m->io, prog.unit, 1) = 0xBEE2;
        rig.Load(prog.source);
        int clocks = 0, kpBusy = 0;
        testing::ClockSpread<std::array<int, 4>> spread(7);
        bool sawSelect = false, sawInterrupt = false;
        while (rig.m->cpu.HaltFlag == 0 && clocks < 20000) {
            rig.sim.Sim_Step(*rig.m);
            rig.sim.Sim_FillSignalTable(*rig.m);
            ++clocks;
            const auto& kp = rig.m->io.kp[static_cast<std::size_t>(prog.unit)];
            if (kp.sig.q.CNTkp != 0 || kp.sig.q.CNTkc != 0) ++kpBusy;
            sawSelect = sawSelect || kp.sig.select == 1;
            sawInterrupt = sawInterrupt || kp.sig.q.intr == 1;
            if (!spread.Sampled(clocks,
                                {kp.sig.q.CNTkp, kp.sig.q.CNTkc, kp.sig.select, kp.sig.q.intr})) {
                continue;
            }
            CheckAllPages(*rig.m, prog.unit,
                          std::string(prog.name) + " clock " + std::to_string(clocks));
            Painted p;
            p.snap.signalTable = &rig.sim.display.SignalTable;
            const FormState f = PaintForm(*rig.m, "v3_183", prog.unit, p);
            EXPECT_EQ(Red(f, "Line22(0)"), kp.sig.select == 1) << clocks;
            Painted q;
            const FormState i = PaintForm(*rig.m, "v3_1831", prog.unit, q);
            EXPECT_EQ(Red(i, "Line7(0)"), kp.sig.q.intr == 1) << clocks;
            // The interrupt line driver's enable is the same flip-flop output.
            EXPECT_EQ(Red(i, "Line7(8)"), kp.sig.q.intr == 1) << clocks;
            EXPECT_EQ(Red(i, "Shape9(0)"), kp.sig.q.intr == 1) << clocks;
            if (::testing::Test::HasFailure()) break;
        }
        EXPECT_EQ(rig.m->cpu.HaltFlag, 1) << clocks;
        EXPECT_GT(kpBusy, 10);
        EXPECT_TRUE(sawSelect);
        if (prog.unit == 3) {
            EXPECT_TRUE(sawInterrupt);
        }
    }
}

}  // namespace
}  // namespace drimo
