#include "InputWidget.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QVBoxLayout>
#include <QVector>

#include "NewQLineEdit.h"
#include "PagePanel.h"
#include "ReportDocument.h"
#include "ReportWidget.h"
#include "SummaryWidget.h"
#include "TunnelModel.h"
#include "WaitDialog.h"

namespace {

const char *const diameterTemplate = QT_TRANSLATE_NOOP("InputWidget", "Tunnel Diameter (%1)");
const char *const thicknessTemplate = QT_TRANSLATE_NOOP("InputWidget", "Lining Thickness (%1)");
const char *const liningModulusTemplate =
    QT_TRANSLATE_NOOP("InputWidget", "Lining Modulus of Elasticity (%1)");
const char *const steelModulusTemplate =
    QT_TRANSLATE_NOOP("InputWidget", "Steel Modulus of Elasticity (%1)");
const char *const soilModulusTemplate =
    QT_TRANSLATE_NOOP("InputWidget", "Rock/Soil Modulus of Elasticity (%1)");
const char *const unitMassTemplate = QT_TRANSLATE_NOOP("InputWidget", "Rock/Soil Unit Mass (%1)");
const char *const sWaveVelocityTemplate =
    QT_TRANSLATE_NOOP("InputWidget", "Rock/Soil S-wave Velocity (%1)");
const char *const pWaveVelocityTemplate =
    QT_TRANSLATE_NOOP("InputWidget", "Rock/Soil P-wave Velocity (%1)");
const char *const pgvTemplate = QT_TRANSLATE_NOOP("InputWidget", "Seismic PGV (%1)");
const char *const pgaTemplate = QT_TRANSLATE_NOOP("InputWidget", "Seismic PGA (%1)");

QString unitString(int unit, const char *imperial, const char *si)
{
    if (unit == Imperial)
        return QString::fromLatin1(imperial);
    if (unit == SI)
        return QString::fromLatin1(si);
    return QString();
}

// A combo box sizes itself by the ink width of its longest item, which with some fonts is a few
// pixels short of the width the item is drawn with, and the arrow then covers its last letter.
// The minimum width is raised, never lowered, to the room the drawn text needs.
void fitLongestItem(QComboBox *combo)
{
    int textWidth = 0;
    for (int item = 0; item < combo->count(); ++item)
        textWidth = qMax(textWidth, combo->fontMetrics().horizontalAdvance(combo->itemText(item)));
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.rect.setWidth(combo->minimumWidth());
    const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                       QStyle::SC_ComboBoxEditField, combo);
    // The item is drawn one pixel inside the edit field on either side.
    const int needed = textWidth + 2 + option.rect.width() - field.width();
    combo->setMinimumWidth(qMax(combo->minimumWidth(), needed));
}

QComboBox *selector(int minimumWidth, const QStringList &items, const QFont &font)
{
    auto *combo = new QComboBox;
    combo->setMinimumWidth(minimumWidth);
    combo->setMinimumHeight(25);
    combo->addItems(items);
    combo->setFont(font);
    fitLongestItem(combo);
    return combo;
}

NewQLineEdit *addRow(QGridLayout *grid, int row, QLabel *label, const QFont &font)
{
    auto *edit = new NewQLineEdit(nullptr);
    edit->setFixedWidth(120);
    edit->setFont(font);
    label->setFont(font);
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
    return edit;
}

QGroupBox *groupBox(const QString &title, QLayout *layout, const QFont &font)
{
    auto *box = new QGroupBox(title);
    box->setFont(font);
    box->setLayout(layout);
    return box;
}

// Reads the fields in road order. The first bad field has shown its error box by the time this
// returns false; the fields after it are not read, so the user sees one box per calculation.
bool readPositiveFields(const QVector<NewQLineEdit *> &edits, QVector<double> *values)
{
    values->clear();
    for (NewQLineEdit *edit : edits) {
        bool ok = false;
        const double value = edit->toPositiveDouble(&ok, 0.0);
        if (!ok)
            return false;
        values->append(value);
    }
    return true;
}

} // namespace

