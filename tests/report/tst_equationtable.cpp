/*
 * Checks the equation table that ReportDocument::buildEquations() fills from a TunnelModel: a hash
 * from a row key to one line of formula text. A typical test builds a model and a document on it,
 * changes model fields, calls buildEquations() and compares the resulting lines. The expectedRows
 * table drives several of the tests, as it ties each key to the model field behind it and to the
 * exact text. The table is a snapshot, so a change to the model shows only after another
 * buildEquations() call. The tests share no model or document; the one shared result is the table
 * that initTestCase() stores for the row test.
 */
#include <clocale>
#include <iterator>
#include <limits>

#include <QLocale>
#include <QtTest>

#include "ReportDocument.h"
#include "TunnelModel.h"

namespace {

// Fed to rows to pin the text of values that have no digits; a NaN never equals itself, so the
// tests compare the written line and not the number.
const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();

// Links a table key to the model field it must show. Key, field and printed symbol may differ:
// G_sd is printed with the subscript m, I_red reads I_L_red, and A_s_1 reads grav.
struct ExpectedRow
{
    const char *key;
    // A pointer to member, so one loop can write any field of any model through model->*row.field.
    double TunnelModel::*field;
    // Two-decimal rows use values such as 2.2345, shown as 2.23. The exceptions are eps_allow,
    // where 0.0031234 must come out as 0.003, and A_s_1, whose 32.2 is expected unrounded.
    double value;
    // The full expected text in a raw string, so the backslashes stand as they appear in the
    // table.
    const char *line;
};

// Every field gets a value of its own, so a row that reads the wrong field shows the wrong number;
// each value has more decimals than its row keeps, so a row with the wrong count shows them.
const ExpectedRow expectedRows[] = {
    {"D", &TunnelModel::D, 1.2345, R"(D = 1.23)"},
    {"t", &TunnelModel::t, 2.2345, R"(t = 2.23)"},
    {"E_l", &TunnelModel::E_l, 3.2345, R"(E_{\normalsize l} = 3.23)"},
    {"E_steel", &TunnelModel::E_steel, 4.2345, R"(E_{\normalsize steel} = 4.23)"},
    {"nu_l", &TunnelModel::nu_l, 5.2345, R"(\nu_{\normalsize l} = 5.23)"},
    {"I_l", &TunnelModel::I_l, 6.2345, R"(I_{\normalsize l} = 6.23)"},
    {"E_s", &TunnelModel::E_s, 7.2345, R"(E_{\normalsize s} = 7.23)"},
    {"nu_s", &TunnelModel::nu_s, 8.2345, R"(\nu_{\normalsize s} = 8.23)"},
    {"w_s", &TunnelModel::w_s, 9.2345, R"(w_{\normalsize s} = 9.23)"},
    {"C_s", &TunnelModel::C_s, 10.2345, R"(C_{\normalsize s} = 10.23)"},
    {"C_p", &TunnelModel::C_p, 11.2345, R"(C_{\normalsize p} = 11.23)"},
    {"v_pg", &TunnelModel::v_pg, 12.2345, R"(V_{\normalsize pg} = 12.23)"},
    {"a_pg", &TunnelModel::a_pg, 13.2345, R"(A_{\normalsize pg} = 13.23)"},
    {"gamma_ff", &TunnelModel::gamma_ff, 14.2345, R"(\gamma_{\normalsize ff} = 14.23)"},
    {"beta", &TunnelModel::beta, 15.2345, R"(\beta = 15.23)"},
    {"E_sd", &TunnelModel::E_sd, 16.2345, R"(E_{\normalsize sd} = 16.23)"},
    {"G_sd", &TunnelModel::G_sd, 17.2345, R"(G_{\normalsize m} = 17.23)"},
    {"alpha_nsd", &TunnelModel::alpha_nsd, 18.2345, R"(\alpha_{\normalsize nsd} = 18.23)"},
    {"Fact", &TunnelModel::Fact, 19.2345, R"(Fact = 19.23)"},
    {"delta_slns_max", &TunnelModel::delta_slns_max, 20.2345,
     R"(\delta_{\normalsize slnsmax} = 20.23)"},
    {"P_pns_max", &TunnelModel::P_pns_max, 21.2345, R"(P_{\normalsize pnsmax} = 21.23)"},
    {"M_pns_max", &TunnelModel::M_pns_max, 22.2345, R"(M_{\normalsize pnsmax} = 22.23)"},
    {"V_pns_max", &TunnelModel::V_pns_max, 23.2345, R"(V_{\normalsize pnsmax} = 23.23)"},
    {"alpha_fsd", &TunnelModel::alpha_fsd, 24.2345, R"(\alpha_{\normalsize fsd} = 24.23)"},
    {"beta_pfs", &TunnelModel::beta_pfs, 25.2345, R"(\beta_{\normalsize pfs} = 25.23)"},
    {"delta_slfs_max", &TunnelModel::delta_slfs_max, 26.2345,
     R"(\delta_{\normalsize slfsmax} = 26.23)"},
    {"P_pfs_max", &TunnelModel::P_pfs_max, 27.2345, R"(P_{\normalsize pfsmax} = 27.23)"},
    {"M_pfs_max", &TunnelModel::M_pfs_max, 28.2345, R"(M_{\normalsize pfsmax} = 28.23)"},
    {"V_pfs_max", &TunnelModel::V_pfs_max, 29.2345, R"(V_{\normalsize pfsmax} = 29.23)"},
    {"C_w", &TunnelModel::C_w, 30.2345, R"(C_{\normalsize w} = 30.23)"},
    {"F_w", &TunnelModel::F_w, 31.2345, R"(F_{\normalsize w} = 31.23)"},
    {"K_1", &TunnelModel::K_1, 32.2345, R"(K_{\normalsize l} = 32.23)"},
    {"K_2", &TunnelModel::K_2, 33.2345, R"(K_{\normalsize 2} = 33.23)"},
    {"delta_s1wfs", &TunnelModel::delta_s1wfs, 34.2345, R"(\delta_{\normalsize slwfs} = 34.23)"},
    {"P_wfsmax", &TunnelModel::P_wfsmax, 35.2345, R"(P_{\normalsize wfsmax} = 35.23)"},
    {"M_wfsmax", &TunnelModel::M_wfsmax, 36.2345, R"(M_{\normalsize wfsmax} = 36.23)"},
    {"delta_s1w", &TunnelModel::delta_s1w, 37.2345, R"(\delta_{\normalsize slw} = 37.23)"},
    {"P_wnsmax", &TunnelModel::P_wnsmax, 38.2345, R"(P_{\normalsize wnsmax} = 38.23)"},
    {"M_wnsmax", &TunnelModel::M_wnsmax, 39.2345, R"(M_{\normalsize wnsmax} = 39.23)"},
    {"T_pfsmax", &TunnelModel::T_pfsmax, 40.2345, R"(T_{\normalsize pfsmax} = 40.23)"},
    {"M_pfsmax", &TunnelModel::M_pfsmax, 41.2345, R"(M_{\normalsize pfsmax} = 41.23)"},
    {"delta_pfsmax", &TunnelModel::delta_pfsmax, 42.2345, R"(\delta_{\normalsize pfsmax} = 42.23)"},
    {"I_L", &TunnelModel::I_L, 43.2345, R"(I_{\normalsize L} = 43.23)"},
    {"A_c", &TunnelModel::A_c, 44.2345, R"(A_{\normalsize c} = 44.23)"},
    {"A_s_1", &TunnelModel::grav, 32.2, R"(A_{\normalsize s} = A_{\normalsize pg} \times 32.2)"},
    {"A_s_2", &TunnelModel::A_s, 46.2345, R"(A_{\normalsize s} = 46.23)"},
    {"G_ss", &TunnelModel::G_ss, 47.2345, R"(G_{\normalsize ss} = 47.23)"},
    {"G_s", &TunnelModel::G_s, 48.2345, R"(G_{\normalsize s} = 48.23)"},
    {"C_cc", &TunnelModel::C_cc, 49.2345, R"(C_{\normalsize cc} = 49.23)"},
    {"L_s", &TunnelModel::L_s, 50.2345, R"(L_{\normalsize s} = 50.23)"},
    {"K_a", &TunnelModel::K_a, 51.2345, R"(K_{\normalsize a} = 51.23)"},
    {"A_a", &TunnelModel::A_a, 52.2345, R"(A_{\normalsize a} = 52.23)"},
    {"A_b", &TunnelModel::A_b, 53.2345, R"(A_{\normalsize b} = 53.23)"},
    {"eps_amax", &TunnelModel::eps_amax, 54.2345, R"(\varepsilon_{\normalsize amax} = 54.23)"},
    {"Q_max", &TunnelModel::Q_max, 55.2345, R"(Q_{\normalsize max} = 55.23)"},
    {"f_g", &TunnelModel::f_g, 56.2345, R"(f_{\normalsize g} = 56.23)"},
    {"eps_bmax", &TunnelModel::eps_bmax, 57.2345, R"(\varepsilon_{\normalsize bmax} = 57.23)"},
    {"M_max", &TunnelModel::M_max, 58.2345, R"(M_{\normalsize max} = 58.23)"},
    {"eps_comb", &TunnelModel::eps_comb, 59.2345, R"(\varepsilon_{\normalsize combined} = 59.23)"},
    {"eps_allow", &TunnelModel::eps_allow, 0.0031234,
     R"(\varepsilon_{\normalsize allowable} = 0.003)"},
    {"I_red", &TunnelModel::I_L_red, 61.2345, R"(I_{\normalsize red} = 61.23)"},
    {"f_ac", &TunnelModel::f_ac, 62.2345, R"(f_{\normalsize ac} = 62.23)"},
    {"f_as", &TunnelModel::f_as, 63.2345, R"(f_{\normalsize as} = 63.23)"},
    {"f_b", &TunnelModel::f_b, 64.2345, R"(f_{\normalsize b} = 64.23)"},
    {"f_cc", &TunnelModel::f_cc, 65.2345, R"(f_{\normalsize cc} = 65.23)"},
    {"f_st", &TunnelModel::f_st, 66.2345, R"(f_{\normalsize st} = 66.23)"},
    {"max_eps_lt_phi", &TunnelModel::max_eps_lt_phi, 67.2345,
     R"(max \left( \varepsilon_{\normalsize lt}(\Phi) \right) = 67.23)"},
    {"max_eps_lbt_phi", &TunnelModel::max_eps_lbt_phi, 68.2345,
     R"(max \left( \varepsilon_{\normalsize lbt}(\Phi) \right) = 68.23)"},
};

// Writes the sample values straight into the fields without running any computation, so derived
// fields hold their sample too. Call it before buildEquations(), and do not recompute the model in
// between, or the expected lines no longer apply.
void setDistinctValues(TunnelModel *model)
{
    for (const ExpectedRow &row : expectedRows)
        model->*row.field = row.value;
}

} // namespace

