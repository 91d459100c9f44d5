#include <QPainter>
#include <QPen>
#include <QtTest>

#include <functional>

#include "RecordingPaintDevice.h"
#include "ReportDocument.h"
#include "TunnelModel.h"

namespace {

enum Kind { Title, Heading, Label, Bold, Line, Figure, Formula, Value, Unit };

// One item of a section as the reader sees it: for a value the text is its equation-table key,
// for a unit the name of the model's label field. The offset is from the section's start.
struct Row
{
    Kind kind;
    const char *text;
    int x;
    int offset;
};

// Rows below the figure hang from its bottom edge: 112 plus the 230-pixel height.
constexpr int B = 342;

const QVector<Row> introRows = {
    {Title, "Closed Form Elastic Solutions", 230, 0},
    {Line,
     "The tunnel final lining ovaling or racking behavior will be evaluated using closed form "
     "solutions as ",
     60, 40},
    {Line,
     "proposed by Hashash et al., 2001. Racking formulations have been proposed by Wang (1993) and",
     60, 64},
    {Line, "Penzien (1998) based on the early work of Peck.", 60, 88},
    {Figure, ":/images/tunnel_oval.png", 60, 112},
    {Heading, "Tunnel Lining Parameters", 60, B + 10},
    {Label, "Ave. Excavation Diameter", 80, B + 59},
    {Value, "D", 330, B + 59},
    {Unit, "lengthUnit", 460, B + 59},
    {Formula, R"(R_{\normalsize t} = \dfrac{D}{2})", 530, B + 59},
    {Label, "Lining Thickness", 80, B + 98},
    {Value, "t", 330, B + 98},
    {Unit, "lengthUnit", 460, B + 98},
    {Label, "Lining Modulus of Elasticity", 80, B + 137},
    {Value, "E_l", 330, B + 137},
    {Unit, "stressUnit", 460, B + 137},
    {Label, "Lining Poisson's Ratio", 80, B + 176},
    {Value, "nu_l", 330, B + 176},
    {Label, "Lining Moment of Inertia (cracked)", 80, B + 215},
    {Formula, R"(I_{\normalsize l} = \dfrac{t^{\normalsize 3}}{12})", 330, B + 215},
    {Unit, "inertiaUnit", 460, B + 215},
    {Value, "I_l", 530, B + 215},
    {Heading, "Geotechnical Parameters for Rock/Soil", 60, B + 264},
    {Label, "Rock/Soil Modulus of Elasticity", 80, B + 313},
    {Value, "E_s", 330, B + 313},
    {Unit, "stressUnit", 460, B + 313},
    {Label, "Rock/Soil Poisson's Ratio", 80, B + 352},
    {Value, "nu_s", 330, B + 352},
    {Label, "Rock/Soil Unit Mass", 80, B + 391},
    {Value, "w_s", 330, B + 391},
    {Unit, "massUnit", 460, B + 391},
    {Heading, "Seismic Input Parameters", 60, B + 430},
    {Label, "Rock/Soil S-wave Velocity", 80, B + 479},
    {Value, "C_s", 330, B + 479},
    {Unit, "velocityUnit", 460, B + 479},
};

const QVector<Row> penzienNoSlipRows = {
    {Label, "Seismic PGV", 80, 0},
    {Value, "v_pg", 330, 0},
    {Unit, "velocityUnit", 460, 0},
    {Label, "Free Field Strain", 80, 39},
    {Formula, R"(\gamma_{\normalsize ff} = \dfrac{V_{\normalsize pg}}{C_{\normalsize s}})", 330,
     39},
    {Value, "gamma_ff", 530, 39},
    {Formula, R"(\beta = 4.(1 - \nu_{\normalsize s}))", 330, 78},
    {Value, "beta", 530, 78},
    {Label, "Dynamic Rock/Soil Modulus", 80, 117},
    {Formula,
     R"(E_{\normalsize sd} = C_{\normalsize s}^{\normalsize 2} . 2 . (1 + \nu_{\normalsize s}) . w_{\normalsize s})",
     330, 117},
    {Value, "E_sd", 530, 117},
    {Unit, "stressUnit", 660, 117},
    {Label, "Rock/Soil Shear Modulus", 80, 156},
    {Formula, R"(G_{\normalsize m} = C_{\normalsize s}^{\normalsize 2} . w_{\normalsize s})", 330,
     156},
    {Value, "G_sd", 530, 156},
    {Unit, "stressUnit", 660, 156},
    {Heading, "Penzien Formulation", 60, 195},
    {Bold, "No Slip Condition", 80, 244},
    {Formula,
     R"(\alpha_{\normalsize nsd} = \dfrac{48 . E_{\normalsize l} . I_{\normalsize l} . (1 + \nu_{\normalsize s}) . (3 - 4.\nu_{\normalsize s})}{D^{\normalsize 3} . E_{\normalsize sd} . (1 - \nu_{\normalsize l}^{\normalsize 2})})",
     80, 309},
    {Value, "alpha_nsd", 380, 309},
    {Formula,
     R"(\delta_{\normalsize pns}(\theta) = \dfrac{2.D. \gamma_{\normalsize ff} .(1 - \nu_{\normalsize s})}{(1 + \alpha_{\normalsize nsd})}. \cos \left[2.\left(\theta + \dfrac{\pi}{4}\right)\right])",
     80, 374},
    {Formula, R"(Fact = \dfrac{4(1 - \nu_{\normalsize s})}{(1 + \alpha_{\normalsize nsd})})", 380,
     374},
    {Value, "Fact", 580, 374},
    {Formula,
     R"(\delta_{\normalsize slnsmax} = \dfrac{2.D. \gamma_{\normalsize ff} .(1 - \nu_{\normalsize s})}{(1 + \alpha_{\normalsize nsd})})",
     80, 439},
    {Value, "delta_slns_max", 380, 439},
    {Formula,
     R"(P_{\normalsize pns}(\theta) = \dfrac{-24 . E_{\normalsize l} . I_{\normalsize l} . \delta_{\normalsize slnsmax}}{D^{\normalsize 3} . (1 - \nu_{\normalsize l}^{\normalsize 2})} . \cos \left[2.\left(\theta + \dfrac{\pi}{4}\right)\right])",
     80, 504},
    {Formula,
     R"(P_{\normalsize pnsmax} = \dfrac{-24 . E_{\normalsize l} . I_{\normalsize l} . \delta_{\normalsize slnsmax}}{D^{\normalsize 3} . (1 - \nu_{\normalsize l}^{\normalsize 2})})",
     400, 504},
    {Value, "P_pns_max", 80, 569},
    {Unit, "forcePerLengthUnit", 210, 569},
    {Formula,
     R"(M_{\normalsize pns}(\theta) = \dfrac{-6 . E_{\normalsize l} . I_{\normalsize l} . \delta_{\normalsize slnsmax}}{D^{\normalsize 2} . (1 - \nu_{\normalsize l}^{\normalsize 2})} . \cos \left[2.\left(\theta + \dfrac{\pi}{4}\right)\right])",
     80, 634},
    {Formula,
     R"(M_{\normalsize pnsmax} = \dfrac{-6 . E_{\normalsize l} . I_{\normalsize l} . \delta_{\normalsize slnsmax}}{D^{\normalsize 2} . (1 - \nu_{\normalsize l}^{\normalsize 2})})",
     400, 634},
    {Value, "M_pns_max", 80, 699},
    {Unit, "momentPerLengthUnit", 210, 699},
    {Formula,
     R"(V_{\normalsize pns}(\theta) = \dfrac{-24 . E_{\normalsize l} . I_{\normalsize l} . \delta_{\normalsize slnsmax}}{D^{\normalsize 3} . (1 - \nu_{\normalsize l}^{\normalsize 2})} . \sin \left[2.\left(\theta + \dfrac{\pi}{4}\right)\right])",
     80, 764},
    {Formula,
     R"(V_{\normalsize pnsmax} = \dfrac{-24 . E_{\normalsize l} . I_{\normalsize l} . \delta_{\normalsize slnsmax}}{D^{\normalsize 3} . (1 - \nu_{\normalsize l}^{\normalsize 2})})",
     400, 764},
    {Value, "V_pns_max", 80, 829},
    {Unit, "forcePerLengthUnit", 210, 829},
};

const QVector<Row> penzienFullSlipRows = {
    {Bold, "Full Slip Condition", 80, 0},
    {Formula,
     R"(\alpha_{\normalsize fsd} = \dfrac{24.E_{\normalsize l} . I_{\normalsize l} . (1 + \nu_s) . (5 - 6.\nu_{\normalsize s})}{D^{\normalsize 3} . E_{\normalsize sd} . (1 - \nu_{\normalsize l}^{\normalsize 2})})",
     80, 65},
    {Value, "alpha_fsd", 380, 65},
    {Formula, R"(\beta_{\normalsize pfs} = \dfrac{\beta}{1 + \alpha_{\normalsize fsd}})", 80, 130},
    {Value, "beta_pfs", 380, 130},
    {Formula,
     R"(\delta_{\normalsize pfs}(\theta) = \dfrac{2.D. \gamma_{\normalsize ff} .(1 - \nu_{\normalsize s})}{(1 + \alpha_{\normalsize fsd})}. \cos \left[2.\left(\theta + \dfrac{\pi}{4}\right)\right])",
     80, 195},
    {Formula,
     R"(\delta_{\normalsize slfsmax} = \dfrac{2.D. \gamma_{\normalsize ff} .(1 - \nu_{\normalsize s})}{(1 + \alpha_{\normalsize fsd})})",
     80, 260},
    {Value, "delta_slfs_max", 380, 260},
    {Formula,
     R"(P_{\normalsize pfs}(\theta) = \dfrac{-12.E_{\normalsize l} . I_{\normalsize l} . \delta_{\normalsize slfsmax}}{D^{\normalsize 3} . (1 - \nu_{\normalsize l}^{\normalsize 2})}. \cos \left[2.\left(\theta + \dfrac{\pi}{4}\right)\right])",
     80, 325},
    {Formula,
     R"(P_{\normalsize pfsmax} = \dfrac{-12.E_{\normalsize l} . I_{\normalsize l} . \delta_{\normalsize slfsmax}}{D^{\normalsize 3} . (1 - \nu_{\normalsize l}^{\normalsize 2})})",
     400, 325},
    {Value, "P_pfs_max", 80, 390},
    {Unit, "forcePerLengthUnit", 210, 390},
    {Formula,
     R"(M_{\normalsize pfs}(\theta) = \dfrac{-6.E_{\normalsize l} . I_{\normalsize l} . \delta_{\normalsize slfsmax}}{D^{\normalsize 2} . (1 - \nu_{\normalsize l}^{\normalsize 2})}. \cos \left[2.\left(\theta + \dfrac{\pi}{4}\right)\right])",
     80, 455},
    {Formula,
     R"(M_{\normalsize pfsmax} = \dfrac{-6.E_{\normalsize l} . I_{\normalsize l} . \delta_{\normalsize slfsmax}}{D^{\normalsize 2} . (1 - \nu_{\normalsize l}^{\normalsize 2})})",
     400, 455},
    {Value, "M_pfs_max", 80, 520},
    {Unit, "momentPerLengthUnit", 210, 520},
    {Formula,
     R"(V_{\normalsize pfs}(\theta) = \dfrac{-24.E_{\normalsize l} . I_{\normalsize l} . \delta_{\normalsize slfsmax}}{D^{\normalsize 3} . (1 - \nu_{\normalsize l}^{\normalsize 2})}. \sin \left[2.\left(\theta + \dfrac{\pi}{4}\right)\right])",
     80, 585},
    {Formula,
     R"(V_{\normalsize pfsmax} = \dfrac{-24.E_{\normalsize l} . I_{\normalsize l} . \delta_{\normalsize slfsmax}}{D^{\normalsize 3} . (1 - \nu_{\normalsize l}^{\normalsize 2})})",
     400, 585},
    {Value, "V_pfs_max", 80, 650},
    {Unit, "forcePerLengthUnit", 210, 650},
    {Heading, "Wang Formulation", 60, 725},
    {Label, "Compressibility Ratio", 80, 774},
    {Formula,
     R"(C_{\normalsize w} = \dfrac{E_{\normalsize sd} . (1 - \nu_{\normalsize l}^{\normalsize 2}). R_{\normalsize t}}{E_{\normalsize l} . t . (1 + \nu_{\normalsize s}) (1 - 2.\nu_{\normalsize s})})",
     350, 774},
    {Value, "C_w", 550, 774},
};

const QVector<Row> wangRows = {
    {Label, "Flexibility Ratio", 80, 0},
    {Formula,
     R"(F_{\normalsize w} = \dfrac{E_{\normalsize sd} . (1 - \nu_{\normalsize l}^{\normalsize 2}). R_{\normalsize t}^{\normalsize 3}}{6.E_{\normalsize l} . I_{\normalsize l} . (1 + \nu_{\normalsize s})})",
     350, 0},
    {Value, "F_w", 550, 0},
    {Bold, "Full Slip Condition", 80, 65},
    {Formula,
     R"(K_{\normalsize l} = \dfrac{12.(1 - \nu_{\normalsize s})}{2.F_{\normalsize w} + 5 - 6.\nu_{\normalsize s}})",
     80, 130},
    {Value, "K_1", 580, 130},
    {Formula,
     R"(K_{\normalsize 2} = 1 + \left[\dfrac{F_{\normalsize w} . (1 - 2.\nu_{\normalsize s}) . (1-C_{\normalsize w}) - 0.5.(1 - \nu_{\normalsize s}^{\normalsize 2}) + 2}{F_{\normalsize w} . [(3 - 2.\nu_{\normalsize s}) + (1 - 2.\nu_{\normalsize s}) . C_{\normalsize w}] + C_{\normalsize w} . (2.5 - 8.\nu_{\normalsize s} + 6.\nu_{\normalsize s}^{\normalsize 2}) + 6 - 8.\nu_{\normalsize s}}\right])",
     80, 195},
    {Value, "K_2", 580, 195},
    {Formula, R"(\delta_{\normalsize slwfs} = \dfrac{K_1}{3} . F_W . \gamma_{\normalsize ff}.D)",
     80, 260},
    {Value, "delta_s1wfs", 380, 260},
    {Unit, "lengthUnit", 510, 260},
    {Formula,
     R"(P_{\normalsize wfs} = \dfrac{K_1 . E_{\normalsize sd} . R_{\normalsize t} . \gamma_{\normalsize ff}}{6.(1+\nu_{\normalsize s})})",
     80, 325},
    {Value, "P_wfsmax", 380, 325},
    {Unit, "forcePerLengthUnit", 510, 325},
    {Formula,
     R"(M_{\normalsize wfs} = \dfrac{K_1 . E_{\normalsize sd} . R_{\normalsize t}^{\normalsize 2} . \gamma_{\normalsize ff}}{6.(1 + \nu_{\normalsize s})})",
     80, 390},
    {Value, "M_wfsmax", 380, 390},
    {Unit, "momentPerLengthUnit", 510, 390},
    {Bold, "No Slip Condition", 80, 455},
    {Formula, R"(\delta_{\normalsize slw} = \dfrac{K_1}{3}. F_W. \gamma_{\normalsize ff}.D)", 80,
     520},
    {Value, "delta_s1w", 380, 520},
    {Unit, "lengthUnit", 510, 520},
    {Formula,
     R"(P_{\normalsize wnsmax} = \dfrac{K_2 . E_{\normalsize sd} . R_{\normalsize t} . \gamma_{\normalsize ff}}{2.(1 + \nu_{\normalsize s})})",
     80, 585},
    {Value, "P_wnsmax", 380, 585},
    {Unit, "forcePerLengthUnit", 510, 585},
    {Formula,
     R"(M_{\normalsize wnsmax} = \dfrac{K_1 . E_{\normalsize sd} . R_{\normalsize t}^{\normalsize 2} . \gamma_{\normalsize ff}}{6.(1 + \nu_{\normalsize s})})",
     80, 650},
    {Value, "M_wnsmax", 380, 650},
    {Unit, "momentPerLengthUnit", 510, 650},
};

const QVector<Row> peckRows = {
    {Heading, "Peck et al. Formulas", 60, 0},
    {Bold, "Full Slip Condition", 80, 49},
    {Formula,
     R"(a_{\normalsize lp} = \dfrac{(1 - 2.\nu_{\normalsize s})(C_W - 1)}{(1 - 2.\nu_{\normalsize s})C_W + 1})",
     80, 114},
    {Formula,
     R"(a_{\normalsize 2p} = \dfrac{2F_W + 1 - 2.\nu_{\normalsize s}}{2F_W + 5 - 6.\nu_{\normalsize s}})",
     80, 179},
    {Formula, R"(a_{\normalsize 3p} = \dfrac{2F_W - 1}{2F_W + 5 - 6.\nu_{\normalsize s}})", 80,
     244},
    {Formula, R"(b_{\normalsize 1p} = 1 - a_{\normalsize lp})", 80, 309},
    {Formula, R"(b_{\normalsize 2p} = 1 + 3a_{\normalsize 2p} - 4a_{\normalsize 3p})", 80, 374},
    {Formula,
     R"(T_{\normalsize pfsmax} = \dfrac{\gamma_{\normalsize ff} . E_{\normalsize sd} . R_{\normalsize t} . b_{\normalsize 2p}}{6.(1 + \nu_{\normalsize s})})",
     80, 439},
    {Value, "T_pfsmax", 380, 439},
    {Unit, "forcePerLengthUnit", 510, 439},
    {Formula,
     R"(M_{\normalsize pfsmax} = \dfrac{\gamma_{\normalsize ff} . E_{\normalsize sd} . R_{\normalsize t}^{\normalsize 2} . b_{\normalsize 2p}}{6.(1 + \nu_{\normalsize s})})",
     80, 504},
    {Value, "M_pfsmax", 380, 504},
    {Unit, "momentPerLengthUnit", 510, 504},
    {Formula,
     R"(\delta_{\normalsize pfsmax} = \gamma_{\normalsize ff} . R_{\normalsize t} . b_{\normalsize 2p} . 2 . \dfrac{F_W}{3})",
     80, 569},
    {Value, "delta_pfsmax", 380, 569},
    {Unit, "lengthUnit", 510, 569},
};

// Calls section 1 to 5 by its number, as the printer path does.
void drawSection(ReportDocument &document, int section, QPainter *painter, int *y)
{
    switch (section) {
    case 1:
        document.drawOvalingIntro(painter, y);
        break;
    case 2:
        document.drawPenzienNoSlip(painter, y);
        break;
    case 3:
        document.drawPenzienFullSlip(painter, y);
        break;
    case 4:
        document.drawWangFormulation(painter, y);
        break;
    case 5:
        document.drawPeckFormulas(painter, y);
        break;
    }
}

const QVector<Row> &rowsOf(int section)
{
    static const QVector<Row> *const all[] = {&introRows, &penzienNoSlipRows, &penzienFullSlipRows,
                                              &wangRows, &peckRows};
    return *all[section - 1];
}

const QStringList unitFields = {"lengthUnit",         "velocityUnit", "stressUnit",
                                "massUnit",           "inertiaUnit",  "forcePerLengthUnit",
                                "momentPerLengthUnit"};

QString *unitField(TunnelModel &model, const QString &name)
{
    const QHash<QString, QString *> fields = {
        {"lengthUnit", &model.lengthUnit},
        {"velocityUnit", &model.velocityUnit},
        {"stressUnit", &model.stressUnit},
        {"massUnit", &model.massUnit},
        {"inertiaUnit", &model.inertiaUnit},
        {"forcePerLengthUnit", &model.forcePerLengthUnit},
        {"momentPerLengthUnit", &model.momentPerLengthUnit},
    };
    return fields.value(name);
}

// A line per recorded item holding everything the layout promises about it, so a list
// comparison names the first item out of place.
QString describe(const RecordedItem &item)
{
    const QString at = QStringLiteral("at %1,%2").arg(item.pos.x()).arg(item.pos.y());
    switch (item.kind) {
    case RecordedItem::Text:
        return QStringLiteral("text \"%1\" %2 in %3 %4%5")
            .arg(item.text, at, item.font.family())
            .arg(item.font.pointSize())
            .arg(item.font.bold() ? " bold" : "");
    case RecordedItem::Formula:
        return QStringLiteral("formula \"%1\" %2").arg(item.text, at);
    case RecordedItem::Image:
        return QStringLiteral("image at %1,%2 size %3x%4")
            .arg(item.rect.x())
            .arg(item.rect.y())
            .arg(item.rect.width())
            .arg(item.rect.height());
    default:
        return QStringLiteral("unexpected drawing of kind %1").arg(int(item.kind));
    }
}

QStringList describe(const QVector<RecordedItem> &items)
{
    QStringList result;
    for (const RecordedItem &item : items)
        result << describe(item);
    return result;
}

QString describeText(const QString &text, int x, int y, int pointSize, bool bold)
{
    RecordedItem item;
    item.kind = RecordedItem::Text;
    item.text = text;
    item.pos = QPointF(x, y);
    item.font = QFont(QStringLiteral("Arial"), pointSize);
    item.font.setBold(bold);
    return describe(item);
}

QString describeFormula(const QString &latex, int x, int y)
{
    RecordedItem item;
    item.kind = RecordedItem::Formula;
    item.text = latex;
    item.pos = QPointF(x, y);
    return describe(item);
}

// What a section started at s must draw, with each value and unit label supplied by the caller.
QStringList expectedItems(int section, int s, const std::function<QString(const QString &)> &value,
                          const std::function<QString(const QString &)> &unit)
{
    QStringList result;
    for (const Row &row : rowsOf(section)) {
        const QString text = QString::fromUtf8(row.text);
        const int y = s + row.offset;
        switch (row.kind) {
        case Title:
            result << describeText(text, row.x, y, 15, true);
            break;
        case Heading:
            result << describeText(text, row.x, y, 13, true);
            break;
        case Label:
        case Line:
            result << describeText(text, row.x, y, 11, false);
            break;
        case Bold:
            result << describeText(text, row.x, y, 11, true);
            break;
        case Figure:
            result << QStringLiteral("image at %1,%2 size 226x230").arg(row.x).arg(y);
            break;
        case Formula:
            result << describeFormula(text, row.x, y);
            break;
        case Value:
            result << describeFormula(value(text), row.x, y);
            break;
        case Unit:
            result << describeFormula(unit(text), row.x, y);
            break;
        }
    }
    return result;
}

// Runs one section on a fresh recording page and returns the position it leaves.
int runSection(ReportDocument &document, int section, int start, RecordingPaintDevice &device)
{
    QPainter painter(&device);
    int y = start;
    drawSection(document, section, &painter, &y);
    return y;
}

// A document whose table and unit labels are markers, so every value and unit label on the
// page tells which key or field it came from.
struct MarkedDocument
{
    MarkedDocument() : document(&model)
    {
        document.equations.clear();
        for (int section = 1; section <= 5; ++section) {
            for (const Row &row : rowsOf(section)) {
                if (row.kind == Value)
                    document.equations.insert(row.text, valueMarker(row.text));
            }
        }
        for (const QString &field : unitFields)
            *unitField(model, field) = unitMarker(field);
    }

