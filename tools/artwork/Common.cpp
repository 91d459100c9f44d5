/*
 * Gives drawings a common start: newImage() fills the canvas, as a fresh QImage holds undefined
 * pixels, and beginPainting() opens the caller's painter with smoothing on.
 */
#include "Artwork.h"

#include <QPainter>

namespace Artwork {

QImage newImage(int width, int height, bool transparent)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(transparent ? Qt::transparent : Qt::white);
    return image;
}

void beginPainting(QPainter *painter, QImage *image)
{
    painter->begin(image);
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setRenderHint(QPainter::TextAntialiasing, true);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
}

} // namespace Artwork
