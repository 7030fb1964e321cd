/*
 * Checks how a flowchart is written to disk and read back, both as records in memory through
 * formatFlowchart and parseFlowchart and as whole files through SAVE_FILE, load_FILE and
 * readFlowchartFile. The usual path is to build blocks and lines in a ProgramState or a
 * FlowchartData, write them into a temporary folder, and compare what a second reader makes of the
 * bytes. Tests of refused input first load a good file and capture it, then try the bad one and
 * compare the capture, the current file name and the message text. Many tests edit a line of a
 * valid file by its index, so they depend on the fixed layout: two count lines, 27 lines for a
 * block, two separator lines and three lines for a connecting line.
 */
#include "model/flowchart_file.h"
#include "model/program_state.h"
#include "support/file_bytes.h"
#include "support/file_size_limit.h"
#include "support/peak_memory.h"
#include "support/printers.h"
#include "support/recording_ui.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Stands between a number and its label in the file: seven blanks, a tab, a blank and the arrow.
// The blanks and the tab count, as the layout tests compare whole lines.
const QString kSep = QStringLiteral("       \t <--");

// GoogleTest makes a new fixture for each test, so a test starts with its own empty folder and its
// own ProgramState, and file names may repeat between tests.
struct FlowchartFile : ::testing::Test {
    QTemporaryDir dir;
    ProgramState state;

    void SetUp() override
    {
        // Saving needs the blocks to have their canvas elements, and these exist only when this
        // flag is set before the flowchart is loaded.
        state.gLoadGui = true;
        // A fixed 6 units for each character replaces real font measuring, so caption sizes come
        // out the same on any machine. A second state whose canvas is compared with this one needs
        // the same function.
        state.captionTextWidth = [](const QString &t) { return static_cast<int>(t.size()) * 6; };
    }

    QString path(const QString &name) const { return dir.filePath(name); }

    // Takes raw bytes rather than text, so a test can store broken encodings and odd line ends
    // exactly as given. Returns the full path, ready to hand to load_FILE.
    QString write(const QString &name, const QByteArray &bytes) const
    {
        writeFile(path(name), bytes);
        return path(name);
    }

    // START id1 and STOP id2 joined by one line with an empty caption.
    void buildStartStop(ProgramState &s)
    {
        auto start = s.theBlockCollection.AddShape(kOval, QStringLiteral("id1"), 100, 100);
        start->zAction = QStringLiteral("START");
        start->setCaptionToAction();
        auto stop = s.theBlockCollection.AddShape(kOval, QStringLiteral("id2"), 100, 200);
        stop->zAction = QStringLiteral("STOP");
        // Width and colour are changed on the second block only, so a reader that fell back to
        // defaults or mixed the two blocks up would show in the comparison.
        stop->setShapeWidth(80);
        stop->bgColor = 0x00FF00;
        stop->setCaptionToAction();
        s.theLineCollection.AddLine(QStringLiteral("id1"), QStringLiteral("id2"), QString());
    }

    // A valid one-block file as its lines, for tests that change one line.
    static QStringList oneBlockLines()
    {
        // Index map of the result: 0 and 1 hold the counts, 2 the key, 3 the type, 4 to 7 left,
        // top, width and height, 8 to 10 the colours, 11 and 12 reserved text, 13 the action, and
        // 14 to 28 zParam[1] to zParam[15]. Indexes 29 and 30 are the two closing lines, which
        // makes 31 lines in all. Tests that edit by index break if this order changes.
        FlowchartData d;
        BlockRecord b;
        b.key = QStringLiteral("id1");
        b.shape = kRectangle;
        b.left = 10;
        b.top = 20;
        b.width = 90;
        b.height = 30;
        b.bgColor = 16777215;
        b.zAction = QStringLiteral("ASSIGN");
        b.zParam[1] = QStringLiteral("x");
        b.zParam[2] = QStringLiteral("1");
        d.blocks.push_back(b);
        QStringList lines = QString::fromLatin1(formatFlowchart(d)).split(QStringLiteral("\r\n"));
        // The text ends with a line break, so the split leaves an empty string at the end. Keeping
        // it would make joinLines add an extra empty line.
        lines.removeLast(); // after the last CR LF
        return lines;
    }

    // Undoes the split of oneBlockLines, including the break after the last line. Latin-1 cannot
    // carry characters such as the euro sign, so tests that need other bytes put in a placeholder
    // word and replace it in the result.
    static QByteArray joinLines(const QStringList &lines)
    {
        return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
    }
};

