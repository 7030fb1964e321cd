#include "internet/web_request.h"

#include "platform/clock.h"
#include "platform/settings.h"

#include <QHostAddress>
#include <QNetworkProxy>
#include <QSslError>
#include <QSslSocket>
#include <QTcpSocket>

#include <algorithm>
#include <memory>
#include <vector>

namespace internet {
namespace {

// The web services and their base addresses, one row each. The setting
// "Internet/<key>" overrides the default (a test's local server, a mirror).
//
//   key            default
//   telegramApi    https://api.telegram.org            the chat-bot service
//   blynk          https://blynk.cloud                 Blynk device pins (BlynkREAD, BlynkWRITE)
//   thingSpeak     https://api.thingspeak.com          ThingSpeak channel update (IOT)
//   googleScript   https://script.google.com           the user's spreadsheet web app (GS)
//   thingsBoard    https://thingsboard.cloud/api/v1/   ThingsBoard device telemetry
//   emailRelay     (none)                              the e-mail relay page's site (EMAIL, console)
//   sheetWebApp    (none)                              the console's spreadsheet web app, whole address
// A service without an address sends nothing; its caller says so.
struct ServiceRow {
    const char *key;
    const char *defaultUrl;
};
constexpr ServiceRow kServices[] = {
    {"telegramApi", "https://api.telegram.org"},
    {"blynk", "https://blynk.cloud"},
    {"thingSpeak", "https://api.thingspeak.com"},
    {"googleScript", "https://script.google.com"},
    {"thingsBoard", "https://thingsboard.cloud/api/v1/"},
    {"emailRelay", ""},
    {"sheetWebApp", ""},
};

const QString kDefaultUserAgent = QStringLiteral("Tarnwick/5.6");
constexpr int kMaxRedirects = 5;
// The reply head (status line and header lines) is refused beyond this.
constexpr qsizetype kMaxHeadBytes = 64 * 1024;
// A chunk-size line or trailer line longer than this is not HTTP.
constexpr qsizetype kMaxLineBytes = 8 * 1024;
// What the socket holds unread at most; the reader takes it in pieces of
// this size, so a server that floods costs no more memory than this.
constexpr qint64 kSocketBufferBytes = 64 * 1024;

const QString kServerClosed = QStringLiteral("The server closed the connection");
const QString kCutOff = QStringLiteral("Reply cut off");
const QString kTooLarge = QStringLiteral("Reply too large");
const QString kNotHttp = QStringLiteral("Invalid reply");

QtWebClient gQtClient;
WebClient *gClient = &gQtClient;

// The senders in force, innermost last.
std::vector<const RequestScope *> gScopes;

bool isAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A header name or value with a line break would start a header (or a
// request) of its own.
bool breaksHeaderLine(const QByteArray &text)
{
    return text.contains('\r') || text.contains('\n');
}

// What went wrong, in words that hold no address.
QString socketFailureText(QAbstractSocket::SocketError code, bool certificateRefused)
{
    switch (code) {
    case QAbstractSocket::ConnectionRefusedError: return QStringLiteral("Connection refused");
    case QAbstractSocket::RemoteHostClosedError: return kServerClosed;
    case QAbstractSocket::HostNotFoundError: return QStringLiteral("Server not found");
    case QAbstractSocket::SocketTimeoutError: return QStringLiteral("Read timeout");
    case QAbstractSocket::SslHandshakeFailedError:
    case QAbstractSocket::SslInternalError:
    case QAbstractSocket::SslInvalidUserDataError:
        return certificateRefused
                   ? QStringLiteral("Secure connection failed: the server's certificate is not trusted")
                   : QStringLiteral("Secure connection failed");
    case QAbstractSocket::NetworkError:
    case QAbstractSocket::TemporaryError: return QStringLiteral("No network connection");
    case QAbstractSocket::ProxyConnectionRefusedError:
    case QAbstractSocket::ProxyConnectionClosedError:
    case QAbstractSocket::ProxyNotFoundError:
    case QAbstractSocket::ProxyConnectionTimeoutError: return QStringLiteral("Proxy failed");
    default: return QStringLiteral("Request failed (error %1)").arg(static_cast<int>(code));
    }
}

// Reads one HTTP/1.1 reply as its bytes come, keeping at most
// kMaxReplyBytes of body. Parse fully, then judge: the reply is whole only
// once its end is known (its length, its last chunk, or the close of a
// reply that announced neither).
class ReplyReader {
public:
    explicit ReplyReader(bool headRequest) : mHeadRequest(headRequest) {}

    bool finished() const { return mState == State::Done || mState == State::Failed; }
    bool failed() const { return mState == State::Failed; }
    QString failure() const { return mFailure; }
    int status() const { return mStatus; }
    QString reason() const { return mReason; }
    QByteArray header(const QByteArray &name) const
    {
        for (const auto &[n, v] : mHeaders)
            if (n.compare(name, Qt::CaseInsensitive) == 0)
                return v;
        return {};
    }
    QByteArray takeBody() { return std::exchange(mBody, QByteArray()); }

    void feed(const QByteArray &bytes)
    {
        qsizetype at = 0;
        while (at < bytes.size() && !finished()) {
            switch (mState) {
            case State::Head: at = readHead(bytes, at); break;
            case State::Length: at = readCounted(bytes, at, State::Done); break;
            case State::UntilClose: at = readUntilClose(bytes, at); break;
            case State::ChunkSize:
            case State::ChunkEnd:
            case State::Trailer: at = readLine(bytes, at); break;
            case State::ChunkData: at = readCounted(bytes, at, State::ChunkEnd); break;
            case State::Done:
            case State::Failed: return;
            }
        }
    }

    // The connection closed: a reply without a known end ends here.
    void closed()
    {
        if (finished())
            return;
        if (mState == State::UntilClose)
            mState = State::Done;
        else if (mState == State::Head)
            fail(kServerClosed);
        else
            fail(kCutOff);
    }

private:
    enum class State { Head, Length, UntilClose, ChunkSize, ChunkData, ChunkEnd, Trailer, Done, Failed };

    void fail(const QString &why)
    {
        mState = State::Failed;
        mFailure = why;
    }

    bool addBody(const char *data, qsizetype n)
    {
        if (mBody.size() + n > kMaxReplyBytes) {
            fail(kTooLarge);
            return false;
        }
        mBody.append(data, n);
        return true;
    }

    qsizetype readHead(const QByteArray &bytes, qsizetype at)
    {
        const qsizetype before = mLine.size();
        mLine.append(bytes.constData() + at, bytes.size() - at);
        // The head ends at its first empty line. Lines end in CR LF, or in a
        // bare LF, which a reader may take as a line end too: a server that
        // writes those has still answered.
        qsizetype end = -1, bodyStart = -1;
        for (qsizetype lf = mLine.indexOf('\n', std::max<qsizetype>(before - 2, 0)); lf >= 0;
             lf = mLine.indexOf('\n', lf + 1)) {
            if (lf + 1 < mLine.size() && mLine[lf + 1] == '\n') {
                end = lf;
                bodyStart = lf + 2;
                break;
            }
            if (lf + 2 < mLine.size() && mLine[lf + 1] == '\r' && mLine[lf + 2] == '\n') {
                end = lf;
                bodyStart = lf + 3;
                break;
            }
        }
        if (end < 0) {
            if (mLine.size() > kMaxHeadBytes)
                fail(kTooLarge);
            return bytes.size();
        }
        const qsizetype used = bodyStart - before;
        const QByteArray head = mLine.left(end);
        mLine.clear();
        if (end > kMaxHeadBytes) {
            fail(kTooLarge);
            return at + used;
        }
        startBody(head);
        return at + used;
    }

    void startBody(const QByteArray &head)
    {
        const QList<QByteArray> lines = head.split('\n');
        const QByteArray statusLine = lines.value(0).trimmed();
        // "HTTP/1.1 200 OK": the status is three digits, then a blank or
        // the end of the line ("2000" is not 200).
        const qsizetype sp1 = statusLine.indexOf(' ');
        const QByteArray code = sp1 > 0 ? statusLine.mid(sp1 + 1, 3) : QByteArray();
        const bool threeDigits = code.size() == 3 && std::all_of(code.begin(), code.end(), isAsciiDigit)
                                 && (statusLine.size() == sp1 + 4 || statusLine[sp1 + 4] == ' ');
        bool ok = false;
        const int status = threeDigits ? code.toInt(&ok) : 0;
        if (!statusLine.startsWith("HTTP/") || !ok || status < 100 || status > 999) {
            fail(kNotHttp);
            return;
        }
        QList<std::pair<QByteArray, QByteArray>> headers;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon > 0)
                headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
        }
        if (status >= 100 && status < 200) {
            return; // an interim answer ("100 Continue"): the reply follows
        }
        mStatus = status;
        mReason = QString::fromLatin1(statusLine.mid(sp1 + 5).trimmed());
        mHeaders = headers;
        if (mHeadRequest || status == 204 || status == 304) {
            mState = State::Done;
            return;
        }
        if (header("Transfer-Encoding").toLower().contains("chunked")) {
            mState = State::ChunkSize;
            return;
        }
        // The body's length: every Content-Length line, and every value of
        // a list in one, must give the same number. Lengths that differ
        // leave the end of the reply unknown, so none of them is believed.
        qint64 n = -1;
        for (const auto &[name, value] : mHeaders) {
            if (name.compare("Content-Length", Qt::CaseInsensitive) != 0)
                continue;
            for (const QByteArray &part : value.split(',')) {
                const QByteArray digits = part.trimmed();
                bool valid = !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), isAsciiDigit);
                const qint64 length = valid ? digits.toLongLong(&valid) : -1;
                if (!valid || (n >= 0 && length != n)) {
                    fail(kNotHttp);
                    return;
                }
                n = length;
            }
        }
        if (n < 0) {
            mState = State::UntilClose;
            return;
        }
        if (n > kMaxReplyBytes) {
            fail(kTooLarge);
            return;
        }
        mRemaining = n;
        mState = n == 0 ? State::Done : State::Length;
    }

    // Body bytes of a known count, the announced length or one chunk's
    // data; `next` follows once the last of them has come.
    qsizetype readCounted(const QByteArray &bytes, qsizetype at, State next)
    {
        const qsizetype n = std::min<qint64>(mRemaining, bytes.size() - at);
        if (!addBody(bytes.constData() + at, n))
            return bytes.size();
        mRemaining -= n;
        if (mRemaining == 0)
            mState = next;
        return at + n;
    }

    qsizetype readUntilClose(const QByteArray &bytes, qsizetype at)
    {
        addBody(bytes.constData() + at, bytes.size() - at);
        return bytes.size();
    }

    // The line-based parts of chunked transfer: a size line, the CR LF after
    // a chunk's data, and the trailer lines up to the empty one.
    qsizetype readLine(const QByteArray &bytes, qsizetype at)
    {
        const qsizetype lf = bytes.indexOf('\n', at);
        const qsizetype end = lf < 0 ? bytes.size() : lf + 1;
        mLine.append(bytes.constData() + at, end - at);
        if (mLine.size() > kMaxLineBytes) {
            fail(kNotHttp);
            return bytes.size();
        }
        if (lf < 0)
            return end;
        const QByteArray line = mLine.trimmed();
        mLine.clear();
        switch (mState) {
        case State::ChunkSize: {
            const qsizetype semicolon = line.indexOf(';');
            bool ok = false;
            const qint64 size = (semicolon < 0 ? line : line.left(semicolon)).trimmed().toLongLong(&ok, 16);
            if (!ok || size < 0) {
                fail(kNotHttp);
            } else if (size == 0) {
                mState = State::Trailer;
            } else if (mBody.size() + size > kMaxReplyBytes) {
                fail(kTooLarge);
            } else {
                mRemaining = size;
                mState = State::ChunkData;
            }
            break;
        }
        case State::ChunkEnd:
            if (!line.isEmpty())
                fail(kNotHttp);
            else
                mState = State::ChunkSize;
            break;
        case State::Trailer:
            if (line.isEmpty())
                mState = State::Done;
            break;
        default: break;
        }
        return end;
    }

    bool mHeadRequest;
    State mState = State::Head;
    QString mFailure;
    QByteArray mLine; // the head, or a line, as far as it came
    int mStatus = 0;
    QString mReason;
    QList<std::pair<QByteArray, QByteArray>> mHeaders;
    QByteArray mBody;
    qint64 mRemaining = 0;
};

