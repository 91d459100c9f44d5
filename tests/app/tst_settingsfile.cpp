/*
 * Checks how window geometry, toolbar state and file texts survive from one run to the next. Some
 * tests call SettingsFile directly and compare its text format with what QSettings reads and
 * writes; the others start a MainWindow, edit its settings dialog, close it and look at the file.
 * init() removes the test's own data folder before each test and row, so a test that needs an
 * earlier file creates the folder and writes the file itself. SettingsFile::read() creates the
 * folder, while write() refuses to work without it, and several tests depend on that difference.
 */
#include <limits>

#include <QScopeGuard>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QToolBar>

#include "AppTestSupport.h"
#include "FileBytes.h"
#include "MainWindow.h"
#include "SettingsDialog.h"
#include "SettingsFile.h"

// Lets a whole set of values be one column of a test table and be fetched back by QFETCH.
Q_DECLARE_METATYPE(SettingsFile::Values)

namespace {

// The test's data folder lies inside a folder of its own (the organisation's), so a test can
// take away the folder and its parent without touching other programs' test data.
QString parentFolder()
{
    // The path of the settings folder is treated as a file path, so its directory part is the
    // folder one level up.
    return QFileInfo(SettingsFile::folderPath()).absolutePath();
}

// Returns true when there is nothing to remove and false when the removal fails. A plain file at
// this path does not count as an existing directory and is left in place, so a test that puts one
// there has to remove it.
bool removeParentFolder()
{
    QDir parent(parentFolder());
    return !parent.exists() || parent.removeRecursively();
}

// Values that test every escape of the file's notation.
void addTrickyValues()
{
    // Both directions of the comparison with QSettings use these rows: files it wrote and files it
    // reads.
    QTest::addColumn<SettingsFile::Values>("values");

    SettingsFile::Values plain;
    plain.size = QSize(1440, 810);
    QTest::newRow("a window at its defaults with empty texts") << plain;

    SettingsFile::Values texts;
    texts.size = QSize(-1, 0);
    // The two ends of the int range, where a parser that negates or adds a digit carelessly would
    // overflow.
    texts.pos = QPoint(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    texts.maxWin = true;
    // The counter is an int because 256 does not fit into a byte; with an unsigned char the
    // condition would hold forever. The state ends up with each byte value once, zero included.
    for (int byte = 0; byte < 256; ++byte)
        texts.state += char(byte);
    texts.currentPath = "C:\\Users\\J\u00fcrgen\\\"Tunnels\"";
    // Holds the characters with a meaning in the file's notation next to letters outside ASCII.
    // The last four bytes are one character beyond 16 bits, which a QString stores as two units,
    // so escaping unit by unit must still give it back whole.
    texts.company =
        QString::fromUtf8("Soci\xc3\xa9t\xc3\xa9, with ; and = and [brackets] \xf0\x9f\x9a\x87");
    // Spaces at the ends of a plain value are trimmed when the file is read, so they come back
    // only if the text is written in quotes.
    texts.author = "  spaced out  ";
    QTest::newRow("every byte in the state, and separators, quotes and non-ASCII in the texts")
        << texts;

    SettingsFile::Values controls;
    controls.size = QSize(1300, 700);
    controls.currentPath = "@starts with the sign";
    // Puts characters that look like digits right behind an escape. Written carelessly, the zero
    // and the following "0" would read as one longer escape, and 0x1f followed by "f" as \x1ff.
    controls.company =
        QString("tab\tline\ncr\rzero") + QChar(0) + "0a digit after it" + QChar(0x1f) + "f";
    // A leading @ introduces a typed value such as @Size(...), so a text that starts with it needs
    // the sign doubled. Two signs at the start check that exactly one is taken off again.
    controls.author = "@@two signs";
    QTest::newRow("control characters, a zero before digits and texts that start with @")
        << controls;
}

// Finds an input field by the label to its left, in column 0 and 1 of any grid layout in the
// dialog. Empty cells give a null item and are passed over. The result is null when no label has
// exactly this text or the widget beside it is no line edit.
QLineEdit *lineEditBeside(QWidget *dialog, const QString &labelText)
{
    for (QGridLayout *grid : dialog->findChildren<QGridLayout *>()) {
        for (int row = 0; row < grid->rowCount(); ++row) {
            QLayoutItem *labelItem = grid->itemAtPosition(row, 0);
            auto *label = labelItem ? qobject_cast<QLabel *>(labelItem->widget()) : nullptr;
            QLayoutItem *fieldItem = grid->itemAtPosition(row, 1);
            if (label && label->text() == labelText && fieldItem)
                return qobject_cast<QLineEdit *>(fieldItem->widget());
        }
    }
    return nullptr;
}

// Compares the text with its mnemonic ampersand, so the caller passes "&Settings" and not
// "Settings". Returns null when the window has no such action.
QAction *action(QMainWindow *window, const QString &text)
{
    for (QAction *candidate : window->findChildren<QAction *>())
        if (candidate->text() == text)
            return candidate;
    return nullptr;
}

// Opens the window's File Settings dialog and returns the company and author it shows; then
// types the given texts (a null text leaves its field alone) and leaves with Ok.
QStringList editFileSettings(MainWindow *window, const QString &company = {},
                             const QString &author = {})
{
    QStringList shown;
    QTimer timer;
    // The timer repeats, because at the first tick the dialog may not be open yet. Each tick that
    // finds no visible dialog does nothing and leaves the work to the next.
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, &timer, [&] {
        auto *dialog = qobject_cast<SettingsDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        QLineEdit *companyEdit = lineEditBeside(dialog, "Company:");
        QLineEdit *authorEdit = lineEditBeside(dialog, "Author:");
        // Read before anything is typed, so the result is what the window had put into the fields.
        shown = QStringList{companyEdit->text(), authorEdit->text()};
        // Only a null text leaves the field alone. An empty but non-null text would clear it.
        if (!company.isNull())
            companyEdit->setText(company);
        if (!author.isNull())
            authorEdit->setText(author);
        for (QPushButton *button : dialog->findChildren<QPushButton *>())
            if (button->text() == "Ok")
                button->click();
    });
    timer.start();
    // Returns only after the dialog has closed, so the timer must already be running by now. The
    // click on Ok in the timer's handler closes the dialog, and the local variables the handler
    // refers to are still alive at that time.
    action(window, "&Settings")->trigger();
    return shown;
}

} // namespace

