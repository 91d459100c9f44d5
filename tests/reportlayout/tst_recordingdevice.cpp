/*
 * Checks that drawing reaches the test records unchanged, by two routes. In one, a QPainter draws
 * straight onto a RecordingPaintDevice, whose items are read back once the painter has ended. In
 * the other, the ReportDocument drawing functions fill a ReportPage and recordPage turns that page
 * into a list of items. Both routes yield RecordedItem values, searched by text or by kind, and
 * the expected coordinates are written out by hand. Each test builds its own device or page, so
 * the tests share no state and can run in any order.
 */
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QtTest>

#include "PageRecording.h"
#include "RecordingPaintDevice.h"
#include "ReportDocument.h"
#include "ReportPage.h"

// The layout tests read positions from a laid-out page through recordPage, and the painter tests
// from the recording device, so both must report what the primitives ask for exactly where they
// ask for it.
class TestRecordingDevice : public QObject
{
    Q_OBJECT

private slots:
    void answersAsAPagePixelDevice();
    void recordsPaintedTextAtItsBaselineInThePen();
    void recordsPlainTextAtItsBaseline();
    void recordsLinesRectsAndImages();
    void recordsRulesAndImagesOfAPage();
    void recordsFormulasWithTheirTextAndSize();
    void recordsRichTextFragmentByFragment();
    void recordsThroughThePaintersTransform();
    void recordsWhereItemsWereAskedToStand();
    void findersAndClear();
};

void TestRecordingDevice::answersAsAPagePixelDevice()
{
    // The default surface matches the 850-pixel width of a report page and is taller than the
    // longest page the document tests expect, 4700.
    RecordingPaintDevice device;
    QCOMPARE(device.width(), 850);
    QCOMPARE(device.height(), 5000);
    // Fonts are given in points, so their pixel size depends on this value: at 96 dots per inch,
    // 11 points come to about 14.7 pixels.
    QCOMPARE(device.logicalDpiY(), 96);
    QCOMPARE(device.depth(), 32);
    QCOMPARE(device.devicePixelRatioF(), 1.0);
    RecordingPaintDevice small(100, 200);
    QCOMPARE(small.width(), 100);
    QCOMPARE(small.height(), 200);
}

void TestRecordingDevice::recordsPaintedTextAtItsBaselineInThePen()
{
    RecordingPaintDevice device;
    QPainter painter(&device);
    painter.setPen(QColor("red"));
    QFont font(QStringLiteral("Arial"), 11);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QPointF(80, 135), QStringLiteral("Input Parameters"));
    // Painting is finished before the items are read, so nothing can be added to the device while
    // the test holds a pointer into its records.
    painter.end();

    const RecordedItem *item = device.findText(QStringLiteral("Input Parameters"));
    QVERIFY(item);
    QCOMPARE(item->pos, QPointF(80, 135));
    QCOMPARE(item->font.family(), QStringLiteral("Arial"));
    QCOMPARE(item->font.pointSize(), 11);
    QVERIFY(item->font.bold());
    QCOMPARE(item->color, QColor("red"));
}

void TestRecordingDevice::recordsPlainTextAtItsBaseline()
{
    ReportPage page;
    ReportDocument::drawText(&page, QStringLiteral("Input Parameters"), 80, 135, true);
    ReportDocument::drawHeading(&page, QStringLiteral("Closed Form"), 230, 30, 15);
    // The line position goes in by pointer and is advanced by the step of 24 after each line: 300
    // for the first, 324 for the second, and 348 left for whatever follows.
    int y = 300;
    ReportDocument::drawTextLines(&page, {QStringLiteral("first"), QStringLiteral("second")}, 60,
                                  &y, 24);
    const QVector<RecordedItem> items = recordPage(page);

    // One label, one heading and two text lines: each call leaves one item for each line of text,
    // with no extra items for styling.
    QCOMPARE(items.size(), 4);
    const RecordedItem *item = findText(items, QStringLiteral("Input Parameters"));
    QVERIFY(item);
    QCOMPARE(item->pos, QPointF(80, 135));
    QCOMPARE(item->font.family(), QStringLiteral("Arial"));
    QCOMPARE(item->font.pointSize(), 11);
    QVERIFY(item->font.bold());
    QCOMPARE(item->color, QColor(Qt::black));
    const RecordedItem *heading = findText(items, QStringLiteral("Closed Form"));
    QVERIFY(heading);
    QCOMPARE(heading->pos, QPointF(230, 30));
    QCOMPARE(heading->font.pointSize(), 15);
    QVERIFY(heading->font.bold());
    QCOMPARE(findText(items, QStringLiteral("first"))->pos, QPointF(60, 300));
    QCOMPARE(findText(items, QStringLiteral("second"))->pos, QPointF(60, 324));
    QVERIFY(!findText(items, QStringLiteral("second"))->font.bold());
    QCOMPARE(y, 348);
}

