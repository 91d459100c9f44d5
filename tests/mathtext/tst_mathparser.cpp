/*
 * Feeds LaTeX strings to MathParser and checks the node tree it returns, mostly by turning the
 * tree into a short string with describe and comparing that with the expected text. Each test slot
 * takes its rows from the slot of the same name ending in _data and makes a new parser for each
 * row, so no state passes between rows. Readable input must give the exact tree and leave clean()
 * true; faulty input must still give an exact tree but leave clean() false. Oversized input is
 * checked for the flag and the tree depth alone. clean() is asked after parse, since it tells how
 * that text was read.
 */
#include <QtTest>

#include "MathParser.h"

namespace {

// A compact picture of a parse: upright characters as themselves, italic ones after "*",
// characters above the base size with "@level", "~" a word space, "<thin>" a thin space,
// S(base|sub|sup) scripts, F(num|den) fractions, R(radicand) roots, D(l|content|r)
// delimiters, "//" a line break, {..} groups.
QString describe(const MathNode &node, bool top = false)
{
    QString out;
    // Children are described with top set, so a Row in a slot prints without braces; the bars
    // already separate the slots. An empty slot still keeps its bar, which is how S(*x||2) shows a
    // superscript without a subscript.
    auto rows = [&](const QString &name, const std::vector<MathNode> &children) {
        QStringList parts;
        for (const MathNode &child : children)
            parts << describe(child, true);
        return name + QLatin1Char('(') + parts.join(QLatin1Char('|')) + QLatin1Char(')');
    };
    switch (node.kind) {
    case MathNode::Kind::Row:
        for (const MathNode &child : node.children)
            out += describe(child);
        // Braces mark a group nested in another row. The root and the slots of scripts, fractions,
        // roots and delimiters pass top and go without them.
        return top ? out : QLatin1Char('{') + out + QLatin1Char('}');
    case MathNode::Kind::Char:
        out = node.italic ? QStringLiteral("*") : QString();
        // The minus sign U+2212 is spelled out because it looks much like a hyphen in a failure
        // message, and the rows depend on telling the two apart.
        if (node.code == 0x2212)
            out += QStringLiteral("<minus>");
        else
            out += QString::fromUcs4(&node.code, 1);
        if (node.level > 0)
            out += QLatin1Char('@') + QString::number(node.level);
        return out;
    case MathNode::Kind::Space:
        // A space whose code is not a blank is known by its width alone, printed to three
        // significant digits: 0.1667 becomes <0.167em>.
        return node.code == ' ' ? QStringLiteral("~")
                                : QStringLiteral("<%1em>").arg(node.em, 0, 'g', 3);
    case MathNode::Kind::Scripts:
        return rows(QStringLiteral("S"), node.children);
    case MathNode::Kind::Fraction:
        return rows(QStringLiteral("F"), node.children);
    case MathNode::Kind::Radical:
        return rows(QStringLiteral("R"), node.children);
    case MathNode::Kind::Delimited: {
        // A delimiter code of zero means there is none on that side and prints as a full stop.
        const QString l = node.left ? QString::fromUcs4(&node.left, 1) : QStringLiteral(".");
        const QString r = node.right ? QString::fromUcs4(&node.right, 1) : QStringLiteral(".");
        // All three strings go into one arg call, which fills the markers in a single pass, so a
        // percent sign and digit in the content are not taken for a marker. front() needs the node
        // to have a child.
        return QStringLiteral("D(%1|%2|%3)").arg(l, describe(node.children.front(), true), r);
    }
    case MathNode::Kind::LineBreak:
        return QStringLiteral("//");
    }
    return out;
}

} // namespace

// Qt Test runs the private slots in the order declared and calls a slot once for each row its
// _data partner adds. The pairing is by name alone, so both must be renamed together.
class TestMathParser : public QObject
{
    Q_OBJECT

private slots:
    void readsTheReportConventions_data();
    void readsTheReportConventions();
    void unitLabelsAreUpright_data();
    void unitLabelsAreUpright();
    void flagsWhatItCannotRead_data();
    void flagsWhatItCannotRead();
    void cutsDeepNestingAndLongInput_data();
    void cutsDeepNestingAndLongInput();
};

