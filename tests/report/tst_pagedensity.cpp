// The pages are laid out once in page units, whatever the screen, and painted at the screen's
// pixel ratio: the layout never depends on the density or the ratio, only the pixmaps do. The
// density and the ratio of the screen are properties of the process, so each is tried in a child
// process of this program, which builds the pages and writes them out for the parent to compare;
// the ratio the document is asked to paint at is tried in this process.
#include <cmath>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include "FileBytes.h"
#include "InkBounds.h"
#include "ReportDocument.h"
#include "ReportPage.h"
#include "TunnelModel.h"

namespace {

const char *const dumpVariable = "QUARNEL_TEST_PAGE_DUMP";
const QStringList pageNames = {"ovaling-summary", "ovaling-report", "longitudinal-summary",
                               "longitudinal-report"};
// The fixed logical heights of the four pages, in the order of pageNames.
const int pageHeights[] = {900, 4100, 900, 4700};

QVector<const QPixmap *> pagesOf(const ReportDocument &document)
{
    return {&document.ovalingSummaryPage, &document.ovalingReportPage,
            &document.longitudinalSummaryPage, &document.longitudinalReportPage};
}

QVector<const ReportPage *> layoutsOf(const ReportDocument &document)
{
    return {&document.ovalingSummaryLayout, &document.ovalingReportLayout,
            &document.longitudinalSummaryLayout, &document.longitudinalReportLayout};
}

QString exactly(double value)
{
    return QString::number(value, 'g', 17);
}

// Everything the layout decided, one line an item, with every number in full: two layouts are
// the same when these are.
QStringList layoutLines(const ReportPage &page)
{
    QStringList lines{QStringLiteral("page %1 high").arg(page.height())};
    for (const ReportPage::Item &item : page.items()) {
        lines << QStringList{QString::number(int(item.kind)),
                             item.text,
                             QString::number(item.at.x()),
                             QString::number(item.at.y()),
                             exactly(item.placed.x()),
                             exactly(item.placed.y()),
                             exactly(item.scale),
                             exactly(item.box.x()),
                             exactly(item.box.y()),
                             exactly(item.box.width()),
                             exactly(item.box.height()),
                             exactly(item.line.x1()),
                             exactly(item.line.y1()),
                             exactly(item.line.x2()),
                             exactly(item.line.y2())}
                     .join(QLatin1Char('|'));
    }
    return lines;
}

void computeIn(TunnelModel *model, int unit)
{
    model->convertUnits(unit);
    model->unit = unit;
    model->computeOvaling();
    model->computeLongitudinal();
}

// The child's side: build the document as the program does on this screen, in both unit
// systems, and write each page's pixels, its pixmap's ratio and size, and its layout.
int dumpPages(const QString &folder)
{
    const QDir dir(folder);
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!writeFileBytes(dir.filePath(QStringLiteral("screen")),
                        QByteArray::number(qRound(screen->logicalDotsPerInch())) + ' ' +
                            QByteArray::number(screen->devicePixelRatio(), 'g', 17)))
        return 1;
    for (int unit : {Imperial, SI}) {
        TunnelModel model;
        computeIn(&model, unit);
        const ReportDocument document(&model);
        const QVector<const QPixmap *> pages = pagesOf(document);
        const QVector<const ReportPage *> layouts = layoutsOf(document);
        for (int i = 0; i < pageNames.size(); ++i) {
            const QString name = QStringLiteral("%1-%2").arg(pageNames.at(i)).arg(unit);
            const QPixmap &page = *pages.at(i);
            const QString pixmap = QStringLiteral("%1 %2 %3")
                                       .arg(exactly(page.devicePixelRatio()))
                                       .arg(page.width())
                                       .arg(page.height());
            // Pixels are compared between screens of one ratio only: across ratios they
            // differ by design.
            const bool pixels = screen->devicePixelRatio() == 1;
            if ((pixels && !page.save(dir.filePath(name + QStringLiteral(".png")))) ||
                !writeFileBytes(dir.filePath(name + QStringLiteral(".pixmap")), pixmap.toUtf8()) ||
                !writeFileBytes(dir.filePath(name + QStringLiteral(".layout")),
                                layoutLines(*layouts.at(i)).join(QLatin1Char('\n')).toUtf8()))
                return 1;
        }
    }
    return 0;
}

