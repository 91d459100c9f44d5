/*
 * Checks which page pixmaps ReportDocument paints for a method type, when it builds its table of
 * equations, and where its sections land on screen and in print. Repaints are detected through
 * pixmap cache keys, and layouts through the items of a RecordingPaintDevice. Formulas painted on
 * the page pixmaps are read from the shared formulaJournal(), where each entry names its device.
 * Constructing a document already paints pages, so tests that read the journal clear it again
 * after that step and before the call they examine.
 */
#include <climits>

#include <QPainter>
#include <QtTest>

#include "RecordingPaintDevice.h"
#include "ReportDocument.h"
#include "SectionExpectations.h"
#include "TunnelModel.h"

namespace {

// The values index the arrays of sizes, keys, images and expected flags below, so the order
// matters. PageCount has to stay last, because the loops use it as the number of pages.
enum Page { OvalingSummary, OvalingReport, LongitudinalSummary, LongitudinalReport, PageCount };

// Returns the document's own pixmap and not a copy, since journal entries are matched to pages by
// address. Numbers other than the first three give the longitudinal report page.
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

// Turns the device of a journal entry back into a page number, or -1 when it was painted on
// something that is not a page of this document.
int pageOf(const ReportDocument &doc, const QPaintDevice *device)
{
    for (int which = 0; which < PageCount; ++which) {
        if (device == &page(doc, which))
            return which;
    }
    return -1;
}

// Goes through the entry points for printing, which take no start position; drawSection, by
// contrast, is handed a y.
void printSection(ReportDocument &doc, Analysis analysis, QPainter *painter, int section)
{
    if (analysis == Ovaling)
        doc.paintOvalingSection(painter, section);
    else
        doc.paintLongitudinalSection(painter, section);
}

// Formulas, texts and images with their positions and fonts: what a reader would see move.
QStringList layoutOf(const QVector<RecordedItem> &items)
{
    // Lines and rectangles are left out, and colours are not compared. An image adds only its
    // corner, for instance "image at (60, 207)".
    QStringList result;
    for (const RecordedItem &item : items) {
        if (item.kind == RecordedItem::Formula || item.kind == RecordedItem::Text)
            result << QStringLiteral("%1 '%2' at (%3, %4) %5")
                          .arg(item.kind)
                          .arg(item.text)
                          .arg(item.pos.x())
                          .arg(item.pos.y())
                          .arg(item.font.toString());
        else if (item.kind == RecordedItem::Image)
            result << QStringLiteral("image at (%1, %2)").arg(item.rect.x()).arg(item.rect.y());
    }
    return result;
}

// A message handler is a plain function with no argument for user data, so the list it fills has
// to be reachable from everywhere. It keeps its content until a test clears it.
QStringList &messages()
{
    static QStringList list;
    return list;
}

// The message type is ignored, so even a debug message counts as unexpected output.
void collectMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    messages() << message;
}

} // namespace

class TestReportDocument : public QObject
{
    Q_OBJECT

private slots:
    void init();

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
};

// Qt Test runs this before each test function, and again for each of its data rows, so no row sees
// the formulas of the one before.
void TestReportDocument::init()
{
    formulaJournal().clear();
}

