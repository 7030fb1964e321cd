#include "interpreter/interpreter.h"

#include "interpreter/builtins.h"
#include "interpreter/text_routines.h"
#include "model/helpers.h"
#include "model/numbers.h"
#include "model/program_state.h"
#include "model/run_error.h"
#include "model/selection_frame.h"
#include "platform/clock.h"
#include "platform/ui.h"

#include <QDir>
#include <QSet>
#include <algorithm>

namespace {

ClosedBoardPort gNoPort;
RunHost gNoHost;
ObjectAssignment gNoWindow;

// The component named as the source of errors in the step's report.
const QString kErrorSource = QStringLiteral("Tarnwick");

// How often a run at delay 0 started during a step's wait asks again.
constexpr int kDeferredStartMs = 10;

// Counts the steps in progress for as long as it lives.
class StepGuard {
public:
    explicit StepGuard(int &depth) : mDepth(depth) { ++mDepth; }
    ~StepGuard() { --mDepth; }
    StepGuard(const StepGuard &) = delete;
    StepGuard &operator=(const StepGuard &) = delete;

private:
    int &mDepth;
};

// The variable lookups of a step use its block's memo first, until the
// step ends.
// The memos go when the blocks change (a sub-program call): the step's
// memo is then dropped, and no earlier one comes back.
class ColumnMemoInUse {
public:
    ColumnMemoInUse(VariableStore &vars, VariableStore::ColumnMemo *memo, const std::uint64_t &emptied)
        : mVars(vars), mPrevious(vars.useColumnMemo(memo)), mEmptied(emptied), mEmptiedBefore(emptied)
    {
    }
    ~ColumnMemoInUse() { mVars.useColumnMemo(mEmptied == mEmptiedBefore ? mPrevious : nullptr); }
    ColumnMemoInUse(const ColumnMemoInUse &) = delete;
    ColumnMemoInUse &operator=(const ColumnMemoInUse &) = delete;

private:
    VariableStore &mVars;
    VariableStore::ColumnMemo *mPrevious;
    const std::uint64_t &mEmptied;
    std::uint64_t mEmptiedBefore;
};

} // namespace

Interpreter::Interpreter(ProgramState &state, QObject *parent)
    : QObject(parent), vars(state), timers(state, vars, this), stopwatch(state, this), mState(state),
      mPort(&gNoPort), mHost(&gNoHost), mObjects(&gNoWindow)
{
    registerInterpreterBlocks(mBlocks);
    // The console follows the run: Run clears it (and ends an input still
    // waiting from the run before), the end of a run ends its input wait,
    // CLEAR shows and clears it.
    connect(this, &Interpreter::runStarting, &console, [this] {
        console.abandonInput();
        console.clearScreen();
    });
    connect(this, &Interpreter::runTerminated, &console, &Console::endInput);
    connect(this, &Interpreter::consoleClearRequested, &console, [this] {
        console.requestShow();
        console.clearScreen();
    });
    mTimer.setInterval(mSlider.value);
    connect(&mTimer, &platform::PeriodicTimer::timeout, this, &Interpreter::timerRunner_Timer);
    // Queued: the edit's own code has ended, and whatever waited for it
    // runs outside the editor's handler.
    connect(&state, &ProgramState::blockEditsEnded, this, &Interpreter::blockEditsEnded, Qt::QueuedConnection);
}

Interpreter::~Interpreter() = default;

void Interpreter::setBoardPort(BoardPort *port)
{
    mPort = port ? port : &gNoPort;
}

void Interpreter::setHost(RunHost *host)
{
    mHost = host ? host : &gNoHost;
}

void Interpreter::setObjectAssignment(ObjectAssignment *window)
{
    mObjects = window ? window : &gNoWindow;
}

void Interpreter::adoptObjectAssignment(std::unique_ptr<ObjectAssignment> window)
{
    const std::unique_ptr<ObjectAssignment> old = std::move(mOwnedObjects);
    mOwnedObjects = std::move(window);
    setObjectAssignment(mOwnedObjects.get());
}

// ---- Call stack --------------------------------------------------------------

void Interpreter::clearStack()
{
    stack.clearStack();
    releaseCallers();
}

