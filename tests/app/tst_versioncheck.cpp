/*
 * Checks what the main window's update button does with answers from a version feed, and how the
 * feed's XML is read. The window tests run a FeedServer in the same process and thread, queue its
 * answers, point VersionFeed at it and only then build a MainWindow. None of them shows a new
 * window itself: they rely on its construction to show it and send the first request.
 * replyHandled() then runs the event loop that both sides need, and showAgain() starts the next
 * round. The feed address and timeout are static settings of VersionFeed, so each window test sets
 * its own address first.
 */
#include <functional>
#include <optional>

#include <zlib.h>

#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QMenuBar>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "BuildConfig.h"
#include "HeapUsage.h"
#include "MainWindow.h"
#include "VersionFeed.h"

namespace {

// A web server on the loopback address, plain or with TLS, so the version check never leaves
// the machine. Each request gets the next canned response; once those are used up, a streamed
// answer when one is set. An empty response leaves the request unanswered.
class FeedServer : public QTcpServer
{
public:
    explicit FeedServer(bool tls = false) : tls(tls)
    {
        // listen() gets no port, so the system picks a free one. Several servers can therefore run
        // side by side, as the redirect test from HTTPS to HTTP needs.
        connect(this, &QTcpServer::newConnection, this, &FeedServer::answer);
        listen(QHostAddress::LocalHost);
    }
    // A connection still open (an answer never given) closes while the bookkeeping lives.
    ~FeedServer() override { qDeleteAll(findChildren<QTcpSocket *>()); }

    // The port is known only once listen() has run, which the constructor sees to. The path is
    // decoration for the server, which answers in queue order whatever is asked for.
    QString address(const QString &path = "/program_versions.xml") const
    {
        return QString("%1://127.0.0.1:%2%3")
            .arg(tls ? "https" : "http")
            .arg(serverPort())
            .arg(path);
    }

    QList<QByteArray> responses;
    QList<QByteArray> requests;

    // The streamed answer: its head, then the chunks the function gives until it gives none.
    QByteArray streamHead;
    std::function<QByteArray()> nextChunk;
    // Counts what was handed to the socket, without the head. It runs ahead of what the client has
    // read by whatever the buffers hold.
    qint64 streamedBytes = 0;
    bool streamClosedByClient = false;

protected:
    void incomingConnection(qintptr handle) override
    {
        if (!tls) {
            QTcpServer::incomingConnection(handle);
            return;
        }
        // The handshake goes on in the event loop after this returns, and readyRead then delivers
        // decrypted bytes, so answer() treats both kinds of socket alike. Queuing the socket with
        // addPendingConnection() is what lets nextPendingConnection() find it.
        auto *socket = new QSslSocket(this);
        socket->setSocketDescriptor(handle);
        socket->setLocalCertificate(QSslCertificate(fileText(SRCDIR "data/localhost.crt")));
        socket->setPrivateKey(QSslKey(fileText(SRCDIR "data/localhost.key"), QSsl::Rsa));
        socket->startServerEncryption();
        addPendingConnection(socket);
    }

private:
    static QByteArray fileText(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void answer()
    {
        // Several connections may be waiting when the signal comes, so all of them are taken.
        while (QTcpSocket *socket = nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                // A request may arrive in pieces, so they are collected per socket until the blank
                // line that ends the headers. Request bodies are not waited for, which is enough
                // for GET.
                QByteArray &request = pending[socket];
                request += socket->readAll();
                if (!request.contains("\r\n\r\n") || request.contains("answered"))
                    return;
                requests << request;
                // The mark goes on after the copy for the tests was made, so the recorded request
                // stays as it was sent. Bytes arriving later on this socket then find the mark and
                // use up no further response.
                request += "answered";
                if (!responses.isEmpty()) {
                    const QByteArray answer = responses.takeFirst();
                    // The empty entry is taken from the queue all the same, and the socket stays
                    // open. The client sees a server that accepted the request and went silent.
                    if (!answer.isEmpty()) {
                        socket->write(answer);
                        socket->disconnectFromHost();
                    }
                } else if (nextChunk) {
                    socket->write(streamHead);
                    stream(socket);
                    // Each time the socket has passed some bytes on, the stream is topped up. The
                    // first call above is needed to get this going.
                    connect(socket, &QTcpSocket::bytesWritten, socket,
                            [this, socket] { stream(socket); });
                    // This runs on a disconnect from either side, also the one stream() asks for
                    // when the chunks run out. An early cut therefore shows in streamedBytes, not
                    // in this flag alone.
                    connect(socket, &QTcpSocket::disconnected, socket,
                            [this] { streamClosedByClient = true; });
                }
            });
            // The socket is itself sending this signal, so it is deleted later and not here. Its
            // entry must go at once: a new socket at the same memory address would otherwise start
            // with the old request and its mark.
            connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
                pending.remove(socket);
                socket->deleteLater();
            });
        }
    }

    // Keeps a little ahead of the client, so neither side holds much of the answer at once.
    void stream(QTcpSocket *socket)
    {
        // A chunk is added only while less than 64 KiB waits, so with chunks of up to 64 KiB the
        // backlog stays under 128 KiB. That matters because the server's memory counts towards the
        // heap measured in the same process.
        while (socket->state() == QAbstractSocket::ConnectedState &&
               socket->bytesToWrite() < 64 * 1024) {
            const QByteArray chunk = nextChunk();
            if (chunk.isEmpty()) {
                // Closes only after the bytes still waiting have been written.
                socket->disconnectFromHost();
                return;
            }
            streamedBytes += chunk.size();
            socket->write(chunk);
        }
    }

    bool tls = false;
    QHash<QTcpSocket *, QByteArray> pending;
};

