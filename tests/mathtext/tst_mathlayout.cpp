/*
 * Checks formula layout by measuring the glyph and rule items it produces. A LaTeX text goes
 * through the parser and the layout with one face, and the resulting positions are compared with
 * that face's own metrics and constants, in design units with y upwards and the first baseline at
 * 0. Many tests run once per available math face, with the face's index stored in the data row;
 * others use the one face that is loaded before the first test. The last tests cover a font
 * without math data, no font at all and damaged tables.
 */
#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtTest>

#include "FormulaFixture.h"
#include "MathFace.h"
#include "MathLayout.h"
#include "MathParser.h"
#include "MathText.h"

namespace {

// Collects the vertical reach of several items. The limits start reversed, so the first add
// replaces both: add(700, -10) on a fresh extent gives top 700 and bottom -10. While any is false
// the limits mean nothing.
struct Extent
{
    double top = -1e300;
    double bottom = 1e300;
    bool any = false;
    void add(double t, double b)
    {
        top = std::max(top, t);
        bottom = std::min(bottom, b);
        any = true;
    }
};

// Each call uses a new parser and a new layout, so nothing carries over from one formula to the
// next.
MathLayout laidOut(const QString &latex, const std::shared_ptr<MathFace> &face)
{
    MathParser parser;
    MathLayout layout(face);
    layout.layout(parser.parse(latex));
    return layout;
}

// Ink of one glyph item, y upwards, in design units.
void addInk(Extent &e, MathFace &face, const MathItem &item)
{
    // A rule's y is its lower edge, so its ink reaches from y to y plus height.
    if (item.kind == MathItem::Kind::Rule) {
        e.add(item.y + item.height, item.y);
        return;
    }
    const MathGlyphMetrics m = face.metrics(item.slot, item.glyph);
    // The metrics are those of the unscaled glyph, and depth counts downwards from the baseline. A
    // glyph 700 high at scale 0.7 without stretch, standing at y 300, has its top at 300 + 490 =
    // 790.
    e.add(item.y + m.height * item.scale * item.stretch,
          item.y - m.depth * item.scale * item.stretch);
}

// In nested fractions the widest rule is the outermost bar, since it spans the parts that hold the
// others. The pointer leads into the layout's own items, so the layout must outlive it; it is null
// when there is no rule.
const MathItem *widestRule(const MathLayout &layout)
{
    const MathItem *widest = nullptr;
    for (const MathItem &item : layout.box().items) {
        if (item.kind == MathItem::Kind::Rule && (!widest || item.width > widest->width))
            widest = &item;
    }
    return widest;
}

// The math faces every layout rule is checked with: the one the renderer chose and, where
// installed, TeX Gyre Termes Math and Latin Modern Math, the faces the report's formulas were
// compared in. Latin Modern's constants differ from the Times-like faces'.
QVector<QPair<QString, std::shared_ptr<MathFace>>> mathFaces()
{
    // The list is filled once and kept, so an index stored in a data row still means the same face
    // when the test looks it up.
    static QVector<QPair<QString, std::shared_ptr<MathFace>>> faces;
    if (faces.isEmpty()) {
        const std::shared_ptr<MathFace> chosen = MathFace::preferred();
        faces.append({chosen->familyName(), chosen});
        const QString dir = QStringLiteral("/usr/share/texmf/fonts/opentype/public/");
        for (const QString &file : {dir + QStringLiteral("tex-gyre-math/texgyretermes-math.otf"),
                                    dir + QStringLiteral("lm-math/latinmodern-math.otf")}) {
            // Faces that are not installed are left out, so the number of rows depends on the
            // machine.
            if (!QFile::exists(file))
                continue;
            const std::shared_ptr<MathFace> face =
                MathFace::create(QRawFont(file, 1000), QRawFont());
            // The renderer's choice may be one of these two faces, and adding it again would
            // repeat its rows.
            if (face->familyName() != chosen->familyName())
                faces.append({face->familyName(), face});
        }
    }
    return faces;
}

// One row per face and case, named after both, holding the face's index and the case's text.
void addRowsForEveryFace(const QVector<QPair<QString, QString>> &cases)
{
    const auto faces = mathFaces();
    for (int f = 0; f < faces.size(); ++f) {
        for (const auto &c : cases)
            QTest::newRow(qPrintable(faces[f].first + QLatin1String(", ") + c.first))
                << f << c.second;
    }
}

// The ink of a glyph item between two heights, in design units of the base size, y upwards;
// empty where it has none.
QRectF inkInBand(MathFace &face, const MathItem &item, double bottom, double top)
{
    // QTransform applies the later call first, so a point is scaled and then moved. The font is
    // drawn at one pixel per design unit with y downwards, hence the minus sign. With scale and
    // stretch 1 and the item at (600, -200), the glyph point (100, -500) lands at (700, 300).
    QTransform toLayout;
    toLayout.translate(item.x, item.y);
    toLayout.scale(item.scale, -item.scale * item.stretch);
    const QPainterPath glyph =
        toLayout.map(face.drawingFont(item.slot, face.unitsPerEm()).pathForGlyph(item.glyph));
    QPainterPath band;
    // The band is far wider than any formula here, so it cuts the glyph by height only.
    band.addRect(QRectF(-1e6, bottom, 2e6, top - bottom));
    return glyph.intersected(band).boundingRect();
}

// Gives a font without a MATH table, or null when the regular file is not installed, which the
// test that uses it turns into a skip.
std::shared_ptr<MathFace> plainSerifFace()
{
    const QString dir = QStringLiteral("/usr/share/fonts/truetype/liberation/");
    if (!QFile::exists(dir + QStringLiteral("LiberationSerif-Regular.ttf")))
        return nullptr;
    return MathFace::create(QRawFont(dir + QStringLiteral("LiberationSerif-Regular.ttf"), 1000),
                            QRawFont(dir + QStringLiteral("LiberationSerif-Italic.ttf"), 1000));
}

} // namespace