TEST_F(FlowchartFile, StartStopWritesSixtyOneLinesAndReadsBack)
{
    buildStartStop(state);
    // Set by hand so that the check after the save proves that a successful save clears it.
    state.gModified = true;
    const QString file = path(QStringLiteral("two.wkz"));
    ASSERT_TRUE(SAVE_FILE(state, file));
    EXPECT_FALSE(state.gModified);

    const QByteArray bytes = readFile(file);
    // 2 count lines, 2 blocks of 27 lines, 2 separator lines and 3 lines for the one connection: 2
    // + 54 + 2 + 3 = 61.
    EXPECT_EQ(bytes.count("\r\n"), 61);
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    const QStringList lines = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines[0], "2" + kSep + "SHAPES");
    EXPECT_EQ(lines[1], "1" + kSep + "LINES");
    EXPECT_EQ(lines[2], "id1");
    EXPECT_EQ(lines[3], "2" + kSep + "TYPE");
    // The block was added at 100,100 and is stored with its left edge at 70 and its top at 75, so
    // the numbers in the file are not the ones passed to AddShape.
    EXPECT_EQ(lines[4], "70" + kSep + "LEFT");
    EXPECT_EQ(lines[5], "75" + kSep + "TOP");
    EXPECT_EQ(lines[6], "90" + kSep + "WIDTH");
    EXPECT_EQ(lines[7], "30" + kSep + "HEIGHT");
    EXPECT_EQ(lines[8], "16777215" + kSep + "BACKCOLOR");
    EXPECT_EQ(lines[9], "0" + kSep + "BORDERCOLOR");
    EXPECT_EQ(lines[10], "0" + kSep + "BORDERCOLOR");
    EXPECT_EQ(lines[11], "-reserved 1-");
    EXPECT_EQ(lines[12], "-reserved 2-");
    EXPECT_EQ(lines[13], "START");
    EXPECT_EQ(lines[14], "");
    // The second block starts at 2 + 27 = 29 and ends at 55, which puts the separator at 56.
    EXPECT_EQ(lines[29], "id2");
    EXPECT_EQ(lines[56], "  ");
    EXPECT_EQ(lines[57], "---- LINES ---- from,to ----");
    EXPECT_EQ(lines[58], "id1,id2");
    EXPECT_EQ(lines[59], "reserved 1");
    // This is the empty caption of the connection, a line of its own. The split also yields an
    // entry 61, which is just what follows the last line break.
    EXPECT_EQ(lines[60], "");

    ProgramState other;
    other.gLoadGui = true;
    // Starts out as modified, so the check at the end shows that the load itself clears the flag.
    other.gModified = true;
    ASSERT_TRUE(load_FILE(other, file));
    EXPECT_EQ(captureFlowchart(other), captureFlowchart(state));
    // The layout has no line for the caption, so "Stop" can only come from the action STOP while
    // loading. Item counts from 1.
    EXPECT_EQ(other.theBlockCollection.Item(2)->sCaption, "Stop");
    EXPECT_TRUE(other.theBlockCollection.Item(1)->Visible());
    EXPECT_EQ(other.gShapeCount, 2);
    EXPECT_EQ(other.gLineControlCount, 1);
    EXPECT_EQ(other.gSelectedShape, 2);
    EXPECT_EQ(other.gCurrentFile, file);
    EXPECT_EQ(other.gCurrentDir, dir.path() + '/');
    EXPECT_EQ(other.caption(), "Tarnwick Program - " + file);
    EXPECT_FALSE(other.gModified);
}

// What the canvas shows of every block and line, as text to compare.
QStringList canvasPicture(const ProgramState &s)
{
    QStringList picture;
    // Walks all shapes of the canvas, the template included, so a stray or missing element changes
    // the picture even when no block refers to it.
    for (const auto &[index, e] : s.canvas.shapes())
        picture << QStringLiteral("shape %1 %2 %3 %4 %5 %6 %7").arg(index).arg(e.left).arg(e.top).arg(e.width)
                       .arg(e.height).arg(e.visible).arg(e.tag);
    for (const BlockPtr &b : s.theBlockCollection)
        picture << b->TagID() + ": " + b->sCaptionUp + " | " + b->sCaption;
    // The dot, label and line accessors are called on a non-const canvas. The const is cast away
    // only to read through them, and nothing is changed here.
    Canvas &c = const_cast<ProgramState &>(s).canvas;
    // Line controls are numbered from 1 up to and including gLineControlCount.
    for (int k = 1; k <= s.gLineControlCount; ++k) {
        const auto line = [](const LineElement *e) {
            return QStringLiteral("%1,%2-%3,%4 %5").arg(e->x1).arg(e->y1).arg(e->x2).arg(e->y2).arg(e->visible);
        };
        // Dot and label positions follow from how a line was routed, so comparing them catches a
        // line that has the right ends but took another way.
        const DotElement *dot = c.aDot(k);
        const LabelElement *label = c.lblLineCap(k);
        picture << QStringLiteral("line %1: %2 up %3 down %4 dot %5,%6 label %7 %8,%9 %10")
                       .arg(k).arg(line(c.ln(k)), line(c.arrUp(k)), line(c.arrDown(k)))
                       .arg(dot->left).arg(dot->top).arg(label->text).arg(label->left).arg(label->top)
                       .arg(label->visible);
    }
    return picture;
}

// A flowchart of every outline with lines in all directions reads back as
// it was written, shown as it was: the same blocks, captions and lines,
// each line routed where routing all of them again leaves it.
TEST_F(FlowchartFile, AFlowchartReadsBackAsWrittenAndShownAsItWas)
{
    // A fixed seed gives the same flowchart in each run, so a failure can be repeated.
    QRandomGenerator random(2718);
    const int shapes[] = {kRectangle, kOval, kParallelogram, kCircle, kDiamond, kHexagon};
    const char *types[] = {"OUTPUT", "IF_LESS", "ASSIGN", "FUNCTION", "START", "WRDATA"};
    for (int i = 1; i <= 60; ++i) {
        const BlockPtr b = state.theBlockCollection.AddShape(shapes[i % 6], QStringLiteral("Id%1").arg(i),
                                                             random.bounded(2000), random.bounded(1500));
        b->zAction = QString::fromLatin1(types[i % 6]);
        b->zParam[1] = QStringLiteral("v%1").arg(i);
        // Every fourth block gets a parameter with a line break, which has to be written as a mark
        // inside a single file line.
        b->zParam[2] = i % 4 ? QStringLiteral("%1").arg(random.bounded(100)) : QStringLiteral("two\r\nlines");
        // The last parameter slot catches a block read one line short or long, and its plain
        // square brackets must not be taken for a line-break mark.
        b->zParam[15] = QStringLiteral("last [x] %1").arg(i);
        b->setCaptionToAction();
    }
    const char *captions[] = {"", "YES", "NO", "yes"};
    // Both ends are drawn freely from the 60 blocks, so a line may lead back to its own block and
    // two lines may join the same pair. The captions repeat in a cycle of four, and the first of
    // them is empty.
    for (int k = 0; k < 90; ++k)
        state.theLineCollection.AddLine(QStringLiteral("Id%1").arg(1 + random.bounded(60)),
                                        QStringLiteral("Id%1").arg(1 + random.bounded(60)),
                                        QString::fromLatin1(captions[k % 4]));
    const QString file = path(QStringLiteral("many.wkz"));
    ASSERT_TRUE(SAVE_FILE(state, file));

    ProgramState other;
    other.gLoadGui = true;
    // Needed for the picture comparison below: captions measured in another way could move or
    // resize what is drawn.
    other.captionTextWidth = state.captionTextWidth;
    buildStartStop(other); // something to replace
    ASSERT_TRUE(load_FILE(other, file));
    EXPECT_EQ(captureFlowchart(other), captureFlowchart(state));
    EXPECT_EQ(canvasPicture(other), canvasPicture(state));
    const QStringList loaded = canvasPicture(other);
    // Routes the lines once more, now that all of them are in place. An unchanged picture means
    // the load had already left them in their final position.
    other.theLineCollection.updateAllLines();
    EXPECT_EQ(canvasPicture(other), loaded);
    // A line that cannot be made leaves a message while the load still succeeds, so an empty log
    // shows that none of the 90 was dropped.
    EXPECT_EQ(other.messages.text(), "");

    // Loaded again over itself, the same.
    ASSERT_TRUE(load_FILE(other, file));
    EXPECT_EQ(canvasPicture(other), loaded);
}