// Each private slot is run by Qt Test as a test, except initTestCase(), which runs once before
// them, and the slots ending in _data, which supply the rows for the test of the same name.
class TestEquationTable : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyRowShowsItsOwnField_data();
    void everyRowShowsItsOwnField();
    void holdsExactlyTheReportKeys();
    void defaultModelGivesTheReferenceLines_data();
    void defaultModelGivesTheReferenceLines();
    void gravityFactorFollowsTheUnitSystem();
    void gravityFactorIsWrittenAsAPlainNumber_data();
    void gravityFactorIsWrittenAsAPlainNumber();
    void allowableStrainKeepsThreeDecimals();
    void specialValuesAreWrittenInTheirLine_data();
    void specialValuesAreWrittenInTheirLine();
    void rebuildReplacesTheWholeTable();
    void missingKeyReadsAsQuestionMarks();
    void linesDoNotDependOnTheLocale();
    void noModelLeavesAnEmptyTable();

private:
    // Built once: a document rebuild paints every page, which the row test need not repeat.
    QHash<QString, QString> m_distinctTable;
};

void TestEquationTable::initTestCase()
{
    TunnelModel model;
    ReportDocument doc(&model);
    setDistinctValues(&model);
    doc.buildEquations();
    // The hash is copied by value, so it stays valid after the local document and model are gone.
    m_distinctTable = doc.equations;
}

