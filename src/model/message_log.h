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
// long the text is. `dropped` tells the window which lines went, so that
// it drops the same ones instead of being filled afresh.
#include <QObject>
#include <QString>

class MessageLog : public QObject {
    Q_OBJECT
public:
    // The most characters kept (about a megabyte of text).
    static constexpr qsizetype kMaxChars = qsizetype(1) << 20;
    // What is left after the oldest lines went.
    static constexpr qsizetype kKeptChars = kMaxChars / 4 * 3;

    const QString &text() const { return mText; }
    // Appends the text and asks the window to show itself.
    void append(const QString &text);
    void clear()
    {
        mText.clear();
        emit cleared();
    }

signals:
    void appended(const QString &text);
    // The oldest lines went: `head` is the text they made, whole lines, each
    // ended by CR LF. (A single message longer than the bound cannot be
    // kept whole: then the log is `cleared` and `appended` anew with its
    // tail.)
    void dropped(const QString &head);
    void showRequested();
    void cleared();

private:
    QString mText;
};
