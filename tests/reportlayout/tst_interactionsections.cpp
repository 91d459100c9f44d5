/*
 * Checks what the longitudinal report's sections 4 to 6 draw and where. Three lists describe each
 * section relative to its own start, so the same list serves the printed page, the screen page and
 * the page without a table. The table handed to the document is filled with markers made from
 * those same lists, which ties each drawn value to its key. Section 6's four rich-text verdict
 * lines are kept out of the lists; they are gathered from the recorded fragments and compared by
 * wording, weight, colour and position.
 */
#include <QtTest>

#include <algorithm>
#include <limits>
#include <map>

#include "Formulas.h"
#include "PageRecording.h"
#include "RecordingPaintDevice.h"
#include "ReportDocument.h"
#include "ReportPage.h"
#include "SectionExpectations.h"
#include "TunnelModel.h"

namespace {

// Section 4's items. The order of the list matters as much as the positions, because the
// comparison goes through the recorded items in drawing order.
ExpectedList interactionParameterItems()
{
    // The strain headers stand 20 above the table's dy, so with dy 0 they lie above the section's
    // start: at 95 when the section starts at 115. A pair puts its unit 130 to the right of the
    // value, so the one at 555 has its label at 685.
    return inOrder({
        zeroStrainTable(0, {Formulas::eps_bp_column, Formulas::eps_bs_column,
                            Formulas::eps_bt_column, Formulas::eps_lbt_column}),
        formula(80, 354, entry(QStringLiteral("max_eps_lbt_phi"))),
        text(60, 403,
             QStringLiteral("This free field strain is the upper bound that would generally be "
                            "valid for tunnels in rock. In soil")),
        text(60, 427,
             QStringLiteral("or soft rock the soil-structure interaction approach would yield "
                            "more realistic results")),
        heading(60, 461,
                QStringLiteral(
                    "Longitudinal Strains using the Ground-Structure Interaction Procedure")),
        text(80, 510, QStringLiteral("Estimate the shear modulus of soil")),
        formula(355, 510, Formulas::G_ss),
        pair(555, 510, entry(QStringLiteral("G_ss")), unitMarker("stress")),
        formula(80, 549, Formulas::G_s),
        pair(355, 549, entry(QStringLiteral("G_s")), unitMarker("stress")),
        text(80, 588, QStringLiteral("Factor C (per St John and Zarah)")),
        formula(355, 588, Formulas::C_cc),
        formula(555, 588, entry(QStringLiteral("C_cc"))),
        text(80, 646, QStringLiteral("Estimate the wavelength:")),
        formula(355, 646, Formulas::L_s),
        pair(555, 646, entry(QStringLiteral("L_s")), unitMarker("length")),
        text(80, 685, QStringLiteral("Derive the equivalent spring coefficients of the soil")),
        formula(80, 724, Formulas::K_a),
        formula(355, 724, entry(QStringLiteral("K_a"))),
        pair(555, 724, Formulas::K_t, unitMarker("stress")),
    });
}

// Section 5's items. A value given as a lone formula instead of a pair has no unit label beside
// it; a label drawn there would be one item too many and fail the comparison.
ExpectedList interactionStrainItems()
{
    // Running text is set 24 apart, as in 0, 24, 48, 72 and 96, while successive formula rows are
    // 39 apart, as in 132, 171, 210 and 249. Larger steps such as 249 to 307 are part of the
    // checked layout too.
    return inOrder({
        text(60, 0, QStringLiteral("Calculate the wave displacement amplitude A")),
        text(60, 24,
             QStringLiteral("Assuming a sinusoidal wave with a displacement amplitude A and a "
                            "wavelength L (Wang 1993),")),
        text(60, 48, QStringLiteral("we can obtain:")),
        text(60, 72,
             QStringLiteral("For free field axial strain the wave amplitude can be estimated "
                            "with an angle of incidence")),
        text(60, 96, QStringLiteral("of 40 degrees as")),
        formula(80, 132, Formulas::theta_s),
        formula(80, 171, Formulas::A_a),
        pair(355, 171, entry(QStringLiteral("A_a")), unitMarker("length")),
        text(80, 210,
             QStringLiteral(
                 "For free field bending curvature the wave amplitude can be estimated as")),
        formula(80, 249, Formulas::A_b),
        pair(355, 249, entry(QStringLiteral("A_b")), unitMarker("length")),
        text(80, 307,
             QStringLiteral("Calculate the maximum axial strain and the corresponding axial "
                            "force of the lining:")),
        formula(80, 365, Formulas::eps_amax),
        formula(355, 365, entry(QStringLiteral("eps_amax"))),
        text(60, 433,
             QStringLiteral("The force in the lining is limited by the maximum frictional "
                            "stress that can be developed")),
        text(60, 457,
             QStringLiteral("between the lining and the surrounding ground. The maximum force "
                            "can be estimated by:")),
        formula(80, 493, Formulas::Q_max),
        pair(355, 493, entry(QStringLiteral("Q_max")), unitMarker("force")),
        text(80, 532, QStringLiteral("Shear stress with ground")),
        formula(355, 532, Formulas::f_g),
        pair(555, 532, entry(QStringLiteral("f_g")), unitMarker("forcePerLength")),
        text(80, 571,
             QStringLiteral("Calculate the maximum bending strain and the corresponding bending "
                            "moment of the lining:")),
        formula(80, 629, Formulas::eps_bmax),
        formula(355, 629, entry(QStringLiteral("eps_bmax"))),
        formula(80, 717, Formulas::M_max),
        formula(355, 717, entry(QStringLiteral("M_max"))),
        text(80, 756,
             QStringLiteral(
                 "Compare the combined axial and bending compression strains to the allowable:")),
        formula(80, 795, Formulas::eps_comb),
        formula(355, 795, entry(QStringLiteral("eps_comb"))),
    });
}

// Section 6 without its four verdict lines, which are checked on their own; both tests pass.
ExpectedList verdictItems()
{
    // The gap between the rows at 0 and 159 is where the verdict lines stand. The two "Below"
    // formulas hold only while both strains are under the allowable one, which the values set in
    // init ensure.
    return inOrder({
        formula(80, 0, Formulas::freeFieldBelow),
        formula(355, 0, Formulas::combinedBelow),
        formula(555, 0, entry(QStringLiteral("eps_allow"))),
        text(80, 159, QStringLiteral("Axial stress: concrete")),
        formula(355, 159, Formulas::f_ac),
        pair(555, 159, entry(QStringLiteral("f_ac")), unitMarker("stress")),
        text(80, 198, QStringLiteral("Axial stress: steel")),
        formula(355, 198, Formulas::f_as),
        pair(555, 198, entry(QStringLiteral("f_as")), unitMarker("stress")),
        text(80, 237, QStringLiteral("Bending Stress")),
        formula(355, 237, Formulas::f_b),
        pair(555, 237, entry(QStringLiteral("f_b")), unitMarker("stress")),
        text(80, 276, QStringLiteral("Max Concrete compr. stress")),
        formula(355, 276, Formulas::f_cc),
        pair(555, 276, entry(QStringLiteral("f_cc")), unitMarker("stress")),
        text(80, 315, QStringLiteral("Max steel tens. stress")),
        formula(355, 315, Formulas::f_st),
        pair(555, 315, entry(QStringLiteral("f_st")), unitMarker("stress")),
    });
}

// Maps a section number, the same one runSection takes, to its list. A number other than 4, 5 or 6
// gives an empty list, against which any text or formula drawn would count as unexpected.
ExpectedList expectedItems(int section)
{
    switch (section) {
    case 4:
        return interactionParameterItems();
    case 5:
        return interactionStrainItems();
    case 6:
        return verdictItems();
    }
    return {};
}

// The three lists joined, so that one call of useMarkers fills a table that serves whichever
// section a test runs.
ExpectedList allItems()
{
    return expectedItems(4) + expectedItems(5) + expectedItems(6);
}

// The verdict lines of section 6 are rich text, laid out from their top edge: their fragments
// lie strictly below the line's top and above the next line's.
bool inVerdictLines(const RecordedItem &item, int start)
{
    // The first line's top is 39 below the section's start and the four lines are 24 high each.
    // From a start of 115 the band is 154 to 250, both ends excluded, so the stress row at 115 +
    // 159 = 274 stays outside it.
    return item.kind == RecordedItem::Text && item.pos.y() > start + 39 &&
           item.pos.y() < start + 39 + 4 * 24;
}

// Section 6's verdict lines are checked on their own, so its layout leaves them out.
ItemFilter drawnBySection(int section, int start)
{
    // The section number has to be tested as well as the position: section 5 has ordinary text at
    // 48, 72 and 96, inside the same band, which would otherwise go unchecked. The two values are
    // captured by copy because the filter is used after this function has returned.
    return [section, start](const RecordedItem &item) {
        return isTextOrFormula(item) && !(section == 6 && inVerdictLines(item, start));
    };
}

// The fragments of one rich-text line, left to right.
struct RichLine
{
    // The text of all fragments joined, so the wording can be compared however the line was split
    // up for drawing.
    QString plain;
    // The bold fragments alone, joined in the same order; empty for a line without bold text.
    QString boldPart;
    QVector<RecordedItem> fragments;
};

// Groups the fragments in the verdict band by baseline and returns one line per group, from top to
// bottom. Items outside the band are ignored, so the whole recorded section can be passed in.
QVector<RichLine> richLines(const QVector<RecordedItem> &items, int start)
{
    // The map's ascending keys put the lines in page order. Keys are compared exactly, so a
    // fragment even slightly off its line's baseline forms a line of its own, and the callers'
    // check for four lines then fails.
    std::map<double, QVector<RecordedItem>> byBaseline;
    for (const RecordedItem &item : items) {
        if (inVerdictLines(item, start))
            byBaseline[item.pos.y()].append(item);
    }
    QVector<RichLine> lines;
    for (auto &entry : byBaseline) {
        QVector<RecordedItem> &fragments = entry.second;
        // Fragments need not be recorded in reading order, so they are sorted by x before their
        // texts are joined. The sort also makes fragments.first() the left end of the line, which
        // the check of the left margin relies on.
        std::sort(
            fragments.begin(), fragments.end(),
            [](const RecordedItem &a, const RecordedItem &b) { return a.pos.x() < b.pos.x(); });
        RichLine line;
        line.fragments = fragments;
        for (const RecordedItem &fragment : fragments) {
            line.plain += fragment.text;
            if (fragment.font.bold())
                line.boldPart += fragment.text;
        }
        lines.append(line);
    }
    return lines;
}

} // namespace

