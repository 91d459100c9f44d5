/*
 * Keeps the inputs of a tunnel seismic analysis and derives two independent sets of results from
 * them, one for ovaling and one for longitudinal deformation. Inputs are reached as plain fields
 * or by name, through an index that setDefaults() fills and that maps each name to a slot. Storing
 * an input recomputes nothing, so the results describe the old inputs until computeOvaling() or
 * computeLongitudinal() runs again. Each of these first refreshes gravity and the unit labels,
 * then writes its results into the same object. nonFiniteResult() afterwards walks tables listing
 * those results in computation order, to name the first that overflowed or was undefined.
 */
#include "TunnelModel.h"

#include <climits>
#include <cstddef>
#include <cmath>
#include <limits>

namespace {

// Slot order of the stored parameters; the data file and the input panel rely on these
// exact names and indices.
const char *const parameterSlotNames[] = {
    "unit", "methodType", "D",   "t",    "E_l",  "nu_l",    "E_s",       "nu_s",
    "w_s",  "C_s",        "C_p", "v_pg", "a_pg", "E_steel", "eps_allow", "I_L_red"};
// setDefaults() reads this many entries of parameterSlotNames, and doubleSlots has this length, so
// a new parameter needs all three changed together.
constexpr int parameterSlotCount = 16;

// Slots 2 to 15 are doubles; slots 0 and 1 are the two integer selectors.
double TunnelModel::*const doubleSlots[parameterSlotCount] = {nullptr,
                                                              nullptr,
                                                              &TunnelModel::D,
                                                              &TunnelModel::t,
                                                              &TunnelModel::E_l,
                                                              &TunnelModel::nu_l,
                                                              &TunnelModel::E_s,
                                                              &TunnelModel::nu_s,
                                                              &TunnelModel::w_s,
                                                              &TunnelModel::C_s,
                                                              &TunnelModel::C_p,
                                                              &TunnelModel::v_pg,
                                                              &TunnelModel::a_pg,
                                                              &TunnelModel::E_steel,
                                                              &TunnelModel::eps_allow,
                                                              &TunnelModel::I_L_red};

// A data file may hold anything in the integer slots; casting a NaN or an out-of-range
// double to int is undefined, so those map to 0 and to the nearest int limit.
int truncateToInt(double value)
{
    if (std::isnan(value))
        return 0;
    // The bounds lie one past the int limits because the cast drops the fraction: 2147483647.5 may
    // still be cast and gives 2147483647, while 2147483648.0 may not.
    if (value >= 2147483648.0)
        return INT_MAX;
    if (value <= -2147483649.0)
        return INT_MIN;
    // Rounds towards zero: 2.9 becomes 2 and -2.9 becomes -2.
    return static_cast<int>(value);
}

// The constants of the longitudinal formulas, named as the report writes them.
constexpr double twoPi = 2 * pi;
constexpr double piOver64 = pi / 64;
constexpr double piOver4 = pi / 4;
constexpr double sixteenPi = 16 * pi;
constexpr double fourPiSquared = 4 * pi * pi;
// The step between the rows of the strain tables, 10 degrees.
constexpr double strainRowAngleStep = pi / 18;
// The wave amplitude of the free-field axial strain takes an angle of incidence of 40 degrees.
constexpr double sin40Degrees = 0.6427876096865393;
// Used together with the sine in A_a, where their product is about 0.4924, a little under the peak
// of 0.5 reached at 45 degrees.
constexpr double cos40Degrees = 0.766044443118978;

// The results of each analysis, in the order its formulas compute them.
struct ResultField
{
    const char *name;
    double TunnelModel::*field;
};

// The order must follow the assignments in computeOvaling(). A bad value spreads into later
// results, so the first one listed is the closest to its cause. With nu_s = 0.5, for instance, the
// factor 1 - 2 * nu_s makes C_w infinite, and C_w is named rather than the K_2 that depends on it.
const ResultField ovalingResults[] = {
    {"R_t", &TunnelModel::R_t},
    {"I_l", &TunnelModel::I_l},
    {"G_sd", &TunnelModel::G_sd},
    {"gamma_ff", &TunnelModel::gamma_ff},
    {"beta", &TunnelModel::beta},
    {"E_sd", &TunnelModel::E_sd},
    {"alpha_nsd", &TunnelModel::alpha_nsd},
    {"Fact", &TunnelModel::Fact},
    {"delta_slns_max", &TunnelModel::delta_slns_max},
    {"P_pns_max", &TunnelModel::P_pns_max},
    {"M_pns_max", &TunnelModel::M_pns_max},
    {"V_pns_max", &TunnelModel::V_pns_max},
    {"alpha_fsd", &TunnelModel::alpha_fsd},
    {"beta_pfs", &TunnelModel::beta_pfs},
    {"delta_slfs_max", &TunnelModel::delta_slfs_max},
    {"P_pfs_max", &TunnelModel::P_pfs_max},
    {"M_pfs_max", &TunnelModel::M_pfs_max},
    {"V_pfs_max", &TunnelModel::V_pfs_max},
    {"C_w", &TunnelModel::C_w},
    {"F_w", &TunnelModel::F_w},
    {"K_1", &TunnelModel::K_1},
    {"delta_s1wfs", &TunnelModel::delta_s1wfs},
    {"delta_s1w", &TunnelModel::delta_s1w},
    {"K_2", &TunnelModel::K_2},
    {"P_wfsmax", &TunnelModel::P_wfsmax},
    {"P_wnsmax", &TunnelModel::P_wnsmax},
    {"M_wfsmax", &TunnelModel::M_wfsmax},
    {"M_wnsmax", &TunnelModel::M_wnsmax},
    {"a_2p", &TunnelModel::a_2p},
    {"a_3p", &TunnelModel::a_3p},
    {"b_2p", &TunnelModel::b_2p},
    {"delta_pfsmax", &TunnelModel::delta_pfsmax},
    {"T_pfsmax", &TunnelModel::T_pfsmax},
    {"M_pfsmax", &TunnelModel::M_pfsmax},
};

// The longitudinal results computed before the strain tables.
const ResultField longitudinalLeadResults[] = {
    {"R_t", &TunnelModel::R_t}, {"E_sd", &TunnelModel::E_sd}, {"I_L", &TunnelModel::I_L},
    {"A_c", &TunnelModel::A_c}, {"A_s", &TunnelModel::A_s},
};

// A strain table needs a pointer to an array member, which ResultField cannot hold; the row is
// chosen when the pointer is applied.
struct StrainColumn
{
    const char *name;
    double (TunnelModel::*column)[strainRowCount];
};

// Row by row, each row's columns in the order they are computed.
const StrainColumn strainColumns[] = {
    {"eps_lp", &TunnelModel::eps_lp},   {"eps_ls", &TunnelModel::eps_ls},
    {"eps_lt", &TunnelModel::eps_lt},   {"eps_bp", &TunnelModel::eps_bp},
    {"eps_bs", &TunnelModel::eps_bs},   {"eps_bt", &TunnelModel::eps_bt},
    {"eps_lbt", &TunnelModel::eps_lbt},
};

// Continues after the strain tables, so the two maxima come first. I_l, gamma_ff and beta stand
// last because computeLongitudinal() assigns them last.
const ResultField longitudinalResults[] = {
    {"max_eps_lt_phi", &TunnelModel::max_eps_lt_phi},
    {"max_eps_lbt_phi", &TunnelModel::max_eps_lbt_phi},
    {"G_s", &TunnelModel::G_s},
    {"G_ss", &TunnelModel::G_ss},
    {"C_cc", &TunnelModel::C_cc},
    {"L_s", &TunnelModel::L_s},
    {"K_a", &TunnelModel::K_a},
    {"K_t", &TunnelModel::K_t},
    {"A_b", &TunnelModel::A_b},
    {"A_a", &TunnelModel::A_a},
    {"eps_amax", &TunnelModel::eps_amax},
    {"Q_max", &TunnelModel::Q_max},
    {"f_g", &TunnelModel::f_g},
    {"eps_bmax", &TunnelModel::eps_bmax},
    {"eps_comb", &TunnelModel::eps_comb},
    {"f_ac", &TunnelModel::f_ac},
    {"f_as", &TunnelModel::f_as},
    {"M_max", &TunnelModel::M_max},
    {"f_b", &TunnelModel::f_b},
    {"f_cc", &TunnelModel::f_cc},
    {"f_st", &TunnelModel::f_st},
    {"I_l", &TunnelModel::I_l},
    {"gamma_ff", &TunnelModel::gamma_ff},
    {"beta", &TunnelModel::beta},
};

// Taking the table by reference lets the compiler deduce its length, so a table can grow without a
// separate count. The result is the name of the first NaN or infinite field, or an empty string
// when all are finite.
template <std::size_t count>
QString firstNonFinite(const TunnelModel &model, const ResultField (&results)[count])
{
    for (const ResultField &result : results)
        if (!std::isfinite(model.*result.field))
            return QString::fromLatin1(result.name);
    return QString();
}

} // namespace

