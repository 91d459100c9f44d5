/*
 * Checks the five sections of the ovaling report: which rows they draw, where these stand on the
 * one long screen page and on printed pages, which unit labels appear in either unit system, and
 * whether the painter is left as it was. Expected rows are offsets from a section's start. The
 * position tests use a MarkedDocument, whose values and labels name their own source, while the
 * tests of real content build the equation table from a model. On the screen page one running y
 * passes through the sections, so a height change in one moves those after it.
 */
#include <QtTest>

#include "Formulas.h"
#include "PageRecording.h"
#include "RecordingPaintDevice.h"
#include "ReportDocument.h"
#include "ReportPage.h"
#include "SectionExpectations.h"
#include "TunnelModel.h"

namespace {

// Rows below the figure hang from its bottom edge: 112 plus the 230-pixel height.
constexpr int B = 342;

// Rows from the first heading on are written relative to B, so a change of the figure's height
// only needs B and the image entry changed. Parameter rows are 39 apart and a row stands 49 below
// its heading. The section ends 39 below its last row, 342 + 479 + 39 = 860, which from the screen
// start of 30 gives 890.
ExpectedList introItems()
{
    // Unlike the longitudinal introduction, the figure is listed among the rows, between the
    // paragraph and the first heading. A pair's unit label belongs 130 to the right of its value,
    // so the one for the diameter is at x 460.
    return inOrder({
        heading(230, 0, "Closed Form Elastic Solutions", 15),
        text(60, 40,
             "The tunnel final lining ovaling or racking behavior will be evaluated using closed "
             "form solutions as "),
        text(60, 64,
             "proposed by Hashash et al., 2001. Racking formulations have been proposed by Wang "
             "(1993) and"),
        text(60, 88, "Penzien (1998) based on the early work of Peck."),
        image(60, 112, 226, 230),
        heading(60, B + 10, "Tunnel Lining Parameters"),
        text(80, B + 59, "Ave. Excavation Diameter"),
        pair(330, B + 59, entry("D"), unitMarker("length")),
        formula(530, B + 59, Formulas::R_t),
        text(80, B + 98, "Lining Thickness"),
        pair(330, B + 98, entry("t"), unitMarker("length")),
        text(80, B + 137, "Lining Modulus of Elasticity"),
        pair(330, B + 137, entry("E_l"), unitMarker("stress")),
        text(80, B + 176, "Lining Poisson's Ratio"),
        formula(330, B + 176, entry("nu_l")),
        text(80, B + 215, "Lining Moment of Inertia (cracked)"),
        pair(330, B + 215, Formulas::I_l, unitMarker("inertia")),
        formula(530, B + 215, entry("I_l")),
        heading(60, B + 264, "Geotechnical Parameters for Rock/Soil"),
        text(80, B + 313, "Rock/Soil Modulus of Elasticity"),
        pair(330, B + 313, entry("E_s"), unitMarker("stress")),
        text(80, B + 352, "Rock/Soil Poisson's Ratio"),
        formula(330, B + 352, entry("nu_s")),
        text(80, B + 391, "Rock/Soil Unit Mass"),
        pair(330, B + 391, entry("w_s"), unitMarker("mass")),
        heading(60, B + 430, "Seismic Input Parameters"),
        text(80, B + 479, "Rock/Soil S-wave Velocity"),
        pair(330, B + 479, entry("C_s"), unitMarker("velocity")),
    });
}

// Continues the seismic input whose heading and first row close the introduction, hence the
// missing heading at the top. Rows are 39 apart up to 195 and 65 apart from 244 on. For thrust,
// moment and shear the value has no room beside the two formulas and stands one row lower at x 80.
// The end is 829 + 65 = 894.
ExpectedList penzienNoSlipItems()
{
    return inOrder({
        text(80, 0, "Seismic PGV"),
        pair(330, 0, entry("v_pg"), unitMarker("velocity")),
        text(80, 39, "Free Field Strain"),
        formula(330, 39, Formulas::gamma_ff),
        formula(530, 39, entry("gamma_ff")),
        formula(330, 78, Formulas::beta),
        formula(530, 78, entry("beta")),
        text(80, 117, "Dynamic Rock/Soil Modulus"),
        formula(330, 117, Formulas::E_sd),
        pair(530, 117, entry("E_sd"), unitMarker("stress")),
        text(80, 156, "Rock/Soil Shear Modulus"),
        formula(330, 156, Formulas::G_sd),
        pair(530, 156, entry("G_sd"), unitMarker("stress")),
        heading(60, 195, "Penzien Formulation"),
        boldText(80, 244, "No Slip Condition"),
        formula(80, 309, Formulas::alpha_nsd),
        formula(380, 309, entry("alpha_nsd")),
        formula(80, 374, Formulas::delta_pns_theta),
        formula(380, 374, Formulas::Fact),
        formula(580, 374, entry("Fact")),
        formula(80, 439, Formulas::delta_slns_max),
        formula(380, 439, entry("delta_slns_max")),
        formula(80, 504, Formulas::P_pns_theta),
        formula(400, 504, Formulas::P_pns_max),
        pair(80, 569, entry("P_pns_max"), unitMarker("forcePerLength")),
        formula(80, 634, Formulas::M_pns_theta),
        formula(400, 634, Formulas::M_pns_max),
        pair(80, 699, entry("M_pns_max"), unitMarker("momentPerLength")),
        formula(80, 764, Formulas::V_pns_theta),
        formula(400, 764, Formulas::V_pns_max),
        pair(80, 829, entry("V_pns_max"), unitMarker("forcePerLength")),
    });
}

// The Wang heading and the compressibility ratio belong to this section, although the rest of that
// formulation is in the next one. The heading stands 75 below the last shear value, 650 + 75 =
// 725, instead of the usual 65. The end is 774 + 65 = 839.
ExpectedList penzienFullSlipItems()
{
    return inOrder({
        boldText(80, 0, "Full Slip Condition"),
        formula(80, 65, Formulas::alpha_fsd),
        formula(380, 65, entry("alpha_fsd")),
        formula(80, 130, Formulas::beta_pfs),
        formula(380, 130, entry("beta_pfs")),
        formula(80, 195, Formulas::delta_pfs_theta),
        formula(80, 260, Formulas::delta_slfs_max),
        formula(380, 260, entry("delta_slfs_max")),
        formula(80, 325, Formulas::P_pfs_theta),
        formula(400, 325, Formulas::P_pfs_max),
        pair(80, 390, entry("P_pfs_max"), unitMarker("forcePerLength")),
        formula(80, 455, Formulas::M_pfs_theta),
        formula(400, 455, Formulas::M_pfs_max),
        pair(80, 520, entry("M_pfs_max"), unitMarker("momentPerLength")),
        formula(80, 585, Formulas::V_pfs_theta),
        formula(400, 585, Formulas::V_pfs_max),
        pair(80, 650, entry("V_pfs_max"), unitMarker("forcePerLength")),
        heading(60, 725, "Wang Formulation"),
        text(80, 774, "Compressibility Ratio"),
        formula(350, 774, Formulas::C_w),
        formula(550, 774, entry("C_w")),
    });
}

// Opens with the flexibility ratio and no heading, because the heading was drawn by the section
// before. Rows are 65 apart throughout, and the end is 650 + 65 = 715.
ExpectedList wangItems()
{
    return inOrder({
        text(80, 0, "Flexibility Ratio"),
        formula(350, 0, Formulas::F_w),
        formula(550, 0, entry("F_w")),
        boldText(80, 65, "Full Slip Condition"),
        formula(80, 130, Formulas::K_1),
        formula(580, 130, entry("K_1")),
        formula(80, 195, Formulas::K_2),
        formula(580, 195, entry("K_2")),
        formula(80, 260, Formulas::delta_s1wfs),
        pair(380, 260, entry("delta_s1wfs"), unitMarker("length")),
        formula(80, 325, Formulas::P_wfsmax),
        pair(380, 325, entry("P_wfsmax"), unitMarker("forcePerLength")),
        formula(80, 390, Formulas::M_wfsmax),
        pair(380, 390, entry("M_wfsmax"), unitMarker("momentPerLength")),
        boldText(80, 455, "No Slip Condition"),
        formula(80, 520, Formulas::delta_s1w),
        pair(380, 520, entry("delta_s1w"), unitMarker("length")),
        formula(80, 585, Formulas::P_wnsmax),
        pair(380, 585, entry("P_wnsmax"), unitMarker("forcePerLength")),
        formula(80, 650, Formulas::M_wnsmax),
        pair(380, 650, entry("M_wnsmax"), unitMarker("momentPerLength")),
    });
}

// The coefficient rows from a_1p to b_2p show formulas only, so just the last three rows take
// values from the table. This section leaves y on its last row, at 569, and not below it as the
// other four do. Anything drawn after it would have to add its own distance.
ExpectedList peckItems()
{
    return inOrder({
        heading(60, 0, "Peck et al. Formulas"),
        boldText(80, 49, "Full Slip Condition"),
        formula(80, 114, Formulas::a_1p),
        formula(80, 179, Formulas::a_2p),
        formula(80, 244, Formulas::a_3p),
        formula(80, 309, Formulas::b_1p),
        formula(80, 374, Formulas::b_2p),
        formula(80, 439, Formulas::T_pfsmax),
        pair(380, 439, entry("T_pfsmax"), unitMarker("forcePerLength")),
        formula(80, 504, Formulas::M_pfsmax),
        pair(380, 504, entry("M_pfsmax"), unitMarker("momentPerLength")),
        formula(80, 569, Formulas::delta_pfsmax),
        pair(380, 569, entry("delta_pfsmax"), unitMarker("length")),
    });
}

// Sections count from 1 here as in runSection() and drawSection(). A number outside 1 to 5 gives
// an empty list.
ExpectedList itemsOf(int section)
{
    switch (section) {
    case 1:
        return introItems();
    case 2:
        return penzienNoSlipItems();
    case 3:
        return penzienFullSlipItems();
    case 4:
        return wangItems();
    case 5:
        return peckItems();
    }
    return {};
}

// Gathers the rows of the whole report, so that markers are set up once for all sections, and so
// that everyValueIsInTheBuiltTable() can ask for the keys of all of them.
ExpectedList allItems()
{
    ExpectedList all;
    for (int section = 1; section <= 5; ++section)
        all << itemsOf(section);
    return all;
}

// The order is part of the contract: the label lists in unitLabelsFollowTheUnitSystem_data() are
// matched to these names by index. A name added or moved here needs the same change in both lists.
const QStringList unitNames = {"length",  "velocity",       "stress",         "mass",
                               "inertia", "forcePerLength", "momentPerLength"};

// A document whose table and unit labels are markers, so every value and unit label on the
// page tells which key or label it came from.
struct MarkedDocument
{
    // The body needs both members finished. The model is built first because it is declared first,
    // not because of anything written in this initializer list.
    MarkedDocument() : document(&model) { useMarkers(&model, &document, allItems()); }

