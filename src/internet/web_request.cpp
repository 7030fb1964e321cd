#include "internet/web_request.h"

#include "platform/clock.h"
#include "platform/settings.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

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

QtWebClient gQtClient;
WebClient *gClient = &gQtClient;

// What went wrong, in words that hold no address (Qt's own error strings
// often quote the whole URL).
QString failureText(QNetworkReply::NetworkError code)
{
    switch (code) {
    case QNetworkReply::ConnectionRefusedError: return QStringLiteral("Connection refused");
    case QNetworkReply::RemoteHostClosedError: return QStringLiteral("The server closed the connection");
    case QNetworkReply::HostNotFoundError: return QStringLiteral("Server not found");
    case QNetworkReply::TimeoutError: return QStringLiteral("Read timeout");
    case QNetworkReply::SslHandshakeFailedError:
        return QStringLiteral("Secure connection failed: the server's certificate is not trusted");
    case QNetworkReply::TooManyRedirectsError: return QStringLiteral("Too many redirects");
    case QNetworkReply::InsecureRedirectError: return QStringLiteral("Redirect refused");
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError: return QStringLiteral("No network connection");
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError: return QStringLiteral("Proxy failed");
    default: return QStringLiteral("Request failed (error %1)").arg(static_cast<int>(code));
    }
}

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
    return agent.isEmpty() ? kDefaultUserAgent : agent;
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

WebReply QtWebClient::send(const WebRequest &request)
{
    WebReply result;
    QString refusal = addressRefusal(request.url);
    if (!refusal.isEmpty()) {
        result.outcome = WebReply::Outcome::Refused;
        result.error = refusal;
        return result;
    }

    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy::NoProxy);
    // Redirects are followed here, so that each hop passes the same checks.
    manager.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);

    const int timeoutMs = request.timeoutMs > 0 ? request.timeoutMs : kRequestTimeoutMs;
    const std::uint32_t start = platform::clock().tickCount();
    QUrl url = request.url;
    QByteArray verb = request.verb;
    QByteArray body = request.body;
    bool dropBodyHeaders = false;

    for (int hop = 0;; ++hop) {
        QNetworkRequest r(url);
        r.setHeader(QNetworkRequest::UserAgentHeader, userAgent());
        r.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        r.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
        r.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
        r.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
        // HTTP/1.1 only, so that the caller's header lines go out as written.
        r.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
        for (const auto &[name, value] : request.headers) {
            if (name.compare("Content-Type", Qt::CaseInsensitive) == 0) {
                if (!dropBodyHeaders)
                    r.setHeader(QNetworkRequest::ContentTypeHeader, value);
            } else if (name.compare("Content-Length", Qt::CaseInsensitive) == 0) {
                // Qt writes the length of the body it sends.
            } else {
                r.setRawHeader(name, value);
            }
        }

        QPointer<QNetworkReply> reply = manager.sendCustomRequest(r, verb, body);
        bool timedOut = false;
        while (reply && !reply->isFinished()) {
            if (platform::ticksSince(start) >= static_cast<std::uint32_t>(timeoutMs)) {
                timedOut = true;
                break;
            }
            platform::pumpEventsFor(10);
        }
        if (!reply) {
            result.error = QStringLiteral("Request failed");
            return result;
        }

        result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        result.statusText = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        result.body = reply->readAll();
        if (timedOut) {
            reply->disconnect();
            reply->abort();
            result.outcome = WebReply::Outcome::TimedOut;
            result.error = QStringLiteral("Read timeout");
            return result;
        }

        const QUrl target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
        const bool redirect = result.status >= 300 && result.status < 400 && !target.isEmpty();
        if (!redirect) {
            // An error status is still a reply.
            if (reply->error() == QNetworkReply::NoError || result.status != 0) {
                result.outcome = WebReply::Outcome::Replied;
                return result;
            }
            result.outcome = WebReply::Outcome::Failed;
            result.error = failureText(reply->error());
            result.body.clear();
            return result;
        }

        result.body.clear();
        result.status = 0;
        result.statusText.clear();
        if (hop >= kMaxRedirects) {
            result.outcome = WebReply::Outcome::Failed;
            result.error = failureText(QNetworkReply::TooManyRedirectsError);
            return result;
        }
        const QUrl next = url.resolved(target);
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
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status == 303 || ((status == 301 || status == 302) && verb == "POST")) {
            verb = "GET";
            body.clear();
            dropBodyHeaders = true;
        }
        url = next;
    }
}

} // namespace internet
