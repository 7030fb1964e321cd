/*
 * Carries out the new, open and save commands on the shared program state, leaving the reading and
 * writing to load_FILE and SAVE_FILE. The menu and list commands that replace the flowchart first
 * refuse while it runs, then ask about unsaved changes, and only then load and clear the
 * selection. gModified decides whether the question is asked, and gCurrentFile whether a save can
 * go straight to a file or needs a name. The host supplies the list of opened files and the
 * running state. openFile does not ask about unsaved changes, so its callers must settle that
 * first.
 */
#include "model/file_commands.h"

#include "model/helpers.h"
#include "model/program_state.h"
#include "model/run_error.h"
#include "platform/file_writer.h"
#include "platform/paths.h"
#include "platform/ui.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <exception>

namespace {

const QString kOpenTitle = QStringLiteral("Open Quellon Project");
const QString kSaveTitle = QStringLiteral("Save Quellon Project");
// "All Files" matches every name: on Linux many files have no extension.
const QString kFilter = QStringLiteral("Tarnwick Program Projects (*.wkz);;All Files (*)");
const QString kNewCaption = QStringLiteral("Quellon 6 Build: 06223026 Version ");
const QString kCrLf = QStringLiteral("\r\n");

// Stands in when no host is given, so mHost is never null and the commands call it without a
// check.
FileCommandHost gNoHost;

// Looks at the last four characters only, in any case: "A.WKZ" passes, "plan.wkz.txt" does not.
bool hasWkzExtension(const QString &path)
{
    return path.right(4).toLower() == QLatin1String(".wkz");
}

} // namespace

// Returns the first row whose shown text matches without regard to case, or -1. The path itself is
// not compared, so files of the same name in different folders count as the same entry.
int FindInList(const QString &text, const FileCommandHost &list)
{
    for (int row = 0; row < list.openedCount(); ++row) {
        if (list.openedPath(row).isEmpty())
            continue; // a log line
        if (list.openedText(row).compare(text, Qt::CaseInsensitive) == 0)
            return row;
    }
    return -1;
}

FileCommands::FileCommands(ProgramState &state, FileCommandHost *host)
    : mState(state), mHost(host ? host : &gNoHost), mProgramFolder(platform::programFolder())
{
}

void FileCommands::setProgramFolder(const QString &folder)
{
    // The other paths are made by appending to this folder, so it has to end in a slash.
    mProgramFolder = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

void FileCommands::setHost(FileCommandHost *host)
{
    mHost = host ? host : &gNoHost;
}

// ---- Where the files are -------------------------------------------------

QString FileCommands::templatePath()
{
    return platform::underDataRoot(QStringLiteral("System/NEW_TEMPLATE.wkz"));
}

QString FileCommands::installedTemplatePath() const
{
    return mProgramFolder + QStringLiteral("System/NEW_TEMPLATE.wkz");
}

QString FileCommands::examplesFolder() const
{
    return mProgramFolder + QStringLiteral("examples/");
}

// The names are relative to the examples folder, which lets sLoadDoc append them to it directly. A
// missing folder gives an empty list.
QStringList FileCommands::exampleNames() const
{
    const QDir folder(examplesFolder());
    if (!folder.exists())
        return {};
    const QDir::SortFlags order = QDir::Name | QDir::IgnoreCase;
    QStringList names = folder.entryList({QStringLiteral("*.wkz")}, QDir::Files | QDir::Readable, order);
    // An example with sub-flowcharts has a folder of its own, named as its
    // main flowchart: "click_counter/click_counter.wkz" is listed, the
    // sub-flowcharts beside it are not.
    for (const QString &sub : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Readable, order)) {
        const QString main = sub + QLatin1Char('/') + sub + QStringLiteral(".wkz");
        if (QFileInfo(folder.filePath(main)).isFile())
            names << main;
    }
    // Sorted by base name so that examples in folders of their own mix with the loose files:
    // "click_counter/click_counter.wkz" is placed under "click_counter".
    std::stable_sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        return QFileInfo(a).completeBaseName().compare(QFileInfo(b).completeBaseName(), Qt::CaseInsensitive) < 0;
    });
    return names;
}

