#include "ReportDocument.h"

#include <QPainter>
#include <QPixmap>

#include "NumberFormatter.h"
#include "SectionLayout.h"
#include "TunnelModel.h"

using namespace SectionLayout;

namespace {

// One boxed column of a strain table: its left and right edge relative to the table's x.
struct TableColumn
{
    int left;
    int right;
};

constexpr TableColumn tableColumns[] = {{0, 45}, {70, 170}, {195, 295}, {320, 420}, {445, 545}};
constexpr int tableRuleCount = 11;
constexpr int tableRowHeight = 30;
constexpr int tableHeight = tableRowHeight * (tableRuleCount - 1);
constexpr int tableAdvance = tableHeight + 30;
constexpr int strainDecimals = 6;
constexpr int angleDecimals = 2;

// Both strain tables share this routine: the axial one draws four columns, the bending one all
// five. The strain columns each read one of the model's ten-value arrays.
void drawStrainTable(QPainter *painter, int x, int *y, const QString (&headers)[5],
                     const double *const (&strains)[4], int columnCount)
{
    const int top = *y;
    const int headerY = top - 20;
    const int headerX[] = {x, x + 75, x + 200, x + 325, x + 450};
    for (int c = 0; c < columnCount; ++c)
        ReportDocument::drawFormula(painter, headers[c], headerX[c], headerY);

    for (int k = 0; k < tableRuleCount; ++k) {
        const int ruleY = top + tableRowHeight * k;
        for (int c = 0; c < columnCount; ++c) {
            painter->drawLine(QPointF(x + tableColumns[c].left, ruleY),
                              QPointF(x + tableColumns[c].right, ruleY));
        }
    }
    for (int c = 0; c < columnCount; ++c) {
        for (int edge : {tableColumns[c].left, tableColumns[c].right})
            painter->drawLine(QPointF(x + edge, top), QPointF(x + edge, top + tableHeight));
    }
    *y = top + tableAdvance;

    // The angle sits roughly centred in its narrow column.
    const int angleX = static_cast<int>(x + 22.5 - 5);
    const NumberFormatter formatter;
    for (int i = 0; i < 10; ++i) {
        const int rowY = top + 20 + tableRowHeight * i;
        ReportDocument::drawFormula(painter, formatter.formatNumber(10.0 * i, angleDecimals),
                                    angleX, rowY);
        for (int c = 1; c < columnCount; ++c) {
            ReportDocument::drawFormula(painter,
                                        formatter.formatNumber(strains[c - 1][i], strainDecimals),
                                        headerX[c], rowY);
        }
    }
}

const QString angleHeader = QStringLiteral("\\Phi\\dfrac{180}{\\pi}");

} // namespace

void ReportDocument::drawAxialStrainTable(QPainter *painter, int x, int *y)
{
    const QString headers[5] = {angleHeader,
                                QStringLiteral("\\varepsilon_{\\normalsize lp}(\\Phi)"),
                                QStringLiteral("\\varepsilon_{\\normalsize ls}(\\Phi)"),
                                QStringLiteral("\\varepsilon_{\\normalsize lt}(\\Phi)"), QString()};
    const double *const strains[4] = {model->eps_lp, model->eps_ls, model->eps_lt, nullptr};
    drawStrainTable(painter, x, y, headers, strains, 4);
}

void ReportDocument::drawBendingStrainTable(QPainter *painter, int x, int *y)
{
    const QString headers[5] = {angleHeader,
                                QStringLiteral("\\varepsilon_{\\normalsize bp}(\\Phi)"),
                                QStringLiteral("\\varepsilon_{\\normalsize bs}(\\Phi)"),
                                QStringLiteral("\\varepsilon_{\\normalsize bt}(\\Phi)"),
                                QStringLiteral("\\varepsilon_{\\normalsize lbt}(\\Phi)")};
    const double *const strains[4] = {model->eps_bp, model->eps_bs, model->eps_bt, model->eps_lbt};
    drawStrainTable(painter, x, y, headers, strains, 5);
}

