/*
 * Checks the drawing calls of ReportDocument and the layout of ReportPage: where each item lands,
 * at what size, in which font and colour, and what is logged when it does not fit. A typical test
 * adds items to a page and then looks at it in up to three ways: the page's own item list, a
 * recording of its paint calls, and the pixels of a rendered image. Slots ending in _data fill a
 * table, and the slot of the same name runs once per row. Distances are in page units of 96 to the
 * inch, so the helpers measure fonts on a device of that density. The layout category must be
 * switched on before any test reads the message log, which initTestCase does.
 */
#include <cmath>

#include <QImage>
#include <QLoggingCategory>
#include <QPainter>
#include <QtTest>

#include "ReportDocument.h"
#include "InkBounds.h"
#include "ReportPage.h"
#include "TunnelModel.h"

#include "PageRecording.h"
#include "RecordingPaintDevice.h"

namespace {

// A copy of the painter settings that painting a page could disturb. Two snapshots, one before and
// one after painting, are compared as a whole. Clipping is held only as on or off.
struct PainterState
{
    // Each setting is copied by value, so changes made to the painter afterwards do not reach a
    // snapshot already taken.
    explicit PainterState(const QPainter &painter)
        : pen(painter.pen()), brush(painter.brush()), background(painter.background()),
          font(painter.font()), transform(painter.transform()), opacity(painter.opacity()),
          hints(painter.renderHints()), mode(painter.compositionMode()),
          backgroundMode(painter.backgroundMode()), clipping(painter.hasClipping()),
          brushOrigin(painter.brushOrigin())
    {
    }
    // Opacity is compared exactly: a restored painter gets back the very value it had, so no
    // tolerance is needed.
    bool operator==(const PainterState &other) const
    {
        return pen == other.pen && brush == other.brush && background == other.background &&
               font == other.font && transform == other.transform && opacity == other.opacity &&
               hints == other.hints && mode == other.mode &&
               backgroundMode == other.backgroundMode && clipping == other.clipping &&
               brushOrigin == other.brushOrigin;
    }
    QPen pen;
    QBrush brush;
    QBrush background;
    QFont font;
    QTransform transform;
    qreal opacity;
    QPainter::RenderHints hints;
    QPainter::CompositionMode mode;
    Qt::BGMode backgroundMode;
    bool clipping;
    QPointF brushOrigin;
};

// Must be the same text as the category in initTestCase's filter rule. MessageLog::of() compares
// it with the category each message carries, so a mismatch would look like no reports at all.
const char *const layoutCategory = "quarnel.report.layout";

// Every message sent while it lives, with its category; the test's own handler gets them back
// afterwards.
class MessageLog
{
public:
    // Clears the list before the handler goes in, so a test starts without the messages of an
    // earlier one. The list is shared by every MessageLog, so only one may live at a time: a
    // second would wipe what the first had gathered.
    MessageLog()
    {
        entries().clear();
        m_previous = qInstallMessageHandler(collect);
    }
    // Puts back the handler that was there before. While the log lives, messages go into the list
    // and are not passed on to that handler.
    ~MessageLog() { qInstallMessageHandler(m_previous); }

    // Gives the messages of one category in the order they were sent, or an empty list when there
    // were none. Other categories are left out, so unrelated Qt output cannot upset a test that
    // expects silence.
    QStringList of(const char *category) const
    {
        QStringList found;
        for (const auto &entry : entries()) {
            if (entry.first == QLatin1String(category))
                found << entry.second;
        }
        return found;
    }
    QStringList all() const
    {
        QStringList found;
        for (const auto &entry : entries())
            found << entry.second;
        return found;
    }

private:
    // Qt takes a plain function as its message handler, with no room for an object pointer, so the
    // list has to be reachable from a static function. As a function-local static it is built at
    // the first call and lasts until the program ends.
    static QVector<QPair<QString, QString>> &entries()
    {
        static QVector<QPair<QString, QString>> list;
        return list;
    }
    // The category and text are copied into QStrings here, because the context's pointers cannot
    // be relied on once the handler returns.
    static void collect(QtMsgType, const QMessageLogContext &context, const QString &message)
    {
        entries().append({QString::fromLatin1(context.category), message});
    }

    // What qInstallMessageHandler() returned, kept for the destructor. Handing a null pointer back
    // would also be valid: it selects Qt's default handler.
    QtMessageHandler m_previous = nullptr;
};

// A 96-dpi device, so the test's own metrics are in page units as the page's are.
QPaintDevice *pageUnits()
{
    // Built once and kept for the whole run, so the returned pointer stays valid and the caller
    // must not delete it. QImage stores its density in whole dots per metre: 96 / 0.0254 is
    // 3779.5, rounded to 3780, which Qt reads back as 96 dpi.
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(96 / 0.0254));
        image.setDotsPerMeterY(qRound(96 / 0.0254));
        return image;
    }();
    return &device;
}

// One em of 11-point type in page units.
const double em = 11.0 * 96.0 / 72.0;

// The advance of one space in the body font. It is the least gap allowed between a value and its
// unit, and much narrower than the em kept between separate items.
double wordSpace()
{
    return QFontMetricsF(ReportPage::arialFont(11), pageUnits())
        .horizontalAdvance(QLatin1Char(' '));
}

// The distance from the top of a body line down to its baseline. Rich-text lines are placed by
// their top and plain ones by their baseline, so the tests add this to compare the two.
double bodyAscent()
{
    return QFontMetricsF(ReportPage::arialFont(11), pageUnits()).ascent();
}

// True when the vertical extents overlap; horizontal position plays no part. The comparison is
// strict, so boxes that merely touch do not share a line: extents 0 to 10 and 10 to 20 fail
// because 10 < 10 is false.
bool sameLine(const QRectF &a, const QRectF &b)
{
    return a.top() < b.bottom() && b.top() < a.bottom();
}

// Lets a data row name the kind of item to add, through add() below. It is separate from
// ReportPage::Kind, which the page records on its items.
enum class Kind { Text, Formula, Rule };

// Adds one item of the kind at (x, y) and returns its index.
int add(ReportPage *page, Kind kind, const QString &content, int x, int y)
{
    switch (kind) {
    case Kind::Text:
        page->addText(content, ReportPage::arialFont(11), x, y);
        break;
    case Kind::Formula:
        page->addFormula(content, x, y);
        break;
    case Kind::Rule:
        // A vertical rule 60 units long, centred on y, so it crosses the line of any item asked
        // for at the same y. The content is not used for this kind.
        page->addRule(QLineF(x, y - 30, x, y + 30));
        break;
    }
    // The new item is taken to be the last on the page, so each case above must append exactly
    // one.
    return page->items().size() - 1;
}

} // namespace

// Needed before Kind, or a QVector of it, can be a column type in addColumn() and QFETCH. The
// macro has to stand at global scope, outside the unnamed namespace that holds the enum.
Q_DECLARE_METATYPE(Kind)

