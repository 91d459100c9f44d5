#pragma once

#include <memory>

#include <QFont>
#include <QGlyphRun>
#include <QLineF>
#include <QPixmap>
#include <QPoint>
#include <QRectF>
#include <QString>
#include <QVector>

class MathText;
class QPainter;
class QTextDocument;

// One page of the report laid out in page units, the pixels of a 96-dpi page, from the metrics
// of its fonts and formulas, once; any screen or printer then paints the same layout through
// its painter's transform. Items stand where they are asked to, unless that would put them too
// close to an item already on the page: then they move right, never left or up and down.
class ReportPage
{
public:
    static constexpr int dotsPerInch = 96;
    static constexpr int width = 850;

    enum class Kind { Text, RichText, Formula, Image, Rule };

    struct Item
    {
        Kind kind = Kind::Text;
        // The text, the markup or the LaTeX; empty for images and rules.
        QString text;
        // Text and rich text: the font; a formula: its size in points.
        QFont font;
        // A formula whose letters are all set upright (unit labels).
        bool upright = false;
        // Where the item was asked to stand: the left end of its baseline, or the top-left
        // corner of an image or a rich-text line.
        QPoint at;
        // Where it stands after the spacing rules.
        QPointF placed;
        // Set below 1 to make an item fit; it scales about the anchor.
        double scale = 1;
        // What the item can ink, relative to its anchor at scale 1, y downwards: the advance
        // and line box united with the glyphs' outlines.
        QRectF box;
        // A rule, in page units.
        QLineF line;

        // The item's box where it stands, in page units.
        QRectF bounds() const;

        QVector<QGlyphRun> glyphs;
        std::shared_ptr<const MathText> math;
        std::shared_ptr<QTextDocument> document;
        QPixmap image;
    };

    // A page height of 0 leaves the page open downwards, as a printed section is.
    explicit ReportPage(int height = 0, const QString &name = QString());

    int height() const { return m_height; }
    const QString &name() const { return m_name; }
    const QVector<Item> &items() const { return m_items; }
    // The bounds of everything on the page.
    QRectF extent() const;

    void addText(const QString &text, const QFont &font, int x, int y);
    // A line of a paragraph: set smaller as a whole where it would run past the page's edge.
    void addTextLine(const QString &text, const QFont &font, int x, int y);
    // Top-left corner at (x, y); markup such as a coloured verdict is rendered as rich text.
    void addRichTextLine(const QString &markup, const QFont &font, int x, int y);
    // Returns how far the spacing rules moved the formula right. A formula that follows the
    // item numbered after (a unit after its value) moves as far as it, and keeps a word space
    // from it rather than the gap between separate items.
    double addFormula(const QString &latex, int x, int y, bool upright = false, double shift = 0,
                      int after = -1);
    // A formula inside a table cell: it keeps clear of the cell's rules, set smaller as a
    // whole where it would not fit.
    void addCellFormula(const QString &latex, int x, int y, const QRectF &cell);
    void addImage(const QPixmap &image, int x, int y);
    void addRule(const QLineF &line);

    // Paints the page with one page unit to one unit of the painter, which is left as found.
    void paint(QPainter *painter) const;
    void paintItem(QPainter *painter, int index) const;
    // The page as an image of its logical size at the given device pixel ratio.
    QPixmap toPixmap(double devicePixelRatio) const;

    // 11 points of "Arial" and the rest of the report's fonts, as this page sets them.
    static QFont arialFont(int pointSize, bool bold = false);

private:
    static Item anchored(Kind kind, const QString &text, const QFont &font, int x, int y);
    Item &append(Item item);
    Item &appendText(const QString &text, const QFont &font, int x, int y);
    static Item formulaItem(const QString &latex, int x, int y, bool upright);
    // Moves the last item right off every item before it on its line.
    void keepClear(Item &item, int after);
    void reportOverfull(const Item &item) const;

    int m_height = 0;
    QString m_name;
    QVector<Item> m_items;
};
