#include <algorithm>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QtTest>

#include "ReportDocument.h"
#include "TunnelModel.h"

namespace {

// What any rebuild must at least do: make and fill the four page images.
void makeBlankPages()
{
    for (int height : {900, 4100, 900, 4700}) {
        QPixmap page(850, height);
        page.setDevicePixelRatio(1.0);
        page.fill(QColor(QStringLiteral("white")));
    }
}

template <typename Work> double medianMilliseconds(int runs, Work work)
{
    std::vector<double> times;
    QElapsedTimer timer;
    for (int i = 0; i < runs; ++i) {
        timer.start();
        work();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

class BenchRebuild : public QObject
{
    Q_OBJECT

private slots:
    void rebuildAllPages();
    void rebuildAgainstTheFloor();
};

void BenchRebuild::rebuildAllPages()
{
    TunnelModel model;
    ReportDocument doc(&model);
    QBENCHMARK
    {
        doc.rebuild(OvalingAndLongitudinal);
    }
    QVERIFY(!doc.longitudinalReportPage.isNull());
}

void BenchRebuild::rebuildAgainstTheFloor()
{
    TunnelModel model;
    ReportDocument doc(&model);
    const int runs = 25;
    // One of each first, so font and glyph caches are warm for both figures alike.
    doc.rebuild(OvalingAndLongitudinal);
    makeBlankPages();
    const double rebuild = medianMilliseconds(runs, [&] { doc.rebuild(OvalingAndLongitudinal); });
    const double floor = medianMilliseconds(runs, makeBlankPages);
    const double ratio = floor > 0 ? rebuild / floor : 0.0;
    qInfo("rebuild(0) on the defaults, four pages: %.2f ms (median of %d; target under 150 ms)",
          rebuild, runs);
    qInfo("floor, creating and filling the four blank pages: %.2f ms (median of %d)", floor, runs);
    qInfo("ratio: %.1f x the floor (target within 15 x)", ratio);
}

int main(int argc, char *argv[])
{
    // The document paints pixmaps, which needs a platform even when run by hand outside ctest.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchRebuild bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_rebuild.moc"
