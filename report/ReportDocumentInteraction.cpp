#include "ReportDocument.h"

#include <QPainter>

#include "SectionLayout.h"
#include "TunnelModel.h"

using namespace SectionLayout;

namespace {

constexpr int valueX = 355;
constexpr int secondValueX = 555;

// The verdict sentence's closing line: the word is bold, blue when the strain stays below
// the allowable one and red when it does not.
QString verdictWord(bool ok)
{
    return ok ? QStringLiteral("<font color='blue'><b>OK</b></font>")
              : QStringLiteral("<font color='red'><b>Not OK</b></font>");
}

} // namespace

void ReportDocument::drawInteractionParameters(QPainter *painter, int *y)
{
    painter->save();
    const Rows rows(painter);
    int s = sectionStart(*y, 115);

    drawBendingStrainTable(painter, labelX, &s);
    s += lineStep;
    rows.formula(s, labelX, equation(QStringLiteral("max_eps_lbt_phi")));
    s += headingStep;
    drawTextLines(painter,
                  {QStringLiteral("This free field strain is the upper bound that would generally "
                                  "be valid for tunnels in rock. In soil"),
                   QStringLiteral("or soft rock the soil-structure interaction approach would "
                                  "yield more realistic results")},
                  paragraphX, &s, lineStep);
    s += 10;
    drawHeading(painter,
                QStringLiteral("Longitudinal Strains using the Ground-Structure Interaction "
                               "Procedure"),
                paragraphX, s, 0);
    s += headingStep;
    rows.labelledFormula(
        s, QStringLiteral("Estimate the shear modulus of soil"), valueX,
        QStringLiteral(
            R"(G_{\normalsize ss} = \dfrac{E_{\normalsize sd}}{2 (1 + \nu_{\normalsize s})})"),
        secondValueX, equation(QStringLiteral("G_ss")), model->stressUnit);
    s += rowStep;
    rows.formula(
        s, labelX,
        QStringLiteral(
            R"(G_{\normalsize s} = w_{\normalsize s} . C_{\normalsize s}^{\normalsize 2})"),
        valueX, equation(QStringLiteral("G_s")), model->stressUnit);
    s += rowStep;
    rows.labelledFormula(
        s, QStringLiteral("Factor C (per St John and Zarah)"), valueX,
        QStringLiteral(
            R"(C_{\normalsize cc} = \dfrac{8 (1 - \nu_{\normalsize s})}{3 - 4 \nu_{\normalsize s}} . G_{\normalsize ss}. D)"),
        secondValueX, equation(QStringLiteral("C_cc")));
    s = advanced(s, 58.5);
    rows.labelledFormula(
        s, QStringLiteral("Estimate the wavelength:"), valueX,
        QStringLiteral(
            R"(L_{\normalsize s} = 2 \pi \left( \dfrac{E_{\normalsize l} . I_{\normalsize L}}{2 C_{\normalsize cc}} \right)^{\normalsize 0.333})"),
        secondValueX, equation(QStringLiteral("L_s")), model->lengthUnit);
    s += rowStep;
    rows.label(s, QStringLiteral("Derive the equivalent spring coefficients of the soil"));
    s += rowStep;
    rows.formula(
        s, labelX,
        QStringLiteral(
            R"(K_{\normalsize a} = \dfrac{16 . \pi . G_{\normalsize s} . (1 - \nu_{\normalsize s})}{3 - 4 \nu_{\normalsize s}} . \dfrac{D}{L_{\normalsize s}})"),
        valueX, equation(QStringLiteral("K_a")));
    // The transverse spring equals the axial one, so it is given as that equality, followed by
    // the unit both share.
    drawFormulaPair(painter, QStringLiteral(R"(K_{\normalsize t} = K_{\normalsize a})"),
                    model->stressUnit, secondValueX, s);
    s += rowStep;

    painter->restore();
    *y = s;
}

