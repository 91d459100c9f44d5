#include "InputWidget.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPalette>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QVBoxLayout>

#include "NewQLineEdit.h"
#include "PagePanel.h"
#include "ReportDocument.h"
#include "ReportWidget.h"
#include "SummaryWidget.h"
#include "TunnelModel.h"
#include "WaitDialog.h"

namespace {

enum class UnitKind { None, Length, Velocity, Acceleration, Stress, Mass };

enum Group { Lining, Geotechnical, Seismic };

// The bound a row's value must stay below besides being positive, where the formulas need one:
// they divide by 1 - 2 nu, and no solid has a Poisson's ratio of 0.5 or more; a lining of half
// the diameter or more leaves no opening, as D - 2 t is the inner diameter.
enum class Limit { None, PoissonRatio, HalfDiameter };

const char *const groupTitles[] = {QT_TRANSLATE_NOOP("InputWidget", "Lining Parameters"),
                                   QT_TRANSLATE_NOOP("InputWidget", "Geotechnical Parameters"),
                                   QT_TRANSLATE_NOOP("InputWidget", "Seismic Parameters")};

QString unitString(UnitKind kind, int unit)
{
    if (unit != Imperial && unit != SI)
        return QString();
    const bool si = unit == SI;
    switch (kind) {
    case UnitKind::Length:
        return si ? "m" : "ft";
    case UnitKind::Velocity:
        return si ? "m/s" : "ft/s";
    case UnitKind::Acceleration:
        // The peak ground acceleration is entered as a multiple of gravity in both systems.
        return "g";
    case UnitKind::Stress:
        return si ? "pa" : "psf";
    case UnitKind::Mass:
        return si ? "kg/m3" : "slug";
    case UnitKind::None:
        break;
    }
    return QString();
}

} // namespace

// Everything fixed about one parameter row. The object names of its label and field are the
// name with "Label" and "Edit" appended.
struct InputWidget::RowSpec
{
    const char *name;
    const char *labelTemplate;
    UnitKind unitKind;
    double TunnelModel::*value;
    bool longitudinalOnly;
    // The row's place on the Calculate road: the main rows are read first, the
    // longitudinal-only ones after them, each in this order.
    int roadOrder;
    Group group;
    Limit limit;
    // The report of a value at or above the limit, naming the quantity.
    const char *limitMessage;
};

