// Block size and colour from the side panel, the "Size" window and the
// colour dialog; the block context menu; the colour themes.
#include "editor_fixture.h"

#include "controls/color_picker.h"
#include "controls/pick_surface.h"
#include "controls/tcroll_bar.h"
#include "controls/theme.h"
#include "editor/block_size_colour.h"
#include "editor/main_window_run.h"
#include "platform/win_color.h"
#include "support/wait.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QScrollBar>
#include <QToolButton>

// This declaration is repeated by hand, so its parameter type has to stay the same as in the
// definition or the test program will not link. The theme test below uses 1 for Factory, 2 for
// Light and 3 for Dark.
QPixmap themeLogo(int which); // main_window_layout.cpp

namespace {

// The colour is read from the widget's palette, not from painted pixels, so the answer does not
// depend on the window being shown or redrawn first.
QColor windowColour(const QWidget *w)
{
    return w->palette().color(QPalette::Window);
}

// Fixture that puts a hook where the colour dialog would be shown. Each use of the dialog adds its
// starting colour to `presets`, then `answer` plays the user. googletest builds a new fixture
// object for each test, so both start empty.
struct BlockSizeColour : EditorTest {
    // The colour dialog answers from the test: the preset it was given,
    // then what the answer function does.
    std::vector<std::uint32_t> presets;
    // Left empty, the hook returns with DialogResult still at 2, which the caller takes as a
    // cancel.
    std::function<void(ColorPicker &)> answer;

    void SetUp() override
    {
        EditorTest::SetUp();
        // Runs at the moment the caller would show the dialog, so the checks see what the caller
        // has prepared: a result of 2, the main window as parent, and the preset colour. The
        // preset is stored before `answer` runs, because a pick made there may change
        // SelectedColor.
        setColorPickerShow([this](ColorPicker &picker) {
            EXPECT_EQ(picker.DialogResult, 2) << "the caller sets cancel first";
            EXPECT_EQ(picker.parentWidget(), window.get());
            presets.push_back(picker.SelectedColor);
            if (answer)
                answer(picker);
        });
    }
    // The hook holds the address of this fixture, so it is taken out before the base class tears
    // down. Left in place, it would let a later test call into an object that is gone.
    void TearDown() override
    {
        setColorPickerShow(nullptr);
        EditorTest::TearDown();
    }
    // Width and height both get `size`, so the block measures the same on both axes once shape 3
    // makes it a circle.
    BlockPtr circle(const QString &key, double left, double top, int size)
    {
        BlockPtr b = block(key, left, top, "OUTPUT", size, size);
        b->setShape(3);
        return b;
    }
    // A point of the spectrum that shows `colour`.
    QPoint spectrumPoint(QColor colour)
    {
        // Scans row by row from the top left and returns the first exact match, so the same
        // picture gives the same point on each run. A colour that occurs just as a near shade is
        // not found.
        const QImage image = w().Picture5->image();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == colour)
                    return {x, y};
        // ADD_FAILURE marks the test as failed but does not stop it; the caller goes on with the
        // point 0, 0.
        ADD_FAILURE() << "colour not in the spectrum";
        return {};
    }
    void spectrumMouse(QEvent::Type type, QPointF p, Qt::MouseButtons held)
    {
        // Qt keeps two things apart: the button that caused the event and the buttons held down. A
        // move has no causing button, so it gets NoButton, and a release passes NoButton as `held`
        // because the left button is already up.
        QMouseEvent e(type, p, w().Picture5->mapToGlobal(p), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      held, Qt::NoModifier);
        // sendEvent delivers the event before it returns, so a test can check the block on the
        // next line without waiting.
        QCoreApplication::sendEvent(w().Picture5, &e);
    }
};

} // namespace