// Each test runs a section through the shared helpers on a model and document that init has set up
// anew.
class TestInteractionSections : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and again for every data row, so a row that
    // clears the table or changes a strain has no effect on the next one.
    void init();

    void sectionLayout_data();
    void sectionLayout();
    void sectionsFollowOnScreenPage();
    void sectionRestoresPainter_data();
    void sectionRestoresPainter();
    void missingEntryShowsPlaceholder_data();
    void missingEntryShowsPlaceholder();

    void verdicts_data();
    void verdicts();
    void verdictLinesStandFromTheirTop();

private:
    // The document is given this object's address. Declared first, the model is destroyed after
    // the document, and init assigns to it in place so the address stays the same.
    TunnelModel model;
    QScopedPointer<ReportDocument> doc;
};

void TestInteractionSections::init()
{
    // The model is reset before the new document is made from it, and the markers come last
    // because they go into both. The free-field maximum of 0.000785 and the combined strain of
    // 0.0000973 are both below the allowable 0.003, so the default state passes both tests.
    model = TunnelModel();
    doc.reset(new ReportDocument(&model));
    zeroStrains(&model);
    model.eps_allow = 0.003;
    model.max_eps_lbt_phi = 0.000785;
    model.eps_comb = 0.0000973;
    useMarkers(&model, doc.data(), allItems());
}