    TunnelModel model;
    ReportDocument document;
};

// The text, or else the formula, drawn as text; nullptr if there is neither.
const RecordedItem *findItem(const QVector<RecordedItem> &items, const QString &text)
{
    // Looking in both kinds lets one data table mix plain rows with formula rows such as
    // Formulas::delta_pfsmax, without a column for the kind.
    const RecordedItem *item = findText(items, text);
    return item ? item : findFormula(items, text);
}

// The five sections chained on one page from y 30, as the screen page is, with the position
// each leaves.
QVector<RecordedItem> chainedSections(ReportDocument &document, QVector<int> *ends)
{
    // Each call reads its start from running and writes back its end, so the sections must be
    // drawn in the order 1 to 5. The ends are appended, so the caller has to pass an empty vector
    // for its indexes to match the sections.
    ReportPage page;
    int running = 30;
    for (int section = 1; section <= 5; ++section) {
        drawSection(document, Ovaling, section, &page, &running);
        ends->append(running);
    }
    return recordPage(page);
}

} // namespace

// Has no members to share between tests. Each test builds its own model and document, so clearing
// a table or changing the unit system cannot reach another row.
class TestOvalingSections : public QObject
{
    Q_OBJECT

private slots:
    void drawsEveryRowInOrder_data();
    void drawsEveryRowInOrder();
    void screenPageChainsTheSections_data();
    void screenPageChainsTheSections();
    void printedSectionsStandAtTheirDefaults_data();
    void printedSectionsStandAtTheirDefaults();
    void startsAtTheGivenOrTheDefaultPosition_data();
    void startsAtTheGivenOrTheDefaultPosition();
    void unitLabelsFollowTheUnitSystem_data();
    void unitLabelsFollowTheUnitSystem();
    void everyValueIsInTheBuiltTable();
    void leavesThePainterAsItFoundIt_data();
    void leavesThePainterAsItFoundIt();
};

