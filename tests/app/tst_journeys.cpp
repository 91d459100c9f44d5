/*
 * Drives the real main window through user journeys and checks that fields, model, report
 * equations, page images, saved files and printed PDFs tell the same story. A window subclass
 * answers the Open, Save and Print dialogs from preset strings and logs the requests, while
 * message boxes are answered by a helper whose callback inspects the window when a box comes up.
 * The expected results come from a second model filled from the visible fields and computed apart
 * from the window. Refused actions are judged by snapshots taken before the action and compared
 * afterwards, so a snapshot has to follow the typing and precede the trigger.
 */
#include <algorithm>
#include <cstring>
#include <functional>

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "AppTestSupport.h"
#include "FileBytes.h"
#include "HermeticHome.h"
#include "InputWidget.h"
#include "MainWindow.h"
#include "ParameterFile.h"
#include "ReportDocument.h"
#include "ReportPrinter.h"
#include "TunnelModel.h"

namespace {

// Used both as the exact text of a box and as a filter, which matches any text containing it.
const QString inputError = "Input error, please enter a positive number";
// Compared character for character with the field's style sheet, so even a change of spacing there
// has to be repeated here.
const QString redField = "QLineEdit{background:red;}";

// Stricter than ==: 0.1 + 0.2 and 0.3 count as different, and so do 0.0 and -0.0, while a NaN
// equals another NaN with the same bits.
bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Each row's label start and the parameter its field holds.
const QList<QPair<QString, QString>> rowParameters = {
    {"Tunnel Diameter", "D"},          {"Lining Thickness", "t"},     {"Lining Modulus", "E_l"},
    {"Lining Poisson", "nu_l"},        {"Cracked Lining", "I_L_red"}, {"Steel Modulus", "E_steel"},
    {"Allowable Strain", "eps_allow"}, {"Rock/Soil Modulus", "E_s"},  {"Rock/Soil Poisson", "nu_s"},
    {"Rock/Soil Unit Mass", "w_s"},    {"Rock/Soil S-wave", "C_s"},   {"Rock/Soil P-wave", "C_p"},
    {"Seismic PGV", "v_pg"},           {"Seismic PGA", "a_pg"},
};

// Runs the external pdftotext and returns its text, or an empty string when the tool can't start,
// fails or takes over two minutes. Two failures would therefore compare equal, so a caller must
// also check that a text isn't empty.
QString pdfText(const QString &file)
{
    QProcess process;
    // The -layout option keeps the columns of the page, and the final dash sends the text to
    // standard output instead of a file.
    process.start("pdftotext", {"-layout", file, "-"});
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        return QString();
    // The footer date is the day of each print job; a job either side of midnight is the same.
    return QString::fromUtf8(process.readAllStandardOutput())
        .replace(QRegularExpression("\\d\\d/\\d\\d/\\d{4}"), "DATE");
}

// Shared by the window's print answer and the reference printout, because a different page size
// would break lines and pages elsewhere and make the two texts differ.
void printToPdf(QPrinter *printer, const QString &file)
{
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(file);
    printer->setPageSize(QPageSize(QPageSize::A4));
}

// The main window with its Open, Save and Print dialogs answered by the test: an empty answer
// cancels the dialog.
class AnsweredWindow : public MainWindow
{
public:
    QString openAnswer;
    QString saveAnswer;
    QString pdfAnswer;
    // Dialogs requested so far, in order, including those answered with a cancel. A missing entry
    // proves that an action was refused before its dialog came up.
    QStringList asked;
    // Leaves the file dialogs to the program, for a test that drives them itself.
    bool realFileDialogs = false;

    using MainWindow::reportDocument;
    using MainWindow::tunnelModel;

