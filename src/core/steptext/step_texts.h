#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace drimo {

// What the step texts read of the machine and the shell. The caller fills it from the live
// state just before asking for a text; the texts never write it.
struct StepTextInputs {
    // `CurrentLanguage`: "S", "S_CE" or "E". Any other code builds no processor or memory text.
    std::string_view CurrentLanguage = "S";
    // `SimulationAdvanced`: nonzero once a clock has been simulated since start-up or the last
    // Clear; while it is 0 no text is rebuilt and every text keeps what it holds.
    int SimulationAdvanced = 0;
    // `ControlUnitKind`: 0 hardwired, 1 mixed microprogramming, 2 vertical microprogramming,
    // 3 vertical nanoprogramming.
    int ControlUnitKind = 0;
    // `T`: the hardwired control unit's step counter (`StepCounter`), the step value of kind 0.
    std::int16_t T = 0;
    // `mPC`: the microprogram counter, the step value of kinds 1 to 3.
    std::int16_t mPC = 0;
    // `MemStep`: the memory module's control-unit step, 0 to 2.
    int MemStep = 0;
    // Per DMA controller, indexed by `DeviceNumber` 9 to 12 (other elements unused): the steps
    // of its peripheral-side (`DmaStepPer`, 0..7), processor-side (`DmaStepBus`, 0..3) and
    // bus-master (`DmaStepMem`, 0..31) control units.
    std::array<int, 13> DmaStepPer{};
    std::array<int, 13> DmaStepBus{};
    std::array<int, 13> DmaStepMem{};
    // Per peripheral controller, indexed by `DeviceNumber` 1 to 8: the steps of its device-side
    // (`KpStepPer`, 0..7) and processor-side (`KpStepBus`, 0..3) control units.
    std::array<int, 13> KpStepPer{};
    std::array<int, 13> KpStepBus{};
    // `DeviceState`: per peripheral device, indexed by `DeviceNumber` 1 to 12 (the devices of
    // the controllers 1 to 8 and of the DMA controllers 9 to 12), its step 0 to 2.
    std::array<int, 13> DeviceState{};
};

// The processor's text before anything has been simulated, in every language.
inline constexpr std::string_view kCpuStartText = "*** Početno stanje simulatora ***";

// The current-step texts of the STEP panel: one text per kind of unit, each holding the text of
// the unit of that kind last built.
class StepTexts {
    std::string ownCpuStepText_{kCpuStartText};  // used only when no owner is given

  public:
    StepTexts() = default;
    // The processor's text is kept in `cpuStepText`, the display item Clear resets and the
    // context files carry.
    explicit StepTexts(std::string& cpuStepText) : CpuStepText(cpuStepText) {}
    StepTexts(const StepTexts&) = delete;
    StepTexts& operator=(const StepTexts&) = delete;

    std::string& CpuStepText = ownCpuStepText_;
    std::string MemStepText;
    std::string KpStepText;
    std::string DmaStepText;
    std::string DeviceStepText;

    // The text of one unit ("CPU", "MEM", "KP", "DMA" or "PER", exactly), rebuilt first when a
    // clock has been simulated. `deviceNumber` is read for "KP" (1..8), "DMA" (9..12) and
    // "PER" (1..12). Any other unit name gives the empty string and changes nothing.
    std::string Text_GetStepText(std::string_view unit, int deviceNumber, const StepTextInputs& in);

    // Rebuilds `CpuStepText` by control-unit kind and then by `CurrentLanguage`. Everything that
    // shows the processor's text (the dispatch, opening the STEP panel, the halt of Ins+, the
    // sub-block marks) goes through here, so the text is always in the user's language.
    void Text_RebuildCpuText(const StepTextInputs& in);

    // The builders of one language and control-unit family; `Text_RebuildCpuText` chooses.
    // Each leaves `CpuStepText` as it is when nothing has been simulated or when the kind is
    // not of its family.
    void Text_BuildCpuS(const StepTextInputs& in);
    void Text_BuildCpuSce(const StepTextInputs& in);
    void Text_BuildCpuE(const StepTextInputs& in);
    void Text_BuildCpuVerticalS(const StepTextInputs& in);
    void Text_BuildCpuVerticalSce(const StepTextInputs& in);
    void Text_BuildCpuVerticalE(const StepTextInputs& in);

    void Text_BuildMemS(const StepTextInputs& in);
    void Text_BuildMemE(const StepTextInputs& in);
    void Text_BuildMemSce(const StepTextInputs& in);

    // A device number outside the builder's range leaves its text empty: there is no such unit.
    void Text_BuildDma(int deviceNumber, const StepTextInputs& in);
    void Text_BuildKp(int deviceNumber, const StepTextInputs& in);
    void Text_BuildDevice(int deviceNumber, const StepTextInputs& in);

    // The simulator defaults: the processor's text is the start text.
    void Text_SetDefaults();

    // Clear, Clear before Demo and a change of the signal lists: the initialization text of the
    // language; an unknown language code leaves the text as it is.
    void Text_SetInitializationText(std::string_view language);

    // After a step, at the first window change and at the first opening of each processor
    // sub-block: rebuild the processor's text in the current language and mark the sub-block.
    // With `firstPass` set (a step has run since) every sub-block's mark is cleared first.
    // `subBlockTextFlags` holds the marks of sub-blocks 1 to 5 (register file, executing unit,
    // bus control unit, interrupt service unit, control unit) at 0 to 4; `cpuSubBlock` 0 (none)
    // or any other number marks nothing.
    void Text_MarkCpuBlock(const StepTextInputs& in, int firstPass, int cpuSubBlock,
                           std::array<std::int16_t, 5>& subBlockTextFlags);

    // The STEP panel text for a schematic window: the text of the unit that the window shows
    // (with `selectedUnit` for a DMA controller, a controller or a device), or nothing for a
    // window that shows no unit, whose panel keeps its text.
    std::optional<std::string> Text_ForWindow(int windowCode, int selectedUnit,
                                              const StepTextInputs& in);
};

// The unit whose text a schematic window shows: "CPU", "MEM", "DMA", "KP", "PER", or empty.
std::string_view Text_UnitOfWindow(int windowCode);

}  // namespace drimo
