#include "SettingsFile.h"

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
