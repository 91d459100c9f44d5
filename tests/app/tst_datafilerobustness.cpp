#include <cmath>

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCodec>

#include "FileBytes.h"
#include "ParameterFile.h"
#include "TunnelModel.h"

namespace {

// Every value of the data file, numbers written to tell any two doubles apart.
QStringList fileValues(const TunnelModel &model)
{
    QStringList values{model.title, model.author, model.description, model.company};
    for (const QString &name : model.parameterNames())
        values << QString::number(model.parameterValue(name), 'g', 17);
    return values;
}

// The values as a saved file gives them back: numbers to the last bit, texts as UTF-8 carries
// them (a lone surrogate, which a character reference can smuggle in, has no UTF-8 form) and
// without the three characters that no XML document can hold.
QStringList savedValues(const TunnelModel &model)
{
    QStringList values;
    for (const QString &text : {model.title, model.author, model.description, model.company}) {
        const QByteArray utf8 = text.toUtf8();
        QString saved = QString::fromUtf8(utf8.constData(), utf8.size());
        values << saved.remove(QChar(0)).remove(QChar(0xfffe)).remove(QChar(0xffff));
    }
    for (const QString &name : model.parameterNames())
        values << QString::number(model.parameterValue(name), 'g', 17);
    return values;
}

// Thousands of "not a number" entries would flood the log.
QtMessageHandler previousHandler = nullptr;
void dropDebugMessages(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type != QtDebugMsg)
        previousHandler(type, context, text);
}

const char *const insertions[] = {
    "<",
    ">",
    "&",
    "\"",
    "'",
    "/>",
    "</parameter>",
    "<parameter",
    "<!--",
    "-->",
    "]]>",
    "<![CDATA[",
    "<?x ?>",
    "<!DOCTYPE a>",
    "&#x0;",
    "&#xFFFF;",
    "&#1114112;",
    "&#xD800;",
    "&undefined;",
    "&amp;",
    "\xff\xfe",
    "\xc3",
    "\x00",
    "\r",
    "=",
    "name=\"t\"",
    "value=\"1e999\"",
    "\xef\xbb\xbf",
    "<a:b xmlns:a=\"u\">",
};

class Mutator
{
public:
    explicit Mutator(quint32 seed) : random(seed) {}

    QByteArray mutate(const QByteArray &base)
    {
        // The large files (huge values, deep nesting, many entries) are rarer, so the run stays
        // short under the sanitizers too.
        switch (random.bounded(16)) {
        case 0:
        case 1:
        case 2:
            return base.left(int(random.bounded(base.size() + 1)));
        case 3:
        case 4:
        case 5:
            return flipBits(base);
        case 6:
        case 7:
        case 8:
            return insert(base);
        case 9:
        case 10:
            return flipBits(insert(insert(base)));
        case 11:
        case 12:
            return shuffleChunks(base);
        case 13:
            return hugeValue(base);
        case 14:
            return deepNesting();
        default:
            return manyEntries();
        }
    }

private:
    QByteArray flipBits(QByteArray bytes)
    {
        const int flips = 1 + int(random.bounded(8));
        for (int i = 0; i < flips && !bytes.isEmpty(); ++i) {
            const int at = int(random.bounded(bytes.size()));
            bytes[at] = char(bytes.at(at) ^ (1 << random.bounded(8)));
        }
        return bytes;
    }

    QByteArray insert(QByteArray bytes)
    {
        const auto count = int(sizeof(insertions) / sizeof(insertions[0]));
        const char *piece = insertions[random.bounded(count)];
        // The NUL byte is a one-byte piece of its own.
        const QByteArray text = piece[0] ? QByteArray(piece) : QByteArray(1, '\0');
        return bytes.insert(int(random.bounded(bytes.size() + 1)), text);
    }

