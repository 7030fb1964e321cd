#pragma once
// The message window `frm_mBox` (caption "Message"): shows the messages of
// the program (ProgramState::messages) as they arrive, modeless, and shows
// itself with each new one. OK (the program's own button) empties the list
// and hides the window; its close box discards the list too. The first time
// it shows it stands in the middle of its owner (of the screen without
// one), below the owner's menus and toolbar; after that where the user
// leaves it. It holds the log's bounded tail (model/message_log.h), each
// line cut to what a screen can show (platform/shown_text.h), and shows the
// newest line.
#include <QWidget>

class ProgramState;
class QPlainTextEdit;
class XpBs;

class frm_mBox : public QWidget {
    Q_OBJECT
public:
    explicit frm_mBox(ProgramState &state, QWidget *parent = nullptr);

    QPlainTextEdit *txtMessage() const { return mText; }
    XpBs *cmdOK() const { return mOk; }

    void cmdOK_click();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void appendLines(const QString &text);
    void dropLines(const QString &head);
    void showNewestLine();

    ProgramState &mState;
    QPlainTextEdit *mText;
    XpBs *mOk;
    bool mPlaced = false;
    bool mHasText = false; // the box holds a message (the next starts a line)
};
