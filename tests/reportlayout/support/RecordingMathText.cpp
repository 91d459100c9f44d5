// Stands in for the formula typesetter in the layout tests. Compiled straight into each test
// program, these definitions satisfy the report library's calls before the linker ever opens
// the typesetter's archive, so a formula becomes one recorded item with its text and position
// instead of glyphs (journaled on any device, drawn on none), and layout tests do not depend
// on how formulas are typeset.
#include "MathText.h"

#include <QPainter>

#include "InkLedger.h"
#include "PageCanvas.h"
#include "RecordingPaintDevice.h"

struct MathText::Private
{
    double size = 11.0;
    bool upright = false;
    QString latex;
};

MathText::MathText() : d(new Private) {}

MathText::~MathText() = default;

bool MathText::useFontSet(FontSet, bool, bool)
{
    return true;
}

void MathText::setFontSize(double points)
{
    d->size = points;
}

double MathText::fontSize() const
{
    return d->size;
}

void MathText::setUprightLetters(bool upright)
{
    d->upright = upright;
}

bool MathText::parse(const QString &latex)
{
    d->latex = latex;
    return true;
}

void MathText::draw(QPainter *painter, double x, double y) const
{
    if (!painter || !painter->device())
        return;
    // The page's ink ledger typesets each formula on a scratch image first to see where its ink
    // lies; that is measuring, not drawing on a page.
    if (InkLedger::isScratch(painter->device()))
        return;
    RecordedItem item;
    item.kind = RecordedItem::Formula;
    item.text = d->latex;
    item.pos = painter->combinedTransform().map(QPointF(x, y));
    item.font = painter->font();
    item.font.setPointSizeF(d->size);
    item.color = Qt::black;
    item.upright = d->upright;
    item.device = PageCanvas::pageOf(painter->device());
    formulaJournal().append(item);
    if (auto *device = dynamic_cast<RecordingPaintDevice *>(painter->device()))
        device->items.append(item);
}
