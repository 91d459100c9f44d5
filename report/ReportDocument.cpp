#include "ReportDocument.h"

#include <cstddef>

#include <QColor>
#include <QPainter>

#include "TunnelModel.h"

namespace {

using SectionPainter = void (ReportDocument::*)(QPainter *, int *);

// Section numbers are shared by the screen order and the printed pages: entry i is section
// i + 1.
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

QPixmap blankPage(int height)
{
    QPixmap page(850, height);
    page.setDevicePixelRatio(1.0);
    page.fill(QColor(QStringLiteral("white")));
    return page;
}

template <std::size_t N>
void paintSections(ReportDocument *document, const SectionPainter (&sections)[N], QPixmap *page)
{
    QPainter painter(page);
    // Only the first section is placed; each later one continues where the one before ended.
    int y = 30;
    for (SectionPainter section : sections)
        (document->*section)(&painter, &y);
    painter.end();
}

template <std::size_t N>
void paintOneSection(ReportDocument *document, const SectionPainter (&sections)[N],
                     QPainter *painter, int section)
{
    if (section < 1 || section > int(N))
        return;
    // 0 makes the section stand at its own default start, from the top of the printed page.
    int y = 0;
    (document->*sections[section - 1])(painter, &y);
}

} // namespace

ReportDocument::ReportDocument(TunnelModel *model) : model(model)
{
    if (model)
        rebuild(model->methodType);
}

void ReportDocument::rebuild(int methodType)
{
    if (!model)
        return;
    buildEquations();
    switch (methodType) {
    case OvalingAndLongitudinal:
        paintOvalingSummary();
        paintOvalingReport();
        paintLongitudinalSummary();
        paintLongitudinalReport();
        break;
    case OnlyOvaling:
        paintOvalingSummary();
        paintOvalingReport();
        break;
    case OnlyLongitudinal:
        paintLongitudinalSummary();
        paintLongitudinalReport();
        break;
    default:
        // Unknown method sets still get a fresh table; the pages keep what they showed.
        break;
    }
}

void ReportDocument::paintOvalingReport()
{
    ovalingReportPage = blankPage(4100);
    paintSections(this, ovalingSections, &ovalingReportPage);
}

void ReportDocument::paintLongitudinalReport()
{
    longitudinalReportPage = blankPage(4700);
    paintSections(this, longitudinalSections, &longitudinalReportPage);
}

void ReportDocument::paintOvalingSection(QPainter *painter, int section)
{
    if (!painter || !model)
        return;
    paintOneSection(this, ovalingSections, painter, section);
}

void ReportDocument::paintLongitudinalSection(QPainter *painter, int section)
{
    if (!painter || !model)
        return;
    paintOneSection(this, longitudinalSections, painter, section);
}

QString ReportDocument::equation(const QString &key) const
{
    return equations.value(key, QStringLiteral("???"));
}
