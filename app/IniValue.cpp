#include "IniValue.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

struct Escape
{
    char letter;
    char character;
};

// Control characters written as a backslash and a letter; a backslash before any of the
// characters "\"?'\\" stands for that character itself.
const Escape controlEscapes[] = {{'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'},
                                 {'r', '\r'}, {'t', '\t'}, {'v', '\v'}};

const Escape *controlEscape(ushort c, char Escape::*field)
{
    const auto found = std::find_if(std::begin(controlEscapes), std::end(controlEscapes),
                                    [c, field](const Escape &e) { return uchar(e.*field) == c; });
    return found != std::end(controlEscapes) ? found : nullptr;
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t';
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads the digits of a numeric escape from position i on. A character holds 16 bits, so only
// the low 16 bits of a long run of digits count, as they do for QChar.
int numericEscape(const QByteArray &raw, int *i, int base)
{
    int value = 0;
    for (int digit = 0; *i < raw.size() && (digit = hexDigit(raw.at(*i))) >= 0 && digit < base;
         ++*i)
        value = (value * base + digit) & 0xffff;
    return value;
}

// The escape after a backslash at position i - 1, appended; i moves past it.
void appendEscape(const QByteArray &raw, int *i, QString *out)
{
    const char letter = raw.at((*i)++);
    if (const Escape *escape = controlEscape(uchar(letter), &Escape::letter)) {
        *out += QLatin1Char(escape->character);
    } else if (letter == '"' || letter == '?' || letter == '\'' || letter == '\\') {
        *out += QLatin1Char(letter);
    } else if (letter == 'x' && *i < raw.size() && hexDigit(raw.at(*i)) >= 0) {
        *out += QChar(numericEscape(raw, i, 16));
    } else if (letter >= '0' && letter <= '7') {
        --*i;
        *out += QChar(numericEscape(raw, i, 8));
    }
    // Any other escaped character is dropped, as QSettings drops it.
}

void appendPlain(const QByteArray &raw, int from, int to, IniValue::Encoding encoding, QString *out)
{
    if (encoding == IniValue::Encoding::Utf8)
        *out += QString::fromUtf8(raw.constData() + from, to - from);
    else
        *out += QLatin1String(raw.constData() + from, to - from);
}

// The value with its quotes and escapes resolved, as QSettings reads one. A comma outside quotes
// makes the value a list, which no key of this program holds.
std::optional<QString> unescaped(const QByteArray &raw, IniValue::Encoding encoding)
{
    QString out;
    out.reserve(raw.size());
    bool inQuotes = false;
    bool quoted = false;
    int keep = 0; // trailing spaces from here on are layout, unless the value was quoted
    int i = 0;
    const auto skipSpaces = [&] {
        while (i < raw.size() && isSpace(raw.at(i)))
            ++i;
        keep = out.size();
    };
    skipSpaces();
    while (i < raw.size()) {
        const char c = raw.at(i);
        if (c == '\\') {
            if (++i == raw.size())
                break;
            appendEscape(raw, &i, &out);
            keep = out.size();
        } else if (c == '"') {
            ++i;
            quoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes)
                skipSpaces();
        } else if (c == ',' && !inQuotes) {
            return std::nullopt;
        } else {
            int end = i + 1;
            while (end < raw.size() && raw.at(end) != '\\' && raw.at(end) != '"' &&
                   raw.at(end) != ',')
                ++end;
            appendPlain(raw, i, end, encoding, &out);
            i = end;
        }
    }
    if (!quoted) {
        int end = out.size();
        while (end > keep &&
               (out.at(end - 1) == QLatin1Char(' ') || out.at(end - 1) == QLatin1Char('\t')))
            --end;
        out.truncate(end);
    }
    return out;
}

// The text between "@Name(" and the final ")", or nothing when the value is not of that form.
std::optional<QString> argumentsOf(const QByteArray &raw, QLatin1String name)
{
    std::optional<QString> value = unescaped(raw, IniValue::Encoding::Latin1);
    if (!value || value->size() < name.size() + 3 || !value->startsWith(QLatin1Char('@')) ||
        value->midRef(1, name.size()) != name || value->at(name.size() + 1) != QLatin1Char('(') ||
        !value->endsWith(QLatin1Char(')')))
        return std::nullopt;
    return value->mid(name.size() + 2, value->size() - name.size() - 3);
}

