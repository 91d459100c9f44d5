#include "ReportDocument.h"

#include <QPainter>
#include <QPixmap>

#include "SectionLayout.h"
#include "TunnelModel.h"

using namespace SectionLayout;

namespace {

void drawLabel(QPainter *painter, const QString &text, int y)
{
    ReportDocument::drawText(painter, text, labelX, y, false);
}

void drawConditionLine(QPainter *painter, const QString &text, int y)
{
    ReportDocument::drawText(painter, text, labelX, y, true);
}

} // namespace

void ReportDocument::drawOvalingIntro(QPainter *painter, int *y)
{
    const int s = sectionStart(*y, 95);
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
    drawLabel(painter, QStringLiteral("Ave. Excavation Diameter"), b + 59);
    drawFormulaPair(painter, equation(QStringLiteral("D")), model->lengthUnit, 330, b + 59);
    drawFormula(painter, QStringLiteral(R"(R_{\normalsize t} = \dfrac{D}{2})"), 530, b + 59);
    drawLabel(painter, QStringLiteral("Lining Thickness"), b + 98);
    drawFormulaPair(painter, equation(QStringLiteral("t")), model->lengthUnit, 330, b + 98);
    drawLabel(painter, QStringLiteral("Lining Modulus of Elasticity"), b + 137);
    drawFormulaPair(painter, equation(QStringLiteral("E_l")), model->stressUnit, 330, b + 137);
    drawLabel(painter, QStringLiteral("Lining Poisson's Ratio"), b + 176);
    drawFormula(painter, equation(QStringLiteral("nu_l")), 330, b + 176);
    drawLabel(painter, QStringLiteral("Lining Moment of Inertia (cracked)"), b + 215);
    drawFormulaPair(painter, QStringLiteral(R"(I_{\normalsize l} = \dfrac{t^{\normalsize 3}}{12})"),
                    model->inertiaUnit, 330, b + 215);
    drawFormula(painter, equation(QStringLiteral("I_l")), 530, b + 215);
    drawHeading(painter, QStringLiteral("Geotechnical Parameters for Rock/Soil"), 60, b + 264, 0);
    drawLabel(painter, QStringLiteral("Rock/Soil Modulus of Elasticity"), b + 313);
    drawFormulaPair(painter, equation(QStringLiteral("E_s")), model->stressUnit, 330, b + 313);
    drawLabel(painter, QStringLiteral("Rock/Soil Poisson's Ratio"), b + 352);
    drawFormula(painter, equation(QStringLiteral("nu_s")), 330, b + 352);
    drawLabel(painter, QStringLiteral("Rock/Soil Unit Mass"), b + 391);
    drawFormulaPair(painter, equation(QStringLiteral("w_s")), model->massUnit, 330, b + 391);
    drawHeading(painter, QStringLiteral("Seismic Input Parameters"), 60, b + 430, 0);
    drawLabel(painter, QStringLiteral("Rock/Soil S-wave Velocity"), b + 479);
    drawFormulaPair(painter, equation(QStringLiteral("C_s")), model->velocityUnit, 330, b + 479);
    painter->restore();
    *y = b + 518;
}

