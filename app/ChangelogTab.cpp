/*
 * Hands a fixed piece of HTML with the release notes to TextPage::fill during construction.
 */
#include "ChangelogTab.h"

#include "TextPage.h"

ChangelogTab::ChangelogTab(QWidget *parent) : QWidget(parent)
{
    TextPage::fill(this,
                   QStringLiteral("<p><br>Version 1.0.0 (Released at 01/01/2024)<br>- The first "
                                  "version of Quarnel is released"));
}
