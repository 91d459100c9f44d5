#pragma once

class QHBoxLayout;
class QLabel;
class QPixmap;
class QString;
class QTabWidget;
class QVBoxLayout;
class QWidget;

// The full-report and summary panels are twins that differ only in their title and pages; these
// build and drive the part they share.
namespace PagePanel {
// The framed title band over each of the window's three panels, the input panel's too.
QHBoxLayout *titleBand(const QString &title);
QTabWidget *build(QWidget *panel, QVBoxLayout *mainLayout, const QString &title,
                  const QString &ovalingTab, const QString &longitudinalTab, QLabel **ovalingLabel,
                  QLabel **longitudinalLabel);
void showPages(int methodType, QLabel *ovalingLabel, const QPixmap &ovalingPage,
               QLabel *longitudinalLabel, const QPixmap &longitudinalPage);
void setTabsForMethodType(QTabWidget *tabWidget, int methodType);
} // namespace PagePanel
