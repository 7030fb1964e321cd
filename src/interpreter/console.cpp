#include "interpreter/console.h"

#include "platform/clock.h"
#include "platform/shown_text.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int kDesignedRowHeight = 15; // the designed face's row height
const QColor kBackground(Qt::black);
const QColor kText(Qt::white);

bool haveFonts()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
}

// Appends the text to a row as the console keeps and draws it: the row's
// first kShownLineChars characters (a cut never splits a surrogate pair),
// then the mark of what is left out, which `leftOut` counts.
void appendToRow(QString &row, qsizetype &leftOut, const QString &text)
{
    if (leftOut > 0) {
        // Already cut: only the mark changes.
        row.chop(platform::shownTextMark(leftOut).size());
        leftOut += text.size();
    } else {
        qsizetype take = std::min(text.size(), std::max<qsizetype>(platform::kShownLineChars - row.size(), 0));
        if (take < text.size() && take > 0 && text[take - 1].isHighSurrogate())
            --take;
        row += QStringView(text).first(take);
        if (take == text.size())
            return;
        leftOut = text.size() - take;
    }
    row += platform::shownTextMark(leftOut);
}

// The row a text makes on its own.
QString shownRow(const QString &text)
{
    QString row;
    qsizetype leftOut = 0;
    appendToRow(row, leftOut, text);
    return row;
}

} // namespace

QFont Console::consoleFont()
{
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPixelSize(13);
    if (haveFonts()) {
        // The largest size whose rows fit the designed row height.
        while (font.pixelSize() > 8 && QFontMetrics(font).height() > kDesignedRowHeight)
            font.setPixelSize(font.pixelSize() - 1);
    }
    return font;
}

Console::Console(QObject *parent) : QObject(parent), mClient(designedClientSize())
{
    mTimerInput.setInterval(kInputBlinkMs);
    connect(&mTimerInput, &QTimer::timeout, this, &Console::timerInput_Timer);
    if (haveFonts()) {
        mFont = consoleFont();
        const QFontMetrics fm(mFont);
        mRowHeight = fm.height();
        mAscent = fm.ascent();
        mSurface = QImage(mClient, QImage::Format_RGB32);
    }
    clearScreen();
}

// ---- Drawing ------------------------------------------------------------------

void Console::clearSurface()
{
    if (!mSurface.isNull())
        mSurface.fill(kBackground);
    mRedrawPending = false;
    mLinesOnly = true;
    mPos = QPointF(0, 0);
    mRowsMatchLines = true;
}

// The same drawing as printing the lines one closed row after another on a
// cleared surface (and so as scrolling such a drawing up a row).
void Console::flushDrawing() const
{
    if (!mRedrawPending)
        return;
    mRedrawPending = false;
    if (mSurface.isNull())
        return;
    mSurface.fill(kBackground);
    QPainter painter(&mSurface);
    painter.setFont(mFont);
    painter.setPen(kText);
    qreal y = 0;
    for (int i = 0; i < mCurrentLine; ++i) {
        painter.drawText(QPointF(0, y + mAscent), mLines[static_cast<size_t>(i)]);
        y += mRowHeight;
    }
}

void Console::drawText(const QString &text, bool closedRow)
{
    qreal width = 8.0 * text.size();
    if (!mSurface.isNull()) {
        flushDrawing();
        QPainter painter(&mSurface);
        painter.setFont(mFont);
        painter.setPen(kText);
        painter.drawText(QPointF(mPos.x(), mPos.y() + mAscent), text);
        if (!closedRow)
            width = QFontMetricsF(mFont).horizontalAdvance(text);
    }
    if (closedRow)
        mPos = QPointF(0, mPos.y() + mRowHeight);
    else
        mPos.setX(mPos.x() + width);
}

void Console::setClientSize(const QSize &size)
{
    if (size.isEmpty() || size == mClient)
        return;
    mClient = size;
    if (mSurface.isNull())
        return;
    flushDrawing();
    const QSize grown = mSurface.size().expandedTo(size);
    if (grown != mSurface.size()) {
        QImage larger(grown, QImage::Format_RGB32);
        larger.fill(kBackground);
        QPainter(&larger).drawImage(0, 0, mSurface);
        mSurface = larger;
    }
    emit surfaceChanged();
}

// ---- The operations ---------------------------------------------------------------

