/*
 * Builds the read-only register view as a fixed layout of named line edits and labels, then fills
 * them by looking each child up by its object name, so layout and filling agree only through those
 * names. The constructor creates every widget and only then calls App_FillRegisterView, which
 * writes the processor and bus values and picks the first present unit. App_ShowRegisterUnit then
 * rewrites the controller frame and the device table for one unit, called either from there or
 * from a radio button.
 */
#include "gui/app/registers_window.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/model/notation.h"
#include "gui/app/labels.h"

namespace drimo::gui {

namespace {
QString Hex(uint16_t v) {
    return QString::fromStdString(Fmt_LongToHex4(v));
}
// Writes the low count bits of v, most significant first; Bits(5, 4) gives "0101", and bits above
// count are dropped.
QString Bits(uint16_t v, int count) {
    QString s;
    for (int b = count - 1; b >= 0; --b) s += (v >> b) & 1 ? '1' : '0';
    return s;
}
// Units 1 to 4 are the first peripheral group, 5 to 8 the second, and 9 and up are DMA. Unit 6
// gives "KP2.2" ("PC2.2" in English), since (6 - 1) % 4 + 1 = 2, and unit 10 gives "DMA1.2".
QString UnitName(int unit, bool english) {
    if (unit >= 9) return QString("DMA1.%1").arg(unit - 8);
    return QString("%1%2.%3")
        .arg(english ? "PC" : "KP")
        .arg(unit <= 4 ? 1 : 2)
        .arg((unit - 1) % 4 + 1);
}
}  // namespace

// Each box is a caption label plus a read-only text box 660 to its right, with the label 30 lower
// than the box's top. The box's object name is what value() and the fill methods look it up by.
// The label is named "L_" plus that name, which App_ShowRegisterUnit relies on to hide ADR1, ADR2
// and WCR together with their captions.
QLineEdit* RegistersWindow::box(QWidget* parent, const QString& name, const QString& caption,
                                int left, int top, int width) {
    MakeLabel(parent, "L_" + name, caption, left, top + 30, 640, 240, 8);
    auto* t = new QLineEdit(parent);
    t->setObjectName(name);
    t->setReadOnly(true);
    t->setFont(QFont("DejaVu Sans Mono", 8));
    PlaceTw(t, left + 660, top, width, 285);
    return t;
}

RegistersWindow::RegistersWindow(const Machine& machine, const std::string& language, bool labMode,
                                 QWidget* parent)
    : QWidget(parent), m_(machine), language_(language) {
    setObjectName("v3_33");
    setAutoFillBackground(true);
    // Any language other than "E" and "S" gets the title with diacritics.
    const bool e = language == "E";
    setWindowTitle(e                 ? "Show content of the registers and state of the buses"
                   : language == "S" ? "Pregled i promena sadrzaja registara i magistrala"
                                     : "Pregled i promena sadržaja registara i magistrala");

    // The processor frame is the same in both sizes: with no I/O unit the window is only it
    // and the buttons below it; with units, the unit choice stands beside it and the unit's
    // frame below.
    auto* frame1 = new QGroupBox(" CPU ", this);
    frame1->setObjectName("Frame1");
    PlaceTw(frame1, 120, 60, 7300, 3240);
    // The sixteen general registers sit in two columns of eight: i / 8 picks the column and i % 8
    // the row, so R9 lands at 1920, 570.
    for (int i = 0; i < 16; ++i)
        box(frame1, QString("R%1").arg(i), QString("R%1").arg(i), 120 + (i / 8) * 1800,
            270 + (i % 8) * 300);
    const char* regs[] = {"SP", "PC", "MAR", "MDR", "IRH", "IRL", "X", "Y"};
    for (int i = 0; i < 8; ++i) box(frame1, regs[i], regs[i], 3720, 270 + i * 300);
    box(frame1, "IVTP", "IVTP", 5520, 270);
    box(frame1, "ALUSHIFT", "ALU", 5520, 570);
    box(frame1, "IMR", "IMR", 5520, 870);
    box(frame1, "IBUS", "IBUS", 5520, 1170);
    // The bus frame is a child of the processor frame, so its placement is inside it.
    auto* frame2 = new QGroupBox(" BUS ", frame1);
    frame2->setObjectName("Frame2");
    PlaceTw(frame2, 5400, 1500, 1740, 1050);
    box(frame2, "DBUS", "DBUS", 120, 330);
    box(frame2, "ABUS", "ABUS", 120, 660);
    box(frame1, "PSW", "PSW", 120, 2760, 2000);

    // The unit frame is kept in frame3_ so that the fill methods can hide it and retitle it for
    // each unit.
    frame3_ = new QGroupBox(this);
    frame3_->setObjectName("Frame3");
    PlaceTw(frame3_, 120, 3360, 7300, 2340);
    // CR and SR show bits, marked "bin." beside them; the second column holds words and
    // stands clear of the marks.
    const char* unitRegs[] = {"CR", "SR", "DR", "IER", "ADR1", "ADR2", "WCR"};
    // CR, SR, DR and IER go in the left column, 900 wide; ADR1, ADR2 and WCR go in the right
    // column, 700 wide. Rows are 330 apart by i % 4, so WCR (i = 6) sits at 2220, 960.
    for (int i = 0; i < 7; ++i)
        box(frame3_, unitRegs[i], unitRegs[i], i < 4 ? 120 : 2220, 300 + (i % 4) * 330,
            i < 4 ? 900 : 700);
    // Only the first two, CR and SR, get the mark, since they are the ones filled with Bits.
    for (int i = 0; i < 2; ++i)
        MakeLabel(frame3_, QString("Bin_") + unitRegs[i], "bin.", 1740, 330 + i * 330, 420, 240, 8);
    // The device table has two halves of eight rows, at left 3720 and 5520. Row r of half h is
    // register h * 8 + r, so REG0..REG15 and Vm0..Vm15 follow the device's register indexes. The
    // second half's headers get "_1" so that object names stay distinct.
    for (int half = 0; half < 2; ++half) {
        const int left = 3720 + half * 1800;
        const QString h = half == 0 ? QString() : QString("_%1").arg(half);
        MakeLabel(frame3_, "H_i" + h, "i", left, 240, 300, 240, 8);
        MakeLabel(frame3_, "H_REG" + h, "REGi", left + 330, 240, 600, 240, 8);
        MakeLabel(frame3_, "H_Vm" + h, "Vmi", left + 1020, 240, 500, 240, 8);
        for (int r = 0; r < 8; ++r) {
            const int i = half * 8 + r;
            const int top = 480 + r * 225;
            MakeLabel(frame3_, QString("I%1").arg(i), QString::number(i), left, top, 300, 225, 8);
            MakeLabel(frame3_, QString("REG%1").arg(i), "0000", left + 330, top, 600, 225, 8);
            MakeLabel(frame3_, QString("Vm%1").arg(i), "0", left + 1020, top, 300, 225, 8);
        }
    }
    // Button k stands for unit k + 1, so a click shows that unit directly. Whether each button is
    // enabled or visible is decided in App_FillRegisterView, not here.
    for (int k = 0; k < 12; ++k) {
        auto* o = new QRadioButton(UnitName(k + 1, e), this);
        o->setObjectName(QString("Option1_%1").arg(k));
        PlaceTw(o, 7560, 120 + k * 270, 1400, 255);
        connect(o, &QRadioButton::clicked, this, [this, k] { App_ShowRegisterUnit(k + 1); });
        options_[static_cast<std::size_t>(k)] = o;
    }
    auto* close = new QPushButton("&Close", this);
    close->setObjectName("Command1");
    auto* change = new QPushButton("C&hange", this);
    change->setObjectName("Command2");
    // Without units the buttons move up under the processor frame, because the unit frame and the
    // unit choice are hidden then.
    if (!small()) {
        PlaceTw(change, 7680, 4680, 1215, 375);
        PlaceTw(close, 7680, 5220, 1215, 375);
    } else {
        PlaceTw(change, 380, 3380, 1215, 375);
        PlaceTw(close, 6000, 3380, 1215, 375);
    }
    // Change stays disabled in lab mode; Close works in both modes.
    change->setEnabled(!labMode);
    connect(close, &QPushButton::clicked, this, &RegistersWindow::closeRequested);
    connect(change, &QPushButton::clicked, this, &RegistersWindow::changeRequested);
    // This runs last because its setters dereference findChild results, which would be null before
    // every box exists.
    App_FillRegisterView();
}

// The machine counts as small when all three groups together have no unit.
bool RegistersWindow::small() const {
    const auto& count = m_.io.UnitCount;
    return count[kGroupKp1] + count[kGroupKp2] + count[kGroupDma] == 0;
}

// Line edits are searched first, then labels; a name that matches neither gives an empty string.
QString RegistersWindow::value(const QString& name) const {
    if (auto* t = findChild<QLineEdit*>(name)) return t->text();
    if (auto* l = findChild<ClickLabel*>(name)) return l->text();
    return {};
}

void RegistersWindow::App_FillRegisterView() {
    const Cpu& c = m_.cpu;
    // The lambda dereferences findChild with no check, so every name passed to it must be a box
    // the constructor made.
    auto set = [this](const char* name, const QString& v) {
        findChild<QLineEdit*>(name)->setText(v);
    };
    // All hex values are four digits. A bus nobody drives shows "highZ" instead of its stored
    // value, and IMR is written with element 3 first.
    for (int i = 0; i < 16; ++i)
        findChild<QLineEdit*>(QString("R%1").arg(i))
            ->setText(Hex(c.GPR[static_cast<std::size_t>(i)]));
    set("SP", Hex(c.SP));
    set("PC", Hex(c.PC));
    set("MAR", Hex(c.MAR));
    set("MDR", Hex(c.MDR));
    set("IRH", Hex(c.IRH));
    set("IRL", Hex(c.IRL));
    set("X", Hex(c.X));
    set("Y", Hex(c.Y));
    set("IBUS", m_.bus.driven.IBUS ? Hex(c.IBUS) : QString("highZ"));
    set("DBUS", m_.bus.driven.DBUS ? Hex(m_.bus.DBUS) : QString("highZ"));
    set("ABUS", m_.bus.driven.ABUS ? Hex(m_.bus.ABUS) : QString("highZ"));
    set("ALUSHIFT", Hex(c.AluResult));
    set("IVTP", Hex(c.IVTP));
    set("IMR", QString("%1%2%3%4").arg(c.IMR[3]).arg(c.IMR[2]).arg(c.IMR[1]).arg(c.IMR[0]));
    set("PSW", Bits(c.PSW, 16));

    // first becomes the lowest unit of the first group that has any: 1 for the first peripheral
    // group, 5 for the second, 9 for DMA, or 0 when there is no unit.
    const auto& count = m_.io.UnitCount;
    int first = 0;
    if (count[kGroupKp1] > 0)
        first = 1;
    else if (count[kGroupKp2] > 0)
        first = 5;
    else if (count[kGroupDma] > 0)
        first = 9;
    // Option k belongs to group k / 4 and is enabled only if k % 4 is below that group's count.
    // With two units in the second group, options 4 and 5 are enabled and 6 and 7 are not.
    for (int k = 0; k < 12; ++k) {
        const int group = k < 4 ? kGroupKp1 : k < 8 ? kGroupKp2 : kGroupDma;
        options_[static_cast<std::size_t>(k)]->setEnabled(k % 4 <
                                                          count[static_cast<std::size_t>(group)]);
    }
    // With no unit, the frame and all twelve buttons are hidden, which matches the small layout.
    frame3_->setVisible(first != 0);
    for (QRadioButton* o : options_) o->setVisible(first != 0);
    // setChecked does not emit clicked, so the unit is shown by a direct call.
    if (first != 0) {
        options_[static_cast<std::size_t>(first - 1)]->setChecked(true);
        App_ShowRegisterUnit(first);
    }
}

void RegistersWindow::App_ShowRegisterUnit(int unit) {
    // A number outside 1 to 12 leaves the frame as it was.
    if (unit < 1 || unit > 12) return;
    const bool dma = unit > 8;
    // The address and word-count boxes belong only to DMA controllers. They and their "L_"
    // captions are shown for units 9 to 12 and hidden for the rest.
    for (const char* n : {"ADR1", "ADR2", "WCR"}) {
        findChild<QLineEdit*>(n)->setVisible(dma);
        findChild<ClickLabel*>(QString("L_") + n)->setVisible(dma);
    }
    auto set = [this](const char* name, const QString& v) {
        findChild<QLineEdit*>(name)->setText(v);
    };
    // CR and SR are written as bit strings, 8 and 5 bits wide for DMA and 4 and 3 for a
    // peripheral; DR and IER are written in hex.
    if (dma) {
        const DmaState& d = m_.io.dma[static_cast<std::size_t>(unit)].st;
        set("CR", Bits(d.DmaCR, 8));
        set("SR", Bits(d.DmaSR, 5));
        set("DR", Hex(d.DmaDR));
        set("IER", Hex(d.DmaIER));
        set("ADR1", Hex(d.DmaAR1));
        set("ADR2", Hex(d.DmaAR2));
        set("WCR", Hex(d.DmaWCR));
    } else {
        const KpState& k = m_.io.kp[static_cast<std::size_t>(unit)].st;
        set("CR", Bits(k.KpCR, 4));
        set("SR", Bits(k.KpSR, 3));
        set("DR", Hex(k.KpDR));
        set("IER", Hex(k.KpIER));
    }
    // The device table is filled for every unit, DMA or not. Each REG label gets four hex digits
    // and each Vm label its valid flag as a number.
    const DeviceState& dev = m_.io.dev[static_cast<std::size_t>(unit)].st;
    for (int i = 0; i < 16; ++i) {
        findChild<ClickLabel*>(QString("REG%1").arg(i))
            ->setText(Hex(dev.DeviceRegisters[static_cast<std::size_t>(i)]));
        findChild<ClickLabel*>(QString("Vm%1").arg(i))
            ->setText(QString::number(dev.DeviceValid[static_cast<std::size_t>(i)]));
    }
    // The title names the unit with a space on each side, for example " DMA1.2 " for unit 10.
    frame3_->setTitle(" " + UnitName(unit, language_ == "E") + " ");
}

}  // namespace drimo::gui
