#include "ReportDocument.h"

#include <QPainter>
#include <QPixmap>

#include "SectionLayout.h"
#include "TunnelModel.h"

using namespace SectionLayout;

void ReportDocument::drawOvalingIntro(QPainter *painter, int *y)
{
    const int s = sectionStart(*y, 95);
    const Rows rows(painter);
    painter->save();
    drawHeading(painter, QStringLiteral("Closed Form Elastic Solutions"), 230, s, 15);
    int running = s + 40;
    drawTextLines(
        painter,
        {QStringLiteral("The tunnel final lining ovaling or racking behavior will be "
                        "evaluated using closed form solutions as "),
         QStringLiteral("proposed by Hashash et al., 2001. Racking formulations have been "
                        "proposed by Wang (1993) and"),
         QStringLiteral("Penzien (1998) based on the early work of Peck.")},
        60, &running, 24);
    // Loaded afresh on every painting; a figure that fails to load adds no height, and the rows
    // below simply move up.
    const QPixmap figure(QStringLiteral(":/images/tunnel_oval.png"));
    drawImage(painter, figure, 60, &running);
    const int b = running;
    drawHeading(painter, QStringLiteral("Tunnel Lining Parameters"), 60, b + 10, 0);
    rows.labelled(b + 59, QStringLiteral("Ave. Excavation Diameter"), 330,
                  equation(QStringLiteral("D")), model->lengthUnit);
    rows.formula(b + 59, 530, QStringLiteral(R"(R_{\normalsize t} = \dfrac{D}{2})"));
    rows.labelled(b + 98, QStringLiteral("Lining Thickness"), 330, equation(QStringLiteral("t")),
                  model->lengthUnit);
    rows.labelled(b + 137, QStringLiteral("Lining Modulus of Elasticity"), 330,
                  equation(QStringLiteral("E_l")), model->stressUnit);
    rows.labelled(b + 176, QStringLiteral("Lining Poisson's Ratio"), 330,
                  equation(QStringLiteral("nu_l")));
    // The unit belongs to the formula here, and the value follows it.
    rows.labelled(b + 215, QStringLiteral("Lining Moment of Inertia (cracked)"), 330,
                  QStringLiteral(R"(I_{\normalsize l} = \dfrac{t^{\normalsize 3}}{12})"),
                  model->inertiaUnit);
    rows.formula(b + 215, 530, equation(QStringLiteral("I_l")));
    drawHeading(painter, QStringLiteral("Geotechnical Parameters for Rock/Soil"), 60, b + 264, 0);
    rows.labelled(b + 313, QStringLiteral("Rock/Soil Modulus of Elasticity"), 330,
                  equation(QStringLiteral("E_s")), model->stressUnit);
    rows.labelled(b + 352, QStringLiteral("Rock/Soil Poisson's Ratio"), 330,
                  equation(QStringLiteral("nu_s")));
    rows.labelled(b + 391, QStringLiteral("Rock/Soil Unit Mass"), 330,
                  equation(QStringLiteral("w_s")), model->massUnit);
    drawHeading(painter, QStringLiteral("Seismic Input Parameters"), 60, b + 430, 0);
    rows.labelled(b + 479, QStringLiteral("Rock/Soil S-wave Velocity"), 330,
                  equation(QStringLiteral("C_s")), model->velocityUnit);
    painter->restore();
    *y = b + 518;
}

