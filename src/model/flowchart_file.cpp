#include "model/flowchart_file.h"

#include "model/helpers.h"
#include "model/numbers.h"
#include "model/program_state.h"
#include "model/text_key.h"
#include "platform/ansi_codec.h"
#include "platform/file_writer.h"
#include "platform/ui.h"

#include <QFile>
#include <QSet>
#include <cmath>
#include <limits>

namespace {

const QString kSep = QStringLiteral("       \t <--");
const QString kCrLf = QStringLiteral("\r\n");
const QString kNewlineMark = QStringLiteral("[\\n]");

RunError endOfFile()
{
    return {62, QStringLiteral("Input past end of file")};
}

RunError notAFlowchart()
{
    return {321, QStringLiteral("Not a Tarnwick flowchart file")};
}

// Every flowchart file begins with its two counts. A line that does not
// start with a number (blanks and tabs before it, a sign allowed) shows
// that a file is something else, which must never open as an empty
// flowchart that a save would then write over it.
bool startsWithNumber(QStringView line)
{
    qsizetype i = 0;
    while (i < line.size() && (line[i] == QLatin1Char(' ') || line[i] == QLatin1Char('\t')))
        ++i;
    if (i < line.size() && (line[i] == QLatin1Char('-') || line[i] == QLatin1Char('+')))
        ++i;
    return i < line.size() && line[i] >= QLatin1Char('0') && line[i] <= QLatin1Char('9');
}

// Reads the file's lines: a line ends at CR LF or at a CR alone; a LF alone
// belongs to the line.
class LineReader {
public:
    explicit LineReader(const QString &text) : mText(text) {}

    // The next line in place, valid as long as the text.
    QStringView nextView()
    {
        if (mPos >= mText.size())
            throw endOfFile();
        const qsizetype cr = mText.indexOf(QLatin1Char('\r'), mPos);
        const qsizetype start = mPos;
        if (cr < 0) {
            mPos = mText.size();
            return QStringView(mText).sliced(start);
        }
        mPos = cr + 1;
        if (mPos < mText.size() && mText[mPos] == QLatin1Char('\n'))
            ++mPos;
        return QStringView(mText).sliced(start, cr - start);
    }

    QString next() { return nextView().toString(); }