// The width control drives both sides of a circle, yet the height control is not brought along:
// one step from 20 gives a 21 by 21 circle while the height box still reads 20.
TEST_F(BlockSizeColour, TheWidthControlResizesACircleAndOnlyShowsItsOwnValue)
{
    const BlockPtr c = circle("id1", 100, 50, 20);
    // Cleared after the block is made, so the check after the click speaks for the click alone.
    state.gModified = false;
    click(middle(c));
    EXPECT_EQ(w().UpDownWidth->value(), 20);
    EXPECT_EQ(w().UpDownHeight->value(), 20);
    EXPECT_FALSE(state.gModified) << "selecting measures, it does not resize";

    w().UpDownWidth->triggerAction(QAbstractSlider::SliderSingleStepAdd); // the right arrow
    EXPECT_EQ(c->shapeWidth(), 21);
    EXPECT_EQ(c->shapeHeight(), 21) << "a circle stays round";
    EXPECT_EQ(w().txtWidth->text(), "21");
    EXPECT_EQ(w().UpDownHeight->value(), 20);
    EXPECT_EQ(w().txtHeight->text(), "20");
    EXPECT_TRUE(state.gModified);
    // The selection frame is 5 larger than the block in each direction, so it has to grow to 26 by
    // 26 together with the circle.
    const SelectorElement &frame = state.canvas.shp_Selector();
    EXPECT_TRUE(frame.visible);
    EXPECT_EQ(frame.width, 21 + 5);
    EXPECT_EQ(frame.height, 21 + 5);
}

// A rectangle has two independent sides, unlike the circle above, and a line joined to it has to
// move when its middle moves.
TEST_F(BlockSizeColour, ARectangleKeepsItsHeightAndItsLinesFollow)
{
    const BlockPtr a = block("id1", 100, 50, "OUTPUT", 90, 30);
    const BlockPtr b = block("id2", 100, 200, "OUTPUT", 90, 30);
    // Ctrl+C on the canvas joins the two selected blocks with a line. The size controls work on a
    // single selected block, which is why `a` is clicked again before the resize.
    selectPair(a, b);
    ctrlKey(Qt::Key_C);
    ASSERT_EQ(lineCount(), 1);
    click(middle(a));
    // Read before the resize, since the check further down compares the line's start with its old
    // place.
    const double lineStart = state.canvas.ln(1)->x1;
    w().UpDownWidth->setValue(110);
    EXPECT_EQ(a->shapeWidth(), 110);
    EXPECT_EQ(a->shapeHeight(), 30);
    // The left edge stays at 100. The middle moves from 100 + 45 = 145 to 100 + 55 = 155 when the
    // width goes from 90 to 110, so the line's start shifts by half the growth, 10.
    EXPECT_EQ(state.canvas.ln(1)->x1, lineStart + 10) << "the line leaves the new middle";
    w().UpDownHeight->setValue(40);
    EXPECT_EQ(a->shapeHeight(), 40);
    EXPECT_EQ(w().txtHeight->text(), "40");
    // The left arrow stops at 0.
    w().UpDownWidth->setValue(0);
    w().UpDownWidth->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(w().UpDownWidth->value(), 0);
}

// Selecting the circle after the 90 by 30 rectangle changes the value of the width control to 20.
// That change comes from the program and must not be taken for a resize by the user, or a block
// would change size and the flowchart would count as modified just by being clicked.
TEST_F(BlockSizeColour, PressingABlockOfAnotherSizeMarksNothing)
{
    const BlockPtr a = block("id1", 100, 50, "OUTPUT", 90, 30);
    const BlockPtr b = circle("id2", 300, 50, 20);
    state.gModified = false;
    click(middle(a));
    click(middle(b));
    EXPECT_EQ(w().UpDownWidth->value(), 20);
    EXPECT_EQ(a->shapeWidth(), 90);
    EXPECT_FALSE(state.gModified);
    // With nothing selected a change resizes nothing.
    state.gSelectedShape = -1;
    // A gSelectedShape of -1 stands for no selection. The control itself may move to 70, but `b`,
    // the block selected last, keeps its width of 20.
    w().UpDownWidth->setValue(70);
    EXPECT_EQ(b->shapeWidth(), 20);
    EXPECT_FALSE(state.gModified);
}