std::optional<int> integer(const QString &text)
{
    // Eleven characters hold every int with its sign; longer ones are no int.
    if (text.isEmpty() || text.size() > 11)
        return std::nullopt;
    for (int i = 0; i < text.size(); ++i)
        if (!text.at(i).isDigit() && !(i == 0 && text.at(i) == QLatin1Char('-')))
            return std::nullopt;
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// The two whole numbers of "@Size(w h)" or "@Point(x y)".
std::optional<std::pair<int, int>> pairOf(const QByteArray &raw, QLatin1String name)
{
    const std::optional<QString> arguments = argumentsOf(raw, name);
    if (!arguments)
        return std::nullopt;
    const int space = arguments->indexOf(QLatin1Char(' '));
    if (space < 0)
        return std::nullopt;
    const std::optional<int> first = integer(arguments->left(space));
    const std::optional<int> second = integer(arguments->mid(space + 1));
    if (!first || !second)
        return std::nullopt;
    return std::make_pair(*first, *second);
}

// The escaping of QSettings for a value, without a text codec: characters outside printable
// ASCII become escapes, and a value that holds a separator or starts or ends with a space is
// quoted.
QByteArray escaped(const QString &text)
{
    QByteArray out;
    out.reserve(text.size() + 2);
    bool needsQuotes = false;
    bool escapeNextIfDigit = false;
    for (const QChar qc : text) {
        const ushort c = qc.unicode();
        if (c == ';' || c == ',' || c == '=')
            needsQuotes = true;
        // A digit after a numeric escape would be read as part of it.
        if (escapeNextIfDigit && c < 0x80 && hexDigit(char(c)) >= 0) {
            out += "\\x" + QByteArray::number(c, 16);
            continue;
        }
        escapeNextIfDigit = false;
        const Escape *letter = controlEscape(c, &Escape::character);
        if (c == '\0') {
            out += "\\0";
            escapeNextIfDigit = true;
        } else if (letter) {
            out += '\\';
            out += letter->letter;
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c <= 0x1f || c >= 0x7f) {
            out += "\\x" + QByteArray::number(c, 16);
            escapeNextIfDigit = true;
        } else {
            out += char(c);
        }
    }
    if (needsQuotes || out.startsWith(' ') || out.endsWith(' '))
        out = '"' + out + '"';
    return out;
}

} // namespace

std::optional<QString> IniValue::toText(const QByteArray &raw, Encoding encoding)
{
    std::optional<QString> text = unescaped(raw, encoding);
    if (!text || !text->startsWith(QLatin1Char('@')))
        return text;
    // The notations QSettings gives a value after an "@", as it tells them apart: a text with a
    // zero in it, written by QSettings, in "@String(...)", a value of another type in its own.
    if (text->endsWith(QLatin1Char(')'))) {
        const QLatin1String textForm("@String(");
        if (text->startsWith(textForm))
            return text->mid(textForm.size(), text->size() - textForm.size() - 1);
        for (const char *otherType : {"@ByteArray(", "@Variant(", "@Rect(", "@Size(", "@Point("})
            if (text->startsWith(QLatin1String(otherType)))
                return std::nullopt;
    }
    // A text that starts with "@" is written with the sign doubled; any other is read as it
    // stands, as QSettings reads it.
    if (text->startsWith(QLatin1String("@@")))
        return text->mid(1);
    return text;
}

std::optional<QSize> IniValue::toSize(const QByteArray &raw)
{
    const auto pair = pairOf(raw, QLatin1String("Size"));
    return pair ? std::optional<QSize>(QSize(pair->first, pair->second)) : std::nullopt;
}

std::optional<QPoint> IniValue::toPoint(const QByteArray &raw)
{
    const auto pair = pairOf(raw, QLatin1String("Point"));
    return pair ? std::optional<QPoint>(QPoint(pair->first, pair->second)) : std::nullopt;
}

std::optional<bool> IniValue::toFlag(const QByteArray &raw)
{
    const std::optional<QString> text = unescaped(raw, Encoding::Latin1);
    if (text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("false"))
        return false;
    return std::nullopt;
}

std::optional<QByteArray> IniValue::toBytes(const QByteArray &raw)
{
    const std::optional<QString> bytes = argumentsOf(raw, QLatin1String("ByteArray"));
    if (!bytes)
        return std::nullopt;
    for (const QChar c : *bytes)
        if (c.unicode() > 0xff)
            return std::nullopt;
    return bytes->toLatin1();
}

QByteArray IniValue::fromText(const QString &text)
{
    return escaped(text.startsWith(QLatin1Char('@')) ? QLatin1Char('@') + text : text);
}

QByteArray IniValue::fromSize(const QSize &size)
{
    return "@Size(" + QByteArray::number(size.width()) + ' ' + QByteArray::number(size.height()) +
           ')';
}

QByteArray IniValue::fromPoint(const QPoint &point)
{
    return "@Point(" + QByteArray::number(point.x()) + ' ' + QByteArray::number(point.y()) + ')';
}

QByteArray IniValue::fromFlag(bool flag)
{
    return flag ? "true" : "false";
}

QByteArray IniValue::fromBytes(const QByteArray &bytes)
{
    // Not QLatin1String(bytes), which would end the bytes at their first zero.
    return escaped(QLatin1String("@ByteArray(") + QLatin1String(bytes.constData(), bytes.size()) +
                   QLatin1Char(')'));
}