class TestPrimitives : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this slot once, before all the others, so the logging rule set in it holds for
    // every test.
    void initTestCase();

    void paintingLeavesThePainterAsItFoundIt_data();
    void paintingLeavesThePainterAsItFoundIt();
    void formulasStandAtTheStartOfTheirBaseline_data();
    void formulasStandAtTheStartOfTheirBaseline();
    void textAndFormulasInkBlack();
    void textLinesAdvanceByStep_data();
    void textLinesAdvanceByStep();
    void richTextLinesShowMarkupWithTheirTopAtY();
    void linesTooLongForThePageAreSetSmaller_data();
    void linesTooLongForThePageAreSetSmaller();
    void imageAdvancesByItsHeight_data();
    void imageAdvancesByItsHeight();
    void headingIsBoldInItsSize_data();
    void headingIsBoldInItsSize();
    void textIsArialElevenInItsWeight_data();
    void textIsArialElevenInItsWeight();

    void separateItemsOnALineKeepAnEmApart_data();
    void separateItemsOnALineKeepAnEmApart();
    void unitKeepsAWordSpaceAndMovesWithItsValue_data();
    void unitKeepsAWordSpaceAndMovesWithItsValue();
    void cellFormulaIsSetSmallerToStayInsideItsCell_data();
    void cellFormulaIsSetSmallerToStayInsideItsCell();
    void overfullItemsAreReported_data();
    void overfullItemsAreReported();
    void crowdedLinesOnlyMoveItemsRight_data();
    void crowdedLinesOnlyMoveItemsRight();
    void theReportsPagesOnlyMoveItemsRight();
};

// Without this rule the rows that expect a report could find none, and the checks that nothing was
// reported would pass without having tested anything.
void TestPrimitives::initTestCase()
{
    // The overfull reports are debug output, which a logging configuration may switch off.
    QLoggingCategory::setFilterRules(QStringLiteral("quarnel.report.layout.debug=true"));
}

// The two texts feed both the single formula and the pair. Besides ordinary formulas the rows hold
// broken and empty ones, since painting must restore the painter on those paths as well.
void TestPrimitives::paintingLeavesThePainterAsItFoundIt_data()
{
    QTest::addColumn<QString>("latex1");
    QTest::addColumn<QString>("latex2");

    QTest::newRow("value and unit")
        << QStringLiteral("M_{\\normalsize pnsmax} = 1.23\\times10^{\\normalsize \\,5}")
        << QStringLiteral("\\dfrac{lb-ft}{ft}");
    QTest::newRow("tall formula with root and delimiters")
        << QStringLiteral(
               "\\alpha = \\sqrt{\\dfrac{E_{\\normalsize s}}{\\left(1-\\nu^{2}\\right)}}")
        << QStringLiteral("psf");
    // The first text leaves a brace open and the second has a \left with no matching \right.
    QTest::newRow("texts that do not parse")
        << QStringLiteral("\\dfrac{1}{") << QStringLiteral("\\left( x");
    QTest::newRow("empty texts") << QString() << QString();
}

// Sets up a painter with unusual settings, paints the page as a whole and then item by item, and
// compares a snapshot after each step. Painting singly lets a failure name the index of the item
// that changed something.
void TestPrimitives::paintingLeavesThePainterAsItFoundIt()
{
    QFETCH(QString, latex1);
    QFETCH(QString, latex2);

    // Every kind of item, since each is painted its own way.
    ReportPage page(300);
    ReportDocument::drawFormula(&page, latex1, 80, 60);
    ReportDocument::drawFormulaPair(&page, latex1, latex2, 80, 200);
    ReportDocument::drawText(&page, QStringLiteral("No Slip Condition"), 80, 120, true);
    int y = 240;
    ReportDocument::drawRichTextLines(
        &page, {QStringLiteral("strain, so <font color='blue'><b>OK</b></font>.")}, 60, &y, 24);
    page.addRule(QLineF(60, 280, 500, 280));
    // The image takes its top from y, which the rich-text line has just moved on from 240, so y is
    // set afresh.
    y = 40;
    ReportDocument::drawImage(&page, ReportDocument::loadFigure(":/images/tunnel_oval.png"), 600,
                              &y);

    QImage image(850, 300, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    // Declared outside the block below because a painter complains about unbalanced saves when it
    // ends. The log has to outlive the painter to catch that message, and is read only after the
    // block.
    const MessageLog log;
    {
        QPainter painter(&image);
        // Nothing like a fresh painter's state, so a painter that resets it shows.
        painter.setPen(QPen(QColor("red"), 3, Qt::DashLine));
        painter.setBrush(QColor("yellow"));
        painter.setBackground(QColor("cyan"));
        painter.setBackgroundMode(Qt::OpaqueMode);
        painter.setFont(QFont(QStringLiteral("Courier"), 7, QFont::Bold, true));
        painter.translate(5, 7);
        painter.setOpacity(0.75);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        // The clip is given after translate(5, 7), so on the image it covers 5 to 845 across and 7
        // to 297 down, inside the 850 by 300 pixels. A clip must be in force for the snapshot to
        // show whether painting drops it.
        painter.setClipRect(QRect(0, 0, 840, 290));
        painter.setBrushOrigin(3, 4);
        // Taken after the last setting is made. Anything set on the painter below this line would
        // count as a change made by the page.
        const PainterState before(painter);

        page.paint(&painter);
        QVERIFY(PainterState(painter) == before);
        for (int i = 0; i < page.items().size(); ++i) {
            page.paintItem(&painter, i);
            QVERIFY2(PainterState(painter) == before, qPrintable(QString::number(i)));
        }
        // Indices off the page paint nothing and change nothing.
        page.paintItem(&painter, -1);
        // The size is the first index past the end, just as -1 is the last one before the start,
        // so both limits are tried.
        page.paintItem(&painter, page.items().size());
        QVERIFY(PainterState(painter) == before);
    }
    // A save() left open would be reported when the painter ends.
    for (const QString &message : log.all())
        QVERIFY2(!message.contains(QStringLiteral("saved states")), qPrintable(message));
}

void TestPrimitives::formulasStandAtTheStartOfTheirBaseline_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");

    QTest::newRow("the first value column") << 380 << 200;
    QTest::newRow("a full-width formula row") << 80 << 1365;
    QTest::newRow("the summary's value column") << 50 << 110;
}

