#include <cmath>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

#include "AppTestSupport.h"
#include "InputWidget.h"
#include "MainWindow.h"
#include "ParameterFile.h"
#include "TunnelModel.h"

namespace {

const QString textKeys[] = {"title", "author", "description", "company"};

// Every value the data file carries, the numbers in a form that tells any two doubles apart.
QMap<QString, QString> fileValues(const TunnelModel &model)
{
    QMap<QString, QString> values{{"title", model.title},
                                  {"author", model.author},
                                  {"description", model.description},
                                  {"company", model.company}};
    for (const QString &name : model.parameterNames())
        values.insert(name, QString::number(model.parameterValue(name), 'g', 17));
    return values;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<cannot open>");
    return file.readAll();
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The serializer puts the two attributes in whatever order its hash gives; the fixture has
// "name" first, so entries are brought into that order before comparing.
QByteArray nameFirst(const QByteArray &text)
{
    static const QRegularExpression reversed(
        QStringLiteral("^( *<parameter) value=\"([^\"]*)\" name=\"([^\"]*)\"/>$"),
        QRegularExpression::MultilineOption);
    return QString::fromUtf8(text).replace(reversed, "\\1 name=\"\\3\" value=\"\\2\"/>").toUtf8();
}

// Counts the debug messages that report a value that is not a number.
int corruptMessages = 0;
QtMessageHandler previousHandler = nullptr;
void countCorruptMessages(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtDebugMsg && text == QLatin1String("Input file has been corrupted!"))
        ++corruptMessages;
    previousHandler(type, context, text);
}

#ifdef Q_OS_UNIX
// Lets at most the given number of bytes into any file while it lives, so a save fails halfway
// whoever runs the test (root may write into any folder).
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &previous);
        previousSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = previous;
        limit.rlim_cur = bytes;
        active = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousSignal);
    }
    bool active = false;

private:
    rlimit previous{};
    void (*previousSignal)(int) = nullptr;
};
#endif

// Answers the program's file dialogs while it lives: chooses the given path, or cancels when
// the path is empty, and remembers each dialog's caption and filters.
class FileDialogAnswerer
{
public:
    explicit FileDialogAnswerer(const QString &path) : path(path)
    {
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, &timer, [this] { answer(); });
        timer.start();
    }

    QStringList captions;
    QStringList filters;
    QStringList directories;

private:
    void answer()
    {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        captions << dialog->windowTitle();
        filters << dialog->nameFilters();
        directories << dialog->directory().absolutePath();
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        // The overwrite question is the dialog's own business, not the program's.
        dialog->setOption(QFileDialog::DontConfirmOverwrite);
        dialog->selectFile(path);
        // Through the base, where accept() is public; the dialog's own override still runs.
        static_cast<QDialog *>(dialog)->accept();
    }

    QString path;
    QTimer timer;
};

QAction *action(QMainWindow *window, const QString &text)
{
    for (QAction *candidate : window->findChildren<QAction *>())
        if (candidate->text() == text)
            return candidate;
    return nullptr;
}

QComboBox *unitCombo(QWidget *panel)
{
    for (QComboBox *box : panel->findChildren<QComboBox *>())
        if (box->count() == 2)
            return box;
    return nullptr;
}

} // namespace

class TestParameterFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void defaultsAreWrittenAsTheHandWrittenFile();
    void writtenTextIsUtf8WithoutDeclaration();
    void savedModelComesBack_data();
    void savedModelComesBack();
    void readingRules_data();
    void readingRules();
    void unreadableFileStoresNothing_data();
    void unreadableFileStoresNothing();
    void fileSizeLimit_data();
    void fileSizeLimit();
    void failedSaveReportsAndKeepsTheEarlierFile_data();
    void failedSaveReportsAndKeepsTheEarlierFile();
#ifdef Q_OS_UNIX
    void interruptedSaveKeepsTheEarlierFile();
#endif

    void windowSavesTheModel();
    void windowOpensAFileWithoutConverting_data();
    void windowOpensAFileWithoutConverting();
    void windowKeepsTheTypedFieldsAfterACancelledOpen();
    void windowReportsAFileItCannotRead_data();
    void windowReportsAFileItCannotRead();