void ReportDocument::drawPenzienNoSlip(QPainter *painter, int *y)
{
    const int s = sectionStart(*y, 95);
    const Rows rows(painter);
    painter->save();
    rows.labelled(s, QStringLiteral("Seismic PGV"), 330, equation(QStringLiteral("v_pg")),
                  model->velocityUnit);
    rows.labelledFormula(
        s + 39, QStringLiteral("Free Field Strain"), 330,
        QStringLiteral(
            R"(\gamma_{\normalsize ff} = \dfrac{V_{\normalsize pg}}{C_{\normalsize s}})"),
        530, equation(QStringLiteral("gamma_ff")));
    rows.formula(s + 78, 330, QStringLiteral(R"(\beta = 4.(1 - \nu_{\normalsize s}))"), 530,
                 equation(QStringLiteral("beta")));
    rows.labelledFormula(
        s + 117, QStringLiteral("Dynamic Rock/Soil Modulus"), 330,
        QStringLiteral(
            R"(E_{\normalsize sd} = C_{\normalsize s}^{\normalsize 2} . 2 . (1 + \nu_{\normalsize s}) . w_{\normalsize s})"),
        530, equation(QStringLiteral("E_sd")), model->stressUnit);
    rows.labelledFormula(
        s + 156, QStringLiteral("Rock/Soil Shear Modulus"), 330,
        QStringLiteral(
            R"(G_{\normalsize m} = C_{\normalsize s}^{\normalsize 2} . w_{\normalsize s})"),
        530, equation(QStringLiteral("G_sd")), model->stressUnit);
    drawHeading(painter, QStringLiteral("Penzien Formulation"), 60, s + 195, 0);
    rows.boldLine(s + 244, QStringLiteral("No Slip Condition"));
    rows.formula(
        s + 309, 80,
        QStringLiteral(
            R"(\alpha_{\normalsize nsd} = \dfrac{48 . E_{\normalsize l} . I_{\normalsize l} . (1 + \nu_{\normalsize s}) . (3 - 4.\nu_{\normalsize s})}{D^{\normalsize 3} . E_{\normalsize sd} . (1 - \nu_{\normalsize l}^{\normalsize 2})})"),
        380, equation(QStringLiteral("alpha_nsd")));
    rows.formula(
        s + 374, 80,
        QStringLiteral(
            R"(\delta_{\normalsize pns}(\theta) = \dfrac{2.D. \gamma_{\normalsize ff} .(1 - \nu_{\normalsize s})}{(1 + \alpha_{\normalsize nsd})}. \cos \left[2.\left(\theta + \dfrac{\pi}{4}\right)\right])"));
    rows.formula(
        s + 374, 380,
        QStringLiteral(
            R"(Fact = \dfrac{4(1 - \nu_{\normalsize s})}{(1 + \alpha_{\normalsize nsd})})"),
        580, equation(QStringLiteral("Fact")));
    rows.formula(
        s + 439, 80,
        QStringLiteral(
            R"(\delta_{\normalsize slnsmax} = \dfrac{2.D. \gamma_{\normalsize ff} .(1 - \nu_{\normalsize s})}{(1 + \alpha_{\normalsize nsd})})"),
        380, equation(QStringLiteral("delta_slns_max")));
    // Each force is written as a function of the angle and at its peak, with the peak value on
    // the line below.
    rows.formula(
        s + 504, 80,
        QStringLiteral(
            R"(P_{\normalsize pns}(\theta) = \dfrac{-24 . E_{\normalsize l} . I_{\normalsize l} . \delta_{\normalsize slnsmax}}{D^{\normalsize 3} . (1 - \nu_{\normalsize l}^{\normalsize 2})} . \cos \left[2.\left(\theta + \dfrac{\pi}{4}\right)\right])"),
        400,
        QStringLiteral(
            R"(P_{\normalsize pnsmax} = \dfrac{-24 . E_{\normalsize l} . I_{\normalsize l} . \delta_{\normalsize slnsmax}}{D^{\normalsize 3} . (1 - \nu_{\normalsize l}^{\normalsize 2})})"));
    rows.valueLine(s + 569, equation(QStringLiteral("P_pns_max")), model->forcePerLengthUnit);
    rows.formula(
        s + 634, 80,
        QStringLiteral(
            R"(M_{\normalsize pns}(\theta) = \dfrac{-6 . E_{\normalsize l} . I_{\normalsize l} . \delta_{\normalsize slnsmax}}{D^{\normalsize 2} . (1 - \nu_{\normalsize l}^{\normalsize 2})} . \cos \left[2.\left(\theta + \dfrac{\pi}{4}\right)\right])"),
        400,
        QStringLiteral(
            R"(M_{\normalsize pnsmax} = \dfrac{-6 . E_{\normalsize l} . I_{\normalsize l} . \delta_{\normalsize slnsmax}}{D^{\normalsize 2} . (1 - \nu_{\normalsize l}^{\normalsize 2})})"));
    rows.valueLine(s + 699, equation(QStringLiteral("M_pns_max")), model->momentPerLengthUnit);
    rows.formula(
        s + 764, 80,
        QStringLiteral(
            R"(V_{\normalsize pns}(\theta) = \dfrac{-24 . E_{\normalsize l} . I_{\normalsize l} . \delta_{\normalsize slnsmax}}{D^{\normalsize 3} . (1 - \nu_{\normalsize l}^{\normalsize 2})} . \sin \left[2.\left(\theta + \dfrac{\pi}{4}\right)\right])"),
        400,
        QStringLiteral(
            R"(V_{\normalsize pnsmax} = \dfrac{-24 . E_{\normalsize l} . I_{\normalsize l} . \delta_{\normalsize slnsmax}}{D^{\normalsize 3} . (1 - \nu_{\normalsize l}^{\normalsize 2})})"));
    rows.valueLine(s + 829, equation(QStringLiteral("V_pns_max")), model->forcePerLengthUnit);
    painter->restore();
    *y = s + 894;
}

