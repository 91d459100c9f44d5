#pragma once

#include <QWidget>

class QLabel;
class QTabWidget;
class QVBoxLayout;
class ReportDocument;
class TunnelModel;

// The "Full Report" panel: the two full-report pages of the document, one per tab, each in a
// scroll area at its natural size.
class ReportWidget : public QWidget
{
    Q_OBJECT

public:
    ReportWidget(TunnelModel *model, ReportDocument *document, QWidget *parent = nullptr);
    ~ReportWidget() override;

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
