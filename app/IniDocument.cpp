#include "IniDocument.h"

#include <algorithm>

namespace {

#ifdef Q_OS_WIN
const char lineEnd[] = "\r\n";
#else
const char lineEnd[] = "\n";
#endif

const char byteOrderMark[] = "\xef\xbb\xbf";

int startOf(const QByteArray &text)
{
    return text.startsWith(byteOrderMark) ? 3 : 0;
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t';
}

// One line of the file, as offsets into its text.
struct Line
{
    enum Kind { Blank, Comment, Group, Entry, Malformed };

    Kind kind = Blank;
    bool unclosed = false; // a group whose bracket is not closed on its line
    int nameStart = 0;     // the group's name or the entry's key, without the spaces around it
    int nameEnd = 0;
    int valueStart = 0; // the entry's value, up to a comment behind it
    int valueEnd = 0;
    int end = 0;  // where the line's text ends, before its line end
    int next = 0; // where the next line starts

    QLatin1String name(const QByteArray &text) const
    {
        return QLatin1String(text.constData() + nameStart, nameEnd - nameStart);
    }
};

int trimmedEnd(const QByteArray &text, int start, int end)
{
    while (end > start && isSpace(text.at(end - 1)))
        --end;
    return end;
}

// The key and value of a line that is neither a group nor a comment, read as QSettings reads
// them: the first "=" outside quotes ends the key, a ";" outside quotes starts a comment, and a
// backslash hides the character after it.
void readEntry(const QByteArray &text, Line *line)
{
    int equals = -1;
    bool inQuotes = false;
    int i = line->nameStart;
    for (; i < line->end; ++i) {
        const char c = text.at(i);
        if (c == '\\')
            ++i;
        else if (c == '"')
            inQuotes = !inQuotes;
        else if (c == '=' && !inQuotes && equals < 0)
            equals = i;
        else if (c == ';' && !inQuotes)
            break;
    }
    if (equals < 0) {
        line->kind = Line::Malformed;
        return;
    }
    line->kind = Line::Entry;
    line->nameEnd = trimmedEnd(text, line->nameStart, equals);
    line->valueStart = equals + 1;
    line->valueEnd = std::min(i, line->end);
}

Line lineAt(const QByteArray &text, int pos)
{
    Line line;
    line.end = pos;
    while (line.end < text.size() && text.at(line.end) != '\n' && text.at(line.end) != '\r')
        ++line.end;
    line.next = line.end;
    if (line.next < text.size())
        line.next += text.at(line.next) == '\r' && line.next + 1 < text.size() &&
                             text.at(line.next + 1) == '\n'
                         ? 2
                         : 1;

    int start = pos;
    while (start < line.end && isSpace(text.at(start)))
        ++start;
    line.nameStart = start;
    if (start == line.end) {
        line.kind = Line::Blank;
    } else if (text.at(start) == ';') {
        line.kind = Line::Comment;
    } else if (text.at(start) == '[') {
        // QSettings takes the rest of the line as the name where the bracket is not closed. The
        // search stops at the line's end: a file of many open brackets would otherwise take
        // time in the square of its size.
        int close = start + 1;
        while (close < line.end && text.at(close) != ']')
            ++close;
        line.kind = Line::Group;
        line.unclosed = close == line.end;
        line.nameStart = start + 1;
        while (line.nameStart < line.end && isSpace(text.at(line.nameStart)))
            ++line.nameStart;
        line.nameEnd = trimmedEnd(text, line.nameStart, line.unclosed ? line.end : close);
    } else {
        readEntry(text, &line);
    }
    return line;
}

} // namespace

IniDocument::IniDocument(const QByteArray &text) : text(text) {}

IniValue::Encoding IniDocument::encoding() const
{
    return startOf(text) > 0 ? IniValue::Encoding::Utf8 : IniValue::Encoding::Latin1;
}