void TestEquationTable::everyRowShowsItsOwnField_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("line");
    for (const ExpectedRow &row : expectedRows) {
        // The key is part of the row name, so a failure names the equation concerned.
        QTest::addRow("%s shows its own field", row.key)
            << QString::fromLatin1(row.key) << QString::fromLatin1(row.line);
    }
}

void TestEquationTable::everyRowShowsItsOwnField()
{
    QFETCH(QString, key);
    QFETCH(QString, line);
    // The fallback text matches no expected line, so a key missing from the table fails here and
    // shows as question marks instead of an empty string.
    QCOMPARE(m_distinctTable.value(key, QStringLiteral("???")), line);
}

// Compares the key sets in both directions: an extra key fails as surely as a lost one. A new
// equation therefore needs an entry in expectedRows and a new count wherever 68 is checked.
void TestEquationTable::holdsExactlyTheReportKeys()
{
    TunnelModel model;
    ReportDocument doc(&model);
    doc.buildEquations();

    QStringList expected;
    for (const ExpectedRow &row : expectedRows)
        expected << QString::fromLatin1(row.key);
    // QHash returns its keys in no fixed order, so both lists are sorted before they are compared.
    expected.sort();
    QStringList actual = doc.equations.keys();
    actual.sort();
    // The literal count catches a row removed from the builder and from expectedRows together,
    // which the list comparison alone would accept.
    QCOMPARE(actual.size(), 68);
    QCOMPARE(actual, expected);
}

