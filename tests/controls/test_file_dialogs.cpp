/*
 * Checks how Windows filter strings become Qt name filters, and which title, folder, filter and
 * result the file pickers produce. The picker tests run against a recording UI: paths queued in it
 * are handed out in order, one per call, and a call that finds none left counts as a cancel. What
 * each call asked for is recorded by index. Two tests then feed the recorded filter to a real
 * QFileDialog and read its file model, so the filter is also judged by the files it lets through.
 */
#include "controls/file_dialogs.h"
#include "platform/ui.h"
#include "support/recording_ui.h"
#include "support/test_settings.h"
#include "support/wait.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Leaves an empty file at the path. A failed ASSERT returns from this helper only, so the calling
// test is marked failed but runs on.
void touch(const QString &path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
}

// The names the program's own file dialog lists in `folder` with `filter`
// (Qt's form), as the user would see them.
QStringList listed(const QString &folder, const QString &filter)
{
    const std::unique_ptr<QFileDialog> dialog = platform::makeFileDialog(nullptr, false, "t", folder, filter);
    auto *model = dialog->findChild<QFileSystemModel *>();
    if (!model)
        return {"no model"};
    bool loaded = false;
    // Set by the model's signal, so that the first wait can also end for a folder where the filter
    // leaves no rows.
    QObject::connect(model, &QFileSystemModel::directoryLoaded, [&loaded](const QString &) { loaded = true; });
    const QModelIndex root = model->index(folder);
    waitUntil([&] { return loaded || model->rowCount(root) > 0; });
    // The loaded signal may come before the rows do, so they get a short extra wait; a list still
    // empty after it is returned as empty.
    waitUntil([&] { return model->rowCount(root) > 0; }, 200);
    QStringList names;
    for (int r = 0; r < model->rowCount(root); ++r)
        names << model->index(r, 0, root).data().toString();
    // Makes the result independent of the model's order. The sort is case-sensitive, so "README"
    // comes before "flow.wkz".
    names.sort();
    return names;
}

struct Pickers : ::testing::Test {
    RecordingUi ui;
    QTemporaryDir dir;
    QString folder() const { return dir.path(); }
};

} // namespace

// The NUL-separated case passes its length, 28, because without it the string would end at the
// first NUL: 7 + 12 + 4 + 4 bytes for the four parts with their NULs, and 1 for the closing NUL.
TEST(FileFilters, WindowsPairsBecomeQtEntries)
{
    struct Row {
        const char *windows;
        const char *qt;
    };
    const Row rows[] = {
        {"Text|*.txt", "Text (*.txt)"},
        {"label|*.a;*.b", "label (*.a *.b)"},
        {"All Files (*.*)|*.*", "All Files (*)"},
        {"Picture Files(*.jpg,*.gif,*.bmp)|*.jpg;*.gif;*.bmp", "Picture Files (*.jpg *.gif *.bmp)"},
        {"A|*.a|B (*.b)|*.b", "A (*.a);;B (*.b)"},
        {"Tarnwick Program|*.wkz; *.WKZ ", "Tarnwick Program (*.wkz *.WKZ)"},
        {"(*.x)|*.x", "(*.x) (*.x)"},
        {"", ""},
        {"Empty|", ""},
    };
    for (const Row &r : rows)
        EXPECT_EQ(QtFilter(QString::fromLatin1(r.windows)), QString::fromLatin1(r.qt)) << r.windows;
    // The NUL-separated form of the Windows dialog, ended by two NULs.
    EXPECT_EQ(QtFilter(QString::fromUtf8("Images\0*.png;*.bmp\0All\0*.*\0\0", 28)), "Images (*.png *.bmp);;All (*)");
}

