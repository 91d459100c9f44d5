#include <algorithm>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QScreen>
#include <QPixmap>
#include <QtTest>

#include "ReportDocument.h"
#include "TunnelModel.h"

namespace {

double screenRatio()
{
    return QGuiApplication::primaryScreen()->devicePixelRatio();
}

// What any rebuild must at least do: make and fill the four page images at the screen's ratio.
void makeBlankPages()
{
    const double ratio = screenRatio();
    for (int height : {900, 4100, 900, 4700}) {
        QImage page(int(850 * ratio), int(height * ratio), QImage::Format_RGB32);
        page.setDevicePixelRatio(ratio);
        page.fill(QColor(QStringLiteral("white")));
        QPixmap::fromImage(std::move(page));
    }
}

// The resident memory of the process, from the kernel's own account.
long residentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

struct Timing
{
    double median = 0;
    double best = 0;
};

template <typename Work> Timing milliseconds(int runs, Work work)
{
    std::vector<double> times;
    QElapsedTimer timer;
    for (int i = 0; i < runs; ++i) {
        timer.start();
        work();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.front()};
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
    const Timing rebuild = milliseconds(runs, [&] { doc.rebuild(OvalingAndLongitudinal); });
    const Timing floor = milliseconds(runs, makeBlankPages);
    const double ratio = floor.median > 0 ? rebuild.median / floor.median : 0.0;
    qInfo("device pixel ratio %.2f; resident memory with the document built: %ld kB", screenRatio(),
          residentKilobytes());
    qInfo("rebuild(0) on the defaults, four pages: %.2f ms (median of %d; target under 150 ms)",
          rebuild.median, runs);
    qInfo("floor, creating and filling the four blank pages: %.2f ms (median of %d)", floor.median,
          runs);
    qInfo("ratio: %.1f x the floor (target within 15 x)", ratio);
    // On a shared machine the medians move with the load of other programs; the fastest runs
    // are the ones least disturbed by it.
    qInfo("fastest of %d: rebuild %.2f ms, floor %.2f ms, ratio %.1f x", runs, rebuild.best,
          floor.best, floor.best > 0 ? rebuild.best / floor.best : 0.0);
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