class TestMathLayout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void chosenFaceFollowsThePreferredOrder();
    void fractionBarSitsOnTheAxisClearOfItsParts_data();
    void fractionBarSitsOnTheAxisClearOfItsParts();
    void simpleFractionTakesTheFontsShifts();
    void scriptsTakeTheFontsShiftsAndSizes_data();
    void scriptsTakeTheFontsShiftsAndSizes();
    void scriptsStandWhereTeXPutsThem_data();
    void scriptsStandWhereTeXPutsThem();
    void subscriptStandsAgainstTheInkOfItsLetter_data();
    void subscriptStandsAgainstTheInkOfItsLetter();
    void superscriptClearsAnItalicBase();
    void delimitersGrowToTheirContent_data();
    void delimitersGrowToTheirContent();
    void radicalCoversItsContent_data();
    void radicalCoversItsContent();
    void itemsComeInDrawingOrder_data();
    void itemsComeInDrawingOrder();
    void textWithoutStructureIsOneLineOfAdvances();
    void timesStandsBetweenMediumSpaces();
    void lineBreaksStackLinesBelowTheFirst();
    void plainFaceUsesBuiltInConstants();
    void missingFontDrawsNothing();
    void damagedMathTablesAreRejected_data();
    void damagedMathTablesAreRejected();

private:
    // Set by initTestCase and shared by the tests that do not run once per face.
    std::shared_ptr<MathFace> m_face;
};

// Qt Test calls this slot first and runs none of the tests if it fails, so they can rely on a
// valid face with a math table and a positive axis height and rule thickness.
void TestMathLayout::initTestCase()
{
    m_face = MathFace::preferred();
    QVERIFY(m_face->isValid());
    // The machine has TeX Gyre Termes Math or Latin Modern Math; both have a MATH table.
    QVERIFY2(m_face->hasMathTable(), qPrintable(m_face->familyName()));
    QVERIFY(m_face->hasMathAlphabets());
    QVERIFY(m_face->constants().axisHeight > 0);
    QVERIFY(m_face->constants().fractionRuleThickness > 0);
}

void TestMathLayout::chosenFaceFollowsThePreferredOrder()
{
    const QStringList installed = QFontDatabase().families();
    const QStringList order = {QStringLiteral("XITS Math"), QStringLiteral("TeX Gyre Termes Math"),
                               QStringLiteral("Latin Modern Math")};
    QString expected;
    // The first installed name wins: with TeX Gyre Termes Math and Latin Modern Math installed but
    // not XITS Math, the expected face is Termes.
    for (const QString &family : order) {
        if (installed.contains(family)) {
            expected = family;
            break;
        }
    }
    if (expected.isEmpty())
        QSKIP("none of the math faces is installed");
    QCOMPARE(m_face->familyName(), expected);
    // The renderer reports whether it found the set it was asked for, and draws either way.
    MathText text;
    QCOMPARE(text.useFontSet(MathText::FontSet::Xits, true, true),
             expected == QLatin1String("XITS Math"));
}

void TestMathLayout::fractionBarSitsOnTheAxisClearOfItsParts_data()
{
    QTest::addColumn<int>("faceIndex");
    QTest::addColumn<QString>("latex");
    QVector<QPair<QString, QString>> rows;
    rows.append({QStringLiteral("two letters"), QString("\\dfrac{a}{b}")});
    rows.append({QStringLiteral("scripts above and parentheses below"),
                 QString("\\dfrac{x^{\\normalsize 2}_{\\normalsize l}}{(1 + \\nu_{\\normalsize "
                         "l}^{\\normalsize 2})}")});
    rows.append(
        {QStringLiteral("fractions inside both parts"),
         QString("\\dfrac{\\dfrac{2 \\pi}{L_{\\normalsize s}}}{\\left(\\dfrac{2 \\pi}{L_{s}} "
                 "\\right)^{\\normalsize 2} . \\dfrac{E}{K} + 2}")});
    // The root brings a bar of its own, so this row also needs the fraction's bar to be told apart
    // from it by width.
    rows.append(
        {QStringLiteral("a root in the numerator"), QString("\\dfrac{\\sqrt{\\dfrac{a}{b}}}{c}")});
    addRowsForEveryFace(rows);
}

