#include "MathText.h"

#include <algorithm>
#include <cmath>

#include <QPaintDevice>
#include <QPainter>

#include "MathFace.h"
#include "MathLayout.h"
#include "MathParser.h"

struct MathText::Private
{
    double size = 11.0;
    bool upright = false;
    std::shared_ptr<MathFace> face;
    // Kept so that the letter style may be chosen after parsing too.
    QString latex;
    std::unique_ptr<MathLayout> layout;

    // Returns whether the text parsed cleanly.
    bool typeset()
    {
        if (!face)
            face = MathFace::preferred();
        MathParser parser(upright);
        const MathNode root = parser.parse(latex);
        layout = std::make_unique<MathLayout>(face);
        layout->layout(root);
        return parser.clean();
    }
};

MathText::MathText() : d(new Private) {}

MathText::~MathText() = default;

bool MathText::useFontSet(FontSet, bool, bool)
{
    d->face = MathFace::preferred();
    return d->face->familyName().compare(QLatin1String("XITS Math"), Qt::CaseInsensitive) == 0;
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
    if (upright == d->upright)
        return;
    d->upright = upright;
    // Laid out here, once, rather than on every draw.
    if (d->layout)
        d->typeset();
}

bool MathText::parse(const QString &latex)
{
    d->latex = latex;
    return d->typeset();
}

namespace {

// A wild size is capped, so that it costs no more to draw than a page-filling one.
double pixelSizeFor(double points, double dotsPerInch)
{
    return std::min(points, 2000.0) * dotsPerInch / 72.0;
}

} // namespace

void MathText::draw(QPainter *painter, double x, double y) const
{
    if (!painter || !painter->isActive())
        return;
    // Points become pixels the way QFont does it for the same device, so a formula matches
    // the size of text drawn beside it.
    const QPaintDevice *device = painter->device();
    const int dpi = device && device->logicalDpiY() > 0 ? device->logicalDpiY() : 96;
    draw(painter, x, y, dpi);
}

MathText::Box MathText::box(double dotsPerInch) const
{
    Box box;
    if (!d->layout || !std::isfinite(d->size) || d->size <= 0 || !std::isfinite(dotsPerInch) ||
        dotsPerInch <= 0)
        return box;
    const double pixelSize = pixelSizeFor(d->size, dotsPerInch);
    const MathBox &laidOut = d->layout->box();
    const double k = pixelSize / d->layout->unitsPerEm();
    box.width = laidOut.width * k;
    box.ascent = laidOut.height * k;
    box.descent = laidOut.depth * k;
    box.outline = d->layout->outlineBounds(pixelSize);
    return box;
}

void MathText::draw(QPainter *painter, double x, double y, double dotsPerInch) const
{
    if (!painter || !painter->isActive() || !d->layout)
        return;
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(d->size) || d->size <= 0 ||
        !std::isfinite(dotsPerInch) || dotsPerInch <= 0)
        return;
    const double pixelSize = pixelSizeFor(d->size, dotsPerInch);
    // Only these three change, so only they are put back: a full save() and restore() would
    // cost more than many a short formula takes to draw.
    const QPen pen = painter->pen();
    const QBrush brush = painter->brush();
    const QPainter::CompositionMode mode = painter->compositionMode();
    painter->setPen(QPen(Qt::black));
    painter->setBrush(Qt::NoBrush);
    // Black ink whatever mode the caller left the painter in.
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    d->layout->draw(painter, x, y, pixelSize);
    painter->setCompositionMode(mode);
    painter->setBrush(brush);
    painter->setPen(pen);
}