void ReportDocument::drawInteractionStrains(QPainter *painter, int *y)
{
    painter->save();
    const Rows rows(painter);
    int s = sectionStart(*y, 95);

    drawTextLines(painter,
                  {QStringLiteral("Calculate the wave displacement amplitude A"),
                   QStringLiteral("Assuming a sinusoidal wave with a displacement amplitude A and "
                                  "a wavelength L (Wang 1993),"),
                   QStringLiteral("we can obtain:"),
                   QStringLiteral("For free field axial strain the wave amplitude can be "
                                  "estimated with an angle of incidence"),
                   QStringLiteral("of 40 degrees as")},
                  paragraphX, &s, lineStep);
    s = advanced(s, 12.0);
    rows.formula(s, labelX, QStringLiteral(R"(\theta_{\normalsize s} = 40 deg)"));
    s += rowStep;
    rows.formula(
        s, labelX,
        QStringLiteral(
            R"(A_{\normalsize a} = \dfrac{L_{\normalsize s} . V_{\normalsize pg}}{2 \pi . C_{\normalsize s}} . sin(\theta_{\normalsize s}) . cos(\theta_{\normalsize s}))"),
        valueX, equation(QStringLiteral("A_a")), model->lengthUnit);
    s += rowStep;
    rows.label(s, QStringLiteral("For free field bending curvature the wave amplitude can be "
                                 "estimated as"));
    s += rowStep;
    rows.formula(
        s, labelX,
        QStringLiteral(
            R"(A_{\normalsize b} = \dfrac{A_{\normalsize s}}{C_{\normalsize s}^{\normalsize 2}} . \dfrac{L_{\normalsize s}^{2}}{4 \pi^{\normalsize 2}})"),
        valueX, equation(QStringLiteral("A_b")), model->lengthUnit);
    s = advanced(s, 58.5);
    rows.label(s, QStringLiteral("Calculate the maximum axial strain and the corresponding axial "
                                 "force of the lining:"));
    s = advanced(s, 58.5);
    rows.formula(
        s, labelX,
        QStringLiteral(
            R"(\varepsilon_{\normalsize amax} = \dfrac{\dfrac{2 \pi}{L_{\normalsize s}}}{\left(\dfrac{2 \pi}{L_{s}} \right)^{\normalsize 2} . \dfrac{E_{\normalsize l} . A_{\normalsize c}}{K_{\normalsize a}} + 2} . A_{\normalsize a})"),
        valueX, equation(QStringLiteral("eps_amax")));
    s = advanced(s, 58.5);
    s += 10;
    drawTextLines(painter,
                  {QStringLiteral("The force in the lining is limited by the maximum frictional "
                                  "stress that can be developed"),
                   QStringLiteral("between the lining and the surrounding ground. The maximum "
                                  "force can be estimated by:")},
                  paragraphX, &s, lineStep);
    s = advanced(s, 12.0);
    rows.formula(
        s, labelX,
        QStringLiteral(
            R"(Q_{\normalsize max} = E_{\normalsize l} . A_{\normalsize c} . \varepsilon_{\normalsize amax})"),
        valueX, equation(QStringLiteral("Q_max")), model->forcePerLengthUnit);
    s += rowStep;
    rows.labelledFormula(
        s, QStringLiteral("Shear stress with ground"), valueX,
        QStringLiteral(
            R"(f_{\normalsize g} = \dfrac{4}{L_{\normalsize s}} . E_{\normalsize l} . A_{\normalsize c} . \varepsilon_{\normalsize amax})"),
        secondValueX, equation(QStringLiteral("f_g")), model->stressUnit);
    s += rowStep;
    rows.label(s, QStringLiteral("Calculate the maximum bending strain and the corresponding "
                                 "bending moment of the lining:"));
    s = advanced(s, 58.5);
    rows.formula(
        s, labelX,
        QStringLiteral(
            R"(\varepsilon_{\normalsize bmax} = \dfrac{\left(\dfrac{2\pi}{L_{\normalsize s}} \right)^{\normalsize 2} . A_{\normalsize b}}{\left(\dfrac{2\pi}{L_{\normalsize s}}\right)^{\normalsize 4} . \dfrac{E_{\normalsize l} . I_{\normalsize L}}{K_{\normalsize t}} + 1} . R_{\normalsize t})"),
        valueX, equation(QStringLiteral("eps_bmax")));
    s += 88;
    rows.formula(
        s, labelX,
        QStringLiteral(
            R"(M_{\normalsize max} = \dfrac{E_{\normalsize l} . I_{\normalsize L} . \varepsilon_{\normalsize bmax}}{R_{\normalsize t}})"),
        valueX, equation(QStringLiteral("M_max")));
    s += rowStep;
    rows.label(s, QStringLiteral("Compare the combined axial and bending compression strains to "
                                 "the allowable:"));
    s += rowStep;
    rows.formula(
        s, labelX,
        QStringLiteral(
            R"(\varepsilon_{\normalsize combined} = \varepsilon_{\normalsize amax} + \varepsilon_{\normalsize bmax})"),
        valueX, equation(QStringLiteral("eps_comb")));
    s += rowStep;

    painter->restore();
    *y = s;
}

