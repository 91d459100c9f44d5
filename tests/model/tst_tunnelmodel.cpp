/*
 * Checks the tunnel model's stored parameters, unit conversion and two analyses, mostly by looking
 * values up by name. A function ending in _data fills a table, and the function of the same name
 * without the suffix runs once for each of its rows. Tests build their own models, so no state
 * passes between rows. Scenario models come from one helper, which changes the inputs and then
 * runs both analyses. Results are compared bit by bit where the arithmetic is fixed, and otherwise
 * to the digits the reference was written with or to a relative tolerance.
 */
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>

#include <QtTest>

#include "ModelFields.h"
#include "TunnelModel.h"

Q_DECLARE_METATYPE(QStringList)

namespace {

// A plain enum, so that its values convert to the int that the data columns and helpers use.
enum Scenario {
    ImperialDefaults,
    SIDefaults,
    IncompressibleSoil, // nu_s 0.5
    RigidLiningRatio,   // nu_l 1
    LiningThickerThanTunnel,
    SoilRatioThreeQuarters, // nu_s 0.75
};

// The text becomes part of the row names. The numbers in it repeat those set in modelFor, so the
// two have to change together.
const char *scenarioText(int scenario)
{
    switch (scenario) {
    case ImperialDefaults:
        return "with the Imperial defaults";
    case SIDefaults:
        return "with the defaults converted to SI";
    case IncompressibleSoil:
        return "with a soil Poisson's ratio of 0.5";
    case RigidLiningRatio:
        return "with a lining Poisson's ratio of 1";
    case LiningThickerThanTunnel:
        return "with a 20 ft lining in a 15 ft tunnel";
    case SoilRatioThreeQuarters:
        return "with a soil Poisson's ratio of 0.75";
    }
    return "with an unknown scenario";
}

// Every scenario starts from a new model, changes its inputs and runs both analyses, the
// way the Calculate button does for the full method set.
TunnelModel modelFor(int scenario)
{
    TunnelModel model;
    switch (scenario) {
    case SIDefaults:
        // The order matters. convertUnits does nothing when the model is already in the target
        // unit, so setting the unit first would leave Imperial numbers labelled as SI; leaving the
        // unit unset would run the SI inputs with the Imperial gravity constant.
        model.convertUnits(SI);
        model.unit = SI;
        break;
    case IncompressibleSoil:
        model.nu_s = 0.5;
        break;
    case RigidLiningRatio:
        model.nu_l = 1.0;
        break;
    // Only t changes, so the diameter stays at its default of 15 and the lining is thicker than
    // the radius of 7.5.
    case LiningThickerThanTunnel:
        model.t = 20.0;
        break;
    case SoilRatioThreeQuarters:
        model.nu_s = 0.75;
        break;
    // The Imperial defaults need no change, and an unknown number is treated the same way.
    default:
        break;
    }
    // A new model already holds the results of its defaults, and assigning an input does not
    // refresh them. Without these runs the scenarios would all show the default results.
    model.computeOvaling();
    model.computeLongitudinal();
    return model;
}

// Bit-for-bit identity, with every NaN counting as the same value.
bool sameValue(double a, double b)
{
    // NaNs can differ in sign and payload, so they are matched before the bits are compared.
    if (std::isnan(a) && std::isnan(b))
        return true;
    // Unlike ==, this tells 0.0 from -0.0. QCOMPARE would be too loose for such checks, because
    // for doubles it accepts a relative difference of about 1e-12.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The tolerance is relative to the expected value alone. An expected zero or a tolerance of 0
// therefore demands equality, and a NaN on either side fails.
bool relativelyClose(double actual, double expected, double tolerance)
{
    return std::fabs(actual - expected) <= tolerance * std::fabs(expected);
}

const double infinity = std::numeric_limits<double>::infinity();
const double notANumber = std::numeric_limits<double>::quiet_NaN();

// The gravity constants of the two systems are not exact conversions of each other
// (32.2 ft/s^2 is 9.81456 m/s^2), so every bending strain of an SI run is this multiple of
// its Imperial value.
const double gravityMismatch = 9.81 / (32.2 * 0.3048);

// The ten labels are LaTeX fragments in the order in which labelsOf collects them, so one list
// comparison checks them all.
const QStringList imperialLabels = {
    "ft",  "\\dfrac{ft}{sec}", "\\dfrac{ft}{sec^{2}}", "psf",      "slug", "ft^{\\,4}",
    "lbs", "\\dfrac{lbs}{ft}", "\\dfrac{lb-ft}{ft}",   "ft^{\\,2}"};
const QStringList siLabels = {
    "m", "\\dfrac{m}{sec}", "\\dfrac{m}{sec^{2}}", "pa",      "\\dfrac{kg}{m^{\\,3}}", "m^{\\,4}",
    "N", "\\dfrac{N}{m}",   "\\dfrac{N-m}{m}",     "m^{\\,2}"};

// The order here has to match both label lists above.
QStringList labelsOf(const TunnelModel &model)
{
    return {model.lengthUnit, model.velocityUnit,       model.accelerationUnit,
            model.stressUnit, model.massUnit,           model.inertiaUnit,
            model.forceUnit,  model.forcePerLengthUnit, model.momentPerLengthUnit,
            model.areaUnit};
}

// The position of a name is its slot number in parameterIndex, which the first test confirms. The
// two integer selectors come first; loops over the double slots rely on that and start at 2.
const QStringList storedNames = {"unit", "methodType", "D",         "t",      "E_l", "nu_l",
                                 "E_s",  "nu_s",       "w_s",       "C_s",    "C_p", "v_pg",
                                 "a_pg", "E_steel",    "eps_allow", "I_L_red"};

// A snapshot of all inputs in slot order, taken before and after a step that must not touch them.
// The elements are compared with ==, so this suits only models whose inputs hold no NaN.
QVector<double> storedValues(const TunnelModel &model)
{
    QVector<double> values;
    for (const QString &name : storedNames)
        values << model.parameterValue(name);
    return values;
}

// The streamed values must follow the column order scenario, field, expected, digits. The name is
// copied into a QString at once, so the caller may pass the text of a temporary.
void addReference(int scenario, const char *field, double expected, int digits = 6)
{
    QTest::addRow("%s %s is %g", scenarioText(scenario), field, expected)
        << scenario << QString::fromLatin1(field) << expected << digits;
}

// Shared by the reference tables of both analyses (columns scenario, field, expected, digits).
void checkReferenceRow()
{
    // QFETCH reads the current row even from a helper. A failing QVERIFY2, however, returns only
    // from this function, so the tests that call it do nothing afterwards.
    QFETCH(int, scenario);
    QFETCH(QString, field);
    QFETCH(double, expected);
    QFETCH(int, digits);
    // The model is rebuilt for each row, so a row can be run alone and gives the same result.
    const double actual = modelField(modelFor(scenario), field);
    QVERIFY2(agreesTo(actual, expected, digits),
             qPrintable(describeMismatch(actual, expected, digits)));
}

// The order of the values must match the words in addOutcome, which are indexed by them.
enum Outcome { PlusInfinity, NotANumber, Zero, Negative, Finite };

// The outcome is used as an array index without a check, so only values of the Outcome enum may be
// passed.
void addOutcome(int scenario, const QString &field, int outcome)
{
    static const char *const words[] = {"+infinity", "NaN", "zero", "negative", "finite"};
    QTest::addRow("%s %s is %s", scenarioText(scenario), qPrintable(field), words[outcome])
        << scenario << field << outcome;
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs them in the order declared. The
// class has no members and no setup slot, so any test can run by itself.
class TestTunnelModel : public QObject
{
    Q_OBJECT

private slots:
    void newModelHoldsTitleDefaultsAndImperialLabels();
    void newModelHoldsDefaultParameters_data();
    void newModelHoldsDefaultParameters();
    void parameterNamesAreSortedNotInIndexOrder();
    void parameterValueLooksNamesUpExactly_data();
    void parameterValueLooksNamesUpExactly();
    void integerSlotsTruncateTowardZero_data();
    void integerSlotsTruncateTowardZero();
    void doubleSlotsStoreTheValueUnchanged_data();
    void doubleSlotsStoreTheValueUnchanged();
    void namesOutsideTheIndexAreIgnored_data();
    void namesOutsideTheIndexAreIgnored();
    void indicesOutsideTheSlotsAreIgnored_data();
    void indicesOutsideTheSlotsAreIgnored();
    void setDefaultsRestoresOnlyTheStoredParameters();

    void conversionToTheCurrentUnitChangesNothing();
    void conversionToSI_data();
    void conversionToSI();
    void conversionWithoutStoringTheUnitConvertsAgain_data();
    void conversionWithoutStoringTheUnitConvertsAgain();
    void conversionThereAndBackChangesOnlyLastBits();

    void unitStepSetsLabelsAndGravity_data();
    void unitStepSetsLabelsAndGravity();
    void unknownUnitKeepsLabelsAndImperialGravity();

    void ovalingReferenceValues_data();
    void ovalingReferenceValues();
    void ovalingRatiosAgreeAcrossUnitSystems_data();
    void ovalingRatiosAgreeAcrossUnitSystems();
    void longitudinalReferenceValues_data();
    void longitudinalReferenceValues();
    void formulasFollowTheWrittenEvaluationOrder_data();
    void formulasFollowTheWrittenEvaluationOrder();
    void freeFieldStrainsCarryOverToSI_data();
    void freeFieldStrainsCarryOverToSI();
    void degenerateInputsGiveInfinitiesAndNaN_data();
    void degenerateInputsGiveInfinitiesAndNaN();
    void freeFieldTablesIgnoreThicknessAndSoilRatio_data();
    void freeFieldTablesIgnoreThicknessAndSoilRatio();
    void nanRowsNeverBecomeTheMaximum();

    void everyResultIsCheckedForANumber_data();
    void everyResultIsCheckedForANumber();
    void inputsOutsideAnAnalysisChangeNothing_data();
    void inputsOutsideAnAnalysisChangeNothing();
    void ovalingLeavesLongitudinalResultsAlone();
    void longitudinalRefreshesOnlyTheSharedOvalingValues();
};

void TestTunnelModel::newModelHoldsTitleDefaultsAndImperialLabels()
{
    const TunnelModel model;
    QCOMPARE(model.title, QStringLiteral("Simplified Tunnel Seismic Analysis"));
    QVERIFY(model.company.isEmpty());
    QVERIFY(model.author.isEmpty());
    QVERIFY(model.description.isEmpty());
    QVERIFY(model.currentPath.isEmpty());
    QCOMPARE(model.unit, 0);
    QCOMPARE(model.methodType, 0);
    QCOMPARE(model.grav, 32.2);
    QCOMPARE(labelsOf(model), imperialLabels);
    QCOMPARE(model.parameterIndex.size(), 16);
    // The fallback of -1 makes a missing name fail for slot 0 too. With the usual fallback of 0, a
    // missing "unit" would look correct.
    for (int i = 0; i < storedNames.size(); ++i)
        QCOMPARE(model.parameterIndex.value(storedNames.at(i), -1), i);
    // Both analyses ran: one result of each.
    QVERIFY(agreesTo(model.K_2, 1.15122, 6));
    QVERIFY(agreesTo(model.f_st, 406629, 6));
}

void TestTunnelModel::newModelHoldsDefaultParameters_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("expected");
    // One value for each entry of storedNames, in the same order. Inserting a slot in one list
    // without the other would shift the values that follow.
    const double defaults[] = {0,     0,    15.0,   1.5,    630000000.0, 0.2, 33000000.0,
                               0.25,  4.66, 1624.0, 3000.0, 1.95,        1.2, 4177086757.6742,
                               0.003, 1.0};
    for (int i = 0; i < storedNames.size(); ++i)
        QTest::addRow("a new model holds %s %.17g", qPrintable(storedNames.at(i)), defaults[i])
            << storedNames.at(i) << defaults[i];
}

// The two selectors are read through the same call, which returns them as doubles; the default
// selector must come back as a positive zero.
void TestTunnelModel::newModelHoldsDefaultParameters()
{
    QFETCH(QString, name);
    QFETCH(double, expected);
    const TunnelModel model;
    QVERIFY2(sameValue(model.parameterValue(name), expected),
             qPrintable(QString::number(model.parameterValue(name), 'g', 17)));
}

// The names come back in character code order, in which capitals precede lower-case letters.
// I_L_red therefore comes before a_pg, although it has the last slot.
void TestTunnelModel::parameterNamesAreSortedNotInIndexOrder()
{
    const TunnelModel model;
    const QStringList expected = {"C_p",     "C_s",  "D",         "E_l",        "E_s",  "E_steel",
                                  "I_L_red", "a_pg", "eps_allow", "methodType", "nu_l", "nu_s",
                                  "t",       "unit", "v_pg",      "w_s"};
    QCOMPARE(model.parameterNames(), expected);
}

void TestTunnelModel::parameterValueLooksNamesUpExactly_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("expected");
    QTest::newRow("the diameter is found by its own name") << "D" << 15.0;
    QTest::newRow("a lower-case d is not the diameter") << "d" << 0.0;
    QTest::newRow("the empty name reads as zero") << "" << 0.0;
    QTest::newRow("a file text is not a stored parameter") << "title" << 0.0;
    QTest::newRow("a result field is not a stored parameter") << "grav" << 0.0;
    QTest::newRow("a trailing space makes another name") << "D " << 0.0;
    // An unknown name gives the same answer as this selector, so a zero does not tell a caller
    // whether the name exists. Only parameterIndex can.
    QTest::newRow("the Imperial unit system reads as zero") << "unit" << 0.0;
}

void TestTunnelModel::parameterValueLooksNamesUpExactly()
{
    QFETCH(QString, name);
    QFETCH(double, expected);
    const TunnelModel model;
    QVERIFY(sameValue(model.parameterValue(name), expected));
}

// Fractions are cut off, not rounded, and whole numbers are stored even when they name no known
// unit, such as 5 or -3. NaN and values beyond the range of int have no defined conversion in C++,
// so the rows fix a result for them: NaN gives 0 and the rest stop at the nearest limit.
void TestTunnelModel::integerSlotsTruncateTowardZero_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("1.9 stores unit 1") << "unit" << 1.9 << 1;
    QTest::newRow("1.0 stores unit 1") << "unit" << 1.0 << 1;
    QTest::newRow("-0.7 stores unit 0") << "unit" << -0.7 << 0;
    QTest::newRow("5.0 stores unit 5") << "unit" << 5.0 << 5;
    QTest::newRow("-3.99 stores unit -3") << "unit" << -3.99 << -3;
    QTest::newRow("2.5 stores method 2") << "methodType" << 2.5 << 2;
    QTest::newRow("2.9 stores method 2") << "methodType" << 2.9 << 2;
    QTest::newRow("-0.7 stores method 0") << "methodType" << -0.7 << 0;
    QTest::newRow("NaN stores unit 0") << "unit" << notANumber << 0;
    QTest::newRow("NaN stores method 0") << "methodType" << notANumber << 0;
    QTest::newRow("+infinity saturates to the largest int") << "unit" << infinity << INT_MAX;
    QTest::newRow("-infinity saturates to the smallest int") << "unit" << -infinity << INT_MIN;
    QTest::newRow("1e300 saturates to the largest int") << "methodType" << 1e300 << INT_MAX;
    QTest::newRow("-1e300 saturates to the smallest int") << "methodType" << -1e300 << INT_MIN;
    // The next rows probe both sides of each limit. 2147483647.9 is above INT_MAX but still
    // truncates to 2147483647, while 2147483648.0 has to be clamped; the negative side mirrors
    // this around -2147483648.
    QTest::newRow("2^31 is one past the largest int") << "unit" << 2147483648.0 << INT_MAX;
    QTest::newRow("a fraction below 2^31 truncates to the largest int")
        << "unit" << 2147483647.9 << INT_MAX;
    QTest::newRow("a fraction beyond -2^31 truncates to the smallest int")
        << "unit" << -2147483648.9 << INT_MIN;
    QTest::newRow("-2^31 - 1 saturates to the smallest int") << "unit" << -2147483649.0 << INT_MIN;
}

