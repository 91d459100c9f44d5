#include <QApplication>
#include <QElapsedTimer>
#include <QtTest>

#include "ReportDocument.h"
#include "TunnelModel.h"

class BenchEquations : public QObject
{
    Q_OBJECT

private slots:
    void buildEquations();
    void buildEquationsAverage();
};

void BenchEquations::buildEquations()
{
    TunnelModel model;
    ReportDocument doc(&model);
    QBENCHMARK
    {
        doc.buildEquations();
    }
    QCOMPARE(doc.equations.size(), 68);
}

void BenchEquations::buildEquationsAverage()
{
    TunnelModel model;
    ReportDocument doc(&model);
    const int runs = 10000;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < runs; ++i)
        doc.buildEquations();
    const double microseconds = double(timer.nsecsElapsed()) / 1000.0 / runs;
    qInfo("buildEquations over the default model: %.2f microseconds per table (%d runs)",
          microseconds, runs);
}

int main(int argc, char *argv[])
{
    // The document paints its pages when it is made, which needs a platform even when the
    // benchmark is run by hand outside ctest.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchEquations bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_equations.moc"
