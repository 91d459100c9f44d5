/*
 * Checks NumberFormatter against tables of inputs and expected results: numbers turned into plain
 * or power-of-ten text, exponent texts taken apart, rounding, angles and polynomial fits. A slot
 * with a _data partner runs once for each row the partner adds, and QFETCH finds the columns by
 * name and type, so both must agree. The formatNumber table runs twice, the second time while
 * DecimalCommaLocale has switched the process to a decimal comma, and the same texts must come
 * out. The tests share no formatter; each makes its own.
 */
#include <clocale>
#include <cmath>
#include <limits>
#include <string>

#include <QLocale>
#include <QtTest>

#include "NumberFormatter.h"
#include "TunnelModel.h"

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();
// Built from the same pi the conversions are compared with, so the rows at exactly two pi sit on
// the limit itself.
const double TwoPi = 2 * pi;

// Builds the markup expected for a power of ten. The exponent is given as it should be read,
// without plus sign or leading zero: 630000000 is power("6.3", "8"), not "+08".
QString power(const char *mantissa, const char *exponent)
{
    return QStringLiteral("%1\\times10^{\\normalsize \\,%2}")
        .arg(QLatin1String(mantissa), QLatin1String(exponent));
}

// Switches Qt's default locale and, where the system has one, the C library's locale to German,
// whose decimal separator is a comma, and restores both afterwards.
class DecimalCommaLocale
{
public:
    DecimalCommaLocale() : m_previousQt(QLocale())
    {
        // A null argument asks for the current locale without changing it. The answer is copied at
        // once because a later setlocale() may overwrite the buffer it points to.
        if (const char *current = std::setlocale(LC_ALL, nullptr))
            m_previousC = current;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // Systems spell the name differently. A name that is unknown returns null and changes
        // nothing, so if all three fail the C library keeps its locale and Qt's default alone is
        // German.
        for (const char *name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"}) {
            if (std::setlocale(LC_ALL, name))
                break;
        }
    }
    // Both locales belong to the whole process, so leaving them switched would leak into the tests
    // that run afterwards.
    ~DecimalCommaLocale()
    {
        QLocale::setDefault(m_previousQt);
        std::setlocale(LC_ALL, m_previousC.c_str());
    }
    // A copy would restore the locales a second time, at a moment of its own.
    DecimalCommaLocale(const DecimalCommaLocale &) = delete;
    DecimalCommaLocale &operator=(const DecimalCommaLocale &) = delete;

private:
    QLocale m_previousQt;
    // Stands in if the query in the constructor returns null, so the destructor has a valid name
    // to set.
    std::string m_previousC = "C";
};

} // namespace

class TestNumberFormatter : public QObject
{
    Q_OBJECT

private slots:
    void formatNumber_data();
    void formatNumber();
    // Hands the same table to the second run, so a row added there is tested under both locales.
    void formatNumberUnderDecimalCommaLocale_data() { formatNumber_data(); }
    void formatNumberUnderDecimalCommaLocale();

    void formatNumberSurvivesAbsurdDecimals();

    void splitExponent_data();
    void splitExponent();
    void splitExponentToleratesMissingOutputs();
    void decimalCount_data();
    void decimalCount();
    void roundToDecimals_data();
    void roundToDecimals();

    void floorAndCeilToMultiple_data();
    void floorAndCeilToMultiple();
    void isWhole_data();
    void isWhole();
    void angleConversions();
    void wrapAngle_data();
    void wrapAngle();
    void roundToHalfStep_data();
    void roundToHalfStep();

    void polyFitRecoversAnExactQuadratic();
    void polyFitOfDegreeZeroIsTheMean();
    void polyFitRefuses_data();
    void polyFitRefuses();

private:
    void checkFormatNumber();
};

