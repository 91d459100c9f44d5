/*
 * Drives the whole input panel without a main window, typing into fields, moving the unit and
 * method selectors and clicking Calculate, then checks the model, the document and the pages the
 * views show. A good calculation runs from the fields into the model, from there into the
 * document's pages and last into the views, so a test can tell at each stage how far a change
 * came. Every test builds a fresh set of these objects and takes its "before" values only after
 * its own set-up, because moving a selector calculates as well. Error boxes are modal, so a test
 * that expects one, or must prove there was none, creates its answerer before the step that could
 * raise it.
 */
#include <memory>

#include <QAbstractItemView>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTest>

#include "AppTestSupport.h"
#include "InputWidget.h"
#include "ReportDocument.h"
#include "ReportWidget.h"
#include "SummaryWidget.h"
#include "TunnelModel.h"

namespace {

// Compared as a whole with the message box's text, so a change of wording in the panel has to be
// made here too.
const QString inputError = "Input error, please enter a positive number";

// Label start of every row, in the order of the Calculate road's fields of each kind.
const QStringList longitudinalRows = {"Steel Modulus", "Seismic PGA", "Rock/Soil P-wave",
                                      "Cracked Lining", "Allowable Strain"};

// The whole panel as the main window builds it: model, document, both views and the input panel,
// with a watch on wait dialogs from the start.
struct Panel
{
    // The views come before the input panel, which takes plain pointers to both of them. All three
    // have no parent, so the unique pointers alone own them.
    Panel()
    {
        summary = std::make_unique<SummaryWidget>(&model, &document, nullptr);
        report = std::make_unique<ReportWidget>(&model, &document, nullptr);
        input =
            std::make_unique<InputWidget>(&model, &document, summary.get(), report.get(), nullptr);
    }

    // Tells the selectors apart by their number of items alone, since neither is looked up by a
    // name. Adding an item to one of them, or a further selector with two or three items, makes
    // this return the wrong box or null, and the tests use the result without a check.
    QComboBox *combo(int itemCount) const
    {
        for (QComboBox *box : input->findChildren<QComboBox *>())
            if (box->count() == itemCount)
                return box;
        return nullptr;
    }
    QComboBox *unitCombo() const { return combo(2); }
    QComboBox *methodCombo() const { return combo(3); }
    // Finds the field through the beginning of its row's label. The unit in parentheses at the
    // label's end changes with the unit system, so the tests pass only the part before it.
    NewQLineEdit *field(const QString &labelStart) const
    {
        return rowField(input.get(), labelStart);
    }
    QString text(const QString &labelStart) const { return field(labelStart)->text(); }
    // Takes the first push button found below the panel; a second button placed ahead of Calculate
    // would be clicked instead.
    QPushButton *calcButton() const { return input->findChild<QPushButton *>(); }

    // Identifies what the views show, to tell whether a calculation reached them.
    QList<qint64> shownPages() const
    {
        // The order is fixed, and the tests index into it: 0 is the summary's first tab (ovaling),
        // 1 its second (longitudinal), 2 and 3 the same two tabs of the report. Copies of a pixmap
        // share its cache key and a newly painted one gets another, so an equal key means that the
        // view still shows the same page.
        QList<qint64> keys;
        for (QWidget *view :
             {static_cast<QWidget *>(summary.get()), static_cast<QWidget *>(report.get())}) {
            auto *tabs = view->findChild<QTabWidget *>();
            for (int tab = 0; tab < 2; ++tab) {
                auto *area = qobject_cast<QScrollArea *>(tabs->widget(tab));
                keys
                    << qobject_cast<QLabel *>(area->widget())->pixmap(Qt::ReturnByValue).cacheKey();
            }
        }
        return keys;
    }

    // Members are built from top to bottom and destroyed from bottom to top. The watcher therefore
    // runs before anything can show a dialog, the document gets the address of a model that
    // exists, and the input panel goes before the views, document and model it points to.
    WaitDialogWatcher waitDialogs;
    TunnelModel model;
    ReportDocument document{&model};
    std::unique_ptr<SummaryWidget> summary;
    std::unique_ptr<ReportWidget> report;
    std::unique_ptr<InputWidget> input;
};

} // namespace

// Qt Test calls the private slots in the order of their declaration and runs a slot once for each
// row of the slot with the same name and the ending _data. No state is kept in the class, so a
// test can be moved, or run alone, without affecting the others.
class TestInputWidget : public QObject
{
    Q_OBJECT

private slots:
    void startUpShowsTheDefaults_data();
    void startUpShowsTheDefaults();
    void startUpKeepsTheExactDefaults();
    void badFieldEndsTheRoad_data();
    void badFieldEndsTheRoad();
    void goodRoadStoresComputesAndShows_data();
    void goodRoadStoresComputesAndShows();
    void unitSwitchConvertsRelabelsAndRecalculates_data();
    void unitSwitchConvertsRelabelsAndRecalculates();
    void unitRoundTripsChangeNothing_data();
    void unitRoundTripsChangeNothing();
    void unitSwitchWithABadFieldConvertsNothing();
    void unitSwitchKeepsWhatHiddenRowsHold_data();
    void unitSwitchKeepsWhatHiddenRowsHold();
    void methodSwitchHidesRowsDisablesTabsAndRecalculates();
    void newModelWithUnitChangeRecalculates();
    void newModelWithoutUnitChangeRecalculates();
    void loadedMetricModelIsShownUnconverted();
    void panelTextsFontsAndSizes();
    void unknownUnitLeavesEmptyParentheses();
    void loadedUnknownUnitKeepsTheValues();
    void selectorWithoutItemComputesNothing();
    void selectorsShowTheirLongestItemWhole_data();
    void selectorsShowTheirLongestItemWhole();
    void rowsShownAgainAfterARelabelKeepTheirRoom();
    void dropDownsShowTheirHighlightedItem();
    void badFieldIsPaintedRedInThePanel();
};