void TestTunnelModel::integerSlotsTruncateTowardZero()
{
    QFETCH(QString, name);
    QFETCH(double, value);
    QFETCH(int, expected);
    TunnelModel model;
    const TunnelModel before = model;
    model.setParameterValue(name, value);
    const int stored = name == "unit" ? model.unit : model.methodType;
    QCOMPARE(stored, expected);
    // Reading back gives the truncated number, not the one passed in: 1.9 comes back as 1.0.
    QCOMPARE(model.parameterValue(name), double(expected));
    // The other selector is a separate slot.
    QCOMPARE(name == "unit" ? model.methodType : model.unit, 0);
    QVERIFY(sameValue(model.D, before.D));
}

// The values include a negative number, NaN, an infinity and a huge number, since the setter takes
// them as they are and leaves range checks to others. Fourteen slots with five values each make 70
// rows.
void TestTunnelModel::doubleSlotsStoreTheValueUnchanged_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("value");
    const QList<double> values = {-2.5, 0.0, notANumber, -infinity, 1e300};
    for (int i = 2; i < storedNames.size(); ++i)
        for (double value : values)
            QTest::addRow("%s stores %g as given", qPrintable(storedNames.at(i)), value)
                << storedNames.at(i) << value;
}

void TestTunnelModel::doubleSlotsStoreTheValueUnchanged()
{
    QFETCH(QString, name);
    QFETCH(double, value);
    TunnelModel model;
    const TunnelModel before = model;
    model.setParameterValue(name, value);
    QVERIFY(sameValue(model.parameterValue(name), value));
    // Reading through the member itself catches a slot tied to the wrong field. If the getter and
    // the setter shared the same mix-up, the line before would still pass.
    QVERIFY(sameValue(modelField(model, name), value));
    // Only that slot moved, and nothing was recomputed.
    for (const QString &other : storedNames)
        if (other != name)
            QVERIFY2(sameValue(model.parameterValue(other), before.parameterValue(other)),
                     qPrintable(other));
    // K_2 comes from the ovaling analysis and f_st from the longitudinal one. Storing a parameter
    // leaves both as they were, so a caller has to run the analyses before it uses the results.
    QVERIFY(sameValue(model.K_2, before.K_2));
    QVERIFY(sameValue(model.f_st, before.f_st));
}