// Pins the lines of an untouched model, and with them the number format: trailing zeros are
// dropped (15, 1.5), and large or very small values become a mantissa of at most two decimals
// times a power of ten.
void TestEquationTable::defaultModelGivesTheReferenceLines_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("line");

    QTest::newRow("the diameter is a plain integer") << "D"
                                                     << R"(D = 15)";
    QTest::newRow("the thickness keeps its decimal") << "t"
                                                     << R"(t = 1.5)";
    QTest::newRow("the lining modulus takes the power form")
        << "E_l"
        << R"(E_{\normalsize l} = 6.3\times10^{\normalsize \,8})";
    QTest::newRow("the steel modulus mantissa is rounded")
        << "E_steel"
        << R"(E_{\normalsize steel} = 4.18\times10^{\normalsize \,9})";
    QTest::newRow("the lining Poisson ratio is plain") << "nu_l"
                                                       << R"(\nu_{\normalsize l} = 0.2)";
    QTest::newRow("the shear wave velocity is plain") << "C_s"
                                                      << R"(C_{\normalsize s} = 1624)";
    QTest::newRow("the ground velocity shows a capital V") << "v_pg"
                                                           << R"(V_{\normalsize pg} = 1.95)";
    QTest::newRow("the allowable strain keeps three decimals")
        << "eps_allow"
        << R"(\varepsilon_{\normalsize allowable} = 0.003)";
    QTest::newRow("the reduction factor is entered under I_red") << "I_red"
                                                                 << R"(I_{\normalsize red} = 1)";
    // A small value keeps its significant digits by moving to a negative exponent; two plain
    // decimals would leave 0.00.
    QTest::newRow("the free-field strain takes the power form through small values")
        << "gamma_ff"
        << R"(\gamma_{\normalsize ff} = 1.2\times10^{\normalsize \,-3})";
    QTest::newRow("the Imperial gravity factor")
        << "A_s_1"
        << R"(A_{\normalsize s} = A_{\normalsize pg} \times 32.2)";
}

void TestEquationTable::defaultModelGivesTheReferenceLines()
{
    QFETCH(QString, key);
    QFETCH(QString, line);

    TunnelModel model;
    ReportDocument doc(&model);
    doc.buildEquations();
    QCOMPARE(doc.equations.value(key, QStringLiteral("???")), line);
}

