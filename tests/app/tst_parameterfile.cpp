/*
 * Checks that a TunnelModel saved by ParameterFile comes back bit for bit, that a refused file
 * changes nothing in the model, and that a failed save leaves the earlier file as it was. The
 * first tests call write and read directly and compare models through fileValues; the later ones
 * drive the same work through the menu actions of MainWindow. Modal dialogs block the code that
 * opens them, so the answerer objects must exist before an action is triggered. The tests share
 * one temporary folder and a global message counter, which init resets.
 */
#include <cmath>
#include <cstring>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QTest>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#endif

#include "AppTestSupport.h"
#include "FileBytes.h"
#include "InputWidget.h"
#include "MainWindow.h"
#include "ParameterFile.h"
#include "TunnelModel.h"

namespace {

// The keys whose values are text. readingRules treats a key found here as text and any other as a
// number.
const QString textKeys[] = {"title", "author", "description", "company"};

// Every value the data file carries, the numbers in a form that tells any two doubles apart.
QMap<QString, QString> fileValues(const TunnelModel &model)
{
    // One flat map lets a single comparison cover all the values. Seventeen significant digits
    // tell neighbouring doubles apart, where six would make 4177086757.6742 and 4177090000 look
    // alike.
    QMap<QString, QString> values{{"title", model.title},
                                  {"author", model.author},
                                  {"description", model.description},
                                  {"company", model.company}};
    for (const QString &name : model.parameterNames())
        values.insert(name, QString::number(model.parameterValue(name), 'g', 17));
    return values;
}

// A file that cannot be opened gives a marker text, so it is not mistaken for an empty file.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<cannot open>");
    return file.readAll();
}

// The serializer puts the two attributes in whatever order its hash gives; the fixture has
// "name" first, so entries are brought into that order before comparing.
QByteArray nameFirst(const QByteArray &text)
{
    // With the multi-line option ^ and $ match at each line, so one replace handles the whole
    // file. Lines that already have the name first do not match and stay as they are.
    static const QRegularExpression reversed(
        QStringLiteral("^( *<parameter) value=\"([^\"]*)\" name=\"([^\"]*)\"/>$"),
        QRegularExpression::MultilineOption);
    // An entry with value="15" name="D" comes out with name="D" value="15"; the indentation is
    // part of the first group and is kept.
    return QString::fromUtf8(text).replace(reversed, "\\1 name=\"\\3\" value=\"\\2\"/>").toUtf8();
}

// Counts the debug messages that report a value that is not a number.
int corruptMessages = 0;
// The handler in place before initTestCase. It still gets each message, and cleanupTestCase puts
// it back.
QtMessageHandler previousHandler = nullptr;
void countCorruptMessages(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtDebugMsg && text == QLatin1String("Input file has been corrupted!"))
        ++corruptMessages;
    // Passing the message on keeps Qt Test's own handling alive; without it QTest::ignoreMessage
    // would not see the messages it waits for.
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
        // Going over the limit raises SIGXFSZ, which ends the process by default. Once it is
        // ignored, the write call fails with an error instead, which is the failure the tests
        // want.
        previousSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = previous;
        // Only the soft limit is lowered. The hard one stays, so the destructor may raise the soft
        // limit again without special rights.
        limit.rlim_cur = bytes;
        // Tests check active, since a limit that was not set would let the save succeed and prove
        // nothing.
        active = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        // The limit goes first and the signal handling second, so no write can meet the limit with
        // the default action back in place.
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
    // The timer starts at once, and its ticks are delivered by the event loop that runs while the
    // dialog is open. The object has to be made before the dialog and must outlive it.
    explicit FileDialogAnswerer(const QString &path) : path(path)
    {
        timer.setInterval(5);
        // The timer is also the context object, so the connection ends with it and the captured
        // this is not used after that.
        QObject::connect(&timer, &QTimer::timeout, &timer, [this] { answer(); });
        timer.start();
    }

    // Each answered dialog adds its caption here, so comparing the list with a single string also
    // checks that exactly one dialog came up.
    QStringList captions;
    QStringList filters;
    QStringList directories;

