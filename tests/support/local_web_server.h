#pragma once
// A web server on 127.0.0.1 for tests: it listens on a port the system
// picks, records every request it receives, and answers from a script. It
// runs on the test's own event loop, which the program's synchronous
// requests keep turning, so no thread is needed.
//
// Answers come, for each request, from (first that applies): the one-time
// answers queued for its path, in order; the `handler` function; the
// standing answer for its path; the standing answer for "" (any path);
// else 404 "not found". An answer is a status with a body, a stall (the
// request is read and never answered), a close (the connection is dropped
// without an answer), a redirect, raw bytes (written as they are, then the
// connection is closed: a reply cut off, a reply that is not HTTP) or a
// stream (a head and then filler bytes written as fast as the client
// reads them, so the server itself holds little: a flood).
//
// The TLS variant serves https with a self-signed certificate made at
// start-up with the `openssl` command (Debian package "openssl"); a client
// that checks certificates, as the program's does, must refuse it.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <utility>

class QTcpServer;
class QTcpSocket;

class LocalWebServer : public QObject {
    Q_OBJECT
public:
    struct Request {
        QByteArray method;   // "POST"
        QByteArray target;   // the path with its query, as sent ("/bot1:a/getMe")
        QByteArray headerBlock; // the header lines as sent, each ended by CR LF
        QList<std::pair<QByteArray, QByteArray>> headers;
        QByteArray body;

        QByteArray path() const { return target.left(target.indexOf('?') < 0 ? target.size() : target.indexOf('?')); }
        // The value of a header (name in any case), "" when missing.
        QByteArray header(const QByteArray &name) const;
        // How often a header line with this name came.
        int headerCount(const QByteArray &name) const;
    };

    struct Answer {
        enum class Kind { Reply, Stall, Close, Raw, Stream };
        Kind kind = Kind::Reply;
        int status = 200;
        QByteArray body;       // Raw: the bytes; Stream: the head
        qint64 streamBytes = 0; // Stream: how many filler bytes follow the head
        QList<std::pair<QByteArray, QByteArray>> headers;

        static Answer reply(int status, const QByteArray &body,
                            const QByteArray &contentType = "application/json")
        {
            Answer a;
            a.status = status;
            a.body = body;
            a.headers = {{"Content-Type", contentType}};
            return a;
        }
        static Answer json(const QByteArray &body) { return reply(200, body); }
        static Answer stall() { Answer a; a.kind = Kind::Stall; return a; }
        static Answer close() { Answer a; a.kind = Kind::Close; return a; }
        static Answer raw(const QByteArray &bytes) { Answer a; a.kind = Kind::Raw; a.body = bytes; return a; }
        // A 200 reply of `bytes` filler bytes, announced by Content-Length
        // or (announce false) ended only by the close.
        static Answer stream(qint64 bytes, bool announce)
        {
            Answer a;
            a.kind = Kind::Stream;
            a.streamBytes = bytes;
            a.body = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n";
            if (announce)
                a.body += "Content-Length: " + QByteArray::number(bytes) + "\r\n";
            a.body += "Connection: close\r\n\r\n";
            return a;
        }
        static Answer redirect(int status, const QByteArray &location)
        {
            Answer a = reply(status, {}, "text/plain");
            a.headers.append({"Location", location});
            return a;
        }
    };

    enum class Transport { Http, SelfSignedTls };

    // Port 0: one the system picks (what tests use).
    explicit LocalWebServer(Transport transport = Transport::Http, quint16 port = 0);
    ~LocalWebServer() override;

    // False when it could not listen (or, for TLS, make its certificate).
    bool listening() const;
    // Why it does not listen.
    QString problem() const { return mProblem; }
    quint16 port() const;
    // "http://127.0.0.1:<port>" (https for the TLS variant).
    QString baseUrl() const;

    // The standing answer for a path ("" = every path without one of its own).
    void answer(const QByteArray &path, const Answer &answer) { mStanding[path] = answer; }
    // A one-time answer for a path, after those already queued for it.
    void queue(const QByteArray &path, const Answer &answer) { mQueued[path].push_back(answer); }
    // Answers every request it returns a value for (after the queued ones).
    std::function<std::optional<Answer>(const Request &)> handler;

    // Every complete request received, in order.
    QList<Request> requests;
    // Every connection accepted.
    int connections = 0;
    // Filler bytes written by streams so far.
    qint64 streamed = 0;
    // The requests for a path.
    QList<Request> requestsFor(const QByteArray &path) const;

    // Whether the `openssl` command is there to make certificates.
    static bool canMakeCertificates();

signals:
    void requestReceived();

private:
    struct Connection;
    void accept(QTcpSocket *socket);
    void readFrom(Connection &c);
    void respond(Connection &c, const Request &request);
    void pump(Connection &c);
    bool makeCertificate();

    Transport mTransport;
    std::unique_ptr<QTcpServer> mServer;
    QString mProblem;
    QTemporaryDir mCertDir;
    QHash<QByteArray, Answer> mStanding;
    QHash<QByteArray, std::deque<Answer>> mQueued;
    std::list<std::unique_ptr<Connection>> mConnections;
};
