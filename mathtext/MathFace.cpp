/*
 * Finds a font for formulas, reads its OpenType MATH table and answers questions about glyphs in
 * the upright face's design units. MathFace::preferred() looks for an installed math font, falls
 * back to a serif pair, and hands the result to create(), which sets the fonts to design size
 * before it fills in constants, italic corrections and vertical constructions. Those stay fixed
 * afterwards, while glyph indexes, metrics and drawing fonts are cached on first request. A face
 * without usable fonts still works: it has fallback constants and reports glyph 0.
 */
#include "MathFace.h"

#include <cmath>

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QFont>
#include <QGuiApplication>

namespace {

// Big-endian reads that return 0 outside the table, so a damaged font cannot make us read
// beyond its data.
class TableReader
{
public:
    // Keeps a bare pointer into the array, so the array must outlive the reader.
    explicit TableReader(const QByteArray &data)
        : m_data(reinterpret_cast<const uchar *>(data.constData())), m_size(data.size())
    {
    }
    bool has(qint64 offset, qint64 length) const
    {
        // Offsets are 64-bit, so sums of 16-bit table values can't wrap round and pass this test.
        return offset >= 0 && length >= 0 && offset + length <= m_size;
    }
    quint16 u16(qint64 offset) const
    {
        if (!has(offset, 2))
            return 0;
        // High byte first: 01 2C reads as 300.
        return quint16((m_data[offset] << 8) | m_data[offset + 1]);
    }
    // The same two bytes as a signed value: FF 9C is 65436 unsigned and -100 here.
    qint16 s16(qint64 offset) const { return qint16(u16(offset)); }

private:
    const uchar *m_data;
    qint64 m_size;
};

// The glyphs a Coverage table lists, in coverage-index order.
QVector<quint32> readCoverage(const TableReader &r, qint64 offset)
{
    // The position in this list is what ties a glyph to its record in the table that owns the
    // coverage. An unknown format, or one read as 0 from outside the data, leaves the list empty.
    QVector<quint32> glyphs;
    const quint16 format = r.u16(offset);
    const quint16 count = r.u16(offset + 2);
    if (format == 1) {
        for (int i = 0; i < count && r.has(offset + 4 + 2 * i, 2); ++i)
            glyphs.append(r.u16(offset + 4 + 2 * i));
    } else if (format == 2) {
        // Each range is six bytes: first glyph, last glyph, and the coverage index of the first.
        // Glyphs 10 to 12 with start index 5 fill entries 5, 6 and 7.
        for (int i = 0; i < count && r.has(offset + 4 + 6 * i, 6); ++i) {
            const qint64 range = offset + 4 + 6 * i;
            const quint16 first = r.u16(range);
            const quint16 last = r.u16(range + 2);
            const int startIndex = r.u16(range + 4);
            // The counter is an int because a 16-bit one would wrap at a last glyph of 65535 and
            // never end the loop.
            for (int g = first; g <= last; ++g) {
                const int index = startIndex + (g - first);
                // Coverage indexes are 16-bit, so this bounds the list at 65536 entries whatever
                // the ranges claim.
                if (index > 65535)
                    break;
                // Ranges are placed by index, not appended, so they may come in any order; indexes
                // that no range fills stay glyph 0.
                if (glyphs.size() <= index)
                    glyphs.resize(index + 1);
                glyphs[index] = quint32(g);
            }
        }
    }
    return glyphs;
}

bool hasMath(const QRawFont &font)
{
    // Ten bytes hold the table's version and its three 16-bit offsets, at 4, 6 and 8, which the
    // readers below start from.
    return font.isValid() && font.fontTable("MATH").size() >= 10;
}

QRawFont fontByFamily(const QString &family)
{
    QFont font(family);
    // Formulas are inked in grey levels of black only, never in the colour fringes of
    // sub-pixel text rendering.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::NoSubpixelAntialias));
    // Hinted outlines change with the screen's pixel ratio, and so would every formula's box.
    font.setHintingPreference(QFont::PreferNoHinting);
    QRawFont raw = QRawFont::fromFont(font);
    // Qt substitutes a missing family silently; only the family we asked for will do.
    if (!raw.isValid() || raw.familyName().compare(family, Qt::CaseInsensitive) != 0)
        return QRawFont();
    return raw;
}

// Tries the font database first, then the files in order. A family that is found but has no MATH
// table doesn't end the search, and an invalid font means that nothing suited.
QRawFont mathFont(const QString &family, const QStringList &files)
{
    QRawFont raw = fontByFamily(family);
    if (hasMath(raw))
        return raw;
    for (const QString &file : files) {
        if (!QFile::exists(file))
            continue;
        // The size is provisional: create() sets it again from the font's units per em.
        raw = QRawFont(file, 1000);
        if (hasMath(raw))
            return raw;
    }
    return QRawFont();
}

// The math faces of the XITS set in order of preference, each with the files where packages
// put it when fontconfig does not list it.
QRawFont installedMathFont()
{
    const QString texmf = QStringLiteral("/usr/share/texmf/fonts/opentype/public/");
    const QString texlive = QStringLiteral("/usr/share/texlive/texmf-dist/fonts/opentype/public/");
    const struct
    {
        QString family;
        QStringList files;
    } candidates[] = {
        {QStringLiteral("XITS Math"),
         {QStringLiteral("/usr/share/fonts/opentype/xits/XITSMath-Regular.otf"),
          QStringLiteral("/usr/share/fonts/opentype/xits/xits-math.otf"),
          texmf + QStringLiteral("xits/XITSMath-Regular.otf"),
          texlive + QStringLiteral("xits/XITSMath-Regular.otf")}},
        {QStringLiteral("TeX Gyre Termes Math"),
         {texmf + QStringLiteral("tex-gyre-math/texgyretermes-math.otf"),
          texlive + QStringLiteral("tex-gyre-math/texgyretermes-math.otf"),
          QStringLiteral("/usr/share/fonts/opentype/tex-gyre-math/texgyretermes-math.otf")}},
        {QStringLiteral("Latin Modern Math"),
         {texmf + QStringLiteral("lm-math/latinmodern-math.otf"),
          texlive + QStringLiteral("lm-math/latinmodern-math.otf"),
          QStringLiteral("/usr/share/fonts/opentype/lmodern/latinmodern-math.otf")}},
    };
    for (const auto &candidate : candidates) {
        const QRawFont raw = mathFont(candidate.family, candidate.files);
        if (raw.isValid())
            return raw;
    }
    return QRawFont();
}

// The one piece of state the renderer shares between formulas: the face, loaded once. Only
// the GUI thread typesets, so it takes no lock.
std::shared_ptr<MathFace> &faceCache()
{
    static std::shared_ptr<MathFace> face;
    return face;
}

void releaseFaceCache()
{
    // Drops only the cache's own share; a face that someone still holds lives on until its last
    // holder lets go. The next call of preferred() has to load a face again.
    faceCache().reset();
}

} // namespace

