#include "ReportDocument.h"

#include <cmath>

#include <QHash>
#include <QImage>

#include "ReportPage.h"

void ReportDocument::drawText(ReportPage *page, const QString &text, int x, int y, bool bold)
{
    page->addText(text, ReportPage::arialFont(11, bold), x, y);
}

void ReportDocument::drawHeading(ReportPage *page, const QString &text, int x, int y, int pointSize)
{
    page->addText(text, ReportPage::arialFont(pointSize > 0 ? pointSize : 13, true), x, y);
}

void ReportDocument::drawTextLines(ReportPage *page, const QStringList &lines, int x, int *y,
                                   int step)
{
    const QFont font = ReportPage::arialFont(11);
    for (const QString &line : lines) {
        page->addTextLine(line, font, x, *y);
        *y += step;
    }
}

void ReportDocument::drawRichTextLines(ReportPage *page, const QStringList &lines, int x, int *y,
                                       int step)
{
    const QFont font = ReportPage::arialFont(11);
    for (const QString &line : lines) {
        page->addRichTextLine(line, font, x, *y);
        *y += step;
    }
}

void ReportDocument::drawImage(ReportPage *page, const QPixmap &image, int x, int *y)
{
    if (image.isNull())
        return;
    page->addImage(image, x, *y);
    *y += qRound(image.height() / image.devicePixelRatio());
}

void ReportDocument::drawFormula(ReportPage *page, const QString &latex, int x, int y)
{
    page->addFormula(latex, x, y);
}

void ReportDocument::drawFormulaPair(ReportPage *page, const QString &latex1, const QString &latex2,
                                     int x, int y)
{
    // A unit belongs to its value: whatever moves the value moves the unit as well.
    const double shift = page->addFormula(latex1, x, y);
    const int value = page->items().size() - 1;
    // Unit labels are names, not variables, so they are set upright as a whole.
    page->addFormula(latex2, x + 130, y, true, shift, value);
}

QPixmap ReportDocument::loadFigure(const QString &path)
{
    // Decoding a dense figure costs more than laying out its page, and the resources never
    // change while the program runs.
    static QHash<QString, QPixmap> loaded;
    const auto found = loaded.constFind(path);
    if (found != loaded.constEnd())
        return *found;
    QImage image(path);
    // A figure is stored denser than the page so that it stays sharp on paper and on dense
    // screens; its density says how many of its pixels make one page unit.
    const double ratio = image.dotsPerMeterX() * 0.0254 / ReportPage::dotsPerInch;
    QPixmap figure = QPixmap::fromImage(image);
    figure.setDevicePixelRatio(ratio >= 1 ? std::round(ratio) : 1.0);
    loaded.insert(path, figure);
    return figure;
}