InputWidget::InputWidget(TunnelModel *model, ReportDocument *document, SummaryWidget *summaryWidget,
                         ReportWidget *reportWidget, QWidget *parent)
    : QWidget(parent), model(model), document(document), summaryWidget(summaryWidget),
      reportWidget(reportWidget)
{
    const QFont fontA("Arial", 11, QFont::Normal);
    const QFont fontB("Arial", 11, QFont::Bold);

    QHBoxLayout *headerLayout = PagePanel::titleBand(tr("Input"));

    auto *unitLabel = new QLabel(tr("Unit"));
    unitLabel->setFont(fontA);
    unitCombo = selector(160, {tr("Imperial"), tr("SI")}, fontA);
    auto *unitLayout = new QHBoxLayout;
    unitLayout->addWidget(unitLabel);
    unitLayout->addWidget(unitCombo);
    unitLayout->setAlignment(Qt::AlignLeft);
    QGroupBox *unitGroup = groupBox(tr("Unit"), unitLayout, fontB);

    auto *methodLabel = new QLabel(tr("Selected Method"));
    methodLabel->setFont(fontA);
    methodCombo = selector(200,
                           {tr("Ovaling and Longitudinal Strain"), tr("Only Ovaling / Racking"),
                            tr("Only Longitudinal Strain")},
                           fontA);
    auto *methodLayout = new QHBoxLayout;
    methodLayout->addWidget(methodLabel);
    methodLayout->addWidget(methodCombo);
    methodLayout->setAlignment(Qt::AlignLeft);
    QGroupBox *methodGroup = groupBox(tr("Methods"), methodLayout, fontB);

    auto *liningGrid = new QGridLayout;
    diameterLabel = new QLabel(tr(diameterTemplate));
    diameterEdit = addRow(liningGrid, 0, diameterLabel, fontA);
    thicknessLabel = new QLabel(tr(thicknessTemplate));
    thicknessEdit = addRow(liningGrid, 1, thicknessLabel, fontA);
    liningModulusLabel = new QLabel(tr(liningModulusTemplate));
    liningModulusEdit = addRow(liningGrid, 2, liningModulusLabel, fontA);
    liningPoissonEdit = addRow(liningGrid, 3, new QLabel(tr("Lining Poisson's Ratio")), fontA);
    reductionFactorLabel = new QLabel(tr("Cracked Lining Reduction Factor"));
    reductionFactorEdit = addRow(liningGrid, 4, reductionFactorLabel, fontA);
    steelModulusLabel = new QLabel(tr(steelModulusTemplate));
    steelModulusEdit = addRow(liningGrid, 5, steelModulusLabel, fontA);
    allowableStrainLabel = new QLabel(tr("Allowable Strain"));
    allowableStrainEdit = addRow(liningGrid, 6, allowableStrainLabel, fontA);
    liningGrid->setAlignment(Qt::AlignLeft);
    QGroupBox *liningGroup = groupBox(tr("Lining Parameters"), liningGrid, fontB);

    auto *soilGrid = new QGridLayout;
    soilModulusLabel = new QLabel(tr(soilModulusTemplate));
    soilModulusEdit = addRow(soilGrid, 0, soilModulusLabel, fontA);
    soilPoissonEdit = addRow(soilGrid, 1, new QLabel(tr("Rock/Soil Poisson's Ratio")), fontA);
    unitMassLabel = new QLabel(tr("Rock/Soil Unit Mass (slug)"));
    unitMassEdit = addRow(soilGrid, 2, unitMassLabel, fontA);
    soilGrid->setAlignment(Qt::AlignLeft);
    QGroupBox *soilGroup = groupBox(tr("Geotechnical Parameters"), soilGrid, fontB);

    auto *seismicGrid = new QGridLayout;
    sWaveVelocityLabel = new QLabel(tr(sWaveVelocityTemplate));
    sWaveVelocityEdit = addRow(seismicGrid, 0, sWaveVelocityLabel, fontA);
    pWaveVelocityLabel = new QLabel(tr(pWaveVelocityTemplate));
    pWaveVelocityEdit = addRow(seismicGrid, 1, pWaveVelocityLabel, fontA);
    pgvLabel = new QLabel(tr("Seismic PGV (ft/s)"));
    pgvEdit = addRow(seismicGrid, 2, pgvLabel, fontA);
    pgaLabel = new QLabel(tr("Seismic PGA (g)"));
    pgaEdit = addRow(seismicGrid, 3, pgaLabel, fontA);
    seismicGrid->setAlignment(Qt::AlignLeft);
    QGroupBox *seismicGroup = groupBox(tr("Seismic Parameters"), seismicGrid, fontB);

    calcButton = new QPushButton("Calculate", this);
    calcButton->setFont(fontB);
    calcButton->setFixedHeight(30);
    auto *buttonLayout = new QHBoxLayout;
    buttonLayout->addWidget(calcButton);

    auto *contentWidget = new QWidget(this);
    auto *contentLayout = new QVBoxLayout(contentWidget);
    contentLayout->addWidget(unitGroup);
    contentLayout->addWidget(methodGroup);
    contentLayout->addWidget(liningGroup);
    contentLayout->addWidget(soilGroup);
    contentLayout->addWidget(seismicGroup);
    contentLayout->addLayout(buttonLayout);
    contentLayout->setAlignment(Qt::AlignTop);
    contentLayout->setContentsMargins(2, 2, 2, 2);

    auto *scrollArea = new QScrollArea(this);
    scrollArea->setWidgetResizable(false);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setWidget(contentWidget);

    mainLayout = new QVBoxLayout;
    mainLayout->addLayout(headerLayout);
    mainLayout->addWidget(scrollArea);
    setLayout(mainLayout);

    // Made after the selectors are filled, so their first current index runs no slot.
    connect(unitCombo, SIGNAL(currentIndexChanged(int)), this, SLOT(unitSelected(int)));
    connect(calcButton, SIGNAL(clicked()), this, SLOT(calcButtonClicked()));
    connect(methodCombo, SIGNAL(currentIndexChanged(int)), this, SLOT(methodsSelected(int)));

    updateFromModel();
    methodsSelected(model->methodType);
    model->convertUnits(model->unit);
    updateUnitLabels(model->unit);
    updateFields();
    calculate(false);
}