// A load touches every element many times; the view hears of it once, when
// the whole flowchart is in place.
TEST_F(FlowchartFile, ALoadTellsTheViewOnceWhenItIsDone)
{
    buildStartStop(state);
    const QString file = path(QStringLiteral("two.wkz"));
    ASSERT_TRUE(SAVE_FILE(state, file));

    ProgramState other;
    other.gLoadGui = true;
    int told = 0;
    int blocksWhenTold = 0;
    // The slot runs directly inside the signal, so it sees the collection as it is at that moment.
    // A count of 2 therefore proves that the signal came after both blocks were in.
    QObject::connect(&other.canvas, &Canvas::changed, [&] {
        ++told;
        blocksWhenTold = other.theBlockCollection.count();
    });
    // Taken before the load because the revision is compared as a difference. No starting value is
    // assumed.
    const std::uint64_t before = other.canvas.revision();
    ASSERT_TRUE(load_FILE(other, file));
    EXPECT_EQ(told, 1);
    EXPECT_EQ(blocksWhenTold, 2);
    EXPECT_GT(other.canvas.revision(), before);
    // Changes after the load are told as they come.
    other.theBlockCollection.Item(1)->setShapeLeft(300);
    EXPECT_EQ(told, 2);
}

// With gLoadGui off a load keeps keys, actions and connections but skips shape, colours, captions
// and canvas elements. The zeros checked below are therefore expected, although the file holds
// other values.
TEST_F(FlowchartFile, WithoutLoadGuiTheReaderBuildsPureRecords)
{
    buildStartStop(state);
    const QString file = path(QStringLiteral("two.wkz"));
    ASSERT_TRUE(SAVE_FILE(state, file));

    ProgramState bare;
    ASSERT_FALSE(bare.gLoadGui);
    ASSERT_TRUE(load_FILE(bare, file));
    ASSERT_EQ(bare.theBlockCollection.count(), 2);
    // The file has the key as id2, so finding it under ID2 shows that keys are matched without
    // regard to case.
    const BlockPtr stop = bare.theBlockCollection.Item(QStringLiteral("ID2"));
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->zAction, "STOP");
    EXPECT_EQ(stop->Shape(), 0);
    EXPECT_EQ(stop->bgColor, 0u);
    EXPECT_EQ(stop->element(), nullptr);
    EXPECT_EQ(stop->sCaption, "");
    EXPECT_EQ(bare.theLineCollection.count(), 1);
    EXPECT_TRUE(bare.canvas.shapes().size() == 1); // the template only
    // Saving needs the pictures: it fails and leaves the file alone.
    RecordingUi ui;
    bare.gModified = true;
    // The block has no element to read its position from, so the save stops with an error. The
    // file must still have its 61 lines afterwards, and the modified flag stays set because
    // nothing was saved.
    EXPECT_FALSE(SAVE_FILE(bare, file));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Error on SAVE_FILE: Object variable or With block variable not set");
    EXPECT_TRUE(bare.gModified);
    EXPECT_EQ(readFile(file).count("\r\n"), 61);
}

TEST_F(FlowchartFile, ParametersKeepTheirLineBreaks)
{
    FlowchartData d;
    BlockRecord b;
    b.key = QStringLiteral("id1");
    b.zAction = QStringLiteral("OUTPUT");
    b.zParam[1] = QStringLiteral("a\r\nb");
    b.zParam[2] = QStringLiteral("x[\\n]y");     // the mark itself comes back as a break
    b.zParam[3] = QStringLiteral("lone\ncr\rend"); // lone breaks cannot split the layout
    d.blocks.push_back(b);
    const QByteArray bytes = formatFlowchart(d);
    // 2 counts, 27 lines for the block and 2 closing lines. A break inside a parameter that
    // reached the file unmarked would raise this number and shift the fields after it.
    EXPECT_EQ(bytes.count("\r\n"), 2 + 27 + 2);
    EXPECT_TRUE(bytes.contains("\r\na[\\n]b\r\n"));
    EXPECT_TRUE(bytes.contains("\r\nlone[\\n]cr[\\n]end\r\n"));

    const FlowchartData back = parseFlowchart(bytes);
    // On reading, a mark turns into CR LF whatever it stood for. Only parameters whose breaks were
    // CR LF, and which did not contain the mark as text, come back unchanged.
    EXPECT_EQ(back.blocks[0].zParam[1], "a\r\nb");
    EXPECT_EQ(back.blocks[0].zParam[2], "x\r\ny");
    EXPECT_EQ(back.blocks[0].zParam[3], "lone\r\ncr\r\nend");

    QStringList lines = oneBlockLines();
    // Marks in either case, side by side and after a "["; a mark's end without
    // its "[" and one cut off at the end stay.
    lines[14] = QStringLiteral("p[\\N]q[\\n][\\N]r[[\\n]s\\n]t[\\n");
    EXPECT_EQ(parseFlowchart(joinLines(lines)).blocks[0].zParam[1], "p\r\nq\r\n\r\nr[\r\ns\\n]t[\\n");
}