private:
    void answer()
    {
        // The cast gives null when no modal widget is open or when it is something else, such as a
        // message box. The tick then does nothing, and a later one tries again.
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

// The text is matched exactly, including the ampersand that marks the shortcut key: "&Save" is
// found, "Save" is not. The result is null when nothing matches, and the tests trigger it
// directly, so the text must be that of an existing action.
QAction *action(QMainWindow *window, const QString &text)
{
    for (QAction *candidate : window->findChildren<QAction *>())
        if (candidate->text() == text)
            return candidate;
    return nullptr;
}

// The text in the given encoding, with the encoding's byte-order mark in front when asked.
QByteArray encoded(const QString &text, const QByteArray &name, bool withMark)
{
    const QByteArray bytes = QTextCodec::codecForName(name)->fromUnicode(text);
    if (!withMark)
        return bytes;
    // The UTF-32 marks state their length because they contain zero bytes: built from the plain
    // string, the array would stop at the first zero, keeping two bytes of one mark and nothing of
    // the other. A name that matches none of the four comparisons gets the big-endian UTF-32 mark.
    const QByteArray mark = name == "UTF-8"      ? QByteArray("\xef\xbb\xbf")
                            : name == "UTF-16LE" ? QByteArray("\xff\xfe")
                            : name == "UTF-16BE" ? QByteArray("\xfe\xff")
                            : name == "UTF-32LE" ? QByteArray("\xff\xfe\x00\x00", 4)
                                                 : QByteArray("\x00\x00\xfe\xff", 4);
    return mark + bytes;
}

// A data file of the given number of entries: the four texts, then the parameters over and over
// with a different value each time (the selectors within their choices).
QString manyEntries(int count, const QStringList &names)
{
    const QString texts[] = {"title", "author", "description", "company"};
    QString text = "<ParamList>\n";
    for (int i = 0; i < count; ++i) {
        // The first parameter entry has i = 4 and takes the first name; after the last name the
        // list starts over. The later of two entries wins on reading, so entries lost at the end
        // of a long file would change the result.
        const QString name = i < 4 ? texts[i] : names.at((i - 4) % names.size());
        // i % 2 gives 0 or 1, which both selectors accept. The letters ü and Ø exist in Latin-1
        // too, so the same text fits all the encodings tested. The other parameters take the
        // entry's index, so repeats of a name differ.
        const QString value = i < 4                                    ? "Tünnel Ø " + name
                              : name == "unit" || name == "methodType" ? QString::number(i % 2)
                                                                       : QString::number(i);
        text += QString(" <parameter name=\"%1\" value=\"%2\"/>\n").arg(name, value);
    }
    return text + "</ParamList>\n";
}

// Finds the unit selector by its two choices; method types run from 0 to 2 and so need three. A
// further box with two choices in the panel would make the result depend on the search order.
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
    // Runs before each test and each of its data rows, so the message count starts at zero every
    // time.
    void init();

    void defaultsAreWrittenAsTheHandWrittenFile();
    void writtenTextIsUtf8WithoutDeclaration();
    void savedModelComesBack_data();
    void savedModelComesBack();
    void readingRules_data();
    void readingRules();
    void unreadableFileStoresNothing_data();
    void unreadableFileStoresNothing();
    void refusedContentStoresNothing_data();
    void refusedContentStoresNothing();
    void everyEncodingOfTheParserIsRead_data();
    void everyEncodingOfTheParserIsRead();
#ifdef Q_OS_UNIX
    void namedPipeIsRefusedWithoutBlocking();
#endif
    void fileSizeLimit_data();
    void fileSizeLimit();
    void unreadableModelIsNotWritten_data();
    void unreadableModelIsNotWritten();
    void millionQuotesAreSavedAndReadBack();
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
    // Removed with its contents when the test object goes. The files in it have fixed names such
    // as roundtrip.qnl, so a later row overwrites the file of the row before.
    QTemporaryDir folder;
};

void TestParameterFile::initTestCase()
{
    QVERIFY(folder.isValid());
    // The windows below read and may write the settings file: keep the user's own out of reach,
    // and start each run without one.
    QStandardPaths::setTestModeEnabled(true);
    // The path is asked for after test mode is switched on. In the other order it would be the
    // user's real data folder, which the next line would delete with all it holds.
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
    // The hand-written file is the reference for layout and digits alike; only the attribute order
    // is evened out. Comparing as text makes a difference readable.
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
    // Starting with the root tag rules out both an XML declaration and a byte-order mark.
    QVERIFY(bytes.startsWith("<ParamList>\n"));
    QVERIFY(bytes.endsWith("</ParamList>\n"));
    // In UTF-8 ü is C3 BC and Ø is C3 98; in Latin-1 each would be a single byte.
    QVERIFY(bytes.contains("value=\"T\xc3\xbcnnel \xc3\x98 4,5 m\""));
}

