/*
 * Builds a layout file's text by hand, so the header fields come first and each item's compact
 * JSON takes exactly one line.
 */
#include "gui/windows/layout_writer.h"

#include <QJsonDocument>

namespace drimo::gui {

QByteArray LayoutText(const QString& form, int width, int height, const QList<QJsonObject>& items) {
    QByteArray out = "{\"format\": 2, \"form\": \"" + form.toUtf8() +
                     "\", \"width\": " + QByteArray::number(width) +
                     ", \"height\": " + QByteArray::number(height) + ",\n \"items\": [\n";
    for (int i = 0; i < items.size(); ++i) {
        out += "  " + QJsonDocument(items[i]).toJson(QJsonDocument::Compact);
        // Every item but the last gets a trailing comma: with three items, lines one and two end
        // in a comma and line three does not.
        out += i + 1 < items.size() ? ",\n" : "\n";
    }
    out += " ]}\n";
    return out;
}

}  // namespace drimo::gui
