#pragma once

#include <functional>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "NewQLineEdit.h"
#include "SettingsFile.h"

// Answers every message box that opens while it lives: it lets the test look at the box (and at
// the window behind it) while the box is up, remembers its title and text, and then clicks the
// chosen button, so a test can drive the program's modal questions and error reports.
class MessageBoxAnswerer
{
public:
    explicit MessageBoxAnswerer(QMessageBox::StandardButton answer,
                                std::function<void(QMessageBox *)> inspect = {})
        : answer(answer), inspect(std::move(inspect))
    {
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, &timer, [this] { answerActiveBox(); });
        timer.start();
    }

    int count() const { return texts.size(); }

    QStringList titles;
    QStringList texts;

private:
    void answerActiveBox()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // A clicked box hides at once, so it is never answered twice.
        if (!box || !box->isVisible())
            return;
        titles << box->windowTitle();
        texts << box->text();
        if (inspect)
            inspect(box);
        if (QAbstractButton *button = box->button(answer))
            button->click();
        else
            box->reject();
    }

    QMessageBox::StandardButton answer;
    std::function<void(QMessageBox *)> inspect;
    QTimer timer;
};

// Counts the wait dialogs that were shown, whatever object made them.
class WaitDialogWatcher : public QObject
{
public:
    WaitDialogWatcher() { qApp->installEventFilter(this); }
    ~WaitDialogWatcher() override { qApp->removeEventFilter(this); }

    int shown = 0;
    QStringList titles;
    QStringList messages;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->inherits("WaitDialog")) {
            ++shown;
            auto *dialog = static_cast<QDialog *>(watched);
            titles << dialog->windowTitle();
            if (auto *label = dialog->findChild<QLabel *>())
                messages << label->text();
        }
        return false;
    }
};

// The label of a panel row whose text starts with the given words (the unit part differs between
// the unit systems).
inline QLabel *rowLabel(QWidget *panel, const QString &labelStart)
{
    for (QGridLayout *grid : panel->findChildren<QGridLayout *>()) {
        for (int row = 0; row < grid->rowCount(); ++row) {
            QLayoutItem *item = grid->itemAtPosition(row, 0);
            auto *label = item ? qobject_cast<QLabel *>(item->widget()) : nullptr;
            if (label && label->text().startsWith(labelStart))
                return label;
        }
    }
    return nullptr;
}

// The number field beside that label.
inline NewQLineEdit *rowField(QWidget *panel, const QString &labelStart)
{
    for (QGridLayout *grid : panel->findChildren<QGridLayout *>()) {
        for (int row = 0; row < grid->rowCount(); ++row) {
            QLayoutItem *item = grid->itemAtPosition(row, 0);
            auto *label = item ? qobject_cast<QLabel *>(item->widget()) : nullptr;
            if (label && label->text().startsWith(labelStart)) {
                QLayoutItem *field = grid->itemAtPosition(row, 1);
                return field ? qobject_cast<NewQLineEdit *>(field->widget()) : nullptr;
            }
        }
    }
    return nullptr;
}

// The label text of every field that is painted red right now.
inline QStringList redRows(QWidget *panel)
{
    QStringList rows;
    for (QGridLayout *grid : panel->findChildren<QGridLayout *>()) {
        for (int row = 0; row < grid->rowCount(); ++row) {
            QLayoutItem *labelItem = grid->itemAtPosition(row, 0);
            QLayoutItem *fieldItem = grid->itemAtPosition(row, 1);
            if (!labelItem || !fieldItem)
                continue;
            auto *label = qobject_cast<QLabel *>(labelItem->widget());
            auto *field = qobject_cast<NewQLineEdit *>(fieldItem->widget());
            if (label && field && field->styleSheet().contains("red"))
                rows << label->text();
        }
    }
    return rows;
}

// Every value of the settings, one comparison each, so that a failure names the value.
inline void compareValues(const SettingsFile::Values &actual, const SettingsFile::Values &expected)
{
    QCOMPARE(actual.size, expected.size);
    QCOMPARE(actual.pos, expected.pos);
    QCOMPARE(actual.maxWin, expected.maxWin);
    QCOMPARE(actual.state, expected.state);
    QCOMPARE(actual.currentPath, expected.currentPath);
    QCOMPARE(actual.company, expected.company);
    QCOMPARE(actual.author, expected.author);
}
