#pragma once
#include <string_view>
#include <vector>

#include "core/painters/window_painter.h"

namespace drimo {

// The executing unit v3_112, the ALU block v3_1121 and its blocks, and the generation of the
// indicators v3_1122.
void Paint_ExecutingUnit(const PaintContext& ctx, FormState& form);
void Paint_AluBlock(const PaintContext& ctx, FormState& form);
void Paint_ArithmeticBlock(const PaintContext& ctx, FormState& form);
void Paint_LogicBlock(const PaintContext& ctx, FormState& form);
void Paint_ShiftBlock(const PaintContext& ctx, FormState& form);
void Paint_MixedBlock(const PaintContext& ctx, FormState& form);
void Paint_IndicatorGeneration(const PaintContext& ctx, FormState& form);

// The page a paged ALU window shows: the remembered one, or 1 when that is out of range.
int LogicPageOf(const SnapshotView& s);
int ShiftPageOf(const SnapshotView& s);
int MixedPageOf(const SnapshotView& s);

// The page-dependent controls of the three paged windows: which connections to the result bus
// show, the operand names of the slices and the marks where the block goes on beyond the page.
void Flog_ShowPage(int page, FormState& form);
void Fshf_ShowPage(int page, FormState& form);
void Fzone_ShowPage(int page, FormState& form);

// Every control the painter of an ALU form writes (empty for any other form): what the window
// must draw.
std::vector<std::string_view> AluControls(std::string_view form);

}  // namespace drimo