#ifdef Q_OS_UNIX
    void windowReportsAFailedSave();
#endif

private:
    QTemporaryDir folder;
};

void TestParameterFile::initTestCase()
{
    QVERIFY(folder.isValid());
    // The windows below read and may write the settings file: keep the user's own out of reach,
    // and start each run without one.
    QStandardPaths::setTestModeEnabled(true);
    QDir settings(QStandardPaths::writableLocation(QStandardPaths::DataLocation));
    QVERIFY(!settings.exists() || settings.removeRecursively());
    previousHandler = qInstallMessageHandler(countCorruptMessages);
}

void TestParameterFile::cleanupTestCase()
{
    qInstallMessageHandler(previousHandler);
}

void TestParameterFile::init()
{
    corruptMessages = 0;
}

void TestParameterFile::defaultsAreWrittenAsTheHandWrittenFile()
{
    TunnelModel model;
    const QString path = folder.filePath("defaults.qnl");
    QString error;
    QVERIFY2(ParameterFile::write(model, path, &error), qPrintable(error));
    QCOMPARE(QString::fromUtf8(nameFirst(fileBytes(path))),
             QString::fromUtf8(fileBytes(SRCDIR "data/defaults.qnl")));
}

void TestParameterFile::writtenTextIsUtf8WithoutDeclaration()
{
    TunnelModel model;
    model.company = QStringLiteral("Tünnel Ø 4,5 m");
    const QString path = folder.filePath("utf8.qnl");
    QVERIFY(ParameterFile::write(model, path));
    const QByteArray bytes = fileBytes(path);
    QVERIFY(bytes.startsWith("<ParamList>\n"));
    QVERIFY(bytes.endsWith("</ParamList>\n"));
    QVERIFY(bytes.contains("value=\"T\xc3\xbcnnel \xc3\x98 4,5 m\""));
}

void TestParameterFile::savedModelComesBack_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QVariantMap>("parameters");

    QTest::newRow("defaults come back with the steel modulus rounded to six digits")
        << QStringList{"Simplified Tunnel Seismic Analysis", "", "", ""} << QVariantMap{};
    QTest::newRow("a multi-line description keeps its line feeds, returns and tabs")
        << QStringList{"Line 2", "A. Author", "first line\nsecond\r\nthird\tcolumn\n", "ACME"}
        << QVariantMap{};
    QTest::newRow("quotes, angle brackets and ampersands survive")
        << QStringList{"\"quoted\" & 'single'", "<b>not bold</b>", "a < b && c > d ]]> e",
                       "Smith & Sons \"Tunnels\""}
        << QVariantMap{};
    QTest::newRow("non-ASCII text survives")
        << QStringList{"Tünnel Ø 4,5 m", "Jürgen Øster", "Ωμέγα — 隧道", "Société ☃"}
        << QVariantMap{};
    QTest::newRow("control characters come back, as far as XML can hold them")
        << QStringList{QString("a") + QChar(1) + "b" + QChar(0x1f), QString("n") + QChar(0) + "ul",
                       QString("x") + QChar(0xfffe) + QChar(0xffff) + "y", QString(QChar(0x7f))}
        << QVariantMap{};
    QTest::newRow("leading and trailing spaces are kept")
        << QStringList{"  padded  ", " ", "\n", "\t"} << QVariantMap{};
    QTest::newRow("SI with a single method and long numbers cut to six digits")
        << QStringList{"t", "a", "d", "c"}
        << QVariantMap{{"unit", 1},
                       {"methodType", 2},
                       {"D", 4.572000123},
                       {"E_l", 3.14159265e10},
                       {"eps_allow", 0.00012345678},
                       {"w_s", 1234567.89}};
    QTest::newRow("tiny, negative and huge values keep their exponent form")
        << QStringList{"", "", "", ""}
        << QVariantMap{{"t", 1.5e-7}, {"nu_l", -0.25}, {"C_p", 9.87654321e300}, {"a_pg", 0.0}};
    QTest::newRow("infinite and not-a-number values come back as they were")
        << QStringList{"", "", "", ""}
        << QVariantMap{{"D", qInf()}, {"t", -qInf()}, {"E_s", qQNaN()}};
}

