/*
 * Turns a parsed formula into a flat list of positioned glyphs and rules, then measures or paints
 * that list. Layout runs depth first: a node's parts append their items at their own origin, and
 * the parent moves them into place and returns a box whose index range covers them all. The ranges
 * rely on parts being appended back to back and on the list not being reordered while an older
 * range is still in use. Coordinates stay in design units with y upwards until draw() or
 * outlineBounds() scales them to pixels and flips y. Both read what the last layout() left behind.
 */
#include "MathLayout.h"

#include <algorithm>
#include <cmath>

#include <QGlyphRun>
#include <QPainter>
#include <QTransform>

#include "MathParser.h"

namespace {

// TeX's \delimiterfactor and \delimitershortfall: a delimiter covers at least 90% of its
// content, and at most half an em less than all of it.
constexpr double delimiterFactor = 0.901;
constexpr double delimiterShortfallEm = 0.5;
// TeX's \nulldelimiterspace: on both sides of a fraction, and for a missing delimiter.
constexpr double nullDelimiterSpaceEm = 0.12;
// Parts of a delimiter assembly beyond this are not worth drawing.
constexpr int maxAssemblyRepeats = 256;

// The position is relative to the box being built; like a glyph's, it moves when an enclosing box
// is placed.
MathItem rule(double x, double y, double width, double height)
{
    MathItem item;
    item.kind = MathItem::Kind::Rule;
    item.x = x;
    item.y = y;
    item.width = width;
    item.height = height;
    return item;
}

// The size of the largest glyph of a box, as a factor of the base size.
double largestScale(const std::vector<MathItem> &items, const MathBox &box)
{
    // Stays 0 for a box without glyphs, which scriptShifts() takes as the sign to fall back to the
    // nominal script size.
    double largest = 0;
    for (size_t i = box.first; i < box.last; ++i) {
        const MathItem &item = items[i];
        if (item.kind == MathItem::Kind::Glyph)
            largest = std::max(largest, item.scale);
    }
    return largest;
}

// Maps a letter to its code point in the mathematical italic alphabet, or to 0 when it has none
// here, so that the caller can try the italic face. For example 'x' is 0x17 after 'a' and gives
// 0x1D44E + 0x17 = 0x1D465.
uint mathItalic(uint code)
{
    if (code >= 'A' && code <= 'Z')
        return 0x1D434 + (code - 'A');
    // Must come before the a to z range, which would otherwise send 'h' to the unassigned code
    // point.
    if (code == 'h')
        return 0x210E; // the block leaves a hole where Planck's constant already stood
    if (code >= 'a' && code <= 'z')
        return 0x1D44E + (code - 'a');
    if (code >= 0x3B1 && code <= 0x3C9)
        return 0x1D6FC + (code - 0x3B1);
    // The variant Greek letters are scattered in the Greek block but stand in a row in the italic
    // alphabet, so no single offset serves them.
    switch (code) {
    case 0x3F5:
        return 0x1D716;
    case 0x3D1:
        return 0x1D717;
    case 0x3F0:
        return 0x1D718;
    case 0x3D5:
        return 0x1D719;
    case 0x3F1:
        return 0x1D71A;
    case 0x3D6:
        return 0x1D71B;
    default:
        return 0;
    }
}

// Rules as crisp as the device allows: edges on device pixels, never thinner than one.
QRectF snappedRule(const QPainter *painter, const QRectF &rect)
{
    const QTransform t = painter->deviceTransform();
    // Under rotation, shear or perspective the edges do not run along pixel rows, and without an
    // inverse there is no way back from device coordinates; the rule is then left as it is.
    if (t.type() > QTransform::TxScale || !t.isInvertible())
        return rect;
    const QRectF d = t.mapRect(rect);
    const double top = std::round(d.top());
    // The height is rounded by itself rather than from the bottom edge, so rules of equal
    // thickness come out equal wherever they fall. A rule at 10.4 with height 0.3 becomes one
    // pixel high at 10.
    const double height = std::max(1.0, std::round(d.height()));
    const double left = std::round(d.left());
    const double right = std::max(left + 1.0, std::round(d.right()));
    // Mapped back because the painter applies its transform again when it fills the rectangle.
    return t.inverted().mapRect(QRectF(left, top, right - left, height));
}

// Glyphs of one slot and size, drawn with one call.
struct Run
{
    MathFace::Slot slot;
    double scale;
    QVector<quint32> glyphs;
    QVector<QPointF> positions;
    void add(quint32 glyph, const QPointF &at)
    {
        glyphs.append(glyph);
        positions.append(at);
    }
};

// Comparing scales exactly works because they all come from levelScale(), which yields the same
// value for the same level. The returned reference holds only until the next new run is added,
// since that may move the vector's storage.
Run &runFor(std::vector<Run> &runs, const MathItem &item)
{
    auto run = std::find_if(runs.begin(), runs.end(), [&](const Run &r) {
        return r.slot == item.slot && r.scale == item.scale;
    });
    if (run != runs.end())
        return *run;
    runs.push_back(Run{item.slot, item.scale, {}, {}});
    return runs.back();
}

// The positions must already be in the painter's coordinates; the font size alone is scaled here.
QGlyphRun glyphRun(MathFace &face, const Run &run, double pixelSize)
{
    QGlyphRun glyphs;
    glyphs.setRawFont(face.drawingFont(run.slot, pixelSize * run.scale));
    glyphs.setGlyphIndexes(run.glyphs);
    glyphs.setPositions(run.positions);
    return glyphs;
}

} // namespace