// Texts are the model's defaults with six significant digits. A number of seven or more digits
// before the point turns to the exponent form, so 630000000 shows as 6.3e+08 while 3000 stays
// plain.
void TestInputWidget::startUpShowsTheDefaults_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    QTest::newRow("tunnel diameter") << "Tunnel Diameter"
                                     << "Tunnel Diameter (ft)"
                                     << "15";
    QTest::newRow("lining thickness") << "Lining Thickness"
                                      << "Lining Thickness (ft)"
                                      << "1.5";
    QTest::newRow("lining modulus in exponent form") << "Lining Modulus"
                                                     << "Lining Modulus of Elasticity (psf)"
                                                     << "6.3e+08";
    QTest::newRow("lining Poisson's ratio") << "Lining Poisson"
                                            << "Lining Poisson's Ratio"
                                            << "0.2";
    QTest::newRow("reduction factor") << "Cracked Lining"
                                      << "Cracked Lining Reduction Factor"
                                      << "1";
    // The model holds 4177086757.6742, of which six digits leave 4.17709e+09; the field thus shows
    // about 3242 more than the model holds.
    QTest::newRow("steel modulus rounded to six digits") << "Steel Modulus"
                                                         << "Steel Modulus of Elasticity (psf)"
                                                         << "4.17709e+09";
    QTest::newRow("allowable strain") << "Allowable Strain"
                                      << "Allowable Strain"
                                      << "0.003";
    QTest::newRow("soil modulus") << "Rock/Soil Modulus"
                                  << "Rock/Soil Modulus of Elasticity (psf)"
                                  << "3.3e+07";
    QTest::newRow("soil Poisson's ratio") << "Rock/Soil Poisson"
                                          << "Rock/Soil Poisson's Ratio"
                                          << "0.25";
    QTest::newRow("unit mass") << "Rock/Soil Unit Mass"
                               << "Rock/Soil Unit Mass (slug)"
                               << "4.66";
    QTest::newRow("S-wave velocity") << "Rock/Soil S-wave"
                                     << "Rock/Soil S-wave Velocity (ft/s)"
                                     << "1624";
    QTest::newRow("P-wave velocity") << "Rock/Soil P-wave"
                                     << "Rock/Soil P-wave Velocity (ft/s)"
                                     << "3000";
    QTest::newRow("peak ground velocity") << "Seismic PGV"
                                          << "Seismic PGV (ft/s)"
                                          << "1.95";
    QTest::newRow("peak ground acceleration as a multiple of gravity") << "Seismic PGA"
                                                                       << "Seismic PGA (g)"
                                                                       << "1.2";
}

void TestInputWidget::startUpShowsTheDefaults()
{
    QFETCH(QString, row);
    QFETCH(QString, label);
    QFETCH(QString, text);
    Panel panel;

    // The full label is compared separately because the row was found by its beginning only, which
    // would also match a label with a wrong unit.
    QLabel *rowLabelWidget = rowLabel(panel.input.get(), row);
    QVERIFY(rowLabelWidget);
    QCOMPARE(rowLabelWidget->text(), label);
    QCOMPARE(panel.text(row), text);
    // This test does not show the panel, so isVisible would be false for every row. isHidden tells
    // whether the row itself was hidden, which is what the method selector changes.
    QVERIFY(!rowLabelWidget->isHidden());
    QVERIFY(!panel.field(row)->isHidden());
    QCOMPARE(panel.field(row)->width(), 120);
    QCOMPARE(panel.field(row)->font().family(), QString("Arial"));
    QCOMPARE(panel.field(row)->font().pointSize(), 11);
    QCOMPARE(panel.unitCombo()->currentIndex(), 0);
    QCOMPARE(panel.methodCombo()->currentIndex(), 0);
    // The calculation made while the panel is built shows no wait dialog, so later tests can count
    // dialogs from zero.
    QCOMPARE(panel.waitDialogs.shown, 0);
}

void TestInputWidget::startUpKeepsTheExactDefaults()
{
    Panel panel;
    // The field shows six digits, but the start-up calculation keeps the model's own value.
    QCOMPARE(panel.text("Steel Modulus"), QString("4.17709e+09"));
    // QCOMPARE allows doubles a relative difference of about 1e-12, here some thousandths. A value
    // read back from the field would be 4177090000, off by more than 3000, and would fail.
    QCOMPARE(panel.model.E_steel, 4177086757.6742);
    QCOMPARE(panel.model.D, 15.0);
    QCOMPARE(panel.model.unit, 0);
    QCOMPARE(panel.model.methodType, 0);
    QCOMPARE(panel.document.ovalingReportPage.size(), QSize(850, 4100));
    // Page 3 is the report's longitudinal tab. Equal keys show that the label holds the document's
    // own page and not a scaled or repainted copy.
    QCOMPARE(panel.shownPages().at(3), panel.document.longitudinalReportPage.cacheKey());

    QStringList groups;
    // The titles are collected in the order of the widget tree, so this checks the order of the
    // groups as well as their names.
    for (QGroupBox *box : panel.input->findChildren<QGroupBox *>())
        groups << box->title();
    QCOMPARE(groups, QStringList({"Unit", "Methods", "Lining Parameters", "Geotechnical Parameters",
                                  "Seismic Parameters"}));
    QCOMPARE(panel.calcButton()->text(), QString("Calculate"));
    QCOMPARE(panel.methodCombo()->itemText(1), QString("Only Ovaling / Racking"));
}

// The bad rows are deliberately listed out of road order, so that the reported one is not simply
// the first in the list. mainStored tells whether the road got through all main fields, which are
// stored before the longitudinal ones are checked; it is false where a main field is bad.
void TestInputWidget::badFieldEndsTheRoad_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<QStringList>("badRows");
    QTest::addColumn<QString>("reportedRow");
    QTest::addColumn<bool>("mainStored");

    QTest::newRow("a bad diameter stops the road before anything is stored")
        << 0 << QStringList{"Rock/Soil Modulus", "Tunnel Diameter", "Steel Modulus"}
        << "Tunnel Diameter" << false;
    QTest::newRow("the first bad main field in road order is the one reported")
        << 1 << QStringList{"Seismic PGV", "Lining Poisson"} << "Lining Poisson" << false;
    // Under longitudinal strain alone the velocity is still a main field, so a bad value in it
    // stops the road before anything is stored.
    QTest::newRow("the last main field is read too")
        << 2 << QStringList{"Seismic PGV"} << "Seismic PGV" << false;
    QTest::newRow("the steel modulus is read before the P-wave velocity")
        << 0 << QStringList{"Rock/Soil P-wave", "Steel Modulus"} << "Steel Modulus" << true;
    // The strain is the only bad field here, and under method 2 it is reported. The last case has
    // it bad under method 0 too, but there the reduction factor is the one named.
    QTest::newRow("the allowable strain is checked for longitudinal strain alone")
        << 2 << QStringList{"Allowable Strain"} << "Allowable Strain" << true;
    QTest::newRow("the reduction factor is read after the P-wave velocity")
        << 0 << QStringList{"Cracked Lining", "Allowable Strain"} << "Cracked Lining" << true;
}