// Qt Test runs initTestCase() once at the start and init() before each test function and each of
// its rows. If either fails, the tests depending on it do not run.
class TestSettingsFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void defaultSizeIsThreeQuartersOfTheScreen_data();
    void defaultSizeIsThreeQuartersOfTheScreen();
    void firstRunCreatesFolderAndParentAndUsesDefaults();
    void folderThatCannotBeMadeGivesDefaults();
    void missingKeysGiveDefaults();
    void writtenValuesComeBack_data();
    void writtenValuesComeBack();
    void fileHoldsTheGroupsAndKeys();
    void nothingIsWrittenWithoutFolder();
    void eachKeyTakesOnlyItsOwnNotation_data();
    void eachKeyTakesOnlyItsOwnNotation();
    void filesOfTheFrameworkReadTheSame_data();
    void filesOfTheFrameworkReadTheSame();
    void frameworkReadsTheWrittenFileTheSame_data();
    void frameworkReadsTheWrittenFileTheSame();
    void writeKeepsEveryOtherLine();
    void withoutAHomeTheWindowRunsOnDefaultsAndWritesNothing_data();
    void withoutAHomeTheWindowRunsOnDefaultsAndWritesNothing();

    void windowAppliesRememberedValuesAtFirstShowOnly();
    void windowTakesTheRememberedGeometryAndToolbar_data();
    void windowTakesTheRememberedGeometryAndToolbar();
    void toolBarStateIsCheckedBeforeItIsRestored_data();
    void toolBarStateIsCheckedBeforeItIsRestored();
    void corruptToolBarStateIsNotRestored();
    void mutatedToolBarStatesAreRefusedOrHarmless();
    void placementKeepsTheTitleBarOnScreen_data();
    void placementKeepsTheTitleBarOnScreen();
    void windowOffEveryScreenComesBack_data();
    void windowOffEveryScreenComesBack();
    void savedPositionDoesNotDrift();
    void confirmedQuitWritesWhatTheNextStartReads();
    void noToTheQuitQuestionWritesNothing_data();
    void noToTheQuitQuestionWritesNothing();
};

void TestSettingsFile::initTestCase()
{
    // Sends the standard paths to test locations, away from the user's own settings. It has to
    // come before the first question for the folder.
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName("QuarnelSettingsFileTest");
    // init() deletes the parent of this folder with everything in it. The check makes sure that
    // the organisation's name is part of the path before anything is removed; if it fails, no test
    // runs.
    QVERIFY(SettingsFile::folderPath().contains("QuarnelSettingsFileTest"));
    QVERIFY(QGuiApplication::primaryScreen());
}

void TestSettingsFile::init()
{
    QVERIFY(removeParentFolder());
}

void TestSettingsFile::defaultSizeIsThreeQuartersOfTheScreen_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("a full-HD screen") << QSize(1920, 1080) << QSize(1440, 810);
    QTest::newRow("a laptop screen") << QSize(1366, 768) << QSize(1024, 576);
    // Three quarters of 1001 and 667 are 750.75 and 500.25, which become 750 and 500. The laptop's
    // width shows the same cut: 1024.5 gives 1024.
    QTest::newRow("fractions are cut toward zero") << QSize(1001, 667) << QSize(750, 500);
    QTest::newRow("a portrait screen") << QSize(1080, 1920) << QSize(810, 1440);
}

void TestSettingsFile::defaultSizeIsThreeQuartersOfTheScreen()
{
    QFETCH(QSize, screen);
    QFETCH(QSize, expected);
    QCOMPARE(SettingsFile::defaultSize(screen), expected);
}

void TestSettingsFile::firstRunCreatesFolderAndParentAndUsesDefaults()
{
    QVERIFY(!QDir(parentFolder()).exists());
    // With no folder present, read() creates it together with its parent and returns the defaults.
    // The size among them is derived from the primary screen.
    const SettingsFile::Values values = SettingsFile::read();
    QVERIFY(QDir(SettingsFile::folderPath()).exists());

    SettingsFile::Values expected;
    expected.size = SettingsFile::defaultSize(QGuiApplication::primaryScreen()->geometry().size());
    compareValues(values, expected);
    QVERIFY(!values.size.isEmpty());
}

void TestSettingsFile::folderThatCannotBeMadeGivesDefaults()
{
    // A file where the parent folder should be: no one, root included, can make the folder.
    QVERIFY(QDir().mkpath(QFileInfo(parentFolder()).absolutePath()));
    QVERIFY(writeFileBytes(parentFolder(), "in the way"));

    // Has to stand before the call that prints the message. It also makes the message a
    // requirement: the test fails if it does not appear.
    QTest::ignoreMessage(QtDebugMsg, "Folder for config file could not be created");
    compareValues(SettingsFile::read(), SettingsFile::defaults());
    // removeParentFolder() passes over a plain file, so the obstacle would stay for the following
    // tests if it were not removed here.
    QVERIFY(QFile::remove(parentFolder()));
}

void TestSettingsFile::missingKeysGiveDefaults()
{
    QVERIFY(QDir().mkpath(SettingsFile::folderPath()));
    QVERIFY(writeFileBytes(SettingsFile::filePath(),
                           "[MainWindow]\nmaxWin=true\n\n[Setting]\ncompany=Only the company\n"));

    // Keys the file lacks keep the defaults one by one; a file with some keys missing is not
    // rejected as a whole.
    SettingsFile::Values expected = SettingsFile::defaults();
    expected.maxWin = true;
    expected.company = "Only the company";
    compareValues(SettingsFile::read(), expected);
}

