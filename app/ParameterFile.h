#pragma once

#include <QCoreApplication>
#include <QString>

class TunnelModel;

// The ".qnl" parameter data file: the four file texts and the sixteen stored parameters of one
// model as a small XML document. The functions take a path, so the main window's slots only add
// the dialogs and the warning boxes around them.
class ParameterFile
{
    Q_DECLARE_TR_FUNCTIONS(ParameterFile)

public:
    // The file's exact text for the model, before line ends are made the platform's.
    static QString toText(const TunnelModel &model);

    // Replaces the file at path only once the whole text is on disk. A model that would give a
    // file the reader refuses (too large, or a number that is not finite) is not written. On
    // failure the earlier file is left as it was and errorText names the file and the reason.
    static bool write(const TunnelModel &model, const QString &path, QString *errorText = nullptr);

    // Stores the file's entries into the model, all or nothing: a file that cannot be opened, is
    // not well-formed, holds bytes that are not valid in its encoding, or an entry whose value
    // the model cannot take as it stands, stores nothing; the function returns false and
    // errorText says why.
    static bool read(TunnelModel *model, const QString &path, QString *errorText = nullptr);

    // Larger files are refused before parsing: a data file is a few hundred bytes, and a wrongly
    // chosen multi-gigabyte file would exhaust memory. The writer keeps to the same limit.
    static constexpr qint64 maximumFileSize = 16 * 1024 * 1024;
    // No data file nests deeper than two levels; far deeper nesting is a hostile file.
    static constexpr int maximumNesting = 256;
};
