#pragma once
#include <span>
#include <string_view>
#include <vector>

#include "core/painters/snapshot_view.h"
#include "core/painters/window_painter.h"

namespace drimo {

// The interrupt service unit v3_114 and its child windows.
void Paint_InterruptServiceUnit(const PaintContext& ctx, FormState& form);
void Paint_MaskableInterrupt(const PaintContext& ctx, FormState& form);
void Paint_MaskableRequestRegister(const PaintContext& ctx, FormState& form);
void Paint_MaskRegister(const PaintContext& ctx, FormState& form);
void Paint_InternalInterrupt(const PaintContext& ctx, FormState& form);
void Paint_InterruptAddress(const PaintContext& ctx, FormState& form);

// One row of the request register window: a request line of the system bus taken into its edge
// flip-flop PINTRk and its request flip-flop PRIRRk. The window is drawn and painted from this
// table, level 3 at the top.
struct RequestRow {
    int level;  // 1..3
    int intrEntry, pintrEntry, prirrEntry;
    BusLine line;                 // intrk
    std::string_view group;       // the unit group driving the line, as stored
    std::string_view groupLabel;  // its label, changed at load by the unit count
    std::string_view busLine;     // intrk up to the inverter
    std::string_view active[3];   // inverted line: to PINTRk, on to the selector's input 0
    std::string_view activeDot;
    std::string_view pintr;     // PINTRk into the selector's input 1
    std::string_view sintr;     // selector output SINTRk
    std::string_view load;      // SINTRk and ldprcod into PRIRRk
    std::string_view prirr;     // PRIRRk on to the priority logic
    std::string_view clear[7];  // gate output to PRIRRk (5), branch to PINTRk (2)
    std::string_view clearDot;
    std::string_view select;        // PSWE at the selector
    std::string_view constOne[3];   // inputs captioned "1": PINTRk, selector enable, PRIRRk
    std::string_view constMr[2];    // inputs captioned "mr": PINTRk, PRIRRk
    std::string_view clock[2];      // clock inputs, never painted
    std::string_view pswL1, pswL0;  // the PSW bits at the row's clear gate
    std::string_view clirr;         // clirr at the row's clear gate
    std::string_view ldprcod;       // ldprcod at the row's load gate
    bool l1, l0;                    // the level the clear gate matches
    std::string_view pswLabel;      // "registri" at the PSW bits of the clear gate
    int pswLabelTop;                // where that label stands (twips); the row lies below it
    std::string_view selectLabel;   // "registri" at PSWE
};
std::span<const RequestRow> RequestRows();

// The shared trunks of clirr and ldprcod: the segment from the caption to the top row, the
// segment on to the bottom row, and the dots at the top and the middle row.
struct RequestTrunks {
    std::span<const std::string_view> clirr, ldprcod;
};
RequestTrunks RequestRegisterTrunks();

// One bit of the internal bus at the mask register, M3 first.
struct MaskBitColumn {
    int bit;
    std::string_view mask;      // IMRk from the register
    std::string_view toBuffer;  // IMRk up to its buffer onto the bus
    std::string_view bus[5];    // bus bit, register input, buffer output and joins
    std::string_view dots[2];
    std::string_view enable[2];  // IMRIMout on to this bit's buffer, with its dot
    std::string_view enableDot;
};
std::span<const MaskBitColumn> MaskBitColumns();

// The mask register's other painted lines: IMRIMout from its gate (gate to the first junction,
// the twelve-bit tap, the trunk on to M3), IRH3 to IRH0, the select output (its three lines,
// the line from the gate and the dot), and the wide lines of bus M and the twelve-bit path.
struct MaskRegisterLines {
    std::span<const std::string_view> enableRest, irh, select, bus;
};
MaskRegisterLines MaskRegisterControlLines();

// Every control these painters write on a form (empty for any other form).
std::vector<std::string_view> InterruptControls(std::string_view form);

}  // namespace drimo