void TestMathParser::readsTheReportConventions_data()
{
    QTest::addColumn<QString>("latex");
    QTest::addColumn<QString>("expected");
    QTest::newRow("a single letter is a variable and italic; a word stands upright") << "Fact = x"
                                                                                     << "Fact~=~*x";
    QTest::newRow("spaces are kept as written, none is added around an equals sign") << "a=b  c"
                                                                                     << "*a=*b~~*c";
    // The script takes just the character before it as its base, so the 3 stays outside S. The
    // empty last slot is the absent superscript.
    QTest::newRow("a letter beside a digit is still a single letter") << "3a_{\\normalsize 2p}"
                                                                      << "3S(*a|2*p|)";
    QTest::newRow("normalsize keeps a subscript at the base size, its word upright")
        << "E_{\\normalsize sd}"
        << "S(*E|sd|)";
    QTest::newRow("the space after normalsize belongs to the command") << "D^{\\normalsize 3}"
                                                                       << "S(*D||3)";
    QTest::newRow("a script without normalsize is set one size down") << "L_{s}"
                                                                      << "S(*L|*s@1|)";
    QTest::newRow("a script without braces takes one character") << "K_1 . F_W"
                                                                 << "S(*K|1@1|)~.~S(*F|*W@1|)";
    QTest::newRow("a Greek script base without braces") << "\\nu_s"
                                                        << "S(*\u03bd|*s@1|)";
    QTest::newRow("subscript then superscript share one base")
        << "R_{\\normalsize t}^{\\normalsize 2}"
        << "S(*R|*t|2)";
    QTest::newRow("a superscript of a script is smaller still") << "e^{x^{y}}"
                                                                << "S(*e||S(*x@1||*y@2))";
    QTest::newRow("normalsize inside a script returns to the base size for the rest of it")
        << "x^{a\\normalsize b}"
        << "S(*x||*a@1*b)";
    QTest::newRow("lower-case Greek is italic, capital Greek upright")
        << "\\alpha\\beta\\gamma\\delta\\theta\\nu\\pi\\sigma\\varepsilon\\Phi"
        << "*\u03b1*\u03b2*\u03b3*\u03b4*\u03b8*\u03bd*\u03c0*\u03c3*\u03b5\u03a6";
    // The hyphen in lb-ft has a letter on both sides. In 1-C the left neighbour is a digit, in x -
    // y both are spaces, and -24 has no letter beside it, so these become minus signs.
    QTest::newRow("a hyphen joins two letters, every other dash is a minus sign")
        << "lb-ft (1-C) -24 x - y"
        << "lb-ft~(1<minus>*C)~<minus>24~*x~<minus>~*y";
    // The base of the power is the 0 alone, which leaves the 1 of 10 in front of S.
    QTest::newRow("times is a binary sign with a medium space each side, and \\, a thin space")
        << "6.3\\times10^{\\normalsize \\,8}"
        << "6.3<0.222em>\u00d7<0.222em>1S(0||<0.167em>8)";
    // Unlike the space after \normalsize, the one after \times survives as a word space. The
    // second sign has no space written on either side and gets the medium space twice.
    QTest::newRow("a space written beside times stands for the medium space on its side")
        << "2 \\times t\\times3"
        << "2~\u00d7~*t<0.222em>\u00d7<0.222em>3";
    QTest::newRow("times first in its group is unary and takes no space")
        << "a{\\times2} \\left( \\times c\\right)"
        << "*a{\u00d72}~D((|~\u00d7~*c|))";
    QTest::newRow("times first on a line is unary too") << "a \\\\\\times b"
                                                        << "*a~//\u00d7~*b";
    QTest::newRow("cos and sin are upright words; the space after them is kept")
        << "\\cos \\left[x\\right]"
        << "cos~D([|*x|])";
    QTest::newRow("dfrac takes two groups, nested dfracs too") << "\\dfrac{\\dfrac{2 \\pi}{L}}{4}"
                                                               << "F(F(2~*\u03c0|*L)|4)";
    // Without the reset, a and b would carry @1 here, as any plain superscript does.
    QTest::newRow("dfrac sets its parts at the base size even inside a script")
        << "x^{\\dfrac{a}{b}}"
        << "S(*x||F(*a|*b))";
    QTest::newRow("sqrt takes one group") << "\\sqrt{\\varepsilon^{\\normalsize 2}}"
                                          << "R(S(*\u03b5||2))";
    QTest::newRow("left and right pair up, nested, with spaces before the delimiter")
        << "\\left( a \\left[ b \\right] \\right)"
        << "D((|~*a~D([|~*b~|])~|))";
    QTest::newRow("a script after right attaches to the whole delimited group")
        << "\\left(x\\right)^{\\normalsize 0.333}"
        << "S(D((|*x|))||0.333)";
    QTest::newRow("plain punctuation and relations pass through") << "0,...,<>+[]"
                                                                  << "0,...,<>+[]";
    // Inside the braces the break is dropped without a trace, and the text still counts as clean.
    QTest::newRow("a double backslash breaks the line at the top level only") << "a\\\\b{c\\\\d}"
                                                                              << "*a//*b{*c*d}";
    QTest::newRow("escaped braces are characters") << "\\{x\\}"
                                                   << "{*x}";
    // The control character after x_ leaves an empty subscript but no complaint, whereas x^ at the
    // end of the text is flagged in flagsWhatItCannotRead.
    QTest::newRow("math shifts and control characters are left out, as a script too")
        << QString("a$b") + QChar(0x85) + QString("x_") + QChar(0x85) << "*a*bS(*x||)";
}

void TestMathParser::readsTheReportConventions()
{
    // QFETCH finds a column by the variable's name and type, so both must match the addColumn
    // calls.
    QFETCH(QString, latex);
    QFETCH(QString, expected);
    MathParser parser;
    const MathNode root = parser.parse(latex);
    QCOMPARE(describe(root, true), expected);
    QVERIFY(parser.clean());
}

