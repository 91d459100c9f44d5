/*
 * Checks the wait dialog's message, its modal and fixed-size window, and its disappearance on
 * deletion. Each test builds its own dialog without a parent and looks up the label inside it to
 * read what the user would see.
 */
#include <QLabel>
#include <QTest>

#include "WaitDialog.h"

class TestWaitDialog : public QObject
{
    Q_OBJECT

private slots:
    void message_data();
    void message();
    void setTextCentresAndClearTextEmpties();
    void cannotBeResizedOrMinimised();
    void destroyingTheDialogClosesIt();
};

void TestWaitDialog::message_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("an empty text asks the user to wait") << ""
                                                         << "Please Wait ...";
    // The double space shows that the text is not simplified on its way to the label.
    QTest::newRow("a given text is shown unchanged") << "Rebuilding  pages"
                                                     << "Rebuilding  pages";
}

void TestWaitDialog::message()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    WaitDialog dialog(text, nullptr);
    auto *label = dialog.findChild<QLabel *>();
    QCOMPARE(label->text(), shown);
    QCOMPARE(label->font().family(), QString("Arial"));
    QCOMPARE(label->font().pointSize(), 12);
    QCOMPARE(dialog.windowTitle(), QString("Progress Dialog"));
    // Construction alone must not show the dialog; the caller does that with show.
    QVERIFY(!dialog.isVisible());
}

void TestWaitDialog::setTextCentresAndClearTextEmpties()
{
    WaitDialog dialog(QString(), nullptr);
    auto *label = dialog.findChild<QLabel *>();
    dialog.setText("Printing");
    QCOMPARE(label->text(), QString("Printing"));
    QCOMPARE(label->alignment(), Qt::AlignCenter);
    dialog.clearText();
    QVERIFY(label->text().isEmpty());
}

void TestWaitDialog::cannotBeResizedOrMinimised()
{
    WaitDialog dialog(QString(), nullptr);
    QVERIFY(dialog.isModal());
    const Qt::WindowFlags wanted =
        Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint;
    QCOMPARE(dialog.windowFlags() & wanted, wanted);
    // The hint combines the minimise and maximise flags, so the test passes only when neither is
    // set.
    QVERIFY(!(dialog.windowFlags() & Qt::WindowMinMaxButtonsHint));
    QCOMPARE(dialog.minimumSize(), QSize(250, 75));
    QCOMPARE(dialog.maximumSize(), QSize(250, 75));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Equal minimum and maximum sizes make Qt clamp this request back to 250 by 75.
    dialog.resize(600, 400);
    QCOMPARE(dialog.size(), QSize(250, 75));
}

void TestWaitDialog::destroyingTheDialogClosesIt()
{
    // The dialog lives on the heap so that it can be deleted while still on screen.
    auto *dialog = new WaitDialog(QString(), nullptr);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    delete dialog;
    // The class is matched by its meta-object name, so the deleted pointer is not touched again.
    for (QWidget *widget : QApplication::topLevelWidgets())
        QVERIFY(!widget->inherits("WaitDialog"));
}

QTEST_MAIN(TestWaitDialog)
#include "tst_waitdialog.moc"