void ReportDocument::drawPenzienFullSlip(QPainter *painter, int *y)
{
    const int s = sectionStart(*y, 115);
    const Rows rows(painter);
    painter->save();
    rows.boldLine(s, QStringLiteral("Full Slip Condition"));
    rows.formula(
        s + 65, 80,
        QStringLiteral(
            R"(\alpha_{\normalsize fsd} = \dfrac{24.E_{\normalsize l} . I_{\normalsize l} . (1 + \nu_s) . (5 - 6.\nu_{\normalsize s})}{D^{\normalsize 3} . E_{\normalsize sd} . (1 - \nu_{\normalsize l}^{\normalsize 2})})"),
        380, equation(QStringLiteral("alpha_fsd")));
    rows.formula(
        s + 130, 80,
        QStringLiteral(R"(\beta_{\normalsize pfs} = \dfrac{\beta}{1 + \alpha_{\normalsize fsd}})"),
        380, equation(QStringLiteral("beta_pfs")));
    rows.formula(
        s + 195, 80,
        QStringLiteral(
            R"(\delta_{\normalsize pfs}(\theta) = \dfrac{2.D. \gamma_{\normalsize ff} .(1 - \nu_{\normalsize s})}{(1 + \alpha_{\normalsize fsd})}. \cos \left[2.\left(\theta + \dfrac{\pi}{4}\right)\right])"));
    rows.formula(
        s + 260, 80,
        QStringLiteral(
            R"(\delta_{\normalsize slfsmax} = \dfrac{2.D. \gamma_{\normalsize ff} .(1 - \nu_{\normalsize s})}{(1 + \alpha_{\normalsize fsd})})"),
        380, equation(QStringLiteral("delta_slfs_max")));
    rows.formula(
        s + 325, 80,
        QStringLiteral(
            R"(P_{\normalsize pfs}(\theta) = \dfrac{-12.E_{\normalsize l} . I_{\normalsize l} . \delta_{\normalsize slfsmax}}{D^{\normalsize 3} . (1 - \nu_{\normalsize l}^{\normalsize 2})}. \cos \left[2.\left(\theta + \dfrac{\pi}{4}\right)\right])"),
        400,
        QStringLiteral(
            R"(P_{\normalsize pfsmax} = \dfrac{-12.E_{\normalsize l} . I_{\normalsize l} . \delta_{\normalsize slfsmax}}{D^{\normalsize 3} . (1 - \nu_{\normalsize l}^{\normalsize 2})})"));
    rows.valueLine(s + 390, equation(QStringLiteral("P_pfs_max")), model->forcePerLengthUnit);
    rows.formula(
        s + 455, 80,
        QStringLiteral(
            R"(M_{\normalsize pfs}(\theta) = \dfrac{-6.E_{\normalsize l} . I_{\normalsize l} . \delta_{\normalsize slfsmax}}{D^{\normalsize 2} . (1 - \nu_{\normalsize l}^{\normalsize 2})}. \cos \left[2.\left(\theta + \dfrac{\pi}{4}\right)\right])"),
        400,
        QStringLiteral(
            R"(M_{\normalsize pfsmax} = \dfrac{-6.E_{\normalsize l} . I_{\normalsize l} . \delta_{\normalsize slfsmax}}{D^{\normalsize 2} . (1 - \nu_{\normalsize l}^{\normalsize 2})})"));
    rows.valueLine(s + 520, equation(QStringLiteral("M_pfs_max")), model->momentPerLengthUnit);
    rows.formula(
        s + 585, 80,
        QStringLiteral(
            R"(V_{\normalsize pfs}(\theta) = \dfrac{-24.E_{\normalsize l} . I_{\normalsize l} . \delta_{\normalsize slfsmax}}{D^{\normalsize 3} . (1 - \nu_{\normalsize l}^{\normalsize 2})}. \sin \left[2.\left(\theta + \dfrac{\pi}{4}\right)\right])"),
        400,
        QStringLiteral(
            R"(V_{\normalsize pfsmax} = \dfrac{-24.E_{\normalsize l} . I_{\normalsize l} . \delta_{\normalsize slfsmax}}{D^{\normalsize 3} . (1 - \nu_{\normalsize l}^{\normalsize 2})})"));
    rows.valueLine(s + 650, equation(QStringLiteral("V_pfs_max")), model->forcePerLengthUnit);
    drawHeading(painter, QStringLiteral("Wang Formulation"), 60, s + 725, 0);
    rows.labelledFormula(
        s + 774, QStringLiteral("Compressibility Ratio"), 350,
        QStringLiteral(
            R"(C_{\normalsize w} = \dfrac{E_{\normalsize sd} . (1 - \nu_{\normalsize l}^{\normalsize 2}). R_{\normalsize t}}{E_{\normalsize l} . t . (1 + \nu_{\normalsize s}) (1 - 2.\nu_{\normalsize s})})"),
        550, equation(QStringLiteral("C_w")));
    painter->restore();
    *y = s + 839;
}