void TestParameterFile::savedModelComesBack()
{
    QFETCH(QStringList, texts);
    QFETCH(QVariantMap, parameters);

    TunnelModel saved;
    saved.title = texts.at(0);
    saved.author = texts.at(1);
    saved.description = texts.at(2);
    saved.company = texts.at(3);
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it)
        saved.setParameterValue(it.key(), it.value().toDouble());

    const QString path = folder.filePath("roundtrip.qnl");
    QString error;
    QVERIFY2(ParameterFile::write(saved, path, &error), qPrintable(error));

    // Every value of the reading model differs from the saved one beforehand, so a value that
    // is not read shows.
    TunnelModel loaded;
    loaded.title = loaded.author = loaded.description = loaded.company = "before";
    for (const QString &name : loaded.parameterNames())
        loaded.setParameterValue(name, 12345.0);
    QVERIFY2(ParameterFile::read(&loaded, path, &error), qPrintable(error));
    QCOMPARE(corruptMessages, 0);

    // NUL and the two non-characters cannot stand in an XML file and are left out.
    const auto xmlText = [](QString text) {
        return text.remove(QChar(0)).remove(QChar(0xfffe)).remove(QChar(0xffff));
    };
    QCOMPARE(loaded.title, xmlText(saved.title));
    QCOMPARE(loaded.author, xmlText(saved.author));
    QCOMPARE(loaded.description, xmlText(saved.description));
    QCOMPARE(loaded.company, xmlText(saved.company));
    for (const QString &name : saved.parameterNames()) {
        const double expected = QString::number(saved.parameterValue(name), 'g', 6).toDouble();
        const double actual = loaded.parameterValue(name);
        if (std::isnan(expected))
            QVERIFY2(std::isnan(actual), qPrintable(name));
        else
            QVERIFY2(
                actual == expected,
                qPrintable(QString("%1: %2 instead of %3").arg(name).arg(actual).arg(expected)));
    }
    if (parameters.isEmpty())
        QCOMPARE(loaded.E_steel, 4.17709e+09);
}

void TestParameterFile::readingRules_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QVariantMap>("changed");
    QTest::addColumn<int>("corruptEntries");

    QTest::newRow("a foreign element before the first entry is skipped, one after it is read")
        << "foreign_elements.qnl" << QVariantMap{{"D", "20"}, {"w_s", "7"}, {"nu_s", "0.3"}} << 0;
    QTest::newRow("a comment between entries stops the reading")
        << "comment_between_entries.qnl" << QVariantMap{{"D", "20"}} << 0;
    QTest::newRow("character data between entries stops the reading")
        << "text_between_entries.qnl" << QVariantMap{{"D", "20"}} << 0;
    QTest::newRow("a comment as the root's first child reads nothing")
        << "comment_first.qnl" << QVariantMap{} << 0;
    QTest::newRow("Title in other case is no text key and is reported as not a number")
        << "title_other_case.qnl" << QVariantMap{} << 1;
    QTest::newRow("D that is not a number becomes 0 and reading goes on")
        << "value_not_a_number.qnl" << QVariantMap{{"D", "0"}, {"t", "2.5"}} << 1;
    QTest::newRow("a missing value gives a text the word value and a number 0")
        << "missing_value.qnl" << QVariantMap{{"title", "value"}, {"D", "0"}} << 1;
    QTest::newRow("an entry without name is ignored")
        << "missing_name.qnl" << QVariantMap{{"t", "2.5"}} << 1;
    QTest::newRow("of two D entries the later wins")
        << "two_d_entries.qnl" << QVariantMap{{"D", "30"}} << 0;
    QTest::newRow("attributes are taken by name whatever their order")
        << "attributes_reversed.qnl" << QVariantMap{{"company", "Tunnel B"}, {"unit", "1"}} << 0;
    QTest::newRow("Windows line ends are read and a text keeps its return")
        << "windows_line_ends.qnl" << QVariantMap{{"D", "20"}, {"author", "line one\r\nline two"}}
        << 0;
    QTest::newRow("the selectors take any number, truncated toward zero")
        << "selectors_out_of_range.qnl" << QVariantMap{{"unit", "7"}, {"methodType", "-2"}} << 0;
    QTest::newRow("an overflowing exponent reads as 0 while nan and inf are numbers")
        << "overflowing_exponent.qnl" << QVariantMap{{"D", "0"}, {"t", "nan"}, {"C_s", "-inf"}}
        << 1;
}

