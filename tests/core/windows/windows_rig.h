#pragma once
// The window tree as the core tests drive it: a shell, the painters on a snapshot of their own,
// and the settings a test sets before it opens the system window.

#include <string>
#include <utility>

#include "core/painters/paint_dispatch.h"
#include "core/windows/schematic_windows.h"

namespace drimo::testing {

template <class Shell = WindowShell>
struct WindowsRig {
    Shell shell;
    SchematicWindows win{shell};
    SignalTableText table{};
    SnapshotView snap;
    PainterPen pen;
    ActivationPainter painter{snap, pen};
    std::string language;
    RunMode runMode = RunMode::None;
    explicit WindowsRig(std::string lang = "S") : language(std::move(lang)) {
        win.language = &language;
        win.runMode = &runMode;
        snap.signalTable = &table;
        win.painter = &painter;
    }
};

}  // namespace drimo::testing
