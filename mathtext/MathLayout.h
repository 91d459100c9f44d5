#pragma once

#include <memory>
#include <vector>

#include <QRectF>

#include "MathFace.h"

class QPainter;
struct MathNode;

// A glyph or a rule of a laid-out formula, in design units of the base size with y upwards
// from the first baseline. Glyph positions are their origins; a rule's (x, y) is its
// bottom-left corner.
struct MathItem
{
    enum class Kind : unsigned char { Glyph, Rule };
    Kind kind = Kind::Glyph;
    MathFace::Slot slot = MathFace::Upright;
    quint32 glyph = 0;
    double scale = 1;
    // Plain faces have no taller delimiters; their glyphs are stretched upwards instead.
    double stretch = 1;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

struct MathBox
{
    double width = 0;
    double height = 0;
    double depth = 0;
    double italic = 0;
    // How far a subscript moves in from the advance. The math faces on hand carry no math
    // kerning, and the slanted Greek of the Times-like ones no italic correction either, while
    // its ink ends well short of its advance: without this the index reads as a word apart.
    double subscriptPullIn = 0;
    bool singleGlyph = false;
    // While a formula is laid out, every box's items lie in one list, the finished box's, at
    // [first, last): placing a part moves its items there instead of copying them up a level.
    size_t first = 0;
    size_t last = 0;
    // Filled in the finished box only.
    std::vector<MathItem> items;
};

// Turns a parsed formula into positioned glyphs and rules after TeX's rules for math layout,
// with the constants of the face, and draws them.
class MathLayout
{
public:
    explicit MathLayout(std::shared_ptr<MathFace> face);
    void layout(const MathNode &root);
    // Draws with x the left edge and y the first baseline; pixelSize is the size of one em of
    // the base size in the painter's coordinates. The caller sets the ink and puts it back;
    // anything else the drawing changes, it puts back itself.
    void draw(QPainter *painter, double x, double y, double pixelSize) const;
    // The outlines' bounds of every glyph and rule, relative to the left end of the first
    // baseline with y downwards, for an em of pixelSize: what the formula can ink, read from the
    // fonts rather than from pixels.
    QRectF outlineBounds(double pixelSize) const;

    // Extents of the first line and of all items, in design units (y upwards).
    const MathBox &box() const { return m_box; }
    // Design units per em of the face the formula was laid out in.
    double unitsPerEm() const { return m_face ? m_face->unitsPerEm() : 1000; }

private:
    MathBox layoutNode(const MathNode &node, bool cramped);
    MathBox layoutRow(const MathNode &row, bool cramped);
    MathBox layoutSequence(const MathNode *begin, const MathNode *end, bool cramped);
    MathBox layoutChar(const MathNode &node);
    MathBox layoutSpace(const MathNode &node);
    MathBox layoutScripts(const MathNode &node, bool cramped);
    // How far the superscript's baseline rises above the base's and the subscript's falls
    // below it.
    void scriptShifts(const MathNode &node, const MathBox &base, const MathBox &sub,
                      const MathBox &sup, bool cramped, double *up, double *down) const;
    MathBox layoutFraction(const MathNode &node, bool cramped);
    MathBox layoutRadical(const MathNode &node);
    MathBox layoutDelimited(const MathNode &node, bool cramped);
    // A glyph of at least the given height plus depth: the code point's own glyph, a taller
    // size of it or an assembly of its parts. Not yet placed on the axis.
    MathBox verticalGlyph(uint code, double target, double scale);
    // The glyph built from its parts to the target size; the largest size when the parts
    // have nothing to repeat.
    MathBox assembly(const QVector<MathGlyphPart> &parts, quint32 largest, double target,
                     double scale);
    // One glyph, stretched upwards by the factor; its italic correction is the glyph's own.
    MathBox glyphBox(MathFace::Slot slot, quint32 glyph, double scale, double stretch = 1);
    MathBox delimiter(uint code, double target, double scale);
    double levelScale(int level) const;
    // A box with no items yet, at the end of the list.
    MathBox emptyBox() const;
    void push(MathBox &box, const MathItem &item);
    void place(const MathBox &part, double dx, double dy);
    void shift(MathBox &box, double dy);
    // Moves the items of outer, which follow those of inner in the list, in front of them.
    void putFirst(const MathBox &inner, const MathBox &outer);
    quint32 glyphForChar(uint code, bool italic, MathFace::Slot *slot);

    std::shared_ptr<MathFace> m_face;
    MathBox m_box;
};
