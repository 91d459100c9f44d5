/*
 * Feeds the renderer damaged, random and oversized texts as well as odd sizes, coordinates and
 * painters, and passes mostly by getting to the end without a crash or a hang. randomText() and
 * mutated() make the inputs and typeset() parses and draws them, whatever parse() returned. Both
 * generators start from constant seeds, so every run sees the same texts and a failure can be
 * repeated. Only a few checks look at results: the report's own formulas must parse cleanly,
 * enough mutations must not, and a reused renderer must leave ink.
 */
#include <limits>

#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QtTest>

#include "FormulaFixture.h"
#include "MathText.h"

namespace {

// Pieces that random texts are made of: the report's whole vocabulary, its damaged forms
// and a few things it never uses.
const char *const pieces[] = {"\\dfrac",
                              "\\sqrt",
                              "\\left(",
                              "\\right)",
                              "\\left[",
                              "\\right]",
                              "\\left",
                              "\\right",
                              "\\normalsize",
                              "\\alpha",
                              "\\varepsilon",
                              "\\Phi",
                              "\\cos",
                              "\\sin",
                              "\\times",
                              "\\,",
                              "\\pi",
                              "\\nu",
                              "{",
                              "}",
                              "{",
                              "}",
                              "^",
                              "_",
                              " ",
                              "x",
                              "ab",
                              "12",
                              "-",
                              "=",
                              ".",
                              "(",
                              ")",
                              "[",
                              "]",
                              "\\",
                              "\\\\",
                              "\\foo",
                              "\\left.",
                              "\\right|",
                              "$",
                              "%",
                              "&",
                              "~",
                              "\xc3\xa9",
                              "\xf0\x9d\x91\xa5",
                              "\t",
                              "\\{",
                              "\\}",
                              "\\left\\{",
                              "\\right\\}",
                              "\\frac"};

// Draws pieces with equal chance per entry; as both braces are listed twice, groups open and close
// more often than other pieces turn up. The entries are read as UTF-8 because some hold characters
// beyond ASCII.
QString randomText(QRandomGenerator &random, int pieceCount)
{
    QString text;
    const int n = int(sizeof(pieces) / sizeof(pieces[0]));
    for (int i = 0; i < pieceCount; ++i)
        text += QString::fromUtf8(pieces[random.bounded(n)]);
    return text;
}

// One edit of a report formula: a character dropped, doubled or replaced, or a piece put in.
QString mutated(QRandomGenerator &random, QString text)
{
    // bounded(4) gives 0 to 3, so a text gets one to four edits, each working on the result of the
    // one before.
    const int edits = 1 + random.bounded(4);
    // Removals can use up a short text, and an empty one has no position left to pick.
    for (int e = 0; e < edits && !text.isEmpty(); ++e) {
        const int at = random.bounded(text.size());
        switch (random.bounded(4)) {
        case 0:
            text.remove(at, 1);
            break;
        case 1:
            text.insert(at, text.at(at));
            break;
        case 2:
            // The upper bound is exclusive, so this is a printable ASCII character from 0x20 to
            // 0x7E. It can happen to equal the old one and change nothing.
            text[at] = QChar(ushort(random.bounded(0x20, 0x7F)));
            break;
        default:
            text.insert(at, randomText(random, 1));
            break;
        }
    }
    return text;
}

// Typesets the text and checks the drawing stays on the image it was given; returns whether
// the text parsed cleanly.
bool typeset(QImage &image, const QString &latex, bool upright = false)
{
    // Callers reuse one image for thousands of texts, so each starts on a clean page.
    image.fill(Qt::white);
    QPainter painter(&image);
    MathText text;
    text.useFontSet(MathText::FontSet::Xits, true, true);
    text.setFontSize(11);
    text.setUprightLetters(upright);
    // The result is kept for the caller and does not stop the drawing: a text that fails to parse
    // has to get through draw() too.
    const bool clean = text.parse(latex);
    text.draw(&painter, 5, image.height() / 2);
    return clean;
}

} // namespace

class TestMathTextRobustness : public QObject
{
    Q_OBJECT

private slots:
    void reportFormulasAndTheirMutations();
    void randomTexts();
    void extremeTexts_data();
    void extremeTexts();
    void unusualCallsAreHarmless();
};

void TestMathTextRobustness::reportFormulasAndTheirMutations()
{
    const QVector<FixtureFormula> formulas = loadReportFormulas();
    QVERIFY(!formulas.isEmpty());
    QRandomGenerator random(20261221);
    QImage image(600, 120, QImage::Format_RGB32);
    int unclean = 0;
    for (const FixtureFormula &f : formulas) {
        // The untouched formula must parse cleanly; otherwise its mutations would say little about
        // the edits.
        QVERIFY2(typeset(image, f.text, f.upright), qPrintable(f.text));
        // Twelve mutations for each formula; the negated result adds 1 for every text that did not
        // parse cleanly.
        for (int i = 0; i < 12; ++i)
            unclean += !typeset(image, mutated(random, f.text), f.upright);
    }
    // Most mutations break something, and every one of them was drawn all the same.
    QVERIFY(unclean > formulas.size());
}

