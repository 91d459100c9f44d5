/*
 * Lays out the longitudinal part of the report: the introduction with its input values, the
 * seismic input, the strain formulas and two strain tables. Each section method starts a local
 * cursor with sectionStart, moves it down the page and writes it back through y, so that the next
 * section can continue from there. Rows of labels, formulas and values are listed as Row entries
 * and drawn by Rows, while text, figures and tables are drawn by direct calls in between. All of
 * them share the one cursor, so the order of calls is the order on the page.
 */
#include "ReportDocument.h"

#include <QPixmap>

#include "Formulas.h"
#include "NumberFormatter.h"
#include "ReportPage.h"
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

// The columns are separate boxes with gaps of 25 between them, so rules are drawn per column and
// never across the gaps.
constexpr TableColumn tableColumns[] = {{0, 45}, {70, 170}, {195, 295}, {320, 420}, {445, 545}};
// A table of n rows needs n + 1 horizontal rules. Ten rows give 11 rules, a height of 30 * 10 =
// 300 and an advance of 330, which leaves the cursor 30 below the last rule.
constexpr int tableRuleCount = strainRowCount + 1;
constexpr int tableRowHeight = 30;
constexpr int tableHeight = tableRowHeight * (tableRuleCount - 1);
constexpr int tableAdvance = tableHeight + 30;
constexpr int strainDecimals = 6;
constexpr int angleDecimals = 2;

// Both strain tables share this routine: the axial one draws four columns, the bending one all
// five. The strain columns each read one of the model's ten-value arrays.
void drawStrainTable(ReportPage *page, int x, int *y, const QString (&headers)[5],
                     const double *const (&strains)[4], int columnCount)
{
    // On entry *y is the table's top rule, not a baseline, and the headers stand above it. It is
    // kept in top because *y is advanced before the cells are filled.
    const int top = *y;
    const int headerY = top - 20;
    // Headers and strain values share these positions, 5 inside the left rule: column 2 starts at
    // x + 195 and its text at x + 200. The angle values use angleX instead.
    const int headerX[] = {x, x + 75, x + 200, x + 325, x + 450};
    // Added from left to right, because addFormula pushes a new item to the right when it comes
    // too close to one already on its line. Cell values are shrunk to fit and not pushed.
    for (int c = 0; c < columnCount; ++c)
        ReportDocument::drawFormula(page, headers[c], headerX[c], headerY);

    for (int k = 0; k < tableRuleCount; ++k) {
        const int ruleY = top + tableRowHeight * k;
        for (int c = 0; c < columnCount; ++c) {
            page->addRule(QLineF(QPointF(x + tableColumns[c].left, ruleY),
                                 QPointF(x + tableColumns[c].right, ruleY)));
        }
    }
    for (int c = 0; c < columnCount; ++c) {
        for (int edge : {tableColumns[c].left, tableColumns[c].right})
            page->addRule(QLineF(QPointF(x + edge, top), QPointF(x + edge, top + tableHeight)));
    }
    *y = top + tableAdvance;

    // The angle sits roughly centred in its narrow column.
    const int angleX = static_cast<int>(x + 22.5 - 5);
    const NumberFormatter formatter;
    // Row i prints the angle 10 * i beside element i of each strain array, so i = 3 is the row for
    // 30. The angle is not read from the model, so the arrays must use the same steps.
    for (int i = 0; i < strainRowCount; ++i) {
        const int rowY = top + 20 + tableRowHeight * i;
        const double rowTop = top + tableRowHeight * i;
        const auto cell = [&](int c) {
            return QRectF(QPointF(x + tableColumns[c].left, rowTop),
                          QPointF(x + tableColumns[c].right, rowTop + tableRowHeight));
        };
        page->addCellFormula(formatter.formatNumber(10.0 * i, angleDecimals), angleX, rowY,
                             cell(0));
        for (int c = 1; c < columnCount; ++c) {
            page->addCellFormula(formatter.formatNumber(strains[c - 1][i], strainDecimals),
                                 headerX[c], rowY, cell(c));
        }
    }
}

} // namespace

void ReportDocument::drawAxialStrainTable(ReportPage *page, int x, int *y)
{
    const QString headers[5] = {Formulas::angleColumn, Formulas::eps_lp_column,
                                Formulas::eps_ls_column, Formulas::eps_lt_column, QString()};
    const double *const strains[4] = {model->eps_lp, model->eps_ls, model->eps_lt, nullptr};
    // The count of 4 keeps the empty fifth header and the null fourth array from being used;
    // raising it means supplying both.
    drawStrainTable(page, x, y, headers, strains, 4);
}

