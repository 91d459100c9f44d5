#pragma once

#include <string>
#include <vector>

#include <QString>

// One element of a parsed formula. Rows hold their elements in order; the structures hold
// their parts as rows in `children`.
struct MathNode
{
    enum class Kind {
        Row,       // children: the elements
        Char,      // code, italic
        Space,     // em: width in ems of the current size
        Scripts,   // children: base, subscript, superscript (empty rows when absent)
        Fraction,  // children: numerator, denominator
        Radical,   // children: radicand
        Delimited, // children: content; left and right delimiter code points, 0 for none
        LineBreak, // only in the top row
    };
    // Script sizes: 0 the base size, 1 script, 2 script of script.
    using Level = unsigned char;

    Kind kind = Kind::Row;
    Level level = 0;
    bool italic = false;
    bool hasSub = false;
    bool hasSup = false;
    uint code = 0;
    uint left = 0;
    uint right = 0;
    double em = 0;
    std::vector<MathNode> children;
};

// Reads the LaTeX subset of the report's formulas in text mode: spaces as written, letters
// italic when they stand alone and upright in words of two or more, "-" a minus sign except
// between two letters, a medium space around a multiplication sign between operands. It
// never fails: what it cannot read it skips, and reports that.
class MathParser
{
public:
    // Longer texts are cut; the report's longest formula has a few hundred characters.
    static constexpr int maxLength = 20000;
    // Groups nested deeper than this are skipped rather than read.
    static constexpr int maxDepth = 48;

    explicit MathParser(bool uprightLetters = false) : m_upright(uprightLetters) {}
    MathNode parse(const QString &latex);
    bool clean() const { return m_clean; }

private:
    enum class Stop { End, Brace, Right };
    MathNode parseRow(int depth, MathNode::Level level, Stop stop);
    MathNode readRow(int depth, MathNode::Level level, Stop stop);
    MathNode parseArgument(int depth, MathNode::Level level);
    void parseCommand(MathNode &row, int depth, MathNode::Level &level, Stop stop);
    void parseScript(MathNode &row, bool sub, int depth, MathNode::Level level);
    void appendText(MathNode &row, MathNode::Level level);
    uint readDelimiter();
    std::string readCommandName();
    // Whether the text goes on with the command \right.
    bool atRight() const;
    void skipSpaces();
    void skipArgument();
    void skipBalancedGroup();
    bool atEnd() const { return m_pos >= int(m_text.size()); }
    uint peek(int ahead = 0) const;

    std::vector<uint> m_text;
    int m_pos = 0;
    bool m_clean = true;
    bool m_upright = false;
};