void TestParameterFile::savedModelComesBack_data()
{
    // The four texts stand in the order title, author, description, company. The map holds just
    // the parameters to set, so an empty one means default numbers.
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QVariantMap>("parameters");

    QTest::newRow("defaults come back with the steel modulus to its last digit")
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
    // After reading, the four texts are ab, nul, xy and the unchanged character 7F, which XML
    // allows.
    QTest::newRow("control characters that XML cannot hold are left out, the others come back")
        << QStringList{QString("a") + QChar(1) + "b" + QChar(0x1f), QString("n") + QChar(0) + "ul",
                       QString("x") + QChar(0xfffe) + QChar(0xffff) + "y", QString(QChar(0x7f))}
        << QVariantMap{};
    QTest::newRow("leading and trailing spaces are kept")
        << QStringList{"  padded  ", " ", "\n", "\t"} << QVariantMap{};
    // 1 and 2 are the highest indexes the two selectors take. 4.572000123 and 1234567.89 would
    // lose digits if six significant ones were written.
    QTest::newRow("SI with a single method and numbers of more than six digits")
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
    QTest::newRow("values a user types, to every digit")
        << QStringList{"", "", "", ""}
        << QVariantMap{{"D", 15.123456789},
                       {"E_s", 1234567.8},
                       {"eps_allow", 1e-7},
                       {"E_steel", 4177086757.6742},
                       {"nu_s", 0.1 + 0.2}};
    // 4.9e-324 is the smallest positive double. It and -1e-320 lie below the normal range, so a
    // conversion that turns such numbers into zero would fail here.
    QTest::newRow("the smallest and largest doubles and one below the normal range")
        << QStringList{"", "", "", ""}
        << QVariantMap{{"D", 2.2250738585072014e-308},
                       {"t", 1.7976931348623157e308},
                       {"w_s", 4.9e-324},
                       {"C_s", -1e-320}};
    // Seventeen significant digits in most of them, the longest a double needs.
    QRandomGenerator random(20240620);
    // The generator has a fixed seed, so the five sets are the same on each run and a failure can
    // be repeated.
    for (int set = 0; set < 5; ++set) {
        QVariantMap values;
        // The two selectors are left out, since they take an index and not a free number. The
        // other values are a random number from 0.5 up to 1.5, times two to a power from -60 to
        // 59; 0.75 with exponent 2 gives 3.
        for (const QString &name : TunnelModel().parameterNames())
            if (name != "unit" && name != "methodType")
                values.insert(
                    name, std::ldexp(random.generateDouble() + 0.5, int(random.bounded(-60, 60))));
        QTest::newRow(qPrintable(QString("random values, set %1").arg(set + 1)))
            << QStringList{"", "", "", ""} << values;
    }
}

// Saves a model, reads the file into a second model filled with other values, and compares the
// two. Texts are compared after removing what XML cannot hold, numbers byte by byte.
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
    // 12345 is no valid index for unit or methodType either, so a selector that is not read shows
    // like any other parameter.
    for (const QString &name : loaded.parameterNames())
        loaded.setParameterValue(name, 12345.0);
    QVERIFY2(ParameterFile::read(&loaded, path, &error), qPrintable(error));
    // A file the program wrote itself must not be reported as corrupted, even if its values come
    // out right.
    QCOMPARE(corruptMessages, 0);

    // Control characters but tab, line feed and return, and the two non-characters cannot
    // stand in an XML file and are left out.
    const auto xmlText = [](QString text) {
        // The class leaves out the codes 9, a and d in hexadecimal, which are tab, line feed and
        // return, so these stay in the text. The pattern is static and is built once.
        static const QRegularExpression notXml(
            QStringLiteral("[\\x{0}-\\x{8}\\x{b}\\x{c}\\x{e}-\\x{1f}\\x{fffe}\\x{ffff}]"));
        return text.remove(notXml);
    };
    QCOMPARE(loaded.title, xmlText(saved.title));
    QCOMPARE(loaded.author, xmlText(saved.author));
    QCOMPARE(loaded.description, xmlText(saved.description));
    QCOMPARE(loaded.company, xmlText(saved.company));
    for (const QString &name : saved.parameterNames()) {
        const double expected = saved.parameterValue(name);
        const double actual = loaded.parameterValue(name);
        // The bytes are compared because a comparison with a tolerance would hide a lost last
        // digit. The message gives both numbers with 17 digits, so the difference can be seen.
        QVERIFY2(std::memcmp(&actual, &expected, sizeof(double)) == 0,
                 qPrintable(QString("%1: %2 instead of %3")
                                .arg(name)
                                .arg(actual, 0, 'g', 17)
                                .arg(expected, 0, 'g', 17)));
    }
    // Rows without parameters of their own keep the default steel modulus. The literal catches a
    // default that was itself rounded, which comparing the two models cannot show.
    if (parameters.isEmpty())
        QCOMPARE(loaded.E_steel, 4177086757.6742);
}