void TestTunnelModel::namesOutsideTheIndexAreIgnored_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("storing under a lower-case d changes nothing") << "d";
    QTest::newRow("storing under the empty name changes nothing") << "";
    QTest::newRow("storing under a file text name changes nothing") << "title";
    QTest::newRow("storing under a result field name changes nothing") << "grav";
    QTest::newRow("storing under a parameter name in capitals changes nothing") << "UNIT";
}

void TestTunnelModel::namesOutsideTheIndexAreIgnored()
{
    QFETCH(QString, name);
    TunnelModel model;
    const QVector<double> before = storedValues(model);
    // No default equals 99, so a stray write to any input would show in the snapshot.
    model.setParameterValue(name, 99.0);
    QCOMPARE(storedValues(model), before);
    QCOMPARE(model.grav, 32.2);
    QCOMPARE(model.title, QStringLiteral("Simplified Tunnel Seismic Analysis"));
    // Neither storing under an unknown name nor reading it may add an entry, as an index operator
    // on a map could.
    QCOMPARE(model.parameterIndex.size(), 16);
    QCOMPARE(model.parameterValue(name), 0.0);
}

// The stored parameters use slots 0 to 15, so 16 is the first number with no field behind it.
void TestTunnelModel::indicesOutsideTheSlotsAreIgnored_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("a slot one past the last is ignored") << 16;
    QTest::newRow("a negative slot is ignored") << -1;
    QTest::newRow("a slot far beyond the last is ignored") << 100000;
}

void TestTunnelModel::indicesOutsideTheSlotsAreIgnored()
{
    QFETCH(int, index);
    TunnelModel model;
    // The index is a public member, so a name can be made to point to a slot that does not exist.
    // The getter must then return 0 and the setter must do nothing, instead of reaching some other
    // field.
    model.parameterIndex.insert(QStringLiteral("stray"), index);
    const QVector<double> before = storedValues(model);
    QCOMPARE(model.parameterValue(QStringLiteral("stray")), 0.0);
    model.setParameterValue(QStringLiteral("stray"), 7.0);
    QCOMPARE(storedValues(model), before);
}

void TestTunnelModel::setDefaultsRestoresOnlyTheStoredParameters()
{
    TunnelModel model;
    model.title = QStringLiteral("Cut and cover");
    model.company = QStringLiteral("Works");
    model.author = QStringLiteral("A. Engineer");
    model.description = QStringLiteral("Station box");
    model.currentPath = QStringLiteral("/projects");
    model.setParameterValue(QStringLiteral("unit"), 1);
    model.setParameterValue(QStringLiteral("methodType"), 2);
    // Gives each slot a value of its own, from 5 for D up to 18 for I_L_red. None of these is the
    // default of its slot, so a parameter that is not restored stands out.
    for (int i = 2; i < storedNames.size(); ++i)
        model.setParameterValue(storedNames.at(i), 3.0 + i);
    // Runs in SI before the snapshot, so that the labels, the gravity constant and the results
    // differ from those of a new model.
    model.computeOvaling();
    model.computeLongitudinal();
    const TunnelModel edited = model;

    model.setDefaults();

    QCOMPARE(storedValues(model), storedValues(TunnelModel()));
    QCOMPARE(model.parameterIndex.size(), 16);
    QCOMPARE(model.title, edited.title);
    QCOMPARE(model.company, edited.company);
    QCOMPARE(model.author, edited.author);
    QCOMPARE(model.description, edited.description);
    QCOMPARE(model.currentPath, edited.currentPath);
    // The unit selector is back to Imperial while the labels, gravity and results still belong to
    // the SI run. They stay out of step with the inputs until an analysis runs again.
    QCOMPARE(labelsOf(model), siLabels);
    QCOMPARE(model.grav, 9.81);
    // Names found in both lists are simply compared twice. The unusual inputs may produce NaN,
    // which sameValue accepts when both models hold it.
    for (const QString &field : ovalingResultFields() + longitudinalResultFields())
        QVERIFY2(sameValue(modelField(model, field), modelField(edited, field)), qPrintable(field));
}

