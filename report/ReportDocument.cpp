#include "ReportDocument.h"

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

void ReportDocument::paintOvalingReport()
{
    PageCanvas canvas(&ovalingReportPage, 4100);
    QPainter &painter = canvas.painter();
    // Only the first section is placed; each later one continues where the one before ended.
    int y = 30;
    drawOvalingIntro(&painter, &y);
    drawPenzienNoSlip(&painter, &y);
    drawPenzienFullSlip(&painter, &y);
    drawWangFormulation(&painter, &y);
    drawPeckFormulas(&painter, &y);
    canvas.finish();
}

void ReportDocument::paintLongitudinalReport()
{
    PageCanvas canvas(&longitudinalReportPage, 4700);
    QPainter &painter = canvas.painter();
    int y = 30;
    drawLongitudinalIntro(&painter, &y);
    drawLongitudinalSeismicInput(&painter, &y);
    drawLongitudinalStrainFormulas(&painter, &y);
    drawInteractionParameters(&painter, &y);
    drawInteractionStrains(&painter, &y);
    drawLongitudinalVerdicts(&painter, &y);
    canvas.finish();
}

void ReportDocument::paintOvalingSection(QPainter *painter, int section)
{
    if (!painter || !model)
        return;
    // 0 makes the section stand at its own default start, from the top of the printed page;
    // where it ends is of no use to the caller. A printed section has its page to itself.
    const InkLedger page(painter);
    int y = 0;
    switch (section) {
    case 1:
        drawOvalingIntro(painter, &y);
        break;
    case 2:
        drawPenzienNoSlip(painter, &y);
        break;
    case 3:
        drawPenzienFullSlip(painter, &y);
        break;
    case 4:
        drawWangFormulation(painter, &y);
        break;
    case 5:
        drawPeckFormulas(painter, &y);
        break;
    default:
        break;
    }
}

void ReportDocument::paintLongitudinalSection(QPainter *painter, int section)
{
    if (!painter || !model)
        return;
    const InkLedger page(painter);
    int y = 0;
    switch (section) {
    case 1:
        drawLongitudinalIntro(painter, &y);
        break;
    case 2:
        drawLongitudinalSeismicInput(painter, &y);
        break;
    case 3:
        drawLongitudinalStrainFormulas(painter, &y);
        break;
    case 4:
        drawInteractionParameters(painter, &y);
        break;
    case 5:
        drawInteractionStrains(painter, &y);
        break;
    case 6:
        drawLongitudinalVerdicts(painter, &y);
        break;
    default:
        break;
    }
}

QString ReportDocument::equation(const QString &key) const
{
    return equations.value(key, QStringLiteral("???"));
}
