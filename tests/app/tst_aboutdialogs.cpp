/*
 * Checks the About box, its three text pages and the donation dialog, both as bare widgets and as
 * the main window's help actions open them. Widgets are found by their text, so a changed caption
 * fails the test that looks for it. Tests that run a dialog modally queue a timer first, because
 * exec() and trigger() block until the dialog closes and only a callback inside that event loop
 * can act on it. Where a page might be opened in the browser, a catcher takes over the desktop's
 * URL handling and records the address instead.
 */
#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QUrl>

#include "AboutDialog.h"
#include "BuildConfig.h"
#include "ChangelogTab.h"
#include "DisclaimerTab.h"
#include "DonateDialog.h"
#include "LicensingTab.h"
#include "MainWindow.h"

namespace {

// Stands in for the system browser and e-mail program.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    UrlCatcher()
    {
        // Handlers are set for the whole application, one per scheme, and the slot is given by
        // name, so renaming open() would break the catcher without a compile error.
        for (const char *scheme : {"http", "https", "mailto"})
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~UrlCatcher() override
    {
        // Gives the schemes back to the system, so the catcher's effect ends with the test that
        // created it.
        for (const char *scheme : {"http", "https", "mailto"})
            QDesktopServices::unsetUrlHandler(scheme);
    }

    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened << url; }
};

// Finds the first label whose text contains the part, case included. For a rich-text label, text()
// is the markup source, so tags and entities take part in the match. Gives nullptr when no label
// fits.
QLabel *labelWith(QWidget *dialog, const QString &part)
{
    for (QLabel *label : dialog->findChildren<QLabel *>())
        if (label->text().contains(part))
            return label;
    return nullptr;
}

// Unlike labelWith(), this wants the whole text to be equal. An empty text therefore finds a
// button that shows only an icon, which is how the tests reach the donation button.
QPushButton *buttonWith(QWidget *dialog, const QString &text)
{
    for (QPushButton *button : dialog->findChildren<QPushButton *>())
        if (button->text() == text)
            return button;
    return nullptr;
}

// Cuts at any run of white space and drops empty parts, so two texts compare equal whatever their
// line breaks and indentation.
QStringList words(const QString &text)
{
    return text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
}

// Runs the dialog modally and ends it the given way once it is up; returns exec's result, or
// -1 when the dialog never came up or did not end.
int execAndEnd(QDialog *dialog, const std::function<void(QDialog *)> &end)
{
    bool ended = false;
    // The zero timer has to be queued before exec(), which blocks; it fires once the dialog's own
    // event loop runs. Capturing by reference works because this frame stays alive during exec().
    // Note that ended only tells that this callback ran, not that the dialog closed.
    QTimer::singleShot(0, dialog, [&] {
        if (QApplication::activeModalWidget() == dialog && dialog->isVisible())
            end(dialog);
        ended = true;
        // A dialog that did not end is ended here with a result no button gives.
        QTimer::singleShot(0, dialog, [dialog] {
            // Keeps a dialog that ignored the action from blocking the test run forever. The
            // pointer is captured by value because this callback may run after execAndEnd() has
            // returned; with the dialog as context object, it is dropped if the dialog is
            // destroyed first.
            if (dialog->isVisible())
                dialog->done(99);
        });
    });
    const int result = dialog->exec();
    // A dialog closed by the fallback is hidden as well, so its 99 is returned here. Both 99 and
    // -1 differ from QDialog::Rejected, which is 0, so the callers' comparison fails in either
    // case.
    return ended && !dialog->isVisible() ? result : -1;
}

} // namespace

