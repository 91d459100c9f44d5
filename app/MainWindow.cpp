#include "MainWindow.h"

#include <optional>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDesktopServices>
#include <QFileDialog>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QUrl>
#include <QWindow>

#include "AboutDialog.h"
#include "BuildConfig.h"
#include "DonateDialog.h"
#include "InputWidget.h"
#include "ParameterFile.h"
#include "ReportDocument.h"
#include "ReportPrinter.h"
#include "ReportWidget.h"
#include "SettingsDialog.h"
#include "SettingsFile.h"
#include "SummaryWidget.h"
#include "TunnelModel.h"
#include "VersionFeed.h"

namespace {

// The Yes/No question the window asks before it throws the user's input away.
bool confirmed(const QString &text)
{
    QMessageBox box;
    box.setIcon(QMessageBox::Question);
    box.setWindowTitle(MainWindow::tr("Warning"));
    box.setText(text);
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setButtonText(QMessageBox::Yes, MainWindow::tr("Yes"));
    box.setButtonText(QMessageBox::No, MainWindow::tr("No"));
    return box.exec() != QMessageBox::No;
}

QAction *makeAction(QMainWindow *window, const QString &text, const QString &statusTip,
                    const char *icon)
{
    auto *action = new QAction(text, window);
    action->setStatusTip(statusTip);
    if (icon)
        action->setIcon(QIcon(icon));
    return action;
}

// The model and the document live until the process ends (see below). A list that is never
// destroyed keeps them reachable to the end, so that a leak checker does not count them, nor
// anything they hold, as lost.
template <typename T> T *keptForLife(T *object)
{
    static auto *kept = new std::vector<void *>;
    kept->push_back(object);
    return object;
}

TunnelModel *newLifelongModel()
{
    return keptForLife(new TunnelModel);
}

ReportDocument *newLifelongDocument(TunnelModel *model)
{
    return keptForLife(new ReportDocument(model));
}

} // namespace

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent), version(BuildConfig::version())
{
    model = newLifelongModel();
    document = newLifelongDocument(model);
    splitter = new QSplitter(Qt::Horizontal, parent);
    summaryWidget = new SummaryWidget(model, document, nullptr);
    reportWidget = new ReportWidget(model, document, nullptr);
    inputWidget = new InputWidget(model, document, summaryWidget, reportWidget, nullptr);

    splitter->addWidget(inputWidget);
    splitter->addWidget(summaryWidget);
    splitter->addWidget(reportWidget);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);
    splitter->setStretchFactor(2, 5);
    for (int i = 0; i < splitter->count(); ++i)
        splitter->setCollapsible(i, false);
    splitter->setHandleWidth(1);
    setCentralWidget(splitter);

    readSettings();
    createActions();
    createMenus();
    createToolBars();

    statusBar()->showMessage(tr("A context menu is available by right-clicking"));

    inputWidget->setMinimumWidth(425);
    summaryWidget->setStyleSheet("background-color:white;");
    reportWidget->setStyleSheet("background-color:white;");
    // Wider only when the input panel needs more room to show its fields beside a scroll bar.
    inputWidget->setMinimumWidth(qMax(425, inputWidget->minimumSizeHint().width()));

    setWindowTitle(tr("Quarnel"));
    fitToScreen(screen());
    // Before the window exists on screen, so the window system takes the remembered position as
    // the frame's, which is what writeSettings stores: applied to a shown window whose frame is
    // not known yet, it would be taken as the inside's and creep by the frame at every start.
    restoreWindowState();
    showMaximized();
}

// The model and the document are never freed: every panel points at them until the process
// ends.
MainWindow::~MainWindow() = default;

void MainWindow::createActions()
{
    newAct = makeAction(this, tr("&New"), tr("Create a new file"), "://images/new.png");
    newAct->setShortcuts(QKeySequence::New);
    connect(newAct, SIGNAL(triggered()), this, SLOT(newFileActTriggered()));

    openAct = makeAction(this, tr("&Open"), tr("Open existing file"), "://images/open.png");
    openAct->setShortcuts(QKeySequence::Open);
    connect(openAct, SIGNAL(triggered()), this, SLOT(openFileActTriggered()));

    saveAct = makeAction(this, tr("&Save"), tr("Save current file"), "://images/save.png");
    saveAct->setShortcuts(QKeySequence::Save);
    connect(saveAct, SIGNAL(triggered()), this, SLOT(saveFileActTriggered()));

    settingsAct =
        makeAction(this, tr("&Settings"), tr("Project settings"), "://images/settings.png");
    connect(settingsAct, SIGNAL(triggered()), this, SLOT(settingsActTriggered()));

    printAct = makeAction(this, tr("&Print"), tr("Print"), "://images/printer.png");
    printAct->setShortcuts(QKeySequence::Print);
    connect(printAct, SIGNAL(triggered()), this, SLOT(printActTriggered()));

    exitAct = makeAction(this, tr("&Exit"), tr("Exit"), nullptr);
    exitAct->setShortcuts(QKeySequence::Quit);
    connect(exitAct, SIGNAL(triggered()), this, SLOT(exitActTriggered()));

    donateAct = makeAction(this, tr("&Donate"), tr("Donate"), nullptr);
    connect(donateAct, SIGNAL(triggered()), this, SLOT(donateActTriggered()));

    aboutAct = makeAction(this, tr("&About"), tr("About"), nullptr);
    connect(aboutAct, SIGNAL(triggered()), this, SLOT(aboutActTriggered()));

    aboutQtAct = makeAction(this, tr("&About Qt"), tr("About Qt"), nullptr);
    connect(aboutQtAct, SIGNAL(triggered()), qApp, SLOT(aboutQt()));

    auto *updateButton = new QPushButton(QIcon("://images/update_available.png"), tr(""), this);
    updateButton->setToolTip(tr("New version is available"));
    updateButton->setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding));
    connect(updateButton, SIGNAL(clicked(bool)), this, SLOT(updateButtonClicked()));
    menuBar()->setCornerWidget(updateButton, Qt::TopRightCorner);
    menuBar()->cornerWidget(Qt::TopRightCorner)->setVisible(false);
}