void ReportDocument::drawPenzienNoSlip(QPainter *painter, int *y)
{
    const int s = sectionStart(*y, 95);
    painter->save();
    drawLabel(painter, QStringLiteral("Seismic PGV"), s);
    drawFormulaPair(painter, equation(QStringLiteral("v_pg")), model->velocityUnit, 330, s);
    drawLabel(painter, QStringLiteral("Free Field Strain"), s + 39);
    drawFormula(painter,
                QStringLiteral(
                    R"(\gamma_{\normalsize ff} = \dfrac{V_{\normalsize pg}}{C_{\normalsize s}})"),
                330, s + 39);
    drawFormula(painter, equation(QStringLiteral("gamma_ff")), 530, s + 39);
    drawFormula(painter, QStringLiteral(R"(\beta = 4.(1 - \nu_{\normalsize s}))"), 330, s + 78);
    drawFormula(painter, equation(QStringLiteral("beta")), 530, s + 78);
    drawLabel(painter, QStringLiteral("Dynamic Rock/Soil Modulus"), s + 117);
    drawFormula(
        painter,
        QStringLiteral(
            R"(E_{\normalsize sd} = C_{\normalsize s}^{\normalsize 2} . 2 . (1 + \nu_{\normalsize s}) . w_{\normalsize s})"),
        330, s + 117);
    drawFormulaPair(painter, equation(QStringLiteral("E_sd")), model->stressUnit, 530, s + 117);
    drawLabel(painter, QStringLiteral("Rock/Soil Shear Modulus"), s + 156);
    drawFormula(painter,
                QStringLiteral(
                    R"(G_{\normalsize m} = C_{\normalsize s}^{\normalsize 2} . w_{\normalsize s})"),
                330, s + 156);
    drawFormulaPair(painter, equation(QStringLiteral("G_sd")), model->stressUnit, 530, s + 156);
    drawHeading(painter, QStringLiteral("Penzien Formulation"), 60, s + 195, 0);
    drawConditionLine(painter, QStringLiteral("No Slip Condition"), s + 244);
    drawFormula(
        painter,
        QStringLiteral(
            R"(\alpha_{\normalsize nsd} = \dfrac{48 . E_{\normalsize l} . I_{\normalsize l} . (1 + \nu_{\normalsize s}) . (3 - 4.\nu_{\normalsize s})}{D^{\normalsize 3} . E_{\normalsize sd} . (1 - \nu_{\normalsize l}^{\normalsize 2})})"),
        80, s + 309);
    drawFormula(painter, equation(QStringLiteral("alpha_nsd")), 380, s + 309);
    drawFormula(
        painter,
        QStringLiteral(
            R"(\delta_{\normalsize pns}(\theta) = \dfrac{2.D. \gamma_{\normalsize ff} .(1 - \nu_{\normalsize s})}{(1 + \alpha_{\normalsize nsd})}. \cos \left[2.\left(\theta + \dfrac{\pi}{4}\right)\right])"),
        80, s + 374);
    drawFormula(painter,
                QStringLiteral(
                    R"(Fact = \dfrac{4(1 - \nu_{\normalsize s})}{(1 + \alpha_{\normalsize nsd})})"),
                380, s + 374);
    drawFormula(painter, equation(QStringLiteral("Fact")), 580, s + 374);
    drawFormula(
        painter,
        QStringLiteral(
            R"(\delta_{\normalsize slnsmax} = \dfrac{2.D. \gamma_{\normalsize ff} .(1 - \nu_{\normalsize s})}{(1 + \alpha_{\normalsize nsd})})"),
        80, s + 439);
    drawFormula(painter, equation(QStringLiteral("delta_slns_max")), 380, s + 439);
    drawFormula(
        painter,
        QStringLiteral(
            R"(P_{\normalsize pns}(\theta) = \dfrac{-24 . E_{\normalsize l} . I_{\normalsize l} . \delta_{\normalsize slnsmax}}{D^{\normalsize 3} . (1 - \nu_{\normalsize l}^{\normalsize 2})} . \cos \left[2.\left(\theta + \dfrac{\pi}{4}\right)\right])"),
        80, s + 504);
    drawFormula(
        painter,
        QStringLiteral(
            R"(P_{\normalsize pnsmax} = \dfrac{-24 . E_{\normalsize l} . I_{\normalsize l} . \delta_{\normalsize slnsmax}}{D^{\normalsize 3} . (1 - \nu_{\normalsize l}^{\normalsize 2})})"),
        400, s + 504);
    drawFormulaPair(painter, equation(QStringLiteral("P_pns_max")), model->forcePerLengthUnit, 80,
                    s + 569);
    drawFormula(
        painter,
        QStringLiteral(
            R"(M_{\normalsize pns}(\theta) = \dfrac{-6 . E_{\normalsize l} . I_{\normalsize l} . \delta_{\normalsize slnsmax}}{D^{\normalsize 2} . (1 - \nu_{\normalsize l}^{\normalsize 2})} . \cos \left[2.\left(\theta + \dfrac{\pi}{4}\right)\right])"),
        80, s + 634);
    drawFormula(
        painter,
        QStringLiteral(
            R"(M_{\normalsize pnsmax} = \dfrac{-6 . E_{\normalsize l} . I_{\normalsize l} . \delta_{\normalsize slnsmax}}{D^{\normalsize 2} . (1 - \nu_{\normalsize l}^{\normalsize 2})})"),
        400, s + 634);
    drawFormulaPair(painter, equation(QStringLiteral("M_pns_max")), model->momentPerLengthUnit, 80,
                    s + 699);
    drawFormula(
        painter,
        QStringLiteral(
            R"(V_{\normalsize pns}(\theta) = \dfrac{-24 . E_{\normalsize l} . I_{\normalsize l} . \delta_{\normalsize slnsmax}}{D^{\normalsize 3} . (1 - \nu_{\normalsize l}^{\normalsize 2})} . \sin \left[2.\left(\theta + \dfrac{\pi}{4}\right)\right])"),
        80, s + 764);
    drawFormula(
        painter,
        QStringLiteral(
            R"(V_{\normalsize pnsmax} = \dfrac{-24 . E_{\normalsize l} . I_{\normalsize l} . \delta_{\normalsize slnsmax}}{D^{\normalsize 3} . (1 - \nu_{\normalsize l}^{\normalsize 2})})"),
        400, s + 764);
    drawFormulaPair(painter, equation(QStringLiteral("V_pns_max")), model->forcePerLengthUnit, 80,
                    s + 829);
    painter->restore();
    *y = s + 894;
}

