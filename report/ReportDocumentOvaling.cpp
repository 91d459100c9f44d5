/*
 * Lays out the ovaling part of the report: the introduction with its figure and input values, the
 * Penzien results for no slip and full slip, the Wang results and the Peck formulas. Each method
 * starts a cursor with sectionStart, runs its entries through Rows and hands the final position
 * back through y. The groups of entries do not always end where a method does: the seismic input
 * and the Wang formulation both begin in one section and finish in the next. The sections
 * therefore have to be drawn in the order in which they stand here.
 */
#include "ReportDocument.h"

#include <QPixmap>

#include "Formulas.h"
#include "SectionLayout.h"
#include "TunnelModel.h"

using namespace SectionLayout;

void ReportDocument::drawOvalingIntro(ReportPage *page, int *y)
{
    const int s = sectionStart(*y, 95);
    const Rows rows(page, *this);
    drawHeading(page, QStringLiteral("Closed Form Elastic Solutions"), 230, s, 15);
    int running = s + 40;
    drawTextLines(
        page,
        {QStringLiteral("The tunnel final lining ovaling or racking behavior will be "
                        "evaluated using closed form solutions as "),
         QStringLiteral("proposed by Hashash et al., 2001. Racking formulations have been "
                        "proposed by Wang (1993) and"),
         QStringLiteral("Penzien (1998) based on the early work of Peck.")},
        paragraphX, &running, lineStep);
    // Loaded afresh on every painting; a figure that fails to load adds no height, and the rows
    // below simply move up.
    const QPixmap figure = loadFigure(QStringLiteral(":/images/tunnel_oval.png"));
    // The cursor moves by the figure's height divided by its pixel ratio, so 800 pixels at ratio 2
    // take 400 page units. loadFigure decodes a path once and returns the stored pixmap from then
    // on; a null result is stored in the same way.
    drawImage(page, figure, paragraphX, &running);
    // This gap is added even when the figure is null.
    running += 10;
    const QString &length = model->lengthUnit;
    const QString &stress = model->stressUnit;
    // After an entry with step 0 the next one lands on the same line: D at 330 shares its line
    // with R_t at 530, and the I_l formula shares one with its value. The seismic heading has a
    // single row below it here; drawPenzienNoSlip carries on with the others.
    const Row parameters[] = {
        {headingStep, Heading, "Tunnel Lining Parameters", 0, {}, 0, "", {}},
        {0, Label, "Ave. Excavation Diameter", 0, {}, 330, "D", length},
        {rowStep, Label, "", 530, Formulas::R_t, 0, "", {}},
        {rowStep, Label, "Lining Thickness", 0, {}, 330, "t", length},
        {rowStep, Label, "Lining Modulus of Elasticity", 0, {}, 330, "E_l", stress},
        {rowStep, Label, "Lining Poisson's Ratio", 0, {}, 330, "nu_l", {}},
        // The unit belongs to the formula here, and the value follows it.
        {0, Label, "Lining Moment of Inertia (cracked)", 330, Formulas::I_l, 0, "",
         model->inertiaUnit},
        {headingStep, Label, "", 0, {}, 530, "I_l", {}},
        {headingStep, Heading, "Geotechnical Parameters for Rock/Soil", 0, {}, 0, "", {}},
        {rowStep, Label, "Rock/Soil Modulus of Elasticity", 0, {}, 330, "E_s", stress},
        {rowStep, Label, "Rock/Soil Poisson's Ratio", 0, {}, 330, "nu_s", {}},
        {rowStep, Label, "Rock/Soil Unit Mass", 0, {}, 330, "w_s", model->massUnit},
        {headingStep, Heading, "Seismic Input Parameters", 0, {}, 0, "", {}},
        {rowStep, Label, "Rock/Soil S-wave Velocity", 0, {}, 330, "C_s", model->velocityUnit},
    };
    rows.run(&running, parameters);
    *y = running;
}

