#pragma once
// The program-wide state of the editor and the open flowchart: the globals
// the main window's module kept (`gModified`, `gSelectedShape`, ...), the two
// collections, the canvas elements and the message window's text. One
// instance lives for the program; a test makes a fresh one for each case.
#include "model/block_collection.h"
#include "model/canvas.h"
#include "model/line_collection.h"
#include "model/message_log.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>

class ProgramState : public QObject {
    Q_OBJECT
public:
    ProgramState();
    ~ProgramState() override;

    // "Load GUI": while on, blocks and lines get canvas elements.
    bool gLoadGui = false;
    // The flowchart differs from its file.
    bool gModified = false;

    // Indexes into `shp` (-1 = none).
    std::int16_t gSelectedShape = -1;
    std::int16_t gPreviousShape = -1;
    std::int16_t gDraggedShape = -1;

    // Highest element indexes loaded since the last file load.
    std::int16_t gShapeCount = 0;
    std::int16_t gLineControlCount = 0;

    // The open file and its folder (with a trailing separator); "" while untitled.
    QString gCurrentFile;
    QString gCurrentDir;

    QString gVersion = QStringLiteral("5.6");

    // The robot-arm dialog opens for a new block (the palette's robot entry
    // sets it).
    bool gRobotNewBlock = false;
    // The arm was sent home since the program started (the teach window's
    // HOME sets it; nothing clears it). The ROBOT block refuses to run before.
    bool gRobotHomed = false;

    // Set once by the main window's SafeShutdown and never cleared: every
    // periodic timer handler returns at once while it is set.
    bool mShuttingDown = false;

    // The main window's caption; the window follows `captionChanged`.
    const QString &caption() const { return mCaption; }
    void setCaption(const QString &caption)
    {
        mCaption = caption;
        emit captionChanged(caption);
    }

    Canvas canvas;
    Block_Collection theBlockCollection;
    Line_Collection theLineCollection;
    MessageLog messages;

    // Width in pixels of a caption text in the block caption font; the
    // window installs real font metrics, tests may install their own.
    std::function<int(const QString &)> captionTextWidth;

    // A block of the open flowchart is being edited in its property dialog
    // (Edit, or the dialog of a new block). The dialogs are modal, but a
    // run goes on beneath them; while an edit is open the run does not
    // replace the open flowchart (a sub-program's call or return waits at
    // its block, the caller that the end of a run brings back comes later),
    // so the dialog's OK lands in the block it was opened on. Held by
    // BlockEditScope.
    bool blockEditOpen() const { return mBlockEdits > 0; }

signals:
    void captionChanged(const QString &caption);
    // The last open block edit has ended, the code after its dialog too.
    void blockEditsEnded();

private:
    friend class BlockEditScope;

    QString mCaption;
    int mBlockEdits = 0;
};

// Marks a block edit as open for as long as it lives: from before the
// property dialog is shown until the editor is done with the block after it.
class BlockEditScope {
public:
    explicit BlockEditScope(ProgramState &state) : mState(state) { ++mState.mBlockEdits; }
    ~BlockEditScope()
    {
        if (--mState.mBlockEdits == 0)
            emit mState.blockEditsEnded();
    }
    BlockEditScope(const BlockEditScope &) = delete;
    BlockEditScope &operator=(const BlockEditScope &) = delete;

private:
    ProgramState &mState;
};
