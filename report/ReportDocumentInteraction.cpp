#include "ReportDocument.h"

void ReportDocument::drawInteractionParameters(QPainter *, int *) {}
void ReportDocument::drawInteractionStrains(QPainter *, int *) {}
void ReportDocument::drawLongitudinalVerdicts(QPainter *, int *) {}