// The bytes of a request as they go on the wire.
QByteArray requestBytes(const QUrl &url, const QByteArray &verb, const QByteArray &body,
                        const QList<std::pair<QByteArray, QByteArray>> &headers, bool dropBodyHeaders)
{
    QByteArray target = url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
    if (!target.startsWith('/'))
        target.prepend('/');
    QByteArray out = verb + ' ' + target + " HTTP/1.1\r\n";
    out += "Host: " + url.adjusted(QUrl::RemoveUserInfo).authority(QUrl::FullyEncoded).toLatin1() + "\r\n";
    out += "User-Agent: " + userAgent().toLatin1() + "\r\n";
    for (const auto &[name, value] : headers) {
        if (breaksHeaderLine(name) || breaksHeaderLine(value))
            continue;
        // Written by the layer whatever the caller gave: Host and User-Agent
        // above, the length of the body that goes and the close that ends
        // each reply below.
        const auto own = [&name](const char *header) { return name.compare(header, Qt::CaseInsensitive) == 0; };
        if (own("Host") || own("User-Agent") || own("Content-Length") || own("Connection"))
            continue;
        if (dropBodyHeaders && name.compare("Content-Type", Qt::CaseInsensitive) == 0)
            continue;
        out += name + ": " + value + "\r\n";
    }
    if (!body.isEmpty() || verb == "POST" || verb == "PUT")
        out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    out += "Connection: close\r\n";
    out += "\r\n";
    out += body;
    return out;
}

