// Every drawn window read as a circuit and painted along real runs: each gate's painted output is
// its function of its painted inputs, and each wire keeps one colour along its length.
#include "gui/windows/circuit_check.h"

#include <QtTest>
#include <array>
#include <map>
#include <set>

#include "core/app/simulation.h"
#include "core/asm/assembler.h"
#include "core/config/clock_mode.h"
#include "core/config/config_host.h"
#include "core/painters/paint_dispatch.h"
#include "core/painters/painter_registry.h"
#include "core/painters/pen.h"
#include "core/platform/null_host.h"
#include "core/windows/form_state.h"
#include "core/windows/window_table.h"
#include "gui/windows/layout.h"
#include "tests/core/sim/io_program_sources.h"

using namespace drimo;
using namespace drimo::gui;

namespace {

struct Drawn {
    QString form;
    Layout layout;
    Circuit circuit;
    WindowPainter paint = nullptr;
    const SchematicWindow* window = nullptr;
    int kind = -1;  // the control unit the window belongs to, or -1: every unit's window
};

Drawn Read(const QString& form, Layout layout) {
    Drawn d{form,
            std::move(layout),
            {},
            FindPainter(form.toStdString()),
            FindWindowByForm(form.toStdString()),
            -1};
    d.circuit = ReadCircuit(d.layout);
    // A control unit's windows show only under that unit.
    for (const auto& [prefix, kind] : {std::pair{"v3_115", 0}, std::pair{"v3_116", 1},
                                       std::pair{"v3_117", 2}, std::pair{"v3_118", 3}}) {
        if (form.startsWith(prefix)) d.kind = kind;
    }
    return d;
}

// A configuration of the system: its units by group (KP1, KP2, DMA) and the control units it
// runs under.
struct Configuration {
    const char* name;
    std::array<std::int16_t, 3> units;
    std::vector<int> kinds;
};

const Configuration kConfigurations[] = {
    {"default", {1, 0, 1}, {0, 1, 2, 3}},
    // Every group full: each unit's windows painted, the idle ones too.
    {"full", {4, 4, 4}, {0}},
};

// The units whose windows a form shows in a configuration, as the tree selects them: every
// present controller for a controller's window, every present DMA unit for a DMA unit's window.
std::vector<std::int16_t> UnitsOf(const Drawn& d, const Configuration& config) {
    if (d.window == nullptr || d.window->unit == UnitArgument::None) return {0};
    std::vector<std::int16_t> units;
    if (d.form.startsWith("v3_17")) {
        for (std::int16_t u = 9; u < 9 + config.units[2]; ++u) units.push_back(u);
    } else {
        for (std::int16_t u = 1; u <= config.units[0]; ++u) units.push_back(u);
        for (std::int16_t u = 5; u < 5 + config.units[1]; ++u) units.push_back(u);
    }
    std::vector<std::int16_t> out;
    for (std::int16_t u : units) out.push_back(PainterUnitArgument(d.window->code, u, u));
    return out;
}

// The first fault of each kind, with where in which run it was seen.
using Findings = std::map<QString, QString>;

struct Program {
    const char* name;
    std::string source;  // empty: the default program
    bool full = false;   // needs the full configuration
};

// KP1.1 and KP1.2 request at once through entries 2 and 3; the first handler stops KP1.1 and
// returns, the second stores its mark and halts.
std::string TwoKp1Interrupts() {
    return testing::Lines({
        "        ORG = x.E",
        "        DC x.180",
        "        DC x.1A0",
        "        ORG = x.100",
        "        LDIMM 2, R1",
        "        STMEM x.F102, R1",
        "        LDIMM 3, R1",
        "        STMEM x.F142, R1",
        "        LDIMM x.E, R1",
        "        STMEM x.F140, R1",
        "        STMEM x.F100, R1",
        "LOOP:   JMP LOOP",
        "        ORG = x.180",
        "        LDIMM 0, R1",
        "        STMEM x.F100, R1",
        "        LDIMM x.99, R5",
        "        STMEM x.0210, R5",
        "        RTI",
        "        ORG = x.1A0",
        "        LDIMM x.98, R5",
        "        STMEM x.0211, R5",
        "        HALT",
        "        END",
    });
}

// DMA1.1 copies a block in a burst and requests an interrupt when done (CR1) through entry 3;
// on the way the program puts R0 on the internal bus and reads IER and CR back.
std::string DmaInterrupt() {
    return testing::Lines({
        "        ORG = x.F",
        "        DC x.1A0",
        "        ORG = x.100",
        "        STMEM x.0220, R0",
        "        LDIMM 3, R1",
        "        STMEM x.F002, R1",
        "        LDMEM x.F002, R2",
        "        LDIMM x.300, R1",
        "        STMEM x.F005, R1",
        "        LDIMM x.400, R1",
        "        STMEM x.F006, R1",
        "        LDIMM 3, R1",
        "        STMEM x.F004, R1",
        "        LDIMM x.B6, R1",
        "        STMEM x.F000, R1",
        "        LDMEM x.F000, R2",
        "LOOP:   JMP LOOP",
        "        ORG = x.1A0",
        "        LDIMM x.97, R5",
        "        STMEM x.0212, R5",
        "        HALT",
        "        ORG = x.300",
        "        DC x.1111",
        "        DC x.2222",
        "        DC x.3333",
        "        END",
    });
}

// KP2.1 (group address 8) requests through entry 2 on the second request line; the program reads
// its IER and CR back first.
std::string Kp2Interrupt() {
    return testing::Lines({
        "        ORG = x.E",
        "        DC x.180",
        "        ORG = x.100",
        "        LDIMM 2, R1",
        "        STMEM x.F202, R1",
        "        LDMEM x.F202, R2",
        "        LDIMM x.E, R1",
        "        STMEM x.F200, R1",
        "        LDMEM x.F200, R2",
        "LOOP:   JMP LOOP",
        "        ORG = x.180",
        "        LDIMM x.99, R5",
        "        STMEM x.0210, R5",
        "        HALT",
        "        END",
    });
}

// KP1.1 writes two words to its device in output mode, then is restarted in input mode and reads
// them back: the device answers from entries it holds.
std::string KpWritesAndReadsBack() {
    return testing::Lines({
        "        ORG = x.100",
        "        LDIMM 4, R1",
        "        STMEM x.F100, R1",
        "        LDIMM 1, R3",
        "W1:     LDMEM x.F101, R2",
        "        AND R2, R3, R2",
        "        BEQL W1",
        "        LDIMM x.1234, R4",
        "        STMEM x.F103, R4",
        "W2:     LDMEM x.F101, R2",
        "        AND R2, R3, R2",
        "        BEQL W2",
        "        LDIMM x.5678, R4",
        "        STMEM x.F103, R4",
        "W3:     LDMEM x.F101, R2",
        "        AND R2, R3, R2",
        "        BEQL W3",
        "        LDIMM 0, R1",
        "        STMEM x.F100, R1",
        "        LDIMM 5, R1",
        "        STMEM x.F100, R1",
        "W4:     LDMEM x.F101, R2",
        "        AND R2, R3, R2",
        "        BEQL W4",
        "        LDMEM x.F103, R4",
        "        STMEM x.0200, R4",
        "        HALT",
        "        END",
    });
}

std::vector<Program> Programs() {
    return {{"default program", ""},
            {"read from KP1.1", testing::kReadFromDevice},
            {"DMA burst", testing::DmaBlock("x.B4")},
            {"DMA cycle stealing", testing::DmaBlock("x.25")},
            {"KP1.1 interrupt", testing::KpInterrupt("x.F102", "x.F100")},
            {"KP1.1 and KP1.2 interrupts", TwoKp1Interrupts(), true},
            {"DMA1.1 interrupt", DmaInterrupt()},
            {"KP2.1 interrupt", Kp2Interrupt(), true},
            {"KP1.1 writes and reads back", KpWritesAndReadsBack()}};
}

// The gates each form's check compared along the runs so far, by form.
std::map<QString, Judging>& Judged() {
    static std::map<QString, Judging> judged;
    return judged;
}

// A gate drawn as a still picture: no wire at any of its pins is ever painted, so it claims no
// value to judge.
bool Still(const Drawn& d, const Circuit::Gate& g) {
    QVector<int> pins = g.inputSegments;
    pins << g.outputSegment << g.enableSegment;
    for (int s : pins) {
        if (s < 0) continue;
        for (int i : d.circuit.netItems[d.circuit.segmentNet[s]]) {
            if (!d.layout.items[i].key.empty()) return false;
        }
    }
    return true;
}

// A gate of buses: its output is a bus, whose colour tells driven from floating, not a value.
bool OfBuses(const Drawn& d, const Circuit::Gate& g) {
    return g.outputSegment >= 0 && g.enableSegment < 0 &&
           d.layout.items[d.circuit.segmentItem[g.outputSegment]].kind == LayoutItem::Kind::Bus;
}

// The gates the runs here never judge, each with what keeps it from being judged. Every other
// shown gate that claims a value must be judged somewhere along the runs.
struct Unjudged {
    const char* form;
    int left, top;
    const char* why;
};
constexpr const char* kAnyBit =
    "bit i of a class gate in a detail frame: only its enable is painted, its data lines stand for "
    "any bit";
constexpr Unjudged kUnjudged[] = {
    {"v3_112", 1680, 1020, "Xout: no step of these programs puts X on the internal bus"},
    {"v3_112", 3480, 1020, "Yout: no step of these programs puts Y on the internal bus"},
    {"v3_1121", 8295, 4665, kAnyBit},
    {"v3_1121", 8220, 1005, kAnyBit},
    {"v3_1121", 8220, 1110, kAnyBit},
    {"v3_1121", 8220, 3945, kAnyBit},
    {"v3_1121", 8220, 5205, kAnyBit},
    {"v3_1131", 1380, 2700, "MARout: no step of these programs puts MAR on the internal bus"},
    {"v3_11412", 3930, 2100, "no program here reads the mask register"},
    {"v3_11412", 4980, 2100, "no program here reads the mask register"},
    {"v3_11412", 6030, 2100, "no program here reads the mask register"},
    {"v3_11412", 7080, 2100, "no program here reads the mask register"},
    {"v3_11412", 8130, 2100, "no program here reads the mask register"},
    {"v3_1143", 5460, 3030, "the entry of a request these programs never make"},
    {"v3_1143", 5460, 3330, "the entry of a request these programs never make"},
    {"v3_1143", 5460, 3630, "the entry of a request these programs never make"},
    {"v3_1143", 5460, 3930, "the entry of a request these programs never make"},
    {"v3_1143", 5460, 4230, "the entry of a request these programs never make"},
    {"v3_1143", 5460, 4530, "the entry of a request these programs never make"},
    {"v3_1143", 5460, 4830, "the entry of a request these programs never make"},
    {"v3_1143", 5460, 5130, "the entry of a request these programs never make"},
    {"v3_1143", 5460, 5430, "the entry of a request these programs never make"},
};

// The sanitizer build paints a spread of the clocks: enough to find memory faults; the plain
// build's sample is the one that must judge every gate.
#ifdef DRIMO_SPREAD_SWEEPS
constexpr bool kSpread = true;
#else
constexpr bool kSpread = false;
#endif

// Runs a program in a configuration under a control unit and paints every form, for each unit
// it shows, at every `every`-th clock.
void PaintRun(const Program& program, const Configuration& config, int kind, int clocks, int every,
              std::vector<Drawn>& forms, Findings& found) {
    NullHost host;
    Simulation s{host};
    s.Cfg_SetDefaults();
    s.params.StartValues.ControlUnitKind = kind;
    s.params.StartValues.UnitCount.values = config.units;
    Cfg_ClearSimulation(s.params, s);
    s.Sim_ClockLoop(ClockMode::Azuriranje);
    if (!program.source.empty()) {
        Assembler a;
        a.CurrentLanguage = std::string(1, 'E');  // a literal here trips a false -Wrestrict
        a.ASM_Prevodjenje("compile_load", program.source, s.machine->memory);
        QCOMPARE(a.FatalCount, 0);
        s.Sim_ClockLoop(ClockMode::Azuriranje);
    }
    std::vector<std::vector<std::int16_t>> units;
    for (const Drawn& d : forms) units.push_back(UnitsOf(d, config));
    const std::string language = "S_CE";
    for (int clock = 0; clock <= clocks; ++clock) {
        if (clock > 0 && s.Step_ClkPlusCmd() != CommandResult::Done) break;
        // Every interrupt acknowledge and every clock a device stores or answers is painted,
        // whatever the sampling: they are single clocks.
        const auto rare = [&] {
            bool device = false;
            if (kSpread) return s.machine->cpu.sig.intack == 1;
            for (const PeripheralDevice& dv : s.machine->io.dev)
                device = device || dv.sig.REGin == 1 || dv.sig.REGout == 1;
            return device || s.machine->cpu.sig.intack == 1;
        };
        if (clock % every != 0 && !rare()) continue;
        s.TakeSnapshot();
        s.snapshot.language = &language;
        for (std::size_t f = 0; f < forms.size(); ++f) {
            Drawn& d = forms[f];
            if (d.paint == nullptr || (d.kind >= 0 && d.kind != kind)) continue;
            for (std::int16_t unit : units[f]) {
                PainterPen pen;
                pen.SetDefault();
                pen.ApplyDefault();
                FormState state(d.form.toStdString());
                d.paint(PaintContext{s.snapshot, pen, unit}, state);
                for (const QString& fault :
                     CheckCircuitColours(d.layout, d.circuit, state, &Judged()[d.form])) {
                    found.try_emplace(
                        d.form + (unit > 0 ? QString(" (unit %1)").arg(unit) : "") + ": " + fault,
                        QString("%1, %2 configuration, kind %3, clock %4")
                            .arg(program.name, config.name)
                            .arg(kind)
                            .arg(clock));
                }
            }
        }
    }
}

// The whole sweep runs in the ci preset's suite; otherwise a sample of clocks, a sparser one in
// the sanitizer build.
bool Exhaustive() {
    return qEnvironmentVariableIsSet("DRIMO_EXHAUSTIVE");
}

Findings Sweep(const Configuration& config, const Program& program, std::vector<Drawn>& forms) {
    Findings found;
    // Long enough for the slowest program to read its device back.
    const int clocks = kSpread && !Exhaustive() ? 1200 : 1500;
    int every = Exhaustive() ? 1 : kSpread ? 61 : 7;
    // A full configuration paints three times the windows a clock: sampled sparser.
    if (!Exhaustive() && config.units[1] > 0) every = every * 2 + 1;
    for (int kind : config.kinds) PaintRun(program, config, kind, clocks, every, forms, found);
    return found;
}

QString Report(const Findings& found) {
    QStringList lines;
    for (const auto& [fault, where] : found) lines << fault + "  (" + where + ")";
    return lines.join("\n");
}

}  // namespace

class CircuitCheckTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // A layout read as a circuit: wires join where one ends on another, not where they cross;
    // a gate's pins find the wires that end at them, turned with the gate.
    void wiresJoinByGeometryAndGatesFindTheirPins() {
        QString error;
        const auto lay = ParseLayout(R"({"format": 2, "form": "x", "items": [
            {"kind": "gate", "rect": [600, 300, 450, 600], "gate": "and", "inputs": 2, "inverted": [1]},
            {"kind": "wire", "name": "A", "points": [[300, 450], [600, 450]]},
            {"kind": "wire", "name": "B", "points": [[300, 750], [600, 750]]},
            {"kind": "wire", "name": "Y", "points": [[1050, 600], [1500, 600]]},
            {"kind": "wire", "name": "Y2", "points": [[1200, 600], [1200, 1200]]},
            {"kind": "wire", "name": "X", "points": [[1350, 300], [1350, 1200]]}]})",
                                     &error);
        QVERIFY2(lay, qPrintable(error));
        const Circuit c = ReadCircuit(*lay);
        QCOMPARE(c.gates.size(), 1);
        const Circuit::Gate& g = c.gates.first();
        QVERIFY(g.inputs[0] >= 0 && g.inputs[1] >= 0 && g.inputs[0] != g.inputs[1]);
        QVERIFY(g.output >= 0);
        const auto net = [&](const QString& name) {
            for (int s = 0; s < c.segments.size(); ++s) {
                if (lay->items[c.segmentItem[s]].name == name) return c.segmentNet[s];
            }
            return -1;
        };
        QCOMPARE(net("Y2"), g.output);  // a branch joins
        QVERIFY(net("X") != g.output);  // a crossing does not

        // Painted: A red, B red through its bubble: the AND gives blue; Y painted red is false.
        FormState state("x");
        const auto paint = [&](const char* n, Rgb c) { state.SetBorderColor(n, c); };
        paint("A", ActiveColour);
        paint("B", ActiveColour);
        paint("Y", ActiveColour);
        paint("Y2", ActiveColour);
        QString found = CheckCircuitColours(*lay, c, state).join("\n");
        QVERIFY2(found.contains("and gate at 600,300: inputs A red, B red (bubble) give blue but "
                                "Y/Y2 is painted red"),
                 qPrintable(found));
        paint("B", InactiveColour);
        QCOMPARE(CheckCircuitColours(*lay, c, state), QStringList());
        // One wire in two colours.
        paint("Y2", InactiveColour);
        found = CheckCircuitColours(*lay, c, state).join("\n");
        QVERIFY2(found.contains("one wire red at Y and blue at Y2"), qPrintable(found));
    }

    // A driver onto a bus: while its enable is red the bus is driven, never painted floating.
    void anEnabledDriverDrivesItsBus() {
        QString error;
        const auto lay = ParseLayout(R"({"format": 2, "form": "x", "items": [
            {"kind": "gate", "rect": [600, 300, 300, 300], "gate": "buffer"},
            {"kind": "wire", "name": "D", "points": [[300, 450], [600, 450]]},
            {"kind": "wire", "name": "E", "points": [[750, 0], [750, 360]]},
            {"kind": "bus", "name": "B", "points": [[900, 150], [900, 900]]}]})",
                                     &error);
        QVERIFY2(lay, qPrintable(error));
        const Circuit c = ReadCircuit(*lay);
        QCOMPARE(UnreadPins(*lay, c), QStringList());
        FormState state("x");
        state.SetBorderColor("D", ActiveColour);
        state.SetBorderColor("E", ActiveColour);
        state.SetBorderColor("B", HighImpedanceColour);
        Judging judging;
        const QString found = CheckCircuitColours(*lay, c, state, &judging).join("\n");
        QVERIFY2(found.contains("buffer gate at 600,300: enabled by E but B is painted floating"),
                 qPrintable(found));
        QCOMPARE(judging.judged.size(), 1);
        state.SetBorderColor("B", MakeRgb(192, 192, 192));
        QCOMPARE(CheckCircuitColours(*lay, c, state), QStringList());
        // Disabled, it leaves the bus to others and is not judged.
        state.SetBorderColor("E", InactiveColour);
        state.SetBorderColor("B", HighImpedanceColour);
        judging = {};
        QCOMPARE(CheckCircuitColours(*lay, c, state, &judging), QStringList());
        QVERIFY(judging.judged.isEmpty());
        QCOMPARE(judging.why.value(c.gates.first().item), QString("its enable is never red"));
    }

    // A gate the drawing does not compute names its reason, and is not judged.
    void anExceptionNamesItsReason() {
        QString error;
        const QByteArray text = R"({"format": 2, "form": "x", "items": [
            {"kind": "gate", "rect": [600, 300, 450, 600], "gate": "and", "exception": "held back while hlda is up"},
            {"kind": "wire", "name": "A", "points": [[300, 450], [600, 450]]},
            {"kind": "wire", "name": "B", "points": [[300, 750], [600, 750]]},
            {"kind": "wire", "name": "Y", "points": [[1050, 600], [1500, 600]]}]})";
        const auto lay = ParseLayout(text, &error);
        QVERIFY2(lay, qPrintable(error));
        QCOMPARE(lay->items.first().exception, QString("held back while hlda is up"));
        FormState state("x");
        state.SetBorderColor("A", ActiveColour);
        state.SetBorderColor("B", ActiveColour);
        state.SetBorderColor("Y", InactiveColour);
        QCOMPARE(CheckCircuitColours(*lay, ReadCircuit(*lay), state), QStringList());
        QByteArray bare = text;
        bare.replace("\"held back while hlda is up\"", "\"\"");
        QVERIFY(!ParseLayout(bare, &error));
        QVERIFY2(error.contains("\"exception\" must give its reason"), qPrintable(error));
    }

    // The drawings of 1733 and 1122 as they were before their redraw: a double inversion at the
    // write flip-flop's feedback and the enFFC gate, merged lines into the carry gates.
    void theCheckRefusesTheOldDrawings() {
        std::vector<Drawn> old;
        for (const char* form : {"v3_1733", "v3_1122"}) {
            QFile f(QString(DRIMO_GUI_TEST_DATA) + "/circuit/" + form + ".json");
            QVERIFY(f.open(QIODevice::ReadOnly));
            QString error;
            auto lay = ParseLayout(f.readAll(), &error, form);
            QVERIFY2(lay, qPrintable(error));
            old.push_back(Read(form, *lay));
        }
        Findings found;
        const Configuration& config = kConfigurations[0];
        for (int kind = 0; kind <= 3; kind += 3) {
            PaintRun(Programs()[2], config, kind, 600, 1, old, found);
        }
        for (const Program& p : Programs()) {
            if (!p.full) PaintRun(p, config, 0, 600, 3, old, found);
        }
        const QString report = Report(found);
        qInfo().noquote() << report;
        QVERIFY2(report.contains("v3_1733 (unit 9): and gate at 2400,1200"), qPrintable(report));
        QVERIFY2(report.contains("v3_1122: "), qPrintable(report));
    }

    // The reader takes every wire that ends on a gate's back, wherever along it, and names every
    // gate with a pin it cannot read.
    void theReaderNamesEveryUnreadPin() {
        const QString head = R"({"format": 2, "form": "x", "items": [)";
        const QString out = R"(, {"kind": "wire", "points": [[1350, 750], [1800, 750]]}]})";
        const struct {
            QString items;
            QString unread;  // empty: every pin read
        } cases[] = {
            // An input that stops four pixels short of the back is no input.
            {R"({"kind": "gate", "rect": [900, 600, 450, 300], "gate": "and"},
                {"kind": "wire", "points": [[300, 675], [900, 675]]},
                {"kind": "wire", "points": [[300, 825], [840, 825]]})" +
                 out,
             "gate at 900,600: 1 of its 2 input pins have no wire"},
            {R"({"kind": "gate", "rect": [900, 600, 450, 300], "gate": "and", "inputs": 3},
                {"kind": "wire", "points": [[300, 675], [900, 675]]},
                {"kind": "wire", "points": [[300, 825], [900, 825]]})" +
                 out,
             "gate at 900,600: 1 of its 3 input pins have no wire"},
            {R"({"kind": "gate", "rect": [900, 600, 450, 300], "gate": "and"},
                {"kind": "wire", "points": [[300, 630], [900, 630]]},
                {"kind": "wire", "points": [[300, 750], [900, 750]]},
                {"kind": "wire", "points": [[300, 870], [900, 870]]})" +
                 out,
             "gate at 900,600: 3 wires end on its back for 2 input pins"},
            {R"({"kind": "gate", "rect": [900, 600, 450, 300], "gate": "and"},
                {"kind": "wire", "points": [[300, 675], [900, 675]]},
                {"kind": "wire", "points": [[300, 825], [900, 825]]},
                {"kind": "wire", "points": [[1500, 750], [1800, 750]]}]})",
             "gate at 900,600: no wire or bus at its output"},
            {R"({"kind": "gate", "rect": [900, 600, 450, 300], "gate": "and", "inverted": [0]},
                {"kind": "wire", "points": [[300, 825], [900, 825]]},
                {"kind": "wire", "points": [[300, 735], [990, 735]]})" +
                 out,
             "no wire ends at the bubble of input 0"},
            // Inputs anywhere on the curved back of an or gate, off its pin places.
            {R"({"kind": "gate", "rect": [900, 300, 450, 900], "gate": "or", "inputs": 3},
                {"kind": "wire", "points": [[300, 330], [900, 330]]},
                {"kind": "wire", "points": [[300, 720], [960, 720]]},
                {"kind": "wire", "points": [[300, 1110], [930, 1110]]})" +
                 out,
             ""},
            // A driver turned down whose tip lies on a bus: the bus is its output.
            {R"({"kind": "gate", "rect": [900, 300, 240, 240], "gate": "buffer", "facing": "down"},
                {"kind": "wire", "points": [[1020, 0], [1020, 300]]},
                {"kind": "wire", "points": [[600, 420], [900, 420]]},
                {"kind": "bus", "points": [[300, 540], [1800, 540]]}]})",
             ""},
        };
        for (const auto& c : cases) {
            QString error;
            const auto lay = ParseLayout((head + c.items).toUtf8(), &error);
            QVERIFY2(lay, qPrintable(error + "\n" + c.items));
            const Circuit circuit = ReadCircuit(*lay);
            const QString found = UnreadPins(*lay, circuit).join("\n");
            if (c.unread.isEmpty()) {
                QVERIFY2(found.isEmpty(), qPrintable(found + "\n" + c.items));
            } else {
                QVERIFY2(found.contains(c.unread), qPrintable(found + "\n" + c.items));
            }
        }
        // The or gate's inputs in order along its back; the driver's bus, input and enable.
        QString error;
        const auto lay = ParseLayout((head + cases[5].items).toUtf8(), &error);
        const Circuit orGate = ReadCircuit(*lay);
        QCOMPARE(orGate.gates.first().inputSegments, (QVector<int>{0, 1, 2}));
        const auto driver = ParseLayout((head + cases[6].items).toUtf8(), &error);
        const Circuit d = ReadCircuit(*driver);
        QCOMPARE(d.gates.first().inputSegments, QVector<int>{0});
        QCOMPARE(d.gates.first().enableSegment, 1);
        QCOMPARE(d.gates.first().outputSegment, 2);
        QVERIFY(d.netBus[d.gates.first().output]);
        // An enable that ends on the middle of a driver's slanted side, coming from below.
        const auto side = ParseLayout((head + R"(
            {"kind": "gate", "rect": [900, 300, 450, 480], "gate": "buffer"},
            {"kind": "wire", "points": [[300, 540], [900, 540]]},
            {"kind": "wire", "points": [[1350, 540], [1800, 540]]},
            {"kind": "wire", "points": [[1125, 1200], [1125, 660]]}]})")
                                          .toUtf8(),
                                      &error);
        QVERIFY2(side, qPrintable(error));
        const Circuit sc = ReadCircuit(*side);
        QCOMPARE(sc.gates.first().enableSegment, 2);
        QCOMPARE(UnreadPins(*side, sc), QStringList());
    }

    // Every gate of every drawn window is read whole.
    void everyGateIsRead() {
        QStringList all;
        for (const QString& form : DrawnForms()) {
            const auto lay = LoadLayout(form);
            QVERIFY(lay);
            for (const QString& f : UnreadPins(*lay, ReadCircuit(*lay))) all << form + ": " + f;
        }
        QVERIFY2(all.isEmpty(), qPrintable("\n" + all.join("\n")));
    }

    // Every drawn window agrees with its own colours along the runs, one row per configuration
    // and program (the ci suite runs each row as a test of its own, side by side).
    void everyDrawingAgreesWithItsColours_data() {
        QTest::addColumn<int>("config");
        QTest::addColumn<int>("program");
        const std::vector<Program> programs = Programs();
        for (int c = 0; c < static_cast<int>(std::size(kConfigurations)); ++c) {
            for (int p = 0; p < static_cast<int>(programs.size()); ++p) {
                if (programs[p].full && kConfigurations[c].units[0] < 2) continue;
                QTest::addRow("%s/%d", kConfigurations[c].name, p) << c << p;
            }
        }
    }
    void everyDrawingAgreesWithItsColours() {
        QFETCH(int, config);
        QFETCH(int, program);
        static std::vector<Drawn> forms = [] {
            std::vector<Drawn> all;
            for (const QString& form : DrawnForms()) {
                if (auto lay = LoadLayout(form)) all.push_back(Read(form, *lay));
            }
            return all;
        }();
        QCOMPARE(forms.size(), static_cast<std::size_t>(DrawnForms().size()));
        const Findings found = Sweep(kConfigurations[config], Programs()[program], forms);
        if (!found.empty()) qWarning().noquote() << "\n" + Report(found);
        QVERIFY2(found.empty(), qPrintable("\n" + Report(found)));
    }

    // The runs above judge every gate somewhere: a gate whose inputs or output are never painted
    // red or blue at one time is a gate the check cannot see, and so a fault of its own.
    void everyGateIsJudgedAlongTheRuns() {
        if (kSpread)
            QSKIP(
                "a spread of clocks judges fewer gates: the plain build's runs are the ones "
                "counted");
        std::vector<Drawn> forms;
        for (const QString& form : DrawnForms()) {
            if (auto lay = LoadLayout(form)) forms.push_back(Read(form, *lay));
        }
        // Run on its own, the runs are made here.
        if (Judged().empty()) {
            for (const Configuration& config : kConfigurations) {
                for (const Program& program : Programs()) {
                    if (!program.full || config.units[0] >= 2) Sweep(config, program, forms);
                }
            }
        }
        QStringList faults;
        std::set<const Unjudged*> used;
        for (const Drawn& d : forms) {
            const Judging& j = Judged()[d.form];
            for (const Circuit::Gate& g : d.circuit.gates) {
                const LayoutItem& it = d.layout.items[g.item];
                if (!it.exception.isEmpty() || Still(d, g) || OfBuses(d, g)) continue;
                const Unjudged* known = nullptr;
                for (const Unjudged& u : kUnjudged) {
                    if (d.form == u.form && it.rect.left() == u.left && it.rect.top() == u.top)
                        known = &u;
                }
                const QString who =
                    d.form +
                    QString(": %1 at %2,%3").arg(it.gate).arg(it.rect.left()).arg(it.rect.top());
                if (j.judged.contains(g.item)) {
                    if (known != nullptr) faults << who + " is judged now: its allowance goes";
                    continue;
                }
                if (known != nullptr) {
                    used.insert(known);
                    continue;
                }
                faults << who + ": never judged, " + j.why.value(g.item, "never shown");
            }
        }
        for (const Unjudged& u : kUnjudged) {
            QVERIFY(QString(u.why).size() > 10);
            if (!used.contains(&u))
                faults << QString("%1: no gate at %2,%3 needs its allowance")
                              .arg(u.form)
                              .arg(u.left)
                              .arg(u.top);
        }
        // The whole list as a warning: a failure's own message is cut short.
        if (!faults.isEmpty()) qWarning().noquote() << "\n" + faults.join("\n");
        QVERIFY2(faults.isEmpty(), qPrintable(QString("%1 findings").arg(faults.size())));
    }
};

QTEST_MAIN(CircuitCheckTest)
#include "circuit_check_test.moc"