// The mean difference of grey level between two images of one size, over the area.
double meanDifference(const QImage &a, const QImage &b, const QRect &area)
{
    double sum = 0;
    for (int row = area.top(); row <= area.bottom(); ++row) {
        for (int column = area.left(); column <= area.right(); ++column)
            sum += qAbs(qGray(a.pixel(column, row)) - qGray(b.pixel(column, row)));
    }
    return sum / (double(area.width()) * area.height());
}

// Of the 2 × 2 blocks of device pixels that hold ink, the share whose four pixels differ:
// in an image that was only enlarged from one pixel to four, none do.
double detailedBlocks(const QImage &image)
{
    int inked = 0;
    int detailed = 0;
    for (int row = 0; row + 1 < image.height(); row += 2) {
        for (int column = 0; column + 1 < image.width(); column += 2) {
            int lightest = 0;
            int darkest = 255;
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx) {
                    const int grey = qGray(image.pixel(column + dx, row + dy));
                    lightest = std::max(lightest, grey);
                    darkest = std::min(darkest, grey);
                }
            }
            if (darkest == 255)
                continue;
            ++inked;
            if (lightest - darkest > 16)
                ++detailed;
        }
    }
    return inked ? double(detailed) / inked : 0;
}

// How many pairs of neighbouring pixels, across or down, differ by more than 160 grey levels:
// edges that an enlargement's interpolation would have softened to half their contrast.
int sharpSteps(const QImage &image)
{
    const int step = 160;
    int count = 0;
    for (int row = 0; row + 1 < image.height(); ++row) {
        for (int column = 0; column + 1 < image.width(); ++column) {
            const int here = qGray(image.pixel(column, row));
            if (qAbs(here - qGray(image.pixel(column + 1, row))) > step)
                ++count;
            if (qAbs(here - qGray(image.pixel(column, row + 1))) > step)
                ++count;
        }
    }
    return count;
}

} // namespace

class TestPageDensity : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void pagesAreTheSameAtEveryScreenDensity_data();
    void pagesAreTheSameAtEveryScreenDensity();
    void pagesArePaintedAtTheScreensPixelRatio_data();
    void pagesArePaintedAtTheScreensPixelRatio();
    void layoutIsTheSameOnEveryScreen_data();
    void layoutIsTheSameOnEveryScreen();

    void pixmapsHaveTheRatioAndTheFixedPageSize_data();
    void pixmapsHaveTheRatioAndTheFixedPageSize();
    void settingTheRatioRepaintsThePages();
    void anInvalidRatioChangesNothing_data();
    void anInvalidRatioChangesNothing();
    void layoutIsTheSameAtEveryRatio_data();
    void layoutIsTheSameAtEveryRatio();
    void textIsDenserAtRatioTwo_data();
    void textIsDenserAtRatioTwo();

private:
    // The folder a child on a screen of this density and scale factor wrote its pages into, or
    // an empty string when it failed. Each screen is tried once.
    QString pagesOn(int dotsPerInch, const QString &scaleFactor);

    QTemporaryDir m_dir;
    QHash<QString, QString> m_folders;
};

QString TestPageDensity::pagesOn(int dotsPerInch, const QString &scaleFactor)
{
    const QString name = QStringLiteral("%1-dpi-at-%2").arg(dotsPerInch).arg(scaleFactor);
    const auto found = m_folders.constFind(name);
    if (found != m_folders.constEnd())
        return *found;
    const QString folder = m_dir.filePath(name);
    QDir().mkpath(folder);
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Only what the row sets may change the screen.
    for (const char *variable : {"QT_FONT_DPI", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                                 "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_ENABLE_HIGHDPI_SCALING",
                                 "QT_SCALE_FACTOR_ROUNDING_POLICY"})
        environment.remove(QString::fromLatin1(variable));
    environment.insert(QStringLiteral("QT_FONT_DPI"), QString::number(dotsPerInch));
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), scaleFactor);
    environment.insert(QString::fromLatin1(dumpVariable), folder);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    const bool done = child.waitForFinished(300000) && child.exitStatus() == QProcess::NormalExit &&
                      child.exitCode() == 0;
    m_folders.insert(name, done ? folder : QString());
    return done ? folder : QString();
}

