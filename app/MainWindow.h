#pragma once

#include <QByteArray>
#include <QMainWindow>
#include <QPoint>
#include <QSize>
#include <QString>

class InputWidget;
class QAction;
class QCloseEvent;
class QKeyEvent;
class QMenu;
class QNetworkAccessManager;
class QNetworkReply;
class QScreen;
class QPrinter;
class QResizeEvent;
class QShowEvent;
class QSplitter;
class QToolBar;
class ReportDocument;
class ReportWidget;
class SummaryWidget;
class TunnelModel;

// The program's one window: the input, summary and report panels side by side, the File and
// Help commands, and the questions asked before a new model and before quitting.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

protected:
    // The dialogs of Open, Save and Print, apart so that a test can answer them: an empty name
    // or false means the user cancelled.
    virtual QString askOpenFileName();
    virtual QString askSaveFileName();
    virtual bool askPrinter(QPrinter *printer);
    // What those answers act on, for the tests that give them.
    const TunnelModel *tunnelModel() const { return model; }
    const ReportDocument *reportDocument() const { return document; }

    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private slots:
    void newFileActTriggered();
    void openFileActTriggered();
    void saveFileActTriggered();
    void settingsActTriggered();
    void printActTriggered();
    void donateActTriggered();
    void aboutActTriggered();
    void exitActTriggered();
    void updateButtonClicked();
    void serverReplyFinished(QNetworkReply *reply);
    void windowScreenChanged(QScreen *screen);

private:
    void createActions();
    void createMenus();
    void createToolBars();
    void readSettings();
    void writeSettings();
    void restoreWindowState();
    // Keeps the least size within the screen's room and the pages at its pixel ratio.
    void fitToScreen(QScreen *screen);
    void checkForUpdates();
    void requestLatestVersion();

    QSplitter *splitter = nullptr;
    InputWidget *inputWidget = nullptr;
    SummaryWidget *summaryWidget = nullptr;
    ReportWidget *reportWidget = nullptr;
    QMenu *fileMenu = nullptr;
    QMenu *helpMenu = nullptr;
    QToolBar *fileToolBar = nullptr;
    QAction *newAct = nullptr;
    QAction *openAct = nullptr;
    QAction *saveAct = nullptr;
    QAction *settingsAct = nullptr;
    QAction *printAct = nullptr;
    QAction *exitAct = nullptr;
    QAction *donateAct = nullptr;
    QAction *aboutAct = nullptr;
    QAction *aboutQtAct = nullptr;
    TunnelModel *model = nullptr;
    ReportDocument *document = nullptr;
    QSize windowSize;
    QPoint windowPos;
    QByteArray savedState;
    QString version;
    QString serverVersion;
    // Every show asks for the feed again through this one manager; each reply is freed
    // once it has been read.
    QNetworkAccessManager *networkManager = nullptr;
    QString currentPath;
    QString company;
    QString author;
};
