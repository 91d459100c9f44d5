/*
 * Fills the table of LaTeX lines that the report looks up by key. A constant array pairs each key
 * with a format, a pointer to a TunnelModel member and a number of decimals; buildEquations walks
 * it once and writes the model's current values into the formats. The lines are copies of those
 * values, so the table must be built again after the model changes and before pages are painted,
 * the order rebuild keeps.
 */
#include "ReportDocument.h"

#include <iterator>

#include "NumberFormatter.h"
#include "TunnelModel.h"

namespace {

// Marks the one row whose value is written by QString::arg as it stands: the gravity factor is a
// constant of the unit system and reads better as 32.2 than through the report's number form.
const int AsPlainNumber = -1;

// One line of the table. The row holds no value, only where to find it, which is why the array can
// be constant and serve every rebuild.
struct EquationRow
{
    // The name equation() is asked for. It is case-sensitive, so I_l and I_L are two different
    // entries, and it need not match the printed symbol: G_sd prints as G with the subscript m.
    const char *key;
    // LaTeX with one %1 where the value goes. It is read as Latin-1, so other characters have to
    // be written as LaTeX commands.
    const char *format;
    // Every row needs a member of type double; a member of another type does not compile here.
    double TunnelModel::*field;
    // Passed on to formatNumber, except for AsPlainNumber, which is negative so that it cannot be
    // mistaken for a real count of decimals.
    int decimals;
};

// The raw strings keep LaTeX backslashes single, and parentheses inside a format are harmless
// because only a parenthesis followed directly by a quote ends the string. Row order has no
// effect, since lookups go by key. Two keys may print the same symbol from different members, as
// M_pfs_max and M_pfsmax do, so check the member and not the symbol when changing a row.
const EquationRow equationRows[] = {
    {"D", R"(D = %1)", &TunnelModel::D, 2},
    {"t", R"(t = %1)", &TunnelModel::t, 2},
    {"E_l", R"(E_{\normalsize l} = %1)", &TunnelModel::E_l, 2},
    {"E_steel", R"(E_{\normalsize steel} = %1)", &TunnelModel::E_steel, 2},
    {"nu_l", R"(\nu_{\normalsize l} = %1)", &TunnelModel::nu_l, 2},
    {"I_l", R"(I_{\normalsize l} = %1)", &TunnelModel::I_l, 2},
    {"E_s", R"(E_{\normalsize s} = %1)", &TunnelModel::E_s, 2},
    {"nu_s", R"(\nu_{\normalsize s} = %1)", &TunnelModel::nu_s, 2},
    {"w_s", R"(w_{\normalsize s} = %1)", &TunnelModel::w_s, 2},
    {"C_s", R"(C_{\normalsize s} = %1)", &TunnelModel::C_s, 2},
    {"C_p", R"(C_{\normalsize p} = %1)", &TunnelModel::C_p, 2},
    {"v_pg", R"(V_{\normalsize pg} = %1)", &TunnelModel::v_pg, 2},
    {"a_pg", R"(A_{\normalsize pg} = %1)", &TunnelModel::a_pg, 2},
    {"gamma_ff", R"(\gamma_{\normalsize ff} = %1)", &TunnelModel::gamma_ff, 2},
    {"beta", R"(\beta = %1)", &TunnelModel::beta, 2},
    {"E_sd", R"(E_{\normalsize sd} = %1)", &TunnelModel::E_sd, 2},
    {"G_sd", R"(G_{\normalsize m} = %1)", &TunnelModel::G_sd, 2},
    {"alpha_nsd", R"(\alpha_{\normalsize nsd} = %1)", &TunnelModel::alpha_nsd, 2},
    {"Fact", R"(Fact = %1)", &TunnelModel::Fact, 2},
    {"delta_slns_max", R"(\delta_{\normalsize slnsmax} = %1)", &TunnelModel::delta_slns_max, 2},
    {"P_pns_max", R"(P_{\normalsize pnsmax} = %1)", &TunnelModel::P_pns_max, 2},
    {"M_pns_max", R"(M_{\normalsize pnsmax} = %1)", &TunnelModel::M_pns_max, 2},
    {"V_pns_max", R"(V_{\normalsize pnsmax} = %1)", &TunnelModel::V_pns_max, 2},
    {"alpha_fsd", R"(\alpha_{\normalsize fsd} = %1)", &TunnelModel::alpha_fsd, 2},
    {"beta_pfs", R"(\beta_{\normalsize pfs} = %1)", &TunnelModel::beta_pfs, 2},
    {"delta_slfs_max", R"(\delta_{\normalsize slfsmax} = %1)", &TunnelModel::delta_slfs_max, 2},
    {"P_pfs_max", R"(P_{\normalsize pfsmax} = %1)", &TunnelModel::P_pfs_max, 2},
    {"M_pfs_max", R"(M_{\normalsize pfsmax} = %1)", &TunnelModel::M_pfs_max, 2},
    {"V_pfs_max", R"(V_{\normalsize pfsmax} = %1)", &TunnelModel::V_pfs_max, 2},
    {"C_w", R"(C_{\normalsize w} = %1)", &TunnelModel::C_w, 2},
    {"F_w", R"(F_{\normalsize w} = %1)", &TunnelModel::F_w, 2},
    {"K_1", R"(K_{\normalsize l} = %1)", &TunnelModel::K_1, 2},
    {"K_2", R"(K_{\normalsize 2} = %1)", &TunnelModel::K_2, 2},
    {"delta_s1wfs", R"(\delta_{\normalsize slwfs} = %1)", &TunnelModel::delta_s1wfs, 2},
    {"P_wfsmax", R"(P_{\normalsize wfsmax} = %1)", &TunnelModel::P_wfsmax, 2},
    {"M_wfsmax", R"(M_{\normalsize wfsmax} = %1)", &TunnelModel::M_wfsmax, 2},
    {"delta_s1w", R"(\delta_{\normalsize slw} = %1)", &TunnelModel::delta_s1w, 2},
    {"P_wnsmax", R"(P_{\normalsize wnsmax} = %1)", &TunnelModel::P_wnsmax, 2},
    {"M_wnsmax", R"(M_{\normalsize wnsmax} = %1)", &TunnelModel::M_wnsmax, 2},
    {"T_pfsmax", R"(T_{\normalsize pfsmax} = %1)", &TunnelModel::T_pfsmax, 2},
    {"M_pfsmax", R"(M_{\normalsize pfsmax} = %1)", &TunnelModel::M_pfsmax, 2},
    {"delta_pfsmax", R"(\delta_{\normalsize pfsmax} = %1)", &TunnelModel::delta_pfsmax, 2},
    {"I_L", R"(I_{\normalsize L} = %1)", &TunnelModel::I_L, 2},
    {"A_c", R"(A_{\normalsize c} = %1)", &TunnelModel::A_c, 2},
    {"A_s_1", R"(A_{\normalsize s} = A_{\normalsize pg} \times %1)", &TunnelModel::grav,
     AsPlainNumber},
    {"A_s_2", R"(A_{\normalsize s} = %1)", &TunnelModel::A_s, 2},
    {"G_ss", R"(G_{\normalsize ss} = %1)", &TunnelModel::G_ss, 2},
    {"G_s", R"(G_{\normalsize s} = %1)", &TunnelModel::G_s, 2},
    {"C_cc", R"(C_{\normalsize cc} = %1)", &TunnelModel::C_cc, 2},
    {"L_s", R"(L_{\normalsize s} = %1)", &TunnelModel::L_s, 2},
    {"K_a", R"(K_{\normalsize a} = %1)", &TunnelModel::K_a, 2},
    {"A_a", R"(A_{\normalsize a} = %1)", &TunnelModel::A_a, 2},
    {"A_b", R"(A_{\normalsize b} = %1)", &TunnelModel::A_b, 2},
    {"eps_amax", R"(\varepsilon_{\normalsize amax} = %1)", &TunnelModel::eps_amax, 2},
    {"Q_max", R"(Q_{\normalsize max} = %1)", &TunnelModel::Q_max, 2},
    {"f_g", R"(f_{\normalsize g} = %1)", &TunnelModel::f_g, 2},
    {"eps_bmax", R"(\varepsilon_{\normalsize bmax} = %1)", &TunnelModel::eps_bmax, 2},
    {"M_max", R"(M_{\normalsize max} = %1)", &TunnelModel::M_max, 2},
    {"eps_comb", R"(\varepsilon_{\normalsize combined} = %1)", &TunnelModel::eps_comb, 2},
    {"eps_allow", R"(\varepsilon_{\normalsize allowable} = %1)", &TunnelModel::eps_allow, 3},
    {"I_red", R"(I_{\normalsize red} = %1)", &TunnelModel::I_L_red, 2},
    {"f_ac", R"(f_{\normalsize ac} = %1)", &TunnelModel::f_ac, 2},
    {"f_as", R"(f_{\normalsize as} = %1)", &TunnelModel::f_as, 2},
    {"f_b", R"(f_{\normalsize b} = %1)", &TunnelModel::f_b, 2},
    {"f_cc", R"(f_{\normalsize cc} = %1)", &TunnelModel::f_cc, 2},
    {"f_st", R"(f_{\normalsize st} = %1)", &TunnelModel::f_st, 2},
    {"max_eps_lt_phi", R"(max \left( \varepsilon_{\normalsize lt}(\Phi) \right) = %1)",
     &TunnelModel::max_eps_lt_phi, 2},
    {"max_eps_lbt_phi", R"(max \left( \varepsilon_{\normalsize lbt}(\Phi) \right) = %1)",
     &TunnelModel::max_eps_lbt_phi, 2},
};

// Adding or removing a row stops the build until this number is changed too. It counts rows, not
// distinct keys.
static_assert(std::size(equationRows) == 68, "the report asks for 68 equation lines");

} // namespace

// Rebuilds the whole table from the model; nothing is updated in place. Calling it again with an
// unchanged model gives the same lines.
void ReportDocument::buildEquations()
{
    NumberFormatter formatter;
    // Emptied before the model is checked, so lines from an earlier build do not survive an early
    // return.
    equations = QHash<QString, QString>();
    // Without a model every lookup shows "???" instead of reading through a null pointer.
    if (!model)
        return;

    equations.reserve(int(std::size(equationRows)));
    for (const EquationRow &row : equationRows) {
        // The dot binds tighter than the arrow-star, so this takes the row's member pointer first
        // and then reads that member from the model.
        const double value = model->*row.field;
        const QString format = QString::fromLatin1(row.format);
        // With a gravity factor of 32.2, the row A_s_1 takes the first branch and ends in "\times
        // 32.2". The other rows insert the text that formatNumber returns.
        const QString line = row.decimals == AsPlainNumber
                                 ? format.arg(value)
                                 : format.arg(formatter.formatNumber(value, row.decimals));
        // An insert under an existing key replaces the earlier line, so keys in the array must be
        // unique or a line is lost without any error.
        equations.insert(QString::fromLatin1(row.key), line);
    }
}
