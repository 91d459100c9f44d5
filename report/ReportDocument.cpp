#include "ReportDocument.h"

ReportDocument::ReportDocument(TunnelModel *model) : model(model) {}
