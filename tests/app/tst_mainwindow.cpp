/*
 * Drives a real main window through Qt Test and checks its layout, its actions, the way its keys
 * reach commands, the questions it asks and how its geometry survives being hidden and shown.
 * Nearly every test builds its own window on the stack, after the saved state has been reset, so
 * no test depends on what another left behind. Modal windows block the call that opens them, so a
 * helper that closes or answers them has to exist before the key press, trigger or close that
 * brings one up. When that call returns, the test reads what the helper recorded and compares it
 * with the state of the window.
 */
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QSplitter>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include "AppTestSupport.h"
#include "HermeticHome.h"
#include "InputWidget.h"
#include "MainWindow.h"
#include "ReportWidget.h"
#include "SummaryWidget.h"

namespace {

// Finds an action anywhere below the window by its exact text, mnemonic ampersand included: "&New"
// matches, "New" does not. The first match wins, and the result is null when there is none.
QAction *action(QMainWindow *window, const QString &text)
{
    for (QAction *candidate : window->findChildren<QAction *>())
        if (candidate->text() == text)
            return candidate;
    return nullptr;
}

QStringList actionTexts(const QList<QAction *> &actions)
{
    QStringList texts;
    // A separator is written as "-", so that its position in the menu becomes part of the compared
    // list.
    for (QAction *entry : actions)
        texts << (entry->isSeparator() ? QString("-") : entry->text());
    return texts;
}

// Closes every modal window that opens while it lives, after noting its class and what it
// says: the title of a dialog, the text of a message box (whose title is shared by several).
class ModalWindowCloser
{
public:
    // The timer starts at once and fires every 5 ms. It also fires inside the nested event loop of
    // a modal window, which is how that window gets closed while the test is still stuck in the
    // call that opened it. The timer is the context object of the connection, so the lambda and
    // its captured this cannot be called once the timer is gone.
    ModalWindowCloser()
    {
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, &timer, [this] { closeActiveWindow(); });
        timer.start();
    }

    // One entry per closed window, in the order they were met. A window that survived its closing
    // would be noted again at the next tick, so comparing the whole list also shows that each one
    // went away at the first attempt.
    QStringList seen;

private:
    void closeActiveWindow()
    {
        // Most ticks find nothing to do. A modal window that is not on screen yet is left for a
        // later tick.
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        // The message box has to be tried before the general case: QMessageBox is a QDialog too,
        // and would otherwise be noted by its title.
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            seen << QString("QMessageBox: %1").arg(box->text());
            // No leaves the model and the window as they were.
            if (QAbstractButton *no = box->button(QMessageBox::No))
                no->click();
            else
                box->close();
            return;
        }
        // The class name comes from the meta object, so it names the real class behind the QWidget
        // pointer, as in "QFileDialog: Save File".
        seen << QString("%1: %2").arg(modal->metaObject()->className(), modal->windowTitle());
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
    }

    QTimer timer;
};

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot ending in _data fills
// the table for the slot of the same name, which then runs once per row, and init() runs before
// each of those rows as well.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void windowIsBuiltWithThreePanels();
    void firstRunGetsThreeQuartersOfTheScreenAtTheOrigin();
    void savedMaximizedFlagMaximizesTheWindowAtEveryShow();
    void splitterKeepsEveryPanel();
    void actions_data();
    void actions();
    void standardKeysInAFieldRunTheirCommand_data();
    void standardKeysInAFieldRunTheirCommand();
    void aboutQtShowsQtsOwnBox();
    void menusAndToolbar();
    void returnOrEnterInAFieldRunsTheRoad_data();
    void returnOrEnterInAFieldRunsTheRoad();
    void otherKeysRunNothing();
    void quitQuestion_data();
    void quitQuestion();
    void newQuestion_data();
    void newQuestion();
    void laterShowsKeepTheWindowWhereTheUserPutIt();
};

void TestMainWindow::initTestCase()
{
    // Closing the window writes the settings file: keep the user's own one out of reach.
    QStandardPaths::setTestModeEnabled(true);
}

void TestMainWindow::init()
{
    // Every function starts as the program's first run: closing a window writes the settings
    // file, and the next window would read it.
    HermeticHome::reset();
}

