/*
 * Builds the firmware upload dialog and shows the uploader's reports as label texts, colours,
 * button states and a wait cursor. Clicks on the two buttons go to mUploader, which reports back
 * through the display methods. The constructor attaches the window as display once its controls
 * exist, and the destructor detaches it. Closing the window during an upload stops the upload, and
 * OpenUploaderForm releases the board link before the dialog is shown.
 */
#include "board_windows/uploader_window.h"

#include "controls/window_placement.h"

#include "board/board_link.h"
#include "board/port_controls.h"
#include "controls/gdi_bars.h"
#include "controls/xp_button.h"
#include "model/helpers.h"

#include <QCloseEvent>
#include <QCursor>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>

namespace {

// The parent owns the label and deletes it, so a caller may drop the returned pointer.
QLabel *label(QWidget *parent, const QString &name, const QRect &place, const QString &text = {})
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(place);
    return l;
}

XpBs *button(QWidget *parent, const QString &name, const QString &caption, const QRect &place)
{
    auto *b = new XpBs(parent);
    b->setObjectName(name);
    b->setCaption(caption);
    b->setGeometry(place);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

} // namespace

frmreguploader::frmreguploader(BoardLink *mainLink, QWidget *parent)
    : QDialog(parent), mUploader(mainLink)
{
    setObjectName(QStringLiteral("frmreguploader"));
    setWindowTitle(TranslateText(QStringLiteral("Upload Firmware")));
    setFixedSize(480, 300);

    auto *heading = label(this, QStringLiteral("lblHeading"), QRect(20, 14, 440, 24),
                          TranslateText(QStringLiteral("Arduino UNO firmware")));
    QFont big = heading->font();
    big.setPointSize(big.pointSize() + 3);
    big.setBold(true);
    heading->setFont(big);
    label(this, QStringLiteral("lblSteps"), QRect(20, 40, 440, 20),
          TranslateText(QStringLiteral("Connect the board, click REFRESH, then UPLOAD.")));

    btnRefresh = button(this, QStringLiteral("btnRefresh"), QStringLiteral("REFRESH"), QRect(20, 72, 110, 32));
    label(this, QStringLiteral("lblPortCaption"), QRect(146, 72, 40, 32), TranslateText(QStringLiteral("Port:")));
    Label2 = label(this, QStringLiteral("Label2"), QRect(186, 72, 80, 32));
    QFont bold = Label2->font();
    bold.setBold(true);
    Label2->setFont(bold);
    lblPort = label(this, QStringLiteral("lblPort"), QRect(20, 110, 440, 22));

    btnUpload = button(this, QStringLiteral("btnUpload"), QStringLiteral("UPLOAD"), QRect(20, 144, 110, 32));
    lblProgress = label(this, QStringLiteral("lblProgress"), QRect(146, 144, 314, 32));
    aProgress = label(this, QStringLiteral("aProgress"), QRect(20, 186, 440, 18));
    aProgress->setFrameShape(QFrame::Box);
    lblStatus = label(this, QStringLiteral("lblStatus"), QRect(20, 214, 440, 40));
    lblStatus->setWordWrap(true);
    lblStatus->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1 = label(this, QStringLiteral("Label1"), QRect(20, 258, 440, 22));
    lblProgress->hide();
    aProgress->hide();

    connect(btnRefresh, &XpBs::click, this, &frmreguploader::btnRefresh_click);
    connect(btnUpload, &XpBs::click, this, &frmreguploader::btnUpload_click);

    // Comes last because the display methods use the labels and buttons without a null check.
    mUploader.setDisplay(this);
}

// mUploader is a member and outlives this body, so it is detached first and cannot report into a
// half-destroyed window. setBusy(false) then gives back a wait cursor that is still set.
frmreguploader::~frmreguploader()
{
    mUploader.setDisplay(nullptr);
    setBusy(false);
}

void frmreguploader::SetUploadStatus(std::uint32_t colour, const QString &text)
{
    showStatus(lblStatus, text, colour);
}

void frmreguploader::setProgressCaption(const QString &text, std::uint32_t colour)
{
    showStatus(lblProgress, text, colour);
}

// The image has the size inside the label's box frame, so the bar does not cover the frame.
// `value` counts out of 100.
void frmreguploader::DrawProgress(int value, std::uint32_t colour)
{
    QImage bar(aProgress->contentsRect().size(), QImage::Format_RGB32);
    DrawProgressBar(bar, value, 100, colour);
    aProgress->setPixmap(QPixmap::fromImage(bar));
}

void frmreguploader::setProgressVisible(bool visible)
{
    lblProgress->setVisible(visible);
    aProgress->setVisible(visible);
}

void frmreguploader::setHintText(const QString &text)
{
    Label1->setText(text);
}

// showStatus takes text and colour together, so the present text is passed back unchanged.
void frmreguploader::setHintColour(std::uint32_t colour)
{
    showStatus(Label1, Label1->text(), colour);
}

void frmreguploader::setPortResult(const QString &text, std::uint32_t colour)
{
    showStatus(lblPort, text, colour);
}

void frmreguploader::setPortName(const QString &text)
{
    Label2->setText(text);
}

void frmreguploader::setUploadEnabled(bool enabled)
{
    btnUpload->setEnabledState(enabled);
}

void frmreguploader::setRefreshEnabled(bool enabled)
{
    btnRefresh->setEnabledState(enabled);
}

void frmreguploader::setBusy(bool busy)
{
    // Qt keeps override cursors on an application-wide stack, so each set needs exactly one
    // restore. With this check the calls true, true, false push once and pop once; without it the
    // wait cursor would stay on.
    if (busy == mBusy)
        return;
    mBusy = busy;
    if (busy)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QGuiApplication::restoreOverrideCursor();
}

void frmreguploader::closeEvent(QCloseEvent *event)
{
    // Closing the window ends a running upload: avrdude and whatever it
    // started are stopped at once, and nothing of the upload outlives the
    // window (the board keeps its bootloader; a later upload writes it
    // again).
    if (mUploader.uploading()) {
        mUploader.stop();
        QDialog::reject(); // not reject(), which refuses while the upload unwinds
        event->accept();
        return;
    }
    // With no upload running, the Qt handler calls the virtual reject(), which lets the close
    // through.
    QDialog::closeEvent(event);
}

// Escape arrives here and is ignored during an upload; the close box goes through closeEvent,
// which stops the upload first.
void frmreguploader::reject()
{
    if (!mUploader.uploading())
        QDialog::reject();
}

void OpenUploaderForm(BoardLink &mainLink, QWidget *owner)
{
    // The reader and a run stop, the port closes and the status reads
    // "NOT Connected"; the main window does not reconnect afterwards.
    mainLink.releaseForTestConsole();
    // Created after the release, so the main link has let go before a click can reach the
    // uploader. exec() blocks until the dialog closes, and the destructor runs on return.
    frmreguploader window(&mainLink, owner);
    placeBesideCanvas(&window);
    window.exec();
}