// The "Size" window loads the selected block's measures in Form_Activate, and its controls then
// resize whichever block is selected. The test calls Form_Activate itself after each change of
// selection.
TEST_F(BlockSizeColour, TheSizeWindowActsOnTheSelectedBlock)
{
    // Called before a block exists, so there is nothing to select and no window may be made.
    w().mnuChangeSize_Click();
    EXPECT_EQ(w().sizeWindow(), nullptr) << "nothing without a selection";

    const BlockPtr a = block("id1", 100, 50, "OUTPUT", 90, 30);
    click(middle(a));
    state.gModified = false;
    w().mnuChangeSize_Click();
    frmSize *size = w().sizeWindow();
    ASSERT_NE(size, nullptr);
    EXPECT_TRUE(size->isVisible());
    EXPECT_EQ(size->windowTitle(), "Size");
    // Loads the size into the controls at a known moment, without waiting for the window system to
    // activate the window. Filling them in must not count as a change by the user, which the flag
    // check below confirms.
    size->Form_Activate();
    EXPECT_EQ(size->UpDownWidth->value(), 90);
    EXPECT_EQ(size->UpDownHeight->value(), 30);
    EXPECT_FALSE(state.gModified) << "opening the window marks nothing";

    // The lower arrow of the vertical control enlarges, the upper narrows.
    size->UpDownWidth->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(a->shapeWidth(), 91);
    EXPECT_EQ(size->txtWidth->text(), "91");
    // Both places resize the same block, but they do not update each other: the block is now 91
    // wide while the panel still shows the 90 it read when the block was clicked.
    EXPECT_EQ(w().txtWidth->text(), "90") << "the side panel keeps its value";
    EXPECT_TRUE(state.gModified);
    size->UpDownHeight->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(a->shapeHeight(), 29);

    // Another block selected while the window stays open.
    const BlockPtr b = circle("id2", 300, 50, 40);
    click(middle(b));
    size->Form_Activate();
    size->UpDownHeight->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // The step was made on the height control, and the width follows from 40 to 41 because a
    // circle stays round from either control. The rectangle keeps the height of 29 it got earlier,
    // so the window has let go of it.
    EXPECT_EQ(b->shapeWidth(), 41);
    EXPECT_EQ(a->shapeHeight(), 29);

    // Closed and opened again: a new window, and still nothing marked.
    size->close();
    // The wait lets events run until the main window has dropped the closed window. The pointer
    // `size` is not used after this point; the reopened window is fetched again.
    ASSERT_TRUE(waitUntil([this] { return w().sizeWindow() == nullptr; }, 1000));
    state.gModified = false;
    w().mnuChangeSize_Click();
    w().sizeWindow()->Form_Activate();
    // 41 is the circle's size after its one step, so the new window has read the block and not
    // some start value.
    EXPECT_EQ(w().sizeWindow()->UpDownWidth->value(), 41);
    EXPECT_FALSE(state.gModified);
}

