#include "gui/app/message_box.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <algorithm>

#include "core/app/languages.h"

namespace drimo::gui {

void NameMessageButtons(QMessageBox& box, std::string_view language) {
    const std::pair<QMessageBox::StandardButton, MessageButton> buttons[] = {
        {QMessageBox::Yes, MessageButton::Yes},
        {QMessageBox::No, MessageButton::No},
        {QMessageBox::Ok, MessageButton::Ok},
        {QMessageBox::Cancel, MessageButton::Cancel},
        {QMessageBox::Retry, MessageButton::Retry}};
    for (const auto& [standard, ours] : buttons) {
        if (QAbstractButton* b = box.button(standard)) {
            const std::string_view caption = MessageButtonCaption(language, ours);
            b->setText(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
        }
    }
}

QMessageBox::StandardButton ShowMessageBox(QWidget* parent, QMessageBox::Icon icon,
                                           const QString& title, const QString& text,
                                           QMessageBox::StandardButtons buttons,
                                           QMessageBox::StandardButton defaultButton,
                                           QMessageBox::StandardButton escape,
                                           std::string_view language, QWidget* centreOn) {
    QMessageBox box(icon, title, text, buttons, parent);
    // A text that fits on the screen stands on lines of its own making: the box is not wrapped
    // narrower than its longest line, so no word or closing " !" is left alone on a line.
    if (auto* label = box.findChild<QLabel*>("qt_msgbox_label")) {
        const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
        const int room = screen ? screen->availableGeometry().width() * 3 / 4 : 600;
        const QFontMetrics metrics(label->font());
        int widest = 0;
        for (const QString& line : text.split('\n'))
            widest = std::max(widest, metrics.horizontalAdvance(line));
        if (widest <= room) label->setMinimumWidth(widest + metrics.averageCharWidth());
    }
    box.setDefaultButton(defaultButton);
    box.setEscapeButton(escape);
    NameMessageButtons(box, language);
    if (centreOn) {
        // The box knows its size once shown.
        QTimer::singleShot(0, &box, [&box, target = QPointer<QWidget>(centreOn)] {
            if (!target) return;
            const QPoint centre = target->mapToGlobal(target->rect().center());
            box.move(centre -
                     QPoint(box.frameGeometry().width(), box.frameGeometry().height()) / 2);
        });
    }
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace drimo::gui