// Checks the same placement three times: in the recorded paint calls, in the page's item boxes,
// and in rendered pixels.
void TestPrimitives::formulasStandAtTheStartOfTheirBaseline()
{
    QFETCH(int, x);
    QFETCH(int, y);

    ReportPage page;
    // The single formula goes 100 units below the pair, on a line of its own, so it cannot push
    // the pair aside. It is added first, which makes the recorded order formula, value, unit.
    ReportDocument::drawFormula(&page, QStringLiteral("\\alpha = 0.5"), x, y + 100);
    ReportDocument::drawFormulaPair(&page, QStringLiteral("1.23\\times10^{\\normalsize \\,5}"),
                                    QStringLiteral("lb-ft"), x, y);
    const QVector<RecordedItem> formulas = ofKind(recordPage(page), RecordedItem::Formula);
    QCOMPARE(formulas.size(), 3);
    QCOMPARE(formulas.at(0).pos, QPointF(x, y + 100));
    QVERIFY(!formulas.at(0).upright);
    QCOMPARE(formulas.at(1).pos, QPointF(x, y));
    QVERIFY(!formulas.at(1).upright);
    // The unit label, upright, 130 after its value on the same baseline.
    QCOMPARE(formulas.at(2).text, QStringLiteral("lb-ft"));
    QCOMPARE(formulas.at(2).pos, QPointF(x + 130, y));
    QVERIFY(formulas.at(2).upright);
    for (const RecordedItem &formula : formulas)
        QCOMPARE(formula.font.pointSizeF(), 11.0);
    // Equal placed and asked positions show that nothing was nudged: the value is narrow enough
    // for its unit to stand at the usual 130.
    for (const ReportPage::Item &item : page.items())
        QCOMPARE(item.placed, QPointF(item.at));

    // The box reaches up from the baseline and starts at the left edge, as the ink does.
    const ReportPage::Item &value = page.items().at(1);
    // The box is relative to the item's anchor, with negative y above the baseline. That is why it
    // is compared with small numbers around zero and not with x and y.
    QVERIFY(value.box.top() < -5);
    QVERIFY(value.box.bottom() >= 0);
    QVERIFY(qAbs(value.box.left()) < 2);
    // The value is rendered on a page of its own, so all ink found belongs to it. The page ends 60
    // units below the baseline, which leaves room to notice ink that hangs too low.
    ReportPage alone(y + 60);
    alone.addFormula(QStringLiteral("1.23\\times10^{\\normalsize \\,5}"), x, y);
    const QRect ink = inkBounds(alone.toPixmap(1).toImage());
    QVERIFY2(qAbs(ink.left() - x) <= 2, qPrintable(QString::number(ink.left())));
    // QRect::bottom() is the last row with ink, not the one after it. For y = 200 the lowest ink
    // may lie in rows 199 to 202.
    QVERIFY2(ink.bottom() >= y - 1 && ink.bottom() <= y + 2,
             qPrintable(QString::number(ink.bottom())));
    QVERIFY(ink.top() < y - 6);
}

// Paints plain text, a heading, formulas and text lines, then looks at every pixel for colour.
// Text smoothed per subpixel would show here as coloured edges.
void TestPrimitives::textAndFormulasInkBlack()
{
    ReportPage page(200);
    ReportDocument::drawText(&page, QStringLiteral("No Slip Condition"), 80, 40, true);
    ReportDocument::drawHeading(&page, QStringLiteral("Seismic Input Parameters"), 60, 80, 0);
    ReportDocument::drawFormulaPair(&page, QStringLiteral("\\dfrac{E_{\\normalsize s}}{2}"),
                                    QStringLiteral("psf"), 80, 140);
    int y = 160;
    ReportDocument::drawTextLines(&page, {QStringLiteral("the lining's section")}, 60, &y, 24);
    for (double ratio : {1.0, 2.0}) {
        const QImage image = page.toPixmap(ratio).toImage();
        // White pixels are grey too, so a blank page would pass the colour check. Counting the
        // dark ones proves that something was drawn.
        int dark = 0;
        for (int row = 0; row < image.height(); ++row) {
            for (int column = 0; column < image.width(); ++column) {
                const QRgb pixel = image.pixel(column, row);
                // Grey at the edges, where the ink covers part of a pixel, but never coloured.
                if (qAbs(qRed(pixel) - qGreen(pixel)) > 2 || qAbs(qGreen(pixel) - qBlue(pixel)) > 2)
                    QFAIL(qPrintable(QStringLiteral("(%1, %2) is %3 at ratio %4")
                                         .arg(column)
                                         .arg(row)
                                         .arg(QColor(pixel).name())
                                         .arg(ratio)));
                if (qGray(pixel) < 60)
                    ++dark;
            }
        }
        QVERIFY(dark > 100);
    }
}

// The end column is the start plus one step per line, the last included: 135 + 3 * 24 = 207, and
// 10 + 39 = 49 for a single line.
void TestPrimitives::textLinesAdvanceByStep_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("step");
    QTest::addColumn<QVector<int>>("baselines");
    QTest::addColumn<int>("end");

    QTest::newRow("three lines from 135 by 24 leave 207")
        << QStringList{"first line", "second line", "third line"} << 135 << 24
        << QVector<int>{135, 159, 183} << 207;
    QTest::newRow("an empty list draws nothing and keeps 135")
        << QStringList() << 135 << 24 << QVector<int>() << 135;
    QTest::newRow("the step counts after the last line too")
        << QStringList{"only line"} << 10 << 39 << QVector<int>{10} << 49;
}

void TestPrimitives::textLinesAdvanceByStep()
{
    QFETCH(QStringList, lines);
    QFETCH(int, start);
    QFETCH(int, step);
    QFETCH(QVector<int>, baselines);
    QFETCH(int, end);

    // The same rows run for plain and rich lines, which share one rule for advancing y but differ
    // in what y means: the baseline for plain lines, the top for rich ones.
    for (bool rich : {false, true}) {
        ReportPage page;
        int y = start;
        if (rich)
            ReportDocument::drawRichTextLines(&page, lines, 60, &y, step);
        else
            ReportDocument::drawTextLines(&page, lines, 60, &y, step);
        QCOMPARE(y, end);
        QCOMPARE(page.items().size(), lines.size());

        const QVector<RecordedItem> texts = ofKind(recordPage(page), RecordedItem::Text);
        // The lines hold no markup, so each rich line is recorded as a single text too and the
        // counts match for both variants.
        QCOMPARE(texts.size(), lines.size());
        for (int i = 0; i < texts.size(); ++i) {
            const ReportPage::Item &item = page.items().at(i);
            QCOMPARE(item.kind, rich ? ReportPage::Kind::RichText : ReportPage::Kind::Text);
            QCOMPARE(item.at, QPoint(60, baselines.at(i)));
            QCOMPARE(item.placed, QPointF(item.at));
            // These lines are short enough for the page, so none may be set smaller. The long ones
            // are tested in linesTooLongForThePageAreSetSmaller().
            QCOMPARE(item.scale, 1.0);
            QCOMPARE(texts.at(i).text, lines.at(i));
            QCOMPARE(texts.at(i).pos.x(), 60.0);
            QCOMPARE(texts.at(i).font.family(), QStringLiteral("Arial"));
            QCOMPARE(texts.at(i).font.pointSize(), 11);
            QVERIFY(!texts.at(i).font.bold());
            QCOMPARE(texts.at(i).color, QColor(Qt::black));
            // Plain lines stand on y; rich-text lines hang from it.
            const qreal expected = rich ? baselines.at(i) + bodyAscent() : baselines.at(i);
            QVERIFY2(qAbs(texts.at(i).pos.y() - expected) < 1.0,
                     qPrintable(QStringLiteral("line %1 at %2, expected %3")
                                    .arg(i)
                                    .arg(texts.at(i).pos.y())
                                    .arg(expected)));
        }
    }
}