void TestMainWindow::windowIsBuiltWithThreePanels()
{
    // Created before the window, so that a wait dialog shown during construction would be counted
    // too.
    WaitDialogWatcher waitDialogs;
    MainWindow window;
    // Nothing here calls show(): the window has to be on screen when its constructor returns.
    QVERIFY(window.isVisible());
    QCOMPARE(window.windowTitle(), QString("Quarnel"));
    // 1250 x 600, cut to a smaller screen so that the whole window, frame and all, can stand
    // on it.
    const QSize room = window.screen()->availableGeometry().size();
    // What the window manager adds around the client area. The minimum size excludes it, so it is
    // added back before comparing with the screen.
    const QSize frame = window.frameGeometry().size() - window.geometry().size();
    const QSize least = window.minimumSize();
    QVERIFY(least.width() <= 1250 && least.height() <= 600);
    QVERIFY2(least.width() + frame.width() <= room.width() &&
                 least.height() + frame.height() <= room.height(),
             qPrintable(QString("%1x%2").arg(least.width()).arg(least.height())));
    // The exact minimum is asked for only when the screen leaves a margin for the frame: 50 pixels
    // in width and 100 in height beyond 1250 x 600. On smaller screens the checks above are the
    // whole requirement.
    if (room.width() >= 1300 && room.height() >= 700)
        QCOMPARE(least, QSize(1250, 600));
    QCOMPARE(window.statusBar()->currentMessage(),
             QString("A context menu is available by right-clicking"));
    QCOMPARE(waitDialogs.shown, 0);

    auto *splitter = qobject_cast<QSplitter *>(window.centralWidget());
    QVERIFY(splitter);
    QCOMPARE(splitter->orientation(), Qt::Horizontal);
    QCOMPARE(splitter->count(), 3);
    QVERIFY(qobject_cast<InputWidget *>(splitter->widget(0)));
    QVERIFY(qobject_cast<SummaryWidget *>(splitter->widget(1)));
    QVERIFY(qobject_cast<ReportWidget *>(splitter->widget(2)));
    // The input panel takes more than its 425 pixels only where its fields and a scroll bar
    // beside them need it.
    QWidget *input = splitter->widget(0);
    QCOMPARE(input->minimumWidth(), qMax(425, input->minimumSizeHint().width()));
    QVERIFY(input->minimumWidth() < 440);
    // The two pages keep 400 each unless the screen is too narrow for the window's 1250; then
    // they share what the input panel leaves.
    const int page = qBound(150, (least.width() - input->minimumWidth()) / 2, 400);
    // With an input panel of 425 and a window minimum of 1250, half the rest is 825 / 2 = 412,
    // which is capped at 400. With a minimum of 800 it is 375 / 2 = 187, and below 150 the lower
    // bound takes over.
    QCOMPARE(splitter->widget(1)->minimumWidth(), page);
    QCOMPARE(splitter->widget(2)->minimumWidth(), page);
    // The input panel is white by its own palette, which leaves its drop-down lists alone.
    QVERIFY(input->styleSheet().isEmpty());
    QCOMPARE(input->palette().color(QPalette::Window), QColor(Qt::white));
    for (int i = 1; i < 3; ++i)
        QCOMPARE(splitter->widget(i)->styleSheet(), QString("background-color:white;"));
    QCOMPARE(splitter->handleWidth(), 1);
    // The update button waits, hidden, in the menu bar's corner for the version check.
    QWidget *corner = window.menuBar()->cornerWidget(Qt::TopRightCorner);
    // The cast gives null for a missing corner widget as well as for one of another class, so the
    // test stops here before the pointer is used.
    QVERIFY(qobject_cast<QPushButton *>(corner));
    // isHidden() tells the button's own state, while isVisible() would also be false merely
    // because a parent was not shown.
    QVERIFY(corner->isHidden());
    QCOMPARE(corner->toolTip(), QString("New version is available"));
}

