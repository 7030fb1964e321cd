/*
 * Sends mouse, key and focus events to an XpBs button and checks the face it paints and the order
 * of what it does. The fixture puts one Recorder in place of the sound player and the link opener
 * and connects it to the button's signals, so sounds, links and signals land in a single log that
 * take() returns and empties. Whether the pointer is over the button comes from a lookup that
 * tests swap, and leaving is noticed when OverTimer_Timer() is called. Colour shifting, gradient,
 * layout and access key rules are also checked directly, without events.
 */
#include "controls/button_paint.h"
#include "controls/pointer_lookup.h"
#include "controls/xp_button.h"
#include "platform/links.h"
#include "platform/message_line.h"
#include "platform/paths.h"
#include "platform/sound.h"
#include "platform/win_color.h"
#include "support/printers.h"
#include "support/shown_bounds.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QColor rgb(std::uint32_t c)
{
    return WinColor(c);
}

// Reads the image the button painted for itself, so most tests need no window on the screen.
QColor at(const XpBs &b, int x, int y)
{
    return b.face().pixelColor(x, y);
}

// The released button is left out of the held buttons, as Qt does it. The event is handled before
// sendEvent returns, so the caller can check the face and the log at once.
void mouse(XpBs &b, QEvent::Type type, Qt::MouseButton button, QPointF pos,
           Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, pos, b.mapToGlobal(pos), button, held, mods);
    QApplication::sendEvent(&b, &e);
}

// No button is reported as held, even between a press and its release, so a press that outlasts
// the move is one the button remembered itself.
void moveTo(XpBs &b, QPointF pos)
{
    QMouseEvent e(QEvent::MouseMove, pos, b.mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&b, &e);
}

// autoRepeat marks the events a keyboard makes while a key is held down; the Space test mixes them
// with real ones.
void key(XpBs &b, QEvent::Type type, int k, bool autoRepeat = false)
{
    QKeyEvent e(type, k, Qt::NoModifier, k == Qt::Key_Space ? QStringLiteral(" ") : QString(), autoRepeat);
    QApplication::sendEvent(&b, &e);
}

// The event is sent directly because a button in a window that is not shown cannot take the real
// focus.
void focus(XpBs &b, bool in)
{
    QFocusEvent e(in ? QEvent::FocusIn : QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&b, &e);
}

// Everything a button does, in order, as short words.
struct Recorder : platform::SoundPlayer, platform::LinkOpener {
    std::vector<std::string> log;
    std::vector<QString> sounds;
    // The answer open() gives. The attempt is logged before it is returned, so a failed opening
    // still counts as one entry.
    bool linksWork = true;

    void play(const QString &file) override
    {
        sounds.push_back(file);
        log.push_back("sound");
    }
    bool open(const QUrl &address) override
    {
        log.push_back("open " + address.toString().toStdString());
        return linksWork;
    }
    void attach(XpBs &b)
    {
        // The helper is captured by copy because the connected lambdas run long after attach() has
        // returned. Positions are cut to whole numbers to keep the log entries short.
        auto coords = [](int button, int shift, double x, double y) {
            return "(" + std::to_string(button) + "," + std::to_string(shift) + "," + std::to_string(int(x)) + ","
                + std::to_string(int(y)) + ")";
        };
        QObject::connect(&b, &XpBs::click, [this] { log.push_back("click"); });
        QObject::connect(&b, &XpBs::MouseDown,
                         [this, coords](int bt, int s, double x, double y) { log.push_back("down" + coords(bt, s, x, y)); });
        QObject::connect(&b, &XpBs::MouseUp,
                         [this, coords](int bt, int s, double x, double y) { log.push_back("up" + coords(bt, s, x, y)); });
        QObject::connect(&b, &XpBs::KeyDown, [this](int k, int) { log.push_back("keydown " + std::to_string(k)); });
        QObject::connect(&b, &XpBs::KeyUp, [this](int k, int s) {
            log.push_back("keyup " + std::to_string(k) + "," + std::to_string(s));
        });
        // The argument of MouseIn is dropped, while that of MouseOut is logged: the hover test
        // checks which shift state it carries.
        QObject::connect(&b, &XpBs::MouseIn, [this](int) { log.push_back("in"); });
        QObject::connect(&b, &XpBs::MouseOut, [this](int s) { log.push_back("out " + std::to_string(s)); });
    }
};