// A null face is accepted: layout() then leaves an empty formula, and the drawing and measuring
// methods return early.
MathLayout::MathLayout(std::shared_ptr<MathFace> face) : m_face(std::move(face)) {}

// The range starts where the list ends now, so items appended by later layout calls fall after it.
// Called after the parts are laid out, it gives a box whose first can be set back to take them in.
MathBox MathLayout::emptyBox() const
{
    MathBox box;
    box.first = box.last = m_box.items.size();
    return box;
}

void MathLayout::push(MathBox &box, const MathItem &item)
{
    m_box.items.push_back(item);
    // The range is stretched to the end of the list, not by one, so everything appended since
    // box.first now belongs to the box.
    box.last = m_box.items.size();
}

// Moves the items but leaves the extents of the box alone; the caller accounts for the offset in
// the enclosing box. A positive dy moves up.
void MathLayout::place(const MathBox &part, double dx, double dy)
{
    for (size_t i = part.first; i < part.last; ++i) {
        m_box.items[i].x += dx;
        m_box.items[i].y += dy;
    }
}

// Moves items and extents together, so height plus depth stays the same. With height 700 and depth
// 200, a dy of -50 gives 650 and 250.
void MathLayout::shift(MathBox &box, double dy)
{
    place(box, 0, dy);
    box.height += dy;
    box.depth -= dy;
}

void MathLayout::putFirst(const MathBox &inner, const MathBox &outer)
{
    auto items = m_box.items.begin();
    // Swaps two neighbouring ranges in place. Afterwards both boxes hold outdated indices, and
    // inner.first is where the items of outer begin, so parts must be placed before this call and
    // the joint box must start at inner.first.
    std::rotate(items + ptrdiff_t(inner.first), items + ptrdiff_t(outer.first),
                items + ptrdiff_t(outer.last));
}

double MathLayout::levelScale(int level) const
{
    const MathConstants &c = m_face->constants();
    // Levels from 2 upwards share one size, so deeper scripts do not shrink further. A constant of
    // 70 gives a factor of 0.7.
    if (level <= 0)
        return 1.0;
    if (level == 1)
        return c.scriptPercentScaleDown / 100.0;
    return c.scriptScriptPercentScaleDown / 100.0;
}