// One request over its own connection, from connecting to the end of the
// reply or the first failure.
class Exchange {
public:
    Exchange(const QUrl &url, const QByteArray &verb, QByteArray bytes)
        : mReader(verb == "HEAD"), mBytes(std::move(bytes))
    {
        const bool tls = url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
        const quint16 port = static_cast<quint16>(url.port(tls ? 443 : 80));
        if (tls) {
            auto *ssl = new QSslSocket;
            mSocket.reset(ssl);
            // The system's trusted certificates, the name checked; no error is ignored.
            ssl->setPeerVerifyMode(QSslSocket::VerifyPeer);
            QObject::connect(ssl, &QSslSocket::sslErrors, [this](const QList<QSslError> &) { mCertificateRefused = true; });
            QObject::connect(ssl, &QSslSocket::encrypted, [this] { mSocket->write(mBytes); });
        } else {
            mSocket = std::make_unique<QTcpSocket>();
            QObject::connect(mSocket.get(), &QTcpSocket::connected, [this] { mSocket->write(mBytes); });
        }
        mSocket->setProxy(QNetworkProxy::NoProxy);
        mSocket->setReadBufferSize(kSocketBufferBytes);
        QObject::connect(mSocket.get(), &QTcpSocket::readyRead, [this] { take(); });
        QObject::connect(mSocket.get(), &QTcpSocket::disconnected, [this] { closedByServer(); });
        QObject::connect(mSocket.get(), &QTcpSocket::errorOccurred, [this](QAbstractSocket::SocketError code) {
            if (code == QAbstractSocket::RemoteHostClosedError)
                closedByServer();
            else
                failWith(socketFailureText(code, mCertificateRefused));
        });
        if (tls)
            static_cast<QSslSocket *>(mSocket.get())->connectToHostEncrypted(url.host(), port);
        else
            mSocket->connectToHost(url.host(), port);
    }

