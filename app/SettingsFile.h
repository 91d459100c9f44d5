#pragma once

#include <QByteArray>
#include <QPoint>
#include <QSize>
#include <QString>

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

    // Writes the values with the program's version. Writes nothing, and returns false, when the
    // folder does not exist or the file cannot be written.
    static bool write(const Values &values, const QString &version);
};
