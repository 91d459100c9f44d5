/*
 * Turns computed values into short display text and holds the numeric helpers that go with it:
 * rounding to steps, angle conversion and a least-squares polynomial fit. Formatting works through
 * text: a value is printed with six significant digits, and the shape of that text decides between
 * plain and power-of-ten form. The fit reports failure through its return value.
 */
#include "NumberFormatter.h"

#include <cmath>
#include <utility>

#include <QStringList>

#include "TunnelModel.h"

namespace {

const double TwoPi = 2 * pi;

// Below this magnitude a value prints as a bare 0, and a pivot counts as singular.
const double Negligible = 1e-15;

// The mantissa prints with up to six significant digits and no trailing zeros, so 1.20 shows as
// 1.2.
QString powerOfTen(double mantissa, int exponent)
{
    return QStringLiteral("%1\\times10^{\\normalsize \\,%2}").arg(mantissa).arg(exponent);
}

} // namespace

QString NumberFormatter::formatNumber(double value, int decimals) const
{
    if (std::fabs(value) < Negligible)
        return QString::number(0);

    // Six significant digits by default, so 1234567 becomes 1.23457e+06 and, with two decimals,
    // ends as 1.23 times ten to the 6.
    const QString text = QStringLiteral("%1").arg(value);
    double mantissa = 0.0;
    int exponent = 0;
    if (text.contains(QLatin1Char('e')) && splitExponent(text, &mantissa, &exponent))
        return powerOfTen(roundToDecimals(mantissa, decimals), exponent);

    // Small values that the six-digit text still writes out in full would lose every digit to
    // the rounding below, so they take the power-of-ten form with the requested decimals.
    if (std::fabs(value) < 1.0 && std::fabs(value) < std::pow(10.0, -double(decimals))) {
        // With two decimals 0.0012 becomes 1.20e-03 and prints as 1.2 times ten to the -3 instead
        // of 0.
        const QString scientific = QString::number(value, 'e', decimals);
        if (splitExponent(scientific, &mantissa, &exponent)) {
            const double rounded = roundToDecimals(mantissa, decimals);
            // Rounding can lift the value to 1: 0.97 with no decimals gives 1e+00, which prints as
            // a bare 1.
            if (exponent != 0)
                return powerOfTen(rounded, exponent);
            return QString::number(rounded, 'g', 6);
        }
    }

    return QString::number(roundToDecimals(value, decimals), 'g', 6);
}

int NumberFormatter::decimalCount(double value) const
{
    // Counts on the six-digit text, not the stored value: 1234.567 reads 1234.57 and has two
    // decimals, a whole number none.
    const QStringList parts =
        QString::number(value, 'g', 6).split(QLatin1Char('.'), Qt::SkipEmptyParts);
    return parts.size() == 2 ? parts.at(1).size() : 0;
}

double NumberFormatter::roundToDecimals(double value, int decimals) const
{
    // A value already short enough keeps its full precision instead of passing through text.
    if (decimalCount(value) <= decimals)
        return value;
    return QString::number(value, 'f', decimals).toDouble();
}

bool NumberFormatter::splitExponent(const QString &text, double *mantissa, int *exponent) const
{
    double unusedMantissa = 0.0;
    int unusedExponent = 0;
    // Either output may be null; a local then takes its place. Both outputs are zeroed before
    // parsing, so failure leaves zeros, not old values.
    if (!mantissa)
        mantissa = &unusedMantissa;
    if (!exponent)
        exponent = &unusedExponent;
    *mantissa = 0.0;
    *exponent = 0;

    const QStringList parts = text.split(QLatin1Char('e'), Qt::SkipEmptyParts);
    if (parts.size() != 2)
        return false;

    bool mantissaOk = false;
    bool exponentOk = false;
    const double m = parts.at(0).toDouble(&mantissaOk);
    const int n = parts.at(1).toInt(&exponentOk, 10);
    if (!mantissaOk || !exponentOk)
        return false;
    *mantissa = m;
    *exponent = n;
    return true;
}

double NumberFormatter::floorToMultiple(double value, double step) const
{
    if (step == 0.0)
        return 0.0;
    const double remainder = std::fmod(value, step);
    if (remainder == 0.0)
        return value;
    // fmod keeps the sign of the value, so the distance is taken positive and each side handled
    // apart. For a step of 0.5, 7.3 goes to 7.0 and -7.3 to -7.5.
    const double r = std::fabs(remainder);
    return value > 0.0 ? value - r : value - (step - r);
}

double NumberFormatter::ceilToMultiple(double value, double step) const
{
    if (step == 0.0)
        return 0.0;
    const double remainder = std::fmod(value, step);
    if (remainder == 0.0)
        return value;
    const double r = std::fabs(remainder);
    // Mirror of the floor: with a step of 0.5, 7.3 goes up to 7.5 and -7.3 to -7.0.
    return value > 0.0 ? value + (step - r) : value + r;
}