// A gzip stream of zeros, made as it is sent: a megabyte of it inflates to a gigabyte.
class GzipBomb
{
public:
    explicit GzipBomb(qint64 inflatedSize) : zeros(1024 * 1024, '\0'), left(inflatedSize)
    {
        // A window size of 15 is zlib's largest, and adding 16 asks for a gzip header and trailer
        // in place of the zlib ones, to match the Content-Encoding in the answer's head.
        deflateInit2(&stream, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    }
    ~GzipBomb() { deflateEnd(&stream); }

    // The next piece of the stream; empty once it has ended.
    QByteArray nextChunk()
    {
        QByteArray out;
        char buffer[16 * 1024];
        // Deflate keeps small results to itself: feed it until it gives something.
        while (out.isEmpty() && !finished) {
            // For a gibibyte this makes 1024 rounds of one mebibyte each. The last round brings
            // left to 0, which switches the call below to Z_FINISH so that the trailer is written.
            const qint64 input = qMin<qint64>(left, zeros.size());
            left -= input;
            // The cast is there because next_in may be declared without const; deflate only reads
            // from it. The same block of zeros serves every round.
            stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(zeros.constData()));
            stream.avail_in = uInt(input);
            // A full output buffer means deflate may have more to give, so it is called again
            // until some room is left. By then it has taken in all of this round's input, and
            // next_in can be set anew.
            do {
                stream.next_out = reinterpret_cast<Bytef *>(buffer);
                stream.avail_out = sizeof(buffer);
                finished = deflate(&stream, left > 0 ? Z_NO_FLUSH : Z_FINISH) == Z_STREAM_END;
                out.append(buffer, int(sizeof(buffer) - stream.avail_out));
            } while (stream.avail_out == 0);
        }
        return out;
    }

private:
    // The braces zero the struct before deflateInit2() runs. Null allocator fields make zlib use
    // its own default ones.
    z_stream stream{};
    const QByteArray zeros;
    qint64 left = 0;
    bool finished = false;
};

