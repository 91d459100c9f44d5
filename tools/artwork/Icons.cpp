// Toolbar icons, the update button's icon and the program icon. The toolbar set is drawn on a
// 64-pixel canvas with 4-pixel strokes whose edges fall on multiples of 4, so the straight
// edges stay sharp when Qt halves or quarters them for the toolbar.
#include "Artwork.h"

#include <cmath>

#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QtEndian>

namespace {

const QColor outline(46, 58, 72);
const QColor paper(255, 255, 255);
const QColor paperShade(214, 222, 228);
const QColor textLine(144, 164, 174);
const QColor blue(63, 124, 192);
const QColor amber(245, 194, 66);
const QColor amberDark(224, 160, 38);
const QColor steel(120, 144, 156);

QPen outlinePen()
{
    return QPen(outline, 4.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
}

QImage iconCanvas(QPainter *painter)
{
    QImage image = Artwork::newImage(64, 64, true);
    Artwork::beginPainting(painter, &image);
    return image;
}

// Text rows as filled bars: fills need no pen and land exactly on the grid.
void drawTextRows(QPainter *painter, int left, int right, int firstTop, int rows)
{
    for (int i = 0; i < rows; ++i)
        painter->fillRect(QRect(left, firstTop + 8 * i, right - left, 4), textLine);
}

void appendLittleEndian16(QByteArray *bytes, quint16 value)
{
    char buffer[2];
    qToLittleEndian(value, buffer);
    bytes->append(buffer, 2);
}

void appendLittleEndian32(QByteArray *bytes, quint32 value)
{
    char buffer[4];
    qToLittleEndian(value, buffer);
    bytes->append(buffer, 4);
}

} // namespace

namespace Artwork {

QImage drawNewIcon()
{
    QPainter p;
    QImage image = iconCanvas(&p);
    QPolygonF sheet;
    sheet << QPointF(14, 6) << QPointF(38, 6) << QPointF(50, 18) << QPointF(50, 58)
          << QPointF(14, 58);
    p.setPen(outlinePen());
    p.setBrush(paper);
    p.drawPolygon(sheet);
    QPolygonF fold;
    fold << QPointF(38, 6) << QPointF(38, 18) << QPointF(50, 18);
    // The fold's corners are sharp; a mitre there would poke out past the sheet.
    QPen foldPen = outlinePen();
    foldPen.setJoinStyle(Qt::BevelJoin);
    p.setPen(foldPen);
    p.setBrush(paperShade);
    p.drawPolygon(fold);
    drawTextRows(&p, 20, 44, 28, 3);
    p.end();
    return image;
}

QImage drawOpenIcon()
{
    QPainter p;
    QImage image = iconCanvas(&p);
    QPolygonF back;
    back << QPointF(6, 10) << QPointF(22, 10) << QPointF(28, 16) << QPointF(54, 16)
         << QPointF(54, 54) << QPointF(6, 54);
    p.setPen(outlinePen());
    p.setBrush(amberDark);
    p.drawPolygon(back);
    // A sheet peeking out of the folder.
    p.setBrush(paper);
    p.drawRect(QRectF(14, 22, 32, 20));
    QPolygonF front;
    front << QPointF(14, 30) << QPointF(62, 30) << QPointF(54, 54) << QPointF(6, 54);
    p.setBrush(amber);
    p.drawPolygon(front);
    p.end();
    return image;
}

QImage drawSaveIcon()
{
    QPainter p;
    QImage image = iconCanvas(&p);
    QPolygonF body;
    body << QPointF(6, 6) << QPointF(50, 6) << QPointF(58, 14) << QPointF(58, 58) << QPointF(6, 58);
    p.setPen(outlinePen());
    p.setBrush(blue);
    p.drawPolygon(body);
    // Metal shutter with its window.
    p.setBrush(paperShade);
    p.drawRect(QRectF(18, 6, 28, 18));
    p.fillRect(QRect(36, 12, 4, 8), outline);
    // Label.
    p.setBrush(paper);
    p.drawRect(QRectF(14, 34, 36, 24));
    drawTextRows(&p, 20, 44, 40, 2);
    p.end();
    return image;
}

QImage drawSettingsIcon()
{
    QPainter p;
    QImage image = iconCanvas(&p);
    const QPointF centre(32, 32);
    const int teeth = 8;
    const double outer = 28.0, inner = 20.5, toothHalf = 0.22; // toothHalf in radians at rim
    QPainterPath gear;
    for (int i = 0; i < teeth; ++i) {
        const double a = 2.0 * M_PI * i / teeth;
        const double step = M_PI / teeth;
        auto at = [&](double angle, double r) {
            return centre + QPointF(r * std::cos(angle), r * std::sin(angle));
        };
        const QPointF p1 = at(a - step + toothHalf * 0.9, inner);
        const QPointF p2 = at(a - toothHalf, outer);
        const QPointF p3 = at(a + toothHalf, outer);
        const QPointF p4 = at(a + step - toothHalf * 0.9, inner);
        if (i == 0)
            gear.moveTo(p1);
        else
            gear.lineTo(p1);
        gear.lineTo(p2);
        gear.lineTo(p3);
        gear.lineTo(p4);
    }
    gear.closeSubpath();
    gear.addEllipse(centre, 9.0, 9.0);
    gear.setFillRule(Qt::OddEvenFill);
    QPen pen = outlinePen();
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(steel);
    p.drawPath(gear);
    p.end();
    return image;
}

QImage drawPrinterIcon()
{
    QPainter p;
    QImage image = iconCanvas(&p);
    p.setPen(outlinePen());
    // Paper waiting at the back.
    p.setBrush(paper);
    p.drawRect(QRectF(18, 6, 28, 20));
    // Body.
    p.setBrush(steel);
    p.drawRect(QRectF(6, 22, 52, 26));
    // Printed sheet coming out.
    p.setBrush(paper);
    p.drawRect(QRectF(18, 38, 28, 20));
    drawTextRows(&p, 24, 40, 44, 2);
    // Power light.
    p.fillRect(QRect(48, 28, 4, 4), QColor(118, 214, 120));
    p.end();
    return image;
}

QImage drawUpdateAvailableIcon()
{
    QPainter p;
    QImage image = iconCanvas(&p);
    QLinearGradient fill(0, 2, 0, 62);
    fill.setColorAt(0.0, QColor(76, 196, 110));
    fill.setColorAt(1.0, QColor(34, 150, 74));
    p.setPen(QPen(QColor(24, 112, 54), 2.0));
    p.setBrush(fill);
    p.drawEllipse(QPointF(32, 32), 29, 29);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    QPolygonF arrow;
    arrow << QPointF(27, 13) << QPointF(37, 13) << QPointF(37, 30) << QPointF(47, 30)
          << QPointF(32, 46) << QPointF(17, 30) << QPointF(27, 30);
    p.drawPolygon(arrow);
    p.fillRect(QRectF(18, 49, 28, 4), Qt::white);
    p.end();
    return image;
}

QImage drawProgramIcon()
{
    QImage image = newImage(128, 128, true);
    QPainter p;
    beginPainting(&p, &image);
    const QPointF centre(64, 54);

    // The ovaled section first, so the lining's outline sits on top of it.
    p.save();
    p.translate(centre);
    p.rotate(-45.0);
    QPen dashed(QColor(31, 95, 168), 4.0, Qt::CustomDashLine, Qt::FlatCap);
    dashed.setDashPattern({2.2, 1.3});
    p.setPen(dashed);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(0, 0), 50.0, 34.0);
    p.restore();