// Opens with the rest of the seismic input, whose heading is drawn by drawOvalingIntro, before it
// turns to the Penzien results.
void ReportDocument::drawPenzienNoSlip(ReportPage *page, int *y)
{
    int s = sectionStart(*y, 95);
    const Rows rows(page, *this);
    const QString &stress = model->stressUnit;
    const QString &force = model->forcePerLengthUnit;
    // Each force takes three entries on two lines. With P_pns_theta on baseline 300, its step of 0
    // lets P_pns_max join it there at x = 400, and the value follows at x = 80 on baseline 300 +
    // formulaStep. Giving the first entry a step would split the pair.
    const Row noSlip[] = {
        {rowStep, Label, "Seismic PGV", 0, {}, 330, "v_pg", model->velocityUnit},
        {rowStep, Label, "Free Field Strain", 330, Formulas::gamma_ff, 530, "gamma_ff", {}},
        {rowStep, Label, "", 330, Formulas::beta, 530, "beta", {}},
        {rowStep, Label, "Dynamic Rock/Soil Modulus", 330, Formulas::E_sd, 530, "E_sd", stress},
        {rowStep, Label, "Rock/Soil Shear Modulus", 330, Formulas::G_sd, 530, "G_sd", stress},
        {headingStep, Heading, "Penzien Formulation", 0, {}, 0, "", {}},
        {formulaStep, Bold, "No Slip Condition", 0, {}, 0, "", {}},
        {formulaStep, Label, "", 80, Formulas::alpha_nsd, 380, "alpha_nsd", {}},
        {0, Label, "", 80, Formulas::delta_pns_theta, 0, "", {}},
        {formulaStep, Label, "", 380, Formulas::Fact, 580, "Fact", {}},
        {formulaStep, Label, "", 80, Formulas::delta_slns_max, 380, "delta_slns_max", {}},
        // Each force is written as a function of the angle and at its peak, with the peak value
        // on the line below.
        {0, Label, "", 80, Formulas::P_pns_theta, 0, "", {}},
        {formulaStep, Label, "", 400, Formulas::P_pns_max, 0, "", {}},
        {formulaStep, Label, "", 0, {}, 80, "P_pns_max", force},
        {0, Label, "", 80, Formulas::M_pns_theta, 0, "", {}},
        {formulaStep, Label, "", 400, Formulas::M_pns_max, 0, "", {}},
        {formulaStep, Label, "", 0, {}, 80, "M_pns_max", model->momentPerLengthUnit},
        {0, Label, "", 80, Formulas::V_pns_theta, 0, "", {}},
        {formulaStep, Label, "", 400, Formulas::V_pns_max, 0, "", {}},
        {formulaStep, Label, "", 0, {}, 80, "V_pns_max", force},
    };
    rows.run(&s, noSlip);
    *y = s;
}

// Ends with the Wang heading and the compressibility ratio. drawWangFormulation goes on with the
// flexibility ratio and does not repeat the heading.
void ReportDocument::drawPenzienFullSlip(ReportPage *page, int *y)
{
    int s = sectionStart(*y, 115);
    const Rows rows(page, *this);
    const QString &force = model->forcePerLengthUnit;
    // beta_pfs has a line to itself, unlike Fact in the no-slip list, which shares the line of
    // delta_pns_theta. The force entries follow the same pattern of three as in that list.
    const Row fullSlip[] = {
        {formulaStep, Bold, "Full Slip Condition", 0, {}, 0, "", {}},
        {formulaStep, Label, "", 80, Formulas::alpha_fsd, 380, "alpha_fsd", {}},
        {formulaStep, Label, "", 80, Formulas::beta_pfs, 380, "beta_pfs", {}},
        {formulaStep, Label, "", 80, Formulas::delta_pfs_theta, 0, "", {}},
        {formulaStep, Label, "", 80, Formulas::delta_slfs_max, 380, "delta_slfs_max", {}},
        {0, Label, "", 80, Formulas::P_pfs_theta, 0, "", {}},
        {formulaStep, Label, "", 400, Formulas::P_pfs_max, 0, "", {}},
        {formulaStep, Label, "", 0, {}, 80, "P_pfs_max", force},
        {0, Label, "", 80, Formulas::M_pfs_theta, 0, "", {}},
        {formulaStep, Label, "", 400, Formulas::M_pfs_max, 0, "", {}},
        {formulaStep, Label, "", 0, {}, 80, "M_pfs_max", model->momentPerLengthUnit},
        {0, Label, "", 80, Formulas::V_pfs_theta, 0, "", {}},
        {formulaStep, Label, "", 400, Formulas::V_pfs_max, 0, "", {}},
        // The heading below stands a little further off than a formula row would.
        {75, Label, "", 0, {}, 80, "V_pfs_max", force},
        {headingStep, Heading, "Wang Formulation", 0, {}, 0, "", {}},
        {formulaStep, Label, "Compressibility Ratio", 350, Formulas::C_w, 550, "C_w", {}},
    };
    rows.run(&s, fullSlip);
    *y = s;
}