void MathLayout::layout(const MathNode &root)
{
    // Starts afresh, so one object can lay out several formulas in turn; without a face the result
    // is the empty box.
    m_box = MathBox();
    if (!m_face)
        return;
    const double em = m_face->unitsPerEm();
    // Lines are the pieces of the top row between line breaks.
    double baseline = 0;
    double previousDepth = 0;
    const MathNode *lineStart = root.children.data();
    const MathNode *end = lineStart + root.children.size();
    // The loop takes one pass beyond the last element to lay out the final line. That is why at is
    // compared with end before it is dereferenced, and why an empty formula still yields one empty
    // line.
    for (const MathNode *at = lineStart;; ++at) {
        if (at != end && at->kind != MathNode::Kind::LineBreak)
            continue;
        MathBox box = layoutSequence(lineStart, at, false);
        if (lineStart == root.children.data()) {
            m_box.width = box.width;
            m_box.height = box.height;
            m_box.depth = box.depth;
        } else {
            // Baselines are at least 1.2 em apart, and tall lines keep 0.2 em between them. With
            // an em of 1000, a previous depth of 700 and a height of 900, the step is 700 + 900 +
            // 200 = 1800 instead of 1200.
            baseline -= std::max(1.2 * em, previousDepth + box.height + 0.2 * em);
            m_box.width = std::max(m_box.width, box.width);
            // The baseline is negative below the first line, so subtracting it adds the distance:
            // a depth of 200 at baseline -1800 makes 2000.
            m_box.depth = box.depth - baseline;
        }
        place(box, 0, baseline);
        previousDepth = box.depth;
        if (at == end)
            break;
        lineStart = at + 1;
    }
    m_box.last = m_box.items.size();
}

// The cramped flag asks for lower superscripts and is handed down to the parts. A radical does not
// receive it because its body is cramped in either case.
MathBox MathLayout::layoutNode(const MathNode &node, bool cramped)
{
    switch (node.kind) {
    case MathNode::Kind::Row:
        return layoutRow(node, cramped);
    case MathNode::Kind::Char:
        return layoutChar(node);
    case MathNode::Kind::Space:
        return layoutSpace(node);
    case MathNode::Kind::Scripts:
        return layoutScripts(node, cramped);
    case MathNode::Kind::Fraction:
        return layoutFraction(node, cramped);
    case MathNode::Kind::Radical:
        return layoutRadical(node);
    case MathNode::Kind::Delimited:
        return layoutDelimited(node, cramped);
    case MathNode::Kind::LineBreak:
        // The top row has been split at its breaks already, so a break that arrives here sits in a
        // nested row and takes no room.
        break;
    }
    return emptyBox();
}

MathBox MathLayout::layoutRow(const MathNode &row, bool cramped)
{
    const MathNode *begin = row.children.data();
    return layoutSequence(begin, begin + row.children.size(), cramped);
}

MathBox MathLayout::layoutSequence(const MathNode *begin, const MathNode *end, bool cramped)
{
    // Must be taken before the children are laid out, so that the range begins at the first
    // child's items.
    MathBox box = emptyBox();
    MathBox part;
    double lastItalic = 0;
    for (const MathNode *child = begin; child != end; ++child) {
        part = layoutNode(*child, cramped);
        place(part, box.width, 0);
        box.last = part.last;
        // An italic letter leans over its advance; its correction keeps the next glyph clear.
        lastItalic = child->kind == MathNode::Kind::Char ? part.italic : 0;
        box.width += part.width + lastItalic;
        box.height = std::max(box.height, part.height);
        box.depth = std::max(box.depth, part.depth);
    }
    // A group of one letter carries scripts as the letter itself would.
    if (end - begin == 1 && begin->kind == MathNode::Kind::Char) {
        box.singleGlyph = true;
        box.italic = lastItalic;
        box.subscriptPullIn = part.subscriptPullIn;
        // The loop has added the correction to the width; it is taken out again because
        // layoutScripts() needs the bare advance for the subscript and adds the correction for the
        // superscript itself. With advance 500 and correction 40, the width goes from 540 back to
        // 500.
        box.width -= lastItalic;
    }
    return box;
}

// Tries the face's mathematical italic letters, then the italic face, then the upright glyph, then
// an ASCII substitute. Returns 0 when all fail; the slot is set even then.
quint32 MathLayout::glyphForChar(uint code, bool italic, MathFace::Slot *slot)
{
    *slot = MathFace::Upright;
    if (italic) {
        if (m_face->hasMathAlphabets()) {
            if (const uint mapped = mathItalic(code)) {
                if (const quint32 glyph = m_face->glyphFor(MathFace::Upright, mapped))
                    return glyph;
            }
        }
        if (const quint32 glyph = m_face->glyphFor(MathFace::Italic, code)) {
            *slot = MathFace::Italic;
            return glyph;
        }
    }
    if (const quint32 glyph = m_face->glyphFor(MathFace::Upright, code))
        return glyph;
    // Plain faces may lack the typographic signs; their ASCII stand-ins read the same.
    if (code == 0x2212)
        return m_face->glyphFor(MathFace::Upright, '-');
    if (code == 0xD7)
        return m_face->glyphFor(MathFace::Upright, 'x');
    return 0;
}