    ~Exchange() { drop(); }

    bool finished() const { return mFinished; }
    QString failure() const { return mFailure; }
    ReplyReader &reader() { return mReader; }

    // Ends the exchange at once; the connection goes.
    void drop()
    {
        mFinished = true;
        if (mSocket) {
            mSocket->disconnect();
            mSocket->abort();
        }
    }

private:
    void take()
    {
        while (!mFinished && mSocket->bytesAvailable() > 0) {
            mReader.feed(mSocket->read(kSocketBufferBytes));
            settle();
        }
    }

    void closedByServer()
    {
        if (mFinished)
            return;
        take();
        if (mFinished)
            return;
        mReader.closed();
        settle();
    }

    void settle()
    {
        if (!mReader.finished())
            return;
        if (mReader.failed())
            failWith(mReader.failure());
        else
            drop();
    }

    void failWith(const QString &why)
    {
        if (mFinished)
            return;
        mFailure = why;
        drop();
    }

    ReplyReader mReader;
    QByteArray mBytes;
    std::unique_ptr<QTcpSocket> mSocket;
    bool mFinished = false;
    bool mCertificateRefused = false;
    QString mFailure;
};

} // namespace

WebClient &webClient()
{
    return *gClient;
}

void setWebClient(WebClient *client)
{
    gClient = client ? client : &gQtClient;
}