void TestSettingsFile::writtenValuesComeBack_data()
{
    QTest::addColumn<SettingsFile::Values>("values");

    SettingsFile::Values plain;
    plain.size = QSize(1440, 810);
    plain.pos = QPoint(0, 0);
    QTest::newRow("a window at its defaults with empty texts") << plain;

    SettingsFile::Values full;
    full.size = QSize(1300, 700);
    // A negative x and a y below a full-HD screen are valid positions when several screens are
    // joined, so they must come back unchanged.
    full.pos = QPoint(-8, 1090);
    full.maxWin = true;
    static const char state[] = "\x00\x00\x00\xff toolbar\n= state;";
    // The length is given explicitly because the state begins with zero bytes, at which a plain C
    // string would already end. One is subtracted for the terminator the compiler adds to the
    // literal.
    full.state = QByteArray(state, sizeof(state) - 1);
    full.currentPath = "C:\\Users\\Jürgen\\Tunnels";
    full.company = "Société des Tunnels Ø, \"quoted\"; with = and [brackets]";
    full.author = "  J. Author  ";
    QTest::newRow("a maximized window on a second screen with non-ASCII texts") << full;
}

void TestSettingsFile::writtenValuesComeBack()
{
    QFETCH(SettingsFile::Values, values);
    // write() does not create the folder, so it is made here, as read() does at a normal start.
    QVERIFY(QDir().mkpath(SettingsFile::folderPath()));
    QVERIFY(SettingsFile::write(values, "1.0.0"));
    compareValues(SettingsFile::read(), values);
}

void TestSettingsFile::fileHoldsTheGroupsAndKeys()
{
    QVERIFY(QDir().mkpath(SettingsFile::folderPath()));
    SettingsFile::Values values;
    values.size = QSize(1024, 576);
    values.pos = QPoint(10, 20);
    values.company = "ACME";
    values.author = "Ann";
    values.currentPath = "/home/ann";
    QVERIFY(SettingsFile::write(values, "1.0.0"));

    // Checks the notation itself, which a round trip through read() and write() would not reveal
    // if both changed together. The order of the lines is left to writeKeepsEveryOtherLine.
    const QString text = QString::fromUtf8(readFileBytes(SettingsFile::filePath()));
    QVERIFY2(text.contains("[MainWindow]\n"), qPrintable(text));
    QVERIFY2(text.contains("size=@Size(1024 576)\n"), qPrintable(text));
    QVERIFY2(text.contains("pos=@Point(10 20)\n"), qPrintable(text));
    QVERIFY2(text.contains("maxWin=false\n"), qPrintable(text));
    QVERIFY2(text.contains("[Setting]\n"), qPrintable(text));
    QVERIFY2(text.contains("latestVersion=1.0.0\n"), qPrintable(text));
    QVERIFY2(text.contains("company=ACME\n"), qPrintable(text));
    QVERIFY2(text.contains("author=Ann\n"), qPrintable(text));
    QVERIFY2(text.contains("currentPath=/home/ann\n"), qPrintable(text));
}

void TestSettingsFile::nothingIsWrittenWithoutFolder()
{
    SettingsFile::Values values = SettingsFile::defaults();
    values.company = "lost";
    QTest::ignoreMessage(QtDebugMsg, "config file does not exist");
    QVERIFY(!SettingsFile::write(values, "1.0.0"));
    // Besides returning false, write() must not have made the folder on its way.
    QVERIFY(!QDir(parentFolder()).exists());
}

// A value is read only in the notation of its key's type; any other gives the key's fallback.
void TestSettingsFile::eachKeyTakesOnlyItsOwnNotation_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QVariant>("expected"); // of the key the file sets; invalid: the fallback

    // Wrap one line in the group it is meant for, so a row shows just the key and the value under
    // test.
    const auto window = [](const QByteArray &line) { return "[MainWindow]\n" + line + '\n'; };
    const auto setting = [](const QByteArray &line) { return "[Setting]\n" + line + '\n'; };
    QTest::newRow("a size") << window("size=@Size(1300 700)") << QVariant(QSize(1300, 700));
    QTest::newRow("a size with spaces around it")
        << window("size = @Size(1300 700)  ") << QVariant(QSize(1300, 700));
    QTest::newRow("a size of three numbers") << window("size=@Size(1 2 3)") << QVariant();
    // 2147483648 is one more than the largest int. The whole size falls back, not just the number
    // that does not fit.
    QTest::newRow("a size past int") << window("size=@Size(2147483648 1)") << QVariant();
    QTest::newRow("a size of words") << window("size=@Size(wide high)") << QVariant();
    QTest::newRow("a point for a size") << window("size=@Point(1 2)") << QVariant();
    QTest::newRow("a variant size")
        << window(R"(size=@Variant(\0\0\0\x15\0\0\0\x1\0\0\0\x1))") << QVariant();
    // -2147483648 is the smallest int and still valid, the counterpart to the size that is one too
    // large.
    QTest::newRow("a negative point") << window("pos=@Point(-8 -2147483648)")
                                      << QVariant(QPoint(-8, std::numeric_limits<int>::min()));
    QTest::newRow("a point with a comma") << window("pos=@Point(1,2)") << QVariant();
    QTest::newRow("a rectangle for a point") << window("pos=@Rect(1 2 3 4)") << QVariant();
    QTest::newRow("a flag") << window("maxWin=true") << QVariant(true);
    QTest::newRow("a flag in capitals") << window("maxWin=TRUE") << QVariant();
    // The raw string puts the backslashes into the file as they stand. The escapes stand for four
    // bytes, and the expected array states its length because the first of them is zero.
    QTest::newRow("bytes with escapes")
        << window(R"(state=@ByteArray(\0\x1\xff\"))") << QVariant(QByteArray("\0\x1\xff\"", 4));
    // \x100 is 256, one more than a byte can hold. The value is refused instead of being cut to
    // its low byte.
    QTest::newRow("bytes with a character past a byte")
        << window(R"(state=@ByteArray(\x100))") << QVariant();
    QTest::newRow("bytes given as text") << window("state=plain") << QVariant();
    QTest::newRow("a text") << setting("company=ACME") << QVariant("ACME");
    QTest::newRow("an empty text") << setting("company=") << QVariant("");
    QTest::newRow("a quoted text with a comma") << setting(R"(company="A, B")") << QVariant("A, B");
    // In this notation a comma outside quotes separates the entries of a list, and a list is not a
    // text. The same comma inside quotes, in the row above, belongs to the text.
    QTest::newRow("a list of texts") << setting("company=A, B") << QVariant();
    QTest::newRow("a text with its sign doubled") << setting("company=@@ACME") << QVariant("@ACME");
    QTest::newRow("a text that starts with the sign alone")
        << setting("company=@ACME") << QVariant("@ACME");
    QTest::newRow("a text with a zero in the framework's notation")
        << setting(R"(company=@String(A\0B))") << QVariant(QString("A") + QChar(0) + "B");
    QTest::newRow("bytes for a text") << setting("company=@ByteArray(ACME)") << QVariant();
    QTest::newRow("a variant for a text")
        << setting(R"(company=@Variant(\0\0\0\n\0\0\0\x2\0\x41))") << QVariant();
    QTest::newRow("a size for a text") << setting("company=@Size(1 2)") << QVariant();
    // A key counts only in its own group, so company under [MainWindow] changes nothing.
    QTest::newRow("a key of the other group") << window("company=ACME") << QVariant();
    QTest::newRow("a key in a group of another case")
        << QByteArray("[setting]\ncompany=ACME\n") << QVariant();
}

