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

    // Empty where the data folder cannot be found: without a home folder, or where the
    // location is not absolute, the settings would land below the root or the working folder.
    static QString folderPath();
    static QString filePath();

    // Three quarters of the given screen size, each side cut to whole pixels.
    static QSize defaultSize(const QSize &screenSize);
    // The defaults for the primary screen (an empty size where there is no screen).
    static Values defaults();

    // Creates the folder when it is missing and reads the file; every missing or unreadable
    // value, and every value when the folder cannot be found or made, is the default.
    static Values read();

    // The values the file's text gives: each of the seven keys decoded as the type the program
    // writes it in, any other notation and any missing key giving the fallback's value. No
    // other key is decoded, so no value in the file can make the reading slow or large.
    static Values fromText(const QByteArray &text, const Values &fallback);
    // The file's new text: the values and the version set, every other line kept as it stands.
    static QByteArray withValues(const QByteArray &text, const Values &values,
                                 const QString &version);

    // Whether the state is one that QMainWindow::saveState writes for a window without dock
    // widgets and with the one toolbar of the given name. Any other state, hostile or corrupt,
    // must not reach restoreState: a wrong count in it makes that run for minutes.
    static bool isWindowState(const QByteArray &state, const QString &toolBarName);

    // The remembered frame (position with the frame, size without) as the window may take it on
    // screens with the given available areas: the size cut to the area of the screen it belongs
    // on, and the window moved onto that screen, as far as its minimum size lets it, when its
    // title bar would not show there once cut. A window whose title bar shows stays where the
    // user put it. Any position and size may come in.
    static QRect placedOnScreens(const QPoint &pos, const QSize &size, const QSize &minimumSize,
                                 const QVector<QRect> &availableAreas);

    // Writes the values with the program's version; the file's other keys stay as they stand.
    // Returns true once the whole file is written and flushed; writes nothing, and returns
    // false, when the folder does not exist or the file cannot be written.
    static bool write(const Values &values, const QString &version);

    // A larger file is not read: the program's own is a few hundred bytes.
    static constexpr qint64 maximumFileSize = 4 * 1024 * 1024;
};
