#pragma once
// The message window `frm_mBox` (caption "Message"): shows the messages of
// the program (ProgramState::messages) as they arrive, modeless, and shows
// itself with each new one. OK (the program's own button) empties the list
// and hides the window; its close box discards the list too. The first time
// it shows it stands in the middle of its owner (of the screen without
// one), below the owner's menus and toolbar; after that where the user
// leaves it. It holds the log's bounded tail (model/message_log.h), its
// newest kShownLines lines, each cut to what a screen can show
// (interpreter/shown_in_box.h), and shows the newest line. When the box
// does not show every line of the messages since the last OK, its first
// line says how many it leaves out ("… (167233 earlier lines not shown)"),
// as every other cut is marked: those the log holds beyond the box's lines
// and those the log itself dropped. The mark only grows until OK or the
// close box clears the messages, and a window made afresh from the log says
// the same.
#include <QWidget>

class ProgramState;
class QPlainTextEdit;
class XpBs;

class frm_mBox : public QWidget {
    Q_OBJECT
public:
    // The most lines the box holds: the log's newest. Laying out a line
    // costs time however short it is, and the log may hold half a million
    // empty ones (a message quoting a text of line breaks held the program
    // for seconds); ordinary messages fill the log with fewer lines.
    static constexpr int kShownLines = 32768;

    explicit frm_mBox(ProgramState &state, QWidget *parent = nullptr);

    QPlainTextEdit *txtMessage() const { return mText; }
    XpBs *cmdOK() const { return mOk; }

    void cmdOK_click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void appendLines(const QString &text);
    void dropLines(qsizetype lines);
    // The log's first `lines` lines that the box still holds, or would,
    // go from view.
    void hideLogLines(qsizetype lines);
    void showNewestLine();
    // The box's lines of the log (its mark of earlier lines not counted).
    qsizetype logLinesInBox() const;
    // Keeps the newest `lines` lines of the log in the box (one at least)
    // below the mark, if there is one.
    void keepNewestLines(qsizetype lines);
    // Puts the mark of the earlier lines first, counting mHiddenLines, or
    // takes it away when there are none.
    void markHiddenLines();

    ProgramState &mState;
    QPlainTextEdit *mText;
    XpBs *mOk;
    bool mPlaced = false;
    bool mHasText = false; // the box holds a message (the next starts a line)
    qsizetype mHiddenLines = 0; // the lines of the messages that the box does not show
    qsizetype mLogLinesHidden = 0; // of those, the log's first lines (the rest it dropped)
    bool mMarked = false; // the box's first line is the mark of mHiddenLines
};
