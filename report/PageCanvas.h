#pragma once

#include <memory>

#include <QImage>
#include <QPainter>
#include <QPixmap>

class InkLedger;

// A fresh white page image to paint one page of the views into. It is typeset at 96 dots per
// inch whatever the screen's density, because every position on a page is a fixed number of
// pixels: type sized for another density would no longer fit the places laid out for it.
class PageCanvas
{
public:
    static constexpr int width = 850;
    static constexpr int dotsPerInch = 96;

    // The page is replaced by the painted one when the canvas finishes.
    PageCanvas(QPixmap *page, int height);
    ~PageCanvas();
    PageCanvas(const PageCanvas &) = delete;
    PageCanvas &operator=(const PageCanvas &) = delete;

    QPainter &painter() { return m_painter; }
    // Ends the painting and hands the page to the views.
    void finish();

    // The page a canvas's image is painted for, for anything that follows items to their page;
    // any other device is its own page.
    static const QPaintDevice *pageOf(const QPaintDevice *device);

private:
    QPixmap *m_page = nullptr;
    QImage m_image;
    QPainter m_painter;
    std::unique_ptr<InkLedger> m_ledger;
};