    static QString valueMarker(const QString &key) { return "value of " + key; }
    static QString unitMarker(const QString &field) { return "label of " + field; }

    TunnelModel model;
    ReportDocument document;
};

} // namespace

class TestOvalingSections : public QObject
{
    Q_OBJECT

private slots:
    void drawsEveryRowInOrder_data();
    void drawsEveryRowInOrder();
    void screenPageChainsTheSections_data();
    void screenPageChainsTheSections();
    void printedSectionsStandAtTheirDefaults_data();
    void printedSectionsStandAtTheirDefaults();
    void startsAtTheGivenOrTheDefaultPosition_data();
    void startsAtTheGivenOrTheDefaultPosition();
    void unitLabelsFollowTheUnitSystem_data();
    void unitLabelsFollowTheUnitSystem();
    void everyValueIsInTheBuiltTable();
    void leavesThePainterAsItFoundIt_data();
    void leavesThePainterAsItFoundIt();
};

void TestOvalingSections::drawsEveryRowInOrder_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("emptyTable");

    QTest::newRow("the introduction draws its rows in order from the screen start")
        << 1 << 30 << false;
    QTest::newRow("the Penzien no-slip section draws its rows in order") << 2 << 890 << false;
    QTest::newRow("the Penzien full-slip section draws its rows in order") << 3 << 1784 << false;
    QTest::newRow("the Wang section draws its rows in order") << 4 << 2623 << false;
    QTest::newRow("the Peck section draws its rows in order") << 5 << 3338 << false;
    QTest::newRow("the printed introduction without a table shows ??? beside each unit")
        << 1 << 0 << true;
    QTest::newRow("the printed Penzien no-slip section without a table shows ???")
        << 2 << 0 << true;
    QTest::newRow("the printed Penzien full-slip section without a table shows ???")
        << 3 << 0 << true;
    QTest::newRow("the printed Wang section without a table shows ???") << 4 << 0 << true;
    QTest::newRow("the printed Peck section without a table shows ???") << 5 << 0 << true;
}