// Markup splits a line into several recorded texts, one per run of formatting. The verdicts are
// found by their text and checked for colour and weight, and what is left must be plain black.
void TestPrimitives::richTextLinesShowMarkupWithTheirTopAtY()
{
    const QStringList lines{QStringLiteral("strain, so <font color='blue'><b>OK</b></font>."),
                            QStringLiteral("strain, so <font color='red'><b>NOT OK</b></font>.")};
    ReportPage page;
    int y = 300;
    ReportDocument::drawRichTextLines(&page, lines, 60, &y, 24);
    QCOMPARE(y, 348);

    const QVector<RecordedItem> recorded = recordPage(page);
    const RecordedItem *ok = findText(recorded, QStringLiteral("OK"));
    const RecordedItem *notOk = findText(recorded, QStringLiteral("NOT OK"));
    // QVERIFY leaves the test when it fails, so these two checks keep the null pointer of a
    // missing text from being used below.
    QVERIFY(ok);
    QVERIFY(notOk);
    QCOMPARE(ok->color, QColor("blue"));
    QVERIFY(ok->font.bold());
    QCOMPARE(notOk->color, QColor("red"));
    QVERIFY(notOk->font.bold());
    // Each line has text before its verdict and a full stop after it. Counting the plain parts
    // makes sure the loop has really checked some.
    int plainParts = 0;
    for (const RecordedItem &item : ofKind(recorded, RecordedItem::Text)) {
        if (item.text == QStringLiteral("OK") || item.text == QStringLiteral("NOT OK"))
            continue;
        ++plainParts;
        QCOMPARE(item.color, QColor(Qt::black));
        QVERIFY(!item.font.bold());
    }
    QVERIFY(plainParts >= 2);

    // The given y is the top of the line's box: the baseline lies one ascent below it.
    QVERIFY2(qAbs(ok->pos.y() - (300 + bodyAscent())) < 1.0,
             qPrintable(QString::number(ok->pos.y())));
    // The second line's top is one step down, at 300 + 24 = 324.
    QVERIFY2(qAbs(notOk->pos.y() - (324 + bodyAscent())) < 1.0,
             qPrintable(QString::number(notOk->pos.y())));

    // And on pixels: blue ink for the verdict, none above the line's top edge.
    ReportPage small(100);
    int top = 40;
    ReportDocument::drawRichTextLines(&small, {lines.first()}, 60, &top, 24);
    for (double ratio : {1.0, 2.0}) {
        const QImage image = small.toPixmap(ratio).toImage();
        int blue = 0;
        for (int row = 0; row < image.height(); ++row) {
            for (int column = 0; column < image.width(); ++column) {
                // Rows and columns are counted in image pixels, so the line's top at 40 units lies
                // at row 40 at ratio 1 and at row 80 at ratio 2.
                const QColor pixel = image.pixelColor(column, row);
                if (pixel == QColor(Qt::white))
                    continue;
                if (row < 40 * ratio)
                    QFAIL(qPrintable(
                        QStringLiteral("ink at row %1 at ratio %2").arg(row).arg(ratio)));
                // Takes only strongly blue pixels. The pale ones at the edges of the glyphs,
                // blended with white, are not counted.
                if (pixel.blue() > 150 && pixel.red() < 100 && pixel.green() < 100)
                    ++blue;
            }
        }
        // The number of inked pixels grows with the square of the ratio, and so does the limit:
        // more than 20 at ratio 1 and more than 80 at ratio 2.
        QVERIFY(blue > 20 * ratio * ratio);
    }
}

void TestPrimitives::linesTooLongForThePageAreSetSmaller_data()
{
    QTest::addColumn<bool>("rich");
    QTest::addColumn<int>("x");

    QTest::newRow("a paragraph line from 60") << false << 60;
    QTest::newRow("a paragraph line from 400") << false << 400;
    QTest::newRow("a verdict line from 60") << true << 60;
}

// A line that would run off the right edge is scaled down, while its start and the step to the
// next line stay as asked.
void TestPrimitives::linesTooLongForThePageAreSetSmaller()
{
    QFETCH(bool, rich);
    QFETCH(int, x);

    const QString line = QStringLiteral(
        "The free-field axial strain of the ground along the tunnel axis is taken from the "
        "peak particle velocity and the apparent wave velocity, so the lining is OK.");
    ReportPage page(100);
    int y = 30;
    const MessageLog log;
    if (rich)
        ReportDocument::drawRichTextLines(&page, {line}, x, &y, 24);
    else
        ReportDocument::drawTextLines(&page, {line}, x, &y, 24);
    // The step is the full 24 even though the line is set smaller: 30 + 24 = 54.
    QCOMPARE(y, 54);
    const ReportPage::Item &item = page.items().first();
    // The box keeps its full-size width, and bounds() is what reflects the scale and position.
    // This check proves that the line really is too long, so the scaling tested next has a cause.
    QVERIFY(item.box.right() > ReportPage::width - x);
    QVERIFY(item.scale < 1);
    QCOMPARE(item.placed, QPointF(x, 30));
    // Set smaller as a whole, about its start, to end two units inside the page.
    QVERIFY2(qAbs(item.bounds().right() - (ReportPage::width - 2)) < 1e-6,
             qPrintable(QString::number(item.bounds().right())));
    // A line made to fit is no longer overfull, so nothing may be logged for it.
    QVERIFY(log.of(layoutCategory).isEmpty());
    const QRect ink = inkBounds(page.toPixmap(2).toImage());
    QVERIFY2(ink.right() < 2 * (ReportPage::width - 2), qPrintable(QString::number(ink.right())));
    // At ratio 2 a pixel is half a page unit, so x lies at column 2 * x and the ink may begin at
    // most one unit before it.
    QVERIFY(ink.left() >= 2 * x - 2);
}

// The end is the start plus the height in page units: 207 + 230 = 437 and 207 + 143 = 350. The
// null rectangle in the last row tells the test to expect no item.
void TestPrimitives::imageAdvancesByItsHeight_data()
{
    QTest::addColumn<QString>("resource");
    QTest::addColumn<int>("end");
    QTest::addColumn<QRectF>("target");

    QTest::newRow("the 230-unit figure at 207 leaves 437")
        << QStringLiteral(":/images/tunnel_oval.png") << 437 << QRectF(60, 207, 226, 230);
    QTest::newRow("the 143-unit figure at 207 leaves 350")
        << QStringLiteral(":/images/tunnel_long.png") << 350 << QRectF(60, 207, 251, 143);
    QTest::newRow("an image that fails to load draws nothing and adds nothing")
        << QStringLiteral(":/images/no_such_figure.png") << 207 << QRectF();
}

void TestPrimitives::imageAdvancesByItsHeight()
{
    QFETCH(QString, resource);
    QFETCH(int, end);
    QFETCH(QRectF, target);

    ReportPage page;
    int y = 207;
    ReportDocument::drawImage(&page, ReportDocument::loadFigure(resource), 60, &y);
    QCOMPARE(y, end);
    // A QRectF is null when its width and height are both zero, which holds only for the row whose
    // image cannot be loaded. There y has already been found unchanged at 207.
    if (target.isNull()) {
        QVERIFY(page.items().isEmpty());
        return;
    }
    const QVector<RecordedItem> images = ofKind(recordPage(page), RecordedItem::Image);
    QCOMPARE(images.size(), 1);
    // The rectangle is in page units, 226 by 230 for the first figure, although the stored image
    // has more pixels than that.
    QCOMPARE(images.first().rect, target);
    const ReportPage::Item &item = page.items().first();
    QCOMPARE(item.placed, QPointF(60, 207));
    QCOMPARE(item.scale, 1.0);
    // A figure is stored denser than the page, so that it stays sharp at any ratio.
    QVERIFY(item.image.devicePixelRatio() > 1);
    // The item's bounds may be smaller than the rectangle painted but must not reach outside it or
    // be empty.
    QVERIFY(target.contains(item.bounds()));
    QVERIFY(!item.bounds().isEmpty());
}

