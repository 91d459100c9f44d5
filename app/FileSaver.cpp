#include "FileSaver.h"

#include <cerrno>

#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

bool failed(const QString &why, QString *reason)
{
    if (reason)
        *reason = why;
    return false;
}

} // namespace

bool FileSaver::save(const QString &path, const QByteArray &bytes, QString *reason)
{
    QSaveFile file(path);
    // Unbuffered, so that every write goes to the system at once: a buffered write that the
    // system takes only in part is reported by QFileDevice as an unknown error.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failed(file.errorString(), reason);
    for (qint64 done = 0; done < bytes.size();) {
        // A write that the system cut short (the disk filled up) sets no error of its own;
        // writing the rest again either goes on or fails with the system's reason. A failed
        // write also makes commit() throw the temporary file away.
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0)
            return failed(file.errorString(), reason);
        done += written;
    }
#ifdef Q_OS_UNIX
    // commit() syncs as well but does not look at the result, and some file systems report a
    // full disk only here.
    if (file.handle() >= 0 && ::fsync(file.handle()) != 0) {
        const QString why = qt_error_string(errno);
        file.cancelWriting();
        return failed(why, reason);
    }
#endif
    if (!file.commit())
        return failed(file.errorString(), reason);
    return true;
}