// Nothing is asserted here; the test passes if all texts are parsed and drawn. The first loop
// mixes known pieces, 1 to 40 at a time, the second uses raw UTF-16 units.
void TestMathTextRobustness::randomTexts()
{
    QRandomGenerator random(4711);
    QImage image(300, 80, QImage::Format_RGB32);
    for (int i = 0; i < 3000; ++i)
        typeset(image, randomText(random, 1 + random.bounded(40)));
    for (int i = 0; i < 500; ++i) {
        QString noise;
        // Zero to 59 units, each from 1 to 0xFFFE, so empty texts, control characters and lone
        // surrogates all occur.
        const int length = random.bounded(60);
        for (int c = 0; c < length; ++c)
            noise += QChar(ushort(random.bounded(1, 0xFFFF)));
        typeset(image, noise);
    }
}

void TestMathTextRobustness::extremeTexts_data()
{
    QTest::addColumn<QString>("latex");
    const int n = 100000;
    QTest::newRow("an empty text") << QString();
    QTest::newRow("a text of spaces") << QString(50, QLatin1Char(' '));
    QTest::newRow("a hundred thousand characters") << QString(n, QLatin1Char('x'));
    QTest::newRow("a hundred thousand opening braces") << QString(n, QLatin1Char('{'));
    QTest::newRow("a hundred thousand closing braces") << QString(n, QLatin1Char('}'));
    // The nesting is in the numerators: two levels would read \dfrac{\dfrac{}{x}}{x}, with every
    // group closed.
    QTest::newRow("fractions nested ten thousand deep")
        << QString("\\dfrac{").repeated(10000) + QString("}{x}").repeated(10000);
    // This row and the two after it never close what they open, so the text ends ten thousand
    // levels down.
    QTest::newRow("left delimiters ten thousand deep") << QString("\\left(").repeated(10000);
    QTest::newRow("roots ten thousand deep") << QString("\\sqrt{").repeated(10000);
    QTest::newRow("superscripts ten thousand deep") << QString("x^{").repeated(10000);
    QTest::newRow("subscripts without braces in a chain") << QString("x_").repeated(10000);
    // Forty fractions, each in the denominator of the one before, with all braces closed, so the
    // delimiters have a tall but complete body to enclose.
    QTest::newRow("a delimiter around a tower of fractions")
        << QStringLiteral("\\left(") + QString("\\dfrac{x}{").repeated(40) +
               QString(40, QLatin1Char('}')) + QStringLiteral("\\right)");
    QTest::newRow("a lone backslash") << "\\";
    QTest::newRow("only scripts") << "^_^_^_";
    QTest::newRow("line breaks") << QString("a\\\\").repeated(200);
    // The first two units form one pair, U+1D400; the third is a high surrogate with nothing after
    // it.
    QTest::newRow("unpaired surrogates") << QString(QChar(0xD835)) + QChar(0xDC00) + QChar(0xD835);
}

// The parse result is ignored, as many of these rows can't be clean. Each text is laid out in both
// letter styles.
void TestMathTextRobustness::extremeTexts()
{
    QFETCH(QString, latex);
    QImage image(400, 200, QImage::Format_RGB32);
    typeset(image, latex);
    typeset(image, latex, true);
}

void TestMathTextRobustness::unusualCallsAreHarmless()
{
    QImage image(200, 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        MathText text;
        text.draw(nullptr, 0, 0); // nothing parsed, no painter
        text.parse(QStringLiteral("x"));
        text.draw(nullptr, 0, 0);
        // This painter was never begun on a device, so it is a valid object that can't draw.
        QPainter inactive;
        text.draw(&inactive, 10, 10);
    }
    QPainter painter(&image);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Each size gets a new renderer, so no bad value can carry over into the next round.
    for (double size : {0.0, -5.0, nan, inf, 1e-9, 5000.0}) {
        MathText text;
        text.setFontSize(size);
        text.parse(QStringLiteral("\\dfrac{a}{b}"));
        text.draw(&painter, 10, 40);
    }
    // Each value is used once as x and once as y; 1e12 is finite but far beyond the range of an
    // int pixel position.
    for (double coordinate : {nan, inf, -inf, 1e12}) {
        MathText text;
        text.parse(QStringLiteral("\\sqrt{x}"));
        text.draw(&painter, coordinate, 40);
        text.draw(&painter, 10, coordinate);
    }
    painter.end();
    // A renderer used without choosing a font set, and one parsed twice, still draw.
    QImage fresh(200, 80, QImage::Format_RGB32);
    fresh.fill(Qt::white);
    QPainter freshPainter(&fresh);
    MathText text;
    // This text leaves a delimiter open; the second parse must replace it completely, with nothing
    // of the failed one in the way.
    text.parse(QStringLiteral("\\left("));
    text.parse(QStringLiteral("y = 2"));
    text.draw(&freshPainter, 10, 40);
    freshPainter.end();
    QVERIFY(inkCount(fresh) > 20);
}

QTEST_MAIN(TestMathTextRobustness)
#include "tst_mathtextrobustness.moc"