// Zero and negative sizes both stand for the default of 13 points; a positive size is used as
// given.
void TestPrimitives::headingIsBoldInItsSize_data()
{
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<int>("expectedSize");

    QTest::newRow("point size 0 keeps 13") << 0 << 13;
    QTest::newRow("a negative point size keeps 13") << -1 << 13;
    QTest::newRow("a page title asks for 15") << 15 << 15;
}

void TestPrimitives::headingIsBoldInItsSize()
{
    QFETCH(int, pointSize);
    QFETCH(int, expectedSize);

    ReportPage page;
    ReportDocument::drawHeading(&page, QStringLiteral("Seismic Input Parameters"), 60, 410,
                                pointSize);

    const QVector<RecordedItem> recorded = recordPage(page);
    const RecordedItem *heading = findText(recorded, QStringLiteral("Seismic Input Parameters"));
    QVERIFY(heading);
    QCOMPARE(heading->pos, QPointF(60, 410));
    QCOMPARE(heading->font.family(), QStringLiteral("Arial"));
    QCOMPARE(heading->font.pointSize(), expectedSize);
    // 75 is QFont::Bold on the weight scale of Qt 5.
    QCOMPARE(heading->font.weight(), 75);
    QCOMPARE(heading->font.italic(), false);
    // The glyphs are set in that size at 96 dpi, whatever the screen's density, to the whole
    // pixel that Qt 5's font engines take.
    const ReportPage::Item &item = page.items().first();
    QCOMPARE(item.placed, QPointF(60, 410));
    // An empty list would let the loop below pass without checking a glyph.
    QVERIFY(!item.glyphs.isEmpty());
    for (const QGlyphRun &run : item.glyphs) {
        // 13 points are 13 * 96 / 72 = 17.33 pixels, so an engine that takes 17 is off by 0.33 and
        // passes. 15 points are exactly 20 pixels.
        QVERIFY2(qAbs(run.rawFont().pixelSize() - expectedSize * 96.0 / 72.0) <= 0.5,
                 qPrintable(QString::number(run.rawFont().pixelSize())));
        QCOMPARE(run.rawFont().weight(), 75);
    }
}

void TestPrimitives::textIsArialElevenInItsWeight_data()
{
    QTest::addColumn<bool>("bold");
    QTest::addColumn<int>("weight");

    QTest::newRow("bold text is bold 11-point Arial") << true << 75;
    QTest::newRow("plain text is regular 11-point Arial") << false << int(QFont::Normal);
}

// The font is checked twice, as asked for in the recorded call and as used in the glyph runs,
// because a font request can be met with a different face or size.
void TestPrimitives::textIsArialElevenInItsWeight()
{
    QFETCH(bool, bold);
    QFETCH(int, weight);

    ReportPage page;
    ReportDocument::drawText(&page, QStringLiteral("No Slip Condition"), 80, 264, bold);

    const QVector<RecordedItem> recorded = recordPage(page);
    const RecordedItem *text = findText(recorded, QStringLiteral("No Slip Condition"));
    QVERIFY(text);
    QCOMPARE(text->pos, QPointF(80, 264));
    QCOMPARE(text->font.family(), QStringLiteral("Arial"));
    QCOMPARE(text->font.pointSize(), 11);
    QCOMPARE(text->font.weight(), weight);
    QCOMPARE(text->font.italic(), false);
    const ReportPage::Item &item = page.items().first();
    QCOMPARE(item.placed, QPointF(80, 264));
    QVERIFY(!item.glyphs.isEmpty());
    for (const QGlyphRun &run : item.glyphs) {
        // Here em serves as the pixel size of 11-point type, 14.67. A whole size of 15 is 0.33
        // away and passes.
        QVERIFY2(qAbs(run.rawFont().pixelSize() - em) <= 0.5,
                 qPrintable(QString::number(run.rawFont().pixelSize())));
        QCOMPARE(run.rawFont().weight(), weight);
        QCOMPARE(run.rawFont().style(), QFont::StyleNormal);
    }
    // The box spans the advance from the baseline's start, one line high around the baseline.
    QVERIFY(item.box.left() <= 0);
    QVERIFY(item.box.top() < -10 && item.box.bottom() > 2);
    // The expected advance is measured on the 96-dpi device. Measured for the screen, it would
    // change with the screen's density.
    QVERIFY(qAbs(item.box.width() -
                 QFontMetricsF(item.font, pageUnits()).horizontalAdvance(item.text)) < 2);
}

// Rows marked as moving ask for less than an em (14.67 units) of clearance on a shared line. The
// others have enough room, stand on another line or follow a rule.
void TestPrimitives::separateItemsOnALineKeepAnEmApart_data()
{
    QTest::addColumn<Kind>("firstKind");
    QTest::addColumn<QString>("first");
    QTest::addColumn<Kind>("secondKind");
    QTest::addColumn<QString>("second");
    // The second item is asked for this far after the first one's right edge, and this far
    // below its baseline.
    QTest::addColumn<int>("after");
    QTest::addColumn<int>("below");
    QTest::addColumn<bool>("moves");

    const QString value =
        QStringLiteral("M_{\\normalsize max} = 1.23\\times10^{\\normalsize \\,5}");
    const QString fraction = QStringLiteral("\\dfrac{E_{\\normalsize s}}{1+\\nu}");
    const QString label = QStringLiteral("Peak ground velocity");

    QTest::newRow("a formula 5 after another moves to an em after it")
        << Kind::Formula << value << Kind::Formula << fraction << 5 << 0 << true;
    QTest::newRow("a formula touching another moves to an em after it")
        << Kind::Formula << value << Kind::Formula << value << 0 << 0 << true;
    QTest::newRow("a formula asked inside another moves past it")
        << Kind::Formula << value << Kind::Formula << fraction << -40 << 0 << true;
    // The offset of -1000 stands for "as far left as possible": the test holds the request at 200,
    // the first item's own start.
    QTest::newRow("a formula asked at another's start moves past it")
        << Kind::Formula << fraction << Kind::Formula << value << -1000 << 0 << true;
    QTest::newRow("a formula 12 units after another moves")
        << Kind::Formula << value << Kind::Formula << value << 12 << 0 << true;
    // Even after the right edge is rounded down to a whole unit, more than 24 units are left, well
    // over the 14.67 needed.
    QTest::newRow("a formula well over an em away stays")
        << Kind::Formula << value << Kind::Formula << fraction << 25 << 0 << false;
    QTest::newRow("a formula close after a label moves")
        << Kind::Text << label << Kind::Formula << value << 3 << 0 << true;
    QTest::newRow("a label close after a formula moves")
        << Kind::Formula << fraction << Kind::Text << label << 6 << 0 << true;
    QTest::newRow("a label close after a label moves")
        << Kind::Text << label << Kind::Text << label << 0 << 0 << true;
    // The two overlap horizontally, but 39 units down their boxes no longer share any height, so
    // the second may stay.
    QTest::newRow("a formula on the next row stays")
        << Kind::Formula << value << Kind::Formula << value << -60 << 39 << false;
    // The baselines are 12 apart, yet the fraction's numerator reaches up into the first formula's
    // box. Boxes decide what shares a line, not equal baselines.
    QTest::newRow("a fraction overlapping a row's descent moves")
        << Kind::Formula << value << Kind::Formula << fraction << 0 << 12 << true;
    QTest::newRow("a table rule does not push a formula")
        << Kind::Rule << QString() << Kind::Formula << value << -1 << 0 << false;
}