MathConstants fallbackMathConstants(double unitsPerEm)
{
    // Lengths scale with the em, the two percentages don't: at 1000 units per em the axis lies at
    // 250 and a fraction rule is 40 thick.
    const double em = unitsPerEm;
    MathConstants c;
    c.scriptPercentScaleDown = 70;
    c.scriptScriptPercentScaleDown = 50;
    c.delimitedSubFormulaMinHeight = 1.2 * em;
    c.axisHeight = 0.25 * em;
    c.subscriptShiftDown = 0.15 * em;
    c.subscriptTopMax = 0.344 * em;
    c.subscriptBaselineDropMin = 0.05 * em;
    c.superscriptShiftUp = 0.363 * em;
    c.superscriptShiftUpCramped = 0.289 * em;
    c.superscriptBottomMin = 0.108 * em;
    c.superscriptBaselineDropMax = 0.386 * em;
    c.subSuperscriptGapMin = 0.16 * em;
    c.superscriptBottomMaxWithSubscript = 0.344 * em;
    c.spaceAfterScript = 0.056 * em;
    c.fractionNumeratorDisplayStyleShiftUp = 0.677 * em;
    c.fractionDenominatorDisplayStyleShiftDown = 0.686 * em;
    c.fractionNumDisplayStyleGapMin = 0.12 * em;
    c.fractionRuleThickness = 0.04 * em;
    c.fractionDenomDisplayStyleGapMin = 0.12 * em;
    c.radicalVerticalGap = 0.05 * em;
    c.radicalRuleThickness = 0.04 * em;
    c.radicalExtraAscender = 0.04 * em;
    return c;
}

