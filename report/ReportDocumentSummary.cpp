/*
 * Paints the two summary pages, which show the main results without the formulas behind them. Each
 * method opens a PageCanvas on its own page member, draws through the canvas's painter and calls
 * finish() after the last item. Values are looked up by name through equation(), and units come
 * from the model. Unlike the report sections, these pages have no running position: every
 * coordinate is fixed, so inserting a row means renumbering all the rows below it.
 */
#include "ReportDocument.h"

#include <QPainter>

#include "PageCanvas.h"
#include "TunnelModel.h"

void ReportDocument::paintOvalingSummary()
{
    PageCanvas canvas(&ovalingSummaryPage, 900);
    QPainter &painter = canvas.painter();
    const QString &force = model->forcePerLengthUnit;
    const QString &moment = model->momentPerLengthUnit;

    // A point size of 0 leaves drawHeading at its default of 13.
    drawHeading(&painter, QStringLiteral("Penzien Formulation"), 10, 30, 0);
    drawText(&painter, QStringLiteral("No Slip Condition"), 30, 75, true);
    // Rows are 35 apart, and the first line after a main heading is 45 below it: 30, 75, 110, 145.
    // The unit is set 130 to the right of the value, here at 180, and takes over any sideways
    // shift the value is given, so the two stay together.
    drawFormulaPair(&painter, equation(QStringLiteral("P_pns_max")), force, 50, 110);
    drawFormulaPair(&painter, equation(QStringLiteral("M_pns_max")), moment, 50, 145);
    drawFormulaPair(&painter, equation(QStringLiteral("V_pns_max")), force, 50, 180);
    drawText(&painter, QStringLiteral("Full Slip Condition"), 30, 215, true);
    drawFormulaPair(&painter, equation(QStringLiteral("P_pfs_max")), force, 50, 250);
    drawFormulaPair(&painter, equation(QStringLiteral("M_pfs_max")), moment, 50, 285);
    drawFormulaPair(&painter, equation(QStringLiteral("V_pfs_max")), force, 50, 320);

    drawHeading(&painter, QStringLiteral("Wang Formulation"), 10, 365, 0);
    drawText(&painter, QStringLiteral("Full Slip Condition"), 30, 410, true);
    drawFormulaPair(&painter, equation(QStringLiteral("P_wfsmax")), force, 50, 445);
    drawFormulaPair(&painter, equation(QStringLiteral("M_wfsmax")), moment, 50, 480);
    drawText(&painter, QStringLiteral("No Slip Condition"), 30, 515, true);
    drawFormulaPair(&painter, equation(QStringLiteral("P_wnsmax")), force, 50, 550);
    drawFormulaPair(&painter, equation(QStringLiteral("M_wnsmax")), moment, 50, 585);

    drawHeading(&painter, QStringLiteral("Peck et al. Formulas"), 10, 620, 0);
    drawText(&painter, QStringLiteral("Full Slip Condition"), 30, 665, true);
    drawFormulaPair(&painter, equation(QStringLiteral("T_pfsmax")), force, 50, 700);
    drawFormulaPair(&painter, equation(QStringLiteral("M_pfsmax")), moment, 50, 735);
    drawFormulaPair(&painter, equation(QStringLiteral("delta_pfsmax")), model->lengthUnit, 50, 770);
    canvas.finish();
}

void ReportDocument::paintLongitudinalSummary()
{
    PageCanvas canvas(&longitudinalSummaryPage, 900);
    QPainter &painter = canvas.painter();
    const QString &stress = model->stressUnit;

    drawHeading(&painter, QStringLiteral("Due to Seismic Wave"), 10, 30, 0);
    drawText(&painter, QStringLiteral("Total longitudinal strains"), 30, 75, false);
    // The governing strain stands level with its label, not indented like the values below.
    drawFormula(&painter, equation(QStringLiteral("max_eps_lbt_phi")), 30, 110);

    drawHeading(&painter, QStringLiteral("Ground-Structure Interaction"), 10, 155, 0);
    drawText(&painter, QStringLiteral("Maximum Bending Strain"), 30, 200, false);
    // A strain is a ratio, so it is drawn without a unit. The five stresses further down go
    // through drawFormulaPair and share the one stress unit fetched above.
    drawFormula(&painter, equation(QStringLiteral("eps_bmax")), 50, 235);
    drawText(&painter, QStringLiteral("Maximum Bending Moment"), 30, 270, false);
    drawFormula(&painter, equation(QStringLiteral("M_max")), 50, 305);
    drawText(&painter, QStringLiteral("Axial stress: concrete"), 30, 340, false);
    drawFormulaPair(&painter, equation(QStringLiteral("f_ac")), stress, 50, 375);
    drawText(&painter, QStringLiteral("Axial stress: steel"), 30, 410, false);
    drawFormulaPair(&painter, equation(QStringLiteral("f_as")), stress, 50, 445);
    drawText(&painter, QStringLiteral("Bending Stress"), 30, 480, false);
    drawFormulaPair(&painter, equation(QStringLiteral("f_b")), stress, 50, 515);
    drawText(&painter, QStringLiteral("Max Concrete compr. stress"), 30, 550, false);
    drawFormulaPair(&painter, equation(QStringLiteral("f_cc")), stress, 50, 585);
    drawText(&painter, QStringLiteral("Max steel tens. stress"), 30, 620, false);
    drawFormulaPair(&painter, equation(QStringLiteral("f_st")), stress, 50, 655);
    canvas.finish();
}
