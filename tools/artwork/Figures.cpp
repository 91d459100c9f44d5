// The two report figures: plain black line drawings on white, in the manner of a textbook sketch,
// so they sit quietly beside the formulas.
#include "Artwork.h"

#include <cmath>

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QtMath>

namespace {

const QColor ink(20, 20, 20);

QFont labelFont(int pixelSize, bool italic = false)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixelSize);
    font.setItalic(italic);
    return font;
}

// A filled arrow head with its tip at `tip`, pointing along `angleDegrees` (0 = right, 90 = up).
void drawArrowHead(QPainter *painter, QPointF tip, double angleDegrees, double length = 7.0,
                   double halfWidth = 3.2)
{
    const double a = qDegreesToRadians(angleDegrees);
    const QPointF direction(std::cos(a), -std::sin(a));
    const QPointF normal(-direction.y(), direction.x());
    const QPointF base = tip - direction * length;
    QPolygonF head;
    head << tip << base + normal * halfWidth << base - normal * halfWidth;
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(ink);
    painter->drawPolygon(head);
    painter->restore();
}

// A thin leader from a label to the feature it names, ending in a small dot on the feature.
void drawLeader(QPainter *painter, QPointF from, QPointF to)
{
    painter->save();
    painter->setPen(QPen(ink, 0.9));
    painter->drawLine(from, to);
    painter->setPen(Qt::NoPen);
    painter->setBrush(ink);
    painter->drawEllipse(to, 1.8, 1.8);
    painter->restore();
}

// The report shows each figure at its logical size but prints it and puts it on dense screens,
// where a one-to-one bitmap looks soft; storing four pixels per logical pixel keeps the lines
// sharp there, and the stamped density lets any reader work the logical size back out.
constexpr int figureScale = 4;
constexpr double figureDpi = 96.0 * figureScale;

QImage newFigureImage(int logicalWidth, int logicalHeight)
{
    QImage image =
        Artwork::newImage(logicalWidth * figureScale, logicalHeight * figureScale, false);
    const int dotsPerMeter = qRound(figureDpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
}

// Drawing in logical coordinates keeps every pen width, font size and position as it was
// designed, so the larger image is the same picture, only finer.
void beginFigure(QPainter *painter, QImage *image)
{
    Artwork::beginPainting(painter, image);
    painter->scale(figureScale, figureScale);
}

} // namespace

