/*
 * Builds a read-only text view inside a given page, which owns the view and its layout and must
 * not have a layout yet.
 */
#include "TextPage.h"

#include <QTextEdit>
#include <QVBoxLayout>

void TextPage::fill(QWidget *page, const QString &html)
{
    auto *text = new QTextEdit(page);
    text->setText(html);
    text->setReadOnly(true);
    text->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(text);
    layout->addStretch(1);
    layout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->setContentsMargins(2, 2, 2, 2);
}