// startIn is handed to the section, start is where it must then begin and end is the position it
// must leave. Sections 4 and 5 end 39 below their last row: 724 + 39 = 763, so 115 leads to 878,
// and 795 + 39 = 834, so 95 leads to 929. Section 6 ends on its last row, 115 + 315 = 430.
void TestInteractionSections::sectionLayout_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("startIn");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");

    QTest::newRow("section 4 on its printed page starts at 115 and ends at 878")
        << 4 << 0 << 115 << 878;
    // The screen rows form a chain in which each end is the next start: 2538, 3301, 4135 and
    // finally 4450. A change in one section's height therefore moves the rows of the sections
    // after it.
    QTest::newRow("section 4 on the screen page follows section 3") << 4 << 2538 << 2538 << 3301;
    // The smallest positive start shows that only zero and negative values are replaced by the
    // default.
    QTest::newRow("section 4 given a start of 1 uses it unchanged") << 4 << 1 << 1 << 764;
    QTest::newRow("section 5 on its printed page starts at 95 and ends at 929")
        << 5 << 0 << 95 << 929;
    QTest::newRow("section 5 on the screen page follows section 4") << 5 << 3301 << 3301 << 4135;
    QTest::newRow("section 5 given a negative start takes its default") << 5 << -5 << 95 << 929;
    QTest::newRow("section 6 on its printed page starts at 115 and ends on its last row at 430")
        << 6 << 0 << 115 << 430;
    QTest::newRow("section 6 on the screen page follows section 5") << 6 << 4135 << 4135 << 4450;
    QTest::newRow("section 6 given a start of 1 uses it unchanged") << 6 << 1 << 1 << 316;
}

