#include "ReportPrinter.h"

#include <algorithm>

#include <QDateTime>
#include <QFont>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPen>
#include <QPrinter>
#include <QTransform>

#include "BuildConfig.h"
#include "ReportDocument.h"
#include "ReportPage.h"
#include "TunnelModel.h"

namespace {

// The body keeps this far, in centimetres, off the rules of the bands.
constexpr double bodyClearance = 0.15;

// Inches per centimetre, turning dots per inch into pixels per centimetre. The program has always
// used this factor, not 1/2.54, and the printed bands keep their place with it.
constexpr double inchesPerCentimetre = 0.39370147;

void drawHeader(QPainter *painter, const ReportPrinter::PageGeometry &geometry,
                const QString &title)
{
    painter->save();
    painter->setFont(QFont("Arial", 12, QFont::Bold));
    painter->drawText(geometry.header, Qt::AlignLeft | Qt::AlignVCenter, title);
    painter->drawText(geometry.header, Qt::AlignRight | Qt::AlignVCenter,
                      QStringLiteral("Created By Quarnel V") + BuildConfig::shortVersion());
    painter->restore();
}

void drawFooter(QPainter *painter, const ReportPrinter::PageGeometry &geometry,
                const QString &company, int page, int pages, const QString &date)
{
    painter->save();
    painter->setFont(QFont("Arial", 11));
    painter->drawText(geometry.footer, Qt::AlignLeft | Qt::AlignVCenter, company);
    painter->drawText(geometry.footer, Qt::AlignHCenter | Qt::AlignVCenter,
                      QStringLiteral("Page %1 of %2").arg(page).arg(pages));
    painter->drawText(geometry.footer, Qt::AlignRight | Qt::AlignVCenter, date);
    painter->restore();
}

} // namespace

ReportPrinter::PageList ReportPrinter::pageList(int methodType)
{
    PageList list;
    // The ovaling/racking report prints first.
    for (const Analysis analysis : {Analysis::Ovaling, Analysis::Longitudinal}) {
        if (!includes(methodType, analysis))
            continue;
        for (int section = 1; section <= ReportDocument::sectionCount(analysis); ++section)
            list.append({analysis, section});
    }
    return list;
}

ReportPrinter::PageGeometry ReportPrinter::pageGeometry(const QRect &paintRect, int resolution)
{
    const double width = paintRect.width();
    const double height = paintRect.height();
    PageGeometry geometry;
    geometry.pixelsPerCentimetre = resolution * inchesPerCentimetre;
    geometry.band = 1.75 * geometry.pixelsPerCentimetre;
    geometry.side = 1.5 * geometry.pixelsPerCentimetre;
    const double side = geometry.side;
    const double band = geometry.band;
    geometry.header = QRectF(side, 0, width - 2 * side, band);
    geometry.footer = QRectF(side, height - band, width - 2 * side, band);
    geometry.upperRule = QLineF(side, band, width - side, band);
    geometry.lowerRule = QLineF(side, height - band, width - side, height - band);
    return geometry;
}

QString ReportPrinter::dateText(const QDateTime &when)
{
    // QDateTime::toString writes the system locale's digits; the date keeps the plain digits of
    // the page numbers beside it.
    return QLocale::c().toString(when, QStringLiteral("MM/dd/yyyy"));
}

QTransform ReportPrinter::bodyTransform(const PageGeometry &geometry, const QSizeF &paintSize,
                                        int resolution, const QRectF &extent)
{
    const double unit = resolution / double(ReportPage::dotsPerInch);
    if (unit <= 0 || extent.isEmpty())
        return QTransform::fromScale(unit, unit);
    const double clearance = bodyClearance * geometry.pixelsPerCentimetre;
    // The body stands where its page units put it unless it reaches above the header's rule.
    const double top = std::min(geometry.band / unit, extent.top() - clearance / unit);
    double scale = 1;
    // The body's own left margin matches the bands' inset; on the right it ends with the rules.
    if (extent.right() > 0)
        scale = std::min(scale, (paintSize.width() - geometry.side) / (extent.right() * unit));
    const double room = paintSize.height() - geometry.band - clearance - geometry.band;
    if (extent.bottom() > top)
        scale = std::min(scale, room / ((extent.bottom() - top) * unit));
    scale = std::max(scale, 0.0) * unit;
    return QTransform(scale, 0, 0, scale, 0, geometry.band - top * scale);
}

void ReportPrinter::print(QPrinter *printer, const TunnelModel *model, ReportDocument *document,
                          const QString &dateText)
{
    if (!printer || !model || !document)
        return;
    const PageList pages = pageList(model->methodType);
    const int count = pages.size();
    // Opening the painter starts the job, and a job without pages would still feed a blank
    // sheet through the printer.
    if (count == 0)
        return;

    QPainter painter;
    if (!painter.begin(printer))
        return;
    // The printer's own resolution; the sections are laid out in page units and mapped onto it.
    const int resolution = printer->resolution();
    // The rules are as thick on paper as on a page of the views.
    painter.setPen(QPen(Qt::black, resolution / double(ReportPage::dotsPerInch), Qt::SolidLine));
    const QRect paintRect = printer->pageLayout().paintRectPixels(resolution);
    const PageGeometry geometry = pageGeometry(paintRect, resolution);

    for (int i = 0; i < count; ++i) {
        painter.drawLine(geometry.upperRule);
        painter.drawLine(geometry.lowerRule);
        drawHeader(&painter, geometry, model->title);
        const Page &page = pages.at(i);
        const ReportPage body = document->sectionPage(page.analysis, page.section);
        painter.save();
        painter.setTransform(bodyTransform(geometry, paintRect.size(), resolution, body.extent()));
        body.paint(&painter);
        painter.restore();
        drawFooter(&painter, geometry, model->company, i + 1, count, dateText);
        if (i + 1 < count)
            printer->newPage();
    }
    painter.end();
}
