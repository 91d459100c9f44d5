// The two pictures of the donation dialog, both on a transparent background so they take the
// dialog's own colour.
#include "Artwork.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace {

const QColor handFill(184, 190, 194);
const QColor handLine(112, 120, 126);
const QColor cuffFill(128, 136, 142);
const QColor boxFill(47, 128, 237);
const QColor lidFill(37, 104, 196);
const QColor boxLine(24, 72, 148);
const QColor ribbonFill(242, 153, 74);
const QColor ribbonLine(200, 110, 40);

// Works from back to front: bow, body, lid, ribbon, and last the knot that hides where the loops
// meet. save() and restore() keep the pen and brush changes from reaching the caller.
void drawGiftBox(QPainter *painter)
{
    painter->save();
    painter->setPen(QPen(boxLine, 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));

    // Bow: two loops and two short tails meeting at the knot on the lid.
    const QPointF knot(150, 120);
    QPainterPath leftLoop;
    leftLoop.moveTo(knot);
    leftLoop.cubicTo(QPointF(132, 86), QPointF(100, 88), QPointF(108, 108));
    leftLoop.cubicTo(QPointF(112, 118), QPointF(132, 120), knot);
    QPainterPath rightLoop;
    rightLoop.moveTo(knot);
    // Mirror image of the left loop about x = 150: the control point at 132 becomes 168, the one
    // at 100 becomes 200. A change to one loop needs the mirrored change in the other.
    rightLoop.cubicTo(QPointF(168, 86), QPointF(200, 88), QPointF(192, 108));
    rightLoop.cubicTo(QPointF(188, 118), QPointF(168, 120), knot);
    painter->setPen(QPen(ribbonLine, 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->setBrush(ribbonFill);
    painter->drawPath(leftLoop);
    painter->drawPath(rightLoop);

    // Body, then the lid overhanging it.
    painter->setPen(QPen(boxLine, 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->setBrush(boxFill);
    // The body spans x 96 to 204 and the lid 86 to 214, so the lid sticks out by 10 on each side;
    // it also covers the top 2 units of the body.
    painter->drawRect(QRectF(96, 144, 108, 82));
    painter->setBrush(lidFill);
    painter->drawRoundedRect(QRectF(86, 120, 128, 26), 3, 3);

    // Ribbon down the middle of lid and body.
    painter->setPen(Qt::NoPen);
    painter->setBrush(ribbonFill);
    // Inset by half the 3-unit outline so the ribbon leaves the lid's edge visible: the lid runs
    // from 120 to 146, the ribbon from 121.5 to 144.5. On the body it ends at 224.5, again 1.5
    // short of the edge.
    painter->drawRect(QRectF(141, 121.5, 18, 23));
    painter->drawRect(QRectF(141, 146, 18, 78.5));
    painter->setPen(QPen(ribbonLine, 2.0));
    painter->drawLine(QPointF(141, 122), QPointF(141, 224));
    painter->drawLine(QPointF(159, 122), QPointF(159, 224));

    painter->setPen(QPen(ribbonLine, 3.0));
    painter->setBrush(ribbonFill);
    painter->drawRoundedRect(QRectF(140, 111, 20, 16), 5, 5);
    painter->restore();
}

void drawHand(QPainter *painter)
{
    painter->save();
    const QPen line(handLine, 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);

    // Cuff at the wrist.
    painter->setPen(line);
    painter->setBrush(cuffFill);
    painter->drawRoundedRect(QRectF(22, 212, 42, 70), 6, 6);

    // Palm and fingers as one mass, fingers curling up at the right end.
    QPainterPath palm;
    palm.moveTo(62, 226);
    // The top of the palm lies at y = 226, the lower edge of the box, so the box rests on it.
    palm.lineTo(222, 226);
    palm.cubicTo(QPointF(238, 226), QPointF(248, 214), QPointF(256, 200));
    palm.cubicTo(QPointF(262, 189), QPointF(280, 192), QPointF(277, 207));
    palm.cubicTo(QPointF(272, 238), QPointF(250, 264), QPointF(210, 270));
    palm.lineTo(62, 272);
    palm.closeSubpath();
    painter->setBrush(handFill);
    painter->drawPath(palm);

    // Finger creases.
    painter->setPen(QPen(handLine, 2.4, Qt::SolidLine, Qt::RoundCap));
    // Without this the open curves would be filled with the brush still set for the palm.
    painter->setBrush(Qt::NoBrush);
    QPainterPath creases;
    creases.moveTo(206, 240);
    creases.cubicTo(QPointF(230, 240), QPointF(250, 230), QPointF(266, 214));
    creases.moveTo(200, 254);
    creases.cubicTo(QPointF(226, 254), QPointF(248, 244), QPointF(264, 230));
    painter->drawPath(creases);

    // Thumb, in front of the box.
    QPainterPath thumb;
    // Left open at the base: filling closes the shape by itself, but no outline is drawn between
    // (124, 256) and (80, 254), so the thumb runs into the palm without a line.
    thumb.moveTo(80, 254);
    thumb.cubicTo(QPointF(90, 236), QPointF(102, 216), QPointF(114, 202));
    thumb.cubicTo(QPointF(124, 190), QPointF(146, 196), QPointF(140, 212));
    thumb.cubicTo(QPointF(134, 228), QPointF(128, 244), QPointF(124, 256));
    painter->setPen(line);
    painter->setBrush(handFill);
    painter->drawPath(thumb);
    painter->restore();
}

// Chip and dashes have fixed sizes and fixed distances from the edges of rect; just the shadow and
// the gradient follow its size, so a much smaller card would not hold them.
void drawCard(QPainter *painter, const QRectF &rect, const QColor &colour)
{
    painter->save();
    // A soft shadow lifts the card off the dialog.
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(0, 0, 0, 40));
    painter->drawRoundedRect(rect.translated(0, 3), 9, 9);

    QLinearGradient fill(rect.topLeft(), rect.bottomRight());
    fill.setColorAt(0.0, colour.lighter(118));
    fill.setColorAt(1.0, colour);
    painter->setBrush(fill);
    painter->drawRoundedRect(rect, 9, 9);

    // Chip.
    const QRectF chip(rect.left() + 12, rect.top() + 16, 20, 15);
    painter->setBrush(QColor(222, 190, 110));
    painter->drawRoundedRect(chip, 3, 3);
    painter->setPen(QPen(QColor(170, 138, 64), 1.0));
    painter->drawLine(QPointF(chip.left(), chip.center().y()),
                      QPointF(chip.right(), chip.center().y()));
    painter->drawLine(QPointF(chip.center().x(), chip.top()),
                      QPointF(chip.center().x(), chip.bottom()));

    // Number groups as light dashes.
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(255, 255, 255, 190));
    // Dashes start 12, 33, 54 and 75 from the left edge; the last ends at 91, inside the 104-wide
    // cards of drawDonateButton().
    for (int i = 0; i < 4; ++i)
        painter->drawRoundedRect(QRectF(rect.left() + 12 + i * 21, rect.bottom() - 20, 16, 4), 2,
                                 2);
    painter->setBrush(QColor(255, 255, 255, 110));
    painter->drawRoundedRect(QRectF(rect.left() + 12, rect.bottom() - 11, 34, 3), 1.5, 1.5);
    painter->restore();
}

} // namespace

namespace Artwork {

QImage drawDonation()
{
    QImage image = newImage(300, 300, true);
    QPainter p;
    beginPainting(&p, &image);
    // The drawing is laid out on its own grid; this centres it in the square.
    p.translate(-6, -36);
    // Set after the shift, the scale acts on points first: the knot at (150, 120) lands at (150 *
    // 1.04 - 6, 120 * 1.04 - 36) = (150, 88.8).
    p.scale(1.04, 1.04);
    // The box goes first because the thumb has to lie over it.
    drawGiftBox(&p);
    drawHand(&p);
    p.end();
    return image;
}

QImage drawDonateButton()
{
    QImage image = newImage(530, 298, true);
    QPainter p;
    beginPainting(&p, &image);

    const QRectF button(40, 34, 450, 116);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 45));
    // The radius is half the height of 116, which makes the ends full semicircles.
    p.drawRoundedRect(button.translated(0, 4), 58, 58);
    QLinearGradient fill(button.topLeft(), button.bottomLeft());
    fill.setColorAt(0.0, QColor(255, 214, 80));
    fill.setColorAt(1.0, QColor(255, 184, 28));
    p.setPen(QPen(QColor(222, 156, 0), 2.0));
    p.setBrush(fill);
    p.drawRoundedRect(button, 58, 58);
    // A gentle highlight along the top half.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 60));
    p.drawRoundedRect(button.adjusted(14, 6, -14, -button.height() / 2 - 4), 40, 40);

    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(50);
    font.setBold(true);
    font.setItalic(true);
    p.setFont(font);
    p.setPen(QColor(28, 44, 86));
    p.drawText(button.adjusted(0, 0, 0, -2), Qt::AlignCenter, QStringLiteral("Donate Now"));

    const QColor colours[] = {QColor(28, 78, 148), QColor(198, 60, 44), QColor(46, 50, 58),
                              QColor(28, 136, 110)};
    const double cardWidth = 104, cardHeight = 66, gap = 18;
    // Four cards and three gaps take 4 * 104 + 3 * 18 = 470 of 530 pixels, so 30 stay free on each
    // side and the cards start at 30, 152, 274 and 396.
    const double left = (530 - (4 * cardWidth + 3 * gap)) / 2.0;
    for (int i = 0; i < 4; ++i)
        drawCard(&p, QRectF(left + i * (cardWidth + gap), 190, cardWidth, cardHeight), colours[i]);
    p.end();
    return image;
}

} // namespace Artwork
