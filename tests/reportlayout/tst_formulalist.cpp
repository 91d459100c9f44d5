#include <QSet>
#include <QtTest>

#include "FormulaFixture.h"
#include "PageRecording.h"
#include "RecordingPaintDevice.h"
#include "ReportDocument.h"
#include "SectionExpectations.h"
#include "TunnelModel.h"

// The renderer tests typeset the report's formulas from a list of their own. These tests hold
// that list to what the report really sets, so a formula changed in the report cannot leave
// the renderer tested on an old text.

namespace {

QSet<QString> listed(const QString &section)
{
    QSet<QString> texts;
    for (const FixtureFormula &formula : loadReportFormulas()) {
        if (formula.section == section)
            texts.insert(formula.text);
    }
    return texts;
}

// Every formula the sections of analysis and its summary page hand to the renderer.
QVector<RecordedItem> typeset(ReportDocument &doc, Analysis analysis)
{
    QVector<RecordedItem> items;
    for (int section = 1; section <= sectionCount(analysis); ++section)
        items += runSection(doc, analysis, section, 0);
    if (analysis == Ovaling) {
        doc.paintOvalingSummary();
        items += recordPage(doc.ovalingSummaryLayout);
    } else {
        doc.paintLongitudinalSummary();
        items += recordPage(doc.longitudinalSummaryLayout);
    }
    return ofKind(items, RecordedItem::Formula);
}

bool isNumber(const QString &text)
{
    bool ok = false;
    text.toDouble(&ok);
    return ok;
}

// What each side lacks, for the failure message.
QString difference(const QSet<QString> &drawn, const QSet<QString> &list)
{
    QStringList missing = (drawn - list).values();
    QStringList unused = (list - drawn).values();
    missing.sort();
    unused.sort();
    return QStringLiteral("set but not listed: [%1]; listed but not set: [%2]")
        .arg(missing.join(QStringLiteral("] [")), unused.join(QStringLiteral("] [")));
}

} // namespace

class TestFormulaList : public QObject
{
    Q_OBJECT

private slots:
    void listHoldsEveryFormulaOfItsAnalysis_data();
    void listHoldsEveryFormulaOfItsAnalysis();
    void listHoldsEveryUnitLabel();
};

void TestFormulaList::listHoldsEveryFormulaOfItsAnalysis_data()
{
    QTest::addColumn<Analysis>("analysis");
    QTest::addColumn<QString>("section");

    QTest::newRow("the ovaling list is what the ovaling pages set") << Ovaling << "ovaling";
    QTest::newRow("the longitudinal list is what the longitudinal pages set, both verdicts")
        << Longitudinal << "longitudinal";
}

void TestFormulaList::listHoldsEveryFormulaOfItsAnalysis()
{
    QFETCH(Analysis, analysis);
    QFETCH(QString, section);

    // With no table and zero strains, what is left besides the strain tables' numbers and the
    // unit labels is the formula texts themselves.
    TunnelModel model;
    ReportDocument doc(&model);
    doc.equations.clear();
    zeroStrains(&model);
    QSet<QString> drawn;
    // Each verdict line has a formula for either outcome.
    for (double allowable : {1.0, -1.0}) {
        model.eps_allow = allowable;
        for (const RecordedItem &item : typeset(doc, analysis)) {
            if (!item.upright && item.text != QLatin1String("???") && !isNumber(item.text))
                drawn.insert(item.text);
        }
    }

    const QSet<QString> list = listed(section);
    QVERIFY(!list.isEmpty());
    QVERIFY2(drawn == list, qPrintable(difference(drawn, list)));
}

void TestFormulaList::listHoldsEveryUnitLabel()
{
    QSet<QString> drawn;
    for (int unitSystem : {int(Imperial), int(SI)}) {
        TunnelModel model;
        ReportDocument doc(&model);
        rebuildFromDefaults(&model, &doc, unitSystem);
        for (Analysis analysis : {Ovaling, Longitudinal}) {
            for (const RecordedItem &item : typeset(doc, analysis)) {
                if (item.upright)
                    drawn.insert(item.text);
            }
        }
    }

    const QSet<QString> list = listed(QStringLiteral("units"));
    QVERIFY2(drawn == list, qPrintable(difference(drawn, list)));
}

QTEST_MAIN(TestFormulaList)
#include "tst_formulalist.moc"
