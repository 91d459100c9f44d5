/*
 * Checks where the three sections of the longitudinal strain report place their rows, and how the
 * axial and bending strain tables are ruled, headed and filled. The lists at the top hold offsets
 * from a section's start; a test draws a section or table, records the items drawn and compares
 * them with such a list moved to the expected start, or with table positions worked out from the
 * top rule. The drawing calls take y by pointer and leave in it the position for what follows. The
 * shared model and document are rebuilt by init().
 */
#include <QtTest>

#include <limits>

#include "Formulas.h"
#include "PageRecording.h"
#include "RecordingPaintDevice.h"
#include "ReportDocument.h"
#include "ReportPage.h"
#include "SectionExpectations.h"
#include "TunnelModel.h"

namespace {

// Parameter rows are 39 apart (367, 406, 445) and a heading has 49 on either side, as in 640, 689,
// 738. The space between the paragraph's last line at 160 and the heading at 318 belongs to the
// figure, which has no entry here and is checked in introOnScreenPage(). The section ends 39 below
// its last row, 816 + 39 = 855, so moving that row also changes the ends in sectionLayout_data().
ExpectedList introItems()
{
    // A pair is a value with its unit label 130 to the right, so the label of a value at x 380 is
    // expected at x 510. An entry() is looked up by key in the document's table, while the
    // Formulas constants are fixed texts that stay even when the table is empty.
    return inOrder({
        heading(220, 0, QStringLiteral("Free Field Deformation Approach"), 15),
        text(60, 40,
             QStringLiteral("The tunnel final lining longitudinal behavior will be evaluated "
                            "using closed form solutions as")),
        text(60, 64,
             QStringLiteral(
                 "proposed by Hashash et al., 2001. The longitudinal strains are due to:")),
        text(60, 88, QStringLiteral("  > Axial compression/tension")),
        text(60, 112, QStringLiteral("  > Bending")),
        text(60, 136,
             QStringLiteral("The first calculations is for the free-field ground strains, "
                            "assuming no tunnel. Thereafter the")),
        text(60, 160,
             QStringLiteral("stiffness of the tunnel lining will be included to assess the "
                            "effect of soil-structure interaction.")),
        heading(60, 318, QStringLiteral("Tunnel Lining Parameters")),
        text(80, 367, QStringLiteral("Ave. Excavation Diameter")),
        pair(380, 367, entry(QStringLiteral("D")), unitMarker("length")),
        formula(580, 367, Formulas::R_t),
        text(80, 406, QStringLiteral("Lining Thickness")),
        pair(380, 406, entry(QStringLiteral("t")), unitMarker("length")),
        text(80, 445, QStringLiteral("Lining Modulus of Elasticity")),
        pair(380, 445, entry(QStringLiteral("E_l")), unitMarker("stress")),
        text(80, 484, QStringLiteral("Lining Poisson's Ratio")),
        formula(380, 484, entry(QStringLiteral("nu_l"))),
        text(80, 523, QStringLiteral("Lining Moment of Inertia (cracked)")),
        pair(380, 523, Formulas::I_l, unitMarker("inertia")),
        formula(580, 523, entry(QStringLiteral("I_l"))),
        text(80, 562, QStringLiteral("Steel Modulus of Elasticity")),
        pair(380, 562, entry(QStringLiteral("E_steel")), unitMarker("stress")),
        text(80, 601, QStringLiteral("Concrete Allowable Compression Strain")),
        formula(380, 601, entry(QStringLiteral("eps_allow"))),
        text(80, 640, QStringLiteral("Cracked Concrete Reduction Factor")),
        formula(380, 640, entry(QStringLiteral("I_red"))),
        heading(60, 689, QStringLiteral("Geotechnical Parameters for Rock/Soil")),
        text(80, 738, QStringLiteral("Rock/Soil Modulus of Elasticity")),
        pair(380, 738, entry(QStringLiteral("E_s")), unitMarker("stress")),
        // Two spaces before "Poisson's" on this page, unlike the ovaling introduction.
        text(80, 777, QStringLiteral("Rock/Soil  Poisson's Ratio")),
        formula(380, 777, entry(QStringLiteral("nu_s"))),
        text(80, 816, QStringLiteral("Rock/Soil Unit Mass")),
        pair(380, 816, entry(QStringLiteral("w_s")), unitMarker("mass")),
    });
}

// Rows advance by 39 from 49 to 322 and by 60 from 351 to 591. The end is 60 below the last row,
// 771 + 60 = 831. That last row is the P-wave strain; its S-wave counterpart opens the next
// section, so the two lists must be kept in step when rows move between them.
ExpectedList seismicInputItems()
{
    return inOrder({
        heading(60, 0, QStringLiteral("Seismic Input Parameters")),
        text(80, 49, QStringLiteral("Rock/Soil S-wave Velocity")),
        pair(330, 49, entry(QStringLiteral("C_s")), unitMarker("velocity")),
        text(80, 88, QStringLiteral("Rock/Soil P-wave Velocity")),
        pair(330, 88, entry(QStringLiteral("C_p")), unitMarker("velocity")),
        text(80, 127, QStringLiteral("Seismic PGV")),
        pair(330, 127, entry(QStringLiteral("v_pg")), unitMarker("velocity")),
        text(80, 166, QStringLiteral("Seismic PGA")),
        pair(330, 166, entry(QStringLiteral("a_pg")), QStringLiteral("g")),
        text(80, 205, QStringLiteral("Free Field Strain")),
        formula(330, 205, Formulas::gamma_ff),
        formula(550, 205, entry(QStringLiteral("gamma_ff"))),
        formula(330, 244, Formulas::beta),
        formula(550, 244, entry(QStringLiteral("beta"))),
        text(80, 283, QStringLiteral("Dynamic Rock/Soil Modulus")),
        formula(330, 283, Formulas::E_sd),
        pair(550, 283, entry(QStringLiteral("E_sd")), unitMarker("stress")),
        heading(60, 322,
                QStringLiteral(
                    "Free-field Longitudinal Strains of Tunnel Lining due to Seismic Waves")),
        boldText(80, 351,
                 QStringLiteral("(Following the beam-on-elastic foundation approach as "
                                "discussed in Hashash (2001))")),
        text(80, 411, QStringLiteral("Lining moment of inertia")),
        formula(330, 411, Formulas::I_L),
        pair(550, 411, entry(QStringLiteral("I_L")), unitMarker("inertia")),
        text(80, 471, QStringLiteral("Lining cross section area")),
        formula(330, 471, Formulas::A_c),
        pair(550, 471, entry(QStringLiteral("A_c")), unitMarker("area")),
        text(80, 531, QStringLiteral("Peak ground particle acceleration")),
        formula(330, 531, entry(QStringLiteral("A_s_1"))),
        pair(550, 531, entry(QStringLiteral("A_s_2")), unitMarker("acceleration")),
        formula(80, 591, Formulas::Phi),
        text(100, 591,
             QStringLiteral(" angle at which the P or S-wave propagates with respect to the "
                            "axis of the tunnel")),
        formula(330, 630, Formulas::Phi_range),
        boldText(80, 669,
                 QStringLiteral("Maximum value of longitudinal strain considering the "
                                "free-field deformation")),
        boldText(80, 693, QStringLiteral("approach to calculate - combining with the SRSS method")),
        boldText(80, 732, QStringLiteral("Longitudinal strains")),
        text(80, 771, QStringLiteral("Due to P-waves")),
        formula(330, 771, Formulas::eps_lp),
    });
}

// The table's top rule is at 130 and the table takes 330, which gives 460; the row with the
// largest axial strain follows 24 lower at 484. The section ends at 822, 70 below its last row.
// The table is expected to hold zeros, which is true only because init() clears the strains.
ExpectedList strainFormulaItems()
{
    return inOrder({
        text(80, 0, QStringLiteral("Due to S-waves")),
        formula(380, 0, Formulas::eps_ls),
        text(80, 60, QStringLiteral("Combined axial strains")),
        formula(380, 60, Formulas::eps_lt),
        zeroStrainTable(
            130, {Formulas::eps_lp_column, Formulas::eps_ls_column, Formulas::eps_lt_column}),
        formula(80, 484, entry(QStringLiteral("max_eps_lt_phi"))),
        boldText(80, 533, QStringLiteral("Bending strains")),
        text(80, 572, QStringLiteral("Due to P-waves")),
        formula(380, 572, Formulas::eps_bp),
        text(80, 632, QStringLiteral("Due to S-waves")),
        formula(380, 632, Formulas::eps_bs),
        text(80, 692, QStringLiteral("Combined bending strains")),
        formula(380, 692, Formulas::eps_bt),
        text(80, 752, QStringLiteral("Total longitudinal strains")),
        formula(380, 752, Formulas::eps_lbt),
    });
}

// Sections count from 1, as in runSection(). Any other number gives an empty list, so a data row
// with a wrong section number would have nothing to compare against.
ExpectedList expectedItems(int section)
{
    switch (section) {
    case 1:
        return introItems();
    case 2:
        return seismicInputItems();
    case 3:
        return strainFormulaItems();
    }
    return {};
}

ExpectedList allItems()
{
    return expectedItems(1) + expectedItems(2) + expectedItems(3);
}

QVector<QLineF> linesOf(const QVector<RecordedItem> &items)
{
    QVector<QLineF> lines;
    for (const RecordedItem &item : ofKind(items, RecordedItem::Line))
        lines.append(item.line);
    return lines;
}

// Accepts the end points in either order, since a rule looks the same drawn from either side: (80,
// 130) to (125, 130) matches (125, 130) to (80, 130).
bool sameLine(const QLineF &a, const QLineF &b)
{
    return (a.p1() == b.p1() && a.p2() == b.p2()) || (a.p1() == b.p2() && a.p2() == b.p1());
}

// Lays the bending or the axial strain table at x 80 from top onto page and leaves the position
// it returns in *y.
void drawTable(ReportDocument *doc, bool bending, ReportPage *page, int *y)
{
    // On entry *y is the table's top rule, not its header line. The headers stand 20 above it, so
    // a caller has to leave that room free.
    if (bending)
        doc->drawBendingStrainTable(page, 80, y);
    else
        doc->drawAxialStrainTable(page, 80, y);
}

// The table laid alone onto a fresh page, with the position it leaves in *end where given.
QVector<RecordedItem> runTable(ReportDocument *doc, bool bending, int top, int *end = nullptr)
{
    // Nothing else is on this page, so a test can count the recorded lines and formulas without
    // filtering out the rows of a section.
    ReportPage page;
    int y = top;
    drawTable(doc, bending, &page, &y);
    if (end)
        *end = y;
    return recordPage(page);
}

} // namespace