void TestOvalingSections::drawsEveryRowInOrder()
{
    QFETCH(int, section);
    QFETCH(int, start);
    QFETCH(bool, emptyTable);

    MarkedDocument marked;
    if (emptyTable)
        marked.document.equations.clear();
    RecordingPaintDevice device;
    runSection(marked.document, section, start, device);

    const int s = start > 0 ? start : (section <= 2 ? 95 : 115);
    const auto value = [emptyTable](const QString &key) {
        return emptyTable ? QStringLiteral("???") : MarkedDocument::valueMarker(key);
    };
    QCOMPARE(describe(device.items), expectedItems(section, s, value, &MarkedDocument::unitMarker));
}

void TestOvalingSections::screenPageChainsTheSections_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");

    QTest::newRow("the title stands on the first line of the page")
        << "Closed Form Elastic Solutions" << 230 << 30;
    QTest::newRow("the paragraph begins 40 below the title")
        << "The tunnel final lining ovaling or racking behavior will be evaluated using closed "
           "form solutions as "
        << 60 << 70;
    QTest::newRow("the paragraph ends on its third line")
        << "Penzien (1998) based on the early work of Peck." << 60 << 118;
    QTest::newRow("the lining heading sits 10 below the figure")
        << "Tunnel Lining Parameters" << 60 << 382;
    QTest::newRow("the diameter row follows the lining heading")
        << "Ave. Excavation Diameter" << 80 << 431;
    QTest::newRow("the seismic input heading closes the introduction")
        << "Seismic Input Parameters" << 60 << 802;
    QTest::newRow("the S-wave velocity row is the last of the introduction")
        << "Rock/Soil S-wave Velocity" << 80 << 851;
    QTest::newRow("the Penzien no-slip section starts where the introduction ended")
        << "Seismic PGV" << 80 << 890;
    QTest::newRow("the Penzien full-slip section starts where the no-slip section ended")
        << "Full Slip Condition" << 80 << 1784;
    QTest::newRow("the Wang heading stands inside the full-slip section")
        << "Wang Formulation" << 60 << 2509;
    QTest::newRow("the Wang section starts where the full-slip section ended")
        << "Flexibility Ratio" << 80 << 2623;
    QTest::newRow("the Peck section starts where the Wang section ended")
        << "Peck et al. Formulas" << 60 << 3338;
    QTest::newRow("the last row of the page stands inside the 4100-pixel page")
        << R"(\delta_{\normalsize pfsmax} = \gamma_{\normalsize ff} . R_{\normalsize t} . b_{\normalsize 2p} . 2 . \dfrac{F_W}{3})"
        << 80 << 3907;
}