void TestInteractionSections::sectionLayout()
{
    QFETCH(int, section);
    QFETCH(int, startIn);
    QFETCH(int, start);
    QFETCH(int, end);

    int left = 0;
    const QVector<RecordedItem> items = runSection(*doc, Longitudinal, section, startIn, &left);
    QCOMPARE(left, end);
    verifyItems(items, expectedItems(section), start, drawnBySection(section, start));
    if (section == 4) {
        // The bending table's rules run from the section's start down 300 pixels.
        double top = std::numeric_limits<double>::max();
        // lowest() is the most negative double, whereas min() would be the smallest positive one.
        // Both ends of every rule are looked at, so the direction in which a rule was drawn does
        // not matter.
        double bottom = std::numeric_limits<double>::lowest();
        const QVector<RecordedItem> rules = ofKind(items, RecordedItem::Line);
        for (const RecordedItem &rule : rules) {
            top = std::min({top, rule.line.y1(), rule.line.y2()});
            bottom = std::max({bottom, rule.line.y1(), rule.line.y2()});
        }
        QCOMPARE(rules.size(), 65);
        QCOMPARE(top, double(start));
        QCOMPARE(bottom, double(start + 300));
    } else {
        QVERIFY(ofKind(items, RecordedItem::Line).isEmpty());
    }
}

// Draws all six sections on one page with a single y running through them, so the calls must stay
// in report order. This confirms that the screen starts used in the layout rows are what the
// preceding sections really leave.
void TestInteractionSections::sectionsFollowOnScreenPage()
{
    ReportPage page(4700);
    int y = 30;
    doc->drawLongitudinalIntro(&page, &y);
    doc->drawLongitudinalSeismicInput(&page, &y);
    const int sectionThree = y;
    doc->drawLongitudinalStrainFormulas(&page, &y);
    const int sectionFour = y;
    QCOMPARE(sectionFour, 2538);
    // The page accumulates items, so the count taken before a section marks where its own items
    // begin and mid() cuts off the earlier ones.
    const int beforeFour = recordPage(page).size();
    doc->drawInteractionParameters(&page, &y);
    // The bending table's headers stand 50 below section 3's last formula row.
    QCOMPARE(findFormula(recordPage(page).mid(beforeFour), Formulas::eps_bp_column)->pos.y(),
             double(sectionThree + 752 + 50));
    doc->drawInteractionStrains(&page, &y);
    const int beforeSix = recordPage(page).size();
    doc->drawLongitudinalVerdicts(&page, &y);
    const QVector<RecordedItem> sectionSix = recordPage(page).mid(beforeSix);

    QCOMPARE(y, 4450);
    // Section 6 ends on its last row, so this label shares the final y: 4700 - 250 = 4450.
    QCOMPARE(findText(sectionSix, QStringLiteral("Max steel tens. stress"))->pos,
             QPointF(80, 4700 - 250));
}

