#pragma once
// The text of a generated layout, written as the committed layouts are: one item per line, so a
// regenerated file diffs line by line.

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace drimo::gui {

// The junction dot where a bus branches (twips across): wide enough to cover the bus's dark edges,
// so the branch joins it cleanly.
inline constexpr int kBusDot = 120;

QByteArray LayoutText(const QString& form, int width, int height, const QList<QJsonObject>& items);

}  // namespace drimo::gui