    InputWidget *input() const { return findChild<InputWidget *>(); }
    NewQLineEdit *field(const QString &labelStart) const { return rowField(input(), labelStart); }
    // Tells the selectors apart by their number of entries, so adding an entry to one, or a second
    // selector of the same size, means changing the counts below. The callers use the result
    // unchecked and rely on a match.
    QComboBox *combo(int itemCount) const
    {
        for (QComboBox *box : input()->findChildren<QComboBox *>())
            if (box->count() == itemCount)
                return box;
        return nullptr;
    }
    QComboBox *unitCombo() const { return combo(2); }
    QComboBox *methodCombo() const { return combo(3); }
    // The text must match exactly, including the ampersand of the shortcut. Without a match
    // nothing happens, and the checks after it are what notice.
    void trigger(const QString &text)
    {
        for (QAction *action : findChildren<QAction *>())
            if (action->text() == text)
                action->trigger();
    }

protected:
    QString askOpenFileName() override
    {
        asked << "open";
        // The qualified call reaches the base class's own dialog; an unqualified one would call
        // this override again without end.
        return realFileDialogs ? MainWindow::askOpenFileName() : openAnswer;
    }
    QString askSaveFileName() override
    {
        asked << "save";
        return realFileDialogs ? MainWindow::askSaveFileName() : saveAnswer;
    }
    bool askPrinter(QPrinter *printer) override
    {
        // Logged before the answer is looked at, so a cancelled print still counts as asked.
        asked << "print";
        if (pdfAnswer.isEmpty())
            return false;
        printToPdf(printer, pdfAnswer);
        return true;
    }
};

// What the fields and selectors show, parameter by parameter, as the file names them.
QMap<QString, QString> shownInputs(const AnsweredWindow &window)
{
    // Holds the texts as displayed, so it also works while a field holds something unreadable such
    // as "inf" or "abc".
    QMap<QString, QString> inputs;
    for (const auto &[row, name] : rowParameters)
        inputs.insert(name, window.field(row)->text());
    inputs.insert("unit", QString::number(window.unitCombo()->currentIndex()));
    inputs.insert("methodType", QString::number(window.methodCombo()->currentIndex()));
    return inputs;
}

// The design the fields and selectors stand for, parameter by parameter: a field the program
// filled stands for the exact value it was given, one the user changed for its text.
QMap<QString, double> shownDesign(const AnsweredWindow &window)
{
    QMap<QString, double> design;
    for (const auto &[row, name] : rowParameters) {
        // The flag is required by the call but not looked at afterwards, so this is meant for
        // windows whose fields all hold readable numbers.
        bool ok = false;
        design.insert(name, window.field(row)->value(&ok));
    }
    design.insert("unit", window.unitCombo()->currentIndex());
    design.insert("methodType", window.methodCombo()->currentIndex());
    return design;
}

// A model of the design the fields show, computed and laid out apart from the window.
struct Reference
{
    // Follows the path from inputs to report: parameters first, then the analyses the method set
    // includes, and the document last, since it is built from what the model holds by then.
    explicit Reference(const AnsweredWindow &window)
    {
        const QMap<QString, double> design = shownDesign(window);
        for (auto it = design.cbegin(); it != design.cend(); ++it)
            model.setParameterValue(it.key(), it.value());
        // Title and company have no row among the fields, so they are taken from the window's
        // model; otherwise the two printouts could differ in them alone.
        model.title = window.tunnelModel()->title;
        model.company = window.tunnelModel()->company;
        // The loop above has set methodType too, as one of the named parameters, so this test must
        // come after it.
        if (includesOvaling(model.methodType))
            model.computeOvaling();
        if (includesLongitudinal(model.methodType))
            model.computeLongitudinal();
        document.rebuild(model.methodType);
    }

    // Declared before the document, which keeps a pointer to it: members are built in this order
    // and destroyed in reverse, so the model outlives its user.
    TunnelModel model;
    ReportDocument document{&model};
};

// Everything the model holds that a file, a page or a printout could show.
struct ModelState
{
    explicit ModelState(const AnsweredWindow &window)
    {
        const TunnelModel *model = window.tunnelModel();
        for (const QString &name : model->parameterNames())
            parameters.insert(name, model->parameterValue(name));
        // Kept by value, so a later rebuild of the window's document leaves this snapshot as it
        // was.
        equations = window.reportDocument()->equations;
    }
    bool operator==(const ModelState &other) const
    {
        // Parameters are compared with ==, so a NaN among them would make a state differ even from
        // itself.
        return parameters == other.parameters && equations == other.equations;
    }

    QMap<QString, double> parameters;
    QHash<QString, QString> equations;
};

// Identifies the page images the two views show, to tell whether anything new reached them.
QList<qint64> shownPages(const AnsweredWindow &window)
{
    // The keys stand in the order of the views and their tabs, so two lists can be compared
    // directly.
    QList<qint64> keys;
    for (QTabWidget *tabs : window.findChildren<QTabWidget *>()) {
        for (int tab = 0; tab < tabs->count(); ++tab) {
            // Relies on each tab being a scroll area with a label inside; another widget there
            // would make the cast null.
            auto *area = qobject_cast<QScrollArea *>(tabs->widget(tab));
            // A cache key belongs to a pixmap's content, and a newly drawn pixmap gets a new one
            // even if it looks the same. Equal keys thus mean that no page was replaced, not
            // merely that the pages look alike.
            keys << qobject_cast<QLabel *>(area->widget())->pixmap(Qt::ReturnByValue).cacheKey();
        }
    }
    return keys;
}

bool longitudinalTabsEnabled(const AnsweredWindow &window)
{
    const QList<QTabWidget *> views = window.findChildren<QTabWidget *>();
    // all_of is true for an empty list, hence the test for views first. The negated result means
    // that at least one view has its second tab disabled, not necessarily all of them.
    return !views.isEmpty() && std::all_of(views.cbegin(), views.cend(),
                                           [](QTabWidget *tabs) { return tabs->isTabEnabled(1); });
}

// Replaces a field's text as the user does: the whole text selected, the new one typed.
void type(NewQLineEdit *field, const QString &text)
{
    // Key clicks count as user edits, which setText does not; this is how a test tells the program
    // that a value was changed by hand.
    field->setFocus();
    // With the old text selected the first key replaces it: typing 21 over 15 gives 21 instead of
    // the two run together.
    field->selectAll();
    QTest::keyClicks(field, text);
}

// Drives the file dialogs that open while it lives: step is called with the open dialog again and
// again until it returns true, by when it must have accepted or rejected the dialog.
class FileDialogDriver
{
public:
    // A modal dialog blocks the code that opened it but runs an event loop of its own, so a timer
    // started beforehand still fires and can work the dialog from inside. The driver must
    // therefore exist before the action is triggered.
    explicit FileDialogDriver(std::function<bool(QFileDialog *)> step) : step(std::move(step))
    {
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, &timer, [this] {
            // Null when no modal widget is open or when it is another kind, such as a message box;
            // the tick then does nothing.
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            // The constructor's parameter hides the member of the same name, hence this->. A step
            // that returned true without closing its dialog would be called and counted again at
            // the next tick.
            if (dialog && dialog->isVisible() && this->step(dialog))
                ++handled;
        });
        timer.start();
    }

