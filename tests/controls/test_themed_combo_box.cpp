/*
 * Puts a ThemedComboBox on a dialog with two combo boxes and checks how it takes them over, draws
 * them and follows the mouse. The skinner hooks the boxes when the dialog gets its activation
 * event, so tests that look at drawing or mouse states call activate() first. From then on mouse
 * events, timer ticks and the closing of the list move the button between its states, and grabbing
 * a box shows what was drawn. The pointer's place comes from a replaceable lookup, so no real
 * mouse is involved.
 */
#include "controls/pointer_lookup.h"
#include "controls/themed_combo_box.h"
#include "platform/win_color.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// One box sits directly on the dialog and the other inside a group box, so that the search for
// boxes has to go deeper than the dialog's direct children. The widgets, the skinner among them,
// are children of host and go with it.
struct Skinner : ::testing::Test {
    QDialog host;
    QComboBox *plain = nullptr;    // a drop-down list
    QComboBox *editable = nullptr; // a drop-down with an edit part
    ThemedComboBox *skin = nullptr;
    QWidget *underCursor = nullptr;

    void SetUp() override
    {
        setWidgetUnderCursorLookup([this] { return underCursor; });
        auto *layout = new QVBoxLayout(&host);
        plain = new QComboBox(&host);
        plain->addItems({"ON", "OFF"});
        layout->addWidget(plain);
        auto *frame = new QGroupBox(&host);
        auto *inner = new QVBoxLayout(frame);
        editable = new QComboBox(frame);
        editable->setEditable(true);
        editable->addItems({"0.1", "0.5"});
        inner->addWidget(editable);
        layout->addWidget(frame);
        skin = new ThemedComboBox(&host);
        host.resize(200, 120);
        host.show();
    }
    void TearDown() override
    {
        // The lookup holds a pointer to this fixture and the style probe is static, so both are
        // reset here; otherwise the next test would start with them still in place.
        setWidgetUnderCursorLookup(nullptr);
        ThemedComboBox::setStyleProbe(nullptr);
    }
    void activate()
    {
        QEvent e(QEvent::WindowActivate);
        QApplication::sendEvent(&host, &e);
    }
    // The point lies 5 pixels from the right edge, inside the drop-down button. The held buttons
    // are filled in for a press only, because Qt leaves the released button out of that set on a
    // release.
    void mouse(QEvent::Type type, QComboBox *box, Qt::MouseButton button = Qt::NoButton)
    {
        const QPointF p(box->width() - 5, box->height() / 2);
        QMouseEvent e(type, p, box->mapToGlobal(p), button,
                      type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::MouseButtons(), Qt::NoModifier);
        QApplication::sendEvent(box, &e);
    }
    // The box as it is drawn now, and the state its button was drawn in.
    QImage drawn(QComboBox *box) { return box->grab().toImage(); }
};

} // namespace

TEST_F(Skinner, PropertiesKeepTheirRanges)
{
    skin->setBorderColorStyle(5);
    EXPECT_EQ(skin->BorderColorStyle(), 1);
    skin->setBorderColorStyle(-3);
    EXPECT_EQ(skin->BorderColorStyle(), 0);

    // Type 1 depends on a normal picture, and the rule works from both sides: setting 1 without a
    // picture gives 0, and removing the picture while 1 is set also gives 0. So the picture has to
    // be set before the type.
    skin->setButtonThemeType(1);
    EXPECT_EQ(skin->ButtonThemeType(), 0) << "no normal picture: the style draws";
    skin->setButtonThemeType(2);
    EXPECT_EQ(skin->ButtonThemeType(), 2) << "2 stays and draws the empty pictures";
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    skin->setButtonNormal(picture);
    skin->setButtonThemeType(1);
    EXPECT_EQ(skin->ButtonThemeType(), 1);
    skin->setButtonNormal(QImage());
    EXPECT_EQ(skin->ButtonThemeType(), 0) << "taking the normal picture away falls back";

    // The border colours default to the style's edit border.
    EXPECT_EQ(skin->ComboBoxBorderColor(), ThemedComboBox::GetThemeEditBorderColor());
    EXPECT_EQ(skin->DriveListBoxBorderColor(), skin->themeEditBorderColor());
}

