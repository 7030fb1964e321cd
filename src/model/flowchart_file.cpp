#include "model/flowchart_file.h"

#include "model/helpers.h"
#include "model/numbers.h"
#include "model/program_state.h"
#include "model/text_key.h"
#include "platform/ansi_codec.h"
#include "platform/file_reader.h"
#include "platform/file_writer.h"
#include "platform/ui.h"

#include <QSet>
#include <QStringDecoder>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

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

// The longest line a file may hold. The program writes nothing near it (a
// parameter typed into a dialog); a longer line shows that the file is
// something else, before its bytes fill the memory.
constexpr qsizetype kLineBound = 16 * 1024 * 1024;
// A count line holds a number and its label ("32767" SEP "SHAPES", a
// byte-order mark before it): what is longer is no flowchart.
constexpr qsizetype kCountLineBound = 1024;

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

// The file's lines, read from the bytes in memory or from a file in pieces:
// a line ends at CR LF or at a CR alone; a LF alone belongs to the line.
// Only what the caller asks for is read (a file's bytes in pieces that
// start small), and no line may be longer than its bound: a file that is
// something else costs no more than the bound before it is refused.
class LineReader {
public:
    // The whole file in memory.
    explicit LineReader(QByteArrayView bytes)
        : mData(bytes.data()), mEnd(bytes.size()), mSizeHint(bytes.size()), mAtEnd(true)
    {
    }
    // A file read in pieces as the lines are asked for.
    explicit LineReader(platform::RegularFile &file) : mFile(&file), mSizeHint(file.size()) {}

    // The file's size as far as it is known: no more records than it can
    // hold are reserved for.
    qint64 sizeHint() const { return mSizeHint; }

    // The next line's bytes without its end, valid until the next call.
    // Past the end of the file: "Input past end of file"; a line longer
    // than `bound` bytes: no flowchart.
    QByteArrayView nextBytes(qsizetype bound = kLineBound)
    {
        for (;;) {
            const auto *cr = mScan < mEnd
                ? static_cast<const char *>(std::memchr(mData + mScan, '\r', size_t(mEnd - mScan)))
                : nullptr;
            if (cr) {
                const qsizetype at = cr - mData;
                if (at - mPos > bound)
                    throw notAFlowchart();
                // Whether a LF follows is known only once it has been read.
                if (at + 1 == mEnd && !mAtEnd) {
                    mScan = at;
                    fill();
                    continue;
                }
                const QByteArrayView line(mData + mPos, at - mPos);
                mPos = at + 1;
                if (mPos < mEnd && mData[mPos] == '\n')
                    ++mPos;
                mScan = mPos;
                return line;
            }
            mScan = mEnd;
            if (mEnd - mPos > bound)
                throw notAFlowchart();
            if (mAtEnd) {
                if (mPos >= mEnd)
                    throw endOfFile();
                const QByteArrayView line(mData + mPos, mEnd - mPos);
                mPos = mScan = mEnd;
                return line;
            }
            fill();
        }
    }

    // The next line as text: Windows-1252, or UTF-8 after a byte-order mark.
    QString next() { return decode(nextBytes()); }