void TestSettingsFile::eachKeyTakesOnlyItsOwnNotation()
{
    QFETCH(QByteArray, file);
    QFETCH(QVariant, expected);
    // The fallback differs from what the rows put into the file, so a value that was read can be
    // told from one that was refused.
    SettingsFile::Values fallback;
    fallback.size = QSize(11, 12);
    fallback.pos = QPoint(13, 14);
    fallback.maxWin = false;
    fallback.state = "fallback";
    fallback.company = "fallback";
    const SettingsFile::Values values = SettingsFile::fromText(file, fallback);
    SettingsFile::Values wanted = fallback;
    // Takes the key from the second line of the row: the part before "=", with the spaces removed.
    // "[MainWindow]\nsize = @Size(1300 700)" gives "size".
    const QByteArray key = file.mid(file.indexOf('\n') + 1).split('=').value(0).trimmed();
    // An invalid variant means the row's value is refused, and the fallback is expected unchanged.
    // An empty text is a valid variant, so company= is expected to give an empty company.
    if (expected.isValid()) {
        if (key == "size")
            wanted.size = expected.toSize();
        else if (key == "pos")
            wanted.pos = expected.toPoint();
        else if (key == "maxWin")
            wanted.maxWin = expected.toBool();
        else if (key == "state")
            wanted.state = expected.toByteArray();
        else
            wanted.company = expected.toString();
    }
    // Compares the complete set, so a line that also changed a value it does not name would be
    // noticed.
    compareValues(values, wanted);
}

// Files that Qt's own settings class wrote, as earlier versions of the program did, read the
// same.
void TestSettingsFile::filesOfTheFrameworkReadTheSame_data()
{
    addTrickyValues();
}

void TestSettingsFile::filesOfTheFrameworkReadTheSame()
{
    QFETCH(SettingsFile::Values, values);
    QVERIFY(QDir().mkpath(SettingsFile::folderPath()));
    {
        // The enclosing block matters: QSettings writes its pending changes at the latest when it
        // is destroyed, and the file has to be complete before read() opens it.
        QSettings settings(SettingsFile::filePath(), QSettings::IniFormat);
        settings.beginGroup("MainWindow");
        settings.setValue("size", values.size);
        settings.setValue("pos", values.pos);
        settings.setValue("maxWin", values.maxWin);
        settings.setValue("state", values.state);
        settings.endGroup();
        settings.beginGroup("Setting");
        settings.setValue("latestVersion", "1.0.0");
        settings.setValue("currentPath", values.currentPath);
        settings.setValue("company", values.company);
        settings.setValue("author", values.author);
    }
    compareValues(SettingsFile::read(), values);
}

void TestSettingsFile::frameworkReadsTheWrittenFileTheSame_data()
{
    addTrickyValues();
}

void TestSettingsFile::frameworkReadsTheWrittenFileTheSame()
{
    QFETCH(SettingsFile::Values, values);
    QVERIFY(QDir().mkpath(SettingsFile::folderPath()));
    QVERIFY(SettingsFile::write(values, "1.0.0"));
    QSettings settings(SettingsFile::filePath(), QSettings::IniFormat);
    // A line that QSettings cannot parse would show up as a format error here, even if the values
    // asked for below came out right.
    QCOMPARE(settings.status(), QSettings::NoError);
    SettingsFile::Values read;
    read.size = settings.value("MainWindow/size").toSize();
    read.pos = settings.value("MainWindow/pos").toPoint();
    read.maxWin = settings.value("MainWindow/maxWin").toBool();
    read.state = settings.value("MainWindow/state").toByteArray();
    read.currentPath = settings.value("Setting/currentPath").toString();
    read.company = settings.value("Setting/company").toString();
    read.author = settings.value("Setting/author").toString();
    compareValues(read, values);
    QCOMPARE(settings.value("Setting/latestVersion").toString(), QString("1.0.0"));
}