// Leaves the constants untouched when it returns false, so values set beforehand survive.
bool readMathConstants(const QByteArray &mathTable, MathConstants *constants)
{
    const TableReader r(mathTable);
    const qint64 base = r.u16(4);
    // The subtable's 214 bytes are four 16-bit values (8), 51 records of four bytes (204) and a
    // final 16-bit value (2). With the whole block checked here, none of the reads below can fall
    // outside.
    if (base == 0 || !r.has(base, 214))
        return false;
    // A record is a signed value followed by an offset to device corrections, which is ignored.
    // Record 1, the axis height, is thus read at base + 12.
    auto value = [&](int record) { return double(r.s16(base + 8 + 4 * record)); };
    MathConstants &c = *constants;
    c.scriptPercentScaleDown = r.s16(base);
    c.scriptScriptPercentScaleDown = r.s16(base + 2);
    c.delimitedSubFormulaMinHeight = r.u16(base + 4);
    c.axisHeight = value(1);
    c.subscriptShiftDown = value(4);
    c.subscriptTopMax = value(5);
    c.subscriptBaselineDropMin = value(6);
    c.superscriptShiftUp = value(7);
    c.superscriptShiftUpCramped = value(8);
    c.superscriptBottomMin = value(9);
    c.superscriptBaselineDropMax = value(10);
    c.subSuperscriptGapMin = value(11);
    c.superscriptBottomMaxWithSubscript = value(12);
    c.spaceAfterScript = value(13);
    c.fractionNumeratorDisplayStyleShiftUp = value(29);
    c.fractionDenominatorDisplayStyleShiftDown = value(31);
    c.fractionNumDisplayStyleGapMin = value(33);
    c.fractionRuleThickness = value(34);
    c.fractionDenomDisplayStyleGapMin = value(36);
    c.radicalVerticalGap = value(45);
    c.radicalRuleThickness = value(47);
    c.radicalExtraAscender = value(48);
    // A font that scales its scripts to nothing (or beyond) would make them unreadable.
    if (c.scriptPercentScaleDown < 30 || c.scriptPercentScaleDown > 100)
        c.scriptPercentScaleDown = 70;
    // The limits themselves are accepted: 20 stays 20, while 19 or 101 becomes 50.
    if (c.scriptScriptPercentScaleDown < 20 || c.scriptScriptPercentScaleDown > 100)
        c.scriptScriptPercentScaleDown = 50;
    return true;
}

// Never returns null. With an invalid upright font the italic one is ignored too, and the face
// keeps the default 1000 units per em.
std::shared_ptr<MathFace> MathFace::create(const QRawFont &upright, const QRawFont &italic)
{
    std::shared_ptr<MathFace> face(new MathFace);
    if (!upright.isValid()) {
        face->m_constants = fallbackMathConstants(face->m_unitsPerEm);
        return face;
    }
    // Must come before the constants and pixel sizes, which are derived from it. A font that
    // reports no em gets 1000, so metrics() never divides by a zero pixel size.
    face->m_unitsPerEm = upright.unitsPerEm() > 0 ? upright.unitsPerEm() : 1000;
    face->m_fonts[Upright] = upright;
    face->m_fonts[Upright].setPixelSize(face->m_unitsPerEm);
    if (italic.isValid()) {
        face->m_fonts[Italic] = italic;
        face->m_fonts[Italic].setPixelSize(italic.unitsPerEm() > 0 ? italic.unitsPerEm()
                                                                   : face->m_unitsPerEm);
    }
    // Set first because a MATH table that can't be read leaves them as they are.
    face->m_constants = fallbackMathConstants(face->m_unitsPerEm);
    const QByteArray table = upright.fontTable("MATH");
    if (readMathConstants(table, &face->m_constants)) {
        face->m_hasMathTable = true;
        face->readMathTable(table);
    }
    // U+1D44E is the mathematical italic small a; a font that has it is taken to carry the italic
    // alphabet in its upright slot. The lookup needs the fonts stored above.
    face->m_hasMathAlphabets = face->glyphFor(Upright, 0x1D44E) != 0;
    return face;
}

