#pragma once

class QMdiSubWindow;

namespace drimo::gui {

// Keeps a child window in the place the program gives it: its frame offers neither moving nor
// sizing, minimising nor maximising, by the mouse, the frame's menu or the keyboard. A window
// the program lets the user close keeps "Close" on its frame (its closing protocol runs then);
// any other frame offers no closing either. Calling it again changes only that choice.
void PinSubWindow(QMdiSubWindow* sub, bool closable);

// Whether the window is pinned.
bool IsPinned(const QMdiSubWindow* sub);

}  // namespace drimo::gui
