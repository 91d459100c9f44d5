#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QtTest>

#include "RecordingPaintDevice.h"
#include "ReportDocument.h"

// The layout tests read positions from the recording device, so it must report what the
// primitives draw exactly where they draw it.
class TestRecordingDevice : public QObject
{
    Q_OBJECT

private slots:
    void answersAsAPagePixelDevice();
    void recordsPlainTextAtItsBaseline();
    void recordsLinesRectsAndImages();
    void recordsFormulasThroughTheStandIn();
    void recordsRichTextFragmentByFragment();
    void recordsThroughThePaintersTransform();
    void standInDrawsNothingOnOtherDevicesButJournals();
    void findersAndClear();
};

void TestRecordingDevice::answersAsAPagePixelDevice()
{
    // Without arguments the device is as wide as the report pages, 850, and taller than the
    // longest of them, 4700. A pixel ratio of 1 keeps painter units and recorded pixels the same.
    RecordingPaintDevice device;
    QCOMPARE(device.width(), 850);
    QCOMPARE(device.height(), 5000);
    QCOMPARE(device.logicalDpiY(), 96);
    QCOMPARE(device.depth(), 32);
    QCOMPARE(device.devicePixelRatioF(), 1.0);
    RecordingPaintDevice small(100, 200);
    QCOMPARE(small.width(), 100);
    QCOMPARE(small.height(), 200);
}

void TestRecordingDevice::recordsPlainTextAtItsBaseline()
{
    RecordingPaintDevice device;
    QPainter painter(&device);
    // drawText gets no colour argument, so the red checked below can only come from the painter's
    // pen.
    painter.setPen(QColor("red"));
    ReportDocument::drawText(&painter, QStringLiteral("Input Parameters"), 80, 135, true);
    painter.end();

    const RecordedItem *item = device.findText(QStringLiteral("Input Parameters"));
    // findText gives null when nothing matches; QVERIFY leaves the test here, before the pointer
    // is used.
    QVERIFY(item);
    QCOMPARE(item->pos, QPointF(80, 135));
    QCOMPARE(item->font.family(), QStringLiteral("Arial"));
    QCOMPARE(item->font.pointSize(), 11);
    QVERIFY(item->font.bold());
    QCOMPARE(item->color, QColor("red"));
}

void TestRecordingDevice::recordsLinesRectsAndImages()
{
    RecordingPaintDevice device;
    QPixmap figure(226, 230);
    figure.fill(Qt::gray);
    QPainter painter(&device);
    painter.drawLine(QPoint(60, 300), QPoint(700, 300));
    painter.drawRect(QRectF(10, 20, 30, 40));
    // drawImage takes y by pointer and moves it down by the height of the figure: 207 + 230 = 437,
    // checked at the end.
    int y = 207;
    ReportDocument::drawImage(&painter, figure, 60, &y);
    // Only the place and size of this image are compared, so its pixels need no fill.
    painter.drawImage(QPointF(5, 6), QImage(7, 8, QImage::Format_ARGB32));
    painter.end();

    const QVector<RecordedItem> lines = device.ofKind(RecordedItem::Line);
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines.first().line, QLineF(60, 300, 700, 300));
    // No pen was set, so this is the black of a new painter.
    QCOMPARE(lines.first().color, QColor(Qt::black));

    const QVector<RecordedItem> rects = device.ofKind(RecordedItem::Rect);
    QCOMPARE(rects.size(), 1);
    QCOMPARE(rects.first().rect, QRectF(10, 20, 30, 40));

    const QVector<RecordedItem> images = device.ofKind(RecordedItem::Image);
    // A pixmap drawn by the helper and a QImage drawn directly both count as Image items, kept in
    // drawing order.
    QCOMPARE(images.size(), 2);
    QCOMPARE(images.at(0).rect, QRectF(60, 207, 226, 230));
    QCOMPARE(images.at(1).rect, QRectF(5, 6, 7, 8));
    QCOMPARE(y, 437);
}

void TestRecordingDevice::recordsFormulasThroughTheStandIn()
{
    RecordingPaintDevice device;
    QPainter painter(&device);
    ReportDocument::drawFormula(&painter, QStringLiteral("D = 20"), 330, 184);
    // One call records two formulas: the value at the given x, and its unit 130 pixels to the
    // right on the same baseline, 380 + 130 = 510. Only the unit is upright.
    ReportDocument::drawFormulaPair(&painter, QStringLiteral("t = 1.5"), QStringLiteral("ft"), 380,
                                    223);
    painter.end();

    const QVector<RecordedItem> formulas = device.ofKind(RecordedItem::Formula);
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
    QVERIFY(formulas.at(2).upright);
    QCOMPARE(formulas.at(2).color, QColor(Qt::black));
}