// The changed column lists what a fixture alters against a new model; whatever it does not name
// must keep its default. Where an entry stops the reading, the read still counts as a success and
// the values stored are those from before the stop.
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
    // An unknown key with a text value is reported once and otherwise passed over. A bad value
    // under a known number key such as D is different: it refuses the whole file.
    QTest::newRow("Title in other case is no text key and is reported as not a number")
        << "title_other_case.qnl" << QVariantMap{} << 1;
    QTest::newRow("a text entry without value gets the word value")
        << "missing_text_value.qnl" << QVariantMap{{"title", "value"}, {"D", "20"}} << 0;
    QTest::newRow("an entry without name is ignored")
        << "missing_name.qnl" << QVariantMap{{"t", "2.5"}} << 1;
    QTest::newRow("of two D entries the later wins")
        << "two_d_entries.qnl" << QVariantMap{{"D", "30"}} << 0;
    QTest::newRow("attributes are taken by name whatever their order")
        << "attributes_reversed.qnl" << QVariantMap{{"company", "Tunnel B"}, {"unit", "1"}} << 0;
    QTest::newRow("Windows line ends are read and a text keeps its return")
        << "windows_line_ends.qnl" << QVariantMap{{"D", "20"}, {"author", "line one\r\nline two"}}
        << 0;
    QTest::newRow("the selectors take each of their choices, also written as a decimal")
        << "selectors_in_range.qnl" << QVariantMap{{"unit", "1"}, {"methodType", "2"}} << 0;
    // Reading must give 4177090000, the number in the file, and not the more exact default
    // 4177086757.6742.
    QTest::newRow("a file written with six significant digits reads as it always did")
        << "defaults_six_digits.qnl" << QVariantMap{{"E_steel", "4.17709e+09"}} << 0;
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
        // Numbers pass through double and back into 17 digits, the form fileValues uses.
        // 4.17709e+09 becomes 4177090000; as written it would not match.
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
    // The reason is the end of the expected message. The path, which stands before it, is checked
    // separately.
    QTest::addColumn<QString>("reason");

    QTest::newRow("a truncated file loads no half of itself")
        << SRCDIR "data/truncated.qnl"
        << "Premature end of document at line 3, column 32.";
    QTest::newRow("a mismatched end tag is reported with its place")
        << SRCDIR "data/tag_mismatch.qnl"
        << "Opening and ending tag mismatch at line 3, column 12.";
    QTest::newRow("an empty file is no data file")
        << SRCDIR "data/empty.qnl"
        << "Premature end of document at line 1, column 0.";
    QTest::newRow("a number that does not parse refuses the file, whatever else is right")
        << SRCDIR "data/value_not_a_number.qnl"
        << "the entry D holds \"abc\", which is not a finite number.";
    QTest::newRow("a number entry without value refuses the file")
        << SRCDIR "data/missing_value.qnl"
        << "the entry D holds \"value\", which is not a finite number.";
    QTest::newRow("a selector index outside the choices refuses the file")
        << SRCDIR "data/selectors_out_of_range.qnl"
        << "the entry unit holds \"7.9\", which is none of the choices 0 to 1.";
    QTest::newRow("an overflowing exponent refuses the file")
        << SRCDIR "data/overflowing_exponent.qnl"
        << "the entry D holds \"1e999\", which is not a finite number.";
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
    // A title of its own makes the model differ from a new one, so a read that resets the model
    // first and then fails would show.
    model.title = "kept";
    const QMap<QString, QString> before = fileValues(model);
    QString error;
    QVERIFY(!ParameterFile::read(&model, path, &error));
    QCOMPARE(fileValues(model), before);
    // The message gives the path in the platform's own form, so the expected path is converted
    // too; on Windows the slashes become backslashes.
    QVERIFY2(error.contains(QDir::toNativeSeparators(path)), qPrintable(error));
    QVERIFY2(error.endsWith(reason), qPrintable(error));
}

