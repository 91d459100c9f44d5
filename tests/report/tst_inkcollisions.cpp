// Audits the ink of every page: each item the primitives drew is replayed alone on a scratch
// image and its ink measured, then no two items' ink may overlap and none may lie outside the
// page image or the printable area of the paper. The real formula renderer is linked here, so
// the audit sees the type as a reader does.
#include <functional>

#include <QApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

#include "InkLedger.h"
#include "PageCanvas.h"
#include "ReportDocument.h"
#include "TunnelModel.h"

namespace {

// A page as its ledger reported it. PageCollector leaves the name empty, and screenPages() or
// printedSections() fills it in afterwards by position.
struct Page
{
    QString name;
    QSize size;
    int dotsPerInch = 96;
    QVector<InkLedger::Item> items;
};

// The ink an item leaves when it is drawn by itself, in page pixels. A figure's white ground
// is paper, not ink.
QRect replayedInk(const InkLedger::Item &item, int dotsPerInch, const QSize &pageSize)
{
    // One inch of room on either side keeps ink that runs off the page measurable instead of
    // clipped. The strip is three inches tall: at 96 dpi and a page 850 wide it is 1042 by 288
    // pixels, with one inch above the item's y and two below.
    const int margin = dotsPerInch;
    QImage scratch(pageSize.width() + 2 * margin, 3 * margin, QImage::Format_ARGB32_Premultiplied);
    // Fonts sized in points take their pixel size from the image's density, so the scratch image
    // must match the page. 96 dpi gives 3780 dots per metre.
    scratch.setDotsPerMeterX(qRound(dotsPerInch / 0.0254));
    scratch.setDotsPerMeterY(qRound(dotsPerInch / 0.0254));
    scratch.fill(Qt::transparent);
    QPainter painter(&scratch);
    // Puts the item's y on row margin whatever its place on the page: for y = 100 at 96 dpi the
    // shift is -4, so it lands on row 96. The x keeps its page value plus the margin.
    painter.translate(margin, margin - item.at.y());
    item.drawing(&painter, item.at.x(), item.at.y());
    painter.end();
    QRect ink;
    for (int row = 0; row < scratch.height(); ++row) {
        const auto *pixels = reinterpret_cast<const quint32 *>(scratch.constScanLine(row));
        int first = -1;
        int last = -1;
        for (int column = 0; column < scratch.width(); ++column) {
            // Zero is a pixel nobody touched and 0xffffffff is opaque white, the ground of a
            // figure. Anything else counts, including the faint edge pixels of smoothed type.
            if (pixels[column] != 0 && pixels[column] != 0xffffffffu) {
                if (first < 0)
                    first = column;
                last = column;
            }
        }
        if (first >= 0)
            ink |= QRect(QPoint(first, row), QPoint(last, row));
    }
    // Undoes the shift from above, so row 96 of an item at y = 100 becomes page row 100 again. An
    // item that left no ink gives a null rectangle, which stays null when moved.
    return ink.translated(-margin, item.at.y() - margin);
}

// Every pair of items whose ink overlaps, and every item with ink off the page, in words.
QStringList faultsOf(const Page &page)
{
    // Kept in step with page.items, null rectangles included, so one index serves both lists.
    QVector<QRect> inks;
    for (const InkLedger::Item &item : page.items)
        inks << replayedInk(item, page.dotsPerInch, page.size);
    QStringList faults;
    const QRect area(QPoint(0, 0), page.size);
    for (int i = 0; i < inks.size(); ++i) {
        // A null rectangle is contained in nothing, so without this an item that draws no ink
        // would be reported as off the page.
        if (inks.at(i).isNull())
            continue;
        if (!area.contains(inks.at(i)))
            faults << QStringLiteral(
                          "%1: ink of the item at (%2, %3) reaches (%4, %5) off the page")
                          .arg(page.name)
                          .arg(page.items.at(i).at.x())
                          .arg(page.items.at(i).at.y())
                          .arg(inks.at(i).right())
                          .arg(inks.at(i).bottom());
        // Looking back at earlier items alone reports each pair once, the later item first. The
        // test compares bounding rectangles, not pixels, so two items can clash although their
        // strokes do not touch.
        for (int j = 0; j < i; ++j) {
            if (inks.at(i).intersects(inks.at(j)))
                faults << QStringLiteral("%1: item at (%2, %3) inks over the item at (%4, %5)")
                              .arg(page.name)
                              .arg(page.items.at(i).at.x())
                              .arg(page.items.at(i).at.y())
                              .arg(page.items.at(j).at.x())
                              .arg(page.items.at(j).at.y());
        }
    }
    return faults;
}

// Collects every page a ledger closes on while it is alive.
class PageCollector
{
public:
    // The observer holds the address of this object, so the destructor has to take it away again.
    // There is one observer slot for all ledgers, hence one collector at a time.
    PageCollector()
    {
        InkLedger::setObserver([this](const InkLedger &ledger) {
            pages.append({QString(), ledger.pageSize(), ledger.dotsPerInch(), ledger.items()});
        });
    }
    ~PageCollector() { InkLedger::setObserver(nullptr); }
    QVector<Page> pages;
};

QImage whitePage(const QSize &size)
{
    // 3780 dots per metre is 96 dpi, the density the tests later hand to replayedInk() for these
    // pages.
    QImage page(size, QImage::Format_RGB32);
    page.setDotsPerMeterX(3780);
    page.setDotsPerMeterY(3780);
    page.fill(Qt::white);
    return page;
}

using Design = std::function<void(TunnelModel *model)>;

// The order matters: defaults, then units, then the design, then the results. Because the
// conversion comes first, a design's numbers are taken in the chosen unit and are not converted
// themselves.
void computed(TunnelModel *model, int unit, const Design &design)
{
    model->setDefaults();
    if (unit == SI) {
        model->convertUnits(SI);
        model->unit = SI;
    }
    if (design)
        design(model);
    model->computeOvaling();
    model->computeLongitudinal();
}

QVector<Page> screenPages(TunnelModel *model)
{
    // Must exist before the document, whose constructor already draws the four pages. Created
    // later, it would see none of them.
    PageCollector collector;
    ReportDocument document(model);
    const QStringList names = {"ovaling summary", "ovaling report", "longitudinal summary",
                               "longitudinal report"};
    // Both bounds are checked so that a wrong number of pages reaches the test's own count check
    // instead of indexing past a list.
    for (int i = 0; i < collector.pages.size() && i < names.size(); ++i)
        collector.pages[i].name = names.at(i);
    return collector.pages;
}

QVector<Page> printedSections(TunnelModel *model, QPageSize::PageSizeId paper)
{
    // Here the document comes before the collector, the reverse of screenPages(): the pages its
    // constructor draws must not be mixed with the printed ones.
    ReportDocument document(model);
    // Declared before the printer and so destroyed after it, which keeps the directory in place
    // until the PDF is closed.
    const QTemporaryDir dir;
    QPrinter printer(QPrinter::ScreenResolution);
    // As the program prints: at the page images' density, whatever the screen's.
    printer.setResolution(PageCanvas::dotsPerInch);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("report.pdf")));
    printer.setPageSize(QPageSize(paper));
    PageCollector collector;
    QPainter painter(&printer);
    QStringList names;
    // Each of these five sections is followed by a page break, so the first longitudinal section
    // starts on a fresh sheet.
    for (int section = 1; section <= 5; ++section) {
        document.paintOvalingSection(&painter, section);
        names << QStringLiteral("printed ovaling section %1").arg(section);
        printer.newPage();
    }
    for (int section = 1; section <= 6; ++section) {
        document.paintLongitudinalSection(&painter, section);
        names << QStringLiteral("printed longitudinal section %1").arg(section);
        // No break after the last section, which would add a blank sheet at the end.
        if (section < 6)
            printer.newPage();
    }
    painter.end();
    for (int i = 0; i < collector.pages.size() && i < names.size(); ++i)
        collector.pages[i].name = names.at(i);
    return collector.pages;
}

} // namespace

