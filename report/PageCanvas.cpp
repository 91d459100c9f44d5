/*
 * Paints one report page into an off-screen image and hands it over as a pixmap. The constructor
 * registers the image's address against its page, which lets pageOf lead from a paint device to
 * that page; the destructor removes the entry. The page changes only when finish runs.
 */
#include "PageCanvas.h"

#include <QColor>
#include <QHash>

#include "InkLedger.h"

namespace {

QHash<const QPaintDevice *, const QPaintDevice *> &openCanvases()
{
    static QHash<const QPaintDevice *, const QPaintDevice *> canvases;
    return canvases;
}

} // namespace

PageCanvas::PageCanvas(QPixmap *page, int height)
    : m_page(page), m_image(width, height, QImage::Format_RGB32)
{
    openCanvases().insert(&m_image, page);
    // 96 / 0.0254 is 3779.5, rounded to 3780. It is set before the painter begins, because fonts
    // given in points are scaled by the device's resolution.
    const int dotsPerMetre = qRound(dotsPerInch / 0.0254);
    m_image.setDotsPerMeterX(dotsPerMetre);
    m_image.setDotsPerMeterY(dotsPerMetre);
    m_image.fill(QColor(QStringLiteral("white")));
    m_painter.begin(&m_image);
    m_ledger = std::make_unique<InkLedger>(&m_painter);
}

PageCanvas::~PageCanvas()
{
    openCanvases().remove(&m_image);
}

void PageCanvas::finish()
{
    // The ledger was given the painter, so it goes while painting is still active; the painter
    // must then end before its image is moved away.
    m_ledger.reset();
    m_painter.end();
    *m_page = QPixmap::fromImage(std::move(m_image));
    m_page->setDevicePixelRatio(1.0);
}

const QPaintDevice *PageCanvas::pageOf(const QPaintDevice *device)
{
    return openCanvases().value(device, device);
}
