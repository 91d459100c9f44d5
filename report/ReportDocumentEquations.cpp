#include "ReportDocument.h"

void ReportDocument::buildEquations() {}
