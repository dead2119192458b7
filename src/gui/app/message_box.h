#pragma once
// The program's message boxes: one way to make them, with buttons in the user's language.
#include <QMessageBox>
#include <string_view>

namespace drimo::gui {

// After a dialog of its own window (a message box, a file or printer dialog) has gone: the keys
// go back to the window it stood over, to the control they were on. Left to the window system,
// where no window manager gives that window its turn again, they stayed with no window: no
// shortcut of the program worked, and a run went on that no key could stop.
void ReturnKeysAfterDialog(QWidget* parent);

// Gives the box's Yes, No, OK, Cancel and Retry buttons the captions of the language.
void NameMessageButtons(QMessageBox& box, std::string_view language);

// Shows a message box and returns the button pressed. Closing the box by its frame presses
// `escape`. With `centreOn` the box stands in the middle of that widget, else of `parent`, as
// near as the screen's free area lets it; its whole text shows, a word too long for the box
// broken where the line ends.
QMessageBox::StandardButton ShowMessageBox(QWidget* parent, QMessageBox::Icon icon,
                                           const QString& title, const QString& text,
                                           QMessageBox::StandardButtons buttons,
                                           QMessageBox::StandardButton defaultButton,
                                           QMessageBox::StandardButton escape,
                                           std::string_view language, QWidget* centreOn = nullptr);

}  // namespace drimo::gui
