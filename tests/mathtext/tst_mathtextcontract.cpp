/*
 * Pins down what a caller of MathText can rely on: the painter comes back as it was, the ink is
 * black, the first baseline and left edge stand at the given point, and damaged text is still
 * drawn. Most tests paint a LaTeX text onto a freshly filled QImage, through render() or with a
 * painter of their own, and then judge the pixels. Positions are read from the image with
 * inkClusters() or the fixture's inkBounds(), not asked of the renderer. The usual order of calls
 * is font set, font size, parse, draw; the last test also sets the letter style after parsing.
 */
#include <QImage>
#include <QPainter>
#include <QtTest>

#include "FormulaFixture.h"
#include "MathText.h"

namespace {

// All four bounds are inclusive pixel indices, so a cluster one column wide has left equal to
// right.
struct Cluster
{
    int left;
    int right;
    int top;
    int bottom;
};

// Runs of columns holding ink, separated by blank columns, left to right, each with the rows
// its ink covers: the glyphs and fractions of a formula as they stand on the image.
QVector<Cluster> inkClusters(const QImage &image)
{
    QVector<Cluster> clusters;
    // True while the previous column held ink; it decides whether a column extends the last
    // cluster or opens a new one.
    bool inside = false;
    for (int x = 0; x < image.width(); ++x) {
        // -1 marks a column in which no ink has been found yet.
        int top = -1, bottom = -1;
        for (int y = 0; y < image.height(); ++y) {
            // The mask drops alpha, and every shade other than pure white counts as ink,
            // antialiased edges included. The page must therefore be opaque white: on a
            // transparent image each empty pixel would count as ink.
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) {
                if (top < 0)
                    top = y;
                bottom = y;
            }
        }
        // A blank column ends the current run, so the next inked column starts a new cluster. Two
        // glyphs whose columns touch or overlap come out as one.
        if (top < 0) {
            inside = false;
            continue;
        }
        if (!inside)
            clusters.append({x, x, top, bottom});
        // The list can't be empty here, since inside only becomes true after an append. The
        // reference is taken after that append because growing the vector may move its elements.
        Cluster &c = clusters.last();
        c.right = x;
        c.top = std::min(c.top, top);
        c.bottom = std::max(c.bottom, bottom);
        inside = true;
    }
    return clusters;
}

QImage render(const QString &latex, int x = 40, int y = 80, double points = 11,
              QImage::Format format = QImage::Format_RGB32, int dpi = 0)
{
    QImage image(400, 160, format);
    // With dpi at 0 the image keeps the resolution Qt gave it; a test that compares sizes passes a
    // number instead.
    if (dpi > 0) {
        // QImage stores its resolution in dots per metre: 96 dpi is 96 / 0.0254 = 3779.5, rounded
        // to 3780.
        image.setDotsPerMeterX(qRound(dpi / 0.0254));
        image.setDotsPerMeterY(qRound(dpi / 0.0254));
    }
    image.fill(format == QImage::Format_ARGB32_Premultiplied ? Qt::transparent : Qt::white);
    QPainter painter(&image);
    MathText text;
    text.useFontSet(MathText::FontSet::Xits, true, true);
    text.setFontSize(points);
    text.parse(latex);
    text.draw(&painter, x, y);
    return image;
}

} // namespace

// Qt Test runs the private slots in order and calls a test once for each row of the _data slot
// with the same name. The class has no fields, so the tests share no state and each can run alone.
class TestMathTextContract : public QObject
{
    Q_OBJECT

private slots:
    void painterStateIsUnchanged_data();
    void painterStateIsUnchanged();
    void inkIsBlack_data();
    void inkIsBlack();
    void firstBaselineStandsAtY_data();
    void firstBaselineStandsAtY();
    void leftEdgeStandsAtX_data();
    void leftEdgeStandsAtX();
    void movesWithThePointExactly();
    void sizeFollowsPointsAndDeviceResolution_data();
    void sizeFollowsPointsAndDeviceResolution();
    void rulesAreWholeDevicePixels_data();
    void rulesAreWholeDevicePixels();
    void badTextDrawsWhatItCan_data();
    void badTextDrawsWhatItCan();
    void fontSizeIsKept();
    void uprightLettersSetUnitsUpright();
};