void TestParameterFile::refusedContentStoresNothing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");

    // A reading that stopped at the comma would give 4 for the steel modulus, so the whole file is
    // refused instead.
    QTest::newRow("a decimal comma in the hidden steel modulus of an ovaling-only file")
        << QByteArray("<ParamList>\n <parameter name=\"methodType\" value=\"1\"/>\n"
                      " <parameter name=\"E_steel\" value=\"4,17709e+09\"/>\n</ParamList>\n")
        << "the entry E_steel holds \"4,17709e+09\", which is not a finite number.";
    QTest::newRow("not a number")
        << QByteArray("<ParamList><parameter name=\"t\" value=\"nan\"/></ParamList>")
        << "the entry t holds \"nan\", which is not a finite number.";
    QTest::newRow("an infinite number")
        << QByteArray("<ParamList><parameter name=\"C_s\" value=\"-inf\"/></ParamList>")
        << "the entry C_s holds \"-inf\", which is not a finite number.";
    QTest::newRow("a unit system past the last choice")
        << QByteArray("<ParamList><parameter name=\"unit\" value=\"2\"/></ParamList>")
        << "the entry unit holds \"2\", which is none of the choices 0 to 1.";
    QTest::newRow("a negative method type")
        << QByteArray("<ParamList><parameter name=\"methodType\" value=\"-1\"/></ParamList>")
        << "the entry methodType holds \"-1\", which is none of the choices 0 to 2.";
    QTest::newRow("a huge method type")
        << QByteArray("<ParamList><parameter name=\"methodType\" value=\"1e10\"/></ParamList>")
        << "the entry methodType holds \"1e10\", which is none of the choices 0 to 2.";
    QTest::newRow("a method type between two choices")
        << QByteArray("<ParamList><parameter name=\"methodType\" value=\"0.5\"/></ParamList>")
        << "the entry methodType holds \"0.5\", which is none of the choices 0 to 2.";
    // Of the 100,000 characters 40 are quoted, followed by an ellipsis, which keeps the message
    // short enough to read.
    QTest::newRow("a long value is quoted shortened")
        << "<ParamList><parameter name=\"D\" value=\"" + QByteArray(100'000, 'x') +
               "\"/></ParamList>"
        << "the entry D holds \"" + QString(40, 'x') + QChar(0x2026) +
               "\", which is not a finite number.";
    QTest::newRow("Latin-1 in a file that declares no encoding")
        << QByteArray("<ParamList><parameter name=\"title\" value=\"T\xfcnnel\"/></ParamList>")
        << "the file holds bytes that are not valid UTF-8.";
    // C3 announces a second byte in the range 80 to BF, and the bracket after it lies outside that
    // range.
    QTest::newRow("a broken UTF-8 sequence")
        << QByteArray("<ParamList><parameter name=\"title\" value=\"a\xc3(b\"/></ParamList>")
        << "the file holds bytes that are not valid UTF-8.";
    QTest::newRow("a surrogate encoded in UTF-8")
        << QByteArray("<ParamList><parameter name=\"title\" value=\"\xed\xa0\x80\"/></ParamList>")
        << "the file holds bytes that are not valid UTF-8.";
    // E2 opens a three-byte character of which two bytes are there. The root element is already
    // closed, so the row shows that the check also covers what follows it.
    QTest::newRow("a UTF-8 character cut at the end of the file")
        << QByteArray("<ParamList><parameter name=\"title\" value=\"a\"/></ParamList>\xe2\x82")
        << "the file holds bytes that are not valid UTF-8.";
    QTest::newRow("a lone surrogate in UTF-16")
        << encoded(QString("<ParamList><parameter name=\"title\" value=\"") + QChar(0xd800) +
                       "\"/></ParamList>",
                   "UTF-16LE", true)
        << "the file holds bytes that are not valid UTF-16LE.";
    // The text and the mark take two bytes per character, so one byte more leaves an odd count
    // that cannot be split into pairs.
    QTest::newRow("UTF-16 with a byte left over")
        << encoded("<ParamList/>", "UTF-16BE", true) + "x"
        << "the file holds bytes that are not valid UTF-16BE.";
    QTest::newRow("an encoding the program does not know")
        << QByteArray("<?xml version=\"1.0\" encoding=\"x-unknown\"?><ParamList/>")
        << "the encoding \"x-unknown\" is not supported.";
}

