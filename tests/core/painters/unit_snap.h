#pragma once
// A processor state with its signal table and bit views, as after a step, for the bus control and
// interrupt painters: every one-bit entry "0", registers and buses four digits, all lines driven.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/model/machine.h"
#include "core/painters/pen.h"
#include "core/painters/snapshot_entries.h"
#include "core/painters/window_painter.h"
#include "core/sim/bit_views.h"

namespace drimo::testing {

struct UnitSnap {
    std::unique_ptr<Machine> m = std::make_unique<Machine>();
    SignalTableText table{};
    BitViews bits;
    SnapshotView view;
    PainterPen pen;
    UnitSnap() {
        for (std::string& e : table) e = "0";
        for (int k : {entry::IRH, entry::IRL, entry::MAR, entry::MDR, entry::IVTP, entry::PSW,
                      entry::IBUS, entry::DBUS, entry::ABUS})
            table[static_cast<std::size_t>(k)] = "0000";
        table[entry::IMR] = "F";
        view.DriveAll();
        view.hldrLevel = 1;
        pen.SetDefault();
        pen.ApplyDefault();
    }
    std::string& operator[](int k) { return table[static_cast<std::size_t>(k)]; }
    FormState Paint(WindowPainter paint) {
        std::string shown;
        Sim_SplitSignalBits(bits, shown, table, *m);
        view.signalTable = &table;
        view.machine = m.get();
        view.bits = &bits;
        FormState form;
        paint(PaintContext{view, pen, 0}, form);
        return form;
    }
};

// The colour a control was painted: a line's border, a label's text; 0 when untouched.
inline Rgb Colour(const FormState& f, std::string_view control) {
    const ControlState* c = f.Find(control);
    if (c == nullptr) return 0;
    if (c->borderColor) return *c->borderColor;
    return c->foreColor.value_or(0);
}
inline std::string Caption(const FormState& f, std::string_view control) {
    const ControlState* c = f.Find(control);
    return c != nullptr && c->caption ? *c->caption : std::string("(unset)");
}
inline bool SameLook(const FormState& a, const FormState& b) {
    if (a.controls().size() != b.controls().size()) return false;
    for (const auto& [name, s] : a.controls()) {
        const ControlState* o = b.Find(name);
        if (o == nullptr || o->borderColor != s.borderColor || o->fillColor != s.fillColor ||
            o->foreColor != s.foreColor || o->caption != s.caption)
            return false;
    }
    return true;
}

inline constexpr Rgb R = ActiveColour;
inline constexpr Rgb B = InactiveColour;
inline constexpr Rgb O = HighImpedanceColour;
inline constexpr Rgb Si = BusValueColour;

}  // namespace drimo::testing
