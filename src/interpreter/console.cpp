#include "interpreter/console.h"

#include "platform/clock.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kDesignedRowHeight = 15; // the designed face's row height
const QColor kBackground(Qt::black);
const QColor kText(Qt::white);

bool haveFonts()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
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
    if (canDraw()) {
        mFont = consoleFont();
        const QFontMetrics fm(mFont);
        mRowHeight = fm.height();
        mAscent = fm.ascent();
        mSurface = QImage(mClient, QImage::Format_RGB32);
    }
    clearScreen();
}

bool Console::canDraw() const
{
    return haveFonts();
}

// ---- Drawing ------------------------------------------------------------------

void Console::clearSurface()
{
    if (!mSurface.isNull())
        mSurface.fill(kBackground);
    mPos = QPointF(0, 0);
}

void Console::drawText(const QString &text, bool closedRow)
{
    qreal width = 8.0 * text.size();
    if (!mSurface.isNull()) {
        QPainter p(&mSurface);
        p.setFont(mFont);
        p.setPen(kText);
        p.drawText(QPointF(mPos.x(), mPos.y() + mAscent), text);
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
    if (mPos.y() + mRowHeight > mClient.height() || mCurrentLine > kLines - 1) {
        std::move(mLines.begin() + 1, mLines.end(), mLines.begin());
        mLines.back().clear();
        clearSurface();
        mCurrentLine = static_cast<std::int16_t>(std::max(0, mCurrentLine - 1));
        for (int i = 0; i < mCurrentLine; ++i)
            drawText(mLines[static_cast<size_t>(i)], true);
    }
}

void Console::printLine(const QString &text, bool b_NOT_TerminateWithNewLine)
{
    scrollIfNeeded();
    mLines[static_cast<size_t>(mCurrentLine)] += text;
    drawText(text, !b_NOT_TerminateWithNewLine);
    if (!b_NOT_TerminateWithNewLine)
        ++mCurrentLine;
    emit surfaceChanged();
}

void Console::clearScreen()
{
    clearSurface();
    for (QString &line : mLines)
        line.clear();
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
    mTimerInput.start();
    // Nothing shows before the first tick or the first key.
    while (mTimerInput.isActive())
        platform::pumpEventsFor(50);
    mCursor.clear();
    redrawInputLine();
    mLines[static_cast<size_t>(mCurrentLine)] = mDrawn;
    ++mCurrentLine;
    emit surfaceChanged();
    return mTyped;
}

void Console::endInput()
{
    mTimerInput.stop();
}

void Console::redrawInputLine()
{
    if (!mSurface.isNull() && !mDrawn.isEmpty()) {
        // Drawn over in the background colour, the old line disappears.
        QPainter p(&mSurface);
        const qreal width = QFontMetricsF(mFont).horizontalAdvance(mDrawn);
        p.fillRect(QRectF(mInputPos.x(), mInputPos.y(), std::ceil(width) + 1, mRowHeight), kBackground);
    }
    const QString s = mPrompt + QStringLiteral(" >") + mTyped + mCursor;
    mPos = mInputPos;
    drawText(s, true);
    mDrawn = s;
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
