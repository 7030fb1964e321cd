/*
 * Sends an email request or a row of five fields over HTTP for the console and waits for the
 * reply. EM_Click reads the host's text boxes and reports by message box, while SendToGoogleSheet
 * takes arguments and reports through its return value. Both find their address first and give up
 * without a request when there is none, then encode the values, send, and judge the reply before
 * its status. Both read mUnloaded through a RequestScope, so that closing the console ends the
 * wait.
 */
#include "internet/console_senders.h"

#include "internet/service_blocks.h"
#include "internet/url_encoding.h"
#include "internet/web_request.h"
#include "model/helpers.h"
#include "platform/clock.h"
#include "platform/network_state.h"
#include "platform/settings.h"
#include "platform/ui.h"

#include <QUrl>

using namespace internet;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {

void box(const QString &text, MsgIcon icon)
{
    platform::ui().messageBox(text, MsgButtons::OK, icon);
}

} // namespace

// Only the recipient is required: an empty message is still sent, as "&Message=" with nothing
// after it.
void ConsoleSenders::EM_Click()
{
    const QString recipient = TrimBlanks(mHost.Text12());
    const QString message = TrimBlanks(mHost.Text13());
    if (recipient.isEmpty()) {
        box(QStringLiteral("Please enter a recipient email address."), MsgIcon::Exclamation);
        return;
    }
    if (!platform::IsOnLine()) {
        box(QStringLiteral("No internet connection detected. Unable to send email."), MsgIcon::Critical);
        return;
    }
    const QString page = relayPageUrl();
    if (page.isEmpty()) {
        box(QStringLiteral("An error occurred while sending: ") + QString::fromLatin1(kNoRelayAddress),
            MsgIcon::Critical);
        return;
    }
    const QString dt = relayDateTime(platform::clock().now());
    // Each value is encoded on its own before joining; otherwise an & typed in the message would
    // begin another parameter.
    const QString query = QStringLiteral("SysName=") + UrlEncode(relaySysName()) + QStringLiteral("&DT=")
                          + UrlEncodeForm(dt) + QStringLiteral("&Name=") + UrlEncode(relaySenderName())
                          + QStringLiteral("&Email=") + UrlEncodeForm(recipient) + QStringLiteral("&Message=")
                          + UrlEncodeForm(message);
    WebRequest request;
    request.verb = "GET";
    request.url = QUrl(page + QLatin1Char('?') + query);
    // Has to exist before send() and last until it returns, as its condition is what ends the
    // wait.
    const RequestScope scope([this] { return mUnloaded; });
    const WebReply reply = webClient().send(request);
    // The console closed meanwhile: nothing is shown.
    if (reply.outcome == WebReply::Outcome::Ended || mUnloaded)
        return;
    // Comes before the status test, because without a reply there is only the error text to show.
    if (!reply.replied()) {
        box(QStringLiteral("An error occurred while sending: ") + reply.error, MsgIcon::Critical);
        return;
    }
    if (reply.status == 200) {
        box(QStringLiteral("Message sent successfully!"), MsgIcon::Information);
        // Cleared only on success, so after a failure the message is still there to send again.
        // The recipient stays in either case.
        mHost.setText13(QString());
        return;
    }
    box(QStringLiteral("Server error: ") + QString::number(reply.status) + QStringLiteral(" - ")
            + shownReply(reply.statusText),
        MsgIcon::Exclamation);
}

QString ConsoleSenders::SendToGoogleSheet(const QString &field1, const QString &field2, const QString &field3,
                                          const QString &field4, const QString &field5)
{
    const QString address = serviceBaseUrl(QStringLiteral("sheetWebApp"));
    if (address.isEmpty())
        return QStringLiteral("ERR:no web-app address set");
    // All five names are sent even when a value is empty, for example "field3=".
    const QByteArray body = (QStringLiteral("field1=") + UrlEncodeForm(field1) + QStringLiteral("&field2=")
                             + UrlEncodeForm(field2) + QStringLiteral("&field3=") + UrlEncodeForm(field3)
                             + QStringLiteral("&field4=") + UrlEncodeForm(field4) + QStringLiteral("&field5=")
                             + UrlEncodeForm(field5))
                                .toUtf8();
    WebRequest request;
    request.verb = "POST";
    request.url = QUrl(address);
    // The size is taken after toUtf8(), so it counts bytes as Content-Length requires.
    request.headers = {{"Content-Type", "application/x-www-form-urlencoded"},
                       {"Content-Length", QByteArray::number(body.size())}};
    request.body = body;
    const RequestScope scope([this] { return mUnloaded; });
    const WebReply reply = webClient().send(request);
    if (!reply.replied())
        return QStringLiteral("ERR:") + reply.error;
    // Any status from 200 to 299 passes; 404 gives "ERR:HTTP 404".
    if (reply.status < 200 || reply.status > 299)
        return QStringLiteral("ERR:HTTP ") + QString::number(reply.status);
    // The web app's script reports its own failures as a text starting with "ERR:", so a caller
    // can test for that one prefix whichever side failed.
    return QString::fromUtf8(reply.body);
}