bool Interpreter::PUSH(const QString &Svalue)
{
    if (stack.push(Svalue))
        return true;
    if (gCurrentBlock)
        ShowMessage(mState, QStringLiteral("STACK OVERFLOW!"));
    TerminateExecution();
    return false;
}

QString Interpreter::POP()
{
    QString value;
    if (stack.pop(value))
        return value;
    ShowMessage(mState, QStringLiteral("STACK IS EMPTY!"));
    TerminateExecution();
    return {};
}

namespace {

QStringList namesOf(const QString &list)
{
    QStringList names;
    for (int n = 0;; ++n) {
        const QString name = GetParam(n, list);
        if (name.isEmpty())
            return names;
        names << name;
    }
}

} // namespace

void Interpreter::PushVarsToStack(const QString &list)
{
    for (const QString &name : namesOf(list)) {
        if (!PUSH(ifVarGetValue(name)))
            return;
    }
}

void Interpreter::PopVarsFromStack(const QString &list)
{
    const QStringList names = namesOf(list);
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        const bool wasEmpty = stack.isEmpty();
        setVar(*it, POP());
        if (wasEmpty)
            return; // the run has ended
    }
}

// ---- The step ------------------------------------------------------------------

void Interpreter::timerRunner_Timer()
{
    // A tick that arrives while a step waits returns at once.
    if (mStepDepth > 0)
        return;
    executeStep();
    runAfterStepActions();
}

void Interpreter::afterStep(std::function<void()> action)
{
    if (mStepDepth > 0)
        mAfterStep.push_back(std::move(action));
    else
        action();
}

void Interpreter::runAfterStepActions()
{
    while (!mAfterStep.empty() && mStepDepth == 0) {
        const std::function<void()> action = std::move(mAfterStep.front());
        mAfterStep.erase(mAfterStep.begin());
        try {
            action();
        } catch (const RunError &e) {
            reportStepError(e.number(), e.description());
        } catch (const std::exception &e) {
            reportStepError(51, QStringLiteral("Internal error: ") + QString::fromUtf8(e.what()));
        }
    }
}

void Interpreter::executeStep()
{
    StepGuard guard(mStepDepth);
    try {
        if (!gCurrentBlock) {
            TerminateExecution();
            return;
        }
        // Hold the block: a sub-program call replaces the collection.
        const BlockPtr block = gCurrentBlock;
        mStepBlock = block.get();
        setSelector(mState, block.get());
        mState.canvas.shp_Selector().borderColor = kSelectorRunning;
        if (mState.gLoadGui) {
            mState.gSelectedShape = static_cast<std::int16_t>(block->theObjectShape);
            mState.gPreviousShape = -1;
        }
        StepMemo &memo = *rangeOf(*block).memo;
        if (const BlockCase *blockCase = blockCaseOf(*block, memo)) {
            const ColumnMemoInUse columns(vars, &memo.columns, mStepMemosEmptied);
            (*blockCase)(*this, *block);
        } else {
            ShowMessage(mState, QStringLiteral("timerRunner_Timer(). UNKNOWN ACTION!: ") + block->zAction);
            TerminateExecution();
        }
        setSelector(mState, gCurrentBlock.get());
    } catch (const RunError &e) {
        reportStepError(e.number(), e.description());
    } catch (const std::exception &e) {
        reportStepError(51, QStringLiteral("Internal error: ") + QString::fromUtf8(e.what()));
    }
    mStepBlock = nullptr;
}

const BlockCase *Interpreter::blockCaseOf(const cBlock &block, StepMemo &memo)
{
    const QString &type = block.zAction;
    if (memo.tableRevision != mBlocks.revision() || memo.type.constData() != type.constData()
        || memo.type.size() != type.size()) {
        memo.blockCase = mBlocks.find(type);
        memo.type = type;
        memo.tableRevision = mBlocks.revision();
    }
    return memo.blockCase;
}

void Interpreter::reportStepError(int number, const QString &description)
{
    skipErrors([&] {
        ShowMessage(mState, QStringLiteral("timerRunner_Timer(). ERROR CATCHED: \r\nSource: ") + kErrorSource
                                + QStringLiteral("\r\nDescription: ") + description
                                + QStringLiteral("\r\nError number: ") + QString::number(number));
    });
    TerminateExecution();
}

