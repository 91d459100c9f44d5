#include "ParameterFile.h"

#include <QByteArray>
#include <QDebug>
#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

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

QString displayName(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

void setError(QString *errorText, const QString &text)
{
    if (errorText)
        *errorText = text;
}

bool startsWithAt(const QByteArray &data, int at, const char *prefix)
{
    const int length = int(qstrlen(prefix));
    return at + length <= data.size() && qstrncmp(data.constData() + at, prefix, uint(length)) == 0;
}

// Finds how deep the elements of the raw text nest, following the XML lexer closely enough to
// skip comments, character data sections, processing instructions and quoted attribute values,
// so that the count can never be lower than what the parser will build. Returns -1 for a
// document type declaration: its entities could add nesting that the raw text does not show.
int elementNesting(const QByteArray &data)
{
    int depth = 0;
    int deepest = 0;
    const int size = data.size();
    for (int i = 0; i < size; ++i) {
        if (data.at(i) != '<')
            continue;
        int end = -1;
        if (startsWithAt(data, i, "<!--")) {
            end = data.indexOf("-->", i + 4);
            end = end < 0 ? size : end + 2;
        } else if (startsWithAt(data, i, "<![CDATA[")) {
            end = data.indexOf("]]>", i + 9);
            end = end < 0 ? size : end + 2;
        } else if (startsWithAt(data, i, "<?")) {
            end = data.indexOf("?>", i + 2);
            end = end < 0 ? size : end + 1;
        } else if (startsWithAt(data, i, "<!")) {
            return -1;
        } else if (startsWithAt(data, i, "</")) {
            depth = qMax(0, depth - 1);
            end = data.indexOf('>', i + 2);
            end = end < 0 ? size : end;
        } else {
            char quote = 0;
            int j = i + 1;
            for (; j < size; ++j) {
                const char c = data.at(j);
                if (quote) {
                    if (c == quote)
                        quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '>') {
                    break;
                }
            }
            const bool selfClosing = j < size && data.at(j - 1) == '/';
            if (!selfClosing)
                deepest = qMax(deepest, ++depth);
            end = j;
        }
        i = end;
    }
    return deepest;
}

// NUL and the two non-characters U+FFFE and U+FFFF cannot stand in an XML document, not even as
// character references, and the serializer would write them raw: a file read from a hostile
// source could then be saved but never opened again. They are left out of the text.
QString xmlText(QString text)
{
    text.remove(QChar(0));
    text.remove(QChar(0xfffe));
    text.remove(QChar(0xffff));
    return text;
}

} // namespace

QString ParameterFile::toText(const TunnelModel &model)
{
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("ParamList"));
    document.appendChild(root);

    const QString texts[] = {model.title, model.author, model.description, model.company};
    for (int i = 0; i < 4; ++i) {
        QDomElement entry = document.createElement(QStringLiteral("parameter"));
        entry.setAttribute(QStringLiteral("name"), QLatin1String(textKeys[i]));
        entry.setAttribute(QStringLiteral("value"), xmlText(texts[i]));
        root.appendChild(entry);
    }
    for (const QString &name : model.parameterNames()) {
        QDomElement entry = document.createElement(QStringLiteral("parameter"));
        entry.setAttribute(QStringLiteral("name"), name);
        entry.setAttribute(QStringLiteral("value"),
                           QString::number(model.parameterValue(name), 'g', 6));
        root.appendChild(entry);
    }
    return document.toString(1);
}

bool ParameterFile::write(const TunnelModel &model, const QString &path, QString *errorText)
{
    // Written beside the target and renamed over it on commit, so a full disk or a failed write
    // never leaves a truncated file where the user's earlier one was.
    // commit() does not look at the result of its own final flush, so a short write (a full
    // disk) would still replace the earlier file: flush first and check. A file left uncommitted
    // is thrown away with the object.
    const QByteArray bytes = toText(model).toUtf8();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text) || file.write(bytes) != bytes.size() ||
        !file.flush() || !file.commit()) {
        qDebug("Already opened or there is another issue");
        setError(errorText,
                 tr("Cannot write file %1:\n%2.").arg(displayName(path), file.errorString()));
        return false;
    }
    return true;
}

bool ParameterFile::read(TunnelModel *model, const QString &path, QString *errorText)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // QFile gives no reason of its own for a folder.
        const QString reason =
            QFileInfo(path).isDir() ? tr("the path names a folder") : file.errorString();
        setError(errorText, tr("Cannot read file %1:\n%2.").arg(displayName(path), reason));
        return false;
    }
    // Read with a limit rather than trusting size(): a device or a pipe reports no size.
    const QByteArray data = file.read(maximumFileSize + 1);
    if (file.error() != QFileDevice::NoError) {
        setError(errorText,
                 tr("Cannot read file %1:\n%2.").arg(displayName(path), file.errorString()));
        return false;
    }
    file.close();
    if (data.size() > maximumFileSize) {
        setError(errorText, tr("Cannot read file %1:\nthe file is too large for a data file.")
                                .arg(displayName(path)));
        return false;
    }

    const int nesting = elementNesting(data);
    if (nesting < 0) {
        setError(errorText,
                 tr("Cannot read file %1:\na data file may not hold a document type declaration.")
                     .arg(displayName(path)));
        return false;
    }
    if (nesting > maximumNesting) {
        setError(errorText,
                 tr("Cannot read file %1:\nelements are nested more than %2 levels deep.")
                     .arg(displayName(path))
                     .arg(maximumNesting));
        return false;
    }

    QDomDocument document;
    QString message;
    int line = 0;
    int column = 0;
    if (!document.setContent(data, false, &message, &line, &column)) {
        setError(errorText, tr("Cannot read file %1:\n%2 at line %3, column %4.")
                                .arg(displayName(path), message)
                                .arg(line)
                                .arg(column));
        return false;
    }
    if (model)
        readEntries(document, model);
    return true;
}

void ParameterFile::readEntries(const QDomDocument &document, TunnelModel *model)
{
    // The outer loop skips foreign elements only until the first entry; from there on every
    // sibling element is read as an entry, and any other node ends the reading.
    QDomElement element = document.documentElement().firstChild().toElement();
    while (!element.isNull()) {
        if (element.tagName() != QLatin1String("parameter")) {
            element = element.nextSibling().toElement();
            continue;
        }
        while (!element.isNull()) {
            const QString name = element.attribute(QStringLiteral("name"), QStringLiteral("name"));
            const QString value =
                element.attribute(QStringLiteral("value"), QStringLiteral("value"));
            if (QString *text = textField(model, name)) {
                *text = value;
            } else {
                bool ok = false;
                double number = value.toDouble(&ok);
                if (!ok) {
                    // toDouble gives infinity for an overflowing exponent; a bad entry must
                    // still read as 0.
                    qDebug("Input file has been corrupted!");
                    number = 0.0;
                }
                model->setParameterValue(name, number);
            }
            element = element.nextSibling().toElement();
        }
    }
}