void TestReportDocument::constructorPaintsThePagesOfTheModelsMethod_data()
{
    QTest::addColumn<int>("methodType");
    // One flag per page in the order of the Page enum: {1, 1, 0, 0} means both ovaling pages and
    // neither longitudinal page.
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
    // The constructor chooses its pages by this value, so it must be set before the document is
    // made.
    model.methodType = methodType;
    ReportDocument doc(&model);

    // The document keeps a pointer to the caller's model, so a later change to the model reaches
    // the next rebuild.
    QCOMPARE(doc.model, &model);
    // This holds for method 3 as well: the table is built even when no page is painted.
    QVERIFY(!doc.equations.isEmpty());
    const QSize sizes[] = {{850, 900}, {850, 4100}, {850, 900}, {850, 4700}};
    for (int which = 0; which < PageCount; ++which) {
        const QPixmap &image = page(doc, which);
        // A page that was not painted stays a null pixmap, with no size or pixels to check.
        QCOMPARE(!image.isNull(), painted.at(which));
        if (image.isNull())
            continue;
        QCOMPARE(image.size(), sizes[which]);
        QCOMPARE(image.devicePixelRatio(), 1.0);
        // Corners carry nothing, so they show the fill.
        const QImage pixels = image.toImage();
        QCOMPARE(QColor(pixels.pixel(0, 0)), QColor("white"));
        // Pixels count from 0, so the last column of an 850 pixel wide page is 849.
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
    // The values 3 and -1 lie just outside the known methods 0 to 2, one on each side.
    QTest::newRow("method 3 repaints nothing") << 3 << QVector<bool>{0, 0, 0, 0};
    QTest::newRow("method -1 repaints nothing") << -1 << QVector<bool>{0, 0, 0, 0};
}

void TestReportDocument::rebuildRepaintsOnlyThePagesOfItsMethod()
{
    QFETCH(int, methodType);
    QFETCH(QVector<bool>, repainted);

    TunnelModel model;
    // The default model paints all four pages. Each one therefore has a picture that the rebuild
    // can replace or must leave alone.
    ReportDocument doc(&model);
    qint64 keys[PageCount];
    QImage images[PageCount];
    for (int which = 0; which < PageCount; ++which) {
        // The cache key changes when a pixmap is painted again, even if the result looks the same.
        // Comparing pixels alone would miss such a repaint.
        keys[which] = page(doc, which).cacheKey();
        images[which] = page(doc, which).toImage();
    }
    // A table left over from before must not survive, whatever the method.
    doc.equations.insert(QStringLiteral("stale"), QStringLiteral("left over"));
    // Changed after construction, so the new value can reach the table only if rebuild reads the
    // model again.
    model.D = 123.0;

    doc.rebuild(methodType);

    for (int which = 0; which < PageCount; ++which) {
        QVERIFY2((page(doc, which).cacheKey() != keys[which]) == repainted.at(which),
                 qPrintable(QStringLiteral("page %1").arg(which)));
        if (!repainted.at(which))
            QCOMPARE(page(doc, which).toImage(), images[which]);
        // Pages outside the method keep their earlier picture; they are not emptied.
        QVERIFY(!page(doc, which).isNull());
    }
    QVERIFY(!doc.equations.contains(QStringLiteral("stale")));
    // Method 3 lets the second document build its table from the same model without painting
    // anything. The two tables must agree whichever method was rebuilt.
    model.methodType = 3;
    const ReportDocument fresh(&model);
    QCOMPARE(doc.equations, fresh.equations);
    QVERIFY(doc.equations.value(QStringLiteral("D")).contains(QStringLiteral("123")));
}

void TestReportDocument::fullRebuildBuildsTheTableThenPaintsPagesInOrder()
{
    TunnelModel model;
    ReportDocument doc(&model);
    // Kept to show that the new load really alters this entry. If it did not, the page check below
    // would also pass with the old table.
    const QString before = doc.equations.value(QStringLiteral("P_pns_max"));
    model.P_pns_max = 98765.0;
    model.f_st = 43210.0;
    // Drops what the constructor painted, leaving only the formulas of this rebuild.
    formulaJournal().clear();

    doc.rebuild(0);

    // Each page is painted whole before the next begins, in this order.
    QVector<int> order;
    // Runs of entries on the same page collapse to one number, so pages 0, 0, 1, 1, 2 give 0, 1,
    // 2. Returning to page 0 later would add it a second time and break the comparison.
    for (const RecordedItem &item : formulaJournal()) {
        const int which = pageOf(doc, item.device);
        QVERIFY(which >= 0);
        if (order.isEmpty() || order.last() != which)
            order << which;
    }
    QVector<int> expected;
    // A page without formulas leaves no trace in the journal, so it is not expected in the order.
    // The two checks after the comparison make sure that the summaries are not dropped this way.
    for (int which : {OvalingSummary, OvalingReport, LongitudinalSummary, LongitudinalReport}) {
        if (!formulasOn(formulaJournal(), &page(doc, which)).isEmpty())
            expected << which;
    }
    QCOMPARE(order, expected);
    QVERIFY(expected.contains(OvalingSummary));
    QVERIFY(expected.contains(LongitudinalSummary));

    // The summaries show the new table, so it was built before they were painted.
    const QString after = doc.equations.value(QStringLiteral("P_pns_max"));
    QVERIFY(after != before);
    QVERIFY(formulasOn(formulaJournal(), &doc.ovalingSummaryPage)
                .contains(QStringLiteral("'%1' at (50, 110)").arg(after)));
    QVERIFY(formulasOn(formulaJournal(), &doc.longitudinalSummaryPage)
                .contains(QStringLiteral("'%1' at (50, 655)")
                              .arg(doc.equations.value(QStringLiteral("f_st")))));
}

void TestReportDocument::sectionNumberWithoutARowPaintsNothing_data()
{
    QTest::addColumn<Analysis>("analysis");
    QTest::addColumn<int>("section");

    // Ovaling sections run from 1 to 5 and longitudinal ones from 1 to 6, so the rows test both
    // edges. The extreme integers cover lookups that do arithmetic first: section - 1 overflows
    // for INT_MIN.
    QTest::newRow("ovaling section 0") << Ovaling << 0;
    QTest::newRow("ovaling section 6 is past the last") << Ovaling << 6;
    QTest::newRow("ovaling section -1") << Ovaling << -1;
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
    formulaJournal().clear();
    RecordingPaintDevice device;
    messages().clear();
    // The handler has to be in place until the painter is destroyed at the end of the inner block,
    // because that is when Qt reports an unbalanced save().
    const QtMessageHandler previous = qInstallMessageHandler(collectMessage);
    {
        QPainter painter(&device);
        setCallerState(&painter);
        // Taken after the caller's settings are applied, so the comparison is with those and not
        // with the defaults of a new painter.
        const PainterState before(painter);
        printSection(doc, analysis, &painter, section);
        QVERIFY(PainterState(painter) == before);
    }
    qInstallMessageHandler(previous);

    QVERIFY(device.items.isEmpty());
    QVERIFY(formulaJournal().isEmpty());
    // A save() left open would show as a warning when the painter ends.
    QCOMPARE(messages(), QStringList());
}

void TestReportDocument::printingASectionChangesNoPageAndNoTable_data()
{
    QTest::addColumn<Analysis>("analysis");
    QTest::addColumn<int>("section");

    for (Analysis analysis : {Ovaling, Longitudinal}) {
        // The rows follow sectionCount, so a section added to that count is tested without a
        // change here.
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
    for (int which = 0; which < PageCount; ++which)
        keys[which] = page(doc, which).cacheKey();
    // This copy keeps its content even if the document's hash is changed later, so it serves as
    // the table before printing.
    const QHash<QString, QString> table = doc.equations;
    formulaJournal().clear();

    RecordingPaintDevice device;
    QPainter painter(&device);
    setCallerState(&painter);
    const PainterState before(painter);
    printSection(doc, analysis, &painter, section);
    // The print action draws its footer with its own settings after the section.
    QVERIFY(PainterState(painter) == before);
    painter.end();

    for (int which = 0; which < PageCount; ++which)
        QCOMPARE(page(doc, which).cacheKey(), keys[which]);
    QCOMPARE(doc.equations, table);
    // An entry on another device would mean that printing had also painted a page on the way.
    for (const RecordedItem &item : formulaJournal())
        QCOMPARE(item.device, static_cast<const QPaintDevice *>(&device));
}

void TestReportDocument::printedSectionStandsAtItsDefaultStart_data()
{
    QTest::addColumn<Analysis>("analysis");
    QTest::addColumn<int>("section");
    // The start differs by section and does not simply grow with the number: the fifth
    // longitudinal section is back at 95, while the fifth ovaling one starts at 115.
    QTest::addColumn<int>("defaultStart");

    QTest::newRow("first ovaling section prints from 95") << Ovaling << 1 << 95;
    QTest::newRow("second ovaling section prints from 95") << Ovaling << 2 << 95;
    QTest::newRow("third ovaling section prints from 115") << Ovaling << 3 << 115;
    QTest::newRow("fourth ovaling section prints from 115") << Ovaling << 4 << 115;
    QTest::newRow("fifth ovaling section prints from 115") << Ovaling << 5 << 115;
    QTest::newRow("first longitudinal section prints from 95") << Longitudinal << 1 << 95;
    QTest::newRow("second longitudinal section prints from 95") << Longitudinal << 2 << 95;
    QTest::newRow("third longitudinal section prints from 115") << Longitudinal << 3 << 115;
    QTest::newRow("fourth longitudinal section prints from 115") << Longitudinal << 4 << 115;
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

    // The section is recorded three times: with the start that printing chooses, with the expected
    // start, and 200 pixels lower. Each painter lives in its own block, so it has ended before the
    // items are read.
    RecordingPaintDevice printed;
    {
        QPainter painter(&printed);
        printSection(doc, analysis, &painter, section);
    }
    RecordingPaintDevice placed;
    {
        QPainter painter(&placed);
        // drawSection takes y by pointer and moves it on, so each recording gets a variable of its
        // own.
        int y = defaultStart;
        drawSection(doc, analysis, section, &painter, &y);
    }
    RecordingPaintDevice shifted;
    {
        QPainter painter(&shifted);
        int y = defaultStart + 200;
        drawSection(doc, analysis, section, &painter, &y);
    }

    // Two empty layouts would also be equal, so the section must have drawn something first.
    QVERIFY(!printed.items.isEmpty());
    QCOMPARE(layoutOf(printed.items), layoutOf(placed.items));
    // Started elsewhere, the same section draws somewhere else: the match above is the start.
    QVERIFY(layoutOf(printed.items) != layoutOf(shifted.items));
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
    // The constructor has already painted this report page. Without the clear, its formulas would
    // stand in the journal twice.
    formulaJournal().clear();
    const QPixmap *screenPage = nullptr;
    if (analysis == Ovaling) {
        // Repaints only the report page, from the table that the constructor built.
        doc.paintOvalingReport();
        screenPage = &doc.ovalingReportPage;
    } else {
        doc.paintLongitudinalReport();
        screenPage = &doc.longitudinalReportPage;
    }
    // A pixmap keeps no record of plain text or lines, so screen and chain are compared by their
    // formulas alone.
    const QStringList onScreen = formulasOn(formulaJournal(), screenPage);

    RecordingPaintDevice chained;
    {
        QPainter painter(&chained);
        // Only the first section gets a fixed position. Each drawSection call leaves y where the
        // next one begins, so a change in the height of one section moves all those after it.
        int y = 30;
        for (int section = 1; section <= sectionCount(analysis); ++section)
            drawSection(doc, analysis, section, &painter, &y);
    }
    QVERIFY(!onScreen.isEmpty());
    QCOMPARE(onScreen, formulasOn(chained.items, &chained));

    // The first section stands 65 pixels higher on screen than on its printed page.
    RecordingPaintDevice printed;
    {
        QPainter painter(&printed);
        printSection(doc, analysis, &painter, 1);
    }
    const QVector<RecordedItem> printedFormulas = printed.ofKind(RecordedItem::Formula);
    QVERIFY(!printedFormulas.isEmpty());
    // Points into the journal itself, so nothing may be painted or cleared before the last
    // comparison. The journal also holds the formulas of the chained and printed recordings by
    // now, hence the search by device.
    const RecordedItem *firstOnScreen = nullptr;
    for (const RecordedItem &item : formulaJournal()) {
        if (item.device == screenPage) {
            firstOnScreen = &item;
            break;
        }
    }
    QVERIFY(firstOnScreen);
    QCOMPARE(printedFormulas.first().text, firstOnScreen->text);
    QCOMPARE(printedFormulas.first().pos.y() - firstOnScreen->pos.y(), 95.0 - 30.0);
}

void TestReportDocument::noMissingEntryAfterBuild_data()
{
    QTest::addColumn<Analysis>("analysis");
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("unitSystem");
    // A unit label the section must show at (x, y), where the name is not empty.
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QString>("unit");

    // These rows leave the unit name empty, which turns off the label check at the end of the
    // test; x and y are then unused.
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
    // The section starts at 95 and the label sits 49 below that, at y 144. The place is the same
    // as in the Imperial row, so only the expected text depends on the unit system.
    QTest::newRow("longitudinal section 2 finds every entry in SI units")
        << Longitudinal << 2 << int(SI) << 460 << 95 + 49 << "velocity";
    // Again counted from the section's start: 95 + 493 = 588.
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
    // The document was made before the row's unit system was applied, so its table has to be built
    // again before the section is drawn.
    rebuildFromDefaults(&model, &doc, unitSystem);

    RecordingPaintDevice device;
    runSection(doc, analysis, section, 0, &device);
    verifyBuiltFormulas(device.ofKind(RecordedItem::Formula));
    if (!unit.isEmpty()) {
        // The label is looked up by position and not by text, so a wrong unit shows up as a
        // different text at the right place.
        const RecordedItem *label = formulaAt(device.items, x, y);
        QVERIFY(label);
        // The expected text comes from the model by the same unit name, which lets one check serve
        // both unit systems.
        QCOMPARE(label->text, unitLabel(model, unit));
    }
}

QTEST_MAIN(TestReportDocument)
#include "tst_reportdocument.moc"
