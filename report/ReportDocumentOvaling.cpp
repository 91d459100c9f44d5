#include "ReportDocument.h"

void ReportDocument::drawOvalingIntro(QPainter *, int *) {}
void ReportDocument::drawPenzienNoSlip(QPainter *, int *) {}
void ReportDocument::drawPenzienFullSlip(QPainter *, int *) {}
void ReportDocument::drawWangFormulation(QPainter *, int *) {}
void ReportDocument::drawPeckFormulas(QPainter *, int *) {}
