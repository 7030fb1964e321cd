#pragma once
// The telemetry sender: one JSON body posted to a ThingsBoard device's
// telemetry address, "<thingsBoard setting>/<device token>/telemetry"
// (default base "https://thingsboard.cloud/api/v1/"), through the
// web-request layer (10 s, certificate checked). The token is
// percent-encoded (UrlEncode), so it can only ever name the device.
//
// Reports go to the main window's log list through the run's host:
//   status other than 200   "ThingsBoard error: HTTP <status>"
//   no whole reply          "ThingsBoard exception: <what went wrong>"
// (never the address, so never the token); nothing once the run that sent
// it has ended. The run goes on either way.
#include <QString>

class RunHost;

namespace internet {

// True when the service answered 200.
bool ThingsBoardSend(const QString &DeviceToken, const QString &Json, RunHost &host);

// The one-member object the ThingsBoardSEND block sends, always valid
// JSON: the key as a JSON string and the value as TelemetryValue writes it.
QString TelemetryJson(const QString &key, const QString &value);
// A value as the body carries it: a text the run reads as a number
// (IsNumericText) as that number in the run's own writing, outer blanks
// dropped (" 1" -> 1, "012" -> 12, ".5" -> 0.5, "21.5" -> 21.5); true, false
// and null bare; every other text as a JSON string ("on" -> "on").
QString TelemetryValue(const QString &value);
// Whether the text is a number as JSON writes one ("-0.5", "12", "1e3";
// not "012", ".5", "1.", " 1").
bool isJsonNumber(const QString &text);
// The text as a JSON string, quotes included.
QString jsonString(const QString &text);

} // namespace internet
