#include "internet/telegram_bot.h"

#include "internet/web_request.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>

namespace internet {
namespace {

// The chat commands: the command word of a received text names the
// handler method it goes to; the first matching row wins, any other word
// goes to Cmd_Unknown with the text.
//
//   command word                    method
//   on6 / off6 ... on10 / off10     Cmd_on6 / Cmd_off6 ... Cmd_on10 / Cmd_off10
//   ledoff, led_off, led off        Cmd_LedOff
//   status                          Cmd_Status
//   help, start                     Cmd_Help
//   (anything else)                 Cmd_Unknown(ChatID, UserName, RawText)
using CommandMethod = void (BotHandler::*)(const QString &, const QString &);
struct CommandRow {
    const char *word;
    CommandMethod method;
};
const CommandRow kCommands[] = {
    {"on6", &BotHandler::Cmd_on6},       {"off6", &BotHandler::Cmd_off6},
    {"on7", &BotHandler::Cmd_on7},       {"off7", &BotHandler::Cmd_off7},
    {"on8", &BotHandler::Cmd_on8},       {"off8", &BotHandler::Cmd_off8},
    {"on9", &BotHandler::Cmd_on9},       {"off9", &BotHandler::Cmd_off9},
    {"on10", &BotHandler::Cmd_on10},     {"off10", &BotHandler::Cmd_off10},
    {"ledoff", &BotHandler::Cmd_LedOff}, {"led_off", &BotHandler::Cmd_LedOff},
    {"led off", &BotHandler::Cmd_LedOff},
    {"status", &BotHandler::Cmd_Status},
    {"help", &BotHandler::Cmd_Help},     {"start", &BotHandler::Cmd_Help},
};

const QString kNoResponse = QStringLiteral("No response from Telegram. Check internet connection.");
const QString kTokenRejected = QStringLiteral("Token rejected by Telegram.");
const QString kInvalidToken = QStringLiteral("Invalid bot token.");
const QString kUnreadableReply = QStringLiteral("Telegram sent a reply that could not be read.");

// Every token given to the client in this run: a text made while one token
// was in force may be handed out after another replaced it.
QStringList &knownTokens()
{
    static QStringList tokens;
    return tokens;
}

void setLastError(const QString &text)
{
    botState().gBotLastError = redactSecrets(text);
}

// Blanks (character 32 only) removed at both ends.
QString trimBlanks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(begin, end - begin);
}

// A JSON id (number or text) as text; "" for anything else.
QString idText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble()) {
        const double d = value.toDouble();
        const qint64 whole = value.toInteger(0);
        if (static_cast<double>(whole) == d)
            return QString::number(whole);
        return QString::number(d, 'g', 17);
    }
    return {};
}

QJsonObject replyObject(const QByteArray &reply, bool *valid = nullptr)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(reply, &error);
    const bool ok = error.error == QJsonParseError::NoError && doc.isObject();
    if (valid)
        *valid = ok;
    return ok ? doc.object() : QJsonObject();
}

bool replyIsOk(const QByteArray &reply)
{
    return replyObject(reply).value(QLatin1String("ok")).toBool(false);
}

QString tokenPath(const QString &method)
{
    return QStringLiteral("/bot") + botState().gBotToken + QLatin1Char('/') + method;
}

// One POST to the service, as the web layer answered it. A failure of the
// request itself is put in the last error (nothing when its sender has gone,
// who is not told anything).
WebReply post(const QString &Path, const QByteArray &Body)
{
    WebRequest request;
    request.verb = "POST";
    request.url = QUrl(serviceBaseUrl(QStringLiteral("telegramApi")) + Path);
    request.headers = {{"Content-Type", "application/x-www-form-urlencoded"},
                       {"Content-Length", QByteArray::number(Body.size())},
                       {"Connection", "close"}};
    request.body = Body;
    request.timeoutMs = botState().gBotTimeoutMs;
    const WebReply reply = webClient().send(request);
    switch (reply.outcome) {
    case WebReply::Outcome::Replied: break;
    case WebReply::Outcome::Ended: break;
    case WebReply::Outcome::TimedOut: setLastError(QStringLiteral("Read timeout")); break;
    case WebReply::Outcome::Refused: setLastError(QStringLiteral("InternetConnect failed")); break;
    case WebReply::Outcome::Failed: setLastError(reply.error); break;
    }
    return reply;
}

} // namespace

BotState &botState()
{
    static BotState state;
    return state;
}

