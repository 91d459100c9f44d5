// The page images are typeset at 96 dpi whatever density the screen reports. The density is a
// property of the process, so each density is tried in a child process of this program, which
// paints the pages and writes them out for the parent to compare.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include "ReportDocument.h"
#include "TunnelModel.h"

namespace {

// Set, this variable makes the program a painting child and names the folder to fill; unset or
// empty, the program runs the tests.
const char *const dumpVariable = "QUARNEL_TEST_PAGE_DUMP";
// The order must match the pages array in dumpPages, which pairs names and pixmaps by index.
const QStringList pageNames = {"ovaling-summary", "ovaling-report", "longitudinal-summary",
                               "longitudinal-report"};

// The child's side: paint the four pages in both unit systems into the folder.
int dumpPages(const QString &folder)
{
    // The child records the density its screen really reports, so the parent can tell that the
    // requested one took effect.
    QFile density(QDir(folder).filePath(QStringLiteral("density")));
    if (!density.open(QIODevice::WriteOnly))
        return 1;
    density.write(
        QByteArray::number(qRound(QGuiApplication::primaryScreen()->logicalDotsPerInch())));
    density.close();
    for (int unit : {Imperial, SI}) {
        TunnelModel model;
        model.convertUnits(unit);
        model.unit = unit;
        model.computeOvaling();
        model.computeLongitudinal();
        const ReportDocument document(&model);
        const QPixmap *pages[] = {&document.ovalingSummaryPage, &document.ovalingReportPage,
                                  &document.longitudinalSummaryPage,
                                  &document.longitudinalReportPage};
        for (int i = 0; i < pageNames.size(); ++i) {
            // The unit's numeric value goes into the name, so the two systems give eight files and
            // neither overwrites the other; the parent builds the same names.
            const QString name = QStringLiteral("%1-%2.png").arg(pageNames.at(i)).arg(unit);
            if (!pages[i]->save(QDir(folder).filePath(name)))
                return 1;
        }
    }
    return 0;
}

} // namespace

class TestPageDensity : public QObject
{
    Q_OBJECT

private slots:
    void pagesAreTheSameAtEveryScreenDensity_data();
    void pagesAreTheSameAtEveryScreenDensity();

private:
    QString pagesAt(int dotsPerInch, const QTemporaryDir &dir);
};

// Runs one child at the given density and returns the folder it filled, or an empty string when it
// timed out or reported failure.
QString TestPageDensity::pagesAt(int dotsPerInch, const QTemporaryDir &dir)
{
    // Each density gets its own folder, such as 96 and 120, because both runs of a row share the
    // temporary directory.
    const QString folder = dir.filePath(QString::number(dotsPerInch));
    QDir().mkpath(folder);
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Qt reads this when the application starts, which is why the density cannot be switched
    // inside the parent.
    environment.insert(QStringLiteral("QT_FONT_DPI"), QString::number(dotsPerInch));
    environment.insert(QString::fromLatin1(dumpVariable), folder);
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    if (!child.waitForFinished(120000) || child.exitCode() != 0)
        return QString();
    return folder;
}

void TestPageDensity::pagesAreTheSameAtEveryScreenDensity_data()
{
    QTest::addColumn<int>("dotsPerInch");
    QTest::newRow("a 125 % desktop, 120 dpi") << 120;
    QTest::newRow("a 150 % desktop, 144 dpi") << 144;
    QTest::newRow("the offscreen platform's own 100 dpi") << 100;
}

void TestPageDensity::pagesAreTheSameAtEveryScreenDensity()
{
    QFETCH(int, dotsPerInch);
    const QTemporaryDir dir;
    const QString reference = pagesAt(96, dir);
    const QString other = pagesAt(dotsPerInch, dir);
    QVERIFY(!reference.isEmpty());
    QVERIFY(!other.isEmpty());
    // The density really differed, or the comparison would prove nothing.
    QFile density(QDir(other).filePath(QStringLiteral("density")));
    QVERIFY(density.open(QIODevice::ReadOnly));
    QCOMPARE(density.readAll().toInt(), dotsPerInch);

    for (int unit : {Imperial, SI}) {
        for (const QString &page : pageNames) {
            const QString name = QStringLiteral("%1-%2.png").arg(page).arg(unit);
            const QImage expected(QDir(reference).filePath(name));
            const QImage actual(QDir(other).filePath(name));
            // Two images that failed to load would compare equal, so the reference must be proved
            // real first; a missing actual page then fails the comparison.
            QVERIFY2(!expected.isNull(), qPrintable(name));
            QVERIFY2(actual == expected, qPrintable(name));
        }
    }
}

int main(int argc, char *argv[])
{
    // The application object comes before the role is chosen, since the child needs it for the
    // screen and the pixmaps.
    QGuiApplication app(argc, argv);
    const QString folder = qEnvironmentVariable(dumpVariable);
    if (!folder.isEmpty())
        return dumpPages(folder);
    TestPageDensity test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pagedensity.moc"