// The length counts the body's bytes only. "Connection: close" agrees with the server hanging up
// after each answer, so every request comes on a connection of its own.
QByteArray response(const QByteArray &body, const QByteArray &status = "200 OK")
{
    return "HTTP/1.1 " + status +
           "\r\nContent-Type: text/xml\r\nContent-Length: " + QByteArray::number(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

// The version goes in without escaping, which lets a row put markup inside the element.
QByteArray feed(const QByteArray &version)
{
    return "<Versions><QuarnelLatestVersion>" + version + "</QuarnelLatestVersion></Versions>";
}

// A body with a zero byte between the two parts.
QByteArray cut(const QByteArray &before, const QByteArray &after)
{
    // The zero byte is built by count, because a "\0" literal would be taken as an empty string
    // and add nothing.
    return before + QByteArray(1, '\0') + after;
}

// The button is found by its place in the menu bar, so moving it elsewhere breaks these tests.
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
    // The spy starts after the request was sent. That works because the reply finishes only in the
    // event loop, so nothing between showing the window and this call may run that loop, or the
    // signal is missed and the wait lasts its full 20 seconds.
    QSignalSpy finished(manager, &QNetworkAccessManager::finished);
    if (!finished.wait(20000))
        return false;
    // Lets work that was queued when the signal came run before the caller looks at the button.
    QCoreApplication::processEvents();
    return true;
}

// Shows the window once more, which sends a new request.
void showAgain(MainWindow *window)
{
    // Showing a window that is already visible sends no show event, so it has to be hidden first.
    window->hide();
    window->show();
}

// Takes the place of the desktop's browser while it lives. Qt calls the slot by its name, so
// "open" must stay a slot with this one parameter. The handlers are process-wide, and the
// destructor removes them so that none points to a dead object.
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

// Lets the optional travel through a test data column; it has to come before the first addColumn()
// or QFETCH with that type.
Q_DECLARE_METATYPE(std::optional<QString>)

class TestVersionCheck : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the others, and a failure here keeps them from running. A slot
    // ending in _data fills the table for the slot of the same name without that ending.
    void initTestCase();
    void feedIsRead_data();
    void feedIsRead();
    void answerDecidesTheButton_data();
    void answerDecidesTheButton();
    void refusedConnectionLeavesTheButton();
    void hugeAnswersAreCutOffEarly_data();
    void hugeAnswersAreCutOffEarly();
    void redirects_data();
    void redirects();
    void httpsNeverRedirectsToHttp();
    void silentServerTimesOut();
    void everyShowAsksAgainThroughOneManager();
    void buttonOpensTheDownloadPage();
};

void TestVersionCheck::initTestCase()
{
    // Nothing may be routed through a proxy elsewhere.
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    // The spy in replyHandled() stores the signal's argument, for which the pointer type must be
    // known to the meta-type system.
    qRegisterMetaType<QNetworkReply *>();
    // The test's own HTTPS server is trusted, and nothing else is needed.
    QFile certificate(SRCDIR "data/localhost.crt");
    QVERIFY(certificate.open(QIODevice::ReadOnly));
    // This is a copy, so the added certificate counts only once it is set as the default again.
    // Connections made afterwards use it, hence the place before any window exists.
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.addCaCertificate(QSslCertificate(certificate.readAll()));
    QSslConfiguration::setDefaultConfiguration(configuration);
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
    // Empty text and no version are different results: here the optional holds a value, while the
    // rows with none expect it to hold nothing.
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
    // Compared first because a failed QCOMPARE leaves the function, so the line that reads both
    // values is reached only when both exist.
    QCOMPARE(read.has_value(), version.has_value());
    if (version)
        QCOMPARE(*read, *version);
}

