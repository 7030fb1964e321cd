/*
 * Lets the user put together a maths expression on a calculator window, checks that it evaluates,
 * and writes the expression itself, not its value, into a target field. CalcModel holds the line,
 * selection, memory and undo history without touching a widget. frmCalc copies the text box into
 * the model with pull, runs one model operation and copies the result back with push, so the two
 * agree only around such a step. showModal waits in a local event loop until finished is emitted,
 * either by hiding, which keeps the builder and its line, or by Unload, which gives it up. A
 * notification icon can stand in for the window while it is hidden.
 */
#include "blockedit/expression_builder.h"

#include "blockedit/property_dialog.h"
#include "model/helpers.h"
#include "model/run_error.h"
#include "platform/ui.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QEventLoop>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Serves two purposes: the text of a cleared display, and the mark of a history slot that holds no
// state.
const QString kZero = QStringLiteral("0");
// The position of a character is the index of its cmdOp button, so this order must match the
// captions set in frmCalc.
const QString kOperators = QStringLiteral("+-*/");

// Compares text, not value: "0.0" and "00" count as real input.
bool emptyOrZero(const QString &line)
{
    return line.isEmpty() || line == kZero;
}

} // namespace

// ---- CalcModel ----

const std::array<CalcModel::Function, 10> &CalcModel::functions()
{
    // Each row gives a menu caption, a button caption and the name that is inserted. The "&" marks
    // the access key, which moves to another letter in the menu where entries would clash, as
    // "At&n" does beside "&Abs". The row number is the function index used by the model and by the
    // menu actions.
    static const std::array<Function, 10> table = {{
        {"&Abs", "&Abs", "Abs"},
        {"At&n", "&Atn", "Atn"},
        {"&Cos", "&Cos", "Cos"},
        {"&Exp", "&Exp", "Exp"},
        {"&Fix", "&Fix", "Fix"},
        {"&Log", "&Log", "Log"},
        {"&Rnd", "&Rnd", "Rnd"},
        {"S&in", "&Sin", "Sin"},
        {"&Sqr", "&Sqr", "Sqr"},
        {"&Tan", "&Tan", "Tan"},
    }};
    return table;
}

QString CalcModel::helpText()
{
    static const char *const lines[] = {
        " This calculator recognizes the following operators and sub-    ",
        "  expressions, listed by precedence from highest to lowest:",
        "",
        "        - Math functions,  parentheses  ( )",
        "        - Exponentiation  ^",
        "        - Unary minus  -",
        "        - Multiplication and division  *   /",
        "        - Integer division  \\",
        "        - Integer modulus  MOD",
        "        - Addition and subtraction  +   -",
        "        - Relational operators  =   <>   <   >   <=   >=",
        "        - NOT",
        "        - AND",
        "        - OR",
        "        - XOR",
        "        - EQV",
        "        - IMP",
    };
    QStringList all;
    for (const char *line : lines)
        all << QString::fromLatin1(line);
    return all.join(QLatin1String("\r\n"));
}

// Filling every slot with "0" means there is nothing to undo or redo at the start.
CalcModel::CalcModel() : mMemory(kZero)
{
    mHistory.fill(kZero);
    ResetDisplay();
}

// The start is clamped first because the length limit is worked out from it. For the text "12"
// with start 5 and length 3, the start becomes 2 and the length 0.
void CalcModel::setLine(const QString &text, int selStart, int selLength)
{
    mLine = text;
    const int size = static_cast<int>(text.size());
    mSelStart = std::clamp(selStart, 0, size);
    mSelLength = std::clamp(selLength, 0, size - mSelStart);
}

