#include "ReportDocument.h"

#include "TunnelModel.h"

ReportDocument::ReportDocument(TunnelModel *model) : model(model) {}

void ReportDocument::rebuild(int) {}
void ReportDocument::paintOvalingReport() {}
void ReportDocument::paintLongitudinalReport() {}
void ReportDocument::paintOvalingSection(QPainter *, int) {}
void ReportDocument::paintLongitudinalSection(QPainter *, int) {}

QString ReportDocument::equation(const QString &key) const
{
    return equations.value(key, QStringLiteral("???"));
}