void TestTunnelModel::conversionToTheCurrentUnitChangesNothing()
{
    // A new model is Imperial, so the first conversion already has nothing to do.
    TunnelModel model;
    const QVector<double> before = storedValues(model);
    model.convertUnits(Imperial);
    QCOMPARE(storedValues(model), before);

    model.convertUnits(SI);
    // Storing the unit is what turns the second SI conversion into a no-op; convertUnits compares
    // its target with this field and does not set it.
    model.unit = SI;
    const QVector<double> inSI = storedValues(model);
    model.convertUnits(SI);
    QCOMPARE(storedValues(model), inSI);
}

// The digits are those of the double products, rounding included: t is 0.45720000000000005 and not
// 0.4572. The unit row expects 0 because the conversion leaves the selector to the caller.
void TestTunnelModel::conversionToSI_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("expected");
    const struct
    {
        const char *name;
        double value;
    } rows[] = {{"D", 4.572},
                {"t", 0.45720000000000005},
                {"C_s", 494.9952},
                {"C_p", 914.4000000000001},
                {"v_pg", 0.59436},
                {"E_l", 30164563100.0006},
                {"E_s", 1580048543.3333647},
                {"E_steel", 199999995358.79416},
                {"w_s", 2401.665293744001},
                // A multiple of g: the SI gravity constant carries the unit change.
                {"a_pg", 1.2},
                {"nu_l", 0.2},
                {"nu_s", 0.25},
                {"eps_allow", 0.003},
                {"I_L_red", 1.0},
                {"unit", 0.0},
                {"methodType", 0.0}};
    for (const auto &row : rows)
        QTest::addRow("the defaults in SI hold %s %.17g", row.name, row.value)
            << QString::fromLatin1(row.name) << row.value;
}

void TestTunnelModel::conversionToSI()
{
    QFETCH(QString, name);
    QFETCH(double, expected);
    TunnelModel model;
    const TunnelModel before = model;
    // After this call the inputs are in SI while the results, gravity and labels are still
    // Imperial. Only a later analysis with the unit set brings them together again.
    model.convertUnits(SI);
    const double actual = model.parameterValue(name);
    QVERIFY2(sameValue(actual, expected), qPrintable(QString::number(actual, 'g', 17)));
    // Conversion touches inputs only.
    QVERIFY(sameValue(model.grav, before.grav));
    QVERIFY(sameValue(model.A_s, before.A_s));
    QVERIFY(sameValue(model.E_sd, before.E_sd));
    QCOMPARE(labelsOf(model), imperialLabels);
}

// While the stored unit is still Imperial, a target other than Imperial triggers a conversion each
// time it is passed. Targets that are neither Imperial nor SI get the factors from SI to Imperial,
// so a diameter of 15 becomes about 49.2126.
void TestTunnelModel::conversionWithoutStoringTheUnitConvertsAgain_data()
{
    QTest::addColumn<QList<int>>("targets");
    QTest::addColumn<double>("expectedD");
    QTest::addColumn<double>("expectedE_l");
    QTest::addColumn<double>("expectedA_pg");
    // The products are written in the order in which the conversions apply them. Folding the two
    // factors into one could change the last bit, and the check compares bits.
    QTest::newRow("two conversions to SI apply the SI factors twice")
        << QList<int>{SI, SI} << 15.0 * 0.3048 * 0.3048
        << 630000000.0 * 47.88025888888984 * 47.88025888888984 << 1.2;
    QTest::newRow("a conversion to 2 applies the Imperial factors")
        << QList<int>{2} << 15.0 * 3.280839895013123 << 630000000.0 * 0.020885434273039 << 1.2;
    QTest::newRow("a conversion to -1 applies the Imperial factors")
        << QList<int>{-1} << 15.0 * 3.280839895013123 << 630000000.0 * 0.020885434273039 << 1.2;
}

void TestTunnelModel::conversionWithoutStoringTheUnitConvertsAgain()
{
    QFETCH(QList<int>, targets);
    QFETCH(double, expectedD);
    QFETCH(double, expectedE_l);
    QFETCH(double, expectedA_pg);
    TunnelModel model;
    // The unit is left alone between the steps on purpose; setting it would turn the second SI
    // conversion into a no-op.
    for (int target : targets)
        model.convertUnits(target);
    QCOMPARE(model.unit, 0);
    QVERIFY(sameValue(model.D, expectedD));
    QVERIFY(sameValue(model.E_l, expectedE_l));
    QVERIFY(sameValue(model.a_pg, expectedA_pg));
}

void TestTunnelModel::conversionThereAndBackChangesOnlyLastBits()
{
    TunnelModel model;
    const TunnelModel before = model;
    model.convertUnits(SI);
    model.unit = SI;
    model.convertUnits(Imperial);
    // The loop below also reads the unit by name. Left at SI it would be 1 against an original of
    // 0, which no relative tolerance accepts.
    model.unit = Imperial;

    // The factors 0.3048 and 3.280839895013123 are not exact inverses in double arithmetic, so 15
    // becomes 4.572 and returns one representable step below 15. Repeated switching may therefore
    // change an input slightly, and callers should not expect the exact value back.
    QVERIFY(sameValue(model.D, 14.999999999999998));
    QVERIFY(sameValue(model.C_s, 1623.9999999999998));
    QVERIFY(sameValue(model.w_s, 4.660000000000001));
    QVERIFY(sameValue(model.a_pg, 1.2));
    for (const QString &name : storedNames) {
        const double back = model.parameterValue(name);
        const double original = before.parameterValue(name);
        // A tolerance of 5e-16 is little more than two machine epsilons, enough for the two
        // roundings but not for a factor wrong in its last digits.
        QVERIFY2(relativelyClose(back, original, 5e-16),
                 qPrintable(QStringLiteral("%1: %2 became %3")
                                .arg(name)
                                .arg(original, 0, 'g', 17)
                                .arg(back, 0, 'g', 17)));
    }
}

// Both analyses set the labels and gravity themselves, so either can run first or alone after a
// change of unit.
void TestTunnelModel::unitStepSetsLabelsAndGravity_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<bool>("longitudinal");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<double>("gravity");
    QTest::newRow("the ovaling run in SI sets SI labels and 9.81")
        << 1 << false << siLabels << 9.81;
    QTest::newRow("the longitudinal run in SI sets SI labels and 9.81")
        << 1 << true << siLabels << 9.81;
    QTest::newRow("the ovaling run in Imperial units sets Imperial labels and 32.2")
        << 0 << false << imperialLabels << 32.2;
    QTest::newRow("the longitudinal run in Imperial units sets Imperial labels and 32.2")
        << 0 << true << imperialLabels << 32.2;
}

void TestTunnelModel::unitStepSetsLabelsAndGravity()
{
    QFETCH(int, unit);
    QFETCH(bool, longitudinal);
    QFETCH(QStringList, labels);
    QFETCH(double, gravity);
    TunnelModel model;
    // Start from the other system so that every label has to change.
    model.unit = 1 - unit;
    model.computeOvaling();
    model.unit = unit;
    if (longitudinal)
        model.computeLongitudinal();
    else
        model.computeOvaling();
    QCOMPARE(labelsOf(model), labels);
    QVERIFY(sameValue(model.grav, gravity));
}