void TestOvalingSections::screenPageChainsTheSections()
{
    QFETCH(QString, text);
    QFETCH(int, x);
    QFETCH(int, y);

    MarkedDocument marked;
    RecordingPaintDevice device;
    QPainter painter(&device);
    QVector<int> ends;
    int running = 30;
    for (int section = 1; section <= 5; ++section) {
        drawSection(marked.document, section, &painter, &running);
        ends << running;
    }
    painter.end();

    QCOMPARE(ends, QVector<int>({890, 1784, 2623, 3338, 3907}));
    const QVector<RecordedItem> images = device.ofKind(RecordedItem::Image);
    QCOMPARE(images.size(), 1);
    QCOMPARE(images.first().rect, QRectF(60, 142, 226, 230));

    const RecordedItem *item = device.findText(text);
    if (!item)
        item = device.findFormula(text);
    QVERIFY2(item, qPrintable("not drawn: " + text));
    QCOMPARE(item->pos, QPointF(x, y));
}

void TestOvalingSections::printedSectionsStandAtTheirDefaults_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("end");

    QTest::newRow("the printed introduction puts its title at 95")
        << 1 << "Closed Form Elastic Solutions" << 230 << 95 << 955;
    QTest::newRow("the printed introduction puts the diameter row below the figure at 496")
        << 1 << "Ave. Excavation Diameter" << 80 << 496 << 955;
    QTest::newRow("the printed no-slip section starts at 95")
        << 2 << "Seismic PGV" << 80 << 95 << 989;
    QTest::newRow("the printed full-slip section starts at 115")
        << 3 << "Full Slip Condition" << 80 << 115 << 954;
    QTest::newRow("the printed full-slip section puts the Wang heading at 840")
        << 3 << "Wang Formulation" << 60 << 840 << 954;
    QTest::newRow("the printed Wang section starts at 115")
        << 4 << "Flexibility Ratio" << 80 << 115 << 830;
    QTest::newRow("the printed Peck section starts at 115")
        << 5 << "Peck et al. Formulas" << 60 << 115 << 684;
    QTest::newRow("the printed Peck section ends on its last row at 684")
        << 5
        << R"(\delta_{\normalsize pfsmax} = \gamma_{\normalsize ff} . R_{\normalsize t} . b_{\normalsize 2p} . 2 . \dfrac{F_W}{3})"
        << 80 << 684 << 684;
}