// Qt Test runs the private slots in the order declared, and runs a slot once per row of the slot
// with the same name ending in _data. One object serves them all, so whatever a test leaves in the
// members would reach the next one without init().
class TestLongitudinalSections : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void sectionLayout_data();
    void sectionLayout();
    void introOnScreenPage();
    void sectionsFollowOnScreenPage();
    void pgaRowShowsMultipleOfGravity();
    void sectionRestoresPainter_data();
    void sectionRestoresPainter();
    void missingEntryShowsPlaceholder_data();
    void missingEntryShowsPlaceholder();

    void tableRules_data();
    void tableRules();
    void tableHeaders_data();
    void tableHeaders();
    void tableRowsFormatStrains_data();
    void tableRowsFormatStrains();
    void tablesOfDefaultInputs_data();
    void tablesOfDefaultInputs();

private:
    // Declared before doc, so that doc, which is given a pointer to this model, is destroyed
    // first.
    TunnelModel model;
    QScopedPointer<ReportDocument> doc;
};

// Qt Test calls this before each test function and again before each of its data rows. That undoes
// what a row did, such as clearing the equations or writing strains straight into the model's
// arrays.
void TestLongitudinalSections::init()
{
    // Assigning in place keeps the member's address, so the pointer handed to each new document
    // refers to the same object throughout the run.
    model = TunnelModel();
    doc.reset(new ReportDocument(&model));
    zeroStrains(&model);
    useMarkers(&model, doc.data(), allItems());
}

