/*
 * Maps field names to pointers to members of TunnelModel, so that tests can read, write and
 * compare model values by text. A name is looked up first as a table row, then as a scalar, in two
 * maps built on first use. The reader and the writer share that lookup, and a name that matches
 * neither fails the running test. The list functions give the names each analysis is expected to
 * write, and tests loop over them. The last two functions compare a value with a rounded reference
 * and word the failure.
 */
#include "ModelFields.h"

#include <cmath>
#include <type_traits>

#include <QMap>
#include <QRegularExpression>
#include <QTest>

#include "TunnelModel.h"

namespace {

using Scalar = double TunnelModel::*;
using Table = double (TunnelModel::*)[strainRowCount];

// Takes the key and the member pointer from the same token, so the two cannot drift apart and a
// misspelt field does not compile. It expands to one braced key and value pair of a map
// initializer.
#define FIELD(name)                                                                                \
    {                                                                                              \
        QStringLiteral(#name), &TunnelModel::name                                                  \
    }

// The map type takes pointers to double members only, so an integer member such as the unit
// selector cannot be listed. A new double field has to be added here before a test can name it.
const QMap<QString, Scalar> &scalarFields()
{
    // Built on the first call and shared afterwards, which makes it cheap to look up a name for
    // every row of a test.
    static const QMap<QString, Scalar> fields = {FIELD(D),
                                                 FIELD(t),
                                                 FIELD(R_t),
                                                 FIELD(E_l),
                                                 FIELD(nu_l),
                                                 FIELD(I_l),
                                                 FIELD(E_s),
                                                 FIELD(nu_s),
                                                 FIELD(w_s),
                                                 FIELD(C_s),
                                                 FIELD(v_pg),
                                                 FIELD(a_pg),
                                                 FIELD(gamma_ff),
                                                 FIELD(beta),
                                                 FIELD(E_sd),
                                                 FIELD(G_sd),
                                                 FIELD(alpha_nsd),
                                                 FIELD(Fact),
                                                 FIELD(delta_slns_max),
                                                 FIELD(P_pns_max),
                                                 FIELD(M_pns_max),
                                                 FIELD(V_pns_max),
                                                 FIELD(alpha_fsd),
                                                 FIELD(beta_pfs),
                                                 FIELD(delta_slfs_max),
                                                 FIELD(P_pfs_max),
                                                 FIELD(M_pfs_max),
                                                 FIELD(V_pfs_max),
                                                 FIELD(C_w),
                                                 FIELD(F_w),
                                                 FIELD(K_1),
                                                 FIELD(K_2),
                                                 FIELD(delta_s1wfs),
                                                 FIELD(P_wfsmax),
                                                 FIELD(M_wfsmax),
                                                 FIELD(delta_s1w),
                                                 FIELD(P_wnsmax),
                                                 FIELD(M_wnsmax),
                                                 FIELD(a_2p),
                                                 FIELD(a_3p),
                                                 FIELD(b_2p),
                                                 FIELD(T_pfsmax),
                                                 FIELD(M_pfsmax),
                                                 FIELD(delta_pfsmax),
                                                 FIELD(grav),
                                                 FIELD(A_s),
                                                 FIELD(C_p),
                                                 FIELD(I_L),
                                                 FIELD(A_c),
                                                 FIELD(G_ss),
                                                 FIELD(G_s),
                                                 FIELD(C_cc),
                                                 FIELD(L_s),
                                                 FIELD(K_a),
                                                 FIELD(K_t),
                                                 FIELD(A_a),
                                                 FIELD(A_b),
                                                 FIELD(eps_amax),
                                                 FIELD(Q_max),
                                                 FIELD(f_g),
                                                 FIELD(eps_bmax),
                                                 FIELD(eps_allow),
                                                 FIELD(M_max),
                                                 FIELD(eps_comb),
                                                 FIELD(f_ac),
                                                 FIELD(f_as),
                                                 FIELD(f_b),
                                                 FIELD(f_cc),
                                                 FIELD(f_st),
                                                 FIELD(E_steel),
                                                 FIELD(I_L_red),
                                                 FIELD(max_eps_lt_phi),
                                                 FIELD(max_eps_lbt_phi)};
    return fields;
}

// Each entry points to a whole array of strainRowCount doubles. The length is part of the type, so
// a table of another length does not compile here.
const QMap<QString, Table> &tableFields()
{
    static const QMap<QString, Table> fields = {FIELD(eps_lp), FIELD(eps_ls), FIELD(eps_lt),
                                                FIELD(eps_bp), FIELD(eps_bs), FIELD(eps_bt),
                                                FIELD(eps_lbt)};
    return fields;
}

#undef FIELD

// Lists all rows of the first table, then all rows of the next: eps_lp[0], eps_lp[1] and so on.
// The spelling must stay in step with the pattern that fieldOf parses.
QStringList tableRows(const QStringList &tables)
{
    QStringList names;
    for (const QString &table : tables)
        for (int i = 0; i < strainRowCount; ++i)
            names << QStringLiteral("%1[%2]").arg(table).arg(i);
    return names;
}

} // namespace

namespace {

// The field itself, of a model that may be const; null, after failing the test, for a name of
// no field.
template <typename Model,
          typename Value = std::conditional_t<std::is_const_v<Model>, const double, double>>
Value *fieldOf(Model *model, const QString &name)
{
    // Splits "eps_lt[3]" into "eps_lt" and "3". The pattern takes exactly one digit, so it reaches
    // rows 0 to 9; "eps_lt[12]" does not match, is then tried as a scalar and ends as an unknown
    // name.
    static const QRegularExpression row(QStringLiteral("^(\\w+)\\[(\\d)\\]$"));
    const QRegularExpressionMatch match = row.match(name);
    // The contains check has to come first, because value() returns a null member pointer for a
    // missing key and applying that is undefined. The parentheses apply the member pointer before
    // the index, since the subscript would otherwise bind more tightly.
    if (match.hasMatch() && tableFields().contains(match.captured(1)))
        return &(model->*tableFields().value(match.captured(1)))[match.captured(2).toInt()];
    if (scalarFields().contains(name))
        return &(model->*scalarFields().value(name));
    // qFail records the failure but does not leave the function, so a null pointer still has to go
    // back to the caller. The reported location is this helper, which is why the message carries
    // the name.
    QTest::qFail(qPrintable(QStringLiteral("no model field named %1").arg(name)), __FILE__,
                 __LINE__);
    return nullptr;
}

} // namespace

// The const model makes fieldOf return a pointer to const. For an unknown name the result is NaN;
// the test has already failed by then, even if the caller happens to expect NaN.
double modelField(const TunnelModel &model, const QString &name)
{
    const double *field = fieldOf(&model, name);
    return field ? *field : std::nan("");
}

// Writes results as well as inputs, and recomputes nothing, so the value stays until the next
// analysis overwrites it. An unknown name leaves the model as it was and fails the test.
void setModelField(TunnelModel *model, const QString &name, double value)
{
    if (double *field = fieldOf(model, name))
        *field = value;
}

// M_pfs_max and M_pfsmax are two fields, as their near-equal names may hide: with the Imperial
// defaults they hold -112035 and 112035.
QStringList ovalingResultFields()
{
    return {QStringLiteral("R_t"),
            QStringLiteral("I_l"),
            QStringLiteral("G_sd"),
            QStringLiteral("gamma_ff"),
            QStringLiteral("beta"),
            QStringLiteral("E_sd"),
            QStringLiteral("alpha_nsd"),
            QStringLiteral("Fact"),
            QStringLiteral("delta_slns_max"),
            QStringLiteral("P_pns_max"),
            QStringLiteral("M_pns_max"),
            QStringLiteral("V_pns_max"),
            QStringLiteral("alpha_fsd"),
            QStringLiteral("beta_pfs"),
            QStringLiteral("delta_slfs_max"),
            QStringLiteral("P_pfs_max"),
            QStringLiteral("M_pfs_max"),
            QStringLiteral("V_pfs_max"),
            QStringLiteral("C_w"),
            QStringLiteral("F_w"),
            QStringLiteral("K_1"),
            QStringLiteral("K_2"),
            QStringLiteral("delta_s1wfs"),
            QStringLiteral("P_wfsmax"),
            QStringLiteral("M_wfsmax"),
            QStringLiteral("delta_s1w"),
            QStringLiteral("P_wnsmax"),
            QStringLiteral("M_wnsmax"),
            QStringLiteral("a_2p"),
            QStringLiteral("a_3p"),
            QStringLiteral("b_2p"),
            QStringLiteral("T_pfsmax"),
            QStringLiteral("M_pfsmax"),
            QStringLiteral("delta_pfsmax"),
            QStringLiteral("grav")};
}

// Seven tables and two maxima; with ten rows to a table that makes 72 names.
QStringList freeFieldFields()
{
    return tableRows({QStringLiteral("eps_lp"), QStringLiteral("eps_ls"), QStringLiteral("eps_lt"),
                      QStringLiteral("eps_bp"), QStringLiteral("eps_bs"), QStringLiteral("eps_bt"),
                      QStringLiteral("eps_lbt")})
           << QStringLiteral("max_eps_lt_phi") << QStringLiteral("max_eps_lbt_phi");
}

// Kept apart from the free-field names because the two groups react differently to the same input:
// a lining thicker than the tunnel leaves the free-field values finite but turns most of these
// into NaN.
QStringList interactionFields()
{
    return {QStringLiteral("G_ss"),     QStringLiteral("G_s"),  QStringLiteral("C_cc"),
            QStringLiteral("L_s"),      QStringLiteral("K_a"),  QStringLiteral("K_t"),
            QStringLiteral("A_a"),      QStringLiteral("A_b"),  QStringLiteral("eps_amax"),
            QStringLiteral("Q_max"),    QStringLiteral("f_g"),  QStringLiteral("eps_bmax"),
            QStringLiteral("eps_comb"), QStringLiteral("f_ac"), QStringLiteral("f_as"),
            QStringLiteral("M_max"),    QStringLiteral("f_b"),  QStringLiteral("f_cc"),
            QStringLiteral("f_st")};
}

// The first six names are also in the ovaling list, since both analyses write them. I_l and I_L
// differ only in case and are separate fields. The type is spelled out because a bare braced list
// cannot be an operand of +.
QStringList longitudinalResultFields()
{
    return QStringList{QStringLiteral("grav"), QStringLiteral("R_t"),      QStringLiteral("E_sd"),
                       QStringLiteral("I_l"),  QStringLiteral("gamma_ff"), QStringLiteral("beta"),
                       QStringLiteral("I_L"),  QStringLiteral("A_c"),      QStringLiteral("A_s")} +
           freeFieldFields() + interactionFields();
}

// The special values are settled before the logarithm below, which needs a finite expected value
// other than zero.
bool agreesTo(double actual, double expected, int digits)
{
    if (std::isnan(expected))
        return std::isnan(actual);
    // Zero has no leading digit to count from, so a reference of 0 accepts only an exact zero, of
    // either sign.
    if (std::isinf(expected) || expected == 0.0)
        return actual == expected;
    if (!std::isfinite(actual))
        return false;
    // Half a unit in the last written digit, with a hair of slack for the decimal rounding
    // of the reference itself.
    const double leading = std::floor(std::log10(std::fabs(expected)));
    // For 0.28125 to 6 digits, leading is -1 and the half unit is 0.5 * 10^-6. For 32.2 to 17
    // digits it is 5e-16, less than the gap between neighbouring doubles there, so 17 digits
    // amount to an exact match.
    const double halfUnit = 0.5 * std::pow(10.0, leading - (digits - 1));
    return std::fabs(actual - expected) <= halfUnit * (1.0 + 1e-9);
}

// Seventeen significant digits tell any two different doubles apart, so a mismatch in the last bit
// still shows as two different numbers.
QString describeMismatch(double actual, double expected, int digits)
{
    return QStringLiteral("got %1, expected %2 to %3 significant digits")
        .arg(actual, 0, 'g', 17)
        .arg(expected, 0, 'g', 17)
        .arg(digits);
}