// The button is already visible when a row's answer arrives, so true means either a different
// version or an answer that was ignored. Rows about ignored answers therefore carry 1.0.0, the
// program's own version: had it been read, the button would be hidden.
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
    QTest::newRow("a root named in other letter case leaves it")
        << response("<versions><QuarnelLatestVersion>1.0.0</QuarnelLatestVersion></versions>")
        << true;
    QTest::newRow("a version nested deeper than the root's children leaves it")
        << response("<Versions><Program><QuarnelLatestVersion>1.0.0</QuarnelLatestVersion>"
                    "</Program></Versions>")
        << true;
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
    QTest::newRow("an HTTP error leaves it even with a feed in its body")
        << response(feed("1.0.0"), "404 Not Found") << true;
    QTest::newRow("a server error leaves it")
        << response(feed("1.0.0"), "500 Internal Error") << true;
    QTest::newRow("a success other than 200 is no feed")
        << response(feed("1.0.0"), "203 Non-Authoritative Information") << true;
    // This still sends headers with a length of 0. It is not the empty QByteArray that makes the
    // server stay silent.
    QTest::newRow("an empty answer leaves it") << response("") << true;
    // The feed naming the program's own version, padded to the size.
    const QByteArray own = feed("1.0.0");
    // The feed is 71 bytes long, so the limit less 71 spaces are added. Spaces after the root
    // element are valid XML, so only the size can make the answer unreadable. The headers are not
    // counted.
    const QByteArray largest =
        own + QByteArray(int(VersionFeed::maximumAnswerSize) - own.size(), ' ');
    QTest::newRow("an answer of exactly the largest size is read") << response(largest) << false;
    QTest::newRow("one byte more is not") << response(largest + ' ') << true;
    QTest::newRow("an empty version leaves it") << response(feed("")) << true;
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
    // One request per show: an answer that is not accepted must not lead to another try.
    QCOMPARE(server.requests.size(), 2);
    QVERIFY(server.requests.last().startsWith("GET /program_versions.xml HTTP/1.1\r\n"));
}

