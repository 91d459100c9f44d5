// Audits the ink of every page as it reaches a device: each item of a page is painted alone, by
// the program's own painting code and through the same transform as the screen or the printer,
// onto a scratch image of that device's resolution, and the pixels it inks are kept. No two
// items' ink may overlap or touch, no text may touch a table rule, nothing may lie off the page,
// and on paper nothing may lie outside the paintable area or reach into the header and footer
// bands. The positions the layout reports are not trusted: only pixels count.
#include <algorithm>
#include <cmath>
#include <functional>

#include <QApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QtTest>

#include "ReportDocument.h"
#include "InkBounds.h"
#include "ReportPage.h"
#include "ReportPrinter.h"
#include "TunnelModel.h"

namespace {

// The pixels one item inked, as a mask over its bounding rectangle in device pixels.
struct Ink
{
    QRect rect;
    QImage mask;

    bool at(const QPoint &pixel) const
    {
        if (!rect.contains(pixel))
            return false;
        // pixel() would hand back the colour unpremultiplied.
        const QPoint p = pixel - rect.topLeft();
        return showsOnWhite(reinterpret_cast<const QRgb *>(mask.constScanLine(p.y()))[p.x()]);
    }
};

// Where a page's items go on a device: the transform from page units to device pixels, and the
// area the ink must stay in.
struct Placement
{
    QString name;
    QTransform toDevice;
    QRect allowed;
};

// Paints item index of page alone and returns what it inked, on a scratch image that grows until
// no ink reaches its border.
Ink inkOf(const ReportPage &page, int index, const QTransform &toDevice)
{
    const ReportPage::Item &item = page.items().at(index);
    QRect around = toDevice.mapRect(item.bounds()).toAlignedRect();
    int pad = 8;
    for (int attempt = 0; attempt < 4; ++attempt, pad *= 4) {
        const QRect area = around.adjusted(-pad, -pad, pad, pad);
        QImage scratch(area.size(), QImage::Format_ARGB32_Premultiplied);
        scratch.fill(Qt::transparent);
        QPainter painter(&scratch);
        painter.setTransform(toDevice * QTransform::fromTranslate(-area.left(), -area.top()));
        // As ReportPage::paint sets them for every item.
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        page.paintItem(&painter, index);
        painter.end();
        const QRect inked = inkBounds(scratch);
        if (inked.isNull())
            return {};
        const QRect inside(QPoint(1, 1), QPoint(scratch.width() - 2, scratch.height() - 2));
        if (inside.contains(inked) || attempt == 3)
            return {inked.translated(area.topLeft()), scratch.copy(inked)};
    }
    return {};
}

// Whether two inks overlap or touch: a pixel of one has an inked pixel of the other at or next
// to it.
bool touch(const Ink &a, const Ink &b)
{
    const QRect near = a.rect.adjusted(-1, -1, 1, 1) & b.rect;
    if (near.isEmpty())
        return false;
    for (int y = near.top(); y <= near.bottom(); ++y) {
        for (int x = near.left(); x <= near.right(); ++x) {
            if (!b.at(QPoint(x, y)))
                continue;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    if (a.at(QPoint(x + dx, y + dy)))
                        return true;
                }
            }
        }
    }
    return false;
}

QString describe(const ReportPage::Item &item)
{
    const QString what = item.kind == ReportPage::Kind::Rule ? QStringLiteral("rule")
                         : item.kind == ReportPage::Kind::Image
                             ? QStringLiteral("figure")
                             : QLatin1Char('"') + item.text.left(40) + QLatin1Char('"');
    return QStringLiteral("%1 at (%2, %3)")
        .arg(what)
        .arg(item.placed.x(), 0, 'f', 1)
        .arg(item.placed.y(), 0, 'f', 1);
}

