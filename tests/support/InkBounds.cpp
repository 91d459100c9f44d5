/*
 * Tells ink from white paper pixel by pixel, and from that finds the rectangle around all the ink
 * in an image.
 */
#include "InkBounds.h"

#include <algorithm>

#include <QImage>

bool showsOnWhite(QRgb premultiplied)
{
    // Over white a channel becomes c + 255 - alpha, so it darkens only where c < alpha:
    // half-covered white (128, 128, 128, 128) leaves none, half-covered black (0, 0, 0, 128) does.
    return qAlpha(premultiplied) >
           std::min({qRed(premultiplied), qGreen(premultiplied), qBlue(premultiplied)});
}

QRect inkBounds(const QImage &image)
{
    Q_ASSERT(image.depth() == 32);
    int top = -1;
    int bottom = -1;
    // Starts past the last column so that the first inked row lowers it.
    int left = image.width();
    int right = -1;
    for (int row = 0; row < image.height(); ++row) {
        const auto *pixels = reinterpret_cast<const QRgb *>(image.constScanLine(row));
        int first = -1;
        int last = -1;
        for (int column = 0; column < image.width(); ++column) {
            if (showsOnWhite(pixels[column])) {
                if (first < 0)
                    first = column;
                last = column;
            }
        }
        if (first < 0)
            continue;
        if (top < 0)
            top = row;
        bottom = row;
        left = std::min(left, first);
        right = std::max(right, last);
    }
    return top < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}
