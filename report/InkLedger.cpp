#include "InkLedger.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>

namespace {

QHash<const QPainter *, InkLedger *> &openLedgers()
{
    static QHash<const QPainter *, InkLedger *> ledgers;
    return ledgers;
}

std::function<void(const InkLedger &)> &observer()
{
    static std::function<void(const InkLedger &)> callback;
    return callback;
}

// The smallest rectangle holding every inked pixel of the image, or an empty one.
QRect inkBounds(const QImage &image)
{
    const int width = image.width();
    const int height = image.height();
    int left = width;
    int right = -1;
    int top = -1;
    int bottom = -1;
    const std::vector<quint32> zeros(size_t(width), 0u);
    for (int row = 0; row < height; ++row) {
        const auto *pixels = reinterpret_cast<const quint32 *>(image.constScanLine(row));
        // Most rows of a band are empty, and the library's compare tells so fastest.
        if (std::memcmp(pixels, zeros.data(), zeros.size() * sizeof(quint32)) == 0)
            continue;
        int first = 0;
        while (pixels[first] == 0)
            ++first;
        int last = width - 1;
        while (pixels[last] == 0)
            --last;
        left = std::min(left, first);
        right = std::max(right, last);
        if (top < 0)
            top = row;
        bottom = row;
    }
    if (top < 0)
        return QRect();
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// Only the ink of the last item needs clearing before a band is drawn on again.
void clear(QImage *band, const QRect &ink)
{
    for (int row = ink.top(); row <= ink.bottom(); ++row) {
        auto *pixels = reinterpret_cast<quint32 *>(band->scanLine(row));
        std::fill(pixels + ink.left(), pixels + ink.right() + 1, 0u);
    }
}

// A raster page with nothing transforming or blending the item can take the measured pixels as
// they are, which spares typesetting every formula a second time.
bool takesMeasuredPixels(const QPainter *painter)
{
    return painter->device()->devType() == QInternal::Image && painter->transform().isIdentity() &&
           !painter->hasClipping() && painter->opacity() == 1.0 &&
           painter->compositionMode() == QPainter::CompositionMode_SourceOver;
}

} // namespace

InkLedger::InkLedger(QPainter *painter) : m_painter(painter)
{
    if (!painter || !painter->device() || openLedgers().contains(painter))
        return;
    m_owner = true;
    openLedgers().insert(painter, this);
    m_pageSize = QSize(painter->device()->width(), painter->device()->height());
    m_dotsPerInch = painter->device()->logicalDpiY();
    const QFont base(QStringLiteral("Arial"), 11, -1, false);
    const double space = QFontMetricsF(base, painter->device()).horizontalAdvance(QLatin1Char(' '));
    m_wordSpace = std::max(1, int(std::ceil(space)));
}

InkLedger::~InkLedger()
{
    if (!m_owner)
        return;
    openLedgers().remove(m_painter);
    if (observer())
        observer()(*this);
}

InkLedger *InkLedger::of(const QPainter *painter)
{
    return openLedgers().value(painter, nullptr);
}

bool InkLedger::isScratch(const QPaintDevice *device)
{
    for (const InkLedger *ledger : qAsConst(openLedgers())) {
        for (const QImage &band : ledger->m_scratches) {
            if (&band == device)
                return true;
        }
    }
    return false;
}

void InkLedger::setObserver(std::function<void(const InkLedger &)> callback)
{
    observer() = std::move(callback);
}

QRect InkLedger::inkOf(const Drawing &drawing, int x, int y)
{
    const QPaintDevice *device = m_painter->device();
    const double scale = std::max(1, device->logicalDpiY()) / 96.0;
    // Most items are a value, a unit or a label; a band this size holds them, and one whose ink
    // reaches the band's border is drawn again on a larger one.
    int left = int(32 * scale);
    int above = int(48 * scale);
    int width = int(448 * scale);
    for (int attempt = 0;; ++attempt) {
        const QSize size(width, 2 * above);
        // Each band size keeps its image for the whole page, and with it the paint engine that
        // is costly to set up for every item anew.
        QImage &band = m_scratches[attempt];
        if (band.size() != size) {
            band = QImage(size, QImage::Format_ARGB32_Premultiplied);
            band.setDotsPerMeterX(qRound(device->logicalDpiX() / 0.0254));
            band.setDotsPerMeterY(qRound(device->logicalDpiY() / 0.0254));
            band.fill(Qt::transparent);
            m_inked[attempt] = QRect();
        }
        clear(&band, m_inked[attempt]);
        m_scratch = &band;
        QPainter scratch(m_scratch);
        scratch.setRenderHints(m_painter->renderHints());
        scratch.setPen(m_painter->pen());
        scratch.setFont(m_painter->font());
        drawing(&scratch, left, above);
        scratch.end();
        const QRect ink = inkBounds(*m_scratch);
        m_inked[attempt] = ink;
        if (ink.isNull())
            return QRect();
        // A word gap can fall on the right border, so ink near it counts as cut off too.
        const int guard = int(24 * scale);
        const QRect inside(QPoint(1, 1), QPoint(size.width() - guard, size.height() - 2));
        if (inside.contains(ink) || attempt == 2) {
            m_anchor = QPoint(left, above);
            return ink.translated(x - left, y - above);
        }
        left *= 2;
        above *= 2;
        width *= 2;
    }
}

int InkLedger::clearance(const QRect &ink) const
{
    QRect moved = ink;
    bool again = true;
    while (again) {
        again = false;
        for (const Item &item : m_items) {
            const QRect &other = item.ink;
            const bool sameBand = moved.top() <= other.bottom() && moved.bottom() >= other.top();
            const bool touches =
                moved.left() <= other.right() + 1 && moved.right() >= other.left() - 1;
            if (sameBand && touches) {
                moved.moveLeft(other.right() + 1 + m_wordSpace);
                again = true;
            }
        }
    }
    return moved.left() - ink.left();
}

double InkLedger::fitScale(const QRect &ink, int x) const
{
    const int edge = pageWidth() - 1;
    if (ink.isNull() || ink.right() <= edge || edge <= x + 1)
        return 1.0;
    // One pixel to spare for the antialiased edge of the last glyph.
    return double(edge - 1 - x) / double(ink.right() + 1 - x);
}

int InkLedger::draw(const Drawing &drawing, int x, int y, int shift, const QRect &knownInk)
{
    const bool known = knownInk.isValid();
    const QRect ink = known ? knownInk.translated(shift, 0) : inkOf(drawing, x + shift, y);
    return shift + lay(drawing, QPoint(x + shift, y), ink, !known);
}

int InkLedger::drawMeasured(const Drawing &drawing, int x, int y, const QRect &ink)
{
    return lay(drawing, QPoint(x, y), ink, true);
}

int InkLedger::lay(const Drawing &drawing, const QPoint &at, const QRect &ink, bool measured)
{
    int move = 0;
    if (!ink.isNull()) {
        move = clearance(ink);
        if (move > 0 && ink.right() + move >= pageWidth())
            move = 0;
    }
    if (!ink.isNull() && measured && takesMeasuredPixels(m_painter)) {
        const QRect source = ink.translated(m_anchor - at);
        m_painter->drawImage(ink.topLeft() + QPoint(move, 0), *m_scratch, source);
    } else {
        drawing(m_painter, at.x() + move, at.y());
    }
    if (!ink.isNull())
        m_items.append({drawing, at + QPoint(move, 0), ink.translated(move, 0)});
    return move;
}
