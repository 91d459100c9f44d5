#include "ReportDocument.h"

void ReportDocument::paintOvalingSummary() {}
void ReportDocument::paintLongitudinalSummary() {}
