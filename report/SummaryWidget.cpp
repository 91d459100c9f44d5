/*
 * Puts the document's two summary pages on the tabs of one panel, leaving the building of the tabs
 * and the handling of the method type to PagePanel.
 */
#include "SummaryWidget.h"

#include <QVBoxLayout>

#include "PagePanel.h"
#include "ReportDocument.h"
#include "TunnelModel.h"

SummaryWidget::SummaryWidget(TunnelModel *model, ReportDocument *document, QWidget *parent)
    : QWidget(parent), model(model), document(document), mainLayout(new QVBoxLayout)
{
    // build() fills in both label pointers through their addresses, so it has to run before
    // showPages(), which passes those labels on.
    tabWidget = PagePanel::build(this, mainLayout, tr("Summary"), tr("Ovaling/Racking"),
                                 tr("Longitudinal"), &ovalingLabel, &longitudinalLabel);
    showPages(model->methodType);
}

SummaryWidget::~SummaryWidget()
{
    delete mainLayout;
}

void SummaryWidget::showPages(int methodType)
{
    PagePanel::showPages(methodType, ovalingLabel, document->ovalingSummaryPage, longitudinalLabel,
                         document->longitudinalSummaryPage);
}

void SummaryWidget::setTabsForMethodType(int methodType)
{
    PagePanel::setTabsForMethodType(tabWidget, methodType);
}
