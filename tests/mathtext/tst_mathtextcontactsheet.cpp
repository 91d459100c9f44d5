/*
 * Loads one list of formulas and uses it twice: as rows of a test that parses and renders each
 * formula and measures its ink, and as the entries of one tall image. The image is written when an
 * environment variable names a path; otherwise that slot is skipped. Both uses set font, size and
 * letter style on a MathText before parsing.
 */
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QtTest>

#include "FormulaFixture.h"
#include "MathText.h"

// Every report formula reads cleanly and puts ink on the page; on request the whole list is
// written as one picture, a formula per row, for a person to look over.
class TestMathTextContactSheet : public QObject
{
    Q_OBJECT

private slots:
    void everyReportFormulaParsesAndDraws_data();
    void everyReportFormulaParsesAndDraws();
    void writeContactSheet();
};

void TestMathTextContactSheet::everyReportFormulaParsesAndDraws_data()
{
    QTest::addColumn<QString>("latex");
    QTest::addColumn<bool>("upright");
    const QVector<FixtureFormula> formulas = loadReportFormulas();
    // A failed check returns before any row is added. At least 151 formulas must load, so a
    // truncated list cannot pass unnoticed.
    QVERIFY2(formulas.size() > 150, "the formula list is missing or short");
    for (const FixtureFormula &f : formulas)
        QTest::newRow(qPrintable(f.section + QLatin1String(": ") + f.text)) << f.text << f.upright;
}

void TestMathTextContactSheet::everyReportFormulaParsesAndDraws()
{
    QFETCH(QString, latex);
    QFETCH(bool, upright);
    MathText text;
    text.useFontSet(MathText::FontSet::Xits, true, true);
    text.setFontSize(11);
    text.setUprightLetters(upright);
    QVERIFY(text.parse(latex));
    // The image comes from a separate rendering of the same text; the MathText above serves the
    // parse check.
    const QImage image = renderFormula(latex, QSize(900, 160), QPoint(20, 90), upright);
    const QRect ink = inkBounds(image);
    // An empty picture is caught first, so that the edge check below measures real ink. There,
    // with a width of 900, ink may reach column 898 at most.
    QVERIFY(!ink.isNull());
    // Nothing of a report formula may be cut at the image edges we gave it.
    QVERIFY2(ink.left() > 0 && ink.top() > 0 && ink.right() < image.width() - 1 &&
                 ink.bottom() < image.height() - 1,
             qPrintable(QStringLiteral("ink %1,%2 %3x%4")
                            .arg(ink.x())
                            .arg(ink.y())
                            .arg(ink.width())
                            .arg(ink.height())));
}

void TestMathTextContactSheet::writeContactSheet()
{
    const QString path = qEnvironmentVariable("MATHTEXT_CONTACT_SHEET");
    if (path.isEmpty())
        QSKIP("MATHTEXT_CONTACT_SHEET names no file");
    bool ok = false;
    double scale = qEnvironmentVariable("MATHTEXT_CONTACT_SCALE").toDouble(&ok);
    // An unset or unreadable scale, zero and negative values fall back to 1, since the image size
    // is multiplied by it.
    if (!ok || scale <= 0)
        scale = 1;
    const QVector<FixtureFormula> formulas = loadReportFormulas();
    const int rowHeight = 96;
    // For 200 formulas at scale 2 this gives 1800 by (200 * 96 + 10) * 2 = 38420 pixels.
    QImage sheet(int(900 * scale), int((formulas.size() * rowHeight + 10) * scale),
                 QImage::Format_RGB32);
    // A new QImage holds undefined pixels until it is filled.
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    // From here on coordinates are in unscaled units, whatever the image size.
    painter.scale(scale, scale);
    QFont label(QStringLiteral("Arial"));
    label.setPixelSize(10);
    int top = 0;
    for (const FixtureFormula &f : formulas) {
        painter.setPen(QColor(150, 150, 150));
        painter.setFont(label);
        painter.drawText(QPointF(10, top + 13), f.section + QLatin1String(": ") + f.text);
        painter.setPen(QColor(235, 235, 235));
        painter.drawLine(QPointF(0, top + rowHeight - 0.5), QPointF(900, top + rowHeight - 0.5));
        MathText text;
        text.useFontSet(MathText::FontSet::Xits, true, true);
        text.setFontSize(11);
        text.setUprightLetters(f.upright);
        // The result is not checked, so one unreadable formula does not stop the sheet.
        text.parse(f.text);
        text.draw(&painter, 20, top + 60);
        top += rowHeight;
    }
    // Painting ends before the image is saved.
    painter.end();
    QVERIFY2(sheet.save(path, "PNG"), qPrintable(path));
}

QTEST_MAIN(TestMathTextContactSheet)
#include "tst_mathtextcontactsheet.moc"