void TestPageDensity::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString reference = pagesOn(96, QStringLiteral("1"));
    QVERIFY(!reference.isEmpty());
    QCOMPARE(readFileBytes(QDir(reference).filePath(QStringLiteral("screen"))), QByteArray("96 1"));
}

void TestPageDensity::pagesAreTheSameAtEveryScreenDensity_data()
{
    QTest::addColumn<int>("dotsPerInch");
    QTest::newRow("a 125 % desktop, 120 dpi") << 120;
    QTest::newRow("a 150 % desktop, 144 dpi") << 144;
    QTest::newRow("the offscreen platform's own 100 dpi") << 100;
}

void TestPageDensity::pagesAreTheSameAtEveryScreenDensity()
{
    QFETCH(int, dotsPerInch);
    const QString reference = pagesOn(96, QStringLiteral("1"));
    const QString other = pagesOn(dotsPerInch, QStringLiteral("1"));
    QVERIFY(!reference.isEmpty());
    QVERIFY(!other.isEmpty());
    // The density really differed, or the comparison would prove nothing.
    QCOMPARE(readFileBytes(QDir(other).filePath(QStringLiteral("screen"))),
             QByteArray::number(dotsPerInch) + " 1");

    for (int unit : {Imperial, SI}) {
        for (const QString &page : pageNames) {
            const QString name = QStringLiteral("%1-%2.png").arg(page).arg(unit);
            const QImage expected(QDir(reference).filePath(name));
            const QImage actual(QDir(other).filePath(name));
            QVERIFY2(!expected.isNull(), qPrintable(name));
            QVERIFY2(actual == expected, qPrintable(name));
        }
    }
}

void TestPageDensity::pagesArePaintedAtTheScreensPixelRatio_data()
{
    QTest::addColumn<QString>("scaleFactor");
    QTest::addColumn<double>("ratio");
    QTest::newRow("a 100 % screen") << "1" << 1.0;
    QTest::newRow("a 125 % screen") << "1.25" << 1.25;
    QTest::newRow("a 150 % screen") << "1.5" << 1.5;
    QTest::newRow("a 200 % screen") << "2" << 2.0;
}

void TestPageDensity::pagesArePaintedAtTheScreensPixelRatio()
{
    QFETCH(QString, scaleFactor);
    QFETCH(double, ratio);
    const QString other = pagesOn(96, scaleFactor);
    QVERIFY(!other.isEmpty());
    const QList<QByteArray> screen =
        readFileBytes(QDir(other).filePath(QStringLiteral("screen"))).split(' ');
    QCOMPARE(screen.size(), 2);
    QCOMPARE(screen.at(1).toDouble(), ratio);

    for (int unit : {Imperial, SI}) {
        for (int i = 0; i < pageNames.size(); ++i) {
            const QString name = QStringLiteral("%1-%2").arg(pageNames.at(i)).arg(unit);
            const QList<QByteArray> pixmap =
                readFileBytes(QDir(other).filePath(name + QStringLiteral(".pixmap"))).split(' ');
            QCOMPARE(pixmap.size(), 3);
            QCOMPARE(pixmap.at(0).toDouble(), ratio);
            QCOMPARE(pixmap.at(1).toInt(), int(std::ceil(ReportPage::width * ratio)));
            QCOMPARE(pixmap.at(2).toInt(), int(std::ceil(pageHeights[i] * ratio)));
        }
    }
}