void TestOvalingSections::printedSectionsStandAtTheirDefaults()
{
    QFETCH(int, section);
    QFETCH(QString, text);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, end);

    MarkedDocument marked;
    RecordingPaintDevice device;
    QCOMPARE(runSection(marked.document, section, 0, device), end);

    const RecordedItem *item = device.findText(text);
    if (!item)
        item = device.findFormula(text);
    QVERIFY2(item, qPrintable("not drawn: " + text));
    QCOMPARE(item->pos, QPointF(x, y));
}

void TestOvalingSections::startsAtTheGivenOrTheDefaultPosition_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("given");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");

    QTest::newRow("the introduction given 0 starts at 95") << 1 << 0 << 95 << 955;
    QTest::newRow("the introduction given -5 starts at 95") << 1 << -5 << 95 << 955;
    QTest::newRow("the introduction given 1 starts at 1") << 1 << 1 << 1 << 861;
    QTest::newRow("the no-slip section given 0 starts at 95") << 2 << 0 << 95 << 989;
    QTest::newRow("the no-slip section given -5 starts at 95") << 2 << -5 << 95 << 989;
    QTest::newRow("the no-slip section given 1 starts at 1") << 2 << 1 << 1 << 895;
    QTest::newRow("the full-slip section given 0 starts at 115") << 3 << 0 << 115 << 954;
    QTest::newRow("the full-slip section given -5 starts at 115") << 3 << -5 << 115 << 954;
    QTest::newRow("the full-slip section given 1 starts at 1") << 3 << 1 << 1 << 840;
    QTest::newRow("the Wang section given 0 starts at 115") << 4 << 0 << 115 << 830;
    QTest::newRow("the Wang section given -5 starts at 115") << 4 << -5 << 115 << 830;
    QTest::newRow("the Wang section given 1 starts at 1") << 4 << 1 << 1 << 716;
    QTest::newRow("the Wang section given 200 leaves 915") << 4 << 200 << 200 << 915;
    QTest::newRow("the Peck section given 0 starts at 115") << 5 << 0 << 115 << 684;
    QTest::newRow("the Peck section given -5 starts at 115") << 5 << -5 << 115 << 684;
    QTest::newRow("the Peck section given 1 starts at 1") << 5 << 1 << 1 << 570;
    QTest::newRow("the Peck section given 200 leaves 769") << 5 << 200 << 200 << 769;
}