// The rows pin down when the plain form gives way to the power form. Roughly, that happens when
// the six-digit text has an exponent, or when the value is too small to show within the decimals
// asked for.
void TestNumberFormatter::formatNumber_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("expected");

    QTest::newRow("pi keeps two decimals") << 3.14159 << 2 << "3.14";
    QTest::newRow("a half keeps its one decimal") << 0.5 << 2 << "0.5";
    QTest::newRow("an integer prints without point") << 15.0 << 2 << "15";
    QTest::newRow("a third is cut to two decimals") << 0.3333333 << 2 << "0.33";
    // Two decimals would need seven digits, 12345.68. Six significant digits win, which leaves one
    // decimal.
    QTest::newRow("plain decimals stop at six significant digits") << 12345.678 << 2 << "12345.7";
    QTest::newRow("six digits before the point leave no decimals") << 123456.7 << 2 << "123457";
    QTest::newRow("just below the top switch stays plain") << 999999.4 << 2 << "999999";
    // The switch follows the rounded text, not the value: 999999.4 rounds to 999999, but 999999.7
    // rounds to 1e+06 although it is below a million.
    QTest::newRow("just above the top switch takes the power form")
        << 999999.7 << 2 << power("1", "6");
    QTest::newRow("the lining modulus takes the power form")
        << 630000000.0 << 2 << power("6.3", "8");
    // The six-digit text is 4.17709e+09, and its mantissa at two decimals is 4.18.
    QTest::newRow("the steel modulus mantissa is rounded to two decimals")
        << 4177086757.6742 << 2 << power("4.18", "9");
    QTest::newRow("a large negative value keeps its sign on the mantissa")
        << -1234567.0 << 2 << power("-1.23", "6");
    QTest::newRow("the allowable strain with three decimals is plain") << 0.003 << 3 << "0.003";
    QTest::newRow("three decimals cut a small value") << 0.12345 << 3 << "0.123";
    // The value from above with one decimal fewer: at two decimals it would read 0.00, so it
    // becomes 3 times ten to the -3.
    QTest::newRow("the allowable strain with two decimals takes the power form")
        << 0.003 << 2 << power("3", "-3");
    QTest::newRow("a small value gets a two-decimal mantissa")
        << 0.0012345 << 2 << power("1.23", "-3");
    QTest::newRow("a small value keeps a mantissa that fits")
        << 0.00999 << 2 << power("9.99", "-3");
    // The mantissa 9.999 rounds to 10.00, and the result is carried over to 1 at -2. The text
    // 0.009999 has no exponent of its own, unlike the rows further down that keep a 10.
    QTest::newRow("a small value whose mantissa rounds up moves to the next power")
        << 0.009999 << 2 << power("1", "-2");
    QTest::newRow("a small negative value keeps its sign on the mantissa")
        << -0.005 << 2 << power("-5", "-3");
    QTest::newRow("the smallest six-digit text without exponent")
        << 0.0001 << 2 << power("1", "-4");
    QTest::newRow("three decimals take the power form below a thousandth")
        << 0.00012 << 3 << power("1.2", "-4");
    // With six decimals 0.000123 is still legible, so the plain form stays and the digits behind
    // are cut.
    QTest::newRow("six decimals write a small value in plain decimals")
        << 0.000123456 << 6 << "0.000123";
    // Six decimals could show 0.000012, but below 0.0001 the six-digit text is already written
    // with an exponent, and that form is kept.
    QTest::newRow("six decimals keep the whole mantissa of an exponent text")
        << 0.0000123456 << 6 << power("1.23456", "-5");
    QTest::newRow("six decimals add no zeros to a short mantissa")
        << 0.000012 << 6 << power("1.2", "-5");
    // The text is 9.996e-05, so the exponent is already fixed when the mantissa rounds to 10. It
    // is expected as 10 at -5, not as 1 at -4.
    QTest::newRow("a small mantissa that rounds to ten is not renormalised")
        << 0.00009996 << 2 << power("10", "-5");
    QTest::newRow("a large mantissa that rounds to ten is not renormalised")
        << 9996000.0 << 2 << power("10", "6");
    // The limit belongs to the values that are written; zero begins just below it, as the 1e-16
    // rows show.
    QTest::newRow("exactly 1e-15 is still written") << 1e-15 << 2 << power("1", "-15");
    QTest::newRow("exactly minus 1e-15 is still written with its sign")
        << -1e-15 << 2 << power("-1", "-15");
    QTest::newRow("below 1e-15 is zero") << 1e-16 << 2 << "0";
    QTest::newRow("below 1e-15 is zero with six decimals") << 1e-16 << 6 << "0";
    QTest::newRow("below 1e-15 and negative is zero without sign") << -1e-16 << 2 << "0";
    QTest::newRow("zero is zero") << 0.0 << 3 << "0";
    // Negative zero compares equal to zero but carries a sign, which must not appear in the text.
    QTest::newRow("negative zero is zero without sign") << -0.0 << 2 << "0";
    // The mantissa 9.6 rounds to 10 and moves to the next power, ten to the 0, which is written as
    // a bare 1. The half below has mantissa 5 and stays at -1.
    QTest::newRow("with no decimals a value rounding up to one is one") << 0.96 << 0 << "1";
    QTest::newRow("with no decimals a half takes the power form") << 0.5 << 0 << power("5", "-1");
    QTest::newRow("with no decimals a large value is rounded whole")
        << 2.7e7 << 0 << power("3", "7");
    QTest::newRow("more decimals than the text has add no zeros") << 2.5 << 2 << "2.5";
    QTest::newRow("a table angle of ten prints whole") << 10.0 << 2 << "10";
    QTest::newRow("a table angle of ninety prints whole") << 90.0 << 2 << "90";
    // NaN fails all ordered comparisons, so no size limit can sort it out; it must still come
    // through as text.
    QTest::newRow("a value that is not a number is written nan") << NaN << 2 << "nan";
    QTest::newRow("positive infinity is written inf") << Inf << 2 << "inf";
    QTest::newRow("negative infinity is written minus inf") << -Inf << 2 << "-inf";
    QTest::newRow("the largest double takes the power form")
        << std::numeric_limits<double>::max() << 2 << power("1.8", "308");
    QTest::newRow("the smallest subnormal is zero")
        << std::numeric_limits<double>::denorm_min() << 2 << "0";
}

