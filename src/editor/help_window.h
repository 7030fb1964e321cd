#pragma once
// The help window: the user's guide (a Markdown file of the program
// folder, "user-guide.md" by default) shown in a window of the
// program's own, so that no viewer has to be installed for it. It is an
// owned window: it stays above its owner and goes with it. One window per
// owner; closing only hides it, and showing a file again reuses it.
//
// Who calls it: the start page's "Getting Started" (for a help file whose
// name ends in ".md"; any other help file still goes to the desktop). The
// start page is modal, so the window is first owned by the page and, when
// the page closes, handed to the main window (handOver) to stay open while
// the user follows it.
#include <QString>
#include <QWidget>

class QTextBrowser;

// Whether the start page's help file is shown in the help window: a
// Markdown file (".md", ".markdown", any letter case).
bool isMarkdownHelpFile(const QString &path);

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    // Files larger than this are not read.
    static constexpr qint64 kMaxBytes = 1 << 20;

    explicit HelpWindow(QWidget *owner);

    // Reads the file and shows it; false (and nothing changes) when it is
    // missing, unreadable or too large.
    bool showFile(const QString &path);
    QString file() const { return mFile; }

    // The help window of `owner` (nullptr when none) and the one that shows
    // `path`, made when needed; nullptr when the file cannot be shown. A new
    // window goes to the right end of `room` (screen pixels; the main
    // window's canvas, so the palette, the run buttons, the menus and the
    // toolbar stay in view), or over the middle of `owner` when `room` is
    // empty; either way inside the screen's available area.
    static HelpWindow *of(QWidget *owner);
    static HelpWindow *open(QWidget *owner, const QString &path, const QRect &room = {});
    // Gives the help window of `from` to `to`, where it stays open, at the
    // same place on the screen.
    static void handOver(QWidget *from, QWidget *to);

    QTextBrowser *browser = nullptr; // the guide, rendered

private:
    QString mFile;
};
