/*
 * Runs a small scripted HTTP server on the loopback address, driven by socket signals, so its
 * thread needs a running event loop. Each accepted socket gets a Connection that collects bytes
 * until a whole request is there; the request is recorded, announced and then answered. Most of
 * the timing rests on the order of these steps and on connections being removed only after the
 * handlers using them have returned. Long streamed answers are written in portions as the socket
 * drains.
 */
#include "support/local_web_server.h"

#include <QFile>
#include <algorithm>
#include <QHostAddress>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>

struct LocalWebServer::Connection {
    QTcpSocket *socket = nullptr;
    QByteArray buffer;
    qint64 streamLeft = 0; // filler bytes still to write
};

// Gives the first match. An absent header and an empty one both give an empty value; headerCount()
// tells them apart.
QByteArray LocalWebServer::Request::header(const QByteArray &name) const
{
    for (const auto &[n, v] : headers)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return v;
    return {};
}

int LocalWebServer::Request::headerCount(const QByteArray &name) const
{
    int count = 0;
    for (const auto &h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            ++count;
    return count;
}

bool LocalWebServer::canMakeCertificates()
{
    return !QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty();
}

LocalWebServer::LocalWebServer(Transport transport, quint16 port)
    : mTransport(transport)
{
    // On failure mServer stays null and mProblem holds the reason, which is why listening() and
    // port() check the pointer.
    if (transport == Transport::SelfSignedTls) {
        if (!makeCertificate())
            return;
    } else {
        mServer = std::make_unique<QTcpServer>();
    }
    // With TLS this signal comes once the handshake is done and the socket can be fetched, whereas
    // newConnection would come too early. One signal may stand for several sockets, hence the
    // loop.
    connect(mServer.get(), &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (QTcpSocket *socket = mServer->nextPendingConnection())
            accept(socket);
    });
    // Port 0 lets the system pick a free one, which port() then reports.
    if (!mServer->listen(QHostAddress::LocalHost, port))
        mProblem = mServer->errorString();
}

LocalWebServer::~LocalWebServer()
{
    // The handlers are cut off first, so that nothing abort() signals is aimed at an object being
    // destroyed.
    for (auto &c : mConnections) {
        c->socket->disconnect(this);
        c->socket->abort();
    }
}

bool LocalWebServer::makeCertificate()
{
    if (!canMakeCertificates()) {
        mProblem = QStringLiteral("the openssl command is missing");
        return false;
    }
    const QString key = mCertDir.filePath(QStringLiteral("key.pem"));
    const QString cert = mCertDir.filePath(QStringLiteral("cert.pem"));
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                   QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                   QStringLiteral("-keyout"), key, QStringLiteral("-out"), cert, QStringLiteral("-days"),
                   QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                   QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1,DNS:localhost")});
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0) {
        mProblem = QStringLiteral("openssl failed: ") + QString::fromLocal8Bit(openssl.readAllStandardError());
        return false;
    }
    const QList<QSslCertificate> certs = QSslCertificate::fromPath(cert);
    QFile keyFile(key);
    if (certs.isEmpty() || !keyFile.open(QIODevice::ReadOnly)) {
        mProblem = QStringLiteral("the certificate could not be read");
        return false;
    }
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setLocalCertificate(certs.front());
    config.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Ec));
    // The peer here is the client: it is not asked for a certificate. The client's own check of
    // this server is not affected.
    config.setPeerVerifyMode(QSslSocket::VerifyNone);
    auto server = std::make_unique<QSslServer>();
    server->setSslConfiguration(config);
    mServer = std::move(server);
    return true;
}

bool LocalWebServer::listening() const
{
    return mServer && mServer->isListening();
}

quint16 LocalWebServer::port() const
{
    return mServer ? mServer->serverPort() : 0;
}

QString LocalWebServer::baseUrl() const
{
    return QStringLiteral("%1://127.0.0.1:%2")
        .arg(mTransport == Transport::Http ? QStringLiteral("http") : QStringLiteral("https"))
        .arg(port());
}

QList<LocalWebServer::Request> LocalWebServer::requestsFor(const QByteArray &path) const
{
    QList<Request> found;
    for (const Request &r : requests)
        if (r.path() == path)
            found << r;
    return found;
}

void LocalWebServer::accept(QTcpSocket *socket)
{
    // Held by pointer, so the address captured by the handlers below stays valid until the
    // disconnected handler removes the entry.
    auto connection = std::make_unique<Connection>();
    connection->socket = socket;
    Connection *c = connection.get();
    mConnections.push_back(std::move(connection));
    ++connections;
    connect(socket, &QTcpSocket::bytesWritten, this, [this, c] { pump(*c); });
    connect(socket, &QTcpSocket::readyRead, this, [this, c] { readFrom(*c); });
    // Removed later, never inside the handler that dropped it.
    connect(
        socket, &QTcpSocket::disconnected, this,
        [this, c] {
            c->socket->deleteLater();
            mConnections.remove_if([c](const std::unique_ptr<Connection> &p) { return p.get() == c; });
        },
        Qt::QueuedConnection);
    // Bytes may have arrived before readyRead was connected, and no further signal need come for
    // them.
    readFrom(*c);
}

