/*
 * Checks how a ReportDocument turns a TunnelModel into a formula table, four screen pages and
 * separately printable sections. A page exists both as a layout, read back through recordPage, and
 * as a pixmap, so the tests compare layouts as strings, repaints by cache key and printed output
 * pixel by pixel. The model must be set up before the document is built or rebuilt, since the
 * table and pages are made at that moment. Log output is examined through a MessageCollector,
 * which feeds one shared message list and replaces the global message handler for as long as it
 * lives.
 */
#include <climits>
#include <cmath>
#include <functional>

#include <QLoggingCategory>
#include <QPainter>
#include <QRegularExpression>
#include <QtTest>

#include "PageRecording.h"
#include "RecordingPaintDevice.h"
#include "ReportDocument.h"
#include "ReportPage.h"
#include "SectionExpectations.h"
#include "TunnelModel.h"

namespace {

// The order is relied on throughout: the values index the local arrays and the expected flags of
// the data rows, and it is also the order in which a full rebuild lays the pages out. PageCount
// must stay last, as it gives the array lengths and loop bounds.
enum Page { OvalingSummary, OvalingReport, LongitudinalSummary, LongitudinalReport, PageCount };

// Gives the painted picture of a page. LongitudinalReport is reached through the default branch,
// so a new enumerator needs its own case here and in the layout lookup.
const QPixmap &page(const ReportDocument &doc, int which)
{
    switch (which) {
    case OvalingSummary:
        return doc.ovalingSummaryPage;
    case OvalingReport:
        return doc.ovalingReportPage;
    case LongitudinalSummary:
        return doc.longitudinalSummaryPage;
    default:
        return doc.longitudinalReportPage;
    }
}

// The counterpart of the picture lookup: the same index gives the layout from which that pixmap
// was painted, so both can be checked in one loop.
const ReportPage &layout(const ReportDocument &doc, int which)
{
    switch (which) {
    case OvalingSummary:
        return doc.ovalingSummaryLayout;
    case OvalingReport:
        return doc.ovalingReportLayout;
    case LongitudinalSummary:
        return doc.longitudinalSummaryLayout;
    default:
        return doc.longitudinalReportLayout;
    }
}

// Formulas, texts and images with their positions and fonts: what a reader would see move.
QStringList layoutOf(const QVector<RecordedItem> &items)
{
    QStringList result;
    for (const RecordedItem &item : items) {
        // Lines and rectangles are left out, and so are colours, so two layouts that differ only
        // in those compare as equal.
        if (item.kind == RecordedItem::Formula || item.kind == RecordedItem::Text)
            result << QStringLiteral("%1 '%2' at (%3, %4) %5%6")
                          .arg(item.kind)
                          .arg(item.text)
                          .arg(item.pos.x())
                          .arg(item.pos.y())
                          .arg(item.font.toString())
                          .arg(item.upright ? QStringLiteral(" upright") : QString());
        else if (item.kind == RecordedItem::Image)
            result << QStringLiteral("image at (%1, %2)").arg(item.rect.x()).arg(item.rect.y());
    }
    return result;
}

// Everything a page holds, where it was asked to stand and where it stands.
QStringList snapshotOf(const ReportPage &page)
{
    QStringList result;
    for (const RecordedItem &item : recordPage(page))
        result << describe(item);
    // The records give only where items were asked to stand. The placed position and scale are
    // added here, so a change made by the spacing rules alone also changes the snapshot.
    for (const ReportPage::Item &item : page.items()) {
        result << QStringLiteral("placed at (%1, %2) scale %3")
                      .arg(item.placed.x())
                      .arg(item.placed.y())
                      .arg(item.scale);
    }
    return result;
}

// Paints onto a white sheet and returns the pixels, so that two ways of painting can be compared
// exactly. A function that draws nothing gives the blank sheet, which serves as the reference for
// an empty result.
QImage paintedOnPaper(const std::function<void(QPainter *)> &paint)
{
    QImage image(850, 1100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    paint(&painter);
    // The painter must let go of the image before it is returned, because an image should not be
    // copied out while it is still being painted on.
    painter.end();
    return image;
}

struct LoggedMessage
{
    QString category;
    QString text;
};

// A Qt message handler is a plain function and carries no state, so the messages go to this one
// shared list. It outlives the collector and keeps its contents until the next collector clears
// it.
QVector<LoggedMessage> &messages()
{
    static QVector<LoggedMessage> list;
    return list;
}

// Only stores the message and does not pass it on to the previous handler, so nothing logged
// during collection appears in the test output.
void collectMessage(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    messages().append({QString::fromLatin1(context.category), message});
}

// Collects every message while it lives, the layout's debug reports among them.
class MessageCollector
{
public:
    MessageCollector() : m_previous(qInstallMessageHandler(collectMessage))
    {
        // Drops what an earlier collector left behind, so each collection starts empty.
        messages().clear();
        // Overfull items are reported at debug level, so the category has to be switched on for
        // those reports to reach the handler.
        QLoggingCategory::setFilterRules(QStringLiteral("quarnel.report.layout.debug=true"));
    }
    ~MessageCollector()
    {
        // The filter rule is removed rather than put back to an earlier one. The handler goes
        // last, so the set-up is undone in reverse order.
        QLoggingCategory::setFilterRules(QString());
        qInstallMessageHandler(m_previous);
    }
    // A copy would restore the message handler a second time when destroyed, so copying is ruled
    // out.
    MessageCollector(const MessageCollector &) = delete;
    MessageCollector &operator=(const MessageCollector &) = delete;

private:
    QtMessageHandler m_previous;
};

// The pages the layout reported an overfull item on, each run of reports from one page once.
QStringList pagesReportedOverfull()
{
    // Captures the page name between the two fixed parts of a report: from \" on page ovaling
    // summary at (\" it takes \"ovaling summary\". A change to the wording of the layout's message
    // has to be followed here.
    static const QRegularExpression onPage(QStringLiteral(" on page (.+) at \\("));
    QStringList pages;
    for (const LoggedMessage &message : messages()) {
        if (message.category != QLatin1String("quarnel.report.layout"))
            continue;
        const QRegularExpressionMatch match = onPage.match(message.text);
        // Only neighbouring repeats are merged. Reports from pages A, A, B give A, B, while A, B,
        // A stays as three entries, so pages laid out in turns would not pass for an orderly
        // sequence.
        if (match.hasMatch() && (pages.isEmpty() || pages.last() != match.captured(1)))
            pages << match.captured(1);
    }
    return pages;
}

// A formula in a table cell: the rules of one column stand left and right of it, over its
// baseline.
bool inTableCell(const ReportPage &page, const ReportPage::Item &item)
{
    if (item.kind != ReportPage::Kind::Formula)
        return false;
    bool ruleLeft = false;
    bool ruleRight = false;
    for (const ReportPage::Item &rule : page.items()) {
        // Only vertical rules can be the sides of a column; level rules and other kinds of item
        // are skipped.
        if (rule.kind != ReportPage::Kind::Rule || rule.line.x1() != rule.line.x2())
            continue;
        // A rule may have been drawn upwards or downwards, so its ends are sorted before the
        // baseline is tested against them.
        const double top = std::min(rule.line.y1(), rule.line.y2());
        const double bottom = std::max(rule.line.y1(), rule.line.y2());
        if (item.at.y() <= top || item.at.y() >= bottom)
            continue;
        const double x = rule.line.x1();
        // Each side needs a rule closer than 100 pixels. For a formula at x 200, rules at 150 and
        // 280 are 50 and 80 away and make a cell; with the right one at 310 the distance is 110
        // and they do not. A rule exactly at the formula's x counts for neither side.
        ruleLeft = ruleLeft || (x < item.at.x() && item.at.x() - x < 100);
        ruleRight = ruleRight || (x > item.at.x() && x - item.at.x() < 100);
    }
    return ruleLeft && ruleRight;
}

// A line of a paragraph, which is set smaller as a whole where it would run past the page's
// edge: every paragraph stands at x 60 in plain 11-point type, as no label or heading does.
bool isParagraphLine(const ReportPage::Item &item)
{
    if (item.kind == ReportPage::Kind::RichText)
        return true;
    return item.kind == ReportPage::Kind::Text && item.at.x() == 60 && !item.font.bold() &&
           item.font.pointSize() == 11;
}

using Design = std::function<void(TunnelModel *model)>;

// Prepares a model in a fixed order: defaults, conversion, the design's own changes, then both
// analyses. The changes are thus given in the units of the chosen system, and the computed results
// take them into account.
void computeDesign(TunnelModel *model, int unitSystem, const Design &design)
{
    model->setDefaults();
    model->convertUnits(unitSystem);
    model->unit = unitSystem;
    // The rows for plain defaults pass an empty function, and calling that would throw.
    if (design)
        design(model);
    model->computeOvaling();
    model->computeLongitudinal();
}

} // namespace

// Test data columns need their type known to Qt's meta-type system, and the macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(Design)

class TestReportDocument : public QObject
{
    Q_OBJECT

private slots:
    void constructorPaintsThePagesOfTheModelsMethod_data();
    void constructorPaintsThePagesOfTheModelsMethod();
    void rebuildRepaintsOnlyThePagesOfItsMethod_data();
    void rebuildRepaintsOnlyThePagesOfItsMethod();
    void fullRebuildBuildsTheTableThenPaintsPagesInOrder();
    void sectionNumberWithoutARowPaintsNothing_data();
    void sectionNumberWithoutARowPaintsNothing();
    void printingASectionChangesNoPageAndNoTable_data();
    void printingASectionChangesNoPageAndNoTable();
    void printedSectionStandsAtItsDefaultStart_data();
    void printedSectionStandsAtItsDefaultStart();
    void screenPageChainsItsSectionsFromY30_data();
    void screenPageChainsItsSectionsFromY30();
    void noMissingEntryAfterBuild_data();
    void noMissingEntryAfterBuild();
    void screenLayoutsLeaveThePainterAsFound_data();
    void screenLayoutsLeaveThePainterAsFound();
    void itemsKeepTheirLineAndMoveOnlyALittleRight_data();
    void itemsKeepTheirLineAndMoveOnlyALittleRight();
};

void TestReportDocument::constructorPaintsThePagesOfTheModelsMethod_data()
{
    QTest::addColumn<int>("methodType");
    // One flag for each page, in the order of the Page enumeration.
    QTest::addColumn<QVector<bool>>("painted");

    QTest::newRow("both analyses paint all four pages") << 0 << QVector<bool>{1, 1, 1, 1};
    QTest::newRow("ovaling alone paints only its two pages") << 1 << QVector<bool>{1, 1, 0, 0};
    QTest::newRow("longitudinal alone paints only its two pages") << 2 << QVector<bool>{0, 0, 1, 1};
    QTest::newRow("an unknown method paints no page") << 3 << QVector<bool>{0, 0, 0, 0};
}

void TestReportDocument::constructorPaintsThePagesOfTheModelsMethod()
{
    QFETCH(int, methodType);
    QFETCH(QVector<bool>, painted);

    TunnelModel model;
    // The constructor reads the method while it paints, so it has to be set first; setting it
    // afterwards would leave the pages as they were.
    model.methodType = methodType;
    ReportDocument doc(&model);

    QCOMPARE(doc.model, &model);
    // The table is built for every row here, including the unknown method 3, which paints no page
    // at all.
    QVERIFY(!doc.equations.isEmpty());
    const QSize sizes[] = {{850, 900}, {850, 4100}, {850, 900}, {850, 4700}};
    for (int which = 0; which < PageCount; ++which) {
        const QPixmap &image = page(doc, which);
        QCOMPARE(!image.isNull(), painted.at(which));
        // The layout and the pixmap must agree: a page that was not painted has a null pixmap and
        // an empty layout, never just one of the two.
        QCOMPARE(!layout(doc, which).items().isEmpty(), painted.at(which));
        if (image.isNull())
            continue;
        QCOMPARE(QSize(ReportPage::width, layout(doc, which).height()), sizes[which]);
        QCOMPARE(image.size(), sizes[which]);
        QCOMPARE(image.devicePixelRatio(), 1.0);
        // Corners carry nothing, so they show the fill.
        const QImage pixels = image.toImage();
        QCOMPARE(QColor(pixels.pixel(0, 0)), QColor("white"));
        QCOMPARE(QColor(pixels.pixel(849, image.height() - 1)), QColor("white"));
    }
}

void TestReportDocument::rebuildRepaintsOnlyThePagesOfItsMethod_data()
{
    QTest::addColumn<int>("methodType");
    QTest::addColumn<QVector<bool>>("repainted");

    QTest::newRow("method 0 repaints all four pages") << 0 << QVector<bool>{1, 1, 1, 1};
    QTest::newRow("method 1 repaints the ovaling pages only") << 1 << QVector<bool>{1, 1, 0, 0};
    QTest::newRow("method 2 repaints the longitudinal pages only")
        << 2 << QVector<bool>{0, 0, 1, 1};
    QTest::newRow("method 3 repaints nothing") << 3 << QVector<bool>{0, 0, 0, 0};
    // A value below the known methods has to be as harmless as one above them.
    QTest::newRow("method -1 repaints nothing") << -1 << QVector<bool>{0, 0, 0, 0};
}

void TestReportDocument::rebuildRepaintsOnlyThePagesOfItsMethod()
{
    QFETCH(int, methodType);
    QFETCH(QVector<bool>, repainted);

    TunnelModel model;
    // The default model gives all four pages here, so each one has an earlier picture to keep or
    // to replace.
    ReportDocument doc(&model);
    qint64 keys[PageCount];
    QImage images[PageCount];
    QStringList layouts[PageCount];
    for (int which = 0; which < PageCount; ++which) {
        // The cache key changes when a pixmap is replaced or painted on, so it shows a repaint
        // even where the new pixels would equal the old ones.
        keys[which] = page(doc, which).cacheKey();
        images[which] = page(doc, which).toImage();
        layouts[which] = snapshotOf(layout(doc, which));
    }
    // A table left over from before must not survive, whatever the method.
    doc.equations.insert(QStringLiteral("stale"), QStringLiteral("left over"));
    // Changed after the first build, so a rebuilt table must differ from the one made by the
    // constructor.
    model.D = 123.0;

    // The method comes from the argument here, while the model still holds the one it was created
    // with.
    doc.rebuild(methodType);

    for (int which = 0; which < PageCount; ++which) {
        QVERIFY2((page(doc, which).cacheKey() != keys[which]) == repainted.at(which),
                 qPrintable(QStringLiteral("page %1").arg(which)));
        if (!repainted.at(which)) {
            QCOMPARE(page(doc, which).toImage(), images[which]);
            QCOMPARE(snapshotOf(layout(doc, which)), layouts[which]);
        }
        // A page outside the chosen method keeps its old picture; it is not cleared.
        QVERIFY(!page(doc, which).isNull());
    }
    QVERIFY(!doc.equations.contains(QStringLiteral("stale")));
    // Method 3 makes the second document build its table without spending time on pages, which is
    // all the comparison needs.
    model.methodType = 3;
    const ReportDocument fresh(&model);
    QCOMPARE(doc.equations, fresh.equations);
    QVERIFY(doc.equations.value(QStringLiteral("D")).contains(QStringLiteral("123")));
}

void TestReportDocument::fullRebuildBuildsTheTableThenPaintsPagesInOrder()
{
    TunnelModel model;
    ReportDocument doc(&model);
    const QString before = doc.equations.value(QStringLiteral("P_pns_max"));
    // These results are written straight into the model without computing again, so they can reach
    // the pages only through a newly built table.
    model.P_pns_max = 98765.0;
    model.f_st = 43210.0;
    // Labels far too wide for any page: every page then reports an overfull item while it is
    // laid out, which tells the order the pages are laid out in.
    const QString wide = QString(120, QLatin1Char('W'));
    model.forcePerLengthUnit = wide;
    model.stressUnit = wide;

    QStringList order;
    {
        // The collector must exist before the rebuild starts, because the reports are logged
        // during layout, and it is confined to this block so that later checks run with the usual
        // message handling.
        const MessageCollector collector;
        doc.rebuild(0);
        order = pagesReportedOverfull();
    }

    // Each page is laid out whole before the next begins, in this order.
    QCOMPARE(order, QStringList({"ovaling summary", "ovaling report", "longitudinal summary",
                                 "longitudinal report"}));
    for (int which = 0; which < PageCount; ++which)
        QVERIFY(findFormula(recordPage(layout(doc, which)), wide));

    // The summaries show the new table, so it was built before they were laid out.
    const QString after = doc.equations.value(QStringLiteral("P_pns_max"));
    // Without a real change in the entry, finding it on the page would not tell the new table from
    // the old one.
    QVERIFY(after != before);
    // formulasOn describes a formula by its text and position, so this checks both at once: the
    // new entry, standing at (50, 110).
    QVERIFY(formulasOn(recordPage(doc.ovalingSummaryLayout))
                .contains(QStringLiteral("'%1' at (50, 110)").arg(after)));
    QVERIFY(formulasOn(recordPage(doc.longitudinalSummaryLayout))
                .contains(QStringLiteral("'%1' at (50, 655)")
                              .arg(doc.equations.value(QStringLiteral("f_st")))));
}

void TestReportDocument::sectionNumberWithoutARowPaintsNothing_data()
{
    QTest::addColumn<Analysis>("analysis");
    QTest::addColumn<int>("section");

    // Sections are numbered from 1, up to 5 for ovaling and 6 for longitudinal, so 0 and one past
    // the end are the nearest invalid numbers.
    QTest::newRow("ovaling section 0") << Ovaling << 0;
    QTest::newRow("ovaling section 6 is past the last") << Ovaling << 6;
    QTest::newRow("ovaling section -1") << Ovaling << -1;
    // At the two ends of the int range, simple index arithmetic such as section - 1 or section + 1
    // would overflow, so the number has to be rejected before it is used that way.
    QTest::newRow("ovaling section far out of range") << Ovaling << INT_MIN;
    QTest::newRow("longitudinal section 0") << Longitudinal << 0;
    QTest::newRow("longitudinal section 7 is past the last") << Longitudinal << 7;
    QTest::newRow("longitudinal section far out of range") << Longitudinal << INT_MAX;
}

void TestReportDocument::sectionNumberWithoutARowPaintsNothing()
{
    QFETCH(Analysis, analysis);
    QFETCH(int, section);

    TunnelModel model;
    ReportDocument doc(&model);
    RecordingPaintDevice device;
    QStringList logged;
    // The outcome is carried out of the block and checked only when the painter has ended and the
    // usual message handler is back.
    bool kept = false;
    {
        const MessageCollector collector;
        {
            // This inner block ends the painter while the collector is still alive; otherwise a
            // warning given at its end would not be collected.
            QPainter painter(&device);
            setCallerState(&painter);
            // The state is taken after the caller's own settings are applied, so a section that
            // reset the painter to its defaults would be noticed as well.
            const PainterState before(painter);
            printSection(doc, analysis, section, &painter);
            kept = PainterState(painter) == before;
        }
        for (const LoggedMessage &message : messages())
            logged << message.text;
    }

    QVERIFY(kept);
    QVERIFY(device.items.isEmpty());
    QVERIFY(doc.sectionPage(analysis, section).items().isEmpty());
    // A save() left open would show as a warning when the painter ends.
    QCOMPARE(logged, QStringList());
}

void TestReportDocument::printingASectionChangesNoPageAndNoTable_data()
{
    QTest::addColumn<Analysis>("analysis");
    QTest::addColumn<int>("section");

    for (Analysis analysis : {Ovaling, Longitudinal}) {
        // Covers each valid section number, giving 5 + 6 = 11 rows.
        for (int section = 1; section <= sectionCount(analysis); ++section) {
            QTest::addRow("%s section %d", analysis == Ovaling ? "ovaling" : "longitudinal",
                          section)
                << analysis << section;
        }
    }
}

void TestReportDocument::printingASectionChangesNoPageAndNoTable()
{
    QFETCH(Analysis, analysis);
    QFETCH(int, section);

    TunnelModel model;
    ReportDocument doc(&model);
    qint64 keys[PageCount];
    QStringList layouts[PageCount];
    for (int which = 0; which < PageCount; ++which) {
        keys[which] = page(doc, which).cacheKey();
        layouts[which] = snapshotOf(layout(doc, which));
    }
    // Kept as a value, so later changes to the document's table would not show in it and the
    // comparison at the end is a real one.
    const QHash<QString, QString> table = doc.equations;

    RecordingPaintDevice device;
    QPainter painter(&device);
    setCallerState(&painter);
    const PainterState before(painter);
    printSection(doc, analysis, section, &painter);
    // The print action draws its footer with its own settings after the section.
    QVERIFY(PainterState(painter) == before);
    painter.end();

    // The checks after this would pass trivially if nothing had been printed, so the section must
    // have drawn something.
    QVERIFY(!device.items.isEmpty());
    for (int which = 0; which < PageCount; ++which) {
        QCOMPARE(page(doc, which).cacheKey(), keys[which]);
        QCOMPARE(snapshotOf(layout(doc, which)), layouts[which]);
    }
    QCOMPARE(doc.equations, table);
}

void TestReportDocument::printedSectionStandsAtItsDefaultStart_data()
{
    QTest::addColumn<Analysis>("analysis");
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("defaultStart");

    QTest::newRow("first ovaling section prints from 95") << Ovaling << 1 << 95;
    QTest::newRow("second ovaling section prints from 95") << Ovaling << 2 << 95;
    // From the third section on, ovaling sections start 20 pixels lower than the first two.
    QTest::newRow("third ovaling section prints from 115") << Ovaling << 3 << 115;
    QTest::newRow("fourth ovaling section prints from 115") << Ovaling << 4 << 115;
    QTest::newRow("fifth ovaling section prints from 115") << Ovaling << 5 << 115;
    QTest::newRow("first longitudinal section prints from 95") << Longitudinal << 1 << 95;
    QTest::newRow("second longitudinal section prints from 95") << Longitudinal << 2 << 95;
    QTest::newRow("third longitudinal section prints from 115") << Longitudinal << 3 << 115;
    QTest::newRow("fourth longitudinal section prints from 115") << Longitudinal << 4 << 115;
    // The start does not simply follow the number: the fifth section begins at 95 again, between
    // neighbours that begin at 115.
    QTest::newRow("fifth longitudinal section prints from 95") << Longitudinal << 5 << 95;
    QTest::newRow("sixth longitudinal section prints from 115") << Longitudinal << 6 << 115;
}

void TestReportDocument::printedSectionStandsAtItsDefaultStart()
{
    QFETCH(Analysis, analysis);
    QFETCH(int, section);
    QFETCH(int, defaultStart);

    TunnelModel model;
    ReportDocument doc(&model);

    const ReportPage sectionLayout = doc.sectionPage(analysis, section);
    const QVector<RecordedItem> printed = recordPage(sectionLayout);
    // The same section is drawn twice with an explicit start, once at the expected default and
    // once 200 pixels lower. The printed layout must equal the first and differ from the second,
    // which shows that the start really affects the positions.
    const QVector<RecordedItem> placed = runSection(doc, analysis, section, defaultStart);
    const QVector<RecordedItem> shifted = runSection(doc, analysis, section, defaultStart + 200);

    QVERIFY(!printed.isEmpty());
    // A section laid out for print has no page height of its own, unlike the screen pages with
    // their 900, 4100 or 4700 pixels.
    QCOMPARE(sectionLayout.height(), 0);
    QCOMPARE(layoutOf(printed), layoutOf(placed));
    // Started elsewhere, the same section draws somewhere else: the match above is the start.
    QVERIFY(layoutOf(printed) != layoutOf(shifted));

    // The printer path paints that layout and nothing else.
    const QImage fromLayout =
        paintedOnPaper([&](QPainter *painter) { sectionLayout.paint(painter); });
    const QImage fromDocument =
        paintedOnPaper([&](QPainter *painter) { printSection(doc, analysis, section, painter); });
    // Rules out two equal but blank sheets before the two painting paths are compared.
    QVERIFY(fromLayout != paintedOnPaper([](QPainter *) {}));
    QCOMPARE(fromDocument, fromLayout);
}

void TestReportDocument::screenPageChainsItsSectionsFromY30_data()
{
    QTest::addColumn<Analysis>("analysis");
    QTest::newRow("ovaling report page") << Ovaling;
    QTest::newRow("longitudinal report page") << Longitudinal;
}

void TestReportDocument::screenPageChainsItsSectionsFromY30()
{
    QFETCH(Analysis, analysis);

    TunnelModel model;
    ReportDocument doc(&model);
    const ReportPage *screenPage = nullptr;
    if (analysis == Ovaling) {
        // The report is painted again by its own method, so the layout examined below comes from
        // this call rather than from the constructor.
        doc.paintOvalingReport();
        screenPage = &doc.ovalingReportLayout;
    } else {
        doc.paintLongitudinalReport();
        screenPage = &doc.longitudinalReportLayout;
    }
    const QVector<RecordedItem> onScreen = recordPage(*screenPage);

    ReportPage chained;
    // One position runs through the whole chain: it starts at 30, and each section moves it on to
    // where the next one begins. The sections therefore have to be drawn in ascending order.
    int y = 30;
    for (int section = 1; section <= sectionCount(analysis); ++section)
        drawSection(doc, analysis, section, &chained, &y);
    // An empty page would match an empty chain, so the screen page must hold formulas first.
    QVERIFY(!formulasOn(onScreen).isEmpty());
    QCOMPARE(layoutOf(onScreen), layoutOf(recordPage(chained)));
    QCOMPARE(screenPage->height(), analysis == Ovaling ? 4100 : 4700);

    // The first section stands 65 pixels higher on screen than on its printed page.
    const QVector<RecordedItem> printedFormulas =
        ofKind(recordPage(doc.sectionPage(analysis, 1)), RecordedItem::Formula);
    const QVector<RecordedItem> screenFormulas = ofKind(onScreen, RecordedItem::Formula);
    QVERIFY(!printedFormulas.isEmpty());
    QVERIFY(!screenFormulas.isEmpty());
    // Makes sure both lists begin with the same formula, since the difference in height means
    // nothing for two unrelated ones.
    QCOMPARE(printedFormulas.first().text, screenFormulas.first().text);
    QCOMPARE(printedFormulas.first().pos.y() - screenFormulas.first().pos.y(), 95.0 - 30.0);
}

void TestReportDocument::noMissingEntryAfterBuild_data()
{
    QTest::addColumn<Analysis>("analysis");
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("unitSystem");
    // A unit label the section must show at (x, y), where the name is not empty.
    QTest::addColumn<int>("x");
    // Written in the rows as 95, the section's default start, plus the offset within the section:
    // 95 + 49 = 144 and 95 + 493 = 588.
    QTest::addColumn<int>("y");
    QTest::addColumn<QString>("unit");

    for (int section = 1; section <= sectionCount(Ovaling); ++section) {
        QTest::addRow("ovaling section %d finds every entry in Imperial units", section)
            << Ovaling << section << int(Imperial) << 0 << 0 << QString();
    }
    QTest::newRow("ovaling section 2 finds every entry in SI units")
        << Ovaling << 2 << int(SI) << 0 << 0 << QString();
    QTest::newRow("longitudinal section 1 finds every entry in Imperial units")
        << Longitudinal << 1 << int(Imperial) << 0 << 0 << QString();
    // Unit labels are read from the model when the section is drawn.
    QTest::newRow("longitudinal section 2 finds every entry in Imperial units")
        << Longitudinal << 2 << int(Imperial) << 460 << 95 + 49 << "velocity";
    QTest::newRow("longitudinal section 3 finds every entry in Imperial units")
        << Longitudinal << 3 << int(Imperial) << 0 << 0 << QString();
    QTest::newRow("longitudinal section 4 finds every entry in Imperial units")
        << Longitudinal << 4 << int(Imperial) << 0 << 0 << QString();
    // The axial force carries the force label of the current unit system.
    QTest::newRow("longitudinal section 5 finds every entry in Imperial units")
        << Longitudinal << 5 << int(Imperial) << 485 << 95 + 493 << "force";
    QTest::newRow("longitudinal section 6 finds every entry in Imperial units")
        << Longitudinal << 6 << int(Imperial) << 0 << 0 << QString();
    QTest::newRow("longitudinal section 1 finds every entry in SI units")
        << Longitudinal << 1 << int(SI) << 0 << 0 << QString();
    QTest::newRow("longitudinal section 2 finds every entry in SI units")
        << Longitudinal << 2 << int(SI) << 460 << 95 + 49 << "velocity";
    QTest::newRow("longitudinal section 5 finds every entry in SI units")
        << Longitudinal << 5 << int(SI) << 485 << 95 + 493 << "force";
}

void TestReportDocument::noMissingEntryAfterBuild()
{
    QFETCH(Analysis, analysis);
    QFETCH(int, section);
    QFETCH(int, unitSystem);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QString, unit);

