/*
 * Lets the user edit four texts of a TunnelModel on a modal, fixed-size form. The constructor only
 * builds widgets and connects the two buttons; the fields stay empty until showEvent copies the
 * model's texts into them. From then on edits live in the widgets alone, and the model changes
 * only when okButtonClicked copies them back. The dialog keeps a plain pointer to the model, which
 * has to stay alive as long as the dialog can be shown or confirmed.
 */
#include "SettingsDialog.h"

#include <QCloseEvent>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include "TunnelModel.h"

namespace {

QFont labelFont()
{
    return QFont(QStringLiteral("Arial"), 11, QFont::Normal);
}

// The parent given here owns the label and deletes it with itself.
QLabel *makeLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(labelFont());
    return label;
}

} // namespace

SettingsDialog::SettingsDialog(TunnelModel *model) : QDialog(nullptr), model(model)
{
    setModal(true);
    // Replaces the whole flag set, so the title bar gets a close button but no context help
    // button. Changing flags hides a visible window, hence the place here, before the first show.
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedWidth(500);
    setFixedHeight(450);
    setWindowTitle(tr("File Settings"));

    auto *mainLayout = new QVBoxLayout(this);
    mainLayout->setAlignment(Qt::AlignTop);
    mainLayout->setContentsMargins(2, 2, 2, 2);

    auto *tabWidget = new QTabWidget(this);
    // Only the tab bar takes the label font: set on the tab widget it would reach the fields.
    tabWidget->tabBar()->setFont(labelFont());
    auto *summaryPage = new QWidget(tabWidget);
    auto *grid = new QGridLayout(summaryPage);
    grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    grid->setContentsMargins(2, 2, 2, 2);

    titleEdit = new QLineEdit(summaryPage);
    authorEdit = new QLineEdit(summaryPage);
    descriptionEdit = new QTextEdit(summaryPage);
    companyEdit = new QLineEdit(summaryPage);
    titleEdit->setMinimumHeight(25);
    authorEdit->setMinimumHeight(25);
    descriptionEdit->setMinimumHeight(40);
    companyEdit->setMinimumHeight(25);

    grid->addWidget(makeLabel(tr("Title:"), summaryPage), 0, 0);
    grid->addWidget(titleEdit, 0, 1);
    grid->addWidget(makeLabel(tr("Author:"), summaryPage), 1, 0);
    grid->addWidget(authorEdit, 1, 1);
    grid->addWidget(makeLabel(tr("Description:"), summaryPage), 2, 0);
    grid->addWidget(descriptionEdit, 2, 1);
    grid->addWidget(makeLabel(tr("Company:"), summaryPage), 3, 0);
    grid->addWidget(companyEdit, 3, 1);
    tabWidget->addTab(summaryPage, tr("Summary"));

    // Created without a parent; addLayout below hands it to mainLayout, which then owns it.
    auto *buttonLayout = new QHBoxLayout;
    buttonLayout->setAlignment(Qt::AlignRight | Qt::AlignTop);
    buttonLayout->setContentsMargins(2, 2, 2, 2);
    auto *okButton = new QPushButton(tr("Ok"), this);
    auto *cancelButton = new QPushButton(tr("Cancel"), this);
    okButton->setFixedWidth(80);
    cancelButton->setFixedWidth(80);
    buttonLayout->addWidget(okButton);
    buttonLayout->addWidget(cancelButton);

    mainLayout->addWidget(tabWidget);
    mainLayout->addLayout(buttonLayout);

    connect(okButton, &QPushButton::clicked, this, &SettingsDialog::okButtonClicked);
    // Cancel goes through close(), so it takes the same path as the title bar's button and ends in
    // closeEvent.
    connect(cancelButton, &QPushButton::clicked, this, &SettingsDialog::close);
}

SettingsDialog::~SettingsDialog() = default;

void SettingsDialog::showEvent(QShowEvent *)
{
    // Filled at every show, so the fields always start from the model's current texts.
    titleEdit->setText(model->title);
    authorEdit->setText(model->author);
    descriptionEdit->setText(model->description);
    companyEdit->setText(model->company);
}

void SettingsDialog::closeEvent(QCloseEvent *)
{
    // Left accepted: the dialog hides and its modal loop ends with the result still rejected,
    // so a close stores nothing.
}

// Stores the texts before accept() ends the modal loop, so a caller that sees the accepted result
// finds them in the model. An emptied field is stored as an empty text.
void SettingsDialog::okButtonClicked()
{
    model->title = titleEdit->text();
    model->author = authorEdit->text();
    // Takes the characters and line breaks only; formatting pasted into the editor is dropped.
    model->description = descriptionEdit->toPlainText();
    model->company = companyEdit->text();
    accept();
}
