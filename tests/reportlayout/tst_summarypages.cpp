/*
 * Checks the ovaling and longitudinal summary pages of a ReportDocument against one table that
 * gives each line's text or equation key, its kind and its position. Text lines are judged by
 * pixels: the table is drawn on a blank page with the document's own drawing functions and the
 * images are compared. Values and unit labels are judged through the formula journal, a list
 * shared by the whole program, which has to be emptied before the calls a test wants to see.
 * Journal entries are told apart by the address of the page they were drawn on.
 */
#include <iterator>

#include <QPainter>
#include <QtTest>

#include "RecordingPaintDevice.h"
#include "ReportDocument.h"
#include "SectionExpectations.h"
#include "TunnelModel.h"

namespace {

enum Summary { OvalingSummary, LongitudinalSummary };
// The kind settles three things: which check applies (pixels for the first three, journal for the
// last two), which font a text has, and whether a unit label is expected beside a value.
enum Kind { Heading, BoldText, Text, Value, ValueAndUnit };

struct Line
{
    Summary summary;
    Kind kind;
    const char *text; // the text itself, or the equation key of a value
    const char *unit; // the unit label beside a value, or nullptr
    // x and y are the start of the baseline in page pixels, for text and formulas alike.
    int x;
    int y;
};

// Order matters for the values: pageHoldsItsLinesAndNothingElse() walks the table and expects the
// formulas in this very sequence, each unit right after its value. Adding or removing a value also
// changes the fixed counts checked there.
const Line summaryLines[] = {
    {OvalingSummary, Heading, "Penzien Formulation", nullptr, 10, 30},
    {OvalingSummary, BoldText, "No Slip Condition", nullptr, 30, 75},
    {OvalingSummary, ValueAndUnit, "P_pns_max", "forcePerLength", 50, 110},
    {OvalingSummary, ValueAndUnit, "M_pns_max", "momentPerLength", 50, 145},
    {OvalingSummary, ValueAndUnit, "V_pns_max", "forcePerLength", 50, 180},
    {OvalingSummary, BoldText, "Full Slip Condition", nullptr, 30, 215},
    {OvalingSummary, ValueAndUnit, "P_pfs_max", "forcePerLength", 50, 250},
    {OvalingSummary, ValueAndUnit, "M_pfs_max", "momentPerLength", 50, 285},
    {OvalingSummary, ValueAndUnit, "V_pfs_max", "forcePerLength", 50, 320},
    {OvalingSummary, Heading, "Wang Formulation", nullptr, 10, 365},
    {OvalingSummary, BoldText, "Full Slip Condition", nullptr, 30, 410},
    {OvalingSummary, ValueAndUnit, "P_wfsmax", "forcePerLength", 50, 445},
    {OvalingSummary, ValueAndUnit, "M_wfsmax", "momentPerLength", 50, 480},
    {OvalingSummary, BoldText, "No Slip Condition", nullptr, 30, 515},
    {OvalingSummary, ValueAndUnit, "P_wnsmax", "forcePerLength", 50, 550},
    {OvalingSummary, ValueAndUnit, "M_wnsmax", "momentPerLength", 50, 585},
    {OvalingSummary, Heading, "Peck et al. Formulas", nullptr, 10, 620},
    {OvalingSummary, BoldText, "Full Slip Condition", nullptr, 30, 665},
    {OvalingSummary, ValueAndUnit, "T_pfsmax", "forcePerLength", 50, 700},
    {OvalingSummary, ValueAndUnit, "M_pfsmax", "momentPerLength", 50, 735},
    {OvalingSummary, ValueAndUnit, "delta_pfsmax", "length", 50, 770},

    {LongitudinalSummary, Heading, "Due to Seismic Wave", nullptr, 10, 30},
    {LongitudinalSummary, Text, "Total longitudinal strains", nullptr, 30, 75},
    {LongitudinalSummary, Value, "max_eps_lbt_phi", nullptr, 30, 110},
    {LongitudinalSummary, Heading, "Ground-Structure Interaction", nullptr, 10, 155},
    {LongitudinalSummary, Text, "Maximum Bending Strain", nullptr, 30, 200},
    {LongitudinalSummary, Value, "eps_bmax", nullptr, 50, 235},
    {LongitudinalSummary, Text, "Maximum Bending Moment", nullptr, 30, 270},
    {LongitudinalSummary, Value, "M_max", nullptr, 50, 305},
    {LongitudinalSummary, Text, "Axial stress: concrete", nullptr, 30, 340},
    {LongitudinalSummary, ValueAndUnit, "f_ac", "stress", 50, 375},
    {LongitudinalSummary, Text, "Axial stress: steel", nullptr, 30, 410},
    {LongitudinalSummary, ValueAndUnit, "f_as", "stress", 50, 445},
    {LongitudinalSummary, Text, "Bending Stress", nullptr, 30, 480},
    {LongitudinalSummary, ValueAndUnit, "f_b", "stress", 50, 515},
    {LongitudinalSummary, Text, "Max Concrete compr. stress", nullptr, 30, 550},
    {LongitudinalSummary, ValueAndUnit, "f_cc", "stress", 50, 585},
    {LongitudinalSummary, Text, "Max steel tens. stress", nullptr, 30, 620},
    {LongitudinalSummary, ValueAndUnit, "f_st", "stress", 50, 655},
};

// Returns a reference to the document's own member, since a copied QPixmap would have another
// address and match no journal entry.
const QPixmap &summaryPage(const ReportDocument &doc, int summary)
{
    return summary == OvalingSummary ? doc.ovalingSummaryPage : doc.longitudinalSummaryPage;
}

bool isText(Kind kind)
{
    return kind == Heading || kind == BoldText || kind == Text;
}

// Serves to measure how much room a line takes, so it has to agree with the fonts the document's
// drawing functions use: 13 point for headings, 11 for the rest, bold for all but plain Text.
QFont fontOf(Kind kind)
{
    QFont font(QStringLiteral("Arial"), kind == Heading ? 13 : 11);
    if (kind != Text)
        font.setBold(true);
    return font;
}

void drawTextLine(QPainter *painter, const Line &line)
{
    if (line.kind == Heading)
        ReportDocument::drawHeading(painter, line.text, line.x, line.y, 0);
    else
        ReportDocument::drawText(painter, line.text, line.x, line.y, line.kind == BoldText);
}

QPixmap blankSummary()
{
    // Size, pixel ratio and background have to match the real page, or the whole-image comparison
    // fails even with every text in place.
    QPixmap page(850, 900);
    page.setDevicePixelRatio(1.0);
    page.fill(QColor("white"));
    return page;
}

// The formula renderer is a recording stand-in here, so a summary page holds its text lines
// only; this is the page they make when each stands where it should.
QImage expectedTextOf(int summary, const Line *only = nullptr)
{
    QPixmap page = blankSummary();
    QPainter painter(&page);
    for (const Line &line : summaryLines) {
        // A single line is picked by address, so only must point into summaryLines. Its text would
        // not do: "Full Slip Condition" stands three times on the ovaling page.
        if (line.summary == summary && isText(line.kind) && (!only || &line == only))
            drawTextLine(&painter, line);
    }
    painter.end();
    return page.toImage();
}

// The formulas the summary painters drew on page.
QStringList formulasOn(const QPixmap &page)
{
    return formulasOn(formulaJournal(), &page);
}

const RecordedItem *formulaAt(const QPixmap &page, int x, int y)
{
    return formulaAt(formulaJournal(), x, y, &page);
}

} // namespace

