#pragma once

class QLabel;
class QPixmap;
class QString;
class QTabWidget;
class QVBoxLayout;
class QWidget;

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