QByteArray IniDocument::rawValue(QLatin1String group, QLatin1String key) const
{
    std::optional<Line> last;
    bool inGroup = false;
    for (int pos = startOf(text); pos < text.size();) {
        const Line line = lineAt(text, pos);
        if (line.kind == Line::Group)
            inGroup = line.name(text) == group;
        else if (inGroup && line.kind == Line::Entry && line.name(text) == key)
            last = line;
        pos = line.next;
    }
    if (!last)
        return QByteArray();
    return text.mid(last->valueStart, last->valueEnd - last->valueStart);
}

bool IniDocument::hasFormatError() const
{
    for (int pos = startOf(text); pos < text.size();) {
        const Line line = lineAt(text, pos);
        if (line.kind == Line::Malformed || line.unclosed)
            return true;
        pos = line.next;
    }
    return false;
}

namespace {

bool endsLine(const QByteArray &out, int at)
{
    return at == 0 || out.at(at - 1) == '\n' || out.at(at - 1) == '\r';
}

int entryIndex(const QVector<IniDocument::Entry> &entries, QLatin1String group, QLatin1String key)
{
    for (int i = 0; i < entries.size(); ++i)
        if (entries.at(i).group == group && entries.at(i).key == key)
            return i;
    return -1;
}

// The lines of the group's entries not set yet, which are then set.
QByteArray remainingLines(const QVector<IniDocument::Entry> &entries, QLatin1String group,
                          QVector<bool> *set)
{
    QByteArray lines;
    for (int i = 0; i < entries.size(); ++i) {
        if (!set->at(i) && entries.at(i).group == group) {
            (*set)[i] = true;
            lines += QByteArray(entries.at(i).key.data(), entries.at(i).key.size()) + '=' +
                     entries.at(i).rawValue + lineEnd;
        }
    }
    return lines;
}

} // namespace

QByteArray IniDocument::withEntries(const QVector<Entry> &entries) const
{
    const int begin = startOf(text);
    QByteArray out;
    out.reserve(text.size() + 1024);
    out.append(text.constData(), begin);
    QVector<bool> set(entries.size(), false);
    std::optional<QLatin1String> group;
    int groupEnd = 0; // in out: behind the current group's last line that is not blank

    // Keys that the group's first section lacks go behind its last line; they are then set, so
    // a later section of the group adds nothing.
    const auto closeGroup = [&] {
        if (!group)
            return;
        QByteArray lines = remainingLines(entries, *group, &set);
        if (lines.isEmpty())
            return;
        if (!endsLine(out, groupEnd))
            lines.prepend(lineEnd);
        out.insert(groupEnd, lines);
    };

    for (int pos = begin; pos < text.size();) {
        const Line line = lineAt(text, pos);
        const int index =
            group && line.kind == Line::Entry ? entryIndex(entries, *group, line.name(text)) : -1;
        if (line.kind == Line::Group) {
            closeGroup();
            group = line.name(text);
        }
        const int before = out.size();
        if (index < 0) {
            out.append(text.constData() + pos, line.next - pos);
        } else if (!set.at(index)) {
            // The value alone changes: the spacing around it and a comment behind it stay.
            set[index] = true;
            int valueStart = line.valueStart;
            while (valueStart < line.valueEnd && isSpace(text.at(valueStart)))
                ++valueStart;
            const int valueEnd = trimmedEnd(text, valueStart, line.valueEnd);
            out.append(text.constData() + pos, valueStart - pos);
            out += entries.at(index).rawValue;
            out.append(text.constData() + valueEnd, line.next - valueEnd);
        }
        if (line.kind != Line::Blank && out.size() > before)
            groupEnd = out.size();
        pos = line.next;
    }
    closeGroup();

    for (int i = 0; i < entries.size(); ++i) {
        if (set.at(i))
            continue;
        // A new group is parted from what stands before it by an empty line.
        if (!out.isEmpty())
            out += endsLine(out, out.size()) ? QByteArray(lineEnd) : QByteArray(lineEnd) + lineEnd;
        const QLatin1String newGroup = entries.at(i).group;
        out += '[' + QByteArray(newGroup.data(), newGroup.size()) + ']' + lineEnd;
        out += remainingLines(entries, newGroup, &set);
    }
    return out;
}