void MainWindow::createMenus()
{
    fileMenu = menuBar()->addMenu(tr("&File"));
    fileMenu->addAction(newAct);
    fileMenu->addAction(openAct);
    fileMenu->addAction(saveAct);
    fileMenu->addAction(settingsAct);
    fileMenu->addAction(printAct);
    fileMenu->addSeparator();
    fileMenu->addAction(exitAct);

    helpMenu = menuBar()->addMenu(tr("&Help"));
    helpMenu->addAction(donateAct);
    helpMenu->addAction(aboutAct);
    helpMenu->addAction(aboutQtAct);
}

void MainWindow::createToolBars()
{
    fileToolBar = addToolBar(tr("File"));
    // The saved window state records the toolbar under this name.
    fileToolBar->setObjectName(tr("File"));
    fileToolBar->addAction(newAct);
    fileToolBar->addAction(openAct);
    fileToolBar->addAction(saveAct);
    fileToolBar->addAction(settingsAct);
    fileToolBar->addAction(printAct);
}

void MainWindow::keyPressEvent(QKeyEvent *event)
{
    // The number fields pass Return and Enter on, so they reach the Calculate road from here.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        inputWidget->calcButtonClicked();
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (!confirmed(tr("Are you sure you want to quit without saving changes?"))) {
        event->ignore();
        return;
    }
    writeSettings();
    event->accept();
}

void MainWindow::showEvent(QShowEvent *)
{
    // The native window exists from the first show on; it tells when it moves to another screen.
    if (QWindow *window = windowHandle()) {
        connect(window, SIGNAL(screenChanged(QScreen *)), this,
                SLOT(windowScreenChanged(QScreen *)), Qt::UniqueConnection);
        fitToScreen(window->screen());
    }
    checkForUpdates();
}

void MainWindow::windowScreenChanged(QScreen *screen)
{
    fitToScreen(screen);
}

void MainWindow::fitToScreen(QScreen *screen)
{
    if (!screen)
        return;
    // The least size the panels need, cut to what the screen has room for: a window that cannot
    // be made smaller than a scaled screen leaves its buttons and panels off it.
    // The frame stands around that size: the one the window system gave, or until it has given
    // one, room for a title bar of two lines of text, more than window managers take.
    QSize frame = frameGeometry().size() - geometry().size();
    if (frame.isEmpty())
        frame = QSize(0, 2 * fontMetrics().height());
    const QSize room = screen->availableGeometry().size() - frame;
    const QSize least = QSize(1250, 600).boundedTo(room);
    const int inputWidth = inputWidget->minimumWidth();
    const int pageWidth = qBound(150, (least.width() - inputWidth) / 2, 400);
    summaryWidget->setMinimumWidth(pageWidth);
    reportWidget->setMinimumWidth(pageWidth);
    setMinimumSize(least);

    const double ratio = screen->devicePixelRatio();
    if (ratio == document->devicePixelRatio)
        return;
    document->setDevicePixelRatio(ratio);
    // Both tabs of both panels take the pages painted afresh, whichever analyses they show.
    summaryWidget->showPages(OvalingAndLongitudinal);
    reportWidget->showPages(OvalingAndLongitudinal);
}

void MainWindow::newFileActTriggered()
{
    if (confirmed(tr("Are you sure you want to create a new model?")))
        inputWidget->newModel();
}

void MainWindow::exitActTriggered()
{
    close();
}

// Data file: the reading and writing live in ParameterFile; the slots add the dialogs and tell
// the user when a file could not be read or written.

QString MainWindow::askOpenFileName()
{
    return QFileDialog::getOpenFileName(nullptr, tr("Open File"),
                                        QCoreApplication::applicationDirPath(),
                                        tr("Quarnel Data Files (*.qnl)"));
}

