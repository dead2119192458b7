#pragma once
// The peripheral controller's two control units drawn as gate networks: 184 and 185 (step
// counter, step decoder and the gates of the unit's own signals) and 1841 and 1851 (the gates of
// the operating-unit signals). One table per window drives its painter and its generated layout:
// the nets (each with its colour test and the controls that carry it), the input rails, the gates
// and the OR groups they feed.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/io_units.h"
#include "core/painters/window_painter.h"

namespace drimo {

// What a controller's control unit shows of the selected unit: its signals (with the copy of
// its flip-flops and step counters), its clocked state and its device's signals.
struct KpUnitView {
    const KpSignals& sig;
    const KpState& st;
    const DeviceSignals& dev;
};

// The unit a painter shows; a number outside 1 to 8, or no machine, shows an idle unit.
KpUnitView SelectedKpUnit(const PaintContext& ctx);

using KpNetTest = bool (*)(const KpUnitView&);

// One wire of the drawing: a condition and the controls that carry its colour.
struct GateNet {
    // The name drawn at the rail's top or beside the output; "T1|reqrd": a rail that also leaves
    // the page under another name.
    std::string_view caption;
    KpNetTest test = nullptr;
    std::span<const std::string_view> controls;
};

struct GateNetInput {
    int net = 0;
    bool inverted = false;
};

enum class GateKind : std::uint8_t { And, Or, Pass };

inline constexpr int kMaxNetInputs = 7;

// A gate whose inputs come from rails. Pass: the single input rail itself, without a gate.
struct GateNetGate {
    GateKind kind = GateKind::And;
    std::array<GateNetInput, kMaxNetInputs> in{};
    int inputs = 0;
    int out = 0;     // the net it drives
    int group = -1;  // the OR group it feeds; -1: its output leaves the page under its name
    std::span<const GateNetInput> Inputs() const {
        return {in.data(), static_cast<std::size_t>(inputs)};
    }
};

// An OR over the gates that name it; `from`, when not -1, is a group whose output also feeds
// this one (drawn as a branch of that output).
struct GateNetGroup {
    int out = 0;
    int from = -1;
};

// The counter and decoder above the gates (184 and 185).
struct GateNetHeader {
    int bits = 0;                         // 0: no header
    std::span<const int> counterOutputs;  // nets of counter bits 0, 1, 2
    std::span<const int> counterInputs;   // nets of ld, inc and the load values, top to bottom
    std::span<const std::string_view> counterPins;  // their pin captions
};

struct GateNetPage {
    std::string_view form;
    std::span<const GateNet> nets;       // in the painter's order
    std::span<const int> rails;          // left to right; decoder outputs first where there is one
    std::span<const GateNetGate> aux;    // gates over rails whose outputs are rails too
    std::span<const GateNetGate> gates;  // top to bottom
    std::span<const GateNetGroup> groups;
    GateNetHeader header;
    // Controls painted with a fixed colour: red, then blue.
    std::span<const std::string_view> alwaysRed;
    std::span<const std::string_view> alwaysBlue;
    // The rails that run on into the block of the operating-unit signals under the gates (184
    // and 185), each entering it under a head: the inputs of the window the block opens. The
    // other rails end at their last use.
    std::span<const int> blockInputs;
};

std::span<const GateNetPage> ControllerGatePages();
const GateNetPage* FindControllerGatePage(std::string_view form);

// Where each net is used, in drawing order: the aux gates' inputs, then the gates' inputs, then
// pass gates (a rail drawn straight to its group or out of the page).
struct NetUse {
    bool aux = false;
    int gate = 0;
    int pin = 0;
};
std::vector<NetUse> GateNetUses(const GateNetPage& page, int net);
bool IsRail(const GateNetPage& page, int net);
bool IsAuxOutput(const GateNetPage& page, int net);

// The controls the drawing of one net is made of, in drawing order. The net's own controls are
// used first; what the drawing needs beyond them gets a name of its own. A trunk split in more
// pieces takes up extra line names; a rail entering at the top with no head of its own there
// gets one; dots the drawing has no branch for are kept hidden.
struct NetControls {
    std::vector<std::string> trunk;  // the main wire, split into this many pieces
    std::vector<std::string> taps;   // one per use (rails) or the branch into another group
    std::vector<std::string> dots;   // one per branch point
    std::vector<std::string> hiddenDots;
    std::vector<std::string> glyphs;  // arrow heads
    std::string blockHead;            // the head where the rail enters the block below
};
// Kept for the life of the program, so the names stay valid.
const std::vector<NetControls>& GateNetControlPlan(const GateNetPage& page);

// Whether a rail runs on into the block below the gates or ends at its last use. Where it runs
// on, every use is a branch with a dot.
bool RailRunsOn(const GateNetPage& page, int net);

// Every control the page's painter writes.
std::vector<std::string_view> GateNetPageControls(const GateNetPage& page);

void Paint_PerConPeripheralUnitCounter(const PaintContext& ctx, FormState& form);
void Paint_PerConPeripheralUnitSignals(const PaintContext& ctx, FormState& form);
void Paint_PerConProcessorUnitCounter(const PaintContext& ctx, FormState& form);
void Paint_PerConProcessorUnitSignals(const PaintContext& ctx, FormState& form);

}  // namespace drimo