BlockPtr Interpreter::NextBlock(const cBlock *block, const QString &label)
{
    if (!block)
        return nullptr;
    const ExitRange &range = rangeOf(*block);
    for (std::size_t n = range.first; n < range.first + range.count; ++n) {
        const Exit &exit = mExitList[n];
        if (label.isEmpty() || exit.line->sCaption().compare(label, Qt::CaseInsensitive) == 0) {
            mLeftBy = n;
            return exit.to.lock();
        }
    }
    const QString &tag = block->TagID();
    if (label.isEmpty())
        ShowMessage(mState, QStringLiteral("Block: ") + tag + QStringLiteral(" - NOT CONNECTED!"));
    else
        ShowMessage(mState, QStringLiteral("Block: ") + tag + QStringLiteral(" - no connection with: ") + label);
    return nullptr;
}

// The outgoing lines of a block in creation order, each with the block it
// leads to, found once per block and kept until lines or blocks are added
// or removed: a step costs the same in a long chart, and looks up no text.
// The index and the lists are flat, so that the first run of a long chart
// builds them without an allocation per block. A step finds its block's
// range with the exit it came by, so that a step along a long chart does not
// look its block up either.
const Interpreter::ExitRange &Interpreter::rangeOf(const cBlock &block)
{
    const Line_Collection &lines = mState.theLineCollection;
    const Block_Collection &blocks = mState.theBlockCollection;
    if (mLineIndexRevision != lines.revision()) {
        const int count = lines.count();
        mFirstLineFrom.clear();
        mFirstLineFrom.reserve(count);
        mNextLineFrom.assign(static_cast<std::size_t>(count), 0);
        // From the last line back, so that each key's lines chain up in
        // creation order.
        const auto first = lines.begin();
        for (int i = count - 1; i >= 0; --i) {
            int &head = mFirstLineFrom[(*(first + i))->sFrom];
            mNextLineFrom[static_cast<std::size_t>(i)] = head;
            head = i + 1;
        }
        mLineIndexRevision = lines.revision();
        mExitsBlockRevision = ~std::uint64_t{0};
    }
    if (mExitsBlockRevision != blocks.revision()) {
        mRanges.clear();
        mRanges.reserve(static_cast<std::size_t>(blocks.count()));
        mRangeOf.clear();
        mRangeOf.reserve(blocks.count());
        mExitList.clear();
        mExitList.reserve(static_cast<std::size_t>(lines.count()));
        // A step in progress stops using its memo (ColumnMemoInUse).
        vars.useColumnMemo(nullptr);
        mStepMemos.clear();
        ++mStepMemosEmptied;
        mLastRangeBlock = nullptr;
        mLeftBy = kNone;
        mExitsBlockRevision = blocks.revision();
    }
    if (&block == mLastRangeBlock)
        return mRanges[mLastRange];
    // The block the last step's exit led to.
    const std::size_t cameBy = mLeftBy < mExitList.size() && mExitList[mLeftBy].toBlock == &block ? mLeftBy : kNone;
    mLeftBy = kNone;
    std::size_t position = cameBy != kNone ? mExitList[cameBy].toRange : kNone;
    if (position == kNone) {
        const auto known = mRangeOf.constFind(&block);
        if (known != mRangeOf.constEnd()) {
            position = *known;
        } else {
            ExitRange range{mExitList.size(), 0, &mStepMemos.emplace_back()};
            const auto found = mFirstLineFrom.constFind(block.TagID());
            if (found != mFirstLineFrom.constEnd()) {
                const auto first = lines.begin();
                for (int n = found.value(); n > 0; n = mNextLineFrom[static_cast<std::size_t>(n - 1)]) {
                    const LinePtr &line = *(first + (n - 1));
                    BlockPtr to = blocks.Item(line->sTo);
                    const cBlock *toBlock = to.get();
                    mExitList.push_back({line, std::move(to), toBlock});
                    ++range.count;
                }
            }
            position = mRanges.size();
            mRanges.push_back(range);
            mRangeOf.insert(&block, position);
        }
        if (cameBy != kNone)
            mExitList[cameBy].toRange = position;
    }
    mLastRangeBlock = &block;
    mLastRange = position;
    return mRanges[position];
}