// Finds the main bar, sorts every other item into the part above or below it, and then compares
// the distance between ink and bar with the least gaps the font asks for.
void TestMathLayout::fractionBarSitsOnTheAxisClearOfItsParts()
{
    QFETCH(int, faceIndex);
    const std::shared_ptr<MathFace> face = mathFaces().at(faceIndex).second;
    QFETCH(QString, latex);
    const MathLayout layout = laidOut(latex, face);
    const MathConstants &c = face->constants();
    const MathItem *bar = widestRule(layout);
    QVERIFY(bar);
    QCOMPARE(bar->height, c.fractionRuleThickness);
    // The middle of the bar lies on the axis, not its edge: with a thickness of 40 and an axis
    // height of 250 the bar's y is 230.
    QCOMPARE(bar->y + bar->height / 2, c.axisHeight);
    Extent above, below;
    for (const MathItem &item : layout.box().items) {
        if (&item == bar)
            continue;
        // The item's own y is enough to tell the parts apart, since numerator baselines lie above
        // the bar and denominator baselines below it. The ink is measured only afterwards.
        addInk(item.y > bar->y ? above : below, *face, item);
    }
    QVERIFY(above.any && below.any);
    // The gap runs from the lowest ink of the numerator to the upper edge of the bar, with half a
    // design unit of slack for rounding.
    QVERIFY2(above.bottom - (bar->y + bar->height) >= c.fractionNumDisplayStyleGapMin - 0.5,
             qPrintable(QString::number(above.bottom)));
    QVERIFY2(bar->y - below.top >= c.fractionDenomDisplayStyleGapMin - 0.5,
             qPrintable(QString::number(below.top)));
    // The box holds all of it, so what follows the fraction sits beside it, not over it.
    QVERIFY(layout.box().height >= above.top - 0.5);
    // Depth is a positive distance downwards while bottom is a coordinate, hence the sign change:
    // ink reaching down to -680 needs a depth of at least 679.5.
    QVERIFY(layout.box().depth >= -below.bottom - 0.5);
}

void TestMathLayout::simpleFractionTakesTheFontsShifts()
{
    const MathLayout layout = laidOut(QStringLiteral("\\dfrac{a}{x}"), m_face);
    const MathConstants &c = m_face->constants();
    const auto &items = layout.box().items;
    // The items come as numerator, denominator and bar, which the indices below rely on.
    QCOMPARE(int(items.size()), 3);
    // Letters this small leave the gaps free, so the shifts are the font's own.
    QCOMPARE(items[0].y, c.fractionNumeratorDisplayStyleShiftUp);
    // The font gives both shifts as positive distances, so the denominator's baseline is the
    // negated one.
    QCOMPARE(items[1].y, -c.fractionDenominatorDisplayStyleShiftDown);
    QCOMPARE(items[2].kind, MathItem::Kind::Rule);
}

void TestMathLayout::scriptsTakeTheFontsShiftsAndSizes_data()
{
    QTest::addColumn<QString>("latex");
    // This is the index of the script glyph among all items. In sec^{2} the three letters take 0
    // to 2, so the script is item 3.
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("superscript");
    QTest::newRow("a normalsize superscript is as large as its base")
        << "D^{\\normalsize 3}" << 1 << 0 << true;
    QTest::newRow("a normalsize subscript is as large as its base")
        << "E_{\\normalsize s}" << 1 << 0 << false;
    QTest::newRow("a normalsize subscript with an ascender hangs from the font's limit")
        << "E_{\\normalsize l}" << 1 << 0 << false;
    QTest::newRow("a normalsize subscript word with an ascender")
        << "E_{\\normalsize sd}" << 2 << 0 << false;
    QTest::newRow("a plain subscript is a size smaller") << "L_{s}" << 1 << 1 << false;
    QTest::newRow("a plain subscript with an ascender") << "L_{l}" << 1 << 1 << false;
    QTest::newRow("a plain superscript is a size smaller") << "sec^{2}" << 3 << 1 << true;
    QTest::newRow("a script of a script is smaller again") << "e^{x^{y}}" << 2 << 2 << true;
}

