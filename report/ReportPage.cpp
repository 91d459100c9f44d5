#include "ReportPage.h"

#include <algorithm>
#include <cmath>

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QLoggingCategory>
#include <QPainter>
#include <QRawFont>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include "MathText.h"

Q_LOGGING_CATEGORY(reportLayout, "quarnel.report.layout")

namespace {

// Every font is resolved against this device, so type has the same size and advances in page
// units whatever screen or printer the page is painted on.
const QPaintDevice *referenceDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMetre = qRound(ReportPage::dotsPerInch / 0.0254);
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        return image;
    }();
    return &device;
}

// One em of the report's body type: the least gap between two separate items on a line.
double em()
{
    return 11.0 * ReportPage::dotsPerInch / 72.0;
}

// The word space of the body type, which keeps a unit off its value.
double wordSpace()
{
    static const double space =
        QFontMetricsF(ReportPage::arialFont(11), const_cast<QPaintDevice *>(referenceDevice()))
            .horizontalAdvance(QLatin1Char(' '));
    return space;
}

// The part of a figure that is not white ground, in its logical units: the figure's own white
// margin is paper, and a heading may stand in it. Figures are few and fixed, so each is looked
// at once.
QRectF drawnPartOf(const QPixmap &pixmap)
{
    static QHash<qint64, QRectF> known;
    const auto found = known.constFind(pixmap.cacheKey());
    if (found != known.constEnd())
        return *found;
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    int top = image.height();
    int bottom = -1;
    int left = image.width();
    int right = -1;
    for (int row = 0; row < image.height(); ++row) {
        const auto *pixels = reinterpret_cast<const QRgb *>(image.constScanLine(row));
        for (int column = 0; column < image.width(); ++column) {
            const QRgb pixel = pixels[column];
            if (qAlpha(pixel) == 0 || (pixel | 0xff000000u) == 0xffffffffu)
                continue;
            top = std::min(top, row);
            bottom = std::max(bottom, row);
            left = std::min(left, column);
            right = std::max(right, column);
        }
    }
    QRectF drawn;
    if (bottom >= 0) {
        const double ratio = pixmap.devicePixelRatio();
        drawn = QRectF(QPointF(left / ratio, top / ratio),
                       QPointF((right + 1) / ratio, (bottom + 1) / ratio));
    }
    if (known.size() > 16)
        known.clear();
    known.insert(pixmap.cacheKey(), drawn);
    return drawn;
}

// Clearance kept inside a table cell, from its rules.
constexpr double cellPadding = 2;

QRectF outlineOf(const QVector<QGlyphRun> &runs)
{
    QRectF bounds;
    for (const QGlyphRun &run : runs) {
        const QRawFont font = run.rawFont();
        const QVector<quint32> glyphs = run.glyphIndexes();
        const QVector<QPointF> positions = run.positions();
        for (int i = 0; i < glyphs.size() && i < positions.size(); ++i) {
            const QRectF glyph = font.boundingRect(glyphs.at(i));
            if (glyph.isValid())
                bounds |= glyph.translated(positions.at(i));
        }
    }
    return bounds;
}

bool sameLine(const QRectF &a, const QRectF &b)
{
    return a.top() < b.bottom() && b.top() < a.bottom();
}

// The scale, at most 1, that keeps bounds (relative to an anchor at x) left of edge.
double fitTo(const QRectF &box, double x, double edge)
{
    if (box.right() <= 0 || x + box.right() <= edge)
        return 1;
    return std::max(0.0, (edge - x) / box.right());
}

} // namespace

QRectF ReportPage::Item::bounds() const
{
    const QRectF scaled(box.left() * scale, box.top() * scale, box.width() * scale,
                        box.height() * scale);
    return scaled.translated(placed);
}

ReportPage::ReportPage(int height, const QString &name) : m_height(height), m_name(name) {}

QRectF ReportPage::extent() const
{
    QRectF all;
    for (const Item &item : m_items)
        all |= item.bounds();
    return all;
}