void TestRecordingDevice::recordsLinesRectsAndImages()
{
    RecordingPaintDevice device;
    // The odd, unequal sides make a swapped width and height, or a rectangle taken from another
    // item, show up in the comparison.
    QPixmap figure(226, 230);
    figure.fill(Qt::gray);
    QPainter painter(&device);
    painter.drawLine(QPoint(60, 300), QPoint(700, 300));
    painter.drawRect(QRectF(10, 20, 30, 40));
    painter.drawPixmap(QPointF(60, 207), figure);
    // Only the size and position are recorded and compared, so the image's pixels need no filling.
    painter.drawImage(QPointF(5, 6), QImage(7, 8, QImage::Format_ARGB32));
    painter.end();

    const QVector<RecordedItem> lines = device.ofKind(RecordedItem::Line);
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines.first().line, QLineF(60, 300, 700, 300));
    QCOMPARE(lines.first().color, QColor(Qt::black));

    const QVector<RecordedItem> rects = device.ofKind(RecordedItem::Rect);
    QCOMPARE(rects.size(), 1);
    QCOMPARE(rects.first().rect, QRectF(10, 20, 30, 40));

    // Items of one kind come back in the order they were painted, so the pixmap is at index 0 and
    // the image at index 1, although they were drawn by different painter calls.
    const QVector<RecordedItem> images = device.ofKind(RecordedItem::Image);
    QCOMPARE(images.size(), 2);
    QCOMPARE(images.at(0).rect, QRectF(60, 207, 226, 230));
    QCOMPARE(images.at(1).rect, QRectF(5, 6, 7, 8));
}

void TestRecordingDevice::recordsRulesAndImagesOfAPage()
{
    // A figure stored at twice its size stands at its logical size.
    QPixmap figure(452, 460);
    figure.fill(Qt::gray);
    // With a ratio of 2, the 452 by 460 stored pixels stand for 226 by 230 on the page, which is
    // the size the record must give.
    figure.setDevicePixelRatio(2);
    ReportPage page;
    page.addRule(QLineF(60, 300, 700, 300));
    int y = 207;
    ReportDocument::drawImage(&page, figure, 60, &y);
    const QVector<RecordedItem> items = recordPage(page);

    const QVector<RecordedItem> lines = ofKind(items, RecordedItem::Line);
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines.first().line, QLineF(60, 300, 700, 300));
    // A rule also carries its bounding rectangle: 700 - 60 gives a width of 640, and a level line
    // has a height of 0.
    QCOMPARE(lines.first().rect, QRectF(60, 300, 640, 0));
    const QVector<RecordedItem> images = ofKind(items, RecordedItem::Image);
    QCOMPARE(images.size(), 1);
    QCOMPARE(images.first().rect, QRectF(60, 207, 226, 230));
    // The position moves down by the logical height, not the stored one: 207 + 230 = 437, where
    // 460 would have given 667.
    QCOMPARE(y, 437);
    QCOMPARE(items.size(), 2);
}

void TestRecordingDevice::recordsFormulasWithTheirTextAndSize()
{
    ReportPage page;
    ReportDocument::drawFormula(&page, QStringLiteral("D = 20"), 330, 184);
    // A pair leaves two separate formulas on one baseline. The value stands at the given x and the
    // unit 130 to the right of it, so 380 gives 510; only the unit is upright.
    ReportDocument::drawFormulaPair(&page, QStringLiteral("t = 1.5"), QStringLiteral("ft"), 380,
                                    223);
    const QVector<RecordedItem> formulas = ofKind(recordPage(page), RecordedItem::Formula);

    QCOMPARE(formulas.size(), 3);
    QCOMPARE(formulas.at(0).text, QStringLiteral("D = 20"));
    QCOMPARE(formulas.at(0).pos, QPointF(330, 184));
    QCOMPARE(formulas.at(0).font.pointSizeF(), 11.0);
    QVERIFY(!formulas.at(0).upright);
    QCOMPARE(formulas.at(1).text, QStringLiteral("t = 1.5"));
    QCOMPARE(formulas.at(1).pos, QPointF(380, 223));
    QVERIFY(!formulas.at(1).upright);
    QCOMPARE(formulas.at(2).text, QStringLiteral("ft"));
    QCOMPARE(formulas.at(2).pos, QPointF(510, 223));
    QCOMPARE(formulas.at(2).font.pointSizeF(), 11.0);
    QVERIFY(formulas.at(2).upright);
    QCOMPARE(formulas.at(2).color, QColor(Qt::black));
}

