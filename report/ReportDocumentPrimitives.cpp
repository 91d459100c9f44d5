#include "ReportDocument.h"

void ReportDocument::drawText(QPainter *, const QString &, int, int, bool) {}
void ReportDocument::drawHeading(QPainter *, const QString &, int, int, int) {}
void ReportDocument::drawTextLines(QPainter *, const QStringList &, int, int *, int) {}
void ReportDocument::drawRichTextLines(QPainter *, const QStringList &, int, int *, int) {}
void ReportDocument::drawImage(QPainter *, const QPixmap &, int, int *) {}
void ReportDocument::drawFormula(QPainter *, const QString &, int, int) {}
void ReportDocument::drawFormulaPair(QPainter *, const QString &, const QString &, int, int) {}