void ReportDocument::drawPenzienFullSlip(QPainter *painter, int *y)
{
    const int s = sectionStart(*y, 115);
    painter->save();
    drawConditionLine(painter, QStringLiteral("Full Slip Condition"), s);
    drawFormula(
        painter,
        QStringLiteral(
            R"(\alpha_{\normalsize fsd} = \dfrac{24.E_{\normalsize l} . I_{\normalsize l} . (1 + \nu_s) . (5 - 6.\nu_{\normalsize s})}{D^{\normalsize 3} . E_{\normalsize sd} . (1 - \nu_{\normalsize l}^{\normalsize 2})})"),
        80, s + 65);
    drawFormula(painter, equation(QStringLiteral("alpha_fsd")), 380, s + 65);
    drawFormula(
        painter,
        QStringLiteral(R"(\beta_{\normalsize pfs} = \dfrac{\beta}{1 + \alpha_{\normalsize fsd}})"),
        80, s + 130);
    drawFormula(painter, equation(QStringLiteral("beta_pfs")), 380, s + 130);
    drawFormula(
        painter,
        QStringLiteral(
            R"(\delta_{\normalsize pfs}(\theta) = \dfrac{2.D. \gamma_{\normalsize ff} .(1 - \nu_{\normalsize s})}{(1 + \alpha_{\normalsize fsd})}. \cos \left[2.\left(\theta + \dfrac{\pi}{4}\right)\right])"),
        80, s + 195);
    drawFormula(
        painter,
        QStringLiteral(
            R"(\delta_{\normalsize slfsmax} = \dfrac{2.D. \gamma_{\normalsize ff} .(1 - \nu_{\normalsize s})}{(1 + \alpha_{\normalsize fsd})})"),
        80, s + 260);
    drawFormula(painter, equation(QStringLiteral("delta_slfs_max")), 380, s + 260);
    drawFormula(
        painter,
        QStringLiteral(
            R"(P_{\normalsize pfs}(\theta) = \dfrac{-12.E_{\normalsize l} . I_{\normalsize l} . \delta_{\normalsize slfsmax}}{D^{\normalsize 3} . (1 - \nu_{\normalsize l}^{\normalsize 2})}. \cos \left[2.\left(\theta + \dfrac{\pi}{4}\right)\right])"),
        80, s + 325);
    drawFormula(
        painter,
        QStringLiteral(
            R"(P_{\normalsize pfsmax} = \dfrac{-12.E_{\normalsize l} . I_{\normalsize l} . \delta_{\normalsize slfsmax}}{D^{\normalsize 3} . (1 - \nu_{\normalsize l}^{\normalsize 2})})"),
        400, s + 325);
    drawFormulaPair(painter, equation(QStringLiteral("P_pfs_max")), model->forcePerLengthUnit, 80,
                    s + 390);
    drawFormula(
        painter,
        QStringLiteral(
            R"(M_{\normalsize pfs}(\theta) = \dfrac{-6.E_{\normalsize l} . I_{\normalsize l} . \delta_{\normalsize slfsmax}}{D^{\normalsize 2} . (1 - \nu_{\normalsize l}^{\normalsize 2})}. \cos \left[2.\left(\theta + \dfrac{\pi}{4}\right)\right])"),
        80, s + 455);
    drawFormula(
        painter,
        QStringLiteral(
            R"(M_{\normalsize pfsmax} = \dfrac{-6.E_{\normalsize l} . I_{\normalsize l} . \delta_{\normalsize slfsmax}}{D^{\normalsize 2} . (1 - \nu_{\normalsize l}^{\normalsize 2})})"),
        400, s + 455);
    drawFormulaPair(painter, equation(QStringLiteral("M_pfs_max")), model->momentPerLengthUnit, 80,
                    s + 520);
    drawFormula(
        painter,
        QStringLiteral(
            R"(V_{\normalsize pfs}(\theta) = \dfrac{-24.E_{\normalsize l} . I_{\normalsize l} . \delta_{\normalsize slfsmax}}{D^{\normalsize 3} . (1 - \nu_{\normalsize l}^{\normalsize 2})}. \sin \left[2.\left(\theta + \dfrac{\pi}{4}\right)\right])"),
        80, s + 585);
    drawFormula(
        painter,
        QStringLiteral(
            R"(V_{\normalsize pfsmax} = \dfrac{-24.E_{\normalsize l} . I_{\normalsize l} . \delta_{\normalsize slfsmax}}{D^{\normalsize 3} . (1 - \nu_{\normalsize l}^{\normalsize 2})})"),
        400, s + 585);
    drawFormulaPair(painter, equation(QStringLiteral("V_pfs_max")), model->forcePerLengthUnit, 80,
                    s + 650);
    drawHeading(painter, QStringLiteral("Wang Formulation"), 60, s + 725, 0);
    drawLabel(painter, QStringLiteral("Compressibility Ratio"), s + 774);
    drawFormula(
        painter,
        QStringLiteral(
            R"(C_{\normalsize w} = \dfrac{E_{\normalsize sd} . (1 - \nu_{\normalsize l}^{\normalsize 2}). R_{\normalsize t}}{E_{\normalsize l} . t . (1 + \nu_{\normalsize s}) (1 - 2.\nu_{\normalsize s})})"),
        350, s + 774);
    drawFormula(painter, equation(QStringLiteral("C_w")), 550, s + 774);
    painter->restore();
    *y = s + 839;
}