TEST_F(Skinner, TheSavedFormKeepsWhatDiffersFromTheDefaults)
{
    EXPECT_TRUE(skin->saveProperties().isEmpty());
    skin->setBorderColorStyle(1);
    skin->setComboBoxBorderColor(RGB(0, 0, 255));
    const auto saved = skin->saveProperties();
    // The pairs are compared by position, so the order in which properties are saved counts too.
    ASSERT_EQ(saved.size(), 2);
    EXPECT_EQ(saved[0].first, "BorderColorStyle");
    EXPECT_EQ(saved[1].first, "ComboBoxBorderColor");

    ThemedComboBox other(nullptr);
    QVariantMap map;
    for (const auto &entry : saved)
        map.insert(entry.first, entry.second);
    map.insert("ButtonThemeType", 1); // without a picture: back to 0
    other.loadProperties(map);
    EXPECT_EQ(other.BorderColorStyle(), 1);
    EXPECT_EQ(other.ComboBoxBorderColor(), RGB(0, 0, 255));
    EXPECT_EQ(other.ButtonThemeType(), 0);
}

TEST_F(Skinner, TakesTheBoxesAtTheFirstActivation)
{
    EXPECT_FALSE(skin->Activated());
    EXPECT_TRUE(skin->hookedBoxes().isEmpty());
    activate();
    EXPECT_TRUE(skin->Activated());
    EXPECT_EQ(skin->hookedBoxes().size(), 2) << "also the box inside the frame";
    // A box added later is not taken by a second activation.
    auto *late = new QComboBox(&host);
    activate();
    EXPECT_FALSE(skin->hookedBoxes().contains(late));
    // Deleting the box must take it off the skinner's list, from 2 to 1, or the list would keep a
    // dangling pointer.
    delete plain;
    plain = nullptr;
    EXPECT_EQ(skin->hookedBoxes().size(), 1) << "a box that goes is let go";
}

TEST_F(Skinner, WithoutAStyleNothingIsTakenUntilOneComes)
{
    ThemedComboBox::setStyleProbe([] { return false; });
    QDialog other;
    new QComboBox(&other);
    // Declared after its parent on the stack, so it is destroyed first and takes itself out of the
    // dialog's children; in the other order the dialog would try to delete a stack object.
    ThemedComboBox skinner(&other);
    QEvent activation(QEvent::WindowActivate);
    QApplication::sendEvent(&other, &activation);
    EXPECT_FALSE(skinner.Activated());
    ThemedComboBox::setStyleProbe([] { return true; });
    // The activation sent earlier found no style and took nothing. The theme change announces the
    // style, and the activation after it gives the skinner another chance to take the box.
    QEvent themeChange(QEvent::ThemeChange);
    QApplication::sendEvent(&other, &themeChange);
    QApplication::sendEvent(&other, &activation);
    EXPECT_TRUE(skinner.Activated());
    EXPECT_EQ(skinner.hookedBoxes().size(), 1);
}

TEST_F(Skinner, DrawsTheBorderAndTheFrameOverTheBox)
{
    activate();
    skin->setBorderColorStyle(1);
    skin->setComboBoxBorderColor(RGB(255, 0, 0));
    const QImage image = drawn(plain);
    const QColor face = plain->palette().color(QPalette::Button);
    EXPECT_EQ(image.pixelColor(0, 0), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(image.width() - 1, image.height() / 2), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(1, image.height() / 2), face);
    EXPECT_EQ(skin->buttonState(plain), 1);

    // The edit part is inset to leave the two frames and a margin.
    drawn(editable);
    EXPECT_EQ(editable->lineEdit()->geometry().topLeft(), QPoint(3, 3));
    EXPECT_EQ(editable->lineEdit()->height(), editable->height() - 5);

    // Border style 0: the style's edit border, whatever the box colour says.
    skin->setBorderColorStyle(0);
    EXPECT_EQ(drawn(plain).pixelColor(0, 0), WinColor(skin->themeEditBorderColor()));
}

