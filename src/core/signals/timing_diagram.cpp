/*
 * Draws a timing diagram from statistics records and keeps the navigation state that decides which
 * records a screen shows. Sig_DrawScreen walks up to 12 columns. Each column reads k records (6,
 * or 2 or 3 when zoomed) and spreads them over 6 slots. It then draws the first canvas's grid and
 * rows, the second canvas's when that has rows, and the clock-edge labels. Levels and clock states
 * at a column's slot 5 are carried in member arrays into the next column, so columns are drawn
 * left to right from column 0, which resets them.
 */
#include "core/signals/timing_diagram.h"

#include <cmath>
#include <cstdlib>

#include "core/model/notation.h"

namespace drimo {

namespace {

constexpr int kColumns = 12;
constexpr int kSlotWidth = 115;
constexpr int kColumnWidth = 690;

// Six slots of 115 make a 690-wide column; c = 1, s = 2 gives 70 + 115 * 8 = 990.
int SlotLeft(int c, int s) {
    return 70 + kSlotWidth * (6 * c + s);
}
int FirstRowBaseline(int R) {
    return 260 + 380 * (R - 1);
}
int SecondRowBaseline(int j) {
    return 275 + 380 * (j - 1);
}
int ClockLineHeight(int n) {
    switch (n) {
        case 1:
            return 260;
        case 2:
            return 170;
        case 3:
            return 115;
        default:
            return 80;
    }
}
int ClockBaseline(int n, int k) {
    if (n <= 1) return 260 + 380 * (k - 1);
    const int hh = ClockLineHeight(n);
    return (k - 1) * (55 + hh) + 20 + hh;
}
int ClockLineCount(const std::string& code) {
    // DrawClockRows draws one line more than this count, and the labels name them cpu, mem and
    // then each group.
    const int n = code.empty() ? 1 : code[0] - '0';
    return n < 1 ? 1 : n > 4 ? 4 : n;
}
// The largest integer not above x, also for negative x.
int64_t Floor(double x) {
    return static_cast<int64_t>(std::floor(x));
}

void Grid(DiagramCanvas& c) {
    c.setPen(192, 192, 192, 1);
}
void Pen(DiagramCanvas& c) {
    c.setPen(0, 0, 0, 2);
}

}  // namespace

// d = 0..5 gives 13, 15, .. 23 and d = 6..11 gives 36, 34, .. 26; Sig_ClockLabelName uses 14 + 2d
// and 47 - 2d.
std::string Sig_StepLabelName(int d) {
    return "Label1(" + std::to_string(d <= 5 ? 13 + 2 * d : 48 - 2 * d) + ")";
}
std::string Sig_ClockLabelName(int d) {
    return "Label1(" + std::to_string(d <= 5 ? 14 + 2 * d : 47 - 2 * d) + ")";
}
std::string Sig_TickLabelName(int d) {
    return "Label11(" + std::to_string(d) + ")";
}
std::string Sig_MarkerName(int d) {
    return "Shape2(" + std::to_string(d) + ")";
}

bool DiagramDrawer::Sig_DrawScreen(const DiagramInputs& in, DiagramCanvas& first,
                                   DiagramCanvas& second, DiagramLabels& labels) {
    in_ = &in;
    first_ = &first;
    second_ = &second;
    labels_ = &labels;
    firstCpuEdgeMark_ = -1;
    bool ok = true;
    for (int c = 0; c < kColumns; ++c) {
        column_ = c;
        // A failed column ends the screen with the columns already drawn left as they are.
        if (!DrawColumn()) {
            ok = false;
            break;
        }
        if (c == 0) DrawArrows();
        if (lastRecordReached_) break;
    }
    in_ = nullptr;
    return ok;
}

bool DiagramDrawer::DrawColumn() {
    const DiagramInputs& in = *in_;
    const int k = in.zoom == 2 || in.zoom == 3 ? in.zoom : 6;
    const int c = column_;
    // Each position moves 4k records: with k = 6, position 1, column 0 starts at record 25, and a
    // full screen spans 12k records.
    columnFirst_ = 1 + c * k + 4 * k * in.position;
    if (in.recordCount < columnFirst_ + k - 1) {
        columnLast_ = in.recordCount;
        lastRecordReached_ = true;
    } else {
        columnLast_ = columnFirst_ + k - 1;
        lastRecordReached_ = false;
    }
    // No record is left for this column, so nothing is drawn and lastRecordReached_ ends the
    // screen.
    if (columnFirst_ > columnLast_) return true;
    if (!in.readRecord) return false;

    int blank = 0;  // 1-based position of the blank after the step field
    for (int32_t m = columnFirst_; m <= columnLast_; ++m) {
        const auto rec = in.readRecord(m);
        if (!rec || rec->size() < 36) return false;
        // columnFirst_ - 1 is a multiple of k, so (m - 1) % k is the record's index 0..k-1 within
        // the column.
        auto& slot = buffer_[static_cast<std::size_t>((m - 1) % k)];
        for (int r = 1; r <= 22; ++r) {
            const char ch = (*rec)[static_cast<std::size_t>(r - 1)];
            // Characters 1..22 become 0..9, and any non-digit character is taken as 0.
            slot[static_cast<std::size_t>(r)] = ch >= '0' && ch <= '9' ? ch - '0' : 0;
        }
        int found = 0;
        for (int i = 24; i <= 36; ++i) {
            if ((*rec)[static_cast<std::size_t>(i - 1)] == ' ') {
                found = i;
                break;
            }
        }
        // A later record without the blank reuses the previous record's position; only the
        // column's first record must have one.
        if (found == 0 && m == columnFirst_) return false;
        if (found != 0) blank = found;
        // Non-digits such as padding blanks are skipped, and values above INT32_MAX are clamped to
        // it.
        auto number = [&](int from, int to) {
            int64_t v = 0;
            for (int i = from; i <= to; ++i) {
                const char ch = (*rec)[static_cast<std::size_t>(i - 1)];
                if (ch >= '0' && ch <= '9') v = v * 10 + (ch - '0');
                if (v > INT32_MAX) return static_cast<int32_t>(INT32_MAX);
            }
            return static_cast<int32_t>(v);
        };
        slot[23] = number(24, blank - 1);
        slot[24] = number(blank + 1, 36);
    }
    // Stretch the k records over the 6 slots.
    if (k == 2) {
        buffer_[3] = buffer_[4] = buffer_[5] = buffer_[1];
        buffer_[1] = buffer_[2] = buffer_[0];
    } else if (k == 3) {
        buffer_[4] = buffer_[5] = buffer_[2];
        buffer_[2] = buffer_[3] = buffer_[1];
        buffer_[1] = buffer_[0];
    }
    const int t = (columnLast_ - 1) % k;
    // slotLast_ is the last slot covered by the column's last record: with k = 3 and two records
    // read, t = 1 and slots 0..3 are drawn.
    slotLast_ = k == 2 ? (t == 0 ? 2 : 5) : k == 3 ? 1 + 2 * t : t;

    DrawFirstGrid();
    // R = 1 draws nothing and R = 2 draws the clock lines; rows 3 and 4 follow, then firstCount
    // more.
    for (int R = 1; R <= 4 + in.firstCount; ++R) DrawRow(R, false);
    if (in.secondCount != 0) {
        DrawSecondGrid();
        for (int R = 5; R <= 4 + in.secondCount; ++R) DrawRow(R, true);
    }
    return LabelColumn();
}

void DiagramDrawer::DrawFirstGrid() {
    DiagramCanvas& p = *first_;
    const int c = column_;
    const int fsc = in_->firstCount;
    const int ssc = in_->secondCount;
    const int n = ClockLineCount(in_->clockCode);
    Grid(p);
    for (int R = 2; R <= 4 + fsc; ++R) {
        p.moveTo(70 + kColumnWidth * c, FirstRowBaseline(R));
        p.lineStep(kColumnWidth, 0);
    }
    for (int line = 1; line <= n; ++line) {
        p.moveTo(70 + kColumnWidth * c, ClockBaseline(n, line));
        p.lineStep(kColumnWidth, 0);
    }
    const int top = ClockBaseline(n, 1);
    const int bottom = 1400 + 380 * fsc;
    const int lastRow = ssc == 0 ? 13 : 22;
    for (int r = 3; r <= lastRow; ++r) {
        // A change in any shown row of either screen draws a gray vertical at that slot, from the
        // top clock line down.
        if (!((r <= 4 + fsc) || (r >= 14 && r <= 13 + ssc))) continue;
        // Column 0 compares with its own slot 0, so no line is drawn at the screen's left edge.
        int prev = c == 0 ? SB(0, r) : firstGridLevels_[static_cast<std::size_t>(r)];
        for (int s = 0; s <= slotLast_; ++s) {
            if (SB(s, r) != prev) {
                p.moveTo(SlotLeft(c, s), top);
                p.lineStep(0, bottom - top);
            }
            prev = SB(s, r);
            if (s == 5) firstGridLevels_[static_cast<std::size_t>(r)] = SB(5, r);
        }
    }
}

void DiagramDrawer::DrawSecondGrid() {
    DiagramCanvas& p = *second_;
    const int c = column_;
    const int fsc = in_->firstCount;
    const int ssc = in_->secondCount;
    Grid(p);
    for (int j = 1; j <= ssc; ++j) {
        p.moveTo(70 + kColumnWidth * c, SecondRowBaseline(j));
        p.lineStep(kColumnWidth, 0);
    }
    for (int r = 3; r <= 22; ++r) {
        if (!((r <= 4 + fsc) || (r >= 14 && r <= 13 + ssc))) continue;
        int prev = c == 0 ? SB(0, r) : secondGridLevels_[static_cast<std::size_t>(r)];
        for (int s = 0; s <= slotLast_; ++s) {
            if (SB(s, r) != prev) {
                p.moveTo(SlotLeft(c, s), 0);
                p.lineStep(0, 380 * ssc - 90);
            }
            prev = SB(s, r);
            if (s == 5) secondGridLevels_[static_cast<std::size_t>(r)] = SB(5, r);
        }
    }
}

void DiagramDrawer::DrawRow(int R, bool secondScreen) {
    if (!secondScreen && R == 2) DrawClockRows();
    if (!secondScreen && R <= 2) return;
    if (secondScreen && (R < 5 || R > 13)) return;
    DiagramCanvas& p = secondScreen ? *second_ : *first_;
    const int c = column_;
    // Second-screen rows R = 5..13 read entries 14..22; first-screen rows read entry R.
    const int r = secondScreen ? 9 + R : R;
    const int B = secondScreen ? SecondRowBaseline(R - 4) : FirstRowBaseline(R);
    const bool bus = !secondScreen && (R == 3 || R == 4);
    auto& carried = secondScreen ? secondRowLevels_ : firstRowLevels_;
    Pen(p);
    auto height = [](int level) { return level == 1 ? -260 : level == 2 ? -130 : 0; };
    int a = c == 0 ? SB(0, r) : carried[static_cast<std::size_t>(R)];
    int y = B + height(a);
    p.moveTo(70 + kColumnWidth * c, y);
    for (int s = 0; s <= slotLast_; ++s) {
        const int v = SB(s, r);
        const int left = SlotLeft(c, s);
        // Rows 3 and 4 are drawn as buses: a level 0 or 1 that stays the same draws both rails, at
        // B and at B - 260.
        if (bus && v == a && a < 2) {
            p.moveTo(left, B);
            p.lineStep(kSlotWidth, 0);
            p.moveTo(left, B - 260);
            p.lineStep(kSlotWidth, 0);
        } else if (bus && v < a && v <= 1) {
            y = B + height(a);
            p.moveTo(left, y);
            p.lineStep(kSlotWidth, 130);
            p.moveTo(left, y);
            p.lineStep(kSlotWidth, -130);
        } else if (bus && v > a && a < 2 && v == 2) {
            p.moveTo(left, B);
            p.lineStep(kSlotWidth, -130);
            p.moveTo(left, B - 260);
            p.lineStep(kSlotWidth, 130);
        } else if (v == a) {
            p.lineStep(kSlotWidth, 0);
        } else {
            p.lineStep(0, height(v) - height(a));
            p.lineStep(kSlotWidth, 0);
        }
        a = v;
        // Slot 5's level is carried so the next column's line starts where this one ended.
        if (s == 5) carried[static_cast<std::size_t>(R)] = v;
    }
}

void DiagramDrawer::DrawClockRows() {
    DiagramCanvas& p = *first_;
    const std::string& code = in_->clockCode;
    const int n = ClockLineCount(code);
    const int hh = ClockLineHeight(n);
    const int c = column_;
    Pen(p);
    // Column 0 starts every clock line in state 0 and restarts the screen's count of CPU rises.
    if (c == 0) {
        for (int k = 1; k <= n + 1; ++k) {
            clockStates_[static_cast<std::size_t>(k)] = 0;
            carriedClockStates_[static_cast<std::size_t>(k)] = 0;
        }
        cpuEdgeCount_ = 0;
    }
    columnCpuEdgeSlot_ = -1;
    for (int s = 0; s <= slotLast_; ++s) {
        const int flags = 10 * SB(s, 1) + SB(s, 2);
        auto& edges = clockEdges_[static_cast<std::size_t>(s)];
        for (int k = 1; k <= 5; ++k) {
            edges[static_cast<std::size_t>(k)] = (flags >> (5 - k)) & 1;
            clockStates_[static_cast<std::size_t>(k)] =
                s == 0 && c == 0 ? edges[static_cast<std::size_t>(k)]
                                 : carriedClockStates_[static_cast<std::size_t>(k)];
        }
        const char c4 = code.size() > 3 ? code[3] : ' ';
        const char c5 = code.size() > 4 ? code[4] : ' ';
        if (n > 1 && c4 == '1') edges[3] = edges[4];
        if (n > 1 && c4 == '2') edges[3] = edges[5];
        if (n > 2 && c5 == '2') edges[4] = edges[5];
    }
    for (int k = 1; k <= n + 1; ++k) {
        const auto kk = static_cast<std::size_t>(k);
        int y = ClockBaseline(n, k);
        if (clockStates_[kk] == 1) y -= hh;
        p.moveTo(70 + kColumnWidth * c, y);
        for (int s = 0; s <= slotLast_; ++s) {
            const int e = clockEdges_[static_cast<std::size_t>(s)][kk];
            const int st = clockStates_[kk];
            // State 1 steps down by hh; state 2, or state 0 without an edge, runs flat; an edge in
            // state 0 steps up by hh.
            if (st == 1) {
                p.lineStep(0, hh);
                p.lineStep(kSlotWidth, 0);
            } else if (st == 2 || (e == 0 && st == 0)) {
                p.lineStep(kSlotWidth, 0);
            } else {
                p.lineStep(0, -hh);
                p.lineStep(kSlotWidth, 0);
            }
            if (k == 1 && e == 1 && st == 0) {
                if (firstCpuEdgeMark_ < 0) firstCpuEdgeMark_ = 10 * c + s;
                columnCpuEdgeSlot_ = s;
                ++cpuEdgeCount_;
            }
            // An edge that arrives while the line is in state 1 leads to state 2. That state runs
            // flat for one slot and then returns to 0, so the edge is never drawn.
            const int next = st == 0 ? e : st == 1 ? (e == 0 ? 0 : 2) : 0;
            clockStates_[kk] = next;
            if (s == 5) carriedClockStates_[kk] = next;
        }
    }
}

bool DiagramDrawer::LabelColumn() {
    // Only a column with a CPU rise gets labels, placed at its last rise; a 13th rise on one
    // screen fails and ends the screen.
    if (columnCpuEdgeSlot_ == -1) return true;
    const DiagramInputs& in = *in_;
    const int d = cpuEdgeCount_ - 1;
    if (d < 0 || d > 11) return false;  // no label position for it
    const int sl = columnCpuEdgeSlot_;
    // q equals 6 / k, the slots per record; s0 turns the first mark 10c + s into the slot index 6c
    // + s.
    const int q = in.zoom == 2 ? 3 : in.zoom == 3 ? 2 : 1;
    const int F = firstCpuEdgeMark_;
    const int s0 = F - 4 * (F / 10);
    // Labels sit d periods after the first rise, a period p spanning p * q / 10 slots: p = 60, q =
    // 1, d = 2, s0 = 1 gives 1380 + 115 + 1130 = 2625.
    const int64_t L =
        static_cast<int64_t>(kSlotWidth) * in.clockPeriod * q * d / 10 + kSlotWidth * s0 + 1130;
    const int left = static_cast<int>(L);
    DiagramLabels& out = *labels_;
    out[Sig_MarkerName(d)] = DiagramLabel{"", left, 695, true};
    out["Label1(12)"].caption = in.controlUnitKind == 0 ? "T " : "mPC ";
    out["Label1(12)"].visible = true;
    out[Sig_StepLabelName(d)] = DiagramLabel{Fmt_LongToHex(SB(sl, 23)), left - 550, 0, true};

    // A number of a million or more shows its last six digits and, at the right edge, the
    // whole millions.
    auto place = [&](const std::string& name, const std::string& millionsName, int64_t value) {
        DiagramLabel& label = out[name];
        label.left = left - 550;
        label.centred = true;
        // For example, 1234567 shows 234567 and +1mil. Values 999000 to 999999 also take this path
        // and show +0mil. The short label is hidden when it would start past 8310.
        if (value < 999000) {
            label.caption = std::to_string(value);
            label.visible = true;
            return;
        }
        label.visible = label.left <= 8310;
        if (label.visible) label.caption = std::to_string(value % 1000000);
        DiagramLabel& m = out[millionsName];
        m.caption = "+" + std::to_string(value / 1000000) + "mil";
        m.left = 8910;
        m.visible = true;
        m.centred = false;
    };
    const int64_t time = SB(sl, 24);
    // Time 250, shift 10, period 60 gives 1 + floor(240 / 60) = 5.
    int64_t N = 1 + Floor(static_cast<double>(time - in.clockShift) / in.clockPeriod);
    if (N < 0) N = 0;
    place(Sig_ClockLabelName(d), "Label1(25)", N);
    const auto tick = static_cast<int64_t>(std::llround(static_cast<double>(time) / 10.0));
    place(Sig_TickLabelName(d), "Label11(11)", tick);
    return true;
}

void DiagramDrawer::DrawArrows() {
    // Only screens that have a second canvas get the red triangles, one on each canvas.
    if (in_->secondCount == 0) return;
    for (auto [canvas, y] : {std::pair{first_, 4850}, std::pair{second_, 3340}}) {
        canvas->setPen(255, 0, 0, 2);
        canvas->moveTo(1000, y);
        canvas->lineStep(205, 105);
        canvas->lineStep(205, -105);
        canvas->lineStep(-410, 0);
    }
}

// ---- window formulas -----------------------------------------------------------------------

int Sig_ZoomForPeriod(int32_t p) {
    // Period 20 gives 2 records per column (3x); 30, 40 or 50 give 3 (2x); any other period gives
    // 6 (1x).
    if (p == 20) return 2;
    if (p == 30 || p == 40 || p == 50) return 3;
    return 6;
}

std::string Sig_ZoomLabel(int zoom) {
    return zoom == 2 ? "3x" : zoom == 3 ? "2x" : "1x";
}

int Sig_LastPosition(int32_t R, int k) {
    // For 200 records at k = 6 this gives floor(199 / 24 - 2) = 6, a screen from record 145 that
    // reaches record 200.
    const int64_t v = Floor(static_cast<double>(R - 1) / (4.0 * k) - 2.0);
    return v < 0 ? 0 : static_cast<int>(v);
}

int64_t Sig_FirstClockOfPosition(int q, int k, int32_t p, int32_t s) {
    if (p == 0) return 2;
    // Position q starts at time 40kq: with position 1, k = 6, shift 10 and period 60 this gives 2
    // + floor(220 / 60) = 5, and position 0 gives 1.
    return 2 + Floor((40.0 * k * q - s - 10.0) / p);
}

int64_t Sig_ClockCount(int32_t R, int32_t p, int32_t s, int32_t timeStep, bool plusOne) {
    if (p == 0 || timeStep == 0) return 0;
    const double ts = timeStep;
    // R = 200, shift 10, step 10, period 60 gives floor(198 / 6) = 33, plus one when plusOne is
    // set.
    const int64_t v = (plusOne ? 1 : 0) + Floor(((R - 1) - s / ts) / (p / ts));
    return v < 0 ? 0 : v;
}

double Sig_FieldValue(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    const char* begin = text.c_str() + i;
    // Only plain decimal forms count: sign, digits, one point.
    std::size_t j = i;
    // Only the leading number counts: " 12.5x" reads 12.5, "1e5" reads 1 because no exponent is
    // accepted, and text without digits reads 0.
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    bool digits = false;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j, digits = true;
    if (j < text.size() && text[j] == '.') {
        ++j;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j, digits = true;
    }
    if (!digits) return 0;
    return std::strtod(std::string(begin, text.c_str() + j).c_str(), nullptr);
}

std::string Sig_FieldText(double value) {
    // Whole values below 1e15 print as integers; others lose to_string's trailing zeros, so 2.5
    // prints as 2.5.
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return std::to_string(static_cast<int64_t>(value));
    std::string s = std::to_string(value);
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

std::string Sig_ClockCodeText(int dma, int kp1, int kp2) {
    std::string groups;
    if (dma > 0) groups += 'd';
    if (kp1 > 0) groups += '1';
    if (kp2 > 0) groups += '2';
    // For example, dma and kp2 give "3-md2", whose first digit ClockLineCount reads back.
    return std::to_string(1 + groups.size()) + "-m" + groups;
}

DiagramLabels Sig_LabelClockRows(const std::string& code, const std::string& language) {
    const std::string kp1 = language == "E" ? "pc1" : "kp1";
    const std::string kp2 = language == "E" ? "pc2" : "kp2";
    auto group = [&](std::size_t i) -> std::string {
        const char ch = code.size() > i ? code[i] : ' ';
        return ch == 'd' ? "dma" : ch == '1' ? kp1 : ch == '2' ? kp2 : "";
    };
    const std::string pad = "        ";
    DiagramLabels out;
    // Rows 49, 50 and 53 start default-constructed, so lines a shorter code does not use keep no
    // earlier caption.
    out["Label1(49)"] = {};
    out["Label1(50)"] = {};
    out["Label1(53)"] = {};
    auto set = [&](const char* name, std::string caption, int x, int top) {
        out[name] = DiagramLabel{std::move(caption), x, top, true};
    };
    switch (ClockLineCount(code)) {
        case 1:
            set("Label1(0)", "CLK_cpu", 90, 840);
            set("Label1(1)", "CLK_mem", 90, 1300);
            break;
        case 2:
            set("Label1(0)", "CLK_cpu", 90, 810);
            set("Label1(1)", "CLK_mem", 90, 1070);
            set("Label1(49)", "CLK_" + group(3), 90, 1300);
            break;
        case 3:
            set("Label1(0)", "CLK_cpu", 90, 760);
            set("Label1(1)", pad + "mem", 80, 940);
            set("Label1(49)", pad + group(3), 80, 1120);
            set("Label1(50)", pad + group(4), 80, 1300);
            break;
        // With four lines all three groups are present, so their names are fixed rather than read
        // from the code.
        default:
            set("Label1(0)", "CLK_cpu", 90, 730);
            set("Label1(1)", pad + "mem", 80, 880);
            set("Label1(49)", pad + "dma", 80, 1030);
            set("Label1(50)", pad + kp1, 80, 1180);
            set("Label1(53)", pad + kp2, 80, 1330);
            break;
    }
    return out;
}

// ---- navigation ------------------------------------------------------------------------------

void DiagramNavigation::Open() {
    zoom = Sig_ZoomForPeriod(clockPeriod);
    position = Sig_LastPosition(recordCount, zoom);
    clockCount = Sig_ClockCount(recordCount, clockPeriod, clockShift, timeStep);
    field = std::to_string(clockCount);
}

bool DiagramNavigation::Back() {
    // Below a period of 220, stepping back from clock 1 returns false and leaves the position
    // unchanged.
    if (clockPeriod < 220 && field == "1") return false;
    // Moves back two positions (8k records), not going below 0.
    position = position - 2 < 0 ? 0 : position - 2;
    const int64_t first = Sig_FirstClockOfPosition(position, zoom, clockPeriod, clockShift);
    field = first == 0 ? "1" : std::to_string(first);
    return true;
}

bool DiagramNavigation::Forward() {
    const int last = Sig_LastPosition(recordCount, zoom);
    const int target = position + 2 > last ? last : position + 2;
    // The new position stays set also when the redraw is skipped: the next command that
    // moves counts from it.
    position = target;
    const int64_t m = Sig_FirstClockOfPosition(target, zoom, clockPeriod, clockShift) - 1;
    // Below a period of 220, the move returns false when its first clock is not past the field's
    // value.
    if (clockPeriod < 220 && static_cast<double>(m) <= Sig_FieldValue(field)) return false;
    field = std::to_string(m + 1);
    return true;
}

bool DiagramNavigation::ToStart() {
    if (clockPeriod < 220 && field == "1") return false;
    position = 0;
    field = "1";
    return true;
}

bool DiagramNavigation::ToEnd() {
    position = Sig_LastPosition(recordCount, zoom);  // kept when the redraw is skipped
    const int64_t m = Sig_ClockCount(recordCount, clockPeriod, clockShift, timeStep, false);
    if (clockPeriod < 220 && static_cast<double>(m) <= Sig_FieldValue(field)) return false;
    field = std::to_string(m + 1);
    return true;
}

bool DiagramNavigation::GoTo(const std::string& firstClockLabel) {
    double v = Sig_FieldValue(field);
    // The field is clamped to 1..clockCount and rewritten; a value equal to the first shown clock
    // restores that label's text and returns false.
    if (v > static_cast<double>(clockCount)) v = static_cast<double>(clockCount);
    if (v < 1) v = 1;
    field = Sig_FieldText(v);
    const double shown = firstClockLabel.empty() ? 0 : Sig_FieldValue(firstClockLabel);
    if (v == shown) {
        field = firstClockLabel;
        return false;
    }
    // Period 60, clock 5, zoom 6 gives floor(300 / 240) = 1.
    position = static_cast<int>(Floor(clockPeriod * v / (40.0 * zoom)));
    return true;
}

void DiagramNavigation::SpinUp() {
    const double v = Sig_FieldValue(field);
    field = Sig_FieldText(v < static_cast<double>(clockCount) ? v + 1 : v);
}

void DiagramNavigation::SpinDown() {
    const double v = Sig_FieldValue(field);
    // Text that is not a number reads as 0, so SpinDown then shows 1.
    field = Sig_FieldText(v > 1 ? v - 1 : 1);
}

}  // namespace drimo
