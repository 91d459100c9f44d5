#pragma once

#include <cstddef>
#include <optional>

#include <QString>

#include "ReportDocument.h"

// The fixed steps and columns that every report section is laid out with, in page units. These
// numbers are the layout of the screen and the printed pages; only an item that would stand too
// close to one before it on its line is moved right, by the page.
namespace SectionLayout {

constexpr int rowStep = 39;
constexpr int headingStep = 49;
constexpr int tallRowStep = 60;
// Rows of formulas built from fractions stand further apart.
constexpr int formulaStep = 65;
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

// How a row's text is set: a plain label or a bold line at the label column, or a heading at
// the paragraph column.
enum Style { Label, Bold, Heading };

// One line of a section table. Every part but the step may be empty: the text, a formula at
// formulaX, and the table entry of key at valueX. A unit label, where the row has one, follows
// the value, or the formula where the row has no value. step is how far the next row stands below
// this one; a row of step 0 shares its line with the next, which is drawn after it.
struct Row
{
    double step;
    Style style;
    const char *text;
    int formulaX;
    QString formula;
    int valueX;
    const char *key;
    std::optional<QString> unit;
};

// Paints section tables. A row is painted left to right, so the items reach the page in the
// order a reader meets them.
class Rows
{
public:
    Rows(ReportPage *page, const ReportDocument &document) : page(page), document(document) {}

    // Paints rows from *y down and leaves *y below the last one, by its step.
    template <std::size_t count> void run(int *y, const Row (&rows)[count]) const
    {
        for (const Row &row : rows) {
            paint(row, *y);
            *y = advanced(*y, row.step);
        }
    }

private:
    void paint(const Row &row, int y) const
    {
        if (*row.text) {
            const QString text = QLatin1String(row.text);
            if (row.style == Heading)
                ReportDocument::drawHeading(page, text, paragraphX, y, 0);
            else
                ReportDocument::drawText(page, text, labelX, y, row.style == Bold);
        }
        const bool hasValue = *row.key;
        if (!row.formula.isEmpty())
            draw(row.formula, hasValue ? std::nullopt : row.unit, row.formulaX, y);
        if (hasValue)
            draw(document.equation(QLatin1String(row.key)), row.unit, row.valueX, y);
    }

    void draw(const QString &latex, const std::optional<QString> &unit, int x, int y) const
    {
        if (unit)
            ReportDocument::drawFormulaPair(page, latex, *unit, x, y);
        else
            ReportDocument::drawFormula(page, latex, x, y);
    }

    ReportPage *page = nullptr;
    const ReportDocument &document;
};

} // namespace SectionLayout