// Offsets in the table count from the start of the subtable that holds them, not from the start of
// the file, so each level adds its own base.
void MathFace::readMathTable(const QByteArray &table)
{
    const TableReader r(table);
    const qint64 glyphInfo = r.u16(6);
    // An inner offset of 0 means there are no italic corrections; the sum then equals glyphInfo
    // and the next test skips them.
    const qint64 italics = glyphInfo ? glyphInfo + r.u16(glyphInfo) : 0;
    if (glyphInfo && italics > glyphInfo) {
        const QVector<quint32> covered = readCoverage(r, italics + r.u16(italics));
        const int count = r.u16(italics + 2);
        // Stops at the shorter of the record count and the coverage, since a record without a
        // glyph has no key. Records are four bytes, of which the first two hold the correction.
        for (int i = 0; i < count && i < covered.size(); ++i)
            m_italics.insert(covered[i], r.s16(italics + 4 + 4 * i));
    }
    const qint64 variants = r.u16(8);
    if (!variants)
        return;
    m_minConnectorOverlap = r.u16(variants);
    const QVector<quint32> covered = readCoverage(r, variants + r.u16(variants + 2));
    // The vertical count is at 6 and the horizontal one at 8; construction offsets start at 10,
    // the vertical ones first. The fourth glyph (i = 3) has its offset at variants + 16.
    const int count = r.u16(variants + 6);
    for (int i = 0; i < count && i < covered.size(); ++i) {
        const qint64 construction = variants + r.u16(variants + 10 + 2 * i);
        MathVerticalConstruction c;
        const int variantCount = r.u16(construction + 2);
        // The check on the data's end stops a false count, which could be as high as 65535, from
        // adding empty variants.
        for (int v = 0; v < variantCount && r.has(construction + 4 + 4 * v, 4); ++v) {
            c.variants.append(r.u16(construction + 4 + 4 * v));
            c.variantSizes.append(r.u16(construction + 6 + 4 * v));
        }
        const quint16 assemblyOffset = r.u16(construction);
        // Offset 0 means that the font has no parts for building this glyph, only the variants
        // above.
        if (assemblyOffset) {
            const qint64 assembly = construction + assemblyOffset;
            const int partCount = r.u16(assembly + 4);
            // Parts start after a four-byte italic correction and the two-byte count, and take ten
            // bytes each.
            for (int p = 0; p < partCount && r.has(assembly + 6 + 10 * p, 10); ++p) {
                const qint64 part = assembly + 6 + 10 * p;
                MathGlyphPart gp;
                gp.glyph = r.u16(part);
                gp.startConnector = r.u16(part + 2);
                gp.endConnector = r.u16(part + 4);
                gp.fullAdvance = r.u16(part + 6);
                // The lowest flag bit marks a part that may be repeated to reach a height.
                gp.extender = r.u16(part + 8) & 1;
                c.parts.append(gp);
            }
        }
        m_vertical.insert(covered[i], c);
    }
}

std::shared_ptr<MathFace> MathFace::preferred()
{
    // Fonts need the platform's font database, which only a GUI application has.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return create(QRawFont(), QRawFont());
    // A reference, so the assignment at the end fills the shared cache itself.
    std::shared_ptr<MathFace> &cache = faceCache();
    if (cache)
        return cache;
    // The fonts go with the application that loaded them, before its font database does.
    qAddPostRoutine(releaseFaceCache);
    QRawFont raw = installedMathFont();
    QRawFont italic;
    if (!raw.isValid()) {
        // A plain serif face can't be expected to hold math italic letters, so only this path
        // supplies an italic companion.
        QFont serif(QStringLiteral("serif"));
        serif.setStyleHint(QFont::Serif);
        serif.setStyleStrategy(QFont::NoSubpixelAntialias);
        serif.setHintingPreference(QFont::PreferNoHinting);
        // Taken before the switch to italic, because both fonts come from the same QFont.
        raw = QRawFont::fromFont(serif);
        serif.setItalic(true);
        italic = QRawFont::fromFont(serif);
    }
    cache = create(raw, italic);
    return cache;
}

