#pragma once

#include <optional>

#include <QByteArray>
#include <QPoint>
#include <QSize>
#include <QString>

// One value of an INI file in the notation QSettings writes for a text, a size, a point, a flag
// and a byte array. Each reader accepts only the notation of its own type and gives nothing for
// any other: a value of another type (above all a "@Variant", whose counts the framework would
// trust) is never decoded. Every reader takes time and memory in proportion to the raw text.
class IniValue
{
public:
    // How the bytes outside escapes are read: Latin-1, or UTF-8 in a file that starts with its
    // byte-order mark.
    enum class Encoding { Latin1, Utf8 };

    static std::optional<QString> toText(const QByteArray &raw, Encoding encoding);
    static std::optional<QSize> toSize(const QByteArray &raw);
    static std::optional<QPoint> toPoint(const QByteArray &raw);
    static std::optional<bool> toFlag(const QByteArray &raw);
    static std::optional<QByteArray> toBytes(const QByteArray &raw);

    static QByteArray fromText(const QString &text);
    static QByteArray fromSize(const QSize &size);
    static QByteArray fromPoint(const QPoint &point);
    static QByteArray fromFlag(bool flag);
    static QByteArray fromBytes(const QByteArray &bytes);
};
