/*
 * Checks the palette's tables against each other and the block catalogue, then drives the palette
 * on a real main window. An entry's keyword leads to a creation row, which gives the outline,
 * size, colours and dialog of the new block. On the window, choosing an entry closes the open
 * pane, stores the keyword in mPendingTool and may move a marker; the dialogs object records what
 * was armed. gLoadGui decides whether a choice arms anything, so the tests that switch it off turn
 * it on again before they expect a tool.
 */
#include "editor/palette.h"
#include "editor_fixture.h"
#include "model/block_catalogue.h"
#include "platform/win_color.h"

#include <QFontMetrics>
#include <QFrame>
#include <QSet>
#include <QTest>

using platform::MsgIcon;

// ---- The tables ----

TEST(CreationDefaults, KeywordsAreUniqueAndSizesAgreeWithTheCatalogue)
{
    // Kept across all rows, since findCreationRow looks a row up by keyword and one keyword in two
    // rows would make the result ambiguous.
    QSet<QString> seen;
    int rows = 0;
    for (const CreationRow &row : creationDefaults()) {
        ++rows;
        for (const char *k : row.keywords) {
            EXPECT_FALSE(seen.contains(QString::fromLatin1(k))) << k;
            seen.insert(QString::fromLatin1(k));
        }
        // Every type the row's dialog can leave is drawn as the row draws it.
        for (const char *type : row.types) {
            const BlockType *t = findBlockType(QString::fromLatin1(type));
            // Has to stop the test, as the pointer is used right below.
            ASSERT_NE(t, nullptr) << type;
            EXPECT_EQ(t->outline, row.outline) << type;
            EXPECT_EQ(t->width, row.width) << type;
            EXPECT_EQ(t->height, row.height) << type;
        }
        // Comparing two truth values checks both directions: a START row with a dialog fails, and
        // so does an INPUT row without one.
        EXPECT_EQ(row.dialog == nullptr, row.keywords.front() == QLatin1String("START")
                                             || row.keywords.front() == QLatin1String("STOP")
                                             || row.keywords.front() == QLatin1String("INTERSECTION"));
    }
    // The loop would also pass over an empty or shortened table; the fixed count rules that out
    // and has to change with every row added or removed.
    EXPECT_EQ(rows, 58);
    EXPECT_TRUE(seen.contains("LoadCell"));
}

TEST(CreationDefaults, RowsOfThePartsExamples)
{
    struct Case {
        const char *keyword;
        int outline, width, height;
        std::uint32_t background;
        // No value means that the row sets no text colour, as for INTERSECTION; that differs from
        // black, which is RGB(0, 0, 0).
        std::optional<std::uint32_t> text;
        const char *dialog;
    };
    const Case cases[] = {
        {"START", kOval, 90, 30, RGB(0, 255, 16), RGB(60, 53, 53), nullptr},
        {"STOP", kOval, 80, 30, RGB(255, 0, 0), kSysWindow, nullptr},
        {"JUNCTION", kDiamond, 100, 80, RGB(0, 128, 0), kSysWindow, "frmDlgIf"},
        {"INTERSECTION", kCircle, 20, 20, RGB(215, 168, 3), std::nullopt, nullptr},
        {"INPUT", kParallelogram, 80, 35, RGB(0, 255, 255), RGB(0, 0, 0), "frmDlgInput"},
        {"OUTPUT", kParallelogram, 90, 35, RGB(255, 0, 255), kSysWindow, "frmDlgOutput"},
        {"FUNCTION", kHexagon, 90, 30, RGB(243, 190, 30), RGB(0, 0, 0), "frmDlgFunction"},
        {"MEDIA", kRectangle, 100, 40, RGB(0, 0, 128), kSysHighlightText, "frmmedia"},
        {"StopWatch", kRectangle, 40, 30, RGB(255, 192, 128), RGB(0, 0, 0), "frmFunctions"},
        {"LoadCell", kRectangle, 40, 30, RGB(255, 192, 128), RGB(0, 0, 0), "frmFunctions"},
        {"ThingsBoardSEND", kRectangle, 180, 40, RGB(59, 160, 242), RGB(255, 255, 255), "ThingsBoardSEND"},
        {"TELEGRAMREAD", kRectangle, 130, 35, RGB(1, 255, 255), RGB(0, 0, 0), "TelegramREAD"},
        {"MIN", kRectangle, 90, 30, RGB(64, 0, 64), kSysWindow, "frmMIN"},
    };
    for (const Case &c : cases) {
        const CreationRow *row = findCreationRow(QString::fromLatin1(c.keyword));
        ASSERT_NE(row, nullptr) << c.keyword;
        EXPECT_EQ(row->outline, c.outline) << c.keyword;
        EXPECT_EQ(row->width, c.width) << c.keyword;
        EXPECT_EQ(row->height, c.height) << c.keyword;
        EXPECT_EQ(row->background, c.background) << c.keyword;
        EXPECT_EQ(row->text, c.text) << c.keyword;
        // Compares the characters and not the addresses, and takes two null pointers as equal,
        // which the rows without a dialog rely on.
        EXPECT_STREQ(row->dialog, c.dialog) << c.keyword;
    }
    EXPECT_EQ(findCreationRow("SETUP-SERVO"), nullptr);
    // Lookup is case-sensitive: "START" has a row and "start" has none.
    EXPECT_EQ(findCreationRow("start"), nullptr);
}