TEST_F(FlowchartFile, AMessageOfManyLineBreaksLoadsBackWhole)
{
    // 200 000 breaks in one message, a line of 1.2 MB in the file, half of
    // the marks in capitals.
    FlowchartData d;
    BlockRecord b;
    b.key = QStringLiteral("id1");
    b.zAction = QStringLiteral("OUTPUT");
    // The repeated text has 8 characters in memory and 12 in the file, because each two-character
    // break becomes a four-character mark: 800,000 characters against 1,200,000.
    b.zParam[1] = QStringLiteral("ab\r\ncd\r\n").repeated(100000);
    d.blocks.push_back(b);
    QByteArray bytes = formatFlowchart(d);
    // Makes sure that the replacement below really hits one mark in each repetition. The marks
    // after "ab" stay in lower case.
    ASSERT_EQ(bytes.count("d[\\n]"), 100000);
    bytes.replace("d[\\n]", "d[\\N]");
    const QString file = write(QStringLiteral("breaks.wkz"), bytes);

    ASSERT_TRUE(load_FILE(state, file));
    const QString loaded = state.theBlockCollection.Item(1)->zParam[1];
    const QString &saved = b.zParam[1];
    // The form of mismatch with two ends stops at the shorter text, so a result that was cut off
    // is handled too. The check compares with EXPECT_TRUE and prints sizes and a position, as
    // EXPECT_EQ would print both long texts.
    const auto differ = std::mismatch(loaded.cbegin(), loaded.cend(), saved.cbegin(), saved.cend());
    EXPECT_TRUE(loaded == saved) << "loaded " << loaded.size() << " characters of " << saved.size()
                                 << ", the first difference at " << differ.first - loaded.cbegin();
}

// Keys, actions, line ends and captions have no mark for a break, so the break is dropped and the
// parts are joined without a blank: "ST\nOP" becomes "STOP". Without this, one field would take
// two lines and all later ones would be read from the wrong place.
TEST_F(FlowchartFile, SingleLineFieldsLoseTheirBreaks)
{
    FlowchartData d;
    BlockRecord b;
    b.key = QStringLiteral("id\r\n1");
    b.zAction = QStringLiteral("ST\nOP");
    d.blocks.push_back(b);
    d.lines.push_back({QStringLiteral("id1"), QStringLiteral("i\rd2"), QStringLiteral("YES\r\n")});
    const FlowchartData back = parseFlowchart(formatFlowchart(d));
    EXPECT_EQ(back.blocks[0].key, "id1");
    EXPECT_EQ(back.blocks[0].zAction, "STOP");
    EXPECT_EQ(back.lines[0].to, "id2");
    EXPECT_EQ(back.lines[0].caption, "YES");
}

struct LineEdit {
    int line;
    const char *text;
};

// One line of a valid file changed, and what the block or line then reads.
TEST_F(FlowchartFile, ReadsNumbersAsTheStandardReadingDoes)
{
    struct Case {
        LineEdit edit;
        float left;
        std::int16_t shape;
    };
    // A number is read from the start of the line, skipping blanks even between digits, up to the
    // first character that cannot belong to it. So "- 1 9" gives -19, "12,5" stops at the comma
    // and gives 12, and a line with no number gives 0. Whole-number fields round a half to the
    // even neighbour: 92.5 becomes 92 and 93.5 becomes 94. Index 4 is the left edge and index 3
    // the type, and the field that was not edited keeps its value from oneBlockLines.
    const Case cases[] = {
        {{4, "12.5"}, 12.5f, kRectangle},
        {{4, "12,5       \t <--LEFT"}, 12.0f, kRectangle},
        {{4, "  - 1 9 <--"}, -19.0f, kRectangle},
        {{4, "LEFT"}, 0.0f, kRectangle},
        {{3, "92.5"}, 10.0f, 92},
        {{3, "93.5 <-- TYPE"}, 10.0f, 94},
    };
    for (const Case &c : cases) {
        QStringList lines = oneBlockLines();
        lines[c.edit.line] = QString::fromLatin1(c.edit.text);
        const FlowchartData d = parseFlowchart(joinLines(lines));
        EXPECT_EQ(d.blocks[0].left, c.left) << c.edit.text;
        EXPECT_EQ(d.blocks[0].shape, c.shape) << c.edit.text;
    }
    // Labels are never checked.
    QStringList lines = oneBlockLines();
    lines[0] = QStringLiteral("1");
    lines[1] = QStringLiteral("0 lines follow");
    EXPECT_EQ(parseFlowchart(joinLines(lines)).blocks.size(), 1u);
}

// Only the first comma separates the two keys, so "id1,id2,x" leads from id1 to "id2,x". That line
// is kept although no block has this key. The second record has an empty start, which leaves a
// message and no line, yet the load as a whole succeeds.
TEST_F(FlowchartFile, LineRecordsSplitAtTheFirstComma)
{
    QStringList lines = oneBlockLines();
    lines[1] = QStringLiteral("2");
    lines << QStringLiteral("id1,id2,x") << QStringLiteral("reserved 1") << QStringLiteral("YES");
    lines << QStringLiteral(",id1") << QStringLiteral("reserved 1") << QString();
    const QString file = write(QStringLiteral("commas.wkz"), joinLines(lines));
    ASSERT_TRUE(load_FILE(state, file));
    ASSERT_EQ(state.theLineCollection.count(), 1);
    EXPECT_EQ(state.theLineCollection.Item(1)->sFrom, "id1");
    EXPECT_EQ(state.theLineCollection.Item(1)->sTo, "id2,x");
    EXPECT_EQ(state.theLineCollection.Item(1)->sCaption(), "YES");
    EXPECT_EQ(state.messages.text(), "Cannot make a link!!!!\r\n");
}