struct Button : ::testing::Test {
    QWidget window;
    XpBs *button = new XpBs(&window);
    Recorder rec;
    std::vector<QString> lines;

    void SetUp() override
    {
        platform::setSound(&rec);
        platform::setLinks(&rec);
        platform::setMessageLineSink([this](const QString &t) { lines.push_back(t); });
        // The pointer counts as over the button unless a test says otherwise, so a hover lasts
        // until the lookup is replaced and the timer handler runs.
        setWidgetUnderCursorLookup([this] { return button; });
        rec.attach(*button);
    }
    void TearDown() override
    {
        // These settings live outside the fixture and point to its members, so they must be
        // cleared before the members go.
        platform::setSound(nullptr);
        platform::setLinks(nullptr);
        platform::setMessageLineSink({});
        setWidgetUnderCursorLookup({});
    }
    // Emptying the log lets each check compare just what happened since the previous one.
    std::vector<std::string> take()
    {
        auto out = rec.log;
        rec.log.clear();
        return out;
    }
};

using Log = std::vector<std::string>;

} // namespace

TEST(ButtonColours, ShiftMovesBlueByItsOwnShare)
{
    struct Row {
        std::uint32_t colour;
        int amount;
        std::uint32_t expected;
    };
    // Red and green move by the full amount, and the expected blues fit blue * amount / 192 with
    // the fraction dropped. 192 moves by 24, 96 by -24, and 10 by -2.5, which becomes -2 and
    // leaves 8. Results are held between 0 and 255.
    const Row rows[] = {
        {RGB(100, 100, 192), 24, RGB(124, 124, 216)},
        {RGB(100, 100, 96), -48, RGB(52, 52, 72)},
        {RGB(240, 240, 240), 48, RGB(255, 255, 255)},
        {RGB(10, 10, 10), -48, RGB(0, 0, 8)},
    };
    for (const Row &r : rows)
        EXPECT_EQ(ShiftColour(r.colour, r.amount), r.expected) << r.colour << " " << r.amount;
    EXPECT_EQ(TranslateColour(RGB(1, 2, 3)), RGB(1, 2, 3));
    // A set high bit marks a Windows system colour, and the low byte is its index. A plain colour
    // such as RGB(1, 2, 3) passes through unchanged.
    EXPECT_EQ(TranslateColour(0x8000000F), RGB(240, 240, 240)) << "button face";
    EXPECT_EQ(TranslateColour(0x80000015), RGB(105, 105, 105)) << "3-D dark shadow";
}

TEST(ButtonColours, PenLinesLeaveOutTheirEndPoint)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        FacePainter f(image);
        // Columns 2 to 4 turn red and column 5, the end point, stays white.
        f.DrawPenLine(2, 1, 5, 1, RGB(255, 0, 0));
        f.DrawPenLine(6, 6, 6, 3, RGB(0, 0, 255)); // drawn upwards: 6, 5, 4
        // The last argument asks for a frame and no fill, which is why the lines drawn before it
        // survive. The right side would be column 9 of an image 8 wide, so column 7 stays white.
        f.FillOrFrameRect({0, 0, 10, 10}, RGB(0, 255, 0), false); // right and bottom fall outside
    }
    EXPECT_EQ(image.pixelColor(4, 1), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(5, 1), QColor(255, 255, 255));
    EXPECT_EQ(image.pixelColor(6, 4), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(6, 3), QColor(255, 255, 255));
    EXPECT_EQ(image.pixelColor(0, 5), QColor(0, 255, 0));
    EXPECT_EQ(image.pixelColor(7, 5), QColor(255, 255, 255));
}