// The no-slip deflection and moment repeat the full-slip expressions; only the no-slip thrust
// differs, through K_2.
void ReportDocument::drawWangFormulation(QPainter *painter, int *y)
{
    const int s = sectionStart(*y, 115);
    painter->save();
    drawLabel(painter, QStringLiteral("Flexibility Ratio"), s);
    drawFormula(
        painter,
        QStringLiteral(
            R"(F_{\normalsize w} = \dfrac{E_{\normalsize sd} . (1 - \nu_{\normalsize l}^{\normalsize 2}). R_{\normalsize t}^{\normalsize 3}}{6.E_{\normalsize l} . I_{\normalsize l} . (1 + \nu_{\normalsize s})})"),
        350, s);
    drawFormula(painter, equation(QStringLiteral("F_w")), 550, s);
    drawConditionLine(painter, QStringLiteral("Full Slip Condition"), s + 65);
    drawFormula(
        painter,
        QStringLiteral(
            R"(K_{\normalsize l} = \dfrac{12.(1 - \nu_{\normalsize s})}{2.F_{\normalsize w} + 5 - 6.\nu_{\normalsize s}})"),
        80, s + 130);
    drawFormula(painter, equation(QStringLiteral("K_1")), 580, s + 130);
    drawFormula(
        painter,
        QStringLiteral(
            R"(K_{\normalsize 2} = 1 + \left[\dfrac{F_{\normalsize w} . (1 - 2.\nu_{\normalsize s}) . (1-C_{\normalsize w}) - 0.5.(1 - \nu_{\normalsize s}^{\normalsize 2}) + 2}{F_{\normalsize w} . [(3 - 2.\nu_{\normalsize s}) + (1 - 2.\nu_{\normalsize s}) . C_{\normalsize w}] + C_{\normalsize w} . (2.5 - 8.\nu_{\normalsize s} + 6.\nu_{\normalsize s}^{\normalsize 2}) + 6 - 8.\nu_{\normalsize s}}\right])"),
        80, s + 195);
    drawFormula(painter, equation(QStringLiteral("K_2")), 580, s + 195);
    drawFormula(
        painter,
        QStringLiteral(
            R"(\delta_{\normalsize slwfs} = \dfrac{K_1}{3} . F_W . \gamma_{\normalsize ff}.D)"),
        80, s + 260);
    drawFormulaPair(painter, equation(QStringLiteral("delta_s1wfs")), model->lengthUnit, 380,
                    s + 260);
    drawFormula(
        painter,
        QStringLiteral(
            R"(P_{\normalsize wfs} = \dfrac{K_1 . E_{\normalsize sd} . R_{\normalsize t} . \gamma_{\normalsize ff}}{6.(1+\nu_{\normalsize s})})"),
        80, s + 325);
    drawFormulaPair(painter, equation(QStringLiteral("P_wfsmax")), model->forcePerLengthUnit, 380,
                    s + 325);
    drawFormula(
        painter,
        QStringLiteral(
            R"(M_{\normalsize wfs} = \dfrac{K_1 . E_{\normalsize sd} . R_{\normalsize t}^{\normalsize 2} . \gamma_{\normalsize ff}}{6.(1 + \nu_{\normalsize s})})"),
        80, s + 390);
    drawFormulaPair(painter, equation(QStringLiteral("M_wfsmax")), model->momentPerLengthUnit, 380,
                    s + 390);
    drawConditionLine(painter, QStringLiteral("No Slip Condition"), s + 455);
    drawFormula(painter,
                QStringLiteral(
                    R"(\delta_{\normalsize slw} = \dfrac{K_1}{3}. F_W. \gamma_{\normalsize ff}.D)"),
                80, s + 520);
    drawFormulaPair(painter, equation(QStringLiteral("delta_s1w")), model->lengthUnit, 380,
                    s + 520);
    drawFormula(
        painter,
        QStringLiteral(
            R"(P_{\normalsize wnsmax} = \dfrac{K_2 . E_{\normalsize sd} . R_{\normalsize t} . \gamma_{\normalsize ff}}{2.(1 + \nu_{\normalsize s})})"),
        80, s + 585);
    drawFormulaPair(painter, equation(QStringLiteral("P_wnsmax")), model->forcePerLengthUnit, 380,
                    s + 585);
    drawFormula(
        painter,
        QStringLiteral(
            R"(M_{\normalsize wnsmax} = \dfrac{K_1 . E_{\normalsize sd} . R_{\normalsize t}^{\normalsize 2} . \gamma_{\normalsize ff}}{6.(1 + \nu_{\normalsize s})})"),
        80, s + 650);
    drawFormulaPair(painter, equation(QStringLiteral("M_wnsmax")), model->momentPerLengthUnit, 380,
                    s + 650);
    painter->restore();
    *y = s + 715;
}

