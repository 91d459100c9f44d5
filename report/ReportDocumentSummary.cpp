/*
 * Builds two summary pages, one for ovaling and one for longitudinal behaviour, that show results
 * without their derivation. Each method fills a local ReportPage, gets the text of each value from
 * equation by name, and hands the finished page to setPage together with the layout and page
 * members it belongs to. There is no running cursor: every position is a fixed number, so
 * inserting a row means changing each y below it.
 */
#include "ReportDocument.h"

#include "ReportPage.h"
#include "TunnelModel.h"

void ReportDocument::paintOvalingSummary()
{
    // The content has to end above 900. toPixmap makes an image of exactly that height and loses
    // what lies below, while an item that runs over is merely logged, under the name given here.
    ReportPage page(900, QStringLiteral("ovaling summary"));
    const QString &force = model->forcePerLengthUnit;
    const QString &moment = model->momentPerLengthUnit;

    // Size 0 selects the default heading size of 13. Baselines are 35 apart, with 45 after a
    // heading.
    drawHeading(&page, QStringLiteral("Penzien Formulation"), 10, 30, 0);
    drawText(&page, QStringLiteral("No Slip Condition"), 30, 75, true);
    // The value stands at 50 and its unit at 50 + 130 = 180. If the value has to move to the
    // right, the unit moves by the same amount.
    drawFormulaPair(&page, equation(QStringLiteral("P_pns_max")), force, 50, 110);
    drawFormulaPair(&page, equation(QStringLiteral("M_pns_max")), moment, 50, 145);
    drawFormulaPair(&page, equation(QStringLiteral("V_pns_max")), force, 50, 180);
    drawText(&page, QStringLiteral("Full Slip Condition"), 30, 215, true);
    drawFormulaPair(&page, equation(QStringLiteral("P_pfs_max")), force, 50, 250);
    drawFormulaPair(&page, equation(QStringLiteral("M_pfs_max")), moment, 50, 285);
    drawFormulaPair(&page, equation(QStringLiteral("V_pfs_max")), force, 50, 320);

    drawHeading(&page, QStringLiteral("Wang Formulation"), 10, 365, 0);
    drawText(&page, QStringLiteral("Full Slip Condition"), 30, 410, true);
    drawFormulaPair(&page, equation(QStringLiteral("P_wfsmax")), force, 50, 445);
    drawFormulaPair(&page, equation(QStringLiteral("M_wfsmax")), moment, 50, 480);
    drawText(&page, QStringLiteral("No Slip Condition"), 30, 515, true);
    drawFormulaPair(&page, equation(QStringLiteral("P_wnsmax")), force, 50, 550);
    drawFormulaPair(&page, equation(QStringLiteral("M_wnsmax")), moment, 50, 585);

    drawHeading(&page, QStringLiteral("Peck et al. Formulas"), 10, 620, 0);
    drawText(&page, QStringLiteral("Full Slip Condition"), 30, 665, true);
    drawFormulaPair(&page, equation(QStringLiteral("T_pfsmax")), force, 50, 700);
    drawFormulaPair(&page, equation(QStringLiteral("M_pfsmax")), moment, 50, 735);
    drawFormulaPair(&page, equation(QStringLiteral("delta_pfsmax")), model->lengthUnit, 50, 770);
    // The page is given up here, so this has to stay the last step.
    setPage(&ovalingSummaryLayout, &ovalingSummaryPage, std::move(page));
}

void ReportDocument::paintLongitudinalSummary()
{
    ReportPage page(900, QStringLiteral("longitudinal summary"));
    const QString &stress = model->stressUnit;

    drawHeading(&page, QStringLiteral("Due to Seismic Wave"), 10, 30, 0);
    drawText(&page, QStringLiteral("Total longitudinal strains"), 30, 75, false);
    // The governing strain stands level with its label, not indented like the values below.
    drawFormula(&page, equation(QStringLiteral("max_eps_lbt_phi")), 30, 110);

    drawHeading(&page, QStringLiteral("Ground-Structure Interaction"), 10, 155, 0);
    drawText(&page, QStringLiteral("Maximum Bending Strain"), 30, 200, false);
    // A strain is a plain ratio, so it is drawn without a unit beside it.
    drawFormula(&page, equation(QStringLiteral("eps_bmax")), 50, 235);
    drawText(&page, QStringLiteral("Maximum Bending Moment"), 30, 270, false);
    drawFormula(&page, equation(QStringLiteral("M_max")), 50, 305);
    drawText(&page, QStringLiteral("Axial stress: concrete"), 30, 340, false);
    drawFormulaPair(&page, equation(QStringLiteral("f_ac")), stress, 50, 375);
    drawText(&page, QStringLiteral("Axial stress: steel"), 30, 410, false);
    drawFormulaPair(&page, equation(QStringLiteral("f_as")), stress, 50, 445);
    drawText(&page, QStringLiteral("Bending Stress"), 30, 480, false);
    drawFormulaPair(&page, equation(QStringLiteral("f_b")), stress, 50, 515);
    drawText(&page, QStringLiteral("Max Concrete compr. stress"), 30, 550, false);
    drawFormulaPair(&page, equation(QStringLiteral("f_cc")), stress, 50, 585);
    drawText(&page, QStringLiteral("Max steel tens. stress"), 30, 620, false);
    drawFormulaPair(&page, equation(QStringLiteral("f_st")), stress, 50, 655);
    setPage(&longitudinalSummaryLayout, &longitudinalSummaryPage, std::move(page));
}