// The no-slip deflection and moment repeat the full-slip expressions; only the no-slip thrust
// differs, through K_2.
void ReportDocument::drawWangFormulation(QPainter *painter, int *y)
{
    const int s = sectionStart(*y, 115);
    const Rows rows(painter);
    painter->save();
    rows.labelledFormula(
        s, QStringLiteral("Flexibility Ratio"), 350,
        QStringLiteral(
            R"(F_{\normalsize w} = \dfrac{E_{\normalsize sd} . (1 - \nu_{\normalsize l}^{\normalsize 2}). R_{\normalsize t}^{\normalsize 3}}{6.E_{\normalsize l} . I_{\normalsize l} . (1 + \nu_{\normalsize s})})"),
        550, equation(QStringLiteral("F_w")));
    rows.boldLine(s + 65, QStringLiteral("Full Slip Condition"));
    rows.formula(
        s + 130, 80,
        QStringLiteral(
            R"(K_{\normalsize l} = \dfrac{12.(1 - \nu_{\normalsize s})}{2.F_{\normalsize w} + 5 - 6.\nu_{\normalsize s}})"),
        580, equation(QStringLiteral("K_1")));
    rows.formula(
        s + 195, 80,
        QStringLiteral(
            R"(K_{\normalsize 2} = 1 + \left[\dfrac{F_{\normalsize w} . (1 - 2.\nu_{\normalsize s}) . (1-C_{\normalsize w}) - 0.5.(1 - \nu_{\normalsize s}^{\normalsize 2}) + 2}{F_{\normalsize w} . [(3 - 2.\nu_{\normalsize s}) + (1 - 2.\nu_{\normalsize s}) . C_{\normalsize w}] + C_{\normalsize w} . (2.5 - 8.\nu_{\normalsize s} + 6.\nu_{\normalsize s}^{\normalsize 2}) + 6 - 8.\nu_{\normalsize s}}\right])"),
        580, equation(QStringLiteral("K_2")));
    rows.formula(
        s + 260, 80,
        QStringLiteral(
            R"(\delta_{\normalsize slwfs} = \dfrac{K_1}{3} . F_W . \gamma_{\normalsize ff}.D)"),
        380, equation(QStringLiteral("delta_s1wfs")), model->lengthUnit);
    rows.formula(
        s + 325, 80,
        QStringLiteral(
            R"(P_{\normalsize wfs} = \dfrac{K_1 . E_{\normalsize sd} . R_{\normalsize t} . \gamma_{\normalsize ff}}{6.(1+\nu_{\normalsize s})})"),
        380, equation(QStringLiteral("P_wfsmax")), model->forcePerLengthUnit);
    rows.formula(
        s + 390, 80,
        QStringLiteral(
            R"(M_{\normalsize wfs} = \dfrac{K_1 . E_{\normalsize sd} . R_{\normalsize t}^{\normalsize 2} . \gamma_{\normalsize ff}}{6.(1 + \nu_{\normalsize s})})"),
        380, equation(QStringLiteral("M_wfsmax")), model->momentPerLengthUnit);
    rows.boldLine(s + 455, QStringLiteral("No Slip Condition"));
    rows.formula(
        s + 520, 80,
        QStringLiteral(
            R"(\delta_{\normalsize slw} = \dfrac{K_1}{3}. F_W. \gamma_{\normalsize ff}.D)"),
        380, equation(QStringLiteral("delta_s1w")), model->lengthUnit);
    rows.formula(
        s + 585, 80,
        QStringLiteral(
            R"(P_{\normalsize wnsmax} = \dfrac{K_2 . E_{\normalsize sd} . R_{\normalsize t} . \gamma_{\normalsize ff}}{2.(1 + \nu_{\normalsize s})})"),
        380, equation(QStringLiteral("P_wnsmax")), model->forcePerLengthUnit);
    rows.formula(
        s + 650, 80,
        QStringLiteral(
            R"(M_{\normalsize wnsmax} = \dfrac{K_1 . E_{\normalsize sd} . R_{\normalsize t}^{\normalsize 2} . \gamma_{\normalsize ff}}{6.(1 + \nu_{\normalsize s})})"),
        380, equation(QStringLiteral("M_wnsmax")), model->momentPerLengthUnit);
    painter->restore();
    *y = s + 715;
}

