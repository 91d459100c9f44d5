/*
 * Checks which texts the number readers of a line edit accept, what value, flag, message and
 * background colour a rejection gives, and how the field selects its text on clicks. The
 * table-driven tests build a new field per row, while a MessageBoxAnswerer stands ready for the
 * modal error box, which would otherwise hold the test up. Another test follows a shown double
 * that is more precise than its six-digit text. The focus tests use a window with two fields and
 * wait until it is active before they move the focus.
 */
#include <cmath>
#include <cstring>

#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "AppTestSupport.h"
#include "NewQLineEdit.h"

class TestNewQLineEdit : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot ending in _data with the slot of the same name without that ending and
    // runs it once per row, so renaming one of the two alone would part the test from its rows.
    void positiveReaderRejectsAndReports_data();
    void positiveReaderRejectsAndReports();
    void positiveReaderAccepts_data();
    void positiveReaderAccepts();
    void otherReaders_data();
    void otherReaders();
    void readerWithoutOkFlagStillReports();
    void shownValueStandsUntilTheTextChanges_data();
    void shownValueStandsUntilTheTextChanges();
    void fieldStaysWhiteAfterItsFirstError();
    void clickIntoUnfocusedFieldSelectsAll();
    void tabThenClickSelectsOnce();
    void rightPressConsumesSelectionWithoutClicked();
};

void TestNewQLineEdit::positiveReaderRejectsAndReports_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("min");
    QTest::newRow("zero is not positive") << "0" << 0.0;
    QTest::newRow("a negative number is rejected") << "-3" << 0.0;
    QTest::newRow("letters are no number") << "abc" << 0.0;
    QTest::newRow("an empty field is no number") << "" << 0.0;
    QTest::newRow("minus infinity is rejected") << "-inf" << 0.0;
    QTest::newRow("nan fails every comparison and is rejected") << "nan" << 0.0;
    // 0.5 is positive, so the sign rule alone would let it through; the minimum of 1.0 is what
    // turns it down.
    QTest::newRow("a value below the minimum is rejected") << "0.5" << 1.0;
    QTest::newRow("a number with trailing text is rejected") << "12ft" << 0.0;
    QTest::newRow("plus infinity is no finite number") << "inf" << 0.0;
    QTest::newRow("infinity with its sign is no finite number") << "+inf" << 0.0;
    QTest::newRow("nan in capitals is rejected too") << "NaN" << 0.0;
    QTest::newRow("a number beyond the largest double is rejected") << "1e400" << 0.0;
}

void TestNewQLineEdit::positiveReaderRejectsAndReports()
{
    QFETCH(QString, text);
    QFETCH(double, min);
    NewQLineEdit field(text, nullptr);
    QString styleWhileShown;
    // The lambda runs before toPositiveDouble returns. The red background has to be caught here,
    // since the field is white again once the reader is done.
    MessageBoxAnswerer answerer(QMessageBox::Ok, [&](QMessageBox *box) {
        styleWhileShown = field.styleSheet();
        QCOMPARE(box->icon(), QMessageBox::Critical);
        QCOMPARE(box->button(QMessageBox::Ok)->text(), QString("Ok"));
    });

    // The flag starts as true, so the check below passes only if the reader itself writes false.
    bool ok = true;
    const double value = field.toPositiveDouble(&ok, min);

    QVERIFY(!ok);
    QCOMPARE(value, 0.0);
    QCOMPARE(answerer.count(), 1);
    QCOMPARE(answerer.titles.first(), QString("Error"));
    QCOMPARE(answerer.texts.first(), QString("Input error, please enter a positive number"));
    QCOMPARE(styleWhileShown, QString("QLineEdit{background:red;}"));
    QCOMPARE(field.styleSheet(), QString("QLineEdit{background:white;}"));
}

void TestNewQLineEdit::positiveReaderAccepts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("an exponent form is read") << "1e-3" << 0.001;
    QTest::newRow("a plain decimal is read") << "4.572" << 4.572;
    QTest::newRow("the decimal point is always a dot") << "1624.5" << 1624.5;
    QTest::newRow("the largest finite double is read")
        << "1.7976931348623157e308" << 1.7976931348623157e308;
}

void TestNewQLineEdit::positiveReaderAccepts()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    NewQLineEdit field(text, nullptr);
    // No box is expected. The answerer is there so that a wrong rejection ends in a failed
    // comparison and not in a modal box waiting for a click.
    MessageBoxAnswerer answerer(QMessageBox::Ok);

    bool ok = false;
    const double value = field.toPositiveDouble(&ok, 0.0);

    QVERIFY(ok);
    QCOMPARE(value, expected);
    QCOMPARE(answerer.count(), 0);
    // An accepted text leaves the style sheet empty, not white: white is what an error leaves
    // behind.
    QVERIFY(field.styleSheet().isEmpty());
}