void TestMainWindow::firstRunGetsThreeQuartersOfTheScreenAtTheOrigin()
{
    MainWindow window;
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Built maximized; the size and place read from the missing file are what the window returns
    // to when the user leaves that state.
    QVERIFY(window.isMaximized());
    window.showNormal();
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    // The conversion to int drops the fraction: a 1366 x 768 screen gives 1024 x 576. With a
    // minimum of 1250 x 600, expandedTo() below then raises both sides to that minimum.
    const QSize threeQuarters(int(screen.width() * 0.75), int(screen.height() * 0.75));
    // The window system may apply the new state a little later, so the size is polled instead of
    // read once.
    QTRY_COMPARE(window.size(), threeQuarters.expandedTo(window.minimumSize()));
    QCOMPARE(window.pos(), QPoint(0, 0));
    // Nothing maximizes it again at the next show: no saved flag asks for it.
    window.hide();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!window.isMaximized());
}

void TestMainWindow::savedMaximizedFlagMaximizesTheWindowAtEveryShow()
{
    {
        // The inner scope destroys the settings object, which writes the file, before the window
        // is built and reads it. The path has to be the one the window uses, and it lies in the
        // test location chosen in initTestCase().
        QSettings settings(QStandardPaths::writableLocation(QStandardPaths::DataLocation) +
                               "/config.ini",
                           QSettings::IniFormat);
        settings.setValue("MainWindow/maxWin", true);
    }
    MainWindow window;
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.isMaximized());
    // The second show is the point of the test: a flag honoured only at construction would pass
    // the check above and fail the one below.
    window.hide();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.isMaximized());
}

void TestMainWindow::splitterKeepsEveryPanel()
{
    MainWindow window;
    auto *splitter = qobject_cast<QSplitter *>(window.centralWidget());
    for (int i = 0; i < 3; ++i)
        QVERIFY(!splitter->isCollapsible(i));

    // The window starts maximized, so it is brought to its normal state before it is given
    // explicit sizes.
    window.showNormal();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.resize(4000, 700);
    // The splitter hands out the new width when the layout runs, not at resize().
    QTRY_COMPARE(splitter->width(), 4000);
    QCoreApplication::processEvents();
    // The baseline is taken at a width far above the panels' minimums, so that the next 1000
    // pixels are shared out by stretch and not used up in reaching a minimum.
    const QList<int> before = splitter->sizes();
    window.resize(5000, 700);
    QTRY_COMPARE(splitter->width(), 5000);
    QCoreApplication::processEvents();
    const QList<int> after = splitter->sizes();
    // The twin view panels share a size hint, so their stretch factors alone divide the gain.
    const int summaryGain = after.at(1) - before.at(1);
    // The report panel should gain five times what the summary panel does. If the two share all
    // 1000 pixels, that is about 167 and 833, and 5 * 167 = 835 is off by 2. One pixel rounded
    // from one panel to the other shifts the difference by 6, hence the tolerance of 10.
    const int reportGain = after.at(2) - before.at(2);
    QVERIFY2(summaryGain > 0 && qAbs(reportGain - 5 * summaryGain) <= 10,
             qPrintable(QString("%1 %2").arg(summaryGain).arg(reportGain)));
    QVERIFY(after.at(0) >= 425);

    // Asking for a zero-width panel leaves every panel at least at its minimum width.
    splitter->setSizes({0, 0, 5000});
    // Since no panel is collapsible, a requested width of 0 is raised to the panel's minimum and
    // does not hide it.
    QCOMPARE(splitter->sizes().at(0), splitter->widget(0)->minimumWidth());
    // 400 where the screen has room for the window's full least width; narrower, as here on an
    // 800-pixel screen, the two pages share what the input panel leaves of the screen.
    const int page = splitter->sizes().at(1);
    QCOMPARE(page, splitter->widget(1)->minimumWidth());
    QCOMPARE(splitter->widget(2)->minimumWidth(), page);
    // On an 800-pixel screen with an input panel of 425, each page gets 187, and 425 + 2 * 187 =
    // 799 still fits.
    if (window.screen()->availableGeometry().width() >= 1250)
        QCOMPARE(page, 400);
    else
        QVERIFY(page >= 150 && splitter->widget(0)->minimumWidth() + 2 * page <=
                                   window.screen()->availableGeometry().width());
}