// startIn is what the caller passes and start is where the first row must land. Zero and negative
// values select the default, 95 for sections 1 and 2 and 115 for section 3, while 1 is the
// smallest start taken as given. The height does not depend on the start: 855, 831 and 822 for the
// three sections, so 885 + 831 = 1716 and 1716 + 822 = 2538.
void TestLongitudinalSections::sectionLayout_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("startIn");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");

    QTest::newRow("section 1 first on the screen page starts at 30 and ends at 885")
        << 1 << 30 << 30 << 885;
    QTest::newRow("section 1 on its printed page starts at 95 and ends at 950")
        << 1 << 0 << 95 << 950;
    QTest::newRow("section 1 given a negative start takes its default") << 1 << -5 << 95 << 950;
    QTest::newRow("section 1 given a start of 1 uses it unchanged") << 1 << 1 << 1 << 856;
    QTest::newRow("section 2 on the screen page follows section 1") << 2 << 885 << 885 << 1716;
    QTest::newRow("section 2 on its printed page starts at 95 and ends at 926")
        << 2 << 0 << 95 << 926;
    QTest::newRow("section 2 given a start of 1 uses it unchanged") << 2 << 1 << 1 << 832;
    QTest::newRow("section 3 on the screen page follows section 2") << 3 << 1716 << 1716 << 2538;
    QTest::newRow("section 3 on its printed page starts at 115 and ends at 937")
        << 3 << 0 << 115 << 937;
    QTest::newRow("section 3 given a negative start takes its default") << 3 << -1 << 115 << 937;
}