// The defaults must be in place before the two computations, which divide by several inputs that
// start at zero. The title is set here and not in setDefaults(), so a later reset to defaults
// leaves the title alone.
TunnelModel::TunnelModel()
{
    title = QStringLiteral("Simplified Tunnel Seismic Analysis");
    setDefaults();
    computeOvaling();
    computeLongitudinal();
}

// Resets the inputs and the name index, but not the results, which need a new computation
// afterwards. The values are in Imperial units, so unit has to be reset along with them.
void TunnelModel::setDefaults()
{
    unit = Imperial;
    methodType = OvalingAndLongitudinal;
    D = 15.0;
    t = 1.5;
    E_l = 630000000.0;
    nu_l = 0.2;
    E_s = 33000000.0;
    nu_s = 0.25;
    w_s = 4.66;
    C_s = 1624.0;
    C_p = 3000.0;
    v_pg = 1.95;
    a_pg = 1.2;
    E_steel = 4177086757.6742;
    eps_allow = 0.003;
    I_L_red = 1.0;

    // Inserting an existing key replaces its value, so repeated calls leave one entry per name.
    for (int i = 0; i < parameterSlotCount; ++i)
        parameterIndex.insert(QString::fromLatin1(parameterSlotNames[i]), i);
}

// Scales the inputs that carry a unit; ratios such as nu_l, nu_s, eps_allow and I_L_red stay as
// they are. The field unit is compared but not updated here, so a second call with the same
// argument scales again unless unit has been changed in between. Results and labels keep their old
// system until the next computation.
void TunnelModel::convertUnits(int toUnit)
{
    if (toUnit == unit)
        return;

    // Factors from SI to Imperial, replaced below when the target is SI. Going to SI, a D of 15.0
    // becomes 15 * 0.3048 = 4.572.
    double length = 3.280839895013123;
    double stress = 0.020885434273039;
    double unitMass = 0.0019403203319541;
    if (toUnit == SI) {
        length = 0.3048;
        stress = 47.88025888888984;
        unitMass = 515.3788184000001;
    }

    w_s *= unitMass;
    D *= length;
    C_s *= length;
    t *= length;
    C_p *= length;
    v_pg *= length;
    // a_pg is a multiple of g, and the gravity constant of the target system carries the
    // unit, so scaling it here too would apply the length factor twice.
    E_l *= stress;
    E_s *= stress;
    E_steel *= stress;
}