void TestNewQLineEdit::otherReaders_data()
{
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("bound");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<double>("expected");
    QTest::addColumn<QString>("message");

    const QString integer = "Input error, please enter an integer number";
    const QString positiveInt = "Input error, please enter a positive integer number";
    const QString negativeInt = "Input error, please enter a negative integer number";
    const QString number = "Input error, please enter a number";
    const QString positive = "Input error, please enter a positive number";
    const QString negative = "Input error, please enter a negative number";

    QTest::newRow("an integer is read") << "toInt"
                                        << "-12" << 0.0 << true << -12.0 << "";
    QTest::newRow("a decimal is no integer") << "toInt"
                                             << "1.5" << 0.0 << false << 0.0 << integer;
    QTest::newRow("a positive integer at its minimum is read") << "toPositiveInt"
                                                               << "6" << 6.0 << true << 6.0 << "";
    QTest::newRow("a positive integer below its minimum is rejected")
        << "toPositiveInt"
        << "5" << 6.0 << false << 0.0 << positiveInt;
    // 0 is above the minimum of -5, so the bound alone would accept it. The row shows that the
    // sign rule holds on its own.
    QTest::newRow("zero is no positive integer even with a lower minimum")
        << "toPositiveInt"
        << "0" << -5.0 << false << 0.0 << positiveInt;
    QTest::newRow("a negative integer at its maximum is read")
        << "toNegativeInt"
        << "-3" << -3.0 << true << -3.0 << "";
    QTest::newRow("a negative integer above its maximum is rejected")
        << "toNegativeInt"
        << "-2" << -3.0 << false << 0.0 << negativeInt;
    // The mirror case: 0 is below the maximum of 5, so again the sign has to decide.
    QTest::newRow("zero is no negative integer even with a higher maximum")
        << "toNegativeInt"
        << "0" << 5.0 << false << 0.0 << negativeInt;
    QTest::newRow("any real number is read") << "toDouble"
                                             << "-2.5" << 0.0 << true << -2.5 << "";
    QTest::newRow("letters are no real number") << "toDouble"
                                                << "x" << 0.0 << false << 0.0 << number;
    QTest::newRow("infinity is no real number to compute with")
        << "toDouble"
        << "-inf" << 0.0 << false << 0.0 << number;
    QTest::newRow("nan is no non-negative number") << "toNonNegativeDouble"
                                                   << "nan" << 0.0 << false << 0.0 << positive;
    QTest::newRow("minus infinity is no negative number to compute with")
        << "toNegativeDouble"
        << "-inf" << -1.0 << false << 0.0 << negative;
    QTest::newRow("zero is not negative but is read as non-negative")
        << "toNonNegativeDouble"
        << "0" << 0.0 << true << 0.0 << "";
    // -0.1 passes the minimum of -1, which leaves its sign as the reason to refuse it. The message
    // speaks of a positive number although this reader takes 0 as well.
    QTest::newRow("a negative value is rejected as non-negative")
        << "toNonNegativeDouble"
        << "-0.1" << -1.0 << false << 0.0 << positive;
    QTest::newRow("a non-negative value below its minimum is rejected")
        << "toNonNegativeDouble"
        << "2" << 3.0 << false << 0.0 << positive;
    QTest::newRow("zero is not negative") << "toNegativeDouble"
                                          << "0" << 1.0 << false << 0.0 << negative;
    // The maximum bounds the signed value, not its size: -1 lies below -0.5 and is read, while
    // -0.25 in the last row lies above it and is refused.
    QTest::newRow("a negative value at most its maximum is read")
        << "toNegativeDouble"
        << "-1" << -0.5 << true << -1.0 << "";
    QTest::newRow("a negative value above its maximum is rejected")
        << "toNegativeDouble"
        << "-0.25" << -0.5 << false << 0.0 << negative;
}