// Qt Test runs the private slots as test functions in the order of their declaration. A slot whose
// name ends in _data is not a test: it supplies the rows for the slot with the same name without
// the suffix, which then runs once per row.
class TestAboutDialogs : public QObject
{
    Q_OBJECT

private slots:
    void dialogsKeepTheirFixedSize_data();
    void dialogsKeepTheirFixedSize();
    void aboutBoxShowsNameVersionOwnerAndIcon();
    void contactLinksPointAtTheMakersAddresses();
    void tabsHoldTheThreePagesInOrder();
    void tabPagesAreReadOnlyAndFollowNoLink();
    void licensingPageCreditsWhatTheProgramUses();
    void disclaimerPageHoldsTheWholeLicence();
    void aboutBoxEnds_data();
    void aboutBoxEnds();
    void donationDialogShowsTheAppeal();
    void donateButtonOpensTheDonationPageEveryTime();
    void donationDialogEnds_data();
    void donationDialogEnds();
    void helpActionsRunTheirDialogOnce_data();
    void helpActionsRunTheirDialogOnce();
};

void TestAboutDialogs::dialogsKeepTheirFixedSize_data()
{
    // The values of each row below must follow the order and types of these columns, and QFETCH
    // must use the same names.
    QTest::addColumn<bool>("about");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("title");
    QTest::newRow("the About box is 500 by 450") << true << QSize(500, 450) << "About Quarnel";
    QTest::newRow("the donation dialog is 600 by 400")
        << false << QSize(600, 400) << "Make a donation?";
}

void TestAboutDialogs::dialogsKeepTheirFixedSize()
{
    QFETCH(bool, about);
    QFETCH(QSize, size);
    QFETCH(QString, title);

    // The cast gives both branches of the conditional a common type. The scoped pointer deletes
    // the dialog even when a failed check returns early from the test.
    QScopedPointer<QDialog> dialog(about ? static_cast<QDialog *>(new AboutDialog)
                                         : new DonateDialog);
    QVERIFY(!dialog->parent());
    QVERIFY(dialog->isModal());
    QCOMPARE(dialog->windowTitle(), title);
    // The flags hold the window type and the hint bits together, so the type has to be masked out
    // before it is compared.
    QCOMPARE(dialog->windowFlags() & Qt::WindowType_Mask, Qt::Dialog);
    QVERIFY(dialog->windowFlags() & Qt::WindowCloseButtonHint);
    QCOMPARE(dialog->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    QCOMPARE(dialog->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);

    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.data()));
    QCOMPARE(dialog->size(), size);
    // Neither the user nor the long licence text can make it grow or shrink.
    dialog->resize(size * 2);
    // For the About box the two requests are 1000 by 900 and 250 by 225; both must come back as
    // 500 by 450. The equal minimum and maximum checked below are what resize() is clamped to.
    QCOMPARE(dialog->size(), size);
    dialog->resize(size / 2);
    QCOMPARE(dialog->size(), size);
    QCOMPARE(dialog->minimumSize(), size);
    QCOMPARE(dialog->maximumSize(), size);
}

void TestAboutDialogs::aboutBoxShowsNameVersionOwnerAndIcon()
{
    AboutDialog dialog;
    QVERIFY(labelWith(&dialog, "Quarnel 1.0"));
    // text() returns the label's source, so this pins the markup itself, down to the trailing
    // space, and not just the words on screen.
    QCOMPARE(labelWith(&dialog, "Quarnel 1.0")->text(),
             QString("<P><b><i><FONT FONT SIZE = 4> Quarnel 1.0</i></b></P></br> "));
    QVERIFY(labelWith(&dialog, "Version:"));
    QCOMPARE(labelWith(&dialog, "Version:")->text(), QString("Version: 1.0.0"));
    QVERIFY(labelWith(&dialog, "Initial Release"));
    QCOMPARE(labelWith(&dialog, "Initial Release")->text(),
             QString("Initial Release: January 2024"));
    QVERIFY(labelWith(&dialog, BuildConfig::owner()));

    QLabel *icon = nullptr;
    // A label without a picture gives a null pixmap, so this loop picks out the picture label by
    // content. With several of them the last one found would be checked.
    for (QLabel *label : dialog.findChildren<QLabel *>())
        if (!label->pixmap(Qt::ReturnByValue).isNull())
            icon = label;
    QVERIFY(icon);
    QCOMPARE(icon->pixmap(Qt::ReturnByValue).size(), QSize(128, 128));

    auto *contact = dialog.findChild<QGroupBox *>();
    QVERIFY(contact);
    QCOMPARE(contact->title(), QString("Contact Information"));
    QVERIFY(contact->isAncestorOf(labelWith(&dialog, "Web Sites:")));
    QVERIFY(contact->isAncestorOf(labelWith(&dialog, "Email:")));
    QVERIFY(buttonWith(&dialog, "Ok"));
    QCOMPARE(buttonWith(&dialog, "Ok")->width(), 80);
}