// Each of these files would change a value without a word if it were read: none is.
void TestParameterFile::refusedContentStoresNothing()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    // Every refused file holds a good entry too, so a partial read shows.
    bytes.replace("<ParamList>", "<ParamList><parameter name=\"D\" value=\"20\"/>");
    const QString path = folder.filePath("refused.qnl");
    QVERIFY(writeFileBytes(path, bytes));

    TunnelModel model;
    const QMap<QString, QString> before = fileValues(model);
    QString error;
    QVERIFY(!ParameterFile::read(&model, path, &error));
    QCOMPARE(fileValues(model), before);
    QVERIFY2(error.startsWith("Cannot read file " + QDir::toNativeSeparators(path) + ":\n"),
             qPrintable(error));
    QVERIFY2(error.endsWith(reason), qPrintable(error));
}

void TestParameterFile::everyEncodingOfTheParserIsRead_data()
{
    QTest::addColumn<QByteArray>("codec");
    QTest::addColumn<bool>("withMark");
    QTest::addColumn<int>("entries");

    QTest::newRow("UTF-16 with a byte-order mark and 130 entries")
        << QByteArray("UTF-16LE") << true << 130;
    QTest::newRow("UTF-16 with a byte-order mark and 400 entries")
        << QByteArray("UTF-16LE") << true << 400;
    QTest::newRow("big-endian UTF-16 with a byte-order mark")
        << QByteArray("UTF-16BE") << true << 130;
    QTest::newRow("UTF-16 without byte-order mark") << QByteArray("UTF-16LE") << false << 130;
    QTest::newRow("UTF-32 with a byte-order mark") << QByteArray("UTF-32LE") << true << 130;
    QTest::newRow("big-endian UTF-32 without byte-order mark")
        << QByteArray("UTF-32BE") << false << 130;
    QTest::newRow("UTF-8 with a byte-order mark") << QByteArray("UTF-8") << true << 130;
    // A byte-order mark belongs to the Unicode encodings, so this row has none and relies on the
    // declaration the test puts in front.
    QTest::newRow("Latin-1 that says so in its declaration")
        << QByteArray("ISO-8859-1") << false << 130;
}

void TestParameterFile::everyEncodingOfTheParserIsRead()
{
    QFETCH(QByteArray, codec);
    QFETCH(bool, withMark);
    QFETCH(int, entries);

    TunnelModel expected;
    QString text = manyEntries(entries, expected.parameterNames());
    // Without the declaration the file would be refused as invalid UTF-8, as a row of
    // refusedContentStoresNothing shows. It is added before encoding, so it is in Latin-1 itself.
    if (codec == "ISO-8859-1")
        text.prepend("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n");
    const QString path = folder.filePath("encoded.qnl");
    QVERIFY(writeFileBytes(path, encoded(text, codec, withMark)));
    // The same entries in the program's own UTF-8 give the values to expect.
    const QString reference = folder.filePath("reference.qnl");
    QVERIFY(writeFileBytes(reference, manyEntries(entries, expected.parameterNames()).toUtf8()));
    QString error;
    QVERIFY2(ParameterFile::read(&expected, reference, &error), qPrintable(error));
    // Makes sure the reference itself was read with its non-ASCII letters intact. Otherwise two
    // models damaged in the same way could compare equal.
    QCOMPARE(expected.company, QString("Tünnel Ø company"));

    TunnelModel model;
    QVERIFY2(ParameterFile::read(&model, path, &error), qPrintable(error));
    QCOMPARE(fileValues(model), fileValues(expected));
}

#ifdef Q_OS_UNIX
// Opening a named pipe for reading waits for a writer, which never comes.
void TestParameterFile::namedPipeIsRefusedWithoutBlocking()
{
    const QString path = folder.filePath("pipe.qnl");
    // The mode lets the owner read and write the pipe, so the refusal does not come from a missing
    // permission.
    QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    TunnelModel model;
    const QMap<QString, QString> before = fileValues(model);
    QString error;
    QVERIFY(!ParameterFile::read(&model, path, &error));
    QCOMPARE(fileValues(model), before);
    QVERIFY2(error.endsWith("the path names no regular file."), qPrintable(error));
}
#endif

void TestParameterFile::fileSizeLimit_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("read");

    // The limit is inclusive. The two rows are one byte apart, so they pin down the exact place
    // where reading turns into refusal.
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
    // The padding fills what head and tail leave of the wanted size. The comment has to stand
    // after the D entry: a comment stops the reading, so in front of it D would not be read.
    const QByteArray bytes = head + QByteArray(int(size) - head.size() - tail.size(), ' ') + tail;
    QCOMPARE(bytes.size(), size);
    const QString path = folder.filePath("large.qnl");
    QVERIFY(writeFileBytes(path, bytes));

    TunnelModel model;
    QString error;
    QCOMPARE(ParameterFile::read(&model, path, &error), read);
    // 15 is the default diameter, so it shows that the larger file left the model alone.
    QCOMPARE(model.D, read ? 20.0 : 15.0);
    if (!read)
        QVERIFY2(error.endsWith("the file is too large for a data file."), qPrintable(error));
}

