#pragma once

#include <optional>

#include <QString>

class QByteArray;
class QNetworkReply;
class QNetworkRequest;

// Reads the maker's version feed and says whether its version calls for the update button.
// The feed's address is a build setting; tests point it at a server of their own.
class VersionFeed
{
public:
    // The version text the feed publishes, or nothing when the body is no usable feed: its root
    // must be "Versions", and the last "QuarnelLatestVersion" child of the root counts.
    static std::optional<QString> latestVersion(const QByteArray &body);
    // The same for a finished reply; only a complete 200 answer within the size limit is a feed.
    static std::optional<QString> latestVersion(QNetworkReply *reply);

    // Any difference from the program's own version, in either direction, offers the download.
    static bool differs(const QString &serverVersion, const QString &ownVersion);

    // The feed's request: uncompressed, with a transfer time-out, following a few redirects but
    // none from HTTPS to HTTP.
    static QNetworkRequest request();
    // Aborts the reply as soon as more than maximumAnswerSize bytes of it have arrived, and
    // keeps the network layer from buffering much more than that.
    static void limitAnswer(QNetworkReply *reply);

    static QString address();
    static void setAddress(const QString &address);
    static int transferTimeout();
    static void setTransferTimeout(int milliseconds);

    // A feed is a few hundred bytes; anything much larger is not one.
    static constexpr qint64 maximumAnswerSize = 64 * 1024;
    static constexpr int defaultTransferTimeout = 30'000;
    static constexpr int maximumRedirects = 5;
};