// A line that reads "0" is never kept: the slots hold "0" for "no state".
void CalcModel::SaveUndoState()
{
    // A line equal to the current slot adds nothing, so operations can call this both before and
    // after a change without storing duplicates.
    if (mLine == mHistory[mHistoryPos])
        return;
    // The history is a ring of 20 slots: after slot 19 comes slot 0, and the oldest state is
    // overwritten.
    mHistoryPos = (mHistoryPos + 1) % 20;
    mHistory[mHistoryPos] = mLine;
    // The same "0" also stops Undo from running backwards round the ring into the newest state. It
    // costs one slot, so at most 19 states can be reached.
    mHistory[(mHistoryPos + 1) % 20] = kZero; // no redo past the newest
}

// The "0" is selected so that typing in the text box replaces it, and mNewEntry makes the number
// buttons do the same.
void CalcModel::ResetDisplay()
{
    setLine(kZero, 0, 1);
    mNewEntry = true;
}

// With nothing selected this inserts at the caret. "12+3" with the "+" selected and the text "*"
// becomes "12*3", with the caret at 3, behind the new text.
void CalcModel::replaceSelection(const QString &text)
{
    const QString line = mLine.left(mSelStart) + text + mLine.mid(mSelStart + mSelLength);
    setLine(line, mSelStart + static_cast<int>(text.size()), 0);
}

// Index 10 is the decimal point. After a finished step mNewEntry is set and the digit starts a new
// line; otherwise it goes in at the caret. No undo state is saved here, so the digits of a number
// are undone together.
void CalcModel::cmdNum_Click(int index)
{
    const QString text = index == 10 ? QStringLiteral(".") : QString::number(index);
    if (mNewEntry) {
        mLine = text;
        CaretToEnd();
        mNewEntry = false;
    } else {
        replaceSelection(text);
    }
}

// The line is saved before and after the insertion, so one Undo takes away just the operator.
// mNewEntry is not consulted: an operator continues the line that is there.
void CalcModel::cmdOp_Click(int index)
{
    const QString op = kOperators.mid(index, 1);
    SaveUndoState();
    if (!emptyOrZero(mLine)) {
        replaceSelection(op);
        SaveUndoState();
        mNewEntry = false;
    } else if (op == QLatin1String("-")) {
        // On an empty or "0" line only a minus is accepted, as a leading sign. It replaces the
        // "0", giving "-" rather than "0-".
        mLine = op;
        SaveUndoState();
        CaretToEnd();
        mNewEntry = false;
    }
}

// Works on the first character only: "2+3" becomes "-2+3", and a second press restores it.
void CalcModel::cmdRevSign_Click()
{
    SaveUndoState();
    if (mLine.startsWith(QLatin1Char('-')))
        mLine.remove(0, 1);
    else
        mLine.prepend(QLatin1Char('-'));
    SaveUndoState();
    CaretToEnd();
}

void CalcModel::cmdClear_Click()
{
    SaveUndoState();
    ResetDisplay();
}

// Only the line goes into the undo history. Undoing an exchange brings back the old line but
// leaves the memory as the exchange set it.
void CalcModel::cmdMem_Click(int index)
{
    switch (index) {
    case 0: // Store
        mMemory = mLine;
        mNewEntry = true;
        break;
    case 1: // Recall: appended after an operator, else in place of the line
        SaveUndoState();
        // With "7" in memory, "5*" becomes "5*7" while "5" becomes "7". This test also guarantees
        // that back() has a character to read.
        if (!emptyOrZero(mLine)) {
            if (kOperators.contains(mLine.back()))
                mLine += mMemory;
            else
                mLine = mMemory;
            mNewEntry = true;
        } else {
            mLine = mMemory;
        }
        break;
    case 2: // Exchange
        SaveUndoState();
        std::swap(mLine, mMemory);
        mNewEntry = true;
        break;
    default:
        return;
    }
    CaretToEnd();
}