void TestParameterFile::unreadableModelIsNotWritten_data()
{
    QTest::addColumn<QString>("parameter");
    QTest::addColumn<double>("value");
    // The number of quotation marks to put into the description. 0 gives an empty text and leaves
    // the parameter as the one reason for the refusal.
    QTest::addColumn<int>("quotes");
    QTest::addColumn<QString>("reason");

    QTest::newRow("an infinite number")
        << "D" << qInf() << 0 << "the parameter D is not a finite number.";
    QTest::newRow("not a number") << "E_s" << qQNaN() << 0
                                  << "the parameter E_s is not a finite number.";
    // Each quotation mark takes six bytes in the file: three million make it too large to read.
    QTest::newRow("texts that give a file over the read limit")
        << "D" << 15.0 << 3'000'000 << "the texts are too long for a data file.";
}

void TestParameterFile::unreadableModelIsNotWritten()
{
    QFETCH(QString, parameter);
    QFETCH(double, value);
    QFETCH(int, quotes);
    QFETCH(QString, reason);

    const QString path = folder.filePath("earlier.qnl");
    // A file is already there, so the test can show that a refused save neither empties nor
    // replaces it.
    QVERIFY(writeFileBytes(path, "earlier content"));
    TunnelModel model;
    model.setParameterValue(parameter, value);
    model.description = QString(quotes, '"');

    QString error;
    // Qt Test fails a test when an announced message does not arrive, so this line also demands
    // that write gives it. It has to come before the call.
    QTest::ignoreMessage(QtDebugMsg, "Already opened or there is another issue");
    QVERIFY(!ParameterFile::write(model, path, &error));
    QVERIFY2(error.startsWith("Cannot write file " + QDir::toNativeSeparators(path) + ":\n"),
             qPrintable(error));
    QVERIFY2(error.endsWith(reason), qPrintable(error));
    QCOMPARE(fileBytes(path), QByteArray("earlier content"));
}

// A file that Open accepts may hold a million quotation marks, each escaped on saving (how long
// that takes, bench_hostileinput tells).
void TestParameterFile::millionQuotesAreSavedAndReadBack()
{
    TunnelModel model;
    // At six bytes a mark this makes about 6 million bytes and stays within the read limit; the 18
    // million of the row with three million marks do not.
    model.description = QString(1'000'000, '"');
    const QString path = folder.filePath("quotes.qnl");
    QString error;
    QVERIFY2(ParameterFile::write(model, path, &error), qPrintable(error));

    TunnelModel loaded;
    QVERIFY2(ParameterFile::read(&loaded, path, &error), qPrintable(error));
    QCOMPARE(loaded.description, model.description);
}

// FILE and FOLDER are marks that the test replaces with paths inside the temporary folder.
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
    QVERIFY(writeFileBytes(blocker, "earlier content"));
    QVERIFY(QDir().mkpath(folder.filePath("folder")));
    // FILE/out.qnl becomes a path below the regular file blocker, where nothing can be created.
    // The replacement respects case, so the lower-case folder in the first row stays as it is.
    path.replace("FILE", blocker).replace("FOLDER", folder.filePath("folder"));

    QString error;
    QTest::ignoreMessage(QtDebugMsg, "Already opened or there is another issue");
    QVERIFY(!ParameterFile::write(TunnelModel(), path, &error));
    QVERIFY2(error.startsWith("Cannot write file " + QDir::toNativeSeparators(path) + ":\n"),
             qPrintable(error));
    // The fixed words, the colon and the line feed make 20 characters. More than 22 beyond the
    // path therefore means that at least three characters of reason follow.
    QVERIFY(error.size() > path.size() + 22);
    QCOMPARE(fileBytes(blocker), QByteArray("earlier content"));
    // Saving to a path that names a folder must neither remove the folder nor put a file in its
    // place.
    QVERIFY(QFileInfo(folder.filePath("folder")).isDir());
}