void TestInputWidget::badFieldEndsTheRoad()
{
    QFETCH(int, method);
    QFETCH(QStringList, badRows);
    QFETCH(QString, reportedRow);
    QFETCH(bool, mainStored);
    Panel panel;
    // Moving the selector to another method calculates and renews pages, so the keys and the
    // dialog count below are taken after it. Method 0 is already selected and triggers nothing.
    panel.methodCombo()->setCurrentIndex(method);
    const QList<qint64> pagesBefore = panel.shownPages();
    // The document's own page is watched beside the views: a calculation that ran but was not
    // passed on would leave the views alone and still change this key.
    const qint64 documentPageBefore = panel.document.ovalingSummaryPage.cacheKey();
    const int calculationsBefore = panel.waitDialogs.shown;

    // New good values, to see what reaches the model.
    panel.field("Lining Thickness")->setText("2.5");
    // Good as well, but a longitudinal value: it must not reach the model in any of these cases.
    panel.field("Seismic PGA")->setText("0.8");
    // With its signals blocked the selector changes to SI without converting the fields or
    // calculating. The click then reads the new index together with the main fields, which makes
    // model.unit a witness of whether they were stored.
    panel.unitCombo()->blockSignals(true);
    panel.unitCombo()->setCurrentIndex(1);
    panel.unitCombo()->blockSignals(false);
    const QStringList badTexts = {"", "-3", "0", "abc", "nan"};
    // Each bad row gets the text at its own position. In the first case the soil modulus is
    // emptied, the diameter gets -3 and the steel modulus 0, so the diameter is reported although
    // an empty field stands elsewhere.
    for (int i = 0; i < badRows.size(); ++i)
        panel.field(badRows.at(i))->setText(badTexts.at(i % badTexts.size()));

    QStringList redWhileShown;
    // The field is red only while the message box is open, and the click does not return before
    // the box is closed. The colours therefore have to be read in the callback.
    MessageBoxAnswerer answerer(QMessageBox::Ok,
                                [&](QMessageBox *) { redWhileShown = redRows(panel.input.get()); });
    QTest::mouseClick(panel.calcButton(), Qt::LeftButton);

    // One message, however many fields are bad: the road ends at the first.
    QCOMPARE(answerer.texts, QStringList{inputError});
    QCOMPARE(answerer.titles, QStringList{"Error"});
    QCOMPARE(redWhileShown.size(), 1);
    QVERIFY2(redWhileShown.first().startsWith(reportedRow), qPrintable(redWhileShown.first()));
    QVERIFY(redRows(panel.input.get()).isEmpty());
    // The field is set back to an explicit white, not to an empty style sheet.
    QCOMPARE(panel.field(reportedRow)->styleSheet(), QString("QLineEdit{background:white;}"));

    // The thickness of 2.5 was typed in every case. It replaces the default of 1.5 only where all
    // main fields were good, even though the calculation was then given up.
    QCOMPARE(panel.model.t, mainStored ? 2.5 : 1.5);
    QCOMPARE(panel.model.unit, mainStored ? 1 : 0);
    // The typed 0.8 stays out of the model in each case. The longitudinal values go in together or
    // not at all, so one bad field among them holds back the good ones.
    QCOMPARE(panel.model.a_pg, 1.2);
    // The method was stored when the selector moved, not by the click, so the failed road does not
    // undo it.
    QCOMPARE(panel.model.methodType, method);
    QCOMPARE(panel.waitDialogs.shown, calculationsBefore);
    QCOMPARE(panel.shownPages(), pagesBefore);
    QCOMPARE(panel.document.ovalingSummaryPage.cacheKey(), documentPageBefore);
}

// pagesRenewed holds positions in shownPages: 0 and 2 are the ovaling pages, 1 and 3 the
// longitudinal ones.
void TestInputWidget::goodRoadStoresComputesAndShows_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<bool>("longitudinalStored");
    QTest::addColumn<QList<int>>("pagesRenewed");
    QTest::newRow("both analyses renew every page") << 0 << true << QList<int>{0, 1, 2, 3};
    QTest::newRow("ovaling alone ignores even bad longitudinal fields")
        << 1 << false << QList<int>{0, 2};
    QTest::newRow("longitudinal alone renews only the longitudinal pages")
        << 2 << true << QList<int>{1, 3};
}