namespace {

// The rows in the order the panel shows them, group by group.
const InputWidget::RowSpec rowTable[] = {
    {"diameter", QT_TRANSLATE_NOOP("InputWidget", "Tunnel Diameter (%1)"), UnitKind::Length,
     &TunnelModel::D, false, 1, Lining, Limit::None, nullptr},
    {"thickness", QT_TRANSLATE_NOOP("InputWidget", "Lining Thickness (%1)"), UnitKind::Length,
     &TunnelModel::t, false, 2, Lining, Limit::HalfDiameter,
     QT_TRANSLATE_NOOP(
         "InputWidget",
         "Input error, the lining thickness must be less than half the tunnel diameter")},
    {"liningModulus", QT_TRANSLATE_NOOP("InputWidget", "Lining Modulus of Elasticity (%1)"),
     UnitKind::Stress, &TunnelModel::E_l, false, 3, Lining, Limit::None, nullptr},
    {"liningPoisson", QT_TRANSLATE_NOOP("InputWidget", "Lining Poisson's Ratio"), UnitKind::None,
     &TunnelModel::nu_l, false, 4, Lining, Limit::PoissonRatio,
     QT_TRANSLATE_NOOP("InputWidget",
                       "Input error, the lining Poisson's ratio must be less than 0.5")},
    {"reductionFactor", QT_TRANSLATE_NOOP("InputWidget", "Cracked Lining Reduction Factor"),
     UnitKind::None, &TunnelModel::I_L_red, true, 13, Lining, Limit::None, nullptr},
    {"steelModulus", QT_TRANSLATE_NOOP("InputWidget", "Steel Modulus of Elasticity (%1)"),
     UnitKind::Stress, &TunnelModel::E_steel, true, 10, Lining, Limit::None, nullptr},
    {"allowableStrain", QT_TRANSLATE_NOOP("InputWidget", "Allowable Strain"), UnitKind::None,
     &TunnelModel::eps_allow, true, 14, Lining, Limit::None, nullptr},
    {"soilModulus", QT_TRANSLATE_NOOP("InputWidget", "Rock/Soil Modulus of Elasticity (%1)"),
     UnitKind::Stress, &TunnelModel::E_s, false, 5, Geotechnical, Limit::None, nullptr},
    {"soilPoisson", QT_TRANSLATE_NOOP("InputWidget", "Rock/Soil Poisson's Ratio"), UnitKind::None,
     &TunnelModel::nu_s, false, 6, Geotechnical, Limit::PoissonRatio,
     QT_TRANSLATE_NOOP("InputWidget",
                       "Input error, the rock/soil Poisson's ratio must be less than 0.5")},
    {"unitMass", QT_TRANSLATE_NOOP("InputWidget", "Rock/Soil Unit Mass (%1)"), UnitKind::Mass,
     &TunnelModel::w_s, false, 7, Geotechnical, Limit::None, nullptr},
    {"sWaveVelocity", QT_TRANSLATE_NOOP("InputWidget", "Rock/Soil S-wave Velocity (%1)"),
     UnitKind::Velocity, &TunnelModel::C_s, false, 8, Seismic, Limit::None, nullptr},
    {"pWaveVelocity", QT_TRANSLATE_NOOP("InputWidget", "Rock/Soil P-wave Velocity (%1)"),
     UnitKind::Velocity, &TunnelModel::C_p, true, 12, Seismic, Limit::None, nullptr},
    {"pgv", QT_TRANSLATE_NOOP("InputWidget", "Seismic PGV (%1)"), UnitKind::Velocity,
     &TunnelModel::v_pg, false, 9, Seismic, Limit::None, nullptr},
    {"pga", QT_TRANSLATE_NOOP("InputWidget", "Seismic PGA (%1)"), UnitKind::Acceleration,
     &TunnelModel::a_pg, true, 11, Seismic, Limit::None, nullptr},
};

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

QGroupBox *groupBox(const QString &title, QLayout *layout, const QFont &font)
{
    auto *box = new QGroupBox(title);
    box->setFont(font);
    box->setLayout(layout);
    return box;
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

    constexpr int groupCount = int(std::size(groupTitles));
    QGridLayout *grids[groupCount];
    for (QGridLayout *&grid : grids)
        grid = new QGridLayout;
    for (const RowSpec &spec : rowTable) {
        QGridLayout *grid = grids[spec.group];
        Row row;
        row.spec = &spec;
        row.label = new QLabel(tr(spec.labelTemplate));
        row.label->setObjectName(QString::fromLatin1(spec.name) + "Label");
        row.label->setFont(fontA);
        row.edit = new NewQLineEdit(nullptr);
        row.edit->setObjectName(QString::fromLatin1(spec.name) + "Edit");
        row.edit->setFixedWidth(120);
        row.edit->setFont(fontA);
        // QGridLayout counts one row while it is empty, so the next row is asked of the items.
        const int gridRow = grid->count() / 2;
        grid->addWidget(row.label, gridRow, 0);
        grid->addWidget(row.edit, gridRow, 1);
        rows.append(row);
    }
    std::stable_sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) {
        return a.spec->roadOrder < b.spec->roadOrder;
    });
    QGroupBox *groups[groupCount];
    for (int group = 0; group < groupCount; ++group) {
        grids[group]->setAlignment(Qt::AlignLeft);
        groups[group] = groupBox(tr(groupTitles[group]), grids[group], fontB);
    }

    calcButton = new QPushButton("Calculate", this);
    calcButton->setFont(fontB);
    calcButton->setFixedHeight(30);
    auto *buttonLayout = new QHBoxLayout;
    buttonLayout->addWidget(calcButton);

    auto *contentWidget = new QWidget(this);
    auto *contentLayout = new QVBoxLayout(contentWidget);
    contentLayout->addWidget(unitGroup);
    contentLayout->addWidget(methodGroup);
    for (QGroupBox *group : groups)
        contentLayout->addWidget(group);
    contentLayout->setAlignment(Qt::AlignTop);
    contentLayout->setContentsMargins(2, 2, 2, 2);

    auto *scrollArea = new QScrollArea(this);
    scrollArea->setWidgetResizable(false);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setWidget(contentWidget);

    // White through the palette rather than a style sheet: a style sheet reaches the selectors'
    // pop-up lists as well, where it paints the highlighted item white on white, and every
    // field's own error colour would have to outrank it.
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    mainLayout = new QVBoxLayout;
    mainLayout->addLayout(headerLayout);
    mainLayout->addWidget(scrollArea);
    // Below the fields rather than among them, so that Calculate stays in view however short a
    // screen makes the panel.
    mainLayout->addLayout(buttonLayout);
    setLayout(mainLayout);

    // Made after the selectors are filled, so their first current index runs no slot.
    connect(unitCombo, SIGNAL(currentIndexChanged(int)), this, SLOT(unitSelected(int)));
    connect(calcButton, SIGNAL(clicked()), this, SLOT(calcButtonClicked()));
    connect(methodCombo, SIGNAL(currentIndexChanged(int)), this, SLOT(methodsSelected(int)));

    // The model holds its defaults, which the fields show and the calculation reads back.
    updateFromModel();
    calculate(false);

    // The content keeps its own width, so the area makes room for a vertical scroll bar beside
    // it instead of letting the bar cover its right edge.
    scrollArea->setMinimumWidth(contentWidget->sizeHint().width() + 2 * scrollArea->frameWidth() +
                                scrollArea->verticalScrollBar()->sizeHint().width());
}

