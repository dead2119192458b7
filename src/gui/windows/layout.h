#pragma once
#include <QColor>
#include <QHash>
#include <QLineF>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QVector>
#include <optional>

namespace drimo::gui {

// One named control of a window: what the painters and the window handlers address.
struct LayoutControl {
    enum class Kind { Line, Label, Shape, Image };
    Kind kind = Kind::Line;
    QString name;
    // Line
    QLineF line;        // twips
    double width = 2;   // pen, pixels at 100 % ("pen" in the file)
    QColor colour{0, 0, 0};
    // Label, Shape, Image
    QRectF rect;        // twips
    QString caption;    // label text, or the name shown on a block
    QString font = "sans";  // sans, mono
    double size = 8;        // points
    bool bold = false;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    QString shape = "rect"; // rect, round, ellipse, dot
    QColor fill{255, 255, 255, 0};
    bool visible = true;
    bool enabled = true;
    QString parent;  // a frame: the control shows only while the frame does
};

// The static drawing around the controls: never recoloured.
struct LayoutItem {
    QString kind;        // line, rect, text, gate, dot, poly
    QLineF line;
    QRectF rect;
    QPolygonF points;
    double width = 2;
    QColor colour{64, 64, 64};
    QColor fill{0, 0, 0, 0};
    double radius = 0;
    QString text;
    QString font = "sans";
    double size = 8;
    bool bold = false;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    QString gate;        // and, or, nand, nor, xor, not, buf, mux, latch
    QString direction = "right";
};

struct Layout {
    QString form;
    int width = 9600;
    int height = 6180;
    QVector<LayoutControl> controls;
    QVector<LayoutItem> items;
    QHash<QString, int> index;

    const LayoutControl* find(const QString& name) const {
        auto it = index.find(name);
        return it == index.end() ? nullptr : &controls[*it];
    }
};

// Reads a layout; a malformed one gives nullopt and a message naming what is wrong.
std::optional<Layout> ParseLayout(const QByteArray& json, QString* error);

// The drawn layout of a form from the program's resources, or nullopt when it is not drawn yet.
std::optional<Layout> LoadLayout(const QString& form, QString* error = nullptr);

// Every form that has a drawn layout.
QStringList DrawnForms();

}  // namespace drimo::gui