void TestMainWindow::actions_data()
{
    // Each row below has to stream its values in the order of these columns, and the test fetches
    // them by these names.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::addColumn<QString>("statusTip");
    QTest::addColumn<bool>("hasIcon");
    // The expected shortcuts are built from standard keys, so each platform is compared with its
    // own binding. Where a platform has none, the sequence is empty and the action is expected to
    // have no shortcut.
    QTest::newRow("new") << "&New" << QKeySequence(QKeySequence::New) << "Create a new file"
                         << true;
    QTest::newRow("open") << "&Open" << QKeySequence(QKeySequence::Open) << "Open existing file"
                          << true;
    QTest::newRow("save") << "&Save" << QKeySequence(QKeySequence::Save) << "Save current file"
                          << true;
    QTest::newRow("settings has no shortcut")
        << "&Settings" << QKeySequence() << "Project settings" << true;
    QTest::newRow("print") << "&Print" << QKeySequence(QKeySequence::Print) << "Print" << true;
    QTest::newRow("exit") << "&Exit" << QKeySequence(QKeySequence::Quit) << "Exit" << false;
    QTest::newRow("donate") << "&Donate" << QKeySequence() << "Donate" << false;
    QTest::newRow("about") << "&About" << QKeySequence() << "About" << false;
    QTest::newRow("about Qt") << "&About Qt" << QKeySequence() << "About Qt" << false;
}

void TestMainWindow::actions()
{
    QFETCH(QString, text);
    QFETCH(QKeySequence, shortcut);
    QFETCH(QString, statusTip);
    QFETCH(bool, hasIcon);
    MainWindow window;
    QAction *found = action(&window, text);
    QVERIFY(found);
    QCOMPARE(found->shortcut(), shortcut);
    QCOMPARE(found->statusTip(), statusTip);
    QCOMPARE(!found->icon().isNull(), hasIcon);
    // An icon made from a missing image file can still be non-null, so it is also asked for a real
    // pixmap.
    if (hasIcon)
        QVERIFY(!found->icon().pixmap(32, 32).isNull());
    // Each standard key belongs to one action only, so it triggers that action.
    if (!shortcut.isEmpty()) {
        // Two enabled actions sharing a shortcut make it ambiguous, and Qt then triggers neither.
        // shortcuts() is searched and not shortcut(), so that a secondary binding counts as well.
        int owners = 0;
        for (QAction *other : window.findChildren<QAction *>())
            owners += other->shortcuts().contains(shortcut) ? 1 : 0;
        QCOMPARE(owners, 1);
    }
}

void TestMainWindow::standardKeysInAFieldRunTheirCommand_data()
{
    QTest::addColumn<int>("standardKey");
    // Written the way ModalWindowCloser notes a window: the class, then the title, or the text for
    // a message box.
    QTest::addColumn<QString>("opened");

    QTest::newRow("the save key opens the save dialog")
        << int(QKeySequence::Save) << "QFileDialog: Save File";
    QTest::newRow("the open key opens the open dialog")
        << int(QKeySequence::Open) << "QFileDialog: Open File";
    QTest::newRow("the new key asks the new-model question")
        << int(QKeySequence::New) << "QMessageBox: Are you sure you want to create a new model?";
    QTest::newRow("the print key opens the print dialog")
        << int(QKeySequence::Print) << "QPrintDialog: Print";
}

void TestMainWindow::standardKeysInAFieldRunTheirCommand()
{
    QFETCH(int, standardKey);
    QFETCH(QString, opened);
    // The first element of the sequence holds key and modifiers in one number, which the key click
    // below takes apart by mask: Ctrl+S is 0x04000053, giving the key 0x53 and the Control
    // modifier.
    const QKeySequence keys(static_cast<QKeySequence::StandardKey>(standardKey));
    // An empty sequence leaves no key to press, so the row is skipped and does not count as a
    // failure.
    if (keys.isEmpty())
        QSKIP("The platform gives this standard key no sequence");

    MainWindow window;
    // Keyboard focus and shortcuts both need an active window; being exposed is not enough.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    NewQLineEdit *diameter = rowField(window.findChild<InputWidget *>(), "Tunnel Diameter");
    diameter->setFocus();
    ModalWindowCloser closer;

    // A key the field took for itself, or one two actions shared, would open nothing.
    QTest::keyClick(diameter, Qt::Key(keys[0] & ~Qt::KeyboardModifierMask),
                    Qt::KeyboardModifiers(keys[0] & Qt::KeyboardModifierMask));

    // Exactly one window may have opened. The check below shows that dismissing it left the main
    // window open.
    QCOMPARE(closer.seen, QStringList{opened});
    QVERIFY(window.isVisible());
}