namespace Artwork {

QImage drawTunnelOval()
{
    QImage image = newFigureImage(226, 230);
    QPainter p;
    beginFigure(&p, &image);

    const QPointF centre(113.0, 92.0);
    const double radius = 52.0;

    // Lining before the wave passes: a solid circle with a faint centre cross.
    p.setPen(QPen(ink, 2.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, radius, radius);
    p.setPen(QPen(ink, 0.8, Qt::DashDotLine));
    p.drawLine(centre + QPointF(-radius - 10, 0), centre + QPointF(radius + 10, 0));
    p.drawLine(centre + QPointF(0, -radius - 10), centre + QPointF(0, radius + 10));

    // Deformed lining: the shear wave squeezes the ring along one diagonal and stretches it
    // along the other, so the oval is inclined at 45 degrees.
    p.save();
    p.translate(centre);
    p.rotate(-45.0);
    QPen dashed(ink, 1.6, Qt::CustomDashLine);
    dashed.setDashPattern({4.0, 2.5});
    p.setPen(dashed);
    p.drawEllipse(QPointF(0, 0), radius + 13.0, radius - 11.0);
    p.restore();

    // Labels with leaders to a point on each curve.
    p.setFont(labelFont(12));
    p.setPen(ink);
    const double t = qDegreesToRadians(135.0);
    const QPointF onCircle = centre + QPointF(radius * std::cos(t), -radius * std::sin(t));
    p.drawText(QRectF(4, 4, 80, 16), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Lining"));
    drawLeader(&p, QPointF(26, 20), onCircle);

    // A point on the rotated ellipse near its upper-right end.
    const double a = radius + 13.0, b = radius - 11.0, u = qDegreesToRadians(-12.0);
    const double r45 = qDegreesToRadians(45.0);
    const QPointF local(a * std::cos(u), b * std::sin(u));
    const QPointF onOval = centre + QPointF(local.x() * std::cos(r45) + local.y() * std::sin(r45),
                                            -local.x() * std::sin(r45) + local.y() * std::cos(r45));
    p.drawText(QRectF(142, 4, 80, 16), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Deformed"));
    drawLeader(&p, QPointF(196, 20), onOval);

    // The shear wave front: five upward arrows on a common base line.
    const double baseY = 200.0, tipY = 164.0;
    p.setPen(QPen(ink, 1.0));
    p.drawLine(QPointF(28, baseY), QPointF(198, baseY));
    for (int i = 0; i < 5; ++i) {
        const double x = 33.0 + i * 40.0;
        p.setPen(QPen(ink, 1.6));
        p.drawLine(QPointF(x, baseY), QPointF(x, tipY + 6));
        drawArrowHead(&p, QPointF(x, tipY), 90.0, 9.0, 3.8);
    }
    p.setPen(ink);
    p.setFont(labelFont(12, true));
    p.drawText(QRectF(0, 206, 226, 20), Qt::AlignHCenter | Qt::AlignVCenter,
               QStringLiteral("Shear wave front"));

    p.end();
    return image;
}

QImage drawTunnelLong()
{
    QImage image = newFigureImage(251, 143);
    QPainter p;
    beginFigure(&p, &image);

    // One full wave along the tunnel axis; the crest bends the tube one way, the trough the other.
    const double left = 14.0, right = 237.0, axisY = 76.0, amplitude = 22.0, halfThickness = 7.0;
    auto axisAt = [&](double x) {
        const double phase = (x - left) / (right - left) * 2.0 * M_PI;
        return axisY - amplitude * std::sin(phase);
    };
    auto wave = [&](double offset) {
        QPainterPath path;
        for (double x = left; x <= right + 0.01; x += 1.0) {
            const QPointF point(x, axisAt(x) + offset);
            if (x == left)
                path.moveTo(point);
            else
                path.lineTo(point);
        }
        return path;
    };

    // The straight, undisturbed axis for reference.
    p.setPen(QPen(ink, 0.8, Qt::DashDotLine));
    p.drawLine(QPointF(left - 6, axisY), QPointF(right + 6, axisY));

    p.setPen(QPen(ink, 1.8));
    p.setBrush(Qt::NoBrush);
    p.drawPath(wave(-halfThickness));
    p.drawPath(wave(halfThickness));
    p.drawLine(QPointF(left, axisAt(left) - halfThickness),
               QPointF(left, axisAt(left) + halfThickness));
    p.drawLine(QPointF(right, axisAt(right) - halfThickness),
               QPointF(right, axisAt(right) + halfThickness));

    const double crestX = left + (right - left) * 0.25;
    const double troughX = left + (right - left) * 0.75;
    const double crestY = axisAt(crestX), troughY = axisAt(troughX);

    // Curvature: the crest bends concave down (negative), the trough concave up (positive).
    // Each is marked by a bow with arrow heads following the bend, and named beside it.
    auto curvatureBow = [&](double x, double y, double rise) {
        const QPointF from(x - 24, y), control(x, y - 2 * rise), to(x + 24, y);
        QPainterPath bow;
        bow.moveTo(from);
        bow.quadTo(control, to);
        p.save();
        p.setPen(QPen(ink, 1.1));
        p.setBrush(Qt::NoBrush);
        p.drawPath(bow);
        auto angleOf = [](QPointF d) { return qRadiansToDegrees(std::atan2(-d.y(), d.x())); };
        drawArrowHead(&p, to, angleOf(to - control), 6.0, 2.6);
        drawArrowHead(&p, from, angleOf(from - control), 6.0, 2.6);
        p.restore();
    };
    curvatureBow(crestX, crestY - halfThickness - 8, 5);
    curvatureBow(troughX, troughY + halfThickness + 8, -5);

    p.setPen(ink);
    p.setFont(labelFont(11));
    p.drawText(QRectF(crestX - 60, 6, 120, 14), Qt::AlignCenter,
               QStringLiteral("Negative curvature"));
    p.drawText(QRectF(troughX - 60, 124, 120, 14), Qt::AlignCenter,
               QStringLiteral("Positive curvature"));

    // The two faces of the tube, each named where the other label leaves room.
    p.drawText(QRectF(crestX - 30, 92, 60, 14), Qt::AlignCenter, QStringLiteral("Bottom"));
    drawLeader(&p, QPointF(crestX, 92), QPointF(crestX, crestY + halfThickness));
    p.drawText(QRectF(troughX - 30, 46, 60, 14), Qt::AlignCenter, QStringLiteral("Top"));
    drawLeader(&p, QPointF(troughX, 60), QPointF(troughX, troughY - halfThickness));

    const double tunnelX = right - 12;
    p.drawText(QRectF(tunnelX - 40, 30, 60, 14), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Tunnel"));
    drawLeader(&p, QPointF(tunnelX, 44), QPointF(tunnelX, axisAt(tunnelX) - halfThickness));

    p.end();
    return image;
}

} // namespace Artwork
