#pragma once
// The interpreter's cases for the internet-service blocks. Each exchange
// happens inside its step, synchronously, through the web-request layer
// (10 s at most, the windows stay live); the step then leaves along the
// block's first line. A failed exchange never ends the run.
//
//   block            request (service setting + path)                     failure of the exchange
//   TELEGRAM         the chat-bot client: init, reset offset, sendMessage  List1 "Telegram error: " + last error
//   TRECEIVE         the main window's bot (host.StartTelegramBot)          the bot shows it
//   TELEGRAMREAD     none: host.takeLastTelegramText into the variable     -
//   BlynkREAD        GET  blynk /external/api/get?token=T&PIN&t=TICKS       List1 "Blynk READ error: "
//   BlynkWRITE       GET  blynk /external/api/batch/update?token=T&V0=..&V5= List1 "Blynk WRITE error: "
//   IOT              GET  thingSpeak /update?key=K&field1=..&field5=        box "IOT Error: "
//   GS               POST googleScript /macros/s/ID/exec, field1=..&field5= nothing
//   EMAIL            GET  emailRelay /mEmail.php?SysName=..&DT=..&Name=..&Email=..&Message=..
//                                                                          box "EMAIL Error: "
//   ThingsBoardSEND  POST thingsBoard /TOKEN/telemetry, {"key":value}       List1, see telemetry.h
//
// Replies: BlynkREAD stores the value of a 2xx reply; any other status is a
// failure of the exchange ("Blynk READ error: HTTP 500", the variable keeps
// its value); IOT and
// EMAIL log "ThingSpeak error: HTTP n" / "Email error: HTTP n" for a status
// other than 200; GS logs "Google Sheet - Sent OK" for the exact reply "OK",
// else "Failed: " + the reply on one line of at most 200 characters with the
// deployment id masked (shownReply). Boxes carry the exclamation icon and
// the program's title. A reply that is cut off or too large (over 1 MiB) is
// a failure of the exchange like a missing one.
//
// Each step sends inside a RequestScope of its run: Stop, a new Run or the
// program's end drop the waiting request at once, and the step then reports
// nothing.
//
// Encoding: tokens, ids, pins and Blynk values go through UrlEncode, the
// IOT, GS and EMAIL values through UrlEncodeGS (url_encoding.h). Failure
// texts come from the web layer and never hold the address, so no token or
// key reaches the log list or a box.
//
// The main window registers them on its interpreter with its run host:
//   registerInternetBlocks(run.blocks(), host);
// The host gives the log list (addLogLine), the bot (StartTelegramBot) and
// the last received chat text (takeLastTelegramText).
#include <QString>
#include <array>

class BlockTable;
class QDateTime;
class RunHost;

void registerInternetBlocks(BlockTable &table, RunHost &host);

namespace internet {

// The e-mail relay: its page (the "emailRelay" site + "/mEmail.php", ""
// while no site is set), the "SysName" and "Name" values it is sent
// (settings "Internet/emailSysName", default "Pemblic", and
// "Internet/emailSenderName", default "Tarnwick") and its date form
// ("2024-03-05 14:07:09").
QString relayPageUrl();
QString relaySysName();
QString relaySenderName();
QString relayDateTime(const QDateTime &when);
// The texts the relay users show when no site is set.
inline constexpr char kNoRelayAddress[] = "E-mail relay address not set.";

// The queries and the body the blocks build, exactly as built. (On the wire
// the web layer writes escaped "-", ".", "_" and "~" as the characters
// themselves, which a server reads the same.)
QString IotQuery(const QString &key, const std::array<QString, 5> &fields);
QString SheetBody(const std::array<QString, 5> &fields);
QString EmailQuery(const QString &dateTime, const QString &address, const QString &message);

} // namespace internet