    // Number of dialogs brought to an end; ticks whose step returned false don't count.
    int handled = 0;

private:
    std::function<bool(QFileDialog *)> step;
    // Declared last so that it is destroyed first, and no tick can reach a step that is already
    // gone.
    QTimer timer;
};

// The names a file dialog lists in its folder.
QStringList listedNames(QFileDialog *dialog)
{
    QStringList names;
    // This is the object name inside Qt's own file dialog. A platform's native dialog has no such
    // child, and the list then comes back empty.
    auto *list = dialog->findChild<QListView *>("listView");
    if (!list || !list->model())
        return names;
    // Rows are counted below the folder on view; without this parent the count would be that of
    // the model's top level.
    const QModelIndex folder = list->rootIndex();
    for (int row = 0; row < list->model()->rowCount(folder); ++row)
        names << list->model()->index(row, 0, folder).data().toString();
    return names;
}

// The window at its minimum size of 1250 x 600. The headless screen is smaller than that, so the
// window takes the screen's size instead: the input panel then stands at its minimum width and
// is no taller than at the minimum size, which is the case that matters for the panel.
bool showAtMinimumSize(AnsweredWindow *window)
{
    window->showNormal();
    window->resize(window->minimumSize());
    // Geometry can be relied on once the window is exposed; the events processed next let pending
    // layout work finish before anything is measured.
    if (!QTest::qWaitForWindowExposed(window))
        return false;
    QCoreApplication::processEvents();
    // Checks that the small size was really reached, so that a test stops here instead of passing
    // in a roomy window where nothing needs scrolling.
    return window->height() <= 600 && window->input()->width() == window->input()->minimumWidth();
}

enum class Action { Save, Print, UnitSwitch, MethodSwitch, New, Open, CancelledOpen };

} // namespace

// Lets the enum travel through a test table's column and QFETCH. The macro has to stand outside
// any namespace, which works because names of the unnamed namespace are visible here.
Q_DECLARE_METATYPE(Action)

class TestJourneys : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test calls this before every data row, not just once per function, so rows can't hand
    // settings on to one another.
    void init();
    void everyActionAgreesWithTheFields_data();
    void everyActionAgreesWithTheFields();
    void errorRoadShowsItsFieldAtTheMinimumSize_data();
    void errorRoadShowsItsFieldAtTheMinimumSize();
    void scrollBarLeavesTheContentWhole();
    void methodSwitchReachesABadHiddenField_data();
    void methodSwitchReachesABadHiddenField();
    void inputsOutsideTheFormulasShowAndPrintNothing_data();
    void inputsOutsideTheFormulasShowAndPrintNothing();
    void savedDesignComesBackToTheLastBit_data();
    void savedDesignComesBackToTheLastBit();
    void saveAddsTheSuffixTheOpenDialogLists_data();
    void saveAddsTheSuffixTheOpenDialogLists();

private:
    // Not a slot, so Qt Test doesn't run it as a test. A failed check inside returns from this
    // helper alone, and its caller then carries on with the checks that follow.
    void checkAgreement(AnsweredWindow *window, const QString &stem);

    // One folder for the whole run. The tests that write here number their file names, and it is
    // removed with its contents when this object is destroyed.
    QTemporaryDir folder;
};

void TestJourneys::initTestCase()
{
    QVERIFY(folder.isValid());
}

void TestJourneys::init()
{
    // Every journey starts from the program's first run, whatever ran before it.
    HermeticHome::reset();
}

void TestJourneys::everyActionAgreesWithTheFields_data()
{
    QTest::addColumn<Action>("action");
    QTest::addColumn<bool>("badField");
    // What the diameter and PGA fields show after the action.
    QTest::addColumn<QString>("diameter");
    QTest::addColumn<QString>("pga");
    // True where exactly one input error is expected and no file, model or page may change.
    QTest::addColumn<bool>("refused");

    // Keeps the values in the order in which the columns were added, which the stream into a row
    // depends on.
    const auto row = [](const char *name, Action action, bool bad, const char *diameter,
                        const char *pga, bool refused) {
        QTest::newRow(name) << action << bad << diameter << pga << refused;
    };
    row("save writes the typed values", Action::Save, false, "30", "0.8", false);
    row("print prints the typed values with their results", Action::Print, false, "30", "0.8",
        false);
    // From feet to metres: 30 x 0.3048 = 9.144, while the PGA keeps its number.
    row("a unit switch converts the typed values", Action::UnitSwitch, false, "9.144", "0.8",
        false);
    row("a method switch computes the pages from the typed values", Action::MethodSwitch, false,
        "30", "0.8", false);
    row("new computes the pages from the defaults", Action::New, false, "15", "1.2", false);
    row("open computes the pages from the file", Action::Open, false, "22", "0.6", false);
    row("a cancelled open keeps the typed values", Action::CancelledOpen, false, "30", "0.8",
        false);

    row("save with a bad field writes nothing", Action::Save, true, "30", "0.8", true);
    row("print with a bad field prints nothing", Action::Print, true, "30", "0.8", true);
    row("a unit switch with a bad field converts nothing", Action::UnitSwitch, true, "30", "0.8",
        true);
    row("a method switch with a bad field keeps the new set and computes nothing",
        Action::MethodSwitch, true, "30", "0.8", true);
    row("new replaces a bad field with the defaults", Action::New, true, "15", "1.2", false);
    row("open replaces a bad field with the file", Action::Open, true, "22", "0.6", false);
    // Not counted as refused: nothing was to be read from the fields, so no error box is expected
    // and the bad text just stays.
    row("a cancelled open keeps even a bad field", Action::CancelledOpen, true, "30", "0.8", false);
}

