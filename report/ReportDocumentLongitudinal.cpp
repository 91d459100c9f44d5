#include "ReportDocument.h"

void ReportDocument::drawLongitudinalIntro(QPainter *, int *) {}
void ReportDocument::drawLongitudinalSeismicInput(QPainter *, int *) {}
void ReportDocument::drawLongitudinalStrainFormulas(QPainter *, int *) {}
void ReportDocument::drawAxialStrainTable(QPainter *, int, int *) {}
void ReportDocument::drawBendingStrainTable(QPainter *, int, int *) {}
