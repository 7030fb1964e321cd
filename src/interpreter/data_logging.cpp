// The data-logging blocks CRFILE and WRDATA (see data_logging.h).
#include "interpreter/data_logging.h"

#include "interpreter/block_table.h"
#include "interpreter/interpreter.h"
#include "model/helpers.h"
#include "platform/ansi_codec.h"
#include "platform/clock.h"
#include "platform/file_writer.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "platform/time_text.h"

#include <QLocale>

namespace {

// Both blocks add this outside DataHeaderLine and DataLine, which therefore return a line without
// its end.
const QString kCrLf = QStringLiteral("\r\n");

// The locale's texts may hold space characters the code page lacks (a
// narrow no-break space before AM/PM): they are written as plain blanks.
QString withPlainBlanks(QString text)
{
    for (QChar &c : text) {
        if (c.category() == QChar::Separator_Space)
            c = QLatin1Char(' ');
    }
    return text;
}

// The path of a data file, or "" after saying why there is none.
QString dataFilePath(Interpreter &run, const QString &name, bool addExtension)
{
    // The check comes before the folder is joined on. The empty path returned here tells the block
    // to skip its write, and the reason has already been shown.
    if (!IsBareDataFileName(name)) {
        ShowMessage(run.state(), QStringLiteral("Data file not written: \"") + name
                                     + QStringLiteral("\" is not a plain file name"));
        return {};
    }
    return DataFilesFolder() + name + (addExtension ? QStringLiteral(".csv") : QString());
}

void reportWriteFailure(Interpreter &run, const QString &path, const QString &reason)
{
    QString line = QStringLiteral("Data file not written: ") + path + QStringLiteral(" (") + reason + ')';
    // The reason or the path may hold line breaks. Each becomes a blank so that the message stays
    // on one line; a CR LF pair gives two blanks.
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    ShowMessage(run.state(), line);
}

// The five operands zParam2..zParam6 by the operand rule.
QStringList fiveValues(Interpreter &run, const cBlock &block)
{
    QStringList values;
    for (int i = 2; i <= 6; ++i)
        values << run.ifVarGetValue(block.zParam[i]);
    return values;
}

// CRFILE: zParam1 the file name, zParam2..zParam6 the column titles.
void crfileBlock(Interpreter &run, cBlock &block)
{
    // All six operands are read before the name is checked, so they are evaluated even when the
    // name is then refused.
    const QString name = run.ifVarGetValue(block.zParam[1]);
    const QStringList titles = fiveValues(run, block);
    const QString path = dataFilePath(run, name, true);
    QString error;
    // An empty path stops the test here, so a refused name gets its own message and not a second
    // one about writing.
    if (!path.isEmpty()
        && !platform::replaceFileContents(path, platform::toAnsi(DataHeaderLine(titles) + kCrLf), &error))
        reportWriteFailure(run, path, error);
    // This runs after success and failure alike, which is what lets the run go on when a line is
    // lost.
    run.leaveBy();
}

// WRDATA: zParam1 the file name, zParam2..zParam6 the values.
void wrdataBlock(Interpreter &run, cBlock &block)
{
    const QString name = run.ifVarGetValue(block.zParam[1]);
    const QStringList values = fiveValues(run, block);
    // The search covers the whole name, not just its end: "log" becomes "log.csv", "a.csv.txt"
    // stays as it is, and "log.CSV" becomes "log.CSV.csv".
    const QString path = dataFilePath(run, name, !name.contains(QStringLiteral(".csv")));
    QString error;
    if (!path.isEmpty()
        && !platform::appendToFile(path, platform::toAnsi(DataLine(platform::clock().now(), values) + kCrLf),
                                   &error))
        reportWriteFailure(run, path, error);
    run.leaveBy();
}

} // namespace

QString DataFilesFolder()
{
    QString folder = platform::setting(QStringLiteral("DataFiles/folder")).toString();
    if (folder.isEmpty())
        return platform::underProgramFolder(QStringLiteral("Tarnwick/Data Files/"));
    folder = NativePath(folder);
    // dataFilePath appends the name directly, so a setting such as "D:/logs" needs its slash added
    // here.
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

QString CsvField(const QString &text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\r'))
        && !text.contains(QLatin1Char('\n')))
        return text;
    QString quoted = text;
    // Inner quotes are doubled before the outer pair goes on, or the outer pair would be doubled
    // too: a"b becomes a""b and then "a""b".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString DataHeaderLine(const QStringList &titles)
{
    QString line = QStringLiteral("Date ,Time");
    // Each title brings its own comma in front, so no comma trails and an empty title still keeps
    // its column.
    for (const QString &title : titles)
        line += QLatin1Char(',') + CsvField(title);
    return line;
}

QString DataLine(const QDateTime &now, const QStringList &values)
{
    // The date and time pass through CsvField as well, because a locale's form may hold a comma,
    // which would shift the columns after it.
    QString line = CsvField(DataDateText(now.date())) + QLatin1Char(',') + CsvField(DataTimeText(now.time()));
    for (const QString &value : values)
        line += QLatin1Char(',') + CsvField(value);
    return line;
}

QString DataDateText(const QDate &date)
{
    return withPlainBlanks(QLocale().toString(date, QLocale::ShortFormat));
}

QString DataTimeText(const QTime &time)
{
    return platform::longTimeText(time);
}

bool IsBareDataFileName(const QString &name)
{
    // The separators and the colon could lead to another folder or drive. ".." is refused anywhere
    // in the name, so "a..b" fails too, while a single dot passes.
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && !name.contains(QLatin1Char(':')) && !name.contains(QStringLiteral(".."));
}

void registerDataLoggingBlocks(BlockTable &table)
{
    // The handlers are local to this file, so other code reaches them only through the table.
    table.registerBlock(QStringLiteral("CRFILE"), crfileBlock);
    table.registerBlock(QStringLiteral("WRDATA"), wrdataBlock);
}