void TestInputWidget::goodRoadStoresComputesAndShows()
{
    QFETCH(int, method);
    QFETCH(bool, longitudinalStored);
    QFETCH(QList<int>, pagesRenewed);
    Panel panel;
    panel.methodCombo()->setCurrentIndex(method);
    const QList<qint64> pagesBefore = panel.shownPages();
    const int calculationsBefore = panel.waitDialogs.shown;

    panel.field("Tunnel Diameter")->setText("20");
    if (longitudinalStored) {
        panel.field("Seismic PGA")->setText("0.5");
    } else {
        // One text for each of the five longitudinal rows, paired by position. A row added to that
        // list needs a text here too, or at() runs past the end.
        const QStringList badTexts = {"", "-1", "0", "x", "-inf"};
        for (int i = 0; i < longitudinalRows.size(); ++i)
            panel.field(longitudinalRows.at(i))->setText(badTexts.at(i));
    }
    // One result of each analysis, taken after the typing and before the click, since setting a
    // field's text does not calculate.
    const double ovalingBefore = panel.model.M_pns_max;
    const double longitudinalBefore = panel.model.eps_amax;

    MessageBoxAnswerer answerer(QMessageBox::Ok);
    QTest::mouseClick(panel.calcButton(), Qt::LeftButton);

    QCOMPARE(answerer.count(), 0);
    QCOMPARE(panel.waitDialogs.shown, calculationsBefore + 1);
    QCOMPARE(panel.waitDialogs.titles.last(), QString("Progress Dialog"));
    QCOMPARE(panel.waitDialogs.messages.last(), QString("Please Wait ..."));
    QCOMPARE(panel.model.D, 20.0);
    // Under ovaling alone the field holds the bad text -1. The default of 1.2 stays, and no
    // message box came up, so the field was not read.
    QCOMPARE(panel.model.a_pg, longitudinalStored ? 0.5 : 1.2);
    // Half the new diameter of 20, and worked out under each method.
    QCOMPARE(panel.model.R_t, 10.0);
    // Each result must change exactly when its analysis runs. Methods 0 and 1 change the ovaling
    // moment, methods 0 and 2 the longitudinal strain.
    QCOMPARE(panel.model.M_pns_max != ovalingBefore, method != OnlyLongitudinal);
    QCOMPARE(panel.model.eps_amax != longitudinalBefore, method != OnlyOvaling);
    const QList<qint64> pagesAfter = panel.shownPages();
    // Checks both directions: listed pages must be new, and the others must still be the very same
    // pixmaps.
    for (int page = 0; page < 4; ++page)
        QCOMPARE(pagesAfter.at(page) != pagesBefore.at(page), pagesRenewed.contains(page));
    // The dialog closes when the road returns.
    QVERIFY(QApplication::topLevelWidgets().size() > 0);
    // The panel and the views have no parent and so are top-level widgets themselves. The list is
    // thus not empty, and the loop really looks at something.
    for (QWidget *widget : QApplication::topLevelWidgets())
        QVERIFY(!widget->inherits("WaitDialog"));
}

void TestInputWidget::unitSwitchConvertsRelabelsAndRecalculates_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("siLabel");
    QTest::addColumn<QString>("siText");
    // Takes plain character pointers and leaves the change to QString to the stream into the row,
    // which keeps the table below short.
    const auto row = [](const char *name, const char *start, const char *siLabel,
                        const char *siText) { QTest::newRow(name) << start << siLabel << siText; };
    // 15 ft times 0.3048 is 4.572 m.
    row("diameter in metres", "Tunnel Diameter", "Tunnel Diameter (m)", "4.572");
    row("lining modulus in pascal", "Lining Modulus", "Lining Modulus of Elasticity (pa)",
        "3.01646e+10");
    row("steel modulus in pascal", "Steel Modulus", "Steel Modulus of Elasticity (pa)", "2e+11");
    row("unit mass in kilograms per cubic metre", "Rock/Soil Unit Mass",
        "Rock/Soil Unit Mass (kg/m3)", "2401.67");
    // 1624 ft/s times 0.3048 is 494.9952 m/s, which six digits shorten to 494.995. The velocity
    // below it, 1.95 times 0.3048, needs only five and is shown whole.
    row("S-wave velocity in metres per second", "Rock/Soil S-wave",
        "Rock/Soil S-wave Velocity (m/s)", "494.995");
    row("peak ground velocity in metres per second", "Seismic PGV", "Seismic PGV (m/s)", "0.59436");
    row("peak ground acceleration stays a multiple of gravity", "Seismic PGA", "Seismic PGA (g)",
        "1.2");
    row("a ratio has no unit", "Lining Poisson", "Lining Poisson's Ratio", "0.2");
}

void TestInputWidget::unitSwitchConvertsRelabelsAndRecalculates()
{
    QFETCH(QString, row);
    QFETCH(QString, siLabel);
    QFETCH(QString, siText);
    Panel panel;
    // Remembered from the panel instead of written into the table, so the way back is compared
    // with what this very panel showed.
    const QString imperialLabel = rowLabel(panel.input.get(), row)->text();
    const QString imperialText = panel.text(row);
    const QList<qint64> pagesBefore = panel.shownPages();

    panel.unitCombo()->setCurrentIndex(1);

    QCOMPARE(rowLabel(panel.input.get(), row)->text(), siLabel);
    QCOMPARE(panel.text(row), siText);
    QCOMPARE(panel.model.unit, 1);
    QCOMPARE(panel.model.D, 4.572);
    QCOMPARE(panel.model.lengthUnit, QString("m"));
    QCOMPARE(panel.model.grav, 9.81);
    // Converting, relabelling and storing are followed by one calculation for each switch, not by
    // one for each changed field.
    QCOMPARE(panel.waitDialogs.shown, 1);
    QVERIFY(panel.shownPages() != pagesBefore);

    panel.unitCombo()->setCurrentIndex(0);

    QCOMPARE(rowLabel(panel.input.get(), row)->text(), imperialLabel);
    // The way back gives the values the way there started from, not their six-digit texts.
    QCOMPARE(panel.text(row), imperialText);
    QCOMPARE(panel.model.unit, 0);
    QCOMPARE(panel.model.D, 15.0);
    QCOMPARE(panel.model.lengthUnit, QString("ft"));
    QCOMPARE(panel.waitDialogs.shown, 2);
}

// startInSI makes the first leg of each trip go from SI to Imperial, so the conversion is tested
// from either side.
void TestInputWidget::unitRoundTripsChangeNothing_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<bool>("startInSI");
    QTest::newRow("both analyses, from Imperial") << int(OvalingAndLongitudinal) << false;
    QTest::newRow("ovaling alone, its longitudinal rows hidden") << int(OnlyOvaling) << false;
    QTest::newRow("longitudinal alone, from SI") << int(OnlyLongitudinal) << true;
}

