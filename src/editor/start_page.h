#pragma once
// Form7, the start page: shown modally once per program start, after the
// main window has loaded and opened the New template. Its choices:
//
//   control   caption                   on a click
//   Command1  "New Tarnwick"            closes; the New template stays
//   Command2  "Exit"                    closes and ends the program at once
//                                       (no question, no shutdown routine)
//   Command4  "Getting Started"         opens the help file (user-guide.md)
//   Command3  "Video Tutorials"         starts the tutorial player
//                                       (vintaroxplayer.exe)
//   Option3   "Open Existing Tarnwick"  closes, then the main window's Open
//   Option2   "Sample Tarnwick"         closes
//   Option1   "New Tarnwick Program"    only marks the option
//   List1     (in Frame2 "Example Tarnwick Program")
//                                       the shipped examples; a click opens
//                                       one and closes
//
// The help file and the player are looked up in the program folder under
// the names of the settings StartPage/helpFile and StartPage/tutorialPlayer.
// The help file that comes with the program is the user's guide
// "user-guide.md" (docs/user-guide.md, copied beside the program by the
// build), which opens with the getting-started guide for teachers; a
// Markdown help file is shown in the program's own help window
// (editor/help_window.h), any other is handed to platform::launcher(), as
// the player is. A player that does not start says "Cannot open help file,
// make sure ..."; a missing help file says nothing.
//
// The page reaches the main window through StartPageHost only; the
// program's host is MainWindowStartPage, and ShowStartPage is the start's
// hook (startupHooks().showStartPage).
#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>

class frmMain;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

class StartPageHost {
public:
    virtual ~StartPageHost() = default;
    virtual QString version() const = 0;       // gVersion
    virtual QString programFolder() const = 0;
    virtual void openExisting() = 0;           // the main window's Open (EmnuLoad)
    virtual QStringList exampleNames() const = 0;
    virtual void openExample(const QString &name) = 0; // sLoadDoc
    virtual void endProgram() = 0;             // ends the process at once
    // Shows a Markdown help file over the page; false when it cannot be read.
    virtual bool showHelp(const QString &path, QWidget *page) = 0;
    // The page closes: a help window it opened stays open, with a new owner.
    virtual void keepHelpOpen(QWidget *page) = 0;
};

// The start page over the main window. `end` ends the program; by default
// at once, as EndProgram does.
class MainWindowStartPage : public StartPageHost {
public:
    explicit MainWindowStartPage(frmMain &window);
    QString version() const override;
    QString programFolder() const override;
    void openExisting() override;
    QStringList exampleNames() const override;
    void openExample(const QString &name) override;
    void endProgram() override;
    bool showHelp(const QString &path, QWidget *page) override;
    void keepHelpOpen(QWidget *page) override; // the main window owns it then

    std::function<void()> end;

private:
    frmMain &mWindow;
};

// The settings' default names.
QString StartPageHelpFile();       // "user-guide.md"
QString StartPageTutorialPlayer(); // "vintaroxplayer.exe"

class Form7 : public QDialog {
    Q_OBJECT
public:
    explicit Form7(StartPageHost &host, QWidget *parent = nullptr);

    void Form_Load();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Option2_Click();
    void Option3_Click();
    void List1_Click(int row);

    // Every way of closing ends here, before the page hides.
    void done(int result) override;

    QPushButton *Command2 = nullptr;   // "Exit"
    QPushButton *Command1 = nullptr;   // "New Tarnwick"
    QGroupBox *Frame2 = nullptr;       // "Example Tarnwick Program"
    QListWidget *List1 = nullptr;      // the examples
    QPushButton *Command4 = nullptr;   // "Getting Started"
    QPushButton *Command3 = nullptr;   // "Video Tutorials"
    QGroupBox *Frame1 = nullptr;       // "Quellon 6 Tarnwick"
    QRadioButton *Option3 = nullptr;   // "Open Existing Tarnwick"
    QRadioButton *Option2 = nullptr;   // "Sample Tarnwick"
    QRadioButton *Option1 = nullptr;   // "New Tarnwick Program"
    QLabel *Image1 = nullptr;          // the banner picture

private:
    // The file of the program folder a setting names ("" when none).
    QString programFile(const QString &name) const;
    // Moves the page out from under the help window it opened.
    void keepClearOfHelp();

    StartPageHost &mHost;
};

// Shows the start page modally over nothing (the start's hook); a help
// window opened from it stays open afterwards, owned by the main window.
void ShowStartPage(frmMain &window);
