#include <optional>

#include <QDesktopServices>
#include <QMenuBar>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QUrl>

#include "BuildConfig.h"
#include "MainWindow.h"
#include "VersionFeed.h"

namespace {

// A web server on the loopback address that answers each connection with the next canned
// response, so the version check never leaves the machine.
class FeedServer : public QObject
{
public:
    FeedServer()
    {
        connect(&server, &QTcpServer::newConnection, this, &FeedServer::answer);
        server.listen(QHostAddress::LocalHost);
    }

    QString address() const
    {
        return QString("http://127.0.0.1:%1/program_versions.xml").arg(server.serverPort());
    }

    QList<QByteArray> responses;
    QList<QByteArray> requests;

private:
    void answer()
    {
        while (QTcpSocket *socket = server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                QByteArray &request = pending[socket];
                request += socket->readAll();
                if (!request.contains("\r\n\r\n"))
                    return;
                requests << request;
                socket->write(responses.isEmpty() ? QByteArray() : responses.takeFirst());
                socket->disconnectFromHost();
            });
            connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
                pending.remove(socket);
                socket->deleteLater();
            });
        }
    }

    QTcpServer server;
    QHash<QTcpSocket *, QByteArray> pending;
};

QByteArray response(const QByteArray &body, const QByteArray &status = "200 OK")
{
    return "HTTP/1.1 " + status +
           "\r\nContent-Type: text/xml\r\nContent-Length: " + QByteArray::number(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

QByteArray feed(const QByteArray &version)
{
    return "<Versions><QuarnelLatestVersion>" + version + "</QuarnelLatestVersion></Versions>";
}

// A body with a zero byte between the two parts.
QByteArray cut(const QByteArray &before, const QByteArray &after)
{
    return before + QByteArray(1, '\0') + after;
}

QWidget *updateButton(MainWindow *window)
{
    return window->menuBar()->cornerWidget(Qt::TopRightCorner);
}

// Waits for the window's version request to be answered and handled.
bool replyHandled(MainWindow *window)
{
    auto *manager = window->findChild<QNetworkAccessManager *>();
    if (!manager)
        return false;
    QSignalSpy finished(manager, &QNetworkAccessManager::finished);
    if (!finished.wait(20000))
        return false;
    QCoreApplication::processEvents();
    return true;
}

// Shows the window once more, which sends a new request.
void showAgain(MainWindow *window)
{
    window->hide();
    window->show();
}

class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    UrlCatcher()
    {
        QDesktopServices::setUrlHandler("http", this, "open");
        QDesktopServices::setUrlHandler("https", this, "open");
    }
    ~UrlCatcher() override
    {
        QDesktopServices::unsetUrlHandler("http");
        QDesktopServices::unsetUrlHandler("https");
    }

    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened << url; }
};

} // namespace

Q_DECLARE_METATYPE(std::optional<QString>)

class TestVersionCheck : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void feedIsRead_data();
    void feedIsRead();
    void answerDecidesTheButton_data();
    void answerDecidesTheButton();
    void refusedConnectionHidesTheButton();
    void everyShowAsksAgainThroughOneManager();
    void buttonOpensTheDownloadPage();
};

void TestVersionCheck::initTestCase()
{
    // Nothing may be routed through a proxy elsewhere.
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    qRegisterMetaType<QNetworkReply *>();
}

void TestVersionCheck::feedIsRead_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<std::optional<QString>>("version");
    const std::optional<QString> none;

    QTest::newRow("the version element's text is taken as it stands")
        << feed(" 1.0.1\n") << std::optional<QString>(" 1.0.1\n");
    QTest::newRow("an XML declaration and attributes change nothing")
        << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Versions site=\"x\">"
                      "<QuarnelLatestVersion build=\"7\">2.0</QuarnelLatestVersion></Versions>")
        << std::optional<QString>("2.0");
    QTest::newRow("other children are skipped with everything inside them")
        << QByteArray("<Versions><Other><QuarnelLatestVersion>9</QuarnelLatestVersion></Other>"
                      "<QuarnelLatestVersion>1.2</QuarnelLatestVersion></Versions>")
        << std::optional<QString>("1.2");
    QTest::newRow("the later of two version elements counts")
        << QByteArray("<Versions><QuarnelLatestVersion>1.0.1</QuarnelLatestVersion>"
                      "<QuarnelLatestVersion>1.0.0</QuarnelLatestVersion></Versions>")
        << std::optional<QString>("1.0.0");
    QTest::newRow("an element inside the version ends it with the text before it")
        << feed("1.0.3<b>beta</b>") << std::optional<QString>("1.0.3");
    QTest::newRow("the text ends at a zero byte")
        << cut("<Versions><QuarnelLatestVersion>1.0.0</QuarnelLatestVersion>",
               "<QuarnelLatestVersion>1.0.1</QuarnelLatestVersion></Versions>")
        << std::optional<QString>("1.0.0");
    QTest::newRow("an XML error after the version keeps it")
        << QByteArray("<Versions><QuarnelLatestVersion>1.0.1</QuarnelLatestVersion><broken")
        << std::optional<QString>("1.0.1");
    QTest::newRow("an empty version element gives an empty text")
        << feed("") << std::optional<QString>(QString());
    QTest::newRow("a root in other letter case is no feed")
        << QByteArray("<versions><QuarnelLatestVersion>1.0.1</QuarnelLatestVersion></versions>")
        << none;
    QTest::newRow("a version nested below the root's children is not read")
        << QByteArray("<Versions><Program><QuarnelLatestVersion>1.0.1</QuarnelLatestVersion>"
                      "</Program></Versions>")
        << none;
    QTest::newRow("a feed without a version element gives nothing")
        << QByteArray("<Versions><Other>1.0.1</Other></Versions>") << none;
    QTest::newRow("an empty body gives nothing") << QByteArray() << none;
    QTest::newRow("a page that is not XML gives nothing")
        << QByteArray("Service Unavailable") << none;
}

