/*
 * Lays out a fixed-size modal dialog with an image, a read-only appeal and two buttons. The
 * constructor makes the widgets, places them in nested rows and columns from one layout helper,
 * and installs the outermost column on the dialog. From then on the dialog only reacts to clicks:
 * one button closes it, the other passes the donation address to the desktop.
 */
#include "DonateDialog.h"

#include <QDesktopServices>
#include <QFont>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "BuildConfig.h"

namespace {

// Layout cannot be deduced from the arguments, so callers name it, as in box<QHBoxLayout>. The
// result has no parent and must be nested or installed to gain an owner.
template <typename Layout>
Layout *box(Qt::Alignment alignment, int left, int top, int right, int bottom)
{
    auto *layout = new Layout;
    layout->setAlignment(alignment);
    layout->setContentsMargins(left, top, right, bottom);
    return layout;
}

} // namespace

DonateDialog::DonateDialog()
{
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedWidth(600);
    setFixedHeight(400);
    setWindowTitle(tr("Make a donation?"));

    auto *imageLabel = new QLabel;
    imageLabel->setPixmap(QPixmap(QStringLiteral(":/images/donation.png"))
                              .scaled(100, 100, Qt::KeepAspectRatio, Qt::FastTransformation));
    // The label keeps the full 100 by 100 square even when the aspect ratio leaves the picture
    // smaller, so the text beside it does not shift.
    imageLabel->setFixedWidth(100);
    imageLabel->setFixedHeight(100);

    auto *headingLabel = new QLabel(tr("Why Donate to Quarnel?"));
    headingLabel->setFont(QFont("Arial", 14, QFont::Bold));

    auto *appeal = new QPlainTextEdit;
    appeal->setPlainText(
        tr("Quarnel is free of charge, but it does cost money to keep the websites running, "
           "maintain the source code and add new features. If you use Quarnel profesionally, "
           "you may want to make a periodic donation. It will help continue to develop and "
           "support the software and features that you use. A donation would not only "
           "demonstrate your appreciation of this software, but also help to advance "
           "development in the future."));
    appeal->setFont(QFont("Arial", 12));
    appeal->setFrameStyle(0);
    appeal->setReadOnly(true);
    // The text stands on the dialog's own background rather than in a white field.
    QPalette appealPalette = appeal->palette();
    // A text edit fills its field with the Base colour. QPalette::All changes the active, inactive
    // and disabled groups together, so the field looks the same when the window loses focus.
    appealPalette.setBrush(QPalette::All, QPalette::Base,
                           QBrush(palette().color(QPalette::Window), Qt::SolidPattern));
    appeal->setPalette(appealPalette);
    // The height is fixed, so a translation too long for it scrolls instead of pushing the buttons
    // down.
    appeal->setFixedHeight(155);
    appeal->setContentsMargins(5, 35, 5, 15);

    auto *amountLabel = new QLabel(tr("Any amount"));
    amountLabel->setFixedWidth(100);
    amountLabel->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    amountLabel->setFont(QFont("Arial", 11, QFont::Bold));

    auto *payButton = new QPushButton;
    payButton->setFixedWidth(100);
    payButton->setFixedHeight(56);
    payButton->setIcon(QIcon(QStringLiteral("://images/paypal_button.png")));
    // The icon size matches the button's fixed size, letting the picture cover its face instead of
    // being drawn at the small default size.
    payButton->setIconSize(QSize(100, 56));

    auto *closeButton = new QPushButton(tr("Close"));
    closeButton->setFixedWidth(80);

    auto *amountRow = box<QHBoxLayout>(Qt::AlignLeft | Qt::AlignTop, 5, 10, 5, 0);
    amountRow->setSpacing(45);
    amountRow->addWidget(amountLabel);

    auto *buttonRow = box<QHBoxLayout>(Qt::AlignLeft | Qt::AlignTop, 2, 2, 2, 2);
    buttonRow->setSpacing(45);
    buttonRow->addWidget(payButton);

    auto *textColumn = box<QVBoxLayout>(Qt::AlignLeft | Qt::AlignTop, 2, 2, 2, 2);
    textColumn->addWidget(headingLabel);
    textColumn->addWidget(appeal);
    textColumn->addLayout(amountRow);
    textColumn->addLayout(buttonRow);

    auto *upperRow = box<QHBoxLayout>(Qt::AlignCenter | Qt::AlignTop, 2, 2, 2, 2);
    upperRow->addWidget(imageLabel);
    upperRow->addLayout(textColumn);

    auto *closeRow = box<QHBoxLayout>(Qt::AlignRight | Qt::AlignTop, 5, 5, 5, 15);
    closeRow->addWidget(closeButton);

    mainLayout = box<QVBoxLayout>(Qt::AlignTop, 2, 2, 2, 2);
    mainLayout->addLayout(upperRow);
    mainLayout->addLayout(closeRow);
    // Installing the layout also makes the dialog the parent of the widgets in the nested rows and
    // columns.
    setLayout(mainLayout);

    connect(closeButton, SIGNAL(clicked()), this, SLOT(close()));
    // The slot is looked up by its text at run time, so renaming it without changing this string
    // still compiles but leaves the button dead.
    connect(payButton, SIGNAL(clicked()), this, SLOT(onPayPalClicked()));
}

DonateDialog::~DonateDialog()
{
    // Deleting the layout takes its nested layouts with it and detaches it from the dialog, so the
    // base destructor does not free it again. The widgets are the dialog's children and go
    // afterwards.
    delete mainLayout;
}

void DonateDialog::onPayPalClicked()
{
    // Tolerant parsing repairs small slips in the address, such as a bare space, which becomes
    // %20. The dialog stays open afterwards.
    QDesktopServices::openUrl(QUrl(BuildConfig::donationAddress(), QUrl::TolerantMode));
}