TEST_F(Skinner, TheButtonPicturesStandInForTheStyle)
{
    activate();
    QImage normal(4, 4, QImage::Format_RGB32);
    // Each picture is one flat colour, so a sampled pixel tells which picture was used, however it
    // is stretched.
    normal.fill(QColor(0, 255, 0));
    QImage disabled(4, 4, QImage::Format_RGB32);
    disabled.fill(QColor(0, 0, 255));
    skin->setButtonNormal(normal);
    skin->setButtonDisabled(disabled);
    skin->setButtonThemeType(1);
    const QPoint inButton(plain->width() - 5, plain->height() / 2);
    EXPECT_EQ(drawn(plain).pixelColor(inButton), QColor(0, 255, 0));
    plain->setEnabled(false);
    EXPECT_EQ(drawn(plain).pixelColor(inButton), QColor(0, 0, 255));
    EXPECT_EQ(skin->buttonState(plain), 4);
}

// The values to follow are mouseState 1 for hovering, 3 for pressed and 0 for none, and
// buttonState 1 for normal, 2 for hot and 3 for pressed. The test calls the timer handler itself,
// so it does not wait for real ticks.
TEST_F(Skinner, TheButtonFollowsTheMouse)
{
    activate();
    underCursor = plain;
    mouse(QEvent::MouseMove, plain);
    EXPECT_EQ(skin->trackedBox(), plain);
    EXPECT_TRUE(skin->tracking());
    EXPECT_EQ(skin->mouseState(), 1);
    EXPECT_TRUE(skin->hoverTimerActive());
    EXPECT_EQ(skin->buttonState(plain), 2) << "hot";

    // Still over the box: a tick draws nothing new.
    skin->HoverTimer_Timer();
    EXPECT_TRUE(skin->hoverTimerActive());

    mouse(QEvent::MouseButtonPress, plain, Qt::LeftButton);
    EXPECT_EQ(skin->mouseState(), 3);
    EXPECT_TRUE(skin->pressedFlag());
    EXPECT_EQ(skin->buttonState(plain), 3) << "pressed while the list is down";
    // The steps below rest on the list closing, which means nothing unless it is really open here.
    ASSERT_TRUE(plain->view()->window()->isVisible());

    // The list closes: the pressed flag goes, the button is drawn normal.
    plain->hidePopup();
    EXPECT_FALSE(skin->pressedFlag());
    EXPECT_EQ(skin->mouseState(), 0);
    EXPECT_FALSE(skin->hoverTimerActive());
    EXPECT_EQ(skin->buttonState(plain), 1);

    // Hover again, then leave: the next tick stops the timer and repaints.
    mouse(QEvent::MouseMove, plain);
    EXPECT_EQ(skin->buttonState(plain), 2);
    // No leave event is sent: the tick has to find out from the lookup that the pointer is gone.
    underCursor = nullptr;
    skin->HoverTimer_Timer();
    EXPECT_FALSE(skin->hoverTimerActive());
    EXPECT_FALSE(skin->tracking());
    EXPECT_EQ(skin->buttonState(plain), 1);
}

TEST_F(Skinner, ANotificationOfTheTrackedBoxRepaintsIt)
{
    activate();
    underCursor = plain;
    mouse(QEvent::MouseMove, plain);
    mouse(QEvent::MouseButtonPress, plain, Qt::LeftButton);
    plain->hidePopup();
    mouse(QEvent::MouseMove, plain);
    mouse(QEvent::MouseButtonRelease, plain, Qt::LeftButton);
    EXPECT_EQ(skin->mouseState(), 5);
    EXPECT_EQ(skin->buttonState(plain), 2) << "released over the box: hot";
    underCursor = nullptr;
    // The index moves from 0 to 1, a real change, since Qt sends no change signal for the same
    // index. With the pointer gone by now, the repaint finds the button normal again.
    plain->setCurrentIndex(1);
    EXPECT_EQ(skin->buttonState(plain), 1) << "the selection change repainted it";
}
