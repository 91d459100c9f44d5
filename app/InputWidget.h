#pragma once

#include <QWidget>

class NewQLineEdit;
class QComboBox;
class QLabel;
class QPushButton;
class QVBoxLayout;
class ReportDocument;
class ReportWidget;
class SummaryWidget;
class TunnelModel;

// The parameter-entry panel. It owns the Calculate road: read and validate the fields, store
// them in the model, compute the chosen analyses, rebuild the document and show its pages.
class InputWidget : public QWidget
{
    Q_OBJECT

public:
    InputWidget(TunnelModel *model, ReportDocument *document, SummaryWidget *summaryWidget,
                ReportWidget *reportWidget, QWidget *parent = nullptr);
    ~InputWidget() override;

    void newModel();
    void modelLoaded();
    void calculate(bool showWaitDialog);
    void updateUnitLabels(int unit);
    void updateFields();
    void updateFromModel();

public slots:
    void calcButtonClicked();

private slots:
    void unitSelected(int unit);
    void methodsSelected(int methodType);

private:
    TunnelModel *model = nullptr;
    ReportDocument *document = nullptr;
    SummaryWidget *summaryWidget = nullptr;
    ReportWidget *reportWidget = nullptr;
    QVBoxLayout *mainLayout = nullptr;
    QComboBox *unitCombo = nullptr;
    QComboBox *methodCombo = nullptr;
    QLabel *diameterLabel = nullptr;
    QLabel *thicknessLabel = nullptr;
    QLabel *liningModulusLabel = nullptr;
    QLabel *steelModulusLabel = nullptr;
    QLabel *soilModulusLabel = nullptr;
    QLabel *unitMassLabel = nullptr;
    QLabel *sWaveVelocityLabel = nullptr;
    QLabel *pWaveVelocityLabel = nullptr;
    QLabel *pgvLabel = nullptr;
    QLabel *pgaLabel = nullptr;
    QLabel *reductionFactorLabel = nullptr;
    QLabel *allowableStrainLabel = nullptr;
    NewQLineEdit *diameterEdit = nullptr;
    NewQLineEdit *thicknessEdit = nullptr;
    NewQLineEdit *liningModulusEdit = nullptr;
    NewQLineEdit *steelModulusEdit = nullptr;
    NewQLineEdit *liningPoissonEdit = nullptr;
    NewQLineEdit *reductionFactorEdit = nullptr;
    NewQLineEdit *soilModulusEdit = nullptr;
    NewQLineEdit *soilPoissonEdit = nullptr;
    NewQLineEdit *unitMassEdit = nullptr;
    NewQLineEdit *sWaveVelocityEdit = nullptr;
    NewQLineEdit *pWaveVelocityEdit = nullptr;
    NewQLineEdit *pgvEdit = nullptr;
    NewQLineEdit *pgaEdit = nullptr;
    NewQLineEdit *allowableStrainEdit = nullptr;
    QPushButton *calcButton = nullptr;
};
