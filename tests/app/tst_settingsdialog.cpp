/*
 * Drives the File Settings dialog with Qt Test and checks its layout, what it shows and what it
 * stores in a TunnelModel. Widgets are found by their visible text, so the tests need no access to
 * the dialog's members. Tests that check how the dialog is left go through runDialog, which queues
 * the edits to run inside the blocking exec call and hands back its result code. Texts travel as
 * string lists in one fixed order: title, author, description, company.
 */
#include <functional>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "SettingsDialog.h"
#include "TunnelModel.h"

namespace {

// The field beside the label of the given text on the Summary page.
QWidget *fieldBeside(SettingsDialog *dialog, const QString &labelText)
{
    // The search is recursive, so the grid inside the tab page is found without knowing the page.
    // An empty cell gives a null item, which is why both columns are checked before use.
    for (QGridLayout *grid : dialog->findChildren<QGridLayout *>()) {
        for (int row = 0; row < grid->rowCount(); ++row) {
            QLayoutItem *labelItem = grid->itemAtPosition(row, 0);
            auto *label = labelItem ? qobject_cast<QLabel *>(labelItem->widget()) : nullptr;
            if (label && label->text() == labelText) {
                QLayoutItem *fieldItem = grid->itemAtPosition(row, 1);
                return fieldItem ? fieldItem->widget() : nullptr;
            }
        }
    }
    return nullptr;
}

// A missing row and a field of another type both end as null here, because qobject_cast passes
// null through. rowsEditTheirTexts checks for that before it reads the texts.
QLineEdit *lineEdit(SettingsDialog *dialog, const QString &labelText)
{
    return qobject_cast<QLineEdit *>(fieldBeside(dialog, labelText));
}

QTextEdit *descriptionEdit(SettingsDialog *dialog)
{
    return qobject_cast<QTextEdit *>(fieldBeside(dialog, "Description:"));
}

QPushButton *button(SettingsDialog *dialog, const QString &text)
{
    for (QPushButton *candidate : dialog->findChildren<QPushButton *>())
        if (candidate->text() == text)
            return candidate;
    return nullptr;
}

// Gives the texts in the order in which setTexts takes them, so one list can be written and later
// compared. A change of order here has to be made in setTexts and in the indexes of
// okStoresTheFieldsAsPlainText too.
QStringList texts(const TunnelModel &model)
{
    return {model.title, model.author, model.description, model.company};
}

void setTexts(TunnelModel *model, const QStringList &values)
{
    model->title = values.at(0);
    model->author = values.at(1);
    model->description = values.at(2);
    model->company = values.at(3);
}

// Runs the dialog modally; once it is on screen, the action runs inside its loop.
int runDialog(SettingsDialog *dialog, const std::function<void()> &action)
{
    // A zero timer waits for the next event loop, and that is the one exec starts after showing
    // the dialog. With the dialog as context, the call is dropped if the dialog is destroyed
    // first. What the action captured by reference stays valid, since exec keeps the caller's
    // frame alive.
    QTimer::singleShot(0, dialog, [dialog, action] {
        if (!dialog->isVisible()) {
            dialog->reject();
            return;
        }
        action();
    });
    // Blocks until the dialog is closed, so each action must end with a way out, such as a button
    // click.
    return dialog->exec();
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data only fills the table for the
// slot of the same name, which then runs once per row.
class TestSettingsDialog : public QObject
{
    Q_OBJECT

private slots:
    void rowsEditTheirTexts();
    void dialogIsBuiltAsAFixedBoxWithArialLabels();
    void fieldsShowTheModelAtEveryShow();
    void leavingWithoutOkStoresNothing_data();
    void leavingWithoutOkStoresNothing();
    void okStoresTheFieldsAsPlainText_data();
    void okStoresTheFieldsAsPlainText();
};

void TestSettingsDialog::rowsEditTheirTexts()
{
    TunnelModel model;
    setTexts(&model, {"the title", "the author", "the description", "the company"});
    SettingsDialog dialog(&model);
    QCOMPARE(dialog.windowTitle(), QString("File Settings"));
    QCOMPARE(dialog.size(), QSize(500, 450));
    QVERIFY(dialog.isModal());
    auto *tabs = dialog.findChild<QTabWidget *>();
    QVERIFY(tabs);
    QCOMPARE(tabs->count(), 1);
    QCOMPARE(tabs->tabText(0), QString("Summary"));

    // The texts are compared only after the show, because that is when the dialog is expected to
    // fill its fields; fieldsShowTheModelAtEveryShow pins this.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(lineEdit(&dialog, "Title:"));
    QVERIFY(lineEdit(&dialog, "Author:"));
    QVERIFY(lineEdit(&dialog, "Company:"));
    QVERIFY(descriptionEdit(&dialog));
    QCOMPARE(lineEdit(&dialog, "Title:")->text(), QString("the title"));
    QCOMPARE(lineEdit(&dialog, "Author:")->text(), QString("the author"));
    QCOMPARE(descriptionEdit(&dialog)->toPlainText(), QString("the description"));
    QCOMPARE(lineEdit(&dialog, "Company:")->text(), QString("the company"));
    // The fields keep the default font; only the labels are set in Arial.
    QCOMPARE(lineEdit(&dialog, "Title:")->font(), QFont());
    auto *label = dialog.findChild<QLabel *>();
    QCOMPARE(label->font().family(), QString("Arial"));
    QCOMPARE(label->font().pointSize(), 11);
    QCOMPARE(button(&dialog, "Ok")->width(), 80);
    QCOMPARE(button(&dialog, "Cancel")->width(), 80);
}

// Reads the widget tree without showing the dialog, so what is checked here must already be set by
// the constructor.
void TestSettingsDialog::dialogIsBuiltAsAFixedBoxWithArialLabels()
{
    TunnelModel model;
    SettingsDialog dialog(&model);
    QVERIFY(!dialog.parent());
    // Qt adds the title and system menu that a close button needs; the help, minimize and
    // maximize buttons of a default dialog must be gone.
    QCOMPARE(dialog.windowType(), Qt::Dialog);
    QVERIFY(dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QCOMPARE(dialog.windowFlags() & (Qt::WindowContextHelpButtonHint | Qt::WindowMinMaxButtonsHint),
             Qt::WindowFlags());
    QCOMPARE(dialog.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    QCOMPARE(dialog.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    // Equal limits of 500 by 450 are what stops resizing; the Fixed policies above only speak to a
    // parent layout.
    QCOMPARE(dialog.minimumSize(), QSize(500, 450));
    QCOMPARE(dialog.maximumSize(), QSize(500, 450));

    // QFont reports the family that was asked for, not the one the system found, so this can hold
    // on a machine without Arial too.
    const auto isArial = [](const QFont &font) {
        return font.family() == QLatin1String("Arial") && font.pointSize() == 11 &&
               font.weight() == QFont::Normal;
    };
    auto *tabs = dialog.findChild<QTabWidget *>();
    QVERIFY(isArial(tabs->tabBar()->font()));
    // Arial set on the tab widget itself would spread to the fields in its pages, so the test
    // wants it on the tab bar alone.
    QCOMPARE(tabs->font(), QFont());

    const QStringList labels{"Title:", "Author:", "Description:", "Company:"};
    // Runs parallel to the labels: row 2, the description, needs 40 pixels, the single-line rows
    // 25.
    const int minimumHeights[] = {25, 25, 40, 25};
    auto *grid = qobject_cast<QGridLayout *>(tabs->widget(0)->layout());
    QVERIFY(grid);
    QCOMPARE(grid->alignment(), Qt::AlignLeft | Qt::AlignTop);
    QCOMPARE(grid->contentsMargins(), QMargins(2, 2, 2, 2));
    for (int row = 0; row < labels.size(); ++row) {
        auto *label = qobject_cast<QLabel *>(grid->itemAtPosition(row, 0)->widget());
        QVERIFY(label);
        QCOMPARE(label->text(), labels.at(row));
        QVERIFY2(isArial(label->font()), qPrintable(label->text()));
        QWidget *field = grid->itemAtPosition(row, 1)->widget();
        QCOMPARE(field->font(), QFont());
        QCOMPARE(field->minimumHeight(), minimumHeights[row]);
    }

    auto *mainLayout = qobject_cast<QVBoxLayout *>(dialog.layout());
    QVERIFY(mainLayout);
    QCOMPARE(mainLayout->alignment(), Qt::AlignTop);
    QCOMPARE(mainLayout->contentsMargins(), QMargins(2, 2, 2, 2));
    QCOMPARE(mainLayout->count(), 2);
    QCOMPARE(mainLayout->itemAt(0)->widget(), tabs);
    auto *buttons = qobject_cast<QHBoxLayout *>(mainLayout->itemAt(1)->layout());
    QVERIFY(buttons);
    QCOMPARE(buttons->alignment(), Qt::AlignRight | Qt::AlignTop);
    QCOMPARE(buttons->contentsMargins(), QMargins(2, 2, 2, 2));
    QCOMPARE(buttons->count(), 2);
    QCOMPARE(buttons->itemAt(0)->widget(), button(&dialog, "Ok"));
    QCOMPARE(buttons->itemAt(1)->widget(), button(&dialog, "Cancel"));
    QCOMPARE(button(&dialog, "Ok")->minimumWidth(), 80);
    QCOMPARE(button(&dialog, "Ok")->maximumWidth(), 80);
}

void TestSettingsDialog::fieldsShowTheModelAtEveryShow()
{
    TunnelModel model;
    setTexts(&model, {"t1", "a1", "d1", "c1"});
    SettingsDialog dialog(&model);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    lineEdit(&dialog, "Author:")->setText("typed but not stored");
    dialog.hide();

    // The model changes while the dialog is hidden. Fields filled just once, in the constructor,
    // would still give "t1" and the typed author below, not "t2" and "a2".
    setTexts(&model, {"t2", "a2", "d2", "c2"});
    dialog.show();
    QCOMPARE(lineEdit(&dialog, "Title:")->text(), QString("t2"));
    QCOMPARE(lineEdit(&dialog, "Author:")->text(), QString("a2"));
    QCOMPARE(descriptionEdit(&dialog)->toPlainText(), QString("d2"));
    QCOMPARE(lineEdit(&dialog, "Company:")->text(), QString("c2"));
}

void TestSettingsDialog::leavingWithoutOkStoresNothing_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("the Cancel button") << "cancel";
    QTest::newRow("closing the window") << "close";
    QTest::newRow("the Escape key") << "escape";
}

void TestSettingsDialog::leavingWithoutOkStoresNothing()
{
    QFETCH(QString, way);
    TunnelModel model;
    const QStringList before{"title", "author", "description\nwith two lines", "company"};
    setTexts(&model, before);
    SettingsDialog dialog(&model);

    const int result = runDialog(&dialog, [&] {
        // All four fields are changed, so storing even one of them would make the final comparison
        // fail.
        lineEdit(&dialog, "Title:")->setText("edited title");
        lineEdit(&dialog, "Author:")->clear();
        descriptionEdit(&dialog)->setPlainText("edited description");
        lineEdit(&dialog, "Company:")->setText("edited company");
        // Closing the window rejects a QDialog through its close event and Escape through its key
        // handler, so both are expected to give the same result as Cancel.
        if (way == "cancel")
            QTest::mouseClick(button(&dialog, "Cancel"), Qt::LeftButton);
        else if (way == "close")
            dialog.close();
        else
            QTest::keyClick(&dialog, Qt::Key_Escape);
    });

    QCOMPARE(result, int(QDialog::Rejected));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(texts(model), before);
}

void TestSettingsDialog::okStoresTheFieldsAsPlainText_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("stored");

    // A null text in "typed" leaves that field as the dialog filled it.
    const QString keep;
    // The empty literals are not null, so the fields really are cleared; only a default-built
    // QString counts as untouched.
    QTest::newRow("every field emptied stores four empty texts")
        << QStringList{"t", "a", "d", "c"} << QStringList{"", "", "", ""}
        << QStringList{"", "", "", ""};
    QTest::newRow("texts are stored untrimmed")
        << QStringList{"t", "a", "d", "c"} << QStringList{"  Title ", " ", "\n d \n", "Co  "}
        << QStringList{"  Title ", " ", "\n d \n", "Co  "};
    QTest::newRow("a description typed on several lines keeps its line breaks")
        << QStringList{"t", "a", "d", "c"} << QStringList{keep, keep, "one\ntwo\n\nfour", keep}
        << QStringList{"t", "a", "one\ntwo\n\nfour", "c"};
    QTest::newRow("an untouched multi-line description comes back unchanged")
        << QStringList{"t", "a", "first line\nsecond line", "c"}
        << QStringList{keep, keep, keep, keep}
        << QStringList{"t", "a", "first line\nsecond line", "c"};
    // Nothing is typed here, so the dialog's own filling is tested: the text is taken as rich
    // text, and reading it back as plain text gives "Bold and italic".
    QTest::newRow("a description that looks like rich text is stored without its markup")
        << QStringList{"t", "a", "<b>Bold</b> and <i>italic</i>", "c"}
        << QStringList{keep, keep, keep, keep} << QStringList{"t", "a", "Bold and italic", "c"};
    QTest::newRow("markup in a single-line field is plain text")
        << QStringList{"<b>t</b>", "a", "d", "c"} << QStringList{keep, keep, keep, "<i>Co</i>"}
        << QStringList{"<b>t</b>", "a", "d", "<i>Co</i>"};
    QTest::newRow("non-ASCII text is stored as typed")
        << QStringList{"t", "a", "d", "c"}
        << QStringList{"Tünnel Ø 4,5 m", "Jürgen", "Ωμέγα\n隧道", "Société"}
        << QStringList{"Tünnel Ø 4,5 m", "Jürgen", "Ωμέγα\n隧道", "Société"};
}

void TestSettingsDialog::okStoresTheFieldsAsPlainText()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, stored);

    TunnelModel model;
    setTexts(&model, before);
    SettingsDialog dialog(&model);
    const int result = runDialog(&dialog, [&] {
        // The test is isNull, not isEmpty: an empty text has to reach the field, or the row that
        // empties the fields would store "t", "a", "d" and "c".
        if (!typed.at(0).isNull())
            lineEdit(&dialog, "Title:")->setText(typed.at(0));
        if (!typed.at(1).isNull())
            lineEdit(&dialog, "Author:")->setText(typed.at(1));
        if (!typed.at(2).isNull())
            descriptionEdit(&dialog)->setPlainText(typed.at(2));
        if (!typed.at(3).isNull())
            lineEdit(&dialog, "Company:")->setText(typed.at(3));
        QTest::mouseClick(button(&dialog, "Ok"), Qt::LeftButton);
    });

    QCOMPARE(result, int(QDialog::Accepted));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(texts(model), stored);
}

// Builds a QApplication, which widgets need, and runs the slots. The moc file follows because a
// Q_OBJECT class declared in a .cpp file needs its generated code compiled in.
QTEST_MAIN(TestSettingsDialog)
#include "tst_settingsdialog.moc"
