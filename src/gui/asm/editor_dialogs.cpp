/*
 * Default dialogs for the editor: Qt file dialogs through ChooseFileName, message boxes through
 * ShowMessageBox and the Qt print dialog. Filters come in the pipe-separated form and are turned
 * into Qt's by QtFileFilter; every box gets the language from the optional callback, or E when
 * none is set. Each method is virtual, so a subclass can answer in place of the user.
 */
#include "gui/asm/editor_dialogs.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QStringList>

#include "gui/app/file_dialog.h"
#include "gui/app/message_box.h"

namespace drimo::gui {

// Keeps the parts at even positions, the descriptions, which already name their patterns: A
// (*.a)|*.a|B (*.*)|*.* keeps parts 0 and 2 and gives A (*.a);;B (*.*). An empty string gives an
// empty filter.
QString QtFileFilter(const QString& pairs) {
    const QStringList parts = pairs.split('|');
    QStringList out;
    for (qsizetype i = 0; i < parts.size(); i += 2) out << parts[i];
    return out.join(";;");
}

QString EditorDialogs::openFileName(QWidget* parent, const QString& title, const QString& filter) {
    return ChooseFileName(parent, FileChoice::Open, title, QtFileFilter(filter));
}

QString EditorDialogs::saveFileName(QWidget* parent, const QString& title, const QString& filter,
                                    const QString& proposed) {
    return ChooseFileName(parent, FileChoice::Save, title, QtFileFilter(filter), proposed);
}

namespace {
std::string LanguageOf(const EditorDialogs& d) {
    return d.language ? d.language() : std::string("E");
}
}  // namespace

SaveAnswer EditorDialogs::askSave(QWidget* parent, const QString& title, const QString& text) {
    const auto b = ShowMessageBox(parent, QMessageBox::Warning, title, text,
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                  QMessageBox::Yes, QMessageBox::Cancel, LanguageOf(*this));
    // Cancel is the escape button, so Esc and closing the box land here, as does any answer other
    // than Yes or No.
    if (b == QMessageBox::Yes) return SaveAnswer::Yes;
    if (b == QMessageBox::No) return SaveAnswer::No;
    return SaveAnswer::Cancel;
}

bool EditorDialogs::askYesNo(QWidget* parent, const QString& title, const QString& text) {
    // No is both default and escape button, so closing the box answers false.
    return ShowMessageBox(parent, QMessageBox::Question, title, text,
                          QMessageBox::Yes | QMessageBox::No, QMessageBox::No, QMessageBox::No,
                          LanguageOf(*this)) == QMessageBox::Yes;
}

bool EditorDialogs::askRetry(QWidget* parent, const QString& title, const QString& text) {
    // Closing the box by its frame gives up the file, as Retry does; only Cancel ends the
    // program.
    return ShowMessageBox(parent, QMessageBox::Critical, title, text,
                          QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Retry,
                          QMessageBox::Retry, LanguageOf(*this)) == QMessageBox::Retry;
}

void EditorDialogs::inform(QWidget* parent, const QString& title, const QString& text,
                           QMessageBox::Icon icon) {
    ShowMessageBox(parent, icon, title, text, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok,
                   LanguageOf(*this));
}

bool EditorDialogs::choosePrinter(QWidget* parent, QPrinter& printer) {
    QPrintDialog dialog(&printer, parent);
    const bool chosen = dialog.exec() == QDialog::Accepted;
    ReturnKeysAfterDialog(parent);
    return chosen;
}

}  // namespace drimo::gui