void TestNewQLineEdit::otherReaders()
{
    QFETCH(QString, reader);
    QFETCH(QString, text);
    QFETCH(double, bound);
    QFETCH(bool, accepted);
    QFETCH(double, expected);
    QFETCH(QString, message);
    NewQLineEdit field(text, nullptr);
    MessageBoxAnswerer answerer(QMessageBox::Ok);

    // Both start values are ones that no row expects, the flag being the opposite of the wanted
    // result and the value -999, so a reader that leaves either untouched fails.
    bool ok = !accepted;
    double value = -999.0;
    // The bounds in the integer rows are whole numbers, so the cast loses nothing; a bound of 5.5
    // would be cut to 5.
    const int intBound = static_cast<int>(bound);
    if (reader == "toInt")
        value = field.toInt(&ok);
    else if (reader == "toPositiveInt")
        value = field.toPositiveInt(&ok, intBound);
    else if (reader == "toNegativeInt")
        value = field.toNegativeInt(&ok, intBound);
    else if (reader == "toDouble")
        value = field.toDouble(&ok);
    else if (reader == "toNonNegativeDouble")
        value = field.toNonNegativeDouble(&ok, bound);
    else if (reader == "toNegativeDouble")
        value = field.toNegativeDouble(&ok, bound);
    else
        QFAIL("unknown reader");

    QCOMPARE(ok, accepted);
    QCOMPARE(value, expected);
    // Comparing the whole list checks the wording and the number of boxes at once: none for an
    // accepted text, exactly one for a rejected one.
    QCOMPARE(answerer.texts, accepted ? QStringList() : QStringList{message});
}

// A null flag pointer is allowed. The reader still shows its box and returns 0, so a caller of
// toInt without a flag cannot tell a rejection from a typed 0.
void TestNewQLineEdit::readerWithoutOkFlagStillReports()
{
    NewQLineEdit field("abc", nullptr);
    MessageBoxAnswerer answerer(QMessageBox::Ok);
    QCOMPARE(field.toPositiveDouble(nullptr, 0.0), 0.0);
    QCOMPARE(field.toInt(nullptr), 0);
    QCOMPARE(answerer.count(), 2);
}

// The rows carry these as int and the test casts them back, so the enum needs no registration with
// Qt's meta-type system.
enum class Change { None, TypedSameText, TypedOtherText, SetByCode, ShownAgain };

void TestNewQLineEdit::shownValueStandsUntilTheTextChanges_data()
{
    QTest::addColumn<int>("change");
    QTest::addColumn<double>("expected");
    // Six significant digits show this as 4.17709e+09, which read back is 4177090000, about 3242
    // more. That gap tells the remembered value from a parsed text.
    const double exact = 4177086757.6742;
    QTest::newRow("an untouched field gives the shown value to the last bit")
        << int(Change::None) << exact;
    QTest::newRow("the same six digits typed by the user are read as typed")
        << int(Change::TypedSameText) << 4177090000.0;
    QTest::newRow("a text the user types is read as typed") << int(Change::TypedOtherText) << 12.5;
    QTest::newRow("a text set by other code is read as set") << int(Change::SetByCode) << 7.25;
    // As a double 0.1 + 0.2 is 0.30000000000000004 but is shown as 0.3, so parsing the text would
    // give a different number.
    QTest::newRow("a value shown after an edit stands again")
        << int(Change::ShownAgain) << 0.1 + 0.2;
}

void TestNewQLineEdit::shownValueStandsUntilTheTextChanges()
{
    QFETCH(int, change);
    QFETCH(double, expected);
    NewQLineEdit field(nullptr);
    field.showValue(4177086757.6742);
    QCOMPARE(field.text(), QString("4.17709e+09"));
    switch (Change(change)) {
    case Change::None:
        break;
    case Change::TypedSameText:
        // Selecting all makes the typed characters replace the text. The outcome looks the same as
        // before, so comparing old and new text would miss it; the edit itself must end the
        // remembered value.
        field.selectAll();
        QTest::keyClicks(&field, "4.17709e+09");
        QCOMPARE(field.text(), QString("4.17709e+09"));
        break;
    case Change::TypedOtherText:
        field.selectAll();
        QTest::keyClicks(&field, "12.5");
        break;
    case Change::SetByCode:
        field.setText("7.25");
        break;
    case Change::ShownAgain:
        // The typed digit ends the first shown value, so the row tests that showValue starts
        // afresh after an edit.
        QTest::keyClicks(&field, "9");
        field.showValue(0.1 + 0.2);
        QCOMPARE(field.text(), QString("0.3"));
        break;
    }

    MessageBoxAnswerer answerer(QMessageBox::Ok);
    bool ok = false;
    const double read = field.toPositiveDouble(&ok, 0.0);
    QVERIFY(ok);
    QCOMPARE(answerer.count(), 0);
    // QCOMPARE allows doubles a small relative difference and would take 0.3 for 0.1 + 0.2.
    // Comparing the bytes demands the same double to the last bit.
    QVERIFY2(std::memcmp(&read, &expected, sizeof read) == 0,
             qPrintable(QString::number(read, 'g', 17)));
    // The reader that reports nothing stands for the same number.
    bool valueOk = false;
    const double value = field.value(&valueOk);
    QVERIFY(valueOk);
    QVERIFY(std::memcmp(&value, &read, sizeof value) == 0);
}

