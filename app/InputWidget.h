#pragma once

#include <QVector>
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
    // The fixed facts of one parameter row; the panel's row table is made of them.
    struct RowSpec;

    InputWidget(TunnelModel *model, ReportDocument *document, SummaryWidget *summaryWidget,
                ReportWidget *reportWidget, QWidget *parent = nullptr);
    ~InputWidget() override;

    void newModel();
    void modelLoaded();
    // Goes the Calculate road apart from the model: reads every field the road reads for the
    // method set shown, in road order, and computes that design on a copy of the model,
    // reporting the first bad field or result as the road does; changes nothing. Actions that
    // save or print what the fields show ask this first, so that a bad design stops them before
    // any dialog.
    bool checkDesign() const;
    // True when the pages now show the design the fields hold; false when a bad field or a
    // result that is no number stopped the road and the pages keep the last good design.
    bool calculate(bool showWaitDialog);
    void updateUnitLabels(int unit);
    void updateFields();
    void updateFromModel();

public slots:
    void calcButtonClicked();

private slots:
    void unitSelected(int unit);
    void methodsSelected(int methodType);

private:
    struct Row
    {
        const RowSpec *spec = nullptr;
        QLabel *label = nullptr;
        NewQLineEdit *edit = nullptr;
    };

    // What the last unit switch converted: the rows' values before and after it, and the
    // system it converted from. Switching back restores the values the switch left unchanged
    // exactly, where converting them again would be off in the last bits.
    struct Conversion
    {
        int fromUnit = -1;
        QVector<double> before;
        QVector<double> after;
    };

    // Values are kept by row: the value of rows[i] is values[i].
    bool readRows(bool longitudinal, QVector<double> *values) const;
    void storeRows(TunnelModel *target, bool longitudinal, const QVector<double> &values) const;
    bool readFields(int methodType, QVector<double> *values) const;
    void storeFields(TunnelModel *target, int methodType, const QVector<double> &values) const;
    QVector<double> modelValues() const;
    void convertModel(int unit);
    static void compute(TunnelModel *target, int methodType);
    static QString nonFiniteResult(const TunnelModel &computed, int methodType);
    static void showResultError(const QString &result);
    static void showItem(QComboBox *combo, int index);
    void showRows(int methodType);

    TunnelModel *model = nullptr;
    ReportDocument *document = nullptr;
    SummaryWidget *summaryWidget = nullptr;
    ReportWidget *reportWidget = nullptr;
    QVBoxLayout *mainLayout = nullptr;
    QComboBox *unitCombo = nullptr;
    QComboBox *methodCombo = nullptr;
    // In road order: the nine main rows, then the five longitudinal-only ones.
    QVector<Row> rows;
    QPushButton *calcButton = nullptr;
    Conversion lastConversion;
};
