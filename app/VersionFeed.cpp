#include "VersionFeed.h"

#include <QByteArray>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <QXmlStreamReader>

#include "BuildConfig.h"

namespace {

QString &feedAddress()
{
    static QString address = BuildConfig::versionFeedAddress();
    return address;
}

int &feedTimeout()
{
    static int timeout = VersionFeed::defaultTransferTimeout;
    return timeout;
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

std::optional<QString> VersionFeed::latestVersion(QNetworkReply *reply)
{
    // A redirect that was not followed, an error page or an answer cut off at the limit is
    // no feed, whatever its body holds.
    if (reply->error() != QNetworkReply::NoError ||
        reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200 ||
        reply->bytesAvailable() > maximumAnswerSize)
        return std::nullopt;
    return latestVersion(reply->read(maximumAnswerSize));
}

bool VersionFeed::differs(const QString &serverVersion, const QString &ownVersion)
{
    return !serverVersion.isEmpty() &&
           QString::compare(serverVersion, ownVersion, Qt::CaseInsensitive) != 0;
}

QNetworkRequest VersionFeed::request()
{
    QNetworkRequest request(QUrl(address(), QUrl::TolerantMode));
    // Asking for the answer as it is keeps the network layer from inflating a compressed one,
    // so the bytes counted are the bytes held.
    request.setRawHeader("Accept-Encoding", "identity");
    request.setTransferTimeout(transferTimeout());
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(maximumRedirects);
    return request;
}

void VersionFeed::limitAnswer(QNetworkReply *reply)
{
    // One byte more than a feed may hold, so an answer that is too long shows itself; the
    // network layer stops reading from the connection while the buffer is full.
    reply->setReadBufferSize(maximumAnswerSize + 1);
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply] {
        if (reply->bytesAvailable() > maximumAnswerSize)
            reply->abort();
    });
}

QString VersionFeed::address()
{
    return feedAddress();
}

void VersionFeed::setAddress(const QString &address)
{
    feedAddress() = address;
}

int VersionFeed::transferTimeout()
{
    return feedTimeout();
}

void VersionFeed::setTransferTimeout(int milliseconds)
{
    feedTimeout() = milliseconds;
}
