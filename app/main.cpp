#include <QApplication>
#include <QPixmap>
#include <QSplashScreen>
#include <QThread>
#include <QWindow>

#include "MainWindow.h"
#include "ScreenScaling.h"

int main(int argc, char *argv[])
{
    setUpScreenScaling();
    QApplication app(argc, argv);

    // The window shows itself maximized while it is built; the splash then stands over it.
    MainWindow mainWindow;
    mainWindow.show();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    QScreen *screen = mainWindow.windowHandle() ? mainWindow.windowHandle()->screen() : nullptr;
    auto *splash =
        new QSplashScreen(screen, QPixmap("://images/splash.png"), Qt::WindowStaysOnTopHint);
    splash->show();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    splash->showMessage(QSplashScreen::tr("Loading modules..."), Qt::AlignLeft | Qt::AlignBottom,
                        Qt::white);
    QThread::sleep(3);
    splash->finish(&mainWindow);
    delete splash;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    return app.exec();
}