// Results are cached per slot, 0 included, so a character the font lacks is looked up only once.
quint32 MathFace::glyphFor(Slot slot, uint codePoint)
{
    const QRawFont &font = m_fonts[slot];
    if (!font.isValid())
        return 0;
    auto it = m_glyphs[slot].constFind(codePoint);
    if (it != m_glyphs[slot].constEnd())
        return *it;
    quint32 glyph = 0;
    if (font.supportsCharacter(codePoint)) {
        const QString text = QString::fromUcs4(&codePoint, 1);
        // Room for two, since a code point above U+FFFF is passed as two UTF-16 units: U+1D44E
        // becomes D835 DC4E. The count goes in as this capacity and comes back as the number of
        // glyphs.
        quint32 glyphs[2] = {0, 0};
        int count = 2;
        if (font.glyphIndexesForChars(text.constData(), text.size(), glyphs, &count) && count >= 1)
            glyph = glyphs[0];
    }
    m_glyphs[slot].insert(codePoint, glyph);
    return glyph;
}

MathGlyphMetrics MathFace::metrics(Slot slot, quint32 glyph)
{
    auto it = m_metrics[slot].constFind(glyph);
    if (it != m_metrics[slot].constEnd())
        return *it;
    MathGlyphMetrics m;
    const QRawFont &font = m_fonts[slot];
    if (font.isValid()) {
        // Both fonts are kept at one pixel per design unit (the italic companion at its own
        // em), so bring the companion to the upright face's units.
        const double k = m_unitsPerEm / font.pixelSize();
        QPointF advance;
        if (font.advancesForGlyphIndexes(&glyph, &advance, 1, QRawFont::UseDesignMetrics))
            m.advance = advance.x() * k;
        const QRectF box = font.boundingRect(glyph);
        m.right = m.advance;
        if (!box.isEmpty()) {
            // QRawFont's boxes have y pointing down: a top of -700 and a bottom of 200 give height
            // 700 and depth 200.
            m.height = -box.top() * k;
            m.depth = box.bottom() * k;
            m.right = box.right() * k;
        }
        // The corrections are keyed by the upright font's glyph indexes; in the companion the same
        // index is a different glyph.
        if (slot == Upright)
            m.italic = m_italics.value(glyph, 0.0);
    }
    m_metrics[slot].insert(glyph, m);
    return m;
}

// The pointer refers to an entry in the face's own table, which is filled only during create(), so
// it stays valid as long as the face does. Either list of a construction may be empty.
const MathVerticalConstruction *MathFace::verticalConstruction(quint32 glyph) const
{
    auto it = m_vertical.constFind(glyph);
    return it == m_vertical.constEnd() ? nullptr : &*it;
}

QRawFont MathFace::drawingFont(Slot slot, double pixelSize)
{
    if (!m_fonts[slot].isValid() || !std::isfinite(pixelSize))
        return QRawFont();
    // Keeps the size above zero and the rounded size at or below 4096 * 64 = 2^18, far under the
    // slot's bit 40, so keys of the two slots can't collide.
    pixelSize = qBound(0.25, pixelSize, 4096.0);
    // Sizes are told apart in steps of 1/64 pixel: 12 and 12.001 both round to 768 and share the
    // font made for whichever was asked for first.
    const qint64 key = (qint64(slot) << 40) | qRound64(pixelSize * 64);
    auto it = m_drawingFonts.constFind(key);
    if (it != m_drawingFonts.constEnd())
        return *it;
    // Sizes come from the few sizes of the formulas times the devices' resolutions; a
    // program that zooms through many of them should not keep them all.
    if (m_drawingFonts.size() > 64)
        m_drawingFonts.clear();
    // Resizes a copy, because metrics() relies on the stored font staying at design size.
    QRawFont font = m_fonts[slot];
    font.setPixelSize(pixelSize);
    m_drawingFonts.insert(key, font);
    return font;
}