// Comments, other groups, keys the program does not know, the spacing around a value and a
// comment behind it all stay as they were; each value the program writes takes the place of its
// first line, a second line of the same key goes, and a key the file lacks is added to its group.
void TestSettingsFile::writeKeepsEveryOtherLine()
{
    QVERIFY(QDir().mkpath(SettingsFile::folderPath()));
    // Contains a size in a foreign group, a comment behind a value, a line ending in CRLF, a
    // second size line and a line without a key. Of these, only the second size line under
    // [MainWindow] may disappear.
    QVERIFY(writeFileBytes(SettingsFile::filePath(),
                           "; settings of the user's own\n"
                           "[Other]\n"
                           "size=@Size(1 1)\n"
                           "\n"
                           "[MainWindow]\n"
                           "size = @Size(3 4) ; behind the value\n"
                           "unknown=@Variant(\\0\\0\\0\\xb7\\xff\\xff\\xff\\xff)\r\n"
                           "size=@Size(5 6)\n"
                           "a line of no key\n"
                           "\n"
                           "[Setting]\n"
                           "company=Earlier\n"));
    SettingsFile::Values values;
    values.size = QSize(1300, 700);
    values.pos = QPoint(10, 20);
    values.company = "ACME";
    QVERIFY(SettingsFile::write(values, "1.0.0"));
    // Latin-1 turns each byte into one character, so this compares the file byte by byte. Added
    // keys follow the last non-empty line of their group: pos, maxWin and state come before the
    // blank line ahead of [Setting]. A replaced key such as company stays at its place.
    QCOMPARE(QString::fromLatin1(readFileBytes(SettingsFile::filePath())),
             QString("; settings of the user's own\n"
                     "[Other]\n"
                     "size=@Size(1 1)\n"
                     "\n"
                     "[MainWindow]\n"
                     "size = @Size(1300 700) ; behind the value\n"
                     "unknown=@Variant(\\0\\0\\0\\xb7\\xff\\xff\\xff\\xff)\r\n"
                     "a line of no key\n"
                     "pos=@Point(10 20)\n"
                     "maxWin=false\n"
                     "state=@ByteArray()\n"
                     "\n"
                     "[Setting]\n"
                     "company=ACME\n"
                     "latestVersion=1.0.0\n"
                     "currentPath=\n"
                     "author=\n"));
}

// Qt takes the root for a missing home, so the settings would go to a folder at the top of the
// file system, and a relative one would put them below whatever folder the program runs in.
void TestSettingsFile::withoutAHomeTheWindowRunsOnDefaultsAndWritesNothing_data()
{
    QTest::addColumn<bool>("unset");
    QTest::addColumn<QByteArray>("home");
    QTest::newRow("no home") << true << QByteArray();
    QTest::newRow("an empty home") << false << QByteArray();
    QTest::newRow("a relative home") << false << QByteArray("relative/home");
}

void TestSettingsFile::withoutAHomeTheWindowRunsOnDefaultsAndWritesNothing()
{
    QFETCH(bool, unset);
    QFETCH(QByteArray, home);
    QVERIFY(QDir().mkpath(SettingsFile::folderPath()));
    SettingsFile::Values remembered = SettingsFile::defaults();
    remembered.company = "remembered";
    // Written while the real home is still set, so there is a file that the window could wrongly
    // read or overwrite later.
    QVERIFY(SettingsFile::write(remembered, "1.0.0"));
    const QByteArray earlier = readFileBytes(SettingsFile::filePath());

    const QByteArray realHome = qgetenv("HOME");
    // Puts the home back even when a check fails and leaves the function early. Otherwise the
    // following tests would run without one.
    const auto restoreHome = qScopeGuard([&realHome] { qputenv("HOME", realHome); });
    if (unset)
        qunsetenv("HOME");
    else
        qputenv("HOME", home);
    // Lists both places where a wrongly built path would end up, hidden entries included, because
    // settings folders often start with a dot. The same listings are compared after the window has
    // closed.
    const QStringList atRoot = QDir::root().entryList(QDir::AllEntries | QDir::Hidden);
    const QStringList inWorkingFolder = QDir::current().entryList(QDir::AllEntries | QDir::Hidden);
    QCOMPARE(SettingsFile::folderPath(), QString());
    QCOMPARE(SettingsFile::filePath(), QString());

    {
        QTest::ignoreMessage(QtDebugMsg, "Folder for config file could not be created");
        MainWindow window;
        // Empty texts show that the window did not find the earlier file with "remembered" in it.
        QCOMPARE(editFileSettings(&window), (QStringList{"", ""}));
        MessageBoxAnswerer yes(QMessageBox::Yes);
        // Confirming the quit makes the window try to write, which fails for want of a folder. The
        // window must close all the same.
        QTest::ignoreMessage(QtDebugMsg, "config file does not exist");
        QVERIFY(window.close());
        QCOMPARE(yes.count(), 1);
    }
    QCOMPARE(QDir::root().entryList(QDir::AllEntries | QDir::Hidden), atRoot);
    QCOMPARE(QDir::current().entryList(QDir::AllEntries | QDir::Hidden), inWorkingFolder);

    // filePath() depends on the home and is empty without it, so the variable is restored before
    // the earlier file is read again. The guard later sets the same value once more, which changes
    // nothing.
    qputenv("HOME", realHome);
    QCOMPARE(readFileBytes(SettingsFile::filePath()), earlier);
}

void TestSettingsFile::windowAppliesRememberedValuesAtFirstShowOnly()
{
    QVERIFY(QDir().mkpath(SettingsFile::folderPath()));
    SettingsFile::Values remembered = SettingsFile::defaults();
    remembered.company = "ACME";
    remembered.author = "Ann";
    QVERIFY(SettingsFile::write(remembered, "1.0.0"));

    MainWindow window;
    // Enters a new company and leaves the author as it is. The returned texts are those from the
    // file, which shows that the window had already taken them over.
    QCOMPARE(editFileSettings(&window, "Entered since start-up"), (QStringList{"ACME", "Ann"}));
    window.showNormal();
    window.resize(1280, 650);
    QCOMPARE(window.size(), QSize(1280, 650));

    // Showing the window again (as after a restore from minimized) keeps the user's texts and
    // the size the user gave it.
    window.hide();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The company typed earlier must still be there. Had the second show applied the file again,
    // this would be "ACME" and the size the remembered one.
    QCOMPARE(editFileSettings(&window), (QStringList{"Entered since start-up", "Ann"}));
    QCOMPARE(window.size(), QSize(1280, 650));
}