void TestRecordingDevice::recordsRichTextFragmentByFragment()
{
    ReportPage page;
    int y = 500;
    ReportDocument::drawRichTextLines(
        &page, {QStringLiteral("strain, so <font color='blue'><b>OK</b></font>.")}, 60, &y, 24);
    const QVector<RecordedItem> items = recordPage(page);

    // One line was drawn, so the position moves by one step: 500 + 24 = 524.
    QCOMPARE(y, 524);
    const RecordedItem *ok = findText(items, QStringLiteral("OK"));
    QVERIFY(ok);
    QCOMPARE(ok->color, QColor("blue"));
    QVERIFY(ok->font.bold());
    // The text is split where the format changes, and the fragment keeps its trailing space, so
    // the search string must include it.
    const RecordedItem *before = findText(items, QStringLiteral("strain, so "));
    QVERIFY(before);
    QCOMPARE(before->color, QColor(Qt::black));
    QVERIFY(!before->font.bold());
    QCOMPARE(before->font.pointSize(), 11);
    // The layout's top edge is at the given y, so the baseline is one ascent below it.
    QCOMPARE(before->pos.x(), 60.0);
    QVERIFY(before->pos.y() > 500);
    QVERIFY(before->pos.y() < 524);
    // Fragments of one line share a baseline even when their weight differs; only x grows from one
    // to the next.
    QCOMPARE(ok->pos.y(), before->pos.y());
    QVERIFY(ok->pos.x() > before->pos.x());
}

void TestRecordingDevice::recordsThroughThePaintersTransform()
{
    RecordingPaintDevice device;
    QPainter painter(&device);
    // Records are in device coordinates, after the transform. The text asked for at (5, 6) is
    // therefore found at (105, 1006), and the rectangle moves without changing its size of 3 by 4.
    painter.translate(100, 1000);
    painter.drawText(QPointF(5, 6), QStringLiteral("moved"));
    painter.drawLine(QPointF(0, 0), QPointF(10, 0));
    painter.drawRect(QRectF(1, 2, 3, 4));
    painter.end();

    QCOMPARE(device.findText(QStringLiteral("moved"))->pos, QPointF(105, 1006));
    QCOMPARE(device.ofKind(RecordedItem::Line).first().line, QLineF(100, 1000, 110, 1000));
    QCOMPARE(device.ofKind(RecordedItem::Rect).first().rect, QRectF(101, 1002, 3, 4));
}

// Where the spacing rules move an item, the record still gives where it was asked to stand, so
// the layout tests compare the fixed layout; the page keeps where it went.
void TestRecordingDevice::recordsWhereItemsWereAskedToStand()
{
    ReportPage page;
    // The label starts at 80 and is long enough to reach the value asked for at 200 on the same
    // line, which forces the spacing rules to act.
    ReportDocument::drawText(&page, QStringLiteral("A label long enough to reach on"), 80, 100,
                             false);
    ReportDocument::drawFormulaPair(&page, QStringLiteral("123.4"), QStringLiteral("ft"), 200, 100);
    const QVector<RecordedItem> items = recordPage(page);

    QCOMPARE(items.size(), 3);
    QCOMPARE(items.at(1).pos, QPointF(200, 100));
    QCOMPARE(items.at(2).pos, QPointF(330, 100));
    // The page's own items stand in the same order as the records, so index 1 is the value and
    // index 2 its unit in both lists.
    const QVector<ReportPage::Item> &placed = page.items();
    QVERIFY(placed.at(1).placed.x() > 200);
    QCOMPARE(placed.at(1).placed.y(), 100.0);
    // The unit moves with its value.
    QVERIFY(placed.at(2).placed.x() - placed.at(1).placed.x() >= 130);
}

void TestRecordingDevice::findersAndClear()
{
    ReportPage page;
    // The same string is used three times on purpose: a finder must return the first match of its
    // own kind, so the text at (1, 10) wins over the one at (2, 20), and the formula is found only
    // by findFormula.
    ReportDocument::drawText(&page, QStringLiteral("same"), 1, 10, false);
    ReportDocument::drawText(&page, QStringLiteral("same"), 2, 20, false);
    ReportDocument::drawFormula(&page, QStringLiteral("same"), 3, 30);
    const QVector<RecordedItem> items = recordPage(page);

    QCOMPARE(findText(items, QStringLiteral("same"))->pos, QPointF(1, 10));
    QCOMPARE(findFormula(items, QStringLiteral("same"))->pos, QPointF(3, 30));
    QVERIFY(!findText(items, QStringLiteral("absent")));
    QVERIFY(!findFormula(items, QStringLiteral("absent")));
    QCOMPARE(ofKind(items, RecordedItem::Text).size(), 2);
    QCOMPARE(ofKind(items, RecordedItem::Formula).size(), 1);

    RecordingPaintDevice device;
    // Filling the device by hand, without a painter, lets its member finders be held against the
    // free functions on identical data.
    device.items = items;
    QCOMPARE(device.findText(QStringLiteral("same"))->pos, QPointF(1, 10));
    QCOMPARE(device.findFormula(QStringLiteral("same"))->pos, QPointF(3, 30));
    QCOMPARE(device.ofKind(RecordedItem::Text).size(), 2);
    QVERIFY(!device.findText(QStringLiteral("absent")));
    device.clear();
    QVERIFY(device.items.isEmpty());
}

// The macro creates the application object that pixmaps and fonts need. The moc include after it
// is required because a Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestRecordingDevice)
#include "tst_recordingdevice.moc"