void TestOvalingSections::startsAtTheGivenOrTheDefaultPosition()
{
    QFETCH(int, section);
    QFETCH(int, given);
    QFETCH(int, start);
    QFETCH(int, end);

    MarkedDocument marked;
    RecordingPaintDevice device;
    QCOMPARE(runSection(marked.document, section, given, device), end);
    // Every section opens with an item on its own start line.
    QVERIFY(!device.items.isEmpty());
    QCOMPARE(device.items.first().pos.y(), qreal(start));
}

void TestOvalingSections::unitLabelsFollowTheUnitSystem_data()
{
    QTest::addColumn<int>("unitSystem");
    QTest::addColumn<QStringList>("labels");

    // In the order of unitFields.
    QTest::newRow("Imperial labels after an Imperial computation")
        << int(Imperial)
        << QStringList{"ft",
                       R"(\dfrac{ft}{sec})",
                       "psf",
                       "slug",
                       R"(ft^{\,4})",
                       R"(\dfrac{lbs}{ft})",
                       R"(\dfrac{lb-ft}{ft})"};
    QTest::newRow("SI labels after an SI computation") << int(SI)
                                                       << QStringList{"m",
                                                                      R"(\dfrac{m}{sec})",
                                                                      "pa",
                                                                      R"(\dfrac{kg}{m^{\,3}})",
                                                                      R"(m^{\,4})",
                                                                      R"(\dfrac{N}{m})",
                                                                      R"(\dfrac{N-m}{m})"};
}

