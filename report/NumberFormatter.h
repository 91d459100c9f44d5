#pragma once

#include <QString>
#include <QVector>

// Turns the numbers the report shows into short LaTeX texts for the formula renderer. Holds no
// state: callers make one on the stack for as long as they format. Every conversion goes through
// Qt's locale-independent forms, so the texts read the same under any system locale.
class NumberFormatter
{
public:
    NumberFormatter() = default;
    ~NumberFormatter() = default;

    // "0" for magnitudes below 1e-15, plain decimals for ordinary magnitudes, otherwise
    // mantissa\times10^{\normalsize \,exponent}.
    QString formatNumber(double value, int decimals) const;
    // Characters behind the point in the value's six-digit text.
    int decimalCount(double value) const;
    double roundToDecimals(double value, int decimals) const;
    // Splits a text such as "1.5e-05" at its "e"; on failure both outputs are left at 0.
    bool splitExponent(const QString &text, double *mantissa, int *exponent) const;

    double floorToMultiple(double value, double step) const;
    double ceilToMultiple(double value, double step) const;
    bool isWhole(double value) const;
    double degreesToRadians(double degrees) const;
    double radiansToDegrees(double radians) const;
    double wrapAngle(double radians) const;
    // Mode 0 rounds the value's three-digit mantissa up to a multiple of one half, mode 1 down:
    // 1234 gives 1500 or 1000. Any other mode gives 0.
    double roundToHalfStep(double value, int mode) const;
    // Least-squares polynomial of the given degree; the coefficients come constant term first.
    // On failure the output is left as it was.
    bool polyFit(const QVector<double> &x, const QVector<double> &y, int degree,
                 QVector<double> *coefficients) const;
};
