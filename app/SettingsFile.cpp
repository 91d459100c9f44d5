#include "SettingsFile.h"

#include <algorithm>

#include <QDataStream>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>

#include "FileSaver.h"
#include "IniDocument.h"
#include "IniValue.h"

QString SettingsFile::folderPath()
{
#ifdef Q_OS_UNIX
    // Qt takes the root for a missing home, which would put the folder at the top of the file
    // system.
    const QString home = QFile::decodeName(qgetenv("HOME"));
    if (!QDir::isAbsolutePath(home))
        return QString();
#endif
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DataLocation);
    return QDir::isAbsolutePath(folder) ? folder : QString();
}

QString SettingsFile::filePath()
{
    const QString folder = folderPath();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/config.ini");
}

QSize SettingsFile::defaultSize(const QSize &screenSize)
{
    return QSize(int(screenSize.width() * 0.75), int(screenSize.height() * 0.75));
}

namespace {

// What a window needs to show of its title bar to be dragged back: its full height (an allowance
// for the window manager's, which the program cannot know before the window is shown) over some
// width.
constexpr int titleBarHeight = 30;
constexpr int titleBarWidthShown = 100;

QRect titleBar(const QRect &frame)
{
    return QRect(frame.topLeft(), QSize(frame.width(), titleBarHeight));
}

bool showsTitleBar(const QRect &frame, const QRect &area)
{
    const QRect shown = titleBar(frame) & area;
    return shown.height() == titleBarHeight &&
           shown.width() >= std::min(titleBarWidthShown, frame.width());
}

qint64 squaredDistance(const QRect &a, const QRect &b)
{
    const qint64 dx = std::max({0, b.left() - a.right(), a.left() - b.right()});
    const qint64 dy = std::max({0, b.top() - a.bottom(), a.top() - b.bottom()});
    return dx * dx + dy * dy;
}

} // namespace

bool SettingsFile::isWindowState(const QByteArray &state, const QString &toolBarName)
{
    // The layout of QMainWindow::saveState: its marker and the version, the dock area (no dock
    // widgets, the central widget's size, the four corners), then the toolbar lines.
    QDataStream stream(state);
    qint32 marker = 0, version = -1, docks = -1, lines = 0, area = -1, items = 0;
    quint8 dockMarker = 0, toolBarMarker = 0, shown = 0xff;
    QSize centralSize;
    stream >> marker >> version >> dockMarker >> docks >> centralSize;
    if (marker != 0xff || version != 0 || dockMarker != 0xfd || docks != 0)
        return false;
    for (int i = 0; i < 4; ++i) {
        qint32 corner = 0;
        stream >> corner;
        if (corner != Qt::LeftDockWidgetArea && corner != Qt::RightDockWidgetArea &&
            corner != Qt::TopDockWidgetArea && corner != Qt::BottomDockWidgetArea)
            return false;
    }
    stream >> toolBarMarker >> lines >> area >> items;
    if (toolBarMarker != 0xfc || lines != 1 || area < 0 || area > 3 || items != 1)
        return false;
    // The name's length comes first: a corrupt one is refused before any text is read.
    quint32 nameBytes = 0;
    stream >> nameBytes;
    if (nameBytes != quint32(toolBarName.size()) * 2)
        return false;
    QByteArray name(int(nameBytes), Qt::Uninitialized);
    qint32 position = 0, preferredSize = 0;
    quint32 geometry0 = 0, geometry1 = 0;
    if (stream.readRawData(name.data(), name.size()) != name.size())
        return false;
    stream >> shown >> position >> preferredSize >> geometry0 >> geometry1;
    // The name is written in big-endian UTF-16.
    QString readName;
    for (int i = 0; i + 1 < name.size(); i += 2)
        readName += QChar(ushort(uchar(name.at(i)) << 8 | uchar(name.at(i + 1))));
    return stream.status() == QDataStream::Ok && stream.atEnd() && readName == toolBarName &&
           shown <= 3;
}

QRect SettingsFile::placedOnScreens(const QPoint &pos, const QSize &size, const QSize &minimumSize,
                                    const QVector<QRect> &availableAreas)
{
    // Far beyond any screen a value is only an overflow waiting to happen: bounded before any
    // rectangle is built from it.
    const int far = 1 << 24;
    QRect placed(QPoint(qBound(-far, pos.x(), far), qBound(-far, pos.y(), far)),
                 QSize(qBound(0, size.width(), far), qBound(0, size.height(), far)));
    if (availableAreas.isEmpty())
        return placed;

    // The window cannot get smaller than its minimum, so that is the frame that has to show.
    const auto shownFrame = [&minimumSize](const QRect &frame) {
        return QRect(frame.topLeft(), frame.size().expandedTo(minimumSize));
    };
    const auto shownOn =
        std::find_if(availableAreas.cbegin(), availableAreas.cend(),
                     [&](const QRect &area) { return showsTitleBar(shownFrame(placed), area); });
    const QRect screen = shownOn != availableAreas.cend()
                             ? *shownOn
                             : *std::min_element(availableAreas.cbegin(), availableAreas.cend(),
                                                 [&placed](const QRect &a, const QRect &b) {
                                                     return squaredDistance(titleBar(placed), a) <
                                                            squaredDistance(titleBar(placed), b);
                                                 });
    placed.setSize(placed.size().boundedTo(screen.size()));
    // A window cut to the screen may have lost the part of its title bar that showed.
    const QRect shown = shownFrame(placed);
    if (!showsTitleBar(shown, screen))
        placed.moveTo(
            std::max(screen.left(), std::min(placed.x(), screen.right() + 1 - shown.width())),
            std::max(screen.top(), std::min(placed.y(), screen.bottom() + 1 - shown.height())));
    return placed;
}

