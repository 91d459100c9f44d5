/*
 * Prints reports through ReportPrinter into PDF files and reads them back with pdfinfo, pdftotext,
 * pdftohtml and pdftoppm, which must be on the search path. Helpers turn the tools' output into
 * page texts, word boxes and font styles. The tests compare those with fixed numbers, or with a
 * second PDF drawn as a reference through the same printer set-up. One temporary folder holds the
 * PDFs, so their names differ from test to test. The remaining tests check the page list, the page
 * geometry, the date text and the print dialog without producing a report.
 */
#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QLocale>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>

#include "MainWindow.h"
#include "ReportDocument.h"
#include "ReportPrinter.h"
#include "TunnelModel.h"

using Page = ReportPrinter::Page;
// Lets the test tables hold Page lists: once the element type is known to Qt's type system,
// QVector<Page> can be a column type and be fetched back. The macro has to stand outside the
// unnamed namespace.
Q_DECLARE_METATYPE(Page)

namespace {

constexpr Analysis O = Analysis::Ovaling;
constexpr Analysis L = Analysis::Longitudinal;
// The pages each method set prints, in order.
const QVector<Page> ovalingPages = {{O, 1}, {O, 2}, {O, 3}, {O, 4}, {O, 5}};
const QVector<Page> longitudinalPages = {{L, 1}, {L, 2}, {L, 3}, {L, 4}, {L, 5}, {L, 6}};
// Built at start-up from the two lists above it. Objects in one source file are initialised in the
// order they are written, so this line must stay below both, or it would join empty lists.
const QVector<Page> bothPages = ovalingPages + longitudinalPages;

// Runs a tool to its end and returns what it printed on standard output. A tool that does not
// start, takes longer than two minutes or ends with a non-zero code gives a null string, so the
// callers see a failure as empty text and have to check for it.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Reads the count from pdfinfo's line of the form "Pages: 11". The answer is -1 when the tool
// failed or printed no such line, a value that no expected page count can equal.
int pdfPageCount(const QString &file)
{
    // The multiline option makes ^ and $ match at each line; without it the pattern would have to
    // cover the whole output and would never match.
    const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)$"),
                                   QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = pages.match(run("pdfinfo", {file}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The text of each page, laid out as on paper.
QStringList pdfPages(const QString &file)
{
    // pdftotext ends each page with a form feed, so five pages split into six pieces and the last,
    // empty one is dropped. After a failed run the single empty piece is dropped too, which leaves
    // an empty list.
    QStringList pages = run("pdftotext", {"-layout", file, "-"}).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// Makes two page texts comparable when their words stand in a different order or with different
// spacing. Repeated words stay in the list, so one printed twice instead of once still shows up as
// a difference.
QStringList sortedWords(const QString &text)
{
    QStringList words = text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    std::sort(words.begin(), words.end());
    return words;
}

// Gives the PDF printers in these tests the same format and paper. Fixing A4 keeps the results
// from depending on the default paper size of the machine. It leaves resolution and margins alone,
// so a test sets those after this call if it needs its own.
void setUpPdf(QPrinter *printer, const QString &file)
{
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(file);
    printer->setPageSize(QPageSize(QPageSize::A4));
}

// Every listed section on a page of its own with nothing around it: what the body of each
// printed page must hold.
void printBodies(const QString &file, ReportDocument *document, const QVector<Page> &pages)
{
    QPrinter printer(QPrinter::ScreenResolution);
    setUpPdf(&printer, file);
    QPainter painter(&printer);
    for (int i = 0; i < pages.size(); ++i) {
        if (pages.at(i).analysis == Analysis::Ovaling)
            document->paintOvalingSection(&painter, pages.at(i).section);
        else
            document->paintLongitudinalSection(&painter, pages.at(i).section);
        // A new page is started only between two sections. A call after the last one would add a
        // blank page, and the page count of this file would no longer match the report's.
        if (i + 1 < pages.size())
            printer.newPage();
    }
}

// One word as pdftotext reports it. The box is measured from the top left corner of the page with
// y growing downwards, in the same sense as the painter's coordinates, so a page pixel converts by
// a factor alone.
struct Word
{
    QString text;
    QRectF box; // points
};

// Asks pdftotext for the bounding boxes of a single page, counted from 1, and picks the words out
// with a pattern. The text keeps the escapes of the tool's markup, such as &amp; for an ampersand.
// A failed run gives an empty list.
QVector<Word> wordBoxes(const QString &file, int page)
{
    const QString html = run("pdftotext", {"-bbox", "-f", QString::number(page), "-l",
                                           QString::number(page), file, "-"});
    const QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QVector<Word> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        words.append(
            {m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                   QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return words;
}

// The family, size and weight of every text run on a page, keyed by the run's text.
QHash<QString, QString> textStyles(const QString &file, int page)
{
    const QString xml = run("pdftohtml", {"-xml", "-stdout", "-i", "-f", QString::number(page),
                                          "-l", QString::number(page), file});
    // The output names a font once, under an id, and each text run refers to that id. This table
    // turns the id into family and size, for example "Arial 16", before the runs are looked at.
    QHash<QString, QString> fonts;
    const QRegularExpression fontSpec(
        QStringLiteral("<fontspec id=\"(\\d+)\" size=\"(\\d+)\" family=\"([^\"]+)\""));
    for (auto it = fontSpec.globalMatch(xml); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        fonts.insert(m.captured(1), m.captured(3) + " " + m.captured(2));
    }
    QHash<QString, QString> styles;
    const QRegularExpression textRun(QStringLiteral("<text [^>]*font=\"(\\d+)\">(.*?)</text>"));
    for (auto it = textRun.globalMatch(xml); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QString text = m.captured(2);
        // Weight is not part of the font entry here but shows as a <b> tag inside the run, so it
        // has to be read before the next line strips the tags. "<b>Left</b>" ends up under the key
        // "Left" with a style ending in "bold". If the same text occurs twice, the later run's
        // style stays.
        const bool bold = text.contains("<b>");
        text.remove(QRegularExpression("<[^>]*>"));
        styles.insert(text, fonts.value(m.captured(1)) + (bold ? " bold" : " regular"));
    }
    return styles;
}

// Returns the box of the first word that equals the text exactly. Without a match the result is a
// null rectangle, which the caller can tell apart with isNull().
QRectF boxOf(const QVector<Word> &words, const QString &text)
{
    for (const Word &word : words)
        if (word.text == text)
            return word.box;
    return QRectF();
}

} // namespace

// Qt Test calls the private slots in the order they are declared and pairs a test with its table
// by the _data suffix. A test with a table runs once for each row.
class TestReportPrinter : public QObject
{
    Q_OBJECT

private slots:
    void pageListFollowsTheMethodSet_data();
    void pageListFollowsTheMethodSet();
    void geometryOfThePage_data();
    void geometryOfThePage();
    void dateIsMonthDayYear_data();
    void dateIsMonthDayYear();
    void printsOneSectionPerPageBetweenHeaderAndFooter_data();
    void printsOneSectionPerPageBetweenHeaderAndFooter();
    void unknownMethodSetPrintsNothing_data();
    void unknownMethodSetPrintsNothing();
    void bandsAndRulesStandWhereTheGeometrySays();
    void printerResolutionChangesNothingOnThePage_data();
    void printerResolutionChangesNothingOnThePage();
    void headerAndFooterUseTheirOwnFonts();
    void dateKeepsPlainDigitsWhateverTheSystemLocale();
    void printActionAsksThePrintDialogFirst();

private:
    // Deleted with its contents when the test object goes. It outlives the single tests, so file
    // names carry the method type or the resolution where several rows write one.
    QTemporaryDir folder;
};

void TestReportPrinter::pageListFollowsTheMethodSet_data()
{
    // A plain int rather than the enumeration, so that rows can also hold values outside it, such
    // as 3 and -1.
    QTest::addColumn<int>("methodType");
    QTest::addColumn<QVector<Page>>("pages");

    QTest::newRow("both analyses print the five ovaling then the six longitudinal sections")
        << int(OvalingAndLongitudinal) << bothPages;
    QTest::newRow("ovaling alone prints its five sections") << int(OnlyOvaling) << ovalingPages;
    QTest::newRow("longitudinal alone prints its six sections")
        << int(OnlyLongitudinal) << longitudinalPages;
    QTest::newRow("method type 3 has no pages") << 3 << QVector<Page>{};
    QTest::newRow("a negative method type has no pages") << -1 << QVector<Page>{};
}

void TestReportPrinter::pageListFollowsTheMethodSet()
{
    QFETCH(int, methodType);
    QFETCH(QVector<Page>, pages);

    QCOMPARE(ReportPrinter::pageList(methodType), pages);
}

void TestReportPrinter::geometryOfThePage_data()
{
    QTest::addColumn<QRect>("paintRect");
    QTest::addColumn<int>("resolution");
    QTest::addColumn<double>("cm");

    // The expected centimetre is the resolution times 0.39370147: 96 gives 37.79534112 and 300
    // gives 118.110441.
    QTest::newRow("screen resolution of 96 dpi on A4")
        << QRect(0, 0, 718, 1047) << 96 << 37.79534112;
    QTest::newRow("a 300 dpi printer, paint area offset by its margins")
        << QRect(50, 60, 2400, 3300) << 300 << 118.110441;
}

void TestReportPrinter::geometryOfThePage()
{
    QFETCH(QRect, paintRect);
    QFETCH(int, resolution);
    QFETCH(double, cm);

    const ReportPrinter::PageGeometry g = ReportPrinter::pageGeometry(paintRect, resolution);
    const double band = 1.75 * cm;
    const double side = 1.5 * cm;
    const double w = paintRect.width();
    const double h = paintRect.height();
    // The factor is 0.39370147, not 1/2.54: the two differ from the seventh digit on.
    QVERIFY(qAbs(g.pixelsPerCentimetre - cm) < 1e-6);
    // Band and side are 1.75 cm and 1.5 cm. At 96 dpi that is 66.14184696 and 56.69301168 pixels,
    // the same literals that bandsAndRulesStandWhereTheGeometrySays measures on paper. With 1/2.54
    // as the factor, the centimetre would be off by about 0.000065 pixels, well beyond the
    // tolerance of 0.000001.
    QVERIFY(qAbs(g.band - band) < 1e-6);
    QVERIFY(qAbs(g.side - side) < 1e-6);
    if (resolution == 96) {
        QVERIFY(qAbs(g.band - 66.14184696) < 1e-7);
        QVERIFY(qAbs(g.side - 56.69301168) < 1e-7);
    }
    // The painter's origin is the paint area's corner, so its offset plays no part.
    QCOMPARE(g.header, QRectF(side, 0, w - 2 * side, band));
    // Header and footer are as high as the band and lie between the side insets. For the 718 by
    // 1047 area the footer starts at about 980.86 and both are about 604.61 wide. The rules run
    // along the inner edges of the two bands.
    QCOMPARE(g.footer, QRectF(side, h - band, w - 2 * side, band));
    QCOMPARE(g.upperRule, QLineF(side, band, w - side, band));
    QCOMPARE(g.lowerRule, QLineF(side, h - band, w - side, h - band));
}

void TestReportPrinter::dateIsMonthDayYear_data()
{
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<QString>("text");

    QTest::newRow("single-digit month and day get a leading zero")
        << QDateTime(QDate(2024, 1, 5), QTime(23, 59)) << "01/05/2024";
    // Day 21 cannot be a month, so a swapped order would show as 21/12/2026.
    QTest::newRow("month comes before day")
        << QDateTime(QDate(2026, 12, 21), QTime(0, 0)) << "12/21/2026";
    QTest::newRow("the year keeps four digits")
        << QDateTime(QDate(987, 7, 14), QTime(12, 0)) << "07/14/0987";
}

void TestReportPrinter::dateIsMonthDayYear()
{
    QFETCH(QDateTime, when);
    QFETCH(QString, text);
    QCOMPARE(ReportPrinter::dateText(when), text);
}

void TestReportPrinter::printsOneSectionPerPageBetweenHeaderAndFooter_data()
{
    QTest::addColumn<int>("methodType");
    QTest::addColumn<QVector<Page>>("pages");

    QTest::newRow("both analyses: eleven pages, ovaling first")
        << int(OvalingAndLongitudinal) << bothPages;
    QTest::newRow("ovaling alone: five pages") << int(OnlyOvaling) << ovalingPages;
    QTest::newRow("longitudinal alone: six pages") << int(OnlyLongitudinal) << longitudinalPages;
}

void TestReportPrinter::printsOneSectionPerPageBetweenHeaderAndFooter()
{
    QFETCH(int, methodType);
    QFETCH(QVector<Page>, pages);

    TunnelModel model;
    model.methodType = methodType;
    model.title = "Line 4 Tunnel";
    model.company = "Acme Ground Works";
    ReportDocument document(&model);
    // Taken once and used both for printing and for the expected footer, so a run that passes
    // midnight still compares equal texts.
    const QString today = ReportPrinter::dateText(QDateTime::currentDateTime());
    const QString file = folder.filePath(QString("report-%1.pdf").arg(methodType));
    const QString bodies = folder.filePath(QString("bodies-%1.pdf").arg(methodType));

    QPrinter printer(QPrinter::ScreenResolution);
    setUpPdf(&printer, file);
    ReportPrinter::print(&printer, &model, &document, today);
    // The same document paints the sections a second time without header and footer. What the
    // report page holds beyond that text must then be exactly the two bands.
    printBodies(bodies, &document, pages);

    const int n = pages.size();
    // The counts are checked first because the loop below indexes both lists by page. A failed
    // comparison leaves the test before an index can run past the end.
    QCOMPARE(pdfPageCount(file), n);
    const QStringList printed = pdfPages(file);
    const QStringList expectedBodies = pdfPages(bodies);
    QCOMPARE(printed.size(), n);
    QCOMPARE(expectedBodies.size(), n);

    // Anchored to a whole line, so the title and the credit must share one line with nothing else
    // on it. The spaces between them may vary, since pdftotext imitates the gap on paper with
    // spaces.
    const QRegularExpression header("^\\s*Line 4 Tunnel\\s+Created By Quarnel V1\\.0\\s*$",
                                    QRegularExpression::MultilineOption);
    for (int i = 0; i < n; ++i) {
        const QString footerText =
            QString("Acme Ground Works Page %1 of %2 %3").arg(i + 1).arg(n).arg(today);
        const QRegularExpression footer(
            QString("^\\s*Acme Ground Works\\s+Page %1 of %2\\s+%3\\s*$")
                .arg(i + 1)
                .arg(n)
                .arg(QRegularExpression::escape(today)),
            QRegularExpression::MultilineOption);
        const QString &page = printed.at(i);
        QVERIFY2(header.match(page).hasMatch(), qPrintable(QString("page %1").arg(i + 1)));
        QVERIFY2(footer.match(page).hasMatch(), qPrintable(QString("page %1").arg(i + 1)));
        // Header, footer and the page's own section, and nothing else.
        QCOMPARE(sortedWords(page), sortedWords("Line 4 Tunnel Created By Quarnel V1.0 " +
                                                footerText + " " + expectedBodies.at(i)));
    }
}

void TestReportPrinter::unknownMethodSetPrintsNothing_data()
{
    QTest::addColumn<int>("methodType");
    QTest::newRow("method type 3") << 3;
    QTest::newRow("a large method type") << 1000;
}

void TestReportPrinter::unknownMethodSetPrintsNothing()
{
    QFETCH(int, methodType);

    TunnelModel model;
    model.methodType = methodType;
    ReportDocument document(&model);
    const QString file = folder.filePath(QString("nothing-%1.pdf").arg(methodType));
    QPrinter printer(QPrinter::ScreenResolution);
    setUpPdf(&printer, file);
    // Beginning to paint on a PDF printer creates its file, even if nothing is drawn. The missing
    // file therefore shows that no painting was started for a method type without pages.
    ReportPrinter::print(&printer, &model, &document, "01/01/2024");
    // Not even a blank sheet leaves the printer.
    QVERIFY(!QFileInfo::exists(file));
}

void TestReportPrinter::printerResolutionChangesNothingOnThePage_data()
{
    QTest::addColumn<int>("resolution");
    QTest::newRow("a coarse printer") << 72;
    QTest::newRow("a 125% screen") << 120;
    QTest::newRow("a 150% screen") << 144;
    QTest::newRow("a fine printer") << 600;
}

// The sections are laid out for one density; a printer set up for another still prints every
// word where a 96-dpi one does.
void TestReportPrinter::printerResolutionChangesNothingOnThePage()
{
    QFETCH(int, resolution);
    TunnelModel model;
    model.methodType = OnlyOvaling;
    ReportDocument document(&model);
    const QString reference = folder.filePath("resolution-96.pdf");
    const QString file = folder.filePath(QString("resolution-%1.pdf").arg(resolution));
    {
        QPrinter printer(QPrinter::ScreenResolution);
        setUpPdf(&printer, reference);
        // ScreenResolution takes its density from the platform, so the reference is set to 96
        // explicitly. The enclosing block ends this printer before the second one is set up.
        printer.setResolution(96);
        ReportPrinter::print(&printer, &model, &document, "03/04/2025");
    }
    QPrinter printer(QPrinter::HighResolution);
    setUpPdf(&printer, file);
    printer.setResolution(resolution);
    ReportPrinter::print(&printer, &model, &document, "03/04/2025");
    // Printed at the printer's own density, not forced to the screen's.
    QCOMPARE(printer.resolution(), resolution);
    // Only the body is laid out in page units; the bands' texts are set in points, which each
    // density rounds to whole pixels of its own.
    const QRectF area = printer.pageLayout().paintRect(QPageLayout::Point);
    // Asked for at 72 dpi, the band comes out in points, the unit of the word boxes: 1.75 *
    // 0.39370147 * 72 is about 49.61. The size of the rectangle passed has no influence on the
    // band.
    const double band = ReportPrinter::pageGeometry(QRect(0, 0, 100, 100), 72).band;
    const QRectF body = area.adjusted(0, band, 0, -band);

    // The paintable area is a whole number of each printer's pixels, so the scale that fits a
    // section to it may differ by that rounding; a word moves by less than a pixel of either.
    // Where formula glyphs stand close, the PDF reader may split them into words
    // differently, so every glyph is counted and the words found once in both are placed.
    const double slack = 72.0 / resolution + 72.0 / 96;
    double worst = 0;
    int placed = 0;
    int words = 0;
    // Maps each word that occurs exactly once to its box. A word that occurs several times is left
    // out, because there would be no telling which of its boxes belongs to which in the other
    // file.
    const auto once = [](const QVector<Word> &list) {
        QHash<QString, int> count;
        for (const Word &word : list)
            ++count[word.text];
        QHash<QString, QRectF> boxes;
        for (const Word &word : list) {
            if (count.value(word.text) == 1)
                boxes.insert(word.text, word.box);
        }
        return boxes;
    };
    // Joins the words and sorts their characters, so "ab c" and "a bc" give the same result. This
    // compares what is printed without depending on how the reader splits it into words.
    const auto glyphs = [](const QVector<Word> &list) {
        QString all;
        for (const Word &word : list)
            all += word.text;
        std::sort(all.begin(), all.end());
        return all;
    };
    for (int page = 1; page <= 5; ++page) {
        // Keeps the words whose centre lies in the body and so drops header and footer. The list
        // is taken by value, which leaves the caller's list untouched.
        const auto inBody = [&body](QVector<Word> list) {
            list.erase(std::remove_if(
                           list.begin(), list.end(),
                           [&body](const Word &word) { return !body.contains(word.box.center()); }),
                       list.end());
            return list;
        };
        const QVector<Word> expected = inBody(wordBoxes(reference, page));
        const QVector<Word> printed = inBody(wordBoxes(file, page));
        // Without this check a failed pdftotext would give two empty lists, and the comparison of
        // their glyphs would pass.
        QVERIFY(!expected.isEmpty());
        QCOMPARE(glyphs(printed), glyphs(expected));
        const QHash<QString, QRectF> expectedOnce = once(expected);
        const QHash<QString, QRectF> printedOnce = once(printed);
        // Counts the repeated words as well, so the share of placed words checked at the end is
        // measured against the whole body.
        words += expected.size();
        for (auto it = expectedOnce.cbegin(); it != expectedOnce.cend(); ++it) {
            if (!printedOnce.contains(it.key()))
                continue;
            ++placed;
            const QRectF a = printedOnce.value(it.key());
            const QRectF b = it.value();
            for (double gap : {a.left() - b.left(), a.top() - b.top(), a.right() - b.right(),
                               a.bottom() - b.bottom()})
                worst = std::max(worst, std::abs(gap));
        }
    }
    // At least a fifth of the words must have been placed, or the largest gap would say little: 20
    // of 100 pass, 19 do not. Multiplying avoids dividing by zero or cutting a fraction.
    QVERIFY2(placed * 5 >= words, qPrintable(QStringLiteral("%1 of %2").arg(placed).arg(words)));
    // The limit adds one pixel of each density in points. At 600 dpi it is 0.12 + 0.75 = 0.87 pt,
    // at 72 dpi 1 + 0.75 = 1.75 pt.
    QVERIFY2(worst <= slack, qPrintable(QStringLiteral("a word moved %1 pt").arg(worst)));
    qDebug("%d of %d words placed, the farthest %.3f pt off", placed, words, worst);
}

void TestReportPrinter::bandsAndRulesStandWhereTheGeometrySays()
{
    TunnelModel model;
    model.methodType = OnlyOvaling;
    model.title = "Left";
    model.company = "Firm";
    ReportDocument document(&model);
    const QString file = folder.filePath("geometry.pdf");

    QPrinter printer(QPrinter::ScreenResolution);
    setUpPdf(&printer, file);
    // Without margins the paint area is the whole sheet, so page pixels are PDF pixels.
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    const int dpi = printer.resolution();
    // The literal band and side below are valid for 96 dpi alone, so another screen density has to
    // stop the test here.
    QCOMPARE(dpi, 96);
    const QRect area = printer.pageLayout().paintRectPixels(dpi);
    ReportPrinter::print(&printer, &model, &document, "03/04/2025");
    QCOMPARE(pdfPageCount(file), 5);

    const double band = 66.14184696;
    const double side = 56.69301168;
    const double w = area.width();
    const double h = area.height();

    // The header and footer texts sit against the insets and in the middle of their bands.
    const double pt = 72.0 / dpi;
    const QVector<Word> words = wordBoxes(file, 1);
    const QRectF title = boxOf(words, "Left");
    const QRectF credit = boxOf(words, "V1.0");
    const QRectF company = boxOf(words, "Firm");
    // "Page" and "5" are the first and last words of "Page 1 of 5". The middle of the whole text
    // is taken from the left edge of the one and the right edge of the other.
    const QRectF page = boxOf(words, "Page");
    const QRectF pages = boxOf(words, "5");
    const QRectF date = boxOf(words, "03/04/2025");
    QVERIFY(!title.isNull() && !credit.isNull() && !company.isNull() && !date.isNull());
    // At 96 dpi a pixel is 0.75 pt, so the left inset of 56.69 pixels is expected at about 42.52
    // pt in the PDF.
    QVERIFY(qAbs(title.left() - side * pt) < 1.5);
    QVERIFY(qAbs(credit.right() - (w - side) * pt) < 1.5);
    QVERIFY(qAbs(company.left() - side * pt) < 1.5);
    QVERIFY(qAbs(date.right() - (w - side) * pt) < 1.5);
    QVERIFY(qAbs((page.left() + pages.right()) / 2 - w / 2 * pt) < 1.5);
    QVERIFY(qAbs(title.center().y() - band / 2 * pt) < 3);
    QVERIFY(qAbs(date.center().y() - (h - band / 2) * pt) < 3);

    // The two rules, drawn at the page's own resolution, run between the side insets.
    const QString stem = folder.filePath("geometry");
    // Rendering at the printer's own density makes an image pixel equal to a page pixel, so the
    // geometry can be used as image coordinates. With -singlefile the tool adds no page number to
    // the name, which is why the image is found at the stem plus ".png".
    run("pdftoppm",
        {"-png", "-r", QString::number(dpi), "-f", "1", "-l", "1", "-singlefile", file, stem});
    const QImage image(stem + ".png");
    QVERIFY(!image.isNull());
    // Looks at three rows around y, since rounding may put a thin line one row higher or lower.
    // For the upper rule at 66.14 these are rows 65 to 67; any pixel darker than grey 160 counts.
    const auto dark = [&image](double x, double y) {
        for (int row = int(y) - 1; row <= int(y) + 1; ++row)
            if (qGray(image.pixel(int(x), row)) < 160)
                return true;
        return false;
    };
    for (double y : {band, h - band}) {
        QVERIFY(dark(side + 3, y));
        QVERIFY(dark(w / 2, y));
        QVERIFY(dark(w - side - 3, y));
        QVERIFY(!dark(side - 4, y));
        QVERIFY(!dark(w - side + 4, y));
        // A one-pixel pen: the rows a few pixels off the rule stay light.
        QVERIFY(!dark(side + 3, y - 4));
        // Four pixels below the upper rule the rows looked at are 69 to 71, clear of the rule at
        // 66 even with a row of rounding. A thicker pen would reach them.
        QVERIFY(!dark(side + 3, y + 4));
    }
}

void TestReportPrinter::headerAndFooterUseTheirOwnFonts()
{
    TunnelModel model;
    model.methodType = OnlyLongitudinal;
    model.title = "Left";
    model.company = "Firm";
    ReportDocument document(&model);
    const QString file = folder.filePath("fonts.pdf");
    QPrinter printer(QPrinter::ScreenResolution);
    setUpPdf(&printer, file);
    ReportPrinter::print(&printer, &model, &document, "03/04/2025");

    // The same fonts drawn on their own through the same printer set-up, so the comparison
    // does not hang on how the PDF reader rounds sizes.
    const QString reference = folder.filePath("fonts-reference.pdf");
    {
        QPrinter referencePrinter(QPrinter::ScreenResolution);
        setUpPdf(&referencePrinter, reference);
        QPainter painter(&referencePrinter);
        painter.setFont(QFont("Arial", 12, QFont::Bold));
        painter.drawText(QPointF(100, 100), "Header");
        painter.setFont(QFont("Arial", 11));
        painter.drawText(QPointF(100, 300), "Footer");
    }
    const QHash<QString, QString> expected = textStyles(reference, 1);
    QVERIFY(expected.contains("Header") && expected.contains("Footer"));
    // If the reader reported both fonts alike, the comparisons below could not tell a header font
    // from a footer font.
    QVERIFY(expected.value("Header") != expected.value("Footer"));

    // The first and the last of the six pages, so a font that changes as the sections are painted
    // would be noticed. A text missing from the page gives an empty style, which never equals the
    // reference, as that ends in "bold" or "regular".
    for (int page : {1, 6}) {
        const QHash<QString, QString> printed = textStyles(file, page);
        for (const QString &text : {QString("Left"), QString("Created By Quarnel V1.0")})
            QCOMPARE(printed.value(text), expected.value("Header"));
        for (const QString &text :
             {QString("Firm"), QString("Page %1 of 6").arg(page), QString("03/04/2025")})
            QCOMPARE(printed.value(text), expected.value("Footer"));
    }
}

void TestReportPrinter::dateKeepsPlainDigitsWhateverTheSystemLocale()
{
    // The system locale is read once per process, so the check runs again in a child started
    // under a locale that writes digits of its own.
    const char *child = "QUARNEL_TEST_PERSIAN_LOCALE";
    // The variable marks the child process. It sends the child into the actual check and keeps it
    // from starting a child of its own.
    if (qEnvironmentVariableIsSet(child)) {
        // If the locale is not installed, the system locale keeps plain digits and the date check
        // would prove nothing. The test fails with this message instead of passing.
        QVERIFY2(QLocale::system().zeroDigit() != QLatin1Char('0'),
                 "the child's system locale writes plain digits");
        QCOMPARE(ReportPrinter::dateText(QDateTime(QDate(2024, 1, 5), QTime(9, 30))),
                 QString("01/05/2024"));
        return;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(child, "1");
    // LC_ALL takes precedence over LANG and the single categories, so settings inherited from the
    // surrounding environment cannot undo the choice.
    environment.insert("LC_ALL", "fa_IR.UTF-8");
    environment.insert("LANG", "fa_IR.UTF-8");
    QProcess process;
    process.setProcessEnvironment(environment);
    // Merges the child's error output into what is read below, so that the failure message shows
    // why the child failed.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QCoreApplication::applicationFilePath(),
                  {"dateKeepsPlainDigitsWhateverTheSystemLocale"});
    QVERIFY(process.waitForFinished(-1));
    const QByteArray output = process.readAll();
    QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
             output.constData());
}

void TestReportPrinter::printActionAsksThePrintDialogFirst()
{
    MainWindow window;
    QAction *print = nullptr;
    for (QAction *candidate : window.findChildren<QAction *>())
        if (candidate->text() == "&Print")
            print = candidate;
    QVERIFY(print);

    bool asked = false;
    bool parentless = false;
    int resolution = 0;
    // Has to be scheduled before the action is triggered. The print dialog runs its own event loop
    // inside trigger(), and the timer fires there, while the dialog is open; code after trigger()
    // runs only once the dialog has closed.
    QTimer::singleShot(0, &window, [&] {
        auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        asked = true;
        parentless = !dialog->parent();
        resolution = dialog->printer()->resolution();
        // Rejecting closes the dialog, which lets trigger() return, and nothing is sent to a
        // printer. The values are copied out beforehand, as the dialog may be gone afterwards.
        dialog->reject();
    });
    print->trigger();
    QVERIFY(asked);
    QVERIFY(parentless);
    // The printer's own density, not the screen's: rules and figures come out sharp on paper.
    QVERIFY2(resolution >= 300, qPrintable(QString::number(resolution)));
}

// Creates the application object the widgets need and runs the slots. The generated moc file is
// included after it because the class is declared in this source file and not in a header.
QTEST_MAIN(TestReportPrinter)
#include "tst_reportprinter.moc"