void TestAboutDialogs::contactLinksPointAtTheMakersAddresses()
{
    AboutDialog dialog;
    QLabel *sites = labelWith(&dialog, "Web Sites:");
    QLabel *email = labelWith(&dialog, "Email:");
    QVERIFY(sites && email);
    QVERIFY(sites->openExternalLinks());
    QVERIFY(email->openExternalLinks());

    // Links show the bare host; the second one is lined up under the first.
    const auto bare = [](QString site) {
        site.remove(QRegularExpression("^[a-z]+://"));
        while (site.endsWith('/'))
            site.chop(1);
        return site;
    };
    // The five values go in through one arg() call, which replaces all the places in a single
    // pass. With chained calls, a percent sign followed by a digit inside an address could be
    // taken for a later place marker.
    const QString expectedSites =
        QString("<p>Web Sites: <a href=\"%1\">%2</a><br>%3<a href=\"%4\">%5</a></p>")
            .arg(BuildConfig::downloadSite(), bare(BuildConfig::downloadSite()),
                 QString("&nbsp;").repeated(18), BuildConfig::organisationSite(),
                 bare(BuildConfig::organisationSite()));
    QCOMPARE(sites->text(), expectedSites);
    // The marker %1 stands twice in the pattern, and one argument fills both the link target and
    // the visible text.
    QCOMPARE(email->text(), QString("<p>Email: <a href=\"mailto:%1?Subject=Quarnel\">%1</a></p>")
                                .arg(BuildConfig::email()));

    // The feed and donation page live on the organisation site, the download page on the other;
    // the feed is fetched over HTTPS unless a packager says otherwise.
    const QUrl organisation(BuildConfig::organisationSite());
    const QUrl download(BuildConfig::downloadSite());
    const QUrl feed(BuildConfig::versionFeedAddress());
    const QUrl donation(BuildConfig::donationAddress());
    const QUrl downloadPage(BuildConfig::downloadAddress());
    QCOMPARE(feed.scheme(), QString("https"));
    QCOMPARE(feed.host(), organisation.host());
    QCOMPARE(feed.path(), QString("/program_versions.xml"));
    QCOMPARE(donation.host(), organisation.host());
    QCOMPARE(donation.path(), QString("/donate.html"));
    QCOMPARE(downloadPage.host(), download.host());
    QCOMPARE(downloadPage.path(), QString("/codes.html"));
}

void TestAboutDialogs::tabsHoldTheThreePagesInOrder()
{
    AboutDialog dialog;
    auto *tabs = dialog.findChild<QTabWidget *>();
    QVERIFY(tabs);
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->tabText(0), QString("Licensing"));
    QCOMPARE(tabs->tabText(1), QString("Changelog"));
    QCOMPARE(tabs->tabText(2), QString("Disclaimer"));
    // qobject_cast gives nullptr for a widget of another class, so these three lines check that
    // each title stands over the right page, which the titles alone would not show.
    QVERIFY(qobject_cast<LicensingTab *>(tabs->widget(0)));
    QVERIFY(qobject_cast<ChangelogTab *>(tabs->widget(1)));
    QVERIFY(qobject_cast<DisclaimerTab *>(tabs->widget(2)));

    auto *changelog = tabs->widget(1)->findChild<QTextEdit *>();
    QVERIFY(changelog);
    // The whole text is compared, so a new changelog entry needs a matching change here. Only
    // white space at the two ends is ignored.
    QCOMPARE(changelog->toPlainText().trimmed(),
             QString("Version 1.0.0 (Released at 01/01/2024)\n- The first version of Quarnel is "
                     "released"));
}

