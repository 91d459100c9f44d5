#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <QVector>

// One text of the report's formula list, with the section it came from. Unit labels are
// drawn with upright letters, as the report draws them beside their values.
struct FixtureFormula
{
    QString section;
    QString text;
    bool upright = false;
};

QVector<FixtureFormula> loadReportFormulas();

// The text typeset at (x, y) in 11 points on a white image of the given size.
QImage renderFormula(const QString &latex, const QSize &size, const QPoint &at,
                     bool upright = false);
// The smallest rectangle holding every pixel that is not white, null for a blank image.
QRect inkBounds(const QImage &image);
// The number of pixels that are not white.
int inkCount(const QImage &image);
