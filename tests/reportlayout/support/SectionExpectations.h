#pragma once

#include <functional>
#include <initializer_list>

#include <QBrush>
#include <QFont>
#include <QMetaType>
#include <QPen>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTransform>
#include <QVector>

#include "RecordingPaintDevice.h"
#include "TunnelModel.h"

class QPainter;
class QPaintDevice;
class ReportDocument;
class ReportPage;
class TunnelModel;

// What the layout tests share: the items a section is expected to draw, the markers that stand
// for table entries and unit labels, the comparison of a recorded page with the expected
// items, and the calls that run a section by its number.

// One item a section is expected to draw, at an x and an offset from the section's start: a
// text in its point size and weight, a formula, or an image of its size.
struct Expected
{
    RecordedItem::Kind kind;
    QString text;
    int x;
    int dy;
    int pointSize = 0;
    bool bold = false;
    QSize size;
};

using ExpectedList = QVector<Expected>;

// One entry of a section's list: a single item, or a group such as a value with its unit. The
// conversions are implicit so that a list can mix both.
struct ExpectedPart
{
    ExpectedPart(const Expected &item) : items{item} {}
    ExpectedPart(const ExpectedList &group) : items(group) {}

    ExpectedList items;
};

// The items of the parts, in the order listed, which is the order a section draws them in.
ExpectedList inOrder(std::initializer_list<ExpectedPart> parts);

Expected text(int x, int dy, const QString &s);
Expected boldText(int x, int dy, const QString &s);
Expected heading(int x, int dy, const QString &s, int pointSize = 13);
Expected formula(int x, int dy, const QString &latex);
Expected image(int x, int dy, int width, int height);
// A value and its unit label 130 to the right, as the report sets every quantity.
ExpectedList pair(int x, int dy, const QString &value, const QString &unit);
// A strain table whose strains are all zero: the angle and strain headers 20 above dy, then
// ten rows of an angle and a "0" per strain column.
ExpectedList zeroStrainTable(int dy, const QStringList &strainHeaders);
// Sets every strain of both tables to zero, the strains zeroStrainTable expects.
void zeroStrains(TunnelModel *model);

// Table entries and unit labels are replaced by markers, so every value on a page tells which
// key or label it came from and a wrong key shows up as "???". Unit labels are named after the
// model's fields without "Unit": "length", "forcePerLength".
QString entry(const QString &key);
QString unitMarker(const QString &name);
// The keys of the entry markers in expected, in order of appearance and each once.
QStringList entryKeys(const ExpectedList &expected);
// Gives doc a table holding the marker of each entry in expected, and model a marker for
// every unit label.
void useMarkers(TunnelModel *model, ReportDocument *doc, const ExpectedList &expected);
// The model's unit label of that name, or a text saying there is none.
QString unitLabel(const TunnelModel &model, const QString &name);
// expected with every entry marker replaced by value(key) and every unit marker by
// unit(name).
ExpectedList withMarkersReplaced(ExpectedList expected,
                                 const std::function<QString(const QString &)> &value,
                                 const std::function<QString(const QString &)> &unit);
// What a section draws when the table is empty: "???" for every entry, labels unchanged.
ExpectedList withoutTable(const ExpectedList &expected);

// Puts the model where the program leaves it after computing both analyses in unitSystem.
void computeIn(TunnelModel *model, int unitSystem);
// The default inputs computed in unitSystem, and doc's table built afresh from them.
void rebuildFromDefaults(TunnelModel *model, ReportDocument *doc, int unitSystem);

// A line holding everything the layout promises about an item, so a failing comparison names
// the first item out of place.
QString describe(const RecordedItem &item);
// The formulas among items, each as "'latex' at (x, y)" with " upright" for unit labels.
QStringList formulasOn(const QVector<RecordedItem> &items);
// The first formula among items asked for at (x, y).
const RecordedItem *formulaAt(const QVector<RecordedItem> &items, int x, int y);
// Its text, or "<nothing>".
QString formulaTextAt(const QVector<RecordedItem> &items, int x, int y);

using ItemFilter = std::function<bool(const RecordedItem &)>;
bool isTextOrFormula(const RecordedItem &item);
bool anyItem(const RecordedItem &item);
// The items that pass keep must be the expected ones, in order, each at its place from start
// and texts in Arial of their size and weight; nothing else may pass keep.
void verifyItems(const QVector<RecordedItem> &items, const ExpectedList &expected, int start,
                 const ItemFilter &keep = isTextOrFormula);
// Every formula a section drew from a freshly built table: some, and none a "???" or a marker.
void verifyBuiltFormulas(const QVector<RecordedItem> &formulas);

constexpr Analysis Ovaling = Analysis::Ovaling; // short names for the tables
constexpr Analysis Longitudinal = Analysis::Longitudinal;
Q_DECLARE_METATYPE(Analysis)

int sectionCount(Analysis analysis);
// Calls section painter number section, the way a page or the printer path does.
void drawSection(ReportDocument &doc, Analysis analysis, int section, ReportPage *page, int *y);
// Lays one section from start onto a fresh page and returns what the page holds, with the
// position the section leaves in *end where end is given.
QVector<RecordedItem> runSection(ReportDocument &doc, Analysis analysis, int section, int start,
                                 int *end = nullptr);
// The printer path: the document paints its own layout of the numbered section.
void printSection(ReportDocument &doc, Analysis analysis, int section, QPainter *painter);

// What a section must hand back to its caller.
struct PainterState
{
    explicit PainterState(const QPainter &painter);
    bool operator==(const PainterState &other) const;

    QPen pen;
    QBrush brush;
    QFont font;
    QTransform transform;
};

char *toString(const PainterState &state);

// The state a print action might leave on its painter, nothing like a fresh painter's:
// Courier 20 light italic, a dark green pen 3 wide, a blue brush and a shift by (5, 7).
void setCallerState(QPainter *painter);
// Runs paint on device under a saved caller state and checks that it hands back that state,
// leaves the caller's own save in place and neither saves nor restores more than it should,
// which the painter would warn about.
void verifyPaintRestoresPainter(const std::function<void(QPainter *)> &paint, QPaintDevice *device);
// The same for the printed section, painted both by the document and from its layout.
void verifyRestoresPainter(ReportDocument &doc, Analysis analysis, int section,
                           QPaintDevice *device);