bool NumberFormatter::isWhole(double value) const
{
    // Exact, without tolerance: 2.9999999 is not whole, and neither is an infinity or NaN, whose
    // remainder is NaN.
    return std::fmod(value, 1.0) == 0.0;
}

double NumberFormatter::degreesToRadians(double degrees) const
{
    return degrees * pi / 180.0;
}

double NumberFormatter::radiansToDegrees(double radians) const
{
    return radians * 180.0 / pi;
}

double NumberFormatter::wrapAngle(double radians) const
{
    double angle = radians;
    // Removes full turns but keeps the sign: 5 pi becomes pi and -5 pi becomes -pi. Exactly one
    // turn stays as it is.
    if (angle > TwoPi)
        angle -= std::floor(angle / TwoPi) * TwoPi;
    if (angle < -TwoPi)
        angle -= std::floor(angle / -TwoPi) * -TwoPi;
    return angle;
}

double NumberFormatter::roundToHalfStep(double value, int mode) const
{
    const QStringList parts = QString::number(value, 'E', 2).split(QLatin1Char('E'));
    if (parts.size() != 2)
        return value;
    // toDouble gives 0 for a part that does not convert, which is what a bad part should count as.
    const double mantissa = parts.at(0).toDouble();
    const double exponent = parts.at(1).toDouble();
    // Mode 0 rounds the mantissa up to a half and mode 1 down: 1234 reads 1.23E+03 and gives 1500
    // or 1000. Other modes give 0.
    if (mode == 0)
        return std::ceil(2.0 * mantissa) / 2.0 * std::pow(10.0, exponent);
    if (mode == 1)
        return std::floor(2.0 * mantissa) / 2.0 * std::pow(10.0, exponent);
    return 0.0;
}

bool NumberFormatter::polyFit(const QVector<double> &x, const QVector<double> &y, int degree,
                              QVector<double> *coefficients) const
{
    if (x.isEmpty() || y.isEmpty() || x.size() != y.size())
        return false;
    // A negative degree has no polynomial, and with fewer points than coefficients the normal
    // equations are singular: rounding may hide that from the pivot test and yield arbitrary
    // coefficients, so such fits are refused up front (which also bounds the matrix size).
    if (!coefficients || degree < 0 || degree >= x.size())
        return false;

    const int n = degree;
    // Entry i, j of the normal equations is the sum of x to the power i + j, so 2n + 1 sums fill
    // the whole matrix. The sum for power 0 is the point count.
    QVector<double> powerSums(2 * n + 1, 0.0);
    QVector<double> rightSums(n + 1, 0.0);
    for (int p = 0; p < x.size(); ++p) {
        for (int k = 0; k <= 2 * n; ++k)
            powerSums[k] += std::pow(x.at(p), k);
        for (int k = 0; k <= n; ++k)
            rightSums[k] += std::pow(x.at(p), k) * y.at(p);
    }

    const int rows = n + 1;
    const int columns = n + 2;
    QVector<QVector<double>> matrix(rows, QVector<double>(columns, 0.0));
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < rows; ++j)
            matrix[i][j] = powerSums.at(i + j);
        matrix[i][n + 1] = rightSums.at(i);
    }

    // The last column has nothing beneath it to eliminate; its pivot is tested during back
    // substitution. That catches, for example, a line through points that all have x = 0.
    for (int k = 0; k < n; ++k) {
        for (int i = k + 1; i < rows; ++i) {
            if (matrix.at(i).at(k) > matrix.at(k).at(k))
                std::swap(matrix[i], matrix[k]);
        }
        const double pivot = matrix.at(k).at(k);
        if (std::fabs(pivot) < Negligible)
            return false;
        for (int i = k + 1; i < rows; ++i) {
            const double factor = matrix.at(i).at(k) / pivot;
            for (int j = k; j < columns; ++j)
                matrix[i][j] -= factor * matrix.at(k).at(j);
        }
    }

    QVector<double> result(rows, 0.0);
    // Solves from the highest power down, since each row needs the coefficients after it. Points
    // (0,1), (1,3), (2,5) reduce to 2b = 4 and 3a + 3b = 9, giving 1 and 2, lowest power first.
    // The caller's vector is written after the last check, so a failed fit leaves it untouched.
    for (int i = n; i >= 0; --i) {
        const double pivot = matrix.at(i).at(i);
        if (std::fabs(pivot) < Negligible)
            return false;
        double sum = matrix.at(i).at(n + 1);
        for (int j = i + 1; j < rows; ++j)
            sum -= matrix.at(i).at(j) * result.at(j);
        result[i] = sum / pivot;
    }

    *coefficients = result;
    return true;
}