// Adding 19 modulo 20 steps one slot back without going negative. After "12", "+", "3" the current
// slot holds "12+"; Undo first stores "12+3" in the next slot, then steps back and shows "12+",
// and Redo shows "12+3" again. Where the neighbouring slot holds "0" the position stays, and the
// line is set back to the current slot.
void CalcModel::cmdUndoRedo_Click(int index)
{
    if (index == 0) {
        if (mHistory[(mHistoryPos + 19) % 20] != kZero) {
            SaveUndoState(); // the line as it is can be redone
            mHistoryPos = (mHistoryPos + 19) % 20;
        }
    } else if (mHistory[(mHistoryPos + 1) % 20] != kZero) {
        mHistoryPos = (mHistoryPos + 1) % 20;
    }
    mLine = mHistory[mHistoryPos];
    CaretToEnd();
}

// mCheckedFunction keeps the tick in the menu; mChosenFunction carries the choice back to
// cmdFuncs_Click.
void CalcModel::mnuFuncs_Click(int index)
{
    mCheckedFunction = index;
    mChosenFunction = index;
}

// A selection is wrapped: "2+3" selected becomes "Sqr(2+3)". Without one, a line due for
// replacement is emptied first and "Sqr()" goes in with the caret moved from 5 back to 4. The
// function index must be a valid row of functions().
void CalcModel::insertFunction(int function, const QString &selection)
{
    if (selection.isEmpty() && mNewEntry)
        setLine(QString(), 0, 0);
    replaceSelection(QString::fromLatin1(functions()[function].name) + QLatin1Char('(') + selection +
                     QLatin1Char(')'));
    if (selection.isEmpty())
        setCaret(mSelStart - 1); // between the parentheses
}

// Button 0 repeats the function last picked, button 1 takes one from the menu and makes it the new
// one for button 0. The -1 stands for a menu closed without a choice; a missing or out-of-range
// choice leaves it there and the line is not changed.
void CalcModel::cmdFuncs_Click(int index, std::optional<int> menuChoice)
{
    SaveUndoState();
    const QString selection = selectedText();
    int function = mButtonFunction;
    if (index == 1) {
        mChosenFunction = -1; // the menu opens
        if (menuChoice && *menuChoice >= 0 && *menuChoice < static_cast<int>(functions().size()))
            mnuFuncs_Click(*menuChoice);
        if (mChosenFunction == -1)
            return;
        function = mChosenFunction;
        mButtonFunction = function;
    }
    insertFunction(function, selection);
    SaveUndoState();
    mNewEntry = false;
}

// The result tells the event filter what to do with the key. Type lets the text box enter it,
// while Discard means that the model has dealt with it or that it is to be ignored, as Enter is on
// an empty or "0" line.
CalcModel::KeyAction CalcModel::txtCalc_KeyPress(int keyAscii)
{
    if (keyAscii == 13)
        return emptyOrZero(mLine) ? KeyAction::Discard : KeyAction::Calc;
    if (keyAscii == 27)
        return KeyAction::Unload;
    if (keyAscii > 0 && keyAscii < 128 && kOperators.contains(QChar(keyAscii))) {
        SaveUndoState();
        replaceSelection(QString(QChar(keyAscii)));
        SaveUndoState();
        mNewEntry = false;
        return KeyAction::Discard;
    }
    // A space closes an undo step, then still goes to the text box to be typed.
    if (keyAscii == ' ') {
        SaveUndoState();
        mNewEntry = false;
    }
    return KeyAction::Type;
}

// Returns an empty text on success and the message to show on failure. The value is thrown away
// and the line is left as typed; after a failure the caret and mNewEntry also stay, so the user
// can go on correcting.
QString CalcModel::cmdCalc_Click()
{
    SaveUndoState();
    try {
        mEvaluator.Evaluate(mLine); // only whether it fails matters
    } catch (const RunError &e) {
        if (e.number() == 11)
            return TranslateText(QStringLiteral("Sorry, you cannot divide by zero."));
        return e.description();
    } catch (const std::exception &e) {
        return QString::fromLocal8Bit(e.what());
    }
    CaretToEnd();
    mNewEntry = true;
    return {};
}

// ---- SystemNotifyIcon ----

SystemNotifyIcon::SystemNotifyIcon() = default;

SystemNotifyIcon::~SystemNotifyIcon()
{
    remove();
}

