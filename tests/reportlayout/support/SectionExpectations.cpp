/*
 * Builds lists of the items a report section should draw, runs one section on a blank page, and
 * compares the two as described text, in drawing order. Expected positions are relative to the
 * section's start, and recordedAs turns them into page positions just before verifyItems compares.
 * Marker strings can take the place of equation entries and unit labels: useMarkers plants them,
 * and withMarkersReplaced swaps them in an expected list for other text. The last part checks that
 * painting leaves a painter's pen, brush, font and transform as the caller set them, and that no
 * Qt warnings arise meanwhile.
 */
#include "SectionExpectations.h"

#include <utility>

#include <QLocale>
#include <QPainter>
#include <QtTest>

#include "Formulas.h"
#include "PageRecording.h"
#include "ReportDocument.h"
#include "ReportPage.h"
#include "TunnelModel.h"

namespace {

// The same prefixes make the markers and recognise them again in markedName, so both directions
// change together.
const QString entryPrefix = QStringLiteral("<entry ");
const QString unitPrefix = QStringLiteral("<unit ");

// useMarkers writes through these member pointers and unitLabel reads through them, so a name
// means the same field in both.
const std::pair<const char *, QString TunnelModel::*> unitLabelFields[] = {
    {"length", &TunnelModel::lengthUnit},
    {"velocity", &TunnelModel::velocityUnit},
    {"acceleration", &TunnelModel::accelerationUnit},
    {"stress", &TunnelModel::stressUnit},
    {"mass", &TunnelModel::massUnit},
    {"inertia", &TunnelModel::inertiaUnit},
    {"force", &TunnelModel::forceUnit},
    {"forcePerLength", &TunnelModel::forcePerLengthUnit},
    {"momentPerLength", &TunnelModel::momentPerLengthUnit},
    {"area", &TunnelModel::areaUnit},
};

// The name inside a marker made with prefix, or a null string for any other text.
QString markedName(const QString &text, const QString &prefix)
{
    if (!text.startsWith(prefix) || !text.endsWith(QLatin1Char('>')))
        return QString();
    // With the six-character unit prefix, "<unit mass>" has 11 characters, so this takes 11 - 6 -
    // 1 = 4 characters from index 6: "mass".
    return text.mid(prefix.size(), text.size() - prefix.size() - 1);
}

// Shortest exact form, so a position off by a fraction never reads like the whole number.
QString number(qreal value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString point(const QPointF &p)
{
    return QStringLiteral("(%1, %2)").arg(number(p.x()), number(p.y()));
}

// The item a section draws where it draws e, so both sides of a comparison are described
// by one function.
RecordedItem recordedAs(const Expected &e, int start)
{
    // Only what describe prints for the kind is filled in. A formula needs just its text and
    // position, so its font stays at the default. With start 100 and dy -20 the item lies at y 80.
    RecordedItem item;
    item.kind = e.kind;
    item.text = e.text;
    item.pos = QPointF(e.x, start + e.dy);
    if (e.kind == RecordedItem::Image)
        item.rect = QRectF(item.pos, QSizeF(e.size));
    if (e.kind == RecordedItem::Text) {
        item.font = QFont(QStringLiteral("Arial"), e.pointSize);
        item.font.setBold(e.bold);
    }
    return item;
}

} // namespace

// Flattens the parts into one list. Their order matters, because verifyItems matches items by
// index.
ExpectedList inOrder(std::initializer_list<ExpectedPart> parts)
{
    ExpectedList all;
    for (const ExpectedPart &part : parts)
        all << part.items;
    return all;
}

// Like the other builders here, takes dy as an offset from the section's start, which recordedAs
// adds later. Body text is 11 point.
Expected text(int x, int dy, const QString &s)
{
    return {RecordedItem::Text, s, x, dy, 11, false, {}};
}

Expected boldText(int x, int dy, const QString &s)
{
    return {RecordedItem::Text, s, x, dy, 11, true, {}};
}

Expected heading(int x, int dy, const QString &s, int pointSize)
{
    return {RecordedItem::Text, s, x, dy, pointSize, true, {}};
}

// The point size 0 is a filler: describe leaves a formula's size out, so it is never compared.
Expected formula(int x, int dy, const QString &latex)
{
    return {RecordedItem::Formula, latex, x, dy, 0, false, {}};
}

Expected image(int x, int dy, int width, int height)
{
    return {RecordedItem::Image, QString(), x, dy, 0, false, QSize(width, height)};
}

// The value comes first and its unit 130 to the right at the same height, which is also the order
// they must be drawn in.
ExpectedList pair(int x, int dy, const QString &value, const QString &unit)
{
    return {formula(x, dy, value), formula(x + 130, dy, unit)};
}

// Expects the angle heading and strain headings 20 above dy, then rows starting 20 below it and 30
// apart. With dy 100 the headings are at 80 and the rows at 120, 150 and so on, labelled 0, 10 and
// so on. Items run row by row, angle first. There are four column positions, so strainHeaders may
// hold at most four entries.
ExpectedList zeroStrainTable(int dy, const QStringList &strainHeaders)
{
    const int columnX[] = {155, 280, 405, 530};
    ExpectedList l;
    l << formula(80, dy - 20, Formulas::angleColumn);
    for (int c = 0; c < strainHeaders.size(); ++c)
        l << formula(columnX[c], dy - 20, strainHeaders.at(c));
    for (int i = 0; i < strainRowCount; ++i) {
        const int rowDy = dy + 20 + 30 * i;
        l << formula(97, rowDy, QString::number(10 * i));
        for (int c = 0; c < strainHeaders.size(); ++c)
            l << formula(columnX[c], rowDy, QStringLiteral("0"));
    }
    return l;
}

// Gives the model the zeros that zeroStrainTable expects in its cells. The seven arrays must each
// hold at least strainRowCount values.
void zeroStrains(TunnelModel *model)
{
    for (int i = 0; i < strainRowCount; ++i) {
        model->eps_lp[i] = model->eps_ls[i] = model->eps_lt[i] = 0.0;
        model->eps_bp[i] = model->eps_bs[i] = model->eps_bt[i] = model->eps_lbt[i] = 0.0;
    }
}

QString entry(const QString &key)
{
    return entryPrefix + key + QLatin1Char('>');
}

QString unitMarker(const QString &name)
{
    return unitPrefix + name + QLatin1Char('>');
}

// Lists each key once, in order of first appearance. Text that is not wholly an entry marker is
// skipped.
QStringList entryKeys(const ExpectedList &expected)
{
    QStringList keys;
    for (const Expected &e : expected) {
        const QString key = markedName(e.text, entryPrefix);
        if (!key.isNull() && !keys.contains(key))
            keys << key;
    }
    return keys;
}

// Replaces the equation table with markers for just the keys found in expected, and overwrites the
// model's listed unit labels. Neither is put back here, so later use of real values needs them set
// again.
void useMarkers(TunnelModel *model, ReportDocument *doc, const ExpectedList &expected)
{
    doc->equations.clear();
    for (const QString &key : entryKeys(expected))
        doc->equations.insert(key, entry(key));
    for (const auto &field : unitLabelFields)
        model->*field.second = unitMarker(QLatin1String(field.first));
}

QString unitLabel(const TunnelModel &model, const QString &name)
{
    for (const auto &field : unitLabelFields) {
        if (name == QLatin1String(field.first))
            return model.*field.second;
    }
    // An unknown name yields readable text instead of an empty string, so a mistyped name shows up
    // in the comparison's message.
    return QStringLiteral("no such unit label: ") + name;
}

// Works on its own copy of the list, changing texts but not positions. An item changes only if its
// whole text is one marker; a marker inside longer text stays.
ExpectedList withMarkersReplaced(ExpectedList expected,
                                 const std::function<QString(const QString &)> &value,
                                 const std::function<QString(const QString &)> &unit)
{
    for (Expected &e : expected) {
        const QString key = markedName(e.text, entryPrefix);
        const QString name = markedName(e.text, unitPrefix);
        if (!key.isNull())
            e.text = value(key);
        else if (!name.isNull())
            e.text = unit(name);
    }
    return expected;
}

ExpectedList withoutTable(const ExpectedList &expected)
{
    return withMarkersReplaced(
        expected, [](const QString &) { return QStringLiteral("???"); }, unitMarker);
}

// The conversion is called before model->unit is assigned, and both computations run after it.
void computeIn(TunnelModel *model, int unitSystem)
{
    model->convertUnits(unitSystem);
    model->unit = unitSystem;
    model->computeOvaling();
    model->computeLongitudinal();
}

// The equations are built last, from computed results, and the table is cleared first so that no
// earlier entries or markers linger.
void rebuildFromDefaults(TunnelModel *model, ReportDocument *doc, int unitSystem)
{
    model->setDefaults();
    computeIn(model, unitSystem);
    doc->equations.clear();
    doc->buildEquations();
}

// This text is the whole basis of verifyItems, so a property left out here, such as colour or the
// upright flag, is not compared.
QString describe(const RecordedItem &item)
{
    switch (item.kind) {
    case RecordedItem::Text:
        // Passing the strings to arg in one call substitutes them together, so a "%2" inside the
        // drawn text is left alone.
        return QStringLiteral("text \"%1\" at %2 in %3 %4%5")
            .arg(item.text, point(item.pos), item.font.family(),
                 QString::number(item.font.pointSize()),
                 item.font.bold() ? QStringLiteral(" bold") : QString());
    case RecordedItem::Formula:
        return QStringLiteral("formula \"%1\" at %2").arg(item.text, point(item.pos));
    case RecordedItem::Image:
        return QStringLiteral("image at %1 size %2x%3")
            .arg(point(item.rect.topLeft()), number(item.rect.width()), number(item.rect.height()));
    case RecordedItem::Line:
        return QStringLiteral("line from %1 to %2")
            .arg(point(item.line.p1()), point(item.line.p2()));
    case RecordedItem::Rect:
        return QStringLiteral("rectangle at %1 size %2x%3")
            .arg(point(item.rect.topLeft()), number(item.rect.width()), number(item.rect.height()));
    case RecordedItem::Path:
        break;
    }
    return QStringLiteral("path within %1 to %2")
        .arg(point(item.rect.topLeft()), point(item.rect.bottomRight()));
}

// Unlike describe, this also reports the upright flag.
QStringList formulasOn(const QVector<RecordedItem> &items)
{
    QStringList result;
    for (const RecordedItem &item : items) {
        if (item.kind == RecordedItem::Formula)
            result << QStringLiteral("'%1' at %2%3")
                          .arg(item.text, point(item.pos),
                               item.upright ? QStringLiteral(" upright") : QString());
    }
    return result;
}

// Returns the first match, or null. The pointer refers into items, so the caller must keep that
// vector alive and unchanged while using it.
const RecordedItem *formulaAt(const QVector<RecordedItem> &items, int x, int y)
{
    for (const RecordedItem &item : items) {
        if (item.kind == RecordedItem::Formula && item.pos == QPointF(x, y))
            return &item;
    }
    return nullptr;
}

QString formulaTextAt(const QVector<RecordedItem> &items, int x, int y)
{
    const RecordedItem *item = formulaAt(items, x, y);
    return item ? item->text : QStringLiteral("<nothing>");
}

bool isTextOrFormula(const RecordedItem &item)
{
    return item.kind == RecordedItem::Text || item.kind == RecordedItem::Formula;
}

bool anyItem(const RecordedItem &)
{
    return true;
}

// Compares the common length first, so a failure names the first differing item before any
// difference in count. A failed QVERIFY2 only returns from this function; a caller that must stop
// has to check QTest::currentTestFailed().
void verifyItems(const QVector<RecordedItem> &items, const ExpectedList &expected, int start,
                 const ItemFilter &keep)
{
    QStringList drawn;
    for (const RecordedItem &item : items) {
        if (keep(item))
            drawn << describe(item);
    }
    QStringList wanted;
    for (const Expected &e : expected)
        wanted << describe(recordedAs(e, start));

    const int common = qMin(drawn.size(), wanted.size());
    for (int i = 0; i < common; ++i) {
        QVERIFY2(drawn.at(i) == wanted.at(i),
                 qPrintable(QStringLiteral("item %1 is %2, expected %3")
                                .arg(QString::number(i), drawn.at(i), wanted.at(i))));
    }
    // When the counts match, index common is past the end; value() then gives an empty string
    // where at() would be out of range. With 7 drawn and 5 wanted, this reports 2 more and
    // describes the item at index 5.
    QVERIFY2(drawn.size() <= common,
             qPrintable(QStringLiteral("%1 more drawn than expected, the first %2")
                            .arg(drawn.size() - common)
                            .arg(drawn.value(common))));
    QVERIFY2(wanted.size() <= common,
             qPrintable(QStringLiteral("%1 expected but not drawn, the first %2")
                            .arg(wanted.size() - common)
                            .arg(wanted.value(common))));
}

void verifyBuiltFormulas(const QVector<RecordedItem> &formulas)
{
    // An empty list fails here, since the loop below would otherwise pass without checking
    // anything.
    QVERIFY(!formulas.isEmpty());
    for (const RecordedItem &item : formulas) {
        QVERIFY2(!item.text.contains(QStringLiteral("???")), qPrintable(describe(item)));
        // Searches for "<unit" anywhere in the text, so a marker built into a longer formula is
        // found too.
        QVERIFY2(!item.text.contains(unitPrefix.trimmed()), qPrintable(describe(item)));
    }
}

// Sections are numbered from 1, and these counts must match the cases in drawSection.
int sectionCount(Analysis analysis)
{
    return analysis == Ovaling ? 5 : 6;
}

// A section number outside the cases draws nothing and leaves y as it was.
void drawSection(ReportDocument &doc, Analysis analysis, int section, ReportPage *page, int *y)
{
    if (analysis == Ovaling) {
        switch (section) {
        case 1:
            doc.drawOvalingIntro(page, y);
            break;
        case 2:
            doc.drawPenzienNoSlip(page, y);
            break;
        case 3:
            doc.drawPenzienFullSlip(page, y);
            break;
        case 4:
            doc.drawWangFormulation(page, y);
            break;
        case 5:
            doc.drawPeckFormulas(page, y);
            break;
        }
        return;
    }
    switch (section) {
    case 1:
        doc.drawLongitudinalIntro(page, y);
        break;
    case 2:
        doc.drawLongitudinalSeismicInput(page, y);
        break;
    case 3:
        doc.drawLongitudinalStrainFormulas(page, y);
        break;
    case 4:
        doc.drawInteractionParameters(page, y);
        break;
    case 5:
        doc.drawInteractionStrains(page, y);
        break;
    case 6:
        doc.drawLongitudinalVerdicts(page, y);
        break;
    }
}

// Each run gets a new page, so the result holds this section's items alone. end may be null;
// otherwise it receives y as the section left it.
QVector<RecordedItem> runSection(ReportDocument &doc, Analysis analysis, int section, int start,
                                 int *end)
{
    ReportPage page;
    int y = start;
    drawSection(doc, analysis, section, &page, &y);
    if (end)
        *end = y;
    return recordPage(page);
}

// Paints through the document's own section methods straight onto a painter, where drawSection
// lays items out on a page.
void printSection(ReportDocument &doc, Analysis analysis, int section, QPainter *painter)
{
    if (analysis == Ovaling)
        doc.paintOvalingSection(painter, section);
    else
        doc.paintLongitudinalSection(painter, section);
}

PainterState::PainterState(const QPainter &painter)
    : pen(painter.pen()), brush(painter.brush()), font(painter.font()),
      transform(painter.transform())
{
}

bool PainterState::operator==(const PainterState &other) const
{
    return pen == other.pen && brush == other.brush && font == other.font &&
           transform == other.transform;
}

// QCOMPARE finds this overload by argument type and releases the result with delete[], which is
// why the text is copied with qstrdup.
char *toString(const PainterState &state)
{
    const QString text =
        QStringLiteral("pen %1 width %2, brush %3 style %4, font %5, shift %6, scale %7 %8")
            .arg(state.pen.color().name(), number(state.pen.widthF()), state.brush.color().name(),
                 QString::number(int(state.brush.style())), state.font.toString(),
                 point(QPointF(state.transform.dx(), state.transform.dy())),
                 number(state.transform.m11()), number(state.transform.m22()));
    return qstrdup(qPrintable(text));
}

// These values differ from a new painter's defaults, so code that resets the painter instead of
// restoring it is noticed. verifyPaintRestoresPainter repeats the font family, size and shift, so
// change them together.
void setCallerState(QPainter *painter)
{
    painter->setPen(QPen(QColor(Qt::darkGreen), 3));
    painter->setBrush(QColor(Qt::blue));
    painter->setFont(QFont(QStringLiteral("Courier"), 20, QFont::Light, true));
    painter->translate(5, 7);
}

namespace {

// A Qt message handler is a plain function without user data, so the messages have to go into
// shared storage.
QStringList &painterWarnings()
{
    static QStringList warnings;
    return warnings;
}

// Keeps warnings and anything more severe. Messages are not passed on to the previous handler
// while this one is installed.
void collectWarning(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        painterWarnings() << message;
}

// Collects what the painter warns about while it lives, such as an unbalanced restore or a
// save left open when it ends.
class WarningCollector
{
public:
    // Collectors share one list and creating one clears it, so they must not overlap.
    WarningCollector() : m_previous(qInstallMessageHandler(collectWarning))
    {
        painterWarnings().clear();
    }
    ~WarningCollector() { qInstallMessageHandler(m_previous); }
    // A copy would put the previous handler back a second time when destroyed.
    WarningCollector(const WarningCollector &) = delete;
    WarningCollector &operator=(const WarningCollector &) = delete;

private:
    QtMessageHandler m_previous;
};

} // namespace

// Takes the painter's state at four points: fresh, after the caller's changes, after paint, and
// after the caller's restore. The second must equal the third, and the first the fourth.
void verifyPaintRestoresPainter(const std::function<void(QPainter *)> &paint, QPaintDevice *device)
{
    QStringList warnings;
    {
        // Declared before the painter and so destroyed after it, which keeps the handler in place
        // for the painter's whole life, even when a failed comparison returns early.
        const WarningCollector collector;
        QPainter painter(device);
        const PainterState page(painter);
        painter.save();
        setCallerState(&painter);
        // The painter resolves a font against its device, so compare with what it holds.
        const PainterState before(painter);

        paint(&painter);

        const PainterState after(painter);
        // A painting that restored more than it saved would have eaten the caller's own save.
        painter.restore();
        const PainterState restored(painter);
        // Ending the painter explicitly brings out the warning about unmatched saves before the
        // list is copied on the next line.
        painter.end();
        warnings = painterWarnings();

        QCOMPARE(after, before);
        // The fixed values show that the caller's settings really were in force, which comparing
        // two snapshots alone would not prove.
        QCOMPARE(after.font.family(), QStringLiteral("Courier"));
        QCOMPARE(after.font.pointSize(), 20);
        QCOMPARE(after.transform, QTransform::fromTranslate(5, 7));
        QCOMPARE(restored, page);
        QCOMPARE(restored.transform, QTransform());
    }
    QCOMPARE(warnings, QStringList());
}

void verifyRestoresPainter(ReportDocument &doc, Analysis analysis, int section,
                           QPaintDevice *device)
{
    verifyPaintRestoresPainter(
        [&](QPainter *painter) { printSection(doc, analysis, section, painter); }, device);
    // A failure inside the helper only returns from the helper, so it has to be checked before
    // going on.
    if (QTest::currentTestFailed())
        return;
    const ReportPage layout = doc.sectionPage(analysis, section);
    // An empty layout would paint nothing and pass the restore check trivially.
    QVERIFY(!layout.items().isEmpty());
    verifyPaintRestoresPainter([&layout](QPainter *painter) { layout.paint(painter); }, device);
}
