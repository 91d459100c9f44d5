#pragma once

#include <QByteArray>
#include <QString>

// Whether the whole of bytes went into the file at path, which it creates or empties.
bool writeFileBytes(const QString &path, const QByteArray &bytes);
// The bytes of the file at path; none where it cannot be read.
QByteArray readFileBytes(const QString &path);