bool SystemNotifyIcon::available() const
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

// The icon is created and connected once; later calls only refresh it. Connecting on each call
// would emit leftClicked several times per click. QSystemTrayIcon does not take ownership of the
// menu, so the menu has to outlive its use here.
void SystemNotifyIcon::add(const QIcon &icon, const QString &tooltip, QMenu *menu)
{
    if (!mIcon) {
        mIcon = new QSystemTrayIcon(this);
        connect(mIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::Trigger)
                emit leftClicked();
        });
    }
    mIcon->setIcon(icon);
    mIcon->setToolTip(tooltip);
    mIcon->setContextMenu(menu);
    mIcon->show();
}

// Only hides the icon, so that add can show the same object again. Before the first add there is
// none, and the call does nothing.
void SystemNotifyIcon::remove()
{
    if (mIcon)
        mIcon->hide();
}

bool SystemNotifyIcon::shown() const
{
    return mIcon && mIcon->isVisible();
}

// ---- frmCalc ----

namespace {

QPushButton *keyButton(QWidget *parent, const QString &name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // The line keeps the focus, and with it its selection.
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumSize(46, 30);
    return b;
}

} // namespace

// The Qt::Window flag makes this a window of its own although it is a child of owner. Being a
// child means that owner deletes it and that loaded can find it.
frmCalc::frmCalc(QWidget &owner)
    : QWidget(&owner, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmCalc"));
    setWindowTitle(TranslateText(QStringLiteral("Maths Expression Builder")));
    setWindowIcon(owner.windowIcon());
    // Kept as a replaceable function that returns the chosen action, or null for none. The default
    // centres the menu under the pointer; it uses the size hint because the menu has no final size
    // before it opens.
    popupMenu = [](QMenu &menu) {
        const QPoint at = QCursor::pos() - QPoint(menu.sizeHint().width() / 2, 0);
        return menu.exec(at);
    };

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 4, 6, 6);
    auto *top = new QHBoxLayout;
    lblCaption = new QLabel(TranslateText(QStringLiteral(" Maths Expression Builder")), this);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    QFont bold = lblCaption->font();
    bold.setBold(true);
    lblCaption->setFont(bold);
    lblCaption->setCursor(Qt::SizeAllCursor);
    // The window has no frame, so the caption label serves as the title bar: eventFilter turns
    // drags on it into moves of the window.
    lblCaption->installEventFilter(this);
    cmdInfo = keyButton(this, QStringLiteral("cmdInfo"), TranslateText(QStringLiteral("Help")));
    cmdInfo->setToolTip(TranslateText(QStringLiteral("Options")));
    cmdHide = keyButton(this, QStringLiteral("cmdHide"), QString());
    cmdHide->setToolTip(TranslateText(QStringLiteral("Minimize")));
    cmdHide->hide(); // pressed through "&Minimize" only
    cmdExit = keyButton(this, QStringLiteral("cmdExit"), QStringLiteral("X"));
    cmdExit->setToolTip(TranslateText(QStringLiteral("Exit Program")));
    cmdExit->setMinimumWidth(30);
    top->addWidget(lblCaption, 1);
    top->addWidget(cmdInfo);
    top->addWidget(cmdExit);
    outer->addLayout(top);

    txtCalc = new TextBox(this);
    txtCalc->setObjectName(QStringLiteral("txtCalc"));
    QFont big = txtCalc->font();
    big.setPointSize(big.pointSize() + 3);
    txtCalc->setFont(big);
    txtCalc->setAlignment(Qt::AlignRight);
    txtCalc->installEventFilter(this);
    outer->addWidget(txtCalc);

    for (int i = 0; i <= 9; ++i)
        cmdNum[i] = keyButton(this, QStringLiteral("cmdNum_%1").arg(i), QString::number(i));
    cmdNum[10] = keyButton(this, QStringLiteral("cmdNum_10"), QString(QChar(0x2022)));
    // These are only the captions. The model inserts "*" and "/" for the last two, by index.
    const QString opCaptions[] = {QStringLiteral("+"), QStringLiteral("-"), QString(QChar(0x00D7)),
                                  QString(QChar(0x00F7))};
    for (int i = 0; i < 4; ++i)
        cmdOp[i] = keyButton(this, QStringLiteral("cmdOp_%1").arg(i), opCaptions[i]);
    cmdRevSign = keyButton(this, QStringLiteral("cmdRevSign"), QStringLiteral("+/ -"));
    cmdClear = keyButton(this, QStringLiteral("cmdClear"), TranslateText(QStringLiteral("&Clear")));
    const char *memCaptions[] = {"&Store", "&Recall", "&Exch"};
    for (int i = 0; i < 3; ++i)
        cmdMem[i] = keyButton(this, QStringLiteral("cmdMem_%1").arg(i),
                              TranslateText(QString::fromLatin1(memCaptions[i])));
    cmdUndoRedo[0] = keyButton(this, QStringLiteral("cmdUndoRedo_0"), TranslateText(QStringLiteral("&Undo")));
    cmdUndoRedo[1] = keyButton(this, QStringLiteral("cmdUndoRedo_1"), TranslateText(QStringLiteral("Re&do")));
    cmdFuncs[0] = keyButton(this, QStringLiteral("cmdFuncs_0"), model.cmdFuncsCaption());
    cmdFuncs[1] = keyButton(this, QStringLiteral("cmdFuncs_1"), QStringLiteral("+"));
    cmdFuncs[1]->setToolTip(TranslateText(QStringLiteral("Math Functions")));
    cmdCalc = keyButton(this, QStringLiteral("cmdCalc"), QStringLiteral("="));

    auto *keys = new QGridLayout;
    keys->setSpacing(4);
    keys->addWidget(cmdFuncs[0], 0, 0);
    keys->addWidget(cmdFuncs[1], 0, 1);
    keys->addWidget(cmdUndoRedo[0], 0, 2);
    keys->addWidget(cmdUndoRedo[1], 0, 3);
    keys->addWidget(cmdClear, 0, 4);
    // Grid row 0 holds the function and undo keys, hence r + 1. The first pass places 7, 8, 9,
    // divide and Store in row 1; plus has no place in padOps because it goes into the bottom row.
    const int pad[3][3] = {{7, 8, 9}, {4, 5, 6}, {1, 2, 3}};
    const int padOps[3] = {3, 2, 1}; // divide, multiply, minus
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c)
            keys->addWidget(cmdNum[pad[r][c]], r + 1, c);
        keys->addWidget(cmdOp[padOps[r]], r + 1, 3);
        keys->addWidget(cmdMem[r], r + 1, 4);
    }
    keys->addWidget(cmdNum[0], 4, 0);
    keys->addWidget(cmdNum[10], 4, 1);
    keys->addWidget(cmdRevSign, 4, 2);
    keys->addWidget(cmdOp[0], 4, 3);
    keys->addWidget(cmdCalc, 4, 4);
    outer->addLayout(keys);

    // The pop-up menus.
    mnuCalc = new QMenu(QStringLiteral("Calc"), this);
    mnuCalc->setObjectName(QStringLiteral("mnuCalc"));
    for (int i = 0; i < 10; ++i) {
        mnuFuncs[i] = mnuCalc->addAction(TranslateText(QString::fromLatin1(CalcModel::functions()[i].menuCaption)));
        mnuFuncs[i]->setObjectName(QStringLiteral("mnuFuncs_%1").arg(i));
        mnuFuncs[i]->setCheckable(true);
    }
    mnuCtrl = new QMenu(QStringLiteral("Ctrl"), this);
    mnuCtrl->setObjectName(QStringLiteral("mnuCtrl"));
    mnuOnTop = mnuCtrl->addAction(TranslateText(QStringLiteral("&Always On Top")));
    mnuOnTop->setObjectName(QStringLiteral("mnuOnTop"));
    mnuOnTop->setCheckable(true);
    mnuOnTop->setChecked(true);
    mnuMin = mnuCtrl->addAction(TranslateText(QStringLiteral("&Minimize")));
    mnuMin->setObjectName(QStringLiteral("mnuMin"));
    mnuInfo = mnuCtrl->addAction(TranslateText(QStringLiteral("&Details")));
    mnuInfo->setObjectName(QStringLiteral("mnuInfo"));
    mnuSep = mnuCtrl->addSeparator();
    mnuSep->setObjectName(QStringLiteral("mnuSep"));
    mnuExit = mnuCtrl->addAction(TranslateText(QStringLiteral("E&xit")));
    mnuExit->setObjectName(QStringLiteral("mnuExit"));
    mnuTray = new QMenu(QStringLiteral("TrayIconMenu"), this);
    mnuTray->setObjectName(QStringLiteral("mnuTray"));
    mnuTrayShow = mnuTray->addAction(TranslateText(QStringLiteral("&Show")));
    mnuTrayShow->setObjectName(QStringLiteral("mnuTrayShow"));
    mnuTray->setDefaultAction(mnuTrayShow);
    mnuDetails = mnuTray->addAction(TranslateText(QStringLiteral("&Details")));
    mnuDetails->setObjectName(QStringLiteral("mnuDetails"));

    // Keys.
    for (int i = 0; i <= 10; ++i)
        connect(cmdNum[i], &QPushButton::clicked, this, [this, i] { key([this, i] { model.cmdNum_Click(i); }); });
    for (int i = 0; i < 4; ++i)
        connect(cmdOp[i], &QPushButton::clicked, this, [this, i] { key([this, i] { model.cmdOp_Click(i); }); });
    connect(cmdRevSign, &QPushButton::clicked, this, [this] { key([this] { model.cmdRevSign_Click(); }); });
    connect(cmdClear, &QPushButton::clicked, this, [this] { key([this] { model.cmdClear_Click(); }); });
    for (int i = 0; i < 3; ++i)
        connect(cmdMem[i], &QPushButton::clicked, this, [this, i] { key([this, i] { model.cmdMem_Click(i); }); });
    for (int i = 0; i < 2; ++i) {
        connect(cmdUndoRedo[i], &QPushButton::clicked, this,
                [this, i] { key([this, i] { model.cmdUndoRedo_Click(i); }); });
        connect(cmdFuncs[i], &QPushButton::clicked, this, [this, i] { cmdFuncs_Click(i); });
    }
    // This button bypasses key() because the step may end with a message or with the window
    // closing.
    connect(cmdCalc, &QPushButton::clicked, this, [this] { cmdCalc_Click(); });
    connect(cmdInfo, &QPushButton::clicked, this, [this] {
        if (QAction *chosen = popupMenu(*mnuCtrl))
            chosen->trigger();
    });
    connect(cmdHide, &QPushButton::clicked, this, [this] { cmdHide_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { Unload(); });
    // The options menu; its entries act when triggered.
    connect(mnuOnTop, &QAction::triggered, this, [this] { mnuOnTop_Click(); });
    connect(mnuMin, &QAction::triggered, this, [this] { cmdHide->click(); });
    connect(mnuInfo, &QAction::triggered, this, [this] { DisplayMessage(CalcModel::helpText()); });
    connect(mnuExit, &QAction::triggered, this, [this] { Unload(); });
    connect(mnuTrayShow, &QAction::triggered, this, [this] { CalcShow(); });
    connect(mnuDetails, &QAction::triggered, this, [this] { DisplayMessage(CalcModel::helpText()); });
    // CalcShow and Unload use the icon without testing it, so one must be set before either can
    // run.
    setNotifyIcon(std::make_unique<SystemNotifyIcon>());

    push();
    resize(300, 290);
}