void TestVersionCheck::feedIsRead()
{
    QFETCH(QByteArray, body);
    QFETCH(std::optional<QString>, version);
    const std::optional<QString> read = VersionFeed::latestVersion(body);
    QCOMPARE(read.has_value(), version.has_value());
    if (version)
        QCOMPARE(*read, *version);
}

void TestVersionCheck::answerDecidesTheButton_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("shown");

    QTest::newRow("the program's own version hides the button") << response(feed("1.0.0")) << false;
    QTest::newRow("a newer version shows it") << response(feed("1.0.1")) << true;
    QTest::newRow("an older version shows it too") << response(feed("0.9.0")) << true;
    QTest::newRow("surrounding spaces make a different version")
        << response(feed("  1.0.0  ")) << true;
    QTest::newRow("surrounding line breaks make a different version")
        << response(feed("\n1.0.0\n")) << true;
    QTest::newRow("a root named in other letter case hides it")
        << response("<versions><QuarnelLatestVersion>1.0.1</QuarnelLatestVersion></versions>")
        << false;
    QTest::newRow("a version nested deeper than the root's children hides it")
        << response("<Versions><Program><QuarnelLatestVersion>1.0.1</QuarnelLatestVersion>"
                    "</Program></Versions>")
        << false;
    QTest::newRow("what follows a zero byte is not read")
        << response(cut("<Versions><QuarnelLatestVersion>1.0.0</QuarnelLatestVersion>",
                        "<QuarnelLatestVersion>1.0.1</QuarnelLatestVersion></Versions>"))
        << false;
    QTest::newRow("a version before a zero byte still counts")
        << response(
               cut("<Versions><QuarnelLatestVersion>1.0.1</QuarnelLatestVersion>", "</Versions>"))
        << true;
    QTest::newRow("with two version elements the later counts")
        << response("<Versions><QuarnelLatestVersion>1.0.1</QuarnelLatestVersion>"
                    "<QuarnelLatestVersion>1.0.0</QuarnelLatestVersion></Versions>")
        << false;
    QTest::newRow("with two version elements the later shows it")
        << response("<Versions><QuarnelLatestVersion>1.0.0</QuarnelLatestVersion>"
                    "<QuarnelLatestVersion>1.0.1</QuarnelLatestVersion></Versions>")
        << true;
    QTest::newRow("an HTTP error hides it even with a feed in its body")
        << response(feed("1.0.1"), "404 Not Found") << false;
    QTest::newRow("a server error hides it")
        << response(feed("1.0.1"), "500 Internal Error") << false;
    QTest::newRow("an empty answer hides it") << response("") << false;
}

void TestVersionCheck::answerDecidesTheButton()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, shown);

    FeedServer server;
    VersionFeed::setAddress(server.address());
    // The first answer shows the button, so a hidden button afterwards is the row's doing.
    server.responses << response(feed("1.0.1")) << answer;
    MainWindow window;
    QVERIFY(replyHandled(&window));
    QVERIFY(updateButton(&window)->isVisible());

    showAgain(&window);
    QVERIFY(replyHandled(&window));
    QCOMPARE(updateButton(&window)->isVisible(), shown);
    QCOMPARE(server.requests.size(), 2);
    QVERIFY(server.requests.last().startsWith("GET /program_versions.xml HTTP/1.1\r\n"));
}

void TestVersionCheck::refusedConnectionHidesTheButton()
{
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        closedPort = probe.serverPort();
    }
    FeedServer server;
    server.responses << response(feed("1.0.1"));
    VersionFeed::setAddress(server.address());
    MainWindow window;
    QVERIFY(replyHandled(&window));
    QVERIFY(updateButton(&window)->isVisible());

    VersionFeed::setAddress(QString("http://127.0.0.1:%1/program_versions.xml").arg(closedPort));
    showAgain(&window);
    QVERIFY(replyHandled(&window));
    QVERIFY(!updateButton(&window)->isVisible());
    // Nothing is put in front of the user.
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void TestVersionCheck::everyShowAsksAgainThroughOneManager()
{
    FeedServer server;
    server.responses << response(feed("1.0.1")) << response(feed("1.0.1"))
                     << response(feed("1.0.1"));
    VersionFeed::setAddress(server.address());
    MainWindow window;
    QVERIFY(replyHandled(&window));
    showAgain(&window);
    QVERIFY(replyHandled(&window));
    showAgain(&window);
    QVERIFY(replyHandled(&window));
    QCOMPARE(server.requests.size(), 3);

    // Each answer is freed once handled, and no show adds another manager.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(window.findChildren<QNetworkAccessManager *>().size(), 1);
    QCOMPARE(window.findChildren<QNetworkReply *>().size(), 0);
}

void TestVersionCheck::buttonOpensTheDownloadPage()
{
    UrlCatcher browser;
    FeedServer server;
    server.responses << response(feed("1.0.1"));
    VersionFeed::setAddress(server.address());
    MainWindow window;
    QVERIFY(replyHandled(&window));
    auto *button = qobject_cast<QPushButton *>(updateButton(&window));
    QVERIFY(button);
    QVERIFY(button->isVisible());

    button->click();
    button->click();
    const QUrl page(BuildConfig::downloadAddress());
    QCOMPARE(browser.opened, (QList<QUrl>{page, page}));
    QCOMPARE(page.path(), QString("/codes.html"));
    QVERIFY(button->isVisible());
}

QTEST_MAIN(TestVersionCheck)
#include "tst_versioncheck.moc"