QString serviceBaseUrl(const QString &key)
{
    for (const ServiceRow &row : kServices) {
        if (key == QLatin1String(row.key)) {
            QString url = platform::setting(QStringLiteral("Internet/") + key, QString::fromLatin1(row.defaultUrl))
                              .toString()
                              .trimmed();
            while (url.endsWith(QLatin1Char('/')))
                url.chop(1);
            return url;
        }
    }
    return {};
}

QString userAgent()
{
    const QString agent = platform::setting(QStringLiteral("Internet/userAgent"), kDefaultUserAgent).toString();
    // Checked as every header value is: one that would break its line is
    // not written, and the program's own name goes instead.
    return agent.isEmpty() || breaksHeaderLine(agent.toLatin1()) ? kDefaultUserAgent : agent;
}

bool isLoopbackHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

QString addressRefusal(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return QStringLiteral("Invalid address");
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return {};
    if (scheme == QLatin1String("http") && isLoopbackHost(url.host()))
        return {};
    if (scheme == QLatin1String("http"))
        return QStringLiteral("Unencrypted address refused (http is allowed only to this computer)");
    return QStringLiteral("Invalid address");
}

RequestScope::RequestScope(std::function<bool()> gone, bool alsoOuter)
    : mGone(std::move(gone)), mOuter(alsoOuter && !gScopes.empty() ? gScopes.back() : nullptr)
{
    gScopes.push_back(this);
}

RequestScope::~RequestScope()
{
    const auto it = std::find(gScopes.rbegin(), gScopes.rend(), this);
    if (it != gScopes.rend())
        gScopes.erase(std::next(it).base());
}

bool RequestScope::gone() const
{
    try {
        return (mGone && mGone()) || (mOuter && mOuter->gone());
    } catch (...) {
        return true;
    }
}

bool senderGone()
{
    return !gScopes.empty() && gScopes.back()->gone();
}

QString maskSecrets(const QString &text, const QStringList &secrets)
{
    QString out = text;
    for (const QString &secret : secrets) {
        if (secret.size() < 4)
            continue;
        out.replace(secret, QStringLiteral("***"));
        const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(secret));
        if (encoded != secret)
            out.replace(encoded, QStringLiteral("***"), Qt::CaseInsensitive);
    }
    return out;
}