void TestPageDensity::layoutIsTheSameOnEveryScreen_data()
{
    QTest::addColumn<int>("dotsPerInch");
    QTest::addColumn<QString>("scaleFactor");
    QTest::newRow("120 dpi") << 120 << "1";
    QTest::newRow("144 dpi") << 144 << "1";
    QTest::newRow("100 dpi") << 100 << "1";
    QTest::newRow("a 125 % screen") << 96 << "1.25";
    QTest::newRow("a 150 % screen") << 96 << "1.5";
    QTest::newRow("a 200 % screen") << 96 << "2";
}

void TestPageDensity::layoutIsTheSameOnEveryScreen()
{
    QFETCH(int, dotsPerInch);
    QFETCH(QString, scaleFactor);
    const QString reference = pagesOn(96, QStringLiteral("1"));
    const QString other = pagesOn(dotsPerInch, scaleFactor);
    QVERIFY(!reference.isEmpty());
    QVERIFY(!other.isEmpty());
    for (int unit : {Imperial, SI}) {
        for (const QString &page : pageNames) {
            const QString name = QStringLiteral("%1-%2.layout").arg(page).arg(unit);
            const QStringList expected =
                QString::fromUtf8(readFileBytes(QDir(reference).filePath(name))).split('\n');
            const QStringList actual =
                QString::fromUtf8(readFileBytes(QDir(other).filePath(name))).split('\n');
            QVERIFY2(expected.size() > 20, qPrintable(name));
            QCOMPARE(actual, expected);
        }
    }
}

void TestPageDensity::pixmapsHaveTheRatioAndTheFixedPageSize_data()
{
    QTest::addColumn<double>("ratio");
    QTest::newRow("100 %") << 1.0;
    QTest::newRow("125 %") << 1.25;
    QTest::newRow("150 %") << 1.5;
    // 850 × 1.75 is not whole either, and rounds the same way as it is covered.
    QTest::newRow("175 %") << 1.75;
    QTest::newRow("200 %") << 2.0;
}

void TestPageDensity::pixmapsHaveTheRatioAndTheFixedPageSize()
{
    QFETCH(double, ratio);
    TunnelModel model;
    computeIn(&model, Imperial);
    ReportDocument document(&model);
    document.setDevicePixelRatio(ratio);
    QCOMPARE(document.devicePixelRatio, ratio);
    // A rebuild paints at the ratio the document was last given, as the first paint did.
    for (bool rebuilt : {false, true}) {
        if (rebuilt)
            document.rebuild(model.methodType);
        const QVector<const QPixmap *> pages = pagesOf(document);
        const QVector<const ReportPage *> layouts = layoutsOf(document);
        for (int i = 0; i < pages.size(); ++i) {
            const QPixmap &page = *pages.at(i);
            const QString name = pageNames.at(i) + (rebuilt ? " after a rebuild" : "");
            QVERIFY2(!page.isNull(), qPrintable(name));
            QCOMPARE(page.devicePixelRatio(), ratio);
            // The logical page is fixed; the device pixels are the fewest that cover it.
            QCOMPARE(layouts.at(i)->height(), pageHeights[i]);
            QCOMPARE(page.size(), QSize(int(std::ceil(ReportPage::width * ratio)),
                                        int(std::ceil(pageHeights[i] * ratio))));
            QCOMPARE(qRound(page.width() / page.devicePixelRatio()), ReportPage::width);
            QCOMPARE(qRound(page.height() / page.devicePixelRatio()), pageHeights[i]);
        }
    }
}