TEST_F(FlowchartFile, LinesEndAtCrLfOrALoneCr)
{
    QStringList lines = oneBlockLines();
    lines[15] = QStringLiteral("two\nparts"); // a lone LF belongs to the line
    // Joining with a lone CR also leaves the last line without an end, which must not count as a
    // missing line. The LF put into index 15 has no CR before it and so stays part of zParam[2].
    QByteArray bytes = lines.join(QStringLiteral("\r")).toLatin1(); // no end after the last line
    const FlowchartData d = parseFlowchart(bytes);
    ASSERT_EQ(d.blocks.size(), 1u);
    EXPECT_EQ(d.blocks[0].zParam[2], "two\nparts");
    EXPECT_EQ(d.blocks[0].zParam[1], "x");
}

// A file that cannot be read: one message, and the open flowchart stays.
TEST_F(FlowchartFile, BadFilesLeaveTheOpenFlowchartUntouched)
{
    buildStartStop(state);
    const QString good = path(QStringLiteral("good.wkz"));
    ASSERT_TRUE(SAVE_FILE(state, good));
    // Loading the file just saved sets the current file and the caption, which the loop below
    // expects to find unchanged after each failed load.
    ASSERT_TRUE(load_FILE(state, good));
    state.gModified = true;
    const FlowchartData before = captureFlowchart(state);

    QStringList noComma = oneBlockLines();
    noComma[1] = QStringLiteral("1");
    noComma << QStringLiteral("id1 id2") << QStringLiteral("reserved 1") << QString();
    QStringList duplicate = oneBlockLines();
    duplicate[0] = QStringLiteral("2");
    // Builds two blocks from one: the first 29 lines are the counts and the block, the next 27 are
    // the block again, and the rest are the closing lines. The second key then sits at index 29,
    // and writing it as ID1 shows that the duplicate is found in spite of the different case.
    duplicate = duplicate.mid(0, 29) + duplicate.mid(2, 27) + duplicate.mid(29);
    duplicate[29] = QStringLiteral("ID1");
    QStringList wide = oneBlockLines();
    // Widths have to fit 16 bits, whose largest signed value is 32767.
    wide[6] = QStringLiteral("40000");
    QStringList far = oneBlockLines();
    // Positions are single-precision numbers, which end near 3.4e38.
    far[4] = QStringLiteral("1e39");
    // 20 lines end inside the first block, at index 19 of the 28 it needs.
    QStringList truncated = oneBlockLines().mid(0, 20);

    struct Case {
        const char *name;
        QByteArray bytes;
        const char *description;
    };
    // The two count cases fail for different reasons. 30000 is an acceptable count, so reading
    // starts and runs out of lines, while 40000 does not fit 16 bits and fails as a number.
    const Case cases[] = {
        {"empty", QByteArray(), "Input past end of file"},
        {"truncated", joinLines(truncated), "Input past end of file"},
        {"huge count", "30000\r\n0\r\n  \r\n---- LINES ---- from,to ----\r\n", "Input past end of file"},
        {"count out of range", "40000\r\n0\r\n", "Overflow"},
        {"no comma", joinLines(noComma), "Invalid procedure call or argument"},
        {"duplicate key", joinLines(duplicate),
         "This key is already associated with an element of this collection"},
        {"width out of range", joinLines(wide), "Overflow"},
        {"position out of range", joinLines(far), "Overflow"},
    };
    for (const Case &c : cases) {
        state.messages.clear();
        const QString file = write(QString::fromLatin1(c.name) + ".wkz", c.bytes);
        EXPECT_FALSE(load_FILE(state, file)) << c.name;
        EXPECT_EQ(state.messages.text(),
                  "Error loading: " + file + "\r\n" + QString::fromLatin1(c.description) + "\r\n")
            << c.name;
        EXPECT_EQ(captureFlowchart(state), before) << c.name;
        EXPECT_EQ(state.gCurrentFile, good) << c.name;
        EXPECT_EQ(state.caption(), "Tarnwick Program - " + good) << c.name;
        EXPECT_TRUE(state.gModified) << c.name;
        EXPECT_EQ(state.gShapeCount, 2) << c.name;
    }
}

// A path that does not exist only returns false, whereas a folder also leaves a message. In both
// cases the open flowchart stays.
TEST_F(FlowchartFile, AMissingFileChangesNothingAndSaysNothing)
{
    buildStartStop(state);
    state.gCurrentFile = QStringLiteral("open.wkz");
    EXPECT_FALSE(load_FILE(state, path(QStringLiteral("missing.wkz"))));
    EXPECT_EQ(state.theBlockCollection.count(), 2);
    EXPECT_EQ(state.gCurrentFile, "open.wkz");
    EXPECT_EQ(state.messages.text(), "");

    // A folder exists but is no flowchart.
    EXPECT_FALSE(load_FILE(state, dir.path()));
    EXPECT_TRUE(state.messages.text().startsWith("Error loading: " + dir.path() + "\r\n"));
    EXPECT_EQ(state.theBlockCollection.count(), 2);
}

TEST_F(FlowchartFile, WindowsCharactersRoundTrip)
{
    QStringList lines = oneBlockLines();
    lines[14] = QStringLiteral("PRICE");
    QByteArray bytes = joinLines(lines);
    // Replaced in the bytes because the euro sign is 0x80 in Windows-1252 and has no place in
    // Latin-1. Saving must give the same single bytes back, without switching to UTF-8.
    bytes.replace("PRICE", "\x80 caf\xE9");
    const QString file = write(QStringLiteral("ansi.wkz"), bytes);
    ASSERT_TRUE(load_FILE(state, file));
    EXPECT_EQ(state.theBlockCollection.Item(1)->zParam[1], QStringLiteral("€ café"));
    const QString copy = path(QStringLiteral("copy.wkz"));
    ASSERT_TRUE(SAVE_FILE(state, copy));
    EXPECT_EQ(readFile(copy), bytes);
}

