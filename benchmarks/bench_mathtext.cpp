// Typesets the formula texts of the full ovaling/racking report the way the report does (one
// renderer per text: construct, choose the fonts, set 11 points, parse, draw, destroy) and
// draws the same character strings with QPainter::drawText in the same face and size, onto
// an 850-pixel-wide page image. Prints both times and their ratio.

#include <algorithm>
#include <cstdio>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QTextStream>

#include "MathFace.h"
#include "MathText.h"

namespace {

// One row of the report. The unit flag selects upright letters and the column at x 510; other
// texts start at x 80.
struct Text
{
    QString latex;
    bool unit = false;
};

// The unit labels beside the report's values, in page order, Imperial units.
const char *const reportUnits[] = {"ft",
                                   "ft",
                                   "psf",
                                   "ft^{\\,4}",
                                   "psf",
                                   "slug",
                                   "\\dfrac{ft}{sec}",
                                   "\\dfrac{ft}{sec}",
                                   "psf",
                                   "psf",
                                   "\\dfrac{lbs}{ft}",
                                   "\\dfrac{lb-ft}{ft}",
                                   "\\dfrac{lbs}{ft}",
                                   "\\dfrac{lbs}{ft}",
                                   "\\dfrac{lb-ft}{ft}",
                                   "\\dfrac{lbs}{ft}",
                                   "ft",
                                   "\\dfrac{lbs}{ft}",
                                   "\\dfrac{lb-ft}{ft}",
                                   "ft",
                                   "\\dfrac{lbs}{ft}",
                                   "\\dfrac{lb-ft}{ft}",
                                   "\\dfrac{lbs}{ft}",
                                   "\\dfrac{lb-ft}{ft}",
                                   "ft"};

// Gathers the formulas of the two ovaling sections in file order, then appends the unit labels. A
// file that cannot be opened gives an empty list, which main() turns into exit code 1.
QVector<Text> reportTexts()
{
    QVector<Text> texts;
    // __FILE__ is the path as the compiler was given it; if that is relative, the data file is
    // found only from a matching working directory.
    const QString path =
        QFileInfo(QStringLiteral(__FILE__))
            .dir()
            .filePath(QStringLiteral("../tests/mathtext/data/report_formulas.txt"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return texts;
    }
    QTextStream in(&file);
    in.setCodec("UTF-8");
    QString section;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        // The prefix is 11 characters long, so "# section: ovaling" leaves "ovaling". The name
        // holds until the next header, and lines before the first header are dropped because
        // section is still empty.
        if (line.startsWith(QLatin1String("# section: ")))
            section = line.mid(11).trimmed();
        else if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')) &&
                 (section == QLatin1String("ovaling") ||
                  section == QLatin1String("ovaling-values")))
            texts.append({line, false});
    }
    for (const char *unit : reportUnits)
        texts.append({QString::fromLatin1(unit), true});
    return texts;
}

// Row n is placed at y = 30 + 37n, so row 110 would land on 4100, the height of the page image. A
// fresh MathText for each text keeps construction and destruction inside the measured time.
void typesetAll(QPainter *painter, const QVector<Text> &texts)
{
    int y = 30;
    for (const Text &t : texts) {
        MathText text;
        text.useFontSet(MathText::FontSet::Xits, true, true);
        text.setFontSize(11);
        text.setUprightLetters(t.unit);
        text.parse(t.latex);
        text.draw(painter, t.unit ? 510 : 80, y);
        y += 37;
    }
}

// Draws the LaTeX source as it stands, backslashes and braces included, at the positions
// typesetAll() uses. It is a yardstick for the cost of the same characters, not a readable
// formula.
void drawAllAsText(QPainter *painter, const QVector<Text> &texts, const QFont &font)
{
    painter->setFont(font);
    int y = 30;
    for (const Text &t : texts) {
        painter->drawText(QPointF(t.unit ? 510 : 80, y), t.latex);
        y += 37;
    }
}

// Keeps the fastest round, since interruptions by other programs only add time. With no rounds it
// returns the starting value, 1e300.
template <typename F> double bestMicroseconds(int rounds, F f)
{
    double best = 1e300;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer timer;
        timer.start();
        f();
        best = std::min(best, timer.nsecsElapsed() / 1000.0);
    }
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    // Without a GUI application MathFace::preferred() returns a face that has no fonts.
    QGuiApplication app(argc, argv);
    const QVector<Text> texts = reportTexts();
    // There are 25 unit labels, so a size of 0 means the file could not be opened and 25 means it
    // held no matching formula. Past this check the divisions by texts.size() have a nonzero
    // divisor.
    if (texts.size() <= int(sizeof(reportUnits) / sizeof(reportUnits[0])))
        return 1;
    QImage page(850, 4100, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);

    // This has to come before the other uses of the face: MathFace::preferred() keeps what it
    // loads, so an earlier call would take the font loading out of the figure.
    QElapsedTimer cold;
    cold.start();
    {
        MathText first;
        first.useFontSet(MathText::FontSet::Xits, true, true);
    }
    const double coldMs = cold.nsecsElapsed() / 1e6;

    QFont font(MathFace::preferred()->familyName());
    font.setPointSize(11);
    typesetAll(&painter, texts); // fills the glyph caches, as the first rebuild does
    drawAllAsText(&painter, texts, font);

    const int rounds = 200;
    const double mathUs = bestMicroseconds(rounds, [&] { typesetAll(&painter, texts); });
    const double textUs = bestMicroseconds(rounds, [&] { drawAllAsText(&painter, texts, font); });
    // The steps of typesetAll() without the draw, so the difference from the full time estimates
    // the drawing. It is only an estimate, because the two minima come from different rounds.
    const double parseUs = bestMicroseconds(rounds, [&] {
        for (const Text &t : texts) {
            MathText text;
            text.useFontSet(MathText::FontSet::Xits, true, true);
            text.setFontSize(11);
            text.setUprightLetters(t.unit);
            text.parse(t.latex);
        }
    });
    painter.end();

    std::printf("face: %s (first use, loading the fonts: %.1f ms)\n",
                qPrintable(MathFace::preferred()->familyName()), coldMs);
    std::printf("texts of the ovaling/racking report: %d\n", texts.size());
    std::printf("renderer, construct+parse+draw: %9.1f us per report, %6.1f us per text\n", mathUs,
                mathUs / texts.size());
    std::printf("  of which construct+parse:     %9.1f us per report, %6.1f us per text\n", parseUs,
                parseUs / texts.size());
    std::printf("QPainter::drawText:             %9.1f us per report, %6.1f us per text\n", textUs,
                textUs / texts.size());
    std::printf("ratio renderer / drawText: %.2f (target: under 1)\n", mathUs / textUs);
    return 0;
}