void TestJourneys::everyActionAgreesWithTheFields()
{
    QFETCH(Action, action);
    QFETCH(bool, badField);
    QFETCH(QString, diameter);
    QFETCH(QString, pga);
    QFETCH(bool, refused);

    // Gives each row its own file names. The refused rows check that a file doesn't exist, and a
    // leftover of an earlier row would spoil that.
    static int journey = 0;
    const QString stem = folder.filePath(QString("journey-%1").arg(++journey));
    const QString opened = stem + "-opened.qnl";
    {
        TunnelModel file;
        // 22 and 0.6 differ from both the defaults (15 and 1.2) and the typed values (30 and 0.8),
        // so the fields show which source they were filled from.
        file.D = 22;
        file.a_pg = 0.6;
        file.title = "Opened design";
        QVERIFY(ParameterFile::write(file, opened));
    }

    AnsweredWindow window;
    // The method switch goes from ovaling alone back to both analyses, as in the report that
    // found the mixed printout; with a bad field it goes the other way and must come back.
    if (action == Action::MethodSwitch && !badField)
        window.methodCombo()->setCurrentIndex(OnlyOvaling);
    // No click on Calculate follows, so the action under test has to take these values in by
    // itself.
    window.field("Tunnel Diameter")->setText("30");
    window.field("Seismic PGA")->setText("0.8");
    // The PGV matters to ovaling alone as well, so even the switch to that set is expected to be
    // refused over it. A bad PGA would pass unnoticed there.
    if (badField)
        window.field("Seismic PGV")->setText("inf");
    // Both snapshots follow the typing, so what differs later comes from the action alone.
    const QMap<QString, QString> fieldsBefore = shownInputs(window);
    const ModelState modelBefore(window);

    WaitDialogWatcher waitDialogs;
    NewQLineEdit *reported = nullptr;
    // Yes carries New past its question. That box comes through this callback as well, so the
    // focus is noted for the input error alone, and at that moment, as it may move once the box
    // closes.
    MessageBoxAnswerer answerer(QMessageBox::Yes, [&](QMessageBox *box) {
        if (box->text() == inputError)
            reported = qobject_cast<NewQLineEdit *>(window.focusWidget());
    });
    window.saveAnswer = stem + "-action.qnl";
    window.pdfAnswer = stem + "-action.pdf";
    // The null string counts as empty and so cancels the dialog.
    window.openAnswer = action == Action::CancelledOpen ? QString() : opened;
    switch (action) {
    case Action::Save:
        window.trigger("&Save");
        break;
    case Action::Print:
        window.trigger("&Print");
        break;
    case Action::UnitSwitch:
        window.unitCombo()->setCurrentIndex(SI);
        break;
    case Action::MethodSwitch:
        // The index has to change for the selector to send its signal. Without a bad field the
        // window was put on OnlyOvaling earlier, so both directions are real changes.
        window.methodCombo()->setCurrentIndex(badField ? OnlyOvaling : OvalingAndLongitudinal);
        break;
    case Action::New:
        window.trigger("&New");
        break;
    case Action::Open:
    case Action::CancelledOpen:
        window.trigger("&Open");
        break;
    }

    QCOMPARE(window.field("Tunnel Diameter")->text(), diameter);
    QCOMPARE(window.field("Seismic PGA")->text(), pga);
    // Leaves out the question New asks, which is no error.
    QStringList errors = answerer.texts.filter(inputError);
    if (refused) {
        // One report, at the bad field; nothing reached the disk, the model or the pages.
        QCOMPARE(errors, QStringList{inputError});
        QCOMPARE(reported, window.field("Seismic PGV"));
        QVERIFY(!QFile::exists(window.saveAnswer));
        QVERIFY(!QFile::exists(window.pdfAnswer));
        QVERIFY(!window.asked.contains("save") && !window.asked.contains("print"));
        // No wait dialog means that no calculation was started.
        QCOMPARE(waitDialogs.shown, 0);
        QMap<QString, QString> fieldsAfter = fieldsBefore;
        // The user's choice of method set stays, so the bad field can be mended where it is.
        if (action == Action::MethodSwitch)
            fieldsAfter.insert("methodType", QString::number(OnlyOvaling));
        QCOMPARE(shownInputs(window), fieldsAfter);
        QVERIFY(ModelState(window) == modelBefore);
        // The rest compares printouts and results, which needs a design without a bad field.
        return;
    }
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(", ")));
    if (action == Action::CancelledOpen) {
        QCOMPARE(window.asked, QStringList{"open"});
        QCOMPARE(shownInputs(window), fieldsBefore);
        QVERIFY(ModelState(window) == modelBefore);
        // Saving and printing would be refused over the bad field, so the journey ends here. With
        // good fields it goes on, and the save and print below must take in the typed values.
        if (badField)
            return;
    } else {
        // The pages were made from what the fields now show.
        QCOMPARE(window.reportDocument()->equations, Reference(window).document.equations);
    }
    // checkAgreement puts new names into both answers, so the names the action used are kept
    // first.
    const QString actionFile = window.saveAnswer;
    const QString actionPdf = window.pdfAnswer;
    checkAgreement(&window, stem);
    // The action's own file must equal the one saved a moment later from the same design, byte for
    // byte.
    if (action == Action::Save)
        QCOMPARE(readFileBytes(actionFile), readFileBytes(window.saveAnswer));
    if (action == Action::Print)
        QCOMPARE(pdfText(actionPdf), pdfText(stem + "-reference.pdf"));
}

