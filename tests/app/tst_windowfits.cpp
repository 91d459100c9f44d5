// The window as a user meets it on a real X server with a window manager, at the desktop scaling
// that window-fits.sh sets (QT_FONT_DPI 96, 120, 144, 192): whole on the screen, its pages as
// dense as the screen, and the page layout the same whatever the density. With LAYOUT_DUMP set,
// the layouts and the page images at fixed ratios are written there, for the script to compare
// between densities.
#include <cmath>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QTextStream>
#include <QWindow>

#include "MainWindow.h"
#include "ReportDocument.h"
#include "ReportWidget.h"
#include "ScreenScaling.h"
#include "SummaryWidget.h"
#include "TunnelModel.h"

namespace {

class ShownWindow : public MainWindow
{
public:
    using MainWindow::reportDocument;
};

QRect globalRect(const QWidget *widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

QString describe(const QRect &rect)
{
    return QStringLiteral("(%1, %2) %3x%4")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}

// Every item of a layout where it stands, exactly, so that two densities can be compared.
void dumpLayout(QTextStream &out, const ReportPage &page)
{
    out << "page " << page.name() << " " << page.height() << "\n";
    for (const ReportPage::Item &item : page.items()) {
        out << int(item.kind) << " " << item.text << " ";
        for (double v : {item.placed.x(), item.placed.y(), item.scale, item.box.x(), item.box.y(),
                         item.box.width(), item.box.height(), item.line.x1(), item.line.y1(),
                         item.line.x2(), item.line.y2()})
            out << QString::number(v, 'g', 17) << " ";
        out << "\n";
    }
}

} // namespace

class TestWindowFits : public QObject
{
    Q_OBJECT

private slots:
    void windowStandsWholeOnItsScreen();
    void pagesAreAsDenseAsTheScreen();
    void dumpLayoutsForTheDensityComparison();
};

void TestWindowFits::windowStandsWholeOnItsScreen()
{
    ShownWindow window;
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QScreen *screen = window.windowHandle()->screen();
    const QRect room = screen->availableGeometry();
    qInfo("screen %s at ratio %g, font dpi %g, window %s", qPrintable(describe(room)),
          screen->devicePixelRatio(), screen->logicalDotsPerInch(),
          qPrintable(describe(window.frameGeometry())));
    const QByteArray expected = qgetenv("EXPECTED_RATIO");
    if (!expected.isEmpty())
        QCOMPARE(screen->devicePixelRatio(), expected.toDouble());

    QVERIFY2(window.minimumWidth() <= room.width() && window.minimumHeight() <= room.height(),
             qPrintable(describe(QRect(QPoint(), window.minimumSize()))));
    // Maximized, and then at its least size as the user may make it: every control in view.
    for (bool maximized : {true, false}) {
        if (!maximized) {
            window.showNormal();
            window.resize(window.minimumSize());
            window.move(room.topLeft());
            QTest::qWait(300);
        }
        // The inside of the window and its title bar on the screen; only the frame's thin outer
        // border, which the window manager may set just past the screen's edge, is let off, and
        // the pixel that a title bar of an odd number of device pixels rounds to at ratio 2.
        const auto onScreen = [&window, &room] {
            const QRect frame = window.frameGeometry();
            const int border = window.geometry().x() - frame.x() + 1;
            const QRect near = room.adjusted(-border, -border, border, border);
            return near.contains(window.geometry()) && near.contains(frame);
        };
        QTRY_VERIFY2(onScreen(),
                     qPrintable(describe(window.frameGeometry()) + QStringLiteral(" inside ") +
                                describe(window.geometry())));
        QWidget *calculate = nullptr;
        for (QPushButton *button : window.findChildren<QPushButton *>()) {
            if (button->text() == QStringLiteral("Calculate"))
                calculate = button;
        }
        QVERIFY(calculate);
        const QList<QWidget *> wanted = {calculate, window.findChild<SummaryWidget *>(),
                                         window.findChild<ReportWidget *>(), window.statusBar()};
        for (QWidget *widget : wanted) {
            QVERIFY(widget && widget->isVisible());
            QVERIFY2(room.adjusted(-1, -1, 1, 1).contains(globalRect(widget)),
                     qPrintable(QStringLiteral("%1 at %2 in %3")
                                    .arg(QString::fromLatin1(widget->metaObject()->className()),
                                         describe(globalRect(widget)), describe(room))));
        }
    }
}

void TestWindowFits::pagesAreAsDenseAsTheScreen()
{
    ShownWindow window;
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const double ratio = window.windowHandle()->screen()->devicePixelRatio();
    const ReportDocument *document = window.reportDocument();
    QCOMPARE(document->devicePixelRatio, ratio);
    for (const QPixmap *page :
         {&document->ovalingSummaryPage, &document->ovalingReportPage,
          &document->longitudinalSummaryPage, &document->longitudinalReportPage}) {
        QVERIFY(!page->isNull());
        QCOMPARE(page->devicePixelRatio(), ratio);
        QCOMPARE(page->width(), int(std::ceil(ReportPage::width * ratio)));
    }
    // What the panels show is those pixmaps, at the page's own logical size.
    int shown = 0;
    for (QLabel *label : window.findChildren<QLabel *>()) {
        const QPixmap pixmap = label->pixmap(Qt::ReturnByValue);
        if (pixmap.isNull() || pixmap.width() < ReportPage::width)
            continue;
        ++shown;
        QCOMPARE(pixmap.devicePixelRatio(), ratio);
        QCOMPARE(label->width(), ReportPage::width);
    }
    QVERIFY(shown >= 2);
}

void TestWindowFits::dumpLayoutsForTheDensityComparison()
{
    const QString folder = qEnvironmentVariable("LAYOUT_DUMP");
    if (folder.isEmpty())
        QSKIP("LAYOUT_DUMP names no folder");
    QVERIFY(QDir().mkpath(folder));
    ShownWindow window;
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *document = const_cast<ReportDocument *>(window.reportDocument());

    QFile file(QDir(folder).filePath(QStringLiteral("layout.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Text));
    QTextStream out(&file);
    for (const ReportPage *page :
         {&document->ovalingSummaryLayout, &document->ovalingReportLayout,
          &document->longitudinalSummaryLayout, &document->longitudinalReportLayout})
        dumpLayout(out, *page);
    for (int section = 1; section <= 5; ++section)
        dumpLayout(out, document->sectionPage(Analysis::Ovaling, section));
    for (int section = 1; section <= 6; ++section)
        dumpLayout(out, document->sectionPage(Analysis::Longitudinal, section));
    out.flush();

    for (double ratio : {1.0, 1.25, 1.5, 2.0}) {
        document->setDevicePixelRatio(ratio);
        const QString stem = QDir(folder).filePath(QStringLiteral("ratio-%1-").arg(ratio));
        QVERIFY(document->ovalingReportPage.toImage().save(stem + "ovaling.png"));
        QVERIFY(document->longitudinalReportPage.toImage().save(stem + "longitudinal.png"));
        QVERIFY(document->ovalingSummaryPage.toImage().save(stem + "ovaling-summary.png"));
        QVERIFY(
            document->longitudinalSummaryPage.toImage().save(stem + "longitudinal-summary.png"));
    }
}

// As the program starts: scaled by the screen's density, 150 % kept at 1.5.
int main(int argc, char *argv[])
{
    setUpScreenScaling();
    QApplication app(argc, argv);
    TestWindowFits test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowfits.moc"
