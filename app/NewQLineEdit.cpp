#include "NewQLineEdit.h"

#include <cmath>

#include <QCoreApplication>
#include <QFocusEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScrollArea>

namespace {

// Readers are also called without an ok flag; they then still validate and report.
bool &okFlag(bool *ok, bool &fallback)
{
    return ok ? *ok : fallback;
}

} // namespace

NewQLineEdit::NewQLineEdit(QWidget *parent) : QLineEdit(parent) {}

NewQLineEdit::NewQLineEdit(const QString &text, QWidget *parent) : QLineEdit(text, parent) {}

void NewQLineEdit::mousePressEvent(QMouseEvent *event)
{
    // The base press places the cursor and drops the selection that focusInEvent just made.
    QLineEdit::mousePressEvent(event);
    if (selectOnMousePress) {
        selectAll();
        selectOnMousePress = false;
    }
    if (event->button() == Qt::LeftButton)
        emit clicked();
}

void NewQLineEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    selectAll();
    selectOnMousePress = true;
}

void NewQLineEdit::showInputError(const QString &message)
{
    // The box speaks of this field, so the user must see it, and can type the mend at once.
    bringIntoView();
    setFocus(Qt::OtherFocusReason);
    auto *box = new QMessageBox;
    setStyleSheet("QLineEdit{background:red;}");
    box->setText(message);
    box->setWindowTitle(tr("Error"));
    box->setStandardButtons(QMessageBox::Ok);
    box->setButtonText(QMessageBox::Ok, tr("Ok"));
    box->setDefaultButton(QMessageBox::Ok);
    box->setIcon(QMessageBox::Critical);
    box->exec();
    // Ok is the box's only button, so however the box was closed the report is over and the
    // field must not stay red.
    setStyleSheet("QLineEdit{background:white;}");
    delete box;
}

void NewQLineEdit::showValue(double value)
{
    shownValue = value;
    shownText = QString::number(value, 'g', 6);
    setText(shownText);
}

double NewQLineEdit::value(bool *ok) const
{
    // setText clears the modified flag, so a text set by other code than showValue is read
    // from its characters too.
    if (!isModified() && text() == shownText) {
        if (ok)
            *ok = true;
        return shownValue;
    }
    return text().toDouble(ok);
}

void NewQLineEdit::bringIntoView()
{
    // Rows shown just before the report have no place in their layout until it has run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    for (QWidget *ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        if (auto *area = qobject_cast<QScrollArea *>(ancestor))
            area->ensureWidgetVisible(this);
    }
}

int NewQLineEdit::toInt(bool *ok)
{
    bool fallback = false;
    bool &valid = okFlag(ok, fallback);
    const int value = text().toInt(&valid, 10);
    if (!valid) {
        showInputError(tr("Input error, please enter an integer number"));
        return 0;
    }
    return value;
}

int NewQLineEdit::toPositiveInt(bool *ok, int min)
{
    bool fallback = false;
    bool &valid = okFlag(ok, fallback);
    const int value = text().toInt(&valid, 10);
    if (!valid || value <= 0 || value < min) {
        showInputError(tr("Input error, please enter a positive integer number"));
        valid = false;
        return 0;
    }
    return value;
}

int NewQLineEdit::toNegativeInt(bool *ok, int max)
{
    bool fallback = false;
    bool &valid = okFlag(ok, fallback);
    const int value = text().toInt(&valid, 10);
    if (!valid || value >= 0 || value > max) {
        showInputError(tr("Input error, please enter a negative integer number"));
        valid = false;
        return 0;
    }
    return value;
}

double NewQLineEdit::toDouble(bool *ok)
{
    bool fallback = false;
    bool &valid = okFlag(ok, fallback);
    const double number = value(&valid);
    if (!(valid && std::isfinite(number))) {
        showInputError(tr("Input error, please enter a number"));
        valid = false;
        return 0.0;
    }
    return number;
}

double NewQLineEdit::toPositiveDouble(bool *ok, double min)
{
    bool fallback = false;
    bool &valid = okFlag(ok, fallback);
    const double number = value(&valid);
    // Infinity and nan are refused like any text that is no number: no computation can use them.
    if (!(valid && std::isfinite(number) && number > 0.0 && number >= min)) {
        showInputError(tr("Input error, please enter a positive number"));
        valid = false;
        return 0.0;
    }
    return number;
}

double NewQLineEdit::toNonNegativeDouble(bool *ok, double min)
{
    bool fallback = false;
    bool &valid = okFlag(ok, fallback);
    const double number = value(&valid);
    if (!(valid && std::isfinite(number) && number >= 0.0 && number >= min)) {
        showInputError(tr("Input error, please enter a positive number"));
        valid = false;
        return 0.0;
    }
    return number;
}

double NewQLineEdit::toNegativeDouble(bool *ok, double max)
{
    bool fallback = false;
    bool &valid = okFlag(ok, fallback);
    const double number = value(&valid);
    if (!(valid && std::isfinite(number) && number < 0.0 && number <= max)) {
        showInputError(tr("Input error, please enter a negative number"));
        valid = false;
        return 0.0;
    }
    return number;
}