#ifdef Q_OS_UNIX
// A file size limit makes the write fail halfway, even for root, for whom no folder is
// read-only: the earlier file must come through untouched.
void TestParameterFile::interruptedSaveKeepsTheEarlierFile()
{
    // A folder of its own makes the listing at the end exact: a temporary file left behind by the
    // failed save would appear in it.
    QTemporaryDir saveFolder;
    const QString path = saveFolder.filePath("earlier.qnl");
    QVERIFY(writeFileBytes(path, "earlier content"));

    QString error;
    // Starting as true keeps the check below from passing unless write has returned false.
    bool written = true;
    {
        // The saved defaults need more than 100 bytes, so the write breaks off partway. The inner
        // block lifts the limit before the results are checked, and the destructor does so too
        // when the check of active leaves the test early.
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
    // Both answerers are in place before the action, because trigger returns after the dialog is
    // closed. No message box is expected; its answerer keeps an unexpected one from blocking the
    // test.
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
    // Calculations are counted by the wait dialogs that come up while the file is opened.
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
    // A new window starts at index 0, so the first row has to switch the selector while the second
    // leaves it where it is.
    QCOMPARE(unitCombo(input)->currentIndex(), 0);

    WaitDialogWatcher waitDialogs;
    FileDialogAnswerer dialogs(SRCDIR "data/" + fixture);
    MessageBoxAnswerer boxes(QMessageBox::Ok);
    action(&window, "&Open")->trigger();

    QCOMPARE(dialogs.captions, QStringList{"Open File"});
    QCOMPARE(dialogs.filters, QStringList{"Quarnel Data Files (*.qnl)"});
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(unitCombo(input)->currentIndex(), unit);
    // The field must show the number in the file. If the switch from feet to metres converted it,
    // 4.5 would appear as 1.3716.
    QCOMPARE(rowField(input, "Tunnel Diameter")->text(), diameter);
    QCOMPARE(rowLabel(input, "Tunnel Diameter")->text(), diameterLabel);
    // One calculation is expected even when the unit changes as well; two would mean that the
    // switch and the loading each started one.
    QCOMPARE(waitDialogs.shown, calculations);
}

void TestParameterFile::windowKeepsTheTypedFieldsAfterACancelledOpen()
{
    MainWindow window;
    auto *input = window.findChild<InputWidget *>();
    rowField(input, "Tunnel Diameter")->setText("99");

    // An empty path makes the answerer cancel the dialog. The braces matter: with QString() in
    // their place the line would declare a function and no object.
    FileDialogAnswerer dialogs(QString{});
    MessageBoxAnswerer boxes(QMessageBox::Ok);
    action(&window, "&Open")->trigger();

    // One caption proves that the dialog did come up and was cancelled; without it the untouched
    // field would prove nothing.
    QCOMPARE(dialogs.captions.size(), 1);
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(rowField(input, "Tunnel Diameter")->text(), QString("99"));
}

void TestParameterFile::windowReportsAFileItCannotRead_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("reason");

    QTest::newRow("a truncated file") << "truncated.qnl"
                                      << "at line 3, column 32.";
    QTest::newRow("a mismatched end tag") << "tag_mismatch.qnl"
                                          << "at line 3, column 12.";
    QTest::newRow("an empty file") << "empty.qnl"
                                   << "at line 1, column 0.";
    QTest::newRow("a number that does not parse") << "value_not_a_number.qnl"
                                                  << "which is not a finite number.";
}

void TestParameterFile::windowReportsAFileItCannotRead()
{
    QFETCH(QString, fixture);
    QFETCH(QString, reason);

    MainWindow window;
    auto *input = window.findChild<InputWidget *>();
    // 99 differs from the default 15 and from the file's 20, so refilling the field from either
    // would show.
    rowField(input, "Tunnel Diameter")->setText("99");

    const QString path = SRCDIR "data/" + fixture;
    FileDialogAnswerer dialogs(path);
    MessageBoxAnswerer boxes(QMessageBox::Ok);
    action(&window, "&Open")->trigger();

    QCOMPARE(boxes.titles, QStringList{"Warning"});
    // value(0) gives an empty text when no box came up, so the check fails cleanly, where first()
    // must not be called on an empty list.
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
    QVERIFY(writeFileBytes(path, "earlier content"));

    MainWindow window;
    FileDialogAnswerer dialogs(path);
    MessageBoxAnswerer boxes(QMessageBox::Ok);
    {
        // The limit holds for the whole save through the window, warning box included, and is
        // lifted before the earlier file and the folder listing are checked.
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

// Supplies main with the application object that the windows and dialogs above need. The moc
// output included after it belongs to the Q_OBJECT class declared in this source file.
QTEST_MAIN(TestParameterFile)
#include "tst_parameterfile.moc"
