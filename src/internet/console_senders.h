#pragma once
// The test console's two web senders, as headless logic: the "Send Email"
// panel (recipient `Text12`, message `Text13`, button `EM`) and
// `SendToGoogleSheet`, which posts five values as one spreadsheet row.
//
// The console window binds them like this:
//   a ConsoleSenders member over a ConsoleMailHost that reads Text12 and
//   Text13 and empties Text13;
//   EM click                  senders.EM_Click()
//   arduinoCB::SendToGoogleSheet(f1..f5)   return senders.SendToGoogleSheet(f1..f5)
//   Form_Unload               senders.Form_Unload()
// IsOnLine, StripOut and GetBetween are platform::IsOnLine() and the
// routines of url_encoding.h.
//
// E-mail: a GET of the relay page ("Internet/emailRelay" + "/mEmail.php")
// with "SysName=..&DT=..&Name=..&Email=..&Message=..", the date, address
// and message in UrlEncodeForm. What the user sees:
//   blank recipient      "Please enter a recipient email address."               exclamation
//   system off line      "No internet connection detected. Unable to send email." critical
//   status 200           "Message sent successfully!" (Text13 emptied)           information
//   other status         "Server error: <status> - <reason phrase>"              exclamation
//   no reply             "An error occurred while sending: <what went wrong>"    critical
// Nothing is sent in the first two cases, nor while no relay is set.
//
// Spreadsheet: a POST of "field1=..&field5=" (UrlEncodeForm) to the web
// app's whole address, the setting "Internet/sheetWebApp"; its redirect to
// the reply is followed. The result is the reply text for a 2xx status,
// "ERR:HTTP <status>" for another, "ERR:" + what went wrong without a
// reply, "ERR:no web-app address set" without an address. It shows nothing.
// Both requests end after 10 s, or at once when the console closes
// (Form_Unload). A reply's status text is shown on one line of at most 200
// characters; a reply cut off or too large is "An error occurred while
// sending: Reply cut off" / "...: Reply too large".
#include <QString>

class ConsoleMailHost {
public:
    virtual ~ConsoleMailHost() = default;
    virtual QString Text12() const = 0;          // the recipient box
    virtual QString Text13() const = 0;          // the message box
    virtual void setText13(const QString &) = 0;
};

class ConsoleSenders {
public:
    explicit ConsoleSenders(ConsoleMailHost &host) : mHost(host) {}

    void EM_Click();
    // The console closed: a request still waiting ends at once and shows
    // nothing ("ERR:Request ended" for the spreadsheet row).
    void Form_Unload() { mUnloaded = true; }
    QString SendToGoogleSheet(const QString &field1, const QString &field2, const QString &field3,
                              const QString &field4, const QString &field5);

private:
    ConsoleMailHost &mHost;
    bool mUnloaded = false;
};