TEST_F(FlowchartFile, TextBeyondWindows1252IsKeptAsUtf8)
{
    FlowchartData d;
    BlockRecord b;
    b.key = QStringLiteral("id1");
    b.zAction = QStringLiteral("OUTPUT");
    b.zParam[1] = QStringLiteral("Ω ≈ 1 € 😀");
    d.blocks.push_back(b);
    const QByteArray bytes = formatFlowchart(d);
    // The literal is in two parts because a hexadecimal escape takes in all hex digits that
    // follow, so the 1 would otherwise become part of the last byte.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF" "1"));
    EXPECT_EQ(parseFlowchart(bytes), d);
}

TEST_F(FlowchartFile, AFailedSaveKeepsTheOldFile)
{
    buildStartStop(state);
    // Collects the message boxes, so that the text and number of the errors can be checked.
    RecordingUi ui;
    state.gModified = true;
    // A folder where the file should go cannot be replaced.
    const QString target = path(QStringLiteral("taken.wkz"));
    ASSERT_TRUE(QDir().mkdir(target));
    EXPECT_FALSE(SAVE_FILE(state, target));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_TRUE(ui.boxes[0].text.startsWith("Error on SAVE_FILE: "));
    EXPECT_EQ(ui.boxes[0].buttons, platform::MsgButtons::OK);
    EXPECT_TRUE(state.gModified);
    EXPECT_TRUE(QFileInfo(target).isDir());
    // A missing parent folder is the second way to fail. It adds one more box to the first, hence
    // the count of 2.
    EXPECT_FALSE(SAVE_FILE(state, path(QStringLiteral("no/such/folder/x.wkz"))));
    EXPECT_EQ(ui.boxes.size(), 2u);
}

TEST_F(FlowchartFile, AnEmptyFlowchartIsFourLines)
{
    // Even with no blocks and no lines the counts and both separator lines are written, and the
    // reader expects them.
    EXPECT_EQ(formatFlowchart({}), QByteArray("0" "       \t <--" "SHAPES\r\n"
                                              "0" "       \t <--" "LINES\r\n"
                                              "  \r\n"
                                              "---- LINES ---- from,to ----\r\n"));
    buildStartStop(state);
    const QString file = write(QStringLiteral("empty.wkz"), formatFlowchart({}));
    ASSERT_TRUE(load_FILE(state, file));
    EXPECT_EQ(state.theBlockCollection.count(), 0);
    EXPECT_EQ(state.theLineCollection.count(), 0);
    // The shape that remains is the template, which belongs to the canvas and not to a block.
    EXPECT_EQ(state.canvas.shapes().size(), 1u);
    EXPECT_EQ(state.gShapeCount, 0);
}

TEST_F(FlowchartFile, BackslashPathsNameTheFolder)
{
    const QString file = write(QStringLiteral("b.wkz"), formatFlowchart({}));
    QString windowsStyle = file;
    windowsStyle.replace('/', '\\');
    ASSERT_TRUE(load_FILE(state, windowsStyle));
    // The folder is kept as it was typed, with backslashes and including the last one.
    EXPECT_EQ(state.gCurrentDir, windowsStyle.left(windowsStyle.lastIndexOf('\\') + 1));
}

} // namespace

// A disk that fills up while the flowchart is written: the save fails, says
// why, and the file from before is still there byte for byte.
TEST_F(FlowchartFile, ASaveOntoAFullDiskKeepsTheOldFileAndSaysSo)
{
    buildStartStop(state);
    const QString file = path(QStringLiteral("kept.wkz"));
    ASSERT_TRUE(SAVE_FILE(state, file));
    const QByteArray before = readFile(file);
    // 38 more blocks of 27 lines each make the new file many times the size of the old one, so a
    // limit of half the old size is sure to be reached.
    for (int i = 3; i <= 40; ++i)
        state.theBlockCollection.AddShape(kRectangle, QStringLiteral("id%1").arg(i), 100, 40.0 * i);
    state.gModified = true;
    RecordingUi ui;
    {
        // Lives only inside these braces, so the limit covers the save and not the reading and
        // checking after it.
        FileSizeLimit full(before.size() / 2); // the new file is far larger
        EXPECT_FALSE(SAVE_FILE(state, file));
    }
    EXPECT_EQ(readFile(file), before);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Error on SAVE_FILE: File too large");
    EXPECT_TRUE(state.gModified);
    // Nothing is left behind beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"kept.wkz"}));
}

// Only a file whose first two lines start with a number is a flowchart: a
// text file or random bytes are refused, and the open flowchart stays.
TEST_F(FlowchartFile, FilesThatAreNoFlowchartAreRefused)
{
    buildStartStop(state);
    const QString good = path(QStringLiteral("good.wkz"));
    ASSERT_TRUE(SAVE_FILE(state, good));
    ASSERT_TRUE(load_FILE(state, good));
    state.gModified = true;
    const FlowchartData before = captureFlowchart(state);

    QByteArray noise;
    QRandomGenerator random(16);
    for (int i = 0; i < 4096; ++i)
        noise.append(static_cast<char>(random.bounded(256)));
    // Fixes the first byte to something that is no digit, sign, blank or tab, so the random bytes
    // cannot happen to begin with a number.
    noise[0] = '\x8F';

    struct Case {
        const char *name;
        QByteArray bytes;
    };
    // The last three cases do start with numbers that fit 16 bits. They are refused because a
    // count cannot be negative, and with the same message as plain text, unlike a count that is
    // too large, which reports an overflow.
    const Case cases[] = {
        {"text", "Dear Ana,\r\nthe pump starts at 7.\r\n"},
        {"random bytes", noise},
        {"second line no number", "2\r\nlines\r\n"},
        {"number after text", "SHAPES 2\r\n0\r\n"},
        {"lone sign", "-\r\n0\r\n"},
        {"negative block count", "-1       \t <--SHAPES\r\n0       \t <--LINES\r\n  \r\n---- LINES ---- from,to ----\r\n"},
        {"negative line count", "0       \t <--SHAPES\r\n-2       \t <--LINES\r\n  \r\n---- LINES ---- from,to ----\r\n"},
        {"both negative", "-32768\r\n-1\r\n"},
    };
    for (const Case &c : cases) {
        state.messages.clear();
        const QString file = write(QString::fromLatin1(c.name) + ".txt", c.bytes);
        EXPECT_FALSE(load_FILE(state, file)) << c.name;
        EXPECT_EQ(state.messages.text(), "Error loading: " + file + "\r\nNot a Tarnwick flowchart file\r\n")
            << c.name;
        EXPECT_EQ(captureFlowchart(state), before) << c.name;
        EXPECT_EQ(state.gCurrentFile, good) << c.name;
        EXPECT_TRUE(state.gModified) << c.name;
    }

    // Blanks and tabs before the numbers are allowed, as before.
    QStringList blanks = oneBlockLines();
    blanks[0] = QStringLiteral("  \t1") + kSep + QStringLiteral("SHAPES");
    blanks[1] = QStringLiteral(" 0");
    // This load succeeds and replaces the two-block flowchart, hence the count of 1 below.
    EXPECT_TRUE(load_FILE(state, write(QStringLiteral("blanks.wkz"), joinLines(blanks))));
    EXPECT_EQ(state.theBlockCollection.count(), 1);
}