// Lets a QVariant carry the function, which QTest needs for a data column and QFETCH.
Q_DECLARE_METATYPE(Design)

class TestInkCollisions : public QObject
{
    Q_OBJECT

private slots:
    void noInkOnInkAndNoneOffThePage_data();
    void noInkOnInkAndNoneOffThePage();
    void valueAndUnitMoveTogetherOffEarlierInk();
    void itemsClearOfEachOtherStayWhereTheyArePut();
    void lineTooLongForThePageIsScaledToFit();
};

void TestInkCollisions::noInkOnInkAndNoneOffThePage_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<Design>("design");
    QTest::addColumn<int>("where");

    // Paper ids are not negative, so -1 can stand for the screen pages.
    const QVector<QPair<const char *, int>> places = {
        {"screen pages", -1}, {"A4 paper", QPageSize::A4}, {"Letter paper", QPageSize::Letter}};
    const QVector<std::tuple<const char *, int, Design>> designs = {
        {"the Imperial defaults", Imperial, nullptr},
        {"the SI defaults", SI, nullptr},
        {"a large SI design with moments of a million and more", SI,
         [](TunnelModel *model) {
             model->D = 14.0;
             model->t = 1.2;
             model->a_pg = 0.6;
             model->v_pg = 1.2;
         }},
        {"values with negative exponents", SI,
         [](TunnelModel *model) {
             model->a_pg = 0.002;
             model->v_pg = 0.0005;
         }},
        {"nu_s 0.5, giving NaN", Imperial, [](TunnelModel *model) { model->nu_s = 0.5; }},
        {"eps_allow 0.0005, giving Not OK", Imperial,
         [](TunnelModel *model) { model->eps_allow = 0.0005; }},
    };
    // Crosses six designs with three places, giving 18 rows.
    for (const auto &design : designs) {
        for (const auto &place : places) {
            QTest::newRow(
                qPrintable(QStringLiteral("%1 on %2").arg(std::get<0>(design)).arg(place.first)))
                << std::get<1>(design) << std::get<2>(design) << place.second;
        }
    }
}

