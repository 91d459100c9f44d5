#pragma once

#include <QDialog>

class QHBoxLayout;
class QLabel;

// The "Please Wait ..." window shown while a calculation runs; it lives exactly as long as the
// calculation that made it.
class WaitDialog : public QDialog
{
    Q_OBJECT

public:
    explicit WaitDialog(const QString &text, QWidget *parent = nullptr);
    ~WaitDialog() override;

    void setText(const QString &text);
    void clearText();

private:
    QLabel *label = nullptr;
    QHBoxLayout *boxLayout = nullptr;
};
