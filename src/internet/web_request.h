#pragma once
// The one web-request layer. Every client of a web service (the chat bot,
// the telemetry, relay and spreadsheet senders, the interpreter's service
// blocks) sends its requests through `webClient().send(...)`.
//
// What `send` promises:
//   - It is synchronous: it returns once the reply is complete, the request
//     failed, the time-out passed or its sender went away. Meanwhile it runs
//     the event loop, so windows repaint, timers tick and buttons work. A
//     handler that runs meanwhile may send a request of its own (it nests);
//     a periodic caller that must not run twice guards itself with a busy
//     flag.
//   - A request reaches the service at most once. Each request has its own
//     connection, which the reply ends ("Connection: close"); a connection
//     that closes before the reply is one failure ("The server closed the
//     connection"), never a second request.
//   - The time-out covers the whole request (connect, send, reply), 10 s
//     unless the request says otherwise, counted on platform::clock(), so a
//     test's fake clock moves it.
//   - It ends with its sender: a sender that can go away while it waits (a
//     run that is stopped or started afresh, a window that closes, the
//     program's end) sends inside a RequestScope. Once the scope's test says
//     the sender has gone, the connection is dropped within one turn of the
//     wait (10 ms) and the reply comes back `Ended`; the sender then reports
//     nothing.
//   - Replies are bounded: at most kMaxReplyBytes of body are read (a reply
//     of 900 KiB arrives whole); a longer one fails with "Reply too large"
//     and its connection is dropped, so memory stays bounded whatever a
//     server sends. A reply that ends before its announced length (or last
//     chunk) fails with "Reply cut off".
//   - https is verified against the system's trusted certificates; a
//     certificate error fails the request and is never ignored. Plain http
//     is refused except to this computer (127.0.0.0/8, ::1, "localhost"),
//     which is what the tests' local server and a hand-run fake service use.
//     Redirects are followed (at most 5) under the same rule, never from
//     https to http; 303, and 301/302 after a POST, go on as a GET.
//   - The HTTP status is reported, not judged: an error status with a body
//     is a reply like any other.
//   - Failure texts never contain the address (a path or query may carry a
//     token or key); callers may show or log them as they are. A reply's
//     own text is shown only through shownReply(), which masks the secrets
//     the request carried and makes it one short line.
//   - No proxy, no cache, no cookies; nothing survives a request.
//
// Addresses: a service's base address is a setting ("Internet/<key>" in
// tarnwick.ini) whose default comes from the table in web_request.cpp; the
// user agent every request carries is the setting "Internet/userAgent"
// (the built-in one when the setting is empty or holds a line break).
//
// Replies are read as HTTP/1.1 with these rules: the status is exactly
// three digits; lines may end in CR LF or a bare LF; the Content-Length
// lines of a reply must all give one length, or the reply is invalid.
//
// Tests: point the service's setting at a LocalWebServer
// (tests/support/local_web_server.h) and let the real client talk to it, or
// install a WebClient of their own with setWebClient() where no socket is
// wanted at all.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <utility>

namespace internet {

constexpr int kRequestTimeoutMs = 10000;
// The most body bytes read of one reply (every reply of these services is
// far smaller).
constexpr qint64 kMaxReplyBytes = 1024 * 1024;
// The most characters of a reply's text that are shown (shownReply).
constexpr int kShownReplyChars = 200;

struct WebRequest {
    QByteArray verb = "POST";                            // "GET", "POST", ...
    QUrl url;
    QList<std::pair<QByteArray, QByteArray>> headers;    // further header lines, in order
    QByteArray body;
    int timeoutMs = kRequestTimeoutMs;                   // 0 or less: the default
};

struct WebReply {
    enum class Outcome {
        Replied,  // a whole reply arrived (any HTTP status)
        Refused,  // not sent: the address is invalid or not allowed
        Failed,   // sent, but no whole reply came (no connection, TLS refused,
                  // closed, cut off, too large, not HTTP)
        TimedOut, // the time-out passed; `body` holds what arrived until then
        Ended,    // the sender went away (RequestScope); report nothing
    };
    Outcome outcome = Outcome::Failed;
    int status = 0;   // the HTTP status, 0 when no reply head arrived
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

// The client over Qt's sockets: HTTP/1.1, one connection per request.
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
// The user agent of every request (setting "Internet/userAgent"; the
// built-in one when the setting is empty or would break its header line).
QString userAgent();

// The sender of the requests sent while it lives (the innermost scope
// counts): `gone` says when that sender has gone (Stop, a new Run, its
// window closed, the program's end). Made on the stack around the sending:
//   RequestScope scope([&] { return run.gCurrentBlock.get() != &block; });
// A sender that acts for another (the run's receiver block starting the
// bot) passes `alsoOuter`: its requests end too when the scope it was made
// in ends.
class RequestScope {
public:
    explicit RequestScope(std::function<bool()> gone, bool alsoOuter = false);
    ~RequestScope();
    RequestScope(const RequestScope &) = delete;
    RequestScope &operator=(const RequestScope &) = delete;
    bool gone() const;

private:
    std::function<bool()> mGone;
    const RequestScope *mOuter = nullptr;
};
// Whether the sender of the innermost scope has gone (false without one).
bool senderGone();

// The one masking routine: every secret of at least four characters (a
// token, key or deployment id a request carried), also in its
// percent-encoded form, replaced by "***".
QString maskSecrets(const QString &text, const QStringList &secrets);
// A reply's text as it may be shown (message window, log list, message
// box): the secrets masked, on one line (CR, LF and TAB written as \r, \n
// and \t, other control characters as blanks), its first kShownReplyChars
// characters.
QString shownReply(const QString &text, const QStringList &secrets = {});

// Whether the host is this computer (plain http is allowed only there).
bool isLoopbackHost(const QString &host);
// "" when a request may go to the address; else why not (no address in it).
QString addressRefusal(const QUrl &url);

} // namespace internet
