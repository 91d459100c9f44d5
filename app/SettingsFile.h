#pragma once

#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVector>

// "config.ini" in the per-user data folder: the main window's geometry and toolbar state and
// three texts of the model, kept from one run to the next. Problems go to the debug log only.
class SettingsFile
{
public:
    struct Values
    {
        QSize size;
        QPoint pos;
        bool maxWin = false;
        QByteArray state;
        QString currentPath;
        QString company;
        QString author;
    };

    static QString folderPath();
    static QString filePath();

    // Three quarters of the given screen size, each side cut to whole pixels.
    static QSize defaultSize(const QSize &screenSize);
    // The defaults for the primary screen (an empty size where there is no screen).
    static Values defaults();

    // Creates the folder when it is missing and reads the file; every missing value, and every
    // value when the folder cannot be made, is the default.
    static Values read();

    // Whether the state is one that QMainWindow::saveState writes for a window without dock
    // widgets and with the one toolbar of the given name. Any other state, hostile or corrupt,
    // must not reach restoreState: a wrong count in it makes that run for minutes.
    static bool isWindowState(const QByteArray &state, const QString &toolBarName);

    // The remembered frame rectangle (position with the frame, size without) as the window may
    // take it on screens with the given available areas: the size cut to the area of the screen
    // it belongs on, and the window moved onto the nearest screen when its title bar would be
    // on none. A window whose title bar shows somewhere stays where the user put it.
    static QRect placedOnScreens(const QRect &frame, const QSize &minimumSize,
                                 const QVector<QRect> &availableAreas);

    // Writes the values with the program's version. Writes nothing, and returns false, when the
    // folder does not exist or the file cannot be written.
    static bool write(const Values &values, const QString &version);
};