InputWidget::~InputWidget()
{
    delete mainLayout;
}

void InputWidget::calcButtonClicked()
{
    calculate(true);
}

// New and Open replace the model's inputs, so the pages are computed again from them: a page
// must never show results of inputs other than those the fields and the printout show.
void InputWidget::newModel()
{
    model->setDefaults();
    updateFromModel();
    calculate(true);
}

void InputWidget::modelLoaded()
{
    updateFromModel();
    calculate(true);
}

bool InputWidget::checkDesign() const
{
    const int methodType = methodCombo->currentIndex();
    QVector<double> values;
    if (!readFields(methodType, &values))
        return false;
    TunnelModel trial = *model;
    trial.unit = unitCombo->currentIndex();
    trial.methodType = methodType;
    storeFields(&trial, methodType, values);
    compute(&trial, methodType);
    const QString failed = nonFiniteResult(trial, methodType);
    if (!failed.isEmpty())
        showResultError(failed);
    return failed.isEmpty();
}

// Reads the rows of one kind in road order; the value of rows[i] goes to values[i]. The first bad
// field has shown its error box by the time this returns false; the fields after it are not
// read, so the user sees one box per action.
bool InputWidget::readRows(bool longitudinal, QVector<double> *values) const
{
    values->resize(rows.size());
    // The diameter is read before the thickness that must stay below its half.
    double diameter = 0.0;
    for (int i = 0; i < rows.size(); ++i) {
        const RowSpec &spec = *rows.at(i).spec;
        if (spec.longitudinalOnly != longitudinal)
            continue;
        NewQLineEdit *edit = rows.at(i).edit;
        bool ok = false;
        const double value = edit->toPositiveDouble(&ok, 0.0);
        if (!ok)
            return false;
        if ((spec.limit == Limit::PoissonRatio && value >= 0.5) ||
            (spec.limit == Limit::HalfDiameter && value >= 0.5 * diameter)) {
            edit->showInputError(tr(spec.limitMessage));
            return false;
        }
        if (spec.value == &TunnelModel::D)
            diameter = value;
        (*values)[i] = value;
    }
    return true;
}

void InputWidget::storeRows(TunnelModel *target, bool longitudinal,
                            const QVector<double> &values) const
{
    for (int i = 0; i < rows.size(); ++i)
        if (rows.at(i).spec->longitudinalOnly == longitudinal)
            target->*rows.at(i).spec->value = values.at(i);
}

bool InputWidget::readFields(int methodType, QVector<double> *values) const
{
    return readRows(false, values) && (!includesLongitudinal(methodType) || readRows(true, values));
}

void InputWidget::storeFields(TunnelModel *target, int methodType,
                              const QVector<double> &values) const
{
    storeRows(target, false, values);
    if (includesLongitudinal(methodType))
        storeRows(target, true, values);
}

void InputWidget::compute(TunnelModel *target, int methodType)
{
    if (includesOvaling(methodType))
        target->computeOvaling();
    if (includesLongitudinal(methodType))
        target->computeLongitudinal();
}

// A result that is no number would be shown and printed as "nan" or "inf", and judged by
// verdicts that compare it; the road names it instead.
QString InputWidget::nonFiniteResult(const TunnelModel &computed, int methodType)
{
    QString result;
    for (const Analysis analysis : {Analysis::Ovaling, Analysis::Longitudinal})
        if (result.isEmpty() && includes(methodType, analysis))
            result = computed.nonFiniteResult(analysis);
    return result;
}

void InputWidget::showResultError(const QString &result)
{
    QMessageBox box;
    box.setIcon(QMessageBox::Critical);
    box.setWindowTitle(tr("Error"));
    box.setText(tr("Calculation error, the result %1 is not a finite number for these inputs. "
                   "Please check the inputs for values far too large or too small.")
                    .arg(result));
    box.setStandardButtons(QMessageBox::Ok);
    box.setButtonText(QMessageBox::Ok, tr("Ok"));
    box.exec();
}