// The no-slip deflection and moment repeat the full-slip expressions; only the no-slip thrust
// differs, through K_2.
void ReportDocument::drawWangFormulation(ReportPage *page, int *y)
{
    int s = sectionStart(*y, 115);
    const Rows rows(page, *this);
    const QString &length = model->lengthUnit;
    const QString &force = model->forcePerLengthUnit;
    const QString &moment = model->momentPerLengthUnit;
    // K_1 and K_2 are printed once, under the full-slip line, although the no-slip thrust depends
    // on K_2 too, so they have to stay above both groups. Their values stand at 580 instead of
    // 380, which leaves the formulas 500 units from their start at 80.
    const Row wang[] = {
        {formulaStep, Label, "Flexibility Ratio", 350, Formulas::F_w, 550, "F_w", {}},
        {formulaStep, Bold, "Full Slip Condition", 0, {}, 0, "", {}},
        {formulaStep, Label, "", 80, Formulas::K_1, 580, "K_1", {}},
        {formulaStep, Label, "", 80, Formulas::K_2, 580, "K_2", {}},
        {formulaStep, Label, "", 80, Formulas::delta_s1wfs, 380, "delta_s1wfs", length},
        {formulaStep, Label, "", 80, Formulas::P_wfsmax, 380, "P_wfsmax", force},
        {formulaStep, Label, "", 80, Formulas::M_wfsmax, 380, "M_wfsmax", moment},
        {formulaStep, Bold, "No Slip Condition", 0, {}, 0, "", {}},
        {formulaStep, Label, "", 80, Formulas::delta_s1w, 380, "delta_s1w", length},
        {formulaStep, Label, "", 80, Formulas::P_wnsmax, 380, "P_wnsmax", force},
        {formulaStep, Label, "", 80, Formulas::M_wnsmax, 380, "M_wnsmax", moment},
    };
    rows.run(&s, wang);
    *y = s;
}

// The Peck coefficients are shown as formulas only; the table holds no values for them.
void ReportDocument::drawPeckFormulas(ReportPage *page, int *y)
{
    int s = sectionStart(*y, 115);
    const Rows rows(page, *this);
    // The five coefficients have an empty value name and position 0, while the thrust, moment and
    // deflection rows each name a value at 380 and give its unit.
    const Row peck[] = {
        {headingStep, Heading, "Peck et al. Formulas", 0, {}, 0, "", {}},
        {formulaStep, Bold, "Full Slip Condition", 0, {}, 0, "", {}},
        {formulaStep, Label, "", 80, Formulas::a_1p, 0, "", {}},
        {formulaStep, Label, "", 80, Formulas::a_2p, 0, "", {}},
        {formulaStep, Label, "", 80, Formulas::a_3p, 0, "", {}},
        {formulaStep, Label, "", 80, Formulas::b_1p, 0, "", {}},
        {formulaStep, Label, "", 80, Formulas::b_2p, 0, "", {}},
        {formulaStep, Label, "", 80, Formulas::T_pfsmax, 380, "T_pfsmax",
         model->forcePerLengthUnit},
        {formulaStep, Label, "", 80, Formulas::M_pfsmax, 380, "M_pfsmax",
         model->momentPerLengthUnit},
        // The section ends on the baseline of its last row: nothing follows it on the page.
        {0, Label, "", 80, Formulas::delta_pfsmax, 380, "delta_pfsmax", model->lengthUnit},
    };
    // With a last step of 0, s comes back on the baseline of delta_pfsmax. A row added after it
    // needs a step on that entry first, or both would share one line.
    rows.run(&s, peck);
    *y = s;
}