TEST_F(Pickers, PickFileFillsInTheDefaults)
{
    EXPECT_EQ(PickFileToOpen("", "nothing", "", "", ""), "nothing") << "a cancel gives the default result";
    ASSERT_EQ(ui.fileDialogs.size(), 1);
    EXPECT_EQ(ui.fileDialogs[0], "Select File...");
    EXPECT_EQ(ui.fileFolders[0], QDir::currentPath());
    EXPECT_EQ(ui.fileFilters[0], "All Files (*)") << "one entry for an empty filter";

    // One answer for two calls: the first takes it, the second is a cancel and gives its empty
    // default.
    ui.fileAnswers = {folder() + "/maze.bmp"};
    EXPECT_EQ(PickFileToOpen("Pictures|*.bmp", "", "Select Image", "", folder()), folder() + "/maze.bmp");
    EXPECT_EQ(ui.fileDialogs[1], "Select Image");
    EXPECT_EQ(ui.fileFolders[1], folder());
    EXPECT_EQ(PickFileToOpen("Pictures|*.bmp", "", "Select Image", "", folder()), "");
}

TEST_F(Pickers, SavingAddsTheDefaultExtensionToABareName)
{
    touch(folder() + "/plain");
    // Taken in order by the three calls: "data" gains the extension, "data.txt" keeps its own
    // although the filter says csv, and "plain" exists already.
    ui.fileAnswers = {folder() + "/data", folder() + "/data.txt", folder() + "/plain"};
    EXPECT_EQ(PickFile(true, "Text|*.csv", "", "Save", ".csv", folder()), folder() + "/data.csv");
    EXPECT_EQ(PickFile(true, "Text|*.csv", "", "Save", "csv", folder()), folder() + "/data.txt");
    EXPECT_EQ(PickFile(true, "Text|*.csv", "", "Save", "csv", folder()), folder() + "/plain")
        << "an existing file keeps its name";
}

TEST_F(Pickers, TheMediaPickerOpensInTheMediaFolder)
{
    writeSetting("MediaFiles/folder", folder());
    touch(folder() + "/SOUND.WAV");
    touch(folder() + "/notes.txt");
    touch(folder() + "/README");

    EXPECT_EQ(ShowOpenMediaDialog(nullptr), "");
    // Overwritten before the first ASSERT here, which would leave the test on failure and keep a
    // setting that names a deleted temporary folder.
    writeSetting("MediaFiles/folder", QVariant());
    ASSERT_EQ(ui.fileDialogs, QStringList{"Open Media File"});
    EXPECT_EQ(ui.fileFolders[0], folder() + "/");
    const QStringList entries = ui.fileFilters[0].split(";;");
    ASSERT_EQ(entries.size(), 5);
    EXPECT_EQ(entries[0],
              "Media Files (*.wav *.mp2 *.mp3 *.bmp *.jpg *.jpeg *.png *.gif *.mid *.mpg *.mpeg *.avi *.wmv)");
    EXPECT_EQ(entries[4], "All Files (*)");

    // The dialog itself: "Media Files" selected, SOUND.WAV listed although
    // the patterns are in lower case.
    const std::unique_ptr<QFileDialog> dialog =
        platform::makeFileDialog(nullptr, false, "Open Media File", ui.fileFolders[0], ui.fileFilters[0]);
    EXPECT_TRUE(dialog->selectedNameFilter().startsWith("Media Files ("));
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(listed(folder(), ui.fileFilters[0]), QStringList{"SOUND.WAV"});
}

TEST_F(Pickers, AnEmptyFilterListsEveryFile)
{
    touch(folder() + "/README");
    touch(folder() + "/flow.wkz");
    // Cancelled at once; the call is made only for the filter it records.
    PickFileToOpen("", "", "", "", folder());
    EXPECT_EQ(listed(folder(), ui.fileFilters[0]), (QStringList{"README", "flow.wkz"}));
}

TEST_F(Pickers, TheOpenDialogTakesTheCallersFolderFilterAndTitle)
{
    ui.fileAnswers = {"/x/clip.avi"};
    EXPECT_EQ(ShowOpenFileDialog(nullptr, folder(), "Video|*.avi;*.mpg", "Pick a video"), "/x/clip.avi");
    EXPECT_EQ(ui.fileDialogs, QStringList{"Pick a video"});
    EXPECT_EQ(ui.fileFolders, QStringList{folder()});
    EXPECT_EQ(ui.fileFilters, QStringList{"Video (*.avi *.mpg)"});
    EXPECT_EQ(ShowOpenFileDialog(nullptr, folder(), "Video|*.avi", "Pick a video"), "") << "cancelled";
}
