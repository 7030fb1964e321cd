#pragma once
// The console of a running flowchart, headless: the text screen that OUTPUT
// prints on and INPUT reads from. The window `frmScreen` shows its surface
// and hands it the keys; without a window the console works all the same.
//
// The screen keeps 37 lines of text (top row first) and a retained drawing
// of them, white fixed-pitch text on black, the size of the window's client
// area. Printing and input move a drawing position down the rows; when the
// next row would not fit, or all 37 lines are in use, the screen scrolls by
// one row first. `inputLine` shows a prompt with a blinking cursor (timer
// `timerInput`, 220 ms) and waits, with events running, until Enter, or
// until the run ends (`endInput`).
//
// A row is drawn from the left edge and clipped at the right, so the
// console keeps of each line, and draws, no more than the first
// platform::kShownLineChars characters (far wider than any screen) and a
// mark counting the rest: printing a value of half a million letters costs
// what a row can show, and the 37 lines stay small whatever is printed.
// Unlike other shown texts (platform/shown_text.h) a row keeps no end after
// the mark: the screen clips a row at a few dozen characters, so nothing
// past its start is seen, and text streams into an open row as it is
// printed.
#include <QFont>
#include <QImage>
#include <QObject>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QTimer>
#include <array>
#include <cstdint>

class Console : public QObject {
    Q_OBJECT
public:
    static constexpr int kLines = 37;
    static constexpr int kInputBlinkMs = 220;
    // The designed client area in pixels.
    static QSize designedClientSize() { return {310, 211}; }
    // The fixed-pitch face of the screen, sized so that rows are as tall as
    // the designed layout's (15 pixels).
    static QFont consoleFont();

    explicit Console(QObject *parent = nullptr);

    // ---- The operations of the console -----------------------------------
    // Shows the prompt, waits until Enter (or `endInput`) and returns the
    // typed text; the prompt and the answer stay on the screen as one line.
    QString inputLine(const QString &message);
    // A key typed on the console: 13 Enter, 8 Backspace, anything else a
    // character of the input.
    void processKey(int KeyAscii);
    // Clears the drawing and the lines; the next row is the top one.
    void clearScreen();
    // Prints the text as a closed row (the next print starts a new row), or
    // as an open row when the flag is set.
    void printLine(const QString &text, bool b_NOT_TerminateWithNewLine = false);

    // An input waits (`timerInput` is on).
    bool inputWaiting() const { return mTimerInput.isActive(); }
    // Ends a waiting input as Enter does: the text typed so far is returned.
    void endInput();
    // Ends a waiting input whose line is not kept (a new run clears the
    // screen): the text typed so far is returned, nothing is drawn.
    void abandonInput();

    // ---- State, for the window and for tests --------------------------------
    const QString &line(int index) const { return mLines.at(static_cast<size_t>(index)); }
    int currentLine() const { return mCurrentLine; }
    const QString &typedText() const { return mTyped; }
    const QString &cursor() const { return mCursor; }
    const QString &drawnInputLine() const { return mDrawn; }

    // The retained drawing; at least as large as the client area.
    const QImage &surface() const
    {
        flushDrawing();
        return mSurface;
    }
    QSize clientSize() const { return mClient; }
    // The window's client area changed: the drawing keeps what it holds.
    void setClientSize(const QSize &size);
    // The height of one row of text.
    int rowHeight() const { return mRowHeight; }

    // What the blocks ask of the window: show the console (CLEAR, the
    // console command), or restore it when minimised (OUTPUT).
    void requestShow() { emit showRequested(); }
    void requestRestore() { emit restoreRequested(); }

signals:
    // The drawing changed; a window repaints.
    void surfaceChanged();
    void showRequested();
    void restoreRequested();

private:
    void scrollIfNeeded();
    void clearSurface();
    // Draws what printing left for later: the lines above the current one,
    // each on its row, on a cleared drawing.
    void flushDrawing() const;
    bool atCurrentRow(const QPointF &position) const;
    // Draws the text at the drawing position; a closed row moves the
    // position to the start of the next row, an open one after the text.
    void drawText(const QString &text, bool closedRow);
    void redrawInputLine();
    void timerInput_Timer();

    // Appends to line `index` as the console keeps it (see the top).
    void appendToLine(int index, const QString &text);

    std::array<QString, kLines> mLines;
    // The characters of each line not kept (counted in its mark).
    std::array<qsizetype, kLines> mLeftOut{};
    std::int16_t mCurrentLine = 0;
    QPointF mInputPos;
    QString mPrompt;
    QString mTyped;
    QString mCursor;
    QString mDrawn;
    qsizetype mDrawnLeftOut = 0; // the characters of the input line not drawn
    QTimer mTimerInput;
    bool mInputAbandoned = false;

    QSize mClient;
    // Drawn when someone looks (`surface`) or before anything is drawn
    // over it: printing row after row while the rows match the lines only
    // marks it, so that a run printing thousands of lines between two
    // repaints draws the last screenful once instead of every line.
    mutable QImage mSurface;
    mutable bool mRedrawPending = false;
    // The drawing holds nothing but closed rows of the lines (no input line
    // drawn over itself, nothing given up): only then may printing wait.
    bool mLinesOnly = true;
    QPointF mPos;
    QFont mFont;
    int mRowHeight = 15;
    int mAscent = 12;
    // The drawing shows lines 0 .. current - 1, each as a closed row in
    // its place, and nothing else.
    bool mRowsMatchLines = true;
};