TEST(Palette, EveryEntryArmsAKeywordWithARowAndTheCursorOfItsOutline)
{
    int index = 0;
    for (const PaletteEntry &e : paletteEntries()) {
        // An entry's index is its position in the table, which is what allows paletteEntries()[i]
        // below and Image10[i] on the window.
        EXPECT_EQ(e.index, index++);
        const CreationRow *row = findCreationRow(QString::fromLatin1(e.keyword));
        // The one keyword without a creation row. It must be marked unreachable, since choosing it
        // would have nothing to create.
        if (QLatin1String(e.keyword) == QLatin1String("SETUP-SERVO")) {
            EXPECT_EQ(row, nullptr);
            EXPECT_FALSE(e.reachable);
            continue;
        }
        ASSERT_NE(row, nullptr) << e.keyword;
        // Every outline without a cursor of its own falls through to Rect; the hexagon of FUNCTION
        // is one such case.
        const ToolCursor expected = row->outline == kOval            ? ToolCursor::Oval
                                    : row->outline == kParallelogram ? ToolCursor::Parall
                                    : row->outline == kDiamond       ? ToolCursor::Diamond
                                    : row->outline == kCircle        ? ToolCursor::Circle
                                                                     : ToolCursor::Rect;
        EXPECT_EQ(e.cursor, expected) << e.keyword;
    }
    // Each entry sits in exactly one place: a pane or the column.
    QSet<int> placed;
    for (const PalettePane &pane : palettePanes())
        for (int i : pane.entries) {
            EXPECT_FALSE(placed.contains(i));
            EXPECT_EQ(paletteEntries()[i].place, pane.pane) << i;
            placed.insert(i);
        }
    for (const ColumnButton &c : paletteColumn())
        if (c.kind == ColumnKind::Entry) {
            EXPECT_FALSE(placed.contains(c.paletteIndex));
            placed.insert(c.paletteIndex);
        }
    EXPECT_EQ(placed.size(), kPaletteEntryCount - 1); // all but entry 17
}

// ---- The palette on the window ----

namespace {

// Lists the shown markers in rising order, so a test can compare the whole set at once. isHidden
// reads a widget's own flag, whereas isVisible would also be false while a parent is not shown.
QList<int> visibleMarkers(EditorControls &ed)
{
    QList<int> v;
    for (int k = 0; k < kMarkerCount; ++k)
        if (!ed.Shape1[k]->isHidden())
            v << k;
    return v;
}

int visiblePanes(EditorControls &ed)
{
    int n = 0;
    // The array may hold null where a place has no pane, so the pointer is tested first.
    for (QFrame *f : ed.panes)
        if (f && !f->isHidden())
            ++n;
    return n;
}

} // namespace

using PaletteWindow = EditorTest;