void TestMainWindow::aboutQtShowsQtsOwnBox()
{
    MainWindow window;
    ModalWindowCloser closer;
    action(&window, "&About Qt")->trigger();
    // The count is checked first because first() must not be called on an empty list. Only the
    // heading of the text is compared, as the rest depends on the Qt in use.
    QCOMPARE(closer.seen.size(), 1);
    QVERIFY2(closer.seen.first().startsWith("QMessageBox: <h3>About Qt</h3>"),
             qPrintable(closer.seen.first()));
}

void TestMainWindow::menusAndToolbar()
{
    MainWindow window;
    const QList<QAction *> menus = window.menuBar()->actions();
    // A wrong number of menus ends the test here, so the at(0) and at(1) below stay in range.
    QCOMPARE(actionTexts(menus), QStringList({"&File", "&Help"}));
    QCOMPARE(actionTexts(menus.at(0)->menu()->actions()),
             QStringList({"&New", "&Open", "&Save", "&Settings", "&Print", "-", "&Exit"}));
    QCOMPARE(actionTexts(menus.at(1)->menu()->actions()),
             QStringList({"&Donate", "&About", "&About Qt"}));

    const QList<QToolBar *> toolBars = window.findChildren<QToolBar *>();
    QCOMPARE(toolBars.size(), 1);
    QCOMPARE(toolBars.first()->windowTitle(), QString("File"));
    // The object name matters apart from the title: QMainWindow::saveState() and restoreState()
    // identify a toolbar by it.
    QCOMPARE(toolBars.first()->objectName(), QString("File"));
    QCOMPARE(actionTexts(toolBars.first()->actions()),
             QStringList({"&New", "&Open", "&Save", "&Settings", "&Print"}));
}

void TestMainWindow::returnOrEnterInAFieldRunsTheRoad_data()
{
    // Qt has separate codes for the main Return key and the keypad's Enter, so handling one does
    // not cover the other.
    QTest::addColumn<int>("key");
    QTest::newRow("return") << int(Qt::Key_Return);
    QTest::newRow("enter on the keypad") << int(Qt::Key_Enter);
}

void TestMainWindow::returnOrEnterInAFieldRunsTheRoad()
{
    QFETCH(int, key);
    WaitDialogWatcher waitDialogs;
    MainWindow window;
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto *input = window.findChild<InputWidget *>();
    NewQLineEdit *diameter = rowField(input, "Tunnel Diameter");
    diameter->setFocus();
    QTest::keyClicks(diameter, "30");
    // Exactly "30" means that the typed digits are the whole content, with nothing of an earlier
    // value left beside them.
    QCOMPARE(diameter->text(), QString("30"));
    auto *summaryTabs = window.findChild<SummaryWidget *>()->findChild<QTabWidget *>();
    auto *summaryPage = qobject_cast<QScrollArea *>(summaryTabs->widget(0))->widget();
    // The cache key changes when a pixmap is replaced or painted on, so a different key afterwards
    // shows that the page was drawn anew, even if the picture looked the same. The label itself is
    // read again after the run, so it has to outlive it.
    const qint64 pageBefore =
        qobject_cast<QLabel *>(summaryPage)->pixmap(Qt::ReturnByValue).cacheKey();

    QTest::keyClick(diameter, Qt::Key(key));

    // There is no waiting here: the whole run has to finish inside keyClick().
    QCOMPARE(waitDialogs.shown, 1);
    QCOMPARE(waitDialogs.messages, QStringList{"Please Wait ..."});
    QVERIFY(qobject_cast<QLabel *>(summaryPage)->pixmap(Qt::ReturnByValue).cacheKey() !=
            pageBefore);
    // The typed value went through the road: a bad one is reported from the same key.
    diameter->setText("-30");
    MessageBoxAnswerer answerer(QMessageBox::Ok);
    QTest::keyClick(diameter, Qt::Key(key));
    QCOMPARE(answerer.texts, QStringList{"Input error, please enter a positive number"});
    // The count is still that of the first run: the bad value is refused before another wait
    // dialog appears.
    QCOMPARE(waitDialogs.shown, 1);
}

