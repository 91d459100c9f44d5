// Saves onto a disk that fills up, on a small file system of the test's own: a 64 KiB tmpfs
// mounted over the settings folder. Mounting needs root (or the capability to mount); where the
// test cannot mount, it is skipped and says why.

#include <cerrno>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTest>

#include "ParameterFile.h"
#include "SettingsFile.h"
#include "TunnelModel.h"

#ifdef Q_OS_LINUX
#include <sys/mount.h>
#endif

namespace {

const QByteArray earlierContent = "earlier content, which the failed save must leave alone\n";
const qint64 pageSize = 4096;

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Fills the file system that holds the folder, in whole pages, then gives back the pages asked
// for, so that exactly that much room is left.
bool fillLeaving(const QString &folder, int freePages)
{
    QFile filler(folder + "/filler");
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray page(int(pageSize), 'f');
    while (filler.write(page) == page.size()) {
    }
    if (filler.size() % pageSize != 0 || filler.size() < freePages * pageSize)
        return false;
    return filler.resize(filler.size() - freePages * pageSize);
}

} // namespace

class TestFullDisk : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void failedSaveGivesTheSystemsReasonAndKeepsTheEarlierFile_data();
    void failedSaveGivesTheSystemsReasonAndKeepsTheEarlierFile();

private:
    QString folder;
    bool mounted = false;
};

void TestFullDisk::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    folder = SettingsFile::folderPath();
    QVERIFY(!folder.isEmpty());
    QVERIFY(QDir().mkpath(folder));
#ifdef Q_OS_LINUX
    if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=64k") != 0)
        QSKIP(qPrintable("cannot mount a small tmpfs here: " + qt_error_string(errno)));
    mounted = true;
#else
    QSKIP("mounting a small file system is done on Linux only");
#endif
}

void TestFullDisk::cleanupTestCase()
{
#ifdef Q_OS_LINUX
    if (mounted)
        QVERIFY2(::umount2(QFile::encodeName(folder).constData(), MNT_DETACH) == 0,
                 qPrintable(qt_error_string(errno)));
#endif
}

void TestFullDisk::init()
{
    QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden))
        QVERIFY(dir.remove(name));
}

void TestFullDisk::failedSaveGivesTheSystemsReasonAndKeepsTheEarlierFile_data()
{
    QTest::addColumn<bool>("settingsFile");
    QTest::addColumn<int>("freePages");
    QTest::addColumn<int>("textSize");

    // A free page of -1 leaves the disk as it is: the save alone fills it, partway through.
    QTest::newRow("a small data file onto a full disk") << false << 0 << 0;
    QTest::newRow("a data file of a few pages onto one free page") << false << 1 << 10'000;
    QTest::newRow("a large data file that fills the disk partway") << false << -1 << 200'000;
    QTest::newRow("a small settings file onto a full disk") << true << 0 << 0;
    QTest::newRow("a settings file of a few pages onto one free page") << true << 1 << 10'000;
    QTest::newRow("a large settings file that fills the disk partway") << true << -1 << 200'000;
}

void TestFullDisk::failedSaveGivesTheSystemsReasonAndKeepsTheEarlierFile()
{
    QFETCH(bool, settingsFile);
    QFETCH(int, freePages);
    QFETCH(int, textSize);

    const QString path = settingsFile ? SettingsFile::filePath() : folder + "/earlier.qnl";
    QVERIFY(writeBytes(path, earlierContent));
    if (freePages >= 0)
        QVERIFY(fillLeaving(folder, freePages));
    const QStringList filesBefore = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    const QString longText(textSize, QLatin1Char('t'));

    if (settingsFile) {
        SettingsFile::Values values;
        values.company = longText;
        QTest::ignoreMessage(QtDebugMsg,
                             "config file could not be written: No space left on device");
        QVERIFY(!SettingsFile::write(values, "1.0.0"));
    } else {
        TunnelModel model;
        model.description = longText;
        QString error;
        QTest::ignoreMessage(QtDebugMsg, "Already opened or there is another issue");
        QVERIFY(!ParameterFile::write(model, path, &error));
        QCOMPARE(error, "Cannot write file " + QDir::toNativeSeparators(path) +
                            ":\nNo space left on device.");
    }
    QCOMPARE(fileBytes(path), earlierContent);
    // The save file's temporary file is gone too.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), filesBefore);
}

QTEST_GUILESS_MAIN(TestFullDisk)
#include "tst_fulldisk.moc"
