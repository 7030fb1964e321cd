#pragma once
// frmreguploader, the firmware uploader window: REFRESH finds the board's
// port, UPLOAD writes the companion firmware into the board. The window only
// shows what its FirmwareUploader (board/firmware_uploader.h) reports
// through the UploaderDisplay interface, and passes the two clicks on.
//
// Controls:
//   btnRefresh   "REFRESH"              lblPort    detection result line
//   btnUpload    "UPLOAD"               Label2     the found port ("COM5")
//   lblStatus    status line ("> ...")  Label1     hint under the status line
//   lblProgress  spinner and captions   aProgress  progress bar (DrawProgressBar)
#include "board/firmware_uploader.h"
#include "board/uploader_display.h"

#include <QDialog>
#include <cstdint>

class BoardLink;
class QLabel;
class XpBs;

class frmreguploader : public QDialog, public UploaderDisplay {
    Q_OBJECT
public:
    // `mainLink`: the main window's board link, released before an upload.
    explicit frmreguploader(BoardLink *mainLink, QWidget *parent = nullptr);
    ~frmreguploader() override;

    FirmwareUploader &uploader() { return mUploader; }

    // ---- Controls ----
    XpBs *btnRefresh = nullptr;
    XpBs *btnUpload = nullptr;
    QLabel *lblPort = nullptr;
    QLabel *Label2 = nullptr;      // the found port
    QLabel *lblStatus = nullptr;
    QLabel *Label1 = nullptr;      // hint under the status line
    QLabel *lblProgress = nullptr;
    QLabel *aProgress = nullptr;   // progress bar, drawn with DrawProgressBar

    void btnRefresh_click() { mUploader.btnRefresh_Click(); }
    void btnUpload_click() { mUploader.RunFirmwareUpload(); }

    // ---- UploaderDisplay ----
    void SetUploadStatus(std::uint32_t colour, const QString &text) override;
    void setProgressCaption(const QString &text, std::uint32_t colour) override;
    void DrawProgress(int value, std::uint32_t colour) override;
    void setProgressVisible(bool visible) override;
    void setHintText(const QString &text) override;
    void setHintColour(std::uint32_t colour) override;
    void setPortResult(const QString &text, std::uint32_t colour) override;
    void setPortName(const QString &text) override;
    void setUploadEnabled(bool enabled) override;
    void setRefreshEnabled(bool enabled) override;
    void setBusy(bool busy) override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    FirmwareUploader mUploader;
    bool mBusy = false;
};

// The main window's Comm > "Upload Firmware...": gives the board up (the
// reader and a run stop, the port closes, the status shows "NOT Connected")
// and shows the uploader modally. The main window does not reconnect
// afterwards. `show` runs the window (tests replace the modal run).
void OpenUploaderForm(BoardLink &mainLink, QWidget *owner);