// Adds one item at (200, 300), asks for a second relative to its right edge, and checks that only
// the second gives way, only to the right, and by exactly as much as needed.
void TestPrimitives::separateItemsOnALineKeepAnEmApart()
{
    QFETCH(Kind, firstKind);
    QFETCH(QString, first);
    QFETCH(Kind, secondKind);
    QFETCH(QString, second);
    QFETCH(int, after);
    QFETCH(int, below);
    QFETCH(bool, moves);

    ReportPage page;
    const int a = add(&page, firstKind, first, 200, 300);
    // A copy, not a reference: the page's list grows when the second item is added, and the first
    // one's earlier state is needed to show that it stayed put.
    const ReportPage::Item firstItem = page.items().at(a);
    if (firstKind != Kind::Rule)
        QCOMPARE(firstItem.placed, QPointF(200, 300));
    // The request is built from this right edge, rounded down to a whole unit. An edge at 287.6
    // with an offset of 5 asks for x = 292, so the gap asked for is 4.4. The lower limit of 200
    // takes over when the offset would go further left.
    const QRectF firstBounds = firstItem.bounds();
    // "At another's start" rows ask for the first item's own x.
    const int x = std::max(200, int(std::floor(firstBounds.right())) + after);
    const int b = add(&page, secondKind, second, x, 300 + below);
    const ReportPage::Item &secondItem = page.items().at(b);

    // The first item never moves for a later one, and the second moves right only.
    QCOMPARE(page.items().at(a).placed, firstItem.placed);
    QCOMPARE(secondItem.placed.y(), double(300 + below));
    QVERIFY(secondItem.placed.x() >= x);
    if (!moves) {
        QCOMPARE(secondItem.placed, QPointF(x, 300 + below));
        return;
    }
    // Confirms that the row really sets up two items on one line; otherwise the gap measured below
    // would mean nothing.
    QVERIFY(sameLine(secondItem.bounds(), firstBounds));
    QVERIFY(secondItem.placed.x() > x);
    // Exactly one em between the boxes: no less, and no more than it takes.
    const double gap = secondItem.bounds().left() - firstBounds.right();
    // The gap runs between boxes, not anchors, because a box need not start exactly at its anchor.
    // The tolerance covers floating-point rounding only.
    QVERIFY2(qAbs(gap - em) < 1e-9, qPrintable(QString::number(gap, 'g', 17)));
}

// The first flag says whether a label in front pushes the value to the right. The second says
// whether the value is so wide that the word space after it, and not the usual 130 units, decides
// where the unit stands.
void TestPrimitives::unitKeepsAWordSpaceAndMovesWithItsValue_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("valueMoves");
    QTest::addColumn<bool>("unitAtWordSpace");

    const QString shortValue = QStringLiteral("1.23\\times10^{\\normalsize \\,5}");
    const QString longValue =
        QStringLiteral("M_{\\normalsize pnsmax} = 1.23456789\\times10^{\\normalsize \\,5}");
    const QString longLabel = QStringLiteral("Maximum moment in the lining");

    QTest::newRow("a unit alone stands 130 after its value")
        << QString() << shortValue << false << false;
    QTest::newRow("a value pushed right takes its unit along")
        << longLabel << shortValue << true << false;
    QTest::newRow("a value too wide for its column pushes its unit a word space on")
        << QString() << longValue << false << true;
    QTest::newRow("a wide value pushed right keeps its unit a word space after it")
        << longLabel << longValue << true << true;
}

// Works out both places the unit could take and expects the one further right. The label is
// optional, so the pair is found by counting from the end of the list.
void TestPrimitives::unitKeepsAWordSpaceAndMovesWithItsValue()
{
    QFETCH(QString, label);
    QFETCH(QString, value);
    QFETCH(bool, valueMoves);
    QFETCH(bool, unitAtWordSpace);

    ReportPage page;
    if (!label.isEmpty())
        ReportDocument::drawText(&page, label, 200, 300, false);
    ReportDocument::drawFormulaPair(&page, value, QStringLiteral("lb-ft"), 380, 300);
    const ReportPage::Item &valueItem = page.items().at(page.items().size() - 2);
    const ReportPage::Item &unitItem = page.items().last();
    QCOMPARE(valueItem.at, QPoint(380, 300));
    // The asked position stays 380 + 130 = 510 even when the unit is moved; only placed changes.
    QCOMPARE(unitItem.at, QPoint(510, 300));
    QVERIFY(unitItem.upright);
    QCOMPARE(valueItem.placed.y(), 300.0);
    QCOMPARE(unitItem.placed.y(), 300.0);

    const double shift = valueItem.placed.x() - 380;
    QCOMPARE(shift > 0, valueMoves);
    // Wherever the value goes the unit follows, and it keeps a word space from it, never the
    // wider gap between separate items.
    const double followed = 510 + shift;
    // The anchor at which the unit's box would start a word space after the value. The box's own
    // left offset is taken off because placed is the anchor, not the box edge. With a word space
    // of 4 and an offset of 0, a value ending at 470 gives 474, so the unit stays at 510, while
    // one ending at 530 gives 534 and pushes it there.
    const double wordClear = valueItem.bounds().right() + wordSpace() - unitItem.box.left();
    QCOMPARE(wordClear > followed, unitAtWordSpace);
    QVERIFY2(qAbs(unitItem.placed.x() - std::max(followed, wordClear)) < 1e-9,
             qPrintable(QStringLiteral("unit at %1, followed %2, clear %3")
                            .arg(unitItem.placed.x())
                            .arg(followed)
                            .arg(wordClear)));
    // Measured on the final boxes, as a check on the outcome that does not depend on the sum
    // above.
    const double gap = unitItem.bounds().left() - valueItem.bounds().right();
    QVERIFY(gap >= wordSpace() - 1e-9);
    if (unitAtWordSpace)
        QVERIFY(gap < em);
}

// In a cell the anchor is fixed and the size gives way. The limit column names the edge that is
// reached first as the formula grows from its anchor, and is empty when full size fits.
void TestPrimitives::cellFormulaIsSetSmallerToStayInsideItsCell_data()
{
    QTest::addColumn<QString>("latex");
    QTest::addColumn<QRectF>("cell");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    // Which edge of the cell sets the size: none, or the right, top or bottom one.
    QTest::addColumn<QString>("limit");

    const QRectF cell(380, 180, 150, 30);
    QTest::newRow("a short value fits at full size")
        << QStringLiteral("1.23\\times10^{\\normalsize \\,-4}") << cell << 385 << 200 << QString();
    QTest::newRow("a long value is set smaller to end inside the right rule")
        << QStringLiteral("1.2345678901234\\times10^{\\normalsize \\,-12} + 0.000125") << cell
        << 385 << 200 << QStringLiteral("right");
    // From x = 470 only 58 units are left before the inner edge at 530 - 2 = 528, against 143 in
    // the rows that start at 385.
    QTest::newRow("a value asked past the cell's middle is set smaller")
        << QStringLiteral("1.23456789\\times10^{\\normalsize \\,-4}") << cell << 470 << 200
        << QStringLiteral("right");
    // The baseline lies 13 units below the inner top edge (195 - 182), too little for a fraction
    // whose numerator is itself a fraction.
    QTest::newRow("a tall fraction is set smaller to keep off the rule above")
        << QStringLiteral("\\dfrac{\\dfrac{a}{b}}{c}") << QRectF(380, 180, 150, 60) << 385 << 195
        << QStringLiteral("top");
    // The baseline is 6 units above the inner bottom edge (238 - 232), so the stacked denominator
    // sets the size.
    QTest::newRow("a deep fraction is set smaller to keep off the rule below")
        << QStringLiteral("\\dfrac{a}{\\dfrac{b}{c}}") << QRectF(380, 180, 150, 60) << 385 << 232
        << QStringLiteral("bottom");
}

