#pragma once
// What the windows of one DMA controller share: one reader of the unit they show, and one way of
// turning a value into the colour of a wire, a shared line or a bus.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/model/io_units.h"
#include "core/painters/window_painter.h"

namespace drimo {

// Everything a DMA window reads of unit d, taken once at the start of its painter. Flip-flops are
// read from the copy the unit's last combinational step took, so the drawn gates agree with the
// signals the same step computed from them. Without a machine every value is 0.
struct DmaUnitRead {
    int device = 9;
    DmaSignals sig;     // the unit's signals; sig.q holds its flip-flops and step counters
    uint16_t pin = 0;   // the word the device offers the unit (PRP at the device)
    uint16_t pout = 0;  // the unit's ADR, the word the device receives
    uint8_t reqrd = 0, reqwr = 0, reqrd_done = 0, reqwr_done = 0, pstart = 0;
    uint8_t intaIn = 0, hldaIn = 0;    // the chain inputs: the processor's for unit 9, else d - 1's
    uint8_t intaOut = 0, hldaOut = 0;  // what the unit passes on to d + 1
    uint8_t hlda = 0;          // the processor's grant, as the DMA group took it for every unit
    int unitCount = 0;         // DMA units configured
    int32_t groupAddress = 0;  // 0..63
    int32_t intrPulse = 0;
    uint8_t hldrLevel = 1, intr3Level = 1;  // the shared active-low lines

    const DmaState& ff() const { return sig.q; }
    // Bit k of the control register.
    bool CR(int k) const { return ((sig.q.DmaCR >> k) & 1) != 0; }
    // Step of a control unit: peripheral side, slave, master.
    int Tper() const { return sig.q.DmaStepPer; }
    int Tbus() const { return sig.q.DmaStepBus; }
    int Tmem() const { return sig.q.DmaStepMem; }
};

DmaUnitRead ReadDmaUnit(const SnapshotView& snapshot, int device);

// A control or a run of a control array: "Line7" alone, or Line7(from) to Line7(to).
struct DmaControls {
    std::string_view base;
    int from = -1;
    int to = -1;
    DmaControls(const char* name) : base(name) {}  // NOLINT: names are written as literals
    DmaControls(std::string_view name, int first, int last) : base(name), from(first), to(last) {}
};
using DmaList = std::initializer_list<DmaControls>;

// The sections of a DMA painter, run in order on one form with the shared pen.
class DmaSections {
  public:
    DmaSections(const PaintContext& ctx, FormState& form) : ctx_(ctx), form_(form) {}

    // A one-bit wire, gate output or flip-flop: red when `holds`, else blue.
    void Bit(bool holds, DmaList controls);
    // A line several units drive, coloured by its level; olive while nobody drives it.
    void Shared(bool level, bool driven, DmaList controls);
    // A whole bus: value labels show the value (or "highZ"), the lines silver (or olive).
    void Bus(bool driven, std::string_view value, DmaList valueLabels, DmaList controls);
    // Inputs tied to a constant, painted directly: the pen is not touched.
    void Tied(bool one, DmaList controls);
    void Caption(std::string_view label, std::string_view text);
    void Hide(std::string_view label);
    void Show(std::string_view control, bool visible);

    const SnapshotView& snapshot() const { return ctx_.snapshot; }

  private:
    void PaintAll(DmaList controls);
    const PaintContext& ctx_;
    FormState& form_;
};

// Bus values as the DMA windows show them.
std::string DmaHex4(uint16_t v);
// The last two hexadecimal digits of a whole number, two's complement for one below 0.
std::string DmaHex2(int32_t v);
// The group address as six binary digits, bit 5 first.
std::string DmaAddressBits(int32_t address);

}  // namespace drimo