frmCalc::~frmCalc()
{
    if (mNotifyIcon)
        mNotifyIcon->remove();
}

// An unloaded builder can still be a child of owner until its deletion takes place. Skipping it
// keeps a caller from getting one that is about to go.
frmCalc *frmCalc::loaded(QWidget &owner)
{
    for (frmCalc *calc : owner.findChildren<frmCalc *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!calc->unloadRequested())
            return calc;
    }
    return nullptr;
}

frmCalc &frmCalc::load(QWidget &owner)
{
    if (frmCalc *calc = loaded(owner))
        return *calc;
    return *new frmCalc(owner);
}

// The new icon must not be null. The old one is taken off the screen first, and its connection
// ends when the assignment destroys it.
void frmCalc::setNotifyIcon(std::unique_ptr<NotifyIcon> icon)
{
    if (mNotifyIcon)
        mNotifyIcon->remove();
    mNotifyIcon = std::move(icon);
    connect(mNotifyIcon.get(), &NotifyIcon::leftClicked, this, [this] { CalcShow(); });
}

void frmCalc::showModal()
{
    CalcShow(); // the icon stands for a hidden builder only
    if (!mPlaced) {
        // First shown over the window it was opened from; then where the
        // user dragged it.
        if (QWidget *over = QApplication::activeWindow())
            move(over->frameGeometry().center() - rect().center());
        mPlaced = true;
    }
    // Qt applies the modality when a window is shown, so it is set before show().
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    txtCalc->setFocus();
    QEventLoop loop;
    // Both cmdHide_Click and Unload emit finished, so either one ends the wait.
    connect(this, &frmCalc::finished, &loop, &QEventLoop::quit);
    // While this is set, Unload leaves the deletion to the caller. The object must survive until
    // exec returns, since the flag is cleared afterwards.
    mInModal = true;
    loop.exec();
    mInModal = false;
}

