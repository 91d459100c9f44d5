// Times one Calculate road on the default inputs: read and validate the fields, compute both
// analyses, rebuild the equation table and the four page images, and put the pages into the
// two views. Prints the figures; it passes or fails nothing.

#include <algorithm>
#include <cstdio>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>

#include "InputWidget.h"
#include "ReportDocument.h"
#include "ReportWidget.h"
#include "SummaryWidget.h"
#include "TunnelModel.h"

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    TunnelModel model;
    ReportDocument document(&model);
    SummaryWidget summary(&model, &document, nullptr);
    ReportWidget report(&model, &document, nullptr);
    InputWidget input(&model, &document, &summary, &report, nullptr);

    const int runs = 30;
    std::vector<double> milliseconds;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        input.calculate(false);
        milliseconds.push_back(timer.nsecsElapsed() / 1.0e6);
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    double total = 0.0;
    for (double value : milliseconds)
        total += value;
    std::printf("Calculate road on the defaults, %d runs: min %.1f ms, median %.1f ms, "
                "mean %.1f ms, max %.1f ms (target: under 200 ms)\n",
                runs, milliseconds.front(), milliseconds[milliseconds.size() / 2], total / runs,
                milliseconds.back());
    return 0;
}