// Saves and prints what the window holds and checks both, and the pages, against the fields.
void TestJourneys::checkAgreement(AnsweredWindow *window, const QString &stem)
{
    // New names keep the files of the action itself from being overwritten before they are
    // compared.
    window->saveAnswer = stem + "-saved.qnl";
    window->pdfAnswer = stem + "-printed.pdf";
    window->trigger("&Save");
    window->trigger("&Print");

    // Built after both actions, so it reflects the fields as the save and the print left them.
    Reference reference(*window);
    QCOMPARE(window->reportDocument()->equations, reference.document.equations);
    TunnelModel saved;
    QVERIFY(ParameterFile::read(&saved, window->saveAnswer));
    // Compared by bits: a value that lost digits on its way through the file fails here even if it
    // displays the same.
    for (const QString &name : saved.parameterNames())
        QVERIFY2(sameBits(saved.parameterValue(name), reference.model.parameterValue(name)),
                 qPrintable(name));

    // As the window sets up its printer, so the two texts come from the same density.
    QPrinter printer(QPrinter::HighResolution);
    printToPdf(&printer, stem + "-reference.pdf");
    // Any date will do, since pdfText turns it and the window's own into DATE.
    ReportPrinter::print(&printer, &reference.model, &reference.document, "01/01/2000");
    const QString printed = pdfText(window->pdfAnswer);
    // Without this, two failed text extractions would both be empty and pass as equal.
    QVERIFY(!printed.isEmpty());
    QCOMPARE(printed, pdfText(stem + "-reference.pdf"));
}

void TestJourneys::errorRoadShowsItsFieldAtTheMinimumSize_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("text");
    QTest::newRow("infinity in the last field of the panel") << "Seismic PGA"
                                                             << "inf";
    QTest::newRow("nan in the peak ground velocity") << "Seismic PGV"
                                                     << "nan";
    QTest::newRow("a bad field scrolled out above") << "Tunnel Diameter"
                                                    << "-1";
}

void TestJourneys::errorRoadShowsItsFieldAtTheMinimumSize()
{
    QFETCH(QString, row);
    QFETCH(QString, text);
    AnsweredWindow window;
    QVERIFY(showAtMinimumSize(&window));
    auto *area = window.input()->findChild<QScrollArea *>();
    // Scrolled to the end, so that a field at the top is out of sight too.
    area->verticalScrollBar()->setValue(
        row == "Tunnel Diameter" ? area->verticalScrollBar()->maximum() : 0);
    NewQLineEdit *bad = window.field(row);
    // setText moves neither the focus nor the scroll position, so the field is still out of sight
    // when the button is clicked.
    bad->setText(text);
    // The field must lie wholly within the visible part; one cut off at the edge counts as out of
    // sight.
    const auto inSight = [&] {
        const QRect place(bad->mapTo(area->viewport(), QPoint(0, 0)), bad->size());
        return area->viewport()->rect().contains(place);
    };
    // A field already in view would prove nothing about the scrolling.
    QVERIFY(!inSight());

    bool shown = false;
    bool focused = false;
    // Looks while the box is up, since the field has to be visible while the user reads the
    // message.
    MessageBoxAnswerer answerer(QMessageBox::Ok, [&](QMessageBox *) {
        shown = inSight();
        focused = window.focusWidget() == bad;
    });
    QTest::mouseClick(window.input()->findChild<QPushButton *>(), Qt::LeftButton);

    QCOMPARE(answerer.texts, QStringList{inputError});
    QVERIFY(shown);
    QVERIFY(focused);
}

void TestJourneys::scrollBarLeavesTheContentWhole()
{
    AnsweredWindow window;
    QVERIFY(showAtMinimumSize(&window));
    auto *area = window.input()->findChild<QScrollArea *>();
    // The case under test: without the bar the width check below would hold trivially.
    QVERIFY(area->verticalScrollBar()->isVisible());
    QWidget *content = area->widget();
    QCOMPARE(content->x(), 0);
    // The bar takes its width from the viewport, so content laid out for the full panel would be
    // cut off at the right.
    QVERIFY2(content->width() <= area->viewport()->width(),
             qPrintable(QString("%1 > %2").arg(content->width()).arg(area->viewport()->width())));
    // Calculate stands below the scrolled fields, whole inside the panel.
    auto *button = window.input()->findChild<QPushButton *>();
    QVERIFY(!content->isAncestorOf(button));
    // The button's corner is mapped into panel coordinates, so that both rectangles share one
    // origin.
    QVERIFY(window.input()->rect().contains(
        QRect(button->mapTo(window.input(), QPoint(0, 0)), button->size())));
}

void TestJourneys::methodSwitchReachesABadHiddenField_data()
{
    QTest::addColumn<int>("method");
    // Both targets include the longitudinal analysis, which reads the PGA; the starting point is
    // ovaling alone, which doesn't.
    QTest::newRow("back to both analyses") << int(OvalingAndLongitudinal);
    QTest::newRow("on to longitudinal strain alone") << int(OnlyLongitudinal);
}