void TestInteractionSections::sectionRestoresPainter_data()
{
    QTest::addColumn<int>("section");
    QTest::newRow("printed section 4 leaves the caller's font and pen") << 4;
    QTest::newRow("printed section 5 leaves the caller's font and pen") << 5;
    QTest::newRow("printed section 6 leaves the caller's font and pen") << 6;
}

void TestInteractionSections::sectionRestoresPainter()
{
    QFETCH(int, section);

    RecordingPaintDevice device;
    // Covers both ways of printing the section: painted by the document and painted from its
    // layout.
    verifyRestoresPainter(*doc, Longitudinal, section, &device);
}

void TestInteractionSections::missingEntryShowsPlaceholder_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("start");
    QTest::newRow("section 4 without a table shows ??? beside its unit labels") << 4 << 115;
    QTest::newRow("section 5 without a table shows ??? beside its unit labels") << 5 << 95;
    QTest::newRow("section 6 without a table shows ??? beside the stress labels") << 6 << 115;
}

// Without a table every entry reads "???", while texts, formulas and the unit labels beside the
// entries stay where they are.
void TestInteractionSections::missingEntryShowsPlaceholder()
{
    QFETCH(int, section);
    QFETCH(int, start);

    // Only the table is emptied. Unit labels come from the model, so their markers must still
    // appear beside the placeholders.
    doc->equations.clear();
    verifyItems(runSection(*doc, Longitudinal, section, 0), withoutTable(expectedItems(section)),
                start, drawnBySection(section, start));
}

// With computed set, the strains come from the default inputs and the two zero strain columns are
// not used. The other rows set the strains directly to reach the limits: a strain passes only when
// strictly below the allowable one, so equality fails, and so does NaN, for which every ordering
// comparison is false.
void TestInteractionSections::verdicts_data()
{
    QTest::addColumn<bool>("computed");
    QTest::addColumn<double>("allowable");
    QTest::addColumn<double>("freeField");
    QTest::addColumn<double>("combined");
    QTest::addColumn<bool>("freeFieldOk");
    QTest::addColumn<bool>("interactionOk");

    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("the default inputs pass both tests")
        << true << 0.003 << 0.0 << 0.0 << true << true;
    QTest::newRow("an allowable strain of 0.0005 fails only the free-field test")
        << true << 0.0005 << 0.0 << 0.0 << false << true;
    QTest::newRow("an allowable strain equal to the combined strain fails that test")
        << false << 0.0001 << 0.00005 << 0.0001 << true << false;
    QTest::newRow("an allowable strain equal to the free-field maximum fails that test")
        << false << 0.000785 << 0.000785 << 0.0000973 << false << true;
    QTest::newRow("strains above the allowable one fail both tests")
        << false << 0.00001 << 0.000785 << 0.0000973 << false << false;
    QTest::newRow("a combined strain that is not a number fails the interaction test")
        << false << 0.003 << 0.000785 << nan << true << false;
    QTest::newRow("an allowable strain that is not a number fails both tests")
        << false << nan << 0.000785 << 0.0000973 << false << false;
    QTest::newRow("a free-field maximum that is infinite fails the free-field test")
        << false << 0.003 << std::numeric_limits<double>::infinity() << 0.0000973 << false << true;
}