void ReportDocument::drawLongitudinalIntro(QPainter *painter, int *y)
{
    painter->save();
    int s = sectionStart(*y, 95);

    drawHeading(painter, QStringLiteral("Free Field Deformation Approach"), 220, s, 15);
    s += 40;
    drawTextLines(painter,
                  {QStringLiteral("The tunnel final lining longitudinal behavior will be "
                                  "evaluated using closed form solutions as"),
                   QStringLiteral("proposed by Hashash et al., 2001. The longitudinal strains "
                                  "are due to:"),
                   QStringLiteral("  > Axial compression/tension"), QStringLiteral("  > Bending"),
                   QStringLiteral("The first calculations is for the free-field ground strains, "
                                  "assuming no tunnel. Thereafter the"),
                   QStringLiteral("stiffness of the tunnel lining will be included to assess the "
                                  "effect of soil-structure interaction.")},
                  paragraphX, &s, lineStep);
    s -= 19;
    drawImage(painter, QPixmap(QStringLiteral(":/images/tunnel_long.png")), paragraphX, &s);
    s += 10;

    drawHeading(painter, QStringLiteral("Tunnel Lining Parameters"), paragraphX, s, 0);
    s += headingStep;
    drawText(painter, QStringLiteral("Ave. Excavation Diameter"), labelX, s, false);
    drawFormulaPair(painter, equation(QStringLiteral("D")), model->lengthUnit, 380, s);
    drawFormula(painter, QStringLiteral("R_{\\normalsize t} = \\dfrac{D}{2}"), 580, s);
    s += rowStep;
    drawText(painter, QStringLiteral("Lining Thickness"), labelX, s, false);
    drawFormulaPair(painter, equation(QStringLiteral("t")), model->lengthUnit, 380, s);
    s += rowStep;
    drawText(painter, QStringLiteral("Lining Modulus of Elasticity"), labelX, s, false);
    drawFormulaPair(painter, equation(QStringLiteral("E_l")), model->stressUnit, 380, s);
    s += rowStep;
    drawText(painter, QStringLiteral("Lining Poisson's Ratio"), labelX, s, false);
    drawFormula(painter, equation(QStringLiteral("nu_l")), 380, s);
    s += rowStep;
    drawText(painter, QStringLiteral("Lining Moment of Inertia (cracked)"), labelX, s, false);
    drawFormulaPair(painter, QStringLiteral("I_{\\normalsize l} = \\dfrac{t^{\\normalsize 3}}{12}"),
                    model->inertiaUnit, 380, s);
    drawFormula(painter, equation(QStringLiteral("I_l")), 580, s);
    s += rowStep;
    drawText(painter, QStringLiteral("Steel Modulus of Elasticity"), labelX, s, false);
    drawFormulaPair(painter, equation(QStringLiteral("E_steel")), model->stressUnit, 380, s);
    s += rowStep;
    drawText(painter, QStringLiteral("Concrete Allowable Compression Strain"), labelX, s, false);
    drawFormula(painter, equation(QStringLiteral("eps_allow")), 380, s);
    s += rowStep;
    drawText(painter, QStringLiteral("Cracked Concrete Reduction Factor"), labelX, s, false);
    drawFormula(painter, equation(QStringLiteral("I_red")), 380, s);
    s += headingStep;

    drawHeading(painter, QStringLiteral("Geotechnical Parameters for Rock/Soil"), paragraphX, s, 0);
    s += headingStep;
    drawText(painter, QStringLiteral("Rock/Soil Modulus of Elasticity"), labelX, s, false);
    drawFormulaPair(painter, equation(QStringLiteral("E_s")), model->stressUnit, 380, s);
    s += rowStep;
    // The two spaces before "Poisson's" belong to this page's wording (the ovaling page has
    // one); they are not a typing slip to tidy away.
    drawText(painter, QStringLiteral("Rock/Soil  Poisson's Ratio"), labelX, s, false);
    drawFormula(painter, equation(QStringLiteral("nu_s")), 380, s);
    s += rowStep;
    drawText(painter, QStringLiteral("Rock/Soil Unit Mass"), labelX, s, false);
    drawFormulaPair(painter, equation(QStringLiteral("w_s")), model->massUnit, 380, s);
    s += rowStep;

    painter->restore();
    *y = s;
}