void TestLongitudinalSections::sectionLayout()
{
    QFETCH(int, section);
    QFETCH(int, startIn);
    QFETCH(int, start);
    QFETCH(int, end);

    // Receives the position the section hands back. It is compared separately because all rows can
    // be right while the next section would still start in the wrong place.
    int left = 0;
    const QVector<RecordedItem> items = runSection(*doc, Longitudinal, section, startIn, &left);
    QCOMPARE(left, end);
    verifyItems(items, expectedItems(section), start);
}

// Covers the figure, 165 below the start at 30 + 165 = 195. Its height of 143 puts its bottom at
// 338, and the first heading follows 10 lower at 348, which is 30 plus its offset of 318.
void TestLongitudinalSections::introOnScreenPage()
{
    ReportPage page;
    int y = 30;
    doc->drawLongitudinalIntro(&page, &y);
    const QVector<RecordedItem> items = recordPage(page);

    const QVector<RecordedItem> images = ofKind(items, RecordedItem::Image);
    QCOMPARE(images.size(), 1);
    QCOMPARE(images.first().rect, QRectF(60, 195, 251, 143));
    QCOMPARE(findText(items, QStringLiteral("Tunnel Lining Parameters"))->pos, QPointF(60, 348));
    QCOMPARE(findText(items, QStringLiteral("Ave. Excavation Diameter"))->pos, QPointF(80, 397));
    QCOMPARE(y, 885);
}

void TestLongitudinalSections::sectionsFollowOnScreenPage()
{
    ReportPage page;
    int y = 30;
    doc->drawLongitudinalIntro(&page, &y);
    QCOMPARE(y, 885);
    doc->drawLongitudinalSeismicInput(&page, &y);
    QCOMPARE(y, 885 + 831);
    // Items recorded so far. Recording the page again returns these first, so mid(before) leaves
    // what the third section added and the searches below cannot hit an earlier section.
    const int before = recordPage(page).size();
    doc->drawLongitudinalStrainFormulas(&page, &y);
    // What the third section added to the page.
    const QVector<RecordedItem> items = recordPage(page).mid(before);

    const int start = 885 + 831;
    QCOMPARE(findFormula(items, Formulas::eps_lp_column)->pos, QPointF(155, start + 110));
    double firstRule = std::numeric_limits<double>::max();
    // The topmost rule is the smallest y over both ends of each line, whichever way the line was
    // drawn. It must be the table's top, 1716 + 130 = 1846.
    for (const QLineF &line : linesOf(items))
        firstRule = qMin(firstRule, qMin(line.y1(), line.y2()));
    QCOMPARE(firstRule, double(start + 130));
    // The 90-degree row is the tenth, so it stands 9 * 30 = 270 below the first row, which itself
    // is 20 below the top rule.
    QCOMPARE(findFormula(items, QStringLiteral("90"))->pos, QPointF(97, start + 150 + 270));
    QCOMPARE(y, start + 822);
}

