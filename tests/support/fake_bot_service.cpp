/*
 * Plays the bot service from memory: the constructor hooks answer() into the server, queued
 * updates wait until a request's offset passes them, and sent messages are recorded. Requests
 * outside "/bot" yield no answer here, so the server goes on to its standing ones. The handler
 * keeps a pointer to this object, which must stay in place while the server can receive requests.
 */
#include "support/fake_bot_service.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

namespace {

QByteArray json(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// "42" becomes the JSON number 42, while text that is no whole number, such as "@demo", stays a
// string.
QJsonValue idValue(const QString &id)
{
    bool numeric = false;
    const qint64 n = id.toLongLong(&numeric);
    return numeric ? QJsonValue(n) : QJsonValue(id);
}

} // namespace

FakeBotService::FakeBotService(LocalWebServer &server)
{
    server.handler = [this](const LocalWebServer::Request &request) { return answer(request); };
}

QByteArray FakeBotService::path(const char *method) const
{
    return "/bot" + token.toUtf8() + "/" + method;
}

qint64 FakeBotService::queueText(const QString &chatId, const QString &text, const QString &from)
{
    QJsonObject message{
        {"message_id", static_cast<qint64>(mPending.size() + 1)},
        {"from", QJsonObject{{"id", 7001}, {"is_bot", false}, {"first_name", from}, {"username", from}}},
        {"chat", QJsonObject{{"id", idValue(chatId)}, {"type", "private"}}},
        {"date", 1700000000},
        {"text", text},
    };
    return queueUpdate(QJsonObject{{"message", message}});
}

qint64 FakeBotService::queueUpdate(QJsonObject update)
{
    // Ids must rise from front to back of the queue, because getUpdates drops confirmed updates
    // from the front only and stops at the first one it keeps.
    const qint64 id = nextUpdateId++;
    update.insert(QStringLiteral("update_id"), id);
    mPending.push_back(update);
    return id;
}

QString FakeBotService::formField(const QByteArray &body, const QByteArray &name)
{
    for (const QByteArray &pair : body.split('&')) {
        const qsizetype eq = pair.indexOf('=');
        if (eq < 0 || pair.left(eq) != name)
            continue;
        QByteArray value = pair.mid(eq + 1);
        // Must come before the percent-decoding, or an encoded plus would turn into a blank too:
        // "a%2Bb+c" gives "a+b c".
        value.replace('+', ' ');
        return QString::fromUtf8(QByteArray::fromPercentEncoding(value));
    }
    return {};
}

std::optional<LocalWebServer::Answer> FakeBotService::answer(const LocalWebServer::Request &request)
{
    using Answer = LocalWebServer::Answer;
    const QByteArray p = request.path();
    if (!p.startsWith("/bot"))
        return std::nullopt;
    // For "/bot123:SECRET/getMe" the slash is at 14, so the token is the 10 characters from 4 on
    // and the method starts at 15. Without a slash the rest is the token and the method is empty.
    const qsizetype slash = p.indexOf('/', 4);
    const QByteArray requestToken = p.mid(4, slash < 0 ? -1 : slash - 4);
    const QByteArray method = slash < 0 ? QByteArray() : p.mid(slash + 1);
    if (requestToken != token.toUtf8())
        return Answer::reply(401, R"({"ok":false,"error_code":401,"description":"Unauthorized"})");

    if (method == "getMe") {
        return Answer::json(json({{"ok", true},
                                  {"result", QJsonObject{{"id", 123}, {"is_bot", true}, {"first_name", firstName},
                                                         {"username", userName}}}}));
    }
    if (method == "getUpdates") {
        // A missing offset reads as 0. With 10, 11 and 12 queued, offset 12 drops two and returns
        // 12, which is returned again until a higher offset comes.
        const qint64 offset = formField(request.body, "offset").toLongLong();
        while (!mPending.empty() && mPending.front().value("update_id").toInteger() < offset)
            mPending.pop_front();
        qint64 limit = formField(request.body, "limit").toLongLong();
        if (limit <= 0)
            limit = 100;
        QJsonArray result;
        for (const QJsonObject &u : mPending) {
            if (result.size() >= limit)
                break;
            result.append(u);
        }
        return Answer::json(json({{"ok", true}, {"result", result}}));
    }
    if (method == "sendMessage") {
        Sent s{formField(request.body, "chat_id"), formField(request.body, "text"), request.body};
        // Recorded before the check, so refused messages appear in the list too and count towards
        // later message ids.
        sent << s;
        if (s.chatId.isEmpty() || s.text.isEmpty())
            return Answer::reply(400, R"({"ok":false,"error_code":400,"description":"Bad Request: message text is empty"})");
        return Answer::json(json({{"ok", true},
                                  {"result", QJsonObject{{"message_id", static_cast<qint64>(sent.size())},
                                                         {"chat", QJsonObject{{"id", idValue(s.chatId)}}},
                                                         {"text", s.text}}}}));
    }
    return Answer::reply(404, R"({"ok":false,"error_code":404,"description":"Not Found"})");
}