MathBox MathLayout::layoutChar(const MathNode &node)
{
    MathBox box = emptyBox();
    MathFace::Slot slot;
    const quint32 glyph = glyphForChar(node.code, node.italic, &slot);
    // A character without a glyph takes no room and does not count as a single glyph, so scripts
    // on it are placed from the extents of an empty base.
    if (!glyph)
        return box;
    const double scale = levelScale(node.level);
    box = glyphBox(slot, glyph, scale);
    // Upright letters stand on their advance alone.
    if (!node.italic)
        box.italic = 0;
    // A slanted glyph without a correction: its ink tells where a subscript may stand.
    if (node.italic && box.italic <= 0) {
        const MathGlyphMetrics m = m_face->metrics(slot, glyph);
        // The gap between the right edge of the ink and the advance, or 0 when the ink reaches
        // past it. Advance 600 with ink up to 520 at scale 0.7 gives 56.
        box.subscriptPullIn = std::max(0.0, m.advance - m.right) * scale;
    }
    box.singleGlyph = true;
    return box;
}

// The stretch applies to height and depth but not to the width, matching the vertical scaling from
// the baseline in draw().
MathBox MathLayout::glyphBox(MathFace::Slot slot, quint32 glyph, double scale, double stretch)
{
    const MathGlyphMetrics m = m_face->metrics(slot, glyph);
    MathBox box = emptyBox();
    box.width = m.advance * scale;
    box.height = m.height * scale * stretch;
    box.depth = m.depth * scale * stretch;
    box.italic = m.italic * scale;
    MathItem item;
    item.slot = slot;
    item.glyph = glyph;
    item.scale = scale;
    item.stretch = stretch;
    push(box, item);
    return box;
}

MathBox MathLayout::layoutSpace(const MathNode &node)
{
    MathBox box = emptyBox();
    const double scale = levelScale(node.level);
    if (node.code == ' ') {
        const quint32 glyph = m_face->glyphFor(MathFace::Upright, ' ');
        const double advance = glyph ? m_face->metrics(MathFace::Upright, glyph).advance : 0;
        // A face without a space glyph, or with one of no width, falls back to a quarter em.
        box.width = (advance > 0 ? advance : 0.25 * m_face->unitsPerEm()) * scale;
    } else {
        box.width = node.em * m_face->unitsPerEm() * scale;
    }
    return box;
}

// The children are found by position, so the superscript is at index 2 even without a subscript.
// Base, subscript and superscript are laid out in that order, which keeps their items in one
// stretch of the list.
MathBox MathLayout::layoutScripts(const MathNode &node, bool cramped)
{
    const MathConstants &fc = m_face->constants();
    const double s = levelScale(node.level);
    const MathBox base =
        node.children.size() > 0 ? layoutNode(node.children[0], cramped) : emptyBox();
    const MathBox sub = node.hasSub ? layoutNode(node.children[1], true) : emptyBox();
    const MathBox sup = node.hasSup ? layoutNode(node.children[2], cramped) : emptyBox();
    double up = 0;
    double down = 0;
    scriptShifts(node, base, sub, sup, cramped, &up, &down);

    MathBox box = emptyBox();
    box.first = base.first;
    // The superscript stands beyond the letter's lean, the subscript under it, as TeX sets
    // them: the advance of these fonts leaves the italic correction out.
    const double italic = base.singleGlyph ? base.italic : 0;
    const double pullIn = base.singleGlyph ? base.subscriptPullIn : 0;
    double scriptsWidth = 0;
    if (node.hasSub) {
        place(sub, base.width - pullIn, -down);
        // With base width 500, correction 40, no pull-in, a subscript of 300 and a superscript of
        // 200, the subscript starts at 500 and the superscript at 540; the scripts take max(300,
        // 40 + 200) = 300.
        scriptsWidth = std::max(0.0, sub.width - pullIn);
    }
    if (node.hasSup) {
        place(sup, base.width + italic, up);
        scriptsWidth = std::max(scriptsWidth, italic + sup.width);
    }
    // With no scripts the correction must be added here, since layoutSequence() adds it for plain
    // characters but not for this kind of node.
    if (!node.hasSub && !node.hasSup)
        scriptsWidth = italic;
    box.width = base.width + scriptsWidth;
    if (node.hasSub || node.hasSup)
        box.width += fc.spaceAfterScript * s;
    box.height = std::max(base.height, node.hasSup ? up + sup.height : 0.0);
    box.depth = std::max(base.depth, node.hasSub ? down + sub.depth : 0.0);
    // A tall subscript can rise above the base, just as a deep superscript can reach below it.
    if (node.hasSub)
        box.height = std::max(box.height, sub.height - down);
    if (node.hasSup)
        box.depth = std::max(box.depth, sup.depth - up);
    return box;
}

