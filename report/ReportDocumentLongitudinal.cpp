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
constexpr int tableRuleCount = strainRowCount + 1;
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
    for (int i = 0; i < strainRowCount; ++i) {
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

const QString angleHeader = QStringLiteral(R"(\Phi\dfrac{180}{\pi})");

} // namespace

void ReportDocument::drawAxialStrainTable(QPainter *painter, int x, int *y)
{
    const QString headers[5] = {angleHeader,
                                QStringLiteral(R"(\varepsilon_{\normalsize lp}(\Phi))"),
                                QStringLiteral(R"(\varepsilon_{\normalsize ls}(\Phi))"),
                                QStringLiteral(R"(\varepsilon_{\normalsize lt}(\Phi))"), QString()};
    const double *const strains[4] = {model->eps_lp, model->eps_ls, model->eps_lt, nullptr};
    drawStrainTable(painter, x, y, headers, strains, 4);
}

void ReportDocument::drawBendingStrainTable(QPainter *painter, int x, int *y)
{
    const QString headers[5] = {angleHeader,
                                QStringLiteral(R"(\varepsilon_{\normalsize bp}(\Phi))"),
                                QStringLiteral(R"(\varepsilon_{\normalsize bs}(\Phi))"),
                                QStringLiteral(R"(\varepsilon_{\normalsize bt}(\Phi))"),
                                QStringLiteral(R"(\varepsilon_{\normalsize lbt}(\Phi))")};
    const double *const strains[4] = {model->eps_bp, model->eps_bs, model->eps_bt, model->eps_lbt};
    drawStrainTable(painter, x, y, headers, strains, 5);
}

void ReportDocument::drawLongitudinalIntro(QPainter *painter, int *y)
{
    painter->save();
    const Rows rows(painter);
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
    rows.labelled(s, QStringLiteral("Ave. Excavation Diameter"), 380, equation(QStringLiteral("D")),
                  model->lengthUnit);
    rows.formula(s, 580, QStringLiteral(R"(R_{\normalsize t} = \dfrac{D}{2})"));
    s += rowStep;
    rows.labelled(s, QStringLiteral("Lining Thickness"), 380, equation(QStringLiteral("t")),
                  model->lengthUnit);
    s += rowStep;
    rows.labelled(s, QStringLiteral("Lining Modulus of Elasticity"), 380,
                  equation(QStringLiteral("E_l")), model->stressUnit);
    s += rowStep;
    rows.labelled(s, QStringLiteral("Lining Poisson's Ratio"), 380,
                  equation(QStringLiteral("nu_l")));
    s += rowStep;
    // The unit belongs to the formula here, and the value follows it.
    rows.labelled(s, QStringLiteral("Lining Moment of Inertia (cracked)"), 380,
                  QStringLiteral(R"(I_{\normalsize l} = \dfrac{t^{\normalsize 3}}{12})"),
                  model->inertiaUnit);
    rows.formula(s, 580, equation(QStringLiteral("I_l")));
    s += rowStep;
    rows.labelled(s, QStringLiteral("Steel Modulus of Elasticity"), 380,
                  equation(QStringLiteral("E_steel")), model->stressUnit);
    s += rowStep;
    rows.labelled(s, QStringLiteral("Concrete Allowable Compression Strain"), 380,
                  equation(QStringLiteral("eps_allow")));
    s += rowStep;
    rows.labelled(s, QStringLiteral("Cracked Concrete Reduction Factor"), 380,
                  equation(QStringLiteral("I_red")));
    s += headingStep;

    drawHeading(painter, QStringLiteral("Geotechnical Parameters for Rock/Soil"), paragraphX, s, 0);
    s += headingStep;
    rows.labelled(s, QStringLiteral("Rock/Soil Modulus of Elasticity"), 380,
                  equation(QStringLiteral("E_s")), model->stressUnit);
    s += rowStep;
    // The two spaces before "Poisson's" belong to this page's wording (the ovaling page has
    // one); they are not a typing slip to tidy away.
    rows.labelled(s, QStringLiteral("Rock/Soil  Poisson's Ratio"), 380,
                  equation(QStringLiteral("nu_s")));
    s += rowStep;
    rows.labelled(s, QStringLiteral("Rock/Soil Unit Mass"), 380, equation(QStringLiteral("w_s")),
                  model->massUnit);
    s += rowStep;

    painter->restore();
    *y = s;
}