    TunnelModel model;
    ReportDocument doc(&model);
    // Has to come before the section is drawn, because the entries and unit labels shown must
    // belong to the unit system of the row.
    rebuildFromDefaults(&model, &doc, unitSystem);

    // With 0 passed as the start, the label positions in the rows still count from 95, the default
    // start of the second and fifth longitudinal sections.
    const QVector<RecordedItem> items = runSection(doc, analysis, section, 0);
    verifyBuiltFormulas(ofKind(items, RecordedItem::Formula));
    if (!unit.isEmpty()) {
        const RecordedItem *label = formulaAt(items, x, y);
        QVERIFY(label);
        // The expected label is looked up in the model as it now stands, so one name such as
        // \"velocity\" serves the Imperial and the SI row alike.
        QCOMPARE(label->text, unitLabel(model, unit));
    }
}

void TestReportDocument::screenLayoutsLeaveThePainterAsFound_data()
{
    // The page is passed as an int, and the rows cast the enumerators because a value must have
    // exactly the type of its column.
    QTest::addColumn<int>("which");
    QTest::newRow("the ovaling summary") << int(OvalingSummary);
    QTest::newRow("the ovaling report") << int(OvalingReport);
    QTest::newRow("the longitudinal summary") << int(LongitudinalSummary);
    QTest::newRow("the longitudinal report") << int(LongitudinalReport);
}

