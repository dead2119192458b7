#pragma once
// The status window's two title lines, the CPU hierarchy marks and the STEP panel's step-text
// unit for a window code. The titles are English in every language.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace drimo {

// The component title ("Hardware:" line); "-" for a code with none.
std::string ComponentTitle(int code, int selectedUnit);
// The section title ("Position:" line); "-" for a code with none.
std::string SectionTitle(int code, int selectedUnit);

// The system title of windows 1 and 2000: "QVZ - " and the system's long name in English; and
// the course banner of the start window.
inline constexpr std::string_view kSystemTitlePrefix = "QVZ - ";
inline constexpr std::string_view kSystemTitle = "QVZ - DRIMO didactic computer system";
inline constexpr std::string_view kCourseBanner = "Computer Architecture and Organization - Lab 1";

struct StepTextUnit {
    std::string_view unit;  // "CPU", "DMA", "KP", "MEM" or "PER"
    int device = 0;
};
// The unit whose step text a window shows; nullopt leaves the STEP panel's text alone.
std::optional<StepTextUnit> StepTextUnitOf(int code, int selectedUnit);

// The code passed to the hierarchy marking: the processor's windows as they are, others as 1.
int HierarchyCode(int code);

inline constexpr int kHierarchyLabelCount = 33;
// The captions of the 33 labels of the CPU hierarchy panel.
std::string_view HierarchyLabelCaption(int index);
// Which labels are red for a code (all others black).
std::array<bool, kHierarchyLabelCount> Win_MarkHierarchy(int code);

// The window a label of the side panel's CPU map opens; the control-unit labels depend on the
// control-unit kind (0..3).
int CpuMapWindow(int labelIndex, int controlUnitKind);

// What the titles write and call; the Qt program and tests implement it.
class TitleShell {
  public:
    virtual ~TitleShell() = default;
    virtual void SetStatusTitles(const std::string& component, const std::string& section) = 0;
    virtual void MarkHierarchy(const std::array<bool, kHierarchyLabelCount>& red) = 0;
    virtual std::string GetStepText(std::string_view unit, int device) = 0;
    virtual void SetStepText(const std::string& text) = 0;
    virtual bool ClockBarTicked() const = 0;
    virtual void Cfg_SwitchClockBar(std::string_view mode) = 0;  // "Pali" or "Gasi"
    virtual void Sim_DrawClockGraph() = 0;
    virtual void RefreshSnapshot() = 0;  // Sim_FillSignalTable then Sim_SplitSignalBits
};

void Win_RefreshStepText(int code, int selectedUnit, TitleShell& shell);
void Win_SetTitles(int code, int selectedUnit, std::string_view runMode, TitleShell& shell);

}  // namespace drimo
