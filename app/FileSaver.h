#pragma once

#include <QByteArray>
#include <QString>

// Replaces a file with new bytes through a save file: the earlier file stays as it was until
// every byte is written and synced, and a failure says why in the system's own words ("No space
// left on device"), whatever the size of the write and wherever it stopped.
class FileSaver
{
public:
    // Returns true once the file at path holds exactly the bytes. On false the earlier file, if
    // any, is untouched, no temporary file is left behind, and reason (where given) holds the
    // system's reason without a final full stop.
    static bool save(const QString &path, const QByteArray &bytes, QString *reason = nullptr);
};