// Handles as many whole requests as the buffer holds. An incomplete one stays there untouched and
// is parsed afresh when more bytes come.
void LocalWebServer::readFrom(Connection &c)
{
    c.buffer += c.socket->readAll();
    for (;;) {
        const qsizetype end = c.buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        Request request;
        const QList<QByteArray> lines = c.buffer.left(end).split('\n');
        // value() gives an empty string for a missing part, so a malformed first line does not
        // read out of range.
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.method = first.value(0);
        request.target = first.value(1);
        qsizetype length = 0;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].endsWith('\r') ? lines[i].chopped(1) : lines[i];
            request.headerBlock += line + "\r\n";
            const qsizetype colon = line.indexOf(':');
            if (colon < 0)
                continue;
            request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
        }
        // A missing or unreadable length counts as 0, meaning no body. With the blank line found
        // at 50 and a length of 10, the request is complete at 64 bytes.
        length = request.header("Content-Length").toLongLong();
        if (c.buffer.size() < end + 4 + length)
            return; // the body is still coming
        request.body = c.buffer.mid(end + 4, length);
        c.buffer.remove(0, end + 4 + length);
        // Recorded before the signal, so a directly connected slot finds it as the last request.
        // Such a slot runs before the answer is made, a queued one after it.
        requests << request;
        emit requestReceived();
        respond(c, request);
        // A stalled connection is still open and goes on to the next request; one that was closed
        // ignores whatever is left in the buffer.
        if (!c.socket || c.socket->state() != QAbstractSocket::ConnectedState)
            return;
    }
}

void LocalWebServer::pump(Connection &c)
{
    // A little at a time, as the client takes it.
    constexpr qint64 piece = 64 * 1024;
    static const QByteArray filler(piece, 'x');
    // Stops once 256 KiB wait in the socket and resumes on bytesWritten, so a slow client holds
    // the stream back. For 100000 bytes it writes 65536, then 34464. `streamed` counts what was
    // handed to the socket, not what the client has read.
    while (c.streamLeft > 0 && c.socket->state() == QAbstractSocket::ConnectedState
           && c.socket->bytesToWrite() < 4 * piece) {
        const qint64 n = std::min(piece, c.streamLeft);
        c.socket->write(filler.constData(), n);
        c.streamLeft -= n;
        streamed += n;
    }
    // Closes only after the last waiting byte has gone out; until then bytesWritten leads back
    // here.
    if (c.streamLeft == 0 && c.socket->state() == QAbstractSocket::ConnectedState && c.socket->bytesToWrite() == 0)
        c.socket->disconnectFromHost();
}

void LocalWebServer::respond(Connection &c, const Request &request)
{
    const QByteArray path = request.path();
    std::optional<Answer> answer;
    // One-time answers win over the handler, then come the standing answer for the path, the one
    // stored under an empty path, and the 404. Each queued answer serves a single request.
    if (auto it = mQueued.find(path); it != mQueued.end() && !it->empty()) {
        answer = it->front();
        it->pop_front();
    }
    if (!answer && handler)
        answer = handler(request);
    if (!answer && mStanding.contains(path))
        answer = mStanding.value(path);
    if (!answer && mStanding.contains(QByteArray()))
        answer = mStanding.value(QByteArray());
    if (!answer)
        answer = Answer::reply(404, "not found", "text/plain");

    switch (answer->kind) {
    // Nothing is written, so pump() is not triggered and the client waits on an open connection.
    case Answer::Kind::Stall:
        return;
    case Answer::Kind::Close:
        c.socket->abort();
        return;
    case Answer::Kind::Raw:
        c.socket->write(answer->body);
        c.socket->disconnectFromHost();
        return;
    // As with Raw, the body must bring its own status line and headers; only filler follows it.
    case Answer::Kind::Stream:
        c.socket->write(answer->body);
        c.streamLeft = answer->streamBytes;
        pump(c);
        return;
    case Answer::Kind::Reply:
        break;
    }
    QByteArray out = "HTTP/1.1 " + QByteArray::number(answer->status) + " Scripted\r\n";
    for (const auto &[name, value] : answer->headers)
        out += name + ": " + value + "\r\n";
    // Taken from the actual body, so scripted headers need not give a length. The closing call
    // below still sends what is waiting, and the client must connect anew for its next request.
    out += "Content-Length: " + QByteArray::number(answer->body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n";
    out += answer->body;
    c.socket->write(out);
    c.socket->disconnectFromHost();
}
