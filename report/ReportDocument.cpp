#include "ReportDocument.h"

#include <cmath>
#include <iterator>

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "TunnelModel.h"

namespace {

// Until a window says which screen it is on, the pages are painted for the primary one.
double primaryScreenRatio()
{
    const QScreen *screen = qobject_cast<QGuiApplication *>(QCoreApplication::instance())
                                ? QGuiApplication::primaryScreen()
                                : nullptr;
    return screen ? screen->devicePixelRatio() : 1.0;
}

} // namespace

ReportDocument::ReportDocument(TunnelModel *model)
    : model(model), devicePixelRatio(primaryScreenRatio())
{
    if (model)
        rebuild(model->methodType);
}

void ReportDocument::setDevicePixelRatio(double ratio)
{
    if (!std::isfinite(ratio) || ratio <= 0 || ratio == devicePixelRatio)
        return;
    devicePixelRatio = ratio;
    // Only pages that have been laid out are painted; the others stay null.
    const auto repaint = [ratio](const ReportPage &layout, QPixmap *image) {
        if (!image->isNull())
            *image = layout.toPixmap(ratio);
    };
    repaint(ovalingReportLayout, &ovalingReportPage);
    repaint(ovalingSummaryLayout, &ovalingSummaryPage);
    repaint(longitudinalReportLayout, &longitudinalReportPage);
    repaint(longitudinalSummaryLayout, &longitudinalSummaryPage);
}

void ReportDocument::setPage(ReportPage *layout, QPixmap *image, ReportPage page)
{
    *layout = std::move(page);
    *image = layout->toPixmap(devicePixelRatio);
}

void ReportDocument::rebuild(int methodType)
{
    if (!model)
        return;
    // Unknown method sets, which include neither analysis, still get a fresh table; the pages
    // keep what they showed.
    buildEquations();
    if (includesOvaling(methodType)) {
        paintOvalingSummary();
        paintOvalingReport();
    }
    if (includesLongitudinal(methodType)) {
        paintLongitudinalSummary();
        paintLongitudinalReport();
    }
}

namespace {

using SectionPainter = void (ReportDocument::*)(ReportPage *, int *);

// Each analysis's numbered sections in report order: the screen page chains them all, the
// printer gives each one a page of its own.
const SectionPainter ovalingSections[] = {
    &ReportDocument::drawOvalingIntro,    &ReportDocument::drawPenzienNoSlip,
    &ReportDocument::drawPenzienFullSlip, &ReportDocument::drawWangFormulation,
    &ReportDocument::drawPeckFormulas,
};
const SectionPainter longitudinalSections[] = {
    &ReportDocument::drawLongitudinalIntro,          &ReportDocument::drawLongitudinalSeismicInput,
    &ReportDocument::drawLongitudinalStrainFormulas, &ReportDocument::drawInteractionParameters,
    &ReportDocument::drawInteractionStrains,         &ReportDocument::drawLongitudinalVerdicts,
};

struct Sections
{
    const SectionPainter *begin;
    const SectionPainter *end;
};

Sections sectionsOf(Analysis analysis)
{
    if (analysis == Analysis::Ovaling)
        return {std::begin(ovalingSections), std::end(ovalingSections)};
    return {std::begin(longitudinalSections), std::end(longitudinalSections)};
}

} // namespace

int ReportDocument::sectionCount(Analysis analysis)
{
    const Sections sections = sectionsOf(analysis);
    return int(sections.end - sections.begin);
}

void ReportDocument::paintReportPage(ReportPage *layout, QPixmap *image, int height,
                                     Analysis analysis)
{
    ReportPage page(height, analysis == Analysis::Ovaling ? QStringLiteral("ovaling report")
                                                          : QStringLiteral("longitudinal report"));
    // Only the first section is placed; each later one continues where the one before ended.
    int y = 30;
    const Sections sections = sectionsOf(analysis);
    for (const SectionPainter *section = sections.begin; section != sections.end; ++section)
        (this->**section)(&page, &y);
    setPage(layout, image, std::move(page));
}

ReportPage ReportDocument::sectionPage(Analysis analysis, int section)
{
    ReportPage page(0, QStringLiteral("%1 section %2")
                           .arg(analysis == Analysis::Ovaling ? QStringLiteral("ovaling")
                                                              : QStringLiteral("longitudinal"))
                           .arg(section));
    if (!model || section < 1 || section > sectionCount(analysis))
        return page;
    // 0 makes the section stand at its own default start, from the top of the printed page;
    // where it ends is of no use to the caller. A printed section has its page to itself.
    int y = 0;
    (this->*sectionsOf(analysis).begin[section - 1])(&page, &y);
    return page;
}

void ReportDocument::paintOvalingReport()
{
    paintReportPage(&ovalingReportLayout, &ovalingReportPage, 4100, Analysis::Ovaling);
}

void ReportDocument::paintLongitudinalReport()
{
    paintReportPage(&longitudinalReportLayout, &longitudinalReportPage, 4700,
                    Analysis::Longitudinal);
}

void ReportDocument::paintOvalingSection(QPainter *painter, int section)
{
    if (painter && painter->isActive())
        sectionPage(Analysis::Ovaling, section).paint(painter);
}

void ReportDocument::paintLongitudinalSection(QPainter *painter, int section)
{
    if (painter && painter->isActive())
        sectionPage(Analysis::Longitudinal, section).paint(painter);
}

QString ReportDocument::equation(const QString &key) const
{
    return equations.value(key, QStringLiteral("???"));
}