// Takes one document through a unit change, to show that the factor in the A_s_1 line comes from
// the model and is not fixed text.
void TestEquationTable::gravityFactorFollowsTheUnitSystem()
{
    TunnelModel model;
    ReportDocument doc(&model);
    doc.buildEquations();
    QVERIFY(doc.equations.value(QStringLiteral("A_s_1")).endsWith(QLatin1String(" \\times 32.2")));

    // The values are converted and the unit set before both computations run, and the table is
    // rebuilt last because it does not follow the model by itself.
    model.convertUnits(SI);
    model.unit = SI;
    model.computeOvaling();
    model.computeLongitudinal();
    doc.buildEquations();
    QCOMPARE(doc.equations.value(QStringLiteral("A_s_1")),
             QStringLiteral(R"(A_{\normalsize s} = A_{\normalsize pg} \times 9.81)"));
}

// This row does not use the mantissa and power form of the others. The expected texts match the C
// "%g" style with six significant digits: 1234567 becomes 1.23457e+06, while 0.00012345 lies just
// above the 0.0001 limit and stays plain.
void TestEquationTable::gravityFactorIsWrittenAsAPlainNumber_data()
{
    QTest::addColumn<double>("grav");
    QTest::addColumn<QString>("ending");

    QTest::newRow("Imperial gravity") << 32.2 << R"(\times 32.2)";
    QTest::newRow("SI gravity") << 9.81 << R"(\times 9.81)";
    QTest::newRow("a small factor keeps its six digits instead of the power form")
        << 0.00012345 << R"(\times 0.00012345)";
    QTest::newRow("a large factor keeps the plain exponent text")
        << 1234567.0 << R"(\times 1.23457e+06)";
    QTest::newRow("a factor that is not a number") << NaN << R"(\times nan)";
}

void TestEquationTable::gravityFactorIsWrittenAsAPlainNumber()
{
    QFETCH(double, grav);
    QFETCH(QString, ending);

    TunnelModel model;
    ReportDocument doc(&model);
    // Set directly and followed by no computation, so the row receives exactly the test value.
    model.grav = grav;
    doc.buildEquations();
    QCOMPARE(doc.equations.value(QStringLiteral("A_s_1")),
             QStringLiteral(R"(A_{\normalsize s} = A_{\normalsize pg} )") + ending);
}

void TestEquationTable::allowableStrainKeepsThreeDecimals()
{
    // The same value in a two-decimal row takes the power form; only the allowable strain
    // is written with three.
    TunnelModel model;
    ReportDocument doc(&model);
    model.eps_allow = 0.003;
    model.eps_comb = 0.003;
    doc.buildEquations();
    QCOMPARE(doc.equations.value(QStringLiteral("eps_allow")),
             QStringLiteral(R"(\varepsilon_{\normalsize allowable} = 0.003)"));
    // Rounded to two decimals, 0.003 would read 0.00, so this row shows 3 times ten to the power
    // -3 instead.
    QCOMPARE(
        doc.equations.value(QStringLiteral("eps_comb")),
        QStringLiteral(R"(\varepsilon_{\normalsize combined} = 3\times10^{\normalsize \,-3})"));
}

// NaN and the infinities must appear as nan, inf and -inf, without a power of ten. The rows cover
// the two-decimal format, the three-decimal one of eps_allow and the plain one of A_s_1.
void TestEquationTable::specialValuesAreWrittenInTheirLine_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("line");

    QTest::newRow("a diameter that is not a number") << "D" << NaN << R"(D = nan)";
    QTest::newRow("an infinite thrust") << "P_pns_max" << Inf << R"(P_{\normalsize pnsmax} = inf)";
    QTest::newRow("a negative infinite moment")
        << "M_max" << -Inf << R"(M_{\normalsize max} = -inf)";
    QTest::newRow("an allowable strain that is not a number")
        << "eps_allow" << NaN << R"(\varepsilon_{\normalsize allowable} = nan)";
    QTest::newRow("an infinite reduction factor")
        << "I_red" << Inf << R"(I_{\normalsize red} = inf)";
    QTest::newRow("an infinite gravity factor")
        << "A_s_1" << Inf << R"(A_{\normalsize s} = A_{\normalsize pg} \times inf)";
}

