#pragma once

#include <QDialog>

class QCloseEvent;
class QLineEdit;
class QShowEvent;
class QTextEdit;
class TunnelModel;

// "File Settings": edits the title, author, description and company that a data file stores
// with the parameters and the printed pages show in their header and footer.
class SettingsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit SettingsDialog(TunnelModel *model);
    ~SettingsDialog() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private slots:
    void okButtonClicked();

private:
    TunnelModel *model = nullptr;
    QLineEdit *titleEdit = nullptr;
    QLineEdit *authorEdit = nullptr;
    QLineEdit *companyEdit = nullptr;
    QTextEdit *descriptionEdit = nullptr;
};