// The rows take the renderer through scripts, bars, grown brackets and a root. The last one leaves
// a group and a delimiter open, so the state must also come back after a failed parse.
void TestMathTextContract::painterStateIsUnchanged_data()
{
    QTest::addColumn<QString>("latex");
    QTest::newRow("a value line") << "E_{\\normalsize l} = 6.3\\times10^{\\normalsize \\,8}";
    QTest::newRow("a fraction with growing brackets")
        << "P = \\dfrac{-24}{D^{\\normalsize 3}} . \\cos \\left[2.\\left(\\theta + "
           "\\dfrac{\\pi}{4}\\right)\\right]";
    QTest::newRow("a root") << "\\sqrt{\\varepsilon_{\\normalsize lp}(\\Phi)^{\\normalsize 2}}";
    QTest::newRow("a text that does not parse") << "\\left( x^{";
}

// Each setting is given a value that differs from a new painter's default, so a renderer that
// resets the painter instead of restoring it fails as well.
void TestMathTextContract::painterStateIsUnchanged()
{
    QFETCH(QString, latex);
    QImage image(300, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    const QPen pen(QBrush(Qt::red), 3, Qt::DashLine, Qt::RoundCap, Qt::BevelJoin);
    const QBrush brush(Qt::green, Qt::Dense4Pattern);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(17);
    font.setBold(true);
    QTransform transform;
    // The scale applies to a point before the shift: the drawing point (20, 60) lands on device
    // pixel (20 * 1.5 + 5, 60 * 1.25 + 7) = (35, 82).
    transform.translate(5, 7);
    transform.scale(1.5, 1.25);
    painter.setPen(pen);
    painter.setBrush(brush);
    painter.setFont(font);
    painter.setTransform(transform);
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    // The clip is set after the transform and so is in logical coordinates. clipBoundingRect()
    // answers in logical coordinates too, which is why the comparison below also depends on the
    // transform being restored.
    painter.setClipRect(QRect(2, 3, 150, 120));
    painter.setOpacity(0.75);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBackground(QBrush(Qt::yellow));
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBrushOrigin(3, 4);
    // The painter resolves the font for its device; that resolved font must come back.
    const QFont fontBefore = painter.font();
    QCOMPARE(fontBefore.pointSize(), 17);

    MathText text;
    text.useFontSet(MathText::FontSet::Xits, true, true);
    text.setFontSize(11);
    text.parse(latex);
    text.draw(&painter, 20, 60);

    QCOMPARE(painter.pen(), pen);
    QCOMPARE(painter.brush(), brush);
    QCOMPARE(painter.font(), fontBefore);
    QCOMPARE(painter.font().pointSize(), 17);
    QVERIFY(painter.font().bold());
    QCOMPARE(painter.transform(), transform);
    QCOMPARE(painter.compositionMode(), QPainter::CompositionMode_Multiply);
    QVERIFY(painter.hasClipping());
    QCOMPARE(painter.clipBoundingRect(), QRectF(2, 3, 150, 120));
    QCOMPARE(painter.opacity(), 0.75);
    QVERIFY(!painter.testRenderHint(QPainter::Antialiasing));
    QCOMPARE(painter.background(), QBrush(Qt::yellow));
    QCOMPARE(painter.backgroundMode(), Qt::OpaqueMode);
    QCOMPARE(painter.brushOrigin(), QPoint(3, 4));
}

void TestMathTextContract::inkIsBlack_data()
{
    QTest::addColumn<QString>("latex");
    // The two enums travel as int, which needs no metatype registration, and the test casts them
    // back.
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("mode");
    const QStringList texts = {
        QStringLiteral("\\varepsilon_{\\normalsize lt}(\\Phi)=\\sqrt{\\varepsilon_{\\normalsize "
                       "lp}(\\Phi)^{\\normalsize 2}}"),
        QStringLiteral("K_{\\normalsize 2} = 1 + \\left[\\dfrac{F_{\\normalsize w} . (1-C_W)}{6 "
                       "- 8.\\nu_{\\normalsize s}}\\right]"),
        QStringLiteral("\\dfrac{lb-ft}{ft}")};
    // Three rows for each text, nine in all; the text is part of the row name so that a failure
    // tells which formula it was.
    for (const QString &t : texts) {
        QTest::newRow(qPrintable(QStringLiteral("on an opaque page: ") + t))
            << t << int(QImage::Format_RGB32) << int(QPainter::CompositionMode_SourceOver);
        QTest::newRow(qPrintable(QStringLiteral("on a transparent image: ") + t))
            << t << int(QImage::Format_ARGB32_Premultiplied)
            << int(QPainter::CompositionMode_SourceOver);
        // Screen would turn black ink on white into nothing at all.
        QTest::newRow(qPrintable(QStringLiteral("after the caller chose another mode: ") + t))
            << t << int(QImage::Format_RGB32) << int(QPainter::CompositionMode_Screen);
    }
}

// What black means depends on the page. On the transparent image partial coverage changes only
// alpha, so the colour channels must be exactly zero. On white, a half covered pixel becomes a mid
// grey, so there the test asks for three equal channels.
void TestMathTextContract::inkIsBlack()
{
    QFETCH(QString, latex);
    QFETCH(int, format);
    QFETCH(int, mode);
    QImage image(400, 160, QImage::Format(format));
    const bool transparent = format == QImage::Format_ARGB32_Premultiplied;
    image.fill(transparent ? Qt::transparent : Qt::white);
    QPainter painter(&image);
    // A coloured pen and brush on the painter must not colour the formula.
    painter.setPen(QPen(Qt::red, 2));
    painter.setBrush(Qt::blue);
    painter.setCompositionMode(QPainter::CompositionMode(mode));
    MathText text;
    text.useFontSet(MathText::FontSet::Xits, true, true);
    text.setFontSize(11);
    text.parse(latex);
    text.draw(&painter, 20, 80);
    painter.end();
    int inked = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (transparent) {
                if (qAlpha(p) == 0)
                    continue;
                QVERIFY2(qRed(p) == 0 && qGreen(p) == 0 && qBlue(p) == 0,
                         qPrintable(QStringLiteral("pixel %1,%2 is %3")
                                        .arg(x)
                                        .arg(y)
                                        .arg(p, 8, 16, QLatin1Char('0'))));
            } else {
                if ((p & 0xFFFFFF) == 0xFFFFFF)
                    continue;
                QVERIFY2(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p),
                         qPrintable(QStringLiteral("pixel %1,%2 is %3")
                                        .arg(x)
                                        .arg(y)
                                        .arg(p, 8, 16, QLatin1Char('0'))));
            }
            ++inked;
        }
    }
    // The loop above also passes on an empty image. This count is what fails if nothing was drawn,
    // or if the ink vanished in the Screen mode set by the caller.
    QVERIFY(inked > 100);
}