void TestTunnelModel::unknownUnitKeepsLabelsAndImperialGravity()
{
    const TunnelModel imperial;
    TunnelModel model;
    model.unit = SI;
    // Leaves SI labels and a gravity of 9.81 behind, so the checks below can tell a kept value
    // from a newly set one.
    model.computeOvaling();
    model.setParameterValue(QStringLiteral("unit"), 5.0);
    QCOMPARE(model.unit, 5);

    model.computeOvaling();
    // An unknown unit is handled in two ways: the labels stay as the last known unit left them,
    // but gravity is set to 32.2. The model can thus show SI labels beside results worked out with
    // Imperial gravity.
    QCOMPARE(labelsOf(model), siLabels);
    QVERIFY(sameValue(model.grav, 32.2));
    model.computeLongitudinal();
    QCOMPARE(labelsOf(model), siLabels);
    QVERIFY(sameValue(model.grav, 32.2));
    // The formulas themselves do not care about the unit.
    for (const QString &field : ovalingResultFields() + longitudinalResultFields())
        QVERIFY2(sameValue(modelField(model, field), modelField(imperial, field)),
                 qPrintable(field));
}

void TestTunnelModel::ovalingReferenceValues_data()
{
    QTest::addColumn<int>("scenario");
    QTest::addColumn<QString>("field");
    QTest::addColumn<double>("expected");
    QTest::addColumn<int>("digits");
    const int imp = ImperialDefaults;
    // Several rows can be checked by hand from the defaults. R_t is 15 / 2, I_l is 1.5^3 / 12 =
    // 0.28125, G_sd is 4.66 * 1624^2, gamma_ff is 1.95 / 1624, beta is (1 - 0.25) * 4 and E_sd is
    // 2 * G_sd * 1.25.
    addReference(imp, "R_t", 7.5);
    addReference(imp, "I_l", 0.28125);
    addReference(imp, "G_sd", 12290172.16, 10);
    addReference(imp, "gamma_ff", 0.00120074);
    addReference(imp, "beta", 3);
    addReference(imp, "E_sd", 30725430.4, 9);
    addReference(imp, "alpha_nsd", 0.213585);
    addReference(imp, "Fact", 2.47201);
    addReference(imp, "delta_slns_max", 0.0222618);
    addReference(imp, "P_pns_max", -29218.6);
    addReference(imp, "V_pns_max", -29218.6);
    addReference(imp, "M_pns_max", -109570);
    addReference(imp, "alpha_fsd", 0.186887);
    addReference(imp, "beta_pfs", 2.52762);
    addReference(imp, "delta_slfs_max", 0.0227626);
    // P_pfs_max, P_wfsmax and T_pfsmax agree in size, but only the first is negative. Rows for all
    // three catch a lost sign or a swapped field.
    addReference(imp, "P_pfs_max", -14937.9);
    addReference(imp, "M_pfs_max", -112035);
    addReference(imp, "V_pfs_max", -29875.9);
    addReference(imp, "C_w", 0.374558);
    addReference(imp, "F_w", 9.36394);
    addReference(imp, "K_1", 0.404897);
    addReference(imp, "K_2", 1.15122);
    addReference(imp, "delta_s1wfs", 0.0227626);
    addReference(imp, "delta_s1w", 0.0227626);
    addReference(imp, "P_wfsmax", 14937.9);
    addReference(imp, "P_wnsmax", 127416);
    addReference(imp, "M_wfsmax", 112035);
    addReference(imp, "M_wnsmax", 112035);
    addReference(imp, "a_2p", 0.865034);
    addReference(imp, "a_3p", 0.797552);
    addReference(imp, "b_2p", 0.404897);
    addReference(imp, "T_pfsmax", 14937.9);
    addReference(imp, "M_pfsmax", 112035);
    addReference(imp, "delta_pfsmax", 0.0227626);
    addReference(imp, "grav", 32.2, 17);

    const int si = SIDefaults;
    addReference(si, "E_sd", 1.47114e9);
    // The digit count leaves out leading zeros: 0.0067854 is written with five digits, so the
    // default of six would ask for more than the reference states.
    addReference(si, "delta_slns_max", 0.0067854, 5);
    addReference(si, "P_pns_max", -426414);
    addReference(si, "M_pns_max", -487391);
    addReference(si, "P_wnsmax", 1.8595e6, 5);
    addReference(si, "M_wfsmax", 498355);
    addReference(si, "grav", 9.81, 17);
}

void TestTunnelModel::ovalingReferenceValues()
{
    checkReferenceRow();
}

void TestTunnelModel::ovalingRatiosAgreeAcrossUnitSystems_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<double>("tolerance");
    // Both velocities are scaled by the same factor, and for these inputs the quotient comes out
    // identical, so no tolerance is needed.
    QTest::newRow("the free-field shear strain is the same in both systems") << "gamma_ff" << 0.0;
    const char *const ratios[] = {"beta", "alpha_nsd", "Fact", "alpha_fsd", "beta_pfs", "C_w",
                                  "F_w",  "K_1",       "K_2",  "a_2p",      "a_3p",     "b_2p"};
    // Some of these ratios combine E_l with w_s and C_s, whose conversion factors are rounded
    // separately and so do not cancel exactly. The tolerance of 5e-8 is half a unit in the eighth
    // digit of a number such as 1.0.
    for (const char *field : ratios)
        QTest::addRow("%s agrees to eight digits in both systems", field)
            << QString::fromLatin1(field) << 5e-8;
}

void TestTunnelModel::ovalingRatiosAgreeAcrossUnitSystems()
{
    QFETCH(QString, field);
    QFETCH(double, tolerance);
    const double imperial = modelField(modelFor(ImperialDefaults), field);
    const double si = modelField(modelFor(SIDefaults), field);
    QVERIFY2(relativelyClose(si, imperial, tolerance),
             qPrintable(describeMismatch(si, imperial, 8)));
}