void TestOvalingSections::unitLabelsFollowTheUnitSystem()
{
    QFETCH(int, unitSystem);
    QFETCH(QStringList, labels);

    TunnelModel model;
    model.convertUnits(unitSystem);
    model.unit = unitSystem;
    model.computeOvaling();
    ReportDocument document(&model);
    document.buildEquations();

    const auto value = [&document](const QString &key) {
        return document.equations.value(key, QStringLiteral("???"));
    };
    const auto unit = [&labels](const QString &field) {
        return labels.value(unitFields.indexOf(field));
    };
    // Only the unit labels and the values change with the unit system: every position and
    // formula text stays as in the Imperial report.
    for (int section = 1; section <= 5; ++section) {
        RecordingPaintDevice device;
        runSection(document, section, 0, device);
        QCOMPARE(describe(device.items),
                 expectedItems(section, section <= 2 ? 95 : 115, value, unit));
    }
}

void TestOvalingSections::everyValueIsInTheBuiltTable()
{
    TunnelModel model;
    ReportDocument document(&model);
    document.buildEquations();

    RecordingPaintDevice device;
    QPainter painter(&device);
    int y = 30;
    for (int section = 1; section <= 5; ++section)
        drawSection(document, section, &painter, &y);
    painter.end();

    for (int section = 1; section <= 5; ++section) {
        for (const Row &row : rowsOf(section)) {
            if (row.kind == Value)
                QVERIFY2(document.equations.contains(row.text), row.text);
        }
    }
    for (const RecordedItem &formula : device.ofKind(RecordedItem::Formula))
        QVERIFY2(formula.text != QLatin1String("???"), qPrintable(describe(formula)));

    // The Wang no-slip moment repeats the full-slip one, each with the moment label beside it.
    const auto formulaAt = [&device](int x, int y) {
        for (const RecordedItem &item : device.ofKind(RecordedItem::Formula)) {
            if (item.pos == QPointF(x, y))
                return item.text;
        }
        return QString();
    };
    const auto number = [](const QString &line) { return line.section(QStringLiteral(" = "), 1); };
    QCOMPARE(formulaAt(380, 2623 + 390), document.equations.value("M_wfsmax"));
    QCOMPARE(formulaAt(380, 2623 + 650), document.equations.value("M_wnsmax"));
    QVERIFY(!number(formulaAt(380, 2623 + 390)).isEmpty());
    QCOMPARE(number(formulaAt(380, 2623 + 650)), number(formulaAt(380, 2623 + 390)));
    QCOMPARE(formulaAt(510, 2623 + 650), model.momentPerLengthUnit);
    QCOMPARE(formulaAt(510, 2623 + 390), model.momentPerLengthUnit);
}

