#pragma once

#include <functional>

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QVector>

class QPaintDevice;
class QPainter;

// The ink already laid on one page, so that an item about to be drawn can be kept off it.
// Positions on a page are fixed pixels while type is sized in points, so on a denser device a
// value grows into its unit; only the ink itself tells where an item really ends. While a ledger
// is open on a painter, the drawing primitives go through it.
class InkLedger
{
public:
    // Draws one item with its anchor (baseline or top-left corner) at the given point.
    using Drawing = std::function<void(QPainter *painter, int x, int y)>;

    struct Item
    {
        Drawing drawing;
        QPoint at;
        QRect ink;
    };

    // Opens the ledger of the painter's page until it is destroyed. A painter that has one
    // already keeps it, so a section painted inside a page adds to that page's ledger.
    explicit InkLedger(QPainter *painter);
    ~InkLedger();
    InkLedger(const InkLedger &) = delete;
    InkLedger &operator=(const InkLedger &) = delete;

    static InkLedger *of(const QPainter *painter);
    // Whether the device is the scratch image a ledger measures items on, not a page.
    static bool isScratch(const QPaintDevice *device);

    // Only the ledger that opened first on a painter records; draw on the one of() returns.
    // Draws the item at (x + shift, y), or further right when its ink would touch ink already on
    // the page, and returns the shift used. An item whose clearing move would carry it past the
    // right edge stays where it is.
    // An item whose ink is known beforehand (a picture) is not measured.
    int draw(const Drawing &drawing, int x, int y, int shift = 0, const QRect &knownInk = QRect());
    // 1, or the scale about x that brings ink running past the right edge back inside.
    double fitScale(const QRect &ink, int x) const;
    // The ink the item would leave at (x, y); empty when it leaves none.
    QRect inkOf(const Drawing &drawing, int x, int y);
    // Draws the item inkOf measured last, with the ink it returned, as draw would; the measured
    // pixels spare drawing it a second time.
    int drawMeasured(const Drawing &drawing, int x, int y, const QRect &ink);

    int pageWidth() const { return m_pageSize.width(); }
    // In device pixels: the page image, or the printable area of the paper.
    QSize pageSize() const { return m_pageSize; }
    int dotsPerInch() const { return m_dotsPerInch; }
    const QVector<Item> &items() const { return m_items; }

    // Called with every ledger as it closes; the collision audit reads the pages through it.
    static void setObserver(std::function<void(const InkLedger &ledger)> observer);

private:
    int clearance(const QRect &ink) const;
    // Draws the item whose ink at the anchor is given, moved off the ink before it, and returns
    // the move. A measured item's ink is the scratch image's, which is copied where it can be.
    int lay(const Drawing &drawing, const QPoint &at, const QRect &ink, bool measured);

    QPainter *m_painter = nullptr;
    bool m_owner = false;
    QSize m_pageSize;
    int m_dotsPerInch = 96;
    int m_wordSpace = 4;
    // The last measured item, drawn with its anchor at m_anchor.
    QImage m_scratches[3];
    QRect m_inked[3];
    QImage *m_scratch = nullptr;
    QPoint m_anchor;
    QVector<Item> m_items;
};