void TestInteractionSections::verdicts()
{
    QFETCH(bool, computed);
    QFETCH(double, allowable);
    QFETCH(double, freeField);
    QFETCH(double, combined);
    QFETCH(bool, freeFieldOk);
    QFETCH(bool, interactionOk);

    if (computed) {
        model.setDefaults();
        model.computeLongitudinal();
        // Set again after the computation, so that table and labels hold markers whatever the new
        // inputs left in them.
        useMarkers(&model, doc.data(), allItems());
    } else {
        model.max_eps_lbt_phi = freeField;
        model.eps_comb = combined;
    }
    // Must follow setDefaults, so that the row's allowable strain is the one in force when the
    // section is drawn.
    model.eps_allow = allowable;

    const QVector<RecordedItem> items = runSection(*doc, Longitudinal, 6, 0);

    // A start of 0 puts section 6 at 115, and its first row has offset 0, so both comparison
    // formulas are found at y 115.
    QCOMPARE(formulaTextAt(items, 80, 115),
             freeFieldOk ? Formulas::freeFieldBelow : Formulas::freeFieldAbove);
    QCOMPARE(formulaTextAt(items, 355, 115),
             interactionOk ? Formulas::combinedBelow : Formulas::combinedAbove);

    const QString freeFieldWord = freeFieldOk ? QStringLiteral("OK") : QStringLiteral("Not OK");
    const QString interactionWord = interactionOk ? QStringLiteral("OK") : QStringLiteral("Not OK");
    const QStringList expectedLines = {
        QStringLiteral("The strain value calculated from free-field approach is %1 than the "
                       "allowable concrete strain,")
            .arg(freeFieldOk ? QStringLiteral("smaller") : QStringLiteral("greater")),
        QStringLiteral("so %1.").arg(freeFieldWord),
        QStringLiteral("The strain value calculated from ground-structure intraction procedure "
                       "is %1 than the allowable concrete")
            .arg(interactionOk ? QStringLiteral("smaller") : QStringLiteral("greater")),
        QStringLiteral("strain, so %1.").arg(interactionWord)};
    const QVector<RichLine> lines = richLines(items, 115);
    // A failed QCOMPARE returns from the test, so the fixed indices below are reached only when
    // all four lines exist.
    QCOMPARE(lines.size(), 4);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(lines[i].plain, expectedLines[i]);

    // Only the verdict word is bold, and it alone is coloured: blue for OK, red for Not OK.
    const bool ok[] = {freeFieldOk, interactionOk};
    // Each verdict sentence takes two lines: 0 and 1 for the free-field test, 2 and 3 for the
    // interaction test. The first of each pair must be entirely black without bold text; the
    // second closes with the verdict word.
    for (int sentence = 0; sentence < 2; ++sentence) {
        QCOMPARE(lines[2 * sentence].boldPart, QString());
        const RichLine &closing = lines[2 * sentence + 1];
        QCOMPARE(closing.boldPart, ok[sentence] ? QStringLiteral("OK") : QStringLiteral("Not OK"));
        const QColor verdictColour = ok[sentence] ? QColor(Qt::blue) : QColor(Qt::red);
        for (const RecordedItem &fragment : closing.fragments) {
            QCOMPARE(fragment.font.pointSize(), 11);
            QCOMPARE(fragment.color, fragment.font.bold() ? verdictColour : QColor(Qt::black));
        }
        for (const RecordedItem &fragment : lines[2 * sentence].fragments)
            QCOMPARE(fragment.color, QColor(Qt::black));
    }
}

void TestInteractionSections::verdictLinesStandFromTheirTop()
{
    const QVector<RecordedItem> items = runSection(*doc, Longitudinal, 6, 0);

    // Printed alone the first line's top edge is at 154; each line's baseline then lies
    // below its top and above the next line's top.
    const QVector<RichLine> lines = richLines(items, 115);
    QCOMPARE(lines.size(), 4);
    for (int i = 0; i < 4; ++i) {
        // The tops are 154, 178, 202 and 226. The bounds are strict, so a baseline that falls
        // exactly on a line's edge fails.
        const int top = 154 + 24 * i;
        for (const RecordedItem &fragment : lines[i].fragments) {
            QVERIFY2(fragment.pos.y() > top && fragment.pos.y() < top + 24,
                     qPrintable(describe(fragment)));
        }
        QCOMPARE(lines[i].fragments.first().pos.x(), 60.0);
    }
}

QTEST_MAIN(TestInteractionSections)
#include "tst_interactionsections.moc"