void TestJourneys::methodSwitchReachesABadHiddenField()
{
    QFETCH(int, method);
    AnsweredWindow window;
    QVERIFY(showAtMinimumSize(&window));
    NewQLineEdit *pga = window.field("Seismic PGA");
    type(pga, "abc");
    {
        // Confined to its own block so that it is gone before the second answerer is made, and the
        // two don't compete for a box.
        MessageBoxAnswerer answerer(QMessageBox::Ok);
        // Ovaling alone does not read the field, so it is hidden without a word.
        window.methodCombo()->setCurrentIndex(OnlyOvaling);
        QCOMPARE(answerer.count(), 0);
    }
    QVERIFY(!pga->isVisible());
    QVERIFY(!longitudinalTabsEnabled(window));
    auto *area = window.input()->findChild<QScrollArea *>();
    // The PGA is the last field of the panel, so from the top the program has to scroll to bring
    // it into sight.
    area->verticalScrollBar()->setValue(0);
    // Taken after the first switch, so its effects don't count as changes made by the second.
    const ModelState modelBefore(window);
    const QList<qint64> pagesBefore = shownPages(window);
    WaitDialogWatcher waitDialogs;

    bool visible = false;
    bool inSight = false;
    QWidget *focused = nullptr;
    QString style;
    MessageBoxAnswerer reporter(QMessageBox::Ok, [&](QMessageBox *) {
        visible = pga->isVisible();
        inSight = area->viewport()->rect().contains(
            QRect(pga->mapTo(area->viewport(), QPoint(0, 0)), pga->size()));
        focused = window.focusWidget();
        style = pga->styleSheet();
    });
    window.methodCombo()->setCurrentIndex(method);

    QCOMPARE(reporter.texts, QStringList{inputError});
    QVERIFY(visible);
    QVERIFY(inSight);
    QCOMPARE(focused, pga);
    QCOMPARE(style, redField);
    // The choice stays and so does the field, ready to be mended; nothing was computed.
    QCOMPARE(window.methodCombo()->currentIndex(), method);
    QVERIFY(pga->isVisible());
    QCOMPARE(window.focusWidget(), pga);
    QCOMPARE(pga->text(), QString("abc"));
    QCOMPARE(waitDialogs.shown, 0);
    QVERIFY(ModelState(window) == modelBefore);
    QCOMPARE(shownPages(window), pagesBefore);
    // The selector already names a set with longitudinal strain, but its pages stay closed until
    // there are results for them.
    QVERIFY(!longitudinalTabsEnabled(window));

    type(pga, "0.5");
    QTest::mouseClick(window.input()->findChild<QPushButton *>(), Qt::LeftButton);

    // Still the one box from the switch: mending the field raised no further error.
    QCOMPARE(reporter.count(), 1);
    QCOMPARE(waitDialogs.shown, 1);
    QCOMPARE(window.tunnelModel()->a_pg, 0.5);
    QCOMPARE(window.tunnelModel()->methodType, method);
    QVERIFY(longitudinalTabsEnabled(window));
    QCOMPARE(window.reportDocument()->equations, Reference(window).document.equations);
    // New page images arrived, which also shows that the comparison with pagesBefore above was
    // able to notice a change.
    QVERIFY(shownPages(window) != pagesBefore);
}

void TestJourneys::inputsOutsideTheFormulasShowAndPrintNothing_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fromFile");
    QTest::addColumn<QString>("message");
    // The field the box is about, or none when a result could not be computed.
    QTest::addColumn<QString>("reportedRow");

    const QString soil = "Input error, the rock/soil Poisson's ratio must be less than 0.5";
    const QString lining = "Input error, the lining Poisson's ratio must be less than 0.5";
    const auto result = [](const char *name) {
        return QString("Calculation error, the result %1 is not a finite number for these "
                       "inputs. Please check the inputs for values far too large or too small.")
            .arg(name);
    };
    const auto typed = [](const char *name, const char *row, const char *text,
                          const QString &message, const QString &reported) {
        QTest::newRow(name) << row << text << false << message << reported;
    };
    // 0.5 itself is refused along with larger values, as the limit is "less than" and not "at
    // most".
    typed("a soil Poisson's ratio of 0.5", "Rock/Soil Poisson", "0.5", soil, "Rock/Soil Poisson");
    typed("a soil Poisson's ratio of 0.6", "Rock/Soil Poisson", "0.6", soil, "Rock/Soil Poisson");
    typed("a soil Poisson's ratio of 1", "Rock/Soil Poisson", "1", soil, "Rock/Soil Poisson");
    typed("a lining Poisson's ratio of 0.5", "Lining Poisson", "0.5", lining, "Lining Poisson");
    typed("a lining Poisson's ratio of 1", "Lining Poisson", "1", lining, "Lining Poisson");
    // Half the default diameter of 15 is 7.5, the exact limit, which is refused as well.
    typed("a lining as thick as the radius", "Lining Thickness", "7.5",
          "Input error, the lining thickness must be less than half the tunnel diameter",
          "Lining Thickness");
    // The four values from here on are positive and finite, so they get past the check of the
    // single field and fail in a result. The square of 1e300, for one, lies beyond the largest
    // double, about 1.8e308.
    typed("1e300 in a field", "Rock/Soil S-wave", "1e300", result("G_sd"), "");
    typed("1e-320 in a field", "Rock/Soil S-wave", "1e-320", result("gamma_ff"), "");
    // An ordinary double with an ordinary reciprocal, but its square would be 1e-400, which
    // underflows to zero.
    typed("a P-wave velocity of 1e-200", "Rock/Soil P-wave", "1e-200", result("eps_lt"), "");
    typed("a reduction factor of 1e308", "Cracked Lining", "1e308", result("I_L"), "");
    QTest::newRow("a data file with a soil Poisson's ratio of 0.5")
        << "Rock/Soil Poisson"
        << "0.5" << true << soil << "Rock/Soil Poisson";
}

