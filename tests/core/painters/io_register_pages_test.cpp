// The register pages of the DMA and peripheral controllers: each page's table drives its
// painter; the cases below are the edge cases of each window, for DMA units 9 and 12 and for a
// controller of each group.
#include "core/painters/io_register_pages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/model/machine.h"
#include "core/painters/painter_registry.h"
#include "core/painters/snapshot_entries.h"

namespace drimo {
namespace {

// Scene is a default machine with a signal table and snapshot wired to it. Dbus and Abus write a
// bus entry and also mark that bus as driven. A case that calls neither leaves both buses
// undriven, which the pages paint olive and caption "highZ".
struct Scene {
    Machine m;
    SignalTableText table{};
    SnapshotView snap;
    Scene() {
        snap.signalTable = &table;
        snap.machine = &m;
    }
    void Dbus(const char* hex) {
        table[entry::DBUS] = hex;
        snap.busDriven.DBUS = 1;
    }
    void Abus(const char* hex) {
        table[entry::ABUS] = hex;
        snap.busDriven.ABUS = 1;
    }
};

// 'r' red, 'b' blue, 'o' olive (undriven), 's' silver (bus value).
Rgb Colour(char c) {
    switch (c) {
        case 'r':
            return MakeRgb(255, 0, 0);
        case 'b':
            return MakeRgb(0, 0, 255);
        case 'o':
            return MakeRgb(128, 128, 0);
        default:
            return MakeRgb(192, 192, 192);
    }
}

// One painting scenario. setup writes machine state for the unit under test; colours pairs a
// control with an expected colour letter, and captions pairs a control with its expected text.
struct Case {
    const char* name;
    const char* form;
    int unit;
    std::function<void(Scene&, int)> setup;
    std::vector<std::pair<const char*, char>> colours;
    std::vector<std::pair<const char*, const char*>> captions;
};

// The pen is reset to its defaults before each paint. If no painter is found, a failure is
// recorded and the form is returned unpainted, so Check reports missing controls instead of
// crashing.
FormState Paint(const char* form, Scene& s, int unit) {
    PainterPen pen;
    pen.SetDefault();
    pen.ApplyDefault();
    FormState state(form);
    const WindowPainter paint = FindPainter(form);
    EXPECT_NE(paint, nullptr) << form;
    if (paint != nullptr) paint(PaintContext{s.snap, pen, static_cast<std::int16_t>(unit)}, state);
    return state;
}

// A new Scene per case means no state carries from one case to the next.
void Check(const Case& c) {
    Scene s;
    c.setup(s, c.unit);
    const FormState state = Paint(c.form, s, c.unit);
    for (const auto& [control, colour] : c.colours) {
        const ControlState* cs = state.Find(control);
        ASSERT_NE(cs, nullptr) << c.name << ": " << control << " not painted";
        // Label controls are judged by text colour, and every other control by border colour.
        const auto& got =
            std::string_view(control).starts_with("Label") ? cs->foreColor : cs->borderColor;
        ASSERT_TRUE(got.has_value()) << c.name << ": " << control;
        EXPECT_EQ(*got, Colour(colour)) << c.name << ": " << control << " should be " << colour;
    }
    for (const auto& [control, caption] : c.captions) {
        const ControlState* cs = state.Find(control);
        ASSERT_TRUE(cs != nullptr && cs->caption.has_value()) << c.name << ": " << control;
        EXPECT_EQ(*cs->caption, caption) << c.name << ": " << control;
    }
}

// These accessors index the machine's arrays by unit number, so the unit must be a valid index of
// the array concerned.
DmaController& Dma(Scene& s, int d) {
    return s.m.io.dma[static_cast<std::size_t>(d)];
}
PeripheralController& Kp(Scene& s, int d) {
    return s.m.io.kp[static_cast<std::size_t>(d)];
}
PeripheralDevice& Dev(Scene& s, int d) {
    return s.m.io.dev[static_cast<std::size_t>(d)];
}

// The setup lambdas take the unit as a parameter, so the same list exercises any DMA unit.
std::vector<Case> DmaCases(int d) {
    return {
        {"first clock of a CR write",
         "v3_172",
         d,
         [](Scene& s, int u) {
             s.Dbus("0004");
             // FFldCR is left clear here; the next case sets it, and that alone turns the three
             // load lines blue while Line33(0) stays red.
             Dma(s, u).sig.CRin = 1;
         },
         {{"Line33(0)", 'r'},
          {"Line2(4)", 'r'},
          {"Line12(0)", 'r'},
          {"Line6(1)", 'r'},
          {"Line1(8)", 'r'},
          {"Line17(1)", 'r'}},
         {{"Label7(5)", "04"}, {"Label7(2)", "0004"}, {"Label7(24)", "0004"}}},
        {"second clock of a CR write",
         "v3_172",
         d,
         [](Scene& s, int u) {
             s.Dbus("0004");
             Dma(s, u).sig.CRin = 1;
             Dma(s, u).st.FFldCR = 1;
         },
         {{"Line33(0)", 'r'}, {"Line2(4)", 'b'}, {"Line12(0)", 'b'}, {"Line6(1)", 'b'}},
         {}},
        {"a start written while started",
         "v3_172",
         d,
         [](Scene& s, int u) {
             s.Dbus("0004");
             Dma(s, u).st.DmaCR = 0x0004;
             Dma(s, u).sig.CRin = 1;
             // Start and stop differ from each other only in the DBUS word and one extra signal,
             // stSR1 here and pstart in the next case. That swaps Line32(2) and the Line6 lines
             // between red and blue.
             Dma(s, u).sig.stSR1 = 1;
         },
         {{"Line32(1)", 'r'},
          {"Line32(2)", 'r'},
          {"Line6(4)", 'b'},
          {"Line6(1)", 'b'},
          {"Line32(12)", 'r'},
          {"Line33(7)", 'r'}},
         {{"Label7(1)", "0004"}}},
        {"a stop written while started",
         "v3_172",
         d,
         [](Scene& s, int u) {
             s.Dbus("0000");
             Dma(s, u).st.DmaCR = 0x0004;
             Dma(s, u).sig.CRin = 1;
             Dma(s, u).sig.pstart = 1;
         },
         {{"Line6(4)", 'r'}, {"Line6(1)", 'r'}, {"Line32(14)", 'r'}, {"Line32(2)", 'b'}},
         {}},
        {"a write with DBUS undriven while started",
         "v3_172",
         d,
         [](Scene& s, int u) {
             // There is no bus call, so every DBUS-fed control is olive and every caption derived
             // from DBUS reads "highZ", while CRin still paints.
             Dma(s, u).st.DmaCR = 0x0004;
             Dma(s, u).sig.CRin = 1;
         },
         {{"Line32(0)", 'o'},
          {"Line2(0)", 'o'},
          {"Label29(0)", 'o'},
          {"Line32(2)", 'o'},
          {"Shape7(4)", 'o'},
          {"Line6(4)", 'b'},
          {"Line6(1)", 'b'}},
         {{"Label7(5)", "highZ"},
          {"Label7(2)", "highZ"},
          {"Label7(11)", "highZ"},
          {"Label7(12)", "highZ"},
          {"Label7(24)", "highZ"}}},
        {"memory to memory",
         "v3_172",
         d,
         [](Scene& s, int u) {
             Dma(s, u).st.DmaCR = 0x0011;
             Dma(s, u).sig.mm = 1;
         },
         {{"Line13(15)", 'r'},
          {"Line13(21)", 'r'},
          {"Shape2(2)", 'r'},
          {"Line13(13)", 'b'},
          {"Line13(14)", 'b'},
          {"Line13(16)", 'r'}},
         {{"Label7(1)", "0011"}}},
        {"RDDR set by the peripheral side",
         "v3_172",
         d,
         [](Scene& s, int u) { Dma(s, u).sig.stRDDRkp = 1; },
         {{"Line9(2)", 'b'}, {"Line9(3)", 'r'}, {"Line16(1)", 'r'}, {"Line7(0)", 'b'}},
         {}},
        {"ABUS driven",
         "v3_172",
         d,
         [](Scene& s, int) { s.Abus("0300"); },
         {{"Line1(2)", 's'}, {"Label29(7)", 's'}},
         {{"Label7(25)", "0300"}}},
        {"status register",
         "v3_1721",
         d,
         [](Scene& s, int u) {
             // Label7(5) shows only the low byte of the DBUS word, "AB" from 12AB, while
             // Label7(11) shows all four digits; on this page Label7(1) shows IER, not CR.
             s.Dbus("12AB");
             Dma(s, u).st.DmaCR = 0x0004;
             Dma(s, u).st.DmaSR = 0x0020;
             Dma(s, u).st.DmaIER = 0x0042;
             Dma(s, u).sig.WCRout = 1;
         },
         {{"Line7(20)", 'r'},
          {"Shape7(6)", 'r'},
          {"Line7(1)", 'b'},
          {"Line7(14)", 'b'},
          {"Line7(4)", 'r'},
          {"Line7(13)", 'b'},
          {"Line7(12)", 'r'},
          {"Line7(11)", 'r'},
          {"Line7(9)", 'b'},
          {"Line7(10)", 'b'},
          {"Line17(4)", 'r'},
          {"Line2(4)", 's'}},
         {{"Label7(5)", "AB"}, {"Label7(11)", "12AB"}, {"Label7(1)", "0042"}}},
        {"a status bit cleared",
         "v3_1721",
         d,
         [](Scene& s, int u) {
             // Clearing a status bit paints its own lines red while the bus stays undriven, olive
             // and "highZ".
             Dma(s, u).st.DmaSR = 0x0008;
             Dma(s, u).sig.clSR3 = 1;
         },
         {{"Line8(2)", 'r'}, {"Line32(0)", 'r'}, {"Line7(0)", 'r'}, {"Line2(4)", 'o'}},
         {{"Label7(5)", "highZ"}, {"Label7(11)", "highZ"}}},
        {"DR multiplexer idle on an undriven DBUS",
         "v3_1722",
         d,
         [](Scene& s, int u) { Dev(s, u).st.UnitDRAUX = 0x1234; },
         {{"Line2(0)", 'o'},
          {"Line6(3)", 'o'},
          {"Line2(10)", 's'},
          {"Line6(8)", 's'},
          {"Line6(1)", 'r'},
          {"Line1(8)", 'r'}},
         {{"Label7(12)", "1111"},
          {"Label7(2)", "highZ"},
          {"Label7(4)", "1234"},
          {"Label7(7)", "1234"}}},
        {"ldDR with DBUS undriven",
         "v3_1722",
         d,
         [](Scene& s, int u) {
             Dma(s, u).sig.DRain = 1;
             Dma(s, u).sig.DmaDrInput = 0x1234;
         },
         {{"Line13(0)", 'r'}, {"Shape7(0)", 'r'}, {"Line9(0)", 'r'}},
         {{"Label7(12)", "1234"}}},
        {"DBUS into the DR multiplexer",
         "v3_1722",
         d,
         [](Scene& s, int u) {
             s.Dbus("00FF");
             Dma(s, u).sig.DmaDrInput = 0x00FF;
         },
         {{"Line2(0)", 's'}, {"Line9(0)", 'b'}},
         {{"Label7(12)", "00FF"}, {"Label7(11)", "00FF"}}},
        {"the end of a memory read",
         "v3_1722",
         d,
         [](Scene& s, int u) {
             // With FFC set and DFFC clear, the DR load line is red; the next case adds DFFC and
             // the same line turns blue.
             Dma(s, u).st.FFC = 1;
             Dma(s, u).sig.q.FFC = 1;
             Dma(s, u).sig.read = 1;
         },
         {{"Line19", 'r'},
          {"Line20(0)", 'r'},
          {"Line20(3)", 'b'},
          {"Line17(2)", 'r'},
          {"Line9(0)", 'r'}},
         {}},
        // FDFFC drives nothing: DR loads by DFFC, so with DFFC set the load line is blue.
        {"FFC held over from the clock before",
         "v3_1722",
         d,
         [](Scene& s, int u) {
             Dma(s, u).st.FFC = Dma(s, u).st.DFFC = 1;
             Dma(s, u).sig.q.FFC = Dma(s, u).sig.q.DFFC = 1;
             Dma(s, u).sig.read = 1;
         },
         {{"Line20(3)", 'r'}, {"Line17(2)", 'b'}, {"Line9(0)", 'b'}},
         {}},
        {"a read request to the device",
         "v3_1722",
         d,
         [](Scene& s, int u) {
             // The device's PRP word and the controller's ADR input are set to the same word, so
             // the three captions agree on BEEF.
             Dma(s, u).sig.reqrd = 1;
             Dev(s, u).st.DevicePRP = 0xBEEF;
             Dma(s, u).sig.ADRpin = 1;
             Dma(s, u).sig.DmaAdrInput = 0xBEEF;
         },
         {{"Line1(1)", 'r'},
          {"Label11(0)", 'r'},
          {"Line1(3)", 'b'},
          {"Label24(1)", 'b'},
          {"Line13(1)", 'r'},
          {"Line9(1)", 'r'}},
         {{"Label7(13)", "BEEF"}, {"Label7(5)", "BEEF"}, {"Label7(6)", "BEEF"}}},
        {"word counter at zero",
         "v3_1723",
         d,
         [](Scene& s, int u) {
             // Label7(6) shows the ABUS word, 0400, and Label7(17) shows AR1, 0300, so the two
             // come from different sources. WCR is left at zero, and its caption is "0000".
             s.Abus("0400");
             Dma(s, u).sig.done = 1;
             Dma(s, u).st.DmaAR1 = 0x0300;
         },
         {{"Line33(10)", 'b'},
          {"Line33(9)", 'b'},
          {"Line33(8)", 'r'},
          {"Line2(1)", 's'},
          {"Line6(7)", 's'},
          {"Line2(4)", 'o'},
          {"Line1(0)", 'r'}},
         {{"Label7(6)", "0400"},
          {"Label7(5)", "highZ"},
          {"Label7(1)", "0000"},
          {"Label7(17)", "0300"}}},
        {"word counter 8001",
         "v3_1723",
         d,
         [](Scene& s, int u) { Dma(s, u).st.DmaWCR = 0x8001; },
         {{"Line33(10)", 'r'}, {"Line33(9)", 'r'}, {"Line33(8)", 'b'}},
         {{"Label7(1)", "8001"}}},
    };
}

TEST(IoRegisterPages, DmaPagesFollowTheirUnit) {
    // SCOPED_TRACE sits inside the inner loop, so each failure names the unit that produced it.
    for (int d : {9, 12}) {
        for (const Case& c : DmaCases(d)) {
            SCOPED_TRACE(std::string("unit ") + std::to_string(d));
            Check(c);
        }
    }
}

// A page shows the unit it is given and no other.
TEST(IoRegisterPages, AnotherUnitsStateIsNotShown) {
    Scene s;
    // State is set only on DMA unit 10 and controller 3. Units 9, 12 and 2 must still paint blue
    // and "0000", while units 10 and 3 paint red.
    Dma(s, 10).sig.CRin = 1;
    Dma(s, 10).st.DmaWCR = 0x0007;
    Kp(s, 3).sig.DRout = 1;
    EXPECT_EQ(*Paint("v3_172", s, 9).Find("Line33(0)")->borderColor, Colour('b'));
    EXPECT_EQ(*Paint("v3_172", s, 10).Find("Line33(0)")->borderColor, Colour('r'));
    EXPECT_EQ(*Paint("v3_1723", s, 12).Find("Label7(1)")->caption, "0000");
    EXPECT_EQ(*Paint("v3_1822", s, 2).Find("Line16")->borderColor, Colour('b'));
    EXPECT_EQ(*Paint("v3_1822", s, 3).Find("Line16")->borderColor, Colour('r'));
}

// The cases are run for controllers 2 and 7, which fall on either side of the group split the run
// test uses.
std::vector<Case> KpCases(int d) {
    return {
        {"DBUS driven with 0005 and CR 0005",
         "v3_182",
         d,
         [](Scene& s, int u) {
             // The controller page captions Label7(5) as the single digit "5". The other captions
             // show the full word 0005 from DBUS and CR.
             s.Dbus("0005");
             Kp(s, u).st.KpCR = 0x0005;
         },
         {{"Line32(0)", 's'},
          {"Line32(2)", 'r'},
          {"Line54(3)", 'r'},
          {"Label24(0)", 'r'},
          {"Line32(1)", 'r'},
          {"Line54(4)", 'r'}},
         {{"Label7(2)", "0005"},
          {"Label7(11)", "0005"},
          {"Label7(12)", "0005"},
          {"Label7(5)", "5"},
          {"Label7(1)", "0005"}}},
        {"DBUS undriven",
         "v3_182",
         d,
         [](Scene& s, int u) { Kp(s, u).st.KpCR = 0x0004; },
         {{"Line32(0)", 'o'}, {"Line32(2)", 'o'}, {"Line6(4)", 'b'}},
         {{"Label7(5)", "highZ"}}},
        {"a start while stopped",
         "v3_182",
         d,
         [](Scene& s, int u) {
             s.Dbus("0004");
             Kp(s, u).sig.CRin = 1;
             Kp(s, u).sig.clSR1 = 1;
         },
         {{"Line2(4)", 'r'},
          {"Line6(4)", 'r'},
          {"Line6(1)", 'r'},
          {"Line32(13)", 'r'},
          {"Line32(12)", 'b'},
          {"Line32(14)", 'b'}},
         {}},
        {"only the peripheral side sets RDDR",
         "v3_182",
         d,
         [](Scene& s, int u) {
             Kp(s, u).sig.stRDDRkp = 1;
             Dev(s, u).sig.reqwr_done = 1;
         },
         {{"Line9(3)", 'r'},
          {"Line16(1)", 'r'},
          {"Line9(2)", 'b'},
          {"Line1(2)", 'r'},
          {"Label24(5)", 'r'}},
         {}},
        {"SR 101 and a bus clear of SR0",
         "v3_1821",
         d,
         [](Scene& s, int u) {
             s.Dbus("12A7");
             // Status word 0005 sets bits 0 and 2, which paint Line7(0) and Line7(1) red, while
             // Line7(2) stays blue; Label7(5) keeps only the low byte "A7" of the bus word.
             Kp(s, u).st.KpSR = 0x0005;
             Kp(s, u).sig.clSR0kc = 1;
             Kp(s, u).st.KpIER = 0x0012;
         },
         {{"Line7(0)", 'r'},
          {"Line7(2)", 'b'},
          {"Line7(1)", 'r'},
          {"Line34", 'r'},
          {"Line10", 'r'},
          {"Line1", 'b'},
          {"Line15(8)", 'r'}},
         {{"Label7(11)", "12A7"}, {"Label7(5)", "A7"}, {"Label7(1)", "0012"}}},
        {"the processor reads DR of an input unit not ready",
         "v3_1821",
         d,
         [](Scene& s, int u) {
             Kp(s, u).st.KpCR = 0x0005;
             Kp(s, u).sig.DRout = 1;
             // Not ready is signalled by stSR2, and ready, in the next case, by SR0. Switching
             // between them swaps Line9(2) and Line11(1) between red and blue.
             Kp(s, u).sig.stSR2 = 1;
         },
         {{"Line9(2)", 'r'},
          {"Line33(1)", 'r'},
          {"Line9(3)", 'b'},
          {"Line11(7)", 'r'},
          {"Line11(1)", 'b'}},
         {}},
        {"the same unit ready",
         "v3_1821",
         d,
         [](Scene& s, int u) {
             Kp(s, u).st.KpCR = 0x0005;
             Kp(s, u).sig.DRout = 1;
             Kp(s, u).sig.SR0 = 1;
         },
         {{"Line9(2)", 'b'}, {"Line9(3)", 'b'}, {"Line11(1)", 'r'}, {"Shape7(0)", 'r'}},
         {}},
        {"DR multiplexer idle",
         "v3_1822",
         d,
         [](Scene&, int) {},
         {{"Line2(0)", 'o'}, {"Line2(12)", 's'}},
         {{"Label7(12)", "1111"}}},
        {"DRin from DBUS",
         "v3_1822",
         d,
         [](Scene& s, int u) {
             s.Dbus("00FF");
             Kp(s, u).sig.DRin = 1;
             Kp(s, u).sig.KpDrInput = 0x00FF;
         },
         {{"Line17(0)", 'r'}, {"Line9(0)", 'r'}, {"Line13(0)", 'b'}},
         {{"Label7(12)", "00FF"}, {"Label7(2)", "00FF"}, {"Label7(11)", "00FF"}}},
        {"DRAUX from the device",
         "v3_1822",
         d,
         [](Scene& s, int u) {
             // The device's PRP word and the controller's ADR input carry the same word, so all
             // three captions read 0A0B.
             Kp(s, u).sig.ADRpin = 1;
             Dev(s, u).st.DevicePRP = 0x0A0B;
             Kp(s, u).sig.KpAdrInput = 0x0A0B;
         },
         {{"Line13(1)", 'r'}, {"Shape7(1)", 'r'}, {"Line9(1)", 'r'}},
         {{"Label7(13)", "0A0B"}, {"Label7(5)", "0A0B"}, {"Label7(6)", "0A0B"}}},
    };
}

TEST(IoRegisterPages, ControllerPagesFollowTheirUnit) {
    // SCOPED_TRACE sits inside the inner loop, so each failure names the controller that produced
    // it.
    for (int d : {2, 7}) {
        for (const Case& c : KpCases(d)) {
            SCOPED_TRACE(std::string("unit ") + std::to_string(d));
            Check(c);
        }
    }
}

// Every named control of a page's table is one the painter writes, and every net is drawn
// with at least the controls its window names for it.
TEST(IoRegisterPages, EachTableDrivesItsPainter) {
    // Pages whose form starts with "v3_17" are painted for DMA unit 9, and all other pages for
    // controller 1. RecordingFormState keeps every control write so the table's controls can be
    // matched against them.
    Scene s;
    for (const IoRegisterPage& page : IoRegisterPages()) {
        const std::string form(page.form);
        RecordingFormState state(form);
        PainterPen pen;
        FindPainter(form)(
            PaintContext{s.snap, pen,
                         form.starts_with("v3_17") ? std::int16_t{9} : std::int16_t{1}},
            state);
        std::vector<std::string> written;
        for (const auto& w : state.writes()) written.push_back(w.control);
        for (std::string_view c : IoRegisterPageControls(page)) {
            // Blocks and the captions the page's Load writes are skipped, because the painter is
            // not the code that writes them.
            if (c.starts_with("Image") || c.starts_with("Label1(") || c.starts_with("Label2") ||
                c == "Label16(2)" || c == "Label7(10)" || c == "Label7(4)")
                continue;  // blocks and the captions the page's Load writes
            EXPECT_NE(std::find(written.begin(), written.end(), c), written.end())
                << form << ": " << c;
        }
        // routed is indexed in step with page.nets, so RouteIoRegisterPage must return one entry
        // per net. Empty line names in a net are skipped.
        const std::vector<RoutedNet>& routed = RouteIoRegisterPage(page);
        for (std::size_t i = 0; i < page.nets.size(); ++i) {
            for (std::string_view n : page.nets[i].lines) {
                if (n.empty()) continue;
                EXPECT_NE(std::find(routed[i].controls.begin(), routed[i].controls.end(), n),
                          routed[i].controls.end())
                    << form << ": net " << i << " lacks " << n;
            }
        }
    }
}

}  // namespace
}  // namespace drimo
