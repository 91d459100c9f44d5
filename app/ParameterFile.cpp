#include "ParameterFile.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include <QByteArray>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QTextCodec>
#include <QVector>
#include <QXmlStreamReader>

#include "FileSaver.h"
#include "TunnelModel.h"

namespace {

const char *const textKeys[] = {"title", "author", "description", "company"};

QString *textField(TunnelModel *model, const QString &key)
{
    if (key == QLatin1String("title"))
        return &model->title;
    if (key == QLatin1String("author"))
        return &model->author;
    if (key == QLatin1String("description"))
        return &model->description;
    if (key == QLatin1String("company"))
        return &model->company;
    return nullptr;
}

bool isTextKey(const QString &key)
{
    return std::any_of(std::begin(textKeys), std::end(textKeys),
                       [&key](const char *text) { return key == QLatin1String(text); });
}

QString displayName(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

void setError(QString *errorText, const QString &text)
{
    if (errorText)
        *errorText = text;
}

QString readError(const QString &path, const QString &reason)
{
    return ParameterFile::tr("Cannot read file %1:\n%2").arg(displayName(path), reason);
}

// An entry's text as a message quotes it: a hostile value may be megabytes long.
QString quoted(const QString &text)
{
    const int shown = 40;
    return QLatin1Char('"') + (text.size() > shown ? text.left(shown) + QChar(0x2026) : text) +
           QLatin1Char('"');
}

// Control characters other than tab, line feed and carriage return, and the two non-characters
// U+FFFE and U+FFFF, cannot stand in an XML document, not even as character references, and the
// serializer would write them raw: a text that came from elsewhere (a paste) could then be saved
// but never opened again. They are left out of the text.
bool fitsXml(QChar c)
{
    const ushort code = c.unicode();
    return code >= 0x20 ? code < 0xfffe : code == 0x9 || code == 0xa || code == 0xd;
}

QString xmlText(const QString &text)
{
    QString kept;
    kept.reserve(text.size());
    std::copy_if(text.cbegin(), text.cend(), std::back_inserter(kept), fitsXml);
    return kept;
}

// An attribute value escaped exactly as the document serializer of the first versions did it,
// in one pass: that serializer replaced inside the growing string, which takes quadratic time.
void appendAttributeValue(QString *out, const QString &value)
{
    for (int i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        switch (c.unicode()) {
        case '<':
            *out += QLatin1String("&lt;");
            break;
        case '"':
            *out += QLatin1String("&quot;");
            break;
        case '&':
            *out += QLatin1String("&amp;");
            break;
        case '>':
            if (i >= 2 && value.at(i - 1) == QLatin1Char(']') &&
                value.at(i - 2) == QLatin1Char(']'))
                *out += QLatin1String("&gt;");
            else
                *out += c;
            break;
        case 0x9:
        case 0xa:
        case 0xd:
            *out += QLatin1String("&#x") + QString::number(c.unicode(), 16) + QLatin1Char(';');
            break;
        default:
            *out += c;
        }
    }
}

void appendEntry(QString *out, const QString &name, const QString &value)
{
    *out += QLatin1String(" <parameter name=\"");
    appendAttributeValue(out, name);
    *out += QLatin1String("\" value=\"");
    appendAttributeValue(out, value);
    *out += QLatin1String("\"/>\n");
}

// The encoding the XML rules give the raw bytes: a byte-order mark, else the first characters
// in a wide encoding, else the encoding that the XML declaration names, else UTF-8.
struct Encoding
{
    QTextCodec *codec = nullptr;
    int markLength = 0;
    QString name;
};

Encoding detectEncoding(const QByteArray &data)
{
    struct Form
    {
        const char *start;
        int startLength;
        int markLength;
        int mib;
    };
    // Longest first: the UTF-32 little-endian mark begins like the UTF-16 one.
    static const Form forms[] = {
        {"\xff\xfe\x00\x00", 4, 4, 1019},
        {"\x00\x00\xfe\xff", 4, 4, 1018},
        {"\xef\xbb\xbf", 3, 3, 106},
        {"\xff\xfe", 2, 2, 1014},
        {"\xfe\xff", 2, 2, 1013},
        {"<\x00\x00\x00", 4, 0, 1019},
        {"\x00\x00\x00<", 4, 0, 1018},
        {"<\x00", 2, 0, 1014},
        {"\x00<", 2, 0, 1013},
    };
    for (const Form &form : forms) {
        if (data.startsWith(QByteArray(form.start, form.startLength))) {
            QTextCodec *codec = QTextCodec::codecForMib(form.mib);
            return {codec, form.markLength, QString::fromLatin1(codec->name())};
        }
    }

    static const QRegularExpression declaration(
        QStringLiteral("^<\\?xml\\s[^>]*encoding\\s*=\\s*[\"']([^\"']*)[\"']"));
    const QRegularExpressionMatch match = declaration.match(QString::fromLatin1(data.left(256)));
    if (match.hasMatch()) {
        const QString name = match.captured(1);
        QTextCodec *codec = QTextCodec::codecForName(name.toLatin1());
        // A declaration is read in ASCII, so only an encoding that keeps ASCII as it is can
        // name itself there.
        if (codec && codec->fromUnicode(QStringLiteral("<?xml")) != "<?xml")
            codec = nullptr;
        return {codec, 0, name};
    }
    return {QTextCodec::codecForMib(106), 0, QStringLiteral("UTF-8")};
}

bool hasLoneSurrogate(const QString &text)
{
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (text.at(i).isSurrogate())
            return true;
    }
    return false;
}

// Decodes the whole file, refusing it when a byte sequence is not valid in its encoding:
// decoders put U+FFFD in its place, which the next save would then keep for good.
bool decode(const QByteArray &data, const QString &path, QString *text, QString *errorText)
{
    const Encoding encoding = detectEncoding(data);
    if (!encoding.codec) {
        setError(errorText, readError(path, ParameterFile::tr("the encoding %1 is not supported.")
                                                .arg(quoted(encoding.name))));
        return false;
    }
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    *text = encoding.codec->toUnicode(data.constData() + encoding.markLength,
                                      data.size() - encoding.markLength, &state);
    if (state.invalidChars != 0 || state.remainingChars != 0 || hasLoneSurrogate(*text)) {
        setError(errorText,
                 readError(path, ParameterFile::tr("the file holds bytes that are not valid %1.")
                                     .arg(encoding.name)));
        return false;
    }
    return true;
}

struct Entry
{
    QString name;
    QString value;
};

// Reads the entries the way the first versions walked the document tree: elements of other
// names before the first "parameter" element are skipped, from there on every child element
// of the root is an entry, and any other node among the root's children (a comment, a
// processing instruction, character data) ends the entries. The stream reader builds no tree
// and does not recurse, so nesting and entities cost no stack; the whole text must still be
// well-formed.
bool parseEntries(const QString &text, const QString &path, QVector<Entry> *entries,
                  QString *errorText)
{
    QXmlStreamReader reader(text);
    int depth = 0;
    bool started = false;
    bool stopped = false;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            // Its entities could make a small file expand without end.
            setError(errorText, readError(path, ParameterFile::tr("a data file may not hold a "
                                                                  "document type declaration.")));
            return false;
        case QXmlStreamReader::StartElement:
            if (++depth > ParameterFile::maximumNesting) {
                setError(errorText,
                         readError(path, ParameterFile::tr(
                                             "elements are nested more than %1 levels deep.")
                                             .arg(ParameterFile::maximumNesting)));
                return false;
            }
            if (depth == 2 && !stopped &&
                (started || reader.name() == QLatin1String("parameter"))) {
                started = true;
                const QXmlStreamAttributes attributes = reader.attributes();
                const auto attribute = [&attributes](const QString &name) {
                    return attributes.hasAttribute(name) ? attributes.value(name).toString() : name;
                };
                entries->append(
                    {attribute(QStringLiteral("name")), attribute(QStringLiteral("value"))});
            }
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        case QXmlStreamReader::Characters:
            // Space between the entries is layout, not content.
            if (depth == 1 && (reader.isCDATA() || !reader.isWhitespace()))
                stopped = true;
            break;
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction:
        case QXmlStreamReader::EntityReference:
            if (depth == 1)
                stopped = true;
            break;
        default:
            break;
        }
    }
    if (reader.hasError()) {
        QString message = reader.errorString();
        if (message.endsWith(QLatin1Char('.')))
            message.chop(1);
        setError(errorText, readError(path, ParameterFile::tr("%1 at line %2, column %3.")
                                                .arg(message)
                                                .arg(reader.lineNumber())
                                                .arg(reader.columnNumber())));
        return false;
    }
    return true;
}