TEST(ButtonColours, XPGradientRows)
{
    // 75 x 23 on RGB(240, 240, 240): base white; pressed base RGB(223, 223, 213).
    QImage image(75, 23, QImage::Format_RGB32);
    FacePainter f(image);
    // Red and green drop by about 25 / 23 a row: 1 at row 1, 12 at row 11 and 24 at row 22. Blue
    // drops by its own share: at row 11, 12 * 255 / 192 is 15.9, cut to 15, which gives 240.
    DrawXPGradient(f, RGB(255, 255, 255), false);
    EXPECT_EQ(image.pixelColor(30, 1), QColor(254, 254, 254));
    EXPECT_EQ(image.pixelColor(30, 11), QColor(243, 243, 240));
    EXPECT_EQ(image.pixelColor(30, 22), QColor(231, 231, 224));
    // Pressed, the shading runs the other way: the bottom row is 1 below the base and the top row
    // 15 below. Blue at the top loses 15 * 213 / 192, cut to 16, and 213 becomes 197.
    DrawXPGradient(f, RGB(223, 223, 213), true);
    EXPECT_EQ(image.pixelColor(30, 22), QColor(222, 222, 212));
    EXPECT_EQ(image.pixelColor(30, 0), QColor(208, 208, 197));
}

TEST_F(Button, FlatLookHoverAndPressedColours)
{
    button->resize(60, 23);
    EXPECT_EQ(at(*button, 30, 11), QColor(240, 240, 240)) << "idle: BackColor";
    EXPECT_EQ(at(*button, 0, 0), QColor(240, 240, 240)) << "idle: no frame";
    moveTo(*button, {30, 11});
    EXPECT_EQ(at(*button, 30, 2), QColor(171, 255, 255));
    EXPECT_EQ(at(*button, 0, 0), QColor(0, 0, 0)) << "framed in ForeColor";
    mouse(*button, QEvent::MouseButtonPress, Qt::LeftButton, {30, 11});
    EXPECT_EQ(at(*button, 30, 2), QColor(156, 255, 255));
    button->setXPShowBorderAlways(true);
    mouse(*button, QEvent::MouseButtonRelease, Qt::LeftButton, {30, 11});
    // The release alone does not end the hover. The lookup has to name another place and the timer
    // handler has to run before the idle face comes back.
    setWidgetUnderCursorLookup([] { return nullptr; });
    button->OverTimer_Timer();
    EXPECT_EQ(at(*button, 30, 2), QColor(240, 240, 240));
    EXPECT_EQ(at(*button, 0, 0), QColor(0, 0, 0)) << "XPShowBorderAlways";
}

TEST_F(Button, GradedBevelRings)
{
    button->resize(60, 23);
    button->setButtonStyle(0);
    button->setBackColor(RGB(128, 128, 128));
    button->setBEVEL(3);
    button->setBEVELDEPTH(8);
    const int W = 60, H = 23;
    // The two corners where light and dark meet, top right and bottom left, belong to the dark
    // side; the light ring ends one pixel earlier, at W - 2 and H - 2. Against the grey of 128,
    // dark is 32 lower in red and green and 18 in blue, light 32 higher in all three.
    for (const QPoint p : {QPoint(W - 1, 10), QPoint(30, H - 1), QPoint(W - 1, 0), QPoint(0, H - 1)})
        EXPECT_EQ(at(*button, p.x(), p.y()), QColor(96, 96, 110)) << p.x() << "," << p.y();
    for (const QPoint p : {QPoint(0, 0), QPoint(W - 2, 0), QPoint(0, H - 2), QPoint(30, 0)})
        EXPECT_EQ(at(*button, p.x(), p.y()), QColor(160, 160, 160)) << p.x() << "," << p.y();
}

TEST_F(Button, OneePixelEdgesSwapWhenPressedAndFocusAddsTheDefaultFrame)
{
    button->resize(60, 23);
    button->setButtonStyle(0);
    const QColor highlight(255, 255, 255), shadow(160, 160, 160);
    EXPECT_EQ(at(*button, 10, 0), highlight);
    EXPECT_EQ(at(*button, 59, 10), shadow);
    mouse(*button, QEvent::MouseButtonPress, Qt::LeftButton, {30, 11});
    EXPECT_EQ(at(*button, 10, 0), shadow);
    EXPECT_EQ(at(*button, 59, 10), highlight);
    mouse(*button, QEvent::MouseButtonRelease, Qt::LeftButton, {30, 11});
    // Read before the focus comes, to show that column 58 is plain face at first and that the
    // shadow found there afterwards belongs to the default frame.
    EXPECT_EQ(at(*button, 58, 10), QColor(240, 240, 240));
    focus(*button, true);
    EXPECT_EQ(at(*button, 58, 10), shadow) << "the default frame's second shadow column";
    // The button still has the focus, and the press and release sent no move, so it does not count
    // as hovered.
    button->setButtonStyle(1);
    EXPECT_EQ(at(*button, 59, 10), QColor(240, 240, 240)) << "look 1 shows no border until hovered";
}