// A byte-order mark promises UTF-8; a file that breaks the promise is
// refused rather than read with replaced characters that a save would keep.
TEST_F(FlowchartFile, BrokenUtf8AfterAByteOrderMarkIsRefused)
{
    buildStartStop(state);
    const FlowchartData before = captureFlowchart(state);
    QStringList lines = oneBlockLines();
    lines[14] = QStringLiteral("PRICE");
    QByteArray bytes = "\xEF\xBB\xBF" + joinLines(lines);
    // In UTF-8 the byte 0xE9 opens a sequence of three and needs two continuation bytes. Here a
    // blank follows, so the text is not valid.
    bytes.replace("PRICE", "caf\xE9 \x80"); // Windows-1252 bytes, no UTF-8
    const QString file = write(QStringLiteral("mixed.wkz"), bytes);
    EXPECT_FALSE(load_FILE(state, file));
    EXPECT_EQ(state.messages.text(), "Error loading: " + file
                                         + "\r\nThe file is marked as UTF-8 but is not valid UTF-8\r\n");
    EXPECT_EQ(captureFlowchart(state), before);
    EXPECT_EQ(readFile(file), bytes);

    // Valid UTF-8 after the mark still reads.
    bytes = "\xEF\xBB\xBF" + joinLines(lines);
    // The same placeholder with proper sequences: CE A9 is the capital omega and C3 A9 the
    // accented e.
    bytes.replace("PRICE", "\xCE\xA9 caf\xC3\xA9");
    ASSERT_TRUE(load_FILE(state, write(QStringLiteral("utf8.wkz"), bytes)));
    EXPECT_EQ(state.theBlockCollection.Item(1)->zParam[1], QStringLiteral("Ω café"));
}

namespace {

// Writes `size` bytes: `head`, then a hole that reads as zeros and costs
// neither time nor disk.
void writeWithHole(const QString &file, const QByteArray &head, qint64 size)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(head), head.size());
    ASSERT_TRUE(f.resize(size));
}

} // namespace