// Picks one script glyph from the layout and checks its scale first, then its distance from the
// baseline it belongs to against the font's shifts and limits.
void TestMathLayout::scriptsTakeTheFontsShiftsAndSizes()
{
    QFETCH(QString, latex);
    QFETCH(int, item);
    QFETCH(int, level);
    QFETCH(bool, superscript);
    const MathLayout layout = laidOut(latex, m_face);
    const MathConstants &c = m_face->constants();
    const MathItem &script = layout.box().items.at(size_t(item));
    // The font states these sizes in percent, hence the division.
    const double expectedScale = level == 0   ? 1.0
                                 : level == 1 ? c.scriptPercentScaleDown / 100
                                              : c.scriptScriptPercentScaleDown / 100;
    QCOMPARE(script.scale, expectedScale);
    // A script of a script hangs on a base that is itself reduced, so the font's distances shrink
    // with that base and are measured from its baseline. In e^{x^{y}} the y is item 2 and its base
    // x is item 1.
    const double baseScale = level == 2 ? c.scriptPercentScaleDown / 100 : 1.0;
    const double previousY = level == 2 ? layout.box().items.at(size_t(item - 1)).y : 0.0;
    const MathGlyphMetrics m = m_face->metrics(script.slot, script.glyph);
    if (superscript) {
        // The shift is only a lower bound here, because a superscript may be raised further to
        // keep its lowest ink above the font's minimum.
        QVERIFY(script.y - previousY >= c.superscriptShiftUp * baseScale - 0.01);
        QVERIFY(script.y - previousY - m.depth * script.scale >=
                c.superscriptBottomMin * baseScale - 0.01);
    } else {
        // The rows have no subscript at level 2, so the distances are unscaled and count from the
        // main baseline at 0. A tall index may drop further than the shift to keep its top under
        // the limit.
        QVERIFY(-script.y >= c.subscriptShiftDown - 0.01);
        QVERIFY(script.y + m.height * script.scale <= c.subscriptTopMax + 0.01);
    }
}

void TestMathLayout::scriptsStandWhereTeXPutsThem_data()
{
    QTest::addColumn<int>("faceIndex");
    QTest::addColumn<QString>("latex");
    // The two counts tell the test where the subscript's items end and the superscript's begin.
    QTest::addColumn<int>("subscriptGlyphs");
    QTest::addColumn<int>("superscriptGlyphs");
    // What decides how far the subscript drops: the font's shift, its limit on the top of
    // the index, or the least gap between the two scripts.
    QTest::addColumn<QString>("subscriptRule");
    // A rule left empty marks a row without a subscript.
    const struct
    {
        const char *name;
        const char *latex;
        int sub;
        int sup;
        const char *rule;
    } cases[] = {
        {"a small index drops by the font's shift", "x_1", 1, 0, "shift"},
        {"a small superscript rises by the font's shift", "x^2", 0, 1, ""},
        {"two small scripts keep the least gap between them", "x_1^2", 1, 1, "gap"},
        {"a base-size index of tall letters hangs from the font's limit",
         "\\gamma_{\\normalsize ff}", 2, 0, "limit"},
        {"a base-size index with an ascender hangs from the font's limit", "E_{\\normalsize sd}", 2,
         0, "limit"},
        {"a base-size superscript rises by the font's shift", "D^{\\normalsize 3}", 0, 1, ""},
        {"two base-size scripts keep the least gap between them",
         "R_{\\normalsize t}^{\\normalsize 2}", 1, 1, "gap"},
    };
    // These rows carry more columns than addRowsForEveryFace fills, so they are built here.
    const auto faces = mathFaces();
    for (int f = 0; f < faces.size(); ++f) {
        for (const auto &row : cases)
            QTest::newRow(qPrintable(faces[f].first + QLatin1String(", ") + row.name))
                << f << QString(row.latex) << row.sub << row.sup << QString(row.rule);
    }
}

void TestMathLayout::scriptsStandWhereTeXPutsThem()
{
    QFETCH(int, faceIndex);
    QFETCH(QString, latex);
    QFETCH(int, subscriptGlyphs);
    QFETCH(int, superscriptGlyphs);
    QFETCH(QString, subscriptRule);
    const std::shared_ptr<MathFace> face = mathFaces().at(faceIndex).second;
    const MathLayout layout = laidOut(latex, face);
    const MathConstants &c = face->constants();
    const auto &items = layout.box().items;
    // The base comes first, then the subscript and then the superscript. For x_1^2 that makes
    // three items, with the superscript starting at index 2.
    QCOMPARE(int(items.size()), 1 + subscriptGlyphs + superscriptGlyphs);
    const MathItem &base = items[0];
    QCOMPARE(base.y, 0.0);
    const MathGlyphMetrics letter = face->metrics(base.slot, base.glyph);
    // Every base here is one letter at the text size, so the font's shifts, limits and gaps
    // apply as they stand, whatever size the scripts are.
    const int firstSup = 1 + subscriptGlyphs;
    Extent sub, sup;
    for (int i = 1; i < int(items.size()); ++i) {
        // Each glyph is compared with the first one of its own script, so all glyphs of a script
        // must share one baseline.
        const int first = i < firstSup ? 1 : firstSup;
        QCOMPARE(items[size_t(i)].y, items[size_t(first)].y);
        addInk(i < firstSup ? sub : sup, *face, items[size_t(i)]);
    }
    const double slack = 1e-6;
    if (subscriptGlyphs > 0) {
        // y points upwards, so the drop of a subscript is its negated y.
        const double down = -items[1].y;
        QVERIFY(down >= c.subscriptShiftDown - slack);
        // The limit on the subscript's top is checked only where no superscript stands above it.
        if (superscriptGlyphs == 0)
            QVERIFY2(sub.top <= c.subscriptTopMax + slack, qPrintable(QString::number(sub.top)));
        // The row says which bound is the tight one, and that bound must be met exactly, so a
        // layout that drops the index too far fails as well.
        if (subscriptRule == QLatin1String("shift"))
            QCOMPARE(down, c.subscriptShiftDown);
        else if (subscriptRule == QLatin1String("limit"))
            QCOMPARE(sub.top, c.subscriptTopMax);
        // The index stands under the letter's lean; a slanted letter without an italic
        // correction lets it in as far as its ink.
        const double right = inkInBand(*face, base, -1e6, 1e6).right();
        // With an advance of 500 and ink ending at 480, the index starts at 480 if the letter has
        // no italic correction, and at 500 if it has one.
        QCOMPARE(items[1].x, letter.italic > 0 ? letter.advance : std::min(letter.advance, right));
    }
    if (superscriptGlyphs > 0) {
        const MathItem &first = items[size_t(firstSup)];
        QCOMPARE(first.y, c.superscriptShiftUp);
        QVERIFY(sup.bottom >= c.superscriptBottomMin - slack);
        // The superscript also clears the italic correction: an advance of 500 and a correction of
        // 30 put it at 530, while the subscript of the same letter starts at 500.
        QCOMPARE(first.x, letter.advance + letter.italic);
    }
    if (subscriptGlyphs > 0 && superscriptGlyphs > 0) {
        // The gap is taken between the inks of the two scripts, from the top of the subscript to
        // the bottom of the superscript.
        QVERIFY(sup.bottom - sub.top >= c.subSuperscriptGapMin - slack);
        if (subscriptRule == QLatin1String("gap"))
            QCOMPARE(sup.bottom - sub.top, c.subSuperscriptGapMin);
    }
}

