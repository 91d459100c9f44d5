#pragma once

#include <QDialog>

class QCloseEvent;
class QShowEvent;

// The About box: name, version, release, owner, icon, the maker's contact links and the
// licence, changelog and licence-text pages.
class AboutDialog : public QDialog
{
    Q_OBJECT

public:
    AboutDialog();
    ~AboutDialog() override;

protected:
    // Both events only hide or show the box: the dialog's own placement is not wanted, and a
    // close still ends the modal run as rejected.
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
};
