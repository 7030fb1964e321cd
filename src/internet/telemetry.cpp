/*
 * Turns a key and a value into a small JSON object and posts a JSON body to a device's telemetry
 * address. TelemetryJson quotes the key with jsonString and lets TelemetryValue choose between a
 * bare value and a quoted one. ThingsBoardSend posts the body it is given without checking it, so
 * valid JSON is up to the caller.
 */
#include "internet/telemetry.h"

#include "internet/url_encoding.h"
#include "internet/web_request.h"
#include "interpreter/run_host.h"
#include "model/numbers.h"

#include <QRegularExpression>

namespace internet {

bool ThingsBoardSend(const QString &DeviceToken, const QString &Json, RunHost &host)
{
    WebRequest request;
    request.verb = "POST";
    // The base comes without a trailing slash, so one is added here. Encoding turns a "/" in the
    // token into "%2F", which keeps it a single path segment.
    request.url = QUrl(serviceBaseUrl(QStringLiteral("thingsBoard")) + QLatin1Char('/') + UrlEncode(DeviceToken)
                       + QStringLiteral("/telemetry"));
    request.headers = {{"Content-Type", "application/json"}};
    request.body = Json.toUtf8();
    const WebReply reply = webClient().send(request);
    // Tested before the failure branch because an ended request also carries an error text, which
    // would otherwise be logged.
    if (reply.outcome == WebReply::Outcome::Ended)
        return false; // the run has ended: nobody is told
    if (!reply.replied()) {
        host.addLogLine(QStringLiteral("ThingsBoard exception: ") + reply.error);
        return false;
    }
    // Other success codes count as errors too: a 204 is logged and gives false.
    if (reply.status == 200)
        return true;
    host.addLogLine(QStringLiteral("ThingsBoard error: HTTP ") + QString::number(reply.status));
    return false;
}

bool isJsonNumber(const QString &text)
{
    // \z matches only at the very end, where $ would also accept a final line break, so "12\n" is
    // refused.
    static const QRegularExpression number(QStringLiteral(R"(\A-?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?\z)"));
    return number.match(text).hasMatch();
}

QString jsonString(const QString &text)
{
    static const char hex[] = "0123456789abcdef";
    QString out;
    out.reserve(text.size() + 2);
    out += QLatin1Char('"');
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        switch (u) {
        case '"': out += QLatin1String("\\\""); break;
        case '\\': out += QLatin1String("\\\\"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\t': out += QLatin1String("\\t"); break;
        default:
            if (u < 0x20) {
                out += QLatin1String("\\u00");
                out += QLatin1Char(hex[u >> 4]);
                out += QLatin1Char(hex[u & 0x0F]);
            } else {
                out += c;
            }
        }
    }
    out += QLatin1Char('"');
    return out;
}

QString TelemetryValue(const QString &value)
{
    const QString bare = value.trimmed();
    // The match is case-sensitive, so "True" goes out as a string.
    if (bare == QLatin1String("true") || bare == QLatin1String("false") || bare == QLatin1String("null"))
        return bare;
    if (IsNumericText(value)) {
        try {
            const QString number = NumberText(ReadNumber(value));
            // The run's number text is JSON's but for a lone leading point.
            if (number.startsWith(QLatin1Char('.')))
                return QLatin1Char('0') + number;
            // mid(1) drops the minus sign, so "-.5" becomes "-0" + ".5" = "-0.5".
            if (number.startsWith(QLatin1String("-.")))
                return QStringLiteral("-0") + number.mid(1);
            // A number text that JSON would not accept falls through to the string below.
            if (isJsonNumber(number))
                return number;
        } catch (...) {
            // Beyond the run's numbers (an overflow): sent as the text.
        }
    }
    // Quotes the value as given, not the trimmed copy, so outer blanks survive in a string.
    return jsonString(value);
}

QString TelemetryJson(const QString &key, const QString &value)
{
    return QLatin1Char('{') + jsonString(key) + QLatin1Char(':') + TelemetryValue(value) + QLatin1Char('}');
}

} // namespace internet