void MathLayout::scriptShifts(const MathNode &node, const MathBox &base, const MathBox &sub,
                              const MathBox &sup, bool cramped, double *upOut,
                              double *downOut) const
{
    const MathConstants &fc = m_face->constants();
    // TeX takes the shifts and limits at the size of the base, and the drops from the top and
    // bottom of a base of more than one glyph at the size of the script itself: script size,
    // or the base size for an index that \normalsize keeps as large as the main text.
    const double s = levelScale(node.level);
    const double scriptSize = levelScale(std::min(node.level + 1, 2));
    auto sizeOf = [&](const MathBox &script) {
        const double largest = largestScale(m_box.items, script);
        return largest > 0 ? largest : scriptSize;
    };
    double up = 0;
    double down = 0;
    // A single glyph starts from 0, so its scripts sit at the standard shifts however tall the
    // letter is; a larger base hangs them from its own top and bottom.
    if (!base.singleGlyph) {
        up = base.height - fc.superscriptBaselineDropMax * sizeOf(sup);
        down = base.depth + fc.subscriptBaselineDropMin * sizeOf(sub);
    }
    if (node.hasSup) {
        const double shiftUp = (cramped ? fc.superscriptShiftUpCramped : fc.superscriptShiftUp) * s;
        // The largest of three demands wins: the drop from the base's top, the standard shift, and
        // enough height to keep the superscript's bottom clear of the baseline.
        up = std::max({up, shiftUp, sup.depth + fc.superscriptBottomMin * s});
    }
    if (node.hasSub && !node.hasSup) {
        down = std::max({down, fc.subscriptShiftDown * s, sub.height - fc.subscriptTopMax * s});
    } else if (node.hasSub) {
        down = std::max(down, fc.subscriptShiftDown * s);
        // From the superscript's bottom to the subscript's top. With up 400, superscript depth
        // 100, subscript height 450 and down 250, it is 300 - 200 = 100.
        const double gap = (up - sup.depth) - (sub.height - down);
        if (gap < fc.subSuperscriptGapMin * s) {
            // The subscript first goes down by what is missing: with a minimum of 160 in that
            // example, down becomes 310.
            down += fc.subSuperscriptGapMin * s - gap;
            // Then both move up together until the superscript's bottom reaches its limit, which
            // keeps the gap as it is. With a limit of 340 the lift is 40, giving up 440 and down
            // 270, and the gap stays 340 - 180 = 160.
            const double lift = fc.superscriptBottomMaxWithSubscript * s - (up - sup.depth);
            if (lift > 0) {
                up += lift;
                down -= lift;
            }
        }
    }
    *upOut = up;
    *downOut = down;
}

