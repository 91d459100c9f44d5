#pragma once

#include <QLineEdit>

class QFocusEvent;
class QMouseEvent;

// A number field: it selects its whole text on focus and keeps that selection through the
// click that gave it the focus, so typing replaces the old value, and its readers convert,
// bound-check and report a bad entry in one call.
class NewQLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit NewQLineEdit(QWidget *parent = nullptr);
    NewQLineEdit(const QString &text, QWidget *parent = nullptr);

    void showInputError(const QString &message);

    // Shows the value with six significant digits. Until the user changes that text, the
    // field stands for the value itself, so the readers give it back to the last bit and the
    // rounding of the display never reaches what is computed or saved.
    void showValue(double value);
    // The number the field stands for: the shown value while its text is as it was shown,
    // else the text's; ok tells whether the text converted. Reports nothing.
    double value(bool *ok) const;

    int toInt(bool *ok);
    int toPositiveInt(bool *ok, int min);
    int toNegativeInt(bool *ok, int max);
    double toDouble(bool *ok);
    double toPositiveDouble(bool *ok, double min);
    double toNonNegativeDouble(bool *ok, double min);
    double toNegativeDouble(bool *ok, double max);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    // Scrolls every scroll area the field sits in until the field is in sight.
    void bringIntoView();

    bool selectOnMousePress = false;
    QString shownText;
    double shownValue = 0.0;
};