    QByteArray hugeValue(const QByteArray &base)
    {
        const QByteArray values[] = {
            QByteArray(int(random.bounded(1, 300'000)), '9'),
            "1e" + QByteArray(int(random.bounded(1, 100'000)), '9'),
            "-0." + QByteArray(int(random.bounded(1, 100'000)), '0') + "1",
            QByteArray(int(random.bounded(1, 500'000)), 'x'),
            QByteArray(int(random.bounded(1, 200'000)), ' ') + "1.5",
            "&amp;" + QByteArray(int(random.bounded(1, 100'000)), '&').replace("&", "&#x26;"),
        };
        const QByteArray value = values[random.bounded(int(std::size(values)))];
        const QByteArray names[] = {"D", "unit", "methodType", "title", "description", "x"};
        const QByteArray name = names[random.bounded(int(std::size(names)))];
        QByteArray bytes = base;
        const int at = bytes.indexOf("</ParamList>");
        return bytes.insert(at < 0 ? bytes.size() : at,
                            " <parameter name=\"" + name + "\" value=\"" + value + "\"/>\n");
    }

    QByteArray deepNesting()
    {
        // Around the refused depth and far beyond it, closed or left open.
        const int depths[] = {ParameterFile::maximumNesting - 1, ParameterFile::maximumNesting,
                              ParameterFile::maximumNesting + 1, 5'000, 60'000};
        const int depth = depths[random.bounded(int(std::size(depths)))];
        const QByteArray tag = random.bounded(2) ? "parameter" : "p";
        QByteArray bytes = "<ParamList>";
        bytes.reserve(depth * 24);
        for (int i = 1; i < depth; ++i)
            bytes += "<" + tag + " name=\"D\" value=\"1\">";
        if (random.bounded(2)) {
            for (int i = 1; i < depth; ++i)
                bytes += "</" + tag + ">";
            bytes += "</ParamList>";
        }
        return bytes;
    }

    QByteArray manyEntries()
    {
        const int count = int(random.bounded(1, 2'000));
        QByteArray bytes = "<ParamList>\n";
        for (int i = 0; i < count; ++i)
            bytes += " <parameter name=\"D\" value=\"" + QByteArray::number(i) + "\"/>\n";
        return bytes + "</ParamList>\n";
    }

    QByteArray shuffleChunks(const QByteArray &base)
    {
        QByteArray bytes;
        const int chunks = 1 + int(random.bounded(12));
        for (int i = 0; i < chunks; ++i) {
            const int from = int(random.bounded(base.size()));
            bytes += base.mid(from, int(random.bounded(1, 80)));
        }
        return bytes;
    }

    QRandomGenerator random;
};

} // namespace

class TestDataFileRobustness : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void mutatedFilesAreReadWholeOrNotAtAll();
    void nestingUpToTheLimitIsRead();
    void wideEncodingsMeetTheSameLimits_data();
    void wideEncodingsMeetTheSameLimits();

private:
    QTemporaryDir folder;
};

void TestDataFileRobustness::initTestCase()
{
    QVERIFY(folder.isValid());
    previousHandler = qInstallMessageHandler(dropDebugMessages);
}

void TestDataFileRobustness::cleanupTestCase()
{
    qInstallMessageHandler(previousHandler);
}

// Each mutated file is either refused, leaving the model as it was, or read; a model read from
// any file saves and reads back to the same values.
void TestDataFileRobustness::mutatedFilesAreReadWholeOrNotAtAll()
{
    // A fixed text, so the seed alone decides the files: the serializer's attribute order
    // changes from run to run.
    QFile fixture(SRCDIR "data/defaults.qnl");
    QVERIFY(fixture.open(QIODevice::ReadOnly));
    QByteArray base = fixture.readAll();
    base.replace("\"description\" value=\"\"",
                 "\"description\" value=\"two&#xa;lines &amp; &lt;markup>\"");
    base.replace("\"company\" value=\"\"", "\"company\" value=\"T\xc3\xbcnnel \xc3\x98 4,5 m\"");
    QVERIFY(base.contains("markup") && base.contains("4,5 m"));

    Mutator mutator(20261221);
    const QString path = folder.filePath("mutated.qnl");
    const QString copy = folder.filePath("saved.qnl");
    int refused = 0;
    const int files = 3000;
    for (int i = 0; i < files; ++i) {
        const QByteArray bytes = mutator.mutate(base);
        QVERIFY(writeFileBytes(path, bytes));

        TunnelModel model;
        const QStringList before = fileValues(model);
        QString error;
        if (!ParameterFile::read(&model, path, &error)) {
            ++refused;
            QVERIFY2(!error.isEmpty(), qPrintable(QString("file %1").arg(i)));
            QVERIFY2(fileValues(model) == before, qPrintable(QString("file %1").arg(i)));
            continue;
        }

        // Written without the save's sync to disk, which would make the run slow.
        QVERIFY(writeFileBytes(copy, ParameterFile::toText(model).toUtf8()));
        TunnelModel reread;
        QVERIFY2(ParameterFile::read(&reread, copy, &error),
                 qPrintable(QString("file %1: %2").arg(i).arg(error)));
        QVERIFY2(fileValues(reread) == savedValues(model),
                 qPrintable(QString("file %1 does not come back from its own save").arg(i)));
    }
    qInfo("%d of %d mutated files refused", refused, files);
    // Both outcomes must occur, or the mutations test only one of them.
    QVERIFY(refused > files / 10);
    QVERIFY(refused < files * 9 / 10);
}

void TestDataFileRobustness::nestingUpToTheLimitIsRead()
{
    QByteArray bytes = "<ParamList><parameter name=\"D\" value=\"20\"/>";
    const int innerLevels = ParameterFile::maximumNesting - 1;
    for (int i = 0; i < innerLevels; ++i)
        bytes += "<p><!-- <a><a><a> --><![CDATA[<a><a>]]><?pi <a> ?>";
    for (int i = 0; i < innerLevels; ++i)
        bytes += "</p>";
    bytes += "</ParamList>";
    const QString path = folder.filePath("nested.qnl");
    QVERIFY(writeFileBytes(path, bytes));

    // Comments, character data and processing instructions do not count as levels.
    TunnelModel model;
    QString error;
    QVERIFY2(ParameterFile::read(&model, path, &error), qPrintable(error));
    QCOMPARE(model.D, 20.0);

    QVERIFY(writeFileBytes(
        path, "<ParamList><x a=\"/>\"><y>" + QByteArray(300, 'z') +
                  QByteArray(ParameterFile::maximumNesting - 2, '\0').replace('\0', "<q>") +
                  "</ParamList>"));
    QVERIFY(!ParameterFile::read(&model, path, &error));
    QVERIFY2(error.contains("nested more than"), qPrintable(error));
}

void TestDataFileRobustness::wideEncodingsMeetTheSameLimits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("codec");
    QTest::addColumn<bool>("withMark");
    QTest::addColumn<QString>("reason");

    // In UTF-16LE the characters U+3F3C and U+3E3F are the byte pairs "<?" and "?>": a scan of
    // the raw bytes takes everything between them for one processing instruction.
    QString nested = QString("<ParamList>") + QChar(0x3f3c);
    for (int i = 0; i < 50'000; ++i)
        nested += "<p>";
    nested += QChar(0x3e3f);
    for (int i = 0; i < 50'000; ++i)
        nested += "</p>";
    nested += "</ParamList>";

    // Each entity ten times the one before: a few hundred bytes that expand to gigabytes.
    QString entities = "<!DOCTYPE ParamList [\n<!ENTITY e0 \"0123456789\">\n";
    for (int i = 1; i < 10; ++i)
        entities +=
            QString("<!ENTITY e%1 \"%2\">\n").arg(i).arg(QString("&e%1;").arg(i - 1).repeated(10));
    entities += "]>\n<ParamList><parameter name=\"title\" value=\"&e9;\"/></ParamList>\n";

    const QString deep = "nested more than";
    const QString declaration = "document type declaration.";
    QTest::newRow("UTF-16 nesting with a byte-order mark")
        << nested << QByteArray("UTF-16LE") << true << deep;
    QTest::newRow("UTF-16 nesting without byte-order mark")
        << nested << QByteArray("UTF-16LE") << false << deep;
    QTest::newRow("UTF-32 nesting without byte-order mark")
        << nested << QByteArray("UTF-32BE") << false << deep;
    QTest::newRow("UTF-16 entities with a byte-order mark")
        << entities << QByteArray("UTF-16LE") << true << declaration;
    QTest::newRow("UTF-16 entities without byte-order mark")
        << entities << QByteArray("UTF-16BE") << false << declaration;
}

// Nesting and declarations are judged on the characters the parser reads, whatever the file's
// encoding (how soon a hostile file is refused, bench_hostileinput tells).
void TestDataFileRobustness::wideEncodingsMeetTheSameLimits()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, codec);
    QFETCH(bool, withMark);
    QFETCH(QString, reason);

    QByteArray bytes = QTextCodec::codecForName(codec)->fromUnicode(text);
    if (withMark)
        bytes.prepend(codec == "UTF-16LE" ? "\xff\xfe" : "\xfe\xff");
    const QString path = folder.filePath("wide.qnl");
    QVERIFY(writeFileBytes(path, bytes));

    TunnelModel model;
    const QStringList before = fileValues(model);
    QString error;
    QVERIFY(!ParameterFile::read(&model, path, &error));
    QVERIFY2(error.contains(reason), qPrintable(error));
    QCOMPARE(fileValues(model), before);
}

QTEST_GUILESS_MAIN(TestDataFileRobustness)
#include "tst_datafilerobustness.moc"
