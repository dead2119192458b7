#pragma once
// The clock table of the present unit groups and the layout of the clock signal graph around
// the shown time: pulse positions per row, the three vertical lines, the groups with an edge at
// the next clock stop and the clock bar's indicators. Pure data; the side panel draws it.
#include <array>
#include <cstdint>
#include <string_view>

#include "core/config/parameters.h"

namespace drimo {

struct ClockRow {
    int32_t Period = 0;
    int32_t Shift = 0;
    std::string_view Name = "-";  // "cpu", "mem", "dma", "kp1", "kp2" or "-"
};

struct ClockTable {
    int Count = 0;
    std::array<ClockRow, 5> rows;  // rows[0..Count-1] present, ascending period
};

ClockTable Sim_BuildClockTable(const ParameterSet& working);

inline constexpr int kPulsesPerRow = 9;

struct ClockGraphLayout {
    int ioRows = 0;  // n: present groups among dma, kp1, kp2
    // Graph rows 1..5 (index 0..4): label and pulse left edges in twips; -1 for a pulse not
    // placed (pulse 0 while the time label reads "0").
    std::array<std::string_view, 5> rowLabel{"cpu", "mem", "", "", ""};
    std::array<std::array<int, kPulsesPerRow>, 5> pulseX{};
    std::array<bool, 5> rowUsed{};
    int line4X = 610, line5X = 0, line6X = 0;
    int NextEdgeCode = 0;
    // Clock bar indicators, index 0 cpu, 1 mem, 2 dma, 3 kp1, 4 kp2: edge now, edge at the next
    // stop, clock stop set.
    std::array<bool, 5> edgeNow{}, edgeAtStop{}, stopSet{};
    bool operator==(const ClockGraphLayout&) const = default;
};

// t: the shown time in time units, as long as the machine's time (a long run passes 2^31);
// timeLabelZero: the status window's time label reads "0". language picks the row names of the
// controller groups ("pc1"/"pc2" in "E").
ClockGraphLayout Sim_PlaceClockPulses(const ClockTable& table, const ParameterSet& working,
                                      int64_t t, bool timeLabelZero, std::string_view language);

// The shown time from the status window's time label: its value times 10, rounded; a label
// that is not a number counts as 0.
int64_t ShownTimeFromLabel(std::string_view label);

// The next-clock-stop text from NextEdgeCode: "CPU, MEM, ..." or "-".
std::string NextClockStopText(int nextEdgeCode, std::string_view language);

}  // namespace drimo