void ReportDocument::drawLongitudinalSeismicInput(QPainter *painter, int *y)
{
    painter->save();
    const Rows rows(painter);
    int s = sectionStart(*y, 95);

    drawHeading(painter, QStringLiteral("Seismic Input Parameters"), paragraphX, s, 0);
    s += headingStep;
    rows.labelled(s, QStringLiteral("Rock/Soil S-wave Velocity"), 330,
                  equation(QStringLiteral("C_s")), model->velocityUnit);
    s += rowStep;
    rows.labelled(s, QStringLiteral("Rock/Soil P-wave Velocity"), 330,
                  equation(QStringLiteral("C_p")), model->velocityUnit);
    s += rowStep;
    rows.labelled(s, QStringLiteral("Seismic PGV"), 330, equation(QStringLiteral("v_pg")),
                  model->velocityUnit);
    s += rowStep;
    // The peak ground acceleration is entered as a multiple of gravity (the strains use
    // a_pg times grav), so its unit is g whatever the unit system.
    rows.labelled(s, QStringLiteral("Seismic PGA"), 330, equation(QStringLiteral("a_pg")),
                  QStringLiteral("g"));
    s += rowStep;
    rows.labelledFormula(
        s, QStringLiteral("Free Field Strain"), 330,
        QStringLiteral(
            R"(\gamma_{\normalsize ff} = \dfrac{V_{\normalsize pg}}{C_{\normalsize s}})"),
        550, equation(QStringLiteral("gamma_ff")));
    s += rowStep;
    rows.formula(s, 330, QStringLiteral(R"(\beta = 4.(1 - \nu_{\normalsize s}))"), 550,
                 equation(QStringLiteral("beta")));
    s += rowStep;
    rows.labelledFormula(
        s, QStringLiteral("Dynamic Rock/Soil Modulus"), 330,
        QStringLiteral(
            R"(E_{\normalsize sd} = C_{\normalsize s}^{\normalsize 2} . 2 . (1 + \nu_{\normalsize s}) . w_{\normalsize s})"),
        550, equation(QStringLiteral("E_sd")), model->stressUnit);
    s += rowStep;

    drawHeading(painter,
                QStringLiteral("Free-field Longitudinal Strains of Tunnel Lining due to "
                               "Seismic Waves"),
                paragraphX, s, 0);
    s = advanced(s, 19.5);
    rows.boldLine(s + 10,
                  QStringLiteral("(Following the beam-on-elastic foundation approach as discussed "
                                 "in Hashash (2001))"));
    s += 70;
    rows.labelledFormula(
        s, QStringLiteral("Lining moment of inertia"), 330,
        QStringLiteral(
            R"(I_{\normalsize L} = \dfrac{\pi}{64}\left[D^{\normalsize 4} - (D - 2 \times t)^{\normalsize 4}\right] \times I_{\normalsize red})"),
        550, equation(QStringLiteral("I_L")), model->inertiaUnit);
    s += tallRowStep;
    rows.labelledFormula(
        s, QStringLiteral("Lining cross section area"), 330,
        QStringLiteral(
            R"(A_{\normalsize c} = \dfrac{\pi}{4}\left[D^{\normalsize 2} - (D - 2 \times t)^{\normalsize 2}\right])"),
        550, equation(QStringLiteral("A_c")), model->areaUnit);
    s += tallRowStep;
    rows.labelledFormula(s, QStringLiteral("Peak ground particle acceleration"), 330,
                         equation(QStringLiteral("A_s_1")), 550, equation(QStringLiteral("A_s_2")),
                         model->accelerationUnit);
    s += tallRowStep;
    rows.formula(s, labelX, QStringLiteral(R"(\Phi)"));
    drawText(painter,
             QStringLiteral(" angle at which the P or S-wave propagates with respect to the axis "
                            "of the tunnel"),
             100, s, false);
    s += rowStep;
    rows.formula(s, 330, QStringLiteral(R"(\Phi = 0,\dfrac{\pi}{18},...,\dfrac{\pi}{2})"));
    s += rowStep;
    rows.boldLine(s, QStringLiteral("Maximum value of longitudinal strain considering the "
                                    "free-field deformation"));
    s += lineStep;
    rows.boldLine(s, QStringLiteral("approach to calculate - combining with the SRSS method"));
    s += rowStep;
    rows.boldLine(s, QStringLiteral("Longitudinal strains"));
    s += rowStep;
    rows.labelled(
        s, QStringLiteral("Due to P-waves"), 330,
        QStringLiteral(
            R"(\varepsilon_{\normalsize lp}(\Phi) = \dfrac{V_{\normalsize pg}}{C_{\normalsize p}} . cos(\Phi)^{\normalsize 2})"));
    s += tallRowStep;

    painter->restore();
    *y = s;
}

