#include "VersionFeed.h"

#include <QByteArray>
#include <QXmlStreamReader>

#include "BuildConfig.h"

namespace {

QString &feedAddress()
{
    static QString address = BuildConfig::versionFeedAddress();
    return address;
}

} // namespace

std::optional<QString> VersionFeed::latestVersion(const QByteArray &body)
{
    // A zero byte ends the text: whatever follows it is not part of the feed.
    const int zero = body.indexOf('\0');
    const QString text = QString::fromUtf8(zero < 0 ? body : body.left(zero));

    QXmlStreamReader reader(text);
    if (!reader.readNextStartElement() || reader.name() != QLatin1String("Versions"))
        return std::nullopt;

    std::optional<QString> version;
    while (reader.readNextStartElement()) {
        if (reader.name() == QLatin1String("QuarnelLatestVersion"))
            // A child element inside the version ends the reading; the text before it counts.
            version = reader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        else
            reader.skipCurrentElement();
    }
    return version;
}

bool VersionFeed::differs(const QString &serverVersion, const QString &ownVersion)
{
    return !serverVersion.isEmpty() &&
           QString::compare(serverVersion, ownVersion, Qt::CaseInsensitive) != 0;
}

QString VersionFeed::address()
{
    return feedAddress();
}

void VersionFeed::setAddress(const QString &address)
{
    feedAddress() = address;
}
