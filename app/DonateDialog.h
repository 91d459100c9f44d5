#pragma once

#include <QDialog>

class QVBoxLayout;

// The donation appeal with a button that opens the maker's donation page in the browser.
class DonateDialog : public QDialog
{
    Q_OBJECT

public:
    DonateDialog();
    ~DonateDialog() override;

private slots:
    void onPayPalClicked();

private:
    QVBoxLayout *mainLayout = nullptr;
};