TEST_F(Button, XPLookFaces)
{
    button->resize(75, 23);
    button->setBackColor(RGB(240, 240, 240));
    button->setButtonStyle(3);
    const int W = 75, H = 23;
    EXPECT_EQ(at(*button, 10, 11), QColor(243, 243, 240)) << "gradient row 11";
    EXPECT_EQ(at(*button, 0, 11), QColor(105, 105, 105)) << "dark outline";
    EXPECT_EQ(at(*button, 1, 1), QColor(105, 105, 105)) << "inner corner";

    mouse(*button, QEvent::MouseButtonPress, Qt::LeftButton, {30, 11});
    // Row 11 is the twelfth from the bottom: 12 * 15 / 23 is 7.8, rounded to 8, so 223 becomes
    // 215. Blue loses 8 * 213 / 192, cut to 8, and 213 becomes 205.
    EXPECT_EQ(at(*button, 10, 11), QColor(215, 215, 205)) << "pressed gradient runs upwards";
    mouse(*button, QEvent::MouseButtonRelease, Qt::LeftButton, {30, 11});

    focus(*button, true);
    EXPECT_EQ(at(*button, 1, 11), QColor(140, 170, 230));
    EXPECT_EQ(at(*button, 10, 1), QColor(205, 235, 255));
    EXPECT_EQ(at(*button, 10, H - 2), QColor(107, 137, 191));
    // The focus is kept on purpose, so both frames apply and the hover colours must win on the
    // same pixels.
    moveTo(*button, {30, 11});
    EXPECT_EQ(at(*button, 1, 11), QColor(225, 153, 71)) << "the hover frame over the focus frame";
    EXPECT_EQ(at(*button, 10, 1), QColor(255, 243, 104));
    EXPECT_EQ(at(*button, 10, H - 2), QColor(185, 113, 57));

    // Focus and hover both still hold, so a missing frame can come only from the disabled state.
    // The colours are white shifted by -24 for the face, -84 for the outline and -72 for the inner
    // corner: 255 - 84 is 171, and blue loses 84 * 255 / 192, cut to 111, leaving 144.
    button->setEnabledState(false);
    EXPECT_EQ(at(*button, 10, 11), QColor(231, 231, 224));
    EXPECT_EQ(at(*button, 0, 11), QColor(171, 171, 144));
    EXPECT_EQ(at(*button, W - 2, H - 2), QColor(183, 183, 160));
    EXPECT_EQ(at(*button, 1, 11), QColor(231, 231, 224)) << "no frames while disabled";
}

TEST_F(Button, XPLookCutsItsCorners)
{
    window.show();
    button->setButtonStyle(3);
    // The look is chosen before the size changes, so the mask must be made again for 90 x 30. Each
    // corner loses three pixels, and the pixel diagonally inside it stays.
    button->resize(90, 30);
    const int W = 90, H = 30;
    const QPoint cut[] = {{0, 0},         {1, 0},         {0, 1},         {W - 2, 0},
                          {W - 1, 0},     {W - 1, 1},     {0, H - 1},     {1, H - 1},
                          {0, H - 2},     {W - 2, H - 1}, {W - 1, H - 1}, {W - 1, H - 2}};
    for (const QPoint &p : cut)
        EXPECT_FALSE(button->mask().contains(p)) << p.x() << "," << p.y();
    for (const QPoint p : {QPoint(2, 0), QPoint(1, 1), QPoint(W - 3, H - 1), QPoint(45, 15)})
        EXPECT_TRUE(button->mask().contains(p)) << p.x() << "," << p.y();
    button->setButtonStyle(2);
    // An empty mask means that the widget has none, so the whole rectangle is visible and takes
    // the mouse.
    EXPECT_TRUE(button->mask().isEmpty()) << "other looks get the whole rectangle back";
}