void Interpreter::leaveBy(const QString &label)
{
    // A step whose run was stopped, or started afresh, while it waited
    // leaves the new run where it is.
    if (mStepBlock && gCurrentBlock.get() != mStepBlock)
        return;
    gCurrentBlock = NextBlock(gCurrentBlock.get(), label);
}

BlockPtr Interpreter::FindBlockByType(const QString &type)
{
    for (const auto &block : mState.theBlockCollection) {
        if (block->zAction == type)
            return block;
    }
    ShowMessage(mState, QStringLiteral("Block: ") + type + QStringLiteral(" - not found!"));
    return nullptr;
}

// ---- Run control ---------------------------------------------------------------

void Interpreter::Run()
{
    runSequence(false);
}

void Interpreter::RunFromPopup()
{
    try {
        runSequence(true);
    } catch (const RunError &e) {
        skipErrors([&] {
            platform::ui().messageBox(QStringLiteral("Run error: ") + e.description(), platform::MsgButtons::OK,
                                      platform::MsgIcon::Exclamation);
        });
        EnableEditUi(true);
    }
}

void Interpreter::runSequence(bool fromPopup)
{
    // The toolbar's Run passes over a failing step; the pop-up's reports it.
    const auto step = [this, fromPopup](auto &&f) {
        if (fromPopup)
            f();
        else
            skipErrors(f);
    };
    bool goOn = true;
    step([&] { goOn = mHost->ConfirmSaveChanges(); });
    if (!goOn)
        return;
    step([&] { emit runStarting(); });
    step([&] { clearVars(); });
    step([&] { random.seedFromClock(); });
    step([&] { clearStack(); });
    step([&] {
        // The bottom frame; PARAM reads as the text "PARAM" right after the clear.
        PUSH(ifVarGetValue(QStringLiteral("PARAM")));
        PUSH(QStringLiteral("PAR-OS"));
        PUSH(QStringLiteral("RET-OS"));
        PUSH(QStringLiteral("CS-OS"));
        PUSH(QStringLiteral("IP-OS"));
    });
    step([&] { gCurrentBlock = FindBlockByType(QStringLiteral("START")); });
    if (fromPopup && !gCurrentBlock) {
        platform::ui().messageBox(
            QStringLiteral("No START block found. Please add a START block to your program."),
            platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
        return;
    }
    step([&] { setSelector(mState, gCurrentBlock.get()); });
    step([&] { EnableEditUi(false); });
    step([&] {
        if (ConfirmRunWithoutPort())
            StartExecution();
        else
            EnableEditUi(true);
    });
}

void Interpreter::Stop()
{
    skipErrors([&] {
        mState.canvas.shp_Selector().borderColor = kSelectorStopped;
        mState.canvas.touch();
    });
    TerminateExecution();
    skipErrors([&] { mHost->setOptionMenuEnabled(true); });
    skipErrors([&] { mHost->stopBotTimers(); });
    skipErrors([&] { mHost->SetTelegramStatus(0); });
    skipErrors([&] { mHost->addLogLine(QStringLiteral("=== Bot STOPPED ===")); });
    skipErrors([&] {
        if (mPort->boardConnected())
            mHost->setStatusLabel(QStringLiteral("Connected"), 0x000000);
        else
            mHost->setStatusLabel(QStringLiteral("NOT Connected"), 0x0000FF);
    });
    skipErrors([&] { emit mediaStopRequested(); });
}

void Interpreter::PauseRun()
{
    setTimerOn(false);
}

void Interpreter::setTimerOn(bool on)
{
    const bool was = mTimerOn;
    mTimerOn = on;
    if (on && mSlider.value > 0) {
        if (!mTimer.isActive())
            mTimer.start(mSlider.value);
    } else {
        mTimer.stop();
    }
    if (was != on)
        emit runStateChanged();
}

void Interpreter::StartExecution()
{
    setTimerOn(true);
    if (mSlider.value != 0 || mLoopActive)
        return; // the timer's ticks, or the loop further up, run the steps
    if (mStepDepth > 0) {
        // Called from inside a step's wait: the loop starts once the step is
        // over. Asked again every few milliseconds, so that the wait can
        // still sleep between its events.
        QTimer::singleShot(kDeferredStartMs, this, [this] {
            if (mTimerOn)
                StartExecution();
        });
        return;
    }
    mLoopActive = true;
    while (mTimerOn && mSlider.value == 0) {
        timerRunner_Timer();
        if (!mTimerOn)
            break;
        platform::pumpEvents();
    }
    mLoopActive = false;
    // The delay went above 0 during the loop: the timer carries on.
    if (mTimerOn && mSlider.value > 0 && !mTimer.isActive())
        mTimer.start(mSlider.value);
}

void Interpreter::TerminateExecution()
{
    skipErrors([&] {
        if (mState.gLoadGui) {
            if (gCurrentBlock)
                mState.gSelectedShape = static_cast<std::int16_t>(gCurrentBlock->theObjectShape);
            mState.gPreviousShape = -1;
        }
    });
    const bool wasActive = gCurrentBlock != nullptr;
    gCurrentBlock = nullptr;
    skipErrors([&] { emit runTerminated(); });
    setTimerOn(false);
    skipErrors([&] { EnableEditUi(true); });
    skipErrors([&] { releaseCallers(); });
    if (wasActive)
        emit runStateChanged();
}

void Interpreter::Pause(double Seconds, const cBlock *holder)
{
    const std::int32_t ms = ToInt32(Seconds * 1000.0);
    if (ms <= 0)
        return;
    const std::uint32_t wait = static_cast<std::uint32_t>(ms);
    const std::uint32_t start = platform::clock().tickCount();
    for (;;) {
        // Closing the program ends the wait: the step must not keep a
        // program without windows alive.
        if (mState.mShuttingDown)
            return;
        if (holder && gCurrentBlock.get() != holder)
            return;
        const std::uint32_t elapsed = platform::ticksSince(start);
        if (elapsed >= wait)
            return;
        platform::pumpEventsFor(static_cast<int>(std::min<std::uint32_t>(wait - elapsed, 10)));
    }
}

void Interpreter::EnableEditUi(bool enable)
{
    skipErrors([&] { mHost->setFileAndOptionMenusEnabled(enable); });
    if (enable) {
        mSlider.minimum = 0;
        mSlider.enabled = true;
    } else if (mSlider.value == 0) {
        mSlider.enabled = false; // a run at delay 0 keeps delay 0 to its end
    } else {
        mSlider.minimum = 1;
    }
    emit delaySliderChanged();
}

void Interpreter::scroll_ExecutionDelay_Change(int value)
{
    value = std::clamp(value, mSlider.minimum, mSlider.maximum);
    mSlider.value = value;
    if (value > 0)
        mTimer.setInterval(value);
    if (mTimerOn) {
        if (value > 0 && !mTimer.isActive()) {
            mTimer.start(value);
        } else if (value == 0) {
            mTimer.stop();
            if (!mLoopActive) {
                QTimer::singleShot(0, this, [this] {
                    if (mTimerOn)
                        StartExecution();
                });
            }
        }
    }
    emit delaySliderChanged();
}

bool Interpreter::IsArduinoOutputBlock(const QString &type)
{
    // A set: every run asks this of every block while no port is open.
    static const QSet<QString> kTypes = {
        QStringLiteral("ShowNumber"), QStringLiteral("EClock"),     QStringLiteral("OUTBIT"),
        QStringLiteral("P_OUTPUT"),   QStringLiteral("RGBCODE"),    QStringLiteral("SHIFT-ON"),
        QStringLiteral("SHIFT-OFF"),  QStringLiteral("PulseOUT"),   QStringLiteral("ArDIO-ON"),
        QStringLiteral("ArDIO-OFF"),  QStringLiteral("ANALOGWRITE"), QStringLiteral("ROBOT"),
        QStringLiteral("SETUPSERVO"), QStringLiteral("SERVO"),      QStringLiteral("STEPPER"),
        QStringLiteral("TONE"),       QStringLiteral("LCDPANEL"),
    };
    return kTypes.contains(type);
}

bool Interpreter::ProgramUsesArduinoBlocks() const
{
    try {
        for (const auto &block : mState.theBlockCollection) {
            if (IsArduinoOutputBlock(block->zAction))
                return true;
        }
        return false;
    } catch (...) {
        return true;
    }
}

bool Interpreter::ConfirmRunWithoutPort()
{
    if (mPort->isOpen())
        return true;
    if (!ProgramUsesArduinoBlocks())
        return true;
    const QString text =
        QStringLiteral("This program uses one or more Arduino blocks (e.g. Output, Servo, LCD, ")
        + QStringLiteral("Tone), but no COM port is currently open.") + QStringLiteral("\r\n\r\n")
        + QStringLiteral("Those blocks will run with no effect and no error - nothing will happen ")
        + QStringLiteral("on the Arduino.") + QStringLiteral("\r\n\r\n")
        + QStringLiteral("Connect the Arduino first, or click Yes to run anyway (e.g. for testing ")
        + QStringLiteral("logic without hardware attached).");
    return platform::ui().messageBox(text, platform::MsgButtons::YesNo, platform::MsgIcon::Exclamation,
                                     QStringLiteral("No COM Port Open"))
        == platform::MsgResult::Yes;
}

// ---- Sub-programs --------------------------------------------------------------

QString Interpreter::subProgramPath(const QString &name) const
{
    if (name.contains('/') || name.contains('\\') || name.contains(':') || name.contains(QStringLiteral("..")))
        return {};
    const QString dir = mState.gCurrentDir;
    const QString fileName = name + QStringLiteral(".wkz");
    const QString exact = dir + fileName;
    if (FileExists(exact))
        return exact;
    // Windows finds files whatever the letter case: take a unique match.
    QString folder = dir;
    folder.replace('\\', '/');
    QString match;
    int matches = 0;
    const QStringList files = QDir(folder.isEmpty() ? QStringLiteral(".") : folder).entryList(QDir::Files);
    for (const QString &f : files) {
        if (f.compare(fileName, Qt::CaseInsensitive) == 0) {
            match = f;
            ++matches;
        }
    }
    return matches == 1 ? dir + match : exact;
}

Interpreter::HeldCaller Interpreter::holdOnView() const
{
    HeldCaller held;
    held.flowchart = captureFlowchart(mState);
    held.file = mState.gCurrentFile;
    held.dir = mState.gCurrentDir;
    held.caption = mState.caption();
    held.modified = mState.gModified;
    held.frameRow = stack.Sp();
    return held;
}

bool Interpreter::enterSubProgram(const QString &name)
{
    // The caller is kept with its changes and its modified flag: nothing
    // is asked here, it comes back as it is.
    HeldCaller caller = holdOnView();

    mState.canvas.shp_Selector().visible = false;
    mState.canvas.touch();

    const QString path = subProgramPath(name);
    if (!path.isEmpty() && load_FILE(mState, path)) {
        mCallers.push_back(std::move(caller));
        gCurrentBlock = FindBlockByType(QStringLiteral("START"));
        setSelector(mState, gCurrentBlock.get());
        return true;
    }
    // A failed load changed nothing: the caller stays on view.
    setSelector(mState, gCurrentBlock.get());
    ShowMessage(mState, QStringLiteral("Cannot load function: ") + name);
    TerminateExecution();
    return false;
}

bool Interpreter::returnToCaller(const QString &callerFile, int frameRow)
{
    mState.canvas.shp_Selector().visible = false;
    mState.canvas.touch();
    // Frames whose rows have already been popped are stale.
    while (!mCallers.empty() && mCallers.back().frameRow < frameRow) {
        const HeldCaller stale = std::move(mCallers.back());
        mCallers.pop_back();
        dropHeld(stale);
    }
    // The sub-program goes: its changes are saved or dropped first.
    askBeforeReplacing();
    if (!isRunActive())
        return false; // the run was ended while the question was open
    if (!mCallers.empty() && mCallers.back().frameRow == frameRow) {
        HeldCaller caller = std::move(mCallers.back());
        mCallers.pop_back();
        restoreCaller(caller);
        return true;
    }
    // A frame pushed without a kept flowchart: read the caller's file.
    return load_FILE(mState, mState.gCurrentDir + callerFile);
}

void Interpreter::restoreCaller(const HeldCaller &caller)
{
    applyFlowchart(mState, caller.flowchart);
    mState.gCurrentFile = caller.file;
    mState.gCurrentDir = caller.dir;
    mState.setCaption(caller.caption);
    mState.gModified = caller.modified;
}

void Interpreter::releaseCallers()
{
    if (mCallers.empty())
        return;
    // A dialog open on a block of the sub-program on view: the caller
    // comes back once the edit is over, so that its OK is not lost.
    if (blockEditHolds()) {
        mReleaseWaiting = true;
        return;
    }
    mReleaseWaiting = false;
    const std::vector<HeldCaller> callers = std::move(mCallers);
    mCallers.clear();
    // A run that ends inside a sub-program leaves the sub-program on view,
    // unless the main program has edits that were never saved: those come
    // back rather than being lost. The flowcharts between them go; each
    // one that was changed is asked about, the nearest first.
    const HeldCaller &main = callers.front();
    if (!main.modified) {
        for (auto it = callers.rbegin(); it + 1 != callers.rend(); ++it)
            dropHeld(*it);
        return;
    }
    askBeforeReplacing();
    for (auto it = callers.rbegin(); it + 1 != callers.rend(); ++it) {
        if (it->modified && !mState.mShuttingDown) {
            restoreCaller(*it);
            askBeforeReplacing();
        }
    }
    restoreCaller(main);
    mState.canvas.shp_Selector().visible = false;
    mState.gSelectedShape = -1;
    mState.gPreviousShape = -1;
    mState.canvas.touch();
}

void Interpreter::askBeforeReplacing()
{
    // Closing without the closing question (the program is going down
    // already) asks nothing more.
    if (!mState.gModified || mState.mShuttingDown)
        return;
    skipErrors([&] { mHost->ConfirmSaveBeforeReplacing(); });
}

void Interpreter::dropHeld(const HeldCaller &held)
{
    if (!held.modified || mState.mShuttingDown)
        return;
    const HeldCaller onView = holdOnView();
    restoreCaller(held);
    askBeforeReplacing();
    restoreCaller(onView);
}

bool Interpreter::blockEditHolds() const
{
    return mState.blockEditOpen() && !mState.mShuttingDown;
}

void Interpreter::afterBlockEdits(std::function<void()> action)
{
    if (blockEditHolds())
        mAfterBlockEdits.push_back(std::move(action));
    else
        afterStep(std::move(action));
}

void Interpreter::blockEditsEnded()
{
    if (mState.blockEditOpen())
        return; // another edit began meanwhile
    // The end of the run that waited for the edit: unless a new run has
    // started since (it released the callers itself).
    if (mReleaseWaiting && !isRunActive())
        afterStep([this] { releaseCallers(); });
    mReleaseWaiting = false;
    std::vector<std::function<void()>> waiting = std::move(mAfterBlockEdits);
    mAfterBlockEdits.clear();
    for (auto &action : waiting)
        afterStep(std::move(action));
}

namespace {

bool plainAscii(const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

// Two texts of plain ASCII the same but for the case of their letters.
bool sameAsciiIgnoringCase(QStringView text, QLatin1StringView ascii)
{
    if (text.size() != ascii.size())
        return false;
    const auto upper = [](char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; };
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (upper(text[i].unicode()) != upper(ascii[i].unicode()))
            return false;
    }
    return true;
}

} // namespace

bool Interpreter::RunBuiltin(const QString &name, const QString &argument, const QString &resultVar)
{
    // The name is compared in capitals. Unicode capitals can turn other
    // letters into ASCII ones, so only a name of plain ASCII (all built-in
    // names are) is compared without making the capital copy.
    const QString upper = plainAscii(name) ? QString() : name.toUpper();
    // Texts of different lengths never match: most names are told apart
    // without comparing a character.
    const auto is = [&](QLatin1StringView builtin) {
        if (upper.isNull())
            return sameAsciiIgnoringCase(name, builtin);
        return upper == builtin;
    };
    QString result;
    if (is(QLatin1StringView("CLEAR"))) {
        emit consoleClearRequested();
    } else if (is(QLatin1StringView("FIX"))) {
        result = FixText(ifVarGetValue(argument));
    } else if (is(QLatin1StringView("FILEDIALOG"))) {
        result = OpenFileDialog(ifVarGetValue(argument));
    } else if (is(QLatin1StringView("EXTRACTFILENAME"))) {
        result = GetFileNamePart(ifVarGetValue(argument));
    } else if (!name.isEmpty()) {
        return false;
    }
    if (!resultVar.isEmpty())
        setVar(resultVar, result);
    return true;
}
