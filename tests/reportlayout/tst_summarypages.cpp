/*
 * Checks the two summary pages of a ReportDocument against one table of expected lines, giving the
 * kind, text or equation key, unit and position of each. The tests build a TunnelModel and a
 * document on it, then read a page back in two ways: as recorded layout items, and as pixels of
 * the painted pixmap. Recorded and expected items are both turned into strings by itemLine, so one
 * comparison covers text, place and font together. The remaining tests change the unit system,
 * repaint, or remove equations, and look at the same pages again.
 */
#include <iterator>

#include <QPainter>
#include <QtTest>

#include "PageRecording.h"
#include "RecordingPaintDevice.h"
#include "ReportDocument.h"
#include "ReportPage.h"
#include "SectionExpectations.h"
#include "TunnelModel.h"

namespace {

// The values serve as an index into a two-element array in the repaint test, so they must stay 0
// and 1.
enum Summary { OvalingSummary, LongitudinalSummary };
// The first three kinds are recorded as plain text, the last two as formulas; isText draws that
// border.
enum Kind { Heading, BoldText, Text, Value, ValueAndUnit };

struct Line
{
    Summary summary;
    Kind kind;
    const char *text; // the text itself, or the equation key of a value
    const char *unit; // the unit label beside a value, or nullptr
    int x;
    int y;
};

// Within one summary the order matters, because the whole-page test compares the recorded items
// with these rows in sequence. A unit has no row of its own: it is expected 130 to the right of
// its value, so the one beside P_pns_max at (50, 110) belongs at (180, 110).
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

// The summary arrives as an int because the test data columns carry ints. The reference follows
// the document's member, so after a repaint it shows the new page; a test that needs the old one
// must copy it.
const QPixmap &summaryPage(const ReportDocument &doc, int summary)
{
    return summary == OvalingSummary ? doc.ovalingSummaryPage : doc.longitudinalSummaryPage;
}

const ReportPage &summaryLayout(const ReportDocument &doc, int summary)
{
    return summary == OvalingSummary ? doc.ovalingSummaryLayout : doc.longitudinalSummaryLayout;
}

QVector<RecordedItem> itemsOf(const ReportDocument &doc, int summary)
{
    return recordPage(summaryLayout(doc, summary));
}

bool isText(Kind kind)
{
    return kind == Heading || kind == BoldText || kind == Text;
}

// A text, a value or a unit label with what the page promises about it.
QString itemLine(RecordedItem::Kind kind, const QString &text, int x, int y, const QFont &font,
                 bool upright)
{
    if (kind == RecordedItem::Text) {
        return QStringLiteral("text '%1' at (%2, %3) in %4 %5%6")
            .arg(text)
            .arg(x)
            .arg(y)
            .arg(font.family())
            .arg(font.pointSize())
            .arg(font.bold() ? QStringLiteral(" bold") : QString());
    }
    return QStringLiteral("formula '%1' at (%2, %3) in %4 points%5")
        .arg(text)
        .arg(x)
        .arg(y)
        .arg(font.pointSizeF())
        .arg(upright ? QStringLiteral(" upright") : QString());
}

QString itemLine(const RecordedItem &item)
{
    // Expected lines begin with "text" or "formula", so an item of another kind can match none of
    // them and fails the comparison.
    if (item.kind != RecordedItem::Text && item.kind != RecordedItem::Formula)
        return QStringLiteral("something else (kind %1)").arg(item.kind);
    // The int casts drop fractions, so an x of 50.4 would print as 50 and pass unnoticed; the
    // suffix added for such positions makes the strings differ.
    return itemLine(item.kind, item.text, int(item.pos.x()), int(item.pos.y()), item.font,
                    item.upright) +
           (item.pos == item.pos.toPoint() ? QString() : QStringLiteral(" off the whole units"));
}

QFont fontOf(Kind kind)
{
    // Headings are 13 points and the rest 11; plain Text alone is not bold.
    QFont font(QStringLiteral("Arial"), kind == Heading ? 13 : 11);
    if (kind != Text)
        font.setBold(true);
    return font;
}

QFont formulaFont()
{
    // The family is left at the default, since itemLine reads nothing but the size from a
    // formula's font.
    QFont font;
    font.setPointSizeF(11);
    return font;
}

// The pixels of image, of device pixel ratio 1, that are neither white nor inside the box of
// an item of layout, with a pixel's margin for antialiasing.
int strayPixels(const QImage &image, const ReportPage &layout)
{
    QImage covered(image.size(), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it must be cleared before its alpha can tell covered
    // from uncovered.
    covered.fill(Qt::transparent);
    {
        // The inner block ends the painter, and with it the drawing, before the mask is read.
        QPainter painter(&covered);
        for (const ReportPage::Item &item : layout.items())
            painter.fillRect(item.bounds().toAlignedRect().adjusted(-1, -1, 1, 1), Qt::black);
    }
    // Pixels of this format read back fully opaque, which makes the comparison with qRgb exact.
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    int stray = 0;
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            if (pixels.pixel(x, y) != qRgb(255, 255, 255) && qAlpha(covered.pixel(x, y)) == 0)
                ++stray;
        }
    }
    return stray;
}

