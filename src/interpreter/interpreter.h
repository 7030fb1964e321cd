#pragma once
// The flowchart interpreter: run control, the step, the variables and the
// call stack of one program. It runs headless on a ProgramState: the main
// window creates one, connects its windows and toolbar to it and fills in
// the seams (BoardPort, RunHost); tests and benchmarks use it bare.
//
// A run executes one block per step. `timerRunner_Timer` is the step: it
// frames `gCurrentBlock`, runs the case that the block table holds for its
// type (see block_table.h) and leaves in `gCurrentBlock` the block of the
// next step. The run timer drives the steps at the step delay; at delay 0
// `StartExecution` runs them itself in a loop that lets pending events run
// between steps. Steps never overlap or nest: a tick that arrives while a
// step waits (Pause, console input, a message box) returns at once.
//
// Blocks read operands with `ifVarGetValue`, write targets with `setVar`,
// leave with `leaveBy(label)` and end a run with a message and
// `TerminateExecution()`.
//
// The main window wires it up: `setHost(this)` (RunHost) and the board
// link's `setBoardPort(...)`; Run (toolbar, menu, F5) -> Run(), the canvas
// pop-up's Run -> RunFromPopup() and its Stop -> TerminateExecution(); Stop
// (F6) -> Stop(), Pause (F7) -> PauseRun(), Continue (F8) -> ContinueRun();
// the delay slider -> scroll_ExecutionDelay_Change() while it mirrors
// `delaySlider()` on `delaySliderChanged`; the windows are
// frmVars(run.vars), frmStack(run.stack), frm_mBox(state) and
// frmScreen(run.console). The console follows the run by itself (Run clears
// it, the end of a run ends its input wait, CLEAR shows and clears it); the
// media and run-time windows follow the signals below.
#include "interpreter/block_table.h"
#include "interpreter/board_port.h"
#include "interpreter/call_stack.h"
#include "interpreter/console.h"
#include "interpreter/object_assignment.h"
#include "interpreter/on_delay_timers.h"
#include "interpreter/random_generator.h"
#include "interpreter/run_host.h"
#include "interpreter/stopwatch.h"
#include "interpreter/variable_store.h"
#include "model/block_collection.h"
#include "model/line_collection.h"
#include "model/flowchart_file.h"
#include "platform/periodic_timer.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class ProgramState;

// The step-delay slider `scroll_ExecutionDelay` as the run sees it; the
// main window's slider mirrors it (`delaySliderChanged`).
struct DelaySlider {
    int value = 1;
    int minimum = 0;
    int maximum = 1000;
    bool enabled = true;
};

class Interpreter : public QObject {
    Q_OBJECT
public:
    explicit Interpreter(ProgramState &state, QObject *parent = nullptr);
    ~Interpreter() override;

    ProgramState &state() const { return mState; }

    // ---- Seams ---------------------------------------------------------
    // The board port (a closed port until the board link installs one) and
    // the main window's services (harmless defaults). Not owned.
    void setBoardPort(BoardPort *port);
    BoardPort &boardPort() const { return *mPort; }
    void setHost(RunHost *host);
    RunHost &host() const { return *mHost; }

    // What ASSIGN needs of the run-time user window (not owned); without
    // one, no window is loaded.
    void setObjectAssignment(ObjectAssignment *window);
    // The same, owned by the interpreter from now on: the run-time user
    // window (frmWindow) installs itself this way and goes with it.
    void adoptObjectAssignment(std::unique_ptr<ObjectAssignment> window);
    ObjectAssignment &objectAssignment() const { return *mObjects; }

    // The block cases of this interpreter (see block_table.h).
    BlockTable &blocks() { return mBlocks; }

    // ---- Run state -----------------------------------------------------
    // The block the next step executes; null while no run is active.
    BlockPtr gCurrentBlock;

    // The run timer `timerRunner` is on (a run is active and not paused).
    bool timerRunnerEnabled() const { return mTimerOn; }
    // A run is active (running or paused).
    bool isRunActive() const { return gCurrentBlock != nullptr; }
    // A step is executing (possibly inside a wait).
    bool inStep() const { return mStepDepth > 0; }

    // ---- Variables (frmVars) --------------------------------------------
    VariableStore vars;
    QString getVar(const QString &sName) { return vars.getVar(sName); }
    void setVar(const QString &sName, const QString &Svalue) { vars.setVar(sName, Svalue); }
    QString ifVarGetValue(const QString &text) const { return vars.ifVarGetValue(text); }
    void clearVars() { vars.clearVars(); }

    // ---- Call stack (frmStack) -------------------------------------------
    CallStack stack;
    int Sp() const { return stack.Sp(); }
    void clearStack();
    // Puts a text on top. On a full stack: "STACK OVERFLOW!" (while a block
    // is current), the run ends and the result is false.
    bool PUSH(const QString &Svalue);
    // Removes the top text. On an empty stack: "STACK IS EMPTY!", the run
    // ends and the result is "".
    QString POP();
    // Saves the values of the listed variables (up to the first empty name).
    void PushVarsToStack(const QString &list);
    // Restores them, last name first.
    void PopVarsFromStack(const QString &list);