// QMap returns its keys sorted, so the names come in string order, capitals first ("C_p", "C_s",
// "D", ...), and not in slot order.
QStringList TunnelModel::parameterNames() const
{
    return parameterIndex.keys();
}

// An unknown name yields 0.0, the same as a parameter that holds zero, so the result alone does
// not tell the two apart.
double TunnelModel::parameterValue(const QString &name) const
{
    const auto found = parameterIndex.constFind(name);
    if (found == parameterIndex.constEnd())
        return 0.0;
    const int index = found.value();
    // parameterIndex is a public field, so an index found in it is checked before it is used on
    // the slot array.
    if (index < 0 || index >= parameterSlotCount)
        return 0.0;
    // Slots 0 and 1 must be answered before the last line, since their entries in doubleSlots are
    // null.
    if (index == 0)
        return static_cast<double>(unit);
    if (index == 1)
        return static_cast<double>(methodType);
    return this->*doubleSlots[index];
}

// Unknown names are ignored without notice. Selector slots are truncated to int and then kept
// whatever their value: a methodType of 7 is stored, and includesOvaling() and
// includesLongitudinal() both return false for it.
void TunnelModel::setParameterValue(const QString &name, double value)
{
    const auto found = parameterIndex.constFind(name);
    if (found == parameterIndex.constEnd())
        return;
    const int index = found.value();
    if (index < 0 || index >= parameterSlotCount)
        return;
    if (index == 0)
        unit = truncateToInt(value);
    else if (index == 1)
        methodType = truncateToInt(value);
    else
        this->*doubleSlots[index] = value;
}

