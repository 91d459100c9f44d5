// Guards the compiled-in artwork: a regeneration that drops a file, writes the wrong size or
// an ico the reader cannot take would otherwise show up only as a blank label or a shifted
// report layout.
#include <QImage>
#include <QImageReader>
#include <QtTest>

class TestImages : public QObject
{
    Q_OBJECT

private slots:
    void imageHasItsSize_data();
    void imageHasItsSize();
    void toolbarIconIsSquare_data();
    void toolbarIconIsSquare();
    void programIconIsOneFullColourImage();
    void transparentPicturesHaveTransparentCorners_data();
    void transparentPicturesHaveTransparentCorners();
    void splashCornerIsDarkForTheWhiteMessage();
    void figuresAreDarkLinesOnWhite_data();
    void figuresAreDarkLinesOnWhite();
    void figuresAreStampedWithFourTimesScreenDensity_data();
    void figuresAreStampedWithFourTimesScreenDensity();
};

void TestImages::imageHasItsSize_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    // The two figures' heights enter the report layout, so their sizes are exact: the report
    // shows them at 226 by 230 and 251 by 143, from bitmaps stored at four times that.
    QTest::newRow("the ovaling figure is stored at 904 by 920")
        << QStringLiteral(":/images/tunnel_oval.png") << QSize(226, 230) * 4;
    QTest::newRow("the longitudinal figure is stored at 1004 by 572")
        << QStringLiteral(":/images/tunnel_long.png") << QSize(251, 143) * 4;
    QTest::newRow("the donation picture is 300 by 300")
        << QStringLiteral(":/images/donation.png") << QSize(300, 300);
    QTest::newRow("the donate button is 530 by 298")
        << QStringLiteral(":/images/paypal_button.png") << QSize(530, 298);
    QTest::newRow("the program icon is 128 by 128")
        << QStringLiteral(":/images/Quarnel.ico") << QSize(128, 128);
    QTest::newRow("the splash is reached by the path the start-up uses")
        << QStringLiteral("://images/splash.png") << QSize(600, 360);
}

void TestImages::imageHasItsSize()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    const QImage image(path);
    QVERIFY2(!image.isNull(), qPrintable(path));
    QCOMPARE(image.size(), size);
}

void TestImages::toolbarIconIsSquare_data()
{
    QTest::addColumn<QString>("path");
    for (const char *name : {"new", "open", "save", "settings", "printer", "update_available"})
        QTest::newRow(
            qPrintable(QStringLiteral("the %1 icon is a square").arg(QLatin1String(name))))
            << QStringLiteral(":/images/%1.png").arg(QLatin1String(name));
}

void TestImages::toolbarIconIsSquare()
{
    QFETCH(QString, path);
    const QImage image(path);
    QVERIFY2(!image.isNull(), qPrintable(path));
    QCOMPARE(image.width(), image.height());
    // Drawn large enough that Qt only ever scales them down for the toolbar.
    QVERIFY(image.width() >= 32);
    QVERIFY(image.hasAlphaChannel());
}

void TestImages::programIconIsOneFullColourImage()
{
    QImageReader reader(QStringLiteral(":/images/Quarnel.ico"));
    QCOMPARE(reader.imageCount(), 1);
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(image.size(), QSize(128, 128));
    QCOMPARE(image.depth(), 32);
    QVERIFY(image.hasAlphaChannel());
    // The corners lie outside the drawing and the centre inside the light-filled lining.
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(image.pixel(127, 0)), 0);
    const QColor centre = image.pixelColor(64, 54);
    QCOMPARE(centre.alpha(), 255);
    QVERIFY(centre.lightness() > 180);
}

void TestImages::transparentPicturesHaveTransparentCorners_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("the donation picture lets the dialog show through")
        << QStringLiteral(":/images/donation.png");
    QTest::newRow("the donate button lets the dialog show through")
        << QStringLiteral(":/images/paypal_button.png");
}

void TestImages::transparentPicturesHaveTransparentCorners()
{
    QFETCH(QString, path);
    const QImage image(path);
    QVERIFY(!image.isNull());
    const int r = image.width() - 1, b = image.height() - 1;
    for (const QPoint &corner : {QPoint(0, 0), QPoint(r, 0), QPoint(0, b), QPoint(r, b)})
        QCOMPARE(qAlpha(image.pixel(corner)), 0);
}

void TestImages::splashCornerIsDarkForTheWhiteMessage()
{
    const QImage image(QStringLiteral("://images/splash.png"));
    QVERIFY(!image.isNull());
    // The loading message is written in white at the bottom left: that strip must be dark
    // and opaque all along the width of the message.
    for (int x = 0; x < 200; x += 4) {
        for (int y = image.height() - 20; y < image.height(); y += 2) {
            const QColor c = image.pixelColor(x, y);
            QCOMPARE(c.alpha(), 255);
            QVERIFY2(c.lightness() < 70, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        }
    }
}

void TestImages::figuresAreDarkLinesOnWhite_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("the ovaling figure is a line drawing")
        << QStringLiteral(":/images/tunnel_oval.png");
    QTest::newRow("the longitudinal figure is a line drawing")
        << QStringLiteral(":/images/tunnel_long.png");
}

void TestImages::figuresAreDarkLinesOnWhite()
{
    QFETCH(QString, path);
    const QImage image = QImage(path).convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!image.isNull());
    int white = 0, dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            QCOMPARE(c.alpha(), 255);
            if (c.lightness() > 245)
                ++white;
            else if (c.lightness() < 80)
                ++dark;
        }
    }
    const int total = image.width() * image.height();
    // Mostly paper, with a real drawing on it: a blank or inverted figure fails either bound.
    QVERIFY2(white > total * 3 / 4, qPrintable(QString::number(white)));
    QVERIFY2(dark > total / 50, qPrintable(QString::number(dark)));
}

void TestImages::figuresAreStampedWithFourTimesScreenDensity_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("the ovaling figure is 384 dpi") << QStringLiteral(":/images/tunnel_oval.png");
    QTest::newRow("the longitudinal figure is 384 dpi")
        << QStringLiteral(":/images/tunnel_long.png");
}

void TestImages::figuresAreStampedWithFourTimesScreenDensity()
{
    QFETCH(QString, path);
    const QImage image(path);
    QVERIFY2(!image.isNull(), qPrintable(path));
    // Whatever sizes the figure by its density rather than by a device pixel ratio must still
    // arrive at the logical size, not at four times it.
    const int dotsPerMeter = qRound(384 / 0.0254);
    QCOMPARE(image.dotsPerMeterX(), dotsPerMeter);
    QCOMPARE(image.dotsPerMeterY(), dotsPerMeter);
}

QTEST_MAIN(TestImages)
#include "tst_images.moc"
