/*
 * Builds a small modal dialog around one label, whose text callers can replace or clear while it
 * is open. An empty constructor text gives the default wording.
 */
#include "WaitDialog.h"

#include <QHBoxLayout>
#include <QLabel>

WaitDialog::WaitDialog(const QString &text, QWidget *parent) : QDialog(parent)
{
    setModal(true);
    // CustomizeWindowHint drops the platform's default title bar hints, so only the title and the
    // close button named here are requested.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                   Qt::WindowCloseButtonHint);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedWidth(250);
    setFixedHeight(75);
    setWindowTitle(tr("Progress Dialog"));

    label = new QLabel(text.isEmpty() ? tr("Please Wait ...") : text);
    label->setFont(QFont("Arial", 12));

    boxLayout = new QHBoxLayout;
    boxLayout->addWidget(label);
    boxLayout->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    boxLayout->setContentsMargins(2, 2, 2, 2);
    setLayout(boxLayout);
}

WaitDialog::~WaitDialog()
{
    label->clear();
}

void WaitDialog::setText(const QString &text)
{
    label->setText(text);
    label->setAlignment(Qt::AlignCenter);
}

void WaitDialog::clearText()
{
    label->clear();
}