// Every fault of the page on the device, one line each.
QStringList faultsOf(const ReportPage &page, const Placement &placement)
{
    const QVector<ReportPage::Item> &items = page.items();
    QVector<Ink> inks;
    inks.reserve(items.size());
    for (int i = 0; i < items.size(); ++i)
        inks << inkOf(page, i, placement.toDevice);
    QStringList faults;
    const QString where =
        placement.name + QStringLiteral(", ") + page.name() + QStringLiteral(": ");
    for (int i = 0; i < inks.size(); ++i) {
        if (inks.at(i).rect.isNull())
            continue;
        if (!placement.allowed.contains(inks.at(i).rect))
            faults << where + describe(items.at(i)) +
                          QStringLiteral(" inks outside the page's area, to (%1, %2)-(%3, %4)")
                              .arg(inks.at(i).rect.left())
                              .arg(inks.at(i).rect.top())
                              .arg(inks.at(i).rect.right())
                              .arg(inks.at(i).rect.bottom());
        for (int j = 0; j < i; ++j) {
            // The rules of a table meet one another at its corners by design.
            const bool bothRules = items.at(i).kind == ReportPage::Kind::Rule &&
                                   items.at(j).kind == ReportPage::Kind::Rule;
            if (!bothRules && touch(inks.at(i), inks.at(j)))
                faults << where + describe(items.at(i)) + QStringLiteral(" touches ") +
                              describe(items.at(j));
        }
    }
    return faults;
}

using Design = std::function<void(TunnelModel *model)>;

void compute(TunnelModel *model, int unit, const Design &design)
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

void addDesignRows(const QString &place, const std::function<void(QTestData &)> &columns)
{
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
        {"small motions with two-digit negative exponents", Imperial,
         [](TunnelModel *model) {
             model->v_pg = 1e-5;
             model->a_pg = 1e-6;
         }},
        {"eps_allow 0.0005, giving Not OK", Imperial,
         [](TunnelModel *model) { model->eps_allow = 0.0005; }},
    };
    for (const auto &design : designs) {
        QTestData &row =
            QTest::newRow(qPrintable(QStringLiteral("%1 on %2").arg(std::get<0>(design), place)));
        row << std::get<1>(design) << std::get<2>(design);
        columns(row);
    }
}

void reportFaults(const QStringList &faults)
{
    for (const QString &fault : faults)
        qWarning("%s", qPrintable(fault));
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults").arg(faults.size())));
}

} // namespace

// Lets a QVariant carry the function, which QTest needs for a data column and QFETCH.
Q_DECLARE_METATYPE(Design)

class TestInkCollisions : public QObject
{
    Q_OBJECT

private slots:
    void screenPagesKeepInkApart_data();
    void screenPagesKeepInkApart();
    // One function for each sheet and density, so that ctest can audit them side by side.
    void printedOnA4At300Dpi_data() { addPaperRows(QPageSize::A4, 300); }
    void printedOnA4At300Dpi() { auditPrintedSections(); }
    void printedOnA4At600Dpi_data() { addPaperRows(QPageSize::A4, 600); }
    void printedOnA4At600Dpi() { auditPrintedSections(); }
    void printedOnLetterAt300Dpi_data() { addPaperRows(QPageSize::Letter, 300); }
    void printedOnLetterAt300Dpi() { auditPrintedSections(); }
    void printedOnLetterAt600Dpi_data() { addPaperRows(QPageSize::Letter, 600); }
    void printedOnLetterAt600Dpi() { auditPrintedSections(); }
    void theAuditSeesInkOnInk();

private:
    static void addPaperRows(QPageSize::PageSizeId paper, int resolution);
    static void auditPrintedSections();
};

void TestInkCollisions::screenPagesKeepInkApart_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<Design>("design");
    QTest::addColumn<double>("ratio");
    for (double ratio : {1.0, 1.25, 1.5, 2.0}) {
        addDesignRows(QStringLiteral("a screen of ratio %1").arg(ratio),
                      [ratio](QTestData &row) { row << ratio; });
    }
}

