#pragma once

#include <QString>

#include "ReportDocument.h"

// The fixed steps and columns that every report section is laid out with. Sections never
// measure what they draw, so these numbers are the layout of the screen and the printed pages.
namespace SectionLayout {

constexpr int rowStep = 39;
constexpr int headingStep = 49;
constexpr int tallRowStep = 60;
constexpr int lineStep = 24;
constexpr int paragraphX = 60;
constexpr int labelX = 80;

// A running position of zero or less is the printer's way of asking for the section's own place
// on a fresh page.
inline int sectionStart(int y, int defaultStart)
{
    return y > 0 ? y : defaultStart;
}

// Fractional steps are summed in double precision and cut toward zero, so 58.5 moves a positive
// position by 58 on screen and on paper alike.
inline int advanced(int y, double step)
{
    return static_cast<int>(y + step);
}

// The shapes of row a section is a table of. A row is painted left to right in one call, so
// the items reach the page in the order a reader meets them; a unit is written after its value
// by the pair primitive.
class Rows
{
public:
    explicit Rows(QPainter *painter) : painter(painter) {}

    // A bold line: the condition the rows below it assume, or what they are about.
    void boldLine(int y, const QString &text) const
    {
        ReportDocument::drawText(painter, text, labelX, y, true);
    }

    // A label with nothing beside it.
    void label(int y, const QString &text) const
    {
        ReportDocument::drawText(painter, text, labelX, y, false);
    }

    // A label and one formula or value at a column.
    void labelled(int y, const QString &text, int x, const QString &latex) const
    {
        label(y, text);
        ReportDocument::drawFormula(painter, latex, x, y);
    }

    void labelled(int y, const QString &text, int x, const QString &latex,
                  const QString &unit) const
    {
        label(y, text);
        ReportDocument::drawFormulaPair(painter, latex, unit, x, y);
    }

    // A label, a formula at one column and the value it gives at another.
    void labelledFormula(int y, const QString &text, int formulaX, const QString &formula,
                         int valueX, const QString &value) const
    {
        label(y, text);
        this->formula(y, formulaX, formula, valueX, value);
    }

    void labelledFormula(int y, const QString &text, int formulaX, const QString &formula,
                         int valueX, const QString &value, const QString &unit) const
    {
        label(y, text);
        this->formula(y, formulaX, formula, valueX, value, unit);
    }

    // A formula standing alone.
    void formula(int y, int x, const QString &latex) const
    {
        ReportDocument::drawFormula(painter, latex, x, y);
    }

    // A formula and the value it gives, with no label.
    void formula(int y, int formulaX, const QString &formula, int valueX,
                 const QString &value) const
    {
        ReportDocument::drawFormula(painter, formula, formulaX, y);
        ReportDocument::drawFormula(painter, value, valueX, y);
    }

    void formula(int y, int formulaX, const QString &formula, int valueX, const QString &value,
                 const QString &unit) const
    {
        ReportDocument::drawFormula(painter, formula, formulaX, y);
        ReportDocument::drawFormulaPair(painter, value, unit, valueX, y);
    }

    // A value with its unit on a line of its own, under the formulas that give it.
    void valueLine(int y, const QString &value, const QString &unit) const
    {
        ReportDocument::drawFormulaPair(painter, value, unit, labelX, y);
    }

private:
    QPainter *painter = nullptr;
};

} // namespace SectionLayout
