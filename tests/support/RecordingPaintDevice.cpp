/*
 * Stands in for a real paint device: QPainter asks the device for its engine, and the engine turns
 * each primitive it receives into items appended to the device's list, in drawing order.
 * Coordinates are mapped through the painter's transform on the way, while colour and font are
 * taken from its state at that moment. The finders then search that list, or one built elsewhere,
 * by kind or by exact text.
 */
#include "RecordingPaintDevice.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <QTextItem>

namespace {

// Claims every feature so QPainter hands over the logical coordinates and the state instead
// of emulating transforms, brushes or clipping with rasterised stand-ins.
class RecordingPaintEngine : public QPaintEngine
{
public:
    explicit RecordingPaintEngine(RecordingPaintDevice *device)
        : QPaintEngine(QPaintEngine::AllFeatures), m_device(device)
    {
    }

    // QPainter refuses to start on a device whose engine returns false here.
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    Type type() const override { return QPaintEngine::User; }

    void drawTextItem(const QPointF &p, const QTextItem &textItem) override
    {
        RecordedItem item = makeItem(RecordedItem::Text);
        item.text = textItem.text();
        // Only the baseline start is mapped; the font below keeps its own size even when the
        // painter is scaled.
        item.pos = transform().map(p);
        item.font = textItem.font();
        m_device->items.append(item);
    }

    void drawLines(const QLineF *lines, int lineCount) override
    {
        for (int i = 0; i < lineCount; ++i) {
            RecordedItem item = makeItem(RecordedItem::Line);
            item.line = transform().map(lines[i]);
            // A line drawn right to left or upwards would otherwise give a rectangle of negative
            // width or height.
            item.rect = QRectF(item.line.p1(), item.line.p2()).normalized();
            m_device->items.append(item);
        }
    }
    void drawLines(const QLine *lines, int lineCount) override
    {
        for (int i = 0; i < lineCount; ++i) {
            const QLineF line(lines[i]);
            // Passing lines on one by one to the floating-point overload keeps a single place
            // where line items are made.
            drawLines(&line, 1);
        }
    }

    void drawRects(const QRectF *rects, int rectCount) override
    {
        for (int i = 0; i < rectCount; ++i) {
            RecordedItem item = makeItem(RecordedItem::Rect);
            // Under a rotation this is the upright box around the turned rectangle, not the
            // rectangle itself.
            item.rect = transform().mapRect(rects[i]);
            m_device->items.append(item);
        }
    }
    void drawRects(const QRect *rects, int rectCount) override
    {
        for (int i = 0; i < rectCount; ++i) {
            const QRectF rect(rects[i]);
            drawRects(&rect, 1);
        }
    }

    void drawPixmap(const QRectF &r, const QPixmap &, const QRectF &) override { appendImage(r); }
    void drawImage(const QRectF &r, const QImage &, const QRectF &,
                   Qt::ImageConversionFlags) override
    {
        appendImage(r);
    }
    void drawTiledPixmap(const QRectF &r, const QPixmap &, const QPointF &) override
    {
        // The whole tiled area counts as one image, however often the pixmap repeats in it.
        appendImage(r);
    }

    void drawPath(const QPainterPath &path) override
    {
        // Mapping before taking the bounds keeps the box tight under rotation. The pen's width is
        // not included.
        appendPath(transform().map(path).boundingRect());
    }
    void drawPolygon(const QPointF *points, int pointCount, PolygonDrawMode) override
    {
        appendPath(transform()
                       .map(QPolygonF(QVector<QPointF>(points, points + pointCount)))
                       .boundingRect());
    }
    void drawPolygon(const QPoint *points, int pointCount, PolygonDrawMode mode) override
    {
        QVector<QPointF> pointsF;
        for (int i = 0; i < pointCount; ++i)
            pointsF.append(points[i]);
        drawPolygon(pointsF.constData(), pointCount, mode);
    }
    // Maps the enclosing rectangle, not the curve: a circle of radius 10 turned by 45 degrees is
    // recorded about 28.3 wide instead of 20.
    void drawEllipse(const QRectF &r) override { appendPath(transform().mapRect(r)); }
    void drawEllipse(const QRect &r) override { drawEllipse(QRectF(r)); }
    void drawPoints(const QPointF *points, int pointCount) override
    {
        for (int i = 0; i < pointCount; ++i)
            appendPath(QRectF(transform().map(points[i]), QSizeF(0, 0)));
    }
    void drawPoints(const QPoint *points, int pointCount) override
    {
        for (int i = 0; i < pointCount; ++i) {
            const QPointF point(points[i]);
            drawPoints(&point, 1);
        }
    }

private:
    // The painter's current state, read at the moment of each call, is what the item was
    // drawn with; updateState() notices come in batches and need not be tracked.
    QTransform transform() const { return painter()->combinedTransform(); }