void TestMathLayout::subscriptStandsAgainstTheInkOfItsLetter_data()
{
    QTest::addColumn<int>("faceIndex");
    QTest::addColumn<QString>("latex");
    addRowsForEveryFace({{QStringLiteral("gamma with a base-size index"),
                          QStringLiteral("\\gamma_{\\normalsize ff}")},
                         {QStringLiteral("nu with a small index"), QStringLiteral("\\nu_s")},
                         {QStringLiteral("delta with a long base-size index"),
                          QStringLiteral("\\delta_{\\normalsize slnsmax}")}});
}

// Checks the space between letter and index in two ways: over their whole height, so that they do
// not drift apart, and strip by strip, so that they do not collide.
void TestMathLayout::subscriptStandsAgainstTheInkOfItsLetter()
{
    QFETCH(int, faceIndex);
    QFETCH(QString, latex);
    const std::shared_ptr<MathFace> face = mathFaces().at(faceIndex).second;
    const MathLayout layout = laidOut(latex, face);
    const auto &items = layout.box().items;
    QVERIFY(items.size() >= 2);
    const double em = face->unitsPerEm();
    // Joins the ink of all the index's glyphs within the band. The first item is the letter itself
    // and is left out; the result is empty where the index has no ink.
    auto indexInk = [&](double bottom, double top) {
        QRectF ink;
        for (size_t i = 1; i < items.size(); ++i)
            ink |= inkInBand(*face, items[i], bottom, top);
        return ink;
    };
    // Letter and index read as one symbol: from where the letter's ink ends to where the
    // index's begins is at most a tenth of an em...
    const double gap = indexInk(-1e6, 1e6).left() - inkInBand(*face, items[0], -1e6, 1e6).right();
    // The gap may be negative when the index tucks in under a leaning letter. That passes here,
    // and the loop below decides whether any ink meets.
    QVERIFY2(gap <= 0.1 * em, qPrintable(QString::number(gap / em)));
    // ...and in no row does the index's ink run into the letter's.
    const double step = 0.01 * em;
    // The strips are a hundredth of an em high, from half an em below the baseline to one em above
    // it. Comparing strips instead of whole bounds allows the index to stand under an overhang.
    for (double y = -0.5 * em; y < em; y += step) {
        const QRectF letter = inkInBand(*face, items[0], y, y + step);
        const QRectF index = indexInk(y, y + step);
        if (!letter.isEmpty() && !index.isEmpty())
            QVERIFY2(index.left() >= letter.right(), qPrintable(QString::number(y / em)));
    }
}

void TestMathLayout::superscriptClearsAnItalicBase()
{
    const MathLayout layout = laidOut(QStringLiteral("f^{\\normalsize 2}"), m_face);
    const auto &items = layout.box().items;
    QCOMPARE(int(items.size()), 2);
    const MathGlyphMetrics f = m_face->metrics(items[0].slot, items[0].glyph);
    // The superscript stands after the letter's lean, not inside it.
    QVERIFY(f.italic > 0);
    // The correction was found to be positive just above, so this cannot be met by the plain
    // advance alone.
    QCOMPARE(items[1].x, f.advance + f.italic);
}

