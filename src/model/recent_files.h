#pragma once
// The recent-files file MRU.txt under the data root: the flowcharts the user
// opened or saved, newest first, one full path a line, kept across runs. Only
// its first ten lines are ever shown or compared; it is never pruned.
#include <QString>
#include <QStringList>

class RecentFiles {
public:
    // How many lines are shown and compared.
    static constexpr int kShown = 10;

    // The file: <data root>/MRU.txt.
    static QString path();

    // Records a path (`sFile`): unless one of the first ten lines equals it
    // (case ignored), the file becomes the path, CR LF, the whole previous
    // content, CR LF. Creates the data root and the file when missing. The
    // file is replaced through platform::replaceFileContents: a failure to
    // read or write it leaves it as it was and gives false, with the
    // system's text in `error`.
    bool sFile(const QString &mfile, QString *error = nullptr);

    // The first ten lines as the last `sFile` read them, before its
    // addition (`List2`).
    const QStringList &List2() const { return mList2; }

    // The first ten lines of the file, empty lines included (the recent-files
    // window's list). Creates an empty file when there is none.
    static QStringList firstLines();

private:
    QStringList mList2;
};
