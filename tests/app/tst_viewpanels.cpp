/*
 * Checks the report and summary panels against a document: which page images they take over, which
 * tabs they enable and how a long page scrolls. Most tests build a fresh Panels, which fills the
 * document with marker pages before it constructs the widgets, and then reach the tabs and labels
 * through the widget tree. An isReport flag in the data rows lets one test body drive either
 * panel. The last test uses pages made by the document's own rebuild instead of markers.
 */
#include <memory>

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "ReportDocument.h"
#include "ReportWidget.h"
#include "SummaryWidget.h"
#include "TunnelModel.h"

namespace {

// Goes from the panel's tab widget to the scroll area on the tab and then to the label inside it.
// The result is null when the tab's page is not a scroll area or when the area holds something
// other than a label.
QLabel *pageLabel(QWidget *panel, int tab)
{
    auto *tabs = panel->findChild<QTabWidget *>();
    auto *area = qobject_cast<QScrollArea *>(tabs->widget(tab));
    return area ? qobject_cast<QLabel *>(area->widget()) : nullptr;
}

// Each call makes a pixmap with a cache key of its own, so two markers can be told apart even at
// equal size and colour.
QPixmap marker(int width, int height, Qt::GlobalColor colour)
{
    QPixmap pixmap(width, height);
    pixmap.fill(colour);
    return pixmap;
}

// The panels under test, over a document whose pages are small marked pixmaps, so each test can
// tell which page a label shows.
struct Panels
{
    // The pages are set before the widgets are built, so whatever a widget reads from the document
    // during construction is already a marker.
    Panels()
    {
        document.ovalingReportPage = marker(30, 41, Qt::red);
        document.longitudinalReportPage = marker(31, 47, Qt::green);
        document.ovalingSummaryPage = marker(32, 9, Qt::blue);
        document.longitudinalSummaryPage = marker(33, 10, Qt::yellow);
        report = std::make_unique<ReportWidget>(&model, &document, nullptr);
        summary = std::make_unique<SummaryWidget>(&model, &document, nullptr);
    }

    // The cast gives both arms of the conditional a common pointer type. Panels keeps ownership of
    // the widget.
    QWidget *panel(bool isReport) const
    {
        return isReport ? static_cast<QWidget *>(report.get()) : summary.get();
    }

    // The call goes through the concrete types because QWidget has no showPages of its own.
    void showPages(bool isReport, int methodType)
    {
        if (isReport)
            report->showPages(methodType);
        else
            summary->showPages(methodType);
    }

    void setTabs(bool isReport, int methodType)
    {
        if (isReport)
            report->setTabsForMethodType(methodType);
        else
            summary->setTabsForMethodType(methodType);
    }

    // The order of these members matters: the document points to the model and the widgets get
    // both. Members are destroyed in reverse, so the widgets go first and the model last.
    TunnelModel model;
    ReportDocument document{&model};
    std::unique_ptr<ReportWidget> report;
    std::unique_ptr<SummaryWidget> summary;
};

} // namespace

class TestViewPanels : public QObject
{
    Q_OBJECT

private slots:
    void titleAndTabs_data();
    void titleAndTabs();
    void showPagesTakesOnlyThePagesOfTheMethodSet_data();
    void showPagesTakesOnlyThePagesOfTheMethodSet();
    void tabsFollowTheMethodSet_data();
    void tabsFollowTheMethodSet();
    void realPagesScrollAtTheirNaturalSize();
};

void TestViewPanels::titleAndTabs_data()
{
    QTest::addColumn<bool>("isReport");
    QTest::addColumn<QString>("title");
    QTest::newRow("the full report panel") << true << "Full Report";
    QTest::newRow("the summary panel") << false << "Summary";
}

void TestViewPanels::titleAndTabs()
{
    QFETCH(bool, isReport);
    QFETCH(QString, title);
    Panels panels;
    QWidget *panel = panels.panel(isReport);

    QLabel *titleLabel = nullptr;
    // The page labels are QLabels too, so the title is picked by its text and not by its place
    // among the children.
    for (QLabel *label : panel->findChildren<QLabel *>())
        if (label->text() == title)
            titleLabel = label;
    QVERIFY(titleLabel);
    QCOMPARE(titleLabel->font().family(), QString("Arial"));
    QCOMPARE(titleLabel->font().pointSize(), 14);
    QCOMPARE(titleLabel->alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
    QCOMPARE(titleLabel->styleSheet(),
             QString("QLabel { background-color:#f8eef0; border-width:1px; border-style:solid; "
                     "border-color:black; }"));

    auto *tabs = panel->findChild<QTabWidget *>();
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->tabText(0), QString("Ovaling/Racking"));
    QCOMPARE(tabs->tabText(1), QString("Longitudinal"));
    QCOMPARE(tabs->currentIndex(), 0);
    QVERIFY(tabs->isTabEnabled(0));
    QVERIFY(tabs->isTabEnabled(1));
    QCOMPARE(tabs->tabBar()->font().family(), QString("Arial"));
    QCOMPARE(tabs->tabBar()->font().pointSize(), 12);
    QVERIFY(tabs->tabBar()->documentMode());
    QVERIFY(tabs->tabBar()->expanding());
    // The style sheet is compared character by character, so each run of exactly 39 spaces counts.
    const QString gap(39, QLatin1Char(' '));
    QCOMPARE(tabs->tabBar()->styleSheet(), "QTabBar::tab:selected {" + gap + "color: #000000;" +
                                               gap + "background-color: rgb(173, 216, 230);" + gap +
                                               "}");
    // With widgetResizable off, the scroll area leaves the label at its own size and scrolls,
    // where it would otherwise stretch the label to the viewport.
    for (int tab = 0; tab < 2; ++tab)
        QVERIFY(!qobject_cast<QScrollArea *>(tabs->widget(tab))->widgetResizable());
}

