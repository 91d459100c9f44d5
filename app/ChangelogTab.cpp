#include "ChangelogTab.h"

#include <QTextEdit>
#include <QVBoxLayout>

ChangelogTab::ChangelogTab(QWidget *parent) : QWidget(parent)
{
    auto *text = new QTextEdit(this);
    text->setText(QStringLiteral("<p><br>Version 1.0.0 (Released at 01/01/2024)<br>- The first "
                                 "version of Quarnel is released"));
    text->setReadOnly(true);
    text->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addStretch(1);
    layout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->setContentsMargins(2, 2, 2, 2);
}