void TestInputWidget::unitRoundTripsChangeNothing()
{
    QFETCH(int, method);
    QFETCH(bool, startInSI);
    Panel panel;
    panel.methodCombo()->setCurrentIndex(method);
    if (startInSI)
        panel.unitCombo()->setCurrentIndex(SI);
    // Typed values with more digits than a field shows, beside the program's own.
    for (const auto &[row, text] : {std::make_pair("Tunnel Diameter", "15.123456789"),
                                    std::make_pair("Rock/Soil Unit Mass", "4.66"),
                                    std::make_pair("Rock/Soil S-wave", "1624.0000000001")}) {
        // The first key replaces the selected text; without the selection the digits would be
        // added to the old value. Key events also pass through the field's input checks, which
        // setText does not.
        panel.field(row)->selectAll();
        QTest::keyClicks(panel.field(row), text);
    }
    MessageBoxAnswerer answerer(QMessageBox::Ok);
    QTest::mouseClick(panel.calcButton(), Qt::LeftButton);
    // A field shows its value with six digits once the program has set it, as each switch does.
    panel.input->updateFields();

    // Includes the fields of hidden rows, which must survive the trips as well.
    const auto fieldTexts = [&panel] {
        QStringList texts;
        for (NewQLineEdit *field : panel.input->findChildren<NewQLineEdit *>())
            texts << field->text();
        return texts;
    };
    // Seventeen significant digits tell any two doubles apart, so comparing these strings is an
    // exact test, while QCOMPARE on the doubles would forgive a small drift. A diameter taken back
    // from its text would appear here as 15.1235 instead of 15.123456789.
    const auto parameterBits = [&panel] {
        QStringList bits;
        for (const QString &name : panel.model.parameterNames()) {
            const double value = panel.model.parameterValue(name);
            bits << name + "=" + QString::number(value, 'g', 17);
        }
        return bits;
    };
    // Taken after the click and the refresh, so they describe a state in which fields, model and
    // document already agree.
    const QStringList textsBefore = fieldTexts();
    const QStringList parametersBefore = parameterBits();
    const QHash<QString, QString> equationsBefore = panel.document.equations;
    const int unit = panel.unitCombo()->currentIndex();

    // Ten trips let a rounding error too small to notice in one conversion add up. With two items,
    // 1 - unit is the index of the other one.
    for (int trip = 0; trip < 10; ++trip) {
        panel.unitCombo()->setCurrentIndex(1 - unit);
        panel.unitCombo()->setCurrentIndex(unit);
    }

    QCOMPARE(answerer.count(), 0);
    QCOMPARE(fieldTexts(), textsBefore);
    QCOMPARE(parameterBits(), parametersBefore);
    QCOMPARE(panel.document.equations, equationsBefore);
    QCOMPARE(panel.model.unit, unit);
}

void TestInputWidget::unitSwitchWithABadFieldConvertsNothing()
{
    Panel panel;
    // A data file can bring a value that the fields would never let through.
    panel.model.D = 0.0;
    MessageBoxAnswerer answerer(QMessageBox::Ok);
    // Loading shows the model's values and calculates, so the zero is reported here for the first
    // time. The counts below build on this one message.
    panel.input->modelLoaded();
    QCOMPARE(answerer.count(), 1);
    QCOMPARE(panel.text("Tunnel Diameter"), QString("0"));
    // A good value typed but not calculated. It must stay in the field unconverted and must not
    // reach the model, although only the diameter is bad.
    panel.field("Lining Thickness")->setText("2");
    const int calculationsBefore = panel.waitDialogs.shown;

    panel.unitCombo()->setCurrentIndex(1);

    // Exactly one more message. Setting the selector back is itself a change of index, and if it
    // started the road again there would be a third.
    QCOMPARE(answerer.count(), 2);
    QCOMPARE(answerer.texts.last(), inputError);
    // The selector goes back without a second report, and nothing was converted or stored.
    QCOMPARE(panel.unitCombo()->currentIndex(), 0);
    QCOMPARE(panel.waitDialogs.shown, calculationsBefore);
    QCOMPARE(panel.model.unit, 0);
    QCOMPARE(panel.model.t, 1.5);
    QCOMPARE(panel.text("Lining Thickness"), QString("2"));
    QCOMPARE(rowLabel(panel.input.get(), "Lining Thickness")->text(),
             QString("Lining Thickness (ft)"));
}

void TestInputWidget::unitSwitchKeepsWhatHiddenRowsHold_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shownInSI");
    // 2 ft/s is 0.6096 m/s, where the model's own value would have come back converted.
    QTest::newRow("a number goes through the conversion") << "2"
                                                          << "0.6096";
    QTest::newRow("a bad text stays as typed") << "abc"
                                               << "abc";
}

// A value typed into a longitudinal row and then hidden by the method set is the user's: a unit
// switch meanwhile neither replaces it with the model's older value nor loses a bad one.
void TestInputWidget::unitSwitchKeepsWhatHiddenRowsHold()
{
    QFETCH(QString, typed);
    QFETCH(QString, shownInSI);
    Panel panel;
    MessageBoxAnswerer answerer(QMessageBox::Ok);
    panel.field("Rock/Soil P-wave")->setText(typed);
    // Hides the row after the typing. This switch calculates too, but without reading longitudinal
    // fields, so the bad text raises no message yet.
    panel.methodCombo()->setCurrentIndex(OnlyOvaling);
    QVERIFY(panel.field("Rock/Soil P-wave")->isHidden());

    panel.unitCombo()->setCurrentIndex(SI);

    QCOMPARE(panel.unitCombo()->currentIndex(), int(SI));
    // Had the field been filled from the model, it would show 914.4, the default of 3000 ft/s in
    // m/s, for both typed texts.
    QCOMPARE(panel.text("Rock/Soil P-wave"), shownInSI);
    QCOMPARE(answerer.count(), 0);
    // Shown again, a bad text is reported at its field.
    panel.methodCombo()->setCurrentIndex(OvalingAndLongitudinal);
    // The method switch reads the row again: 0.6096 passes and abc gives one message, and in
    // either case the text stays as it was.
    QCOMPARE(answerer.count(), typed == "abc" ? 1 : 0);
    QCOMPARE(panel.text("Rock/Soil P-wave"), shownInSI);
}