void TestParameterFile::readingRules()
{
    QFETCH(QString, fixture);
    QFETCH(QVariantMap, changed);
    QFETCH(int, corruptEntries);

    TunnelModel model;
    QMap<QString, QString> expected = fileValues(model);
    for (auto it = changed.cbegin(); it != changed.cend(); ++it) {
        const bool isText =
            std::find(std::begin(textKeys), std::end(textKeys), it.key()) != std::end(textKeys);
        expected[it.key()] = isText ? it.value().toString()
                                    : QString::number(it.value().toString().toDouble(), 'g', 17);
    }

    QString error;
    QVERIFY2(ParameterFile::read(&model, SRCDIR "data/" + fixture, &error), qPrintable(error));
    QCOMPARE(fileValues(model), expected);
    QCOMPARE(corruptMessages, corruptEntries);
}

void TestParameterFile::unreadableFileStoresNothing_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("reason");

    QTest::newRow("a truncated file loads no half of itself")
        << SRCDIR "data/truncated.qnl"
        << "unexpected end of file at line 3, column 33.";
    QTest::newRow("a mismatched end tag is reported with its place")
        << SRCDIR "data/tag_mismatch.qnl"
        << "tag mismatch at line 3, column 12.";
    QTest::newRow("an empty file is no data file") << SRCDIR "data/empty.qnl"
                                                   << "unexpected end of file at line 1, column 1.";
    QTest::newRow("a document type declaration is refused") << SRCDIR "data/doctype.qnl"
                                                            << "document type declaration.";
    QTest::newRow("a missing file is reported") << "/nonexistent/folder/missing.qnl"
                                                << "No such file or directory.";
    QTest::newRow("a folder is no file") << SRCDIR "data"
                                         << "the path names a folder.";
}

void TestParameterFile::unreadableFileStoresNothing()
{
    QFETCH(QString, path);
    QFETCH(QString, reason);

    TunnelModel model;
    model.title = "kept";
    const QMap<QString, QString> before = fileValues(model);
    QString error;
    QVERIFY(!ParameterFile::read(&model, path, &error));
    QCOMPARE(fileValues(model), before);
    QVERIFY2(error.contains(QDir::toNativeSeparators(path)), qPrintable(error));
    QVERIFY2(error.endsWith(reason), qPrintable(error));
}

void TestParameterFile::fileSizeLimit_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("read");

    QTest::newRow("a file of exactly the largest size is read")
        << ParameterFile::maximumFileSize << true;
    QTest::newRow("a file one byte larger is refused before parsing")
        << ParameterFile::maximumFileSize + 1 << false;
}

// A well-formed file padded with a comment after its one entry, so only its size decides.
void TestParameterFile::fileSizeLimit()
{
    QFETCH(qint64, size);
    QFETCH(bool, read);

    const QByteArray head = "<ParamList>\n <parameter name=\"D\" value=\"20\"/>\n <!--";
    const QByteArray tail = "-->\n</ParamList>\n";
    const QByteArray bytes = head + QByteArray(int(size) - head.size() - tail.size(), ' ') + tail;
    QCOMPARE(bytes.size(), size);
    const QString path = folder.filePath("large.qnl");
    QVERIFY(writeBytes(path, bytes));

    TunnelModel model;
    QString error;
    QCOMPARE(ParameterFile::read(&model, path, &error), read);
    QCOMPARE(model.D, read ? 20.0 : 15.0);
    if (!read)
        QVERIFY2(error.endsWith("the file is too large for a data file."), qPrintable(error));
}