class TestSummaryPages : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void everyLineStandsAtItsPlace_data();
    void everyLineStandsAtItsPlace();
    void pageHoldsItsLinesAndNothingElse_data();
    void pageHoldsItsLinesAndNothingElse();
    void unitLabelsFollowTheUnitSystem_data();
    void unitLabelsFollowTheUnitSystem();
    void paintingTwiceReplacesThePageWithAnEqualOne();
    void missingKeyShowsQuestionMarks();
};

// Qt Test calls this before each test function and each data row. Documents are locals, so a later
// one may get the address of an earlier one, and entries left in the journal would then seem to
// belong to its pages.
void TestSummaryPages::init()
{
    formulaJournal().clear();
}

void TestSummaryPages::everyLineStandsAtItsPlace_data()
{
    QTest::addColumn<int>("unitSystem");
    QTest::addColumn<int>("index");

    for (int unitSystem : {Imperial, SI}) {
        for (int i = 0; i < int(std::size(summaryLines)); ++i) {
            const Line &line = summaryLines[i];
            // The position is part of the name because texts repeat; 39 lines in two unit systems
            // make 78 rows.
            QTest::addRow("%s summary, %s units: %s at (%d, %d)",
                          line.summary == OvalingSummary ? "ovaling" : "longitudinal",
                          unitSystem == SI ? "SI" : "Imperial", line.text, line.x, line.y)
                << unitSystem << i;
        }
    }
}