void TestEquationTable::specialValuesAreWrittenInTheirLine()
{
    QFETCH(QString, key);
    QFETCH(double, value);
    QFETCH(QString, line);

    TunnelModel model;
    ReportDocument doc(&model);
    // Finds the field through expectedRows, so a data row must use a key listed there; with an
    // unknown key the model would keep its defaults.
    for (const ExpectedRow &row : expectedRows) {
        if (key == QLatin1String(row.key))
            model.*row.field = value;
    }
    doc.buildEquations();
    QCOMPARE(doc.equations.value(key, QStringLiteral("???")), line);
    // A special value must change its own line only and not cause a row to be left out.
    QCOMPARE(doc.equations.size(), 68);
}

void TestEquationTable::rebuildReplacesTheWholeTable()
{
    TunnelModel model;
    ReportDocument doc(&model);
    setDistinctValues(&model);
    doc.buildEquations();
    // An independent copy: QHash detaches on write, so the insertions below do not reach it.
    const QHash<QString, QString> first = doc.equations;

    // Two kinds of leftover are planted: a key the builder never writes, which goes away only if
    // the table is cleared, and a real key with a wrong line, which must be overwritten.
    doc.equations.insert(QStringLiteral("stale"), QStringLiteral("x = 1"));
    doc.equations.insert(QStringLiteral("D"), QStringLiteral("D = 999"));
    doc.buildEquations();
    QCOMPARE(doc.equations, first);

    model.D = 20.0;
    doc.buildEquations();
    QCOMPARE(doc.equations.value(QStringLiteral("D")), QStringLiteral("D = 20"));
}

// Asks for two near misses of real keys: K_l with a letter where the table has K_1 with a digit,
// and the field name I_L_red where the key is I_red.
void TestEquationTable::missingKeyReadsAsQuestionMarks()
{
    TunnelModel model;
    ReportDocument doc(&model);
    doc.buildEquations();
    QCOMPARE(doc.equations.value(QStringLiteral("K_l"), QStringLiteral("???")),
             QStringLiteral("???"));
    QCOMPARE(doc.equations.value(QStringLiteral("I_L_red"), QStringLiteral("???")),
             QStringLiteral("???"));
    // Reading with value() and a fallback inserts nothing, so the failed lookups leave the size at
    // 68.
    QCOMPARE(doc.equations.size(), 68);
}

void TestEquationTable::linesDoNotDependOnTheLocale()
{
    TunnelModel model;
    ReportDocument doc(&model);
    setDistinctValues(&model);
    // These three values add the other formats to the comparison: a positive power (6.3 times ten
    // to the 8), a negative one (1.2007 rounds to 1.2, times ten to the -3) and the plain gravity
    // factor.
    model.E_l = 630000000.0;
    model.gamma_ff = 0.0012007;
    model.grav = 9.81;
    doc.buildEquations();
    const QHash<QString, QString> underC = doc.equations;

    const QLocale previous;
    // Both settings are switched because Qt's default locale and the C library's locale are
    // separate; German writes a decimal comma, so text that followed either one would differ.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // setlocale() returns null when the system lacks this locale; the test then still runs with
    // the Qt default changed.
    const bool cLocaleChanged = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    doc.buildEquations();
    const QHash<QString, QString> underGerman = doc.equations;
    // Restored before the comparisons, since a failing QCOMPARE returns from the function at once
    // and would leave the German setting to later tests.
    QLocale::setDefault(previous);
    if (cLocaleChanged)
        std::setlocale(LC_ALL, "C");

    QCOMPARE(underGerman, underC);
    // Equality alone would also hold if both tables had a comma, so one line is checked for its
    // decimal point.
    QCOMPARE(underC.value(QStringLiteral("A_s_1")),
             QStringLiteral(R"(A_{\normalsize s} = A_{\normalsize pg} \times 9.81)"));
}

// A document may be built on a null model; buildEquations() must then return with an empty table.
// The entry planted first shows that old lines are cleared and not merely left unwritten.
void TestEquationTable::noModelLeavesAnEmptyTable()
{
    ReportDocument doc(nullptr);
    doc.equations.insert(QStringLiteral("D"), QStringLiteral("D = 1"));
    doc.buildEquations();
    QVERIFY(doc.equations.isEmpty());
}

// Supplies main(), which creates the application object and runs the slots. The moc include after
// it is needed because a class with Q_OBJECT is defined in a source file.
QTEST_MAIN(TestEquationTable)
#include "tst_equationtable.moc"
