#pragma once
// The expression builder: a small calculator-style editor for the expression
// of a MATHEXPRESSION block. The math expression dialog opens it; "=" checks
// the line with the builder's own expression evaluator and, when the check
// passes, hands the text (not its value) back to the dialog's text box and
// closes the builder.
//
//   CalcModel   the line, its selection, memory, undo ring and function
//               choice, one operation per key; no widgets, tested alone
//   frmCalc     the frameless window: it maps its buttons, typed keys and
//               pop-up menus onto the model and shows the model's line
//   NotifyIcon  the notification-area icon of a minimised builder (a system
//               tray icon; tests put in a fake)
#include "interpreter/expression_evaluator.h"

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSystemTrayIcon;

class CalcModel {
public:
    // As the builder loads: the line "0", selected; memory "0"; an empty
    // undo ring; the Abs function on the function key and ticked.
    CalcModel();

    // ---- The line ----
    const QString &line() const { return mLine; }
    int selStart() const { return mSelStart; }
    int selLength() const { return mSelLength; }
    QString selectedText() const { return mLine.mid(mSelStart, mSelLength); }
    // What the text box shows, after the user typed or moved the caret.
    void setLine(const QString &text, int selStart, int selLength);
    void setCaret(int position) { setLine(mLine, position, 0); }

    // ---- The keys ----
    void cmdNum_Click(int index);      // 0..9, 10 = "."
    void cmdOp_Click(int index);       // "+", "-", "*", "/"
    void cmdRevSign_Click();           // the sign of the whole line
    void cmdClear_Click();
    void cmdMem_Click(int index);      // 0 Store, 1 Recall, 2 Exch
    void cmdUndoRedo_Click(int index); // 0 Undo, 1 Redo
    // Index 0 inserts the function the key shows; index 1 stands for the
    // function menu, with the entry chosen there (nothing: closed without
    // choosing).
    void cmdFuncs_Click(int index, std::optional<int> menuChoice = std::nullopt);

    enum class KeyAction {
        Type,    // the text box takes the key as usual
        Discard, // the model handled it; the key is dropped
        Calc,    // the same as the "=" key
        Unload,  // the builder closes; nothing is handed back
    };
    KeyAction txtCalc_KeyPress(int keyAscii);

    // "=": the check. Empty text when the line is a valid expression,
    // otherwise what the user is told.
    QString cmdCalc_Click();

    // ---- Functions ----
    struct Function {
        const char *menuCaption;   // the menu entry
        const char *buttonCaption; // what the function key then shows
        const char *name;          // inserted before "("
    };
    static const std::array<Function, 10> &functions();
    int mChosenFunction = -1;  // chosen from the menu, -1 none
    int mCheckedFunction = 0;  // the ticked menu entry
    int mButtonFunction = 0;   // the function the function key inserts
    QString cmdFuncsCaption() const { return QString::fromLatin1(functions()[mButtonFunction].buttonCaption); }

    // ---- State ----
    bool mNewEntry = true;
    QString mMemory;
    std::array<QString, 20> mHistory;
    int mHistoryPos = 0;

    // The help text of "&Details".
    static QString helpText();

private:
    void SaveUndoState();
    void ResetDisplay();
    void CaretToEnd() { setCaret(static_cast<int>(mLine.size())); }
    void replaceSelection(const QString &text);
    void mnuFuncs_Click(int index);
    void insertFunction(int function, const QString &selection);

    QString mLine;
    int mSelStart = 0;
    int mSelLength = 0;
    ExpressionEvaluator mEvaluator; // the builder's own, shared with nothing
};

// The notification-area icon of a minimised builder.
class NotifyIcon : public QObject {
    Q_OBJECT
public:
    // False where the desktop has no notification area.
    virtual bool available() const = 0;
    // Shows the icon with its tooltip; the menu opens on a right click.
    virtual void add(const QIcon &icon, const QString &tooltip, QMenu *menu) = 0;
    // Removes the icon; nothing when it is not shown.
    virtual void remove() = 0;
    virtual bool shown() const = 0;

signals:
    void leftClicked();
};

// The real one: a QSystemTrayIcon.
class SystemNotifyIcon : public NotifyIcon {
    Q_OBJECT
public:
    SystemNotifyIcon();
    ~SystemNotifyIcon() override;
    bool available() const override;
    void add(const QIcon &icon, const QString &tooltip, QMenu *menu) override;
    void remove() override;
    bool shown() const override;

private:
    QSystemTrayIcon *mIcon = nullptr;
};

class frmCalc : public QWidget {
    Q_OBJECT
public:
    // A builder owned by the given window (the main window): it lives
    // until it is unloaded or the window goes.
    explicit frmCalc(QWidget &owner);
    ~frmCalc() override;

    // The window's builder when one is loaded (a minimised one stays
    // loaded), else a newly loaded one.
    static frmCalc &load(QWidget &owner);
    static frmCalc *loaded(QWidget &owner);

    CalcModel model;

    // The text box "=" hands the expression to: the math expression
    // dialog's. Guarded: a dialog closed meanwhile gets nothing.
    void setTarget(QLineEdit *txtmathExp) { mTarget = txtmathExp; }
    QLineEdit *target() const { return mTarget.data(); }

    // Shows the builder and returns when it is closed or minimised.
    void showModal();
    // Closed (not minimised): the owner deletes it then.
    bool unloadRequested() const { return mUnloadRequested; }

    void CalcShow();                          // removes the notification icon
    void DisplayMessage(const QString &text); // an information box over the builder
    void cmdHide_Click();                     // minimise
    void Unload();

    bool alwaysOnTop() const { return mAlwaysOnTop; }
    void setNotifyIcon(std::unique_ptr<NotifyIcon> icon);
    NotifyIcon &notifyIcon() const { return *mNotifyIcon; }

    // How a pop-up menu is shown: at the pointer, centred on it, by
    // default; tests answer with the action to choose (nullptr: none).
    std::function<QAction *(QMenu &)> popupMenu;

    // ---- Controls ----
    QLabel *lblCaption;
    QLineEdit *txtCalc;
    std::array<QPushButton *, 11> cmdNum{};
    std::array<QPushButton *, 4> cmdOp{};
    QPushButton *cmdRevSign, *cmdClear;
    std::array<QPushButton *, 3> cmdMem{};
    std::array<QPushButton *, 2> cmdUndoRedo{};
    std::array<QPushButton *, 2> cmdFuncs{};
    QPushButton *cmdCalc, *cmdInfo, *cmdHide, *cmdExit;
    QMenu *mnuCalc, *mnuCtrl, *mnuTray;
    std::array<QAction *, 10> mnuFuncs{};
    QAction *mnuOnTop, *mnuMin, *mnuInfo, *mnuSep, *mnuExit;
    QAction *mnuTrayShow, *mnuDetails;

signals:
    // Closed or minimised: the modal show ends.
    void finished();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Runs a key on the model between reading and showing the line.
    void key(const std::function<void()> &operation);
    void pull();
    void push();
    void cmdCalc_Click();
    void cmdFuncs_Click(int index);
    void SetTopmost(bool flag);
    void mnuOnTop_Click();

    QPointer<QLineEdit> mTarget;
    std::unique_ptr<NotifyIcon> mNotifyIcon;
    bool mAlwaysOnTop = true;
    bool mUnloadRequested = false;
    bool mPlaced = false;
    bool mInModal = false;
    QPoint mDragOffset;
};
