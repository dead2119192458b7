#pragma once
// One screen of timing diagrams drawn from the statistics records: 12 columns of 6 slots, the
// clock lines of the unit groups, ABUS, DBUS and the signals of both screen lists, a grey
// grid, and the labels of every CPU clock rise. The drawing goes to a small canvas interface,
// so it can be drawn on a widget or recorded by a test.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace drimo {

// A drawing area in twips, y growing downwards, with a current point that relative steps move.
class DiagramCanvas {
  public:
    virtual ~DiagramCanvas() = default;
    virtual void setPen(int red, int green, int blue, int width) = 0;
    virtual void moveTo(int x, int y) = 0;
    virtual void lineStep(int dx, int dy) = 0;
};

// A label or marker of the window that the drawing places.
struct DiagramLabel {
    std::string caption;
    int left = 0;
    int top = 0;  // markers only
    bool visible = false;
    // A column label is centred on its clock (its Left lies half a label to the left); the
    // millions caption at the right edge starts at its Left.
    bool centred = true;
    bool operator==(const DiagramLabel&) const = default;
};
// Keyed by control name: "Label1(14)", "Label11(0)", "Shape2(3)".
using DiagramLabels = std::map<std::string, DiagramLabel>;

// Names of the clock-label controls of label position d (0..11).
std::string Sig_StepLabelName(int d);
std::string Sig_ClockLabelName(int d);
std::string Sig_TickLabelName(int d);
std::string Sig_MarkerName(int d);

// What one screen is drawn from.
struct DiagramInputs {
    int zoom = 6;      // records per column: 2, 3 or 6
    int position = 0;  // in thirds of a screen
    std::string clockCode = "1-m";
    int32_t recordCount = -1;  // StatRecordCount
    int firstCount = 0;        // FirstScreenCount
    int secondCount = 0;       // SecondScreenCount
    int32_t clockPeriod = 60;  // CPU
    int32_t clockShift = 60;   // CPU
    int controlUnitKind = 0;
    // Record n (1-based) as its 36 characters; nothing when it cannot be read.
    std::function<std::optional<std::string>(int32_t)> readRecord;
};

class DiagramDrawer {
  public:
    // Draws the screen; false when a record could not be read or a column not drawn (the
    // caller then switches recording off, tells the user and closes the window).
    bool Sig_DrawScreen(const DiagramInputs& in, DiagramCanvas& first, DiagramCanvas& second,
                        DiagramLabels& labels);

    // What the last screen left, for tests.
    int lastColumnIndex() const { return column_; }
    bool lastRecordReached() const { return lastRecordReached_; }

  private:
    bool DrawColumn();
    void DrawFirstGrid();
    void DrawSecondGrid();
    void DrawRow(int R, bool secondScreen);
    void DrawClockRows();
    bool LabelColumn();
    void DrawArrows();
    int SB(int s, int r) const {
        return buffer_[static_cast<std::size_t>(s)][static_cast<std::size_t>(r)];
    }

    const DiagramInputs* in_ = nullptr;
    DiagramCanvas* first_ = nullptr;
    DiagramCanvas* second_ = nullptr;
    DiagramLabels* labels_ = nullptr;

    std::array<std::array<int32_t, 25>, 6> buffer_{};  // SignalBuffer: slot, record row
    int column_ = 0;
    int slotLast_ = 0;  // S
    int32_t columnFirst_ = 0, columnLast_ = 0;
    bool lastRecordReached_ = false;

    // DiagramLastLevels.
    std::array<int32_t, 23> firstGridLevels_{};
    std::array<int32_t, 23> secondGridLevels_{};
    std::array<int32_t, 14> firstRowLevels_{};
    std::array<int32_t, 14> secondRowLevels_{};
    std::array<std::array<int, 6>, 6> clockEdges_{};  // slot, line
    std::array<int, 6> clockStates_{};
    std::array<int, 6> carriedClockStates_{};

    int firstCpuEdgeMark_ = -1;
    int cpuEdgeCount_ = 0;
    int columnCpuEdgeSlot_ = -1;
};

// ---- the window's state and formulas -----------------------------------------------------

// Records per column and the zoom label for the CPU clock period.
int Sig_ZoomForPeriod(int32_t clockPeriod);
std::string Sig_ZoomLabel(int zoom);
// The screen position that holds the last record in its last third (0 at least).
int Sig_LastPosition(int32_t recordCount, int zoom);
// The first CPU clock that begins at or after the start of position q.
int64_t Sig_FirstClockOfPosition(int q, int zoom, int32_t period, int32_t shift);
// The CPU clock in progress at the last recorded tick (0 at least); without the leading
// "1 +" when `plusOne` is false.
int64_t Sig_ClockCount(int32_t recordCount, int32_t period, int32_t shift, int32_t timeStep,
                       bool plusOne = true);
// The decimal number at the start of the clock field (blanks skipped, a fraction accepted),
// 0 when the text does not start with a number.
double Sig_FieldValue(const std::string& text);
// Plain decimal text of a field value.
std::string Sig_FieldText(double value);
// "n-m" followed by "d", "1", "2" for the present DMA, KP1 and KP2 groups.
std::string Sig_ClockCodeText(int dmaUnits, int kp1Units, int kp2Units);
// The clock-row name labels Label1(0), Label1(1), Label1(49), Label1(50), Label1(53).
DiagramLabels Sig_LabelClockRows(const std::string& clockCode, const std::string& language);

// The navigation of the window: each command says whether to redraw and leaves the field
// text and the position as they should be. The position changes only together with a redraw.
struct DiagramNavigation {
    int zoom = 6;
    int position = 0;
    int64_t clockCount = 0;
    std::string field = "0";
    int32_t recordCount = -1;
    int32_t clockPeriod = 60, clockShift = 60, timeStep = 10;

    bool Back();     // "<-- 2/3 frame"
    bool Forward();  // " 2/3 frame -->"
    bool ToStart();  // "<-- time_0"
    bool ToEnd();    // " time_max -->"
    // "&Go Tclk"; firstClockLabel is the caption of Label1(14).
    bool GoTo(const std::string& firstClockLabel);
    void SpinUp();
    void SpinDown();

    // Opening: zoom, last position and clock count from the recording.
    void Open();
};

}  // namespace drimo