// Prefers the user's template, then a fresh copy of the installed one, then the installed file
// itself if the copy cannot be made. An empty result means that neither exists, and mnuNew_Click
// then starts with an empty canvas.
QString FileCommands::templateToLoad()
{
    const QString tpl = templatePath();
    if (FileExists(tpl))
        return tpl;
    // The template comes with the program: put it where users keep it (and
    // may change it), then read it from there.
    const QString shipped = installedTemplatePath();
    if (!QFileInfo(shipped).isFile())
        return {};
    // Written as a new file of the user's, whatever the program's copy's
    // permissions are.
    QFile in(shipped);
    if (in.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = in.readAll();
        // The tests run in this order so that nothing is written unless the whole file was read
        // without error and the target folder exists.
        if (in.error() == QFileDevice::NoError && QDir().mkpath(GetDirPart(tpl))
            && platform::replaceFileContents(tpl, bytes))
            return tpl;
    }
    return shipped;
}

// ---- Helpers ---------------------------------------------------------------

bool FileCommands::refusedWhileRunning()
{
    // The message is shown here, so a caller that gets true only has to return.
    if (!mHost->isRunActive())
        return false;
    platform::ui().messageBox(QStringLiteral("The flowchart is running. Stop it first, then try again."),
                              platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
    return true;
}

void FileCommands::hideSelector()
{
    mState.canvas.shp_Selector().visible = false;
    // The selector is a plain record, so the view learns of the change only through touch().
    mState.canvas.touch();
}

void FileCommands::resetSelection()
{
    mState.gPreviousShape = -1;
    mState.gSelectedShape = -1;
}

// Opening "a/plan.wkz" and then "b/plan.wkz" leaves one row, which now leads to the second file.
void FileCommands::listOpened(const QString &path)
{
    const QString name = GetFileNamePart(path);
    const int row = FindInList(name, *mHost);
    if (row < 0)
        mHost->addOpened(name, path);
    else
        mHost->setOpenedPath(row, path); // the name now opens the newest file of that name
}

// A failure here is reported but not returned: the load or save before it has already succeeded
// and keeps its result.
void FileCommands::recordRecent(const QString &path)
{
    QString error;
    if (!mRecent.sFile(path, &error))
        ShowMessage(mState,
                    QStringLiteral("Error on SAVE_FILE: ") + RecentFiles::path() + QStringLiteral(": ") + error);
}

bool FileCommands::loadExisting(const QString &path)
{
    if (!FileExists(path)) {
        ShowMessage(mState, QStringLiteral("File not found: ") + path);
        return false;
    }
    return load_FILE(mState, path);
}

// ---- The question ----------------------------------------------------------

namespace {

platform::MsgResult askSaveChanges(const ProgramState &state, platform::MsgButtons buttons)
{
    const QString text = QStringLiteral("Project ") + GetFileNamePart(state.gCurrentFile)
        + QStringLiteral(" isn't saved!") + kCrLf + kCrLf + QStringLiteral("Save changes?");
    return platform::ui().messageBox(text, buttons, platform::MsgIcon::Question, QStringLiteral("Save changes?"));
}

} // namespace

// True means the caller may discard the flowchart, either because nothing was modified or because
// the user chose No or saved. Cancel, a closed box and a failed save all give false.
bool FileCommands::ConfirmSaveChanges()
{
    if (!mState.gModified)
        return true;
    switch (askSaveChanges(mState, platform::MsgButtons::YesNoCancel)) {
    case platform::MsgResult::Yes:
        // Only a save that happened lets the command discard the flowchart.
        return mnuSave_Click();
    case platform::MsgResult::No:
        return true;
    default:
        return false;
    }
}

// Offers no Cancel, because the caller goes on in any case. Backing out of the Save As dialog also
// counts as not saved and brings the question back.
void FileCommands::ConfirmSaveBeforeReplacing()
{
    // Only the user's No lets the change go: a save that failed (its
    // message came first) asks again.
    while (mState.gModified) {
        if (askSaveChanges(mState, platform::MsgButtons::YesNo) != platform::MsgResult::Yes)
            return;
        if (mnuSave_Click())
            return;
    }
}

// ---- The commands ------------------------------------------------------------

void FileCommands::mnuNew_Click()
{
    try {
        if (refusedWhileRunning() || !ConfirmSaveChanges())
            return;
        const QString tpl = templateToLoad();
        if (tpl.isEmpty() || !load_FILE(mState, tpl)) {
            // Without a template the new flowchart is an empty canvas.
            applyFlowchart(mState, FlowchartData{});
            // Keeps the next command from asking to save a flowchart that holds nothing yet.
            mState.gModified = false;
            QString text;
            if (tpl.isEmpty())
                text = QStringLiteral("New template missing: ") + templatePath() + kCrLf;
            ShowMessage(mState, text + QStringLiteral("The new flowchart starts empty."));
        }
        // Cleared after the load, so the first save goes to Save As instead of writing over the
        // template.
        mState.gCurrentFile.clear();
        mState.setCaption(kNewCaption + mState.gVersion);
        hideSelector();
        mState.gPreviousShape = -1;
    } catch (...) {
        // New never fails loudly; whatever stands stays usable.
    }
}

void FileCommands::mnuLoad_Click()
{
    // Asked before the dialog opens. Choosing No does not clear gModified, so if the dialog is
    // then cancelled the flowchart is still there and still counts as modified.
    if (refusedWhileRunning() || !ConfirmSaveChanges())
        return;
    mHost->resetScrollBars();
    const QString path = ShowOpenProjectDialog();
    if (path.isEmpty())
        return;
    openFile(path);
}

bool FileCommands::openFile(const QString &given)
{
    // Checked again here because this can be called without going through a menu command.
    if (given.isEmpty() || refusedWhileRunning())
        return false;
    // Kept as a full path, so the lists open the right file from any folder.
    const QString path = QFileInfo(given).absoluteFilePath();
    hideSelector();
    const bool loaded = loadExisting(path);
    // Done even when the load failed, because the frame was already hidden and a selection without
    // it would be invisible.
    resetSelection();
    if (loaded) {
        listOpened(path);
        recordRecent(path);
    }
    return loaded;
}

// A loaded example goes into the opened list but not into the recent files.
void FileCommands::sLoadDoc(const QString &sFileName)
{
    if (refusedWhileRunning() || !ConfirmSaveChanges())
        return;
    // A listed name may hold its example's folder; any other name is taken
    // as a bare file name of the examples folder.
    const QString path = examplesFolder()
        + (exampleNames().contains(sFileName) ? sFileName : GetFileNamePart(sFileName));
    // Checked before anything changes, so a missing example leaves the flowchart and its selection
    // as they were. The text tells a missing file from a missing folder.
    if (!QFileInfo(path).isFile()) {
        const QString what = QFileInfo(examplesFolder()).isDir()
            ? QStringLiteral("Example not found: ") + path
            : QStringLiteral("The examples folder is missing: ") + examplesFolder();
        platform::ui().messageBox(what, platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
        return;
    }
    hideSelector();
    const bool loaded = load_FILE(mState, path);
    resetSelection();
    if (loaded)
        listOpened(path);
}

void FileCommands::List1_MouseDown(int row, bool leftButton)
{
    // Log lines share the list and have an empty path, so they never count as files. The row is
    // checked first because a click may land below the last entry.
    const bool onFile = row >= 0 && row < mHost->openedCount() && !mHost->openedPath(row).isEmpty();
    if (leftButton && onFile && refusedWhileRunning())
        return;
    if (!ConfirmSaveChanges())
        return;
    if (leftButton && onFile) {
        hideSelector();
        // The frame is hidden: no block of the file counts as selected.
        if (loadExisting(mHost->openedPath(row)))
            resetSelection();
    }
    // Set after a possible load, from the number of rows the list has by then.
    mHost->setRemoveEnabled(mHost->openedCount() > 0);
}

void FileCommands::Command3_click()
{
    // Goes from the last row up, so a removal does not shift rows still to be visited: removing
    // row 3 leaves 0 to 2 in place.
    for (int row = mHost->openedCount() - 1; row >= 0; --row)
        if (mHost->openedSelected(row))
            mHost->removeOpened(row);
    mnuNew_Click();
}

void FileCommands::mrFile_Click()
{
    // The choice comes first, so closing the list without one asks nothing about unsaved changes.
    const QString chosen = mHost->chooseRecentFile(RecentFiles::firstLines());
    if (chosen.isEmpty())
        return;
    if (refusedWhileRunning() || !ConfirmSaveChanges())
        return;
    hideSelector();
    if (loadExisting(chosen))
        resetSelection();
}

// Returns true only when the flowchart was written. ConfirmSaveChanges relies on that before it
// lets the flowchart go, so exceptions become a message and false, including those from a Save As
// started here.
bool FileCommands::mnuSave_Click()
{
    try {
        mHost->resetScrollBars();
        // A flowchart without a file yet, such as one from New, has to be given a name first.
        if (mState.gCurrentFile.isEmpty())
            return mnuSaveAs_Click();
        if (!SAVE_FILE(mState, mState.gCurrentFile))
            return false;
        recordRecent(mState.gCurrentFile);
        return true;
    } catch (const RunError &e) {
        platform::ui().messageBox(QStringLiteral("Save failed: ") + e.description(), platform::MsgButtons::OK,
                                  platform::MsgIcon::Critical, QStringLiteral("Save Error"));
    } catch (const std::exception &e) {
        platform::ui().messageBox(QStringLiteral("Save failed: ") + QString::fromLocal8Bit(e.what()),
                                  platform::MsgButtons::OK, platform::MsgIcon::Critical,
                                  QStringLiteral("Save Error"));
    }
    return false;
}

bool FileCommands::mnuSaveAs_Click()
{
    QString path = ShowSaveProjectDialog(mState.gCurrentFile);
    if (path.isEmpty())
        return false;
    if (!hasWkzExtension(path)) {
        // A typed "plan" becomes "plan.wkz", a file the dialog has not checked, so it may exist
        // without the user having agreed to replace it.
        path += QStringLiteral(".wkz");
        // The dialog asked about the name as typed; ask about the real one.
        if (QFileInfo::exists(path)
            && platform::ui().messageBox(GetFileNamePart(path) + QStringLiteral(" already exists.") + kCrLf
                                             + QStringLiteral("Do you want to replace it?"),
                                         platform::MsgButtons::YesNo, platform::MsgIcon::Exclamation, kSaveTitle)
                != platform::MsgResult::Yes)
            return false;
    }
    // The new name is taken only once the flowchart is in it.
    if (!SAVE_FILE(mState, path))
        return false;
    setCurrentFile(mState, path);
    recordRecent(path);
    return true;
}

// Confirms a direct save with a message and leaves the recent files alone. Unlike mnuSave_Click it
// catches nothing, so an exception from the save reaches the caller.
bool FileCommands::Image18_Click()
{
    if (mState.gCurrentFile.isEmpty())
        return mnuSaveAs_Click();
    if (!SAVE_FILE(mState, mState.gCurrentFile))
        return false;
    platform::ui().messageBox(mState.gCurrentFile + QStringLiteral(" is saved.."), platform::MsgButtons::OK);
    return true;
}

// ---- The dialogs -------------------------------------------------------------

QString FileCommands::ShowOpenProjectDialog()
{
    // Creates the data folder if needed, so the dialog has an existing place to start in.
    QDir().mkpath(platform::dataRoot());
    return platform::ui().openFileName(kOpenTitle, platform::dataRoot(), kFilter);
}

QString FileCommands::ShowSaveProjectDialog(const QString &defaultName)
{
    QDir().mkpath(platform::dataRoot());
    // With a current file the dialog proposes its path; without one it starts in the data folder.
    return platform::ui().saveFileName(kSaveTitle, defaultName.isEmpty() ? platform::dataRoot() : defaultName,
                                       kFilter);
}