void TestTunnelModel::longitudinalReferenceValues_data()
{
    QTest::addColumn<int>("scenario");
    QTest::addColumn<QString>("field");
    QTest::addColumn<double>("expected");
    QTest::addColumn<int>("digits");
    const int imp = ImperialDefaults;
    // With an outer radius of 7.5 and an inner one of 6, I_L is pi / 4 * (7.5^4 - 6^4) and A_c is
    // pi * (7.5^2 - 6^2). A_s is 1.2 * 32.2.
    addReference(imp, "I_L", 1467.17);
    addReference(imp, "A_c", 63.6173);
    addReference(imp, "A_s", 38.64);
    // One entry for each table row; both arrays must hold at least strainRowCount values, because
    // the loop below reads that many.
    const double lt[] = {0.00065,     0.000662999, 0.000691637, 0.000712733, 0.000703611,
                         0.000649386, 0.000544737, 0.000393329, 0.000206272, 7.35e-20};
    const double lbt[] = {0.000759882, 0.000768089, 0.000783331, 0.000785118, 0.000754478,
                          0.000680297, 0.000560141, 0.000398973, 0.000207388, 7.35e-20};
    for (int i = 0; i < strainRowCount; ++i) {
        // Row 9 is all but zero, a rounding residue near 7e-20, and its reference is written with
        // three digits only.
        const int digits = i == 9 ? 3 : 6;
        addReference(imp, qPrintable(QStringLiteral("eps_lt[%1]").arg(i)), lt[i], digits);
        addReference(imp, qPrintable(QStringLiteral("eps_lbt[%1]").arg(i)), lbt[i], digits);
    }
    // Both maxima are taken from row 3, on which the SI carry-over test relies as well.
    addReference(imp, "max_eps_lt_phi", 0.000712733);
    addReference(imp, "max_eps_lbt_phi", 0.000785118);
    // Seventeen digits make this an exact comparison with the quotient.
    addReference(imp, "eps_lp[0]", 1.95 / 3000.0, 17);
    // A reference of zero has to be met exactly, so the digit count plays no part in this row and
    // the next.
    addReference(imp, "eps_ls[0]", 0.0);
    addReference(imp, "eps_bp[0]", 0.0);
    addReference(imp, "eps_bs[0]", 0.000109882);
    addReference(imp, "eps_bt[0]", 0.000109882);
    // The parts combine as a root of squares, not as a sum: the root of 0.0004875^2 +
    // 0.000519935^2 is 0.000712733, the eps_lt of row 3. The same holds for eps_bp, eps_bs and
    // eps_bt, while eps_lbt is the plain sum of eps_lt and eps_bt.
    addReference(imp, "eps_lp[3]", 0.0004875);
    addReference(imp, "eps_ls[3]", 0.000519935);
    addReference(imp, "eps_bp[3]", 1.2075e-5, 5);
    addReference(imp, "eps_bs[3]", 7.13704e-5);
    addReference(imp, "eps_lp[9]", 2.4e-36, 2);
    addReference(imp, "eps_ls[9]", 7.4e-20, 2);
    addReference(imp, "eps_bp[9]", 1.2e-37, 2);
    addReference(imp, "eps_bs[9]", 2.5e-53, 2);
    addReference(imp, "G_s", 12290172.16, 10);
    addReference(imp, "G_ss", 12290172.16, 10);
    addReference(imp, "C_cc", 5.53058e8);
    addReference(imp, "L_s", 59.0491);
    addReference(imp, "K_a", 5.88488e7);
    addReference(imp, "K_t", 5.88488e7);
    addReference(imp, "A_b", 0.00129399);
    addReference(imp, "A_a", 0.00555652);
    addReference(imp, "eps_amax", 6.08843e-5);
    addReference(imp, "Q_max", 2.44017e6);
    addReference(imp, "f_g", 165298);
    addReference(imp, "eps_bmax", 3.64632e-5);
    // The sum of the two strains, 6.08843e-5 + 3.64632e-5.
    addReference(imp, "eps_comb", 9.73475e-5);
    addReference(imp, "f_ac", 38357.1);
    addReference(imp, "f_as", 254319);
    addReference(imp, "M_max", 4.49382e6);
    addReference(imp, "f_b", 22971.8);
    // The sum of f_ac and f_b, 38357.1 + 22971.8. The next row is eps_comb times the default steel
    // modulus, 9.73475e-5 * 4177086757.6742, or about 406629.
    addReference(imp, "f_cc", 61328.9);
    addReference(imp, "f_st", 406629);
    addReference(imp, "I_l", 0.28125);
    addReference(imp, "gamma_ff", 0.00120074);
    addReference(imp, "beta", 3);

    // In SI, a_pg keeps its 1.2 g and the SI gravity constant does the unit change.
    const int si = SIDefaults;
    addReference(si, "A_s", 1.2 * 9.81, 17);
    // The axial strain has the same value as in the Imperial run. The bending and interaction
    // strains below depend on the gravity constant and differ slightly, so they have references of
    // their own.
    addReference(si, "eps_lt[3]", 0.000712733);
    addReference(si, "max_eps_lt_phi", 0.000712733);
    addReference(si, "eps_bs[0]", 0.000109831);
    addReference(si, "max_eps_lbt_phi", 0.000785084);
    addReference(si, "L_s", 18.0195);
    addReference(si, "A_b", 0.000395163);
    addReference(si, "eps_amax", 6.09417e-5);
    addReference(si, "eps_bmax", 3.65331e-5);
    addReference(si, "eps_comb", 9.74749e-5);
}

void TestTunnelModel::longitudinalReferenceValues()
{
    checkReferenceRow();
}

void TestTunnelModel::formulasFollowTheWrittenEvaluationOrder_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<double>("expected");
    // Worked out by evaluating each formula left to right in double arithmetic, squares and
    // fourth powers as products. The inputs are uneven on purpose: with the round defaults most
    // products are exact, so a regrouped formula would still give the same bits; these also keep
    // apart the pairs that agree only algebraically (b_2p and K_1, G_s and G_ss, T_pfsmax and
    // P_wfsmax). Only values free of cos, sin and pow are pinned, so the rows hold on any libm.
    const struct
    {
        const char *field;
        // These values belong to the inputs set in the test function below; changing an input
        // there means working them out again. Quick checks are R_t = 8.93 / 2, I_l = 2.1^3 / 12
        // and beta = (1 - 0.38) * 4.
        double value;
    } rows[] = {{"R_t", 4.465},
                {"I_l", 0.77175},
                {"G_sd", 18361049.7392},
                {"gamma_ff", 0.0007431615704884273},
                {"beta", 2.48},
                {"E_sd", 50676497.28019199},
                {"alpha_nsd", 1.2797469243869226},
                {"Fact", 1.0878400463976632},
                {"delta_slns_max", 0.0036096886958386708},
                {"P_pns_max", -57309.898011398756},
                {"M_pns_max", -127944.34731044772},
                {"V_pns_max", -57309.898011398756},
                {"alpha_fsd", 1.1759836602474423},
                {"beta_pfs", 1.1397144405569601},
                {"delta_slfs_max", 0.003781819161912581},
                {"P_pfs_max", -30021.379782226268},
                {"M_pfs_max", -134045.46072764028},
                {"V_pfs_max", -60042.759564452535},
                {"C_w", 0.53295684762248},
                {"F_w", 1.1564786535502014},
                {"K_1", 1.4782561317386471},
                {"K_2", 1.2898017544465494},
                {"delta_s1wfs", 0.0037818191619125798},
                {"P_wfsmax", 30021.379782226264},
                {"M_wfsmax", 134045.46072764028},
                {"delta_s1w", 0.0037818191619125798},
                {"P_wnsmax", 78582.37990559713},
                {"M_wnsmax", 134045.46072764028},
                {"a_2p", 0.5072479560871177},
                {"a_3p", 0.26087193413067644},
                {"b_2p", 1.4782561317386476},
                {"T_pfsmax", 30021.37978222628},
                {"M_pfsmax", 134045.4607276403},
                {"delta_pfsmax", 0.0037818191619125815},
                {"I_L", 201.31186782948598},
                {"A_c", 45.059863430438405},
                {"A_s", 37.674},
                {"G_s", 18361049.7392},
                {"G_ss", 18361049.739199996},
                {"C_cc", 549501556.6813767},
                {"eps_lp[0]", 0.0005564681036505649},
                {"eps_bs[0]", 3.371425041556319e-05},
                {"eps_lt[0]", 0.0005564681036505649},
                {"eps_bt[0]", 3.371425041556319e-05},
                {"eps_lbt[0]", 0.0005901823540661281}};
    // The row name shows 17 digits because the match is exact, and pairs such as K_1 and b_2p
    // differ only in the last of them. A build that lets the compiler reorder or fuse
    // floating-point operations may change these bits.
    for (const auto &row : rows)
        QTest::addRow("with uneven inputs %s is exactly %.17g", row.field, row.value)
            << QString::fromLatin1(row.field) << row.value;
}