InputWidget::~InputWidget()
{
    delete mainLayout;
}

void InputWidget::calcButtonClicked()
{
    calculate(true);
}

void InputWidget::newModel()
{
    model->setDefaults();
    updateFromModel();
}

void InputWidget::modelLoaded()
{
    updateFromModel();
}

void InputWidget::calculate(bool showWaitDialog)
{
    QVector<double> values;
    if (!readPositiveFields({diameterEdit, thicknessEdit, liningModulusEdit, liningPoissonEdit,
                             soilModulusEdit, soilPoissonEdit, unitMassEdit, sWaveVelocityEdit,
                             pgvEdit},
                            &values))
        return;

    const int methodType = methodCombo->currentIndex();
    model->unit = unitCombo->currentIndex();
    model->methodType = methodType;
    double *const mainTargets[] = {&model->D,    &model->t,   &model->E_l,
                                   &model->nu_l, &model->E_s, &model->nu_s,
                                   &model->w_s,  &model->C_s, &model->v_pg};
    for (int i = 0; i < values.size(); ++i)
        *mainTargets[i] = values.at(i);

    if (includesLongitudinal(methodType)) {
        // All five or none: a bad one leaves the earlier longitudinal inputs in the model.
        if (!readPositiveFields({steelModulusEdit, pgaEdit, pWaveVelocityEdit, reductionFactorEdit,
                                 allowableStrainEdit},
                                &values))
            return;
        double *const longitudinalTargets[] = {&model->E_steel, &model->a_pg, &model->C_p,
                                               &model->I_L_red, &model->eps_allow};
        for (int i = 0; i < values.size(); ++i)
            *longitudinalTargets[i] = values.at(i);
    }

    WaitDialog waitDialog(QString(), nullptr);
    if (showWaitDialog)
        waitDialog.show();
    // Paints the dialog before the computation blocks the thread; user input waits.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    if (includesOvaling(methodType))
        model->computeOvaling();
    if (includesLongitudinal(methodType))
        model->computeLongitudinal();
    document->rebuild(methodType);
    summaryWidget->showPages(methodType);
    reportWidget->showPages(methodType);
}

