#pragma once

#include <optional>

#include <QString>

class QByteArray;

// Reads the maker's version feed and says whether its version calls for the update button.
// The feed's address is a build setting; tests point it at a server of their own.
class VersionFeed
{
public:
    // The version text the feed publishes, or nothing when the body is no usable feed: its root
    // must be "Versions", and the last "QuarnelLatestVersion" child of the root counts.
    static std::optional<QString> latestVersion(const QByteArray &body);

    // Any difference from the program's own version, in either direction, offers the download.
    static bool differs(const QString &serverVersion, const QString &ownVersion);

    static QString address();
    static void setAddress(const QString &address);
};
