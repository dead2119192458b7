#pragma once
#include <span>
#include <string_view>

#include "core/painters/paint_sections.h"
#include "core/painters/window_painter.h"

namespace drimo {

// The register file v3_111 and its child windows.
void Paint_RegisterFile(const PaintContext& ctx, FormState& form);
void Paint_SpPc(const PaintContext& ctx, FormState& form);
void Paint_GeneralRegisters(const PaintContext& ctx, FormState& form);
void Paint_PswFlagsNzcv(const PaintContext& ctx, FormState& form);
void Paint_PswFlagsL1L0(const PaintContext& ctx, FormState& form);
void Paint_PswFlagsItpe(const PaintContext& ctx, FormState& form);
void Paint_InstructionRegister(const PaintContext& ctx, FormState& form);

// The page-dependent controls of the general-register window: which decoder connections show,
// the row names and their load and output-enable names, and the marks where the block goes on.
void Gpr_ShowPage(int page, FormState& form);

// The sections these painters run for a form (empty for any other form), and the value labels
// they write besides: together the controls the window must draw.
std::span<const PaintSection> RegisterSections(std::string_view form);
std::span<const std::string_view> RegisterValueLabels(std::string_view form);
// The controls a page choice rewrites on a paged window of the group (empty for other forms).
std::span<const std::string_view> RegisterPageControls(std::string_view form);

}  // namespace drimo