QString MainWindow::askSaveFileName()
{
    QFileDialog dialog(nullptr, tr("Save File"), QCoreApplication::applicationDirPath(),
                       tr("Quarnel Data Files (*.qnl)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without a suffix gets ".qnl", or the Open dialog, which lists only those
    // files, would never show it again; a name with a suffix of its own is kept as typed.
    dialog.setDefaultSuffix(QStringLiteral("qnl"));
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

void MainWindow::openFileActTriggered()
{
    // A cancelled dialog or a refused file leaves the fields as typed and the model as it was.
    const QString fileName = askOpenFileName();
    if (fileName.isEmpty())
        return;
    QString error;
    if (!ParameterFile::read(model, fileName, &error)) {
        QMessageBox::warning(this, tr("Warning"), error);
        return;
    }
    inputWidget->modelLoaded();
}

void MainWindow::saveFileActTriggered()
{
    // The file holds what the fields show; a bad field or result is reported before any name
    // is asked.
    if (!inputWidget->checkDesign())
        return;
    const QString fileName = askSaveFileName();
    if (fileName.isEmpty() || !inputWidget->calculate(true))
        return;
    QString error;
    if (!ParameterFile::write(*model, fileName, &error))
        QMessageBox::warning(this, tr("Warning"), error);
}

void MainWindow::settingsActTriggered()
{
    auto *dialog = new SettingsDialog(model);
    dialog->exec();
    delete dialog;
}

bool MainWindow::askPrinter(QPrinter *printer)
{
    QPrintDialog dialog(printer, nullptr);
    return dialog.exec() == QDialog::Accepted;
}

void MainWindow::printActTriggered()
{
    // The footer carries the day the user chose Print.
    const QString date = ReportPrinter::dateText(QDateTime::currentDateTime());
    // Every page prints the fields as shown with the results computed from them.
    if (!inputWidget->checkDesign())
        return;
    QPrinter printer(QPrinter::HighResolution);
    if (!askPrinter(&printer) || !inputWidget->calculate(true))
        return;
    ReportPrinter::print(&printer, model, document, date);
}

void MainWindow::donateActTriggered()
{
    DonateDialog dialog;
    dialog.exec();
}

void MainWindow::aboutActTriggered()
{
    AboutDialog dialog;
    dialog.exec();
}

// Version check: every show asks the feed again; only a usable answer decides the update
// button, and a failed or unusable one leaves it as it is.

void MainWindow::checkForUpdates()
{
    serverVersion.clear();
    requestLatestVersion();
}

void MainWindow::requestLatestVersion()
{
    if (!networkManager) {
        networkManager = new QNetworkAccessManager(this);
        connect(networkManager, SIGNAL(finished(QNetworkReply *)), this,
                SLOT(serverReplyFinished(QNetworkReply *)));
    }
    VersionFeed::limitAnswer(networkManager->get(VersionFeed::request()));
}

void MainWindow::updateButtonClicked()
{
    QDesktopServices::openUrl(QUrl(BuildConfig::downloadAddress(), QUrl::TolerantMode));
}

void MainWindow::serverReplyFinished(QNetworkReply *reply)
{
    if (!reply)
        return;
    reply->deleteLater();
    const std::optional<QString> latest = VersionFeed::latestVersion(reply);
    // Failures are never reported; an answer that names no version is one of them.
    if (!latest || latest->isEmpty())
        return;
    serverVersion = *latest;
    if (QWidget *button = menuBar()->cornerWidget(Qt::TopRightCorner))
        button->setVisible(VersionFeed::differs(serverVersion, version));
}

// Settings file: the keys and the folder are SettingsFile's; the window keeps what was read at
// start-up for the whole run.

void MainWindow::readSettings()
{
    const SettingsFile::Values values = SettingsFile::read();
    windowSize = values.size;
    windowPos = values.pos;
    savedState = values.state;
    currentPath = values.currentPath;
    company = values.company;
    author = values.author;
}

void MainWindow::writeSettings()
{
    SettingsFile::Values values;
    values.size = size();
    values.pos = pos();
    values.maxWin = isMaximized();
    values.state = saveState(0);
    values.currentPath = model->currentPath;
    values.company = model->company;
    values.author = model->author;
    SettingsFile::write(values, version);
}

// The remembered geometry and texts are applied once, before the first show: re-applying them on
// every restore from minimized would undo the user's resizing and throw away the company and
// author entered or loaded since start-up. The geometry is the one the window returns to when it
// leaves the maximized state it is built in, so the maximized flag asks for nothing more.
void MainWindow::restoreWindowState()
{
    QVector<QRect> areas;
    for (const QScreen *screen : QGuiApplication::screens())
        areas << screen->availableGeometry();
    const QRect placed = SettingsFile::placedOnScreens(windowPos, windowSize, minimumSize(), areas);
    resize(placed.size());
    move(placed.topLeft());
    if (SettingsFile::isWindowState(savedState, fileToolBar->objectName()))
        restoreState(savedState, 0);
    model->currentPath = currentPath;
    model->company = company;
    model->author = author;
}