void TestInputWidget::methodSwitchHidesRowsDisablesTabsAndRecalculates()
{
    Panel panel;
    // Typed before the row is hidden and not calculated. Later steps use it to tell when the road
    // reads the field.
    panel.field("Steel Modulus")->setText("123");
    const QList<qint64> pagesBefore = panel.shownPages();
    auto *summaryTabs = panel.summary->findChild<QTabWidget *>();
    auto *reportTabs = panel.report->findChild<QTabWidget *>();

    panel.methodCombo()->setCurrentIndex(1);

    for (const QString &row : longitudinalRows) {
        QVERIFY2(rowLabel(panel.input.get(), row)->isHidden(), qPrintable(row));
        QVERIFY2(panel.field(row)->isHidden(), qPrintable(row));
    }
    QVERIFY(!panel.field("Rock/Soil S-wave")->isHidden());
    QVERIFY(!summaryTabs->isTabEnabled(1));
    QVERIFY(!reportTabs->isTabEnabled(1));
    QCOMPARE(panel.model.methodType, 1);
    QCOMPARE(panel.waitDialogs.shown, 1);
    // The ovaling pages are made again from the fields; the hidden steel modulus is not read.
    QVERIFY(panel.shownPages().at(0) != pagesBefore.at(0));
    QCOMPARE(panel.model.E_steel, 4177086757.6742);

    // Goes straight from one single analysis to the other: the steel row is shown again and its
    // 123 is read now, for the first time.
    panel.methodCombo()->setCurrentIndex(2);
    QVERIFY(!panel.field("Steel Modulus")->isHidden());
    QVERIFY(!summaryTabs->isTabEnabled(0));
    // The disabled tab must not stay the current one, or the view would go on showing a page that
    // is no longer kept up to date.
    QCOMPARE(reportTabs->currentIndex(), 1);
    QCOMPARE(panel.model.methodType, 2);
    QCOMPARE(panel.model.E_steel, 123.0);
    QCOMPARE(panel.waitDialogs.shown, 2);

    panel.methodCombo()->setCurrentIndex(0);
    for (const QString &row : longitudinalRows)
        QVERIFY2(!panel.field(row)->isHidden(), qPrintable(row));
    QCOMPARE(panel.text("Steel Modulus"), QString("123"));
    QVERIFY(summaryTabs->isTabEnabled(0) && summaryTabs->isTabEnabled(1));
    QCOMPARE(panel.model.methodType, 0);
    QCOMPARE(panel.waitDialogs.shown, 3);
}

void TestInputWidget::newModelWithUnitChangeRecalculates()
{
    Panel panel;
    // Both selectors are moved away from their defaults, each with a calculation of its own, so
    // that the new model has to move both back.
    panel.unitCombo()->setCurrentIndex(1);
    panel.methodCombo()->setCurrentIndex(1);
    QCOMPARE(panel.waitDialogs.shown, 2);
    const QList<qint64> pagesBefore = panel.shownPages();

    panel.input->newModel();

    QCOMPARE(panel.unitCombo()->currentIndex(), 0);
    QCOMPARE(panel.methodCombo()->currentIndex(), 0);
    QCOMPARE(panel.text("Tunnel Diameter"), QString("15"));
    QCOMPARE(rowLabel(panel.input.get(), "Tunnel Diameter")->text(),
             QString("Tunnel Diameter (ft)"));
    QVERIFY(!panel.field("Steel Modulus")->isHidden());
    // The defaults are Imperial already: nothing is converted, one calculation runs.
    QCOMPARE(panel.model.D, 15.0);
    QCOMPARE(panel.model.unit, 0);
    QCOMPARE(panel.model.lengthUnit, QString("ft"));
    // Two selectors change and the count rises from 2 to 3 only. A calculation for each selector
    // would give 4 and work for a moment with a mix of old and new settings.
    QCOMPARE(panel.waitDialogs.shown, 3);
    // One calculation, once both selectors show the defaults, runs both analyses.
    const QList<qint64> pagesAfter = panel.shownPages();
    for (int page = 0; page < 4; ++page)
        QVERIFY2(pagesAfter.at(page) != pagesBefore.at(page), qPrintable(QString::number(page)));
}

void TestInputWidget::loadedMetricModelIsShownUnconverted()
{
    Panel panel;
    const QList<qint64> pagesBefore = panel.shownPages();
    // What reading a data file saved in SI with longitudinal strain alone leaves in the model.
    panel.model.unit = SI;
    panel.model.methodType = OnlyLongitudinal;
    panel.model.D = 6.1;
    panel.model.C_s = 500.0;

    panel.input->modelLoaded();

    QCOMPARE(panel.unitCombo()->currentIndex(), 1);
    QCOMPARE(panel.methodCombo()->currentIndex(), 2);
    QCOMPARE(rowLabel(panel.input.get(), "Tunnel Diameter")->text(),
             QString("Tunnel Diameter (m)"));
    // Unconverted means that 6.1 stays 6.1. Had the change of the selector run the usual
    // conversion from feet, 1.85928 would stand here.
    QCOMPARE(panel.text("Tunnel Diameter"), QString("6.1"));
    QCOMPARE(panel.model.D, 6.1);
    QCOMPARE(panel.model.C_s, 500.0);
    QCOMPARE(panel.model.unit, 1);
    QCOMPARE(panel.model.methodType, 2);
    QVERIFY(!panel.summary->findChild<QTabWidget *>()->isTabEnabled(0));
    QCOMPARE(panel.waitDialogs.shown, 1);
    // Only the longitudinal analysis runs, so the ovaling page is still the pixmap from start-up.
    const QList<qint64> pagesAfter = panel.shownPages();
    QCOMPARE(pagesAfter.at(0), pagesBefore.at(0));
    QVERIFY(pagesAfter.at(1) != pagesBefore.at(1));
}