// The body both formatNumber tests share. A failed QCOMPARE returns from this helper but not from
// its caller, so the callers do nothing after it.
void TestNumberFormatter::checkFormatNumber()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, expected);

    const NumberFormatter formatter;
    QCOMPARE(formatter.formatNumber(value, decimals), expected);
}

void TestNumberFormatter::formatNumber()
{
    checkFormatNumber();
}

void TestNumberFormatter::formatNumberUnderDecimalCommaLocale()
{
    // Has to live until the check is done. It restores the locales even when a comparison returns
    // early.
    const DecimalCommaLocale locale;
    // Guards the test itself: the rows only prove something if the locale really changed.
    QCOMPARE(QLocale().decimalPoint(), QLatin1Char(','));
    checkFormatNumber();
}

void TestNumberFormatter::formatNumberSurvivesAbsurdDecimals()
{
    // Nothing in the program passes these, but a bad count must not overflow or crash: a huge
    // count changes nothing, and a negative one still yields a text.
    const NumberFormatter formatter;
    QCOMPARE(formatter.formatNumber(0.003, std::numeric_limits<int>::max()),
             QStringLiteral("0.003"));
    QCOMPARE(formatter.formatNumber(1e20, std::numeric_limits<int>::max()), power("1", "20"));
    // The smallest int has no positive counterpart, so merely negating the count would overflow.
    // The wording of the text is left open; it must just not be empty.
    QVERIFY(!formatter.formatNumber(0.003, std::numeric_limits<int>::min()).isEmpty());
    QVERIFY(!formatter.formatNumber(3.14159, -1).isEmpty());
}

// A text splits when a lower-case e separates exactly two parts, the first a number and the second
// an integer. In all other cases the answer is false and both outputs are zero.
void TestNumberFormatter::splitExponent_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("mantissa");
    QTest::addColumn<int>("exponent");

    QTest::newRow("a negative exponent loses its leading zero") << "1.5e-05" << true << 1.5 << -5;
    QTest::newRow("a plus sign on the exponent is accepted")
        << "1.23457e+06" << true << 1.23457 << 6;
    QTest::newRow("a negative mantissa keeps its sign") << "-9.996e-05" << true << -9.996 << -5;
    QTest::newRow("a text without exponent does not split") << "0.003" << false << 0.0 << 0;
    QTest::newRow("a capital E is not an exponent") << "1.5E-05" << false << 0.0 << 0;
    QTest::newRow("a missing exponent does not split") << "1.5e" << false << 0.0 << 0;
    QTest::newRow("a missing mantissa does not split") << "e-05" << false << 0.0 << 0;
    QTest::newRow("three parts do not split") << "1e2e3" << false << 0.0 << 0;
    QTest::newRow("a mantissa that is no number leaves both outputs at zero")
        << "xe5" << false << 0.0 << 0;
    // The mantissa 2.5 is valid here, yet it must not be handed out alone: the outputs are set
    // together or are both zero.
    QTest::newRow("an exponent that is no number leaves both outputs at zero")
        << "2.5e+x" << false << 0.0 << 0;
    QTest::newRow("a fractional exponent does not convert") << "2.5e1.5" << false << 0.0 << 0;
    QTest::newRow("nan does not split") << "nan" << false << 0.0 << 0;
    QTest::newRow("the empty text does not split") << "" << false << 0.0 << 0;
}