void TestInkCollisions::screenPagesKeepInkApart()
{
    QFETCH(int, unit);
    QFETCH(Design, design);
    QFETCH(double, ratio);

    TunnelModel model;
    compute(&model, unit, design);
    const ReportDocument document(&model);
    QStringList faults;
    for (const ReportPage *page :
         {&document.ovalingSummaryLayout, &document.ovalingReportLayout,
          &document.longitudinalSummaryLayout, &document.longitudinalReportLayout}) {
        QVERIFY(!page->items().isEmpty());
        const QSize pixels(int(std::ceil(ReportPage::width * ratio)),
                           int(std::ceil(page->height() * ratio)));
        const Placement screen{QStringLiteral("ratio %1").arg(ratio),
                               QTransform::fromScale(ratio, ratio), QRect(QPoint(0, 0), pixels)};
        faults += faultsOf(*page, screen);
    }
    reportFaults(faults);
}

void TestInkCollisions::addPaperRows(QPageSize::PageSizeId paper, int resolution)
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<Design>("design");
    QTest::addColumn<int>("paper");
    QTest::addColumn<int>("resolution");
    QTest::addColumn<double>("margin");
    for (double margin : {0.0, 6.35, 12.7, 25.0}) {
        addDesignRows(
            QStringLiteral("%1 at %2 dpi with %3 mm margins")
                .arg(paper == QPageSize::A4 ? QStringLiteral("A4") : QStringLiteral("Letter"))
                .arg(resolution)
                .arg(margin),
            [&](QTestData &row) { row << int(paper) << resolution << margin; });
    }
}

void TestInkCollisions::auditPrintedSections()
{
    QFETCH(int, unit);
    QFETCH(Design, design);
    QFETCH(int, paper);
    QFETCH(int, resolution);
    QFETCH(double, margin);

    TunnelModel model;
    compute(&model, unit, design);
    ReportDocument document(&model);
    const QPageLayout layout(QPageSize(QPageSize::PageSizeId(paper)), QPageLayout::Portrait,
                             QMarginsF(margin, margin, margin, margin), QPageLayout::Millimeter);
    const QRect paintRect = layout.paintRectPixels(resolution);
    const ReportPrinter::PageGeometry geometry = ReportPrinter::pageGeometry(paintRect, resolution);
    // The bands' rules are drawn one page unit thick, centred on their lines.
    const double rule = resolution / double(ReportPage::dotsPerInch);
    const int top = int(std::ceil(geometry.band + rule / 2 + 1));
    const int bottom = int(std::floor(paintRect.height() - geometry.band - rule / 2 - 1));
    // On the right the body ends where the bands' rules end.
    const int right = int(std::floor(paintRect.width() - geometry.side));
    const QRect body(QPoint(0, top), QPoint(right, bottom));

    QStringList faults;
    for (const ReportPrinter::Page &printed : ReportPrinter::pageList(OvalingAndLongitudinal)) {
        const ReportPage section = document.sectionPage(printed.analysis, printed.section);
        QVERIFY(!section.items().isEmpty());
        const Placement paperPlace{
            QStringLiteral("%1 dpi, %2 mm").arg(resolution).arg(margin),
            ReportPrinter::bodyTransform(geometry, paintRect.size(), resolution, section.extent()),
            body};
        faults += faultsOf(section, paperPlace);
    }
    reportFaults(faults);
}

// Two items set on top of each other, and a value run into a rule, are what the audit is for.
void TestInkCollisions::theAuditSeesInkOnInk()
{
    ReportPage page(200);
    page.addRule(QLineF(100, 20, 100, 120));
    // Straight onto the rule: a table cell keeps its value clear of it, a plain formula does not.
    page.addFormula(QStringLiteral("1.25\\times10^{\\normalsize \\,-5}"), 70, 70);
    const Placement screen{QStringLiteral("ratio 1"), QTransform(), QRect(0, 0, 850, 200)};
    const QStringList faults = faultsOf(page, screen);
    QCOMPARE(faults.size(), 1);
    QVERIFY2(faults.first().contains(QStringLiteral("touches rule")), qPrintable(faults.first()));

    ReportPage offThePage(100);
    offThePage.addText(QStringLiteral("Below the bottom edge"), ReportPage::arialFont(11), 60, 99);
    QCOMPARE(faultsOf(offThePage, {QStringLiteral("ratio 1"), QTransform(), QRect(0, 0, 850, 100)})
                 .size(),
             1);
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
