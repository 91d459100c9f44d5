/*
 * Holds math-typesetting source, not calculations: changing a string changes what a page shows and
 * leaves the computed numbers as they were. The groups form chains, each formula using symbols
 * that earlier ones define, so a symbol renamed in one string has to be renamed in the strings
 * that use it. Raw literals keep the backslashes single, and inline const lets the header be
 * included in several sources without duplicate definitions. In the formulas a dot between factors
 * means multiplication. The closed forms of the three lining methods overlap, which gives a check
 * when one of them is edited.
 */
#pragma once

#include <QString>

// Every formula text the report sets beside or instead of a value, each written once. The names
// follow the table entry a formula gives where it gives one; "theta" marks a force or
// deflection written as a function of the angle, "column" a strain table header.
namespace Formulas {

// The lining and ground parameters and the free-field strain, shared by both analyses.
inline const QString R_t = QStringLiteral(R"(R_{\normalsize t} = \dfrac{D}{2})");
// Second moment of a wall strip of unit width, so t = 0.3 gives 0.027 / 12 = 0.00225. It differs
// by letter case alone from I_L below, which belongs to the whole ring section; swapping them
// still compiles.
inline const QString I_l = QStringLiteral(R"(I_{\normalsize l} = \dfrac{t^{\normalsize 3}}{12})");
// A plain ratio, so both quantities must be in the same unit: 1 over 250 gives 0.004. The lining
// deflections and forces of all three methods scale linearly with it.
inline const QString gamma_ff =
    QStringLiteral(R"(\gamma_{\normalsize ff} = \dfrac{V_{\normalsize pg}}{C_{\normalsize s}})");
// For a ratio of 0.3 this is 4 x 0.7 = 2.8. Among these formulas it feeds beta_pfs; Fact writes
// the same product out in full.
inline const QString beta = QStringLiteral(R"(\beta = 4.(1 - \nu_{\normalsize s}))");
// The shear modulus C_s squared times w_s, turned into a Young's modulus by 2(1 + nu_s). With a
// ratio of 0.25 the factor is 2.5.
inline const QString E_sd = QStringLiteral(
    R"(E_{\normalsize sd} = C_{\normalsize s}^{\normalsize 2} . 2 . (1 + \nu_{\normalsize s}) . w_{\normalsize s})");

// Penzien, no slip.
inline const QString G_sd =
    QStringLiteral(R"(G_{\normalsize m} = C_{\normalsize s}^{\normalsize 2} . w_{\normalsize s})");
// Stiffness of the lining relative to the ground. It enters the deflection as 1 + alpha, so a very
// flexible lining, with alpha near 0, leaves the numerator undiminished.
inline const QString alpha_nsd = QStringLiteral(
    R"(\alpha_{\normalsize nsd} = \dfrac{48 . E_{\normalsize l} . I_{\normalsize l} . (1 + \nu_{\normalsize s}) . (3 - 4.\nu_{\normalsize s})}{D^{\normalsize 3} . E_{\normalsize sd} . (1 - \nu_{\normalsize l}^{\normalsize 2})})");
// The amplitude is delta_slns_max. Because of the quarter-pi shift the cosine is 0 at theta = 0
// and -1 at theta = pi/4, so the extremes lie on the diagonals.
inline const QString delta_pns_theta = QStringLiteral(
    R"(\delta_{\normalsize pns}(\theta) = \dfrac{2.D. \gamma_{\normalsize ff} .(1 - \nu_{\normalsize s})}{(1 + \alpha_{\normalsize nsd})}. \cos \left[2.\left(\theta + \dfrac{\pi}{4}\right)\right])");
// Ratio of the lining's deflection to D times gamma_ff / 2. With nu_s = 0.25 and alpha = 0.5 it is
// 3 / 1.5 = 2, and delta_slns_max then equals D times gamma_ff.
inline const QString Fact =
    QStringLiteral(R"(Fact = \dfrac{4(1 - \nu_{\normalsize s})}{(1 + \alpha_{\normalsize nsd})})");
// The angular form above without its cosine. The thrust, moment and shear below are written on
// this symbol, so it has to be shown before them.
inline const QString delta_slns_max = QStringLiteral(
    R"(\delta_{\normalsize slnsmax} = \dfrac{2.D. \gamma_{\normalsize ff} .(1 - \nu_{\normalsize s})}{(1 + \alpha_{\normalsize nsd})})");
// The minus sign cancels the cosine's -1 at theta = pi/4, so a positive deflection amplitude gives
// a positive thrust there.
inline const QString P_pns_theta = QStringLiteral(
    R"(P_{\normalsize pns}(\theta) = \dfrac{-24 . E_{\normalsize l} . I_{\normalsize l} . \delta_{\normalsize slnsmax}}{D^{\normalsize 3} . (1 - \nu_{\normalsize l}^{\normalsize 2})} . \cos \left[2.\left(\theta + \dfrac{\pi}{4}\right)\right])");
// Keeps the sign of the coefficient, so it is negative for a positive deflection; its size is the
// peak, not its sign.
inline const QString P_pns_max = QStringLiteral(
    R"(P_{\normalsize pnsmax} = \dfrac{-24 . E_{\normalsize l} . I_{\normalsize l} . \delta_{\normalsize slnsmax}}{D^{\normalsize 3} . (1 - \nu_{\normalsize l}^{\normalsize 2})})");
// D is squared here and cubed in the thrust, which makes the moment the thrust times D / 4: 24 / 4
// gives the 6.
inline const QString M_pns_theta = QStringLiteral(
    R"(M_{\normalsize pns}(\theta) = \dfrac{-6 . E_{\normalsize l} . I_{\normalsize l} . \delta_{\normalsize slnsmax}}{D^{\normalsize 2} . (1 - \nu_{\normalsize l}^{\normalsize 2})} . \cos \left[2.\left(\theta + \dfrac{\pi}{4}\right)\right])");
inline const QString M_pns_max = QStringLiteral(
    R"(M_{\normalsize pnsmax} = \dfrac{-6 . E_{\normalsize l} . I_{\normalsize l} . \delta_{\normalsize slnsmax}}{D^{\normalsize 2} . (1 - \nu_{\normalsize l}^{\normalsize 2})})");
// Sine instead of cosine, so the shear peaks at theta = 0, where the thrust passes through zero.
inline const QString V_pns_theta = QStringLiteral(
    R"(V_{\normalsize pns}(\theta) = \dfrac{-24 . E_{\normalsize l} . I_{\normalsize l} . \delta_{\normalsize slnsmax}}{D^{\normalsize 3} . (1 - \nu_{\normalsize l}^{\normalsize 2})} . \sin \left[2.\left(\theta + \dfrac{\pi}{4}\right)\right])");
// Has the same right side as P_pns_max, since without slip both carry the factor 24; the full-slip
// pair below does not match in this way.
inline const QString V_pns_max = QStringLiteral(
    R"(V_{\normalsize pnsmax} = \dfrac{-24 . E_{\normalsize l} . I_{\normalsize l} . \delta_{\normalsize slnsmax}}{D^{\normalsize 3} . (1 - \nu_{\normalsize l}^{\normalsize 2})})");

// Penzien, full slip.
inline const QString alpha_fsd = QStringLiteral(
    R"(\alpha_{\normalsize fsd} = \dfrac{24.E_{\normalsize l} . I_{\normalsize l} . (1 + \nu_s) . (5 - 6.\nu_{\normalsize s})}{D^{\normalsize 3} . E_{\normalsize sd} . (1 - \nu_{\normalsize l}^{\normalsize 2})})");
// The full-slip counterpart of Fact: beta = 3 and alpha_fsd = 0.5 give 2. Multiplied by D times
// gamma_ff / 2 it yields delta_slfs_max.
inline const QString beta_pfs =
    QStringLiteral(R"(\beta_{\normalsize pfs} = \dfrac{\beta}{1 + \alpha_{\normalsize fsd}})");
inline const QString delta_pfs_theta = QStringLiteral(
    R"(\delta_{\normalsize pfs}(\theta) = \dfrac{2.D. \gamma_{\normalsize ff} .(1 - \nu_{\normalsize s})}{(1 + \alpha_{\normalsize fsd})}. \cos \left[2.\left(\theta + \dfrac{\pi}{4}\right)\right])");
// Algebraically equal to Wang's delta_s1wfs, because alpha_fsd is (5 - 6 nu_s) / (2 F_w) once D =
// 2 R_t is put in.
inline const QString delta_slfs_max = QStringLiteral(
    R"(\delta_{\normalsize slfsmax} = \dfrac{2.D. \gamma_{\normalsize ff} .(1 - \nu_{\normalsize s})}{(1 + \alpha_{\normalsize fsd})})");
// The factor is 12 where the no-slip thrust has 24, and the deflection is the full-slip one; the
// two sets must not be mixed.
inline const QString P_pfs_theta = QStringLiteral(
    R"(P_{\normalsize pfs}(\theta) = \dfrac{-12.E_{\normalsize l} . I_{\normalsize l} . \delta_{\normalsize slfsmax}}{D^{\normalsize 3} . (1 - \nu_{\normalsize l}^{\normalsize 2})}. \cos \left[2.\left(\theta + \dfrac{\pi}{4}\right)\right])");
inline const QString P_pfs_max = QStringLiteral(
    R"(P_{\normalsize pfsmax} = \dfrac{-12.E_{\normalsize l} . I_{\normalsize l} . \delta_{\normalsize slfsmax}}{D^{\normalsize 3} . (1 - \nu_{\normalsize l}^{\normalsize 2})})");
// With the thrust factor halved, the moment is now the thrust times D / 2, that is times R_t.
inline const QString M_pfs_theta = QStringLiteral(
    R"(M_{\normalsize pfs}(\theta) = \dfrac{-6.E_{\normalsize l} . I_{\normalsize l} . \delta_{\normalsize slfsmax}}{D^{\normalsize 2} . (1 - \nu_{\normalsize l}^{\normalsize 2})}. \cos \left[2.\left(\theta + \dfrac{\pi}{4}\right)\right])");
// The printed symbol is also that of M_pfsmax in the Peck group, and the two names differ by one
// underscore, so check which method a table entry belongs to.
inline const QString M_pfs_max = QStringLiteral(
    R"(M_{\normalsize pfsmax} = \dfrac{-6.E_{\normalsize l} . I_{\normalsize l} . \delta_{\normalsize slfsmax}}{D^{\normalsize 2} . (1 - \nu_{\normalsize l}^{\normalsize 2})})");
// Keeps the factor 24, so under full slip the shear amplitude is twice the thrust amplitude.
inline const QString V_pfs_theta = QStringLiteral(
    R"(V_{\normalsize pfs}(\theta) = \dfrac{-24.E_{\normalsize l} . I_{\normalsize l} . \delta_{\normalsize slfsmax}}{D^{\normalsize 3} . (1 - \nu_{\normalsize l}^{\normalsize 2})}. \sin \left[2.\left(\theta + \dfrac{\pi}{4}\right)\right])");
inline const QString V_pfs_max = QStringLiteral(
    R"(V_{\normalsize pfsmax} = \dfrac{-24.E_{\normalsize l} . I_{\normalsize l} . \delta_{\normalsize slfsmax}}{D^{\normalsize 3} . (1 - \nu_{\normalsize l}^{\normalsize 2})})");

// Wang.
inline const QString C_w = QStringLiteral(
    R"(C_{\normalsize w} = \dfrac{E_{\normalsize sd} . (1 - \nu_{\normalsize l}^{\normalsize 2}). R_{\normalsize t}}{E_{\normalsize l} . t . (1 + \nu_{\normalsize s}) (1 - 2.\nu_{\normalsize s})})");
// Grows with the cube of the radius and falls with the wall's bending stiffness, so a large value
// means a lining that follows the ground.
inline const QString F_w = QStringLiteral(
    R"(F_{\normalsize w} = \dfrac{E_{\normalsize sd} . (1 - \nu_{\normalsize l}^{\normalsize 2}). R_{\normalsize t}^{\normalsize 3}}{6.E_{\normalsize l} . I_{\normalsize l} . (1 + \nu_{\normalsize s})})");
// Depends on F_w and nu_s alone. For nu_s = 0.25 and F_w = 10 it is 9 / 23.5, about 0.383, and it
// tends to 0 as the lining gets more flexible.
inline const QString K_1 = QStringLiteral(
    R"(K_{\normalsize l} = \dfrac{12.(1 - \nu_{\normalsize s})}{2.F_{\normalsize w} + 5 - 6.\nu_{\normalsize s}})");
// Unlike K_1 this needs C_w as well as F_w, so both ratios must be known before it.
inline const QString K_2 = QStringLiteral(
    R"(K_{\normalsize 2} = 1 + \left[\dfrac{F_{\normalsize w} . (1 - 2.\nu_{\normalsize s}) . (1-C_{\normalsize w}) - 0.5.(1 - \nu_{\normalsize s}^{\normalsize 2}) + 2}{F_{\normalsize w} . [(3 - 2.\nu_{\normalsize s}) + (1 - 2.\nu_{\normalsize s}) . C_{\normalsize w}] + C_{\normalsize w} . (2.5 - 8.\nu_{\normalsize s} + 6.\nu_{\normalsize s}^{\normalsize 2}) + 6 - 8.\nu_{\normalsize s}}\right])");
// K_1 times F_w tends to 6(1 - nu_s) for a very flexible lining, so the deflection levels off at
// 2(1 - nu_s) times gamma_ff times D.
inline const QString delta_s1wfs = QStringLiteral(
    R"(\delta_{\normalsize slwfs} = \dfrac{K_1}{3} . F_W . \gamma_{\normalsize ff}.D)");
inline const QString P_wfsmax = QStringLiteral(
    R"(P_{\normalsize wfs} = \dfrac{K_1 . E_{\normalsize sd} . R_{\normalsize t} . \gamma_{\normalsize ff}}{6.(1+\nu_{\normalsize s})})");
// The thrust above times R_t, hence the squared radius. Both match the sizes of the Penzien
// full-slip maxima, which carry a minus sign.
inline const QString M_wfsmax = QStringLiteral(
    R"(M_{\normalsize wfs} = \dfrac{K_1 . E_{\normalsize sd} . R_{\normalsize t}^{\normalsize 2} . \gamma_{\normalsize ff}}{6.(1 + \nu_{\normalsize s})})");
// Same right side as delta_s1wfs under another symbol, so a change to one expression concerns the
// other.
inline const QString delta_s1w =
    QStringLiteral(R"(\delta_{\normalsize slw} = \dfrac{K_1}{3}. F_W. \gamma_{\normalsize ff}.D)");
// Uses K_2 and divides by 2 instead of 6, so equal coefficients would give three times the
// full-slip thrust.
inline const QString P_wnsmax = QStringLiteral(
    R"(P_{\normalsize wnsmax} = \dfrac{K_2 . E_{\normalsize sd} . R_{\normalsize t} . \gamma_{\normalsize ff}}{2.(1 + \nu_{\normalsize s})})");
// Stays on K_1 and has the right side of M_wfsmax; K_2 enters the thrust alone.
inline const QString M_wnsmax = QStringLiteral(
    R"(M_{\normalsize wnsmax} = \dfrac{K_1 . E_{\normalsize sd} . R_{\normalsize t}^{\normalsize 2} . \gamma_{\normalsize ff}}{6.(1 + \nu_{\normalsize s})})");

// Peck et al.
inline const QString a_1p = QStringLiteral(
    R"(a_{\normalsize lp} = \dfrac{(1 - 2.\nu_{\normalsize s})(C_W - 1)}{(1 - 2.\nu_{\normalsize s})C_W + 1})");
// Shares its denominator with a_3p and K_1, which is what lets b_2p collapse to a simple form.
inline const QString a_2p = QStringLiteral(
    R"(a_{\normalsize 2p} = \dfrac{2F_W + 1 - 2.\nu_{\normalsize s}}{2F_W + 5 - 6.\nu_{\normalsize s}})");
inline const QString a_3p =
    QStringLiteral(R"(a_{\normalsize 3p} = \dfrac{2F_W - 1}{2F_W + 5 - 6.\nu_{\normalsize s}})");
// C_W = 1 makes a_1p zero and this 1. The thrust, moment and deflection below use b_2p instead and
// do not depend on C_W.
inline const QString b_1p = QStringLiteral(R"(b_{\normalsize 1p} = 1 - a_{\normalsize lp})");
// Simplifies to 12(1 - nu_s) / (2 F_W + 5 - 6 nu_s), which is K_1. For nu_s = 0.25 and F_W = 10: 1
// + 3 x 0.872 - 4 x 0.809, about 0.383.
inline const QString b_2p =
    QStringLiteral(R"(b_{\normalsize 2p} = 1 + 3a_{\normalsize 2p} - 4a_{\normalsize 3p})");
// With b_2p equal to K_1, this and the next two formulas give the same values as Wang's full-slip
// thrust, moment and deflection.
inline const QString T_pfsmax = QStringLiteral(
    R"(T_{\normalsize pfsmax} = \dfrac{\gamma_{\normalsize ff} . E_{\normalsize sd} . R_{\normalsize t} . b_{\normalsize 2p}}{6.(1 + \nu_{\normalsize s})})");
inline const QString M_pfsmax = QStringLiteral(
    R"(M_{\normalsize pfsmax} = \dfrac{\gamma_{\normalsize ff} . E_{\normalsize sd} . R_{\normalsize t}^{\normalsize 2} . b_{\normalsize 2p}}{6.(1 + \nu_{\normalsize s})})");
inline const QString delta_pfsmax = QStringLiteral(
    R"(\delta_{\normalsize pfsmax} = \gamma_{\normalsize ff} . R_{\normalsize t} . b_{\normalsize 2p} . 2 . \dfrac{F_W}{3})");

// The column headers of the two strain tables.
inline const QString angleColumn = QStringLiteral(R"(\Phi\dfrac{180}{\pi})");
// These headers repeat the left sides of the eps_ formulas below without a right side, so a
// changed symbol has to be changed in both places.
inline const QString eps_lp_column = QStringLiteral(R"(\varepsilon_{\normalsize lp}(\Phi))");
inline const QString eps_ls_column = QStringLiteral(R"(\varepsilon_{\normalsize ls}(\Phi))");
inline const QString eps_lt_column = QStringLiteral(R"(\varepsilon_{\normalsize lt}(\Phi))");
inline const QString eps_bp_column = QStringLiteral(R"(\varepsilon_{\normalsize bp}(\Phi))");
inline const QString eps_bs_column = QStringLiteral(R"(\varepsilon_{\normalsize bs}(\Phi))");
inline const QString eps_bt_column = QStringLiteral(R"(\varepsilon_{\normalsize bt}(\Phi))");
inline const QString eps_lbt_column = QStringLiteral(R"(\varepsilon_{\normalsize lbt}(\Phi))");

// Free-field longitudinal strains.
inline const QString I_L = QStringLiteral(
    R"(I_{\normalsize L} = \dfrac{\pi}{64}\left[D^{\normalsize 4} - (D - 2 \times t)^{\normalsize 4}\right] \times I_{\normalsize red})");
// Outer circle minus inner circle, with D - 2t as the inner diameter: D = 10 and t = 0.5 give pi/4
// x (100 - 81), about 14.9. I_red reduces I_L but not this area.
inline const QString A_c = QStringLiteral(
    R"(A_{\normalsize c} = \dfrac{\pi}{4}\left[D^{\normalsize 2} - (D - 2 \times t)^{\normalsize 2}\right])");
inline const QString Phi = QStringLiteral(R"(\Phi)");
// Steps of pi/18 are 10 degrees, so the range has ten angles with both ends included.
inline const QString Phi_range = QStringLiteral(R"(\Phi = 0,\dfrac{\pi}{18},...,\dfrac{\pi}{2})");
inline const QString eps_lp = QStringLiteral(
    R"(\varepsilon_{\normalsize lp}(\Phi) = \dfrac{V_{\normalsize pg}}{C_{\normalsize p}} . cos(\Phi)^{\normalsize 2})");
// Zero at both ends of the range and largest at 45 degrees, where the product of sine and cosine
// is 0.5.
inline const QString eps_ls = QStringLiteral(
    R"(\varepsilon_{\normalsize ls}(\Phi) = \dfrac{V_{\normalsize pg}}{C_{\normalsize s}} . sin(\Phi) . cos(\Phi))");
// Root of the sum of squares: parts of 0.0003 and 0.0004 combine to 0.0005, not 0.0007.
inline const QString eps_lt = QStringLiteral(
    R"(\varepsilon_{\normalsize lt}(\Phi)=\sqrt{\varepsilon_{\normalsize lp}(\Phi)^{\normalsize 2} + \varepsilon_{\normalsize ls}(\Phi)^{\normalsize 2}})");
inline const QString eps_bp = QStringLiteral(
    R"(\varepsilon_{\normalsize bp}(\Phi) = R_{\normalsize t} . \dfrac{A_{\normalsize s}}{C_{\normalsize p}^{\normalsize 2}} . sin(\Phi) . cos(\Phi)^{\normalsize 2})");
// Falls from its full value at 0 to nothing at 90 degrees, while eps_bp is zero at both ends, so
// their peaks come at different angles.
inline const QString eps_bs = QStringLiteral(
    R"(\varepsilon_{\normalsize bs}(\Phi) = R_{\normalsize t} . \dfrac{A_{\normalsize s}}{C_{\normalsize s}^{\normalsize 2}} . cos(\Phi)^{\normalsize 3})");
inline const QString eps_bt = QStringLiteral(
    R"(\varepsilon_{\normalsize bt}(\Phi) = \sqrt{\varepsilon_{\normalsize bp}(\Phi)^{\normalsize 2} + \varepsilon_{\normalsize bs}(\Phi)^{\normalsize 2}})");
// The two root-sum-square results are added directly here. Its maximum over the angles is what the
// free-field verdict compares.
inline const QString eps_lbt = QStringLiteral(
    R"(\varepsilon_{\normalsize lbt}(\Phi) = \varepsilon_{\normalsize lt}(\Phi) + \varepsilon_{\normalsize bt}(\Phi))");

// Ground-structure interaction.
inline const QString G_ss = QStringLiteral(
    R"(G_{\normalsize ss} = \dfrac{E_{\normalsize sd}}{2 (1 + \nu_{\normalsize s})})");
// Gives the same value as G_ss, because E_sd is this product times 2(1 + nu_s).
inline const QString G_s =
    QStringLiteral(R"(G_{\normalsize s} = w_{\normalsize s} . C_{\normalsize s}^{\normalsize 2})");
inline const QString C_cc = QStringLiteral(
    R"(C_{\normalsize cc} = \dfrac{8 (1 - \nu_{\normalsize s})}{3 - 4 \nu_{\normalsize s}} . G_{\normalsize ss}. D)");
// E_l I_L over C_cc is a length cubed, so the exponent stands for a cube root. A quotient of 8000
// inside the brackets gives a length of about 125.
inline const QString L_s = QStringLiteral(
    R"(L_{\normalsize s} = 2 \pi \left( \dfrac{E_{\normalsize l} . I_{\normalsize L}}{2 C_{\normalsize cc}} \right)^{\normalsize 0.333})");
// Needs L_s first. For nu_s = 0.25 the leading factor is 6 pi.
inline const QString K_a = QStringLiteral(
    R"(K_{\normalsize a} = \dfrac{16 . \pi . G_{\normalsize s} . (1 - \nu_{\normalsize s})}{3 - 4 \nu_{\normalsize s}} . \dfrac{D}{L_{\normalsize s}})");
inline const QString K_t = QStringLiteral(R"(K_{\normalsize t} = K_{\normalsize a})");
// The angle is fixed in the text, so the printed 40 does not follow a computed value.
inline const QString theta_s = QStringLiteral(R"(\theta_{\normalsize s} = 40 deg)");
inline const QString A_a = QStringLiteral(
    R"(A_{\normalsize a} = \dfrac{L_{\normalsize s} . V_{\normalsize pg}}{2 \pi . C_{\normalsize s}} . sin(\theta_{\normalsize s}) . cos(\theta_{\normalsize s}))");
inline const QString A_b = QStringLiteral(
    R"(A_{\normalsize b} = \dfrac{A_{\normalsize s}}{C_{\normalsize s}^{\normalsize 2}} . \dfrac{L_{\normalsize s}^{2}}{4 \pi^{\normalsize 2}})");
// When the lining is soft against K_a the first term of the denominator vanishes and the strain
// approaches pi times A_a / L_s.
inline const QString eps_amax = QStringLiteral(
    R"(\varepsilon_{\normalsize amax} = \dfrac{\dfrac{2 \pi}{L_{\normalsize s}}}{\left(\dfrac{2 \pi}{L_{s}} \right)^{\normalsize 2} . \dfrac{E_{\normalsize l} . A_{\normalsize c}}{K_{\normalsize a}} + 2} . A_{\normalsize a})");
inline const QString Q_max = QStringLiteral(
    R"(Q_{\normalsize max} = E_{\normalsize l} . A_{\normalsize c} . \varepsilon_{\normalsize amax})");
// This is 4 Q_max / L_s: the force Q_max spread over a quarter of the length L_s.
inline const QString f_g = QStringLiteral(
    R"(f_{\normalsize g} = \dfrac{4}{L_{\normalsize s}} . E_{\normalsize l} . A_{\normalsize c} . \varepsilon_{\normalsize amax})");
// The numerator reduces to A_s / C_s squared once A_b is put in, so a soft lining approaches
// eps_bs at angle 0.
inline const QString eps_bmax = QStringLiteral(
    R"(\varepsilon_{\normalsize bmax} = \dfrac{\left(\dfrac{2\pi}{L_{\normalsize s}} \right)^{\normalsize 2} . A_{\normalsize b}}{\left(\dfrac{2\pi}{L_{\normalsize s}}\right)^{\normalsize 4} . \dfrac{E_{\normalsize l} . I_{\normalsize L}}{K_{\normalsize t}} + 1} . R_{\normalsize t})");
inline const QString M_max = QStringLiteral(
    R"(M_{\normalsize max} = \dfrac{E_{\normalsize l} . I_{\normalsize L} . \varepsilon_{\normalsize bmax}}{R_{\normalsize t}})");
inline const QString eps_comb = QStringLiteral(
    R"(\varepsilon_{\normalsize combined} = \varepsilon_{\normalsize amax} + \varepsilon_{\normalsize bmax})");

// The verdicts, each comparison in both directions, and the stresses.
inline const QString freeFieldBelow = QStringLiteral(
    R"(max \left( \varepsilon_{\normalsize lbt}(\Phi) \right) < \varepsilon_{\normalsize allowable})");
inline const QString freeFieldAbove = QStringLiteral(
    R"(max \left( \varepsilon_{\normalsize lbt}(\Phi) \right) > \varepsilon_{\normalsize allowable})");
// Both directions are strict, so neither text describes equal strains.
inline const QString combinedBelow =
    QStringLiteral(R"(\varepsilon_{\normalsize combined} < \varepsilon_{\normalsize allowable})");
inline const QString combinedAbove =
    QStringLiteral(R"(\varepsilon_{\normalsize combined} > \varepsilon_{\normalsize allowable})");
inline const QString f_ac =
    QStringLiteral(R"(f_{\normalsize ac} = \varepsilon_{\normalsize amax} . E_{\normalsize l})");
inline const QString f_as = QStringLiteral(
    R"(f_{\normalsize as} = \varepsilon_{\normalsize amax} . E_{\normalsize steel})");
// Putting in M_max turns this into E_l times eps_bmax, so the radius and I_L cancel.
inline const QString f_b = QStringLiteral(
    R"(f_{\normalsize b} = \dfrac{M_{\normalsize max} . R_{\normalsize t}}{I_{\normalsize L}})");
inline const QString f_cc =
    QStringLiteral(R"(f_{\normalsize cc} = f_{\normalsize ac} + f_{\normalsize b})");
// The bending stress is rescaled from lining to steel by the modulus ratio, for example 200 / 25 =
// 8, since both undergo the same strain. The total equals E_steel times eps_comb.
inline const QString f_st = QStringLiteral(
    R"(f_{\normalsize st} = f_{\normalsize as} + f_{\normalsize b} . \dfrac{E_{\normalsize steel}}{E_{\normalsize l}})");

} // namespace Formulas
