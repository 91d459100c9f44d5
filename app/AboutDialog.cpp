/*
 * Builds a modal box of fixed size in its constructor, which then only waits to be closed. Small
 * helpers turn the BuildConfig addresses into HTML links and make labels that open them. The
 * constructor creates the widgets first, without parents, then nests them in rows and columns
 * under one top layout. Because that layout is installed on the dialog, the dialog ends up owning
 * the widgets and the destructor has nothing to free.
 */
#include "AboutDialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "BuildConfig.h"
#include "ChangelogTab.h"
#include "DisclaimerTab.h"
#include "LicensingTab.h"

namespace {

// A site's address as a link whose text leaves out the scheme and the final slash.
QString siteLink(const QString &address)
{
    QString text = address;
    const int scheme = text.indexOf(QLatin1String("://"));
    if (scheme >= 0)
        text.remove(0, scheme + 3);
    while (text.endsWith(QLatin1Char('/')))
        text.chop(1);
    // The two-argument arg fills both markers in one pass, so a %2 inside the address is not
    // mistaken for a marker. Escaping keeps a quote or ampersand from breaking the attribute.
    return QStringLiteral("<a href=\"%1\">%2</a>")
        .arg(address.toHtmlEscaped(), text.toHtmlEscaped());
}

QString webSitesText()
{
    // HTML folds ordinary spaces together, so non-breaking ones indent the second link beneath the
    // first.
    return QStringLiteral("<p>Web Sites: ") + siteLink(BuildConfig::downloadSite()) +
           QStringLiteral("<br>") + QStringLiteral("&nbsp;").repeated(18) +
           siteLink(BuildConfig::organisationSite()) + QStringLiteral("</p>");
}

QString emailText()
{
    const QString address = BuildConfig::email().toHtmlEscaped();
    return QStringLiteral("<p>Email: <a href=\"mailto:%1?Subject=Quarnel\">%1</a></p>")
        .arg(address);
}

// Given a parent, the layout installs itself on that widget; without one it must be nested with
// addLayout, which gives it an owner.
QVBoxLayout *column(QWidget *parent = nullptr)
{
    auto *layout = new QVBoxLayout(parent);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return layout;
}

QLabel *linkLabel(const QString &text)
{
    auto *label = new QLabel(text);
    // Without this a click would only emit linkActivated, and nothing here listens for it.
    label->setOpenExternalLinks(true);
    return label;
}

} // namespace

AboutDialog::AboutDialog()
{
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedWidth(500);
    setFixedHeight(450);
    setWindowTitle(tr("About Quarnel"));

    auto *titleLabel =
        new QLabel(QStringLiteral("<P><b><i><FONT FONT SIZE = 4> Quarnel ") +
                   BuildConfig::shortVersion() + QStringLiteral("</i></b></P></br> "));
    auto *versionLabel = new QLabel(tr("Version:") + QLatin1Char(' ') + BuildConfig::version());
    auto *releaseLabel = new QLabel(tr("Initial Release: January 2024"));
    auto *ownerLabel = new QLabel(BuildConfig::owner());
    auto *iconLabel = new QLabel;
    iconLabel->setPixmap(QPixmap(QStringLiteral(":/images/Quarnel.ico"))
                             .scaled(128, 128, Qt::KeepAspectRatio, Qt::FastTransformation));
    auto *webSitesLabel = linkLabel(webSitesText());
    auto *emailLabel = linkLabel(emailText());

    auto *tabs = new QTabWidget;
    // The pages need no parent here because addTab makes the tab widget their owner.
    tabs->addTab(new LicensingTab(nullptr), tr("Licensing"));
    tabs->addTab(new ChangelogTab(nullptr), tr("Changelog"));
    tabs->addTab(new DisclaimerTab(nullptr), tr("Disclaimer"));

    auto *okButton = new QPushButton(tr("Ok"));
    okButton->setFixedWidth(80);

    QVBoxLayout *textColumn = column();
    textColumn->addWidget(titleLabel);
    textColumn->addWidget(versionLabel);
    textColumn->addWidget(releaseLabel);
    textColumn->addWidget(ownerLabel);

    auto *headerRow = new QHBoxLayout;
    headerRow->setContentsMargins(2, 2, 2, 2);
    headerRow->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    headerRow->addWidget(iconLabel);
    headerRow->addLayout(textColumn);

    auto *contactBox = new QGroupBox(tr("Contact Information"));
    QVBoxLayout *contactColumn = column(contactBox);
    contactColumn->addWidget(webSitesLabel);
    contactColumn->addWidget(emailLabel);

    auto *buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(2, 2, 2, 2);
    buttonRow->setAlignment(Qt::AlignRight | Qt::AlignTop);
    buttonRow->addWidget(okButton);

    auto *topLayout = new QVBoxLayout(this);
    topLayout->setContentsMargins(2, 2, 2, 2);
    topLayout->setAlignment(Qt::AlignTop);
    topLayout->addLayout(headerRow);
    topLayout->addWidget(contactBox);
    topLayout->addWidget(tabs);
    topLayout->addLayout(buttonRow);

    connect(okButton, SIGNAL(clicked()), this, SLOT(close()));
}

AboutDialog::~AboutDialog() = default;

// A close event arrives already accepted, so the empty body still lets close() hide the box, and
// hiding it ends exec().
void AboutDialog::closeEvent(QCloseEvent *) {}

void AboutDialog::showEvent(QShowEvent *) {}