// The unit system and the method type are indices of the panel's selectors.
int choiceCount(const QString &name)
{
    if (name == QLatin1String("unit"))
        return SI + 1;
    if (name == QLatin1String("methodType"))
        return OnlyLongitudinal + 1;
    return 0;
}

// Checks that the model can take every entry as the file states it; a value the model would
// change on the way in (a number that does not parse, an infinite one, a selector index the
// panel does not offer) refuses the whole file.
bool checkEntries(const QVector<Entry> &entries, const QStringList &parameterNames,
                  const QString &path, QString *errorText)
{
    for (const Entry &entry : entries) {
        if (isTextKey(entry.name) || !parameterNames.contains(entry.name))
            continue;
        bool ok = false;
        const double number = entry.value.toDouble(&ok);
        if (!ok || !std::isfinite(number)) {
            qDebug("Input file has been corrupted!");
            setError(errorText,
                     readError(path, ParameterFile::tr("the entry %1 holds %2, which is not a "
                                                       "finite number.")
                                         .arg(entry.name, quoted(entry.value))));
            return false;
        }
        const int choices = choiceCount(entry.name);
        if (choices > 0 && (number != std::trunc(number) || number < 0 || number >= choices)) {
            setError(errorText,
                     readError(path, ParameterFile::tr("the entry %1 holds %2, which is none of "
                                                       "the choices 0 to %3.")
                                         .arg(entry.name, quoted(entry.value))
                                         .arg(choices - 1)));
            return false;
        }
    }
    return true;
}