void ReportDocument::drawLongitudinalSeismicInput(QPainter *painter, int *y)
{
    painter->save();
    int s = sectionStart(*y, 95);

    drawHeading(painter, QStringLiteral("Seismic Input Parameters"), paragraphX, s, 0);
    s += headingStep;
    drawText(painter, QStringLiteral("Rock/Soil S-wave Velocity"), labelX, s, false);
    drawFormulaPair(painter, equation(QStringLiteral("C_s")), model->velocityUnit, 330, s);
    s += rowStep;
    drawText(painter, QStringLiteral("Rock/Soil P-wave Velocity"), labelX, s, false);
    drawFormulaPair(painter, equation(QStringLiteral("C_p")), model->velocityUnit, 330, s);
    s += rowStep;
    drawText(painter, QStringLiteral("Seismic PGV"), labelX, s, false);
    drawFormulaPair(painter, equation(QStringLiteral("v_pg")), model->velocityUnit, 330, s);
    s += rowStep;
    // The peak ground acceleration is entered as a multiple of gravity (the strains use
    // a_pg times grav), so its unit is g whatever the unit system.
    drawText(painter, QStringLiteral("Seismic PGA"), labelX, s, false);
    drawFormulaPair(painter, equation(QStringLiteral("a_pg")), QStringLiteral("g"), 330, s);
    s += rowStep;
    drawText(painter, QStringLiteral("Free Field Strain"), labelX, s, false);
    drawFormula(painter,
                QStringLiteral("\\gamma_{\\normalsize ff} = "
                               "\\dfrac{V_{\\normalsize pg}}{C_{\\normalsize s}}"),
                330, s);
    drawFormula(painter, equation(QStringLiteral("gamma_ff")), 550, s);
    s += rowStep;
    drawFormula(painter, QStringLiteral("\\beta = 4.(1 - \\nu_{\\normalsize s})"), 330, s);
    drawFormula(painter, equation(QStringLiteral("beta")), 550, s);
    s += rowStep;
    drawText(painter, QStringLiteral("Dynamic Rock/Soil Modulus"), labelX, s, false);
    drawFormula(painter,
                QStringLiteral("E_{\\normalsize sd} = C_{\\normalsize s}^{\\normalsize 2} . 2 . "
                               "(1 + \\nu_{\\normalsize s}) . w_{\\normalsize s}"),
                330, s);
    drawFormulaPair(painter, equation(QStringLiteral("E_sd")), model->stressUnit, 550, s);
    s += rowStep;

    drawHeading(painter,
                QStringLiteral("Free-field Longitudinal Strains of Tunnel Lining due to "
                               "Seismic Waves"),
                paragraphX, s, 0);
    s = advanced(s, 19.5);
    drawText(painter,
             QStringLiteral("(Following the beam-on-elastic foundation approach as discussed in "
                            "Hashash (2001))"),
             labelX, s + 10, true);
    s += 70;
    drawText(painter, QStringLiteral("Lining moment of inertia"), labelX, s, false);
    drawFormula(painter,
                QStringLiteral("I_{\\normalsize L} = \\dfrac{\\pi}{64}\\left[D^{\\normalsize 4} - "
                               "(D - 2 \\times t)^{\\normalsize 4}\\right] \\times "
                               "I_{\\normalsize red}"),
                330, s);
    drawFormulaPair(painter, equation(QStringLiteral("I_L")), model->inertiaUnit, 550, s);
    s += tallRowStep;
    drawText(painter, QStringLiteral("Lining cross section area"), labelX, s, false);
    drawFormula(painter,
                QStringLiteral("A_{\\normalsize c} = \\dfrac{\\pi}{4}\\left[D^{\\normalsize 2} - "
                               "(D - 2 \\times t)^{\\normalsize 2}\\right]"),
                330, s);
    drawFormulaPair(painter, equation(QStringLiteral("A_c")), model->areaUnit, 550, s);
    s += tallRowStep;
    drawText(painter, QStringLiteral("Peak ground particle acceleration"), labelX, s, false);
    drawFormula(painter, equation(QStringLiteral("A_s_1")), 330, s);
    drawFormulaPair(painter, equation(QStringLiteral("A_s_2")), model->accelerationUnit, 550, s);
    s += tallRowStep;
    drawFormula(painter, QStringLiteral("\\Phi"), labelX, s);
    drawText(painter,
             QStringLiteral(" angle at which the P or S-wave propagates with respect to the axis "
                            "of the tunnel"),
             100, s, false);
    s += rowStep;
    drawFormula(painter, QStringLiteral("\\Phi = 0,\\dfrac{\\pi}{18},...,\\dfrac{\\pi}{2}"), 330,
                s);
    s += rowStep;
    drawText(painter,
             QStringLiteral("Maximum value of longitudinal strain considering the free-field "
                            "deformation"),
             labelX, s, true);
    s += lineStep;
    drawText(painter, QStringLiteral("approach to calculate - combining with the SRSS method"),
             labelX, s, true);
    s += rowStep;
    drawText(painter, QStringLiteral("Longitudinal strains"), labelX, s, true);
    s += rowStep;
    drawText(painter, QStringLiteral("Due to P-waves"), labelX, s, false);
    drawFormula(painter,
                QStringLiteral("\\varepsilon_{\\normalsize lp}(\\Phi) = "
                               "\\dfrac{V_{\\normalsize pg}}{C_{\\normalsize p}} . "
                               "cos(\\Phi)^{\\normalsize 2}"),
                330, s);
    s += tallRowStep;

    painter->restore();
    *y = s;
}