// The Peck coefficients are shown as formulas only; the table holds no values for them.
void ReportDocument::drawPeckFormulas(QPainter *painter, int *y)
{
    const int s = sectionStart(*y, 115);
    const Rows rows(painter);
    painter->save();
    drawHeading(painter, QStringLiteral("Peck et al. Formulas"), 60, s, 0);
    rows.boldLine(s + 49, QStringLiteral("Full Slip Condition"));
    rows.formula(
        s + 114, 80,
        QStringLiteral(
            R"(a_{\normalsize lp} = \dfrac{(1 - 2.\nu_{\normalsize s})(C_W - 1)}{(1 - 2.\nu_{\normalsize s})C_W + 1})"));
    rows.formula(
        s + 179, 80,
        QStringLiteral(
            R"(a_{\normalsize 2p} = \dfrac{2F_W + 1 - 2.\nu_{\normalsize s}}{2F_W + 5 - 6.\nu_{\normalsize s}})"));
    rows.formula(s + 244, 80,
                 QStringLiteral(
                     R"(a_{\normalsize 3p} = \dfrac{2F_W - 1}{2F_W + 5 - 6.\nu_{\normalsize s}})"));
    rows.formula(s + 309, 80, QStringLiteral(R"(b_{\normalsize 1p} = 1 - a_{\normalsize lp})"));
    rows.formula(
        s + 374, 80,
        QStringLiteral(R"(b_{\normalsize 2p} = 1 + 3a_{\normalsize 2p} - 4a_{\normalsize 3p})"));
    rows.formula(
        s + 439, 80,
        QStringLiteral(
            R"(T_{\normalsize pfsmax} = \dfrac{\gamma_{\normalsize ff} . E_{\normalsize sd} . R_{\normalsize t} . b_{\normalsize 2p}}{6.(1 + \nu_{\normalsize s})})"),
        380, equation(QStringLiteral("T_pfsmax")), model->forcePerLengthUnit);
    rows.formula(
        s + 504, 80,
        QStringLiteral(
            R"(M_{\normalsize pfsmax} = \dfrac{\gamma_{\normalsize ff} . E_{\normalsize sd} . R_{\normalsize t}^{\normalsize 2} . b_{\normalsize 2p}}{6.(1 + \nu_{\normalsize s})})"),
        380, equation(QStringLiteral("M_pfsmax")), model->momentPerLengthUnit);
    rows.formula(
        s + 569, 80,
        QStringLiteral(
            R"(\delta_{\normalsize pfsmax} = \gamma_{\normalsize ff} . R_{\normalsize t} . b_{\normalsize 2p} . 2 . \dfrac{F_W}{3})"),
        380, equation(QStringLiteral("delta_pfsmax")), model->lengthUnit);
    painter->restore();
    // The section ends on the baseline of its last row: nothing follows it on the page.
    *y = s + 569;
}