void Console::scrollIfNeeded()
{
    if (mPos.y() + mRowHeight <= mClient.height() && mCurrentLine <= kLines - 1)
        return;
    std::move(mLines.begin() + 1, mLines.end(), mLines.begin());
    mLines.back().clear();
    std::move(mLeftOut.begin() + 1, mLeftOut.end(), mLeftOut.begin());
    mLeftOut.back() = 0;
    if (mRowsMatchLines && !mSurface.isNull() && mCurrentLine > 0 && !mRedrawPending) {
        // The drawing shows just the lines above the current one, each on
        // its row: moving the pixels up one row draws the same as
        // clearing and drawing them again, only faster.
        const qsizetype rowBytes = mSurface.bytesPerLine() * mRowHeight;
        const qsizetype total = mSurface.sizeInBytes();
        uchar *bits = mSurface.bits();
        if (rowBytes < total)
            std::memmove(bits, bits + rowBytes, static_cast<size_t>(total - rowBytes));
        --mCurrentLine;
        QPainter(&mSurface).fillRect(QRect(0, mCurrentLine * mRowHeight, mSurface.width(), mSurface.height()),
                                     kBackground);
        mPos = QPointF(0, mCurrentLine * mRowHeight);
        return;
    }
    // Otherwise the lines above the current one are drawn afresh, each on
    // its row, when the drawing is next needed; a drawing that still waits
    // for that needs no clearing.
    if (!mRowsMatchLines || !mRedrawPending)
        clearSurface();
    mCurrentLine = static_cast<std::int16_t>(std::max(0, mCurrentLine - 1));
    mPos = QPointF(0, mCurrentLine * mRowHeight);
    mRedrawPending = true;
}

// Whether the next row drawn for the current line sits where a redraw of
// the lines would put it.
bool Console::atCurrentRow(const QPointF &position) const
{
    return position.x() == 0 && position.y() == static_cast<qreal>(mCurrentLine) * mRowHeight;
}

void Console::printLine(const QString &text, bool b_NOT_TerminateWithNewLine)
{
    scrollIfNeeded();
    if (b_NOT_TerminateWithNewLine || !atCurrentRow(mPos))
        mRowsMatchLines = false;
    appendToLine(mCurrentLine, text);
    if (mRowsMatchLines && mLinesOnly && !mSurface.isNull()) {
        // A closed row in its place: drawn with the others when needed.
        mRedrawPending = true;
        mPos = QPointF(0, mPos.y() + mRowHeight);
    } else {
        drawText(shownRow(text), !b_NOT_TerminateWithNewLine);
    }
    if (!b_NOT_TerminateWithNewLine)
        ++mCurrentLine;
    emit surfaceChanged();
}

void Console::appendToLine(int index, const QString &text)
{
    const auto i = static_cast<size_t>(index);
    appendToRow(mLines[i], mLeftOut[i], text);
}

void Console::clearScreen()
{
    clearSurface();
    for (QString &line : mLines)
        line.clear();
    mLeftOut.fill(0);
    mCurrentLine = 0;
    emit surfaceChanged();
}

QString Console::inputLine(const QString &message)
{
    scrollIfNeeded();
    mInputPos = mPos;
    mPrompt = message;
    mTyped.clear();
    mCursor = QStringLiteral("_");
    mDrawn.clear();
    mDrawnLeftOut = 0;
    mInputAbandoned = false;
    mTimerInput.start();
    // Nothing shows before the first tick or the first key.
    while (mTimerInput.isActive())
        platform::pumpEventsFor(50);
    mCursor.clear();
    if (!atCurrentRow(mInputPos))
        mRowsMatchLines = false;
    if (mInputAbandoned) {
        mInputAbandoned = false;
        return mTyped;
    }
    redrawInputLine();
    mLines[static_cast<size_t>(mCurrentLine)] = mDrawn;
    mLeftOut[static_cast<size_t>(mCurrentLine)] = mDrawnLeftOut;
    ++mCurrentLine;
    emit surfaceChanged();
    return mTyped;
}

void Console::endInput()
{
    mTimerInput.stop();
}

void Console::abandonInput()
{
    if (!inputWaiting())
        return;
    mInputAbandoned = true;
    mTimerInput.stop();
}

void Console::redrawInputLine()
{
    mLinesOnly = false;
    if (!mSurface.isNull() && !mDrawn.isEmpty()) {
        // Drawn over in the background colour, the old line disappears.
        flushDrawing();
        QPainter p(&mSurface);
        const qreal width = QFontMetricsF(mFont).horizontalAdvance(mDrawn);
        p.fillRect(QRectF(mInputPos.x(), mInputPos.y(), std::ceil(width) + 1, mRowHeight), kBackground);
    }
    // A long prompt is kept and drawn as any row is.
    mDrawn.clear();
    mDrawnLeftOut = 0;
    for (const QString &part : {mPrompt, QStringLiteral(" >"), mTyped, mCursor})
        appendToRow(mDrawn, mDrawnLeftOut, part);
    mPos = mInputPos;
    drawText(mDrawn, true);
    emit surfaceChanged();
}

void Console::timerInput_Timer()
{
    redrawInputLine();
    mCursor = mCursor == QLatin1String("_") ? QStringLiteral(" ") : QStringLiteral("_");
}

void Console::processKey(int KeyAscii)
{
    if (KeyAscii == 13) {
        mTimerInput.stop();
    } else if (KeyAscii == 8) {
        if (!mTyped.isEmpty())
            mTyped.chop(1);
    } else if (inputWaiting()) {
        mTyped += QChar(static_cast<char16_t>(KeyAscii));
    }
    if (inputWaiting())
        redrawInputLine();
}