void TestInputWidget::panelTextsFontsAndSizes()
{
    Panel panel;
    // Takes the first label found in the panel, so the header has to come before all other labels
    // in the widget tree.
    auto *header = panel.input->findChild<QLabel *>();
    QCOMPARE(header->text(), QString("Input"));
    QCOMPARE(header->font().family(), QString("Arial"));
    QCOMPARE(header->font().pointSize(), 14);
    QCOMPARE(header->alignment(), Qt::AlignCenter);
    QCOMPARE(header->styleSheet(), QString("QLabel { background-color:#f8eef0; border-width:1px; "
                                           "border-style:solid; border-color:black; }"));

    QStringList unitItems;
    QStringList methodItems;
    for (int item = 0; item < panel.unitCombo()->count(); ++item)
        unitItems << panel.unitCombo()->itemText(item);
    for (int item = 0; item < panel.methodCombo()->count(); ++item)
        methodItems << panel.methodCombo()->itemText(item);
    QCOMPARE(unitItems, QStringList({"Imperial", "SI"}));
    QCOMPARE(methodItems, QStringList({"Ovaling and Longitudinal Strain", "Only Ovaling / Racking",
                                       "Only Longitudinal Strain"}));
    for (QComboBox *combo : {panel.unitCombo(), panel.methodCombo()}) {
        QCOMPARE(combo->font().pointSize(), 11);
        QVERIFY(!combo->font().bold());
    }

    for (QGroupBox *box : panel.input->findChildren<QGroupBox *>()) {
        QCOMPARE(box->font().family(), QString("Arial"));
        QCOMPARE(box->font().pointSize(), 11);
        QVERIFY2(box->font().bold(), qPrintable(box->title()));
        // The group's bold title font must not reach its rows.
        for (QLabel *label : box->findChildren<QLabel *>())
            QVERIFY2(!label->font().bold(), qPrintable(label->text()));
    }

    QVERIFY(panel.calcButton()->font().bold());
    QCOMPARE(panel.calcButton()->minimumHeight(), 30);
    // An equal minimum and maximum fix the height, so a tall window does not stretch the button.
    QCOMPARE(panel.calcButton()->maximumHeight(), 30);
    auto *area = panel.input->findChild<QScrollArea *>();
    // The scroll area does not resize its content, so the content has to grow by itself when rows
    // appear or labels get longer. Whether it does is checked in
    // rowsShownAgainAfterARelabelKeepTheirRoom.
    QVERIFY(!area->widgetResizable());
    QCOMPARE(area->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(area->widget()->layout()->contentsMargins(), QMargins(2, 2, 2, 2));
}

void TestInputWidget::newModelWithoutUnitChangeRecalculates()
{
    Panel panel;
    // Two values that were typed but never calculated, one main and one longitudinal. The new
    // model must discard both.
    panel.field("Tunnel Diameter")->setText("20");
    panel.field("Seismic PGA")->setText("0.4");
    panel.model.title = "Kept title";
    const QList<qint64> pagesBefore = panel.shownPages();
    // Comes from the start-up calculation with the defaults. The new model calculates with the
    // same defaults, so the result must be equal although the pages are new.
    const double gammaBefore = panel.model.gamma_ff;

    panel.input->newModel();

    QCOMPARE(panel.text("Tunnel Diameter"), QString("15"));
    QCOMPARE(panel.text("Seismic PGA"), QString("1.2"));
    QCOMPARE(panel.model.title, QString("Kept title"));
    // The pages are made again, from the defaults the fields show.
    QCOMPARE(panel.waitDialogs.shown, 1);
    const QList<qint64> pagesAfter = panel.shownPages();
    for (int page = 0; page < 4; ++page)
        QVERIFY(pagesAfter.at(page) != pagesBefore.at(page));
    QCOMPARE(panel.model.D, 15.0);
    QCOMPARE(panel.model.gamma_ff, gammaBefore);
}

void TestInputWidget::unknownUnitLeavesEmptyParentheses()
{
    Panel panel;
    // The index 7 goes to the labels directly, with no change of selector or model. A row that has
    // a unit keeps its parentheses, empty, while a row without a unit, such as the strain, gets
    // none.
    panel.input->updateUnitLabels(7);
    QCOMPARE(rowLabel(panel.input.get(), "Tunnel Diameter")->text(), QString("Tunnel Diameter ()"));
    QCOMPARE(rowLabel(panel.input.get(), "Rock/Soil Unit Mass")->text(),
             QString("Rock/Soil Unit Mass ()"));
    QCOMPARE(rowLabel(panel.input.get(), "Seismic PGA")->text(), QString("Seismic PGA ()"));
    QCOMPARE(rowLabel(panel.input.get(), "Allowable Strain")->text(), QString("Allowable Strain"));
}

void TestInputWidget::loadedUnknownUnitKeepsTheValues()
{
    Panel panel;
    // What reading a data file with the unit system 5 leaves in the model.
    panel.model.unit = 5;
    panel.model.D = 6.1;
    panel.model.C_s = 500.0;
    panel.model.E_l = 3.0e10;

    panel.input->modelLoaded();

    // The selector has only the items 0 and 1, so a unit of 5 leaves it with no current item. It
    // must not fall back to Imperial or convert anything on the way, as the unchanged values below
    // show.
    QCOMPARE(panel.unitCombo()->currentIndex(), -1);
    QCOMPARE(panel.model.D, 6.1);
    QCOMPARE(panel.model.C_s, 500.0);
    QCOMPARE(panel.model.E_l, 3.0e10);
    QCOMPARE(panel.text("Tunnel Diameter"), QString("6.1"));
}

void TestInputWidget::selectorWithoutItemComputesNothing()
{
    Panel panel;
    // Clearing the selector stores -1 as the method, which stands for neither analysis.
    panel.methodCombo()->setCurrentIndex(-1);
    QCOMPARE(panel.model.methodType, -1);
    // Bad on purpose: a road that read the longitudinal fields without a method would raise a
    // message box.
    for (const QString &row : longitudinalRows)
        panel.field(row)->setText("-1");
    const QList<qint64> pagesBefore = panel.shownPages();
    const double gammaBefore = panel.model.gamma_ff;
    panel.field("Tunnel Diameter")->setText("21");

    MessageBoxAnswerer answerer(QMessageBox::Ok);
    panel.input->calculate(true);

    QCOMPARE(answerer.count(), 0);
    // The main fields are still read and stored without a method; only the two analyses and the
    // renewal of the pages are left out.
    QCOMPARE(panel.model.D, 21.0);
    QCOMPARE(panel.model.methodType, -1);
    QCOMPARE(panel.model.gamma_ff, gammaBefore);
    QCOMPARE(panel.shownPages(), pagesBefore);
}

void TestInputWidget::selectorsShowTheirLongestItemWhole_data()
{
    QTest::addColumn<bool>("whiteBackground");
    QTest::newRow("in the panel's own style") << false;
    // A style sheet set on the panel from outside, as the main window once did for its white.
    QTest::newRow("under a style sheet on the panel") << true;
}

void TestInputWidget::selectorsShowTheirLongestItemWhole()
{
    QFETCH(bool, whiteBackground);
    Panel panel;
    if (whiteBackground)
        panel.input->setStyleSheet("background-color:white;");
    // Set before the panel is shown, so the first layout already has this width and the selectors
    // are measured at their final size.
    panel.input->setMinimumWidth(425);
    panel.input->show();
    QVERIFY(QTest::qWaitForWindowExposed(panel.input.get()));

    for (auto [combo, minimumWidth] :
         {std::make_pair(panel.unitCombo(), 160), std::make_pair(panel.methodCombo(), 200)}) {
        QVERIFY(combo->minimumWidth() >= minimumWidth);
        QCOMPARE(combo->minimumHeight(), 25);
        // Asks the style itself for the part of the box that is left for the text, beside the
        // arrow and the frame. Frames and arrows differ between styles, so a fixed margin would
        // not do.
        QStyleOptionComboBox option;
        option.initFrom(combo);
        const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                           QStyle::SC_ComboBoxEditField, combo);
        for (int item = 0; item < combo->count(); ++item) {
            const QString text = combo->itemText(item);
            // The item is drawn one pixel inside the field on either side.
            QVERIFY2(combo->fontMetrics().horizontalAdvance(text) + 2 <= field.width(),
                     qPrintable(text));
        }
    }
}