void ReportDocument::drawLongitudinalVerdicts(QPainter *painter, int *y)
{
    painter->save();
    const Rows rows(painter);
    int s = sectionStart(*y, 115);

    // Strict tests on the doubles themselves: a strain equal to the allowable one, or a NaN,
    // is not accepted.
    const bool freeFieldOk = model->eps_allow > model->max_eps_lbt_phi;
    const bool interactionOk = model->eps_allow > model->eps_comb;

    rows.formula(
        s, labelX,
        freeFieldOk
            ? QStringLiteral(
                  R"(max \left( \varepsilon_{\normalsize lbt}(\Phi) \right) < \varepsilon_{\normalsize allowable})")
            : QStringLiteral(
                  R"(max \left( \varepsilon_{\normalsize lbt}(\Phi) \right) > \varepsilon_{\normalsize allowable})"));
    rows.formula(
        s, valueX,
        interactionOk
            ? QStringLiteral(
                  R"(\varepsilon_{\normalsize combined} < \varepsilon_{\normalsize allowable})")
            : QStringLiteral(
                  R"(\varepsilon_{\normalsize combined} > \varepsilon_{\normalsize allowable})"),
        secondValueX, equation(QStringLiteral("eps_allow")));
    s += rowStep;

    const QString freeFieldComparison =
        freeFieldOk ? QStringLiteral("smaller") : QStringLiteral("greater");
    const QString interactionComparison =
        interactionOk ? QStringLiteral("smaller") : QStringLiteral("greater");
    drawRichTextLines(painter,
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

    rows.labelledFormula(
        s, QStringLiteral("Axial stress: concrete"), valueX,
        QStringLiteral(
            R"(f_{\normalsize ac} = \varepsilon_{\normalsize amax} . E_{\normalsize l})"),
        secondValueX, equation(QStringLiteral("f_ac")), model->stressUnit);
    s += rowStep;
    rows.labelledFormula(
        s, QStringLiteral("Axial stress: steel"), valueX,
        QStringLiteral(
            R"(f_{\normalsize as} = \varepsilon_{\normalsize amax} . E_{\normalsize steel})"),
        secondValueX, equation(QStringLiteral("f_as")), model->stressUnit);
    s += rowStep;
    rows.labelledFormula(
        s, QStringLiteral("Bending Stress"), valueX,
        QStringLiteral(
            R"(f_{\normalsize b} = \dfrac{M_{\normalsize max} . R_{\normalsize t}}{I_{\normalsize L}})"),
        secondValueX, equation(QStringLiteral("f_b")), model->stressUnit);
    s += rowStep;
    rows.labelledFormula(
        s, QStringLiteral("Max Concrete compr. stress"), valueX,
        QStringLiteral(R"(f_{\normalsize cc} = f_{\normalsize ac} + f_{\normalsize b})"),
        secondValueX, equation(QStringLiteral("f_cc")), model->stressUnit);
    s += rowStep;
    rows.labelledFormula(
        s, QStringLiteral("Max steel tens. stress"), valueX,
        QStringLiteral(
            R"(f_{\normalsize st} = f_{\normalsize as} + f_{\normalsize b} . \dfrac{E_{\normalsize steel}}{E_{\normalsize l}})"),
        secondValueX, equation(QStringLiteral("f_st")), model->stressUnit);

    painter->restore();
    *y = s;
}