TEST_F(PaletteWindow, StartArmsTheToolWithMarkerZeroAndTheOvalCursor)
{
    w().Image35_Click(); // a pane open and marker 1 shown
    // A real mouse click, so the wiring from the button to the handler is tested too; other tests
    // call Image10_Click directly.
    QTest::mouseClick(ed().Image10[0], Qt::LeftButton);
    EXPECT_EQ(w().mPendingTool, "START");
    EXPECT_EQ(visibleMarkers(ed()), QList<int>{0});
    EXPECT_EQ(visiblePanes(ed()), 0);
    EXPECT_TRUE(ed().customCursor);
    // Qt reports this shape for a cursor made from a picture, so it shows that the drawn tool
    // cursor is in use.
    EXPECT_EQ(w().cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(dialogs.armed, QStringList{"START"});
}

TEST_F(PaletteWindow, MarkersFollowTheTable)
{
    struct Case {
        int index;
        QList<int> markers; // after choosing START first
    };
    // START shows marker 0 first, and what is left afterwards reveals the entry's rule. Entry 4
    // moves the marker to 4, entry 5 clears it and shows none, and entry 18 leaves it alone, so 0
    // remains.
    const Case cases[] = {{2, {2}}, {4, {4}}, {6, {6}}, {7, {7}}, {5, {}}, {10, {}}, {18, {0}}, {1, {0}}};
    for (const Case &c : cases) {
        w().Image10_Click(0);
        w().Image10_Click(c.index);
        EXPECT_EQ(visibleMarkers(ed()), c.markers) << c.index;
        EXPECT_EQ(w().mPendingTool, QString::fromLatin1(paletteEntries()[c.index].keyword));
    }
}

TEST_F(PaletteWindow, ArmingReplacesTheToolAndLeavesMarkersOfUnchangedEntries)
{
    w().Image10_Click(4);
    w().Image10_Click(18); // SERVO
    w().Image10_Click(12); // TON
    EXPECT_EQ(w().mPendingTool, "TON");
    // Entries 18 and 12 replace the tool without touching markers, so the one from entry 4
    // survives both.
    EXPECT_EQ(visibleMarkers(ed()), QList<int>{4});
    EXPECT_EQ(dialogs.armed.last(), "TON");
}

TEST_F(PaletteWindow, WithoutLoadGuiAnEntryOnlyClosesThePanes)
{
    // Arms START while arming still works, so that an unchanged tool can be told from an empty
    // one.
    w().Image10_Click(0);
    state.gLoadGui = false;
    w().Image29_Click();
    EXPECT_EQ(visiblePanes(ed()), 1);
    w().Image10_Click(3);
    EXPECT_EQ(visiblePanes(ed()), 0);
    EXPECT_EQ(w().mPendingTool, "START");
    // The sub-program button obeys the same switch: without it FUNCTION would now be armed.
    w().Image37_Click();
    EXPECT_EQ(w().mPendingTool, "START");
    state.gLoadGui = true;
}

TEST_F(PaletteWindow, RobotNeedsTheBoard)
{
    state.gLoadGui = false; // the check comes first
    // The message appears even with gLoadGui off, which proves that the board is tested before
    // that switch.
    w().Image10_Click(21);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].title, "Communication Error");
    EXPECT_EQ(ui.boxes[0].text,
              "NO Communication with Arduino Established.... Click 'OPEN' to open the displayed Port");
    EXPECT_EQ(ui.boxes[0].icon, MsgIcon::Exclamation);
    state.gLoadGui = true;
    // Now nothing but the missing board stands in the way, and the tool must still stay empty.
    w().Image10_Click(21);
    EXPECT_TRUE(w().mPendingTool.isEmpty());
    EXPECT_FALSE(state.gRobotNewBlock);
    // Set directly, with no port opened: the palette goes by this flag alone.
    w().mBoardConnected = true;
    w().Image10_Click(21);
    EXPECT_EQ(w().mPendingTool, "ROBOT");
    EXPECT_TRUE(state.gRobotNewBlock);
}

TEST_F(PaletteWindow, GroupButtonsShowTheirPaneAndKeepTheTool)
{
    // Showing a pane does not depend on this switch, unlike arming an entry.
    state.gLoadGui = false;
    w().mPendingTool = "SERVO";
    w().Image35_Click();
    EXPECT_FALSE(ed().panes[static_cast<int>(PalettePlace::Frame2)]->isHidden());
    EXPECT_EQ(visibleMarkers(ed()), QList<int>{1});
    // A second click leaves the pane open, so the group button does not toggle.
    w().Image35_Click();
    EXPECT_FALSE(ed().panes[static_cast<int>(PalettePlace::Frame2)]->isHidden());
    w().Image29_Click();
    EXPECT_EQ(visiblePanes(ed()), 1);
    EXPECT_FALSE(ed().panes[static_cast<int>(PalettePlace::Frame6)]->isHidden());
    // Opening the other group swaps the pane but not the marker, which stays on 1 from the first
    // button.
    EXPECT_EQ(visibleMarkers(ed()), QList<int>{1});
    EXPECT_EQ(w().mPendingTool, "SERVO");
    // The click below needs it, as an entry would otherwise close the pane and leave SERVO armed.
    state.gLoadGui = true;
    // An entry inside the pane closes it.
    QTest::mouseClick(ed().Image10[22], Qt::LeftButton);
    EXPECT_EQ(visiblePanes(ed()), 0);
    EXPECT_EQ(w().mPendingTool, "SONAR");
}

TEST_F(PaletteWindow, SubProgramButtonArmsFunction)
{
    QTest::mouseClick(ed().Image37, Qt::LeftButton);
    EXPECT_EQ(w().mPendingTool, "FUNCTION");
    // Marker 5 belongs to this button; choosing palette entry 5 shows no marker, as
    // MarkersFollowTheTable has it.
    EXPECT_EQ(visibleMarkers(ed()), QList<int>{5});
}