TEST_F(Button, TooSmallGrowsToTenPixels)
{
    button->resize(6, 30);
    // The height of 30 is large enough, so the width is what the minimum applies to.
    button->Refresh();
    EXPECT_EQ(button->width(), 10);
}

TEST(ButtonLayout, PictureBesideCaption)
{
    struct Row {
        int position;
        QPoint picture, caption;
    };
    // 100 x 30: content (4, 4, 96, 26), a 32 x 32 picture, a caption of 40 x 13.
    const Row rows[] = {
        {1, {12, -1}, {48, 8}},
        {2, {56, -1}, {12, 8}},
        {0, {34, -9}, {30, 27}},
        {3, {34, 8}, {30, -9}},
    };
    const FaceRect content{4, 4, 96, 26};
    for (const Row &r : rows) {
        FaceRect caption, picture;
        XpBs::CalcButtonLayout(content, {40, 13}, {32, 32}, true, true, r.position, caption, picture);
        EXPECT_EQ(QPoint(picture.left, picture.top), r.picture) << r.position;
        EXPECT_EQ(QPoint(caption.left, caption.top), r.caption) << r.position;
        EXPECT_EQ(picture.right - picture.left, 32);
    }
    FaceRect caption{1, 2, 3, 4}, picture{5, 6, 7, 8};
    XpBs::CalcButtonLayout(content, {40, 13}, {32, 32}, true, true, 9, caption, picture);
    EXPECT_EQ(picture, (FaceRect{5, 6, 7, 8})) << "an unknown position leaves the picture";
    // With no caption the position no longer matters: 50 - 16 gives 34 and 15 - 16 gives -1.
    XpBs::CalcButtonLayout(content, {0, 0}, {32, 32}, true, false, 1, caption, picture);
    EXPECT_EQ(QPoint(picture.left, picture.top), QPoint(34, -1)) << "a picture alone is centred";
}

TEST_F(Button, RightPressGivesMouseEventsOnly)
{
    button->resize(60, 23);
    mouse(*button, QEvent::MouseButtonPress, Qt::RightButton, {5, 6});
    EXPECT_EQ(at(*button, 30, 2), QColor(240, 240, 240)) << "no pressed face";
    mouse(*button, QEvent::MouseButtonRelease, Qt::RightButton, {5, 6});
    EXPECT_EQ(take(), (Log{"down(2,0,5,6)", "up(2,0,5,6)"}));
}

TEST_F(Button, ClickSoundsThenClicksThenOpensTheLinkThenMouseUp)
{
    button->resize(60, 23);
    button->setUrl(QStringLiteral("https://example.org/help"));
    mouse(*button, QEvent::MouseButtonPress, Qt::LeftButton, {5, 6});
    mouse(*button, QEvent::MouseButtonRelease, Qt::LeftButton, {5, 6});
    // Receivers of click run before the link is opened, and MouseUp comes last, after everything
    // the click caused.
    EXPECT_EQ(take(), (Log{"down(1,0,5,6)", "sound", "click", "open https://example.org/help", "up(1,0,5,6)"}));
    ASSERT_EQ(rec.sounds.size(), 1u);
    EXPECT_EQ(rec.sounds[0], platform::programFolder() + QStringLiteral("resources/click.wav"));

    // Released outside: no sound, no click.
    mouse(*button, QEvent::MouseButtonPress, Qt::LeftButton, {5, 6});
    // The lookup still names the button, so it is the release position, 70 on a button 60 wide,
    // that cancels the click.
    mouse(*button, QEvent::MouseButtonRelease, Qt::LeftButton, {70, 6});
    EXPECT_EQ(take(), (Log{"down(1,0,5,6)", "up(1,0,70,6)"}));
}

