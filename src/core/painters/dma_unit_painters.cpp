#include "core/painters/dma_unit_painters.h"

#include "core/painters/dma_paint_rules.h"

namespace drimo {

void Paint_DmaPeripheralUnitSignals(const PaintContext& ctx, FormState& form) {
    const DmaUnitRead u = ReadDmaUnit(ctx.snapshot, ctx.unit);
    const DmaSignals& g = u.sig;
    const int T = u.Tper();
    const bool cr2 = u.CR(2);
    const bool rddr = u.ff().RDDR == 1;
    const bool wrdr = u.ff().WRDR == 1;
    DmaSections p(ctx, form);
    p.Bit(T == 0, {"Line54(0)", "Line54(60)", "Line54(6)", "Shape4(0)", "Line54(80)"});
    p.Bit(T == 1, {"Line54(5)", "Line54(7)"});
    p.Bit(T == 3, {"Line54(1)", "Line54(51)"});
    p.Bit(T == 4, {"Line54(21)", "Line54(26)", "Line55(0)", "Shape4(14)", "Line54(85)"});
    p.Bit(T == 5, {"Line54(19)", "Line54(56)", "Line55(6)", "Shape4(4)", "Line54(86)"});
    p.Bit(T == 6, {"Line54(11)", "Line55(5)"});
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
    p.Bit(cr2 && g.mp == 1 && g.done == 0 && T == 0, {{"Line54", 71, 73}});
    p.Bit(wrdr && T == 5, {{"Line54", 74, 76}});
    p.Bit(rddr, {"Line54(25)", "Line54(42)"});
    p.Bit(wrdr, {"Line54(40)", "Line54(49)"});
    p.Bit(g.DRain == 1, {"Line54(2)"});
    p.Bit(g.ADRin == 1, {"Line54(17)"});
    p.Bit(g.stRDDRkp == 1, {"Line54(45)"});
    p.Bit(g.clRDDR == 1, {"Line54(29)"});
    p.Bit(g.clWRDR == 1, {"Line54(46)"});
    p.Bit(g.pm == 1, {"Line1"});
}

}  // namespace drimo
