#pragma once
#include <QIcon>

namespace drimo::gui {

// The program's own icon, drawn at the sizes a window system asks for: a chip whose face
// carries a clock waveform. Every window shows it in its frame.
QIcon ProgramIcon();

// Makes the icon the application's, so every window without an icon of its own carries it.
void SetProgramIcon();

}  // namespace drimo::gui
