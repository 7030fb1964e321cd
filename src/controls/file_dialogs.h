#pragma once
// The program's file pickers. All of them ask through the user-interface
// seam (platform/ui.h), so a test answers them with its recording fake and
// sees the title, folder and filter asked for.
//
// Filters come as the Windows program wrote them: a label and its patterns
// separated by a vertical bar (or a NUL character), pairs likewise, the
// patterns of one pair separated by ";":
//     "Picture Files(*.jpg,*.gif,*.bmp)|*.jpg;*.gif;*.bmp|All Files (*.*)|*.*"
// QtFilter turns them into Qt's form, in which the dialog reads the
// patterns from the parentheses at the end of each entry, split at blanks:
//     "Picture Files (*.jpg *.gif *.bmp);;All Files (*)"
// A label's own pattern list in parentheses gives way to the converted
// one, and "*.*" (any name with a dot) becomes "*" (any name), as the
// Windows dialog read it. Names match in any letter case.
#include <QString>

class QWidget;

QString QtFilter(const QString &windowsFilter);

// Asks for a file to open; the default result when the user cancels or the
// dialog fails. An empty filter offers "All Files (*.*)" alone, an empty
// title is "Select File...", an empty folder the current directory.
QString PickFileToOpen(const QString &filter, const QString &defaultResult, const QString &title,
                       const QString &defaultExtension, const QString &initialFolder);
// The same, in save mode when `saveMode`. A chosen name without an
// extension gets the default extension (when one is given and the name as
// typed is no existing file).
QString PickFile(bool saveMode, const QString &filter, const QString &defaultResult, const QString &title,
                 const QString &defaultExtension, const QString &initialFolder);

// The media picker: "Open Media File" in the media folder
// (platform::mediaFilesFolder(), platform/media_files.h), the media,
// audio, image, video and all-files filters, "Media Files" selected. The
// chosen file's full path, or "" when the user cancels. The dialog belongs
// to the active window, normally `owner`.
QString ShowOpenMediaDialog(QWidget *owner);
// The media filters in the Windows form (mediaFileFilter(), in
// controls/media_dialog.h, gives them in Qt's form).
QString MediaFileFilter();
// An open dialog with the caller's folder, filter (Windows form, first
// entry selected) and title; "" when the user cancels.
QString ShowOpenFileDialog(QWidget *owner, const QString &initialFolder, const QString &filter,
                           const QString &title);
