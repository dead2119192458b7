#include "gui/asm/editor_dialogs.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QStringList>

namespace drimo::gui {

QString QtFileFilter(const QString& pairs) {
    const QStringList parts = pairs.split('|');
    QStringList out;
    for (qsizetype i = 0; i < parts.size(); i += 2) out << parts[i];
    return out.join(";;");
}

QString EditorDialogs::openFileName(QWidget* parent, const QString& title, const QString& filter) {
    return QFileDialog::getOpenFileName(parent, title, QString(), QtFileFilter(filter));
}

QString EditorDialogs::saveFileName(QWidget* parent, const QString& title, const QString& filter,
                                    const QString& proposed) {
    return QFileDialog::getSaveFileName(parent, title, proposed, QtFileFilter(filter));
}

SaveAnswer EditorDialogs::askSave(QWidget* parent, const QString& title, const QString& text) {
    const auto b = QMessageBox::warning(parent, title, text,
                                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                        QMessageBox::Yes);
    if (b == QMessageBox::Yes) return SaveAnswer::Yes;
    if (b == QMessageBox::No) return SaveAnswer::No;
    return SaveAnswer::Cancel;
}

bool EditorDialogs::askYesNo(QWidget* parent, const QString& title, const QString& text) {
    return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

bool EditorDialogs::askRetry(QWidget* parent, const QString& title, const QString& text) {
    return QMessageBox::critical(parent, title, text, QMessageBox::Retry | QMessageBox::Cancel,
                                 QMessageBox::Retry) == QMessageBox::Retry;
}

void EditorDialogs::inform(QWidget* parent, const QString& title, const QString& text,
                           QMessageBox::Icon icon) {
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.exec();
}

bool EditorDialogs::choosePrinter(QWidget* parent, QPrinter& printer) {
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace drimo::gui