void TestNumberFormatter::splitExponent()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, mantissa);
    QFETCH(int, exponent);

    const NumberFormatter formatter;
    // Starting at 42 shows that a failed split really writes zeros and does not just leave the
    // outputs as they were.
    double m = 42.0;
    int n = 42;
    QCOMPARE(formatter.splitExponent(text, &m, &n), ok);
    QCOMPARE(m, mantissa);
    QCOMPARE(n, exponent);
}

void TestNumberFormatter::splitExponentToleratesMissingOutputs()
{
    const NumberFormatter formatter;
    // Without outputs the call serves as a plain test of whether a text has an exponent, so the
    // answer must still be right.
    QVERIFY(formatter.splitExponent(QStringLiteral("1.5e-05"), nullptr, nullptr));
    QVERIFY(!formatter.splitExponent(QStringLiteral("1.5"), nullptr, nullptr));
}

// The count is taken from the six-digit text of the value, as the characters after its point.
void TestNumberFormatter::decimalCount_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("count");

    QTest::newRow("pi has five decimals in its six-digit text") << 3.14159265 << 5;
    QTest::newRow("an integer has none") << 15.0 << 0;
    // The text is 1.5e-07, and the five characters after the point are 5e-07. Callers get 5 here,
    // not the 8 decimals the value would need.
    QTest::newRow("the exponent counts behind the point") << 1.5e-7 << 5;
    QTest::newRow("an exponent text without point has none") << 1e-7 << 0;
    // The sum is slightly above 0.3, but six digits write it as 0.3.
    QTest::newRow("a sum with rounding noise counts its six-digit text") << 0.1 + 0.2 << 1;
    QTest::newRow("nan has none") << NaN << 0;
    QTest::newRow("infinity has none") << -Inf << 0;
}

void TestNumberFormatter::decimalCount()
{
    QFETCH(double, value);
    QFETCH(int, count);
    QCOMPARE(NumberFormatter().decimalCount(value), count);
}

void TestNumberFormatter::roundToDecimals_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("expected");

    QTest::newRow("a value with few decimals comes back unchanged") << 0.1 + 0.2 << 2 << 0.1 + 0.2;
    QTest::newRow("pi is cut to two decimals") << 3.14159 << 2 << 3.14;
    // The nearest double to 2.675 lies just below it, so the value rounds down. Rounding the text
    // 2.675 would suggest 2.68.
    QTest::newRow("rounding follows the value, not its six-digit text") << 2.675 << 2 << 2.67;
    // The step behind the mantissas of 10 in the formatNumber table.
    QTest::newRow("a mantissa can round up to ten") << 9.996 << 2 << 10.0;
    QTest::newRow("a negative value rounds away from zero") << -1.23457 << 2 << -1.23;
    QTest::newRow("no decimals round to a whole number") << 2.71828 << 0 << 3.0;
}

void TestNumberFormatter::roundToDecimals()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(double, expected);
    // Bit-exact: the result must be what Qt reads back from the rounded text.
    QCOMPARE(NumberFormatter().roundToDecimals(value, decimals), expected);
}

void TestNumberFormatter::floorAndCeilToMultiple_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("step");
    QTest::addColumn<double>("floor");
    QTest::addColumn<double>("ceil");

    QTest::newRow("a positive value lies between two multiples") << 7.0 << 3.0 << 6.0 << 9.0;
    // -7 / 3 is about -2.33: the floor is -3 steps and the ceiling -2. Cutting off the fraction
    // would give -6 for both.
    QTest::newRow("a negative value lies between two multiples") << -7.0 << 3.0 << -9.0 << -6.0;
    QTest::newRow("a multiple stays itself") << 12.0 << 4.0 << 12.0 << 12.0;
    QTest::newRow("a negative multiple stays itself") << -12.0 << 4.0 << -12.0 << -12.0;
    QTest::newRow("a fractional step") << 1.3 << 0.5 << 1.0 << 1.5;
    // Dividing by this step would give infinity, so zero is defined as the answer for both
    // directions.
    QTest::newRow("a step of zero gives zero") << 7.0 << 0.0 << 0.0 << 0.0;
}

