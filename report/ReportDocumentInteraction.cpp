/*
 * Lays out the second half of the longitudinal report, from the bending strain table through the
 * ground-structure interaction results to the verdicts and the concrete and steel stresses. No
 * result is computed here: rows name their values by equation table key, while the model supplies
 * the units and the strains the verdicts compare. A section takes the running height through y,
 * moves a local copy down by fixed steps and hands back where it ended, so the next one can
 * continue there. The model must be set and the table built beforehand; rebuild tests the one and
 * calls buildEquations before it paints.
 */
#include "ReportDocument.h"

#include "Formulas.h"
#include "SectionLayout.h"
#include "TunnelModel.h"

using namespace SectionLayout;

namespace {

// Column positions in page pixels, shared by formulas and values despite the names. A row with
// label text puts its formula at 355 and its value at 555, as G_ss does; a row without text
// usually starts its formula at labelX and puts the value at 355, as G_s does.
constexpr int valueX = 355;
constexpr int secondValueX = 555;

// The verdict sentence's closing line: the word is bold, blue when the strain stays below
// the allowable one and red when it does not.
QString verdictWord(bool ok)
{
    // The word carries its own markup, so the sentence holding it has to go through
    // drawRichTextLines rather than drawTextLines.
    return ok ? QStringLiteral("<font color='blue'><b>OK</b></font>")
              : QStringLiteral("<font color='red'><b>Not OK</b></font>");
}

} // namespace

// The strain shown under the table here is the free-field one that drawLongitudinalVerdicts later
// tests against the allowable strain.
void ReportDocument::drawInteractionParameters(ReportPage *page, int *y)
{
    const Rows rows(page, *this);
    // On the chained screen page y holds the end of the section before. A printed section passes 0
    // and gets the default start instead, so both cases share this code.
    int s = sectionStart(*y, 115);
    const QString &stress = model->stressUnit;

    drawBendingStrainTable(page, labelX, &s);
    s += lineStep;
    const Row governing[] = {{headingStep, Label, "", 0, {}, labelX, "max_eps_lbt_phi", {}}};
    rows.run(&s, governing);
    drawTextLines(page,
                  {QStringLiteral("This free field strain is the upper bound that would generally "
                                  "be valid for tunnels in rock. In soil"),
                   QStringLiteral("or soft rock the soil-structure interaction approach would "
                                  "yield more realistic results")},
                  paragraphX, &s, lineStep);
    s += 10;
    // A row's step is taken after it is drawn, so a step of 0 leaves the next row on the same
    // baseline. That is how the K_a and K_t entries form one line.
    const Row interaction[] = {
        {headingStep,
         Heading,
         "Longitudinal Strains using the Ground-Structure Interaction Procedure",
         0,
         {},
         0,
         "",
         {}},
        {rowStep, Label, "Estimate the shear modulus of soil", valueX, Formulas::G_ss, secondValueX,
         "G_ss", stress},
        {rowStep, Label, "", labelX, Formulas::G_s, valueX, "G_s", stress},
        {58.5,
         Label,
         "Factor C (per St John and Zarah)",
         valueX,
         Formulas::C_cc,
         secondValueX,
         "C_cc",
         {}},
        {rowStep, Label, "Estimate the wavelength:", valueX, Formulas::L_s, secondValueX, "L_s",
         model->lengthUnit},
        {rowStep, Label, "Derive the equivalent spring coefficients of the soil", 0, {}, 0, "", {}},
        // The transverse spring equals the axial one, so it is given as that equality,
        // followed by the unit both share.
        {0, Label, "", labelX, Formulas::K_a, valueX, "K_a", {}},
        {rowStep, Label, "", secondValueX, Formulas::K_t, 0, "", stress},
    };
    rows.run(&s, interaction);

    *y = s;
}