// ---- Handler defaults: the method is not offered ----
void BotHandler::Cmd_on6(const QString &, const QString &) { throw BotMethodMissing(); }
void BotHandler::Cmd_off6(const QString &, const QString &) { throw BotMethodMissing(); }
void BotHandler::Cmd_on7(const QString &, const QString &) { throw BotMethodMissing(); }
void BotHandler::Cmd_off7(const QString &, const QString &) { throw BotMethodMissing(); }
void BotHandler::Cmd_on8(const QString &, const QString &) { throw BotMethodMissing(); }
void BotHandler::Cmd_off8(const QString &, const QString &) { throw BotMethodMissing(); }
void BotHandler::Cmd_on9(const QString &, const QString &) { throw BotMethodMissing(); }
void BotHandler::Cmd_off9(const QString &, const QString &) { throw BotMethodMissing(); }
void BotHandler::Cmd_on10(const QString &, const QString &) { throw BotMethodMissing(); }
void BotHandler::Cmd_off10(const QString &, const QString &) { throw BotMethodMissing(); }
void BotHandler::Cmd_LedOff(const QString &, const QString &) { throw BotMethodMissing(); }
void BotHandler::Cmd_Status(const QString &, const QString &) { throw BotMethodMissing(); }
void BotHandler::Cmd_Help(const QString &, const QString &) { throw BotMethodMissing(); }
void BotHandler::Cmd_Unknown(const QString &, const QString &, const QString &) { throw BotMethodMissing(); }

// ---- Public operations ----

void TelegramInit(const QString &Token, int TimeoutMs)
{
    BotState &s = botState();
    s.gBotToken = Token;
    if (!Token.isEmpty() && !knownTokens().contains(Token))
        knownTokens().append(Token);
    s.gLastUpdateId = 0;
    s.gBotTimeoutMs = TimeoutMs > 0 ? TimeoutMs : kRequestTimeoutMs;
    s.gBotLastError.clear();
}

void TelegramResetOffset()
{
    botState().gLastUpdateId = 0;
}

QString TelegramLastError()
{
    return redactSecrets(botState().gBotLastError);
}

bool TelegramGetMe(QString &BotName)
{
    BotName.clear();
    setLastError({});
    if (!isValidBotToken(botState().gBotToken)) {
        setLastError(kInvalidToken);
        return false;
    }
    const WebReply sent = post(tokenPath(QStringLiteral("getMe")), {});
    if (sent.outcome == WebReply::Outcome::Ended)
        return false;
    if (!sent.replied()) {
        // A reply that came cut off or too large says so; no reply at all
        // is the missing connection.
        if (sent.status == 0 || sent.outcome == WebReply::Outcome::TimedOut)
            setLastError(kNoResponse);
        return false;
    }
    const QByteArray &reply = sent.body;
    if (reply.isEmpty()) {
        setLastError(kNoResponse);
        return false;
    }
    bool valid = false;
    const QJsonObject answer = replyObject(reply, &valid);
    if (!valid) {
        setLastError(kUnreadableReply);
        return false;
    }
    if (answer.value(QLatin1String("ok")).toBool(false)) {
        const QJsonObject result = answer.value(QLatin1String("result")).toObject();
        const QString u = result.value(QLatin1String("username")).toString();
        const QString f = result.value(QLatin1String("first_name")).toString();
        QString name;
        if (!u.isEmpty() && !f.isEmpty())
            name = QLatin1Char('@') + u + QStringLiteral(" (") + f + QLatin1Char(')');
        else if (!u.isEmpty())
            name = QLatin1Char('@') + u;
        else if (!f.isEmpty())
            name = f;
        else
            name = QStringLiteral("Unknown bot");
        BotName = shownReply(redactSecrets(name));
        return true;
    }
    const QString description = answer.value(QLatin1String("description")).toString();
    setLastError(description.isEmpty() ? kTokenRejected : shownReply(redactSecrets(description)));
    return false;
}

bool TelegramSendMessage(const QString &ChatID, const QString &Text)
{
    if (!isValidBotToken(botState().gBotToken)) {
        setLastError(kInvalidToken);
        return false;
    }
    const QString body = QStringLiteral("chat_id=") + UrlEncode(ChatID) + QStringLiteral("&text=") + UrlEncode(Text);
    const WebReply sent = post(tokenPath(QStringLiteral("sendMessage")), body.toUtf8());
    if (sent.outcome == WebReply::Outcome::Ended)
        return false;
    if (sent.replied() && replyIsOk(sent.body))
        return true;
    // Without a whole reply, what went wrong (the request's failure);
    // else the start of the reply, on one line.
    setLastError(QStringLiteral("sendMessage failed: ")
                 + (sent.replied() ? shownReply(redactSecrets(QString::fromUtf8(sent.body)))
                                   : botState().gBotLastError));
    return false;
}