void TestInkCollisions::noInkOnInkAndNoneOffThePage()
{
    QFETCH(int, unit);
    QFETCH(Design, design);
    QFETCH(int, where);

    TunnelModel model;
    computed(&model, unit, design);
    const QVector<Page> pages =
        where < 0 ? screenPages(&model)
                  : printedSections(&model, static_cast<QPageSize::PageSizeId>(where));
    // Four screen pages, or 5 + 6 = 11 printed sections. A page that was never collected would
    // otherwise go unaudited without notice.
    QCOMPARE(pages.size(), where < 0 ? 4 : 11);
    QStringList faults;
    for (const Page &page : pages) {
        // A page without items has no faults to find and would pass for nothing.
        QVERIFY(!page.items.isEmpty());
        faults += faultsOf(page);
    }
    // Prints all faults of the row before the single check below ends it.
    for (const QString &fault : qAsConst(faults))
        qWarning("%s", qPrintable(fault));
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults").arg(faults.size())));
}

// A value whose ink would run into the label before it moves right, a word space clear, and
// its unit keeps its distance to it.
void TestInkCollisions::valueAndUnitMoveTogetherOffEarlierInk()
{
    QImage page = whitePage(QSize(850, 200));
    PageCollector collector;
    {
        // The inner block closes the ledger, and with it hands over the page, before the collector
        // is read.
        QPainter painter(&page);
        const InkLedger ledger(&painter);
        ReportDocument::drawText(&painter, QStringLiteral("A label long enough to reach on"), 80,
                                 100, false);
        ReportDocument::drawFormulaPair(&painter, QStringLiteral("123.4"), QStringLiteral("ft"),
                                        200, 100);
    }
    QCOMPARE(collector.pages.size(), 1);
    const QVector<InkLedger::Item> &items = collector.pages.first().items;
    QCOMPARE(items.size(), 3);
    const QRect label = replayedInk(items.at(0), 96, page.size());
    const QRect value = replayedInk(items.at(1), 96, page.size());
    // The label starts at 80 and runs past 200, the place asked for, so the value has to give way.
    QVERIFY(items.at(1).at.x() > 200);
    QCOMPARE(items.at(1).at.y(), 100);
    // Edges are inclusive, so the free pixels between the two are left - right - 1; this asks for
    // at least one.
    QVERIFY(value.left() > label.right() + 1);
    // Just far enough: one word space of 11-point Arial, 4 or 5 pixels at 96 dpi.
    QVERIFY(value.left() - label.right() - 1 <= 6);
    // 130 pixels is the distance from value to unit in an undisturbed pair too, as 330 and 460
    // show in the next test.
    QCOMPARE(items.at(2).at, QPoint(items.at(1).at.x() + 130, 100));
}

void TestInkCollisions::itemsClearOfEachOtherStayWhereTheyArePut()
{
    QImage page = whitePage(QSize(850, 200));
    PageCollector collector;
    {
        QPainter painter(&page);
        const InkLedger ledger(&painter);
        ReportDocument::drawText(&painter, QStringLiteral("Lining Thickness"), 80, 100, false);
        ReportDocument::drawFormulaPair(&painter, QStringLiteral("t = 1.5"), QStringLiteral("ft"),
                                        330, 100);
        // A fraction stands taller than a line of text, yet 39 pixels below the row above it must
        // not be moved.
        ReportDocument::drawFormula(&painter, QStringLiteral("\\dfrac{D}{2}"), 330, 139);
    }
    QVector<QPoint> places;
    for (const InkLedger::Item &item : collector.pages.first().items)
        places << item.at;
    QCOMPARE(places, QVector<QPoint>({{80, 100}, {330, 100}, {460, 100}, {330, 139}}));
}

void TestInkCollisions::lineTooLongForThePageIsScaledToFit()
{
    QImage page = whitePage(QSize(600, 100));
    PageCollector collector;
    {
        QPainter painter(&page);
        const InkLedger ledger(&painter);
        int y = 20;
        ReportDocument::drawRichTextLines(
            &painter,
            {QStringLiteral("The strain value calculated from ground-structure intraction "
                            "procedure is smaller than the allowable concrete")},
            60, &y, 24);
        // One line was drawn, so y advanced by one line height, 20 + 24.
        QCOMPARE(y, 44);
    }
    const InkLedger::Item &line = collector.pages.first().items.first();
    QCOMPARE(line.at, QPoint(60, 20));
    const QRect ink = replayedInk(line, 96, page.size());
    // Scaled, not cut: the whole line still reaches nearly to the edge.
    QVERIFY2(ink.right() < 600, qPrintable(QString::number(ink.right())));
    QVERIFY2(ink.right() > 580, qPrintable(QString::number(ink.right())));
    // The ink must stay in the line's own band, rows 20 to 43, or it would touch its neighbours.
    QVERIFY(ink.top() >= 20);
    QVERIFY(ink.bottom() < 44);
}

// QTEST_MAIN would pin the screen to 96 dpi; the pages are audited at the density the platform
// really reports (QT_FONT_DPI sets another), which must change nothing.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    TestInkCollisions test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_inkcollisions.moc"
