/*
 * Builds the table of present clock groups, compacted and sorted by period, and places the clock
 * graph around a shown time. Time maps to twips at 180 × scale / P1 per unit, with x = 610
 * standing for the shown time; scale stretches the slowest period to 1440 twips but never gives
 * the fastest less than 180. The next stop is the nearest coming edge of a group whose ClockStop
 * is set. NextEdgeCode gives each group with an edge then one decimal place, which
 * NextClockStopText reads back.
 */
#include "core/sim/clock_graph.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

namespace drimo {

namespace {

// Decimal place of the group in NextEdgeCode, from cpu at 10^4 down to kp2 at 10^0, in the order
// NextClockStopText reads them.
int Digit(std::string_view name) {
    if (name == "cpu") return 4;
    if (name == "mem") return 3;
    if (name == "dma") return 2;
    if (name == "kp1") return 1;
    return 0;  // kp2
}

int BarIndex(std::string_view name) {
    if (name == "cpu") return 0;
    if (name == "mem") return 1;
    if (name == "dma") return 2;
    if (name == "kp1") return 3;
    return 4;
}

ClockGroup GroupOf(std::string_view name) {
    if (name == "cpu") return ClockGroup::CPU;
    if (name == "mem") return ClockGroup::MEM;
    if (name == "dma") return ClockGroup::DMA;
    if (name == "kp1") return ClockGroup::KP1;
    return ClockGroup::KP2;
}

// Rounds toward minus infinity where C++ division truncates: FloorDiv(-7, 3) is -3, not -2.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// Time from t to the row's next edge after t: 1..Period.
int64_t NextEdgeAfter(const ClockRow& r, int64_t t) {
    // Example: Period 60, Shift 20 and t = 100 give e = 60 and a result of 40, so the edge is at
    // 140; at t = 80, which is on an edge, the result is a full 60. Period must be above 0.
    const int64_t e = FloorDiv(t - r.Shift, r.Period) * r.Period;
    return e + r.Period + r.Shift - t;
}

bool EdgeAt(const ClockRow& r, int64_t t) {
    return (t - r.Shift) % r.Period == 0;
}

// Under the default rounding mode a half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int RoundEven(double v) {
    return static_cast<int>(std::nearbyint(v));
}

}  // namespace

ClockTable Sim_BuildClockTable(const ParameterSet& w) {
    ClockTable t;
    const std::pair<ClockGroup, std::string_view> order[5] = {{ClockGroup::CPU, "cpu"},
                                                              {ClockGroup::MEM, "mem"},
                                                              {ClockGroup::DMA, "dma"},
                                                              {ClockGroup::KP1, "kp1"},
                                                              {ClockGroup::KP2, "kp2"}};
    t.Count = 5;
    for (int i = 0; i < 5; ++i) {
        const ClockGroup g = order[i].first;
        t.rows[i] = {static_cast<int16_t>(w.ClockPeriod[g]), w.ClockShift[g], order[i].second};
    }
    const std::pair<IoGroup, int> io[3] = {{IoGroup::DMA, 2}, {IoGroup::KP1, 3}, {IoGroup::KP2, 4}};
    for (const auto& [g, row] : io)
        if (w.UnitCount[g] == 0) {
            t.rows[row].Name = "-";
            --t.Count;
        }
    // Moves each present row into the first "-" slot above it, keeping their order: with DMA
    // absent, cpu, mem, -, kp1, kp2 becomes cpu, mem, kp1, kp2, -.
    for (int j = 0; j < 5; ++j) {
        if (t.rows[j].Name == "-") continue;
        for (int i = 0; i < 5; ++i)
            if (t.rows[i].Name == "-") {
                if (i < j) std::swap(t.rows[i], t.rows[j]);
                break;
            }
    }
    // Sorts the present rows only, so rows[0] is the fastest and rows[Count - 1] the slowest.
    for (int j = 0; j < t.Count; ++j)
        for (int i = 0; i < t.Count; ++i)
            if (t.rows[j].Period < t.rows[i].Period) std::swap(t.rows[i], t.rows[j]);
    return t;
}

