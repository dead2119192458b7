/*
 * Maps each window form identifier to its painter function and a printable painter name through
 * one constant table. PainterTable hands out the whole table, and FindPainter picks one painter by
 * form. Identifiers are matched exactly, so suffixed forms such as "v3_1162p" are keys separate
 * from "v3_1162", each with its own painter; in this table the "p" forms carry the painters whose
 * names end in Top. Nothing is built at run time, so neither call needs any setup first.
 */
#include "core/painters/painter_registry.h"

#include "core/painters/alu_painters.h"
#include "core/painters/bus_control_painters.h"
#include "core/painters/controller_gate_pages.h"
#include "core/painters/controller_painters.h"
#include "core/painters/device_memory_painters.h"
#include "core/painters/dma_painters.h"
#include "core/painters/dma_unit_painters.h"
#include "core/painters/hardwired_cu_painters.h"
#include "core/painters/interrupt_painters.h"
#include "core/painters/io_register_pages.h"
#include "core/painters/micro_cu_painters.h"
#include "core/painters/micro_gate_painters.h"
#include "core/painters/overview_painters.h"
#include "core/painters/register_painters.h"
#include "core/painters/signal_page_painters.h"

namespace drimo {

namespace {

// Windows whose painter is not written yet carry nullptr; they open and show their stored look.
constexpr PainterEntry kPainters[] = {
    {"v3_1", "Paint_System", Paint_System},
    {"v3_11", "Paint_CpuOverview", Paint_CpuOverview},
    {"v3_131", "Paint_ControllerGroup1", Paint_ControllerGroup1},
    {"v3_132", "Paint_ControllerGroup2", Paint_ControllerGroup2},
    {"v3_133", "Paint_DmaGroup", Paint_DmaGroup},
    {"v3_111", "Paint_RegisterFile", Paint_RegisterFile},
    {"v3_1111", "Paint_SpPc", Paint_SpPc},
    {"v3_1112", "Paint_GeneralRegisters", Paint_GeneralRegisters},
    {"v3_1113", "Paint_PswFlagsNzcv", Paint_PswFlagsNzcv},
    {"v3_1114", "Paint_PswFlagsL1L0", Paint_PswFlagsL1L0},
    {"v3_1115", "Paint_PswFlagsItpe", Paint_PswFlagsItpe},
    {"v3_1116", "Paint_InstructionRegister", Paint_InstructionRegister},
    {"v3_113", "Paint_BusControlUnit", Paint_BusControlUnit},
    {"v3_1131", "Paint_MarMdr", Paint_MarMdr},
    {"v3_1132", "Paint_SyncArbitration", Paint_SyncArbitration},
    {"v3_1133", "Paint_BcuControl", Paint_BcuControl},
    {"v3_114", "Paint_InterruptServiceUnit", Paint_InterruptServiceUnit},
    {"v3_1141", "Paint_MaskableInterrupt", Paint_MaskableInterrupt},
    {"v3_11411", "Paint_MaskableRequestRegister", Paint_MaskableRequestRegister},
    {"v3_11412", "Paint_MaskRegister", Paint_MaskRegister},
    {"v3_1142", "Paint_InternalInterrupt", Paint_InternalInterrupt},
    {"v3_1143", "Paint_InterruptAddress", Paint_InterruptAddress},
    {"v3_112", "Paint_ExecutingUnit", Paint_ExecutingUnit},
    {"v3_1121", "Paint_AluBlock", Paint_AluBlock},
    {"v3_11211", "Paint_ArithmeticBlock", Paint_ArithmeticBlock},
    {"v3_11212", "Paint_LogicBlock", Paint_LogicBlock},
    {"v3_11213", "Paint_ShiftBlock", Paint_ShiftBlock},
    {"v3_11214", "Paint_MixedBlock", Paint_MixedBlock},
    {"v3_1122", "Paint_IndicatorGeneration", Paint_IndicatorGeneration},
    {"v3_115", "Paint_HardwiredCu", Paint_HardwiredCu},
    {"v3_1151", "Paint_HardwiredCuNextCounter", Paint_HardwiredCuNextCounter},
    {"v3_1152", "Paint_HardwiredCuPuSignalsPage2", Paint_HardwiredCuPuSignalsPage2},
    {"v3_1153", "Paint_HardwiredCuPuSignalsPage1", Paint_HardwiredCuPuSignalsPage1},
    {"v3_1154", "Paint_HardwiredCuOwnSignals", Paint_HardwiredCuOwnSignals},
    {"v3_1155", "Paint_CuBranch", Paint_CuBranch},
    {"v3_116", "Paint_MixedCu", Paint_MixedCu},
    {"v3_1161", "Paint_MixedCuNextMpc", Paint_MixedCuNextMpc},
    {"v3_1162p", "Paint_MixedCuPuSignalsPage2Top", Paint_MixedCuPuSignalsPage2Top},
    {"v3_1162", "Paint_MixedCuPuSignalsPage2", Paint_MixedCuPuSignalsPage2},
    {"v3_1163p", "Paint_MixedCuPuSignalsPage1Top", Paint_MixedCuPuSignalsPage1Top},
    {"v3_1163", "Paint_MixedCuPuSignalsPage1", Paint_MixedCuPuSignalsPage1},
    {"v3_1164p", "Paint_MixedCuOwnSignalsTop", Paint_MixedCuOwnSignalsTop},
    {"v3_1164", "Paint_MixedCuOwnSignals", Paint_MixedCuOwnSignals},
    {"v3_117", "Paint_VerticalCu", Paint_VerticalCu},
    {"v3_1171", "Paint_VerticalCuNextMpc", Paint_VerticalCuNextMpc},
    {"v3_1172", "Paint_VerticalCuPuSignalsPage2", Paint_VerticalCuPuSignalsPage2},
    {"v3_1173", "Paint_VerticalCuPuSignalsPage1", Paint_VerticalCuPuSignalsPage1},
    {"v3_1174p", "Paint_VerticalCuOwnSignalsTop", Paint_VerticalCuOwnSignalsTop},
    {"v3_1174", "Paint_VerticalCuOwnSignals", Paint_VerticalCuOwnSignals},
    {"v3_118", "Paint_NanoCu", Paint_NanoCu},
    {"v3_17", "Paint_DmaOverview", Paint_DmaOverview},
    {"v3_172", "Paint_DmaRegisterFile", Paint_DmaRegisterFile},
    {"v3_1721", "Paint_DmaStatusRegisters", Paint_DmaStatusRegisters},
    {"v3_1722", "Paint_DmaDataRegisters", Paint_DmaDataRegisters},
    {"v3_1723", "Paint_DmaCounterRegisters", Paint_DmaCounterRegisters},
    {"v3_173", "Paint_DmaBusUnit", Paint_DmaBusUnit},
    {"v3_1731", "Paint_DmaInterruptService", Paint_DmaInterruptService},
    {"v3_1732", "Paint_DmaHoldService", Paint_DmaHoldService},
    {"v3_1733", "Paint_DmaBusMaster", Paint_DmaBusMaster},
    {"v3_174", "Paint_DmaPeripheralUnitCounter", Paint_DmaPeripheralUnitCounter},
    {"v3_1741", "Paint_DmaPeripheralUnitSignals", Paint_DmaPeripheralUnitSignals},
    {"v3_175", "Paint_DmaSlaveUnitCounter", Paint_DmaSlaveUnitCounter},
    {"v3_1751", "Paint_DmaSlaveUnitSignals", Paint_DmaSlaveUnitSignals},
    {"v3_176", "Paint_DmaMasterUnitCounter", Paint_DmaMasterUnitCounter},
    {"v3_1761", "Paint_DmaMasterUnitSignals", Paint_DmaMasterUnitSignals},
    {"v3_1762", "Paint_DmaMasterUnitBranch", Paint_DmaMasterUnitBranch},
    {"v3_18", "Paint_PerConOverview", Paint_PerConOverview},
    {"v3_182", "Paint_PerConRegisterFile", Paint_PerConRegisterFile},
    {"v3_1821", "Paint_PerConStatusRegisters", Paint_PerConStatusRegisters},
    {"v3_1822", "Paint_PerConDataRegisters", Paint_PerConDataRegisters},
    {"v3_183", "Paint_PerConBusUnit", Paint_PerConBusUnit},
    {"v3_1831", "Paint_PerConInterruptService", Paint_PerConInterruptService},
    {"v3_184", "Paint_PerConPeripheralUnitCounter", Paint_PerConPeripheralUnitCounter},
    {"v3_1841", "Paint_PerConPeripheralUnitSignals", Paint_PerConPeripheralUnitSignals},
    {"v3_185", "Paint_PerConProcessorUnitCounter", Paint_PerConProcessorUnitCounter},
    {"v3_1851", "Paint_PerConProcessorUnitSignals", Paint_PerConProcessorUnitSignals},
    {"v3_181", "Paint_DeviceOverview", Paint_DeviceOverview},
    {"v3_1811", "Paint_DeviceEntryNumber", Paint_DeviceEntryNumber},
    {"v3_1812", "Paint_DeviceUnitCounter", Paint_DeviceUnitCounter},
    {"v3_18121", "Paint_DeviceUnitSignals", Paint_DeviceUnitSignals},
    {"v3_1813", "Paint_DeviceRegisters", Paint_DeviceRegisters},
    {"v3_19", "Paint_MemOverview", Paint_MemOverview},
    {"v3_191", "Paint_MemBusUnit", Paint_MemBusUnit},
    {"v3_192", "Paint_MemControlUnit", Paint_MemControlUnit},
};

}  // namespace

// Gives callers every row in its written order, for example to list all painted forms or to report
// painters by their name column.
std::span<const PainterEntry> PainterTable() {
    // The span views a namespace-scope constexpr array, so it stays valid for the whole run and
    // can be kept without copying the rows.
    return kPainters;
}

// Looks a form up by a linear scan from the first row, one string comparison per row, so the cost
// grows with the table. The result is a plain function pointer, which the caller invokes with a
// PaintContext and that form's FormState. The name column plays no part in the lookup.
WindowPainter FindPainter(std::string_view form) {
    // Rows are read in table order. If a form were listed twice, only its first row could ever be
    // returned here, while PainterTable would still show both rows.
    for (const PainterEntry& p : kPainters) {
        // The comparison is whole-string and case-sensitive: "v3_11" matches neither "v3_111" nor
        // "V3_11", and no prefix or trailing text is ignored.
        if (p.form == form) return p.paint;
    }
    // Reached for an empty form name or any form not in the table. The caller must test for
    // nullptr before calling, since calling through a null function pointer is undefined
    // behaviour.
    return nullptr;
}

}  // namespace drimo