void TestMathTextContract::firstBaselineStandsAtY_data()
{
    QTest::addColumn<QString>("latex");
    QTest::newRow("a fraction before the equals sign") << "\\dfrac{a}{b} = 2";
    QTest::newRow("a nested fraction before the equals sign")
        << "\\dfrac{\\dfrac{2 \\pi}{L_{\\normalsize s}}}{\\left(\\dfrac{2 \\pi}{L_{s}} "
           "\\right)^{\\normalsize 2} + 2} = 2";
    QTest::newRow("a root before the equals sign") << "\\sqrt{x^{\\normalsize 2} + y} = 2";
    QTest::newRow("scripts before the equals sign") << "R_{\\normalsize t}^{\\normalsize 2} = 2";
    QTest::newRow("grown brackets before the equals sign") << "\\left[\\dfrac{\\pi}{4}\\right] = 2";
}

void TestMathTextContract::firstBaselineStandsAtY()
{
    QFETCH(QString, latex);
    const int y = 80;
    // The equals sign and the digit after it end every formula here; whatever comes before
    // them must not move them off the baseline they have in a plain line.
    const QVector<Cluster> plain = inkClusters(render(QStringLiteral("x = 2"), 40, y));
    const QVector<Cluster> formula = inkClusters(render(latex, 40, y));
    // Exactly three clusters, for the x, the equals sign and the 2, show that each glyph stands
    // apart; otherwise the indices below would pick the wrong one.
    QVERIFY(plain.size() == 3);
    QVERIFY(formula.size() >= 3);
    const Cluster &plainEquals = plain[1];
    // Counted from the end, because the number of clusters before the equals sign differs from row
    // to row. A new row has to end in "= 2" as well.
    const Cluster &equals = formula[formula.size() - 2];
    const Cluster &digit = formula.last();
    // Only rows are compared; the columns shift with the width of whatever comes first.
    QCOMPARE(equals.top, plainEquals.top);
    QCOMPARE(equals.bottom, plainEquals.bottom);
    QCOMPARE(digit.bottom, plain.last().bottom);
    // A digit stands on the baseline: its lowest ink is in the row just above it.
    QCOMPARE(digit.bottom, y - 1);
    // The equals sign straddles the math axis, a quarter em (3.7 pixels) above the baseline.
    const double middle = (equals.top + equals.bottom) / 2.0;
    QVERIFY2(middle >= y - 5 && middle <= y - 3, qPrintable(QString::number(middle)));
}

