#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/config/parameters.h"

// The rules of the Complete Initialization dialog, without widgets: the dialog passes in the
// texts of its boxes and shows what these functions return. Every rule works on the edited set
// and compares it with the working set.
namespace drimo {

// ---- Number boxes --------------------------------------------------------------------------

// The number a decimal box stands for. Empty text, or text that is not all digits (pasted
// text is not filtered by the key rule), counts as an empty box. Very long numbers saturate
// instead of overflowing.
std::optional<int64_t> BoxDecimal(std::string_view text);

// The six-bit address a binary box stands for (its low six bits); nullopt when the box is empty
// or holds anything but "0" and "1".
std::optional<int32_t> BoxAddress(std::string_view text);

// Six binary digits of an address, most significant first.
std::string AddressText(int32_t address);

// A time in time units as shown in the boxes: divided by 10, in decimal.
std::string TimeBoxText(int64_t timeUnits);

struct BoxUpdate {
    std::string text;     // what the box shows afterwards
    bool restoreEnabled;  // the frame's Restore button
};

// ---- Clock service -------------------------------------------------------------------------

// The five period boxes, indexed by ClockGroup.
using PeriodBoxes = std::array<std::string, kClockGroupCount>;

// Change of a period box. Stores nothing while any of the five boxes is empty. Returns whether
// the frame's Restore is enabled.
bool Cfg_PeriodBoxChanged(Parameters& params, ClockGroup group, const PeriodBoxes& boxes);

// Leaving a period box: rounds down to whole system clocks and clamps to 2..48 system clocks;
// an empty or zero box returns to the working period. Rewrites boxes[group].
bool Cfg_PeriodBoxLeft(Parameters& params, ClockGroup group, PeriodBoxes& boxes);

// Enabled state of each stop box after a click; nullopt for the box of an absent group, which
// is left as it is.
std::array<std::optional<bool>, kClockGroupCount> Cfg_StopBoxStates(const ParameterSet& edited);

// Restore of the clock frame enabled: a stop, period or shift, or the system clock step differs.
bool Cfg_CheckClockChanges(const Parameters& params);

// Edited stops, periods, shifts and system clock step take their working values.
void Cfg_RestoreClocks(Parameters& params);

// 1 when any item whose change needs a Clear differs between the edited and the working set.
int16_t Cfg_IsChanged(const Parameters& params);

// Brings the edited clocks, time_ON and group addresses into rule before the set is applied.
// Returns true when the CPU period was lowered to twice the DMA period; the dialog then shows
// CpuClockMessage.
bool Cfg_NormaliseClocks(Parameters& params);

struct InfoMessage {
    std::string title;
    std::string text;
};
InfoMessage CpuClockMessage(std::string_view language);

// ---- Access service ------------------------------------------------------------------------

enum class AccessBox { AccessTime, Address, IntrPulse, MemAccessTime, TimeOn };

// Change of an access-frame box for unit `device` (1..12; ignored for MemAccessTime and TimeOn).
bool Cfg_AccessBoxChanged(Parameters& params, AccessBox box, int device, std::string_view text);

// Leaving an access-frame box. For the interrupt pulse boxes of the DMA units the dialog applies
// it to each of the four boxes, whichever was left.
BoxUpdate Cfg_AccessBoxLeft(Parameters& params, AccessBox box, int device, std::string_view text);

// Restore of the access frame enabled: an access time, address, interrupt pulse, the memory
// access time or time_ON differs.
bool Cfg_CheckAccessChanges(const Parameters& params);

// Edited access times, addresses, pulses, memory access time and time_ON take working values.
void Cfg_RestoreAccess(Parameters& params);

// Keeps the twelve edited group addresses distinct: a duplicate address of `unit` becomes the
// smallest address no unit holds. Returns the unit's address.
int16_t Cfg_MakeAddressUnique(Parameters& params, int16_t unit);

// ---- Unit chains and control-unit kind ------------------------------------------------------

// Click on picture k (1..4) of a chain with n units: the last unit is removed, the first absent
// one added, any other click does nothing. Returns the new count.
int16_t ChainCountAfterClick(int16_t count, int k);
void Cfg_ChainClick(Parameters& params, IoGroup group, int k);
void Cfg_FaultUnitClick(Parameters& params);
void Cfg_ChooseControlUnitKind(Parameters& params, int kind);

// The cross over unit k shows while the unit is absent.
constexpr bool ChainCrossShown(int16_t count, int k) {
    return k > count;
}
constexpr bool FaultCrossShown(int16_t faultUnitOn) {
    return faultUnitOn != 1;
}
// The crosshair pointer stands on pictures n and n + 1, those that exist.
constexpr bool ChainCrosshair(int16_t count, int k) {
    return k == count || k == count + 1;
}

// Restore of the configuration picture enabled: kind, fault switch or a unit count differs.
bool Cfg_CheckUnitChanges(const Parameters& params);

// Edited unit counts, fault switch and kind take their working values.
void Cfg_RestoreUnits(Parameters& params);

}  // namespace drimo
