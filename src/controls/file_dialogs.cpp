/*
 * Turns bar-separated file filters into Qt's form and asks the user-interface seam for a file
 * name. QtFilter cuts a filter into label and pattern pairs and has the two local helpers rewrite
 * each half; the pickers pass their filters through it. PickFile wraps the dialog in fallbacks,
 * the default extension and a catch for failures. The two Show functions hand back the dialog's
 * answer as it is, so an exception from it reaches their caller.
 */
#include "controls/file_dialogs.h"
#include "controls/media_dialog.h"

#include "platform/media_files.h"
#include "platform/ui.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace {

const QString kAllFiles = QStringLiteral("All Files (*.*)|*.*");

// label|patterns pairs of the media picker.
const char *const kMediaFilter =
    "Media Files (*.wav;*.mp2;*.mp3;*.bmp;*.jpg;*.jpeg;*.png;*.gif;*.mid;*.mpg;*.mpeg;*.avi;*.wmv)"
    "|*.wav;*.mp2;*.mp3;*.bmp;*.jpg;*.jpeg;*.png;*.gif;*.mid;*.mpg;*.mpeg;*.avi;*.wmv"
    "|Audio Files (*.wav;*.mp2;*.mp3;*.mid)|*.wav;*.mp2;*.mp3;*.mid"
    "|Image Files (*.bmp;*.jpg;*.jpeg;*.png;*.gif)|*.bmp;*.jpg;*.jpeg;*.png;*.gif"
    "|Video Files (*.mpg;*.mpeg;*.avi;*.wmv)|*.mpg;*.mpeg;*.avi;*.wmv"
    "|All Files (*.*)|*.*";

QString qtPatterns(const QString &patterns)
{
    QStringList out;
    for (QString p : patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        p = p.trimmed();
        // Splitting skips only pieces with no characters; a blank one, as in "*.bmp; ;*.jpg", is
        // empty only once trimmed.
        if (p.isEmpty())
            continue;
        out << (p == QLatin1String("*.*") ? QStringLiteral("*") : p);
    }
    return out.join(QLatin1Char(' '));
}

QString qtLabel(const QString &label)
{
    // Anchored at the end, so only the last group goes: "Pictures (old) (*.bmp)" becomes "Pictures
    // (old)".
    static const QRegularExpression trailingGroup(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    QString stripped = label;
    stripped.remove(trailingGroup);
    // A label that is nothing but a group, such as "(*.txt)", would be left empty, so it is kept
    // whole.
    return stripped.trimmed().isEmpty() ? label.trimmed() : stripped.trimmed();
}

} // namespace

QString QtFilter(const QString &windowsFilter)
{
    QString text = windowsFilter;
    text.replace(QChar(u'\0'), QLatin1Char('|'));
    const QStringList parts = text.split(QLatin1Char('|'));
    QStringList entries;
    // Steps by pairs; a last part without a partner is ignored. "A|*.a" closed by two NULs splits
    // into "A", "*.a" and two empty parts, which the check below drops.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty() && parts[i + 1].isEmpty())
            continue; // the closing NULs
        const QString patterns = qtPatterns(parts[i + 1]);
        if (patterns.isEmpty())
            continue;
        entries << qtLabel(parts[i]) + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return entries.join(QStringLiteral(";;"));
}

QString PickFileToOpen(const QString &filter, const QString &defaultResult, const QString &title,
                       const QString &defaultExtension, const QString &initialFolder)
{
    return PickFile(false, filter, defaultResult, title, defaultExtension, initialFolder);
}

QString PickFile(bool saveMode, const QString &filter, const QString &defaultResult, const QString &title,
                 const QString &defaultExtension, const QString &initialFolder)
{
    try {
        const QString folder = initialFolder.isEmpty() ? QDir::currentPath() : initialFolder;
        const QString caption = title.isEmpty() ? QStringLiteral("Select File...") : title;
        const QString pairs = filter.isEmpty() ? kAllFiles : filter;
        QString chosen = saveMode ? platform::ui().saveFileName(caption, folder, QtFilter(pairs))
                                  : platform::ui().openFileName(caption, folder, QtFilter(pairs));
        if (chosen.isEmpty())
            return defaultResult;
        QString extension = defaultExtension;
        // Accepts "txt" and ".txt" alike, since the dot is put back when the name is completed.
        while (extension.startsWith(QLatin1Char('.')))
            extension.remove(0, 1);
        // With "txt", a new name "report" becomes "report.txt", while "report.v2" already has a
        // suffix and stays.
        if (!extension.isEmpty() && QFileInfo(chosen).suffix().isEmpty() && !QFileInfo::exists(chosen))
            chosen += QLatin1Char('.') + extension;
        return chosen;
    } catch (...) {
        // Any failure of the dialog counts as a cancel.
        return defaultResult;
    }
}

QString MediaFileFilter()
{
    return QString::fromLatin1(kMediaFilter);
}

QString mediaFileFilter()
{
    return QtFilter(MediaFileFilter());
}

QString ShowOpenMediaDialog(QWidget *)
{
    return platform::ui().openFileName(QStringLiteral("Open Media File"), platform::mediaFilesFolder(),
                                       mediaFileFilter());
}

QString ShowOpenFileDialog(QWidget *, const QString &initialFolder, const QString &filter, const QString &title)
{
    return platform::ui().openFileName(title, initialFolder, QtFilter(filter));
}
