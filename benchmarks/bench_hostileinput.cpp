// Times what hostile input costs the program: data files built to make a parser work without end,
// a save that escapes a million quotation marks, and a start whose saved toolbar state is corrupt
// or randomly changed. Prints the figures; it passes or fails nothing.

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextCodec>

#include "MainWindow.h"
#include "ParameterFile.h"
#include "SettingsFile.h"
#include "TunnelModel.h"

namespace {

// The median and the slowest of runs of work, in milliseconds.
void report(const char *name, int runs, const std::function<void()> &work)
{
    std::vector<double> ms;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        ms.push_back(timer.nsecsElapsed() / 1.0e6);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%-62s median %9.2f ms, slowest %9.2f ms (%d runs)\n", name, ms[ms.size() / 2],
                ms.back(), runs);
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char *argv[])
{
    // The starts below read and write settings: a home of its own keeps the user's file out of
    // reach.
    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;
    qputenv("HOME", QFile::encodeName(folder.path()));
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("XDG_CONFIG_HOME");
    QApplication app(argc, argv);

    // In UTF-16LE the characters U+3F3C and U+3E3F are the byte pairs "<?" and "?>".
    QString nested = QStringLiteral("<ParamList>") + QChar(0x3f3c);
    for (int i = 0; i < 50'000; ++i)
        nested += QStringLiteral("<p>");
    nested += QChar(0x3e3f);
    for (int i = 0; i < 50'000; ++i)
        nested += QStringLiteral("</p>");
    nested += QStringLiteral("</ParamList>");
    // Each entity ten times the one before.
    QString entities = QStringLiteral("<!DOCTYPE ParamList [\n<!ENTITY e0 \"0123456789\">\n");
    for (int i = 1; i < 10; ++i)
        entities += QStringLiteral("<!ENTITY e%1 \"%2\">\n")
                        .arg(i)
                        .arg(QStringLiteral("&e%1;").arg(i - 1).repeated(10));
    entities +=
        QStringLiteral("]>\n<ParamList><parameter name=\"title\" value=\"&e9;\"/></ParamList>\n");
    const QTextCodec *utf16 = QTextCodec::codecForName("UTF-16LE");
    const struct
    {
        const char *name;
        QString text;
    } files[] = {{"refusing a UTF-16 file nested 50 000 deep", nested},
                 {"refusing a UTF-16 file of entities ten times ten deep", entities}};
    for (const auto &file : files) {
        const QString path = folder.filePath(QStringLiteral("hostile.qnl"));
        if (!writeBytes(path, utf16->fromUnicode(file.text)))
            return 1;
        report(file.name, 9, [&path] {
            TunnelModel model;
            QString error;
            ParameterFile::read(&model, path, &error);
        });
    }

    TunnelModel quotes;
    quotes.description = QString(1'000'000, QLatin1Char('"'));
    report("saving a description of a million quotation marks", 9, [&] {
        QString error;
        ParameterFile::write(quotes, folder.filePath(QStringLiteral("quotes.qnl")), &error);
    });

    QDir().mkpath(SettingsFile::folderPath());
    report("a start with no settings file", 5, [] { MainWindow window; });
    QByteArray original;
    {
        MainWindow window;
        original = window.saveState(0);
    }
    QByteArray corrupt = original;
    if (corrupt.size() > 46)
        corrupt[46] = char(0x7f);
    SettingsFile::Values values = SettingsFile::defaults();
    values.state = corrupt;
    SettingsFile::write(values, QStringLiteral("1.0.0"));
    report("a start whose toolbar state claims millions of items", 5, [] { MainWindow window; });

    MainWindow window;
    QRandomGenerator random(20261222);
    int accepted = 0;
    report("restoring a randomly changed toolbar state the check lets through", 200, [&] {
        QByteArray state = original;
        const int changes = 1 + int(random.bounded(4));
        for (int c = 0; c < changes; ++c)
            state[int(random.bounded(state.size()))] = char(random.bounded(256));
        if (SettingsFile::isWindowState(state, "File")) {
            ++accepted;
            window.restoreState(state, 0);
        }
    });
    std::printf("%d of 200 changed states passed the check\n", accepted);
    return 0;
}