void ReportDocument::drawLongitudinalStrainFormulas(QPainter *painter, int *y)
{
    painter->save();
    int s = sectionStart(*y, 115);

    drawText(painter, QStringLiteral("Due to S-waves"), labelX, s, false);
    drawFormula(painter,
                QStringLiteral("\\varepsilon_{\\normalsize ls}(\\Phi) = "
                               "\\dfrac{V_{\\normalsize pg}}{C_{\\normalsize s}} . sin(\\Phi) . "
                               "cos(\\Phi)"),
                380, s);
    s += tallRowStep;
    drawText(painter, QStringLiteral("Combined axial strains"), labelX, s, false);
    drawFormula(painter,
                QStringLiteral("\\varepsilon_{\\normalsize lt}(\\Phi)=\\sqrt{\\varepsilon_{"
                               "\\normalsize lp}(\\Phi)^{\\normalsize 2} + \\varepsilon_{"
                               "\\normalsize ls}(\\Phi)^{\\normalsize 2}}"),
                380, s);
    s += 70;
    drawAxialStrainTable(painter, labelX, &s);
    s += lineStep;
    drawFormula(painter, equation(QStringLiteral("max_eps_lt_phi")), labelX, s);
    s += headingStep;
    drawText(painter, QStringLiteral("Bending strains"), labelX, s, true);
    s += rowStep;
    drawText(painter, QStringLiteral("Due to P-waves"), labelX, s, false);
    drawFormula(painter,
                QStringLiteral("\\varepsilon_{\\normalsize bp}(\\Phi) = R_{\\normalsize t} . "
                               "\\dfrac{A_{\\normalsize s}}{C_{\\normalsize p}^{\\normalsize 2}} "
                               ". sin(\\Phi) . cos(\\Phi)^{\\normalsize 2}"),
                380, s);
    s += tallRowStep;
    drawText(painter, QStringLiteral("Due to S-waves"), labelX, s, false);
    drawFormula(painter,
                QStringLiteral("\\varepsilon_{\\normalsize bs}(\\Phi) = R_{\\normalsize t} . "
                               "\\dfrac{A_{\\normalsize s}}{C_{\\normalsize s}^{\\normalsize 2}} "
                               ". cos(\\Phi)^{\\normalsize 3}"),
                380, s);
    s += tallRowStep;
    drawText(painter, QStringLiteral("Combined bending strains"), labelX, s, false);
    drawFormula(painter,
                QStringLiteral("\\varepsilon_{\\normalsize bt}(\\Phi) = \\sqrt{\\varepsilon_{"
                               "\\normalsize bp}(\\Phi)^{\\normalsize 2} + \\varepsilon_{"
                               "\\normalsize bs}(\\Phi)^{\\normalsize 2}}"),
                380, s);
    s += tallRowStep;
    drawText(painter, QStringLiteral("Total longitudinal strains"), labelX, s, false);
    drawFormula(painter,
                QStringLiteral("\\varepsilon_{\\normalsize lbt}(\\Phi) = \\varepsilon_{"
                               "\\normalsize lt}(\\Phi) + \\varepsilon_{\\normalsize bt}(\\Phi)"),
                380, s);
    s += 70;

    painter->restore();
    *y = s;
}