void TestParameterFile::failedSaveReportsAndKeepsTheEarlierFile_data()
{
    QTest::addColumn<QString>("path");

    QTest::newRow("a folder that does not exist") << "/nonexistent/folder/out.qnl";
    QTest::newRow("a folder whose name is taken by a file") << "FILE/out.qnl";
    QTest::newRow("a path that names a folder") << "FOLDER";
}

void TestParameterFile::failedSaveReportsAndKeepsTheEarlierFile()
{
    QFETCH(QString, path);
    const QString blocker = folder.filePath("blocker");
    QVERIFY(writeBytes(blocker, "earlier content"));
    QVERIFY(QDir().mkpath(folder.filePath("folder")));
    path.replace("FILE", blocker).replace("FOLDER", folder.filePath("folder"));

    QString error;
    QTest::ignoreMessage(QtDebugMsg, "Already opened or there is another issue");
    QVERIFY(!ParameterFile::write(TunnelModel(), path, &error));
    QVERIFY2(error.startsWith("Cannot write file " + QDir::toNativeSeparators(path) + ":\n"),
             qPrintable(error));
    QVERIFY(error.size() > path.size() + 22);
    QCOMPARE(fileBytes(blocker), QByteArray("earlier content"));
    QVERIFY(QFileInfo(folder.filePath("folder")).isDir());
}

#ifdef Q_OS_UNIX
// A file size limit makes the write fail halfway, even for root, for whom no folder is
// read-only: the earlier file must come through untouched.
void TestParameterFile::interruptedSaveKeepsTheEarlierFile()
{
    QTemporaryDir saveFolder;
    const QString path = saveFolder.filePath("earlier.qnl");
    QVERIFY(writeBytes(path, "earlier content"));

    QString error;
    bool written = true;
    {
        FileSizeLimit limit(100);
        QVERIFY(limit.active);
        QTest::ignoreMessage(QtDebugMsg, "Already opened or there is another issue");
        written = ParameterFile::write(TunnelModel(), path, &error);
    }

    QVERIFY(!written);
    QVERIFY2(error.startsWith("Cannot write file " + QDir::toNativeSeparators(path)),
             qPrintable(error));
    QCOMPARE(fileBytes(path), QByteArray("earlier content"));
    QCOMPARE(QDir(saveFolder.path()).entryList(QDir::Files), QStringList{"earlier.qnl"});
}
#endif

void TestParameterFile::windowSavesTheModel()
{
    MainWindow window;
    const QString path = folder.filePath("from the window.qnl");
    FileDialogAnswerer dialogs(path);
    MessageBoxAnswerer boxes(QMessageBox::Ok);
    action(&window, "&Save")->trigger();

    QCOMPARE(dialogs.captions, QStringList{"Save File"});
    QCOMPARE(dialogs.filters, QStringList{"Quarnel Data Files (*.qnl)"});
    QCOMPARE(dialogs.directories, QStringList{QCoreApplication::applicationDirPath()});
    QCOMPARE(boxes.count(), 0);
    // A window without settings file holds the defaults and empty company and author.
    QCOMPARE(QString::fromUtf8(nameFirst(fileBytes(path))),
             QString::fromUtf8(fileBytes(SRCDIR "data/defaults.qnl")));
}

void TestParameterFile::windowOpensAFileWithoutConverting_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("diameter");
    QTest::addColumn<QString>("diameterLabel");
    QTest::addColumn<int>("calculations");

    QTest::newRow("an SI file switches the selector and recalculates once")
        << "si_units.qnl" << 1 << "4.5"
        << "Tunnel Diameter (m)" << 1;
    QTest::newRow("a file in the unit system shown is calculated too")
        << "two_d_entries.qnl" << 0 << "30"
        << "Tunnel Diameter (ft)" << 1;
}

