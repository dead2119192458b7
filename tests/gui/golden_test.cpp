#include <QFile>
#include <QImage>
#include <QtTest>

#include "gui/windows/schematic_view.h"

using namespace drimo::gui;

namespace {

// A view of a layout alone: no run-time state, nothing clickable.
class StillSource : public ViewSource {
  public:
    const drimo::FormState* State(const QString&) const override { return nullptr; }
    QStringList Blocks(const QString&) const override { return {}; }
    bool Acts(const QString&, const QString&) const override { return false; }
    QString Language() const override { return language; }
    QString language = "E";
};

const QString kDir = QStringLiteral(DRIMO_GUI_TEST_DATA "/golden/");

QImage Render(const Layout& lay, const ViewSource& source, int percent) {
    SchematicView view(lay.form, lay, source);
    view.resize(view.sizeHint() * percent / 100);
    QImage img(view.size(), QImage::Format_RGB32);
    view.render(&img);
    return img;
}

// Share of pixels whose colour differs by more than a little (anti-aliasing may move slightly).
double Differing(const QImage& a, const QImage& b) {
    int differ = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            const int d = std::max({std::abs(p.red() - q.red()), std::abs(p.green() - q.green()),
                                    std::abs(p.blue() - q.blue())});
            if (d > 48) ++differ;
        }
    }
    return double(differ) / (a.width() * a.height());
}

}  // namespace

// The view draws every primitive as it did when the golden images were looked at and kept.
// DRIMO_UPDATE_GOLDEN=1 writes new ones (look at them before keeping them).
class GoldenTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void primitivesLookAsKept() {
        QFile f(kDir + "primitives.json");
        QVERIFY(f.open(QIODevice::ReadOnly));
        QString error;
        const auto lay = ParseLayout(f.readAll(), &error, "primitives.json");
        QVERIFY2(lay, qPrintable(error));
        StillSource source;
        for (int percent : {100, 200}) {
            const QImage img = Render(*lay, source, percent);
            const QString path = kDir + QString("primitives_%1.png").arg(percent);
            if (qEnvironmentVariableIsSet("DRIMO_UPDATE_GOLDEN")) QVERIFY(img.save(path));
            QImage golden(path);
            QVERIFY2(!golden.isNull(), qPrintable(path));
            golden = golden.convertToFormat(QImage::Format_RGB32);
            QCOMPARE(img.size(), golden.size());
            const double share = Differing(img, golden);
            QVERIFY2(share < 0.005,
                     qPrintable(QString("%1 %: %2 of the pixels differ").arg(percent).arg(share)));
        }
    }

    // Static texts are drawn in the view's language.
    void staticTextFollowsTheLanguage() {
        QFile f(kDir + "primitives.json");
        QVERIFY(f.open(QIODevice::ReadOnly));
        const auto lay = ParseLayout(f.readAll(), nullptr, "primitives.json");
        QVERIFY(lay);
        StillSource english, serbian;
        serbian.language = "S";
        QVERIFY(Differing(Render(*lay, english, 100), Render(*lay, serbian, 100)) > 0);
    }
};

QTEST_MAIN(GoldenTest)
#include "golden_test.moc"