int inkedPixels(const QImage &image)
{
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    int inked = 0;
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x)
            inked += pixels.pixel(x, y) != qRgb(255, 255, 255);
    }
    return inked;
}

} // namespace

// Each data function feeds the test of the same name. Every test builds its own model and
// document, so none depends on the order in which they run.
class TestSummaryPages : public QObject
{
    Q_OBJECT

private slots:
    void everyLineStandsAtItsPlace_data();
    void everyLineStandsAtItsPlace();
    void pageHoldsItsLinesAndNothingElse_data();
    void pageHoldsItsLinesAndNothingElse();
    void unitLabelsFollowTheUnitSystem_data();
    void unitLabelsFollowTheUnitSystem();
    void paintingTwiceReplacesThePageWithAnEqualOne();
    void missingKeyShowsQuestionMarks();
};

// Makes one row per table line and unit system, 2 × 39 = 78. The position is part of the row name
// because texts repeat: "Full Slip Condition" stands at y 215, 410 and 665 of the ovaling summary.
// The row carries an index, which spares registering Line as a metatype.
void TestSummaryPages::everyLineStandsAtItsPlace_data()
{
    QTest::addColumn<int>("unitSystem");
    QTest::addColumn<int>("index");

    for (int unitSystem : {Imperial, SI}) {
        for (int i = 0; i < int(std::size(summaryLines)); ++i) {
            const Line &line = summaryLines[i];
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
    // Kept in a variable because the pointer found below points into it.
    const QVector<RecordedItem> items = itemsOf(doc, line.summary);

    if (isText(line.kind)) {
        // The same text may stand twice on a page ("Full Slip Condition"), so look at its line.
        const RecordedItem *found = nullptr;
        for (const RecordedItem &item : items) {
            // The search leaves out x, so a text shifted sideways is still found and the
            // comparison below reports its actual position.
            if (item.kind == RecordedItem::Text && item.text == QLatin1String(line.text) &&
                item.pos.y() == line.y)
                found = &item;
        }
        QVERIFY2(found, "no such text on its line");
        QCOMPARE(itemLine(*found), itemLine(RecordedItem::Text, QLatin1String(line.text), line.x,
                                            line.y, fontOf(line.kind), false));
        return;
    }

    // Names a wrong key as the cause; value() would otherwise return an empty string and fail
    // further down as a mere text mismatch.
    QVERIFY2(doc.equations.contains(line.text), "the equation table has no such key");
    const RecordedItem *value = formulaAt(items, line.x, line.y);
    // QVERIFY returns from the test on failure, so the null pointer is not dereferenced
    // afterwards.
    QVERIFY(value);
    QCOMPARE(value->text, doc.equations.value(line.text));
    QVERIFY(!value->upright);
    // The unit column lies 130 to the right of the value: 180 for a value at 50.
    const RecordedItem *unit = formulaAt(items, line.x + 130, line.y);
    if (line.kind == Value) {
        QVERIFY2(!unit, "a value without a unit has nothing beside it");
        return;
    }
    QVERIFY(unit);
    // The label comes from the model, so the expectation follows the unit system of the row.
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
    if (summary == OvalingSummary)
        doc.paintOvalingSummary();
    else
        doc.paintLongitudinalSummary();
    const QPixmap &page = summaryPage(doc, summary);
    const ReportPage &layout = summaryLayout(doc, summary);

    QCOMPARE(page.size(), QSize(850, 900));
    // strayPixels lays layout units directly over image pixels, which holds only at ratio 1.
    QCOMPARE(page.devicePixelRatio(), 1.0);
    QCOMPARE(layout.height(), 900);

    // Every item of the page in the order it was set, and nothing else.
    QStringList expected;
    int formulas = 0;
    for (const Line &line : summaryLines) {
        if (line.summary != summary)
            continue;
        if (isText(line.kind)) {
            expected << itemLine(RecordedItem::Text, QLatin1String(line.text), line.x, line.y,
                                 fontOf(line.kind), false);
            continue;
        }
        expected << itemLine(RecordedItem::Formula, doc.equations.value(line.text), line.x, line.y,
                             formulaFont(), false);
        ++formulas;
        // The unit is expected directly after its value, since the lists are compared in order.
        if (line.kind == ValueAndUnit) {
            // Values and units alike are typeset at the report's base size.
            expected << itemLine(RecordedItem::Formula, unitLabel(model, line.unit), line.x + 130,
                                 line.y, formulaFont(), true);
            ++formulas;
        }
    }
    // Guards the table itself. The ovaling summary has 13 values with units, 13 × 2 = 26; the
    // longitudinal one has 3 bare values and 5 with units, 3 + 5 × 2 = 13. Adding or removing a
    // value means changing these numbers.
    QCOMPARE(formulas, summary == OvalingSummary ? 26 : 13);
    QStringList shown;
    for (const RecordedItem &item : itemsOf(doc, summary))
        shown << itemLine(item);
    QCOMPARE(shown, expected);

    // Every pixel: ink on the items, none outside them, and white below the last line.
    const QImage pixels = page.toImage();
    QCOMPARE(strayPixels(pixels, layout), 0);
    // The bottom is rounded up and two rows are skipped for antialiasing: an extent ending at
    // 790.4 gives 793.
    const int below = int(std::ceil(layout.extent().bottom())) + 2;
    // Leaves at least 101 rows to inspect, so the check for white below cannot pass on an empty
    // strip.
    QVERIFY(below < 800);
    QCOMPARE(inkedPixels(pixels.copy(0, below, 850, 900 - below)), 0);
    // A blank page would satisfy both pixel checks above; this one demands real ink.
    QVERIFY(inkedPixels(pixels) > 1000);
}

// The labels are spelled out here rather than taken from the model. The first three belong to the
// ovaling summary, the fourth to the longitudinal one.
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
    // The subtraction swaps the systems only as long as Imperial and SI are 0 and 1.
    computeIn(&model, 1 - unitSystem);
    ReportDocument doc(&model);
    computeIn(&model, unitSystem);
    doc.rebuild(0);

    // Upright formulas are the units. The set folds the 13 labels into three distinct ones, and
    // comparing whole sets also catches a label left over from the other system.
    QSet<QString> ovalingUnits;
    for (const RecordedItem &item : itemsOf(doc, OvalingSummary)) {
        if (item.kind == RecordedItem::Formula && item.upright)
            ovalingUnits << item.text;
    }
    QCOMPARE(ovalingUnits, QSet<QString>({labels.at(0), labels.at(1), labels.at(2)}));
    QSet<QString> longitudinalUnits;
    for (const RecordedItem &item : itemsOf(doc, LongitudinalSummary)) {
        if (item.kind == RecordedItem::Formula && item.upright)
            longitudinalUnits << item.text;
    }
    QCOMPARE(longitudinalUnits, QSet<QString>({labels.at(3)}));
}

void TestSummaryPages::paintingTwiceReplacesThePageWithAnEqualOne()
{
    TunnelModel model;
    ReportDocument doc(&model);
    // These copies share their data with the pages until a repaint, then keep the old pixels for
    // comparison.
    const QPixmap firstOvaling = doc.ovalingSummaryPage;
    const QPixmap firstLongitudinal = doc.longitudinalSummaryPage;
    QStringList firstLayouts[2];
    for (int summary : {OvalingSummary, LongitudinalSummary}) {
        for (const RecordedItem &item : itemsOf(doc, summary))
            firstLayouts[summary] << itemLine(item);
    }
    doc.paintOvalingSummary();
    doc.paintLongitudinalSummary();
    // A differing key shows that the page was really painted anew; the image comparison then shows
    // that the result is equal.
    QVERIFY(doc.ovalingSummaryPage.cacheKey() != firstOvaling.cacheKey());
    QVERIFY(doc.longitudinalSummaryPage.cacheKey() != firstLongitudinal.cacheKey());
    QCOMPARE(doc.ovalingSummaryPage.toImage(), firstOvaling.toImage());
    QCOMPARE(doc.longitudinalSummaryPage.toImage(), firstLongitudinal.toImage());
    for (int summary : {OvalingSummary, LongitudinalSummary}) {
        QStringList again;
        for (const RecordedItem &item : itemsOf(doc, summary))
            again << itemLine(item);
        // Two empty lists would compare equal, so an empty layout has to fail here.
        QVERIFY(!again.isEmpty());
        QCOMPARE(again, firstLayouts[summary]);
    }
}

void TestSummaryPages::missingKeyShowsQuestionMarks()
{
    TunnelModel model;
    ReportDocument doc(&model);
    // Each summary loses one key, and both are painted directly afterwards so that they meet the
    // gap.
    doc.equations.remove(QStringLiteral("M_wnsmax"));
    doc.equations.remove(QStringLiteral("eps_bmax"));
    doc.paintOvalingSummary();
    doc.paintLongitudinalSummary();

    const QVector<RecordedItem> ovaling = itemsOf(doc, OvalingSummary);
    const RecordedItem *moment = formulaAt(ovaling, 50, 585);
    QVERIFY(moment);
    QCOMPARE(moment->text, QStringLiteral("???"));
    // The unit must stay in place, at 50 + 130 = 180, even though its value is missing.
    QVERIFY(formulaAt(ovaling, 180, 585));
    QCOMPARE(formulaAt(ovaling, 180, 585)->text, model.momentPerLengthUnit);
    const QVector<RecordedItem> longitudinal = itemsOf(doc, LongitudinalSummary);
    const RecordedItem *strain = formulaAt(longitudinal, 50, 235);
    QVERIFY(strain);
    QCOMPARE(strain->text, QStringLiteral("???"));
}

// Pixmaps need a running GUI application, which this main creates before the tests start.
QTEST_MAIN(TestSummaryPages)
#include "tst_summarypages.moc"