SettingsFile::Values SettingsFile::defaults()
{
    Values values;
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        values.size = defaultSize(screen->geometry().size());
    values.pos = QPoint(0, 0);
    return values;
}

namespace {

const QLatin1String windowGroup("MainWindow");
const QLatin1String settingGroup("Setting");

// The file's bytes, or none where it is missing, is no regular file (a named pipe would wait
// for a writer for good), cannot be read or is larger than any file the program writes.
QByteArray fileText(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return QByteArray();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug("config file could not be read");
        return QByteArray();
    }
    // Read with a limit rather than trusting size(): the file may grow while it is read.
    const QByteArray text = file.read(SettingsFile::maximumFileSize + 1);
    if (text.size() > SettingsFile::maximumFileSize) {
        qDebug("config file is too large to be read");
        return QByteArray();
    }
    return text;
}

} // namespace

SettingsFile::Values SettingsFile::read()
{
    const QString folder = folderPath();
    // All missing parents too: on a new account the data folder itself may not exist yet, and a
    // one-level creation would then lose every setting on every run.
    const bool usable = !folder.isEmpty() && (QDir(folder).exists() || QDir().mkpath(folder));

    const Values values = defaults();
    if (!usable) {
        qDebug("Folder for config file could not be created");
        return values;
    }
    return fromText(fileText(filePath()), values);
}

SettingsFile::Values SettingsFile::fromText(const QByteArray &text, const Values &fallback)
{
    const IniDocument file(text);
    const auto raw = [&file](QLatin1String group, const char *key) {
        return file.rawValue(group, QLatin1String(key));
    };
    // An empty value is an empty text, a missing one none.
    const auto textOf = [&file, &raw](const char *key, const QString &fallbackText) {
        const QByteArray value = raw(settingGroup, key);
        return value.isNull() ? fallbackText
                              : IniValue::toText(value, file.encoding()).value_or(fallbackText);
    };
    Values values;
    values.size = IniValue::toSize(raw(windowGroup, "size")).value_or(fallback.size);
    values.pos = IniValue::toPoint(raw(windowGroup, "pos")).value_or(fallback.pos);
    values.maxWin = IniValue::toFlag(raw(windowGroup, "maxWin")).value_or(fallback.maxWin);
    values.state = IniValue::toBytes(raw(windowGroup, "state")).value_or(fallback.state);
    values.currentPath = textOf("currentPath", fallback.currentPath);
    values.company = textOf("company", fallback.company);
    values.author = textOf("author", fallback.author);
    return values;
}

QByteArray SettingsFile::withValues(const QByteArray &text, const Values &values,
                                    const QString &version)
{
    const auto entry = [](QLatin1String group, const char *key, const QByteArray &rawValue) {
        return IniDocument::Entry{group, QLatin1String(key), rawValue};
    };
    return IniDocument(text).withEntries({
        entry(windowGroup, "size", IniValue::fromSize(values.size)),
        entry(windowGroup, "pos", IniValue::fromPoint(values.pos)),
        entry(windowGroup, "maxWin", IniValue::fromFlag(values.maxWin)),
        entry(windowGroup, "state", IniValue::fromBytes(values.state)),
        entry(settingGroup, "latestVersion", IniValue::fromText(version)),
        entry(settingGroup, "currentPath", IniValue::fromText(values.currentPath)),
        entry(settingGroup, "company", IniValue::fromText(values.company)),
        entry(settingGroup, "author", IniValue::fromText(values.author)),
    });
}

bool SettingsFile::write(const Values &values, const QString &version)
{
    const QString folder = folderPath();
    if (folder.isEmpty() || !QDir(folder).exists()) {
        qDebug("config file does not exist");
        return false;
    }

    // The earlier file's other keys are kept; a file too large to read is replaced whole.
    const QByteArray text = withValues(fileText(filePath()), values, version);
    QString reason;
    if (!FileSaver::save(filePath(), text, &reason)) {
        qDebug("config file could not be written: %s", qUtf8Printable(reason));
        return false;
    }
    return true;
}
