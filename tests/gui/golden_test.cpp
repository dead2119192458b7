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

    // An active-low name carries one crisp bar over its letters: a row of whole pixels at 100 %,
    // two at 200 %, as wide as the name and not over the rest of the text.
    void overlineIsOneCrispBarOverItsName() {
        const auto layout = [](bool overline) {
            // Larger than the view's smallest size, so 100 % is one pixel to 15 twips.
            return ParseLayout(QString(R"({"format": 2, "form": "bars", "width": 3000,
                "height": 900, "items": [{"kind": "text", "rect": [150, 150, 1200, 195],
                "text": "mr = 1", "overline": %1}]})")
                                   .arg(overline ? "true" : "false")
                                   .toUtf8(),
                               nullptr);
        };
        const auto barred = layout(true), plain = layout(false);
        QVERIFY(barred && plain);
        LoadDrawingFonts();
        QFont font("DejaVu Sans");
        font.setPixelSize(160);  // 8 points in twips
        const QFontMetricsF fm(font);
        StillSource source;
        for (int percent : {100, 200}) {
            const double px = 15.0 * 100 / percent;  // twips a pixel
            const double name = fm.horizontalAdvance("mr") / px;
            const double rest = (150 + fm.horizontalAdvance("mr ")) / px;
            // The rows above the letters with a dark run as wide as the name, and where it ends.
            const auto bars = [&](const QImage& img, int* right) {
                int rows = 0;
                for (int y = 0; y < img.height(); ++y) {
                    int run = 0, end = 0;
                    for (int x = 0; x < img.width(); ++x) {
                        run = QColor(img.pixel(x, y)).lightness() < 100 ? run + 1 : 0;
                        if (run >= 0.8 * name) end = x;
                    }
                    if (end > 0) {
                        ++rows;
                        *right = end;
                    }
                }
                return rows;
            };
            int right = 0;
            QCOMPARE(bars(Render(*barred, source, percent), &right), percent / 100);
            QVERIFY2(
                right < rest,
                qPrintable(
                    QString("%1 %: the bar ends at %2, over \"= 1\"").arg(percent).arg(right)));
            QCOMPARE(bars(Render(*plain, source, percent), &right), 0);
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
