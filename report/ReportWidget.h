#pragma once

#include <QWidget>

class QLabel;
class QPixmap;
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

// The full-report and summary panels are twins that differ only in their title and pages; these
// build and drive the part they share.
namespace PagePanel {
QTabWidget *build(QWidget *panel, QVBoxLayout *mainLayout, const QString &title,
                  const QString &ovalingTab, const QString &longitudinalTab, QLabel **ovalingLabel,
                  QLabel **longitudinalLabel);
void showPages(int methodType, QLabel *ovalingLabel, const QPixmap &ovalingPage,
               QLabel *longitudinalLabel, const QPixmap &longitudinalPage);
void setTabsForMethodType(QTabWidget *tabWidget, int methodType);
} // namespace PagePanel