void TestJourneys::inputsOutsideTheFormulasShowAndPrintNothing()
{
    QFETCH(QString, row);
    QFETCH(QString, text);
    QFETCH(bool, fromFile);
    QFETCH(QString, message);
    QFETCH(QString, reportedRow);

    static int journey = 0;
    const QString stem = folder.filePath(QString("domain-%1").arg(++journey));
    AnsweredWindow window;
    // State of a window fresh from its start; the refused inputs must leave both equations and
    // pages exactly so.
    const QHash<QString, QString> equationsBefore = window.reportDocument()->equations;
    const QList<qint64> pagesBefore = shownPages(window);
    QWidget *reported = nullptr;
    QString style;
    QStringList red;
    MessageBoxAnswerer answerer(QMessageBox::Ok, [&](QMessageBox *) {
        reported = window.focusWidget();
        // No widget may have the focus, so the pointer is tested before its style is read.
        style = reported ? reported->styleSheet() : QString();
        red = redRows(window.input());
    });

    if (fromFile) {
        TunnelModel file;
        file.nu_s = text.toDouble();
        file.title = "Soil at its limit";
        window.openAnswer = stem + ".qnl";
        // The file is written by the same code the program's files are read back with, so the bad
        // ratio arrives as a regular design.
        QVERIFY(ParameterFile::write(file, window.openAnswer));
        window.trigger("&Open");
        // The file is opened as it stands, and the box then speaks of its field.
        QCOMPARE(window.tunnelModel()->title, QString("Soil at its limit"));
        QCOMPARE(window.field(row)->text(), text);
    } else {
        type(window.field(row), text);
        QTest::mouseClick(window.input()->findChild<QPushButton *>(), Qt::LeftButton);
    }

    QCOMPARE(answerer.texts, QStringList{message});
    QCOMPARE(answerer.titles, QStringList{"Error"});
    if (reportedRow.isEmpty()) {
        QVERIFY2(red.isEmpty(), qPrintable(red.join(", ")));
    } else {
        QCOMPARE(reported, window.field(reportedRow));
        QCOMPARE(style, redField);
        // With the style check above, this means that the reported field is the one marked red.
        QCOMPARE(red.size(), 1);
    }
    QCOMPARE(window.reportDocument()->equations, equationsBefore);
    QCOMPARE(shownPages(window), pagesBefore);

    // Print and Save meet the same box before their dialogs, and make nothing.
    window.pdfAnswer = stem + ".pdf";
    window.saveAnswer = stem + "-saved.qnl";
    window.trigger("&Print");
    window.trigger("&Save");
    // One message from Calculate or Open, one from Print and one from Save, all with the same
    // words.
    QCOMPARE(answerer.texts, QStringList({message, message, message}));
    QVERIFY(!window.asked.contains("print") && !window.asked.contains("save"));
    QVERIFY(!QFile::exists(window.pdfAnswer));
    QVERIFY(!QFile::exists(window.saveAnswer));
    QCOMPARE(window.reportDocument()->equations, equationsBefore);
    QCOMPARE(shownPages(window), pagesBefore);
}

void TestJourneys::savedDesignComesBackToTheLastBit_data()
{
    // Field label start and the value typed into it.
    QTest::addColumn<QVariantMap>("typed");
    // These need more than the six digits on display: 0.1 + 0.2, for one, is 0.30000000000000004
    // and would show as 0.3.
    QTest::newRow("values with more digits than a field shows")
        << QVariantMap{{"Tunnel Diameter", 15.123456789},
                       {"Rock/Soil Modulus", 1234567.8},
                       {"Allowable Strain", 1e-7},
                       {"Steel Modulus", 4177086757.6742},
                       {"Rock/Soil Poisson", 0.1 + 0.2}};
    // An empty map types nothing, so the defaults have to survive the round trip untouched.
    QTest::newRow("the program's defaults, typed by nobody") << QVariantMap{};
    // Values of seventeen significant digits around the defaults, inside the formulas' range.
    QRandomGenerator random(20);
    const TunnelModel defaults;
    // The generator has a fixed seed, so the same three sets come up in each run and a failure can
    // be repeated.
    for (int set = 1; set <= 3; ++set) {
        QVariantMap typed;
        for (const auto &[row, name] : rowParameters) {
            // Lies from 0.5 up to 1.5, so a default diameter of 15 becomes something between 7.5
            // and 22.5.
            const double scale = 0.5 + random.generateDouble();
            // Poisson's ratios get a range of their own, 0.01 to 0.46, which stays below the limit
            // of 0.5.
            typed.insert(row, name.startsWith("nu_") ? 0.45 * random.generateDouble() + 0.01
                                                     : defaults.parameterValue(name) * scale);
        }
        QTest::newRow(qPrintable(QString("random values, set %1").arg(set))) << typed;
    }
}

