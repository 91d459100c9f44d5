#pragma once

#include <QHash>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include "ReportPage.h"

class QPainter;
class TunnelModel;
enum class Analysis;

// Turns a computed TunnelModel into the equation table and the four page images the views
// show, and paints single numbered sections onto a printer page. Sections advance by fixed
// steps, so a section stands at the same place on every rebuild and on paper; a page only moves
// an item right, where it would stand too close to one before it. Each page is laid out once
// per rebuild in page units and painted from that layout at the screen's pixel ratio.
class ReportDocument
{
public:
    explicit ReportDocument(TunnelModel *model);

    void rebuild(int methodType);
    void buildEquations();

    void paintOvalingReport();
    void paintLongitudinalReport();
    void paintOvalingSummary();
    void paintLongitudinalSummary();
    void paintOvalingSection(QPainter *painter, int section);
    void paintLongitudinalSection(QPainter *painter, int section);
    // Sections are numbered from 1 to this, in report order.
    static int sectionCount(Analysis analysis);

    // Ovaling/racking sections 1 to 5.
    void drawOvalingIntro(ReportPage *page, int *y);
    void drawPenzienNoSlip(ReportPage *page, int *y);
    void drawPenzienFullSlip(ReportPage *page, int *y);
    void drawWangFormulation(ReportPage *page, int *y);
    void drawPeckFormulas(ReportPage *page, int *y);

    // Longitudinal sections 1 to 6 and the two strain tables.
    void drawLongitudinalIntro(ReportPage *page, int *y);
    void drawLongitudinalSeismicInput(ReportPage *page, int *y);
    void drawLongitudinalStrainFormulas(ReportPage *page, int *y);
    void drawInteractionParameters(ReportPage *page, int *y);
    void drawInteractionStrains(ReportPage *page, int *y);
    void drawLongitudinalVerdicts(ReportPage *page, int *y);
    void drawAxialStrainTable(ReportPage *page, int x, int *y);
    void drawBendingStrainTable(ReportPage *page, int x, int *y);

    // Drawing primitives every page is built from.
    static void drawText(ReportPage *page, const QString &text, int x, int y, bool bold);
    static void drawHeading(ReportPage *page, const QString &text, int x, int y, int pointSize);
    static void drawTextLines(ReportPage *page, const QStringList &lines, int x, int *y, int step);
    static void drawRichTextLines(ReportPage *page, const QStringList &lines, int x, int *y,
                                  int step);
    static void drawImage(ReportPage *page, const QPixmap &image, int x, int *y);
    static void drawFormula(ReportPage *page, const QString &latex, int x, int y);
    static void drawFormulaPair(ReportPage *page, const QString &latex1, const QString &latex2,
                                int x, int y);
    // A compiled-in figure at its logical size, however densely it is stored.
    static QPixmap loadFigure(const QString &path);

    // One numbered section laid out on a page of its own, at its default start, as it prints.
    ReportPage sectionPage(Analysis analysis, int section);
    // Paints the page images afresh from their layouts for a screen of another pixel ratio.
    void setDevicePixelRatio(double ratio);

    TunnelModel *model = nullptr;
    QPixmap ovalingReportPage;
    QPixmap ovalingSummaryPage;
    QPixmap longitudinalReportPage;
    QPixmap longitudinalSummaryPage;
    QHash<QString, QString> equations;
    // The layouts the page images are painted from, and the ratio they are painted at.
    ReportPage ovalingReportLayout;
    ReportPage ovalingSummaryLayout;
    ReportPage longitudinalReportLayout;
    ReportPage longitudinalSummaryLayout;
    double devicePixelRatio = 1.0;

    // The table's entry, or "???" for a key it lacks.
    QString equation(const QString &key) const;

private:
    void paintReportPage(ReportPage *layout, QPixmap *image, int height, Analysis analysis);
    void setPage(ReportPage *layout, QPixmap *image, ReportPage page);
};