// The first read fails and leaves a white style sheet; the later success neither clears nor
// changes it.
void TestNewQLineEdit::fieldStaysWhiteAfterItsFirstError()
{
    NewQLineEdit field("-1", nullptr);
    MessageBoxAnswerer answerer(QMessageBox::Ok);
    bool ok = false;
    field.toPositiveDouble(&ok, 0.0);
    field.setText("2");
    QCOMPARE(field.toPositiveDouble(&ok, 0.0), 2.0);
    QVERIFY(ok);
    QCOMPARE(field.styleSheet(), QString("QLineEdit{background:white;}"));
}

namespace {

// A window with two fields, so that focus has somewhere to come from. The fields are children of
// window and are deleted with it, so the plain pointers need no delete. Waiting for the window to
// become active is left to the tests, as activateWindow merely asks for it.
struct TwoFields
{
    TwoFields()
    {
        auto *layout = new QVBoxLayout(&window);
        first = new NewQLineEdit("1624", &window);
        second = new NewQLineEdit("4.17709e+09", &window);
        layout->addWidget(first);
        layout->addWidget(second);
        window.show();
        window.activateWindow();
    }

    QWidget window;
    NewQLineEdit *first = nullptr;
    NewQLineEdit *second = nullptr;
};

// Clicks far enough apart in time that two clicks never make a double click.
void clickAt(NewQLineEdit *field, Qt::MouseButton button, int x)
{
    QTest::mouseClick(field, button, Qt::NoModifier, QPoint(x, field->height() / 2), 600);
}

} // namespace

void TestNewQLineEdit::clickIntoUnfocusedFieldSelectsAll()
{
    TwoFields fields;
    QVERIFY(QTest::qWaitForWindowActive(&fields.window));
    // The other field takes the focus first, since the case under test is a click that brings the
    // focus with it.
    fields.first->setFocus();
    QSignalSpy clicked(fields.second, SIGNAL(clicked()));

    // 8 pixels from the left edge is near the start of the text, so the second click on the same
    // spot must leave the cursor short of the end.
    clickAt(fields.second, Qt::LeftButton, 8);
    QVERIFY(fields.second->hasFocus());
    QCOMPARE(fields.second->selectedText(), QString("4.17709e+09"));

    clickAt(fields.second, Qt::LeftButton, 8);
    QVERIFY(!fields.second->hasSelectedText());
    QVERIFY(fields.second->cursorPosition() < fields.second->text().size());
    QCOMPARE(clicked.count(), 2);

    // Typing after the first click replaces the old value.
    fields.first->setFocus();
    clickAt(fields.second, Qt::LeftButton, 8);
    QTest::keyClicks(fields.second, "7");
    QCOMPARE(fields.second->text(), QString("7"));
}

void TestNewQLineEdit::tabThenClickSelectsOnce()
{
    TwoFields fields;
    QVERIFY(QTest::qWaitForWindowActive(&fields.window));
    fields.first->setFocus();
    QTest::keyClick(fields.first, Qt::Key_Tab);
    QVERIFY(fields.second->hasFocus());
    QCOMPARE(fields.second->selectedText(), QString("4.17709e+09"));

    // Tab has already selected the text, yet the first click after it selects everything again
    // instead of placing the cursor. That uses up the one-time selection, and the next click
    // clears it.
    clickAt(fields.second, Qt::LeftButton, 8);
    QCOMPARE(fields.second->selectedText(), QString("4.17709e+09"));
    clickAt(fields.second, Qt::LeftButton, 8);
    QVERIFY(!fields.second->hasSelectedText());
}

void TestNewQLineEdit::rightPressConsumesSelectionWithoutClicked()
{
    TwoFields fields;
    QVERIFY(QTest::qWaitForWindowActive(&fields.window));
    fields.first->setFocus();
    QTest::keyClick(fields.first, Qt::Key_Tab);
    QSignalSpy clicked(fields.second, SIGNAL(clicked()));

    // Press and release of the right button take the place of the first click after Tab. They use
    // up the selection but send no clicked signal.
    QTest::mousePress(fields.second, Qt::RightButton, Qt::NoModifier,
                      QPoint(8, fields.second->height() / 2));
    QTest::mouseRelease(fields.second, Qt::RightButton, Qt::NoModifier,
                        QPoint(8, fields.second->height() / 2));
    QCOMPARE(clicked.count(), 0);
    // The right press used up the flag, so the next left click only places the cursor.
    clickAt(fields.second, Qt::LeftButton, 8);
    QVERIFY(!fields.second->hasSelectedText());
    QCOMPARE(clicked.count(), 1);
}

// The macro supplies main with an application object. The moc file is included below it because
// the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestNewQLineEdit)
#include "tst_newqlineedit.moc"