// The peak acceleration is shown as a multiple of gravity, so its label is a fixed upright "g" and
// not the model's acceleration label. Mixing up the two would misstate the value by the factor of
// gravity.
void TestLongitudinalSections::pgaRowShowsMultipleOfGravity()
{
    const QVector<RecordedItem> items = runSection(*doc, Longitudinal, 2, 0);

    const RecordedItem *value = findFormula(items, entry(QStringLiteral("a_pg")));
    QVERIFY(value);
    const RecordedItem *unit = findFormula(items, QStringLiteral("g"));
    QVERIFY(unit);
    QVERIFY(unit->upright);
    QCOMPARE(unit->pos, value->pos + QPointF(130, 0));
    // The acceleration label belongs to A_s alone, which is a_pg times gravity.
    int accelerationLabels = 0;
    for (const RecordedItem &item : ofKind(items, RecordedItem::Formula)) {
        if (item.text == unitMarker("acceleration")) {
            ++accelerationLabels;
            QCOMPARE(item.pos, QPointF(680, 95 + 531));
        }
    }
    QCOMPARE(accelerationLabels, 1);
}

void TestLongitudinalSections::sectionRestoresPainter_data()
{
    QTest::addColumn<int>("section");
    QTest::newRow("printed section 1 leaves the caller's font and pen") << 1;
    QTest::newRow("printed section 2 leaves the caller's font and pen") << 2;
    QTest::newRow("printed section 3 leaves the caller's font and pen") << 3;
}

// Headings and bold lines need fonts of their own. If a section left one set, whatever the caller
// draws next with the same painter would come out in it.
void TestLongitudinalSections::sectionRestoresPainter()
{
    QFETCH(int, section);

    RecordingPaintDevice device;
    verifyRestoresPainter(*doc, Longitudinal, section, &device);
}

void TestLongitudinalSections::missingEntryShowsPlaceholder_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("start");
    QTest::newRow("section 1 without a table shows ??? beside its unit labels") << 1 << 95;
    QTest::newRow("section 2 without a table shows ??? beside its unit labels") << 2 << 95;
    QTest::newRow("section 3 without a table shows ??? for the largest axial strain") << 3 << 115;
}

// Without a table every entry reads "???", while texts, formulas and the unit labels beside the
// entries stay where they are.
void TestLongitudinalSections::missingEntryShowsPlaceholder()
{
    QFETCH(int, section);
    QFETCH(int, start);

    doc->equations.clear();
    verifyItems(runSection(*doc, Longitudinal, section, 0), withoutTable(expectedItems(section)),
                start);
}

// The edges come in pairs, the left and right side of one column's box: 80 to 125, then 150 to
// 250, and so on, with a gap of 25 between boxes.
void TestLongitudinalSections::tableRules_data()
{
    QTest::addColumn<bool>("bending");
    QTest::addColumn<int>("top");
    QTest::addColumn<QVector<int>>("edges");

    QTest::newRow("the axial table boxes four columns")
        << false << 130 << QVector<int>{80, 125, 150, 250, 275, 375, 400, 500};
    QTest::newRow("the bending table boxes five columns")
        << true << 115 << QVector<int>{80, 125, 150, 250, 275, 375, 400, 500, 525, 625};
}

void TestLongitudinalSections::tableRules()
{
    QFETCH(bool, bending);
    QFETCH(int, top);
    QFETCH(QVector<int>, edges);

    int end = 0;
    const QVector<RecordedItem> items = runTable(doc.data(), bending, top, &end);
    QCOMPARE(end, top + 330);

    QVector<QLineF> expected;
    // There is one more rule than there are rows, as the last row is closed from below. The step
    // of 2 draws each rule box by box, so a single line running across the gaps would not match.
    for (int k = 0; k <= strainRowCount; ++k) {
        for (int c = 0; c < edges.size(); c += 2)
            expected.append(QLineF(edges[c], top + 30 * k, edges[c + 1], top + 30 * k));
    }
    for (int edge : edges)
        expected.append(QLineF(edge, top, edge, top + 300));

    // Equal counts plus a match for each expected line also rule out extra lines, because the
    // expected lines all differ. For the axial table that is 11 * 4 horizontal and 8 vertical
    // ones, 52 in all.
    const QVector<QLineF> drawn = linesOf(items);
    QCOMPARE(drawn.size(), expected.size());
    for (const QLineF &line : expected) {
        bool found = false;
        for (const QLineF &d : drawn)
            found = found || sameLine(line, d);
        QVERIFY2(found, qPrintable(QStringLiteral("no rule from (%1, %2) to (%3, %4)")
                                       .arg(line.x1())
                                       .arg(line.y1())
                                       .arg(line.x2())
                                       .arg(line.y2())));
    }
}