void TestParameterFile::windowOpensAFileWithoutConverting()
{
    QFETCH(QString, fixture);
    QFETCH(int, unit);
    QFETCH(QString, diameter);
    QFETCH(QString, diameterLabel);
    QFETCH(int, calculations);

    MainWindow window;
    auto *input = window.findChild<InputWidget *>();
    QVERIFY(input);
    QCOMPARE(unitCombo(input)->currentIndex(), 0);

    WaitDialogWatcher waitDialogs;
    FileDialogAnswerer dialogs(SRCDIR "data/" + fixture);
    MessageBoxAnswerer boxes(QMessageBox::Ok);
    action(&window, "&Open")->trigger();

    QCOMPARE(dialogs.captions, QStringList{"Open File"});
    QCOMPARE(dialogs.filters, QStringList{"Quarnel Data Files (*.qnl)"});
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(unitCombo(input)->currentIndex(), unit);
    QCOMPARE(rowField(input, "Tunnel Diameter")->text(), diameter);
    QCOMPARE(rowLabel(input, "Tunnel Diameter")->text(), diameterLabel);
    QCOMPARE(waitDialogs.shown, calculations);
}

void TestParameterFile::windowKeepsTheTypedFieldsAfterACancelledOpen()
{
    MainWindow window;
    auto *input = window.findChild<InputWidget *>();
    rowField(input, "Tunnel Diameter")->setText("99");

    FileDialogAnswerer dialogs(QString{});
    MessageBoxAnswerer boxes(QMessageBox::Ok);
    action(&window, "&Open")->trigger();

    QCOMPARE(dialogs.captions.size(), 1);
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(rowField(input, "Tunnel Diameter")->text(), QString("99"));
}

void TestParameterFile::windowReportsAFileItCannotRead_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("reason");

    QTest::newRow("a truncated file") << "truncated.qnl"
                                      << "at line 3, column 33.";
    QTest::newRow("a mismatched end tag") << "tag_mismatch.qnl"
                                          << "at line 3, column 12.";
    QTest::newRow("an empty file") << "empty.qnl"
                                   << "at line 1, column 1.";
}

void TestParameterFile::windowReportsAFileItCannotRead()
{
    QFETCH(QString, fixture);
    QFETCH(QString, reason);

    MainWindow window;
    auto *input = window.findChild<InputWidget *>();
    rowField(input, "Tunnel Diameter")->setText("99");

    const QString path = SRCDIR "data/" + fixture;
    FileDialogAnswerer dialogs(path);
    MessageBoxAnswerer boxes(QMessageBox::Ok);
    action(&window, "&Open")->trigger();

    QCOMPARE(boxes.titles, QStringList{"Warning"});
    QVERIFY2(boxes.texts.value(0).contains(QDir::toNativeSeparators(path)),
             qPrintable(boxes.texts.value(0)));
    QVERIFY2(boxes.texts.value(0).endsWith(reason), qPrintable(boxes.texts.value(0)));
    // Nothing of the file was stored (it starts with D = 20), and the fields keep what was typed.
    QCOMPARE(rowField(input, "Tunnel Diameter")->text(), QString("99"));
}

#ifdef Q_OS_UNIX
void TestParameterFile::windowReportsAFailedSave()
{
    QTemporaryDir saveFolder;
    const QString path = saveFolder.filePath("earlier.qnl");
    QVERIFY(writeBytes(path, "earlier content"));

    MainWindow window;
    FileDialogAnswerer dialogs(path);
    MessageBoxAnswerer boxes(QMessageBox::Ok);
    {
        FileSizeLimit limit(100);
        QVERIFY(limit.active);
        action(&window, "&Save")->trigger();
    }

    QCOMPARE(boxes.titles, QStringList{"Warning"});
    QVERIFY2(boxes.texts.value(0).startsWith("Cannot write file " + QDir::toNativeSeparators(path) +
                                             ":\n"),
             qPrintable(boxes.texts.value(0)));
    QCOMPARE(fileBytes(path), QByteArray("earlier content"));
    QCOMPARE(QDir(saveFolder.path()).entryList(QDir::Files), QStringList{"earlier.qnl"});
}
#endif

QTEST_MAIN(TestParameterFile)
#include "tst_parameterfile.moc"
