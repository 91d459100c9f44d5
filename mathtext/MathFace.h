#pragma once

#include <memory>

#include <QHash>
#include <QRawFont>
#include <QString>
#include <QVector>

class QByteArray;

// The typesetting constants of a math font, in the font's design units. Font files carry them
// in their OpenType MATH table; a face without one gets values derived from TeX's own fonts.
struct MathConstants
{
    double scriptPercentScaleDown = 70;
    double scriptScriptPercentScaleDown = 50;
    double delimitedSubFormulaMinHeight = 0;
    double axisHeight = 0;
    double subscriptShiftDown = 0;
    double subscriptTopMax = 0;
    double subscriptBaselineDropMin = 0;
    double superscriptShiftUp = 0;
    double superscriptShiftUpCramped = 0;
    double superscriptBottomMin = 0;
    double superscriptBaselineDropMax = 0;
    double subSuperscriptGapMin = 0;
    double superscriptBottomMaxWithSubscript = 0;
    double spaceAfterScript = 0;
    double fractionNumeratorDisplayStyleShiftUp = 0;
    double fractionDenominatorDisplayStyleShiftDown = 0;
    double fractionNumDisplayStyleGapMin = 0;
    double fractionRuleThickness = 0;
    double fractionDenomDisplayStyleGapMin = 0;
    double radicalVerticalGap = 0;
    double radicalRuleThickness = 0;
    double radicalExtraAscender = 0;
};

// Values close to those of Computer Modern, for a face that has no MATH table.
MathConstants fallbackMathConstants(double unitsPerEm);
// Reads the MathConstants subtable of a MATH table; false when the table is missing or short.
bool readMathConstants(const QByteArray &mathTable, MathConstants *constants);

// Extents of one glyph in design units, y upwards: height above and depth below the baseline,
// and the right edge of its ink (the advance for a glyph without ink).
struct MathGlyphMetrics
{
    double advance = 0;
    double height = 0;
    double depth = 0;
    double italic = 0;
    double right = 0;
};

struct MathGlyphPart
{
    quint32 glyph = 0;
    double startConnector = 0;
    double endConnector = 0;
    double fullAdvance = 0;
    bool extender = false;
};

// Taller versions of a glyph (delimiters, radical sign), smallest first, and the parts from
// which the font builds it at any size, bottom part first.
struct MathVerticalConstruction
{
    QVector<quint32> variants;
    QVector<double> variantSizes;
    QVector<MathGlyphPart> parts;
};

// One math face: the upright font (which also holds the math italic letters when it is a real
// math font), an italic companion for plain faces, the constants and the lazily filled glyph
// tables. Faces are shared by every formula of the process; only the GUI thread typesets, so
// the tables take no lock.
class MathFace
{
public:
    enum Slot { Upright = 0, Italic = 1 };

    // A face built from a loaded font. The italic companion may be invalid.
    static std::shared_ptr<MathFace> create(const QRawFont &upright, const QRawFont &italic);
    // The face of the XITS set: "XITS Math" where installed, else TeX Gyre Termes Math, else
    // Latin Modern Math, else the system's serif face. Resolved once per process.
    static std::shared_ptr<MathFace> preferred();

    bool isValid() const { return m_fonts[Upright].isValid(); }
    bool hasMathTable() const { return m_hasMathTable; }
    bool hasMathAlphabets() const { return m_hasMathAlphabets; }
    QString familyName() const { return m_fonts[Upright].familyName(); }
    double unitsPerEm() const { return m_unitsPerEm; }
    const MathConstants &constants() const { return m_constants; }
    double minConnectorOverlap() const { return m_minConnectorOverlap; }

    // Glyph index of a code point in a slot, 0 when the font lacks it.
    quint32 glyphFor(Slot slot, uint codePoint);
    MathGlyphMetrics metrics(Slot slot, quint32 glyph);
    // Null when the font has no sizes for the glyph.
    const MathVerticalConstruction *verticalConstruction(quint32 glyph) const;
    // A font of the slot at the given pixel size for drawing; the last few sizes are kept.
    QRawFont drawingFont(Slot slot, double pixelSize);

private:
    MathFace() = default;
    void readMathTable(const QByteArray &table);

    bool m_hasMathTable = false;
    bool m_hasMathAlphabets = false;
    double m_unitsPerEm = 1000;
    MathConstants m_constants;
    double m_minConnectorOverlap = 0;
    QRawFont m_fonts[2];
    QHash<quint32, double> m_italics;
    QHash<quint32, MathVerticalConstruction> m_vertical;
    QHash<uint, quint32> m_glyphs[2];
    QHash<quint32, MathGlyphMetrics> m_metrics[2];
    QHash<qint64, QRawFont> m_drawingFonts;
};