// The first five rows use the starts of the screen page, each being the end of the section before:
// 30, 890, 1784, 2623 and 3338. The last five pass 0, so the sections fall back to their printed
// starts, and draw with no table at all.
void TestOvalingSections::drawsEveryRowInOrder_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("emptyTable");

    QTest::newRow("the introduction draws its rows in order from the screen start")
        << 1 << 30 << false;
    QTest::newRow("the Penzien no-slip section draws its rows in order") << 2 << 890 << false;
    QTest::newRow("the Penzien full-slip section draws its rows in order") << 3 << 1784 << false;
    QTest::newRow("the Wang section draws its rows in order") << 4 << 2623 << false;
    QTest::newRow("the Peck section draws its rows in order") << 5 << 3338 << false;
    QTest::newRow("the printed introduction without a table shows ??? beside each unit")
        << 1 << 0 << true;
    QTest::newRow("the printed Penzien no-slip section without a table shows ???")
        << 2 << 0 << true;
    QTest::newRow("the printed Penzien full-slip section without a table shows ???")
        << 3 << 0 << true;
    QTest::newRow("the printed Wang section without a table shows ???") << 4 << 0 << true;
    QTest::newRow("the printed Peck section without a table shows ???") << 5 << 0 << true;
}

void TestOvalingSections::drawsEveryRowInOrder()
{
    QFETCH(int, section);
    QFETCH(int, start);
    QFETCH(bool, emptyTable);

    MarkedDocument marked;
    if (emptyTable)
        marked.document.equations.clear();
    const QVector<RecordedItem> items = runSection(marked.document, Ovaling, section, start);

    // The start the section should have used: a positive one as given, otherwise 95 for sections 1
    // and 2 and 115 for the rest. Section 4 with 2623 stays at 2623, and with 0 it is expected at
    // 115.
    const int s = start > 0 ? start : (section <= 2 ? 95 : 115);
    const ExpectedList expected = itemsOf(section);
    verifyItems(items, emptyTable ? withoutTable(expected) : expected, s, anyItem);
}

