#pragma once

#include <QRect>
#include <QRgb>

class QImage;

// Whether a pixel would show on white paper. The pixel is premultiplied, as the pixels of an
// opaque image and of a scratch image that started transparent both are: the white ground of a
// figure covers paper but leaves no ink on it.
bool showsOnWhite(QRgb premultiplied);

// The smallest rectangle holding every pixel of a 32-bit image that shows on white, in the
// image's own pixels; a null rectangle where none does.
QRect inkBounds(const QImage &image);
