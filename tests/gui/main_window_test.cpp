/*
 * Qt tests for MainWindow, each building its own window and checking its name, title, twip-based
 * size, height limits, language title and close handling. A user close is refused and only emits
 * exitRequested, unless allowClose() was called first.
 */
#include "gui/app/main_window.h"

#include <QMdiArea>
#include <QtTest>

#include "gui/app/twips.h"

using drimo::gui::MainWindow;
using drimo::gui::TwipsToPixels;

class MainWindowTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void opensWithTitleSizeAndEmptyChildArea() {
        MainWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.objectName(), QString("MDIForm1"));
        QVERIFY(w.windowTitle().endsWith("  -  LAB1"));
        QCOMPARE(w.width(), TwipsToPixels(12000));
        QCOMPARE(w.height(), TwipsToPixels(9200));
        QVERIFY(w.childArea()->subWindowList().isEmpty());
        // Without this call close() returns false, as userCloseOnlyAsksToExit shows.
        w.allowClose();
        QVERIFY(w.close());
    }

    void userCloseOnlyAsksToExit() {
        MainWindow w;
        w.show();
        QSignalSpy asked(&w, &MainWindow::exitRequested);
        QVERIFY(!w.close());
        QCOMPARE(asked.count(), 1);
        QVERIFY(w.isVisible());
    }

    void heightKeepsToItsRangeAndWidthIsFixed() {
        MainWindow w;
        w.show();
        w.setStatusBarTicked(false);
        // The 500-pixel width is ignored and stays at 12000 twips. With the status bar off, the
        // 8000-twip height rises to the 8670-twip minimum.
        w.resize(500, TwipsToPixels(8000));
        QCOMPARE(w.width(), TwipsToPixels(12000));
        QCOMPARE(w.height(), TwipsToPixels(8670));
        w.resize(w.width(), TwipsToPixels(8900));
        QCOMPARE(w.height(), TwipsToPixels(8900));
    }

    void titleFollowsLanguage() {
        MainWindow w;
        w.applyTitle("E", false);
        QCOMPARE(w.windowTitle(), QString("DRIMO didactic computer system"));
        // An unknown language code leaves the English title.
        w.applyTitle("??", false);
        QCOMPARE(w.windowTitle(), QString("DRIMO didactic computer system"));
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
