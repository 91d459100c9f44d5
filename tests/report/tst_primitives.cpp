/*
 * Checks the static drawing helpers of ReportDocument one at a time: what they draw, how far they
 * move y, and what state they leave on the painter. Most tests paint on a RecordingPaintDevice,
 * end the painter and then compare the recorded items with the expected values. The formula test
 * paints on a real image instead and compares snapshots of the painter, and the rich-text test
 * uses both, so positions and actual ink are checked. Each function ending in _data feeds its rows
 * to the test of the same name.
 */
#include <QImage>
#include <QPainter>
#include <QtTest>

#include "ReportDocument.h"

#include "RecordingPaintDevice.h"

namespace {

// A copy of the painter's settings at one moment; two copies are equal when all eleven fields are.
// Being a copy, it stays as it was while the painter is changed.
struct PainterState
{
    explicit PainterState(const QPainter &painter)
        : pen(painter.pen()), brush(painter.brush()), background(painter.background()),
          font(painter.font()), transform(painter.transform()), opacity(painter.opacity()),
          hints(painter.renderHints()), mode(painter.compositionMode()),
          backgroundMode(painter.backgroundMode()), clipping(painter.hasClipping()),
          brushOrigin(painter.brushOrigin())
    {
    }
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
    // Records whether a clip is on, not its shape.
    bool clipping;
    QPointF brushOrigin;
};

// A Qt message handler is a plain function with nowhere to keep data, so the collected messages
// live in this shared list.
QStringList &messages()
{
    static QStringList list;
    return list;
}

// While this is installed, Qt's messages go into the list and are not printed.
void collectMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    messages() << message;
}

QVector<RecordedItem> textItems(const RecordingPaintDevice &device)
{
    return device.ofKind(RecordedItem::Text);
}

} // namespace

class TestPrimitives : public QObject
{
    Q_OBJECT

private slots:
    void formulaLeavesThePainterAsItFoundIt_data();
    void formulaLeavesThePainterAsItFoundIt();
    void textLinesAdvanceByStep_data();
    void textLinesAdvanceByStep();
    void richTextLinesShowMarkupWithTheirTopAtY();
    void imageAdvancesByItsHeight_data();
    void imageAdvancesByItsHeight();
    void headingIsBoldInItsSize_data();
    void headingIsBoldInItsSize();
    void textLeavesItsFontSet_data();
    void textLeavesItsFontSet();
};

void TestPrimitives::formulaLeavesThePainterAsItFoundIt_data()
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
    // An unclosed brace and a \left without its \right: input that cannot be parsed must still
    // leave the painter untouched.
    QTest::newRow("texts that do not parse")
        << QStringLiteral("\\dfrac{1}{") << QStringLiteral("\\left( x");
    QTest::newRow("empty texts") << QString() << QString();
}

void TestPrimitives::formulaLeavesThePainterAsItFoundIt()
{
    QFETCH(QString, latex1);
    QFETCH(QString, latex2);

    QImage image(850, 300, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    // The list outlives each row, so messages of an earlier row must be dropped.
    messages().clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectMessage);
    {
        // The inner block ends the painter while the collecting handler is still installed;
        // otherwise the warning about unbalanced saves would be missed.
        QPainter painter(&image);
        // Nothing like a fresh painter's state, so a renderer that resets it shows.
        painter.setPen(QPen(QColor("red"), 3, Qt::DashLine));
        painter.setBrush(QColor("yellow"));
        painter.setBackground(QColor("cyan"));
        painter.setBackgroundMode(Qt::OpaqueMode);
        painter.setFont(QFont(QStringLiteral("Courier"), 7, QFont::Bold, true));
        painter.translate(5, 7);
        painter.setOpacity(0.75);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setClipRect(QRect(0, 0, 840, 290));
        painter.setBrushOrigin(3, 4);
        // Taken after the last setter, so it holds the font as the painter resolved it for this
        // image.
        const PainterState before(painter);

        ReportDocument::drawFormula(&painter, latex1, 80, 60);
        QVERIFY(PainterState(painter) == before);
        ReportDocument::drawFormulaPair(&painter, latex1, latex2, 80, 200);
        QVERIFY(PainterState(painter) == before);
    }
    qInstallMessageHandler(previous);
    // A save() the renderer left open would be reported when the painter ends.
    for (const QString &message : messages())
        QVERIFY2(!message.contains(QStringLiteral("saved states")), qPrintable(message));
}