// Only takes the icon away; the window itself is brought up by showModal.
void frmCalc::CalcShow()
{
    mNotifyIcon->remove();
}

// SetTopmost changes the window flag but not mAlwaysOnTop, so the second test still knows what to
// restore.
void frmCalc::DisplayMessage(const QString &text)
{
    // A box must not end up behind a window that stays on top.
    if (mAlwaysOnTop)
        SetTopmost(false);
    platform::ui().messageBox(text, platform::MsgButtons::OK, platform::MsgIcon::Information);
    if (mAlwaysOnTop)
        SetTopmost(true);
}

void frmCalc::cmdHide_Click()
{
    // Without a notification area the builder only hides; "Expression
    // Builder" brings it back either way.
    if (mNotifyIcon->available())
        mNotifyIcon->add(windowIcon(), QStringLiteral("Calculator"), mnuTray);
    // The unload flag stays clear, so loaded finds this builder again with its line, memory and
    // history intact.
    hide();
    emit finished();
}

void frmCalc::Unload()
{
    mNotifyIcon->remove();
    // Set before finished is emitted, so that whoever was waiting can already tell an unload from
    // a mere hide.
    mUnloadRequested = true;
    hide();
    emit finished();
    // The dialog that showed it deletes it once the show returns; closed
    // while no dialog waits for it, it goes by itself.
    if (!mInModal)
        deleteLater();
}