// The Peck coefficients are shown as formulas only; the table holds no values for them.
void ReportDocument::drawPeckFormulas(QPainter *painter, int *y)
{
    const int s = sectionStart(*y, 115);
    painter->save();
    drawHeading(painter, QStringLiteral("Peck et al. Formulas"), 60, s, 0);
    drawConditionLine(painter, QStringLiteral("Full Slip Condition"), s + 49);
    drawFormula(
        painter,
        QStringLiteral(
            R"(a_{\normalsize lp} = \dfrac{(1 - 2.\nu_{\normalsize s})(C_W - 1)}{(1 - 2.\nu_{\normalsize s})C_W + 1})"),
        80, s + 114);
    drawFormula(
        painter,
        QStringLiteral(
            R"(a_{\normalsize 2p} = \dfrac{2F_W + 1 - 2.\nu_{\normalsize s}}{2F_W + 5 - 6.\nu_{\normalsize s}})"),
        80, s + 179);
    drawFormula(painter,
                QStringLiteral(
                    R"(a_{\normalsize 3p} = \dfrac{2F_W - 1}{2F_W + 5 - 6.\nu_{\normalsize s}})"),
                80, s + 244);
    drawFormula(painter, QStringLiteral(R"(b_{\normalsize 1p} = 1 - a_{\normalsize lp})"), 80,
                s + 309);
    drawFormula(
        painter,
        QStringLiteral(R"(b_{\normalsize 2p} = 1 + 3a_{\normalsize 2p} - 4a_{\normalsize 3p})"), 80,
        s + 374);
    drawFormula(
        painter,
        QStringLiteral(
            R"(T_{\normalsize pfsmax} = \dfrac{\gamma_{\normalsize ff} . E_{\normalsize sd} . R_{\normalsize t} . b_{\normalsize 2p}}{6.(1 + \nu_{\normalsize s})})"),
        80, s + 439);
    drawFormulaPair(painter, equation(QStringLiteral("T_pfsmax")), model->forcePerLengthUnit, 380,
                    s + 439);
    drawFormula(
        painter,
        QStringLiteral(
            R"(M_{\normalsize pfsmax} = \dfrac{\gamma_{\normalsize ff} . E_{\normalsize sd} . R_{\normalsize t}^{\normalsize 2} . b_{\normalsize 2p}}{6.(1 + \nu_{\normalsize s})})"),
        80, s + 504);
    drawFormulaPair(painter, equation(QStringLiteral("M_pfsmax")), model->momentPerLengthUnit, 380,
                    s + 504);
    drawFormula(
        painter,
        QStringLiteral(
            R"(\delta_{\normalsize pfsmax} = \gamma_{\normalsize ff} . R_{\normalsize t} . b_{\normalsize 2p} . 2 . \dfrac{F_W}{3})"),
        80, s + 569);
    drawFormulaPair(painter, equation(QStringLiteral("delta_pfsmax")), model->lengthUnit, 380,
                    s + 569);
    painter->restore();
    // The section ends on the baseline of its last row: nothing follows it on the page.
    *y = s + 569;
}