QString shownReply(const QString &text, const QStringList &secrets)
{
    const QString masked = maskSecrets(text, secrets);
    QString line;
    line.reserve(std::min<qsizetype>(masked.size(), kShownReplyChars + 8));
    for (const QChar c : masked) {
        if (line.size() > kShownReplyChars)
            break;
        switch (c.unicode()) {
        case u'\r': line += QLatin1String("\\r"); break;
        case u'\n': line += QLatin1String("\\n"); break;
        case u'\t': line += QLatin1String("\\t"); break;
        default:
            if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.unicode() == 0x85 || c.unicode() == 0x2028
                || c.unicode() == 0x2029)
                line += QLatin1Char(' ');
            else
                line += c;
        }
    }
    if (line.size() > kShownReplyChars) {
        line.truncate(kShownReplyChars);
        // A surrogate pair is not split.
        if (line.back().isHighSurrogate())
            line.chop(1);
    }
    return line;
}

WebReply QtWebClient::send(const WebRequest &request)
{
    WebReply result;
    QString refusal = addressRefusal(request.url);
    if (!refusal.isEmpty()) {
        result.outcome = WebReply::Outcome::Refused;
        result.error = refusal;
        return result;
    }
    const RequestScope *scope = gScopes.empty() ? nullptr : gScopes.back();
    const auto senderHasGone = [scope] { return scope && scope->gone(); };
    const auto ended = [&result] {
        result = WebReply();
        result.outcome = WebReply::Outcome::Ended;
        result.error = QStringLiteral("Request ended");
        return result;
    };
    if (senderHasGone())
        return ended();

    const int timeoutMs = request.timeoutMs > 0 ? request.timeoutMs : kRequestTimeoutMs;
    const std::uint32_t start = platform::clock().tickCount();
    QUrl url = request.url;
    QByteArray verb = request.verb;
    QByteArray body = request.body;
    bool dropBodyHeaders = false;

    for (int hop = 0;; ++hop) {
        Exchange exchange(url, verb, requestBytes(url, verb, body, request.headers, dropBodyHeaders));
        while (!exchange.finished()) {
            if (senderHasGone()) {
                exchange.drop();
                return ended();
            }
            if (platform::ticksSince(start) >= static_cast<std::uint32_t>(timeoutMs)) {
                exchange.drop();
                result.outcome = WebReply::Outcome::TimedOut;
                result.error = QStringLiteral("Read timeout");
                result.status = exchange.reader().status();
                result.statusText = exchange.reader().reason();
                result.body = exchange.reader().takeBody();
                return result;
            }
            platform::pumpEventsFor(10);
        }
        if (senderHasGone())
            return ended();

        ReplyReader &reader = exchange.reader();
        result.status = reader.status();
        result.statusText = reader.reason();
        if (!exchange.failure().isEmpty()) {
            result.outcome = WebReply::Outcome::Failed;
            result.error = exchange.failure();
            return result;
        }

        const QByteArray location = reader.header("Location");
        const int status = reader.status();
        const bool redirect = status >= 300 && status < 400 && !location.isEmpty();
        if (!redirect) {
            result.outcome = WebReply::Outcome::Replied;
            result.body = reader.takeBody();
            return result;
        }

        result.status = 0;
        result.statusText.clear();
        if (hop >= kMaxRedirects) {
            result.outcome = WebReply::Outcome::Failed;
            result.error = QStringLiteral("Too many redirects");
            return result;
        }
        const QUrl next = url.resolved(QUrl::fromEncoded(location));
        const bool downgrade = url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0
                               && next.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0;
        refusal = addressRefusal(next);
        if (downgrade || !refusal.isEmpty()) {
            result.outcome = WebReply::Outcome::Refused;
            result.error = QStringLiteral("Redirect refused");
            return result;
        }
        // 303, and 301/302 after a POST, go on as a GET without a body, as
        // browsers do; 307 and 308 repeat the request as it was.
        if (status == 303 || ((status == 301 || status == 302) && verb == "POST")) {
            verb = "GET";
            body.clear();
            dropBodyHeaders = true;
        }
        url = next;
    }
}

} // namespace internet