QFont ReportPage::arialFont(int pointSize, bool bold)
{
    QFont font(QStringLiteral("Arial"), pointSize, -1, false);
    if (bold)
        font.setWeight(QFont::Bold);
    // Outlines and advances that scale with the page: hinting would fit them to the pixels of
    // one size only.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// An item asked to stand at (x, y), and standing there until the spacing rules say otherwise.
ReportPage::Item ReportPage::anchored(Kind kind, const QString &text, const QFont &font, int x,
                                      int y)
{
    Item item;
    item.kind = kind;
    item.text = text;
    item.font = font;
    item.at = QPoint(x, y);
    item.placed = item.at;
    return item;
}

ReportPage::Item &ReportPage::append(Item item)
{
    m_items.append(std::move(item));
    return m_items.last();
}

ReportPage::Item &ReportPage::appendText(const QString &text, const QFont &font, int x, int y)
{
    Item item = anchored(Kind::Text, text, font, x, y);
    QTextLayout layout(text, font, const_cast<QPaintDevice *>(referenceDevice()));
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (line.isValid()) {
        const double ascent = line.ascent();
        item.box = QRectF(0, -ascent, line.naturalTextWidth(), ascent + line.descent());
        // Baseline at the anchor.
        for (QGlyphRun run : layout.glyphRuns()) {
            QVector<QPointF> positions = run.positions();
            for (QPointF &position : positions)
                position.ry() -= ascent;
            run.setPositions(positions);
            item.glyphs.append(run);
        }
        item.box |= outlineOf(item.glyphs);
    }
    Item &added = append(std::move(item));
    keepClear(added, -1);
    return added;
}

void ReportPage::addText(const QString &text, const QFont &font, int x, int y)
{
    reportOverfull(appendText(text, font, x, y));
}

void ReportPage::addTextLine(const QString &text, const QFont &font, int x, int y)
{
    Item &line = appendText(text, font, x, y);
    line.scale = fitTo(line.box, line.placed.x(), width - cellPadding);
    reportOverfull(line);
}

void ReportPage::addRichTextLine(const QString &markup, const QFont &font, int x, int y)
{
    Item item = anchored(Kind::RichText, markup, font, x, y);
    auto document = std::make_shared<QTextDocument>();
    document->setDocumentMargin(0);
    document->setDefaultFont(font);
    document->documentLayout()->setPaintDevice(const_cast<QPaintDevice *>(referenceDevice()));
    // The default text format of a static text: markup where the line looks like markup.
    if (Qt::mightBeRichText(markup))
        document->setHtml(markup);
    else
        document->setPlainText(markup);
    item.box = QRectF(QPointF(0, 0), QSizeF(document->idealWidth(), document->size().height()));
    item.document = std::move(document);
    Item &added = append(std::move(item));
    keepClear(added, -1);
    added.scale = fitTo(added.box, added.placed.x(), width - cellPadding);
    reportOverfull(added);
}

ReportPage::Item ReportPage::formulaItem(const QString &latex, int x, int y, bool upright)
{
    auto math = std::make_shared<MathText>();
    math->useFontSet(MathText::FontSet::Xits, true, true);
    math->setFontSize(11);
    if (upright)
        math->setUprightLetters(true);
    math->parse(latex);
    const MathText::Box box = math->box(dotsPerInch);

    QFont size;
    size.setPointSizeF(math->fontSize());
    Item item = anchored(Kind::Formula, latex, size, x, y);
    item.upright = upright;
    item.box = QRectF(0, -box.ascent, box.width, box.ascent + box.descent);
    if (box.outline.isValid())
        item.box |= box.outline;
    item.math = std::move(math);
    return item;
}

double ReportPage::addFormula(const QString &latex, int x, int y, bool upright, double shift,
                              int after)
{
    Item item = formulaItem(latex, x, y, upright);
    item.placed.rx() += shift;
    Item &added = append(std::move(item));
    keepClear(added, after);
    reportOverfull(added);
    return added.placed.x() - x;
}

void ReportPage::addCellFormula(const QString &latex, int x, int y, const QRectF &cell)
{
    Item item = formulaItem(latex, x, y, false);
    // A value too wide for its cell is set smaller as a whole, never across the rule, and so
    // is one too tall for its row.
    const QRectF inside = cell.adjusted(cellPadding, cellPadding, -cellPadding, -cellPadding);
    double scale = fitTo(item.box, x, inside.right());
    if (item.box.top() < 0 && y + item.box.top() < inside.top())
        scale = std::min(scale, (y - inside.top()) / -item.box.top());
    if (item.box.bottom() > 0 && y + item.box.bottom() > inside.bottom())
        scale = std::min(scale, (inside.bottom() - y) / item.box.bottom());
    item.scale = std::max(0.0, scale);
    reportOverfull(append(std::move(item)));
}

void ReportPage::addImage(const QPixmap &image, int x, int y)
{
    Item item = anchored(Kind::Image, QString(), QFont(), x, y);
    item.box = drawnPartOf(image);
    item.image = image;
    reportOverfull(append(std::move(item)));
}

void ReportPage::addRule(const QLineF &line)
{
    Item item;
    item.kind = Kind::Rule;
    item.line = line;
    // A rule is one page unit thick, centred on its line.
    item.box = QRectF(line.p1(), line.p2()).normalized().adjusted(-0.5, -0.5, 0.5, 0.5);
    append(std::move(item));
}

void ReportPage::keepClear(Item &item, int after)
{
    const int self = int(&item - m_items.constData());
    const double wordGap = wordSpace();
    bool moved = true;
    // Each pass moves the item past at least one other, so the passes end.
    for (int pass = 0; moved && pass <= self; ++pass) {
        moved = false;
        const QRectF mine = item.bounds();
        for (int i = 0; i < self; ++i) {
            const Item &other = m_items.at(i);
            if (other.kind == Kind::Rule)
                continue;
            const QRectF theirs = other.bounds();
            if (!sameLine(mine, theirs))
                continue;
            const double gap = i == after ? wordGap : em();
            if (mine.left() < theirs.right() + gap && mine.right() > theirs.left() - gap) {
                item.placed.rx() += theirs.right() + gap - mine.left();
                moved = true;
                break;
            }
        }
    }
}

void ReportPage::reportOverfull(const Item &item) const
{
    const QRectF bounds = item.bounds();
    const double wide = bounds.right() - width;
    const double tall = m_height > 0 ? bounds.bottom() - m_height : 0;
    if (wide <= 0 && tall <= 0)
        return;
    qCDebug(reportLayout).noquote()
        << QStringLiteral(
               "Overfull item (%1 units too wide, %2 too low) on page %3 at (%4, %5): %6")
               .arg(std::max(0.0, wide), 0, 'f', 1)
               .arg(std::max(0.0, tall), 0, 'f', 1)
               .arg(m_name.isEmpty() ? QStringLiteral("<section>") : m_name)
               .arg(bounds.left(), 0, 'f', 1)
               .arg(bounds.top(), 0, 'f', 1)
               .arg(item.text);
}

void ReportPage::paint(QPainter *painter) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setPen(QPen(Qt::black));
    for (int i = 0; i < m_items.size(); ++i)
        paintItem(painter, i);
    painter->restore();
}