void TestPrimitives::textLinesAdvanceByStep_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("step");
    QTest::addColumn<QVector<int>>("baselines");
    QTest::addColumn<int>("end");

    // The step is added after each line: 135, 159 and 183 are drawn on, and 183 + 24 = 207 is left
    // for whatever follows.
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

    // Both helpers share the advance rule, so each row runs once with each.
    for (bool rich : {false, true}) {
        RecordingPaintDevice device;
        QPainter painter(&device);
        int y = start;
        if (rich)
            ReportDocument::drawRichTextLines(&painter, lines, 60, &y, step);
        else
            ReportDocument::drawTextLines(&painter, lines, 60, &y, step);
        QCOMPARE(y, end);
        // The empty row is checked here too, so the font has to be set even when there is no line
        // to draw.
        QCOMPARE(painter.font().family(), QStringLiteral("Arial"));
        QCOMPARE(painter.font().pointSize(), 11);
        painter.end();

        const QVector<RecordedItem> texts = textItems(device);
        // One item per line: unformatted text must not be split into several pieces.
        QCOMPARE(texts.size(), lines.size());
        // Measured, not written as a number, because the ascent depends on the font the machine
        // supplies for Arial.
        const qreal ascent = QFontMetricsF(QFont(QStringLiteral("Arial"), 11)).ascent();
        for (int i = 0; i < texts.size(); ++i) {
            QCOMPARE(texts.at(i).text, lines.at(i));
            QCOMPARE(texts.at(i).pos.x(), 60.0);
            QCOMPARE(texts.at(i).font.pointSize(), 11);
            QVERIFY(!texts.at(i).font.bold());
            // Plain lines stand on y; rich-text lines hang from it.
            const qreal expected = rich ? baselines.at(i) + ascent : baselines.at(i);
            // Less than one pixel of difference is allowed, since text layout may round the
            // baseline.
            QVERIFY2(qAbs(texts.at(i).pos.y() - expected) < 1.0,
                     qPrintable(QStringLiteral("line %1 at %2, expected %3")
                                    .arg(i)
                                    .arg(texts.at(i).pos.y())
                                    .arg(expected)));
        }
    }
}