void TestMathLayout::delimitersGrowToTheirContent_data()
{
    QTest::addColumn<int>("faceIndex");
    QTest::addColumn<QString>("content");
    QVector<QPair<QString, QString>> rows;
    rows.append({QStringLiteral("one letter"), QString("x")});
    rows.append({QStringLiteral("a fraction"), QString("\\dfrac{\\pi}{4}")});
    rows.append({QStringLiteral("a fraction of fractions"),
                 QString("\\dfrac{\\dfrac{a}{b}}{\\dfrac{c}{d}}")});
    // Each pass replaces both markers with the text so far, so the number of letters doubles four
    // times, from 1 to 16.
    QString deep = QStringLiteral("x");
    for (int i = 0; i < 4; ++i)
        deep = QStringLiteral("\\dfrac{%1}{%1}").arg(deep);
    rows.append(
        {QStringLiteral("sixteen fractions stacked, beyond the largest size"), QString(deep)});
    addRowsForEveryFace(rows);
}

// Lays out the content alone and then between delimiters. The size of the content gives the height
// that the left parenthesis has to reach.
void TestMathLayout::delimitersGrowToTheirContent()
{
    QFETCH(int, faceIndex);
    const std::shared_ptr<MathFace> face = mathFaces().at(faceIndex).second;
    QFETCH(QString, content);
    const MathLayout inner = laidOut(content, face);
    const MathLayout layout = laidOut(QStringLiteral("\\left(%1\\right)").arg(content), face);
    const MathConstants &c = face->constants();
    const double em = face->unitsPerEm();
    // A delimiter is centred on the axis, so the side that reaches further from the axis decides
    // its size. With height 1200, depth 400 and axis 250 the two sides are 950 and 650, and half
    // is 950.
    const double half =
        std::max(inner.box().height - c.axisHeight, inner.box().depth + c.axisHeight);
    // The delimiter may fall short of the full size by the larger allowance of TeX's two rules.
    // For half 950 and an em of 1000 this is the larger of 1711.9 and 1400; above roughly five em
    // of full size the half-em shortfall takes over.
    const double target = std::max(2 * half * 0.901, 2 * half - 0.5 * em);
    // The left parenthesis is what stands at the very left edge.
    Extent paren;
    int parts = 0;
    for (const MathItem &item : layout.box().items) {
        // The parts of an assembled parenthesis all stand at x 0, so they are counted and measured
        // together, while the content starts further right.
        if (item.x == 0 && item.kind == MathItem::Kind::Glyph) {
            addInk(paren, *face, item);
            ++parts;
        }
    }
    QVERIFY(parts >= 1);
    if (target > 10 * em)
        QVERIFY2(parts > 3, "a delimiter this tall is built from its parts");
    // Two percent of slack is left on the height.
    QVERIFY2(paren.top - paren.bottom >= target * 0.98,
             qPrintable(QStringLiteral("%1 < %2").arg(paren.top - paren.bottom).arg(target)));
    // The ink of the parenthesis must also be centred on the axis, to within a twentieth of an em,
    // or it would stand too high or too low beside its content.
    QVERIFY2(qAbs((paren.top + paren.bottom) / 2 - c.axisHeight) < 0.05 * em,
             qPrintable(QString::number((paren.top + paren.bottom) / 2)));
}

void TestMathLayout::radicalCoversItsContent_data()
{
    QTest::addColumn<int>("faceIndex");
    QTest::addColumn<QString>("content");
    QVector<QPair<QString, QString>> rows;
    rows.append({QStringLiteral("one letter"), QString("x")});
    rows.append(
        {QStringLiteral("squares with subscripts"),
         QString(
             "\\varepsilon_{\\normalsize lp}(\\Phi)^{\\normalsize 2} + \\varepsilon_{\\normalsize "
             "ls}(\\Phi)^{\\normalsize 2}")});
    rows.append({QStringLiteral("a fraction"), QString("\\dfrac{a}{b}")});
    rows.append({QStringLiteral("a tall stack"),
                 QString("\\dfrac{\\dfrac{\\dfrac{a}{b}}{c}}{\\dfrac{d}{\\dfrac{e}{f}}}")});
    addRowsForEveryFace(rows);
}

// The content is laid out on its own as well, because the bar over it must be exactly as wide as
// the content's box.
void TestMathLayout::radicalCoversItsContent()
{
    QFETCH(int, faceIndex);
    const std::shared_ptr<MathFace> face = mathFaces().at(faceIndex).second;
    QFETCH(QString, content);
    const MathLayout inner = laidOut(content, face);
    const MathLayout layout = laidOut(QStringLiteral("\\sqrt{%1}").arg(content), face);
    const MathConstants &c = face->constants();
    const auto &items = layout.box().items;
    // The bar of the outer radical is the last item, after everything in the radicand, so bars
    // inside the content are not mistaken for it.
    const MathItem &bar = items.back();
    QCOMPARE(bar.kind, MathItem::Kind::Rule);
    QCOMPARE(bar.height, c.radicalRuleThickness);
    QCOMPARE(bar.width, inner.box().width);
    Extent sign, body;
    for (const MathItem &item : items) {
        // The bar begins where the radicand begins, so whatever starts to its left belongs to the
        // sign. Rules within the content count as body.
        if (&item != &bar)
            addInk(item.x < bar.x ? sign : body, *face, item);
    }
    QVERIFY(sign.any && body.any);
    // The bar's y is its lower edge, so this is the clear space between the content's highest ink
    // and the bar.
    QVERIFY(bar.y - body.top >= c.radicalVerticalGap - 0.5);
    // The sign meets its bar and reaches down past the content.
    QVERIFY2(qAbs(sign.top - (bar.y + bar.height)) < 0.03 * face->unitsPerEm(),
             qPrintable(QStringLiteral("%1 %2").arg(sign.top).arg(bar.y + bar.height)));
    // Lower means smaller here. The sign may end at most a twentieth of an em above the content's
    // lowest ink.
    QVERIFY2(sign.bottom <= body.bottom + 0.05 * face->unitsPerEm(),
             qPrintable(QStringLiteral("%1 %2").arg(sign.bottom).arg(body.bottom)));
}

