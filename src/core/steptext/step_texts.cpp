// The dispatch of the current-step texts: which builder serves which unit, language and
// control-unit kind, and the rule that nothing is rebuilt before a clock has been simulated.
#include "core/steptext/step_texts.h"

#include <algorithm>

#include "core/steptext/cpu_text.h"
#include "core/steptext/text_language.h"
#include "core/steptext/unit_text.h"

namespace drimo {
namespace {

// Kinds 0 (hardwired) and 1 (mixed) build from the step listing, and kinds 2 and 3 from the
// vertical listing. Any other kind has no builder, and the CPU text then stays as it was.
bool StepCounterFamily(int kind) {
    return kind == 0 || kind == 1;
}
bool VerticalFamily(int kind) {
    return kind == 2 || kind == 3;
}

bool InRange(int value, int first, int last) {
    return value >= first && value <= last;
}

// Callers check the number's range first, so the cast never sees a negative value.
std::size_t Index(int deviceNumber) {
    return static_cast<std::size_t>(deviceNumber);
}

// An inclusive range of window codes and the unit whose STEP text those windows show.
struct WindowRange {
    int first;
    int last;
    std::string_view unit;
};

// The windows of each unit; every other window leaves the STEP panel as it is.
constexpr WindowRange kWindowUnits[] = {
    {1, 1, "CPU"},         {11, 11, "CPU"},     {111, 118, "CPU"},     {131, 133, "CPU"},
    {1111, 1116, "CPU"},   {1121, 1122, "CPU"}, {1131, 1133, "CPU"},   {1141, 1143, "CPU"},
    {1151, 1155, "CPU"},   {1161, 1164, "CPU"}, {1171, 1174, "CPU"},   {11211, 11214, "CPU"},
    {11411, 11412, "CPU"}, {19, 19, "MEM"},     {191, 192, "MEM"},     {17, 17, "DMA"},
    {172, 176, "DMA"},     {1721, 1723, "DMA"}, {1731, 1733, "DMA"},   {1741, 1741, "DMA"},
    {1751, 1751, "DMA"},   {1761, 1762, "DMA"}, {18, 18, "KP"},        {182, 185, "KP"},
    {1821, 1822, "KP"},    {1831, 1831, "KP"},  {1841, 1841, "KP"},    {1851, 1851, "KP"},
    {181, 181, "PER"},     {1811, 1813, "PER"}, {18121, 18121, "PER"},
};

}  // namespace

// Returns the unit of the first range that holds the code, or an empty view when none does.
// Example: 1722 lies in 1721..1723 and gives "DMA", while 12 is in no range.
std::string_view Text_UnitOfWindow(int windowCode) {
    for (const WindowRange& r : kWindowUnits) {
        if (InRange(windowCode, r.first, r.last)) return r.unit;
    }
    return {};
}

// Rebuilds the unit's text from in, then returns a copy of the stored text. When a builder does
// nothing, because no clock has been simulated yet or the language is unknown, the text last built
// comes back. An unknown unit gives an empty string, and deviceNumber matters only for KP, DMA and
// PER.
std::string StepTexts::Text_GetStepText(std::string_view unit, int deviceNumber,
                                        const StepTextInputs& in) {
    if (unit == "CPU") {
        Text_RebuildCpuText(in);
        return CpuStepText;
    }
    if (unit == "MEM") {
        if (const auto language = TextLanguageOf(in.CurrentLanguage)) {
            switch (*language) {
                case TextLanguage::Sce:
                    Text_BuildMemSce(in);
                    break;
                case TextLanguage::E:
                    Text_BuildMemE(in);
                    break;
                case TextLanguage::S:
                    Text_BuildMemS(in);
                    break;
            }
        }
        return MemStepText;
    }
    if (unit == "KP") {
        Text_BuildKp(deviceNumber, in);
        return KpStepText;
    }
    if (unit == "DMA") {
        Text_BuildDma(deviceNumber, in);
        return DmaStepText;
    }
    if (unit == "PER") {
        Text_BuildDevice(deviceNumber, in);
        return DeviceStepText;
    }
    return {};
}

// Only a language that TextLanguageOf recognizes and a kind from 0 to 3 reach a builder; otherwise
// CpuStepText is left as it was.
void StepTexts::Text_RebuildCpuText(const StepTextInputs& in) {
    const auto language = TextLanguageOf(in.CurrentLanguage);
    if (!language) return;
    if (StepCounterFamily(in.ControlUnitKind)) {
        switch (*language) {
            case TextLanguage::Sce:
                Text_BuildCpuSce(in);
                break;
            case TextLanguage::E:
                Text_BuildCpuE(in);
                break;
            case TextLanguage::S:
                Text_BuildCpuS(in);
                break;
        }
    } else if (VerticalFamily(in.ControlUnitKind)) {
        switch (*language) {
            case TextLanguage::Sce:
                Text_BuildCpuVerticalSce(in);
                break;
            case TextLanguage::E:
                Text_BuildCpuVerticalE(in);
                break;
            case TextLanguage::S:
                Text_BuildCpuVerticalS(in);
                break;
        }
    }
}

namespace {

// The step value of the step-counter family: T for the hardwired unit, mPC for the others.
int StepValue(const StepTextInputs& in) {
    return in.ControlUnitKind == 0 ? in.T : in.mPC;
}

void BuildStepCounter(std::string& text, TextLanguage language, const StepTextInputs& in) {
    // Before the first simulated clock SimulationAdvanced is 0, and the text keeps what
    // Text_SetDefaults or Text_SetInitializationText put there.
    if (in.SimulationAdvanced == 0 || !StepCounterFamily(in.ControlUnitKind)) return;
    text = ComposeStepCounterText(language, in.ControlUnitKind, StepValue(in));
}

void BuildVertical(std::string& text, TextLanguage language, const StepTextInputs& in) {
    if (in.SimulationAdvanced == 0 || !VerticalFamily(in.ControlUnitKind)) return;
    // Both vertical kinds use mPC as the microprogram address. ComposeVerticalText gives the
    // illegal-counter message for an address outside its listing.
    text = ComposeVerticalText(language, in.ControlUnitKind, in.mPC);
}

void BuildMem(std::string& text, TextLanguage language, const StepTextInputs& in) {
    if (in.SimulationAdvanced == 0) return;
    text = ComposeMemText(language, in.MemStep);
}

}  // namespace

void StepTexts::Text_BuildCpuS(const StepTextInputs& in) {
    BuildStepCounter(CpuStepText, TextLanguage::S, in);
}
void StepTexts::Text_BuildCpuSce(const StepTextInputs& in) {
    BuildStepCounter(CpuStepText, TextLanguage::Sce, in);
}
void StepTexts::Text_BuildCpuE(const StepTextInputs& in) {
    BuildStepCounter(CpuStepText, TextLanguage::E, in);
}
void StepTexts::Text_BuildCpuVerticalS(const StepTextInputs& in) {
    BuildVertical(CpuStepText, TextLanguage::S, in);
}
void StepTexts::Text_BuildCpuVerticalSce(const StepTextInputs& in) {
    BuildVertical(CpuStepText, TextLanguage::Sce, in);
}
void StepTexts::Text_BuildCpuVerticalE(const StepTextInputs& in) {
    BuildVertical(CpuStepText, TextLanguage::E, in);
}

void StepTexts::Text_BuildMemS(const StepTextInputs& in) {
    BuildMem(MemStepText, TextLanguage::S, in);
}
void StepTexts::Text_BuildMemE(const StepTextInputs& in) {
    BuildMem(MemStepText, TextLanguage::E, in);
}
void StepTexts::Text_BuildMemSce(const StepTextInputs& in) {
    BuildMem(MemStepText, TextLanguage::Sce, in);
}

// DMA units are numbers 9 to 12, and any other number clears the text so that no other unit's text
// lingers. The step arrays are indexed by the device number itself, so they need room for index
// 12.
void StepTexts::Text_BuildDma(int deviceNumber, const StepTextInputs& in) {
    if (in.SimulationAdvanced == 0) return;
    if (!InRange(deviceNumber, 9, 12)) {
        DmaStepText.clear();
        return;
    }
    const std::size_t n = Index(deviceNumber);
    DmaStepText = ComposeDmaText(in.CurrentLanguage, in.DmaStepPer[n], in.DmaStepBus[n],
                                 in.DmaStepMem[n], in.DeviceState[n]);
}

// KP units are numbers 1 to 8, with the same clearing rule and indexing as the DMA units.
void StepTexts::Text_BuildKp(int deviceNumber, const StepTextInputs& in) {
    if (in.SimulationAdvanced == 0) return;
    if (!InRange(deviceNumber, 1, 8)) {
        KpStepText.clear();
        return;
    }
    const std::size_t n = Index(deviceNumber);
    KpStepText =
        ComposeKpText(in.CurrentLanguage, in.KpStepPer[n], in.KpStepBus[n], in.DeviceState[n]);
}

// Every unit from 1 to 12 has a device section, and only its state is passed, not its step values.
void StepTexts::Text_BuildDevice(int deviceNumber, const StepTextInputs& in) {
    if (in.SimulationAdvanced == 0) return;
    if (!InRange(deviceNumber, 1, 12)) {
        DeviceStepText.clear();
        return;
    }
    DeviceStepText = ComposeDeviceSection(in.CurrentLanguage, in.DeviceState[Index(deviceNumber)]);
}

// Only the CPU text gets a default; the MEM, KP, DMA and device texts keep what they hold.
void StepTexts::Text_SetDefaults() {
    CpuStepText = kCpuStartText;
}

// Takes the language code as a string. "S_CE" and "S" share the plain Serbian line, "E" gets
// English, and any other code leaves the text unchanged.
void StepTexts::Text_SetInitializationText(std::string_view language) {
    if (language == "S_CE" || language == "S") {
        CpuStepText = "*** Inicijalizacija simulatora ***";
    } else if (language == "E") {
        CpuStepText = "*** Simulator initialization ***";
    }
}

// Rebuilds the CPU text, then on the first pass clears all five marks so that marks left by
// earlier calls are gone. Sub-blocks 1 to 5 set marks 0 to 4; for example, sub-block 3 sets
// subBlockTextFlags[2]. Marks gather across later calls until the next first pass.
void StepTexts::Text_MarkCpuBlock(const StepTextInputs& in, int firstPass, int cpuSubBlock,
                                  std::array<std::int16_t, 5>& subBlockTextFlags) {
    Text_RebuildCpuText(in);
    if (firstPass == 1) subBlockTextFlags.fill(0);
    // Sub-block 0 (none) and numbers outside the table have no mark of their own.
    if (InRange(cpuSubBlock, 1, 5)) subBlockTextFlags[Index(cpuSubBlock - 1)] = 1;
}

std::optional<std::string> StepTexts::Text_ForWindow(int windowCode, int selectedUnit,
                                                     const StepTextInputs& in) {
    const std::string_view unit = Text_UnitOfWindow(windowCode);
    // No unit for the window: nullopt tells the caller to leave the STEP panel as it is.
    if (unit.empty()) return std::nullopt;
    // Only unit windows pass the selected unit on; CPU and MEM windows pass 0, which their
    // builders ignore.
    const bool unitWindow = unit == "DMA" || unit == "KP" || unit == "PER";
    return Text_GetStepText(unit, unitWindow ? selectedUnit : 0, in);
}

}  // namespace drimo