void TestMathParser::unitLabelsAreUpright_data()
{
    QTest::addColumn<QString>("latex");
    QTest::addColumn<QString>("expected");
    QTest::newRow("a one-letter unit is a name, not a variable") << "m"
                                                                 << "m";
    // The exponent belongs to the c alone, so s and e stand before S. Upright letters do not
    // change the size rule: the 2 is still at level 1.
    QTest::newRow("the letters of a fraction unit and its exponent") << "\\dfrac{m}{sec^{2}}"
                                                                     << "F(m|seS(c||2@1))";
    QTest::newRow("a hyphen between letters in a unit") << "\\dfrac{N-m}{m}"
                                                        << "F(N-m|m)";
}

void TestMathParser::unitLabelsAreUpright()
{
    QFETCH(QString, latex);
    QFETCH(QString, expected);
    // The constructor argument turns on upright letters, so no asterisk is expected in these rows.
    MathParser parser(true);
    QCOMPARE(describe(parser.parse(latex), true), expected);
    QVERIFY(parser.clean());
}

void TestMathParser::flagsWhatItCannotRead_data()
{
    QTest::addColumn<QString>("latex");
    QTest::addColumn<QString>("expected");
    QTest::newRow("an unclosed group keeps what it read") << "x^{2"
                                                          << "S(*x||2@1)";
    QTest::newRow("a stray closing brace is skipped") << "a}b"
                                                      << "*a*b";
    // The space goes along with the unknown command; after an unknown delimiter, in the last row,
    // it is kept.
    QTest::newRow("an unknown command is dropped with the space after it") << "\\foo x"
                                                                           << "*x";
    QTest::newRow("a lone left takes the rest of the text") << "\\left( x"
                                                            << "D((|~*x|.)";
    QTest::newRow("a lone right shows its delimiter") << "x\\right)"
                                                      << "*x)";
    // The closing brace ends both the delimited part and the group, so y lands outside. The
    // missing right delimiter shows as a full stop.
    QTest::newRow("a left closed by the end of its group") << "{\\left( x}y"
                                                           << "{D((|~*x|.)}*y";
    QTest::newRow("a script with nothing after it") << "x^"
                                                    << "S(*x||)";
    // The second script does not replace the first or join it: it opens a new Scripts node with an
    // empty base.
    QTest::newRow("a second superscript starts afresh") << "x^a^b"
                                                        << "S(*x||*a@1)S(||*b@1)";
    QTest::newRow("a fraction missing its denominator") << "\\dfrac{a}"
                                                        << "F(*a|)";
    QTest::newRow("a backslash at the very end") << "x\\"
                                                 << "*x";
    QTest::newRow("an unknown delimiter after left") << "\\left\\foo x\\right)"
                                                     << "D(.|~*x|))";
}

void TestMathParser::flagsWhatItCannotRead()
{
    QFETCH(QString, latex);
    QFETCH(QString, expected);
    MathParser parser;
    // The recovered tree is compared exactly, so a change in how the parser goes on after an error
    // shows here even if the flag stays right.
    QCOMPARE(describe(parser.parse(latex), true), expected);
    QVERIFY(!parser.clean());
}

void TestMathParser::cutsDeepNestingAndLongInput_data()
{
    QTest::addColumn<QString>("latex");
    // Each divisor is the length of the repeated piece, which keeps every text near n characters:
    // 100000 / 7 gives 14285 copies of the seven-character \dfrac{, or 99995 in all. The last row
    // has no nesting, so it tests length alone.
    const int n = 100000;
    QTest::newRow("braces nested a hundred thousand deep")
        << QString(n / 2, QLatin1Char('{')) + QString(n / 2, QLatin1Char('}'));
    QTest::newRow("fractions nested past any depth") << QString("\\dfrac{").repeated(n / 7);
    QTest::newRow("left delimiters nested past any depth") << QString("\\left(").repeated(n / 6);
    QTest::newRow("roots nested past any depth") << QString("\\sqrt{").repeated(n / 6);
    QTest::newRow("superscripts stacked past any depth") << QString("x^{").repeated(n / 3);
    QTest::newRow("a text longer than any formula") << QString(n, QLatin1Char('x'));
}

void TestMathParser::cutsDeepNestingAndLongInput()
{
    QFETCH(QString, latex);
    MathParser parser;
    const MathNode root = parser.parse(latex);
    QVERIFY(!parser.clean());
    // The tree never gets deeper than the parser allows.
    std::function<int(const MathNode &)> depth = [&](const MathNode &n) {
        // A node without children counts as 1. The function calls itself through its std::function
        // name, as deep as the tree goes.
        int deepest = 0;
        for (const MathNode &child : n.children)
            deepest = std::max(deepest, depth(child));
        return deepest + 1;
    };
    // The bound is wider than maxDepth because one step of nesting in the text can add several
    // nodes to a path: a superscript in braces adds a Scripts node and a Row.
    QVERIFY(depth(root) <= 3 * MathParser::maxDepth + 3);
}

// The class is defined in this source file, so the moc output has to be included after it; without
// that the program does not link.
QTEST_MAIN(TestMathParser)
#include "tst_mathparser.moc"
