/*
 * Turns flowchart blocks into web requests and feeds the results back as variables, log lines or
 * message boxes. Registration stores one handler per block name; when run, a handler reads its
 * operands, builds an address or body with the query functions, and sends it. Most handlers do
 * this inside ownHandler, which ties the request to the run and turns exceptions into one report.
 * The chat blocks go through the chat client or the host instead and do not use ownHandler. A
 * handler that gets to its end calls leaveBy last, after success and reported failure alike.
 */
#include "internet/service_blocks.h"

#include "internet/telegram_bot.h"
#include "internet/telemetry.h"
#include "internet/url_encoding.h"
#include "internet/web_request.h"
#include "interpreter/interpreter.h"
#include "model/block.h"
#include "model/helpers.h"
#include "model/numbers.h"
#include "model/program_state.h"
#include "model/run_error.h"
#include "platform/clock.h"
#include "platform/settings.h"
#include "platform/ui.h"

#include <QDateTime>
#include <cstdint>
#include <functional>

namespace internet {

QString relayPageUrl()
{
    // Without a site the result is empty rather than a bare "/mEmail.php", so callers can test it
    // before sending.
    const QString site = serviceBaseUrl(QStringLiteral("emailRelay"));
    return site.isEmpty() ? QString() : site + QStringLiteral("/mEmail.php");
}

QString relaySysName()
{
    return platform::setting(QStringLiteral("Internet/emailSysName"), QStringLiteral("Pemblic")).toString();
}

QString relaySenderName()
{
    return platform::setting(QStringLiteral("Internet/emailSenderName"), QStringLiteral("Tarnwick")).toString();
}

QString relayDateTime(const QDateTime &when)
{
    return when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString IotQuery(const QString &key, const std::array<QString, 5> &fields)
{
    QString query = QStringLiteral("key=") + UrlEncodeGS(key);
    // Names count from 1 while the array counts from 0: fields[0] goes out as "field1" and
    // fields[4] as "field5". An empty field still sends its name.
    for (int i = 0; i < 5; ++i)
        query += QStringLiteral("&field%1=").arg(i + 1) + UrlEncodeGS(fields[static_cast<size_t>(i)]);
    return query;
}

QString SheetBody(const std::array<QString, 5> &fields)
{
    QString body;
    for (int i = 0; i < 5; ++i) {
        // The separator goes before every pair but the first, so the body has no leading or
        // trailing "&".
        if (i > 0)
            body += QLatin1Char('&');
        body += QStringLiteral("field%1=").arg(i + 1) + UrlEncodeGS(fields[static_cast<size_t>(i)]);
    }
    return body;
}

QString EmailQuery(const QString &dateTime, const QString &address, const QString &message)
{
    // Both settings are read anew on each call, so a changed sender or system name applies to the
    // next mail.
    return QStringLiteral("SysName=") + UrlEncodeGS(relaySysName()) + QStringLiteral("&DT=") + UrlEncodeGS(dateTime)
           + QStringLiteral("&Name=") + UrlEncodeGS(relaySenderName()) + QStringLiteral("&Email=")
           + UrlEncodeGS(address) + QStringLiteral("&Message=") + UrlEncodeGS(message);
}

} // namespace internet

namespace {

using namespace internet;

// An exchange that brought no reply; its text names what went wrong.
struct ExchangeFailed : std::runtime_error {
    // The text is kept a second time as a QString so that ownHandler can report it without
    // converting it back from 8-bit characters.
    explicit ExchangeFailed(const QString &what) : std::runtime_error(what.toStdString()), description(what) {}
    QString description;
};

QString operand(Interpreter &run, const cBlock &block, int k)
{
    // Operands start at index 1. Blocks that store a result pass the raw zParam entry to setVar
    // instead, because there it names the variable.
    return run.ifVarGetValue(block.zParam[k]);
}

// Sends the request; the reply when one came (any status), else throws.
WebReply exchange(const WebRequest &request)
{
    // An error status such as 404 still counts as a reply and is returned; callers that care must
    // test the status themselves.
    WebReply reply = webClient().send(request);
    if (!reply.replied())
        throw ExchangeFailed(reply.error);
    return reply;
}

WebRequest getRequest(const QString &address)
{
    WebRequest request;
    request.verb = "GET";
    request.url = QUrl(address);
    return request;
}

// The run this step belongs to has ended (Stop, a new Run, the program's
// end): the step's request ends at once and nothing more is reported.
bool runEnded(const Interpreter &run, const cBlock &block)
{
    // Only the block's address is compared. The step counts as current while the interpreter still
    // stands on this block, so ownHandler asks before the handler calls leaveBy.
    return run.state().mShuttingDown || run.gCurrentBlock.get() != &block;
}

// The step's requests belong to its run.
struct StepScope : RequestScope {
    // The condition holds references and is asked again while a request waits, so the run and the
    // block must outlive the scope.
    StepScope(const Interpreter &run, const cBlock &block)
        : RequestScope([&run, &block] { return runEnded(run, block); })
    {
    }
};

// The block's own failure handler: a failure of any of its operations is
// reported, and the case then ends like a success. A step whose run ended
// meanwhile reports nothing.
void ownHandler(const Interpreter &run, const cBlock &block, const std::function<void()> &body,
                const std::function<void(const QString &)> &report)
{
    // Opened before the body, so each request the body sends is covered without opening a scope of
    // its own.
    const StepScope scope(run, block);
    QString failure;
    try {
        body();
        return;
    } catch (const ExchangeFailed &e) {
        // This catch must stay ahead of the std::exception one: ExchangeFailed is a std::exception
        // too, and its text would then go through the local 8-bit conversion.
        failure = e.description;
    } catch (const RunError &e) {
        failure = e.description();
    } catch (const std::exception &e) {
        failure = QString::fromLocal8Bit(e.what());
    }
    // Dropping a request because the run ended also surfaces as a failure, so the run is checked
    // again before anything is reported.
    if (!runEnded(run, block))
        report(failure);
}

void showWarning(const QString &text)
{
    platform::ui().messageBox(text, platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
}

// The value of a BlynkREAD reply: outer blanks off; of an object, what
// follows its first ":" without braces and quotes; no brackets or quotes.
QString blynkValue(const QByteArray &body)
{
    QString r = TrimBlanks(QString::fromUtf8(body));
    if (r.startsWith(QLatin1Char('{')) && r.contains(QLatin1Char(':'))) {
        // Only the first colon splits: {"V1":"12:30"} becomes "12:30"} here and 12:30 once the
        // brace and quotes are gone.
        r = r.mid(r.indexOf(QLatin1Char(':')) + 1);
        r.remove(QLatin1Char('}'));
        r.remove(QLatin1Char('"'));
    }
    // This also serves replies that are not objects: ["23"] becomes 23. The characters are removed
    // wherever they stand, not just at the ends.
    r.remove(QLatin1Char('['));
    r.remove(QLatin1Char(']'));
    r.remove(QLatin1Char('"'));
    return TrimBlanks(r);
}

void registerChatBlocks(BlockTable &table, RunHost &host)
{
    table.registerBlock(QStringLiteral("TELEGRAM"), [&host](Interpreter &run, cBlock &block) {
        const StepScope scope(run, block);
        // The chat client keeps its token, timeout and last error in one shared state, so they
        // must be set before the send that reads them.
        TelegramInit(TrimBlanks(operand(run, block, 1)), 10000);
        TelegramResetOffset();
        // The send returns false for a dropped request as well, so the run is checked before the
        // error is logged.
        if (!TelegramSendMessage(operand(run, block, 2), operand(run, block, 3)) && !runEnded(run, block))
            host.addLogLine(QStringLiteral("Telegram error: ") + TelegramLastError());
        run.leaveBy();
    });

    table.registerBlock(QStringLiteral("TRECEIVE"), [&host](Interpreter &run, cBlock &block) {
        // The bot's check of the token ends with the run.
        const StepScope scope(run, block);
        host.StartTelegramBot(operand(run, block, 1));
        run.leaveBy(); // nothing when the run was stopped meanwhile
    });

    table.registerBlock(QStringLiteral("TELEGRAMREAD"), [&host](Interpreter &run, cBlock &block) {
        const QString text = host.takeLastTelegramText();
        // With no text waiting, the variable keeps its value and the step leaves at once; it does
        // not wait for a message.
        if (!text.isEmpty())
            run.setVar(block.zParam[1], text);
        run.leaveBy();
    });
}

void registerBlynkBlocks(BlockTable &table, RunHost &host)
{
    table.registerBlock(QStringLiteral("BlynkREAD"), [&host](Interpreter &run, cBlock &block) {
        ownHandler(run, block,
            [&] {
                // Parameter 2 is skipped here because it names the variable that takes the result.
                const QString token = operand(run, block, 1);
                const QString pin = operand(run, block, 3);
                // The tick count only makes each address unique.
                const auto t = static_cast<std::int32_t>(platform::clock().tickCount());
                // The pin goes in as a bare name without a value: token T, pin V1 and tick 500
                // give "token=T&V1&t=500". The tick count is cut to 32 bits and may show as
                // negative, which still serves its purpose.
                WebRequest request = getRequest(serviceBaseUrl(QStringLiteral("blynk"))
                                                + QStringLiteral("/external/api/get?token=") + UrlEncode(token)
                                                + QLatin1Char('&') + UrlEncode(pin) + QStringLiteral("&t=")
                                                + QString::number(t));
                request.headers = {{"Cache-Control", "no-cache"}};
                const WebReply reply = exchange(request);
                // An error status is the service's refusal, not the pin's
                // value (its text may quote the request, token and all).
                if (reply.status < 200 || reply.status > 299)
                    throw ExchangeFailed(QStringLiteral("HTTP ") + QString::number(reply.status));
                // Reached only with a 2xx reply; every failure above throws first, so the variable
                // keeps its old value.
                run.setVar(block.zParam[2], blynkValue(reply.body));
            },
            [&](const QString &what) { host.addLogLine(QStringLiteral("Blynk READ error: ") + what); });
        run.leaveBy();
    });

    table.registerBlock(QStringLiteral("BlynkWRITE"), [&host](Interpreter &run, cBlock &block) {
        // The operands are read before the handler takes over.
        const QString token = operand(run, block, 1);
        // A failure while reading these is outside ownHandler: it is not logged as a write error
        // but passes on to the interpreter, and leaveBy is not reached.
        std::array<QString, 6> values;
        for (int i = 0; i < 6; ++i)
            values[static_cast<size_t>(i)] = operand(run, block, 2 + i);
        ownHandler(run, block,
            [&] {
                QString address = serviceBaseUrl(QStringLiteral("blynk"))
                                  + QStringLiteral("/external/api/batch/update?token=") + UrlEncode(token);
                // All six pins go out in one request, parameter 2 as V0 up to parameter 7 as V5.
                for (int i = 0; i < 6; ++i)
                    address += QStringLiteral("&V%1=").arg(i) + UrlEncode(values[static_cast<size_t>(i)]);
                // Only a missing reply is reported; the status of one that came is not looked at.
                exchange(getRequest(address));
            },
            [&](const QString &what) { host.addLogLine(QStringLiteral("Blynk WRITE error: ") + what); });
        run.leaveBy();
    });
}

void registerCloudBlocks(BlockTable &table, RunHost &host)
{
    table.registerBlock(QStringLiteral("IOT"), [&host](Interpreter &run, cBlock &block) {
        ownHandler(run, block,
            [&] {
                const QString key = operand(run, block, 1);
                std::array<QString, 5> fields;
                for (int i = 0; i < 5; ++i)
                    fields[static_cast<size_t>(i)] = operand(run, block, 2 + i);
                // Fields 1 and 2 always go as numbers, and are stored back so.
                fields[0] = NumberText(ReadNumber(fields[0]));
                fields[1] = NumberText(ReadNumber(fields[1]));
                // Stored before the request goes out, so the variables hold the numeric form even
                // when the exchange then fails.
                run.setVar(block.zParam[2], fields[0]);
                run.setVar(block.zParam[3], fields[1]);
                const WebReply reply = exchange(getRequest(serviceBaseUrl(QStringLiteral("thingSpeak"))
                                                           + QStringLiteral("/update?") + IotQuery(key, fields)));
                // A refused update is logged rather than thrown, so it does not open the warning
                // box that a missing reply does.
                if (reply.status != 200)
                    host.addLogLine(QStringLiteral("ThingSpeak error: HTTP ") + QString::number(reply.status));
            },
            [](const QString &what) { showWarning(QStringLiteral("IOT Error: ") + what); });
        run.leaveBy();
    });

    table.registerBlock(QStringLiteral("GS"), [&host](Interpreter &run, cBlock &block) {
        ownHandler(run, block,
            [&] {
                const QString id = operand(run, block, 1);
                std::array<QString, 5> fields;
                for (int i = 0; i < 5; ++i)
                    fields[static_cast<size_t>(i)] = operand(run, block, 2 + i);
                // Converted to bytes first, because Content-Length must count bytes and not
                // characters.
                const QByteArray body = SheetBody(fields).toUtf8();
                WebRequest request;
                request.verb = "POST";
                request.url = QUrl(serviceBaseUrl(QStringLiteral("googleScript")) + QStringLiteral("/macros/s/")
                                   + UrlEncode(id) + QStringLiteral("/exec"));
                request.headers = {{"Content-Type", "application/x-www-form-urlencoded"},
                                   {"Content-Length", QByteArray::number(body.size())}};
                request.body = body;
                // The reply text alone decides the outcome, not the status. The comparison is
                // exact, so "OK" followed by a line break is logged as failed.
                const QString answer = QString::fromUtf8(exchange(request).body);
                if (answer == QLatin1String("OK"))
                    host.addLogLine(QStringLiteral("Google Sheet - Sent OK"));
                else // the reply may quote the deployment id back
                    host.addLogLine(QStringLiteral("Failed: ") + shownReply(answer, {id}));
            },
            [](const QString &) {}); // failures pass in silence
        run.leaveBy();
    });

    table.registerBlock(QStringLiteral("EMAIL"), [&host](Interpreter &run, cBlock &block) {
        ownHandler(run, block,
            [&] {
                const QString address = operand(run, block, 1);
                const QString message = operand(run, block, 2);
                const QString dt = relayDateTime(platform::clock().now());
                const QString page = relayPageUrl();
                // Thrown inside the body, so the user gets "EMAIL Error: " with this text in a box
                // and no request is sent.
                if (page.isEmpty())
                    throw ExchangeFailed(QString::fromLatin1(kNoRelayAddress));
                const WebReply reply =
                    exchange(getRequest(page + QLatin1Char('?') + EmailQuery(dt, address, message)));
                if (reply.status != 200)
                    host.addLogLine(QStringLiteral("Email error: HTTP ") + QString::number(reply.status));
            },
            [](const QString &what) { showWarning(QStringLiteral("EMAIL Error: ") + what); });
        run.leaveBy();
    });

    table.registerBlock(QStringLiteral("ThingsBoardSEND"), [&host](Interpreter &run, cBlock &block) {
        ownHandler(run, block,
            [&] {
                const QString token = operand(run, block, 1);
                const QString key = operand(run, block, 2);
                const QString value = operand(run, block, 3);
                // The host goes along to the telemetry code; only what that code throws reaches
                // the report below.
                ThingsBoardSend(token, TelemetryJson(key, value), host);
            },
            [&](const QString &what) { host.addLogLine(QStringLiteral("ThingsBoard error: ") + what); });
        run.leaveBy();
    });
}

} // namespace

// The handlers keep a reference to the host, so it must live as long as the table can still run
// them.
void registerInternetBlocks(BlockTable &table, RunHost &host)
{
    registerChatBlocks(table, host);
    registerBlynkBlocks(table, host);
    registerCloudBlocks(table, host);
}