void ReportDocument::drawBendingStrainTable(ReportPage *page, int x, int *y)
{
    const QString headers[5] = {Formulas::angleColumn, Formulas::eps_bp_column,
                                Formulas::eps_bs_column, Formulas::eps_bt_column,
                                Formulas::eps_lbt_column};
    const double *const strains[4] = {model->eps_bp, model->eps_bs, model->eps_bt, model->eps_lbt};
    drawStrainTable(page, x, y, headers, strains, 5);
}

void ReportDocument::drawLongitudinalIntro(ReportPage *page, int *y)
{
    const Rows rows(page, *this);
    int s = sectionStart(*y, 95);

    drawHeading(page, QStringLiteral("Free Field Deformation Approach"), 220, s, 15);
    s += 40;
    drawTextLines(page,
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
    // drawTextLines leaves the cursor a whole lineStep below the last line. A figure hangs from
    // its top edge instead of standing on a baseline, so it is lifted by 19 to narrow the gap.
    s -= 19;
    drawImage(page, loadFigure(QStringLiteral(":/images/tunnel_long.png")), paragraphX, &s);
    s += 10;
    const QString &length = model->lengthUnit;
    const QString &stress = model->stressUnit;
    // An entry with step 0 shares its line with the next one: the diameter's value at 380 and the
    // R_t formula at 580 stand side by side, and only the R_t entry moves the cursor on. A
    // position of 0 goes with an empty formula or value.
    const Row parameters[] = {
        {headingStep, Heading, "Tunnel Lining Parameters", 0, {}, 0, "", {}},
        {0, Label, "Ave. Excavation Diameter", 0, {}, 380, "D", length},
        {rowStep, Label, "", 580, Formulas::R_t, 0, "", {}},
        {rowStep, Label, "Lining Thickness", 0, {}, 380, "t", length},
        {rowStep, Label, "Lining Modulus of Elasticity", 0, {}, 380, "E_l", stress},
        {rowStep, Label, "Lining Poisson's Ratio", 0, {}, 380, "nu_l", {}},
        // The unit belongs to the formula here, and the value follows it.
        {0, Label, "Lining Moment of Inertia (cracked)", 380, Formulas::I_l, 0, "",
         model->inertiaUnit},
        {rowStep, Label, "", 0, {}, 580, "I_l", {}},
        {rowStep, Label, "Steel Modulus of Elasticity", 0, {}, 380, "E_steel", stress},
        {rowStep, Label, "Concrete Allowable Compression Strain", 0, {}, 380, "eps_allow", {}},
        {headingStep, Label, "Cracked Concrete Reduction Factor", 0, {}, 380, "I_red", {}},
        {headingStep, Heading, "Geotechnical Parameters for Rock/Soil", 0, {}, 0, "", {}},
        {rowStep, Label, "Rock/Soil Modulus of Elasticity", 0, {}, 380, "E_s", stress},
        // The two spaces before "Poisson's" belong to this page's wording (the ovaling page has
        // one); they are not a typing slip to tidy away.
        {rowStep, Label, "Rock/Soil  Poisson's Ratio", 0, {}, 380, "nu_s", {}},
        {rowStep, Label, "Rock/Soil Unit Mass", 0, {}, 380, "w_s", model->massUnit},
    };
    rows.run(&s, parameters);

    *y = s;
}

void ReportDocument::drawLongitudinalSeismicInput(ReportPage *page, int *y)
{
    const Rows rows(page, *this);
    int s = sectionStart(*y, 95);
    const QString &velocity = model->velocityUnit;

    const Row seismicInput[] = {
        {headingStep, Heading, "Seismic Input Parameters", 0, {}, 0, "", {}},
        {rowStep, Label, "Rock/Soil S-wave Velocity", 0, {}, 330, "C_s", velocity},
        {rowStep, Label, "Rock/Soil P-wave Velocity", 0, {}, 330, "C_p", velocity},
        {rowStep, Label, "Seismic PGV", 0, {}, 330, "v_pg", velocity},
        // The peak ground acceleration is entered as a multiple of gravity (the strains use
        // a_pg times grav), so its unit is g whatever the unit system.
        {rowStep, Label, "Seismic PGA", 0, {}, 330, "a_pg", QStringLiteral("g")},
        {rowStep, Label, "Free Field Strain", 330, Formulas::gamma_ff, 550, "gamma_ff", {}},
        {rowStep, Label, "", 330, Formulas::beta, 550, "beta", {}},
        {rowStep, Label, "Dynamic Rock/Soil Modulus", 330, Formulas::E_sd, 550, "E_sd",
         model->stressUnit},
        // The bold line hangs 10 below the half step that follows the heading.
        {29.5,
         Heading,
         "Free-field Longitudinal Strains of Tunnel Lining due to Seismic Waves",
         0,
         {},
         0,
         "",
         {}},
        {60,
         Bold,
         "(Following the beam-on-elastic foundation approach as discussed in Hashash (2001))",
         0,
         {},
         0,
         "",
         {}},
        {tallRowStep, Label, "Lining moment of inertia", 330, Formulas::I_L, 550, "I_L",
         model->inertiaUnit},
        {tallRowStep, Label, "Lining cross section area", 330, Formulas::A_c, 550, "A_c",
         model->areaUnit},
        {0, Label, "Peak ground particle acceleration", 0, {}, 330, "A_s_1", {}},
        {tallRowStep, Label, "", 0, {}, 550, "A_s_2", model->accelerationUnit},
    };
    rows.run(&s, seismicInput);
    // The angle's symbol comes before the words that explain it, the other way round from a
    // row, so this line is drawn by hand.
    drawFormula(page, Formulas::Phi, labelX, s);
    // The symbol must already be on the page. If it comes within one em of this text, addText
    // moves the text to the right of 100; in the reverse order the symbol would be pushed, to the
    // far side of the words.
    drawText(page,
             QStringLiteral(" angle at which the P or S-wave propagates with respect to the axis "
                            "of the tunnel"),
             100, s, false);
    // The two calls above take s by value, so the step that a row entry would carry is added here.
    s += rowStep;
    const Row strainFormulas[] = {
        {rowStep, Label, "", 330, Formulas::Phi_range, 0, "", {}},
        {lineStep,
         Bold,
         "Maximum value of longitudinal strain considering the free-field deformation",
         0,
         {},
         0,
         "",
         {}},
        {rowStep, Bold, "approach to calculate - combining with the SRSS method", 0, {}, 0, "", {}},
        {rowStep, Bold, "Longitudinal strains", 0, {}, 0, "", {}},
        {tallRowStep, Label, "Due to P-waves", 330, Formulas::eps_lp, 0, "", {}},
    };
    rows.run(&s, strainFormulas);

    *y = s;
}

// Continues the list of axial strains that drawLongitudinalSeismicInput ends with its P-wave row,
// so this section has to follow that one.
void ReportDocument::drawLongitudinalStrainFormulas(ReportPage *page, int *y)
{
    const Rows rows(page, *this);
    int s = sectionStart(*y, 115);

    // The step of 70 makes room for the table headers, which stand 20 above the top rule. With the
    // combined strain on baseline 300, the table starts at 370 and its headers stand at 350.
    const Row axialStrains[] = {
        {tallRowStep, Label, "Due to S-waves", 380, Formulas::eps_ls, 0, "", {}},
        {70, Label, "Combined axial strains", 380, Formulas::eps_lt, 0, "", {}},
    };
    rows.run(&s, axialStrains);
    drawAxialStrainTable(page, labelX, &s);
    s += lineStep;
    // The first entry has neither label nor formula, so its value takes the label's place. The
    // last step is 70 again, which gives a table started at the returned cursor the same headroom
    // as the axial one.
    const Row bendingStrains[] = {
        {headingStep, Label, "", 0, {}, labelX, "max_eps_lt_phi", {}},
        {rowStep, Bold, "Bending strains", 0, {}, 0, "", {}},
        {tallRowStep, Label, "Due to P-waves", 380, Formulas::eps_bp, 0, "", {}},
        {tallRowStep, Label, "Due to S-waves", 380, Formulas::eps_bs, 0, "", {}},
        {tallRowStep, Label, "Combined bending strains", 380, Formulas::eps_bt, 0, "", {}},
        {70, Label, "Total longitudinal strains", 380, Formulas::eps_lbt, 0, "", {}},
    };
    rows.run(&s, bendingStrains);

    *y = s;
}
