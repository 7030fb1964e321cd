#pragma once
// ThemedComboBox: a skinner that a window carries once to give its combo
// boxes a flat look: a one-pixel border in a chosen colour, an inner frame
// in the box's own face colour, the edit part inset, and a drop-down button
// drawn by the style (or from four pictures) in the state that follows the
// mouse: 1 normal, 2 hot, 3 pressed, 4 disabled.
//
// Placing it is all a window does: `new ThemedComboBox(this)`. At the
// host's first activation while a style is active it takes every combo box
// of the host (its event filter sees their paints, mouse moves, presses and
// releases; their signals and list pop-ups count as the notifications) and
// from then on draws over each box after Qt has painted it. Boxes stay
// skinned until they or the skinner go. Drive lists, image combos and
// simple combo boxes (a list always shown) do not exist in this program;
// `DriveListBoxBorderColor` and `ImageComboBorderColor` are kept for the
// saved form.
//
// Hover follows one state machine for all boxes of the host (only one is
// under the mouse): mouse state `m` (0 idle, 1 hover, 3 button down, 5
// button up), pressed flag `p` and a hover timer that runs only while the
// mouse is over a box and asks WidgetUnderCursor() (controls/pointer_lookup.h)
// whether it still is; Qt's leave event ends the hover as well, since some
// desktops stop updating the pointer position once it has left the
// program's windows. Tests call `HoverTimer_Timer` instead of waiting.
#include <QImage>
#include <QComboBox>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QVariant>
#include <QVariantMap>
#include <array>
#include <cstdint>
#include <functional>

class QPainter;
class QTimer;
class QWidget;

class ThemedComboBox : public QObject {
    Q_OBJECT
public:
    // Placed on `host`, with the default properties.
    explicit ThemedComboBox(QWidget *host);
    ~ThemedComboBox() override;

    // 0: every box gets the style's edit-field border colour; 1: the border
    // colour of the box's kind (ComboBoxBorderColor). Stored as 0 or 1.
    std::int32_t BorderColorStyle() const { return mBorderColorStyle; }
    void setBorderColorStyle(std::int32_t value);
    // 0: the style draws the button; anything else: the button pictures
    // ("User"). 1 without a ButtonNormal picture falls back to 0.
    std::int32_t ButtonThemeType() const { return mButtonThemeType; }
    void setButtonThemeType(std::int32_t value);
    QImage ButtonNormal() const { return picButtonState[0]; }
    void setButtonNormal(const QImage &picture);
    QImage ButtonOver() const { return picButtonState[1]; }
    void setButtonOver(const QImage &picture);
    QImage ButtonPressed() const { return picButtonState[2]; }
    void setButtonPressed(const QImage &picture);
    QImage ButtonDisabled() const { return picButtonState[3]; }
    void setButtonDisabled(const QImage &picture);
    // Colours (Windows RGB); by default the style's edit-field border.
    std::uint32_t ComboBoxBorderColor() const { return mComboBoxBorderColor; }
    void setComboBoxBorderColor(std::uint32_t color);
    std::uint32_t DriveListBoxBorderColor() const { return mDriveListBoxBorderColor; }
    void setDriveListBoxBorderColor(std::uint32_t color);
    std::uint32_t ImageComboBorderColor() const { return mImageComboBorderColor; }
    void setImageComboBorderColor(std::uint32_t color);
    // The boxes of the host have been taken.
    bool Activated() const { return mActivated; }

    // A one-pixel line without its end point; a colour with the top bit set
    // is a system colour.
    static void DrawLine(QPainter &painter, int x1, int y1, int x2, int y2, std::uint32_t colour);

    // The style's edit-field border colour, measured by drawing an edit
    // frame (when the properties are read).
    static std::uint32_t GetThemeEditBorderColor();
    std::uint32_t themeEditBorderColor() const { return mThemeEditBorder; }

    // Saved form: the nine properties in declaration order, those that
    // differ from their defaults; loading takes them back (missing or
    // unreadable values give the defaults) and checks the button kind.
    QList<QPair<QString, QVariant>> saveProperties() const;
    void loadProperties(const QVariantMap &saved);

    // Whether a style is active (the program always has one); tests install
    // their own answer. An empty function goes back to the default.
    static void setStyleProbe(std::function<bool()> probe);

    // ---- State, for tests ----
    QList<QComboBox *> hookedBoxes() const;
    // The button state last drawn for a box (0 before its first paint).
    int buttonState(const QComboBox *box) const;
    int mouseState() const { return m; }
    bool pressedFlag() const { return p; }
    bool tracking() const { return mTracking; }
    QComboBox *trackedBox() const { return mTracked; }
    bool hoverTimerActive() const;
    void HoverTimer_Timer();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum Notification { Other, CloseUp };
    static bool IsThemed();
    void ValidateButtonThemeType();
    void AttachToComboBoxes();
    void hookBox(QComboBox *box);
    void unhookBox(QComboBox *box);
    void Notify(QComboBox *box, Notification code);
    bool IsMouseOver(const QComboBox *box) const;
    int ButtonStateFor(const QComboBox *box);
    void PaintCombo(QComboBox *box);
    void drawOver(QComboBox *box, QPainter &painter);
    void stopHoverTimer();
    // The pointer is no longer over `box`: idle look, timer off.
    void pointerLeft(QComboBox *box);

    QWidget *mHost;
    std::int32_t mBorderColorStyle = 0;
    std::int32_t mButtonThemeType = 0;
    std::array<QImage, 4> picButtonState; // normal, over, pressed, disabled
    std::uint32_t mThemeEditBorder = 0;
    std::uint32_t mComboBoxBorderColor = 0;
    std::uint32_t mDriveListBoxBorderColor = 0;
    std::uint32_t mImageComboBorderColor = 0;
    bool mStyleActive = false;
    bool mActivated = false;

    QList<QPointer<QComboBox>> mBoxes;
    QHash<const QComboBox *, int> mDrawnStates;
    QHash<const QObject *, QComboBox *> mPopupOwners; // list pop-up -> its box
    QPointer<QComboBox> mTracked;
    bool mTracking = false;
    int m = 0;
    bool p = false;
    QTimer *mHoverTimer;
};