// Both computations call this first, because A_s is a_pg times grav and the labels have to match
// the numbers. The labels are LaTeX math, hence the doubled backslashes.
void TunnelModel::applyUnitSystem()
{
    // Gravity for every unit value other than SI.
    grav = 32.2;
    if (unit == SI) {
        grav = 9.81;
        lengthUnit = QStringLiteral("m");
        velocityUnit = QStringLiteral("\\dfrac{m}{sec}");
        accelerationUnit = QStringLiteral("\\dfrac{m}{sec^{2}}");
        stressUnit = QStringLiteral("pa");
        massUnit = QStringLiteral("\\dfrac{kg}{m^{\\,3}}");
        inertiaUnit = QStringLiteral("m^{\\,4}");
        forceUnit = QStringLiteral("N");
        forcePerLengthUnit = QStringLiteral("\\dfrac{N}{m}");
        momentPerLengthUnit = QStringLiteral("\\dfrac{N-m}{m}");
        areaUnit = QStringLiteral("m^{\\,2}");
    } else if (unit == Imperial) {
        lengthUnit = QStringLiteral("ft");
        velocityUnit = QStringLiteral("\\dfrac{ft}{sec}");
        accelerationUnit = QStringLiteral("\\dfrac{ft}{sec^{2}}");
        stressUnit = QStringLiteral("psf");
        massUnit = QStringLiteral("slug");
        inertiaUnit = QStringLiteral("ft^{\\,4}");
        forceUnit = QStringLiteral("lbs");
        forcePerLengthUnit = QStringLiteral("\\dfrac{lbs}{ft}");
        momentPerLengthUnit = QStringLiteral("\\dfrac{lb-ft}{ft}");
        areaUnit = QStringLiteral("ft^{\\,2}");
    }
    // Any other unit value keeps the labels of the last known system.
}