void TestLongitudinalSections::tableHeaders_data()
{
    QTest::addColumn<bool>("bending");
    QTest::addColumn<QStringList>("headers");

    QTest::newRow("the axial table heads the angle and three axial strains")
        << false
        << QStringList{Formulas::angleColumn, Formulas::eps_lp_column, Formulas::eps_ls_column,
                       Formulas::eps_lt_column};
    QTest::newRow("the bending table heads the angle, three bending and the total strain")
        << true
        << QStringList{Formulas::angleColumn, Formulas::eps_bp_column, Formulas::eps_bs_column,
                       Formulas::eps_bt_column, Formulas::eps_lbt_column};
}

void TestLongitudinalSections::tableHeaders()
{
    QFETCH(bool, bending);
    QFETCH(QStringList, headers);

    const QVector<RecordedItem> items = runTable(doc.data(), bending, 200);

    // The strain headers stand 5 inside the left side of their box, 150 + 5 = 155, while the angle
    // header stands on the edge at 80.
    const int headerX[] = {80, 155, 280, 405, 530};
    QVector<RecordedItem> headerItems;
    for (const RecordedItem &item : ofKind(items, RecordedItem::Formula)) {
        // The header line is 20 above the top rule, 200 - 20 = 180; the first row of values is at
        // 220, so this y picks out headers alone.
        if (item.pos.y() == 180)
            headerItems.append(item);
    }
    QCOMPARE(headerItems.size(), headers.size());
    for (int c = 0; c < headers.size(); ++c) {
        QCOMPARE(headerItems[c].text, headers[c]);
        QCOMPARE(headerItems[c].pos.x(), double(headerX[c]));
    }
    // Ten rows of values, one per column, below the headers.
    QCOMPARE(ofKind(items, RecordedItem::Formula).size(), headers.size() * (strainRowCount + 1));
}

// These rows fix the number format of a cell. Rounding to six decimals also drops trailing zeros,
// so 0.000109882 becomes 0.00011. The sample 0.0000123456 keeps its digits in the power-of-ten
// form instead of being cut to 0.000012, and 3e-16 must give a plain 0 and not a power of ten.
void TestLongitudinalSections::tableRowsFormatStrains_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("shown");

    QTest::newRow("zero prints as 0") << 0.0 << QStringLiteral("0");
    QTest::newRow("a strain below 1e-15 prints as 0") << 3e-16 << QStringLiteral("0");
    QTest::newRow("a strain rounds to 6 decimals") << 0.000109882 << QStringLiteral("0.00011");
    QTest::newRow("a strain below 1e-5 takes the power-of-ten form")
        << 0.0000123456 << QStringLiteral("1.23456\\times10^{\\normalsize \\,-5}");
    QTest::newRow("a negative strain keeps its sign") << -0.00065 << QStringLiteral("-0.00065");
    QTest::newRow("a strain that is not a number prints as nan")
        << std::numeric_limits<double>::quiet_NaN() << QStringLiteral("nan");
}