TEST_F(Button, DoubleClickGivesTwoClicksWithTheFirstPressPosition)
{
    button->resize(60, 23);
    mouse(*button, QEvent::MouseButtonPress, Qt::LeftButton, {5, 6});
    mouse(*button, QEvent::MouseButtonRelease, Qt::LeftButton, {5, 6});
    // Qt sends a double click in place of the second press. The button reports it as another
    // MouseDown, but with the position stored at the first press, while the release gives its own.
    mouse(*button, QEvent::MouseButtonDblClick, Qt::LeftButton, {7, 8});
    mouse(*button, QEvent::MouseButtonRelease, Qt::LeftButton, {7, 8});
    EXPECT_EQ(take(), (Log{"down(1,0,5,6)", "sound", "click", "up(1,0,5,6)", "down(1,0,5,6)", "sound", "click",
                           "up(1,0,7,8)"}));
}

TEST_F(Button, SpaceClicksOnReleaseOnceHoweverLongItIsHeld)
{
    button->resize(60, 23);
    button->setUrl(QStringLiteral("http://example.org/"));
    key(*button, QEvent::KeyPress, Qt::Key_Space);
    EXPECT_EQ(at(*button, 30, 2), QColor(156, 255, 255)) << "pressed face";
    // Repeated presses each raise KeyDown, which makes three with the first, but a repeated
    // release is ignored. The real release clicks once and then raises MouseUp at (0, 0) before
    // KeyUp.
    key(*button, QEvent::KeyPress, Qt::Key_Space, true);
    key(*button, QEvent::KeyRelease, Qt::Key_Space, true);
    key(*button, QEvent::KeyPress, Qt::Key_Space, true);
    key(*button, QEvent::KeyRelease, Qt::Key_Space);
    EXPECT_EQ(take(), (Log{"keydown 32", "keydown 32", "keydown 32", "sound", "click", "open http://example.org/",
                           "up(1,0,0,0)", "keyup 32,0"}));
    EXPECT_EQ(at(*button, 30, 2), QColor(240, 240, 240));
}

TEST(ButtonAccessKey, FollowsTheCaptionRule)
{
    struct Row {
        const char *caption;
        QChar key;
    };
    // A doubled ampersand is a shown character and gives no key. The search goes on after one
    // pair, so "A&&B&C" gives C, but a second pair ends it, so "a&&&&b&c" gives none. A single
    // ampersand at the end has no letter after it, and the letter's case is kept.
    const Row rows[] = {
        {"&OK", QLatin1Char('O')}, {"Save&&Exit", QChar()}, {"A&&B&C", QLatin1Char('C')},
        {"Yes&&", QChar()},        {"&", QChar()},          {"x", QChar()},
        {"E&xit", QLatin1Char('x')}, {"Ok&", QChar()},      {"a&&&&b&c", QChar()},
    };
    for (const Row &r : rows)
        EXPECT_EQ(XpBs::AccessKeyOf(QString::fromLatin1(r.caption)), r.key) << r.caption;
}

TEST_F(Button, AccessKeyClicksWithoutSound)
{
    button->setCaption(QStringLiteral("&OK"));
    button->resize(60, 23);
    window.show();
    window.activateWindow();
    // Shortcuts reach an active window only, so without this the key presses below would prove
    // nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_O, Qt::AltModifier);
    // The log holds the click alone: an access key raises no mouse signals either.
    EXPECT_EQ(take(), (Log{"click"}));
    button->setEnabledState(false);
    QTest::keyClick(&window, Qt::Key_O, Qt::AltModifier);
    EXPECT_EQ(take(), Log{}) << "a disabled button ignores its access key";
    button->setEnabledState(true);
    button->setCaption(QStringLiteral("Save&&Exit"));
    // E follows the double ampersand and must not have become a key; O belonged to the caption
    // before.
    QTest::keyClick(&window, Qt::Key_E, Qt::AltModifier);
    QTest::keyClick(&window, Qt::Key_O, Qt::AltModifier);
    EXPECT_EQ(take(), Log{}) << "the old key is released with the old caption";
}

