#include "ReportDocument.h"

#include <iterator>

#include <QPainter>

#include "InkLedger.h"
#include "PageCanvas.h"
#include "TunnelModel.h"

ReportDocument::ReportDocument(TunnelModel *model) : model(model)
{
    if (model)
        rebuild(model->methodType);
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

using SectionPainter = void (ReportDocument::*)(QPainter *, int *);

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

void ReportDocument::paintReportPage(QPixmap *page, int height, Analysis analysis)
{
    PageCanvas canvas(page, height);
    QPainter &painter = canvas.painter();
    // Only the first section is placed; each later one continues where the one before ended.
    int y = 30;
    const Sections sections = sectionsOf(analysis);
    for (const SectionPainter *section = sections.begin; section != sections.end; ++section)
        (this->**section)(&painter, &y);
    canvas.finish();
}

void ReportDocument::paintSection(QPainter *painter, Analysis analysis, int section)
{
    if (!painter || !model || section < 1 || section > sectionCount(analysis))
        return;
    // 0 makes the section stand at its own default start, from the top of the printed page;
    // where it ends is of no use to the caller. A printed section has its page to itself.
    const InkLedger page(painter);
    int y = 0;
    (this->*sectionsOf(analysis).begin[section - 1])(painter, &y);
}

void ReportDocument::paintOvalingReport()
{
    paintReportPage(&ovalingReportPage, 4100, Analysis::Ovaling);
}

void ReportDocument::paintLongitudinalReport()
{
    paintReportPage(&longitudinalReportPage, 4700, Analysis::Longitudinal);
}

void ReportDocument::paintOvalingSection(QPainter *painter, int section)
{
    paintSection(painter, Analysis::Ovaling, section);
}

void ReportDocument::paintLongitudinalSection(QPainter *painter, int section)
{
    paintSection(painter, Analysis::Longitudinal, section);
}

QString ReportDocument::equation(const QString &key) const
{
    return equations.value(key, QStringLiteral("???"));
}