// Each y is the section's start on the screen page plus the row's offset. The Wang heading is at
// 1784 + 725 = 2509 and the diameter row at 30 + 342 + 59 = 431.
void TestOvalingSections::screenPageChainsTheSections_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");

    QTest::newRow("the title stands on the first line of the page")
        << "Closed Form Elastic Solutions" << 230 << 30;
    QTest::newRow("the paragraph begins 40 below the title")
        << "The tunnel final lining ovaling or racking behavior will be evaluated using closed "
           "form solutions as "
        << 60 << 70;
    QTest::newRow("the paragraph ends on its third line")
        << "Penzien (1998) based on the early work of Peck." << 60 << 118;
    QTest::newRow("the lining heading sits 10 below the figure")
        << "Tunnel Lining Parameters" << 60 << 382;
    QTest::newRow("the diameter row follows the lining heading")
        << "Ave. Excavation Diameter" << 80 << 431;
    QTest::newRow("the seismic input heading closes the introduction")
        << "Seismic Input Parameters" << 60 << 802;
    QTest::newRow("the S-wave velocity row is the last of the introduction")
        << "Rock/Soil S-wave Velocity" << 80 << 851;
    QTest::newRow("the Penzien no-slip section starts where the introduction ended")
        << "Seismic PGV" << 80 << 890;
    QTest::newRow("the Penzien full-slip section starts where the no-slip section ended")
        << "Full Slip Condition" << 80 << 1784;
    QTest::newRow("the Wang heading stands inside the full-slip section")
        << "Wang Formulation" << 60 << 2509;
    QTest::newRow("the Wang section starts where the full-slip section ended")
        << "Flexibility Ratio" << 80 << 2623;
    QTest::newRow("the Peck section starts where the Wang section ended")
        << "Peck et al. Formulas" << 60 << 3338;
    QTest::newRow("the last row of the page stands inside the 4100-pixel page")
        << Formulas::delta_pfsmax << 80 << 3907;
}