    // A line's bytes (from nextBytes) as text, as next() decodes them.
    QString decode(QByteArrayView bytes) const
    {
        if (!mUtf8)
            return platform::fromAnsi(bytes);
        // Read with replaced characters, a save would change bytes nobody
        // touched.
        QStringDecoder decoder(QStringDecoder::Utf8,
                               QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        QString text = decoder.decode(bytes);
        if (decoder.hasError())
            throw RunError(321, QStringLiteral("The file is marked as UTF-8 but is not valid UTF-8"));
        return text;
    }

    // The next line as text in a buffer that is reused, valid until the
    // next call (for the number lines, read in their thousands).
    QStringView nextView()
    {
        const QByteArrayView bytes = nextBytes();
        if (mUtf8) {
            mScratch = decode(bytes);
            return mScratch;
        }
        platform::fromAnsi(bytes, mScratch);
        return mScratch;
    }

    // Passes over lines without keeping them; in a file marked as UTF-8 they
    // must be UTF-8 too.
    void skip(int lines)
    {
        for (int i = 0; i < lines; ++i) {
            const QByteArrayView bytes = nextBytes();
            if (mUtf8)
                decode(bytes);
        }
    }

    // One of the two count lines, read with its own bound. The first line
    // decides how the file's text is read: a byte-order mark before it
    // makes the file UTF-8.
    QStringView countLine(qsizetype bound)
    {
        QByteArrayView bytes = nextBytes(bound);
        if (mFirst) {
            mFirst = false;
            if (bytes.startsWith(kUtf8Mark)) {
                mUtf8 = true;
                bytes = bytes.sliced(kUtf8Mark.size());
            }
        }
        if (mUtf8)
            mScratch = decode(bytes);
        else
            platform::fromAnsi(bytes, mScratch);
        return mScratch;
    }

private:
    static constexpr QByteArrayView kUtf8Mark{"\xEF\xBB\xBF"};
    // The first piece holds the two count lines of any flowchart; the
    // pieces then grow to this size.
    static constexpr qsizetype kFirstPiece = 4096;
    static constexpr qsizetype kLargestPiece = 256 * 1024;

    // Reads the next piece of the file behind what is held; the line being
    // read moves to the front first.
    void fill()
    {
        if (mPos > 0) {
            std::memmove(mBuffer.data(), mBuffer.data() + mPos, size_t(mEnd - mPos));
            mEnd -= mPos;
            mScan -= mPos;
            mPos = 0;
        }
        // A long line doubles the buffer rather than growing it piece by
        // piece, so that it is copied a few times, not once a piece.
        if (mBuffer.size() - mEnd < mPiece)
            mBuffer.resize(std::max(mEnd + mPiece, 2 * mBuffer.size()));
        QString error;
        const qsizetype got = mFile->read(mBuffer.data() + mEnd, mPiece, &error);
        if (got < 0)
            throw RunError(75, error);
        if (got == 0)
            mAtEnd = true;
        mEnd += got;
        mData = mBuffer.constData();
        mPiece = std::min(mPiece * 2, kLargestPiece);
    }

    platform::RegularFile *mFile = nullptr;
    QByteArray mBuffer;
    const char *mData = nullptr;
    qsizetype mPos = 0, mScan = 0, mEnd = 0;
    qsizetype mPiece = kFirstPiece;
    qint64 mSizeHint = 0;
    bool mAtEnd = false;
    bool mUtf8 = false;
    bool mFirst = true;
    QString mScratch;
};

// The texts last read for one field of the records, by their bytes: a
// field whose lines repeat from record to record (a block's type, a line's
// caption) gives every record the one text read first instead of a copy of
// its own. Only short lines are kept.
class RepeatedTexts {
public:
    QString next(LineReader &in)
    {
        const QByteArrayView bytes = in.nextBytes();
        for (const Seen &seen : mSeen) {
            if (seen.held && QByteArrayView(seen.bytes) == bytes)
                return seen.text;
        }
        QString text = in.decode(bytes);
        if (bytes.size() <= kLongest) {
            mSeen[mNext] = {QByteArray(bytes.data(), bytes.size()), text, true};
            mNext = (mNext + 1) % mSeen.size();
        }
        return text;
    }

private:
    static constexpr qsizetype kLongest = 64;
    struct Seen {
        QByteArray bytes;
        QString text;
        bool held = false;
    };
    std::array<Seen, 8> mSeen;
    std::size_t mNext = 0;
};

std::int16_t readCount(LineReader &in)
{
    const QStringView line = in.countLine(kCountLineBound);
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

// Every "[\n]" (kNewlineMark, "n" in either letter case) to CR LF, in one
// pass that copies each character once, however many breaks a parameter
// holds. A CR LF cannot form a new mark, so the pass leaves none, as
// replacing until none is left would.
QString decodeNewlines(const QString &text)
{
    // Most parameters are empty or hold no "[": nothing to search for.
    if (!text.contains(QLatin1Char('[')))
        return text;
    QString s(text.size(), Qt::Uninitialized);
    QChar *out = s.data();
    const QChar *in = text.constData();
    const QChar *const end = in + text.size();
    while (in != end) {
        if (end - in >= 4 && in[0] == u'[' && in[1] == u'\\' && (in[2] == u'n' || in[2] == u'N') && in[3] == u']') {
            *out++ = u'\r';
            *out++ = u'\n';
            in += 4;
        } else {
            *out++ = *in++;
        }
    }
    s.truncate(out - s.constData());
    return s;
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

// The records the two counts announce, read line by line; what follows the
// last line record is not read.
FlowchartData readRecords(LineReader &in, bool readGeometry)
{
    FlowchartData data;
    const int blockCount = readCount(in);
    const int lineCount = readCount(in);

    // A block record has 27 lines and a line record 3, each at least its
    // end: no more is reserved than the file can hold, whatever its counts
    // say.
    const auto atMost = [&in](int count, int lines) {
        return static_cast<size_t>(std::min<qint64>(count, in.sizeHint() / lines + 1));
    };
    QSet<TextKey> keys;
    if (blockCount > 0) {
        keys.reserve(static_cast<qsizetype>(atMost(blockCount, 27)));
        data.blocks.reserve(atMost(blockCount, 27));
    }
    if (lineCount > 0)
        data.lines.reserve(atMost(lineCount, 3));
    RepeatedTexts types, captions;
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
        r.zAction = types.next(in);
        std::array<QString, 16> params;
        for (int p = 1; p <= 15; ++p)
            params[p] = decodeNewlines(in.next());
        r.zParam = RecordParams(params);
        data.blocks.push_back(std::move(r));
    }

    in.skip(2);

    // A line's ends name blocks: where an end is written as the block's key
    // is, the line shares the key's text.
    const auto endText = [&keys](QStringView end) {
        QString text = end.toString();
        const auto found = keys.constFind(TextKey{text.toLower()});
        return found != keys.cend() && found->text == text ? found->text : text;
    };
    for (int i = 0; i < lineCount; ++i) {
        const QString ends = in.next();
        const qsizetype comma = ends.indexOf(QLatin1Char(','));
        if (comma < 0)
            throw RunError::invalidArgument();
        LineRecord r;
        r.from = endText(QStringView(ends).left(comma));
        r.to = endText(QStringView(ends).sliced(comma + 1));
        in.skip(1);
        r.caption = captions.next(in);
        data.lines.push_back(std::move(r));
    }
    return data;
}

} // namespace

RecordParams::RecordParams(const std::array<QString, 16> &params)
{
    std::size_t last = params.size() - 1;
    while (last > 0 && params[last].isEmpty())
        --last;
    mHeld.assign(params.begin() + 1, params.begin() + 1 + last);
}

std::array<QString, 16> RecordParams::all() const
{
    std::array<QString, 16> params;
    std::copy(mHeld.begin(), mHeld.end(), params.begin() + 1);
    return params;
}

const QString &RecordParams::operator[](std::size_t i) const
{
    static const QString kEmpty = QStringLiteral("");
    return i >= 1 && i <= mHeld.size() ? mHeld[i - 1] : kEmpty;
}

QString &RecordParams::operator[](std::size_t i)
{
    if (i < 1 || i > 15)
        throw std::out_of_range("RecordParams: no parameter of that number");
    if (i > mHeld.size())
        mHeld.resize(i);
    return mHeld[i - 1];
}

bool operator==(const RecordParams &a, const RecordParams &b)
{
    for (std::size_t i = 1; i <= 15; ++i) {
        if (a[i] != b[i])
            return false;
    }
    return true;
}

FlowchartData parseFlowchart(const QByteArray &bytes, bool readGeometry)
{
    LineReader in{QByteArrayView(bytes)};
    return readRecords(in, readGeometry);
}

FlowchartData readFlowchartFile(const QString &path, bool readGeometry)
{
    platform::RegularFile file;
    QString error;
    if (!file.open(path, &error))
        throw RunError(75, error);
    LineReader in(file);
    return readRecords(in, readGeometry);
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
    // The view repaints once, for the whole flowchart.
    const Canvas::HoldChanges held(state.canvas);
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
        block->zParam = r.zParam.all();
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
        // The whole flowchart is read before the open one is touched.
        const FlowchartData data = readFlowchartFile(NativePath(sFile), state.gLoadGui);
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