// CheckColor reads the spectrum at a point, shows the colour in the text boxes, the sample label
// and the marker, and applies it to the selected block if there is one.
TEST_F(BlockSizeColour, TheSpectrumShowsAndAppliesThePickedColour)
{
    const QPoint red = spectrumPoint(QColor(255, 0, 0));
    // CheckColor takes its coordinates by reference and writes the clamped point back, so it needs
    // variables here and not plain numbers.
    double x = red.x(), y = red.y();
    w().CheckColor(x, y);
    EXPECT_EQ(w().Text3->text(), "255,0,0");
    // The hex text puts red first, so pure red reads &HFF0000.
    EXPECT_EQ(w().Text2->text(), "&HFF0000");
    EXPECT_EQ(windowColour(w().Label1_1), QColor(255, 0, 0));
    // The marker is centred on the picked point in the spectrum's own coordinates. That works
    // because it is a child of Picture5, which the check on its parent below makes sure of.
    EXPECT_EQ(w().Shape1_8->geometry().center(), red);
    EXPECT_FALSE(state.gModified) << "without a selection nothing is applied";
    EXPECT_EQ(w().Shape1_8->parentWidget(), w().Picture5);

    // Picks off the picture are read at the clamped point.
    x = -5, y = -9;
    w().CheckColor(x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    x = 400, y = 400;
    w().CheckColor(x, y);
    // 400, 400 comes back as 147, 101, the far corner of the range that can be picked, just as -5,
    // -9 came back as 0, 0.
    EXPECT_EQ(x, 147);
    EXPECT_EQ(y, 101);

    // Back is chosen at start: a pick recolours the selected block's fill.
    const BlockPtr a = block("id1", 100, 50);
    click(middle(a));
    // A text colour unlike the pick shows that recolouring the fill leaves the text alone.
    a->TextColor = RGB(1, 2, 3);
    // Set again because the clamped pick above has overwritten both with 147, 101.
    x = red.x(), y = red.y();
    w().CheckColor(x, y);
    EXPECT_EQ(a->bgColor, RGB(255, 0, 0));
    EXPECT_EQ(a->TextColor, RGB(1, 2, 3));
    EXPECT_TRUE(state.gModified);
}

TEST_F(BlockSizeColour, DraggingAcrossTheSpectrumRecoloursTheBorder)
{
    const BlockPtr a = block("id1", 100, 50);
    click(middle(a));
    state.gModified = false;
    // Sends the picks to the border instead of the fill, which is the choice at start.
    w().Option3->setChecked(true);
    const QPoint blue = spectrumPoint(QColor(0, 0, 255));
    const QPoint green = spectrumPoint(QColor(0, 255, 0));
    // The press alone picks a colour already, with no need for a move or a release; the move that
    // follows picks again at its own point.
    spectrumMouse(QEvent::MouseButtonPress, blue, Qt::LeftButton);
    EXPECT_EQ(a->BorderColor, RGB(0, 0, 255));
    EXPECT_TRUE(state.gModified);
    spectrumMouse(QEvent::MouseMove, green, Qt::LeftButton);
    EXPECT_EQ(a->BorderColor, RGB(0, 255, 0));
    spectrumMouse(QEvent::MouseButtonRelease, green, Qt::NoButton);
    // Moves without the left button alone pick nothing.
    spectrumMouse(QEvent::MouseMove, blue, Qt::LeftButton | Qt::RightButton);
    spectrumMouse(QEvent::MouseMove, blue, Qt::NoButton);
    // Both moves went to the blue point, one with the right button held as well and one with no
    // button. A border that is still green shows that neither was read, and the text box keeps the
    // last real pick.
    EXPECT_EQ(a->BorderColor, RGB(0, 255, 0));
    EXPECT_EQ(w().Text3->text(), "0,255,0");
}

// The three commands share one sequence: do nothing without a selection, preset the dialog with
// the block's own colour, show it, and write the colour back and set the modified flag if the
// dialog ended with OK.
TEST_F(BlockSizeColour, TheColourCommandsFollowTheDialogsCallingSequence)
{
    const BlockPtr a = block("id1", 100, 50);
    // Three different colours, so a command that reads or writes the wrong one shows up in the
    // checks.
    a->bgColor = RGB(10, 20, 30);
    a->TextColor = RGB(40, 50, 60);
    a->BorderColor = RGB(70, 80, 90);

    state.gSelectedShape = -1;
    w().mnuChangeBackColor_Click();
    EXPECT_TRUE(presets.empty()) << "no dialog without a selection";

    click(middle(a));
    state.gModified = false;
    answer = [](ColorPicker &picker) {
        // Clicking a palette entry just selects it; the OK click on the next line is what confirms
        // it.
        picker.picPalette_Click(10); // red
        picker.cmdOK_Click();
    };
    w().mnuChangeTextColor_Click();
    // A fatal check, because reading presets[0] from an empty vector would be undefined.
    ASSERT_EQ(presets.size(), 1u);
    EXPECT_EQ(presets[0], RGB(40, 50, 60)) << "preset with the text colour";
    EXPECT_EQ(a->TextColor, RGB(255, 0, 0));
    EXPECT_EQ(a->bgColor, RGB(10, 20, 30));
    EXPECT_EQ(a->BorderColor, RGB(70, 80, 90));
    EXPECT_TRUE(state.gModified);

    // Cancel (or the close box) leaves the block and the flag.
    state.gModified = false;
    // Entry 0 is picked but not confirmed, so closing has to drop it and the border keeps its 70,
    // 80, 90. The colour map is opened here so that the next use can show it hidden again.
    answer = [](ColorPicker &picker) {
        picker.picPalette_Click(0);
        picker.cmdShowMap_Click();
        picker.close();
    };
    w().mnuChangeBorderColor_Click();
    EXPECT_EQ(presets.back(), RGB(70, 80, 90));
    EXPECT_EQ(a->BorderColor, RGB(70, 80, 90));
    EXPECT_FALSE(state.gModified);

    // Each use starts afresh: the map shown last time is hidden again.
    answer = [](ColorPicker &picker) {
        EXPECT_FALSE(picker.mapShown());
        // A double click picks entry 7, white, and leaves the closing to a timer. The timer's
        // handler is called directly, so the test does not have to wait for it to fire.
        picker.picPalette_DblClick(7);
        picker.tmrCloseDialog_Timer();
    };
    w().mnuChangeBackColor_Click();
    EXPECT_EQ(presets.back(), RGB(10, 20, 30));
    EXPECT_EQ(a->bgColor, RGB(255, 255, 255));
    EXPECT_TRUE(state.gModified);
}

TEST_F(BlockSizeColour, TheContextMenuIsBuiltInItsOrderAndRunsTheChosenCommand)
{
    QStringList layout;
    // Stands in for showing the menu. It writes the entries down as text, a submenu as "caption >
    // item | item", and then triggers the action whose object name is in menuChoice; an empty
    // menuChoice acts as a dismissed menu. The lambda refers to the local `layout`, so no menu may
    // be shown through it once the test body has ended.
    window->showPopupMenu = [&](QMenu &menu) {
        menusShown << menu.objectName();
        layout.clear();
        for (QAction *a : menu.actions()) {
            if (a->isSeparator())
                layout << "-";
            else if (a->menu()) {
                QStringList sub;
                for (QAction *s : a->menu()->actions())
                    sub << s->text();
                layout << a->text() + " > " + sub.join(" | ");
            } else
                layout << a->text();
        }
        // findChildren also looks below the submenus, whereas menu.actions() stops at the top
        // level. The colour commands sit in the "Change Color" submenu and would not be found
        // without it.
        for (QAction *a : menu.findChildren<QAction *>()) {
            if (!menuChoice.isEmpty() && a->objectName() == menuChoice)
                a->trigger();
        }
    };
    const BlockPtr a = block("id1", 100, 50);
    a->TextColor = RGB(4, 5, 6);
    click(middle(a), Qt::RightButton);
    EXPECT_EQ(menusShown, QStringList{"blockContextMenu"});
    // The part of a caption after the tab is drawn as a key at the menu's right edge. It is plain
    // text and does not assign that key to the action.
    EXPECT_EQ(layout, (QStringList{"Connect Line\tCtrl+C", "-", "Delete Line\tCtrl+D", "Delete Block\tCtrl+X", "-",
                                   "Duplicate Block - Copy Block\tCtrl+V", "-",
                                   "Change Color > Change Back Color | Change Text Color | Change Border Color",
                                   "Change Block Size", "Add Caption to Line", "-", "Edit Block\tCtrl+E"}));
    EXPECT_TRUE(presets.empty()) << "dismissed: nothing runs";
    EXPECT_EQ(dialogs.edits, 0);

    menuChoice = "mnuChangeTextColor";
    click(middle(a), Qt::RightButton);
    // Comparing the whole vector also shows that exactly one dialog was opened. The fill or border
    // command would have preset a different colour.
    EXPECT_EQ(presets, std::vector<std::uint32_t>{RGB(4, 5, 6)}) << "the text colour handler ran";

    menuChoice = "mnuChangeSize";
    click(middle(a), Qt::RightButton);
    EXPECT_NE(w().sizeWindow(), nullptr);
}

// Goes through the editor's own menu actions rather than the popup, to show that these items are
// enabled and connected as well. One preset means that one dialog was opened.
TEST_F(BlockSizeColour, TheHiddenBlockMenuHasItsColourAndSizeItemsToo)
{
    const BlockPtr a = block("id1", 100, 50);
    click(middle(a));
    for (QAction *item : {ed().mnuChangeBackColor, ed().mnuChangeTextColor, ed().mnuChangeBorderColor,
                          ed().mnuChangeSize})
        EXPECT_TRUE(item->isEnabled()) << item->objectName().toStdString();
    ed().mnuChangeBackColor->trigger();
    EXPECT_EQ(presets.size(), 1u);
}

// PositionColorPickerNearBlock works in screen coordinates, while blocks are stored in canvas
// coordinates, so both the set-up and the expected place are converted through the work space.
TEST_F(BlockSizeColour, TheColourDialogGoesBesideTheBlock)
{
    ColorPicker &picker = w().colorPicker();
    picker.move(5, 5);
    w().PositionColorPickerNearBlock();
    EXPECT_EQ(picker.pos(), QPoint(5, 5)) << "no block selected: it stays";

    const QRect screen = w().WorkSpace->screen()->geometry();
    const int dialogWidth = picker.frameGeometry().width();
    // A block whose right side leaves no room for the dialog.
    const QPoint origin = w().WorkSpace->mapToGlobal(QPoint(0, 0));
    // Puts the block's left edge 120 pixels short of the right edge of the screen, so the dialog
    // has to go to the block's left side.
    const double left = screen.right() - origin.x() - 120;
    // On a narrow screen the place to the left would be off the screen too and the expected
    // position would not hold, so the test stops here.
    ASSERT_GT(origin.x() + left - dialogWidth - 8, screen.left()) << "the screen is too small for this test";
    const BlockPtr a = block("id1", left, 60);
    click(middle(a));
    w().PositionColorPickerNearBlock();
    const QPoint blockOnScreen = w().WorkSpace->mapToGlobal(QPointF(a->shapeLeft(), a->shapeTop()).toPoint());
    // The dialog keeps a gap of 8 pixels and lines up with the block's top. With the block at 1000
    // on the screen and a dialog 300 wide, its left edge goes to 1000 - 300 - 8 = 692.
    EXPECT_EQ(picker.pos(), QPoint(blockOnScreen.x() - dialogWidth - 8, blockOnScreen.y()));
}

TEST_F(BlockSizeColour, ThemesRecolourTheWindowAndComeFromTheViewMenu)
{
    QMenu *view = w().runControl().mnuView;
    const QList<QAction *> items = view->actions();
    // Fatal, because the next check indexes the second item from the end.
    ASSERT_GE(items.size(), 2);
    EXPECT_TRUE(items[items.size() - 2]->isSeparator());
    EXPECT_EQ(items.back()->menu(), w().mnuTheme);
    EXPECT_EQ(w().mnuTheme->title(), "Quellon 6 Theme");
    QStringList themes;
    for (QAction *a : w().mnuTheme->actions())
        themes << a->text();
    EXPECT_EQ(themes, (QStringList{"Factory", "Light", "Dark"}));

    // Dark is chosen here through its menu action and further down through its handler, so the
    // connection is tested as well as the colours.
    w().mnuDark->trigger();
    EXPECT_EQ(windowColour(w().Picture2), QColor(83, 83, 83));
    EXPECT_EQ(w().WorkSpace->backColor(), RGB(96, 96, 96));
    EXPECT_EQ(w().Text2->palette().color(QPalette::Base), QColor(62, 62, 66));
    EXPECT_EQ(w().Text3->palette().color(QPalette::Text), QColor(255, 255, 255));
    EXPECT_EQ(w().VScroll1->TrackColor, RGB(75, 75, 75));
    // The logos are compared as images, because QPixmap has no comparison by content.
    EXPECT_EQ(w().Picture1_0->pixmap().toImage(), themeLogo(3).toImage());

    w().mnuLight_Click();
    EXPECT_EQ(windowColour(w().Picture2), QColor(240, 242, 245));
    EXPECT_EQ(w().Label3->palette().color(QPalette::WindowText), QColor(45, 45, 45));
    EXPECT_EQ(w().Picture1_0->pixmap().toImage(), themeLogo(2).toImage());

    w().mnuDark_Click();
    // Factory is chosen twice after Dark: the first brings the colours back, and the second has to
    // leave them the same.
    w().mnuFactory_Click();
    w().mnuFactory_Click();
    EXPECT_EQ(windowColour(w().Picture2), QColor(0, 152, 157));
    EXPECT_EQ(windowColour(w().Frame1), QColor(0, 152, 157));
    EXPECT_EQ(w().WorkSpace->backColor(), RGB(255, 255, 255));
    EXPECT_EQ(w().HScroll1->ThumbColor, RGB(180, 180, 180));
    EXPECT_EQ(w().scroll_ExecutionDelay->ArrowColor, RGB(95, 95, 95));
    EXPECT_EQ(w().Picture1_0->pixmap().toImage(), themeLogo(1).toImage());
    // Guards the logo checks above, which would prove little if the pictures for Factory and Dark
    // were the same or both were empty.
    EXPECT_NE(themeLogo(1).toImage(), themeLogo(3).toImage());
}

// The connector colour comes from the theme in force, so Dark is chosen before the line is drawn.
// Block colours belong to the flowchart and have to survive the change of theme.
TEST_F(BlockSizeColour, ALineDrawnAfterDarkIsNearlyWhiteAndBlocksKeepTheirColours)
{
    w().mnuDark_Click();
    const BlockPtr a = block("id1", 100, 50);
    const BlockPtr b = block("id2", 100, 200);
    a->bgColor = RGB(1, 2, 3);
    selectPair(a, b);
    ctrlKey(Qt::Key_C);
    ASSERT_EQ(lineCount(), 1);
    EXPECT_EQ(state.canvas.ln(1)->borderColor, RGB(253, 255, 255));
    EXPECT_EQ(state.canvas.aDot(1)->fillColor, RGB(253, 255, 255));
    // On the screen: the vertical line between the two blocks.
    const LineElement *line = state.canvas.ln(1);
    const QImage shot = w().WorkSpace->render(w().WorkSpace->size());
    // The line is stored in canvas coordinates, and toView turns its midpoint into a pixel of the
    // rendered view.
    const QPoint onLine =
        w().WorkSpace->toView(QPointF(line->x1, (line->y1 + line->y2) / 2)).toPoint();
    // The line is drawn smooth (1.2 pixels), so its pixels mix with the
    // dark canvas (96, 96, 96); the brightest is far lighter than it.
    int brightest = 0;
    // Looks at five pixels across the line, since rounding and smoothing may put its brightest
    // pixel beside the computed one. Green is enough to judge by: 96 for the canvas, 255 for the
    // line.
    for (int dx = -2; dx <= 2; ++dx)
        brightest = std::max(brightest, shot.pixelColor(onLine + QPoint(dx, 0)).green());
    EXPECT_GT(brightest, 180);
    w().mnuFactory_Click();
    EXPECT_EQ(a->bgColor, RGB(1, 2, 3)) << "a theme never recolours blocks";
}

TEST_F(BlockSizeColour, DarkWithCancelStillApplies)
{
    const BlockPtr a = block("id1", 100, 50);
    // The set flag is what makes choosing Dark ask about saving; the queued answer is then Cancel.
    state.gModified = true;
    ui.boxAnswers = {platform::MsgResult::Cancel};
    w().mnuDark_Click();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].title, "Save changes?");
    EXPECT_EQ(state.theBlockCollection.count(), 1) << "the flowchart stays";
    // Cancel keeps the flowchart, as the count above shows, but does not stop the theme from being
    // applied.
    EXPECT_EQ(windowColour(w().Picture2), QColor(83, 83, 83));
    SetFactoryTheme();
}