void TestNumberFormatter::floorAndCeilToMultiple()
{
    QFETCH(double, value);
    QFETCH(double, step);
    QFETCH(double, floor);
    QFETCH(double, ceil);

    const NumberFormatter formatter;
    QCOMPARE(formatter.floorToMultiple(value, step), floor);
    QCOMPARE(formatter.ceilToMultiple(value, step), ceil);
}

void TestNumberFormatter::isWhole_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("whole");

    QTest::newRow("an integer is whole") << 42.0 << true;
    QTest::newRow("a negative integer is whole") << -3.0 << true;
    QTest::newRow("zero is whole") << 0.0 << true;
    QTest::newRow("a fraction is not whole") << 2.5 << false;
    QTest::newRow("a negative fraction is not whole") << -0.25 << false;
    QTest::newRow("nan is not whole") << NaN << false;
    // Rounding infinity gives infinity again, so comparing a value with its rounded self is not
    // enough to refuse it.
    QTest::newRow("infinity is not whole") << Inf << false;
}

void TestNumberFormatter::isWhole()
{
    QFETCH(double, value);
    QFETCH(bool, whole);
    QCOMPARE(NumberFormatter().isWhole(value), whole);
}

void TestNumberFormatter::angleConversions()
{
    const NumberFormatter formatter;
    QCOMPARE(formatter.degreesToRadians(180.0), pi);
    QCOMPARE(formatter.degreesToRadians(-90.0), -pi / 2.0);
    // QCOMPARE allows doubles a relative difference, and relative to zero that is none, so this
    // must be exactly zero.
    QCOMPARE(formatter.degreesToRadians(0.0), 0.0);
    QCOMPARE(formatter.radiansToDegrees(pi), 180.0);
    QCOMPARE(formatter.radiansToDegrees(pi / 4.0), 45.0);
    // Multiplying before dividing: 10 * pi / 180 and 10 * (pi / 180) differ in the last bit.
    QCOMPARE(formatter.degreesToRadians(10.0), 10.0 * pi / 180.0);
}

// The range runs from minus two pi to two pi with both ends included, and the sign of the angle is
// kept. A negative angle such as -5 is therefore not turned into its positive equivalent.
void TestNumberFormatter::wrapAngle_data()
{
    QTest::addColumn<double>("angle");
    QTest::addColumn<double>("expected");

    QTest::newRow("an angle inside the range is unchanged") << 1.0 << 1.0;
    QTest::newRow("a negative angle inside the range is unchanged") << -5.0 << -5.0;
    QTest::newRow("exactly two pi is unchanged") << TwoPi << TwoPi;
    QTest::newRow("exactly minus two pi is unchanged") << -TwoPi << -TwoPi;
    // Three turns are about 18.85, which leaves about 1.15.
    QTest::newRow("a large angle is brought below two pi") << 20.0 << 20.0 - 3.0 * TwoPi;
    QTest::newRow("a large negative angle is brought above minus two pi")
        << -20.0 << -20.0 + 3.0 * TwoPi;
}

void TestNumberFormatter::wrapAngle()
{
    QFETCH(double, angle);
    QFETCH(double, expected);
    QCOMPARE(NumberFormatter().wrapAngle(angle), expected);
}

// The step is half the power of ten at or below the size of the value. For 1234 that is 500, so
// the neighbours are 1000 and 1500.
void TestNumberFormatter::roundToHalfStep_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("expected");

    QTest::newRow("mode 0 rounds up to the next half step") << 1234.0 << 0 << 1500.0;
    QTest::newRow("mode 1 rounds down to the half step below") << 1234.0 << 1 << 1000.0;
    QTest::newRow("mode 0 keeps an exact half step") << 0.25 << 0 << 0.25;
    // The power of ten is 0.01 and the step 0.005. The value holds 14.68 steps, and 14 of them
    // make 0.07.
    QTest::newRow("mode 1 on a small value") << 0.0734 << 1 << 0.07;
    // Up means towards positive infinity, not away from zero: of -1500 and -1000 the greater is
    // taken.
    QTest::newRow("mode 0 on a negative value rounds toward zero") << -1234.0 << 0 << -1000.0;
    QTest::newRow("an unknown mode gives zero") << 1234.0 << 2 << 0.0;
    QTest::newRow("infinity has no exponent and comes back") << Inf << 0 << Inf;
}