void TestPageDensity::settingTheRatioRepaintsThePages()
{
    TunnelModel model;
    computeIn(&model, SI);
    ReportDocument document(&model);
    document.setDevicePixelRatio(1);
    QVector<QImage> atOne;
    for (const QPixmap *page : pagesOf(document))
        atOne << page->toImage();

    for (double ratio : {2.0, 1.25, 1.0}) {
        document.setDevicePixelRatio(ratio);
        const QVector<const QPixmap *> pages = pagesOf(document);
        const QVector<const ReportPage *> layouts = layoutsOf(document);
        for (int i = 0; i < pages.size(); ++i) {
            QCOMPARE(pages.at(i)->devicePixelRatio(), ratio);
            // Painted afresh from the page's layout, and back to the very same pixels at 1.
            QVERIFY2(pages.at(i)->toImage() == layouts.at(i)->toPixmap(ratio).toImage(),
                     qPrintable(pageNames.at(i)));
            if (ratio == 1.0)
                QVERIFY2(pages.at(i)->toImage() == atOne.at(i), qPrintable(pageNames.at(i)));
        }
    }

    // Pages that were never laid out stay null rather than turning into blank ones.
    TunnelModel onlyOvaling;
    onlyOvaling.methodType = OnlyOvaling;
    computeIn(&onlyOvaling, Imperial);
    ReportDocument partial(&onlyOvaling);
    partial.setDevicePixelRatio(2);
    QCOMPARE(partial.ovalingReportPage.devicePixelRatio(), 2.0);
    QVERIFY(partial.longitudinalReportPage.isNull());
    QVERIFY(partial.longitudinalSummaryPage.isNull());
    ReportDocument empty(nullptr);
    empty.setDevicePixelRatio(1.5);
    for (const QPixmap *page : pagesOf(empty))
        QVERIFY(page->isNull());
}

void TestPageDensity::anInvalidRatioChangesNothing_data()
{
    QTest::addColumn<double>("ratio");
    QTest::newRow("zero") << 0.0;
    QTest::newRow("negative") << -2.0;
    QTest::newRow("not a number") << std::nan("");
    QTest::newRow("infinite") << HUGE_VAL;
}

void TestPageDensity::anInvalidRatioChangesNothing()
{
    QFETCH(double, ratio);
    TunnelModel model;
    computeIn(&model, Imperial);
    ReportDocument document(&model);
    document.setDevicePixelRatio(1.5);
    QVector<qint64> keys;
    for (const QPixmap *page : pagesOf(document))
        keys << page->cacheKey();
    document.setDevicePixelRatio(ratio);
    QCOMPARE(document.devicePixelRatio, 1.5);
    const QVector<const QPixmap *> pages = pagesOf(document);
    for (int i = 0; i < pages.size(); ++i) {
        QCOMPARE(pages.at(i)->cacheKey(), keys.at(i));
        QCOMPARE(pages.at(i)->devicePixelRatio(), 1.5);
    }
}

void TestPageDensity::layoutIsTheSameAtEveryRatio_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<double>("ratio");
    for (int unit : {Imperial, SI}) {
        for (double ratio : {1.25, 1.5, 2.0}) {
            QTest::addRow("%s at %g", unit == Imperial ? "Imperial" : "SI", ratio) << unit << ratio;
        }
    }
}

void TestPageDensity::layoutIsTheSameAtEveryRatio()
{
    QFETCH(int, unit);
    QFETCH(double, ratio);
    TunnelModel model;
    computeIn(&model, unit);
    // Each document is given its ratio before it lays out anything, so its pages are laid out
    // for the first time while it paints at that ratio.
    ReportDocument reference(nullptr);
    reference.setDevicePixelRatio(1);
    reference.model = &model;
    reference.rebuild(model.methodType);
    ReportDocument dense(nullptr);
    dense.setDevicePixelRatio(ratio);
    dense.model = &model;
    dense.rebuild(model.methodType);
    QCOMPARE(reference.ovalingReportPage.devicePixelRatio(), 1.0);
    QCOMPARE(dense.ovalingReportPage.devicePixelRatio(), ratio);
    const QVector<const ReportPage *> expected = layoutsOf(reference);
    const QVector<const ReportPage *> actual = layoutsOf(dense);
    for (int i = 0; i < expected.size(); ++i) {
        QVERIFY2(expected.at(i)->items().size() > 20, qPrintable(pageNames.at(i)));
        QCOMPARE(layoutLines(*actual.at(i)), layoutLines(*expected.at(i)));
    }
}

void TestPageDensity::textIsDenserAtRatioTwo_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("a label") << "label";
    QTest::newRow("a heading") << "heading";
    QTest::newRow("a formula") << "formula";
    QTest::newRow("a verdict line") << "verdict";
    QTest::newRow("the longitudinal summary page") << "summary";
}

