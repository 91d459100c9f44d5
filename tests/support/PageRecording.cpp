/*
 * Turns a page's own item list into recorded items without painting the page. Most kinds are
 * copied field by field into one item; rich text is instead drawn onto a throwaway recording
 * device, and the fragments it yields are spliced in at the same place, which keeps the order of
 * the page.
 */
#include "PageRecording.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextDocument>

#include "ReportPage.h"

QVector<RecordedItem> recordPage(const ReportPage &page)
{
    QVector<RecordedItem> result;
    for (const ReportPage::Item &pageItem : page.items()) {
        RecordedItem item;
        item.pos = pageItem.at;
        item.color = Qt::black;
        item.font = pageItem.font;
        item.text = pageItem.text;
        switch (pageItem.kind) {
        case ReportPage::Kind::Text:
            item.kind = RecordedItem::Text;
            break;
        case ReportPage::Kind::RichText: {
            RecordingPaintDevice device(ReportPage::width, 100000);
            {
                QPainter painter(&device);
                // The document draws from its own origin, so this shift puts its fragments at page
                // positions.
                painter.translate(pageItem.at);
                QAbstractTextDocumentLayout::PaintContext context;
                context.palette.setColor(QPalette::Text, Qt::black);
                pageItem.document->documentLayout()->draw(&painter, context);
            }
            result += device.items;
            // Skips the append below, since the fragments already stand for this item.
            continue;
        }
        case ReportPage::Kind::Formula:
            item.kind = RecordedItem::Formula;
            item.upright = pageItem.upright;
            break;
        case ReportPage::Kind::Image:
            item.kind = RecordedItem::Image;
            // Page units, not stored pixels: an image 400 pixels wide with ratio 2 is recorded 200
            // wide.
            item.rect =
                QRectF(pageItem.at, pageItem.image.size() / pageItem.image.devicePixelRatio());
            break;
        case ReportPage::Kind::Rule:
            item.kind = RecordedItem::Line;
            item.line = pageItem.line;
            item.rect = QRectF(item.line.p1(), item.line.p2()).normalized();
            item.pos = QPointF();
            break;
        }
        result.append(item);
    }
    return result;
}
