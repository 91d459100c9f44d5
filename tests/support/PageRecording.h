#pragma once

#include <QVector>

#include "RecordingPaintDevice.h"

class ReportPage;

// A laid-out page as the items it was asked to hold, where it was asked to hold them: texts at
// the start of their baselines, formulas at their left edge and first baseline, images at their
// top-left corner and rules as lines, all in page units and in the order they were added. Rich
// text comes as the fragments its document draws, each with its colour. What the spacing rules
// did to an item afterwards is the page's own `placed` and `scale`.
QVector<RecordedItem> recordPage(const ReportPage &page);