void TestTunnelModel::formulasFollowTheWrittenEvaluationOrder()
{
    QFETCH(QString, field);
    QFETCH(double, expected);
    TunnelModel model;
    model.D = 8.93;
    model.t = 2.1;
    model.E_l = 586000000.0;
    model.nu_l = 0.2;
    model.nu_s = 0.38;
    model.w_s = 3.68;
    model.C_s = 2233.7;
    model.C_p = 2983.1;
    model.v_pg = 1.66;
    model.a_pg = 1.17;
    model.I_L_red = 0.7;
    // Both analyses have to run after the last input is set, because assigning to the fields does
    // not update any result.
    model.computeOvaling();
    model.computeLongitudinal();
    const double actual = modelField(model, field);
    QVERIFY2(sameValue(actual, expected), qPrintable(describeMismatch(actual, expected, 17)));
}

void TestTunnelModel::freeFieldStrainsCarryOverToSI_data()
{
    QTest::addColumn<QString>("field");
    for (const QString &field : freeFieldFields())
        QTest::addRow("%s of the SI run follows from its Imperial value", qPrintable(field))
            << field;
}

void TestTunnelModel::freeFieldStrainsCarryOverToSI()
{
    QFETCH(QString, field);
    const TunnelModel imperial = modelFor(ImperialDefaults);
    const TunnelModel si = modelFor(SIDefaults);
    QVERIFY(sameValue(si.A_s, 1.2 * 9.81));

    // Axial strains are ratios of velocities and carry over unchanged; bending strains pick
    // up the small mismatch between the two gravity constants.
    double expected = modelField(imperial, field);
    // The digit after the bracket gives the row, so "eps_lbt[7]" yields 7. The two maxima have no
    // bracket and use row 3, where the Imperial tables peak.
    const int row = field.contains('[') ? field.mid(field.indexOf('[') + 1, 1).toInt() : 3;
    // The prefix matches eps_bp, eps_bs and eps_bt but not eps_lbt, which is a sum and needs only
    // its bending part scaled. The multiple is about 0.99954, so eps_bs[0] goes from 0.000109882
    // to 0.000109831.
    if (field.startsWith("eps_b"))
        expected *= gravityMismatch;
    else if (field.startsWith("eps_lbt") || field == "max_eps_lbt_phi")
        expected = imperial.eps_lt[row] + imperial.eps_bt[row] * gravityMismatch;
    const double actual = modelField(si, field);
    // Some strains are exactly zero, such as eps_ls[0], and scaling keeps them so; the SI run has
    // to give an exact zero there too.
    if (expected == 0.0)
        QCOMPARE(actual, 0.0);
    else
        QVERIFY2(relativelyClose(actual, expected, 1e-12),
                 qPrintable(describeMismatch(actual, expected, 12)));
}

void TestTunnelModel::degenerateInputsGiveInfinitiesAndNaN_data()
{
    QTest::addColumn<int>("scenario");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("outcome");

    // The map lists the exceptions and every other ovaling field must stay finite. The divisor of
    // C_w contains 1 - 2 * nu_s, which is 0 here, so C_w is infinite; K_2 then has no defined
    // value, and the NaN passes on to P_wnsmax.
    QMap<QString, int> incompressible = {
        {"C_w", PlusInfinity}, {"K_2", NotANumber}, {"P_wnsmax", NotANumber}};
    for (const QString &field : ovalingResultFields())
        addOutcome(IncompressibleSoil, field, incompressible.value(field, Finite));

    // The term 1 - nu_l^2 is 0. As a divisor it makes both alpha values infinite, which brings
    // Fact, beta_pfs and the deflections to 0; the forces then meet a zero deflection with a zero
    // divisor and become NaN.
    QMap<QString, int> rigid = {{"alpha_nsd", PlusInfinity},
                                {"alpha_fsd", PlusInfinity},
                                {"Fact", Zero},
                                {"beta_pfs", Zero},
                                {"delta_slns_max", Zero},
                                {"delta_slfs_max", Zero},
                                {"P_pns_max", NotANumber},
                                {"M_pns_max", NotANumber},
                                {"V_pns_max", NotANumber},
                                {"P_pfs_max", NotANumber},
                                {"M_pfs_max", NotANumber},
                                {"V_pfs_max", NotANumber},
                                {"C_w", Zero},
                                {"F_w", Zero}};
    for (const QString &field : ovalingResultFields())
        addOutcome(RigidLiningRatio, field, rigid.value(field, Finite));

    const QStringList interaction = interactionFields();
    for (const QString &field : freeFieldFields())
        addOutcome(LiningThickerThanTunnel, field, Finite);
    // The inner radius becomes 7.5 - 20 = -12.5, whose square and fourth power exceed those of
    // 7.5, so the ring's area and inertia turn negative.
    addOutcome(LiningThickerThanTunnel, "I_L", Negative);
    addOutcome(LiningThickerThanTunnel, "A_c", Negative);
    // G_ss, G_s and C_cc do not use the lining and stay finite; the other interaction results
    // depend on the negative section values and end as NaN.
    for (const QString &field : interaction)
        addOutcome(LiningThickerThanTunnel, field,
                   field == "G_ss" || field == "G_s" || field == "C_cc" ? Finite : NotANumber);

    // The divisor of C_cc contains 3 - 4 * nu_s, which is 0 here. The infinity runs through the
    // spring values, and later results that combine it with the zeros become NaN. Unlike in the
    // ovaling loops, a field missing from this map is expected to be NaN.
    QMap<QString, int> threeQuarters = {
        {"G_ss", Finite},      {"G_s", Finite}, {"C_cc", PlusInfinity}, {"K_a", PlusInfinity},
        {"K_t", PlusInfinity}, {"L_s", Zero},   {"A_a", Zero},          {"A_b", Zero}};
    for (const QString &field : interaction)
        addOutcome(SoilRatioThreeQuarters, field, threeQuarters.value(field, NotANumber));
}

void TestTunnelModel::degenerateInputsGiveInfinitiesAndNaN()
{
    QFETCH(int, scenario);
    QFETCH(QString, field);
    QFETCH(int, outcome);
    const double value = modelField(modelFor(scenario), field);
    const QString shown = QString::number(value, 'g', 17);
    // The zero case accepts either sign of zero. A negative infinity fits none of the cases, so it
    // fails wherever it turns up.
    switch (outcome) {
    case PlusInfinity:
        QVERIFY2(std::isinf(value) && value > 0, qPrintable(shown));
        break;
    case NotANumber:
        QVERIFY2(std::isnan(value), qPrintable(shown));
        break;
    case Zero:
        QVERIFY2(value == 0.0, qPrintable(shown));
        break;
    case Negative:
        QVERIFY2(std::isfinite(value) && value < 0, qPrintable(shown));
        break;
    case Finite:
        QVERIFY2(std::isfinite(value), qPrintable(shown));
        break;
    }
}

void TestTunnelModel::freeFieldTablesIgnoreThicknessAndSoilRatio_data()
{
    QTest::addColumn<int>("scenario");
    // The cast is needed because the column was declared as int, and Qt Test requires the streamed
    // type to match the column type.
    QTest::addRow("%s the free-field tables are those of the defaults",
                  scenarioText(LiningThickerThanTunnel))
        << int(LiningThickerThanTunnel);
    QTest::addRow("%s the free-field tables are those of the defaults",
                  scenarioText(SoilRatioThreeQuarters))
        << int(SoilRatioThreeQuarters);
}