void TestVersionCheck::refusedConnectionLeavesTheButton()
{
    quint16 closedPort = 0;
    {
        // The probe closes its port at the end of this block, and a connection to a port where
        // nobody listens is refused at once.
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

    // The window reads the address anew for each request, so changing it between two shows is
    // enough.
    VersionFeed::setAddress(QString("http://127.0.0.1:%1/program_versions.xml").arg(closedPort));
    showAgain(&window);
    QVERIFY(replyHandled(&window));
    QVERIFY(updateButton(&window)->isVisible());
    // Nothing is put in front of the user.
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void TestVersionCheck::hugeAnswersAreCutOffEarly_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<qint64>("length");
    QTest::addColumn<bool>("gzip");

    // Made as a 64-bit number, since the lengths in this table are qint64.
    const qint64 gibibyte = qint64(1) << 30;
    QTest::newRow("a gzip body that inflates to a gibibyte")
        << QByteArray("HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Encoding: gzip\r\n"
                      "Connection: close\r\n\r\n")
        << gibibyte << true;
    QTest::newRow("a plain answer of a gibibyte")
        << "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: " +
               QByteArray::number(gibibyte) + "\r\nConnection: close\r\n\r\n"
        << gibibyte << false;
    // With neither a length nor chunks declared, the body ends only when the connection does. The
    // -1 tells the test to go on sending for as long as it is asked.
    QTest::newRow("an endless answer")
        << QByteArray("HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nConnection: close\r\n\r\n")
        << qint64(-1) << false;
}

// Each answer starts with a feed naming the program's own version: a program that read the
// start of it would hide the button, one that read all of it would run out of memory.
void TestVersionCheck::hugeAnswersAreCutOffEarly()
{
    QFETCH(QByteArray, head);
    QFETCH(qint64, length);
    QFETCH(bool, gzip);

    FeedServer server;
    server.responses << response(feed("1.0.1"));
    VersionFeed::setAddress(server.address());
    MainWindow window;
    QVERIFY(replyHandled(&window));
    QVERIFY(updateButton(&window)->isVisible());

    GzipBomb bomb(length);
    const QByteArray start = feed("1.0.0");
    const QByteArray padding(64 * 1024, ' ');
    qint64 left = length;
    bool startSent = false;
    server.streamHead = head;
    // Set only after the first answer used up the queue, so the next request gets the stream. The
    // function refers to local variables and may be called only while this test runs.
    server.nextChunk = [&]() -> QByteArray {
        if (gzip)
            return bomb.nextChunk();
        const QByteArray chunk = startSent ? padding : start;
        startSent = true;
        if (length < 0)
            return chunk;
        // For the plain gibibyte the 71 bytes of the feed go first, then 16383 full paddings and a
        // last one of 65465 bytes. After that size is 0, and the empty chunk tells the server to
        // end.
        const qint64 size = qMin<qint64>(left, chunk.size());
        left -= size;
        return chunk.left(int(size));
    };

    // The heap is sampled all through the transfer, in every thread.
    const qint64 heapBefore = heapBytes();
    const qint64 residentBefore = residentBytes();
    qint64 heapPeak = heapBefore;
    QTimer sampler;
    sampler.setInterval(1);
    // The timer fires in the event loop that replyHandled() runs, between the client's and the
    // server's work.
    connect(&sampler, &QTimer::timeout, [&] { heapPeak = qMax(heapPeak, heapBytes()); });
    sampler.start();
    QElapsedTimer timer;
    timer.start();
    showAgain(&window);
    QVERIFY(replyHandled(&window));
    // The client is done before the server hears of the closed connection, so this keeps the loop
    // running until it does.
    QTRY_VERIFY(server.streamClosedByClient);
    sampler.stop();
    // Catches growth since the last tick of the timer.
    heapPeak = qMax(heapPeak, heapBytes());

    qInfo("cut off after %lld ms, %lld bytes sent, heap peak %+lld bytes, resident %+lld bytes",
          timer.elapsed(), server.streamedBytes, heapPeak - heapBefore,
          residentBytes() - residentBefore);
    QVERIFY(updateButton(&window)->isVisible());
    // What the loopback connection's buffers take in before the client stops reading.
    QVERIFY2(server.streamedBytes < 32 * 1024 * 1024,
             qPrintable(QString::number(server.streamedBytes)));
    // The whole gzip stream is only about a mebibyte, far below the limit on sent bytes, so in
    // that row it is the memory limits that show whether the body was inflated in full.
    QVERIFY2(heapPeak - heapBefore < 1024 * 1024,
             qPrintable(QString::number(heapPeak - heapBefore)));
    QVERIFY(residentBytes() - residentBefore < 64 * 1024 * 1024);
}

QByteArray redirect(const QByteArray &location, const QByteArray &body = QByteArray())
{
    return "HTTP/1.1 302 Found\r\nLocation: " + location +
           "\r\nContent-Length: " + QByteArray::number(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

void TestVersionCheck::redirects_data()
{
    QTest::addColumn<QList<QByteArray>>("answers");
    QTest::addColumn<bool>("shown");

    // A relative address that is the same each time. The server goes by the queue, so a chain of
    // redirects needs no different places.
    const QByteArray moved = "/moved.xml";
    QTest::newRow("a redirect is followed and its own body is not read")
        << QList<QByteArray>{redirect(moved, feed("1.0.1")), response(feed("1.0.0"))} << false;
    QList<QByteArray> five;
    for (int i = 0; i < VersionFeed::maximumRedirects; ++i)
        five << redirect(moved);
    QTest::newRow("five redirects in a row are followed")
        << (five + QList<QByteArray>{response(feed("1.0.0"))}) << false;
    // Seven answers are queued, and the last would hide the button. It stays visible only if the
    // sixth redirect is where the client stops.
    QTest::newRow("a sixth is not")
        << (five + QList<QByteArray>{redirect(moved), response(feed("1.0.0"))}) << true;
    QTest::newRow("a redirect without a place to go is no feed")
        << QList<QByteArray>{"HTTP/1.1 302 Found\r\nContent-Length: " +
                             QByteArray::number(feed("1.0.0").size()) +
                             "\r\nConnection: close\r\n\r\n" + feed("1.0.0")}
        << true;
}

void TestVersionCheck::redirects()
{
    QFETCH(QList<QByteArray>, answers);
    QFETCH(bool, shown);

    FeedServer server;
    server.responses << response(feed("1.0.1")) << answers;
    VersionFeed::setAddress(server.address());
    MainWindow window;
    QVERIFY(replyHandled(&window));
    showAgain(&window);
    QVERIFY(replyHandled(&window));
    QCOMPARE(updateButton(&window)->isVisible(), shown);
    // With a maximum of five, the row with six redirects has seven answers but min(7, 6) = 6 are
    // fetched, which makes 7 requests with the first one. The row with a single redirect has two
    // answers and makes 3.
    const int followed = qMin(int(answers.size()), VersionFeed::maximumRedirects + 1);
    QCOMPARE(server.requests.size(), 1 + followed);
}

void TestVersionCheck::httpsNeverRedirectsToHttp()
{
    FeedServer plain;
    FeedServer secure(true);
    // The second answer is there to be left over: had the redirect been followed, it would hide
    // the button and raise the count of plain requests to 2.
    plain.responses << response(feed("1.0.1")) << response(feed("1.0.0"));
    secure.responses << response(feed("1.0.0")) << redirect(plain.address().toUtf8());
    VersionFeed::setAddress(plain.address());
    MainWindow window;
    QVERIFY(replyHandled(&window));
    QVERIFY(updateButton(&window)->isVisible());

    // The HTTPS feed itself is trusted and read...
    VersionFeed::setAddress(secure.address());
    showAgain(&window);
    QVERIFY(replyHandled(&window));
    QVERIFY(!updateButton(&window)->isVisible());
    QCOMPARE(secure.requests.size(), 1);

    // ...but its redirect to plain HTTP is not followed.
    updateButton(&window)->setVisible(true);
    showAgain(&window);
    QVERIFY(replyHandled(&window));
    QCOMPARE(secure.requests.size(), 2);
    QCOMPARE(plain.requests.size(), 1);
    QVERIFY(updateButton(&window)->isVisible());
}

void TestVersionCheck::silentServerTimesOut()
{
    FeedServer server;
    server.responses << response(feed("1.0.1")) << QByteArray();
    VersionFeed::setAddress(server.address());
    MainWindow window;
    QVERIFY(replyHandled(&window));

    // Shortened only after the first answer, which still had the usual time. The setting outlives
    // this test, so it is put back before any check can leave the function; that is why the result
    // is kept in a variable.
    VersionFeed::setTransferTimeout(300);
    QElapsedTimer timer;
    timer.start();
    showAgain(&window);
    const bool handled = replyHandled(&window);
    const qint64 elapsed = timer.elapsed();
    VersionFeed::setTransferTimeout(VersionFeed::defaultTransferTimeout);
    QVERIFY(handled);
    // An immediate failure would take almost no time. The 50 ms below the timeout leave room for
    // timers that fire a little early.
    QVERIFY2(elapsed >= 250, qPrintable(QString::number(elapsed)));
    QCOMPARE(server.requests.size(), 2);
    QVERIFY(updateButton(&window)->isVisible());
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
    // The corner widget comes as a plain QWidget, and click() needs the button type. The cast
    // gives null for any other widget.
    auto *button = qobject_cast<QPushButton *>(updateButton(&window));
    QVERIFY(button);
    QVERIFY(button->isVisible());

    button->click();
    button->click();
    const QUrl page(BuildConfig::downloadAddress());
    // Two clicks must open the page twice. The extra parentheses keep the macro from splitting its
    // arguments at the comma inside the braces.
    QCOMPARE(browser.opened, (QList<QUrl>{page, page}));
    // The expected page comes from the build configuration, so its path is checked separately
    // against a fixed text.
    QCOMPARE(page.path(), QString("/codes.html"));
    QVERIFY(button->isVisible());
}

// Supplies main() with the application object the widgets need. The moc include has to come after
// the classes with Q_OBJECT, since they are declared in this source and not in a header.
QTEST_MAIN(TestVersionCheck)
#include "tst_versioncheck.moc"
