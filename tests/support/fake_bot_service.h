#pragma once
// A fake of the chat-bot service on a LocalWebServer. It knows one bot
// (token, user name, first name) and answers getMe, getUpdates and
// sendMessage the way the service does: a wrong token gets 401 with
// "Unauthorized", getUpdates hands out the queued updates from the asked
// offset on (the ones below it count as confirmed and are dropped), and
// every sendMessage is decoded and kept in `sent`.
//
// Queued one-time answers of the server (`server.queue(...)`) still come
// first, so a test can make one getUpdates stall or close.
#include "support/local_web_server.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <deque>

class FakeBotService {
public:
    explicit FakeBotService(LocalWebServer &server);

    QString token = QStringLiteral("123:SECRET");
    QString userName = QStringLiteral("demo_bot");
    QString firstName = QStringLiteral("Demo");
    qint64 nextUpdateId = 10;

    // Queues a text from a chat (a number for numeric ids); its update id.
    qint64 queueText(const QString &chatId, const QString &text, const QString &from = QStringLiteral("learner"));
    // Queues any update; its "update_id" is set here.
    qint64 queueUpdate(QJsonObject update);
    // Updates not yet confirmed by an offset.
    int pendingCount() const { return static_cast<int>(mPending.size()); }

    struct Sent {
        QString chatId;
        QString text;
        QByteArray body; // as it came
    };
    QList<Sent> sent;

    // Decodes one field of a form body (percent-decoding, UTF-8, "+" = blank).
    static QString formField(const QByteArray &body, const QByteArray &name);
    // The "/bot<token>/<method>" path of the fake's bot.
    QByteArray path(const char *method) const;

private:
    std::optional<LocalWebServer::Answer> answer(const LocalWebServer::Request &request);

    std::deque<QJsonObject> mPending;
};