// In every theme the lock button is one flat colour (the track's), and the
// strip's status text and refresh picture read on the strip: under Dark the
// red "NOT Connected" is lightened until it reads, and stays red.
TEST_F(BlockSizeColour, ThemesKeepTheLockButtonFlatAndTheStripReadable)
{
    // One theme to choose, through a pointer to its handler, and what to expect of it: the colour
    // of the lock button and which rule the status text has to meet.
    struct Row {
        const char *theme;
        void (frmMain::*choose)();
        std::uint32_t track;
        bool darkStrip;
    };
    // The order matters. The last row repeats Factory straight after Dark, to catch a lightened
    // status colour that is not set back.
    const Row rows[] = {
        {"Factory", &frmMain::mnuFactory_Click, RGB(230, 230, 230), false},
        {"Light", &frmMain::mnuLight_Click, RGB(240, 240, 240), false},
        {"Dark", &frmMain::mnuDark_Click, RGB(75, 75, 75), true},
        {"Factory after Dark", &frmMain::mnuFactory_Click, RGB(230, 230, 230), false},
    };
    w().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w()));
    // Set once, before the loop. Each theme has to work from the red asked for here and not from
    // what the theme before it made of that red.
    w().runControl().setStatusLabel("NOT Connected", RGB(255, 0, 0));
    for (const Row &r : rows) {
        SCOPED_TRACE(r.theme);
        (w().*r.choose)();
        // Lets pending style changes and repaints happen before the pixels are read.
        QCoreApplication::processEvents();

        // The lock button: inside its one-pixel border, along its edges and
        // down its left side (clear of the dot in the middle), every pixel is
        // the track's colour: no gradient, no bevel.
        const QImage lock = w().Command11->grab().toImage();
        // Collects the distinct colours found, so a flat button leaves exactly one entry. The
        // alpha byte is forced to opaque to match the value from rgb(). On a button 30 pixels high
        // the rows read are 1, 2, 27 and 28.
        QSet<QRgb> inside;
        for (int x = 1; x < lock.width() - 1; ++x)
            for (int y : {1, 2, lock.height() - 3, lock.height() - 2})
                inside.insert(lock.pixel(x, y) | 0xFF000000u);
        for (int y = 1; y < lock.height() - 1; ++y)
            for (int x : {1, 2, lock.width() - 3, lock.width() - 2})
                inside.insert(lock.pixel(x, y) | 0xFF000000u);
        EXPECT_EQ(inside, QSet<QRgb>{WinColor(r.track).rgb()});

        const QColor strip = windowColour(w().Picture4);
        const QColor status = w().Label27->palette().color(QPalette::WindowText);
        EXPECT_EQ(w().Label27->text(), "NOT Connected");
        if (r.darkStrip) {
            // 4.5 is the usual lower limit for normal text in web accessibility guidelines. The
            // checks below keep the hue: red stays at full strength while green and blue rise
            // together, so 255, 120, 120 would pass.
            EXPECT_GE(contrastRatio(status, strip), 4.5);
            EXPECT_EQ(status.red(), 255);
            EXPECT_GT(status.red() - status.green(), 60) << "still red";
            EXPECT_EQ(status.green(), status.blue());
        } else {
            EXPECT_EQ(status, QColor(255, 0, 0)) << "the colour asked for";
        }

        // The refresh picture's strongest ink stands out from the strip.
        const QImage refresh = w().Image6->icon().pixmap(22, 22).toImage();
        // 1 is the lowest contrast ratio there is, that of two equal colours.
        double best = 1;
        for (int y = 0; y < refresh.height(); ++y)
            for (int x = 0; x < refresh.width(); ++x) {
                const QColor c = refresh.pixelColor(x, y);
                // Half-transparent pixels at the edges are skipped, since their stored colour is
                // not what appears on the strip.
                if (c.alpha() == 255)
                    best = std::max(best, contrastRatio(c, strip));
            }
        EXPECT_GE(best, 3.0);
    }
}

