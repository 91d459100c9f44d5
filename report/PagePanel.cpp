#include "PagePanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSizeF>
#include <QPixmap>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "TunnelModel.h"

namespace {

QScrollArea *pageArea(QLabel *label)
{
    auto *area = new QScrollArea;
    // The label keeps the size showPages gives it, so the scroll bars always span the whole
    // page instead of the page being squeezed into the visible part.
    area->setWidgetResizable(false);
    area->setWidget(label);
    return area;
}

void showPage(QLabel *label, const QPixmap &page)
{
    label->setPixmap(page);
    // A page painted for a dense screen keeps its logical size.
    label->resize((QSizeF(page.size()) / page.devicePixelRatio()).toSize());
}

} // namespace

namespace PagePanel {

QHBoxLayout *titleBand(const QString &title)
{
    auto *titleLabel = new QLabel(title);
    titleLabel->setFont(QFont("Arial", 14));
    titleLabel->setStyleSheet("QLabel { background-color:#f8eef0; border-width:1px; "
                              "border-style:solid; border-color:black; }");
    titleLabel->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    auto *titleLayout = new QHBoxLayout;
    titleLayout->addWidget(titleLabel);
    return titleLayout;
}

QTabWidget *build(QWidget *panel, QVBoxLayout *mainLayout, const QString &title,
                  const QString &ovalingTab, const QString &longitudinalTab, QLabel **ovalingLabel,
                  QLabel **longitudinalLabel)
{
    mainLayout->addLayout(titleBand(title));

    *ovalingLabel = new QLabel;
    *longitudinalLabel = new QLabel;
    auto *tabWidget = new QTabWidget;
    tabWidget->addTab(pageArea(*ovalingLabel), ovalingTab);
    tabWidget->addTab(pageArea(*longitudinalLabel), longitudinalTab);
    QTabBar *tabBar = tabWidget->tabBar();
    tabBar->setDocumentMode(true);
    tabBar->setExpanding(true);
    tabBar->setFont(QFont("Arial", 12));
    const QString gap(39, QLatin1Char(' '));
    tabBar->setStyleSheet(QString("QTabBar::tab:selected {%1color: #000000;%1background-color: "
                                  "rgb(173, 216, 230);%1}")
                              .arg(gap));
    tabWidget->setCurrentIndex(0);
    mainLayout->addWidget(tabWidget);
    panel->setLayout(mainLayout);
    return tabWidget;
}

void showPages(int methodType, QLabel *ovalingLabel, const QPixmap &ovalingPage,
               QLabel *longitudinalLabel, const QPixmap &longitudinalPage)
{
    if (includesOvaling(methodType))
        showPage(ovalingLabel, ovalingPage);
    if (includesLongitudinal(methodType))
        showPage(longitudinalLabel, longitudinalPage);
}

void setTabsForMethodType(QTabWidget *tabWidget, int methodType)
{
    const bool ovaling = includesOvaling(methodType);
    const bool longitudinal = includesLongitudinal(methodType);
    tabWidget->setTabEnabled(0, true);
    tabWidget->setTabEnabled(1, true);
    // Only a set of one analysis greys out the other tab; an unknown set, which includes
    // neither, leaves both tabs usable as a set of both does.
    if (ovaling && !longitudinal) {
        tabWidget->setTabEnabled(1, false);
        tabWidget->setCurrentIndex(0);
    } else if (longitudinal && !ovaling) {
        tabWidget->setTabEnabled(0, false);
        tabWidget->setCurrentIndex(1);
    }
}

} // namespace PagePanel
