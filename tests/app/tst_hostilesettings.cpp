// Damaged and hostile settings files: each starts the real main window, which must come up on a
// screen with the values it can read and the defaults for the rest, quit through the settings
// write, and stay within a bounded amount of memory beyond a start without a file.

#include <limits>

#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QMetaType>
#include <QRandomGenerator>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>

#include "AppTestSupport.h"
#include "FileBytes.h"
#include "HeapUsage.h"
#include "MainWindow.h"
#include "SettingsFile.h"

Q_DECLARE_METATYPE(SettingsFile::Values)

namespace {

// Far more than the settings file may cost: a start that decodes a count it was given would
// take gigabytes.
const qint64 memoryAllowance = 50 * 1024 * 1024;

// The bytes as an INI value writes them: every byte as a two-digit escape, which ends at the next
// backslash.
QByteArray escapedBytes(const QByteArray &bytes)
{
    QByteArray out;
    for (const char c : bytes)
        out += "\\x" + QByteArray::number(uchar(c), 16).rightJustified(2, '0');
    return out;
}

QByteArray bigEndian(quint32 value)
{
    QByteArray bytes;
    QDataStream(&bytes, QIODevice::WriteOnly) << value;
    return bytes;
}

// The number under which a settings file names the type: the file's values are streamed in the
// Qt 4.0 format, whose numbers Qt maps to its own on reading.
quint32 fileTypeNumber(int type)
{
    if (type == QMetaType::QSizePolicy)
        return 75;
    if (type >= QMetaType::QKeySequence && type <= QMetaType::QQuaternion)
        return quint32(type) + 1;
    if (type >= QMetaType::QPolygonF && type <= QMetaType::LastGuiType)
        return quint32(type) + 97;
    return quint32(type);
}

// Each field after the type is the largest positive count: a length, a number of items or of
// points, whatever the type reads first.
QByteArray hugeCounts()
{
    return bigEndian(0x7fffffff).repeated(16);
}

QByteArray variantValue(const QByteArray &streamed)
{
    return "@Variant(" + escapedBytes(streamed) + ')';
}

QByteArray variantBomb(int type)
{
    return variantValue(bigEndian(fileTypeNumber(type)) + hugeCounts());
}

// A type may also be given by its name, after the number that stands for a named type.
QByteArray namedVariantBomb(const char *typeName)
{
    QByteArray named;
    QDataStream(&named, QIODevice::WriteOnly) << quint32(127) << QByteArray(typeName);
    return variantValue(named + hugeCounts());
}

// The built-in types whose values Qt can stream, and so decode from a settings file.
QVector<int> streamableTypes()
{
    QVector<int> types;
    for (int type = 1; type <= QMetaType::LastWidgetsType; ++type) {
        if (!QMetaType::isRegistered(type) || type == QMetaType::Void)
            continue;
        void *value = QMetaType::create(type);
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        const bool streamable = value && QMetaType::save(stream, type, value);
        QMetaType::destroy(type, value);
        if (streamable)
            types << type;
    }
    return types;
}

QRect titleBarStart(const QRect &frame)
{
    return QRect(frame.topLeft(), QSize(qMin(frame.width(), 100), 30));
}

bool onSomeScreen(const QRect &area)
{
    for (const QScreen *screen : QGuiApplication::screens())
        if (screen->availableGeometry().contains(area))
            return true;
    return false;
}

void verifyContains(const QByteArray &text, const QByteArrayList &parts)
{
    for (const QByteArray &part : parts)
        QVERIFY2(text.contains(part), part.left(200).constData());
}

// Starts the window on the present file, shows it normal, and quits it with Yes, which writes
// the settings. Returns the growth of the peak resident size over the whole run.
qint64 startAndQuit(QRect *frame)
{
    const bool reset = resetPeakResident();
    const qint64 before = residentBytes();
    {
        MainWindow window;
        window.showNormal();
        if (!QTest::qWaitForWindowExposed(&window))
            return -1;
        QTest::qWait(0);
        *frame = window.frameGeometry();
        MessageBoxAnswerer yes(QMessageBox::Yes);
        if (!window.close())
            return -1;
    }
    return reset ? peakResidentBytes() - before : 0;
}

} // namespace

class TestHostileSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void variantOfAnyTypeGivesTheDefaults_data();
    void variantOfAnyTypeGivesTheDefaults();
    void hostileFileStartsTheWindowOnAScreen_data();
    void hostileFileStartsTheWindowOnAScreen();

private:
    qint64 plainGrowth = 0;
};

void TestHostileSettings::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(QGuiApplication::primaryScreen());
    QVERIFY(QDir().mkpath(SettingsFile::folderPath()));
    if (!resetPeakResident())
        qWarning("the system does not let the peak resident size be reset: memory is not checked");
    // The first starts load fonts and plugins once for all, and fill the sanitizer's quarantine
    // of freed memory; the larger of the next two is the start to compare with.
    QRect frame;
    for (int start = 0; start < 4; ++start) {
        QFile::remove(SettingsFile::filePath());
        const qint64 growth = startAndQuit(&frame);
        QVERIFY(growth >= 0);
        if (start >= 2)
            plainGrowth = qMax(plainGrowth, growth);
    }
    qInfo("a start without a settings file: peak resident size grew by %lld KiB",
          plainGrowth / 1024);
}