MathBox MathLayout::layoutFraction(const MathNode &node, bool cramped)
{
    const MathConstants &c = m_face->constants();
    const MathBox num =
        node.children.size() > 0 ? layoutNode(node.children[0], cramped) : emptyBox();
    const MathBox den = node.children.size() > 1 ? layoutNode(node.children[1], true) : emptyBox();
    const double axis = c.axisHeight;
    const double thickness = c.fractionRuleThickness;
    double up = c.fractionNumeratorDisplayStyleShiftUp;
    double down = c.fractionDenominatorDisplayStyleShiftDown;
    // Raises the numerator until its bottom clears the top of the bar by the minimum. With axis
    // 250, thickness 40, minimum 120, depth 300 and up 650, the gap is 350 - 270 = 80, so up
    // becomes 690.
    if ((up - num.depth) - (axis + thickness / 2) < c.fractionNumDisplayStyleGapMin)
        up = c.fractionNumDisplayStyleGapMin + axis + thickness / 2 + num.depth;
    // The same test mirrored below the bar, with the denominator's top against the bar's lower
    // edge.
    if ((axis - thickness / 2) - (den.height - down) < c.fractionDenomDisplayStyleGapMin)
        down = c.fractionDenomDisplayStyleGapMin + den.height - (axis - thickness / 2);

    const double pad = nullDelimiterSpaceEm * m_face->unitsPerEm();
    const double width = std::max(num.width, den.width);
    MathBox box = emptyBox();
    // Reaching back to the numerator's first item takes in the denominator as well, which was laid
    // out straight after it.
    box.first = num.first;
    place(num, pad + (width - num.width) / 2, up);
    place(den, pad + (width - den.width) / 2, -down);
    push(box, rule(pad, axis - thickness / 2, width, thickness));
    box.width = width + 2 * pad;
    // The bar counts in both extents, so it stays inside the box even when a part is empty.
    box.height = std::max(up + num.height, axis + thickness / 2);
    box.depth = std::max(down + den.depth, thickness / 2 - axis);
    return box;
}

MathBox MathLayout::verticalGlyph(uint code, double target, double scale)
{
    const quint32 glyph = m_face->glyphFor(MathFace::Upright, code);
    if (!glyph)
        return emptyBox();
    const MathGlyphMetrics m = m_face->metrics(MathFace::Upright, glyph);
    const double size = (m.height + m.depth) * scale;
    const MathVerticalConstruction *vc = m_face->verticalConstruction(glyph);
    if (!vc) {
        // A face with a math table that offers no construction for this glyph keeps it at its
        // natural size. Other faces stretch it, at most 40 times: size 1000 for a target of 2500
        // gives 2.5. A size of 0 is caught here before the division.
        if (m_face->hasMathTable() || size <= 0 || size >= target)
            return glyphBox(MathFace::Upright, glyph, scale);
        return glyphBox(MathFace::Upright, glyph, scale, std::min(target / size, 40.0));
    }
    if (size >= target)
        return glyphBox(MathFace::Upright, glyph, scale);
    // Takes the first variant in the face's order that reaches the target; if none does, the glyph
    // is built from parts.
    for (int i = 0; i < vc->variants.size(); ++i) {
        if (vc->variantSizes[i] * scale >= target)
            return glyphBox(MathFace::Upright, vc->variants[i], scale);
    }
    return assembly(vc->parts, vc->variants.isEmpty() ? glyph : vc->variants.back(), target, scale);
}

