#pragma once

#include <QHash>
#include <QPixmap>
#include <QString>
#include <QStringList>

class QPainter;
class TunnelModel;
enum class Analysis;

// Turns a computed TunnelModel into the equation table and the four page images the views
// show, and paints single numbered sections onto a printer page. Sections advance by fixed
// steps and never measure what they draw, so a section stands at the same place on every
// rebuild and on paper; the page's ink ledger only moves an item right, off ink before it.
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
    void drawOvalingIntro(QPainter *painter, int *y);
    void drawPenzienNoSlip(QPainter *painter, int *y);
    void drawPenzienFullSlip(QPainter *painter, int *y);
    void drawWangFormulation(QPainter *painter, int *y);
    void drawPeckFormulas(QPainter *painter, int *y);

    // Longitudinal sections 1 to 6 and the two strain tables.
    void drawLongitudinalIntro(QPainter *painter, int *y);
    void drawLongitudinalSeismicInput(QPainter *painter, int *y);
    void drawLongitudinalStrainFormulas(QPainter *painter, int *y);
    void drawInteractionParameters(QPainter *painter, int *y);
    void drawInteractionStrains(QPainter *painter, int *y);
    void drawLongitudinalVerdicts(QPainter *painter, int *y);
    void drawAxialStrainTable(QPainter *painter, int x, int *y);
    void drawBendingStrainTable(QPainter *painter, int x, int *y);

    // Drawing primitives every page is built from.
    static void drawText(QPainter *painter, const QString &text, int x, int y, bool bold);
    static void drawHeading(QPainter *painter, const QString &text, int x, int y, int pointSize);
    static void drawTextLines(QPainter *painter, const QStringList &lines, int x, int *y, int step);
    static void drawRichTextLines(QPainter *painter, const QStringList &lines, int x, int *y,
                                  int step);
    static void drawImage(QPainter *painter, const QPixmap &image, int x, int *y);
    static void drawFormula(QPainter *painter, const QString &latex, int x, int y);
    static void drawFormulaPair(QPainter *painter, const QString &latex1, const QString &latex2,
                                int x, int y);

    TunnelModel *model = nullptr;
    QPixmap ovalingReportPage;
    QPixmap ovalingSummaryPage;
    QPixmap longitudinalReportPage;
    QPixmap longitudinalSummaryPage;
    QHash<QString, QString> equations;

    // The table's entry, or "???" for a key it lacks.
    QString equation(const QString &key) const;

private:
    void paintReportPage(QPixmap *page, int height, Analysis analysis);
    void paintSection(QPainter *painter, Analysis analysis, int section);
};