void TestHostileSettings::init()
{
    QVERIFY(QDir().mkpath(SettingsFile::folderPath()));
    QFile::remove(SettingsFile::filePath());
}

// Each type Qt can decode, with huge counts, in every key the program reads and in one it does
// not: no value is decoded, the one it does not read stays as it was.
void TestHostileSettings::variantOfAnyTypeGivesTheDefaults_data()
{
    QTest::addColumn<QByteArray>("bomb");
    for (const int type : streamableTypes())
        QTest::addRow("%s", QMetaType::typeName(type)) << variantBomb(type);
    for (const char *name : {"QPolygonF", "QVariantList", "QStringList"})
        QTest::addRow("%s named by its type name", name) << namedVariantBomb(name);
}

void TestHostileSettings::variantOfAnyTypeGivesTheDefaults()
{
    QFETCH(QByteArray, bomb);
    QByteArray file = "[MainWindow]\nunknown=" + bomb + '\n';
    for (const char *key : {"size", "pos", "maxWin", "state"})
        file += QByteArray(key) + '=' + bomb + '\n';
    file += "[Setting]\n";
    for (const char *key : {"currentPath", "company", "author"})
        file += QByteArray(key) + '=' + bomb + '\n';
    QVERIFY(writeFileBytes(SettingsFile::filePath(), file));
    const SettingsFile::Values defaults = SettingsFile::defaults();
    compareValues(SettingsFile::read(), defaults);

    SettingsFile::Values values = defaults;
    values.company = "ACME";
    QVERIFY(SettingsFile::write(values, "1.0.0"));
    compareValues(SettingsFile::read(), values);
    const QByteArray written = readFileBytes(SettingsFile::filePath());
    QVERIFY(written.contains("\nunknown=" + bomb + '\n'));
    QCOMPARE(written.count(bomb), 1);
}

