/*
 * Reads a formula in a subset of LaTeX by recursive descent and returns it as a tree of nodes,
 * whose top is a row. readRow looks at one character at a time and hands scripts, commands and
 * plain text to parseScript, parseCommand and appendText, which come back to parseRow and
 * parseArgument for nested parts. They all share the position m_pos in the text and move it past
 * what they have read. Malformed input does not stop the parse: m_clean is cleared, something
 * sensible is kept, and reading goes on. The depth passed along bounds the recursion, and the stop
 * value says what may close the current row.
 */
#include "MathParser.h"

#include <algorithm>

#include <QVector>

namespace {

bool isLetter(uint c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isSpace(uint c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Math shifts and control characters have no glyph; text mode leaves them out.
bool isIgnored(uint c)
{
    return c == '$' || c < 0x20 || (c >= 0x7F && c < 0xA0);
}

constexpr char rightCommand[] = "\\right";
// Less one for the terminating zero, which sizeof counts: six characters including the backslash.
constexpr int rightCommandLength = int(sizeof(rightCommand)) - 1;

MathNode emptyRow(MathNode::Level level)
{
    MathNode row;
    row.level = level;
    return row;
}

MathNode charNode(uint code, bool italic, MathNode::Level level)
{
    MathNode n;
    n.kind = MathNode::Kind::Char;
    n.code = code;
    n.italic = italic;
    n.level = level;
    return n;
}

// A word space when em is 0, otherwise a fixed space of that many ems.
MathNode spaceNode(double em, MathNode::Level level)
{
    MathNode n;
    n.kind = MathNode::Kind::Space;
    // layoutSpace tells the two kinds apart by this code: a blank takes its width from the face, 0
    // takes it from em.
    n.code = em == 0 ? ' ' : 0;
    n.em = em;
    n.level = level;
    return n;
}

// TeX's medium space, the spacing around a binary operator.
constexpr double mediumSpaceEm = 4.0 / 18.0;

bool isBinaryOperator(const MathNode &node)
{
    // Just the multiplication sign counts; plus and minus get whatever spacing the text writes.
    return node.kind == MathNode::Kind::Char && node.code == 0xD7;
}

// A multiplication sign between two operands gets a medium space on each side, as in TeX's
// math mode, except on a side where the text writes a space of its own. First in its group
// (or on its line) it is a unary sign and takes none.
void spaceBinaryOperators(MathNode &row)
{
    std::vector<MathNode> &items = row.children;
    if (std::none_of(items.cbegin(), items.cend(), isBinaryOperator))
        return;
    auto spacing = [](const MathNode &node) {
        return node.kind == MathNode::Kind::Space || node.kind == MathNode::Kind::LineBreak;
    };
    std::vector<MathNode> spaced;
    spaced.reserve(items.size() + 8);
    bool first = true;
    for (size_t i = 0; i < items.size(); ++i) {
        // Taken before first is updated, so the sign is judged by what precedes it. Spaces do not
        // end the leading position: a sign after nothing but blanks is still unary.
        const bool binary = !first && isBinaryOperator(items[i]);
        if (items[i].kind == MathNode::Kind::LineBreak)
            first = true;
        else if (items[i].kind != MathNode::Kind::Space)
            first = false;
        const MathNode::Level level = items[i].level;
        // When binary is true something has come before, so spaced is not empty. Looking at spaced
        // and not at items also sees a space just added, so two signs in a row share one between
        // them.
        if (binary && !spacing(spaced.back()))
            spaced.push_back(spaceNode(mediumSpaceEm, level));
        spaced.push_back(std::move(items[i]));
        // In 2\times3 the sign gets a medium space on both sides; in 2\times 3 the blank after the
        // command is already a space, so one is added on the left alone.
        if (binary && i + 1 < items.size() && !spacing(items[i + 1]))
            spaced.push_back(spaceNode(mediumSpaceEm, level));
    }
    items = std::move(spaced);
}

struct Greek
{
    const char *name;
    uint code;
};

// Lower-case letters are variables and set italic; capitals stand upright.
const Greek greekLetters[] = {
    {"alpha", 0x3B1},   {"beta", 0x3B2},       {"gamma", 0x3B3}, {"delta", 0x3B4},
    {"epsilon", 0x3F5}, {"varepsilon", 0x3B5}, {"zeta", 0x3B6},  {"eta", 0x3B7},
    {"theta", 0x3B8},   {"vartheta", 0x3D1},   {"iota", 0x3B9},  {"kappa", 0x3BA},
    {"lambda", 0x3BB},  {"mu", 0x3BC},         {"nu", 0x3BD},    {"xi", 0x3BE},
    {"pi", 0x3C0},      {"varpi", 0x3D6},      {"rho", 0x3C1},   {"varrho", 0x3F1},
    {"sigma", 0x3C3},   {"varsigma", 0x3C2},   {"tau", 0x3C4},   {"upsilon", 0x3C5},
    {"phi", 0x3D5},     {"varphi", 0x3C6},     {"chi", 0x3C7},   {"psi", 0x3C8},
    {"omega", 0x3C9},   {"Gamma", 0x393},      {"Delta", 0x394}, {"Theta", 0x398},
    {"Lambda", 0x39B},  {"Xi", 0x39E},         {"Pi", 0x3A0},    {"Sigma", 0x3A3},
    {"Upsilon", 0x3A5}, {"Phi", 0x3A6},        {"Psi", 0x3A8},   {"Omega", 0x3A9},
};

// Case matters, since pi and Pi are different letters. 0 means the name is not Greek, and
// parseCommand goes on to treat it as unknown.
uint greekCode(const std::string &name)
{
    for (const Greek &g : greekLetters) {
        if (name == g.name)
            return g.code;
    }
    return 0;
}

} // namespace

MathNode MathParser::parse(const QString &latex)
{
    // UCS-4 makes every character one entry, including those QString stores as a surrogate pair,
    // so positions can be counted in characters.
    const QVector<uint> ucs4 = latex.toUcs4();
    m_text.assign(ucs4.cbegin(), ucs4.cend());
    // Position and flag start afresh so that one parser can read several formulas in turn.
    m_pos = 0;
    m_clean = true;
    if (int(m_text.size()) > maxLength) {
        m_text.resize(maxLength);
        m_clean = false;
    }
    // Depth 0 together with Stop::End marks the top row, the one place where a line break is
    // accepted.
    return parseRow(0, 0, Stop::End);
}

// Reading before the start or past the end gives 0, which matches no letter, brace or backslash,
// so callers can look ahead or back without checking bounds.
uint MathParser::peek(int ahead) const
{
    const int at = m_pos + ahead;
    return at >= 0 && at < int(m_text.size()) ? m_text[at] : 0;
}

bool MathParser::atRight() const
{
    for (int i = 0; i < rightCommandLength; ++i) {
        if (peek(i) != uint(uchar(rightCommand[i])))
            return false;
    }
    // A longer name such as \rightarrow merely begins the same way and must not close the
    // delimited part.
    return !isLetter(peek(rightCommandLength));
}

void MathParser::skipSpaces()
{
    while (!atEnd() && isSpace(peek()))
        ++m_pos;
}

// Called after the opening brace; leaves the position after the matching closing brace.
void MathParser::skipBalancedGroup()
{
    int open = 1;
    while (!atEnd() && open > 0) {
        const uint c = peek();
        // An escaped brace must not count, so the character after a backslash is passed over: in
        // a\}b} the group closes at the last brace.
        if (c == '\\')
            ++m_pos;
        else if (c == '{')
            ++open;
        else if (c == '}')
            --open;
        ++m_pos;
    }
}

// Steps over what parseArgument would have read, without building nodes or recursing: a group, a
// command's name or one character. A closing brace stays, because it belongs to the enclosing
// group.
void MathParser::skipArgument()
{
    skipSpaces();
    if (atEnd())
        return;
    if (peek() == '{') {
        ++m_pos;
        skipBalancedGroup();
    } else if (peek() == '\\') {
        ++m_pos;
        if (isLetter(peek()))
            readCommandName();
        else
            ++m_pos;
    } else if (peek() != '}') {
        ++m_pos;
    }
}

std::string MathParser::readCommandName()
{
    // Names are ASCII letters and short, so they stay in the string's own buffer.
    std::string name;
    while (!atEnd() && isLetter(peek()))
        name.push_back(char(m_text[m_pos++]));
    return name;
}

MathNode MathParser::parseRow(int depth, MathNode::Level level, Stop stop)
{
    // readRow returns from several places; wrapping it makes sure the operators are spaced
    // whichever way the row ended.
    MathNode row = readRow(depth, level, stop);
    spaceBinaryOperators(row);
    return row;
}

MathNode MathParser::readRow(int depth, MathNode::Level level, Stop stop)
{
    MathNode row = emptyRow(level);
    while (!atEnd()) {
        const uint c = peek();
        if (c == '}') {
            if (stop == Stop::Brace) {
                ++m_pos;
                return row;
            }
            // A brace that this row did not open. Inside \left...\right it is left unread, so the
            // enclosing group can close on it; at the top it is skipped.
            m_clean = false;
            // A group that closes inside \left...\right ends the delimited part with it.
            if (stop == Stop::Right)
                return row;
            ++m_pos;
        } else if (c == '{') {
            ++m_pos;
            // Beyond the limit the group is passed over in a loop and not by recursion, so deeply
            // nested input cannot exhaust the stack. Its content is dropped.
            if (depth + 1 > maxDepth) {
                m_clean = false;
                skipBalancedGroup();
            } else {
                row.children.push_back(parseRow(depth + 1, level, Stop::Brace));
            }
        } else if (c == '^' || c == '_') {
            ++m_pos;
            parseScript(row, c == '_', depth, level);
        } else if (c == '\\') {
            // Left unread, because the \left branch of parseCommand steps over it and reads the
            // delimiter. In any other row a \right is handled as a stray one.
            if (stop == Stop::Right && atRight())
                return row;
            // The level goes by reference: \normalsize changes it here for the rest of this row,
            // while the enclosing row keeps its own.
            parseCommand(row, depth, level, stop);
        } else if (isSpace(c)) {
            ++m_pos;
            row.children.push_back(spaceNode(0, level));
        } else {
            appendText(row, level);
        }
    }
    // The text ran out before the closing brace or \right; what was read so far is kept.
    if (stop != Stop::End)
        m_clean = false;
    return row;
}

void MathParser::appendText(MathNode &row, MathNode::Level level)
{
    const uint c = peek();
    if (isLetter(c)) {
        int end = m_pos;
        while (end < int(m_text.size()) && isLetter(m_text[end]))
            ++end;
        // A letter standing alone is a variable; two or more make a word (max, deg, Fact).
        const bool italic = end - m_pos == 1 && !m_upright;
        for (; m_pos < end; ++m_pos)
            row.children.push_back(charNode(m_text[m_pos], italic, level));
        return;
    }
    ++m_pos;
    if (c == '-') {
        // lb-ft, N-m: a hyphen joins two words; everywhere else it is a minus sign.
        const bool hyphen = isLetter(peek(-2)) && isLetter(peek());
        row.children.push_back(charNode(hyphen ? '-' : 0x2212, false, level));
    } else if (c == '~') {
        row.children.push_back(spaceNode(0, level));
    } else if (!isIgnored(c)) {
        row.children.push_back(charNode(c, false, level));
    }
}

void MathParser::parseScript(MathNode &row, bool sub, int depth, MathNode::Level level)
{
    const MathNode::Level scriptLevel = MathNode::Level(std::min(level + 1, 2));
    MathNode *target = nullptr;
    // A subscript and a superscript on the same base share one node, in either order: the second
    // joins the first as long as its own slot is free.
    if (!row.children.empty() && row.children.back().kind == MathNode::Kind::Scripts &&
        !(sub ? row.children.back().hasSub : row.children.back().hasSup)) {
        target = &row.children.back();
    } else {
        MathNode scripts;
        scripts.kind = MathNode::Kind::Scripts;
        scripts.level = level;
        MathNode base = emptyRow(level);
        if (!row.children.empty()) {
            const MathNode::Kind last = row.children.back().kind;
            if (last == MathNode::Kind::Scripts)
                m_clean = false; // a second script of the same kind, as in x^a^b
            // A space or a line break cannot carry a script, so the base stays empty and the
            // script stands alone. Otherwise the last item alone is taken: in kg^2 the base is g.
            if (last != MathNode::Kind::Space && last != MathNode::Kind::LineBreak &&
                last != MathNode::Kind::Scripts) {
                base = std::move(row.children.back());
                row.children.pop_back();
            }
        }
        // The children have fixed places, base, subscript and superscript, and layoutScripts
        // indexes them so. All three are created at once; hasSub and hasSup say which scripts are
        // real.
        scripts.children.push_back(std::move(base));
        scripts.children.push_back(emptyRow(scriptLevel));
        scripts.children.push_back(emptyRow(scriptLevel));
        row.children.push_back(std::move(scripts));
        target = &row.children.back();
    }
    // The argument is built as a separate node and the row is not touched meanwhile, so target
    // stays valid.
    MathNode argument = parseArgument(depth + 1, scriptLevel);
    target->children[sub ? 1 : 2] = std::move(argument);
    (sub ? target->hasSub : target->hasSup) = true;
}

MathNode MathParser::parseArgument(int depth, MathNode::Level level)
{
    skipSpaces();
    MathNode row = emptyRow(level);
    // The closing brace is left for the enclosing group, which still needs it to end.
    if (atEnd() || peek() == '}') {
        m_clean = false;
        return row;
    }
    if (depth > maxDepth) {
        m_clean = false;
        skipArgument();
        return row;
    }
    const uint c = peek();
    if (c == '{') {
        ++m_pos;
        return parseRow(depth, level, Stop::Brace);
    }
    if (c == '\\') {
        // A copy, so that a bare \normalsize given as an argument has no effect on what follows
        // it.
        MathNode::Level commandLevel = level;
        parseCommand(row, depth, commandLevel, Stop::End);
        return row;
    }
    ++m_pos;
    // A script sign cannot be an argument itself; it is consumed and leaves an empty row.
    if (c == '^' || c == '_') {
        m_clean = false;
    } else if (isLetter(c)) {
        // Only the one letter is the argument: K_1, F_W, \nu_s.
        row.children.push_back(charNode(c, !m_upright, level));
    } else if (c == '-') {
        row.children.push_back(charNode(0x2212, false, level));
    } else if (!isIgnored(c)) {
        row.children.push_back(charNode(c, false, level));
    }
    return row;
}

// Returns 0 both for the dot, which asks for no delimiter, and for something unreadable; the
// difference shows in m_clean alone. In layout either one becomes a blank of fixed width.
uint MathParser::readDelimiter()
{
    skipSpaces();
    if (atEnd()) {
        m_clean = false;
        return 0;
    }
    const uint c = peek();
    switch (c) {
    case '(':
    case ')':
    case '[':
    case ']':
    case '|':
    case '/':
        ++m_pos;
        return c;
    case '<':
        ++m_pos;
        return 0x27E8;
    case '>':
        ++m_pos;
        return 0x27E9;
    case '.':
        ++m_pos;
        return 0;
    case '\\': {
        ++m_pos;
        if (peek() == '{' || peek() == '}') {
            return m_text[m_pos++];
        }
        if (peek() == '|') {
            ++m_pos;
            return 0x2016;
        }
        const std::string name = readCommandName();
        if (name == "langle")
            return 0x27E8;
        if (name == "rangle")
            return 0x27E9;
        if (name == "lbrace")
            return '{';
        if (name == "rbrace")
            return '}';
        if (name == "vert")
            return '|';
        // Without a letter after the backslash the name is empty and the position has not moved,
        // so the symbol is skipped here.
        if (name.empty())
            ++m_pos;
        m_clean = false;
        return 0;
    }
    default:
        // The character is not consumed: in \left x the x remains and becomes the first item of
        // the content.
        m_clean = false;
        return 0;
    }
}

void MathParser::parseCommand(MathNode &row, int depth, MathNode::Level &level, Stop stop)
{
    ++m_pos; // the backslash
    if (atEnd()) {
        m_clean = false;
        return;
    }
    const uint c = peek();
    if (!isLetter(c)) {
        ++m_pos;
        switch (c) {
        // The three fixed spaces are 3, 4 and 5 eighteenths of an em.
        case ',':
            row.children.push_back(spaceNode(1.0 / 6.0, level));
            break;
        case ':':
            row.children.push_back(spaceNode(2.0 / 9.0, level));
            break;
        case ';':
            row.children.push_back(spaceNode(5.0 / 18.0, level));
            break;
        case ' ':
            row.children.push_back(spaceNode(0, level));
            break;
        case '{':
        case '}':
        case '_':
        case '%':
        case '&':
        case '#':
        case '$':
            row.children.push_back(charNode(c, false, level));
            break;
        case '\\':
            // layout() splits the top row alone, so a break inside a group, an argument or a
            // delimited part is dropped, without counting as an error.
            if (depth == 0 && stop == Stop::End) {
                MathNode lineBreak;
                lineBreak.kind = MathNode::Kind::LineBreak;
                row.children.push_back(lineBreak);
            }
            break;
        default:
            m_clean = false;
            break;
        }
        return;
    }
    const std::string name = readCommandName();
    if (name == "normalsize") {
        // From here to the end of the group the text is as large as the main text.
        level = 0;
        // The blank that ends the command's name would otherwise be set as a word space.
        skipSpaces();
    } else if (name == "dfrac") {
        MathNode fraction;
        fraction.kind = MathNode::Kind::Fraction;
        // Display style sets both parts at the text size, inside scripts too.
        fraction.children.push_back(parseArgument(depth + 1, 0));
        fraction.children.push_back(parseArgument(depth + 1, 0));
        row.children.push_back(std::move(fraction));
    } else if (name == "sqrt") {
        MathNode radical;
        radical.kind = MathNode::Kind::Radical;
        radical.level = level;
        radical.children.push_back(parseArgument(depth + 1, level));
        row.children.push_back(std::move(radical));
    } else if (name == "left") {
        // Read before the depth is checked, so that at the limit the delimiter still appears as a
        // plain character and the content after it is read into the current row.
        const uint left = readDelimiter();
        if (depth + 1 > maxDepth) {
            m_clean = false;
            if (left)
                row.children.push_back(charNode(left, false, level));
            return;
        }
        MathNode delimited;
        delimited.kind = MathNode::Kind::Delimited;
        delimited.level = level;
        delimited.left = left;
        delimited.children.push_back(parseRow(depth + 1, level, Stop::Right));
        // The inner row stops in front of \right, at a closing brace or at the end of the text. In
        // the last two cases the part keeps its left delimiter and gets none on the right.
        if (atRight()) {
            m_pos += rightCommandLength;
            delimited.right = readDelimiter();
        } else {
            m_clean = false;
        }
        row.children.push_back(std::move(delimited));
    } else if (name == "right") {
        // A \right without its \left: show the delimiter as it is.
        m_clean = false;
        if (const uint right = readDelimiter())
            row.children.push_back(charNode(right, false, level));
    } else if (name == "cos" || name == "sin") {
        // Set upright letter by letter, the same as appendText does for a word written without the
        // backslash.
        for (const char ch : name)
            row.children.push_back(charNode(uchar(ch), false, level));
    } else if (name == "times") {
        row.children.push_back(charNode(0xD7, false, level));
    } else if (const uint greek = greekCode(name)) {
        // The capitals in the table end at 0x3A9, while the small letters and their variant forms
        // start at 0x3B1.
        const bool lower = greek >= 0x3B1;
        row.children.push_back(charNode(greek, lower && !m_upright, level));
    } else {
        // An unknown command leaves no trace of its name, but a group after it is read as ordinary
        // content: \foo{x} shows x.
        m_clean = false;
        skipSpaces();
    }
}