void TestOvalingSections::leavesThePainterAsItFoundIt_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("start");

    QTest::newRow("the introduction restores the painter") << 1 << 30;
    QTest::newRow("the no-slip section restores the painter") << 2 << 0;
    QTest::newRow("the full-slip section restores the painter") << 3 << 0;
    QTest::newRow("the Wang section restores the painter") << 4 << 0;
    QTest::newRow("the Peck section restores the painter") << 5 << 0;
}

void TestOvalingSections::leavesThePainterAsItFoundIt()
{
    QFETCH(int, section);
    QFETCH(int, start);

    MarkedDocument marked;
    RecordingPaintDevice device;
    QPainter painter(&device);
    const QFont pageFont = painter.font();
    painter.save();
    const QFont callerFont(QStringLiteral("Courier"), 20, QFont::Light, true);
    const QPen callerPen(QColor("red"), 3);
    const QBrush callerBrush(QColor("blue"));
    painter.setFont(callerFont);
    painter.setPen(callerPen);
    painter.setBrush(callerBrush);
    painter.translate(5, 7);
    // The painter resolves a font against its device, so compare with what it holds.
    const QFont heldFont = painter.font();

    int y = start;
    drawSection(marked.document, section, &painter, &y);

    QCOMPARE(painter.font(), heldFont);
    QCOMPARE(painter.font().family(), QStringLiteral("Courier"));
    QCOMPARE(painter.pen(), callerPen);
    QCOMPARE(painter.brush(), callerBrush);
    QCOMPARE(painter.transform(), QTransform::fromTranslate(5, 7));
    // A section that restored more than it saved would have eaten the caller's own save.
    painter.restore();
    QCOMPARE(painter.font(), pageFont);
    QCOMPARE(painter.transform(), QTransform());
}

QTEST_MAIN(TestOvalingSections)
#include "tst_ovalingsections.moc"