void TestSettingsFile::windowTakesTheRememberedGeometryAndToolbar_data()
{
    QTest::addColumn<bool>("maxWin");
    QTest::newRow("a window that was not maximized") << false;
    QTest::newRow("a window that was maximized") << true;
}

void TestSettingsFile::windowTakesTheRememberedGeometryAndToolbar()
{
    QFETCH(bool, maxWin);
    QVERIFY(QDir().mkpath(SettingsFile::folderPath()));
    SettingsFile::Values remembered;
    {
        // This window serves only to produce a state with the toolbar hidden, which differs from
        // the default and so shows later whether it was restored. The block destroys it before the
        // window under test is built.
        MainWindow earlier;
        earlier.findChild<QToolBar *>()->hide();
        remembered.state = earlier.saveState(0);
    }
    remembered.size = QSize(1300, 700);
    remembered.pos = QPoint(30, 40);
    remembered.maxWin = maxWin;
    QVERIFY(SettingsFile::write(remembered, "1.0.0"));

    // The toolbar is found in the saved state by its object name. The window is built
    // maximized either way; the remembered geometry is where it goes when it leaves that state,
    // the size cut to the screen (the test screen may be small) but never below the minimum.
    MainWindow window;
    QVERIFY(window.isMaximized());
    QVERIFY(!window.findChild<QToolBar *>()->isVisible());
    window.showNormal();
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    // Leaving the maximized state takes effect through the event loop, so the comparison is
    // repeated until it holds or time runs out. On a screen of 1024 by 768 the width would first
    // be cut to 1024 and then raised to the window's minimum if that is larger.
    QTRY_COMPARE(window.size(),
                 QSize(1300, 700).boundedTo(screen).expandedTo(window.minimumSize()));
    QCOMPARE(window.pos(), QPoint(30, 40));
}

// The toolbar state as this program writes it, taken from a window of its own.
QByteArray savedToolBarState()
{
    MainWindow window;
    return window.saveState(0);
}

void TestSettingsFile::toolBarStateIsCheckedBeforeItIsRestored_data()
{
    // Names the position of the one byte to change in the saved state and its new value. A
    // position of -1 leaves the state as it is.
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("accepted");

    // Byte 46 is the high byte of the toolbar line's item count.
    QTest::newRow("the state as written") << -1 << 0 << true;
    // With 0x7f as its high byte the count is at least 2130706432, far more items than the few
    // bytes behind it could describe.
    QTest::newRow("an item count of millions") << 46 << 0x7f << false;
    QTest::newRow("a line count of millions") << 38 << 0x40 << false;
    QTest::newRow("another version") << 7 << 1 << false;
    QTest::newRow("a dock widget count") << 12 << 1 << false;
    QTest::newRow("another toolbar name") << 55 << int('X') << false;
    QTest::newRow("a toolbar area past the four") << 45 << 9 << false;
    // This row and the next change values that do not affect the structure, so the check lets them
    // through and restoreState has to accept them.
    QTest::newRow("a toolbar shown in another orientation") << 62 << 3 << true;
    QTest::newRow("a toolbar at another place in its line") << 66 << 40 << true;
}

void TestSettingsFile::toolBarStateIsCheckedBeforeItIsRestored()
{
    QFETCH(int, byte);
    QFETCH(int, value);
    QFETCH(bool, accepted);
    QByteArray state = savedToolBarState();
    // The byte positions in the table fit this layout only. If the window's toolbars change, the
    // length changes as well in most cases, and the test stops here rather than altering unrelated
    // bytes.
    QCOMPARE(state.size(), 79);
    if (byte >= 0)
        state[byte] = char(value);
    // "File" is the toolbar name the state has to contain; the row that overwrites byte 55 with an
    // X makes the name differ.
    QCOMPARE(SettingsFile::isWindowState(state, "File"), accepted);
    if (!accepted)
        return;
    MainWindow window;
    QVERIFY(window.restoreState(state, 0));
}

// One changed count once made the start take minutes restoring it: the start leaves such a state
// alone and shows the toolbar (how long a start takes with it, bench_hostileinput tells).
void TestSettingsFile::corruptToolBarStateIsNotRestored()
{
    QVERIFY(QDir().mkpath(SettingsFile::folderPath()));
    QByteArray state = savedToolBarState();
    state[46] = char(0x7f);
    QVERIFY(!SettingsFile::isWindowState(state, "File"));
    SettingsFile::Values values = SettingsFile::defaults();
    values.state = state;
    QVERIFY(SettingsFile::write(values, "1.0.0"));
    MainWindow window;
    // The toolbar is visible by default, so it must show after a start that ignored the remembered
    // state.
    QVERIFY(window.findChild<QToolBar *>()->isVisible());
}

// Random changes to the saved state: each is refused by the check, or is one that restoreState
// takes without harm (how long it takes, bench_hostileinput tells).
void TestSettingsFile::mutatedToolBarStatesAreRefusedOrHarmless()
{
    const QByteArray original = savedToolBarState();
    MainWindow window;
    // A fixed seed gives the same 200 states in each run, so a failure can be repeated.
    QRandomGenerator random(20261222);
    int accepted = 0;
    for (int i = 0; i < 200; ++i) {
        QByteArray state = original;
        // bounded(4) gives 0 to 3, so one to four bytes are overwritten. A byte may be hit twice
        // or receive the value it already had.
        const int changes = 1 + int(random.bounded(4));
        for (int c = 0; c < changes; ++c)
            state[int(random.bounded(state.size()))] = char(random.bounded(256));
        // About one state in eight is also cut short. The bound excludes the full length, so such
        // a state loses at least one byte and may become empty.
        if (random.bounded(8) == 0)
            state.truncate(int(random.bounded(state.size())));
        if (!SettingsFile::isWindowState(state, "File"))
            continue;
        ++accepted;
        // The result is not looked at, since restoreState may still refuse a state that passed the
        // check. What counts is that the window and its toolbar survive the attempt.
        window.restoreState(state, 0);
        QVERIFY(window.findChild<QToolBar *>());
    }
    qInfo("%d of 200 mutated states passed the check", accepted);
}