// A page layout painted onto someone else's painter, as a view or a print preview might.
void TestReportDocument::screenLayoutsLeaveThePainterAsFound()
{
    QFETCH(int, which);

    TunnelModel model;
    ReportDocument doc(&model);
    const ReportPage &screen = layout(doc, which);
    QVERIFY(!screen.items().isEmpty());
    // The device is given the size of the page, so the layout is painted on a surface that holds
    // all of it.
    RecordingPaintDevice device(ReportPage::width, screen.height());
    verifyPaintRestoresPainter([&screen](QPainter *painter) { screen.paint(painter); }, &device);
    // Leaving a painter unchanged is no achievement when nothing was drawn, so the layout must
    // have left items on the device.
    QVERIFY(!device.items.isEmpty());
}

void TestReportDocument::itemsKeepTheirLineAndMoveOnlyALittleRight_data()
{
    QTest::addColumn<int>("unitSystem");
    QTest::addColumn<Design>("design");

    // An empty design leaves the defaults of the chosen unit system as they are.
    QTest::newRow("the Imperial defaults") << int(Imperial) << Design();
    QTest::newRow("the SI defaults") << int(SI) << Design();
    QTest::newRow("small motions, PGV 1e-5 and PGA 1e-6, with two-digit negative exponents")
        << int(Imperial) << Design([](TunnelModel *model) {
               model->v_pg = 1e-5;
               model->a_pg = 1e-6;
           });
}