void ReportPage::paintItem(QPainter *painter, int index) const
{
    if (index < 0 || index >= m_items.size())
        return;
    const Item &item = m_items.at(index);
    painter->save();
    if (item.kind == Kind::Rule) {
        // Edges on device pixels and never thinner than one, so a rule is as crisp as the
        // device allows and keeps its weight beside the type.
        const QTransform toDevice = painter->deviceTransform();
        QRectF rule = toDevice.mapRect(item.box);
        rule = QRectF(QPointF(std::round(rule.left()), std::round(rule.top())),
                      QPointF(std::max(std::round(rule.left()) + 1, std::round(rule.right())),
                              std::max(std::round(rule.top()) + 1, std::round(rule.bottom()))));
        painter->resetTransform();
        painter->fillRect(rule, Qt::black);
        painter->restore();
        return;
    }
    painter->translate(item.placed);
    if (item.scale != 1)
        painter->scale(item.scale, item.scale);
    switch (item.kind) {
    case Kind::Text:
        painter->setPen(QPen(Qt::black));
        for (const QGlyphRun &run : item.glyphs)
            painter->drawGlyphRun(QPointF(0, 0), run);
        break;
    case Kind::RichText: {
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette.setColor(QPalette::Text, Qt::black);
        item.document->documentLayout()->draw(painter, context);
        break;
    }
    case Kind::Formula:
        item.math->draw(painter, 0, 0, dotsPerInch);
        break;
    case Kind::Image:
        painter->drawPixmap(
            QRectF(QPointF(0, 0), item.image.size() / item.image.devicePixelRatio()), item.image,
            QRectF(item.image.rect()));
        break;
    case Kind::Rule:
        break;
    }
    painter->restore();
}

QPixmap ReportPage::toPixmap(double devicePixelRatio) const
{
    const double ratio = std::isfinite(devicePixelRatio) && devicePixelRatio > 0
                             ? std::min(devicePixelRatio, 8.0)
                             : 1.0;
    QImage image(int(std::ceil(width * ratio)), int(std::ceil(m_height * ratio)),
                 QImage::Format_RGB32);
    image.fill(QColor(QStringLiteral("white")));
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    paint(&painter);
    painter.end();
    return QPixmap::fromImage(std::move(image));
}
