#include "ReportDocument.h"

#include <QFont>
#include <QPainter>
#include <QPointF>
#include <QStaticText>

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

} // namespace

void ReportDocument::drawText(QPainter *painter, const QString &text, int x, int y, bool bold)
{
    QFont font = arialFont(11);
    if (bold)
        font.setWeight(QFont::Bold);
    painter->setFont(font);
    painter->drawText(QPointF(x, y), text);
}

void ReportDocument::drawHeading(QPainter *painter, const QString &text, int x, int y,
                                 int pointSize)
{
    QFont font = arialFont(13);
    if (pointSize > 0)
        font.setPointSize(pointSize);
    font.setWeight(QFont::Bold);
    painter->setFont(font);
    painter->drawText(QPointF(x, y), text);
}

void ReportDocument::drawTextLines(QPainter *painter, const QStringList &lines, int x, int *y,
                                   int step)
{
    painter->setFont(arialFont(11));
    for (const QString &line : lines) {
        painter->drawText(QPointF(x, *y), line);
        *y += step;
    }
}

void ReportDocument::drawRichTextLines(QPainter *painter, const QStringList &lines, int x, int *y,
                                       int step)
{
    painter->setFont(arialFont(11));
    for (const QString &line : lines) {
        // The default text format lets markup such as a coloured, bold verdict render as rich
        // text while a line without markup stays plain.
        painter->drawStaticText(QPointF(x, *y), QStaticText(line));
        *y += step;
    }
}

void ReportDocument::drawImage(QPainter *painter, const QPixmap &image, int x, int *y)
{
    painter->drawPixmap(QPointF(x, *y), image);
    *y += image.height();
}

void ReportDocument::drawFormula(QPainter *painter, const QString &latex, int x, int y)
{
    typeset(painter, latex, x, y, false);
}

void ReportDocument::drawFormulaPair(QPainter *painter, const QString &latex1,
                                     const QString &latex2, int x, int y)
{
    typeset(painter, latex1, x, y, false);
    // Unit labels are names, not variables, so they are set upright as a whole.
    typeset(painter, latex2, x + 130, y, true);
}