    // ---- Console (frmScreen) ----------------------------------------------
    Console console;

    // ---- Time ----------------------------------------------------------------
    // The on-delay timers TM0..TM9 and the stopwatch; they run beside the
    // flowchart, untouched by Run and Stop.
    OnDelayTimers timers;
    Stopwatch stopwatch;

    // ---- Random numbers ----------------------------------------------------
    // The one generator of the RND block and of rnd() in expressions; Run
    // seeds it from the clock once per run.
    RandomGenerator random;

    // ---- The step ---------------------------------------------------------
    void timerRunner_Timer();
    // The successor of a block along the first outgoing line whose caption
    // matches the label (case ignored; "" takes the first line). Reports a
    // missing line in the message window; null then.
    BlockPtr NextBlock(const cBlock *block, const QString &label);
    // gCurrentBlock := NextBlock(gCurrentBlock, label): the normal end of a case.
    void leaveBy(const QString &label = QString());
    // The first block of the type (exact); reports "Block: <type> - not found!".
    BlockPtr FindBlockByType(const QString &type);
    // Runs an action once the step in progress has ended, before the next
    // one (at once when no step is in progress): for what must not change
    // the run in the middle of a block, such as a call a window event starts.
    void afterStep(std::function<void()> action);
    // Runs an operation under the rule skip-errors: a failure is passed over.
    template <class F> void skipErrors(F &&operation)
    {
        try {
            operation();
        } catch (...) {
        }
    }

    // ---- Run control ------------------------------------------------------
    // Run (toolbar, menu, F5): failing steps are skipped.
    void Run();
    // Run from the canvas pop-up menu: no START is a message box, errors are
    // reported as "Run error: ".
    void RunFromPopup();
    // Stop (toolbar, menu, F6).
    void Stop();
    // Pause (F7): the run timer off. Continue (F8): StartExecution.
    void PauseRun();
    void ContinueRun() { StartExecution(); }
    // The run timer on; at delay 0 runs the steps itself until the run ends
    // or pauses.
    void StartExecution();
    // Ends the run; variables, stack and messages keep their contents.
    void TerminateExecution();
    // Waits the seconds inside a step while events keep running. With a
    // holder, the wait also ends once that block is no longer the run's
    // current block (Stop, a new Run).
    void Pause(double Seconds, const cBlock *holder = nullptr);
    // Enables the editing interface (menus, slider limits) after a run, or
    // disables it for one.
    void EnableEditUi(bool enable);
    // True when the run may start (a port is open, no board-output block,
    // or the user said Yes).
    bool ConfirmRunWithoutPort();
    bool ProgramUsesArduinoBlocks() const;
    static bool IsArduinoOutputBlock(const QString &type);

    // The step delay in milliseconds and its slider.
    int executionDelay() const { return mSlider.value; }
    const DelaySlider &delaySlider() const { return mSlider; }
    // The slider's change (and scroll) event: the delay follows at once.
    void scroll_ExecutionDelay_Change(int value);

    // ---- Sub-programs ------------------------------------------------------
    // The built-in FUNCTION names (CLEAR, FIX, FILEDIALOG, EXTRACTFILENAME
    // and the empty name); false for any other name.
    bool RunBuiltin(const QString &name, const QString &argument, const QString &resultVar);
    // Replaces the open flowchart by the sub-program `name` (a file in the
    // current folder) and sets gCurrentBlock to its START. The caller's
    // flowchart is kept in memory with the frame on top of the stack and
    // comes back at the sub-program's STOP. A name that cannot be loaded
    // ends the run with "Cannot load function: <name>"; false then.
    bool enterSubProgram(const QString &name);
    // The file a sub-program name stands for: the current folder + name +
    // ".wkz" (a unique match regardless of case when the exact name is
    // missing); "" for a name with a folder part ("/", "\", ":", "..").
    QString subProgramPath(const QString &name) const;
    // Flowcharts of callers kept in memory during the run (innermost last).
    int heldCallerCount() const { return static_cast<int>(mCallers.size()); }

    // Used by STOP: brings back the caller of the frame just popped.
    bool returnToCaller(const QString &callerFile, int frameRow);

