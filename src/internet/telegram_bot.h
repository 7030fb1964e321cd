#pragma once
// TelegramBot: the program's client of the Telegram Bot API. It checks a
// bot token (getMe), sends a text to a chat (sendMessage) and fetches the
// updates since the last poll (getUpdates), handing each received text to a
// handler by its command word.
//
// There is one client state for the whole program: the flowchart's send
// block, the flowchart's receiver on the main window and the test console's
// bot all share it, so every TelegramInit replaces the token and restarts
// the update offset for all of them.
//
// Calling order: TelegramInit first, then any of the others. A receiver
// calls TelegramInit, TelegramGetMe, TelegramResetOffset, then TelegramPoll
// on a timer; a sender calls TelegramInit, TelegramResetOffset and
// TelegramSendMessage.
//
// Requests go through the web-request layer (internet/web_request.h) to the
// address of the setting "Internet/telegramApi" as POSTs with a form body;
// they are synchronous and keep the event loop turning, so a poll tick must
// guard itself against running twice (a busy flag).
//
// Secrets: the token never leaves this client in a text. Every text it
// hands out (the last error, the bot's name) passes `redactSecrets`, and so
// must every text a caller shows that came from the service (received chat
// texts included). Texts taken from a reply (a description, the start of a
// refused reply, the bot's name) are one line of at most 200 characters
// (shownReply, web_request.h).
//
// Senders that go away: every request goes through the web layer, so it
// ends with the RequestScope it was sent in; an operation whose request
// ended that way records no failure, and its caller shows nothing.
//
// Handlers: a BotHandler overrides the command methods it offers and
// leaves out the others; a record whose command word names a method the
// handler left out is passed over, as is a record whose method fails, and
// the records after it are still dispatched.
#include "internet/url_encoding.h" // UrlEncode

#include <QByteArray>
#include <QList>
#include <QString>
#include <exception>

namespace internet {

// The program's one bot state.
struct BotState {
    QString gBotToken;            // the token of TelegramInit, outer blanks removed by the callers
    qint64 gLastUpdateId = 0;     // highest update id seen; the next poll asks from here + 1
    int gBotTimeoutMs = 10000;    // time-out of one request
    QString gBotLastError;        // the last failure ("" for none), already redacted
};
BotState &botState();

// One received text.
struct TelegramUpdate {
    QString updateId;     // the update id in decimal
    QString chatId;       // the chat's id ("" when the update names no chat)
    QString sender;       // the sender's user name, else first name, else ""
    QString text;         // the text, outer blanks removed
    QString commandWord;  // see CommandWord
};

// Thrown by the command methods a handler leaves out.
struct BotMethodMissing : std::exception {
    const char *what() const noexcept override { return "Object doesn't support this property or method"; }
};

// The object a poll hands received texts to. Every method is optional: the
// default of each is "not offered".
class BotHandler {
public:
    virtual ~BotHandler() = default;
    virtual void Cmd_on6(const QString &ChatID, const QString &UserName);
    virtual void Cmd_off6(const QString &ChatID, const QString &UserName);
    virtual void Cmd_on7(const QString &ChatID, const QString &UserName);
    virtual void Cmd_off7(const QString &ChatID, const QString &UserName);
    virtual void Cmd_on8(const QString &ChatID, const QString &UserName);
    virtual void Cmd_off8(const QString &ChatID, const QString &UserName);
    virtual void Cmd_on9(const QString &ChatID, const QString &UserName);
    virtual void Cmd_off9(const QString &ChatID, const QString &UserName);
    virtual void Cmd_on10(const QString &ChatID, const QString &UserName);
    virtual void Cmd_off10(const QString &ChatID, const QString &UserName);
    virtual void Cmd_LedOff(const QString &ChatID, const QString &UserName);
    virtual void Cmd_Status(const QString &ChatID, const QString &UserName);
    virtual void Cmd_Help(const QString &ChatID, const QString &UserName);
    virtual void Cmd_Unknown(const QString &ChatID, const QString &UserName, const QString &RawText);
};

// ---- Public operations ----
// Starts the client afresh: token, time-out (10000 when TimeoutMs <= 0),
// offset 0, no error.
void TelegramInit(const QString &Token, int TimeoutMs);
// Checks the token; true with the bot's display name ("@user (First)",
// "@user", "First" or "Unknown bot"), else false with the last error set.
bool TelegramGetMe(QString &BotName);
// Sends a text to a chat; true when the service accepted it.
bool TelegramSendMessage(const QString &ChatID, const QString &Text);
// Fetches the updates since the last poll and dispatches each text.
void TelegramPoll(BotHandler &Handler);
QString TelegramLastError();
void TelegramResetOffset();

// ---- Parts, open for tests ----
// One POST to the service; the reply body, "" when no whole reply came
// (the failure is then in the last error: "Read timeout", "The server
// closed the connection", "Reply cut off", "Reply too large", ...).
QByteArray TelegramPost(const QString &Path, const QByteArray &Body);
// The records of a getUpdates reply, in its order, and the highest update id
// in it (`highestId` is left alone when the reply has none). A reply that is
// not complete JSON gives no records and leaves `highestId` alone.
QList<TelegramUpdate> ParseUpdates(const QByteArray &Reply, qint64 &highestId);
// The command word of a text: lower case, outer blanks removed, a leading
// "/" dropped, everything from the first "@" on dropped ("/Status@Bot" ->
// "status").
QString CommandWord(const QString &text);
// A token holds only ASCII letters, digits, ":", "_" and "-" (and is not empty).
bool isValidBotToken(const QString &token);
// The text with every token given in this run, and its secret part after
// the ":", replaced by "***" (maskSecrets, web_request.h).
QString redactSecrets(const QString &text);

} // namespace internet
