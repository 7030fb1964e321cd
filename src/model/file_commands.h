#pragma once
// The user's commands on flowchart files: New, Open, open an example, open
// from the list of opened files, Remove File, Open Recent, Save, Save As,
// the quick save and the question whether to save changes. They work on a
// ProgramState through the file reader and writer and ask the user only
// through the dialog seam (platform::ui()); what they need of the main
// window (its list of opened files, the scroll bars, the recent-files
// window, whether a run is going on) comes through a FileCommandHost. The
// main window's menu items, toolbar buttons and list call these.
//
// Nothing a user typed is lost by them: "Yes" in the save question goes on
// only when the save really happened, a failed Save As keeps the old name,
// and no command replaces a flowchart that is running.
#include "model/flowchart_file.h"
#include "model/recent_files.h"

#include <QString>
#include <QStringList>

class ProgramState;

// What the file commands need of the main window. Every member has a
// harmless default, so the commands also run without a window.
class FileCommandHost {
public:
    virtual ~FileCommandHost() = default;

    // The two canvas scroll bars go back to 0.
    virtual void resetScrollBars() {}
    // A run is active (running or paused): the open flowchart must not be
    // replaced under it.
    virtual bool isRunActive() const { return false; }

    // The list of opened files (`List1`, "Recent Project Files"). Its rows
    // are bare file names that remember their full path, or log lines of
    // other parts of the program, whose path is "".
    virtual int openedCount() const { return 0; }
    virtual QString openedText(int) const { return {}; }
    virtual QString openedPath(int) const { return {}; }
    virtual bool openedSelected(int) const { return false; }
    virtual void addOpened(const QString & /*name*/, const QString & /*path*/) {}
    virtual void setOpenedPath(int, const QString &) {}
    virtual void removeOpened(int) {}
    // The "Remove File" button (`Command3`).
    virtual void setRemoveEnabled(bool) {}

    // The recent-files window `MRF`: shows the entries modally and returns
    // the chosen one ("" when the user chose none).
    virtual QString chooseRecentFile(const QStringList &) { return {}; }
};

class FileCommands {
public:
    explicit FileCommands(ProgramState &state, FileCommandHost *host = nullptr);

    void setHost(FileCommandHost *host);

    // ---- Where the files are --------------------------------------------
    // <data root>/System/NEW_TEMPLATE.wkz.
    static QString templatePath();
    // The folder the program's own files come from: the program folder
    // (tests use one of their own).
    QString programFolder() const { return mProgramFolder; }
    void setProgramFolder(const QString &folder);
    // The copy of the template that comes with the program:
    // <program folder>/System/NEW_TEMPLATE.wkz.
    QString installedTemplatePath() const;
    // <program folder>/examples/ (with the trailing "/").
    QString examplesFolder() const;
    // The example flowcharts, sorted by name; empty when the folder is
    // missing. A flowchart of the folder is listed by its bare name; an
    // example with sub-flowcharts lives in a folder of its own with its main
    // flowchart named as the folder, and is listed as "<folder>/<folder>.wkz"
    // (its sub-flowcharts are not listed).
    QStringList exampleNames() const;

    // ---- The question ----------------------------------------------------
    // True when the command may go on: nothing modified, "No", or "Yes" and
    // the save succeeded. Cancel, a cancelled Save As or a failed save give
    // false and change nothing.
    bool ConfirmSaveChanges();
    // The same question before a run replaces the open, modified flowchart
    // (a sub-program's return, or the caller that the end of a run brings
    // back), with Yes and No only: the run goes on either way. Yes saves
    // the flowchart to its own file (a save that failed asks again), No
    // drops the change.
    void ConfirmSaveBeforeReplacing();

    // ---- The commands ----------------------------------------------------
    // New (menu, toolbar, Remove File, first activation, theme items).
    void mnuNew_Click();
    // Open (menu, toolbar; EmnuLoad is the start page's Open).
    void mnuLoad_Click();
    void EmnuLoad() { mnuLoad_Click(); }
    // Opens a file as Open does after its dialog (the command line); false
    // when it could not be read.
    bool openFile(const QString &path);
    // Opens an example by its listed name (the start page's list).
    void sLoadDoc(const QString &sFileName);
    // A mouse button pressed on a row of the list of opened files (-1: no
    // row); only the left button opens.
    void List1_MouseDown(int row, bool leftButton);
    // "Remove File": removes the selected rows, then New.
    void Command3_click();
    // "Open Recent Tarnwicks".
    void mrFile_Click();
    // Save, Save As and the quick save (toolbar "Save Tarnwick", Ctrl+S on
    // the canvas); true when the flowchart was written.
    bool mnuSave_Click();
    bool mnuSaveAs_Click();
    bool Image18_Click();

    // ---- The dialogs -------------------------------------------------------
    // "" when cancelled.
    QString ShowOpenProjectDialog();
    QString ShowSaveProjectDialog(const QString &defaultName);

private:
    bool refusedWhileRunning();
    void hideSelector();
    void resetSelection();
    // Adds the file to the list of opened files unless its name is there.
    void listOpened(const QString &path);
    // Records the path among the recent files; a list that cannot be
    // written is one line in the message window.
    void recordRecent(const QString &path);
    // Loads a chosen path; a missing file is reported and changes nothing.
    bool loadExisting(const QString &path);
    // The template under the data root, put there from the program's copy
    // when it is missing; "" when there is none.
    QString templateToLoad();

    ProgramState &mState;
    FileCommandHost *mHost;
    RecentFiles mRecent;
    QString mProgramFolder;
};

// The first row whose text equals the text, case ignored, among the rows
// that are files (log lines are never taken for file names); -1 for none.
int FindInList(const QString &text, const FileCommandHost &list);