    // ---- Edits while a run is under way ----------------------------------
    // A flowchart that was changed while on view is not replaced without
    // the save question (the host's ConfirmSaveBeforeReplacing): a
    // sub-program's return, or the caller that the end of a run brings
    // back, asks first. A caller kept in memory across a call keeps its
    // changes and its modified flag, and asks nothing at the call.
    //
    // While a property dialog is open on a block of the open flowchart
    // (ProgramState::blockEditOpen), nothing replaces it: FUNCTION and a
    // sub-program's STOP leave gCurrentBlock as it is, so the run waits at
    // the block and tries again at the next step; the end of a run brings
    // the caller back once the edit is over.
    bool blockEditHolds() const;
    // Runs the action once no block edit is open (at once when none is),
    // after the step in progress.
    void afterBlockEdits(std::function<void()> action);

signals:
    // Run is starting: the console clears (`clearScreen`).
    void runStarting();
    // The run has ended: a console input wait ends, a run-time window closes.
    void runTerminated();
    // The run timer went on or off, or the run ended.
    void runStateChanged();
    // The CLEAR built-in: the console is shown and cleared.
    void consoleClearRequested();
    // Stop: media playback stops.
    void mediaStopRequested();
    // The slider's limits or value changed.
    void delaySliderChanged();

private:
    struct HeldCaller {
        FlowchartData flowchart;
        QString file, dir, caption;
        bool modified = false;
        int frameRow = 0; // the stack row of the frame's IP entry
    };

    void executeStep();
    void runAfterStepActions();
    void setTimerOn(bool on);
    void runSequence(bool fromPopup);
    void reportStepError(int number, const QString &description);
    void restoreCaller(const HeldCaller &caller);
    void releaseCallers();
    // The open flowchart as a kept one.
    HeldCaller holdOnView() const;
    // The save question about the open flowchart when it was changed.
    void askBeforeReplacing();
    // A kept flowchart goes for good: when it was changed while on view it
    // is shown again for the save question, then the open one comes back.
    void dropHeld(const HeldCaller &held);
    void blockEditsEnded();

    ProgramState &mState;
    BoardPort *mPort;
    RunHost *mHost;
    ObjectAssignment *mObjects;
    BlockTable mBlocks;
    // The run timer `timerRunner`: paced by the kernel, so that a delay of
    // 1 ms gives nearly 1000 steps a second.
    platform::PeriodicTimer mTimer;
    DelaySlider mSlider;
    bool mTimerOn = false;
    bool mLoopActive = false;
    int mStepDepth = 0;
    // The block the step in progress executes (null between steps).
    const cBlock *mStepBlock = nullptr;
    std::vector<HeldCaller> mCallers;
    // NextBlock's index of the outgoing lines by block key: for each key the
    // position + 1 of its first line, and for each line the position + 1 of
    // the next line from the same key (0: none), in creation order.
    QHash<QString, int> mFirstLineFrom;
    std::vector<int> mNextLineFrom;
    // The lines' revision the index was built from; none at first.
    std::uint64_t mLineIndexRevision = ~std::uint64_t{0};
    // Each block's outgoing lines with the blocks they lead to (rangeOf),
    // valid for the blocks' revision below and the lines' above: kept one
    // after the other in one list, each block's where its range says.
    static constexpr std::size_t kNone = ~std::size_t{0};
    struct Exit {
        LinePtr line;
        std::weak_ptr<cBlock> to; // empty: no block has the line's TO key
        const cBlock *toBlock = nullptr;
        // Where the range of the block it leads to is, once a step came by.
        std::size_t toRange = kNone;
    };
    // What a step of each block found the long way, kept beside its exits
    // so that a step along a long chart (whose every block has texts of its
    // own) looks up no text: the case of its type while the type is the
    // very string it was found for and no case was added since, and the
    // columns of the variables it named (VariableStore::ColumnMemo).
    struct StepMemo {
        QString type;
        const BlockCase *blockCase = nullptr;
        std::uint64_t tableRevision = ~std::uint64_t{0};
        VariableStore::ColumnMemo columns;
    };
    struct ExitRange {
        std::size_t first = 0;
        std::size_t count = 0;
        StepMemo *memo = nullptr; // in mStepMemos
    };
    const ExitRange &rangeOf(const cBlock &block);
    const BlockCase *blockCaseOf(const cBlock &block, StepMemo &memo);
    std::vector<ExitRange> mRanges;
    QHash<const cBlock *, std::size_t> mRangeOf; // position in mRanges
    // The block whose range was asked last, and where it is: a step asks for
    // its own block's twice (its memo, then its exits).
    const cBlock *mLastRangeBlock = nullptr;
    std::size_t mLastRange = 0;
    // The exit the last step left by (its position in mExitList): the next
    // step finds its block's range there, without a lookup by block.
    std::size_t mLeftBy = kNone;
    std::vector<Exit> mExitList;
    // Stay where they are while more are added; emptied with the ranges.
    std::deque<StepMemo> mStepMemos;
    // Grows each time the ranges and memos are emptied.
    std::uint64_t mStepMemosEmptied = 0;
    std::uint64_t mExitsBlockRevision = ~std::uint64_t{0};
    std::vector<std::function<void()>> mAfterStep;
    // Waiting for the open block edits to end.
    std::vector<std::function<void()>> mAfterBlockEdits;
    bool mReleaseWaiting = false;
    // Declared last, so that it goes first: it may watch the members above.
    std::unique_ptr<ObjectAssignment> mOwnedObjects;
};