void TestInputWidget::rowsShownAgainAfterARelabelKeepTheirRoom()
{
    Panel panel;
    panel.input->setMinimumWidth(425);
    panel.input->show();
    QVERIFY(QTest::qWaitForWindowExposed(panel.input.get()));
    QWidget *content = panel.input->findChild<QScrollArea *>()->widget();

    // Each choice is a click of its own, with the layouts settled in between.
    panel.methodCombo()->setCurrentIndex(OnlyOvaling);
    // Lets the posted layout requests run. Without this the three changes would be laid out
    // together at the end, and the case of labels changed while their rows are hidden would not be
    // tested.
    QCoreApplication::processEvents();
    panel.unitCombo()->setCurrentIndex(SI);
    QCoreApplication::processEvents();
    panel.methodCombo()->setCurrentIndex(OvalingAndLongitudinal);
    QCoreApplication::processEvents();

    // What the layout needs now, with all rows shown and the SI labels in place. A content widget
    // smaller than this squeezes its rows together.
    const QSize needed = content->layout()->minimumSize();
    QVERIFY2(content->height() >= needed.height(),
             qPrintable(QString("%1 < %2").arg(content->height()).arg(needed.height())));
    QVERIFY(content->width() >= needed.width());
    QCOMPARE(panel.calcButton()->height(), 30);
    // Below the scrolled fields, so it stays in view however far they are scrolled.
    QVERIFY(!content->isAncestorOf(panel.calcButton()));
    // The button's place is first translated into the panel's coordinates, since its own geometry
    // is relative to its direct parent.
    QVERIFY(panel.input->rect().contains(QRect(
        panel.calcButton()->mapTo(panel.input.get(), QPoint(0, 0)), panel.calcButton()->size())));
}

// The item the keyboard is on must stand out from the others, in the panel's own colours.
void TestInputWidget::dropDownsShowTheirHighlightedItem()
{
    Panel panel;
    panel.input->show();
    QVERIFY(QTest::qWaitForWindowExposed(panel.input.get()));
    // The white has to come from the palette. A style sheet on the panel would also apply to the
    // drop-down lists below it and could take away their highlight, so the next check wants it
    // empty.
    QCOMPARE(panel.input->palette().color(QPalette::Window), QColor(Qt::white));
    QVERIFY(panel.input->styleSheet().isEmpty());

    for (QComboBox *combo : {panel.unitCombo(), panel.methodCombo()}) {
        combo->showPopup();
        QAbstractItemView *list = combo->view();
        // The list opens in a window of its own, so waiting for the panel above is not enough
        // before its pixels are read.
        QVERIFY(QTest::qWaitForWindowExposed(list->window()));
        // The second item, because the first is the selector's current one and serves as the plain
        // item to compare with.
        const QModelIndex highlighted = list->model()->index(1, 0);
        list->setCurrentIndex(highlighted);
        // The image has the viewport's coordinates, the same that visualRect uses, so item
        // rectangles can index into it directly.
        const QImage image = list->viewport()->grab().toImage();
        // An item may reach past the list's right edge.
        const auto itemRect = [&](const QModelIndex &index) {
            return list->visualRect(index) & list->viewport()->rect();
        };
        const auto background = [&](const QModelIndex &index) {
            const QRect item = itemRect(index);
            // Two pixels in from the right edge at half height, away from the text, which starts
            // at the left, and from the item's border.
            return image.pixelColor(item.right() - 2, item.center().y());
        };
        QCOMPARE(background(highlighted), list->palette().color(QPalette::Highlight));
        QVERIFY(background(highlighted) != background(list->model()->index(0, 0)));
        // The item's text is drawn in a colour of its own on that background.
        const QRect item = itemRect(highlighted);
        bool textSeen = false;
        // Searches the left half of the item, where the text starts, and stops at the first pixel
        // that differs from the background.
        for (int x = item.left(); x < item.center().x() && !textSeen; ++x)
            for (int y = item.top(); y <= item.bottom() && !textSeen; ++y)
                textSeen = image.pixelColor(x, y) != background(highlighted);
        QVERIFY2(textSeen, qPrintable(combo->itemText(1)));
        combo->hidePopup();
    }
}

// The panel's white must not cover the colour a field reports its error in.
void TestInputWidget::badFieldIsPaintedRedInThePanel()
{
    Panel panel;
    panel.input->show();
    QVERIFY(QTest::qWaitForWindowExposed(panel.input.get()));
    NewQLineEdit *field = panel.field("Lining Thickness");
    field->setText("-1");
    QColor whileShown;
    // Paints the field into an image while the message box is open, because the red is gone once
    // it closes. Real pixels are needed: the style sheet alone would not show that another colour
    // covers it. The sample lies four pixels from the right edge at half height, which the short
    // text -1 at the left does not reach.
    MessageBoxAnswerer answerer(QMessageBox::Ok, [&](QMessageBox *) {
        whileShown = field->grab().toImage().pixelColor(field->width() - 4, field->height() / 2);
    });
    QTest::mouseClick(panel.calcButton(), Qt::LeftButton);
    QCOMPARE(answerer.count(), 1);
    QCOMPARE(whileShown, QColor(Qt::red));
    QCOMPARE(field->grab().toImage().pixelColor(field->width() - 4, field->height() / 2),
             QColor(Qt::white));
}

// Creates a full QApplication, which these tests need because they build widgets.
QTEST_MAIN(TestInputWidget)
#include "tst_inputwidget.moc"