ClockGraphLayout Sim_PlaceClockPulses(const ClockTable& table, const ParameterSet& w, int64_t t,
                                      bool timeLabelZero, std::string_view language) {
    ClockGraphLayout g;
    const bool dma = w.UnitCount[IoGroup::DMA] > 0, kp1 = w.UnitCount[IoGroup::KP1] > 0,
               kp2 = w.UnitCount[IoGroup::KP2] > 0;
    g.ioRows = int(dma) + int(kp1) + int(kp2);
    const bool english = language == "E";
    int next = 2;
    if (dma) g.rowLabel[next++] = "dma";
    if (kp1) g.rowLabel[next++] = english ? "pc1" : "kp1";
    if (kp2) g.rowLabel[next++] = english ? "pc2" : "kp2";
    for (int r = 0; r < 2 + g.ioRows; ++r) g.rowUsed[r] = true;
    for (auto& row : g.pulseX) row.fill(-1);
    if (table.Count < 1) return g;

    const int32_t P1 = table.rows[0].Period, Pn = table.rows[table.Count - 1].Period;
    // The rows ascend by period, so a positive P1 keeps every period positive for NextEdgeAfter
    // and EdgeAt.
    if (P1 <= 0 || Pn <= 0) return g;
    // Example: P1 = 20 and Pn = 60 give a scale of 2.67, so a cpu period spans 480 twips and the
    // slowest period 1440.
    double scale = static_cast<double>(static_cast<int16_t>(8 * P1)) / Pn;
    if (scale < 1) scale = 1;

    std::array<int64_t, 5> d{};
    std::array<int, 5> X{};
    int64_t dStop = Pn;
    for (int k = 0; k < table.Count; ++k) {
        const ClockRow& r = table.rows[k];
        d[k] = NextEdgeAfter(r, t);
        if (w.ClockStop[GroupOf(r.Name)] == 1 && d[k] < dStop) dStop = d[k];
    }
    // A row with an edge at the shown time starts at 610; every other row starts at its next edge.
    for (int k = 0; k < table.Count; ++k)
        X[k] = EdgeAt(table.rows[k], t)
                   ? 610
                   : 610 + RoundEven(180.0 * (static_cast<double>(d[k]) * scale) / P1);
    const int64_t tStop = t + dStop;
    for (int k = 0; k < table.Count; ++k)
        if (EdgeAt(table.rows[k], tStop)) {
            // Example: edges of cpu and mem at tStop give 10000 + 1000 = 11000.
            int p = 1;
            for (int i = 0; i < Digit(table.rows[k].Name); ++i) p *= 10;
            g.NextEdgeCode += p;
        }
    int64_t dAfter = Pn;
    for (int k = 0; k < table.Count; ++k) {
        const ClockRow& r = table.rows[k];
        const int64_t dd = NextEdgeAfter(r, tStop);
        if (w.ClockStop[GroupOf(r.Name)] == 1 && dd < dAfter) dAfter = dd;
    }
    for (int k = 0; k < table.Count; ++k) {
        const std::string_view name = table.rows[k].Name;
        // The row counts only the present I/O groups before this one, so it matches the labels set
        // above.
        int row = 0;
        if (name == "cpu")
            row = 0;
        else if (name == "mem")
            row = 1;
        else if (name == "dma")
            row = 2;
        else if (name == "kp1")
            row = dma ? 3 : 2;
        else
            row = (!dma && !kp1) ? 2 : (dma && kp1) ? 4 : 3;
        for (int v = 0; v < kPulsesPerRow; ++v) {
            if (v == 0 && timeLabelZero) continue;
            g.pulseX[row][v] = RoundEven(180.0 * (table.rows[k].Period * (v * scale)) / P1 + X[k]);
        }
    }
    g.line5X = RoundEven(180.0 * (static_cast<double>(dStop) * scale) / P1 + 610);
    g.line6X = RoundEven(180.0 * (static_cast<double>(dAfter) * scale) / P1 + g.line5X);
    for (int k = 0; k < table.Count; ++k) {
        const int i = BarIndex(table.rows[k].Name);
        g.edgeNow[i] = EdgeAt(table.rows[k], t) && !timeLabelZero;
        g.edgeAtStop[i] = EdgeAt(table.rows[k], tStop);
    }
    const ClockGroup bar[5] = {ClockGroup::CPU, ClockGroup::MEM, ClockGroup::DMA, ClockGroup::KP1,
                               ClockGroup::KP2};
    for (int i = 0; i < 5; ++i) g.stopSet[i] = w.ClockStop[bar[i]] == 1;
    return g;
}

// Example: " 12.5" gives 125 and "-0.5" gives -5 on the exact path.
int64_t ShownTimeFromLabel(std::string_view label) {
    while (!label.empty() && label.front() == ' ') label.remove_prefix(1);
    // The label's own form, whole units and at most one tenth, is read exactly at every size.
    std::string_view rest = label;
    const bool negative = !rest.empty() && rest.front() == '-';
    if (negative) rest.remove_prefix(1);
    if (!rest.empty() && rest.front() >= '0' && rest.front() <= '9') {
        int64_t whole = 0;
        const auto [p, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), whole);
        const auto used = static_cast<size_t>(p - rest.data());
        const bool tenth = used + 2 == rest.size() && rest[used] == '.' && rest[used + 1] >= '0' &&
                           rest[used + 1] <= '9';
        // The bound keeps whole * 10 + 9 within int64.
        if (ec == std::errc() && used > 0 && (used == rest.size() || tenth) &&
            whole <= (INT64_MAX - 9) / 10) {
            const int64_t t = whole * 10 + (tenth ? rest[used + 1] - '0' : 0);
            return negative ? -t : t;
        }
    }
    // Other forms, such as "2.25" or "3 s", are read as a double from the start of the text and
    // rounded: they give 22 and 30.
    double v = 0;
    const auto [p, ec] = std::from_chars(label.data(), label.data() + label.size(), v);
    if (ec != std::errc() || p == label.data()) return 0;
    const double t = std::nearbyint(v * 10);
    // Far beyond any reachable time: not a time the graph can place.
    if (!(std::fabs(t) < 9.0e18)) return 0;
    return static_cast<int64_t>(t);
}

// Reads five decimal places from the left, from CPU down to KP2, and any nonzero place names its
// group: 11000 gives "CPU, MEM" and 0 gives "-".
std::string NextClockStopText(int code, std::string_view language) {
    const bool english = language == "E";
    const std::string_view names[5] = {"CPU", "MEM", "DMA", english ? "PC1" : "KP1",
                                       english ? "PC2" : "KP2"};
    std::string text;
    for (int i = 0; i < 5; ++i) {
        int p = 1;
        for (int k = 0; k < 4 - i; ++k) p *= 10;
        if ((code / p) % 10 == 0) continue;
        if (!text.empty()) text += ", ";
        text += names[i];
    }
    return text.empty() ? "-" : text;
}

}  // namespace drimo