    QRadialGradient fill(centre - QPointF(10, 10), 44);
    fill.setColorAt(0.0, QColor(250, 252, 255));
    fill.setColorAt(1.0, QColor(214, 226, 238));
    p.setPen(QPen(Qt::black, 8.0));
    p.setBrush(fill);
    p.drawEllipse(centre, 30.0, 30.0);

    // A short seismogram below: quiet, a burst, quiet.
    QPainterPath trace;
    const double left = 12.0, right = 116.0, baseY = 114.0;
    for (int i = 0; i <= 200; ++i) {
        const double t = i / 200.0;
        const double envelope = std::exp(-std::pow((t - 0.5) / 0.18, 2.0));
        const QPointF point(left + t * (right - left),
                            baseY - 11.0 * envelope * std::sin(t * 52.0));
        if (i == 0)
            trace.moveTo(point);
        else
            trace.lineTo(point);
    }
    p.setPen(QPen(QColor(192, 44, 36), 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(trace);
    p.end();
    return image;
}

// One 32-bit BMP entry with its alpha channel and an AND mask: the form every Windows version
// and Qt's own ico reader accept.
bool writeIco(const QImage &source, const QString &fileName)
{
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width(), h = image.height();
    if (w <= 0 || h <= 0 || w > 256 || h > 256)
        return false;

    const int maskStride = ((w + 31) / 32) * 4;
    const quint32 pixelBytes = quint32(w) * quint32(h) * 4;
    const quint32 maskBytes = quint32(maskStride) * quint32(h);
    const quint32 headerBytes = 40;

    QByteArray bytes;
    // Directory header: reserved, type 1 (icon), one entry.
    appendLittleEndian16(&bytes, 0);
    appendLittleEndian16(&bytes, 1);
    appendLittleEndian16(&bytes, 1);
    // Directory entry; a size of 256 is written as 0.
    bytes.append(char(w == 256 ? 0 : w));
    bytes.append(char(h == 256 ? 0 : h));
    bytes.append(char(0)); // no palette
    bytes.append(char(0));
    appendLittleEndian16(&bytes, 1);  // planes
    appendLittleEndian16(&bytes, 32); // bits per pixel
    appendLittleEndian32(&bytes, headerBytes + pixelBytes + maskBytes);
    appendLittleEndian32(&bytes, 6 + 16);

    // Bitmap header; the height counts the colour rows and the mask rows together.
    appendLittleEndian32(&bytes, headerBytes);
    appendLittleEndian32(&bytes, quint32(w));
    appendLittleEndian32(&bytes, quint32(2 * h));
    appendLittleEndian16(&bytes, 1);
    appendLittleEndian16(&bytes, 32);
    appendLittleEndian32(&bytes, 0); // uncompressed
    appendLittleEndian32(&bytes, pixelBytes + maskBytes);
    appendLittleEndian32(&bytes, 0);
    appendLittleEndian32(&bytes, 0);
    appendLittleEndian32(&bytes, 0);
    appendLittleEndian32(&bytes, 0);

    // Rows bottom-up, each pixel as blue, green, red, alpha.
    for (int y = h - 1; y >= 0; --y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            bytes.append(char(qBlue(row[x])));
            bytes.append(char(qGreen(row[x])));
            bytes.append(char(qRed(row[x])));
            bytes.append(char(qAlpha(row[x])));
        }
    }
    // AND mask: a set bit marks a fully transparent pixel.
    for (int y = h - 1; y >= 0; --y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        QByteArray maskRow(maskStride, '\0');
        for (int x = 0; x < w; ++x) {
            if (qAlpha(row[x]) == 0)
                maskRow[x / 8] = char(uchar(maskRow[x / 8]) | (0x80 >> (x % 8)));
        }
        bytes.append(maskRow);
    }

    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(bytes) == bytes.size() && file.flush();
}

} // namespace Artwork