void TestPageDensity::textIsDenserAtRatioTwo()
{
    QFETCH(QString, what);
    ReportPage page(60);
    if (what == QLatin1String("summary")) {
        TunnelModel model;
        computeIn(&model, Imperial);
        page = ReportDocument(&model).longitudinalSummaryLayout;
    } else if (what == QLatin1String("label")) {
        ReportDocument::drawText(&page, QStringLiteral("Peak ground velocity"), 80, 40, false);
    } else if (what == QLatin1String("heading")) {
        ReportDocument::drawHeading(&page, QStringLiteral("Seismic Input Parameters"), 60, 40, 15);
    } else if (what == QLatin1String("formula")) {
        ReportDocument::drawFormulaPair(
            &page, QStringLiteral("\\alpha = \\sqrt{\\dfrac{E_{\\normalsize s}}{1-\\nu^{2}}}"),
            QStringLiteral("psf"), 80, 35);
    } else {
        int y = 20;
        ReportDocument::drawRichTextLines(
            &page, {QStringLiteral("strain, so <font color='blue'><b>OK</b></font>.")}, 60, &y, 24);
    }
    const QImage one = page.toPixmap(1).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage two = page.toPixmap(2).toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(two.size(), one.size() * 2);

    // The same ink in the same logical place.
    const QRect inkOne = inkBounds(one);
    const QRect inkTwo = inkBounds(two);
    QVERIFY(!inkOne.isNull());
    QVERIFY2(qAbs(inkTwo.left() / 2 - inkOne.left()) <= 1 &&
                 qAbs(inkTwo.top() / 2 - inkOne.top()) <= 1 &&
                 qAbs(inkTwo.right() / 2 - inkOne.right()) <= 1 &&
                 qAbs(inkTwo.bottom() / 2 - inkOne.bottom()) <= 1,
             qPrintable(QStringLiteral("(%1, %2)-(%3, %4) at 2 against (%5, %6)-(%7, %8) at 1")
                            .arg(inkTwo.left())
                            .arg(inkTwo.top())
                            .arg(inkTwo.right())
                            .arg(inkTwo.bottom())
                            .arg(inkOne.left())
                            .arg(inkOne.top())
                            .arg(inkOne.right())
                            .arg(inkOne.bottom())));

    // Reduced to the logical size, the dense image is the plain one, give or take the edges'
    // anti-aliasing.
    const QRect area = inkOne.adjusted(-1, -1, 1, 1) & one.rect();
    const QImage reduced = two.scaled(one.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const double difference = meanDifference(reduced, one, area);
    QVERIFY2(difference < 6, qPrintable(QString::number(difference)));

    // But it is no enlargement of the plain one. Doubling its pixels leaves every block of four
    // uniform, where edges at half pixels make most of them differ.
    QCOMPARE(detailedBlocks(one.scaled(two.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)),
             0.0);
    const double detailed = detailedBlocks(two);
    QVERIFY2(detailed > 0.5, qPrintable(QString::number(detailed)));
    // And interpolating softens every edge, where the dense image keeps them as sharp as the
    // plain one has them, along edges twice as long.
    const QImage interpolated =
        one.scaled(two.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QCOMPARE(sharpSteps(interpolated), 0);
    const int sharpOne = sharpSteps(one);
    const int sharpTwo = sharpSteps(two);
    QVERIFY(sharpOne > 0);
    QVERIFY2(
        sharpTwo >= 1.5 * sharpOne,
        qPrintable(
            QStringLiteral("%1 sharp steps at 2 against %2 at 1").arg(sharpTwo).arg(sharpOne)));
}

int main(int argc, char *argv[])
{
    // The application object comes before the role is chosen, since the child needs it for the
    // screen and the pixmaps.
    QGuiApplication app(argc, argv);
    const QString folder = qEnvironmentVariable(dumpVariable);
    if (!folder.isEmpty())
        return dumpPages(folder);
    TestPageDensity test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pagedensity.moc"
