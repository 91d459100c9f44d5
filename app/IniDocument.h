#pragma once

#include <optional>

#include <QByteArray>
#include <QLatin1String>
#include <QVector>

#include "IniValue.h"

// The text of an INI file, read line by line only as far as a caller asks: the raw text of one
// key's value, or the text with some keys set. Nothing is decoded and nothing is kept per line or
// per key, so a file of any bytes costs time and memory in proportion to its size alone. Groups
// and keys are compared as they stand in the file, as this program writes them.
class IniDocument
{
public:
    struct Entry
    {
        QLatin1String group;
        QLatin1String key;
        QByteArray rawValue;
    };

    explicit IniDocument(const QByteArray &text);

    IniValue::Encoding encoding() const;

    // The value of the key in the group as it stands in the file, escapes, quotes and all; a
    // null array when the file does not hold the key. Of two lines for one key the later
    // counts, as it does for QSettings.
    QByteArray rawValue(QLatin1String group, QLatin1String key) const;

    // Whether some line is none of a group, a comment and a key with its value.
    bool hasFormatError() const;

    // The text with each entry's key set: the key's first line in its group takes the new value
    // and its later lines go; a key the group lacks is added after the group's last line, a
    // group the file lacks at the end. Every other line is kept as it stands.
    QByteArray withEntries(const QVector<Entry> &entries) const;

private:
    QByteArray text;
};