// The formulas keep the published grouping and evaluation order, so the results match the
// reference tables bit for bit rather than merely algebraically.
void TunnelModel::computeOvaling()
{
    applyUnitSystem();

    // With the defaults, R_t = 7.5, I_l = 3.375 / 12 = 0.28125, G_sd is about 1.229e7, beta = 3
    // and E_sd is about 3.073e7, which is 2 * (1 + nu_s) = 2.5 times G_sd.
    R_t = 0.5 * D;
    I_l = t * t * t / 12;
    G_sd = C_s * C_s * w_s;
    gamma_ff = v_pg / C_s;
    beta = (1 - nu_s) * 4;
    E_sd = 2 * (C_s * C_s) * (nu_s + 1) * w_s;

    const double D3 = D * D * D;
    const double D2 = D * D;
    const double oneMinusNuL2 = 1 - nu_l * nu_l;

    // Penzien, no slip
    alpha_nsd = (3 - 4 * nu_s) * (24 * E_l * I_l) / (D3 * G_sd * oneMinusNuL2);
    // With the defaults alpha_nsd is about 0.2136, so Fact is 3 / 1.2136, about 2.472.
    // delta_slns_max equals Fact * D * gamma_ff / 2, written out in full.
    Fact = 4 * (1 - nu_s) / (alpha_nsd + 1);
    delta_slns_max = 2 * D * gamma_ff * (1 - nu_s) / (alpha_nsd + 1);
    P_pns_max = -24 * E_l * I_l * delta_slns_max / (D3 * oneMinusNuL2);
    M_pns_max = -6 * E_l * I_l * delta_slns_max / (oneMinusNuL2 * D2);
    // The same expression as P_pns_max; in the full-slip block below, V is instead twice P, with
    // 24 against 12.
    V_pns_max = -24 * E_l * I_l * delta_slns_max / (D3 * oneMinusNuL2);

    // Penzien, full slip
    alpha_fsd = 12 * E_l * I_l * (5 - 6 * nu_s) / (D3 * G_sd * oneMinusNuL2);
    beta_pfs = beta / (alpha_fsd + 1);
    delta_slfs_max = 2 * D * gamma_ff * (1 - nu_s) / (alpha_fsd + 1);
    P_pfs_max = -12 * E_l * I_l * delta_slfs_max / (D3 * oneMinusNuL2);
    M_pfs_max = -6 * E_l * I_l * delta_slfs_max / (oneMinusNuL2 * D2);
    V_pfs_max = -24 * E_l * I_l * delta_slfs_max / (D3 * oneMinusNuL2);

    // Wang
    C_w = oneMinusNuL2 * E_sd * R_t / (E_l * t * (nu_s + 1) * (1 - 2 * nu_s));
    F_w = R_t * R_t * R_t * (oneMinusNuL2 * E_sd) / (6 * E_l * I_l * (nu_s + 1));
    K_1 = 12 * (1 - nu_s) / (5 + 2 * F_w - 6 * nu_s);
    delta_s1wfs = (K_1 / 3) * F_w * gamma_ff * D;
    delta_s1w = delta_s1wfs;
    const double numerator = (1 - C_w) * (F_w * (1 - 2 * nu_s)) - 0.5 * (1 - nu_s * nu_s) + 2;
    const double denominator = (6 * (nu_s * nu_s) + (2.5 - 8 * nu_s)) * C_w +
                               ((3 - 2 * nu_s) + C_w * (1 - 2 * nu_s)) * F_w + 6 - 8 * nu_s;
    // With the defaults this is 1 + 4.460 / 29.491, about 1.151.
    K_2 = 1 + numerator / denominator;
    P_wfsmax = K_1 * E_sd * R_t * gamma_ff / (6 * (nu_s + 1));
    P_wnsmax = K_2 * E_sd * R_t * gamma_ff / (2 * (nu_s + 1));
    M_wfsmax = K_1 * E_sd * (R_t * R_t) * gamma_ff / (6 * (nu_s + 1));
    M_wnsmax = M_wfsmax;

    // Peck et al., full slip
    a_2p = (2 * F_w + 1 - 2 * nu_s) / (5 + 2 * F_w - 6 * nu_s);
    a_3p = (2 * F_w - 1) / (5 + 2 * F_w - 6 * nu_s);
    // Inserting a_2p and a_3p reduces this to 12 * (1 - nu_s) / (5 + 2 * F_w - 6 * nu_s), which is
    // K_1. The three results below therefore agree with delta_s1wfs, P_wfsmax and M_wfsmax apart
    // from rounding, a handy check after a change to either block.
    b_2p = 1 + 3 * a_2p - 4 * a_3p;
    delta_pfsmax = 2 * (gamma_ff * R_t * b_2p) * (F_w / 3);
    T_pfsmax = R_t * (E_sd * gamma_ff) * b_2p / (6 * (nu_s + 1));
    M_pfsmax = E_sd * gamma_ff * (R_t * R_t) * b_2p / (6 * (nu_s + 1));
}