void TestOvalingSections::screenPageChainsTheSections()
{
    QFETCH(QString, text);
    QFETCH(int, x);
    QFETCH(int, y);

    MarkedDocument marked;
    QVector<int> ends;
    const QVector<RecordedItem> items = chainedSections(marked.document, &ends);

    // The differences are the section heights 860, 894, 839, 715 and 569. Comparing all the ends
    // at once shows which section changed its height, whereas a single row further down would only
    // show that something above it had.
    QCOMPARE(ends, QVector<int>({890, 1784, 2623, 3338, 3907}));
    const QVector<RecordedItem> images = ofKind(items, RecordedItem::Image);
    QCOMPARE(images.size(), 1);
    // One figure on the whole page, 112 below the start of the introduction: 30 + 112 = 142.
    QCOMPARE(images.first().rect, QRectF(60, 142, 226, 230));

    const RecordedItem *item = findItem(items, text);
    // A failed check leaves the test function at once, so the pointer is not used below when the
    // row was not drawn.
    QVERIFY2(item, qPrintable("not drawn: " + text));
    QCOMPARE(item->pos, QPointF(x, y));
}

// The same rows as on the screen page, but counted from the printed starts: the Wang heading moves
// from 2509 to 115 + 725 = 840. The end column belongs to the section and not to the row, so it
// repeats for rows of the same section.
void TestOvalingSections::printedSectionsStandAtTheirDefaults_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("end");

    QTest::newRow("the printed introduction puts its title at 95")
        << 1 << "Closed Form Elastic Solutions" << 230 << 95 << 955;
    QTest::newRow("the printed introduction puts the diameter row below the figure at 496")
        << 1 << "Ave. Excavation Diameter" << 80 << 496 << 955;
    QTest::newRow("the printed no-slip section starts at 95")
        << 2 << "Seismic PGV" << 80 << 95 << 989;
    QTest::newRow("the printed full-slip section starts at 115")
        << 3 << "Full Slip Condition" << 80 << 115 << 954;
    QTest::newRow("the printed full-slip section puts the Wang heading at 840")
        << 3 << "Wang Formulation" << 60 << 840 << 954;
    QTest::newRow("the printed Wang section starts at 115")
        << 4 << "Flexibility Ratio" << 80 << 115 << 830;
    QTest::newRow("the printed Peck section starts at 115")
        << 5 << "Peck et al. Formulas" << 60 << 115 << 684;
    QTest::newRow("the printed Peck section ends on its last row at 684")
        << 5 << Formulas::delta_pfsmax << 80 << 684 << 684;
}

void TestOvalingSections::printedSectionsStandAtTheirDefaults()
{
    QFETCH(int, section);
    QFETCH(QString, text);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, end);

    MarkedDocument marked;
    int left = 0;
    const QVector<RecordedItem> items = runSection(marked.document, Ovaling, section, 0, &left);
    QCOMPARE(left, end);

    const RecordedItem *item = findItem(items, text);
    QVERIFY2(item, qPrintable("not drawn: " + text));
    QCOMPARE(item->pos, QPointF(x, y));
}