// The wave amplitudes come first because the strains below them build on the same wave; forces,
// moment and the combined strain follow in reading order.
void ReportDocument::drawInteractionStrains(ReportPage *page, int *y)
{
    const Rows rows(page, *this);
    int s = sectionStart(*y, 95);
    const QString &length = model->lengthUnit;

    drawTextLines(page,
                  {QStringLiteral("Calculate the wave displacement amplitude A"),
                   QStringLiteral("Assuming a sinusoidal wave with a displacement amplitude A and "
                                  "a wavelength L (Wang 1993),"),
                   QStringLiteral("we can obtain:"),
                   QStringLiteral("For free field axial strain the wave amplitude can be "
                                  "estimated with an angle of incidence"),
                   QStringLiteral("of 40 degrees as")},
                  paragraphX, &s, lineStep);
    // Extra room between the running text and the first formula. Any change to such a gap or to a
    // row's step also shifts all later sections of the screen page, whose height
    // paintLongitudinalReport fixes at 4700.
    s += 12;
    const Row amplitudes[] = {
        {rowStep, Label, "", labelX, Formulas::theta_s, 0, "", {}},
        {rowStep, Label, "", labelX, Formulas::A_a, valueX, "A_a", length},
        {rowStep,
         Label,
         "For free field bending curvature the wave amplitude can be estimated as",
         0,
         {},
         0,
         "",
         {}},
        {58.5, Label, "", labelX, Formulas::A_b, valueX, "A_b", length},
        {58.5,
         Label,
         "Calculate the maximum axial strain and the corresponding axial force of the lining:",
         0,
         {},
         0,
         "",
         {}},
        {68.5, Label, "", labelX, Formulas::eps_amax, valueX, "eps_amax", {}},
    };
    rows.run(&s, amplitudes);
    drawTextLines(page,
                  {QStringLiteral("The force in the lining is limited by the maximum frictional "
                                  "stress that can be developed"),
                   QStringLiteral("between the lining and the surrounding ground. The maximum "
                                  "force can be estimated by:")},
                  paragraphX, &s, lineStep);
    s += 12;
    const Row forces[] = {
        {rowStep, Label, "", labelX, Formulas::Q_max, valueX, "Q_max", model->forceUnit},
        {rowStep, Label, "Shear stress with ground", valueX, Formulas::f_g, secondValueX, "f_g",
         model->forcePerLengthUnit},
        {58.5,
         Label,
         "Calculate the maximum bending strain and the corresponding bending moment of the "
         "lining:",
         0,
         {},
         0,
         "",
         {}},
        {88, Label, "", labelX, Formulas::eps_bmax, valueX, "eps_bmax", {}},
        {rowStep, Label, "", labelX, Formulas::M_max, valueX, "M_max", {}},
        {rowStep,
         Label,
         "Compare the combined axial and bending compression strains to the allowable:",
         0,
         {},
         0,
         "",
         {}},
        {rowStep, Label, "", labelX, Formulas::eps_comb, valueX, "eps_comb", {}},
    };
    rows.run(&s, forces);

    *y = s;
}

// The formulas, the wording and the coloured word all hang on the same two flags, so they cannot
// contradict each other. With an allowable strain of 0.0030, a free-field strain of 0.0020 reads
// "smaller" and OK, while a combined strain of 0.0035 reads "greater" and Not OK.
void ReportDocument::drawLongitudinalVerdicts(ReportPage *page, int *y)
{
    const Rows rows(page, *this);
    int s = sectionStart(*y, 115);
    const QString &stress = model->stressUnit;

    // Strict tests on the doubles themselves: a strain equal to the allowable one, or a NaN,
    // is not accepted.
    const bool freeFieldOk = model->eps_allow > model->max_eps_lbt_phi;
    const bool interactionOk = model->eps_allow > model->eps_comb;

    // Both comparisons stand on one baseline, the free-field one at labelX and the combined one at
    // valueX, followed by the allowable strain's value. Only the second row moves s down.
    const Row comparisons[] = {
        {0,
         Label,
         "",
         labelX,
         freeFieldOk ? Formulas::freeFieldBelow : Formulas::freeFieldAbove,
         0,
         "",
         {}},
        {rowStep,
         Label,
         "",
         valueX,
         interactionOk ? Formulas::combinedBelow : Formulas::combinedAbove,
         secondValueX,
         "eps_allow",
         {}},
    };
    rows.run(&s, comparisons);

    const QString freeFieldComparison =
        freeFieldOk ? QStringLiteral("smaller") : QStringLiteral("greater");
    const QString interactionComparison =
        interactionOk ? QStringLiteral("smaller") : QStringLiteral("greater");
    // The sentences are broken into lines by hand, so a longer wording needs its break moved too.
    drawRichTextLines(page,
                      {QStringLiteral("The strain value calculated from free-field approach is "
                                      "%1 than the allowable concrete strain,")
                           .arg(freeFieldComparison),
                       QStringLiteral("so %1.").arg(verdictWord(freeFieldOk)),
                       QStringLiteral("The strain value calculated from ground-structure "
                                      "intraction procedure is %1 than the allowable concrete")
                           .arg(interactionComparison),
                       QStringLiteral("strain, so %1.").arg(verdictWord(interactionOk))},
                      paragraphX, &s, lineStep);
    s += lineStep;

    const Row stresses[] = {
        {rowStep, Label, "Axial stress: concrete", valueX, Formulas::f_ac, secondValueX, "f_ac",
         stress},
        {rowStep, Label, "Axial stress: steel", valueX, Formulas::f_as, secondValueX, "f_as",
         stress},
        {rowStep, Label, "Bending Stress", valueX, Formulas::f_b, secondValueX, "f_b", stress},
        {rowStep, Label, "Max Concrete compr. stress", valueX, Formulas::f_cc, secondValueX, "f_cc",
         stress},
        // The section ends on the baseline of its last row.
        {0, Label, "Max steel tens. stress", valueX, Formulas::f_st, secondValueX, "f_st", stress},
    };
    rows.run(&s, stresses);

    *y = s;
}
