/*
 * Loads an HTML text from the program's built-in resources during construction; a failed open
 * yields an empty string.
 */
#include "DisclaimerTab.h"

#include <QFile>

#include "TextPage.h"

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
    TextPage::fill(this, licenceText());
}