void TestNumberFormatter::roundToHalfStep()
{
    QFETCH(double, value);
    QFETCH(int, mode);
    QFETCH(double, expected);
    QCOMPARE(NumberFormatter().roundToHalfStep(value, mode), expected);
}

void TestNumberFormatter::polyFitRecoversAnExactQuadratic()
{
    // y = 2 - 3x + 0.5x^2 sampled without noise: the fit must give the coefficients back.
    QVector<double> x;
    QVector<double> y;
    // Six points for three coefficients, unevenly spaced and on both sides of zero, so the fit is
    // overdetermined but still exact.
    for (double xi : {-2.0, -1.0, 0.0, 1.5, 3.0, 4.0}) {
        x << xi;
        y << 2.0 - 3.0 * xi + 0.5 * xi * xi;
    }

    // One old value is left in the list to show that the result replaces the contents; appending
    // would give four.
    QVector<double> coefficients{9.0};
    QVERIFY(NumberFormatter().polyFit(x, y, 2, &coefficients));
    QCOMPARE(coefficients.size(), 3);
    // The coefficients come lowest power first. Solving the system rounds, so they are compared
    // within a tolerance.
    QVERIFY(std::fabs(coefficients.at(0) - 2.0) < 1e-9);
    QVERIFY(std::fabs(coefficients.at(1) + 3.0) < 1e-9);
    QVERIFY(std::fabs(coefficients.at(2) - 0.5) < 1e-9);
}

void TestNumberFormatter::polyFitOfDegreeZeroIsTheMean()
{
    QVector<double> coefficients;
    // A constant fits best at the mean of y, (1 + 5 + 2 + 4) / 4 = 3, and the x values have no say
    // in it.
    QVERIFY(
        NumberFormatter().polyFit({1.0, 2.0, 3.0, 4.0}, {1.0, 5.0, 2.0, 4.0}, 0, &coefficients));
    QCOMPARE(coefficients, QVector<double>{3.0});
}

void TestNumberFormatter::polyFitRefuses_data()
{
    QTest::addColumn<QVector<double>>("x");
    QTest::addColumn<QVector<double>>("y");
    QTest::addColumn<int>("degree");

    QTest::newRow("no x values") << QVector<double>{} << QVector<double>{1.0} << 1;
    QTest::newRow("no y values") << QVector<double>{1.0} << QVector<double>{} << 1;
    QTest::newRow("no points at all") << QVector<double>{} << QVector<double>{} << 0;
    QTest::newRow("lengths that differ")
        << QVector<double>{1.0, 2.0, 3.0} << QVector<double>{1.0, 2.0} << 1;
    // Points stacked at one x fix no slope: any line through (2, 2) fits them equally well.
    QTest::newRow("all points at the same x give a singular system")
        << QVector<double>{2.0, 2.0, 2.0} << QVector<double>{1.0, 2.0, 3.0} << 1;
    QTest::newRow("all points at zero give a zero pivot")
        << QVector<double>{0.0, 0.0, 0.0} << QVector<double>{1.0, 2.0, 3.0} << 2;
    QTest::newRow("a negative degree")
        << QVector<double>{1.0, 2.0} << QVector<double>{1.0, 2.0} << -1;
    // A degree of 2 has three coefficients, and two points cannot determine them.
    QTest::newRow("fewer points than coefficients")
        << QVector<double>{0.1, 0.7} << QVector<double>{0.3, 0.9} << 2;
    // Three points for four coefficients. Rounding can leave a tiny pivot instead of a zero one
    // here, so a test for zero pivots would let it through; the number of points has to be
    // compared as well.
    QTest::newRow("fewer points than coefficients even where rounding hides the singular pivot")
        << QVector<double>{1.1, 2.3, 3.7} << QVector<double>{1.0, 3.0, 2.0} << 3;
}

void TestNumberFormatter::polyFitRefuses()
{
    QFETCH(QVector<double>, x);
    QFETCH(QVector<double>, y);
    QFETCH(int, degree);

    // A refused fit must leave the caller's list as it was, neither emptied nor partly filled.
    const QVector<double> untouched{7.0, 8.0};
    QVector<double> coefficients = untouched;
    QVERIFY(!NumberFormatter().polyFit(x, y, degree, &coefficients));
    QCOMPARE(coefficients, untouched);
}

// Runs without a GUI application, so no display is needed; nothing here draws or uses fonts.
QTEST_GUILESS_MAIN(TestNumberFormatter)
#include "tst_numberformatter.moc"