// Method type 0 stands for both analyses, 1 for ovaling alone and 2 for longitudinal alone; the
// rows with 3 and -1 expect that neither page is taken.
void TestViewPanels::showPagesTakesOnlyThePagesOfTheMethodSet_data()
{
    QTest::addColumn<bool>("isReport");
    QTest::addColumn<int>("methodType");
    QTest::addColumn<bool>("ovalingTaken");
    QTest::addColumn<bool>("longitudinalTaken");
    QTest::newRow("both analyses take both full-report pages") << true << 0 << true << true;
    QTest::newRow("ovaling alone keeps the old longitudinal report") << true << 1 << true << false;
    QTest::newRow("longitudinal alone keeps the old ovaling report") << true << 2 << false << true;
    QTest::newRow("an unknown method set changes no report page") << true << 3 << false << false;
    QTest::newRow("both analyses take both summary pages") << false << 0 << true << true;
    QTest::newRow("ovaling alone keeps the old longitudinal summary")
        << false << 1 << true << false;
    QTest::newRow("longitudinal alone keeps the old ovaling summary")
        << false << 2 << false << true;
    // Qt selectors such as QComboBox report -1 as their current index when nothing is chosen.
    QTest::newRow("a selector without an item changes no summary page")
        << false << -1 << false << false;
}

// Records what both labels show, swaps both pages in the document, calls showPages once and then
// checks each label for either the new page or the old one.
void TestViewPanels::showPagesTakesOnlyThePagesOfTheMethodSet()
{
    QFETCH(bool, isReport);
    QFETCH(int, methodType);
    QFETCH(bool, ovalingTaken);
    QFETCH(bool, longitudinalTaken);
    Panels panels;
    QWidget *panel = panels.panel(isReport);
    QLabel *ovaling = pageLabel(panel, 0);
    QLabel *longitudinal = pageLabel(panel, 1);
    // Copies of a pixmap share its cache key until one of them is modified, so equal keys prove
    // that a label holds that very page without comparing pixels.
    const qint64 oldOvaling = ovaling->pixmap(Qt::ReturnByValue).cacheKey();
    const qint64 oldLongitudinal = longitudinal->pixmap(Qt::ReturnByValue).cacheKey();
    const QSize oldOvalingSize = ovaling->size();
    const QSize oldLongitudinalSize = longitudinal->size();

    // A new calculation: fresh pages of new sizes.
    QPixmap &ovalingPage =
        isReport ? panels.document.ovalingReportPage : panels.document.ovalingSummaryPage;
    // These are references into the document, so the assignments below change what the panel
    // reads.
    QPixmap &longitudinalPage =
        isReport ? panels.document.longitudinalReportPage : panels.document.longitudinalSummaryPage;
    // Both pages are replaced even when only one should be taken; otherwise a panel that wrongly
    // took the other page would still pass.
    ovalingPage = marker(60, 70, Qt::cyan);
    longitudinalPage = marker(80, 90, Qt::magenta);
    panels.showPages(isReport, methodType);

    QCOMPARE(ovaling->pixmap(Qt::ReturnByValue).cacheKey(),
             ovalingTaken ? ovalingPage.cacheKey() : oldOvaling);
    // The label must follow its page in size as well: with method type 1 the ovaling label becomes
    // 60 by 70 while the longitudinal one keeps its earlier size.
    QCOMPARE(ovaling->size(), ovalingTaken ? QSize(60, 70) : oldOvalingSize);
    QCOMPARE(longitudinal->pixmap(Qt::ReturnByValue).cacheKey(),
             longitudinalTaken ? longitudinalPage.cacheKey() : oldLongitudinal);
    QCOMPARE(longitudinal->size(), longitudinalTaken ? QSize(80, 90) : oldLongitudinalSize);
}

