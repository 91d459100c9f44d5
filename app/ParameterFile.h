#pragma once

#include <QCoreApplication>
#include <QString>

class QDomDocument;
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

    // Replaces the file at path only once the whole text is on disk. On failure the earlier file
    // is left as it was and errorText names the file and the reason.
    static bool write(const TunnelModel &model, const QString &path, QString *errorText = nullptr);

    // Stores the file's entries into the model. A file that cannot be opened or is not
    // well-formed stores nothing: the function returns false and errorText says why.
    static bool read(TunnelModel *model, const QString &path, QString *errorText = nullptr);

    // The reading loops over a parsed document, applied to the model entry by entry.
    static void readEntries(const QDomDocument &document, TunnelModel *model);

    // Files larger than this are refused before parsing: a data file is a few hundred bytes, and
    // a wrongly chosen multi-gigabyte file would exhaust memory.
    static constexpr qint64 maximumFileSize = 16 * 1024 * 1024;
    // Deeper element nesting is refused before parsing, because the document tree is built and
    // freed recursively and a hostile file would overflow the stack.
    static constexpr int maximumNesting = 256;
};