    // Fills in what the kinds share. The colour is the pen's even for filled shapes; the brush is
    // not recorded.
    RecordedItem makeItem(RecordedItem::Kind kind) const
    {
        RecordedItem item;
        item.kind = kind;
        item.color = painter()->pen().color();
        item.font = painter()->font();
        return item;
    }

    void appendImage(const QRectF &r)
    {
        RecordedItem item = makeItem(RecordedItem::Image);
        item.rect = transform().mapRect(r);
        m_device->items.append(item);
    }

    void appendPath(const QRectF &bounds)
    {
        RecordedItem item = makeItem(RecordedItem::Path);
        item.rect = bounds;
        m_device->items.append(item);
    }

    // Not owned: the device owns this engine and so outlives it.
    RecordingPaintDevice *m_device;
};

} // namespace

QVector<RecordedItem> ofKind(const QVector<RecordedItem> &items, RecordedItem::Kind kind)
{
    QVector<RecordedItem> result;
    for (const RecordedItem &item : items) {
        if (item.kind == kind)
            result.append(item);
    }
    return result;
}

// The result points into the given list, so it must not be used after that list is changed or
// destroyed; do not pass a temporary and keep the pointer.
const RecordedItem *findText(const QVector<RecordedItem> &items, const QString &text)
{
    for (const RecordedItem &item : items) {
        if (item.kind == RecordedItem::Text && item.text == text)
            return &item;
    }
    return nullptr;
}

const RecordedItem *findFormula(const QVector<RecordedItem> &items, const QString &latex)
{
    for (const RecordedItem &item : items) {
        if (item.kind == RecordedItem::Formula && item.text == latex)
            return &item;
    }
    return nullptr;
}

// The engine only stores the pointer here, so handing it a device still under construction does no
// harm.
RecordingPaintDevice::RecordingPaintDevice(int width, int height)
    : m_width(width), m_height(height), m_engine(new RecordingPaintEngine(this))
{
}

// Defined here because deleting the engine through the unique_ptr needs the full QPaintEngine
// type, which the header only declares.
RecordingPaintDevice::~RecordingPaintDevice() = default;

QPaintEngine *RecordingPaintDevice::paintEngine() const
{
    return m_engine.get();
}

// The answers must agree with each other: at 96 dots per inch the default width of 850 pixels is
// 225 mm, and a 12-point font comes out 16 pixels high whatever screen the tests run on.
int RecordingPaintDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return m_width;
    case PdmHeight:
        return m_height;
    case PdmWidthMM:
        return qRound(m_width * 25.4 / 96.0);
    case PdmHeightMM:
        return qRound(m_height * 25.4 / 96.0);
    case PdmNumColors:
        return INT_MAX;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return 96;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        // Qt divides this by the same factor to get the fractional ratio, so the result is again
        // 1.
        return int(devicePixelRatioFScale());
    }
    return 0;
}

QVector<RecordedItem> RecordingPaintDevice::ofKind(RecordedItem::Kind kind) const
{
    // Without the leading colons the name would resolve to this member, which hides the free
    // function.
    return ::ofKind(items, kind);
}

const RecordedItem *RecordingPaintDevice::findText(const QString &text) const
{
    return ::findText(items, text);
}

const RecordedItem *RecordingPaintDevice::findFormula(const QString &latex) const
{
    return ::findFormula(items, latex);
}

void RecordingPaintDevice::clear()
{
    // Pointers returned by the finders become invalid here; the size and the engine stay, so the
    // device can be painted on again.
    items.clear();
}