void TestLongitudinalSections::tableRowsFormatStrains()
{
    QFETCH(double, value);
    QFETCH(QString, shown);

    // Each array gets the value in a different row, so a column reading the wrong array or
    // a row drawn at the wrong height shows up.
    const int axialRow[] = {2, 5, 8};
    const int bendingRow[] = {1, 3, 6, 9};
    model.eps_lp[axialRow[0]] = value;
    model.eps_ls[axialRow[1]] = value;
    model.eps_lt[axialRow[2]] = value;
    model.eps_bp[bendingRow[0]] = value;
    model.eps_bs[bendingRow[1]] = value;
    model.eps_bt[bendingRow[2]] = value;
    model.eps_lbt[bendingRow[3]] = value;
    // Row 7 is not used by axialRow, so this overwrites none of the values above. It matters when
    // the tested value itself prints as 0: then the filled cells look like their neighbours, and
    // only this one shows that the row was placed correctly.
    model.eps_lp[7] = 0.25; // a value no other cell shows

    // Both tables on one page, as they stand on the screen page.
    ReportPage page;
    int y = 130;
    doc->drawAxialStrainTable(&page, 80, &y);
    // Splits the recording by table. Both tables use the same x positions, so without the split a
    // lookup could only tell them apart by height.
    const int axialCount = recordPage(page).size();
    y = 1000;
    doc->drawBendingStrainTable(&page, 80, &y);
    const QVector<RecordedItem> items = recordPage(page);
    const QVector<RecordedItem> axial = ofKind(items.mid(0, axialCount), RecordedItem::Formula);
    const QVector<RecordedItem> bending = ofKind(items.mid(axialCount), RecordedItem::Formula);

    // Returns a text that no cell prints when nothing stands at the position, so a missing cell
    // fails the comparison and shows up in its message.
    auto cellText = [](const QVector<RecordedItem> &items, int x, int y) {
        for (const RecordedItem &item : items) {
            if (item.pos == QPointF(x, y))
                return item.text;
        }
        return QStringLiteral("<nothing>");
    };
    for (int i = 0; i < strainRowCount; ++i) {
        QCOMPARE(cellText(axial, 97, 150 + 30 * i), QString::number(10 * i));
        QCOMPARE(cellText(bending, 97, 1020 + 30 * i), QString::number(10 * i));
    }
    const int axialX[] = {155, 280, 405};
    for (int c = 0; c < 3; ++c)
        QCOMPARE(cellText(axial, axialX[c], 150 + 30 * axialRow[c]), shown);
    QCOMPARE(cellText(axial, 155, 150 + 30 * 7), QStringLiteral("0.25"));
    // The axial table has no fifth column, so nothing may stand where the bending table puts its
    // total strain.
    QCOMPARE(cellText(axial, 530, 150), QStringLiteral("<nothing>"));
    const int bendingX[] = {155, 280, 405, 530};
    for (int c = 0; c < 4; ++c)
        QCOMPARE(cellText(bending, bendingX[c], 1020 + 30 * bendingRow[c]), shown);
}

// Each list starts with the angle. In the 0-degree rows the totals can be followed by hand: the
// axial part is 0.00065 + 0 and the bending part 0 + 0.00011, which together give the 0.00076 in
// the last bending column.
void TestLongitudinalSections::tablesOfDefaultInputs_data()
{
    QTest::addColumn<bool>("bending");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("cells");

    QTest::newRow("the axial 0-degree row has only P-wave strain")
        << false << 0 << QStringList{"0", "0.00065", "0", "0.00065"};
    QTest::newRow("the bending 0-degree row has only S-wave strain")
        << true << 0 << QStringList{"0", "0", "0.00011", "0.00011", "0.00076"};
    QTest::newRow("the axial 90-degree row prints zeros")
        << false << 9 << QStringList{"90", "0", "0", "0"};
    QTest::newRow("the bending 90-degree row prints zeros")
        << true << 9 << QStringList{"90", "0", "0", "0", "0"};
}

void TestLongitudinalSections::tablesOfDefaultInputs()
{
    QFETCH(bool, bending);
    QFETCH(int, row);
    QFETCH(QStringList, cells);

    // This replaces the zeros from init() with computed strains, and has to happen before the
    // table is drawn, because the cells are read from the model.
    model.setDefaults();
    model.computeLongitudinal();

    const QVector<RecordedItem> formulas =
        ofKind(runTable(doc.data(), bending, 130), RecordedItem::Formula);

    const int cellX[] = {97, 155, 280, 405, 530};
    const double rowY = 150 + 30 * row;
    // Collects the texts column by column. A missing cell, or two items on the same spot, changes
    // the length of the list and so fails the comparison.
    QStringList shown;
    for (int c = 0; c < cells.size(); ++c) {
        for (const RecordedItem &item : formulas) {
            if (item.pos == QPointF(cellX[c], rowY))
                shown.append(item.text);
        }
    }
    QCOMPARE(shown, cells);

    if (bending) {
        // The 10-degree P-wave bending strain, about 5.42e-6, is below the six decimals.
        QString small;
        for (const RecordedItem &item : formulas) {
            // Column 155 is the P-wave bending strain and y 180 is the second row, 150 + 30. Only
            // the leading digits and the exponent are checked, so the digits in between are left
            // open.
            if (item.pos == QPointF(155, 180))
                small = item.text;
        }
        QVERIFY2(small.startsWith(QStringLiteral("5.4")) &&
                     small.endsWith(QStringLiteral("\\times10^{\\normalsize \\,-6}")),
                 qPrintable(small));
    }
}

// Supplies main(), so this source builds into a test program of its own. The .moc file has to be
// included below because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestLongitudinalSections)
#include "tst_longitudinalsections.moc"