void TestAboutDialogs::tabPagesAreReadOnlyAndFollowNoLink()
{
    // The pages have no parent to delete them, so the loop deletes each one after its checks.
    const QList<QWidget *> pages = {new LicensingTab(nullptr), new ChangelogTab(nullptr),
                                    new DisclaimerTab(nullptr)};
    for (QWidget *page : pages) {
        auto *text = page->findChild<QTextEdit *>();
        QVERIFY(text);
        QVERIFY(text->isReadOnly());
        // Without this interaction flag a mouse click on a link in the text does nothing, even
        // though the link is still drawn as one.
        QVERIFY(!(text->textInteractionFlags() & Qt::LinksAccessibleByMouse));
        QCOMPARE(text->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
        QCOMPARE(text->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
        QCOMPARE(page->layout()->contentsMargins(), QMargins(2, 2, 2, 2));
        delete page;
    }
}

void TestAboutDialogs::licensingPageCreditsWhatTheProgramUses()
{
    LicensingTab page(nullptr);
    auto *text = page.findChild<QTextEdit *>();
    QVERIFY(text);
    const QString html = text->toHtml();
    QVERIFY(html.contains("href=\"https://www.gnu.org/licenses/lgpl.html/\""));
    QVERIFY(html.contains("href=\"https://www.gnu.org/licenses/old-licenses/lgpl-2.1.html/\""));
    // The HTML shows the link targets, which end in a slash, while the plain text holds only what
    // the reader sees. There the addresses have no slash, and the line break in the searched text
    // proves that they end at that point.
    const QString plain = text->toPlainText();
    QVERIFY(plain.contains("https://www.gnu.org/licenses/lgpl.html\n"));
    QVERIFY(plain.contains("https://www.gnu.org/licenses/old-licenses/lgpl-2.1.html\n"));
    QVERIFY(plain.contains("Quarnel uses the following open source codes:\n1-Qt"));
    // The formulas are drawn by the program's own renderer, so no other one is credited.
    QVERIFY(!plain.contains("jkqtmathtext", Qt::CaseInsensitive));
}

void TestAboutDialogs::disclaimerPageHoldsTheWholeLicence()
{
    DisclaimerTab page(nullptr);
    auto *text = page.findChild<QTextEdit *>();
    QVERIFY(text);
    const QString plain = text->toPlainText();
    const QStringList lines = plain.split('\n');

    const QStringList headings = {
        "GNU GENERAL PUBLIC LICENSE",
        "Preamble",
        "TERMS AND CONDITIONS",
        "0. Definitions.",
        "1. Source Code.",
        "2. Basic Permissions.",
        "3. Protecting Users' Legal Rights From Anti-Circumvention Law.",
        "4. Conveying Verbatim Copies.",
        "5. Conveying Modified Source Versions.",
        "6. Conveying Non-Source Forms.",
        "7. Additional Terms.",
        "8. Termination.",
        "9. Acceptance Not Required for Having Copies.",
        "10. Automatic Licensing of Downstream Recipients.",
        "11. Patents.",
        "12. No Surrender of Others' Freedom.",
        "13. Use with the GNU Affero General Public License.",
        "14. Revised Versions of this License.",
        "15. Disclaimer of Warranty.",
        "16. Limitation of Liability.",
        "17. Interpretation of Sections 15 and 16.",
        "END OF TERMS AND CONDITIONS",
        "How to Apply These Terms to Your New Programs",
    };
    int from = 0;
    for (const QString &heading : headings) {
        const int at = lines.indexOf(heading, from);
        QVERIFY2(at >= 0, qPrintable(heading));
        from = at + 1;
    }
    // The resource is expected to be an HTML fragment that begins directly with its div, without a
    // document head before it.
    QFile html(":/texts/gpl-3.0.html");
    QVERIFY(html.open(QIODevice::ReadOnly));
    QVERIFY(html.readAll().startsWith("<div dir=\"ltr\">"));

    // Word for word the text Debian ships, where the system has it.
    QFile shipped("/usr/share/common-licenses/GPL-3");
    // QSKIP leaves the function and marks the test as skipped, so it stands last, after the checks
    // that need nothing from the system.
    if (!shipped.open(QIODevice::ReadOnly))
        QSKIP("no plain-text copy of the licence on this system");
    // The page flows its paragraphs while the plain-text file has fixed line breaks, so only the
    // sequence of words can be compared.
    QCOMPARE(words(plain), words(QString::fromUtf8(shipped.readAll())));
}

void TestAboutDialogs::aboutBoxEnds_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("the Ok button ends it") << "ok";
    QTest::newRow("the title bar's close button ends it") << "close";
    QTest::newRow("the Escape key ends it") << "escape";
}

void TestAboutDialogs::aboutBoxEnds()
{
    QFETCH(QString, how);
    AboutDialog dialog;
    const int result = execAndEnd(&dialog, [how](QDialog *box) {
        if (how == "ok")
            buttonWith(box, "Ok")->click();
        else if (how == "close")
            box->close();
        else
            QTest::keyClick(box, Qt::Key_Escape);
    });
    // Ok is expected to give Rejected, just like closing the window or pressing Escape, so a
    // caller cannot tell the three apart by the result.
    QCOMPARE(result, int(QDialog::Rejected));
}

void TestAboutDialogs::donationDialogShowsTheAppeal()
{
    DonateDialog dialog;
    QLabel *heading = labelWith(&dialog, "Why Donate to Quarnel?");
    QVERIFY(heading);
    // family() returns the name that was asked for, not the font the system found, so this holds
    // on machines without Arial too.
    QCOMPARE(heading->font().family(), QString("Arial"));
    QCOMPARE(heading->font().pointSize(), 14);
    QVERIFY(heading->font().bold());

    auto *appeal = dialog.findChild<QPlainTextEdit *>();
    QVERIFY(appeal);
    QVERIFY(appeal->toPlainText().startsWith("Quarnel is free of charge, but it does cost money"));
    QVERIFY(appeal->toPlainText().endsWith("help to advance development in the future."));
    QVERIFY(appeal->isReadOnly());
    // A frame style of 0 means no frame shape and no shadow.
    QCOMPARE(appeal->frameStyle(), 0);
    QCOMPARE(appeal->height(), 155);
    QCOMPARE(appeal->font().pointSize(), 12);
    QCOMPARE(appeal->contentsMargins(), QMargins(5, 35, 5, 15));
    // The appeal stands on the dialog's background, not in a white field.
    QCOMPARE(appeal->palette().color(QPalette::Active, QPalette::Base),
             dialog.palette().color(QPalette::Window));
    QCOMPARE(appeal->palette().color(QPalette::Inactive, QPalette::Base),
             dialog.palette().color(QPalette::Window));

    QLabel *amount = labelWith(&dialog, "Any amount");
    QVERIFY(amount);
    // The dialog is not shown in this test, so the sizes checked from here on are the ones the
    // widgets have before it appears.
    QCOMPARE(amount->width(), 100);
    QCOMPARE(amount->alignment(), Qt::AlignCenter);

    QLabel *image = nullptr;
    for (QLabel *label : dialog.findChildren<QLabel *>())
        if (!label->pixmap(Qt::ReturnByValue).isNull())
            image = label;
    QVERIFY(image);
    QCOMPARE(image->pixmap(Qt::ReturnByValue).size(), QSize(100, 100));
    QCOMPARE(image->size(), QSize(100, 100));

    // The donation button carries an icon and no text, so it is looked up by an empty text.
    QPushButton *pay = buttonWith(&dialog, QString());
    QVERIFY(pay);
    QCOMPARE(pay->size(), QSize(100, 56));
    QCOMPARE(pay->iconSize(), QSize(100, 56));
    QVERIFY(!pay->icon().isNull());
    QVERIFY(buttonWith(&dialog, "Close"));
    QCOMPARE(buttonWith(&dialog, "Close")->width(), 80);
}

void TestAboutDialogs::donateButtonOpensTheDonationPageEveryTime()
{
    // The catcher has to exist before the clicks below, or they would open a real browser.
    UrlCatcher browser;
    DonateDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QPushButton *pay = buttonWith(&dialog, QString());
    QVERIFY(pay);

    QTest::mouseClick(pay, Qt::LeftButton);
    QTest::mouseClick(pay, Qt::LeftButton);
    const QUrl page(BuildConfig::donationAddress());
    // The list must hold one address per click, which shows that the button still works after its
    // first use. The extra parentheses keep the macro from splitting its arguments at the comma
    // inside the braces.
    QCOMPARE(browser.opened, (QList<QUrl>{page, page}));
    QVERIFY(page.path() == "/donate.html");
    QVERIFY(dialog.isVisible());
}

void TestAboutDialogs::donationDialogEnds_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("the Close button ends it") << "close button";
    QTest::newRow("the title bar's close button ends it") << "close";
    QTest::newRow("the Escape key ends it") << "escape";
}