void frmCalc::SetTopmost(bool flag)
{
    // Changing the flag hides the window, so an unneeded change is skipped. A window that was
    // hidden before is not shown afterwards.
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == flag)
        return;
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, flag); // hides the window
    if (visible)
        show();
}

void frmCalc::mnuOnTop_Click()
{
    mAlwaysOnTop = mnuOnTop->isChecked();
    SetTopmost(mAlwaysOnTop);
}

// Without a selection selectionStart() gives -1, so the caret position is taken instead.
void frmCalc::pull()
{
    const int start = txtCalc->hasSelectedText() ? txtCalc->selectionStart() : txtCalc->cursorPosition();
    model.setLine(txtCalc->text(), start, static_cast<int>(txtCalc->selectedText().size()));
}

// setText moves the caret to the end, so the text goes first and the selection or caret follows.
// An unchanged text is not set again.
void frmCalc::push()
{
    if (txtCalc->text() != model.line())
        txtCalc->setText(model.line());
    if (model.selLength() > 0)
        txtCalc->setSelection(model.selStart(), model.selLength());
    else
        txtCalc->setCursorPosition(model.selStart());
    cmdFuncs[0]->setText(model.cmdFuncsCaption());
    for (int i = 0; i < 10; ++i)
        mnuFuncs[i]->setChecked(i == model.mCheckedFunction);
}