void TestSummaryPages::everyLineStandsAtItsPlace()
{
    QFETCH(int, unitSystem);
    QFETCH(int, index);
    const Line &line = summaryLines[index];

    TunnelModel model;
    computeIn(&model, unitSystem);
    ReportDocument doc(&model);
    const QPixmap &page = summaryPage(doc, line.summary);

    if (isText(line.kind)) {
        // Compare the line's own patch of the page with the line drawn alone where it belongs;
        // neighbouring lines are at least 35 pixels away.
        const QRect patch = QFontMetrics(fontOf(line.kind))
                                .boundingRect(QString::fromLatin1(line.text))
                                .translated(line.x, line.y)
                                .adjusted(-4, -4, 4, 4);
        const QImage expected = expectedTextOf(line.summary, &line).copy(patch);
        // Guards against an empty comparison: if the patch missed the text, two white areas would
        // agree and the test would pass for nothing.
        QVERIFY(expected != blankSummary().toImage().copy(patch));
        QCOMPARE(page.toImage().copy(patch), expected);
        return;
    }

    QVERIFY2(doc.equations.contains(line.text), "the equation table has no such key");
    const RecordedItem *value = formulaAt(page, line.x, line.y);
    QVERIFY(value);
    QCOMPARE(value->text, doc.equations.value(line.text));
    QVERIFY(!value->upright);
    // Unit labels start 130 pixels to the right of their value on the same baseline, so a value at
    // x = 50 has its unit at x = 180.
    const RecordedItem *unit = formulaAt(page, line.x + 130, line.y);
    if (line.kind == Value) {
        QVERIFY2(!unit, "a value without a unit has nothing beside it");
        return;
    }
    QVERIFY(unit);
    QCOMPARE(unit->text, unitLabel(model, line.unit));
    QVERIFY(unit->upright);
}

void TestSummaryPages::pageHoldsItsLinesAndNothingElse_data()
{
    QTest::addColumn<int>("summary");
    QTest::newRow("ovaling summary") << int(OvalingSummary);
    QTest::newRow("longitudinal summary") << int(LongitudinalSummary);
}

void TestSummaryPages::pageHoldsItsLinesAndNothingElse()
{
    QFETCH(int, summary);

    TunnelModel model;
    ReportDocument doc(&model);
    // Drops what the constructor recorded, so the journal holds one painting of one page.
    formulaJournal().clear();
    if (summary == OvalingSummary)
        doc.paintOvalingSummary();
    else
        doc.paintLongitudinalSummary();
    const QPixmap &page = summaryPage(doc, summary);

    QCOMPARE(page.size(), QSize(850, 900));
    QCOMPARE(page.devicePixelRatio(), 1.0);
    // Every pixel: no stray drawing anywhere, and white below the last line.
    QCOMPARE(page.toImage(), expectedTextOf(summary));

    QStringList expected;
    for (const Line &line : summaryLines) {
        if (line.summary != summary || isText(line.kind))
            continue;
        expected << QStringLiteral("'%1' at (%2, %3)")
                        .arg(doc.equations.value(line.text))
                        .arg(line.x)
                        .arg(line.y);
        if (line.kind == ValueAndUnit) {
            expected << QStringLiteral("'%1' at (%2, %3) upright")
                            .arg(unitLabel(model, line.unit))
                            .arg(line.x + 130)
                            .arg(line.y);
        }
    }
    // Thirteen ovaling values with a unit each give 26 entries; on the other page three bare
    // values and five with a unit give 3 + 5 * 2 = 13. The fixed numbers catch a value dropped
    // from the table.
    QCOMPARE(expected.size(), summary == OvalingSummary ? 26 : 13);
    QCOMPARE(formulasOn(page), expected);
    // The whole journal is no longer than this page's list, so the painter drew no formula on
    // another device.
    QCOMPARE(formulaJournal().size(), expected.size());
    // Values and units alike are typeset at the report's base size.
    for (const RecordedItem &item : formulaJournal())
        QCOMPARE(item.font.pointSizeF(), 11.0);
}