void TestHostileSettings::hostileFileStartsTheWindowOnAScreen_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<SettingsFile::Values>("expected");
    QTest::addColumn<QByteArrayList>("kept");

    const SettingsFile::Values defaults = SettingsFile::defaults();
    const QByteArray polygonBomb = variantValue(bigEndian(0xb7) + bigEndian(0xffffffff));
    QCOMPARE(polygonBomb, QByteArray(R"(@Variant(\x00\x00\x00\xb7\xff\xff\xff\xff))"));

    QTest::newRow("a polygon that claims four billion points, in state")
        << "[MainWindow]\nstate=" + polygonBomb + '\n'
        << defaults << QByteArrayList();
    SettingsFile::Values sized = defaults;
    sized.size = QSize(1300, 700);
    QTest::newRow("the same polygon in a key the program does not read")
        << "[MainWindow]\nsize=@Size(1300 700)\nunknown=" + polygonBomb + '\n'
        << sized << QByteArrayList{"unknown=" + polygonBomb + '\n'};

    // Every type at once: each in a key of its own, and the first seven in the program's keys.
    QByteArray windowGroup = "[MainWindow]\n";
    QByteArray settingGroup = "[Setting]\n";
    QByteArrayList unknownLines;
    const char *const ownKeys[] = {"size",        "pos",     "maxWin", "state",
                                   "currentPath", "company", "author"};
    QByteArrayList bombs;
    for (const int type : streamableTypes())
        bombs << variantBomb(type);
    for (const char *name : {"QPolygonF", "QVariantList", "QStringList"})
        bombs << namedVariantBomb(name);
    for (int i = 0; i < bombs.size(); ++i) {
        unknownLines << "unknown" + QByteArray::number(i) + '=' + bombs.at(i) + '\n';
        windowGroup += unknownLines.last();
        if (i < 4)
            windowGroup += QByteArray(ownKeys[i]) + '=' + bombs.at(i) + '\n';
        else if (i < 7)
            settingGroup += QByteArray(ownKeys[i]) + '=' + bombs.at(i) + '\n';
    }
    QTest::newRow("a @Variant of every type Qt decodes, each with huge counts")
        << windowGroup + settingGroup << defaults << unknownLines;

    const QByteArray million(1'000'000, '9');
    QTest::newRow("a size, a point and a rectangle of a million digits")
        << "[MainWindow]\nsize=@Size(" + million + ' ' + million + ")\npos=@Point(" + million +
               " 1)\nrect=@Rect(" + million + " 1 1 1)\n"
        << defaults << QByteArrayList{"rect=@Rect(" + million + " 1 1 1)\n"};

    const int intMax = std::numeric_limits<int>::max();
    const int intMin = std::numeric_limits<int>::min();
    SettingsFile::Values nearMax = defaults;
    nearMax.pos = QPoint(2147483000, 2147483000);
    QTest::newRow("a position near the largest int")
        << QByteArray("[MainWindow]\npos=@Point(2147483000 2147483000)\n") << nearMax
        << QByteArrayList();
    SettingsFile::Values atMax = defaults;
    atMax.pos = QPoint(intMax, intMax);
    atMax.size = QSize(intMax, intMax);
    QTest::newRow("a position and a size at the largest int")
        << QByteArray("[MainWindow]\npos=@Point(2147483647 2147483647)\n"
                      "size=@Size(2147483647 2147483647)\n")
        << atMax << QByteArrayList();
    SettingsFile::Values atMin = defaults;
    atMin.pos = QPoint(intMin, intMin);
    atMin.size = QSize(intMin, intMin);
    QTest::newRow("a position and a size at the smallest int")
        << QByteArray("[MainWindow]\npos=@Point(-2147483648 -2147483648)\n"
                      "size=@Size(-2147483648 -2147483648)\n")
        << atMin << QByteArrayList();
    SettingsFile::Values wide = defaults;
    wide.pos = QPoint(-3000, 100);
    wide.size = QSize(5000, 500);
    QTest::newRow("a window of 5000 x 500 at (-3000, 100)")
        << QByteArray("[MainWindow]\nsize=@Size(5000 500)\npos=@Point(-3000 100)\n") << wide
        << QByteArrayList();

    QRandomGenerator random(20261230);
    QByteArray noise(1024 * 1024, Qt::Uninitialized);
    random.fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
    QTest::newRow("a MiB of random bytes") << noise << defaults << QByteArrayList{noise};
    QTest::newRow("a MiB of open group brackets")
        << QByteArray("[\n").repeated(512 * 1024) << defaults
        << QByteArrayList{QByteArray("[\n").repeated(512 * 1024)};
    QTest::newRow("a MiB of groups") << QByteArray("[a]\n").repeated(256 * 1024) << defaults
                                     << QByteArrayList{QByteArray("[a]\n").repeated(256 * 1024)};
    SettingsFile::Values lastLine = defaults;
    lastLine.company = "the last";
    QTest::newRow("a MiB of lines for one key, of which the last counts")
        << "[Setting]\n" + QByteArray("company=a\n").repeated(100 * 1024) + "company=the last\n"
        << lastLine << QByteArrayList();
    QTest::newRow("a MiB of empty escapes in the company")
        << "[Setting]\ncompany=" + QByteArray("\\x").repeated(512 * 1024) + '\n'
        << defaults << QByteArrayList();
    SettingsFile::Values oneCharacter = defaults;
    oneCharacter.company = QString(QChar(0xffff));
    QTest::newRow("an escape of a MiB of hexadecimal digits in the company")
        << "[Setting]\ncompany=\\x" + QByteArray(1024 * 1024, 'f') + '\n'
        << oneCharacter << QByteArrayList();

    SettingsFile::Values good = defaults;
    good.size = QSize(1300, 700);
    good.company = "ACME";
    good.author = "Ann";
    QTest::newRow("a format error beside good values")
        << QByteArray("[MainWindow]\nsize=@Size(1300 700)\na line without its equals sign\n"
                      "[Setting\ncompany=ACME\n[Setting]\nauthor=Ann\n")
        << good << QByteArrayList{"a line without its equals sign\n"};
}

void TestHostileSettings::hostileFileStartsTheWindowOnAScreen()
{
    QFETCH(QByteArray, file);
    QFETCH(SettingsFile::Values, expected);
    QFETCH(QByteArrayList, kept);
    QVERIFY(writeFileBytes(SettingsFile::filePath(), file));
    compareValues(SettingsFile::read(), expected);

    QElapsedTimer timer;
    timer.start();
    QRect frame;
    const qint64 growth = startAndQuit(&frame);
    QVERIFY(growth >= 0);
    qInfo("start and quit in %lld ms; peak resident size grew by %lld KiB, %lld KiB more than "
          "without a file",
          timer.elapsed(), growth / 1024, (growth - plainGrowth) / 1024);
    QVERIFY2(growth - plainGrowth < memoryAllowance, qPrintable(QString::number(growth)));
    QVERIFY2(onSomeScreen(titleBarStart(frame)),
             qPrintable(QString("frame at %1,%2").arg(frame.x()).arg(frame.y())));
    // The quit wrote the window's own values and kept the lines it does not own.
    verifyContains(readFileBytes(SettingsFile::filePath()), kept);
    QCOMPARE(SettingsFile::read().pos, frame.topLeft());

    // Written over the hostile file, the values come back and the other lines stay.
    QVERIFY(writeFileBytes(SettingsFile::filePath(), file));
    QVERIFY(SettingsFile::write(expected, "1.0.0"));
    compareValues(SettingsFile::read(), expected);
    verifyContains(readFileBytes(SettingsFile::filePath()), kept);
}

QTEST_MAIN(TestHostileSettings)
#include "tst_hostilesettings.moc"