void TestMainWindow::otherKeysRunNothing()
{
    WaitDialogWatcher waitDialogs;
    MainWindow window;
    QVERIFY(QTest::qWaitForWindowActive(&window));
    NewQLineEdit *diameter = rowField(window.findChild<InputWidget *>(), "Tunnel Diameter");
    diameter->setFocus();
    // Escape goes to the focused field and F5 to the window itself, so both places are tried.
    QTest::keyClick(diameter, Qt::Key_Escape);
    QTest::keyClick(&window, Qt::Key_F5);
    QCOMPARE(waitDialogs.shown, 0);
}

void TestMainWindow::quitQuestion_data()
{
    // Two ways out times two answers. Both ways have to ask the same question, and only the answer
    // decides whether the window stays.
    QTest::addColumn<bool>("throughExit");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("staysOpen");
    QTest::newRow("no to closing the window keeps it") << false << int(QMessageBox::No) << true;
    QTest::newRow("yes to closing the window closes it") << false << int(QMessageBox::Yes) << false;
    QTest::newRow("no to the exit action keeps the window") << true << int(QMessageBox::No) << true;
    QTest::newRow("yes to the exit action closes the window")
        << true << int(QMessageBox::Yes) << false;
}

void TestMainWindow::quitQuestion()
{
    QFETCH(bool, throughExit);
    QFETCH(int, answer);
    QFETCH(bool, staysOpen);
    MainWindow window;
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QStringList buttons;
    // The callback looks at the box while it is open. A QCOMPARE that fails in here leaves only
    // the lambda, before the button texts are stored, so the comparison of buttons further down
    // fails too.
    MessageBoxAnswerer answerer(QMessageBox::StandardButton(answer), [&](QMessageBox *box) {
        QCOMPARE(box->icon(), QMessageBox::Question);
        buttons << box->button(QMessageBox::Yes)->text() << box->button(QMessageBox::No)->text();
    });

    if (throughExit)
        action(&window, "&Exit")->trigger();
    else
        window.close();

    // A single title means a single question: the exit action must not ask once for itself and
    // again when the window closes.
    QCOMPARE(answerer.titles, QStringList{"Warning"});
    QCOMPARE(answerer.texts, QStringList{"Are you sure you want to quit without saving changes?"});
    QCOMPARE(buttons, QStringList({"Yes", "No"}));
    QCOMPARE(window.isVisible(), staysOpen);
}

void TestMainWindow::newQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("diameterAfter");
    // The typed 33 differs from the default 15, so each answer leaves a value the other could not.
    QTest::newRow("no keeps the typed values") << int(QMessageBox::No) << "33";
    QTest::newRow("yes brings the defaults back") << int(QMessageBox::Yes) << "15";
}

void TestMainWindow::newQuestion()
{
    QFETCH(int, answer);
    QFETCH(QString, diameterAfter);
    MainWindow window;
    // The same pointer is used after the command, so a new model has to refill this panel and not
    // put another in its place.
    auto *input = window.findChild<InputWidget *>();
    rowField(input, "Tunnel Diameter")->setText("33");
    MessageBoxAnswerer answerer{QMessageBox::StandardButton(answer)};

    action(&window, "&New")->trigger();

    QCOMPARE(answerer.titles, QStringList{"Warning"});
    QCOMPARE(answerer.texts, QStringList{"Are you sure you want to create a new model?"});
    QCOMPARE(rowField(input, "Tunnel Diameter")->text(), diameterAfter);
    QVERIFY(window.isVisible());
}

void TestMainWindow::laterShowsKeepTheWindowWhereTheUserPutIt()
{
    MainWindow window;
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.showNormal();
    // The maximized state has to be gone before a geometry is set, or the late state change could
    // override it.
    QTRY_VERIFY(!window.isMaximized());
    // Both sides are above the 1250 x 600 minimum, so the limit does not alter the requested size.
    window.setGeometry(50, 60, 1300, 650);
    QTRY_COMPARE(window.size(), QSize(1300, 650));
    window.hide();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A show that maximized the window again or applied the stored geometry anew would lose the
    // user's size.
    QCOMPARE(window.size(), QSize(1300, 650));
}

// Supplies main() with the application object that widgets need. The moc output is included after
// it because a class with Q_OBJECT defined in a source file needs its meta-object code in the same
// translation unit.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