// The scenarios change only t or nu_s, so equal bits show that neither input enters these tables
// or their maxima, even when the interaction results of the same run are NaN.
void TestTunnelModel::freeFieldTablesIgnoreThicknessAndSoilRatio()
{
    QFETCH(int, scenario);
    const TunnelModel reference = modelFor(ImperialDefaults);
    const TunnelModel model = modelFor(scenario);
    for (const QString &field : freeFieldFields())
        QVERIFY2(sameValue(modelField(model, field), modelField(reference, field)),
                 qPrintable(field));
}

void TestTunnelModel::nanRowsNeverBecomeTheMaximum()
{
    TunnelModel model;
    // Both inputs are poisoned because the axial strains follow the velocity and the bending
    // strains the acceleration.
    model.v_pg = notANumber;
    model.a_pg = notANumber;
    model.computeLongitudinal();
    QVERIFY(std::isnan(model.eps_lt[0]));
    QVERIFY(std::isnan(model.eps_lbt[9]));
    // A comparison with NaN is false, so no row replaces the starting value, the lowest finite
    // double. A maximum like this is still a finite number, so the missing data shows only in the
    // table rows.
    QCOMPARE(model.max_eps_lt_phi, -1.7976931348623157e308);
    QCOMPARE(model.max_eps_lbt_phi, -1.7976931348623157e308);
}

void TestTunnelModel::everyResultIsCheckedForANumber_data()
{
    QTest::addColumn<int>("analysis");
    QTest::addColumn<QString>("field");
    QTest::addColumn<double>("poison");
    const double poisons[] = {notANumber, std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity()};
    // The counter runs on through both lists, so neighbouring fields get different poisons and a
    // field in both lists may get two kinds. R_t, for example, gets NaN in the ovaling rows and,
    // as the 35th row, +infinity in the longitudinal ones.
    int next = 0;
    for (const auto &[analysis, fields] :
         {std::make_pair(Analysis::Ovaling, ovalingResultFields()),
          std::make_pair(Analysis::Longitudinal, longitudinalResultFields())}) {
        for (const QString &field : fields) {
            // The gravity constant belongs to the unit system, not to the inputs.
            if (field == "grav")
                continue;
            QTest::addRow("%s %s", analysis == Analysis::Ovaling ? "ovaling" : "longitudinal",
                          qPrintable(field))
                << int(analysis) << field << poisons[next++ % 3];
        }
    }
}

void TestTunnelModel::everyResultIsCheckedForANumber()
{
    QFETCH(int, analysis);
    QFETCH(QString, field);
    QFETCH(double, poison);
    TunnelModel model;
    // An unpoisoned model has to report no name for either analysis; otherwise the final check
    // could pass for a reason other than the poison.
    QCOMPARE(model.nonFiniteResult(Analysis::Ovaling), QString());
    QCOMPARE(model.nonFiniteResult(Analysis::Longitudinal), QString());
    // Written after the analyses and not followed by another run, so this is the only bad value
    // and the reported name has just one possible source.
    setModelField(&model, field, poison);
    // A table row is named by its table.
    QCOMPARE(model.nonFiniteResult(Analysis(analysis)), field.section('[', 0, 0));
}

void TestTunnelModel::inputsOutsideAnAnalysisChangeNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("longitudinal");
    // E_s is in both lists: the modulus that the analyses use is E_sd, which is derived from w_s,
    // C_s and nu_s.
    const char *const ovalingIgnores[] = {"E_s", "C_p", "a_pg", "E_steel", "eps_allow", "I_L_red"};
    for (const char *name : ovalingIgnores)
        QTest::addRow("the ovaling analysis does not depend on %s", name)
            << QString::fromLatin1(name) << false;
    const char *const longitudinalIgnores[] = {"nu_l", "E_s", "eps_allow", "methodType"};
    for (const char *name : longitudinalIgnores)
        QTest::addRow("the longitudinal analysis does not depend on %s", name)
            << QString::fromLatin1(name) << true;
    QTest::newRow("the ovaling analysis does not depend on methodType") << "methodType" << false;
}

void TestTunnelModel::inputsOutsideAnAnalysisChangeNothing()
{
    QFETCH(QString, name);
    QFETCH(bool, longitudinal);
    // A new model has already run both analyses on the defaults, so it serves as the unchanged
    // reference.
    const TunnelModel reference;
    TunnelModel model;
    model.setParameterValue(name, model.parameterValue(name) * 3.0 + 0.7);
    if (longitudinal)
        model.computeLongitudinal();
    else
        model.computeOvaling();
    for (const QString &field : longitudinal ? longitudinalResultFields() : ovalingResultFields())
        QVERIFY2(sameValue(modelField(model, field), modelField(reference, field)),
                 qPrintable(field));
}

void TestTunnelModel::ovalingLeavesLongitudinalResultsAlone()
{
    const TunnelModel reference;
    TunnelModel model;
    model.D = 20.0;
    model.C_s = 900.0;
    model.a_pg = 0.4;
    // The numbers are not converted; switching the selector is enough to change the gravity
    // constant that this run stores.
    model.unit = SI;
    model.computeOvaling();
    // Shows that the run took effect. Without it, the loop below would also pass if computeOvaling
    // did nothing.
    QVERIFY(!sameValue(model.R_t, reference.R_t));
    // The values that both analyses write. After an ovaling run alone they follow the new inputs
    // while the rest of the longitudinal results still belong to the old ones: A_s stays at 1.2 *
    // 32.2 although grav is now 9.81.
    const QStringList shared = {"grav", "R_t", "E_sd", "I_l", "gamma_ff", "beta"};
    for (const QString &field : longitudinalResultFields())
        if (!shared.contains(field))
            QVERIFY2(sameValue(modelField(model, field), modelField(reference, field)),
                     qPrintable(field));
}

void TestTunnelModel::longitudinalRefreshesOnlyTheSharedOvalingValues()
{
    const TunnelModel reference;
    TunnelModel model;
    model.setParameterValue(QStringLiteral("methodType"), OnlyLongitudinal);
    model.t = 2.0;
    model.v_pg = 3.0;
    model.C_s = 1000.0;
    model.nu_s = 0.3;
    model.D = 18.0;
    // The longitudinal analysis works out the shared values itself, so it does not need an ovaling
    // run before it.
    model.computeLongitudinal();

    // The expected values are spelled out from the inputs above: I_l is 8 / 12, gamma_ff 0.003,
    // beta 2.8, R_t 9 and E_sd 12116000. The density of 4.66 is the untouched default.
    QCOMPARE(model.I_l, 2.0 * 2.0 * 2.0 / 12);
    QCOMPARE(model.gamma_ff, 3.0 / 1000.0);
    QCOMPARE(model.beta, (1 - 0.3) * 4);
    QCOMPARE(model.R_t, 9.0);
    QCOMPARE(model.E_sd, 2 * (1000.0 * 1000.0) * (0.3 + 1) * 4.66);
    // G_sd is not among these names, so it has to keep its old value although E_sd is refreshed.
    // After a longitudinal run alone the two can come from different inputs, and code that reads
    // ovaling results needs an ovaling run first.
    const QStringList shared = {"R_t", "E_sd", "I_l", "gamma_ff", "beta", "grav"};
    for (const QString &field : ovalingResultFields())
        if (!shared.contains(field))
            QVERIFY2(sameValue(modelField(model, field), modelField(reference, field)),
                     qPrintable(field));
}

// Starts a core application without a window system, so the tests also run where there is no
// display. The include that follows brings in the meta-object code for the class, which is needed
// because it is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TestTunnelModel)

#include "tst_tunnelmodel.moc"