// 0 and -5 must act alike, and 1 is the smallest start that is taken as given. Where 200 is used,
// it shows that the height is kept for an ordinary start too: 200 + 715 = 915 for the Wang section
// and 200 + 569 = 769 for the Peck section.
void TestOvalingSections::startsAtTheGivenOrTheDefaultPosition_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("given");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");

    QTest::newRow("the introduction given 0 starts at 95") << 1 << 0 << 95 << 955;
    QTest::newRow("the introduction given -5 starts at 95") << 1 << -5 << 95 << 955;
    QTest::newRow("the introduction given 1 starts at 1") << 1 << 1 << 1 << 861;
    QTest::newRow("the no-slip section given 0 starts at 95") << 2 << 0 << 95 << 989;
    QTest::newRow("the no-slip section given -5 starts at 95") << 2 << -5 << 95 << 989;
    QTest::newRow("the no-slip section given 1 starts at 1") << 2 << 1 << 1 << 895;
    QTest::newRow("the full-slip section given 0 starts at 115") << 3 << 0 << 115 << 954;
    QTest::newRow("the full-slip section given -5 starts at 115") << 3 << -5 << 115 << 954;
    QTest::newRow("the full-slip section given 1 starts at 1") << 3 << 1 << 1 << 840;
    QTest::newRow("the Wang section given 0 starts at 115") << 4 << 0 << 115 << 830;
    QTest::newRow("the Wang section given -5 starts at 115") << 4 << -5 << 115 << 830;
    QTest::newRow("the Wang section given 1 starts at 1") << 4 << 1 << 1 << 716;
    QTest::newRow("the Wang section given 200 leaves 915") << 4 << 200 << 200 << 915;
    QTest::newRow("the Peck section given 0 starts at 115") << 5 << 0 << 115 << 684;
    QTest::newRow("the Peck section given -5 starts at 115") << 5 << -5 << 115 << 684;
    QTest::newRow("the Peck section given 1 starts at 1") << 5 << 1 << 1 << 570;
    QTest::newRow("the Peck section given 200 leaves 769") << 5 << 200 << 200 << 769;
}

void TestOvalingSections::startsAtTheGivenOrTheDefaultPosition()
{
    QFETCH(int, section);
    QFETCH(int, given);
    QFETCH(int, start);
    QFETCH(int, end);

    MarkedDocument marked;
    int left = 0;
    const QVector<RecordedItem> items = runSection(marked.document, Ovaling, section, given, &left);
    QCOMPARE(left, end);
    // Every section opens with an item on its own start line.
    QVERIFY(!items.isEmpty());
    // This relies on the first entry of each list above having offset 0. A section that opened
    // with some spacing would fail here even if its end were right.
    QCOMPARE(items.first().pos.y(), qreal(start));
}

void TestOvalingSections::unitLabelsFollowTheUnitSystem_data()
{
    QTest::addColumn<int>("unitSystem");
    QTest::addColumn<QStringList>("labels");

    // In the order of unitNames.
    QTest::newRow("Imperial labels after an Imperial computation")
        << int(Imperial)
        << QStringList{"ft",
                       R"(\dfrac{ft}{sec})",
                       "psf",
                       "slug",
                       R"(ft^{\,4})",
                       R"(\dfrac{lbs}{ft})",
                       R"(\dfrac{lb-ft}{ft})"};
    QTest::newRow("SI labels after an SI computation") << int(SI)
                                                       << QStringList{"m",
                                                                      R"(\dfrac{m}{sec})",
                                                                      "pa",
                                                                      R"(\dfrac{kg}{m^{\,3}})",
                                                                      R"(m^{\,4})",
                                                                      R"(\dfrac{N}{m})",
                                                                      R"(\dfrac{N-m}{m})"};
}