void TestJourneys::savedDesignComesBackToTheLastBit()
{
    QFETCH(QVariantMap, typed);
    static int journey = 0;
    const QString stem = folder.filePath(QString("exact-%1").arg(++journey));
    AnsweredWindow window;
    // Starts with the defaults and takes over the typed values alone, so rows that were left alone
    // are checked too.
    TunnelModel expected;
    for (const auto &[row, name] : rowParameters) {
        if (!typed.contains(row))
            continue;
        const double value = typed.value(row).toDouble();
        // Seventeen significant digits are enough to bring any double back exactly; the usual six
        // would turn 15.123456789 into 15.1235.
        type(window.field(row), QString::number(value, 'g', 17));
        expected.setParameterValue(name, value);
    }
    const auto checkModel = [&](const char *when) {
        for (const QString &name : expected.parameterNames()) {
            const double actual = window.tunnelModel()->parameterValue(name);
            const double wanted = expected.parameterValue(name);
            // A failure returns from this lambda alone; the text given in when tells which stage
            // it belongs to.
            QVERIFY2(sameBits(actual, wanted),
                     qPrintable(QString("%1 %2: %3 instead of %4")
                                    .arg(when, name, QString::number(actual, 'g', 17),
                                         QString::number(wanted, 'g', 17))));
        }
    };
    MessageBoxAnswerer answerer(QMessageBox::Yes);
    window.saveAnswer = stem + ".qnl";
    window.trigger("&Save");
    checkModel("saved");

    // Puts the defaults back, so that the values found after opening must have come from the file.
    window.trigger("&New");
    window.openAnswer = window.saveAnswer;
    window.trigger("&Open");
    checkModel("opened");
    // The fields show six digits; a calculation and a second save keep the model's own values.
    QTest::mouseClick(window.input()->findChild<QPushButton *>(), Qt::LeftButton);
    checkModel("calculated");
    // A second name keeps the first file in place for the byte comparison below.
    window.saveAnswer = stem + "-again.qnl";
    window.trigger("&Save");
    // The shorter text catches the Poisson's ratio and thickness errors as well, while the
    // question from New may appear.
    QCOMPARE(answerer.texts.filter("Input error"), QStringList());
    QCOMPARE(readFileBytes(window.saveAnswer), readFileBytes(stem + ".qnl"));
    QCOMPARE(window.reportDocument()->equations, Reference(window).document.equations);
}

void TestJourneys::saveAddsTheSuffixTheOpenDialogLists_data()
{
    QTest::addColumn<QString>("typedName");
    QTest::addColumn<QString>("savedName");
    QTest::addColumn<bool>("listed");
    QTest::newRow("a name without a suffix is saved as a data file") << "trial"
                                                                     << "trial.qnl" << true;
    QTest::newRow("a name with a suffix of its own is kept as typed") << "trial.txt"
                                                                      << "trial.txt" << false;
}

void TestJourneys::saveAddsTheSuffixTheOpenDialogLists()
{
    QFETCH(QString, typedName);
    QFETCH(QString, savedName);
    QFETCH(bool, listed);
    // A folder of its own for each row, so that its listing holds just what this row has put
    // there.
    QTemporaryDir place;
    QVERIFY(place.isValid());
    // Always listed: once it shows, the dialog has read the folder.
    QVERIFY(ParameterFile::write(TunnelModel(), place.filePath("other.qnl")));
    AnsweredWindow window;
    window.realFileDialogs = true;
    // Differs from the default of 15, so the diameter shows at the end whether the saved file was
    // opened.
    type(window.field("Tunnel Diameter"), "21");

    {
        // One tick does the whole job: folder, name, then the Save button. The block ends the
        // driver before Open is triggered, or it would seize that dialog too.
        FileDialogDriver saving([&](QFileDialog *dialog) {
            dialog->setDirectory(place.path());
            dialog->findChild<QLineEdit *>("fileNameEdit")->setText(typedName);
            dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Save)->click();
            return true;
        });
        window.trigger("&Save");
        QCOMPARE(saving.handled, 1);
    }
    QStringList files = QDir(place.path()).entryList(QDir::Files);
    files.removeOne("other.qnl");
    // A single file under the expected name: no suffix doubled, and none added to trial.txt.
    QCOMPARE(files, QStringList{savedName});

    MessageBoxAnswerer answerer(QMessageBox::Yes);
    window.trigger("&New");
    QStringList shown;
    QElapsedTimer waited;
    waited.start();
    FileDialogDriver opening([&](QFileDialog *dialog) {
        // Set at the first tick if needed and then left alone, since this step runs every few
        // milliseconds while the folder is being read.
        if (dialog->directory() != QDir(place.path()))
            dialog->setDirectory(place.path());
        shown = listedNames(dialog);
        // The folder is read in the background; the wait is bounded, not measured.
        if (!shown.contains("other.qnl") && waited.elapsed() < 60000)
            return false;
        // Both branches close the dialog. Leaving it open when the name isn't listed would keep
        // the Open action from returning.
        if (shown.contains(savedName)) {
            dialog->selectFile(savedName);
            dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Open)->click();
        } else {
            dialog->reject();
        }
        return true;
    });
    window.trigger("&Open");

    QCOMPARE(opening.handled, 1);
    // Fails if the wait ran out before the folder was read, so a missing name in the next check
    // really means the file was filtered out.
    QVERIFY2(shown.contains("other.qnl"), qPrintable(shown.join(", ")));
    QCOMPARE(shown.contains(savedName), listed);
    // 21 if the saved file could be chosen; otherwise the dialog was rejected and the default that
    // New restored stays.
    QCOMPARE(window.tunnelModel()->D, listed ? 21.0 : 15.0);
    QCOMPARE(answerer.texts, QStringList{"Are you sure you want to create a new model?"});
}

// Supplies main with a QApplication, which widgets need. The moc output is included after it
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestJourneys)
#include "tst_journeys.moc"