// The palette column's "Control" label reads on the column in every theme:
// black where the column is light, lightened where it is dark, and black
// again once a light theme follows.
TEST_F(BlockSizeColour, ThePaletteControlLabelReadsInEveryTheme)
{
    // Same scheme as the rows above, with one flag for whether the column is dark under that
    // theme.
    struct Row {
        const char *theme;
        void (frmMain::*choose)();
        bool darkColumn;
    };
    const Row rows[] = {
        {"Factory", &frmMain::mnuFactory_Click, false},
        {"Light", &frmMain::mnuLight_Click, false},
        {"Dark", &frmMain::mnuDark_Click, true},
        {"Factory after Dark", &frmMain::mnuFactory_Click, false},
    };
    w().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w()));
    QLabel *label = w().editor().Label4;
    ASSERT_TRUE(label);
    ASSERT_EQ(label->text(), "Control");
    for (const Row &r : rows) {
        SCOPED_TRACE(r.theme);
        (w().*r.choose)();
        QCoreApplication::processEvents();

        // The label's strongest ink as drawn, against the column's colour.
        const QColor column = windowColour(w().Picture2);
        // Reads the label as drawn and not just its palette. Letters have smoothed edges, so the
        // pixel with the highest contrast stands for the ink.
        const QImage drawn = label->grab().toImage();
        double best = 1;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                best = std::max(best, contrastRatio(drawn.pixelColor(x, y), column));
        EXPECT_GE(best, 4.5);
        // A light column calls for exact black, which also catches the lightened colour if it is
        // left over after Dark. For the dark column the contrast check alone decides.
        if (!r.darkColumn)
            EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 0, 0)) << "as designed";
    }
}
