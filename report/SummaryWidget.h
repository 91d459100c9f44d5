#pragma once

#include <QWidget>

class QLabel;
class QTabWidget;
class QVBoxLayout;
class ReportDocument;
class TunnelModel;

// The "Summary" panel: the two summary pages of the document, one per tab.
class SummaryWidget : public QWidget
{
    Q_OBJECT

public:
    SummaryWidget(TunnelModel *model, ReportDocument *document, QWidget *parent = nullptr);
    ~SummaryWidget() override;

    void showPages(int methodType);
    void setTabsForMethodType(int methodType);

private:
    TunnelModel *model = nullptr;
    ReportDocument *document = nullptr;
    QTabWidget *tabWidget = nullptr;
    QLabel *ovalingLabel = nullptr;
    QLabel *longitudinalLabel = nullptr;
    QVBoxLayout *mainLayout = nullptr;
};
