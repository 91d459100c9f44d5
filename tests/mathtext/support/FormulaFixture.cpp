/*
 * Supplies the formula tests with their list of texts and with ways to render and measure one. The
 * list is read from a data file under the source directory, and a rendered formula is an image
 * whose ink is whatever is not pure white.
 */
#include "FormulaFixture.h"

#include <QFile>
#include <QPainter>
#include <QTextStream>

#include "MathText.h"

// Returns an empty list when the file cannot be opened, so a caller should check that it got any
// formulas.
QVector<FixtureFormula> loadReportFormulas()
{
    QVector<FixtureFormula> formulas;
    QFile file(QStringLiteral(SRCDIR "data/report_formulas.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return formulas;
    QTextStream in(&file);
    in.setCodec("UTF-8");
    QString section;
    const QString marker = QStringLiteral("# section: ");
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith(marker)) {
            // A section holds for the lines after it until the next marker; other lines starting
            // with a hash are dropped as comments.
            section = line.mid(marker.size()).trimmed();
            continue;
        }
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        formulas.append({section, line, section == QLatin1String("units")});
    }
    return formulas;
}

QImage renderFormula(const QString &latex, const QSize &size, const QPoint &at, bool upright)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    MathText text;
    text.useFontSet(MathText::FontSet::Xits, true, true);
    text.setFontSize(11);
    text.setUprightLetters(upright);
    text.parse(latex);
    text.draw(&painter, at.x(), at.y());
    painter.end();
    return image;
}

QRect inkBounds(const QImage &image)
{
    // The bounds start reversed, so the first ink pixel sets all four and right stays -1 on a
    // blank image.
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // The mask drops the unused alpha byte.
            if ((line[x] & 0xFFFFFF) != 0xFFFFFF) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0)
        return QRect();
    // Both corners are inclusive, so a single ink pixel gives a 1 by 1 rectangle.
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

int inkCount(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            count += (line[x] & 0xFFFFFF) != 0xFFFFFF;
    }
    return count;
}
