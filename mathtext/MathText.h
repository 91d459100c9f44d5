#pragma once

#include <memory>

#include <QRectF>
#include <QString>

class QPainter;

// Typesets one LaTeX-math text onto a QPainter. One object serves one text: construct,
// choose the font set, set the size, parse, draw, destroy. Drawing leaves the painter's state
// as it found it and inks in black.
class MathText
{
public:
    enum class FontSet { Xits };

    MathText();
    ~MathText();
    MathText(const MathText &) = delete;
    MathText &operator=(const MathText &) = delete;

    // Returns whether the preferred faces of the set were found; the renderer falls back to
    // other installed faces either way.
    bool useFontSet(FontSet set, bool forMathOnly, bool asSymbolFallback);
    void setFontSize(double points);
    double fontSize() const;
    // Unit labels ("ft", "N", "m") are names, not variables: set every letter upright.
    void setUprightLetters(bool upright);
    // Returns false when the text did not parse cleanly; what could be read is still drawn.
    bool parse(const QString &latex);
    // x is the left edge and y the baseline of the first line, in the painter's coordinates.
    void draw(QPainter *painter, double x, double y) const;
    // The same in coordinates of the given resolution, whatever the device's: a page laid out
    // in its own units is painted through the painter's transform.
    void draw(QPainter *painter, double x, double y, double dotsPerInch) const;

    // The parsed text's box for coordinates of the given resolution, with the left end of the
    // first baseline at the origin and y downwards: the advance, the first line's ascent and
    // descent, and the bounds of every glyph's outline and rule. Empty before parse().
    struct Box
    {
        double width = 0;
        double ascent = 0;
        double descent = 0;
        QRectF outline;
    };
    Box box(double dotsPerInch) const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