void InputWidget::updateUnitLabels(int unit)
{
    const QString length = unitString(unit, "ft", "m");
    const QString velocity = unitString(unit, "ft/s", "m/s");
    // The peak ground acceleration is entered as a multiple of gravity in both systems.
    const QString acceleration = unitString(unit, "g", "g");
    const QString stress = unitString(unit, "psf", "pa");
    const QString mass = unitString(unit, "slug", "kg/m3");

    diameterLabel->setText(tr(diameterTemplate).arg(length));
    thicknessLabel->setText(tr(thicknessTemplate).arg(length));
    liningModulusLabel->setText(tr(liningModulusTemplate).arg(stress));
    steelModulusLabel->setText(tr(steelModulusTemplate).arg(stress));
    soilModulusLabel->setText(tr(soilModulusTemplate).arg(stress));
    unitMassLabel->setText(tr(unitMassTemplate).arg(mass));
    sWaveVelocityLabel->setText(tr(sWaveVelocityTemplate).arg(velocity));
    pWaveVelocityLabel->setText(tr(pWaveVelocityTemplate).arg(velocity));
    pgvLabel->setText(tr(pgvTemplate).arg(velocity));
    pgaLabel->setText(tr(pgaTemplate).arg(acceleration));
}

void InputWidget::updateFields()
{
    const auto show = [](NewQLineEdit *edit, double value) {
        edit->setText(QString::number(value, 'g', 6));
    };
    show(diameterEdit, model->D);
    show(thicknessEdit, model->t);
    show(liningModulusEdit, model->E_l);
    show(liningPoissonEdit, model->nu_l);
    show(steelModulusEdit, model->E_steel);
    show(soilModulusEdit, model->E_s);
    show(soilPoissonEdit, model->nu_s);
    show(unitMassEdit, model->w_s);
    show(sWaveVelocityEdit, model->C_s);
    show(pWaveVelocityEdit, model->C_p);
    show(pgvEdit, model->v_pg);
    show(pgaEdit, model->a_pg);
    show(allowableStrainEdit, model->eps_allow);
    show(reductionFactorEdit, model->I_L_red);
}

void InputWidget::updateFromModel()
{
    updateFields();
    // Read before either selector moves, since the slots a selector change runs write into the
    // model.
    const int unit = model->unit;
    methodCombo->setCurrentIndex(model->methodType);
    unitCombo->setCurrentIndex(unit);
}

void InputWidget::unitSelected(int unit)
{
    // A data file may name a unit system the selector does not offer, which leaves it without
    // a current item; converting towards "no unit system" would rescale the loaded values.
    if (unit >= 0)
        model->convertUnits(unit);
    // Stored at once, so the model's values and its unit system agree even when the
    // calculation below stops at a bad field.
    model->unit = unit;
    updateUnitLabels(unit);
    updateFields();
    calculate(true);
}

void InputWidget::methodsSelected(int methodType)
{
    QWidget *const longitudinalRows[] = {steelModulusLabel,
                                         steelModulusEdit,
                                         pgaLabel,
                                         pgaEdit,
                                         pWaveVelocityLabel,
                                         pWaveVelocityEdit,
                                         reductionFactorLabel,
                                         reductionFactorEdit,
                                         allowableStrainLabel,
                                         allowableStrainEdit};
    for (QWidget *widget : longitudinalRows)
        widget->setHidden(false);
    if (methodType == OnlyOvaling) {
        for (QWidget *widget : longitudinalRows)
            widget->setHidden(true);
    }
    summaryWidget->setTabsForMethodType(methodType);
    reportWidget->setTabsForMethodType(methodType);
    model->methodType = methodType;
}