void applyEntries(const QVector<Entry> &entries, TunnelModel *model)
{
    // Entries are applied in file order, so of two with the same name the later wins.
    for (const Entry &entry : entries) {
        if (QString *text = textField(model, entry.name)) {
            *text = entry.value;
            continue;
        }
        bool ok = false;
        const double number = entry.value.toDouble(&ok);
        if (!ok) {
            // Only a name that is no parameter gets here: it is ignored.
            qDebug("Input file has been corrupted!");
            continue;
        }
        model->setParameterValue(entry.name, number);
    }
}

// The file is written in binary: the platform's line ends are put in here, so that the bytes
// written are the bytes counted.
QByteArray withPlatformLineEnds(QByteArray bytes)
{
#ifdef Q_OS_WIN
    bytes.replace('\n', "\r\n");
#endif
    return bytes;
}

// Why the reader would refuse the file holding these bytes of the model, or nothing.
QString writeRefusal(const TunnelModel &model, const QByteArray &bytes)
{
    for (const QString &name : model.parameterNames())
        if (!std::isfinite(model.parameterValue(name)))
            return ParameterFile::tr("the parameter %1 is not a finite number.").arg(name);
    if (bytes.size() > ParameterFile::maximumFileSize)
        return ParameterFile::tr("the texts are too long for a data file.");
    return QString();
}

// The fewest significant digits that read back as the same double, so the file keeps the design
// to the last bit. Six digits are tried first: a value they hold exactly is written as the files
// of the first versions wrote it, which also keeps their round numbers out of the exponent form.
QString numberText(double value)
{
    for (int precision = 6; precision < 17; ++precision) {
        const QString text = QString::number(value, 'g', precision);
        if (text.toDouble() == value)
            return text;
    }
    return QString::number(value, 'g', 17);
}

} // namespace

QString ParameterFile::toText(const TunnelModel &model)
{
    QString text = QStringLiteral("<ParamList>\n");
    const QString texts[] = {model.title, model.author, model.description, model.company};
    for (int i = 0; i < 4; ++i)
        appendEntry(&text, QLatin1String(textKeys[i]), xmlText(texts[i]));
    for (const QString &name : model.parameterNames())
        appendEntry(&text, name, numberText(model.parameterValue(name)));
    text += QLatin1String("</ParamList>\n");
    return text;
}

bool ParameterFile::write(const TunnelModel &model, const QString &path, QString *errorText)
{
    const QByteArray bytes = withPlatformLineEnds(toText(model).toUtf8());
    QString reason = writeRefusal(model, bytes);
    if (reason.isEmpty()) {
        // Written beside the target and renamed over it once complete, so a full disk or a
        // failed write never leaves a truncated file where the user's earlier one was.
        if (FileSaver::save(path, bytes, &reason))
            return true;
        reason += QLatin1Char('.');
    }
    qDebug("Already opened or there is another issue");
    setError(errorText, tr("Cannot write file %1:\n%2").arg(displayName(path), reason));
    return false;
}

bool ParameterFile::read(TunnelModel *model, const QString &path, QString *errorText)
{
    const QFileInfo info(path);
    // QFile gives no reason of its own for a folder, and opening a named pipe waits for a
    // writer for good.
    if (info.exists() && !info.isFile()) {
        setError(errorText, readError(path, info.isDir() ? tr("the path names a folder.")
                                                         : tr("the path names no regular file.")));
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setError(errorText, readError(path, file.errorString() + QLatin1Char('.')));
        return false;
    }
    // Read with a limit rather than trusting size(): the file may grow while it is read.
    const QByteArray data = file.read(maximumFileSize + 1);
    if (file.error() != QFileDevice::NoError) {
        setError(errorText, readError(path, file.errorString() + QLatin1Char('.')));
        return false;
    }
    file.close();
    if (data.size() > maximumFileSize) {
        setError(errorText, readError(path, tr("the file is too large for a data file.")));
        return false;
    }

    QString text;
    QVector<Entry> entries;
    if (!decode(data, path, &text, errorText) || !parseEntries(text, path, &entries, errorText) ||
        !checkEntries(entries, model ? model->parameterNames() : TunnelModel().parameterNames(),
                      path, errorText))
        return false;
    if (model)
        applyEntries(entries, model);
    return true;
}
