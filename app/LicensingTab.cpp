#include "LicensingTab.h"

#include "TextPage.h"

namespace {

const char *const licenceSite = "https://www.gnu.org";

QString link(const QString &address)
{
    QString text = address;
    if (text.endsWith(QLatin1Char('/')))
        text.chop(1);
    return QStringLiteral("<a href=\"%1\">%2</a>").arg(address, text);
}

QString pageText()
{
    const QString site = QString::fromLatin1(licenceSite);
    return QStringLiteral("<p> ") + QStringLiteral("<br>") + link(site + "/licenses/lgpl.html/") +
           QStringLiteral("<br>") + link(site + "/licenses/old-licenses/lgpl-2.1.html/") +
           QStringLiteral("<br><br>") +
           // The program draws its formulas with a renderer of its own; what it really takes
           // from outside are the Qt libraries, used under the LGPL linked above.
           QStringLiteral("<br>Quarnel uses the following open source codes:<br>1-"
                          "<a href=\"https://www.qt.io/\">Qt</a>: the cross-platform "
                          "application framework, used under the GNU LGPL.</p>");
}

} // namespace

LicensingTab::LicensingTab(QWidget *parent) : QWidget(parent)
{
    TextPage::fill(this, pageText());
}