void TestMathTextContract::leftEdgeStandsAtX_data()
{
    QTest::addColumn<QString>("latex");
    // How many pixels to the right of x the first ink may start, to leave room for a glyph's own
    // side bearing.
    QTest::addColumn<int>("maxInset");
    QTest::newRow("a letter") << "x = 1" << 2;
    QTest::newRow("a digit") << "1" << 2;
    QTest::newRow("a fraction, after its small side space") << "\\dfrac{a}{b}" << 3;
    QTest::newRow("a root") << "\\sqrt{x}" << 2;
    QTest::newRow("a growing parenthesis") << "\\left(\\dfrac{a}{b}\\right)" << 3;
}

void TestMathTextContract::leftEdgeStandsAtX()
{
    QFETCH(QString, latex);
    QFETCH(int, maxInset);
    const int x = 40;
    const QRect ink = inkBounds(render(latex, x, 80));
    QVERIFY(!ink.isNull());
    // With x = 40 and an inset of 2 the first inked column may be 39 to 42; one column to the left
    // of x is accepted for every row.
    QVERIFY2(ink.left() >= x - 1 && ink.left() <= x + maxInset,
             qPrintable(QString::number(ink.left())));
}

void TestMathTextContract::movesWithThePointExactly()
{
    const QString latex = QStringLiteral("\\delta_{\\normalsize pns}(\\theta) = "
                                         "\\dfrac{2.D}{(1 + \\alpha)}. \\cos \\left[2.\\left("
                                         "\\theta + \\dfrac{\\pi}{4}\\right)\\right]");
    const QImage a = render(latex, 20, 70);
    const QImage b = render(latex, 57, 93);
    const QRect inkA = inkBounds(a);
    const QRect inkB = inkBounds(b);
    // The drawing point moves by (57 - 20, 93 - 70) = (37, 23), whole pixels, so the ink must move
    // by just that much.
    QCOMPARE(inkB, inkA.translated(37, 23));
    // Equal bounds could still hide a glyph placed or smoothed differently inside them, so the
    // pixels are compared too.
    QCOMPARE(b.copy(inkB), a.copy(inkA));
}

void TestMathTextContract::sizeFollowsPointsAndDeviceResolution_data()
{
    QTest::addColumn<double>("points");
    QTest::addColumn<int>("dpi");
    // The product of both ratios to the base drawing, points / 11 times dpi / 96; 8.25 points at
    // 96 dpi gives 0.75.
    QTest::addColumn<double>("expectedScale");
    QTest::newRow("twice the points, twice the size") << 22.0 << 96 << 2.0;
    QTest::newRow("twice the resolution, twice the pixels") << 11.0 << 192 << 2.0;
    QTest::newRow("a smaller size") << 8.25 << 96 << 0.75;
}

void TestMathTextContract::sizeFollowsPointsAndDeviceResolution()
{
    QFETCH(double, points);
    QFETCH(int, dpi);
    QFETCH(double, expectedScale);
    const QString latex = QStringLiteral("W = \\dfrac{H}{M}");
    // The base states its 96 dpi outright, so the ratios don't depend on the default resolution of
    // the machine running the test.
    const QRect base = inkBounds(render(latex, 20, 80, 11, QImage::Format_RGB32, 96));
    const QRect scaled = inkBounds(render(latex, 20, 80, points, QImage::Format_RGB32, dpi));
    // The cast avoids integer division. Glyph edges and the bar fall on whole pixels, so the ratio
    // is only near the scale: heights of 30 and 62 would give 2.07, within the 0.12 allowed.
    const double ratio = double(scaled.height()) / base.height();
    QVERIFY2(qAbs(ratio - expectedScale) < 0.12, qPrintable(QString::number(ratio)));
    const double widthRatio = double(scaled.width()) / base.width();
    QVERIFY2(qAbs(widthRatio - expectedScale) < 0.12, qPrintable(QString::number(widthRatio)));
}

void TestMathTextContract::rulesAreWholeDevicePixels_data()
{
    QTest::addColumn<double>("points");
    QTest::addColumn<double>("painterScale");
    QTest::newRow("at the report size") << 11.0 << 1.0;
    QTest::newRow("at a small size, where the rule is thinner than a pixel") << 6.0 << 1.0;
    QTest::newRow("on a painter scaled down") << 11.0 << 0.5;
    QTest::newRow("on a painter scaled by an odd factor") << 11.0 << 1.37;
}