void TestSummaryPages::unitLabelsFollowTheUnitSystem_data()
{
    QTest::addColumn<int>("unitSystem");
    QTest::addColumn<QStringList>("labels");

    QTest::newRow("Imperial labels")
        << int(Imperial) << QStringList{"\\dfrac{lbs}{ft}", "\\dfrac{lb-ft}{ft}", "ft", "psf"};
    QTest::newRow("SI labels") << int(SI)
                               << QStringList{"\\dfrac{N}{m}", "\\dfrac{N-m}{m}", "m", "pa"};
}

void TestSummaryPages::unitLabelsFollowTheUnitSystem()
{
    QFETCH(int, unitSystem);
    QFETCH(QStringList, labels);

    // Start in the other system so the labels really change before the repaint.
    TunnelModel model;
    // The subtraction swaps the two systems, which relies on Imperial and SI having the values 0
    // and 1.
    computeIn(&model, 1 - unitSystem);
    ReportDocument doc(&model);
    computeIn(&model, unitSystem);
    formulaJournal().clear();
    doc.rebuild(0);

    // A set, because labels repeat: the thirteen ovaling units come down to three distinct texts,
    // and a label left in the old system would show up as an extra one.
    QSet<QString> ovalingUnits;
    for (const RecordedItem &item : formulaJournal()) {
        if (item.device == &doc.ovalingSummaryPage && item.upright)
            ovalingUnits << item.text;
    }
    QCOMPARE(ovalingUnits, QSet<QString>({labels.at(0), labels.at(1), labels.at(2)}));
    QSet<QString> longitudinalUnits;
    for (const RecordedItem &item : formulaJournal()) {
        if (item.device == &doc.longitudinalSummaryPage && item.upright)
            longitudinalUnits << item.text;
    }
    QCOMPARE(longitudinalUnits, QSet<QString>({labels.at(3)}));
}

void TestSummaryPages::paintingTwiceReplacesThePageWithAnEqualOne()
{
    TunnelModel model;
    ReportDocument doc(&model);
    // QPixmap shares its data implicitly, so these copies keep the first painting while the
    // document's members are painted anew.
    const QPixmap firstOvaling = doc.ovalingSummaryPage;
    const QPixmap firstLongitudinal = doc.longitudinalSummaryPage;
    doc.paintOvalingSummary();
    doc.paintLongitudinalSummary();
    QVERIFY(doc.ovalingSummaryPage.cacheKey() != firstOvaling.cacheKey());
    QVERIFY(doc.longitudinalSummaryPage.cacheKey() != firstLongitudinal.cacheKey());
    // Had the second painting gone over the old page without clearing it, the half-covered edge
    // pixels of antialiased text would have darkened.
    QCOMPARE(doc.ovalingSummaryPage.toImage(), firstOvaling.toImage());
    QCOMPARE(doc.longitudinalSummaryPage.toImage(), firstLongitudinal.toImage());
}

void TestSummaryPages::missingKeyShowsQuestionMarks()
{
    TunnelModel model;
    ReportDocument doc(&model);
    doc.equations.remove(QStringLiteral("M_wnsmax"));
    doc.equations.remove(QStringLiteral("eps_bmax"));
    // The constructor painted these values at the same places while their keys were still present,
    // and those entries must not be the ones found.
    formulaJournal().clear();
    doc.paintOvalingSummary();
    doc.paintLongitudinalSummary();

    const RecordedItem *moment = formulaAt(doc.ovalingSummaryPage, 50, 585);
    QVERIFY(moment);
    QCOMPARE(moment->text, QStringLiteral("???"));
    QCOMPARE(formulaAt(doc.ovalingSummaryPage, 180, 585)->text, model.momentPerLengthUnit);
    const RecordedItem *strain = formulaAt(doc.longitudinalSummaryPage, 50, 235);
    QVERIFY(strain);
    QCOMPARE(strain->text, QStringLiteral("???"));
}

// Supplies main() with the application object that QPixmap needs. The moc output is included below
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestSummaryPages)
#include "tst_summarypages.moc"
