/*
 * Paints the control units' gate and operation pages by colouring named lines on a form from the
 * current snapshot. A gate page is painted in two passes over its rows. The first pass colours
 * every output line from its own colour source. The second colours every input line from the
 * control-word bit (entry 190) it reads, and then the pen is restored. Operation pages instead
 * light each decoder input by comparing its operation with the result of ShownOperation, computed
 * once per paint.
 */
#include "core/painters/micro_gate_painters.h"

#include <algorithm>
#include <cstdio>

#include "core/model/machine.h"
#include "core/painters/pen.h"

namespace drimo {

namespace {

constexpr int kControlWordEntry = 190;

bool SourceHolds(const SnapshotView& s, const GateSource& src) {
    // A field source is on only when a machine is attached and the field holds exactly 1; with no
    // machine it reads as off.
    if (src.field != nullptr) return s.machine != nullptr && s.machine->cpu.sig.*src.field == 1;
    return s.EntryIsOne(src.entry);
}

void PaintNamed(const PaintContext& ctx, FormState& form, std::string_view name) {
    const GatePage* page = FindMicroGatePage(name);
    // An unknown form name paints nothing.
    if (page != nullptr) PaintGatePage(ctx, form, *page);
}

}  // namespace

bool ControlWordBit(const SnapshotView& snapshot, int bit) {
    const std::string_view w = snapshot.Entry(kControlWordEntry);
    // Bit 0 is the last character. For "0110", bit 1 reads index 2 and gives true, while bit 4 and
    // any negative bit fall outside the text and give false.
    if (bit < 0 || static_cast<std::size_t>(bit) >= w.size()) return false;
    return w[w.size() - 1 - static_cast<std::size_t>(bit)] == '1';
}

void PaintGatePage(const PaintContext& ctx, FormState& form, const GatePage& page) {
    const SnapshotView& snap = ctx.snapshot;
    PainterPen& pen = ctx.pen;
    // Outputs first, from their sources and never from the inputs. Because the input pass runs
    // second, a line named in both passes would end with its input colour.
    for (const GateRow& row : page.rows) {
        Pen_SetFromTest(pen, SourceHolds(snap, row.source));
        Pen_PaintLine(pen, form, row.output);
    }
    for (const GateRow& row : page.rows) {
        for (const GateInput& in : row.Inputs()) {
            // The raw bit decides the colour, whether or not the input is inverted.
            Pen_SetFromTest(pen, ControlWordBit(snap, in.bit));
            Pen_PaintLine(pen, form, in.line);
        }
    }
    // Leaves the pen in its default state for whatever paints next.
    Pen_RestoreDefault(pen);
}

int ShownOperation(const SnapshotView& snapshot) {
    int n = 0;
    // CW6 is the most significant bit: CW6..CW0 = 0000101 gives 5.
    for (int bit = 6; bit >= 0; --bit) n = n * 2 + (ControlWordBit(snapshot, bit) ? 1 : 0);
    const bool irhOut = snapshot.machine != nullptr && snapshot.machine->cpu.sig.IRHout == 1;
    // Operation 0 is shown only while entry 33 and IRHout are both on; otherwise it becomes 255,
    // the value for none.
    if (n == 0 && (!snapshot.EntryIsOne(33) || !irhOut)) n = 255;
    // A branch word (CW14 = 1) never shows an operation.
    if (ControlWordBit(snapshot, 14)) n = 255;
    return n;
}

void PaintOpPage(const PaintContext& ctx, FormState& form, const OpPage& page) {
    const SnapshotView& snap = ctx.snapshot;
    PainterPen& pen = ctx.pen;
    const int n = ShownOperation(snap);
    for (const OpRow& row : page.rows) {
        Pen_SetFromTest(pen, SourceHolds(snap, row.source));
        Pen_PaintLine(pen, form, row.output);
    }
    for (const OpRow& row : page.rows) {
        for (const OpInput& in : row.Inputs()) {
            bool lit = in.op == n;
            // A grouped input stands for several operations. It lights when the shown operation is
            // among them, and its label then shows that operation in hex, masked to seven bits;
            // otherwise the label shows "x".
            if (in.op == kGroupedOp) {
                const std::vector<int> set = GroupedOperations(row);
                lit = std::find(set.begin(), set.end(), n) != set.end();
                char hex[4];
                std::snprintf(hex, sizeof hex, "%X", static_cast<unsigned>(n & 0x7F));
                form.SetCaption(row.groupLabel, lit ? std::string_view(hex) : "x");
            }
            Pen_SetFromTest(pen, lit);
            Pen_PaintLine(pen, form, in.line);
        }
    }
    Pen_RestoreDefault(pen);
}

void Paint_VerticalCuPuSignalsPage2(const PaintContext& ctx, FormState& form) {
    PaintOpPage(ctx, form, *FindMicroOpPage("v3_1172"));
}
void Paint_VerticalCuPuSignalsPage1(const PaintContext& ctx, FormState& form) {
    PaintOpPage(ctx, form, *FindMicroOpPage("v3_1173"));
}

void Paint_MixedCuPuSignalsPage2Top(const PaintContext& ctx, FormState& form) {
    PaintNamed(ctx, form, "v3_1162p");
}
void Paint_MixedCuPuSignalsPage2(const PaintContext& ctx, FormState& form) {
    PaintNamed(ctx, form, "v3_1162");
}
void Paint_MixedCuPuSignalsPage1Top(const PaintContext& ctx, FormState& form) {
    PaintNamed(ctx, form, "v3_1163p");
}
void Paint_MixedCuPuSignalsPage1(const PaintContext& ctx, FormState& form) {
    PaintNamed(ctx, form, "v3_1163");
}
void Paint_MixedCuOwnSignalsTop(const PaintContext& ctx, FormState& form) {
    PaintNamed(ctx, form, "v3_1164p");
}
void Paint_MixedCuOwnSignals(const PaintContext& ctx, FormState& form) {
    PaintNamed(ctx, form, "v3_1164");
}
void Paint_VerticalCuOwnSignalsTop(const PaintContext& ctx, FormState& form) {
    PaintNamed(ctx, form, "v3_1174p");
}
void Paint_VerticalCuOwnSignals(const PaintContext& ctx, FormState& form) {
    PaintNamed(ctx, form, "v3_1174");
}

}  // namespace drimo
