/*
 * Shows the document's two full-report pages in a tabbed widget, leaving the building of the tabs,
 * the filling of the labels and the choice by method type to PagePanel.
 */
#include "ReportWidget.h"

#include <QVBoxLayout>

#include "PagePanel.h"
#include "ReportDocument.h"
#include "TunnelModel.h"

ReportWidget::ReportWidget(TunnelModel *model, ReportDocument *document, QWidget *parent)
    : QWidget(parent), model(model), document(document), mainLayout(new QVBoxLayout)
{
    // Has to come before showPages, which uses the two labels whose addresses are passed here.
    tabWidget = PagePanel::build(this, mainLayout, tr("Full Report"), tr("Ovaling/Racking"),
                                 tr("Longitudinal"), &ovalingLabel, &longitudinalLabel);
    showPages(model->methodType);
}

ReportWidget::~ReportWidget()
{
    // Runs before the QWidget base destructor. Qt takes a deleted object out of its parent, so the
    // layout is not deleted twice.
    delete mainLayout;
}

void ReportWidget::showPages(int methodType)
{
    PagePanel::showPages(methodType, ovalingLabel, document->ovalingReportPage, longitudinalLabel,
                         document->longitudinalReportPage);
}

void ReportWidget::setTabsForMethodType(int methodType)
{
    PagePanel::setTabsForMethodType(tabWidget, methodType);
}