// The pull brings in what was typed since the last step, along with the selection the operation
// acts on. Without it the push would overwrite that typing with the old line.
void frmCalc::key(const std::function<void()> &operation)
{
    pull();
    operation();
    push();
    txtCalc->setFocus();
}

void frmCalc::cmdFuncs_Click(int index)
{
    if (index == 0) {
        key([this] { model.cmdFuncs_Click(0); });
        return;
    }
    pull();
    QAction *chosen = popupMenu(*mnuCalc);
    std::optional<int> choice;
    // A menu closed without a choice gives null, which matches no action, so choice stays empty
    // and the model inserts nothing.
    for (int i = 0; i < 10; ++i) {
        if (chosen == mnuFuncs[i])
            choice = i;
    }
    model.cmdFuncs_Click(1, choice);
    push();
    txtCalc->setFocus();
}

void frmCalc::cmdCalc_Click()
{
    pull();
    const QString failure = model.cmdCalc_Click();
    push();
    if (!failure.isEmpty()) {
        DisplayMessage(failure);
        txtCalc->setFocus();
        return;
    }
    // The target is written only after the expression has evaluated; after a failure the builder
    // stays open and the target keeps its text.
    if (mTarget)
        mTarget->setText(model.line());
    Unload();
}

bool frmCalc::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtCalc && event->type() == QEvent::KeyPress) {
        auto *e = static_cast<QKeyEvent *>(event);
        // Zero marks keys the model does not handle, such as the arrows or characters beyond
        // ASCII; they go straight to the text box.
        int ascii = 0;
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
            ascii = 13;
        else if (e->key() == Qt::Key_Escape)
            ascii = 27;
        else if (e->text().size() == 1 && e->text().at(0).unicode() < 128)
            ascii = e->text().at(0).unicode();
        if (ascii == 0)
            return false;
        pull();
        switch (model.txtCalc_KeyPress(ascii)) {
        case CalcModel::KeyAction::Type:
            // No push here: the text box is about to change the line itself, and the next pull
            // picks that up.
            return false;
        case CalcModel::KeyAction::Discard:
            push();
            // Returning true keeps the key from the text box. For "+" on "12" the model has
            // already made "12+", and passing the key on would add a second "+".
            return true;
        case CalcModel::KeyAction::Calc:
            push();
            cmdCalc_Click();
            return true;
        case CalcModel::KeyAction::Unload:
            Unload();
            return true;
        }
    }
    if (watched == lblCaption) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto *e = static_cast<QMouseEvent *>(event);
            // Remembers where in the window it was gripped. With the window at (500, 300) and a
            // press at (510, 310) the offset is (10, 10), so a drag to (560, 340) moves the window
            // to (550, 330).
            mDragOffset = e->globalPosition().toPoint() - frameGeometry().topLeft();
            return true;
        }
        if (event->type() == QEvent::MouseMove) {
            auto *e = static_cast<QMouseEvent *>(event);
            if (e->buttons() & Qt::LeftButton) {
                move(e->globalPosition().toPoint() - mDragOffset);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmCalc::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter p(this);
    p.setPen(QPen(palette().color(QPalette::Dark), 2)); // shpBorder
    // A pen 2 pixels wide reaches one pixel to each side of its line, so the rectangle is drawn
    // one pixel in to keep the border whole.
    p.drawRect(rect().adjusted(1, 1, -1, -1));
}

void frmCalc::closeEvent(QCloseEvent *event)
{
    // Closed by the window manager: as "X".
    event->ignore();
    Unload();
}