MathBox MathLayout::assembly(const QVector<MathGlyphPart> &parts, quint32 largest, double target,
                             double scale)
{
    double fixed = 0;
    double repeated = 0;
    int fixedCount = 0;
    int repeatedCount = 0;
    for (const MathGlyphPart &p : parts) {
        (p.extender ? repeated : fixed) += p.fullAdvance * scale;
        ++(p.extender ? repeatedCount : fixedCount);
    }
    // Without an extender of some length no number of repeats would add height, so the largest
    // ready-made glyph has to do.
    if (repeated <= 0)
        return glyphBox(MathFace::Upright, largest, scale);

    const double minOverlap = m_face->minConnectorOverlap() * scale;
    int repeats = 1;
    auto partCount = [&](int r) { return fixedCount + r * repeatedCount; };
    // A stack of n parts has n - 1 joints, each losing the minimum overlap. With fixed parts of
    // 500 twice, one extender of 300 and overlap 50, the size is 950 + 250r, so a target of 2000
    // needs r = 5, giving 2200.
    auto fullSize = [&](int r) { return fixed + r * repeated - (partCount(r) - 1) * minOverlap; };
    // The cap also ends the loop when a repeat adds nothing because the overlap eats up the
    // extender's length.
    while (fullSize(repeats) < target && repeats < maxAssemblyRepeats)
        ++repeats;
    std::vector<MathGlyphPart> sequence;
    for (const MathGlyphPart &p : parts) {
        for (int r = 0; r < (p.extender ? repeats : 1); ++r)
            sequence.push_back(p);
    }
    // Spread what is left over the joints, as far as the connectors allow.
    double maxOverlap = 1e300;
    for (size_t i = 1; i < sequence.size(); ++i)
        maxOverlap = std::min(
            {maxOverlap, sequence[i - 1].endConnector * scale, sequence[i].startConnector * scale});
    const int joints = int(sequence.size()) - 1;
    double overlap = minOverlap;
    if (joints > 0) {
        const double natural = fixed + repeats * repeated;
        // In that example seven parts measure 2500 end to end, so an overlap of 500 / 6, about 83,
        // brings them to exactly 2000 if the connectors are that long. The upper bound is raised
        // to the minimum because std::clamp requires ordered limits.
        overlap =
            std::clamp((natural - target) / joints, minOverlap, std::max(minOverlap, maxOverlap));
    }
    MathBox box = emptyBox();
    double y = 0;
    for (size_t i = 0; i < sequence.size(); ++i) {
        const MathGlyphMetrics m = m_face->metrics(MathFace::Upright, sequence[i].glyph);
        MathItem item;
        item.glyph = sequence[i].glyph;
        item.scale = scale;
        // The parts are stacked from the bottom up and y is the lower edge of the next one, so the
        // origin is raised by the part's depth.
        item.y = y + m.depth * scale;
        push(box, item);
        box.width = std::max(box.width, m.advance * scale);
        y += sequence[i].fullAdvance * scale - (i + 1 < sequence.size() ? overlap : 0);
    }
    box.height = y;
    box.depth = 0;
    return box;
}

MathBox MathLayout::delimiter(uint code, double target, double scale)
{
    // A missing delimiter has width but no items.
    if (!code) {
        MathBox box = emptyBox();
        box.width = nullDelimiterSpaceEm * m_face->unitsPerEm() * scale;
        return box;
    }
    MathBox box = verticalGlyph(code, target, scale);
    // Delimiters sit centred on the math axis, whatever their size.
    const double axis = m_face->constants().axisHeight * scale;
    // An assembly of height 2000 and depth 0 has its middle at 1000; with the axis at 250 it moves
    // by -750 to height 1250 and depth 750.
    shift(box, axis - (box.height - box.depth) / 2);
    return box;
}

MathBox MathLayout::layoutDelimited(const MathNode &node, bool cramped)
{
    const double s = levelScale(node.level);
    const MathBox content =
        node.children.empty() ? emptyBox() : layoutNode(node.children[0], cramped);
    const double axis = m_face->constants().axisHeight * s;
    // The content's farther reach from the axis, above or below, since the delimiter grows evenly
    // to both sides of it.
    const double half = std::max(content.height - axis, content.depth + axis);
    // The factor decides for small content and the shortfall for large. At an em of 1000 and full
    // scale, a full size of 2000 asks for 1802, while 6000 asks for max(5406, 5500) = 5500.
    const double target = std::max(2 * half * delimiterFactor,
                                   2 * half - delimiterShortfallEm * m_face->unitsPerEm() * s);
    const MathBox left = delimiter(node.left, target, s);
    const MathBox right = delimiter(node.right, target, s);
    // Placing has to happen before the reordering below, which outdates the index ranges.
    place(content, left.width, 0);
    place(right, left.width + content.width, 0);
    // The content was laid out first, to size the delimiters; the left one draws before it.
    putFirst(content, left);
    MathBox box = emptyBox();
    box.first = content.first;
    box.width = left.width + content.width + right.width;
    box.height = std::max({left.height, content.height, right.height});
    box.depth = std::max({left.depth, content.depth, right.depth});
    return box;
}

