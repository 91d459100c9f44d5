// The splash screen. The program writes its loading message in white at the bottom left, so
// that corner stays dark whatever else is drawn.
#include "Artwork.h"

#include <cmath>

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRadialGradient>

namespace {

QFont splashFont(const QString &family, int pixelSize, int weight)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

// Ground, lining and the ovaled lining of a tunnel section, centred on `centre`.
void drawSectionMotif(QPainter *painter, QPointF centre, double radius)
{
    painter->save();

    // Soft glow of the ground around the opening.
    QRadialGradient glow(centre, radius * 2.2);
    glow.setColorAt(0.0, QColor(60, 110, 150, 90));
    glow.setColorAt(1.0, QColor(60, 110, 150, 0));
    painter->setPen(Qt::NoPen);
    painter->setBrush(glow);
    painter->drawEllipse(centre, radius * 2.2, radius * 2.2);

    // Rings of ground, fading outwards, read as stress contours.
    for (int i = 4; i >= 1; --i) {
        const double r = radius * (1.0 + 0.22 * i);
        painter->setPen(QPen(QColor(140, 180, 210, 70 - 12 * i), 1.0));
        painter->setBrush(Qt::NoBrush);
        painter->drawEllipse(centre, r, r);
    }

    // The lining: a thick ring.
    const double thickness = radius * 0.16;
    QPainterPath ring;
    ring.addEllipse(centre, radius, radius);
    ring.addEllipse(centre, radius - thickness, radius - thickness);
    ring.setFillRule(Qt::OddEvenFill);
    QLinearGradient liningFill(centre - QPointF(radius, radius), centre + QPointF(radius, radius));
    liningFill.setColorAt(0.0, QColor(215, 226, 235));
    liningFill.setColorAt(1.0, QColor(150, 170, 188));
    painter->setPen(QPen(QColor(235, 242, 248), 1.2));
    painter->setBrush(liningFill);
    painter->drawPath(ring);

    // The dark opening.
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(12, 22, 34));
    painter->drawEllipse(centre, radius - thickness, radius - thickness);

    // The ovaled lining, inclined by the shear wave.
    painter->translate(centre);
    painter->rotate(-45.0);
    QPen dashed(QColor(242, 170, 60), 2.0, Qt::CustomDashLine);
    dashed.setDashPattern({5.0, 3.0});
    painter->setPen(dashed);
    painter->setBrush(Qt::NoBrush);
    painter->drawEllipse(QPointF(0, 0), radius * 1.22, radius * 0.80);
    painter->restore();
}

// A seismogram trace: a burst that grows and decays, drawn across the given span.
QPainterPath seismicTrace(double left, double right, double baseY, double height)
{
    QPainterPath path;
    const int steps = 360;
    for (int i = 0; i <= steps; ++i) {
        const double t = double(i) / steps;
        const double envelope = std::exp(-std::pow((t - 0.45) / 0.16, 2.0));
        const double y =
            baseY - height * envelope * std::sin(t * 90.0) * (0.7 + 0.3 * std::sin(t * 23.0));
        const QPointF point(left + t * (right - left), y);
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    return path;
}

} // namespace

namespace Artwork {

QImage drawSplash()
{
    const int width = 600, height = 360;
    QImage image = newImage(width, height, false);
    QPainter p;
    beginPainting(&p, &image);

    QLinearGradient background(0, 0, width, height);
    background.setColorAt(0.0, QColor(22, 44, 66));
    background.setColorAt(1.0, QColor(8, 16, 26));
    p.fillRect(image.rect(), background);

    drawSectionMotif(&p, QPointF(450, 150), 82);

    // A faint trace running under the title, ending before the message corner.
    p.setPen(QPen(QColor(120, 190, 230, 110), 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawPath(seismicTrace(40, 560, 268, 20));

    p.setPen(QColor(255, 255, 255));
    p.setFont(splashFont(QStringLiteral("Liberation Sans"), 58, QFont::Bold));
    p.drawText(QPointF(40, 128), QStringLiteral("Quarnel"));

    p.fillRect(QRectF(42, 146, 64, 3), QColor(242, 170, 60));

    p.setPen(QColor(214, 228, 240));
    p.setFont(splashFont(QStringLiteral("Liberation Sans"), 19, QFont::Normal));
    p.drawText(QRectF(40, 160, 300, 60), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               QStringLiteral("Simplified Tunnel Seismic Analysis"));

    p.setPen(QColor(150, 172, 192));
    p.setFont(splashFont(QStringLiteral("Liberation Sans"), 14, QFont::Normal));
    p.drawText(QPointF(40, 232), QStringLiteral("Version 1.0.0"));

    // The message band: a darker strip so the white loading text always reads.
    QLinearGradient band(0, height - 44, 0, height);
    band.setColorAt(0.0, QColor(6, 12, 20, 0));
    band.setColorAt(0.4, QColor(6, 12, 20, 200));
    band.setColorAt(1.0, QColor(6, 12, 20, 235));
    p.fillRect(QRectF(0, height - 44, width, 44), band);

    p.end();
    return image;
}

} // namespace Artwork