void TestSettingsFile::placementKeepsTheTitleBarOnScreen_data()
{
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QVector<QRect>>("screens");
    QTest::addColumn<QRect>("placed");

    const int intMax = std::numeric_limits<int>::max();
    const int intMin = std::numeric_limits<int>::min();
    const QVector<QRect> one{QRect(0, 0, 1920, 1040)};
    const QVector<QRect> two{QRect(-1280, 0, 1280, 984), QRect(0, 0, 1920, 1040)};
    const QVector<QRect> small{QRect(0, 0, 800, 600)};
    QTest::newRow("a window on screen stays where it is")
        << QPoint(100, 50) << QSize(1300, 700) << one << QRect(100, 50, 1300, 700);
    // The window is moved just far enough to lie on the screen: 1920 - 1300 = 620.
    QTest::newRow("a window on a monitor since unplugged comes back to the right edge")
        << QPoint(3000, 0) << QSize(1300, 700) << one << QRect(620, 0, 1300, 700);
    QTest::newRow("a window far up and left comes to the corner")
        << QPoint(-32767, -32767) << QSize(1300, 700) << one << QRect(0, 0, 1300, 700);
    QTest::newRow("an absurd size is cut to the screen")
        << QPoint(0, 0) << QSize(1000000000, 1000000000) << one << QRect(0, 0, 1920, 1040);
    QTest::newRow("a title bar above the screen comes down")
        << QPoint(200, -20) << QSize(1300, 700) << one << QRect(200, 0, 1300, 700);
    // At y = 1030 the title bar would have only 10 of its pixels above the lower edge at 1040. The
    // window is raised until it fits as a whole: 1040 - 700 = 340.
    QTest::newRow("a title bar below the screen comes up")
        << QPoint(200, 1030) << QSize(1300, 700) << one << QRect(200, 340, 1300, 700);
    // From x = 1800 there are 120 pixels of the title bar left on the screen, enough to take hold
    // of it, so the position is kept.
    QTest::newRow("a window partly off the edge with its title bar showing stays")
        << QPoint(1800, 100) << QSize(1300, 700) << one << QRect(1800, 100, 1300, 700);
    QTest::newRow("a window on the second screen stays there")
        << QPoint(-1200, 100) << QSize(1000, 700) << two << QRect(-1200, 100, 1000, 700);
    // The left screen is only 984 high, so a window at y = 1000 lies below it, though not below
    // the right one. It goes onto the left screen at 984 - 700 = 284.
    QTest::newRow("a window below the smaller screen goes onto it")
        << QPoint(-1200, 1000) << QSize(1000, 700) << two << QRect(-1200, 284, 1000, 700);
    QTest::newRow("a size is cut to the screen the window goes onto")
        << QPoint(-1280, 0) << QSize(1920, 1040) << two << QRect(-1280, 0, 1280, 984);
    QTest::newRow("a window cut to the screen's width with its title bar showing stays")
        << QPoint(1800, 100) << QSize(3000, 700) << one << QRect(1800, 100, 1920, 700);
    // The size is cut first and the position judged afterwards. At its full width of 3000 the
    // window would reach 100 pixels onto the screen, but cut to 1920 it ends at -980, so it is
    // moved to 0.
    QTest::newRow("a window whose cut takes its title bar off the screen comes onto it")
        << QPoint(-2900, 100) << QSize(3000, 700) << one << QRect(0, 100, 1920, 700);
    QTest::newRow("a wide window left of a small screen is cut and moved onto it")
        << QPoint(-3000, 100) << QSize(5000, 500) << small << QRect(0, 100, 800, 500);
    // Adding the width of 1300 to this position exceeds the int range. An edge computed in int
    // would overflow, and the window would not be recognised as lying off the screen to the right
    // and below.
    QTest::newRow("a position near the largest int comes onto the screen")
        << QPoint(intMax - 100, intMax - 100) << QSize(1300, 700) << one
        << QRect(620, 340, 1300, 700);
    QTest::newRow("a position and size near the largest int")
        << QPoint(2147483000, 2147483000) << QSize(intMax, intMax) << one
        << QRect(0, 0, 1920, 1040);
    QTest::newRow("a position at the smallest int comes to the corner")
        << QPoint(intMin, intMin) << QSize(1300, 700) << one << QRect(0, 0, 1300, 700);
    // A negative size becomes 0 by 0 at the unchanged position, and the window's own minimum size
    // then decides how large it appears.
    QTest::newRow("a negative size leaves the minimum to the window")
        << QPoint(100, 50) << QSize(intMin, -5) << one << QRect(100, 50, 0, 0);
}

void TestSettingsFile::placementKeepsTheTitleBarOnScreen()
{
    QFETCH(QPoint, pos);
    QFETCH(QSize, size);
    QFETCH(QVector<QRect>, screens);
    QFETCH(QRect, placed);
    QCOMPARE(SettingsFile::placedOnScreens(pos, size, QSize(800, 500), screens), placed);
}

// The window at its place outside the screen: built from the file, its frame's corner lies on
// the screen once it leaves the maximized state.
void TestSettingsFile::windowOffEveryScreenComesBack_data()
{
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<QSize>("size");
    QTest::newRow("a monitor since unplugged") << QPoint(3000, 0) << QSize(1300, 700);
    QTest::newRow("far up and left") << QPoint(-32767, -32767) << QSize(1300, 700);
    QTest::newRow("an absurd size") << QPoint(0, 0) << QSize(1000000000, 1000000000);
}

