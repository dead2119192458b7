/*
 * Fills a DmaUnitRead from the snapshot's machine and paints the sections of a DMA window through
 * the shared pen. ReadDmaUnit copies the unit's signals, its device's registers and its chain
 * inputs once. The DmaSections methods then set the pen and paint each named control, and a run of
 * a control array expands to names such as "Line7(3)". Shared and Bus reset the pen to green
 * afterwards; Tied colours the controls directly.
 */
#include "core/painters/dma_paint_rules.h"

#include "core/model/machine.h"
#include "core/model/notation.h"
#include "core/painters/pen.h"

namespace drimo {

DmaUnitRead ReadDmaUnit(const SnapshotView& snapshot, int device) {
    DmaUnitRead r;
    r.device = device;
    const Machine* m = snapshot.machine;
    // With no machine or a non-DMA device, the result keeps its defaults and only device is set.
    if (m == nullptr || !IsDmaUnit(device)) return r;
    const std::size_t d = static_cast<std::size_t>(device);
    const IoUnits& io = m->io;
    r.sig = io.dma[d].sig;
    const PeripheralDevice& dev = io.dev[d];
    r.pin = dev.st.DevicePRP;
    r.pout = dev.st.UnitDRAUX;
    r.reqrd = dev.in.reqrd;
    r.reqwr = dev.in.reqwr;
    r.pstart = dev.in.pstart;
    r.reqrd_done = dev.sig.reqrd_done;
    r.reqwr_done = dev.sig.reqwr_done;
    // Unit 9 hears the processor; every other unit the one before it in the chain.
    r.intaIn = device == 9 ? io.chain.dma : io.dma[d - 1].sig.intaout;
    r.hldaIn = device == 9 ? io.chain.dmaGrant : io.dma[d - 1].sig.hldaout;
    r.intaOut = r.sig.intaout;
    r.hldaOut = r.sig.hldaout;
    r.hlda = io.chain.dmaGrant;
    r.unitCount = io.UnitCount[kGroupDma];
    // Keeps the low six bits, so an address of 0x47 gives 7.
    r.groupAddress = io.UnitAddress[d] & 0x3F;
    r.intrPulse = io.IntrPulse[d];
    r.hldrLevel = m->bus.lines.hldr;
    r.intr3Level = m->bus.lines.intr3;
    return r;
}

namespace {
template <typename F>
void ForEach(DmaList controls, F&& f) {
    // One buffer is reused for every name, so a name passed to f is valid only during that call.
    std::string name;
    for (const DmaControls& c : controls) {
        // A from below 0 marks a single control; a run whose to is below from paints nothing.
        if (c.from < 0) {
            f(c.base);
            continue;
        }
        for (int i = c.from; i <= c.to; ++i) {
            name.assign(c.base);
            name += '(';
            name += std::to_string(i);
            name += ')';
            f(std::string_view(name));
        }
    }
}
}  // namespace

void DmaSections::PaintAll(DmaList controls) {
    ForEach(controls, [&](std::string_view c) { Pen_PaintControl(ctx_.pen, form_, c); });
}

void DmaSections::Bit(bool holds, DmaList controls) {
    Pen_SetFromTest(ctx_.pen, holds);
    PaintAll(controls);
}

void DmaSections::Shared(bool level, bool driven, DmaList controls) {
    Pen_SetFromTest(ctx_.pen, level);
    Pen_SetHighZIfUndriven(ctx_.pen, driven);
    PaintAll(controls);
    // Reset afterwards so later sections do not inherit this line's high-impedance colour.
    Pen_ResetGreen(ctx_.pen);
}

void DmaSections::Bus(bool driven, std::string_view value, DmaList valueLabels, DmaList controls) {
    ForEach(valueLabels, [&](std::string_view label) {
        form_.SetCaption(label, driven ? value : std::string_view("highZ"));
    });
    if (driven) {
        Pen_SetBusValue(ctx_.pen);
    } else {
        ctx_.pen.PenColour = ctx_.pen.HighImpedancePen;
    }
    PaintAll(controls);
    Pen_ResetGreen(ctx_.pen);
}

void DmaSections::Tied(bool one, DmaList controls) {
    const Rgb colour = one ? ActiveColour : InactiveColour;
    ForEach(controls, [&](std::string_view c) {
        // Shapes get both border and fill, labels their text colour, and other controls only their
        // border.
        if (c.starts_with("Shape")) {
            form_.SetBorderColor(c, colour);
            form_.SetFillColor(c, colour);
        } else if (c.starts_with("Label")) {
            form_.SetForeColor(c, colour);
        } else {
            form_.SetBorderColor(c, colour);
        }
    });
}

void DmaSections::Caption(std::string_view label, std::string_view text) {
    form_.SetCaption(label, text);
}

void DmaSections::Hide(std::string_view label) {
    form_.SetVisible(label, false);
}

void DmaSections::Show(std::string_view control, bool visible) {
    form_.SetVisible(control, visible);
}

std::string DmaHex4(uint16_t v) {
    return Fmt_LongToHex4(v);
}

std::string DmaHex2(int32_t v) {
    // Keeps the last two of the four hexadecimal digits, so 0x1AB shows as AB.
    return Fmt_LongToHex4(v).substr(2);
}

std::string DmaAddressBits(int32_t address) {
    // After the six-bit mask the top two of the eight binary digits are 0, and they are dropped.
    return Fmt_ByteToBin8(static_cast<int16_t>(address & 0x3F)).substr(2);
}

}  // namespace drimo