void TestAboutDialogs::donationDialogEnds()
{
    QFETCH(QString, how);
    // Here the catcher is expected to stay empty: ending the dialog in any of the three ways must
    // not open the donation page.
    UrlCatcher browser;
    DonateDialog dialog;
    const int result = execAndEnd(&dialog, [how](QDialog *box) {
        if (how == "close button")
            buttonWith(box, "Close")->click();
        else if (how == "close")
            box->close();
        else
            QTest::keyClick(box, Qt::Key_Escape);
    });
    QCOMPARE(result, int(QDialog::Rejected));
    QVERIFY(browser.opened.isEmpty());
}

void TestAboutDialogs::helpActionsRunTheirDialogOnce_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("dialogClass");
    // The ampersand marks the menu's shortcut letter and is part of QAction::text(), so it has to
    // appear in the names compared here.
    QTest::newRow("About runs the About box") << "&About"
                                              << "AboutDialog";
    QTest::newRow("Donate runs the donation dialog") << "&Donate"
                                                     << "DonateDialog";
}

void TestAboutDialogs::helpActionsRunTheirDialogOnce()
{
    QFETCH(QString, action);
    QFETCH(QString, dialogClass);

    MainWindow window;
    QAction *trigger = nullptr;
    for (QAction *candidate : window.findChildren<QAction *>())
        if (candidate->text() == action)
            trigger = candidate;
    QVERIFY(trigger);

    // Stays empty when no modal dialog comes up, which makes the comparison after the trigger fail
    // instead of leaving the test waiting.
    QStringList seen;
    bool parentless = false;
    // Queued before the action is triggered, because trigger() returns only after the dialog has
    // closed. The callback must close the dialog itself, or the test would hang there.
    QTimer::singleShot(0, &window, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        seen << dialog->metaObject()->className();
        parentless = !dialog->parent();
        dialog->close();
    });
    trigger->trigger();
    QCOMPARE(seen, QStringList{dialogClass});
    QVERIFY(parentless);
    // The dialog is gone once the action returns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A dialog without a parent is a top-level widget, so a leftover one would be in this list.
    // inherits() also matches classes derived from the named one.
    for (QWidget *widget : QApplication::topLevelWidgets())
        QVERIFY(!widget->inherits(qPrintable(dialogClass)));
}

// This macro creates a full QApplication, which widgets need. The moc output is included because
// classes with Q_OBJECT are defined in this source file and not in a header.
QTEST_MAIN(TestAboutDialogs)
#include "tst_aboutdialogs.moc"