void TestRecordingDevice::recordsRichTextFragmentByFragment()
{
    RecordingPaintDevice device;
    QPainter painter(&device);
    int y = 500;
    // The markup changes the character format twice, so the line is recorded in pieces: "strain,
    // so ", then "OK", then the full stop. The space before the tag stays with the first piece.
    ReportDocument::drawRichTextLines(
        &painter, {QStringLiteral("strain, so <font color='blue'><b>OK</b></font>.")}, 60, &y, 24);
    painter.end();

    const RecordedItem *ok = device.findText(QStringLiteral("OK"));
    QVERIFY(ok);
    QCOMPARE(ok->color, QColor("blue"));
    QVERIFY(ok->font.bold());
    const RecordedItem *before = device.findText(QStringLiteral("strain, so "));
    QVERIFY(before);
    QCOMPARE(before->color, QColor(Qt::black));
    QVERIFY(!before->font.bold());
    // The layout's top edge is at the given y, so the baseline is one ascent below it.
    QCOMPARE(before->pos.x(), 60.0);
    QVERIFY(before->pos.y() > 500);
    // Pieces of one line share a baseline and differ only in x.
    QCOMPARE(ok->pos.y(), before->pos.y());
    QVERIFY(ok->pos.x() > before->pos.x());
}

void TestRecordingDevice::recordsThroughThePaintersTransform()
{
    RecordingPaintDevice device;
    QPainter painter(&device);
    // Items are recorded in device coordinates, after the painter's transform. Text drawn at (5,
    // 6) must therefore be found at (105, 1006), and both ends of the line move as well.
    painter.translate(100, 1000);
    ReportDocument::drawText(&painter, QStringLiteral("moved"), 5, 6, false);
    ReportDocument::drawFormula(&painter, QStringLiteral("x"), 7, 8);
    painter.drawLine(QPointF(0, 0), QPointF(10, 0));
    painter.end();

    QCOMPARE(device.findText(QStringLiteral("moved"))->pos, QPointF(105, 1006));
    QCOMPARE(device.findFormula(QStringLiteral("x"))->pos, QPointF(107, 1008));
    QCOMPARE(device.ofKind(RecordedItem::Line).first().line, QLineF(100, 1000, 110, 1000));
}

void TestRecordingDevice::standInDrawsNothingOnOtherDevicesButJournals()
{
    QImage image(200, 100, QImage::Format_ARGB32);
    image.fill(Qt::white);
    // QImage copies share their pixels until one is changed. Painting detaches image, so blank
    // stays white for the comparison.
    QImage blank = image;
    // Formulas drawn by earlier tests would otherwise add to the count of three below.
    formulaJournal().clear();
    QPainter painter(&image);
    ReportDocument::drawFormula(&painter, QStringLiteral("M = 1"), 10, 50);
    ReportDocument::drawFormulaPair(&painter, QStringLiteral("M = 1"), QStringLiteral("ft"), 10,
                                    50);
    painter.end();
    QCOMPARE(image, blank);

    // The journal still tells what went where, which is how page pixmaps are inspected.
    const QVector<RecordedItem> journal = formulaJournal();
    // One entry comes from drawFormula and two from the pair, value before unit.
    QCOMPARE(journal.size(), 3);
    for (const RecordedItem &item : journal)
        QCOMPARE(item.device, static_cast<const QPaintDevice *>(&image));
    QCOMPARE(journal.at(2).text, QStringLiteral("ft"));
    QCOMPARE(journal.at(2).pos, QPointF(140, 50));
}

void TestRecordingDevice::findersAndClear()
{
    RecordingPaintDevice device;
    QPainter painter(&device);
    ReportDocument::drawText(&painter, QStringLiteral("same"), 1, 10, false);
    ReportDocument::drawText(&painter, QStringLiteral("same"), 2, 20, false);
    ReportDocument::drawFormula(&painter, QStringLiteral("same"), 3, 30);
    painter.end();

    // With equal texts the first one drawn wins. The formula with the same text is found
    // separately, at its own position.
    QCOMPARE(device.findText(QStringLiteral("same"))->pos, QPointF(1, 10));
    QCOMPARE(device.findFormula(QStringLiteral("same"))->pos, QPointF(3, 30));
    QVERIFY(!device.findText(QStringLiteral("absent")));
    QVERIFY(!device.findFormula(QStringLiteral("absent")));
    device.clear();
    QVERIFY(device.items.isEmpty());
}

// Pixmaps and fonts need a running GUI application, which this macro creates before the tests
// start. The moc file is included below because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestRecordingDevice)
#include "tst_recordingdevice.moc"
