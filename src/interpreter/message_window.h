#pragma once
// The message window `frm_mBox` (caption "Message"): shows the messages of
// the program (ProgramState::messages) as they arrive, modeless, and shows
// itself with each new one. OK empties the list and hides the window; its
// close box discards the list too.
#include <QWidget>

class ProgramState;
class QPlainTextEdit;
class QPushButton;

class frm_mBox : public QWidget {
    Q_OBJECT
public:
    explicit frm_mBox(ProgramState &state, QWidget *parent = nullptr);

    QPlainTextEdit *txtMessage() const { return mText; }
    QPushButton *cmdOK() const { return mOk; }

    void cmdOK_click();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    ProgramState &mState;
    QPlainTextEdit *mText;
    QPushButton *mOk;
};