TEST_F(Button, HoverPollNoticesThePointerLeaving)
{
    button->resize(60, 23);
    QImage normal(4, 4, QImage::Format_RGB32), hover(4, 4, QImage::Format_RGB32);
    normal.fill(Qt::red);
    hover.fill(Qt::green);
    button->setPicture(normal);
    button->setPictureHover(hover);
    // This press is released only at the end of the test, so it has to survive the pointer leaving
    // and coming back.
    mouse(*button, QEvent::MouseButtonPress, Qt::LeftButton, {5, 6}, Qt::ShiftModifier);
    moveTo(*button, {5, 6});
    // Picture() returns the picture in use, so it changes to the hover picture here and back when
    // the pointer leaves.
    EXPECT_EQ(button->Picture(), hover);
    button->OverTimer_Timer();
    EXPECT_EQ(take(), (Log{"down(1,1,5,6)", "in"})) << "still over the button";

    setWidgetUnderCursorLookup([] { return nullptr; });
    button->OverTimer_Timer();
    // The timer handler has no event to read the keys from, so the 1 for Shift was stored at the
    // press.
    EXPECT_EQ(take(), (Log{"out 1"})) << "with the Shift of the last press";
    EXPECT_EQ(button->Picture(), normal);
    EXPECT_EQ(at(*button, 2, 1), QColor(240, 240, 240)) << "shown unpressed while away";

    setWidgetUnderCursorLookup([this] { return button; });
    moveTo(*button, {5, 6});
    EXPECT_EQ(at(*button, 2, 1), QColor(156, 255, 255)) << "pressed again when back";
    // The remembered press completes here and gives a click, although the pointer had been away in
    // between.
    mouse(*button, QEvent::MouseButtonRelease, Qt::LeftButton, {5, 6});
    EXPECT_EQ(take(), (Log{"in", "sound", "click", "up(1,0,5,6)"}));
}

TEST_F(Button, LinksOpenOnlyWebAndMailAddresses)
{
    struct Row {
        const char *url;
        bool opened;
        bool works;
        int lines;
    };
    // A refused address writes one message line and never reaches the opener. The scheme is
    // accepted in capitals too. An address the desktop fails to open logs the attempt and also
    // writes a line, while an empty address does neither.
    const Row rows[] = {
        {"https://example.org/", true, true, 0},
        {"MAILTO:someone@example.org", true, true, 0},
        {"mailto:someone@example.org", true, true, 0},
        {"file:///etc/passwd", false, true, 1},
        {"notepad.exe", false, true, 1},
        {"http://example.org/", true, false, 1}, // the desktop could not open it
        {"", false, true, 0},
    };
    for (const Row &r : rows) {
        lines.clear();
        rec.log.clear();
        rec.linksWork = r.works;
        button->setUrl(QString::fromLatin1(r.url));
        button->GoToURL();
        EXPECT_EQ(rec.log.size(), r.opened ? 1u : 0u) << r.url;
        EXPECT_EQ(lines.size(), static_cast<std::size_t>(r.lines)) << r.url;
    }
}