void TestMathTextContract::rulesAreWholeDevicePixels()
{
    QFETCH(double, points);
    QFETCH(double, painterScale);
    QImage image(400, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(painterScale, painterScale);
    MathText text;
    text.useFontSet(MathText::FontSet::Xits, true, true);
    text.setFontSize(points);
    // A long bar, well wider than numerator and denominator.
    text.parse(QStringLiteral("\\dfrac{..................}{.}"));
    // Dividing by the scale keeps the baseline at device row 100 in every row of the data; at 0.5
    // the logical y is 200.
    text.draw(&painter, 30, 100 / painterScale);
    painter.end();
    // The bar's rows are solid black across the middle and the rows around them white there.
    const QRect ink = inkBounds(image);
    // The bar is the widest part, so the centre of all ink is also the centre of the bar, and
    // seven columns around it are sampled.
    const int mid = ink.center().x();
    QVector<int> barRows;
    for (int y = ink.top(); y <= ink.bottom(); ++y) {
        // Only pure black counts. A bar that covers part of a pixel row leaves grey there, which
        // is not solid and then fails the check for white neighbours.
        bool solid = true;
        for (int x = mid - 3; x <= mid + 3; ++x)
            solid = solid && (image.pixel(x, y) & 0xFFFFFF) == 0;
        if (solid)
            barRows.append(y);
    }
    QVERIFY(!barRows.isEmpty());
    // The black rows must be adjacent: rows 98 and 99 give 99 - 98 + 1 = 2, while 98 and 100 would
    // give 3 for two rows.
    QCOMPARE(barRows.last() - barRows.first() + 1, barRows.size());
    for (int x = mid - 3; x <= mid + 3; ++x) {
        QCOMPARE(image.pixel(x, barRows.first() - 1) & 0xFFFFFF, 0xFFFFFFu);
        QCOMPARE(image.pixel(x, barRows.last() + 1) & 0xFFFFFF, 0xFFFFFFu);
    }
}

void TestMathTextContract::badTextDrawsWhatItCan_data()
{
    QTest::addColumn<QString>("latex");
    QTest::newRow("an unclosed superscript group") << "x^{2";
    QTest::newRow("an unknown command") << "\\frob x";
    QTest::newRow("a lone left") << "\\left( x";
    QTest::newRow("a fraction missing its denominator") << "\\dfrac{a}";
}

// The text is parsed here for its result, because render() drops what parse() returns, and is then
// drawn through render() to show that a false result still leaves ink.
void TestMathTextContract::badTextDrawsWhatItCan()
{
    QFETCH(QString, latex);
    MathText text;
    text.useFontSet(MathText::FontSet::Xits, true, true);
    text.setFontSize(11);
    QVERIFY(!text.parse(latex));
    QVERIFY(inkCount(render(latex)) > 20);
}

void TestMathTextContract::fontSizeIsKept()
{
    MathText text;
    // A new renderer starts at 11 points, the size render() uses by default.
    QCOMPARE(text.fontSize(), 11.0);
    // A half point shows that the size is not rounded to whole points.
    text.setFontSize(14.5);
    QCOMPARE(text.fontSize(), 14.5);
}

void TestMathTextContract::uprightLettersSetUnitsUpright()
{
    // A one-letter unit drawn upright looks like the same letter inside an upright word.
    auto draw = [](const QString &latex, bool upright) {
        // The size and point given here are repeated for the late image below, which is compared
        // pixel by pixel.
        return renderFormula(latex, QSize(200, 60), QPoint(10, 40), upright);
    };
    const QImage italic = draw(QStringLiteral("N"), false);
    const QImage upright = draw(QStringLiteral("N"), true);
    // Two letters in a row are set as an upright word even with the upright switch off, which
    // gives the reference shape.
    const QImage word = draw(QStringLiteral("NN"), false);
    // If both styles looked alike, the comparisons that follow would prove nothing.
    QVERIFY(italic != upright);
    // The left half of the letter: the neighbour's serifs may reach into the right one.
    QRect ink = inkBounds(upright);
    // Ink in columns 10 to 20 is cut to 10 to 15, the centre column included.
    ink.setRight(ink.center().x());
    QCOMPARE(word.copy(ink), upright.copy(ink));
    QVERIFY(italic.copy(ink) != upright.copy(ink));

    // Choosing the style after parsing works as well as before.
    QImage late(200, 60, QImage::Format_RGB32);
    late.fill(Qt::white);
    QPainter painter(&late);
    MathText text;
    text.useFontSet(MathText::FontSet::Xits, true, true);
    text.setFontSize(11);
    text.parse(QStringLiteral("N"));
    // The text is already parsed, so draw() has to take up a style that was set after parse().
    text.setUprightLetters(true);
    text.draw(&painter, 10, 40);
    painter.end();
    QCOMPARE(late, upright);
}

// The class with Q_OBJECT is defined in this .cpp, so its moc output is included below, where the
// class is already known.
QTEST_MAIN(TestMathTextContract)
#include "tst_mathtextcontract.moc"