    // Passes over lines without keeping them.
    void skip(int lines)
    {
        for (int i = 0; i < lines; ++i)
            nextView();
    }

private:
    const QString &mText;
    qsizetype mPos = 0;
};

std::int16_t readCount(LineReader &in)
{
    const QStringView line = in.nextView();
    if (!startsWithNumber(line))
        throw notAFlowchart();
    // No flowchart has fewer than no blocks or lines: a file that says so
    // is something else, and must not open as an empty flowchart either.
    const std::int16_t count = ToInt16(ReadNumber(line));
    if (count < 0)
        throw notAFlowchart();
    return count;
}

std::int16_t readInt16(LineReader &in)
{
    return ToInt16(ReadNumber(in.nextView()));
}

float readSingle(LineReader &in)
{
    const double v = ReadNumber(in.nextView());
    if (std::fabs(v) > std::numeric_limits<float>::max())
        throw RunError::overflow();
    return static_cast<float>(v);
}

std::uint32_t readColour(LineReader &in)
{
    return static_cast<std::uint32_t>(ToInt32(ReadNumber(in.nextView())));
}

// Line breaks of a parameter to "[\n]"; a lone CR or LF too, so that no
// parameter can break the line layout.
QString encodeNewlines(const QString &text)
{
    if (!text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')))
        return text;
    QString s = text;
    s.replace(kCrLf, kNewlineMark);
    s.replace(QLatin1Char('\r'), kNewlineMark);
    s.replace(QLatin1Char('\n'), kNewlineMark);
    return s;
}

QString decodeNewlines(const QString &text)
{
    // Most parameters are empty or hold no "[": nothing to search for.
    if (!text.contains(QLatin1Char('[')) || !text.contains(kNewlineMark, Qt::CaseInsensitive))
        return text;
    return ReplaceAll(text, kNewlineMark, kCrLf);
}

// A single-line field: CR and LF removed.
QString singleLine(const QString &text)
{
    if (!text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')))
        return text;
    QString s = text;
    s.remove(QLatin1Char('\r'));
    s.remove(QLatin1Char('\n'));
    return s;
}

} // namespace

FlowchartData parseFlowchart(const QByteArray &bytes, bool readGeometry)
{
    // Read with replaced characters, a save would change bytes nobody
    // touched.
    if (platform::markedButNotUtf8(bytes))
        throw RunError(321, QStringLiteral("The file is marked as UTF-8 but is not valid UTF-8"));
    const QString text = platform::fromFileText(bytes);
    LineReader in(text);
    FlowchartData data;

    const int blockCount = readCount(in);
    const int lineCount = readCount(in);

    QSet<TextKey> keys;
    if (blockCount > 0) {
        keys.reserve(blockCount);
        data.blocks.reserve(static_cast<size_t>(blockCount));
    }
    if (lineCount > 0)
        data.lines.reserve(static_cast<size_t>(lineCount));
    for (int i = 0; i < blockCount; ++i) {
        BlockRecord r;
        r.key = in.next();
        r.shape = readInt16(in);
        TextKey lowerKey{r.key.toLower()};
        const qsizetype keysBefore = keys.size();
        keys.insert(std::move(lowerKey));
        if (keys.size() == keysBefore)
            throw RunError::duplicateKey();
        if (readGeometry) {
            r.left = readSingle(in);
            r.top = readSingle(in);
            r.width = readInt16(in);
            r.height = readInt16(in);
            r.bgColor = readColour(in);
            r.borderColor = readColour(in);
            r.textColor = readColour(in);
        } else {
            in.skip(7);
        }
        in.skip(2);
        r.zAction = in.next();
        for (int p = 1; p <= 15; ++p)
            r.zParam[p] = decodeNewlines(in.next());
        data.blocks.push_back(std::move(r));
    }

    in.skip(2);

    for (int i = 0; i < lineCount; ++i) {
        const QString ends = in.next();
        const qsizetype comma = ends.indexOf(QLatin1Char(','));
        if (comma < 0)
            throw RunError::invalidArgument();
        LineRecord r;
        r.from = ends.left(comma);
        r.to = ends.mid(comma + 1);
        in.skip(1);
        r.caption = in.next();
        data.lines.push_back(std::move(r));
    }
    return data;
}

QByteArray formatFlowchart(const FlowchartData &data)
{
    QString out;
    auto line = [&out](const QString &text) {
        out += text;
        out += kCrLf;
    };
    auto labelled = [&line](const QString &value, const char *label) {
        line(value + kSep + QLatin1String(label));
    };
    auto number = [](qint64 v) { return QString::number(v); };

    labelled(number(static_cast<qint64>(data.blocks.size())), "SHAPES");
    labelled(number(static_cast<qint64>(data.lines.size())), "LINES");
    for (const BlockRecord &b : data.blocks) {
        line(singleLine(b.key));
        labelled(number(b.shape), "TYPE");
        labelled(SingleText(b.left), "LEFT");
        labelled(SingleText(b.top), "TOP");
        labelled(number(b.width), "WIDTH");
        labelled(number(b.height), "HEIGHT");
        // Colours as the signed 32-bit numbers they are read as.
        labelled(number(static_cast<std::int32_t>(b.bgColor)), "BACKCOLOR");
        labelled(number(static_cast<std::int32_t>(b.borderColor)), "BORDERCOLOR");
        labelled(number(static_cast<std::int32_t>(b.textColor)), "BORDERCOLOR");
        line(QStringLiteral("-reserved 1-"));
        line(QStringLiteral("-reserved 2-"));
        line(singleLine(b.zAction));
        for (int p = 1; p <= 15; ++p)
            line(encodeNewlines(b.zParam[p]));
    }
    line(QStringLiteral("  "));
    line(QStringLiteral("---- LINES ---- from,to ----"));
    for (const LineRecord &l : data.lines) {
        line(singleLine(l.from) + QLatin1Char(',') + singleLine(l.to));
        line(QStringLiteral("reserved 1"));
        line(singleLine(l.caption));
    }
    return platform::toFileText(out);
}

FlowchartData captureFlowchart(const ProgramState &state)
{
    FlowchartData data;
    data.blocks.reserve(state.theBlockCollection.count());
    for (const BlockPtr &block : state.theBlockCollection) {
        BlockRecord r;
        r.key = block->TagID();
        r.shape = block->Shape();
        if (block->element()) {
            r.left = block->shapeLeft();
            r.top = block->shapeTop();
            r.width = block->shapeWidth();
            r.height = block->shapeHeight();
        }
        r.bgColor = block->bgColor;
        r.borderColor = block->BorderColor;
        r.textColor = block->TextColor;
        r.zAction = block->zAction;
        r.zParam = block->zParam;
        data.blocks.push_back(std::move(r));
    }
    data.lines.reserve(state.theLineCollection.count());
    for (const LinePtr &line : state.theLineCollection)
        data.lines.push_back({line->sFrom, line->sTo, line->sCaption()});
    return data;
}

void applyFlowchart(ProgramState &state, const FlowchartData &data)
{
    // The old flowchart goes: its picture and line elements, then its records.
    state.canvas.unloadAll();
    state.gShapeCount = 0;
    state.theBlockCollection.clear();
    state.gLineControlCount = 0;
    state.theLineCollection.clear();
    // The selection named picture elements that are gone now.
    if (state.gLoadGui) {
        state.gSelectedShape = -1;
        state.gPreviousShape = -1;
    }
    emit state.canvas.scrollReset();

    state.theBlockCollection.reserve(static_cast<int>(data.blocks.size()));
    for (const BlockRecord &r : data.blocks) {
        const BlockPtr block = state.theBlockCollection.AddShape(r.shape, r.key, 0, 0);
        if (state.gLoadGui) {
            block->setShapeLeft(r.left);
            block->setShapeTop(r.top);
            block->setShapeWidth(r.width);
            block->setShapeHeight(r.height);
            block->bgColor = r.bgColor;
            block->BorderColor = r.borderColor;
            block->TextColor = r.textColor;
        }
        block->zAction = r.zAction;
        block->zParam = r.zParam;
        block->zParam[0].clear();
        if (state.gLoadGui) {
            block->setVisible(true);
            block->setCaptionToAction();
        }
    }
    // Every block is in place before the first line is added, so adding a
    // line routes it where routing all lines afterwards would put it again.
    for (const LineRecord &r : data.lines)
        state.theLineCollection.AddLine(r.from, r.to, r.caption);
}

bool load_FILE(ProgramState &state, const QString &sFile)
{
    if (!FileExists(sFile))
        return false;
    try {
        QFile file(NativePath(sFile));
        if (!file.open(QIODevice::ReadOnly))
            throw RunError(75, file.errorString());
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            throw RunError(75, file.errorString());
        file.close();
        // The whole file is read before the open flowchart is touched.
        const FlowchartData data = parseFlowchart(bytes, state.gLoadGui);
        applyFlowchart(state, data);
    } catch (const RunError &e) {
        ShowMessage(state, QStringLiteral("Error loading: ") + sFile + kCrLf + e.description());
        return false;
    }
    setCurrentFile(state, sFile);
    state.gModified = false;
    return true;
}

void setCurrentFile(ProgramState &state, const QString &path)
{
    state.gCurrentFile = path;
    state.setCaption(QStringLiteral("Tarnwick Program - ") + path);
    state.gCurrentDir = GetDirPart(path);
}

bool SAVE_FILE(ProgramState &state, const QString &path)
{
    try {
        for (const BlockPtr &block : state.theBlockCollection) {
            if (!block->element())
                throw RunError::objectRequired();
        }
        const QByteArray bytes = formatFlowchart(captureFlowchart(state));
        // A failed write (a full disk too) leaves the old file as it was.
        QString error;
        if (!platform::replaceFileContents(NativePath(path), bytes, &error))
            throw RunError(75, error);
    } catch (const RunError &e) {
        platform::ui().messageBox(QStringLiteral("Error on SAVE_FILE: ") + e.description(),
                                  platform::MsgButtons::OK);
        return false;
    }
    state.gModified = false;
    return true;
}
