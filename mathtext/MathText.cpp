#include "MathText.h"

// Placeholder until the typesetter lands: parses nothing and draws nothing.
struct MathText::Private
{
    double size = 11.0;
};

MathText::MathText() : d(new Private) {}
MathText::~MathText() = default;
bool MathText::useFontSet(FontSet, bool, bool) { return false; }
void MathText::setFontSize(double points) { d->size = points; }
double MathText::fontSize() const { return d->size; }
void MathText::setUprightLetters(bool) {}
bool MathText::parse(const QString &) { return false; }
void MathText::draw(QPainter *, double, double) const {}