// The method types of a row are applied one after another, and only the state after the last one
// is checked.
void TestViewPanels::tabsFollowTheMethodSet_data()
{
    QTest::addColumn<bool>("isReport");
    QTest::addColumn<QList<int>>("methodTypes");
    QTest::addColumn<int>("currentBefore");
    QTest::addColumn<bool>("ovalingEnabled");
    QTest::addColumn<bool>("longitudinalEnabled");
    QTest::addColumn<int>("current");
    QTest::newRow("ovaling alone disables the longitudinal tab and shows ovaling")
        << true << QList<int>{1} << 1 << true << false << 0;
    QTest::newRow("longitudinal alone disables the ovaling tab and shows longitudinal")
        << false << QList<int>{2} << 0 << false << true << 1;
    // Starting on tab 1, type 1 disables that tab and moves to tab 0; type 0 then enables both and
    // must stay on 0, not return to 1.
    QTest::newRow("back to both enables both and keeps the current tab")
        << true << QList<int>{1, 0} << 1 << true << true << 0;
    // Type 2 moves from tab 0 to tab 1, and type 1 must then move back to tab 0 as it disables tab
    // 1.
    QTest::newRow("from longitudinal alone to ovaling alone swaps the disabled tab")
        << false << QList<int>{2, 1} << 0 << true << false << 0;
    // Type 2 moves to tab 1; the unknown type 7 enables tab 0 again but leaves tab 1 current.
    QTest::newRow("an unknown method set enables both and leaves the current tab")
        << true << QList<int>{2, 7} << 0 << true << true << 1;
}

void TestViewPanels::tabsFollowTheMethodSet()
{
    QFETCH(bool, isReport);
    QFETCH(QList<int>, methodTypes);
    QFETCH(int, currentBefore);
    QFETCH(bool, ovalingEnabled);
    QFETCH(bool, longitudinalEnabled);
    QFETCH(int, current);
    Panels panels;
    auto *tabs = panels.panel(isReport)->findChild<QTabWidget *>();
    // Both tabs start enabled, so either can be made current before the method types are applied.
    tabs->setCurrentIndex(currentBefore);

    for (int methodType : methodTypes)
        panels.setTabs(isReport, methodType);

    QCOMPARE(tabs->isTabEnabled(0), ovalingEnabled);
    QCOMPARE(tabs->isTabEnabled(1), longitudinalEnabled);
    QCOMPARE(tabs->currentIndex(), current);
    // A disabled tab cannot be chosen from the tab bar.
    if (!ovalingEnabled || !longitudinalEnabled) {
        // The window has to be on screen so that the tab bar is laid out and tabRect gives a real
        // place to click.
        panels.panel(isReport)->show();
        QVERIFY(QTest::qWaitForWindowExposed(panels.panel(isReport)));
        // No row disables both tabs, so when ovaling is enabled here the disabled tab is the
        // longitudinal one.
        const int disabled = ovalingEnabled ? 1 : 0;
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, Qt::NoModifier,
                          tabs->tabBar()->tabRect(disabled).center());
        // The current tab is the enabled one in these rows, so a click that got through would
        // change the index.
        QCOMPARE(tabs->currentIndex(), current);
    }
}

void TestViewPanels::realPagesScrollAtTheirNaturalSize()
{
    TunnelModel model;
    ReportDocument document(&model);
    // The pages are built before the panels, because the label sizes are checked without any call
    // to showPages.
    document.rebuild(OvalingAndLongitudinal);
    ReportWidget report(&model, &document, nullptr);
    SummaryWidget summary(&model, &document, nullptr);

    QCOMPARE(pageLabel(&report, 0)->size(), QSize(850, 4100));
    QCOMPARE(pageLabel(&report, 1)->size(), QSize(850, 4700));
    QCOMPARE(pageLabel(&summary, 0)->size(), QSize(850, 900));
    QCOMPARE(pageLabel(&summary, 1)->size(), QSize(850, 900));

    // This is smaller than an 850 by 4700 page in both directions, so the page has to scroll.
    report.resize(500, 700);
    report.show();
    QVERIFY(QTest::qWaitForWindowExposed(&report));
    auto *tabs = report.findChild<QTabWidget *>();
    tabs->setCurrentIndex(1);
    // Changing the tab triggers layout work, which must be done before the viewport is measured.
    QCoreApplication::processEvents();
    auto *area = qobject_cast<QScrollArea *>(tabs->widget(1));
    const int visibleHeight = area->viewport()->height();
    // The range is the page height less the visible height: a viewport 600 high would give a
    // maximum of 4100.
    QCOMPARE(area->verticalScrollBar()->maximum(), 4700 - visibleHeight);

    // Growing the panel shows more of the page; the page itself is never rescaled.
    report.resize(1000, 900);
    QCoreApplication::processEvents();
    QCOMPARE(pageLabel(&report, 1)->size(), QSize(850, 4700));
    QCOMPARE(area->verticalScrollBar()->maximum(), 4700 - area->viewport()->height());
    QVERIFY(area->viewport()->height() > visibleHeight);
}

// The macro supplies a main function with the application object that widgets need; the moc
// include is required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestViewPanels)
#include "tst_viewpanels.moc"
