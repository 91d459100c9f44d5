#include "HermeticHome.h"

#include <cstdlib>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const char *const locationVariables[][2] = {
    {"XDG_CONFIG_HOME", ".config"},
    {"XDG_DATA_HOME", ".local/share"},
    {"XDG_CACHE_HOME", ".cache"},
    {"XDG_RUNTIME_DIR", "runtime"},
};

void makeLocations(const QString &home)
{
    for (const auto &variable : locationVariables)
        QDir(home).mkpath(QString::fromLatin1(variable[1]));
    // Qt ignores a runtime folder that others may read.
    QFile::setPermissions(home + "/runtime",
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Lives from before main() to after it: the folder is made before anything reads a location
// and removed when the program ends, however its test functions went.
class Home
{
public:
    Home()
    {
        const QByteArray temp =
            qEnvironmentVariableIsEmpty("TMPDIR") ? QByteArray("/tmp") : qgetenv("TMPDIR");
        QByteArray pattern = temp + "/quarnel-test-home.XXXXXX";
        if (!mkdtemp(pattern.data()))
            qFatal("cannot make a test home below %s", temp.constData());
        path = QString::fromLocal8Bit(pattern);
        qputenv("HOME", pattern);
        for (const auto &variable : locationVariables)
            qputenv(variable[0], pattern + '/' + variable[1]);
        makeLocations(path);
    }
    ~Home() { QDir(path).removeRecursively(); }

    QString path;
};

Home &home()
{
    static Home instance;
    return instance;
}

// Made at load time, not at first use: QApplication reads the locations before any test runs.
const Home &madeBeforeMain = home();

} // namespace

QString HermeticHome::path()
{
    return home().path;
}

void HermeticHome::reset()
{
    const QString folder = path();
    QDir dir(folder);
    for (const QString &entry :
         dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const QString child = folder + '/' + entry;
        if (QFileInfo(child).isDir() && !QFileInfo(child).isSymLink())
            QDir(child).removeRecursively();
        else
            QFile::remove(child);
    }
    makeLocations(folder);
}