void TelegramPoll(BotHandler &Handler)
{
    BotState &s = botState();
    setLastError({});
    if (!isValidBotToken(s.gBotToken)) {
        setLastError(kInvalidToken);
        return;
    }
    const QString body = QStringLiteral("offset=") + QString::number(s.gLastUpdateId + 1)
                         + QStringLiteral("&limit=100&timeout=0");
    const QByteArray reply = TelegramPost(tokenPath(QStringLiteral("getUpdates")), body.toUtf8());
    if (reply.isEmpty())
        return;
    // The whole reply is read before anything is dispatched.
    qint64 highest = s.gLastUpdateId;
    const QList<TelegramUpdate> records = ParseUpdates(reply, highest);
    if (highest > s.gLastUpdateId)
        s.gLastUpdateId = highest;

    // Each record on its own: one the handler does not take, or that fails
    // in the handler, is passed over and the others still reach it.
    for (const TelegramUpdate &record : records) {
        try {
            CommandMethod method = nullptr;
            for (const CommandRow &row : kCommands) {
                if (record.commandWord == QLatin1String(row.word)) {
                    method = row.method;
                    break;
                }
            }
            if (method)
                (Handler.*method)(record.chatId, record.sender);
            else
                Handler.Cmd_Unknown(record.chatId, record.sender, record.text);
        } catch (...) {
            // Passed over; the next record goes on.
        }
    }
}

// ---- Parts ----

QByteArray TelegramPost(const QString &Path, const QByteArray &Body)
{
    if (!isValidBotToken(botState().gBotToken)) {
        setLastError(kInvalidToken);
        return {};
    }
    const WebReply reply = post(Path, Body);
    return reply.replied() ? reply.body : QByteArray();
}

QList<TelegramUpdate> ParseUpdates(const QByteArray &Reply, qint64 &highestId)
{
    bool valid = false;
    const QJsonObject answer = replyObject(Reply, &valid);
    if (!valid)
        return {};
    const QJsonArray updates = answer.value(QLatin1String("result")).toArray();

    QList<TelegramUpdate> records;
    qint64 highest = highestId;
    for (const QJsonValue &item : updates) {
        const QJsonObject update = item.toObject();
        const QJsonValue idValue = update.value(QLatin1String("update_id"));
        if (!idValue.isDouble())
            continue;
        const qint64 id = idValue.toInteger(-1);
        if (id < 0 || static_cast<double>(id) != idValue.toDouble())
            continue;
        if (id > highest)
            highest = id;

        // The update's own message, not one it quotes or replies to.
        QJsonObject message;
        for (const char *kind : {"message", "edited_message", "channel_post", "edited_channel_post"}) {
            const QJsonValue v = update.value(QLatin1String(kind));
            if (v.isObject()) {
                message = v.toObject();
                break;
            }
        }
        const QString text = message.value(QLatin1String("text")).toString();
        if (text.isEmpty())
            continue; // a photo, a join, ...: only the offset moves on

        TelegramUpdate record;
        record.updateId = QString::number(id);
        record.chatId = idText(message.value(QLatin1String("chat")).toObject().value(QLatin1String("id")));
        const QJsonObject from = message.value(QLatin1String("from")).toObject();
        record.sender = from.value(QLatin1String("username")).toString();
        if (record.sender.isEmpty())
            record.sender = from.value(QLatin1String("first_name")).toString();
        record.text = trimBlanks(text);
        record.commandWord = CommandWord(text);
        records << record;
    }
    highestId = highest;
    return records;
}

QString CommandWord(const QString &text)
{
    QString word = trimBlanks(text).toLower();
    if (word.startsWith(QLatin1Char('/')))
        word.remove(0, 1);
    const qsizetype at = word.indexOf(QLatin1Char('@'));
    if (at >= 0)
        word.truncate(at);
    return trimBlanks(word);
}

bool isValidBotToken(const QString &token)
{
    if (token.isEmpty())
        return false;
    for (const QChar c : token) {
        const char16_t u = c.unicode();
        const bool ok = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == ':'
                        || u == '_' || u == '-';
        if (!ok)
            return false;
    }
    return true;
}

QString redactSecrets(const QString &text)
{
    QStringList tokens = knownTokens();
    if (!botState().gBotToken.isEmpty() && !tokens.contains(botState().gBotToken))
        tokens << botState().gBotToken;
    // Each token whole, then the secret after the bot's number, also where
    // the number was left off.
    QStringList secrets;
    for (const QString &token : std::as_const(tokens)) {
        secrets << token;
        const qsizetype colon = token.indexOf(QLatin1Char(':'));
        if (colon >= 0)
            secrets << token.mid(colon + 1);
    }
    return maskSecrets(text, secrets);
}

} // namespace internet