// Only a regular file is opened. A pipe no one writes to, a device and a
// folder are refused at once, before anything is read, and the open
// flowchart stays. (A reader that opened the pipe would wait for a writer:
// here one comes after a while and writes a valid flowchart.)
TEST_F(FlowchartFile, OnlyRegularFilesAreOpened)
{
    buildStartStop(state);
    const QString good = path(QStringLiteral("good.wkz"));
    ASSERT_TRUE(SAVE_FILE(state, good));
    ASSERT_TRUE(load_FILE(state, good));
    const FlowchartData before = captureFlowchart(state);

    const QString fifo = path(QStringLiteral("x.wkz"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Shared by both threads, hence atomic. It is declared before the thread, like the pipe's
    // name, because the thread holds references to both until it is joined.
    std::atomic<bool> done{false};
    std::thread writer([&] {
        const QByteArray bytes = formatFlowchart({});
        QElapsedTimer clock;
        clock.start();
        while (!done && clock.elapsed() < 10000) {
            // Opens only once a reader waits on the pipe.
            const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                [[maybe_unused]] const auto n = ::write(fd, bytes.constData(), size_t(bytes.size()));
                ::close(fd);
                return;
            }
            QThread::msleep(200);
        }
    });
    struct Case {
        QString file;
        const char *description;
    };
    const Case cases[] = {
        {fifo, "Not a regular file"},
        {QStringLiteral("/dev/null"), "Not a regular file"},
        {dir.path(), "Is a directory"},
    };
    for (const Case &c : cases) {
        state.messages.clear();
        // Use only EXPECT between the start of the thread and its join. An ASSERT would return
        // early and destroy a thread that is still joinable, which ends the whole program.
        EXPECT_FALSE(load_FILE(state, c.file)) << c.file.toStdString();
        EXPECT_EQ(state.messages.text(), "Error loading: " + c.file + "\r\n" + c.description + "\r\n");
        EXPECT_EQ(captureFlowchart(state), before) << c.file.toStdString();
        EXPECT_EQ(state.gCurrentFile, good) << c.file.toStdString();
    }
    // Lets the writer leave its loop at the next check, so the join waits about one pause and not
    // the full 10 seconds.
    done = true;
    writer.join();
}

// The first two lines decide, read with a small bound; then only the
// records the counts announce are read, whatever follows them, and no line
// may be longer than 16 MiB. Memory follows the flowchart, not the file.
TEST_F(FlowchartFile, OnlyWhatTheCountsAnnounceIsRead)
{
    buildStartStop(state);
    const QString good = path(QStringLiteral("good.wkz"));
    ASSERT_TRUE(SAVE_FILE(state, good));
    const QByteArray flowchart = readFile(good);
    ASSERT_TRUE(load_FILE(state, good));
    state.gModified = true;
    const FlowchartData before = captureFlowchart(state);

    // 200 MB after the flowchart: it opens, and the memory hardly grows.
    const QString followed = path(QStringLiteral("followed.wkz"));
    // The text after the flowchart has no line structure worth reading, and its last two bytes are
    // not valid in UTF-8. Neither may matter, since the counts are already satisfied.
    writeWithHole(followed, flowchart + "junk\r\n\xFF\xFE", 200LL * 1024 * 1024);
    const long peakBefore = peakMemoryKiB();
    ProgramState other;
    other.gLoadGui = true;
    ASSERT_TRUE(load_FILE(other, followed));
    // Both values are in KiB, so the growth has to stay below 32 MiB for a file of 200 MiB.
    EXPECT_LT(peakMemoryKiB() - peakBefore, 32 * 1024);
    EXPECT_EQ(captureFlowchart(other), before);
    QFile::remove(followed);

    // Lines far longer than the program writes: no flowchart, and nothing
    // beyond the bound is read.
    QStringList lines = oneBlockLines();
    const qsizetype parameterLine = 14;
    lines[parameterLine] = QStringLiteral("LONG");
    const QByteArray longOk = joinLines(lines).replace("LONG", QByteArray(1024 * 1024, 'p'));
    EXPECT_TRUE(load_FILE(state, write(QStringLiteral("long.wkz"), longOk)));
    EXPECT_EQ(state.theBlockCollection.Item(1)->zParam[1].size(), 1024 * 1024);
    state.gModified = true;
    // Captured again because the load of the long but allowed line has replaced the earlier
    // flowchart. The refused files below must leave this one in place.
    const FlowchartData longOne = captureFlowchart(state);

    lines[parameterLine] = QStringLiteral("LONG");
    // One character over the limit of 16 MiB, which tests the bound itself.
    const QByteArray longer = joinLines(lines).replace("LONG", QByteArray(16 * 1024 * 1024 + 1, 'p'));
    QByteArray digits(2 * 1024 * 1024, '1');
    const QString longFirst = path(QStringLiteral("digits.wkz"));
    writeWithHole(longFirst, digits, 200LL * 1024 * 1024); // a first line with no end
    struct Case {
        const char *name;
        QString file;
    };
    // The digit cases would be numbers far out of range, yet the expected message is that of a
    // file that is no flowchart: the length of a count line is judged before its value. They cover
    // a first line with an end, a first line without one, and a second line without one.
    const Case cases[] = {
        {"a line over 16 MiB", write(QStringLiteral("longer.wkz"), longer)},
        {"2 MB of digits", write(QStringLiteral("digits2.wkz"), digits + "\r\n0\r\n")},
        {"a count line without end", longFirst},
        {"a second count line without end", write(QStringLiteral("second.wkz"), "1\r\n" + digits)},
    };
    for (const Case &c : cases) {
        state.messages.clear();
        const long peak = peakMemoryKiB();
        EXPECT_FALSE(load_FILE(state, c.file)) << c.name;
        EXPECT_EQ(state.messages.text(), "Error loading: " + c.file + "\r\nNot a Tarnwick flowchart file\r\n")
            << c.name;
        EXPECT_EQ(captureFlowchart(state), longOne) << c.name;
        // Only the 200 MiB file is held to the memory bound of 8 MiB, to show that looking for the
        // end of its first line stops early.
        if (c.file == longFirst)
            EXPECT_LT(peakMemoryKiB() - peak, 8 * 1024) << c.name;
    }
    QFile::remove(longFirst);
}

// The file is read in pieces: lines that end across two pieces (a CR at
// the end of one and its LF at the start of the next, or a lone CR there)
// read as they do from the bytes in memory.
TEST_F(FlowchartFile, AFileReadInPiecesReadsAsItsBytes)
{
    QRandomGenerator random(50);
    // Each step makes the long parameter of all 40 blocks one character longer, so the line ends
    // move through the file by different amounts and fall on different places relative to the
    // pieces.
    for (int shift = 0; shift < 80; ++shift) {
        FlowchartData d;
        for (int i = 1; i <= 40; ++i) {
            BlockRecord b;
            b.key = QStringLiteral("id%1").arg(i);
            b.zAction = QStringLiteral("OUTPUT");
            b.zParam[1] = QString(4000 + shift + i % 3, QLatin1Char(char('a' + i % 26)));
            b.zParam[2] = QStringLiteral("caf\u00E9 \u20AC%1").arg(i);
            d.blocks.push_back(b);
            d.lines.push_back({b.key, QStringLiteral("id1"), QStringLiteral("YES")});
        }
        QByteArray bytes = formatFlowchart(d);
        // Some line ends are lone CRs.
        for (qsizetype at = bytes.indexOf("\r\n"); at >= 0; at = bytes.indexOf("\r\n", at + 1))
            if (random.bounded(3) == 0)
                bytes.remove(at + 1, 1);
        const QString file = write(QStringLiteral("pieces%1.wkz").arg(shift), bytes);
        EXPECT_EQ(readFlowchartFile(file), parseFlowchart(bytes)) << shift;
        EXPECT_EQ(readFlowchartFile(file), d) << shift;
        // With the second argument false the two readers are compared only with each other, not
        // with the full records.
        EXPECT_EQ(readFlowchartFile(file, false), parseFlowchart(bytes, false)) << shift;
    }
    // UTF-8 after a byte-order mark too.
    FlowchartData d;
    for (int i = 1; i <= 40; ++i) {
        BlockRecord b;
        b.key = QStringLiteral("id%1").arg(i);
        // Each omega takes two bytes in UTF-8, so a piece may also end in the middle of a
        // character. The number after the run tells the blocks apart.
        b.zParam[1] = QString(333, QChar(0x03A9)) + QStringLiteral("%1").arg(i);
        d.blocks.push_back(b);
    }
    const QByteArray utf8 = formatFlowchart(d);
    ASSERT_TRUE(utf8.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(readFlowchartFile(write(QStringLiteral("utf8.wkz"), utf8)), d);
}
