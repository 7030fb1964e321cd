// The tests' fake chat-bot service as a program, for trying the bot by hand:
//
//   build/tests/support/fake_bot_tool/fake_bot_service [--port N] [--token T]
//
// It listens on 127.0.0.1 (port N, or one the system picks), says which
// line to put into tarnwick.ini, prints every request and every message the
// bot sends, and queues a chat text for each line typed on its input:
//
//   42 /on6        a text "/on6" from chat 42
//   /status        a text from chat 42 (the last chat used)
//
// End it with Ctrl+C or Ctrl+D.
#include "support/fake_bot_service.h"
#include "support/local_web_server.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTextStream>
#include <cstdio>
#include <unistd.h>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    quint16 port = 0;
    QString token = QStringLiteral("123:SECRET");
    for (qsizetype i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--port"))
            port = static_cast<quint16>(args[i + 1].toUInt());
        else if (args[i] == QLatin1String("--token"))
            token = args[i + 1];
    }

    QTextStream out(stdout);
    LocalWebServer server(LocalWebServer::Transport::Http, port);
    if (!server.listening()) {
        QTextStream(stderr) << "Cannot listen: " << server.problem() << Qt::endl;
        return 1;
    }
    FakeBotService bot(server);
    bot.token = token;
    out << "Fake bot service on " << server.baseUrl() << ", bot @" << bot.userName << ", token " << token
        << "\nPut this into tarnwick.ini under the data root:\n[Internet]\ntelegramApi=" << server.baseUrl()
        << "\nType \"<chat id> <text>\" to send the bot a text (the chat id may be left off after the first).\n"
        << Qt::endl;

    QObject::connect(&server, &LocalWebServer::requestReceived, [&] {
        const LocalWebServer::Request &r = server.requests.last();
        out << "<- " << r.method << ' ' << r.path() << (r.body.isEmpty() ? "" : "  ") << r.body << Qt::endl;
    });
    qsizetype shown = 0;
    // After the request is answered (and a sent text decoded).
    QObject::connect(
        &server, &LocalWebServer::requestReceived, &server,
        [&] {
            for (; shown < bot.sent.size(); ++shown)
                out << "   bot says to chat " << bot.sent[shown].chatId << ": " << bot.sent[shown].text << Qt::endl;
        },
        Qt::QueuedConnection);

    QString lastChat = QStringLiteral("42");
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[4096];
        if (!std::fgets(buffer, sizeof buffer, stdin)) {
            app.quit();
            return;
        }
        QString line = QString::fromUtf8(buffer).trimmed();
        if (line.isEmpty())
            return;
        const qsizetype blank = line.indexOf(QLatin1Char(' '));
        bool numeric = false;
        if (blank > 0)
            line.left(blank).toLongLong(&numeric);
        if (numeric) {
            lastChat = line.left(blank);
            line = line.mid(blank + 1);
        }
        const qint64 id = bot.queueText(lastChat, line);
        out << "   queued update " << id << " from chat " << lastChat << ": " << line << Qt::endl;
    });
    return app.exec();
}
