#pragma once
// The one web-request layer. Every client of a web service (the chat bot,
// the telemetry, relay and spreadsheet senders, the interpreter's service
// blocks) sends its requests through `webClient().send(...)`.
//
// What `send` promises:
//   - It is synchronous: it returns once the reply is complete, the request
//     failed or the time-out passed. Meanwhile it runs the event loop, so
//     windows repaint, timers tick and buttons work. A handler that runs
//     meanwhile may send a request of its own (it nests); a periodic caller
//     that must not run twice guards itself with a busy flag.
//   - The time-out covers the whole request (connect, send, reply), 10 s
//     unless the request says otherwise, counted on platform::clock(), so a
//     test's fake clock moves it.
//   - https is verified against the system's trusted certificates; a
//     certificate error fails the request and is never ignored. Plain http
//     is refused except to this computer (127.0.0.0/8, ::1, "localhost"),
//     which is what the tests' local server and a hand-run fake service use.
//     Redirects are followed (at most 5) under the same rule, never from
//     https to http; 303, and 301/302 after a POST, go on as a GET.
//   - The HTTP status is reported, not judged: an error status with a body
//     is a reply like any other.
//   - Failure texts never contain the address (a path or query may carry a
//     token or key); callers may show or log them as they are.
//   - No proxy, no cache, no cookies survive a request; each request has its
//     own connection.
//
// Addresses: a service's base address is a setting ("Internet/<key>" in
// tarnwick.ini) whose default comes from the table in web_request.cpp; the
// user agent every request carries is the setting "Internet/userAgent".
//
// Tests: point the service's setting at a LocalWebServer
// (tests/support/local_web_server.h) and let the real client talk to it, or
// install a WebClient of their own with setWebClient() where no socket is
// wanted at all.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <utility>

namespace internet {

constexpr int kRequestTimeoutMs = 10000;

struct WebRequest {
    QByteArray verb = "POST";                            // "GET", "POST", ...
    QUrl url;
    QList<std::pair<QByteArray, QByteArray>> headers;    // further header lines, in order
    QByteArray body;
    int timeoutMs = kRequestTimeoutMs;                   // 0 or less: the default
};

struct WebReply {
    enum class Outcome {
        Replied,  // a reply arrived (any HTTP status)
        Refused,  // not sent: the address is invalid or not allowed
        Failed,   // sent, but no reply came (no connection, TLS refused, closed)
        TimedOut, // the time-out passed; `body` holds what arrived until then
    };
    Outcome outcome = Outcome::Failed;
    int status = 0;   // the HTTP status, 0 when none arrived
    QString statusText; // the status line's reason phrase ("Internal Server Error"), "" when none
    QByteArray body;
    QString error;    // "" for a reply; otherwise what went wrong, without the address

    bool replied() const { return outcome == Outcome::Replied; }
};

class WebClient {
public:
    virtual ~WebClient() = default;
    virtual WebReply send(const WebRequest &request) = 0;
};

// The client over Qt's network access.
class QtWebClient : public WebClient {
public:
    WebReply send(const WebRequest &request) override;
};

// The client in use (never null).
WebClient &webClient();
// Installs another client (a test's); nullptr goes back to the Qt one.
void setWebClient(WebClient *client);

// The base address of a service by its key ("telegramApi"): the setting
// "Internet/<key>", else the built-in default; without a trailing "/".
QString serviceBaseUrl(const QString &key);
// The user agent of every request (setting "Internet/userAgent").
QString userAgent();

// Whether the host is this computer (plain http is allowed only there).
bool isLoopbackHost(const QString &host);
// "" when a request may go to the address; else why not (no address in it).
QString addressRefusal(const QUrl &url);

} // namespace internet
