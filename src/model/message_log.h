#pragma once
// The text of the message window `frm_mBox` (its box `txtMessage`). The
// window shows this text; without a window it is simply kept, so headless
// runs and tests read what the user would have been told.
//
// The text is bounded: a loop that reports on every pass (a misspelt
// variable at delay 0) would otherwise grow it by tens of kilobytes a
// second until OK. It holds at most kMaxChars characters; when a message
// takes it past that, its oldest lines go, down to three quarters of the
// bound, so that trimming is rare and each message costs the same however
// long the text is. A line is a line of the window's box (lineBreakEnd).
// The log counts the lines that went since it was last cleared, and
// `dropped` tells the window how many, so that it drops the same ones
// instead of being filled afresh and its mark of the lines not shown counts
// them too.
//
// A message whose last line alone is longer than what is kept (a name of a
// million letters quoted in "Data file not written: ...") keeps that line
// as the screen shows it: its start, the mark "… (N more characters) …" and
// its end, within platform::kShownLineChars in all
// (platform::lineCutWithin), so that what failed stays in sight and the
// window shows the line as it is, one mark counting exactly what is not.
#include <QObject>
#include <QString>

class MessageLog : public QObject {
    Q_OBJECT
public:
    // The most characters kept (about a megabyte of text).
    static constexpr qsizetype kMaxChars = qsizetype(1) << 20;
    // What is left after the oldest lines went.
    static constexpr qsizetype kKeptChars = kMaxChars / 4 * 3;

    // Where the line break at `i` ends, or -1 when there is none: CR LF,
    // CR, LF, the paragraph mark and the document's two frame marks each
    // end a line of the window's box.
    static qsizetype lineBreakEnd(const QString &text, qsizetype i);
    // How many line breaks the box makes of a text.
    static qsizetype lineBreaks(const QString &text);

    const QString &text() const { return mText; }
    // The lines that went from the text since it was last cleared.
    qsizetype droppedLines() const { return mDroppedLines; }
    // Appends a message, whole lines each ended by CR LF, and asks the
    // window to show itself.
    void append(const QString &text);
    void clear()
    {
        mText.clear();
        mDroppedLines = 0;
        emit cleared();
    }

signals:
    // The message as the log keeps it (its last line cut as said above).
    void appended(const QString &text);
    // The oldest `lines` lines went, after `appended`.
    void dropped(qsizetype lines);
    void showRequested();
    void cleared();

private:
    // Cuts the text's last line, starting at `from` or later, when it alone
    // is longer than what is kept; whether it did.
    bool cutNewestLine(qsizetype from);
    // Drops the oldest lines down to kKeptChars; how many went.
    qsizetype dropOldestLines();

    QString mText;
    qsizetype mDroppedLines = 0;
};