void TestMathLayout::itemsComeInDrawingOrder_data()
{
    QTest::addColumn<QString>("latex");
    // "(" and ")" the delimiters, "r" the radical sign, "_" a rule, "." any other glyph.
    QTest::addColumn<QString>("order");
    QTest::newRow("delimiters enclose what they were sized to")
        << QStringLiteral("\\left(x+1\\right)") << QStringLiteral("(...)");
    QTest::newRow("the sign comes before its radicand, the bar after")
        << QStringLiteral("\\sqrt{x}") << QStringLiteral("r._");
    QTest::newRow("a delimited radicand inside a radical within a row")
        << QStringLiteral("a\\sqrt{\\left(b\\right)}c") << QStringLiteral(".r(.)_.");
    QTest::newRow("a radical inside delimiters, with a script after them")
        << QStringLiteral("\\left(\\sqrt{x}\\right)^2") << QStringLiteral("(r._).");
}

// Turns the items into a string with one character each and compares it with the row. For the
// radical around a delimited b between a and c, the string is a dot, the sign, both delimiters
// around a dot, the bar and a last dot.
void TestMathLayout::itemsComeInDrawingOrder()
{
    QFETCH(QString, latex);
    QFETCH(QString, order);
    // The items are drawn in their order, which decides the ink where glyphs overlap; parts
    // laid out before the structure around them must still come in reading order.
    const MathLayout layout = laidOut(latex, m_face);
    // A sign is its own glyph, any of its taller sizes or a part of its assembly.
    QHash<quint32, QChar> signs;
    // The taller sizes and the assembly parts have glyph numbers of their own, so they are entered
    // under the same character. Without them a grown delimiter would be read as an ordinary glyph.
    for (const auto &sign :
         {qMakePair(uint('('), QLatin1Char('(')), qMakePair(uint(')'), QLatin1Char(')')),
          qMakePair(uint(0x221A), QLatin1Char('r'))}) {
        const quint32 glyph = m_face->glyphFor(MathFace::Upright, sign.first);
        signs.insert(glyph, sign.second);
        if (const MathVerticalConstruction *vc = m_face->verticalConstruction(glyph)) {
            for (const quint32 variant : vc->variants)
                signs.insert(variant, sign.second);
            for (const MathGlyphPart &part : vc->parts)
                signs.insert(part.glyph, sign.second);
        }
    }
    QString seen;
    for (const MathItem &item : layout.box().items) {
        if (item.kind == MathItem::Kind::Rule)
            seen += QLatin1Char('_');
        else
            seen += signs.value(item.glyph, QLatin1Char('.'));
    }
    QCOMPARE(seen, order);
}

void TestMathLayout::textWithoutStructureIsOneLineOfAdvances()
{
    const QString text = QStringLiteral("max = 12");
    const MathLayout layout = laidOut(text, m_face);
    // Glyph after glyph on the baseline, each space the font's word space and nothing added.
    const auto &items = layout.box().items;
    // The text has eight characters, but the two spaces produce no item.
    QCOMPARE(int(items.size()), 6);
    double x = 0;
    size_t i = 0;
    for (const QChar ch : text) {
        const quint32 glyph = m_face->glyphFor(MathFace::Upright, ch.unicode());
        // A space only moves x forward, so i counts the drawn glyphs and falls behind the position
        // in the text.
        if (ch != QLatin1Char(' ')) {
            QCOMPARE(items[i].glyph, glyph);
            QCOMPARE(items[i].x, x);
            QCOMPARE(items[i].y, 0.0);
            QCOMPARE(items[i].scale, 1.0);
            ++i;
        }
        x += m_face->metrics(MathFace::Upright, glyph).advance;
    }
    // The box is as wide as the sum of all advances, spaces included.
    QCOMPARE(layout.box().width, x);
}

void TestMathLayout::timesStandsBetweenMediumSpaces()
{
    const MathLayout layout = laidOut(QStringLiteral("6.3\\times10"), m_face);
    const auto &items = layout.box().items;
    // The items are 6, the point, 3, the times sign, 1 and 0, so the sign is item 3.
    QCOMPARE(int(items.size()), 6);
    auto advance = [&](uint code) {
        return m_face->metrics(MathFace::Upright, m_face->glyphFor(MathFace::Upright, code))
            .advance;
    };
    // TeX's medium space is 4/18 of an em, about 222 units when the em is 1000.
    const double medium = 4.0 / 18.0 * m_face->unitsPerEm();
    const double times = advance('6') + advance('.') + advance('3') + medium;
    QCOMPARE(items[3].glyph, m_face->glyphFor(MathFace::Upright, 0xD7));
    QCOMPARE(items[3].x, times);
    QCOMPARE(items[4].x, times + advance(0xD7) + medium);
}