TEST_F(PaletteWindow, ControlBlocksMenuArmsEntriesAndClosesPanes)
{
    // Opens a pane first, so that the menu has something to close.
    w().Image30_Click();
    QAction *onDelay = ed().mnuCBlocks->findChild<QAction *>("mnuonDelay");
    ASSERT_NE(onDelay, nullptr);
    EXPECT_EQ(onDelay->text(), "On Delay Timer");
    onDelay->trigger();
    EXPECT_EQ(w().mPendingTool, "TON");
    EXPECT_EQ(dialogs.armed, QStringList{"TON"});
    EXPECT_EQ(visiblePanes(ed()), 0);
    ed().mnuCBlocks->findChild<QAction *>("mnu_GS")->trigger();
    EXPECT_EQ(w().mPendingTool, "GS");
}

TEST_F(PaletteWindow, CancelDisarms)
{
    // Cancelling with nothing armed must do no harm. The second cancel goes through the menu
    // action and has a tool and a cursor to take away.
    w().mnuCancel_Click();
    EXPECT_TRUE(w().mPendingTool.isEmpty());
    w().Image10_Click(7);
    ed().mnuCancel->trigger();
    EXPECT_TRUE(w().mPendingTool.isEmpty());
    EXPECT_FALSE(ed().customCursor);
    EXPECT_EQ(w().cursor().shape(), Qt::ArrowCursor);
}

TEST_F(PaletteWindow, AutoConnectSwitchesWithItsLabel)
{
    // Each trigger flips the setting, and the flag, the check mark and the label must change
    // together.
    ed().AutoConnect->trigger();
    EXPECT_TRUE(w().mAutoConnect);
    EXPECT_TRUE(ed().AutoConnect->isChecked());
    EXPECT_EQ(ed().Label14->text(), "Auto Connect ON");
    ed().AutoConnect->trigger();
    EXPECT_FALSE(w().mAutoConnect);
    EXPECT_FALSE(ed().AutoConnect->isChecked());
    EXPECT_EQ(ed().Label14->text(), "Auto Connect OFF");
}

// Every pane shows its whole title ("Send Data to Could" on two lines) with
// its entries below it and inside the pane, and every entry and column
// button shows its whole label ("ThingSpeak", "ThingsBoard").
TEST_F(PaletteWindow, TitlesAndLabelsAreShownWhole)
{
    for (const PalettePane &pane : palettePanes()) {
        SCOPED_TRACE(pane.title);
        QFrame *frame = ed().panes[static_cast<int>(pane.pane)];
        ASSERT_NE(frame, nullptr);
        auto *title = frame->findChild<QLabel *>(QString::fromLatin1(pane.titleLabel));
        ASSERT_NE(title, nullptr);
        const QFontMetrics fm(title->font());
        // Wrapping is measured only where the label itself wraps; otherwise a long title would
        // seem to fit on two lines that are never drawn.
        const int flags = Qt::AlignCenter | (title->wordWrap() ? Qt::TextWordWrap : 0);
        const QRect need = fm.boundingRect(title->contentsRect(), flags, title->text());
        EXPECT_LE(need.width(), title->contentsRect().width());
        EXPECT_LE(need.height(), title->contentsRect().height());
        for (int index : pane.entries) {
            const QWidget *b = ed().Image10[static_cast<size_t>(index)];
            ASSERT_NE(b, nullptr);
            EXPECT_GE(b->y(), title->geometry().bottom()) << index;
            // Both sides count pixel rows from 0 within the pane: in a pane 100 high the last row
            // is 99, and a button at y 60 with height 40 just fits.
            EXPECT_LE(b->geometry().bottom(), frame->height() - 1) << index;
        }
    }
    struct Label {
        QString text;
        QSize size;
    };
    QList<Label> labels;
    for (const PaletteEntry &e : paletteEntries())
        if (const QWidget *b = ed().Image10[static_cast<size_t>(e.index)])
            labels.append({QString::fromLatin1(e.label), b->size()});
    for (const ColumnButton &c : paletteColumn())
        if (c.label)
            labels.append({QString::fromLatin1(c.label), QSize(c.width, c.height)});
    // Makes sure the loop below has labels to measure; with an empty list it would pass without
    // checking anything.
    ASSERT_GT(labels.size(), 50);
    for (const Label &l : labels) {
        const QRectF room = paletteLabelRect(l.size);
        // The font is chosen for the text and the room together, so a long label gets smaller
        // letters. The checks below demand that it then fits and does not shrink under 7 pixels.
        const QFont font = paletteLabelFont(l.text, room.size());
        const QRectF need =
            QFontMetricsF(font).boundingRect(room, Qt::AlignCenter | Qt::TextWordWrap, l.text);
        EXPECT_LE(need.width(), room.width()) << l.text.toStdString();
        EXPECT_LE(need.height(), room.height()) << l.text.toStdString();
        EXPECT_GE(font.pixelSize(), 7) << l.text.toStdString();
    }
    EXPECT_EQ(paletteLabelFont("Start", QSizeF(70, 30)).pixelSize(), 11) << "short labels keep their size";
}