TEST_F(Button, SavedFormRoundTrip)
{
    XpBs fresh;
    fresh.loadProperties({{QStringLiteral("Caption"), QStringLiteral("Go")}});
    EXPECT_EQ(fresh.ButtonStyle(), 2);
    EXPECT_EQ(fresh.PictureWidth(), 32);
    EXPECT_TRUE(fresh.Picture().isNull());
    QStringList keys;
    for (const auto &[k, v] : fresh.saveProperties())
        keys << k;
    // ShowFocusRect and XPDefaultColors are written even though nothing set them; the other
    // properties appear once they differ from their defaults.
    EXPECT_EQ(keys, (QStringList{"Caption", "ShowFocusRect", "XPDefaultColors"}));

    button->setCaption(QStringLiteral("&Send"));
    button->setTransparentBG(true);
    // Choosing look 3 switches transparency off, so transparency has to be set first for this to
    // show.
    button->setButtonStyle(3);
    EXPECT_FALSE(button->TransparentBG()) << "the XP look is never transparent";
    button->setBEVEL(4);
    button->setUrl(QStringLiteral("http://example.org/"));
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    button->setPicture(picture);
    QVariantMap saved;
    keys.clear();
    for (const auto &[k, v] : button->saveProperties()) {
        keys << k;
        saved.insert(k, v);
    }
    EXPECT_EQ(keys, (QStringList{"Caption", "ButtonStyle", "Picture", "OriginalPicSizeW", "OriginalPicSizeH",
                                 "ShowFocusRect", "URL", "XPDefaultColors", "BEVEL"}));
    // Put in by hand because the button saved no such key. A stored -1 counts as true, and loading
    // does not apply the rule that choosing look 3 applies.
    saved.insert(QStringLiteral("TransparentBG"), -1);
    XpBs copy;
    copy.loadProperties(saved);
    EXPECT_EQ(copy.Caption(), QStringLiteral("&Send"));
    // The access key is not saved: loading works it out again from the caption.
    EXPECT_EQ(copy.AccessKey(), QLatin1Char('S'));
    EXPECT_EQ(copy.ButtonStyle(), 3);
    EXPECT_TRUE(copy.TransparentBG()) << "loading takes values as stored";
    EXPECT_EQ(copy.BEVEL(), 4);
    EXPECT_EQ(copy.Picture().size(), QSize(8, 6));

    XpBs damaged;
    // Undecodable picture bytes, a word in place of a number and an empty variant each leave that
    // property at its default.
    damaged.loadProperties({{QStringLiteral("Picture"), QByteArray("garbage")},
                            {QStringLiteral("ButtonStyle"), QStringLiteral("three")},
                            {QStringLiteral("BackColor"), QVariant()}});
    EXPECT_TRUE(damaged.Picture().isNull());
    EXPECT_EQ(damaged.ButtonStyle(), 2);
    EXPECT_EQ(damaged.BackColor(), 0x8000000Fu);
    // The setter accepts a value but version() keeps its fixed text.
    damaged.setVersion(QStringLiteral("9"));
    EXPECT_EQ(damaged.version(), QStringLiteral("030102-155"));
}

TEST_F(Button, OutOfRangeLookDrawsLikeLookOne)
{
    button->resize(60, 23);
    button->setButtonStyle(7);
    EXPECT_EQ(at(*button, 59, 10), QColor(240, 240, 240)) << "no border until hovered";
    // The move makes the border appear with the same highlight and shadow colours as the raised
    // look 0.
    moveTo(*button, {30, 11});
    EXPECT_EQ(at(*button, 59, 10), QColor(160, 160, 160));
    EXPECT_EQ(at(*button, 10, 0), QColor(255, 255, 255));
}

TEST_F(Button, ACaptionOfAnyLengthIsDrawnWithinTheScreensBoundAndKeptWhole)
{
    // Set by a caller or read from a saved form: the face measures and
    // draws what a screen holds, the caption and its saved form stay whole.
    struct Row {
        const char *what;
        QString caption;
        bool fromSavedForm;
    };
    const Row rows[] = {
        {"one word of 524288 letters", QString(524288, u'a'), false},
        {"one word of 600000 letters", QString(600000, u'b'), false},
        {"a saved caption of 15 MiB", QString(15 * 1024 * 1024, u'c'), true},
    };
    button->resize(81, 27);
    window.show();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        // Both ways in are covered, since loading and setCaption must each leave the long caption
        // whole and bound just what is drawn.
        if (row.fromSavedForm)
            button->loadProperties({{QStringLiteral("Caption"), row.caption}});
        else
            button->setCaption(row.caption);
        button->Refresh();
        EXPECT_TRUE(withinShownBound(button->shownCaption())) << button->shownCaption().size();
        EXPECT_TRUE(button->shownCaption().startsWith(row.caption.left(100)));
        EXPECT_EQ(button->Caption(), row.caption);
        QVariantMap saved;
        for (const auto &[k, v] : button->saveProperties())
            saved.insert(k, v);
        EXPECT_EQ(saved.value(QStringLiteral("Caption")).toString(), row.caption);
        // The caption must not stretch the button: the face keeps the size given before the loop.
        EXPECT_EQ(button->face().size(), QSize(81, 27));
    }
    // After the huge captions a short one is shown uncut, with its ampersand still in the text.
    button->setCaption(QStringLiteral("&Send"));
    EXPECT_EQ(button->shownCaption(), "&Send");
}