bool InputWidget::calculate(bool showWaitDialog)
{
    QVector<double> values;
    if (!readRows(false, &values))
        return false;

    const int methodType = methodCombo->currentIndex();
    model->unit = unitCombo->currentIndex();
    model->methodType = methodType;
    storeRows(model, false, values);

    if (includesLongitudinal(methodType)) {
        // All five or none: a bad one leaves the earlier longitudinal inputs in the model.
        if (!readRows(true, &values))
            return false;
        storeRows(model, true, values);
    }

    WaitDialog waitDialog(QString(), nullptr);
    if (showWaitDialog)
        waitDialog.show();
    // Paints the dialog before the computation blocks the thread; user input waits.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    compute(model, methodType);
    const QString failed = nonFiniteResult(*model, methodType);
    if (!failed.isEmpty()) {
        waitDialog.hide();
        showResultError(failed);
        return false;
    }
    document->rebuild(methodType);
    // The tabs follow the pages, so a method set whose road stopped leaves both as they were.
    summaryWidget->setTabsForMethodType(methodType);
    reportWidget->setTabsForMethodType(methodType);
    summaryWidget->showPages(methodType);
    reportWidget->showPages(methodType);
    return true;
}

void InputWidget::updateUnitLabels(int unit)
{
    for (const Row &row : rows)
        if (row.spec->unitKind != UnitKind::None)
            row.label->setText(
                tr(row.spec->labelTemplate).arg(unitString(row.spec->unitKind, unit)));
}

void InputWidget::updateFields()
{
    for (const Row &row : rows)
        row.edit->showValue(model->*row.spec->value);
}

// Shows the model's inputs, unit system and method set without running the selectors' slots:
// their conversion and calculation are for the user's own choices, and the caller calculates.
void InputWidget::updateFromModel()
{
    // Values from a file or the defaults were never converted.
    lastConversion = Conversion();
    updateFields();
    showItem(methodCombo, model->methodType);
    showItem(unitCombo, model->unit);
    showRows(model->methodType);
    updateUnitLabels(model->unit);
}

void InputWidget::showItem(QComboBox *combo, int index)
{
    const QSignalBlocker blocker(combo);
    combo->setCurrentIndex(index);
}

QVector<double> InputWidget::modelValues() const
{
    QVector<double> values;
    for (const Row &row : rows)
        values << model->*row.spec->value;
    return values;
}

// Converts the model's inputs to the unit system; a value the last switch made and nothing has
// changed since goes back to the very value it was made from.
void InputWidget::convertModel(int unit)
{
    if (unit == model->unit)
        return;
    const QVector<double> before = modelValues();
    model->convertUnits(unit);
    if (lastConversion.fromUnit == unit) {
        for (int i = 0; i < rows.size(); ++i) {
            const double made = lastConversion.after.at(i);
            if (std::memcmp(&before.at(i), &made, sizeof made) == 0)
                model->*rows.at(i).spec->value = lastConversion.before.at(i);
        }
    }
    lastConversion = {model->unit, before, modelValues()};
}

void InputWidget::unitSelected(int unit)
{
    // What is converted is what the fields show, so they are read first; with a bad one
    // nothing is converted and the selector goes back to the system the fields are in. The
    // model's unit system is the one the selector showed until now.
    QVector<double> values;
    const int methodType = methodCombo->currentIndex();
    if (!readFields(methodType, &values)) {
        showItem(unitCombo, model->unit);
        return;
    }
    storeFields(model, methodType, values);
    // The rows the method set hides still hold what the user typed there: a number goes
    // through the conversion with the rest, and any other text stays as typed, to be reported
    // once its row is shown again.
    QVector<QPair<NewQLineEdit *, QString>> keptTexts;
    if (!includesLongitudinal(methodType)) {
        for (const Row &row : rows) {
            if (!row.spec->longitudinalOnly)
                continue;
            bool ok = false;
            const double typed = row.edit->value(&ok);
            if (ok)
                model->*row.spec->value = typed;
            else
                keptTexts.append({row.edit, row.edit->text()});
        }
    }
    // A data file may name a unit system the selector does not offer, which leaves it without
    // a current item; converting towards "no unit system" would rescale the loaded values.
    if (unit >= 0)
        convertModel(unit);
    model->unit = unit;
    updateUnitLabels(unit);
    updateFields();
    for (const auto &kept : keptTexts)
        kept.first->setText(kept.second);
    calculate(true);
}

void InputWidget::methodsSelected(int methodType)
{
    // The new set's rows are shown first, so that a bad field among them is in sight, focused
    // and red while it is reported. The selector keeps the user's choice, so the field stays in
    // sight to be mended; the pages and the tabs keep the design they were made for until a
    // calculation succeeds.
    showRows(methodType);
    QVector<double> values;
    if (!readFields(methodType, &values))
        return;
    calculate(true);
}

void InputWidget::showRows(int methodType)
{
    for (const Row &row : rows) {
        if (row.spec->longitudinalOnly) {
            row.label->setHidden(!includesLongitudinal(methodType));
            row.edit->setHidden(!includesLongitudinal(methodType));
        }
    }
}