// The layout is the fixed one the sections ask for: the spacing rules may only push an item a
// little to the right on its own line, and only a table's value or a paragraph's line may be set
// smaller to fit.
void TestReportDocument::itemsKeepTheirLineAndMoveOnlyALittleRight()
{
    QFETCH(int, unitSystem);
    QFETCH(Design, design);

    TunnelModel model;
    // The model is computed before the document is built, so the constructor already lays out the
    // pages with the design's results.
    computeDesign(&model, unitSystem, design);
    ReportDocument doc(&model);

    // Holds copies, because the section pages are returned by value while the screen pages belong
    // to the document.
    QVector<ReportPage> pages;
    for (int which = 0; which < PageCount; ++which)
        pages << layout(doc, which);
    for (Analysis analysis : {Ovaling, Longitudinal}) {
        for (int section = 1; section <= sectionCount(analysis); ++section)
            pages << doc.sectionPage(analysis, section);
    }
    // Four screen pages, five ovaling and six longitudinal sections make 15. A wrong section count
    // would otherwise quietly leave layouts unchecked.
    QCOMPARE(pages.size(), 4 + 5 + 6);

    // The limit in pixels for a push to the right: an item asked for at 200 may stand at 225 or
    // 240, but 245 is a fault.
    constexpr double mostMoved = 40;
    // Faults are gathered instead of failing at once, so one run lists all the misplaced items of
    // a design.
    QStringList faults;
    for (const ReportPage &page : qAsConst(pages)) {
        QVERIFY(!page.items().isEmpty());
        for (const ReportPage::Item &item : page.items()) {
            // Rules are described by their line, not by a text position, so the checks on placing
            // and scale are not applied to them.
            if (item.kind == ReportPage::Kind::Rule)
                continue;
            const QString what = QStringLiteral("%1: '%2' asked at (%3, %4), placed at (%5, %6), "
                                                "scale %7")
                                     .arg(page.name(), item.text.left(60))
                                     .arg(item.at.x())
                                     .arg(item.at.y())
                                     .arg(item.placed.x())
                                     .arg(item.placed.y())
                                     .arg(item.scale);
            const double moved = item.placed.x() - item.at.x();
            // Compared exactly and without tolerance: the spacing rules work only along x, so the
            // baseline must come through unchanged.
            if (item.placed.y() != item.at.y())
                faults << what + QStringLiteral(" left its line");
            if (moved < 0)
                faults << what + QStringLiteral(" moved left");
            if (moved > mostMoved)
                faults << what + QStringLiteral(" moved more than %1").arg(mostMoved);
            const bool mayShrink = inTableCell(page, item) || isParagraphLine(item);
            // Written as !(scale > 0) so that a NaN scale is caught too, which scale <= 0 would
            // let through. A scale below 1 is accepted only for table values and paragraph lines,
            // and one above 1 for no item.
            if (!(item.scale > 0) || item.scale > 1 || (item.scale != 1 && !mayShrink))
                faults << what + QStringLiteral(" is set at another size");
        }
    }
    // Each fault is printed before the final check, which itself gives only their number. The
    // \"%s\" format keeps percent signs in a formula's text from being read as format codes.
    for (const QString &fault : qAsConst(faults))
        qWarning("%s", qPrintable(fault));
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults").arg(faults.size())));
}

// Pixmaps and fonts need the application object this macro creates before the tests run.
QTEST_MAIN(TestReportDocument)
#include "tst_reportdocument.moc"
