#include "DisclaimerTab.h"

#include <QFile>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

QString licenceText()
{
    QFile file(QStringLiteral(":/texts/gpl-3.0.html"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

} // namespace

DisclaimerTab::DisclaimerTab(QWidget *parent) : QWidget(parent)
{
    // The page lives in a static library: without this the linker may drop its resource.
    Q_INIT_RESOURCE(texts);

    auto *text = new QTextEdit(this);
    text->setText(licenceText());
    text->setReadOnly(true);
    text->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addStretch(1);
    layout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->setContentsMargins(2, 2, 2, 2);
}
