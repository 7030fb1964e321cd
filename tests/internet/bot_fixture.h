/*
 * Gives the bot tests a client that talks to a local fake, and a handler that writes down the
 * commands it receives. SetUp stops if the server is not listening, then stores its address as the
 * API base and initialises the client with the fake's token. TearDown clears the address, because
 * the setting would otherwise outlast the test. A fixture that derives from this one has to run
 * this SetUp before it uses the client.
 */
#pragma once
// The chat-bot client pointed at a fake bot service on the local server,
// with the client started afresh on the fake's token.
#include "internet/telegram_bot.h"

#include "support/fake_bot_service.h"
#include "support/local_web_server.h"
#include "support/printers.h"
#include "support/test_settings.h"

#include <gtest/gtest.h>

struct BotFixture : ::testing::Test {
    // Must stay above service, which is built from it and, as members go in reverse order, is
    // destroyed first.
    LocalWebServer server;
    FakeBotService service{server};

    void SetUp() override
    {
        ASSERT_TRUE(server.listening()) << server.problem().toStdString();
        writeSetting(QStringLiteral("Internet/telegramApi"), server.baseUrl());
        internet::TelegramInit(service.token, 10000);
    }
    void TearDown() override { writeSetting(QStringLiteral("Internet/telegramApi"), {}); }
};

// A handler that offers every method and records each call as
// "method|chat|sender[|text]".
struct RecordingHandler : internet::BotHandler {
    QStringList calls;
    // Tests isNull, not isEmpty: a call without t gives "on6|42|7", while an empty but non-null
    // text still adds its bar, as in "Unknown|42|7|".
    void note(const char *m, const QString &c, const QString &u, const QString &t = {})
    {
        calls << QString::fromLatin1(m) + '|' + c + '|' + u + (t.isNull() ? QString() : '|' + t);
    }
    void Cmd_on6(const QString &c, const QString &u) override { note("on6", c, u); }
    void Cmd_off6(const QString &c, const QString &u) override { note("off6", c, u); }
    void Cmd_on7(const QString &c, const QString &u) override { note("on7", c, u); }
    void Cmd_off7(const QString &c, const QString &u) override { note("off7", c, u); }
    void Cmd_on8(const QString &c, const QString &u) override { note("on8", c, u); }
    void Cmd_off8(const QString &c, const QString &u) override { note("off8", c, u); }
    void Cmd_on9(const QString &c, const QString &u) override { note("on9", c, u); }
    void Cmd_off9(const QString &c, const QString &u) override { note("off9", c, u); }
    void Cmd_on10(const QString &c, const QString &u) override { note("on10", c, u); }
    void Cmd_off10(const QString &c, const QString &u) override { note("off10", c, u); }
    void Cmd_LedOff(const QString &c, const QString &u) override { note("LedOff", c, u); }
    void Cmd_Status(const QString &c, const QString &u) override { note("Status", c, u); }
    void Cmd_Help(const QString &c, const QString &u) override { note("Help", c, u); }
    void Cmd_Unknown(const QString &c, const QString &u, const QString &t) override { note("Unknown", c, u, t); }
};