void TestPrimitives::richTextLinesShowMarkupWithTheirTopAtY()
{
    const QStringList lines{QStringLiteral("strain, so <font color='blue'><b>OK</b></font>."),
                            QStringLiteral("strain, so <font color='red'><b>NOT OK</b></font>.")};
    RecordingPaintDevice device;
    QPainter painter(&device);
    // Two lines at a step of 24 take y from 300 to 348.
    int y = 300;
    ReportDocument::drawRichTextLines(&painter, lines, 60, &y, 24);
    painter.end();
    QCOMPARE(y, 348);

    const RecordedItem *ok = device.findText(QStringLiteral("OK"));
    const RecordedItem *notOk = device.findText(QStringLiteral("NOT OK"));
    QVERIFY(ok);
    QVERIFY(notOk);
    QCOMPARE(ok->color, QColor("blue"));
    QVERIFY(ok->font.bold());
    QCOMPARE(notOk->color, QColor("red"));
    QVERIFY(notOk->font.bold());
    // The markup cuts each line into the words before the verdict, the verdict and the closing
    // full stop. Requiring at least two plain parts keeps the loop from passing without having
    // checked a colour or weight.
    int plainParts = 0;
    for (const RecordedItem &item : textItems(device)) {
        if (item.text == QStringLiteral("OK") || item.text == QStringLiteral("NOT OK"))
            continue;
        ++plainParts;
        QCOMPARE(item.color, QColor(Qt::black));
        QVERIFY(!item.font.bold());
    }
    QVERIFY(plainParts >= 2);

    // The given y is the top of the line's box: the baseline lies one ascent below it.
    const qreal ascent = QFontMetricsF(QFont(QStringLiteral("Arial"), 11)).ascent();
    QVERIFY2(qAbs(ok->pos.y() - (300 + ascent)) < 1.0, qPrintable(QString::number(ok->pos.y())));
    // The second line's top is 300 + 24 = 324.
    QVERIFY2(qAbs(notOk->pos.y() - (324 + ascent)) < 1.0,
             qPrintable(QString::number(notOk->pos.y())));

    // And on pixels: blue ink for the verdict, none above the line's top edge.
    QImage image(850, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter imagePainter(&image);
    int top = 40;
    ReportDocument::drawRichTextLines(&imagePainter, {lines.first()}, 60, &top, 24);
    imagePainter.end();
    int blue = 0;
    // Each pixel that is not pure white counts as ink, antialiased edges included, so a single one
    // above row 40 fails.
    for (int row = 0; row < image.height(); ++row) {
        for (int column = 0; column < image.width(); ++column) {
            const QColor pixel = image.pixelColor(column, row);
            if (pixel == QColor(Qt::white))
                continue;
            QVERIFY2(row >= 40, qPrintable(QStringLiteral("ink at row %1").arg(row)));
            // Only strongly blue pixels count; the black text and the pale edges of letters do
            // not.
            if (pixel.blue() > 150 && pixel.red() < 100 && pixel.green() < 100)
                ++blue;
        }
    }
    QVERIFY(blue > 20);
}

void TestPrimitives::imageAdvancesByItsHeight_data()
{
    QTest::addColumn<QString>("resource");
    QTest::addColumn<int>("end");
    QTest::addColumn<QRectF>("target");

    // The advance is the pixmap's height alone, with no gap added: 207 + 230 = 437. The target
    // keeps the figure's full size, 226 by 230.
    QTest::newRow("the 230-pixel figure at 207 leaves 437")
        << QStringLiteral(":/images/tunnel_oval.png") << 437 << QRectF(60, 207, 226, 230);
    QTest::newRow("the 143-pixel figure at 207 leaves 350")
        << QStringLiteral(":/images/tunnel_long.png") << 350 << QRectF(60, 207, 251, 143);
    // The null rectangle marks the row where nothing may be drawn.
    QTest::newRow("an image that fails to load draws nothing and adds nothing")
        << QStringLiteral(":/images/no_such_figure.png") << 207 << QRectF();
}

void TestPrimitives::imageAdvancesByItsHeight()
{
    QFETCH(QString, resource);
    QFETCH(int, end);
    QFETCH(QRectF, target);

    RecordingPaintDevice device;
    QPainter painter(&device);
    int y = 207;
    ReportDocument::drawImage(&painter, QPixmap(resource), 60, &y);
    painter.end();
    QCOMPARE(y, end);
    const QVector<RecordedItem> images = device.ofKind(RecordedItem::Image);
    if (target.isNull()) {
        // The whole item list is checked, so a line or placeholder text drawn instead would fail
        // too.
        QVERIFY(device.items.isEmpty());
        return;
    }
    QCOMPARE(images.size(), 1);
    QCOMPARE(images.first().rect, target);
}

void TestPrimitives::headingIsBoldInItsSize_data()
{
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<int>("expectedSize");

    // A size of zero or less falls back to 13, and 15 is used as given.
    QTest::newRow("point size 0 keeps 13") << 0 << 13;
    QTest::newRow("a negative point size keeps 13") << -1 << 13;
    QTest::newRow("a page title asks for 15") << 15 << 15;
}

void TestPrimitives::headingIsBoldInItsSize()
{
    QFETCH(int, pointSize);
    QFETCH(int, expectedSize);

    RecordingPaintDevice device;
    QPainter painter(&device);
    ReportDocument::drawHeading(&painter, QStringLiteral("Seismic Input Parameters"), 60, 410,
                                pointSize);
    // Read before end(), after which the painter no longer has a font to give.
    const QFont left = painter.font();
    painter.end();

    const RecordedItem *heading = device.findText(QStringLiteral("Seismic Input Parameters"));
    QVERIFY(heading);
    QCOMPARE(heading->pos, QPointF(60, 410));
    QCOMPARE(heading->font.family(), QStringLiteral("Arial"));
    QCOMPARE(heading->font.pointSize(), expectedSize);
    // The number is compared because bold() would also accept a heavier weight.
    QCOMPARE(heading->font.weight(), 75);
    QCOMPARE(heading->font.italic(), false);
    // The helper leaves its font on the painter, and text drawn next without a new font would use
    // it.
    QCOMPARE(left.pointSize(), expectedSize);
    QCOMPARE(left.weight(), 75);
}

void TestPrimitives::textLeavesItsFontSet_data()
{
    QTest::addColumn<bool>("bold");
    QTest::addColumn<int>("weight");

    QTest::newRow("bold text leaves bold 11-point Arial") << true << 75;
    QTest::newRow("plain text leaves regular 11-point Arial") << false << int(QFont::Normal);
}

void TestPrimitives::textLeavesItsFontSet()
{
    QFETCH(bool, bold);
    QFETCH(int, weight);

    RecordingPaintDevice device;
    QPainter painter(&device);
    // This font differs from the expected one in family, size, weight and slant, so a property the
    // helper failed to replace would show.
    painter.setFont(QFont(QStringLiteral("Courier"), 20, QFont::Black, true));
    ReportDocument::drawText(&painter, QStringLiteral("No Slip Condition"), 80, 264, bold);
    const QFont left = painter.font();
    painter.end();

    QCOMPARE(left.family(), QStringLiteral("Arial"));
    QCOMPARE(left.pointSize(), 11);
    QCOMPARE(left.weight(), weight);
    QCOMPARE(left.italic(), false);
    const RecordedItem *text = device.findText(QStringLiteral("No Slip Condition"));
    QVERIFY(text);
    QCOMPARE(text->pos, QPointF(80, 264));
    QCOMPARE(text->font.weight(), weight);
    QCOMPARE(text->color, QColor(Qt::black));
}

QTEST_MAIN(TestPrimitives)
#include "tst_primitives.moc"