void TestMathLayout::lineBreaksStackLinesBelowTheFirst()
{
    const MathLayout layout = laidOut(QStringLiteral("a\\\\\\dfrac{b}{c}\\\\d"), m_face);
    const auto &items = layout.box().items;
    // The items are a, then b, c and the bar of the fraction, then d, so item 1 is the numerator
    // and item 2 the denominator.
    QCOMPARE(int(items.size()), 5);
    // The first line keeps its baseline at 0; each further line starts again at the left.
    QCOMPARE(items[0].y, 0.0);
    QCOMPARE(items.back().x, 0.0);
    const double em = m_face->unitsPerEm();
    // The second line's numerator stands wholly below the first line's baseline.
    QVERIFY(items[1].y + m_face->metrics(items[1].slot, items[1].glyph).height < 0);
    // The last line must stand at least half an em below the denominator's baseline, not just
    // below the line's own.
    QVERIFY(items.back().y < items[2].y - 0.5 * em);
    // The box's depth covers all the lines, so it reaches past the last baseline.
    QVERIFY(layout.box().depth > -items.back().y);
}

// Runs the layout on a font without math data: the constants must come from the fallback for its
// em size, letters from the italic font and tall parentheses from stretching.
void TestMathLayout::plainFaceUsesBuiltInConstants()
{
    const std::shared_ptr<MathFace> face = plainSerifFace();
    if (!face || !face->isValid())
        QSKIP("no plain serif face to try");
    QVERIFY(!face->hasMathTable());
    QVERIFY(!face->hasMathAlphabets());
    const MathConstants expected = fallbackMathConstants(face->unitsPerEm());
    QCOMPARE(face->constants().axisHeight, expected.axisHeight);
    QCOMPARE(face->constants().fractionRuleThickness, expected.fractionRuleThickness);
    QCOMPARE(face->constants().superscriptShiftUp, expected.superscriptShiftUp);

    const MathLayout fraction = laidOut(QStringLiteral("x = \\dfrac{a}{b}"), face);
    const MathItem *bar = widestRule(fraction);
    QVERIFY(bar);
    // The fallback axis lies a quarter of an em above the baseline, and the bar is centred on it
    // as with a real math font.
    QCOMPARE(bar->y + bar->height / 2, 0.25 * face->unitsPerEm());
    // Variables come from the italic face when the font has no math alphabets.
    QCOMPARE(fraction.box().items.front().slot, MathFace::Italic);

    // Without sizes in the font, a tall parenthesis is its glyph stretched.
    const MathLayout paren =
        laidOut(QStringLiteral("\\left(\\dfrac{\\dfrac{a}{b}}{c}\\right)"), face);
    // A stretch above 1 means that the glyph itself was made taller and no larger variant was
    // used.
    QVERIFY(paren.box().items.front().stretch > 1.2);

    QImage image(300, 120, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Both formulas go onto one image with the same baseline at y 60, one beside the other.
    paren.draw(&painter, 20, 60, 15);
    fraction.draw(&painter, 150, 60, 15);
    painter.end();
    const QRect ink = inkBounds(image);
    QVERIFY(!ink.isNull());
    // Image rows count downwards, so ink above the baseline has a smaller y than 60.
    QVERIFY(ink.top() < 60 && ink.bottom() > 60);
}

// Default-constructed raw fonts are invalid. The face made from them still exists, so layout and
// drawing must run to the end and leave the image white.
void TestMathLayout::missingFontDrawsNothing()
{
    const std::shared_ptr<MathFace> face = MathFace::create(QRawFont(), QRawFont());
    QVERIFY(!face->isValid());
    const MathLayout layout =
        laidOut(QStringLiteral("\\dfrac{a}{\\sqrt{b}} \\left( x \\right)"), face);
    QImage image(100, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    layout.draw(&painter, 10, 40, 15);
    painter.end();
    QCOMPARE(inkCount(image), 0);
}

void TestMathLayout::damagedMathTablesAreRejected_data()
{
    QTest::addColumn<QByteArray>("table");
    QTest::newRow("an empty table") << QByteArray();
    QTest::newRow("a header alone") << QByteArray::fromHex("00010000000a00000000");
    // The ten bytes of the previous row are followed by 100 more, so this table gets past the
    // header but is still too short.
    QTest::newRow("constants that run past the end")
        << QByteArray::fromHex("00010000000a00000000") + QByteArray(100, '\x01');
}

// Only the refusal is checked; what the constants hold after a failed read is left open.
void TestMathLayout::damagedMathTablesAreRejected()
{
    QFETCH(QByteArray, table);
    MathConstants constants;
    QVERIFY(!readMathConstants(table, &constants));
}

QTEST_MAIN(TestMathLayout)
#include "tst_mathlayout.moc"
