#pragma once
// The program's message boxes: one way to make them, with buttons in the user's language.
#include <QMessageBox>
#include <string_view>

namespace drimo::gui {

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
