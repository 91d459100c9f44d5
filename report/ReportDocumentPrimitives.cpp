#include "ReportDocument.h"

#include <QFont>
#include <QPainter>
#include <QPointF>
#include <QStaticText>

#include "InkLedger.h"
#include "MathText.h"

namespace {

QFont arialFont(int pointSize)
{
    return QFont(QStringLiteral("Arial"), pointSize, -1, false);
}

// One renderer per text, gone before the call returns, so nothing typeset outlives the page
// that shows it.
void typeset(QPainter *painter, const QString &latex, int x, int y, bool uprightLetters)
{
    MathText mathText;
    mathText.useFontSet(MathText::FontSet::Xits, true, true);
    mathText.setFontSize(11);
    if (uprightLetters)
        mathText.setUprightLetters(true);
    mathText.parse(latex);
    mathText.draw(painter, x, y);
}

// While the page has a ledger open, every item goes through it, so an item is kept off the ink
// before it and a line off the page edge; without one, it stands where it is put.
int place(QPainter *painter, const InkLedger::Drawing &drawing, int x, int y, int shift = 0,
          const QRect &knownInk = QRect())
{
    if (InkLedger *ledger = InkLedger::of(painter))
        return ledger->draw(drawing, x, y, shift, knownInk);
    drawing(painter, x + shift, y);
    return shift;
}

InkLedger::Drawing textDrawing(const QFont &font, const QString &text)
{
    return [font, text](QPainter *painter, int x, int y) {
        painter->setFont(font);
        painter->drawText(QPointF(x, y), text);
    };
}

InkLedger::Drawing formulaDrawing(const QString &latex, bool uprightLetters)
{
    return [latex, uprightLetters](QPainter *painter, int x, int y) {
        typeset(painter, latex, x, y, uprightLetters);
    };
}

// A figure's white ground is paper, not ink.
QRect figureInk(const QPixmap &pixmap)
{
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    QRect ink;
    for (int row = 0; row < image.height(); ++row) {
        const auto *pixels = reinterpret_cast<const QRgb *>(image.constScanLine(row));
        int first = -1;
        int last = -1;
        for (int column = 0; column < image.width(); ++column) {
            const QRgb pixel = pixels[column];
            if (qAlpha(pixel) != 0 && (pixel | 0xff000000u) != 0xffffffffu) {
                if (first < 0)
                    first = column;
                last = column;
            }
        }
        if (first >= 0)
            ink |= QRect(QPoint(first, row), QPoint(last, row));
    }
    return ink;
}

// A line of a paragraph is the one item that can be longer than the page is wide; such a line
// is scaled as a whole about its anchor, which keeps it one line within its step.
void placeLine(QPainter *painter, const InkLedger::Drawing &drawing, int x, int y)
{
    InkLedger *ledger = InkLedger::of(painter);
    if (!ledger) {
        drawing(painter, x, y);
        return;
    }
    const QRect ink = ledger->inkOf(drawing, x, y);
    const double scale = ledger->fitScale(ink, x);
    if (scale >= 1.0) {
        ledger->drawMeasured(drawing, x, y, ink);
        return;
    }
    ledger->draw(
        [drawing, scale](QPainter *target, int left, int top) {
            target->save();
            target->translate(left, top);
            target->scale(scale, scale);
            drawing(target, 0, 0);
            target->restore();
        },
        x, y);
}

} // namespace

void ReportDocument::drawText(QPainter *painter, const QString &text, int x, int y, bool bold)
{
    QFont font = arialFont(11);
    if (bold)
        font.setWeight(QFont::Bold);
    painter->setFont(font);
    place(painter, textDrawing(font, text), x, y);
}

void ReportDocument::drawHeading(QPainter *painter, const QString &text, int x, int y,
                                 int pointSize)
{
    QFont font = arialFont(13);
    if (pointSize > 0)
        font.setPointSize(pointSize);
    font.setWeight(QFont::Bold);
    painter->setFont(font);
    place(painter, textDrawing(font, text), x, y);
}

void ReportDocument::drawTextLines(QPainter *painter, const QStringList &lines, int x, int *y,
                                   int step)
{
    const QFont font = arialFont(11);
    painter->setFont(font);
    for (const QString &line : lines) {
        placeLine(painter, textDrawing(font, line), x, *y);
        *y += step;
    }
}

void ReportDocument::drawRichTextLines(QPainter *painter, const QStringList &lines, int x, int *y,
                                       int step)
{
    const QFont font = arialFont(11);
    painter->setFont(font);
    for (const QString &line : lines) {
        // The default text format lets markup such as a coloured, bold verdict render as rich
        // text while a line without markup stays plain.
        // A static text keeps the layout of the painter it was first drawn with, and the line is
        // measured on another one before it reaches the page.
        placeLine(
            painter,
            [font, line](QPainter *target, int left, int top) {
                target->setFont(font);
                target->drawStaticText(QPointF(left, top), QStaticText(line));
            },
            x, *y);
        *y += step;
    }
}

void ReportDocument::drawImage(QPainter *painter, const QPixmap &image, int x, int *y)
{
    const auto drawing = [image](QPainter *target, int left, int top) {
        target->drawPixmap(QPointF(left, top), image);
    };
    place(painter, drawing, x, *y, 0, figureInk(image).translated(x, *y));
    *y += image.height();
}

void ReportDocument::drawFormula(QPainter *painter, const QString &latex, int x, int y)
{
    place(painter, formulaDrawing(latex, false), x, y);
}

void ReportDocument::drawFormulaPair(QPainter *painter, const QString &latex1,
                                     const QString &latex2, int x, int y)
{
    // A unit belongs to its value: whatever moves the value moves the unit as well.
    const int shift = place(painter, formulaDrawing(latex1, false), x, y);
    // Unit labels are names, not variables, so they are set upright as a whole.
    place(painter, formulaDrawing(latex2, true), x + 130, y, shift);
}
