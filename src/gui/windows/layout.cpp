#include "gui/windows/layout.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// The layouts are compiled into the static GUI library; its resources must be registered by hand.
static void InitFormsResource() { Q_INIT_RESOURCE(forms); }

namespace drimo::gui {

namespace {

void EnsureForms() {
    static const bool done = (InitFormsResource(), true);
    (void)done;
}

bool ReadColour(const QJsonValue& v, QColor* out) {
    if (v.isUndefined()) return true;
    const QColor c(v.toString());
    if (!c.isValid()) return false;
    *out = c;
    return true;
}

Qt::Alignment ReadAlign(const QString& a) {
    if (a == "right") return Qt::AlignRight | Qt::AlignVCenter;
    if (a == "center") return Qt::AlignHCenter | Qt::AlignVCenter;
    return Qt::AlignLeft | Qt::AlignVCenter;
}

QRectF ReadRect(const QJsonObject& o) {
    return QRectF(o["left"].toDouble(), o["top"].toDouble(), o["width"].toDouble(),
                  o["height"].toDouble());
}

QLineF ReadLine(const QJsonObject& o) {
    return QLineF(o["x1"].toDouble(), o["y1"].toDouble(), o["x2"].toDouble(), o["y2"].toDouble());
}

void ReadText(const QJsonObject& o, QString* font, double* size, bool* bold, Qt::Alignment* align) {
    if (o.contains("font")) *font = o["font"].toString();
    if (o.contains("size")) *size = o["size"].toDouble();
    *bold = o["bold"].toBool(false);
    *align = ReadAlign(o["align"].toString());
}

}  // namespace

std::optional<Layout> ParseLayout(const QByteArray& json, QString* error) {
    const auto fail = [&](const QString& m) -> std::optional<Layout> {
        if (error) *error = m;
        return std::nullopt;
    };
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &pe);
    if (doc.isNull() || !doc.isObject()) return fail("not a JSON object: " + pe.errorString());
    const QJsonObject root = doc.object();
    Layout lay;
    lay.form = root["form"].toString();
    if (lay.form.isEmpty()) return fail("no form name");
    lay.width = root["width"].toInt(9600);
    lay.height = root["height"].toInt(6180);
    if (lay.width <= 0 || lay.height <= 0) return fail("bad canvas size");

    for (const QJsonValue& v : root["controls"].toArray()) {
        const QJsonObject o = v.toObject();
        LayoutControl c;
        c.name = o["name"].toString();
        const QString type = o["type"].toString();
        if (c.name.isEmpty()) return fail("a control without a name");
        if (lay.index.contains(c.name)) return fail("control twice: " + c.name);
        if (type == "line") {
            c.kind = LayoutControl::Kind::Line;
            c.line = ReadLine(o);
            c.width = o["pen"].toDouble(2);
        } else if (type == "label") {
            c.kind = LayoutControl::Kind::Label;
            c.rect = ReadRect(o);
            c.caption = o["caption"].toString();
            ReadText(o, &c.font, &c.size, &c.bold, &c.align);
        } else if (type == "shape") {
            c.kind = LayoutControl::Kind::Shape;
            c.rect = ReadRect(o);
            c.shape = o["shape"].toString("rect");
            c.width = o["pen"].toDouble(1);
        } else if (type == "frame") {
            // A frame only groups controls; it draws nothing itself.
            c.kind = LayoutControl::Kind::Shape;
            c.rect = ReadRect(o);
            c.shape = "none";
        } else if (type == "image") {
            c.kind = LayoutControl::Kind::Image;
            c.rect = ReadRect(o);
            c.caption = o["caption"].toString();
        } else {
            return fail("unknown control type '" + type + "' of " + c.name);
        }
        if (!ReadColour(o["colour"], &c.colour) || !ReadColour(o["fill"], &c.fill)) {
            return fail("bad colour of " + c.name);
        }
        c.visible = o["visible"].toBool(true);
        c.enabled = o["enabled"].toBool(true);
        c.parent = o["parent"].toString();
        lay.index.insert(c.name, lay.controls.size());
        lay.controls.push_back(c);
    }

    for (const QJsonValue& v : root["static"].toArray()) {
        const QJsonObject o = v.toObject();
        LayoutItem it;
        it.kind = o["kind"].toString();
        if (it.kind == "line") {
            it.line = ReadLine(o);
        } else if (it.kind == "rect" || it.kind == "text" || it.kind == "gate") {
            it.rect = ReadRect(o);
        } else if (it.kind == "dot") {
            it.rect = QRectF(o["x"].toDouble() - 45, o["y"].toDouble() - 45, 90, 90);
        } else if (it.kind == "poly") {
            for (const QJsonValue& p : o["points"].toArray()) {
                const QJsonArray xy = p.toArray();
                it.points << QPointF(xy.at(0).toDouble(), xy.at(1).toDouble());
            }
            if (it.points.size() < 2) return fail("a poly with fewer than two points");
        } else {
            return fail("unknown static item '" + it.kind + "'");
        }
        it.width = o["pen"].toDouble(2);
        it.radius = o["radius"].toDouble(0);
        it.text = o["text"].toString();
        it.gate = o["gate"].toString("and");
        it.direction = o["direction"].toString("right");
        ReadText(o, &it.font, &it.size, &it.bold, &it.align);
        if (!ReadColour(o["colour"], &it.colour) || !ReadColour(o["fill"], &it.fill)) {
            return fail("bad colour in the static drawing");
        }
        lay.items.push_back(it);
    }
    return lay;
}

std::optional<Layout> LoadLayout(const QString& form, QString* error) {
    EnsureForms();
    QFile f(":/forms/" + form + ".json");
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = "no layout";
        return std::nullopt;
    }
    return ParseLayout(f.readAll(), error);
}

QStringList DrawnForms() {
    EnsureForms();
    QStringList forms;
    for (const QString& name : QDir(":/forms").entryList({"*.json"}, QDir::Files)) {
        forms << name.chopped(5);
    }
    return forms;
}

}  // namespace drimo::gui
