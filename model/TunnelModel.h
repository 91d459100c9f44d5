#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// The one π of the program, for the formulas and for the report's angle conversions alike.
constexpr double pi = 3.141592653589793;

// The rows of each strain table: the angles 0°, 10°, …, 90° between the wave and the tunnel axis.
constexpr int strainRowCount = 10;

// The unit system held in TunnelModel::unit.
enum UnitSystem { Imperial = 0, SI = 1 };

// The method set held in TunnelModel::methodType.
enum MethodType { OvalingAndLongitudinal = 0, OnlyOvaling = 1, OnlyLongitudinal = 2 };

// The two analyses a method set may include; the one place that says which set holds which.
enum class Analysis { Ovaling, Longitudinal };

constexpr bool includesOvaling(int methodType)
{
    return methodType == OvalingAndLongitudinal || methodType == OnlyOvaling;
}

constexpr bool includesLongitudinal(int methodType)
{
    return methodType == OvalingAndLongitudinal || methodType == OnlyLongitudinal;
}

constexpr bool includes(int methodType, Analysis analysis)
{
    return analysis == Analysis::Ovaling ? includesOvaling(methodType)
                                         : includesLongitudinal(methodType);
}

// The one data object of the program: inputs with their defaults, every intermediate and
// result value of the two analyses, the unit labels of the current unit system and the
// texts stored in a data file. A plain record on purpose: the input panel, the report and
// the file code all read and write its fields directly.
class TunnelModel
{
public:
    TunnelModel();

    void setDefaults();
    void convertUnits(int unit);
    QStringList parameterNames() const;
    double parameterValue(const QString &name) const;
    void setParameterValue(const QString &name, double value);

    void computeOvaling();
    void computeLongitudinal();
    // The name of the first result of the analysis, in the order its formulas compute them,
    // that is not a finite number; empty when every one is. The formulas give such results for
    // inputs so large or so small that a step overflows or divides by zero.
    QString nonFiniteResult(Analysis analysis) const;

    int unit = Imperial;
    int methodType = OvalingAndLongitudinal;
    double D = 0.0;
    double t = 0.0;
    double R_t = 0.0;
    double E_l = 0.0;
    double nu_l = 0.0;
    double I_l = 0.0;
    double E_s = 0.0;
    double nu_s = 0.0;
    double w_s = 0.0;
    double C_s = 0.0;
    double v_pg = 0.0;
    double a_pg = 0.0;
    double gamma_ff = 0.0;
    double beta = 0.0;
    double E_sd = 0.0;
    double G_sd = 0.0;
    double alpha_nsd = 0.0;
    double Fact = 0.0;
    double delta_slns_max = 0.0;
    double P_pns_max = 0.0;
    double M_pns_max = 0.0;
    double V_pns_max = 0.0;
    double alpha_fsd = 0.0;
    double beta_pfs = 0.0;
    double delta_slfs_max = 0.0;
    double P_pfs_max = 0.0;
    double M_pfs_max = 0.0;
    double V_pfs_max = 0.0;
    double C_w = 0.0;
    double F_w = 0.0;
    double K_1 = 0.0;
    double K_2 = 0.0;
    double delta_s1wfs = 0.0;
    double P_wfsmax = 0.0;
    double M_wfsmax = 0.0;
    double delta_s1w = 0.0;
    double P_wnsmax = 0.0;
    double M_wnsmax = 0.0;
    double a_2p = 0.0;
    double a_3p = 0.0;
    double b_2p = 0.0;
    double T_pfsmax = 0.0;
    double M_pfsmax = 0.0;
    double delta_pfsmax = 0.0;
    double grav = 32.2;
    double A_s = 0.0;
    QString lengthUnit;
    QString velocityUnit;
    QString accelerationUnit;
    QString stressUnit;
    QString massUnit;
    QString inertiaUnit;
    QString forceUnit;
    QString forcePerLengthUnit;
    QString momentPerLengthUnit;
    QString areaUnit;
    double C_p = 0.0;
    double I_L = 0.0;
    double A_c = 0.0;
    double eps_lp[strainRowCount] = {};
    double eps_ls[strainRowCount] = {};
    double eps_lt[strainRowCount] = {};
    double eps_bp[strainRowCount] = {};
    double eps_bs[strainRowCount] = {};
    double eps_bt[strainRowCount] = {};
    double eps_lbt[strainRowCount] = {};
    double G_ss = 0.0;
    double G_s = 0.0;
    double C_cc = 0.0;
    double L_s = 0.0;
    double K_a = 0.0;
    double K_t = 0.0;
    double A_a = 0.0;
    double A_b = 0.0;
    double eps_amax = 0.0;
    double Q_max = 0.0;
    double f_g = 0.0;
    double eps_bmax = 0.0;
    double eps_allow = 0.0;
    double M_max = 0.0;
    double eps_comb = 0.0;
    double f_ac = 0.0;
    double f_as = 0.0;
    double f_b = 0.0;
    double f_cc = 0.0;
    double f_st = 0.0;
    double E_steel = 0.0;
    double I_L_red = 0.0;
    double max_eps_lt_phi = 0.0;
    double max_eps_lbt_phi = 0.0;
    QString currentPath;
    QString title;
    QString company;
    QString author;
    QString description;
    QMap<QString, int> parameterIndex;

private:
    void applyUnitSystem();
};
