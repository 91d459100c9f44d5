#include "SettingsFile.h"

#include <algorithm>

#include <QDataStream>
#include <QDebug>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>

QString SettingsFile::folderPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::DataLocation);
}

QString SettingsFile::filePath()
{
    return folderPath() + QStringLiteral("/config.ini");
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

QRect SettingsFile::placedOnScreens(const QRect &frame, const QSize &minimumSize,
                                    const QVector<QRect> &availableAreas)
{
    if (availableAreas.isEmpty())
        return frame;
    // Far beyond any screen a value is only an overflow waiting to happen.
    const int far = 1 << 24;
    QRect placed(QPoint(qBound(-far, frame.x(), far), qBound(-far, frame.y(), far)),
                 frame.size().boundedTo(QSize(far, far)));

    const auto shownOn =
        std::find_if(availableAreas.cbegin(), availableAreas.cend(),
                     [&placed](const QRect &area) { return showsTitleBar(placed, area); });
    const QRect screen = shownOn != availableAreas.cend()
                             ? *shownOn
                             : *std::min_element(availableAreas.cbegin(), availableAreas.cend(),
                                                 [&placed](const QRect &a, const QRect &b) {
                                                     return squaredDistance(titleBar(placed), a) <
                                                            squaredDistance(titleBar(placed), b);
                                                 });
    placed.setSize(placed.size().boundedTo(screen.size()));
    if (shownOn == availableAreas.cend()) {
        // The window cannot get smaller than its minimum, so that is what has to fit.
        const QSize size = placed.size().expandedTo(minimumSize);
        placed.moveTo(
            std::max(screen.left(), std::min(placed.x(), screen.right() + 1 - size.width())),
            std::max(screen.top(), std::min(placed.y(), screen.bottom() + 1 - size.height())));
    }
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

SettingsFile::Values SettingsFile::read()
{
    const QString folder = folderPath();
    // All missing parents too: on a new account the data folder itself may not exist yet, and a
    // one-level creation would then lose every setting on every run.
    const bool usable = QDir(folder).exists() || QDir().mkpath(folder);

    Values values = defaults();
    if (!usable) {
        qDebug("Folder for config file could not be created");
        return values;
    }

    QSettings settings(filePath(), QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("MainWindow"));
    values.size = settings.value(QStringLiteral("size"), values.size).toSize();
    values.pos = settings.value(QStringLiteral("pos"), values.pos).toPoint();
    values.maxWin = settings.value(QStringLiteral("maxWin"), values.maxWin).toBool();
    values.state = settings.value(QStringLiteral("state"), values.state).toByteArray();
    settings.endGroup();
    settings.beginGroup(QStringLiteral("Setting"));
    values.currentPath = settings.value(QStringLiteral("currentPath"), QString()).toString();
    values.company = settings.value(QStringLiteral("company"), QString()).toString();
    values.author = settings.value(QStringLiteral("author"), QString()).toString();
    settings.endGroup();
    return values;
}

bool SettingsFile::write(const Values &values, const QString &version)
{
    if (!QDir(folderPath()).exists()) {
        qDebug("config file does not exist");
        return false;
    }

    QSettings settings(filePath(), QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("MainWindow"));
    settings.setValue(QStringLiteral("size"), values.size);
    settings.setValue(QStringLiteral("pos"), values.pos);
    settings.setValue(QStringLiteral("maxWin"), values.maxWin);
    settings.setValue(QStringLiteral("state"), values.state);
    settings.endGroup();
    settings.beginGroup(QStringLiteral("Setting"));
    settings.setValue(QStringLiteral("latestVersion"), version);
    settings.setValue(QStringLiteral("currentPath"), values.currentPath);
    settings.setValue(QStringLiteral("company"), values.company);
    settings.setValue(QStringLiteral("author"), values.author);
    settings.endGroup();
    settings.sync();
    return settings.status() == QSettings::NoError;
}