// Needs nothing from computeOvaling(): the values they share, such as R_t, E_sd and gamma_ff, are
// worked out again by the same formulas, so the two may run in either order or alone.
void TunnelModel::computeLongitudinal()
{
    applyUnitSystem();

    R_t = 0.5 * D;
    E_sd = 2 * (C_s * C_s) * (nu_s + 1) * w_s;
    const double inner = D - 2 * t;
    // With the defaults inner is 12, so I_L is (50625 - 20736) * pi / 64, about 1467, and A_c is
    // 81 * pi / 4, about 63.6. I_L_red scales I_L and not A_c.
    I_L = ((D * D) * (D * D) - (inner * inner) * (inner * inner)) * piOver64 * I_L_red;
    A_c = (D * D - inner * inner) * piOver4;
    A_s = a_pg * grav;

    // Free-field deformation against the angle between wave and tunnel axis.
    max_eps_lt_phi = std::numeric_limits<double>::lowest();
    // Starting from the lowest double lets the first row replace it. A NaN fails the comparison
    // and leaves the maximum untouched, which is why nonFiniteResult() inspects the tables
    // themselves as well.
    max_eps_lbt_phi = std::numeric_limits<double>::lowest();
    double angle = 0.0;
    for (int i = 0; i < strainRowCount; ++i) {
        // Row 0 is the wave along the axis; exact 1 and 0 keep its shear and P-bending
        // strains at a true zero.
        const double c = i == 0 ? 1.0 : std::cos(angle);
        const double s = i == 0 ? 0.0 : std::sin(angle);
        eps_lp[i] = (v_pg / C_p) * (c * c);
        eps_ls[i] = (v_pg / C_s) * s * c;
        eps_lt[i] = std::sqrt(eps_ls[i] * eps_ls[i] + eps_lp[i] * eps_lp[i]);
        // The two maxima are tracked separately, as they need not fall in the same row. With the
        // defaults both peak in row 3, at 30 degrees, at about 0.000713 here and 0.000785 for the
        // sum with bending.
        if (eps_lt[i] > max_eps_lt_phi)
            max_eps_lt_phi = eps_lt[i];
        eps_bp[i] = (c * c) * (s * ((A_s / (C_p * C_p)) * R_t));
        eps_bs[i] = (c * c * c) * ((A_s / (C_s * C_s)) * R_t);
        eps_bt[i] = std::sqrt(eps_bs[i] * eps_bs[i] + eps_bp[i] * eps_bp[i]);
        eps_lbt[i] = eps_bt[i] + eps_lt[i];
        if (eps_lbt[i] > max_eps_lbt_phi)
            max_eps_lbt_phi = eps_lbt[i];
        // The angle is built up by addition, so the cosine in row 9 is tiny rather than exactly
        // zero.
        angle += strainRowAngleStep;
    }

    // Ground-structure interaction: beam on elastic foundation.
    G_s = C_s * C_s * w_s;
    // Dividing E_sd by the factor it was built with gives G_s back, apart from rounding.
    G_ss = E_sd / (2 * (nu_s + 1));
    C_cc = 8 * (1 - nu_s) / (3 - 4 * nu_s) * G_ss * D;
    // The exponent is 0.333 on purpose, not a slip for one third: the report prints 0.333, the
    // reference tables were computed with it, and a true cube root would move L_s and every
    // result after it.
    L_s = std::pow(E_l * I_L / (2 * C_cc), 0.333) * twoPi;
    // L_s has to be known by now: this stiffness, both amplitudes and k all depend on it.
    K_a = sixteenPi * G_s * (1 - nu_s) / (3 - 4 * nu_s) * (D / L_s);
    K_t = K_a;
    A_b = (A_s / (C_s * C_s)) * ((L_s * L_s) / fourPiSquared);
    A_a = (v_pg * L_s) / (C_s * twoPi) * sin40Degrees * cos40Degrees;
    const double k = twoPi / L_s;
    eps_amax = A_a * (k / ((E_l * A_c / K_a) * (k * k) + 2));
    Q_max = E_l * A_c * eps_amax;
    f_g = (4 / L_s) * E_l * A_c * eps_amax;
    // The factor R_t turns curvature into strain at that distance from the axis. M_max divides by
    // it again, and f_b brings it back.
    eps_bmax = (A_b * (k * k)) / (1 + (E_l * I_L / K_t) * ((k * k) * (k * k))) * R_t;
    eps_comb = eps_bmax + eps_amax;
    f_ac = E_l * eps_amax;
    f_as = eps_amax * E_steel;
    M_max = E_l * I_L * eps_bmax / R_t;
    f_b = R_t * M_max / I_L;
    f_cc = f_ac + f_b;
    // Algebraically this is E_steel * eps_comb, just as f_cc is E_l * eps_comb: the bending stress
    // is rescaled by the ratio of the moduli, about 6.63 with the defaults.
    f_st = f_b * (E_steel / E_l) + f_as;

    // No formula above uses these three; they are filled so that they are current even when the
    // ovaling analysis has not been run.
    I_l = t * t * t / 12;
    gamma_ff = v_pg / C_s;
    beta = (1 - nu_s) * 4;
}

QString TunnelModel::nonFiniteResult(Analysis analysis) const
{
    if (analysis == Analysis::Ovaling)
        return firstNonFinite(*this, ovalingResults);
    QString name = firstNonFinite(*this, longitudinalLeadResults);
    // Goes row by row, as the loop in computeLongitudinal() does, so a bad eps_lt in row 1 is
    // named ahead of a bad eps_lp in row 2. The name is that of the column and does not tell the
    // row. Testing for an empty name inside the inner loop keeps a later column from overwriting
    // the first find.
    for (int row = 0; row < strainRowCount && name.isEmpty(); ++row)
        for (const StrainColumn &column : strainColumns)
            if (name.isEmpty() && !std::isfinite((this->*column.column)[row]))
                name = QString::fromLatin1(column.name);
    return name.isEmpty() ? firstNonFinite(*this, longitudinalResults) : name;
}