void TestPrimitives::cellFormulaIsSetSmallerToStayInsideItsCell()
{
    QFETCH(QString, latex);
    QFETCH(QRectF, cell);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QString, limit);

    ReportPage page(400);
    page.addRule(QLineF(cell.topLeft(), cell.topRight()));
    page.addRule(QLineF(cell.bottomLeft(), cell.bottomRight()));
    page.addRule(QLineF(cell.topRight(), cell.bottomRight()));
    // Starts after the rules are added, so the emptiness check below concerns the cell formula
    // alone.
    const MessageLog log;
    page.addCellFormula(latex, x, y, cell);
    const ReportPage::Item &item = page.items().last();
    // Set smaller about its anchor, never moved.
    QCOMPARE(item.at, QPoint(x, y));
    QCOMPARE(item.placed, QPointF(x, y));
    QVERIFY(item.scale > 0);

    // The formula has to keep two units from each rule. The cell from (380, 180) to (530, 210)
    // leaves (382, 182) to (528, 208).
    const QRectF inside = cell.adjusted(2, 2, -2, -2);
    const QRectF bounds = item.bounds();
    const double tolerance = 1e-9;
    QVERIFY2(bounds.right() <= inside.right() + tolerance,
             qPrintable(QString::number(bounds.right())));
    QVERIFY2(bounds.top() >= inside.top() - tolerance, qPrintable(QString::number(bounds.top())));
    QVERIFY2(bounds.bottom() <= inside.bottom() + tolerance,
             qPrintable(QString::number(bounds.bottom())));
    if (limit.isEmpty()) {
        QCOMPARE(item.scale, 1.0);
    } else {
        // Meeting the limiting edge exactly, with the other edges already checked, shows that the
        // scale is the largest that fits and not just small enough.
        QVERIFY(item.scale < 1);
        // No smaller than it must be: the limiting edge is met exactly.
        const double edge = limit == QLatin1String("right") ? bounds.right() - inside.right()
                            : limit == QLatin1String("top") ? bounds.top() - inside.top()
                                                            : bounds.bottom() - inside.bottom();
        QVERIFY2(qAbs(edge) < 1e-6, qPrintable(QString::number(edge, 'g', 17)));
    }
    QVERIFY(log.of(layoutCategory).isEmpty());

    // The ink keeps off the rules at a dense ratio too: paint the formula alone.
    ReportPage alone(400);
    // Without the rules on the page, all ink found is the formula's, so its bounds can be compared
    // with the cell.
    alone.addCellFormula(latex, x, y, cell);
    const QRect ink = inkBounds(alone.toPixmap(2).toImage());
    QVERIFY(!ink.isNull());
    // At ratio 2 one page unit is two pixels, so the inner area is doubled to match the image. One
    // more pixel is allowed on each side for smoothed edges.
    const QRectF allowed(inside.topLeft() * 2, inside.bottomRight() * 2);
    QVERIFY2(allowed.adjusted(-1, -1, 1, 1).contains(QRectF(ink)),
             qPrintable(QStringLiteral("ink (%1, %2)-(%3, %4)")
                            .arg(ink.left())
                            .arg(ink.top())
                            .arg(ink.right())
                            .arg(ink.bottom())));
}

// The first column chooses which add call is used. Text, formulas, cell formulas and figures that
// pass an edge are reported, while paragraph and verdict lines are set smaller and stay quiet.
void TestPrimitives::overfullItemsAreReported_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("pageHeight");
    QTest::addColumn<bool>("reported");

    QTest::newRow("a label running past the right edge") << "text" << 700 << 100 << 900 << true;
    QTest::newRow("a formula running past the right edge")
        << "formula" << 780 << 100 << 900 << true;
    QTest::newRow("a formula below the foot of the page") << "formula" << 80 << 910 << 900 << true;
    QTest::newRow("a label past the corner") << "text" << 760 << 905 << 900 << true;
    QTest::newRow("a figure past the right edge") << "figure" << 700 << 100 << 900 << true;
    // The figure is 150 units high, so from 800 it reaches 950, which is 50 past the foot at 900.
    QTest::newRow("a figure below the foot of the page") << "figure" << 60 << 800 << 900 << true;
    QTest::newRow("a cell formula in a cell past the right edge")
        << "cell" << 820 << 100 << 900 << true;
    QTest::newRow("a label inside the page") << "text" << 60 << 100 << 900 << false;
    QTest::newRow("a formula just above the foot") << "formula" << 80 << 880 << 900 << false;
    QTest::newRow("a figure inside the page") << "figure" << 60 << 100 << 900 << false;
    // A page height of 0 means a page without a foot, so even y = 20000 is not too low.
    QTest::newRow("low on a printed section, which has no foot")
        << "formula" << 80 << 20000 << 0 << false;
    QTest::newRow("a long paragraph line is set smaller instead")
        << "line" << 60 << 100 << 900 << false;
    QTest::newRow("a long verdict line is set smaller instead")
        << "rich" << 60 << 100 << 900 << false;
}

void TestPrimitives::overfullItemsAreReported()
{
    QFETCH(QString, what);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, pageHeight);
    QFETCH(bool, reported);

    const QString label = QStringLiteral("Maximum bending moment in the lining");
    const QString formula =
        QStringLiteral("M_{\\normalsize max} = 1.23\\times10^{\\normalsize \\,5}");
    const QString line = QStringLiteral(
        "The free-field axial strain of the ground along the tunnel axis is taken from the "
        "peak particle velocity and the apparent wave velocity, so the lining is OK.");
    QImage figure(200, 150, QImage::Format_RGB32);
    figure.fill(Qt::darkGray);

    ReportPage page(pageHeight, QStringLiteral("test page"));
    // The report is made while the item is being added, so the log must be in place before the add
    // call.
    const MessageLog log;
    if (what == QLatin1String("text"))
        page.addText(label, ReportPage::arialFont(11), x, y);
    else if (what == QLatin1String("formula"))
        page.addFormula(formula, x, y);
    else if (what == QLatin1String("figure"))
        page.addImage(QPixmap::fromImage(figure), x, y);
    else if (what == QLatin1String("cell"))
        page.addCellFormula(formula, x, y, QRectF(x - 5, y - 20, 150, 30));
    else if (what == QLatin1String("line"))
        page.addTextLine(line, ReportPage::arialFont(11), x, y);
    else
        page.addRichTextLine(line, ReportPage::arialFont(11), x, y);
    const QStringList messages = log.of(layoutCategory);
    if (!reported) {
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
        return;
    }
    // One item gives one message, even when it passes the right edge and the foot together, as the
    // label past the corner does.
    QCOMPARE(messages.size(), 1);
    const QString &message = messages.first();
    const QRectF bounds = page.items().last().bounds();
    // Each excess is held at zero when its edge is not passed, since the message carries both
    // figures and then shows 0.0 for the other.
    const double wide = std::max(0.0, bounds.right() - ReportPage::width);
    const double low = pageHeight > 0 ? std::max(0.0, bounds.bottom() - pageHeight) : 0.0;
    QVERIFY(wide > 0 || low > 0);
    // How far over, on which page, where and what: enough to find the item.
    QVERIFY2(message.contains(QStringLiteral("%1 units too wide").arg(wide, 0, 'f', 1)),
             qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("%1 too low").arg(low, 0, 'f', 1)),
             qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("test page")), qPrintable(message));
    QVERIFY2(
        message.contains(
            QStringLiteral("(%1, %2)").arg(bounds.left(), 0, 'f', 1).arg(bounds.top(), 0, 'f', 1)),
        qPrintable(message));
    // A figure has no text of its own to be recognised by, so only its position and page name are
    // looked for.
    if (what != QLatin1String("figure"))
        QVERIFY2(message.contains(page.items().last().text), qPrintable(message));
    // Reported, not hidden: the item keeps its place and size.
    QCOMPARE(page.items().last().placed, QPointF(page.items().last().at));
    // A cell formula may have been scaled to its cell before it was found to lie off the page, so
    // its size is left out of this check.
    if (what != QLatin1String("cell"))
        QCOMPARE(page.items().last().scale, 1.0);
}