// Uses real labels and values instead of markers. The expected labels are written out in the data
// rows, but the expected values are read from the document's own table, so the test shows that the
// right entry stands in the right place and not that its number is correct.
void TestOvalingSections::unitLabelsFollowTheUnitSystem()
{
    QFETCH(int, unitSystem);
    QFETCH(QStringList, labels);

    TunnelModel model;
    // The computation comes first, because the equation table is built from the model's results
    // and labels, and the sections then draw what the table holds.
    computeIn(&model, unitSystem);
    ReportDocument document(&model);
    document.buildEquations();

    const auto value = [&document](const QString &key) {
        return document.equations.value(key, QStringLiteral("???"));
    };
    // A name that is not in unitNames gives the index -1, for which value() returns an empty
    // string. Such a label would then not match what was drawn.
    const auto unit = [&labels](const QString &name) {
        return labels.value(unitNames.indexOf(name));
    };
    // Only the unit labels and the values change with the unit system: every position and
    // formula text stays as in the Imperial report.
    for (int section = 1; section <= 5; ++section) {
        verifyItems(runSection(document, Ovaling, section, 0),
                    withMarkersReplaced(itemsOf(section), value, unit), section <= 2 ? 95 : 115,
                    anyItem);
    }
}

void TestOvalingSections::everyValueIsInTheBuiltTable()
{
    TunnelModel model;
    ReportDocument document(&model);
    document.buildEquations();

    QVector<int> ends;
    const QVector<RecordedItem> items = chainedSections(document, &ends);

    for (const QString &key : entryKeys(allItems()))
        QVERIFY2(document.equations.contains(key), qPrintable(key));
    for (const RecordedItem &formula : ofKind(items, RecordedItem::Formula))
        QVERIFY2(formula.text != QLatin1String("???"), qPrintable(describe(formula)));

    // The Wang no-slip moment repeats the full-slip one, each with the moment label beside it.
    const auto shownAt = [&items](int x, int y) { return formulaTextAt(items, x, y); };
    // Keeps what follows the first " = ", so lines with different symbols on the left can be
    // compared by value: "a = 5" gives "5". A line without that separator gives an empty string,
    // which is why one result is checked for being non-empty before the two are compared.
    const auto number = [](const QString &line) { return line.section(QStringLiteral(" = "), 1); };
    // 2623 is where the Wang section starts on the chained page, and 390 and 650 are the offsets
    // of its two moment rows in wangItems().
    QCOMPARE(shownAt(380, 2623 + 390), document.equations.value("M_wfsmax"));
    QCOMPARE(shownAt(380, 2623 + 650), document.equations.value("M_wnsmax"));
    QVERIFY(!number(shownAt(380, 2623 + 390)).isEmpty());
    QCOMPARE(number(shownAt(380, 2623 + 650)), number(shownAt(380, 2623 + 390)));
    // The label column is 380 + 130 = 510. Both rows are compared with the model's own label, as
    // this document has no markers.
    QCOMPARE(shownAt(510, 2623 + 650), model.momentPerLengthUnit);
    QCOMPARE(shownAt(510, 2623 + 390), model.momentPerLengthUnit);
}

void TestOvalingSections::leavesThePainterAsItFoundIt_data()
{
    QTest::addColumn<int>("section");

    QTest::newRow("the printed introduction restores the painter") << 1;
    QTest::newRow("the printed no-slip section restores the painter") << 2;
    QTest::newRow("the printed full-slip section restores the painter") << 3;
    QTest::newRow("the printed Wang section restores the painter") << 4;
    QTest::newRow("the printed Peck section restores the painter") << 5;
}

// The sections switch fonts for headings and bold lines, and a caller that goes on drawing with
// the same painter depends on getting its own settings back.
void TestOvalingSections::leavesThePainterAsItFoundIt()
{
    QFETCH(int, section);

    MarkedDocument marked;
    RecordingPaintDevice device;
    verifyRestoresPainter(marked.document, Ovaling, section, &device);
}

// Generates a main() for this file alone, so it cannot be linked into one program with another
// test that does the same.
QTEST_MAIN(TestOvalingSections)
#include "tst_ovalingsections.moc"