void ReportDocument::drawLongitudinalStrainFormulas(QPainter *painter, int *y)
{
    painter->save();
    const Rows rows(painter);
    int s = sectionStart(*y, 115);

    rows.labelled(
        s, QStringLiteral("Due to S-waves"), 380,
        QStringLiteral(
            R"(\varepsilon_{\normalsize ls}(\Phi) = \dfrac{V_{\normalsize pg}}{C_{\normalsize s}} . sin(\Phi) . cos(\Phi))"));
    s += tallRowStep;
    rows.labelled(
        s, QStringLiteral("Combined axial strains"), 380,
        QStringLiteral(
            R"(\varepsilon_{\normalsize lt}(\Phi)=\sqrt{\varepsilon_{\normalsize lp}(\Phi)^{\normalsize 2} + \varepsilon_{\normalsize ls}(\Phi)^{\normalsize 2}})"));
    s += 70;
    drawAxialStrainTable(painter, labelX, &s);
    s += lineStep;
    rows.formula(s, labelX, equation(QStringLiteral("max_eps_lt_phi")));
    s += headingStep;
    rows.boldLine(s, QStringLiteral("Bending strains"));
    s += rowStep;
    rows.labelled(
        s, QStringLiteral("Due to P-waves"), 380,
        QStringLiteral(
            R"(\varepsilon_{\normalsize bp}(\Phi) = R_{\normalsize t} . \dfrac{A_{\normalsize s}}{C_{\normalsize p}^{\normalsize 2}} . sin(\Phi) . cos(\Phi)^{\normalsize 2})"));
    s += tallRowStep;
    rows.labelled(
        s, QStringLiteral("Due to S-waves"), 380,
        QStringLiteral(
            R"(\varepsilon_{\normalsize bs}(\Phi) = R_{\normalsize t} . \dfrac{A_{\normalsize s}}{C_{\normalsize s}^{\normalsize 2}} . cos(\Phi)^{\normalsize 3})"));
    s += tallRowStep;
    rows.labelled(
        s, QStringLiteral("Combined bending strains"), 380,
        QStringLiteral(
            R"(\varepsilon_{\normalsize bt}(\Phi) = \sqrt{\varepsilon_{\normalsize bp}(\Phi)^{\normalsize 2} + \varepsilon_{\normalsize bs}(\Phi)^{\normalsize 2}})"));
    s += tallRowStep;
    rows.labelled(
        s, QStringLiteral("Total longitudinal strains"), 380,
        QStringLiteral(
            R"(\varepsilon_{\normalsize lbt}(\Phi) = \varepsilon_{\normalsize lt}(\Phi) + \varepsilon_{\normalsize bt}(\Phi))"));
    s += 70;

    painter->restore();
    *y = s;
}