// The three columns run in parallel: the entry at one index in each describes one item, and items
// are added in that order.
void TestPrimitives::crowdedLinesOnlyMoveItemsRight_data()
{
    QTest::addColumn<QVector<Kind>>("kinds");
    QTest::addColumn<QStringList>("contents");
    QTest::addColumn<QVector<QPoint>>("asked");

    const QString value = QStringLiteral("1.23\\times10^{\\normalsize \\,5}");
    const QString fraction = QStringLiteral("\\dfrac{E_{\\normalsize s}}{1+\\nu}");
    QTest::newRow("five formulas asked at one place")
        << QVector<Kind>(5, Kind::Formula) << QStringList{value, fraction, value, fraction, value}
        << QVector<QPoint>(5, QPoint(100, 300));
    QTest::newRow("labels and formulas asked 20 apart")
        << QVector<Kind>{Kind::Text, Kind::Formula, Kind::Text, Kind::Formula}
        << QStringList{"Axial strain", value, "Bending strain", fraction}
        << QVector<QPoint>{{80, 300}, {100, 300}, {120, 300}, {140, 300}};
    // The first two stand on rows at 300 and 339. The fraction at 320 is tall enough to meet both,
    // so it has to clear two earlier items at once.
    QTest::newRow("a tall fraction between two rows")
        << QVector<Kind>{Kind::Formula, Kind::Formula, Kind::Formula, Kind::Formula}
        << QStringList{value, value, fraction, value}
        << QVector<QPoint>{{80, 300}, {80, 339}, {90, 320}, {300, 320}};
    // Starting at 200, the label would run into the formula at 300. Earlier items do not give way
    // and items do not move left, so the label has to go past the formula.
    QTest::newRow("a long label asked to start before a formula already on its line")
        << QVector<Kind>{Kind::Formula, Kind::Text}
        << QStringList{value, "Maximum bending moment in the lining"}
        << QVector<QPoint>{{300, 300}, {200, 300}};
}

// Holds whatever the order or number of items: none changes its y or moves left, and any two that
// share a line end up at least an em apart.
void TestPrimitives::crowdedLinesOnlyMoveItemsRight()
{
    QFETCH(QVector<Kind>, kinds);
    QFETCH(QStringList, contents);
    QFETCH(QVector<QPoint>, asked);

    ReportPage page;
    for (int i = 0; i < kinds.size(); ++i)
        add(&page, kinds.at(i), contents.at(i), asked.at(i).x(), asked.at(i).y());
    // The reference is taken after the last add, since adding items changes the list.
    const QVector<ReportPage::Item> &items = page.items();
    for (int i = 0; i < items.size(); ++i) {
        QCOMPARE(items.at(i).placed.y(), double(asked.at(i).y()));
        QVERIFY(items.at(i).placed.x() >= asked.at(i).x());
        // Comparing each item with the earlier ones only covers every pair once.
        for (int j = 0; j < i; ++j) {
            const QRectF mine = items.at(i).bounds();
            const QRectF theirs = items.at(j).bounds();
            if (!sameLine(mine, theirs))
                continue;
            // Whichever stands to the right keeps an em from the other.
            const double gap = std::max(mine.left() - theirs.right(), theirs.left() - mine.right());
            // For separate boxes one of the two differences is the gap and the other is negative.
            // Boxes from 100 to 150 and 170 to 200 give 170 - 150 = 20 and 100 - 200 = -100, so
            // the gap is 20. Overlapping boxes make both negative and fail.
            QVERIFY2(
                gap >= em - 1e-9,
                qPrintable(QStringLiteral("items %1 and %2 are %3 apart").arg(j).arg(i).arg(gap)));
        }
    }
}

// Applies the placement rules to the report's real pages, in both unit systems, since values and
// unit labels of other widths crowd the lines differently.
void TestPrimitives::theReportsPagesOnlyMoveItemsRight()
{
    for (int unit : {Imperial, SI}) {
        TunnelModel model;
        model.convertUnits(unit);
        model.unit = unit;
        // Both results are computed after the change of units, and the document is built last, so
        // its pages hold finished values.
        model.computeOvaling();
        model.computeLongitudinal();
        ReportDocument document(&model);
        // The pages are copied into one list so that the sections can be added to it and all of
        // them checked alike.
        QVector<ReportPage> pages{document.ovalingReportLayout, document.ovalingSummaryLayout,
                                  document.longitudinalReportLayout,
                                  document.longitudinalSummaryLayout};
        for (Analysis analysis : {Analysis::Ovaling, Analysis::Longitudinal}) {
            // Sections are numbered from 1, so the count itself is the last valid number.
            for (int section = 1; section <= ReportDocument::sectionCount(analysis); ++section)
                pages << document.sectionPage(analysis, section);
        }
        for (const ReportPage &page : pages) {
            // An empty page would pass the loop below without a single check.
            QVERIFY2(!page.items().isEmpty(), qPrintable(page.name()));
            for (const ReportPage::Item &item : page.items()) {
                if (item.kind == ReportPage::Kind::Rule)
                    continue;
                // Names the page and item in a failure, with the text cut to 40 characters. Name
                // and text go into one arg() call, so a %2 inside the name would not be taken for
                // a place to fill.
                const QString where =
                    QStringLiteral("%1: \"%2\" asked at (%3, %4), placed at (%5, %6)")
                        .arg(page.name(), item.text.left(40))
                        .arg(item.at.x())
                        .arg(item.at.y())
                        .arg(item.placed.x())
                        .arg(item.placed.y());
                QVERIFY2(item.placed.y() == item.at.y(), qPrintable(where));
                QVERIFY2(item.placed.x() >= item.at.x(), qPrintable(where));
                // Items may be set smaller to fit but never larger, and a scale of zero would make
                // them vanish.
                QVERIFY2(item.scale > 0 && item.scale <= 1, qPrintable(where));
            }
        }
    }
}

// Supplies main() with an application object, which fonts and pixmaps need before any test runs.
// The include after it brings in the generated meta-object code, required here because the
// Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestPrimitives)
#include "tst_primitives.moc"