MathBox MathLayout::layoutRadical(const MathNode &node)
{
    const MathConstants &c = m_face->constants();
    const double s = levelScale(node.level);
    const MathBox body = node.children.empty() ? emptyBox() : layoutNode(node.children[0], true);
    const double thickness = c.radicalRuleThickness * s;
    double gap = c.radicalVerticalGap * s;
    // What the sign must span: the whole body, the gap above it and the bar.
    const double target = body.height + body.depth + gap + thickness;
    MathBox sign = verticalGlyph(0x221A, target, s);
    const double signSize = sign.height + sign.depth;
    // Half of the sign's surplus widens the gap and the rest hangs below the body. With body 700
    // and 200, gap 50 and thickness 40, the target is 990; a sign of 1200 raises the gap to 155
    // and reaches from 895 down to -305.
    if (signSize > target)
        gap += (signSize - target) / 2;
    const double barTop = body.height + gap + thickness;
    // Brings the sign's top level with the bar's upper edge so that the two join.
    shift(sign, barTop - sign.height);

    place(sign, 0, 0);
    place(body, sign.width, 0);
    // The body was laid out first, to size the sign; the sign draws before it.
    putFirst(body, sign);
    MathBox box = emptyBox();
    box.first = body.first;
    push(box, rule(sign.width, barTop - thickness, body.width, thickness));
    box.width = sign.width + body.width;
    // The extra ascender is blank room above the bar, counted in the height without an item of its
    // own.
    box.height = barTop + c.radicalExtraAscender * s;
    box.depth = std::max(body.depth, sign.depth);
    return box;
}

QRectF MathLayout::outlineBounds(double pixelSize) const
{
    QRectF bounds;
    if (!m_face || !m_face->isValid())
        return bounds;
    const double k = pixelSize / m_face->unitsPerEm();
    // Turns away zero, negative and non-finite sizes before they reach the fonts.
    if (!std::isfinite(k) || k <= 0)
        return bounds;
    for (const MathItem &item : m_box.items) {
        const QPointF origin(item.x * k, -item.y * k);
        QRectF part;
        if (item.kind == MathItem::Kind::Rule) {
            part =
                QRectF(origin.x(), origin.y() - item.height * k, item.width * k, item.height * k);
        } else {
            const QRawFont font = m_face->drawingFont(item.slot, pixelSize * item.scale);
            part = font.boundingRect(item.glyph);
            // A stretched glyph grows upwards from its origin, as draw() scales it.
            part = QRectF(part.left(), part.top() * item.stretch, part.width(),
                          part.height() * item.stretch);
            part.translate(origin);
        }
        // Glyphs without ink, such as blanks, and rules without area give invalid rectangles and
        // are left out.
        if (part.isValid())
            bounds |= part;
    }
    return bounds;
}

void MathLayout::draw(QPainter *painter, double x, double y, double pixelSize) const
{
    if (!m_face || !m_face->isValid() || m_box.items.empty())
        return;
    const double k = pixelSize / m_face->unitsPerEm();
    if (!std::isfinite(k) || k <= 0)
        return;

    std::vector<Run> runs;
    // These point into m_box.items, which does not change while drawing.
    std::vector<const MathItem *> stretched;
    // Qt keeps glyph positions in 26.6 fixed point; far beyond any page they would wrap.
    const double limit = 1e7;
    for (const MathItem &item : m_box.items) {
        const double px = x + item.x * k;
        const double py = y - item.y * k;
        // Items whose origin lies beyond the limit are skipped one by one; the rest of the formula
        // is still drawn.
        if (std::abs(px) > limit || std::abs(py) > limit)
            continue;
        if (item.kind == MathItem::Kind::Rule) {
            const QRectF r(px, py - item.height * k, std::min(item.width * k, limit),
                           item.height * k);
            painter->fillRect(snappedRule(painter, r), Qt::black);
            continue;
        }
        if (item.stretch != 1) {
            // A stretched glyph needs a transform of its own and so cannot join a shared run.
            stretched.push_back(&item);
            continue;
        }
        runFor(runs, item).add(item.glyph, QPointF(px, py));
    }

    for (const Run &run : runs)
        painter->drawGlyphRun(QPointF(0, 0), glyphRun(*m_face, run, pixelSize));
    for (const MathItem *item : stretched) {
        Run run{item->slot, item->scale, {}, {}};
        run.add(item->glyph, QPointF(0, 0));
        // save() rather than putting the transform back, which would leave the world
        // transform switched on where the caller had it off.
        painter->save();
        painter->translate(x + item->x * k, y - item->y * k);
        // Scaling after the move to the glyph's origin keeps the baseline fixed and leaves the
        // offset itself unstretched.
        painter->scale(1, item->stretch);
        painter->drawGlyphRun(QPointF(0, 0), glyphRun(*m_face, run, pixelSize));
        painter->restore();
    }
}