void TestSettingsFile::windowOffEveryScreenComesBack()
{
    QFETCH(QPoint, pos);
    QFETCH(QSize, size);
    QVERIFY(QDir().mkpath(SettingsFile::folderPath()));
    SettingsFile::Values values = SettingsFile::defaults();
    values.pos = pos;
    values.size = size;
    QVERIFY(SettingsFile::write(values, "1.0.0"));

    MainWindow window;
    window.showNormal();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Checks the corner of the frame and not of the contents, because the title bar belongs to the
    // frame. The check is repeated, as the window system may move the window a little later.
    QTRY_VERIFY2(screen.contains(window.frameGeometry().topLeft()),
                 qPrintable(QString("%1,%2").arg(window.x()).arg(window.y())));
    // The minimum size takes precedence over the screen, so on a small test screen the window may
    // be wider or higher than the screen.
    QVERIFY(window.width() <= qMax(screen.width(), window.minimumWidth()));
    QVERIFY(window.height() <= qMax(screen.height(), window.minimumHeight()));
}

// Ten starts and quits in a row leave the window where it was. The test platform gives every
// window a frame, as a window manager does; the remembered position is the frame's, and it is
// applied before the window is shown, so the window system places the frame there.
void TestSettingsFile::savedPositionDoesNotDrift()
{
    QVERIFY(QDir().mkpath(SettingsFile::folderPath()));
    SettingsFile::Values values = SettingsFile::defaults();
    values.pos = QPoint(100, 50);
    // Raises the height from 560 to 600 and leaves the width at 1260.
    values.size = QSize(1260, 560).expandedTo(QSize(1250, 600));
    QVERIFY(SettingsFile::write(values, "1.0.0"));

    QPoint first;
    for (int cycle = 0; cycle < 10; ++cycle) {
        // A new window in each cycle reads the file that the one before it wrote on closing, so an
        // error in the position adds up from cycle to cycle.
        MainWindow window;
        window.showNormal();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(!window.isMaximized());
        // Without a frame the outer and the inner position are the same, and mixing them up could
        // not be noticed. With one, saving the inner and applying the outer position would shift
        // the window by the frame's width at each start.
        QVERIFY2(window.frameGeometry() != window.geometry(), "the window has no frame");
        MessageBoxAnswerer yes(QMessageBox::Yes);
        QVERIFY(window.close());
        const QPoint saved = SettingsFile::read().pos;
        if (cycle == 0)
            first = saved;
        QCOMPARE(saved, first);
    }
    // Equal positions in each cycle are not enough, since the first start could already have
    // shifted the window. The result must be the position written before the loop.
    QCOMPARE(first, QPoint(100, 50));
}

void TestSettingsFile::confirmedQuitWritesWhatTheNextStartReads()
{
    {
        MainWindow window;
        QVERIFY(QDir(SettingsFile::folderPath()).exists());
        // The first start has no file, so both fields are empty before the new texts are typed.
        QCOMPARE(editFileSettings(&window, "Edited Co", "Ed"), (QStringList{"", ""}));
        window.showNormal();
        window.resize(1300, 700);
        MessageBoxAnswerer yes(QMessageBox::Yes);
        QVERIFY(window.close());
        // The window asks exactly once before it closes; a second question would raise the count.
        QCOMPARE(yes.count(), 1);
    }

    const SettingsFile::Values values = SettingsFile::read();
    QCOMPARE(values.company, QString("Edited Co"));
    QCOMPARE(values.author, QString("Ed"));
    QCOMPARE(values.size, QSize(1300, 700));
    QVERIFY(!values.maxWin);
    QVERIFY(!values.state.isEmpty());
    QSettings file(SettingsFile::filePath(), QSettings::IniFormat);
    QCOMPARE(file.value("Setting/latestVersion").toString(), QString("1.0.0"));

    // A second window in the same process stands for the next start. It must get the texts from
    // the file, as the first window is already destroyed.
    MainWindow nextStart;
    QCOMPARE(editFileSettings(&nextStart), (QStringList{"Edited Co", "Ed"}));
}

void TestSettingsFile::noToTheQuitQuestionWritesNothing_data()
{
    QTest::addColumn<QByteArray>("earlierFile");
    QTest::newRow("the first run leaves no file") << QByteArray();
    QTest::newRow("an earlier file stays as it was")
        << QByteArray("[Setting]\ncompany=Earlier\nauthor=Someone\n");
}

void TestSettingsFile::noToTheQuitQuestionWritesNothing()
{
    QFETCH(QByteArray, earlierFile);
    // In the row without an earlier file nothing is prepared, so the window creates the folder
    // itself and a file there could only come from a write on closing.
    if (!earlierFile.isEmpty()) {
        QVERIFY(QDir().mkpath(SettingsFile::folderPath()));
        QVERIFY(writeFileBytes(SettingsFile::filePath(), earlierFile));
    }

    MainWindow window;
    editFileSettings(&window, "Changed");
    MessageBoxAnswerer no(QMessageBox::No);
    // close() returns false when the window refuses the close event, which is what the answer No
    // must lead to. The changed company stays in the open window and does not reach the file.
    QVERIFY(!window.close());
    QCOMPARE(no.count(), 1);
    QVERIFY(window.isVisible());
    QCOMPARE(QFile::exists(SettingsFile::filePath()), !earlierFile.isEmpty());
    // A byte comparison also catches a rewrite that keeps the values but changes the layout of the
    // file.
    QCOMPARE(readFileBytes(SettingsFile::filePath()), earlierFile);
}

// Starts the tests under an application object, which the windows and the screen queries need. The
// moc output has to follow in this file, as the class is not declared in a header.
QTEST_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
