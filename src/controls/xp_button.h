#pragma once
// XpBs: the program's own push button. It paints its whole face into a back
// image (one of five looks, an optional picture beside the caption, hover,
// pressed, focus and disabled faces), plays a click sound, has an access
// key and can open a web or mail address when clicked.
//
// What containers use: `click` is the button's action, raised once per
// mouse click inside the button (twice for a double click) after the click
// sound and before `MouseUp`, once per release of Space (also after the
// sound) and once per access key (without a sound); a disabled button
// raises none. `MouseMove` comes with every pointer move (for a hand
// cursor). Setting `Caption`, `Enabled`, `BackColor` or `ForeColor` redraws
// at once, and a new caption has a new access key. The other events are
// raised all the same for containers that want them. A button made in code
// is captioned with its name (objectName) until a caption is set or loaded.
//
// Looks (`ButtonStyle`): 0 three-dimensional, 1 frame on hover, 2 flat
// hot-track (default), 3 the rounded XP look with cut corners (the dialogs'
// OK and Exit), 4 borderless; any other value draws like 1.
//
// The pointer leaving is noticed by Qt's leave event and, where a desktop
// sends none, by `OverTimer` (10 ms), which asks `WidgetUnderCursor()`
// (controls/pointer_lookup.h); whichever comes first ends the hover look and
// raises `MouseOut` once. The click sound plays
// through platform::sound(), links open through platform::links() and a
// link that cannot be opened is reported through platform::messageLine().
//
// Saved form: `saveProperties` lists the properties that differ from their
// defaults in the stored order (ShowFocusRect and XPDefaultColors always);
// `loadProperties` takes them back as stored, a missing or unreadable value
// giving the default (an unreadable picture: none).
#include <QFont>
#include <QImage>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariantMap>
#include <QWidget>
#include <cstdint>

#include "controls/button_paint.h"

class QTimer;

class XpBs : public QWidget {
    Q_OBJECT
public:
    explicit XpBs(QWidget *parent = nullptr);
    ~XpBs() override;

    // Redraws the whole face.
    void Refresh();

    bool Enabled() const { return isEnabled(); }
    void setEnabledState(bool enabled); // a disabled button takes no input

    // The caption font (QWidget::setFont changes it and redraws).
    QFont Font() const { return font(); }

    QWidget *hwnd() { return this; }

    // The cursor over the button: 0 default, 1 arrow, 2 cross, 3 I-beam,
    // 11 hourglass, 12 no drop, 13 arrow and hourglass, 14 arrow and
    // question mark, 15 size all, 99 `MouseIcon`. Until it is set the
    // container's cursor (or one it set on the button) stays.
    std::int16_t MousePointer() const { return mMousePointer; }
    void setMousePointer(std::int16_t pointer);
    QImage MouseIcon() const { return mMouseIcon; }
    void setMouseIcon(const QImage &icon);

    bool ShowFocusRect() const { return mShowFocusRect; }
    void setShowFocusRect(bool show);

    // Opens `url`: http, https and mailto addresses only.
    void GoToURL();
    QString url() const { return mUrl; }
    void setUrl(const QString &address);

    QString Caption() const { return mCaption; }
    void setCaption(const QString &caption);
    // The caption as the face measures and draws it: the caption itself,
    // or of a longer one what the screen shows (platform/shown_text.h), so
    // that a caption of any length costs no more to lay out than a screen
    // holds. Caption() and the saved form keep it whole.
    QString shownCaption() const { return mShownCaption; }
    // The key that clicks the button with Alt ("&OK" gives O), 0 for none.
    QChar AccessKey() const { return mAccessKey; }
    static QChar AccessKeyOf(const QString &caption);

    std::int32_t ButtonStyle() const { return mButtonStyle; }
    void setButtonStyle(std::int32_t style);
    // 0 above, 1 left, 2 right, 3 below the caption.
    std::int32_t PicturePosition() const { return mPicturePosition; }
    void setPicturePosition(std::int32_t position);
    // The picture shown now (the hover picture while hovered, if any).
    QImage Picture() const { return mPictureShown; }
    void setPicture(const QImage &picture);
    std::int32_t PictureWidth() const { return mPictureWidth; }
    void setPictureWidth(std::int32_t width);
    std::int32_t PictureHeight() const { return mPictureHeight; }
    void setPictureHeight(std::int32_t height);
    // 0 16 x 16, 1 32 x 32, 2 the picture's own size.
    std::int32_t PictureSize() const { return mPictureSize; }
    void setPictureSize(std::int32_t size);
    QImage PictureHover() const { return mPictureHover; }
    void setPictureHover(const QImage &picture);

    std::uint32_t XPColor_Pressed() const { return mXPColorPressed; }
    void setXPColor_Pressed(std::uint32_t color);
    std::uint32_t XPColor_Hover() const { return mXPColorHover; }
    void setXPColor_Hover(std::uint32_t color);
    bool XPDefaultColors() const { return mXPDefaultColors; }
    void setXPDefaultColors(bool useDefaults);

    // Windows RGB values (red in the low byte) or system colour references.
    std::uint32_t BackColor() const { return mBackColor; }
    void setBackColor(std::uint32_t color);
    std::uint32_t ForeColor() const { return mForeColor; }
    void setForeColor(std::uint32_t color);

    QString SoundOver() const { return mSoundOver; } // stored only
    void setSoundOver(const QString &file);
    QString SoundClick() const { return mSoundClick; }
    void setSoundClick(const QString &file);

    QString version() const { return QStringLiteral("030102-155"); }
    void setVersion(const QString &) {}

    bool DefCurHand() const { return mDefCurHand; } // stored only
    void setDefCurHand(bool hand);
    bool XPShowBorderAlways() const { return mXPShowBorderAlways; }
    void setXPShowBorderAlways(bool always);
    // Pixels of this colour in the picture are not drawn.
    std::uint32_t MaskColor() const { return mMaskColor; }
    void setMaskColor(std::uint32_t color);
    bool TransparentBG() const { return mTransparentBG; }
    void setTransparentBG(bool transparent);
    std::int16_t BEVEL() const { return mBevel; }
    void setBEVEL(std::int16_t bevel);
    std::int16_t BEVELDEPTH() const { return mBevelDepth; }
    void setBEVELDEPTH(std::int16_t depth);

    QString ToolTipText() const { return toolTip(); }
    void setToolTipText(const QString &text) { setToolTip(text); }

    QList<QPair<QString, QVariant>> saveProperties() const;
    void loadProperties(const QVariantMap &saved);

    // Presses the button as the user would with Space (tests, scripts).
    void performClick();

    // The face as last drawn.
    const QImage &face() const { return mFace; }
    // Places the caption and picture in the content rectangle (exposed for
    // the layout's own tests). `position` as PicturePosition; a position
    // outside 0..3 leaves `picture` as it was.
    static void CalcButtonLayout(const FaceRect &content, QSize caption, QSize picture, bool hasPicture,
                                 bool hasCaption, std::int32_t position, FaceRect &captionRect,
                                 FaceRect &pictureRect);

    // The hover poll (every 10 ms while the pointer is over the button).
    void OverTimer_Timer();

signals:
    void click();
    void KeyDown(int KeyCode, int Shift);
    void KeyPress(int KeyAscii);
    void KeyUp(int KeyCode, int Shift);
    void MouseDown(int Button, int Shift, double x, double y);
    void MouseMove(int Button, int Shift, double x, double y);
    void MouseUp(int Button, int Shift, double x, double y);
    void MouseIn(int Shift);
    void MouseOut(int Shift);
    // A property changed (its saved-form name).
    void propertyChanged(const QString &name);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    void ResizeHandling();
    void ApplyXPRegion();
    void Redraw();
    void PaintButtonBackground(FacePainter &f);
    void CopyParentBackground(FacePainter &f);
    void DrawButtonBorder(FacePainter &f);
    void DrawXPLook(FacePainter &f, int state, bool hovered);
    void DrawRaisedBevel(FacePainter &f, std::uint32_t cb, int k, int d);
    void DrawSunkenBevel(FacePainter &f, std::uint32_t cb, int k, int d);
    void DrawRaisedEdge(FacePainter &f);
    void DrawSunkenEdge(FacePainter &f);
    void DrawDefaultFrame(FacePainter &f);
    void MeasureCaption();
    void DrawButtonPicture(FacePainter &f);
    void DrawPictureForm(FacePainter &f, int mode, const FaceRect &r);
    void DrawButtonCaption(FacePainter &f);

    void pressHandling(int button, int shift, double x, double y);
    void releaseHandling(int button, int shift, double x, double y);
    bool inside(double x, double y) const;
    // Keeps the caption and what of it is shown.
    void takeCaption(const QString &caption);
    void deriveAccessKey();
    void applyCursor();
    void notify(const char *name);
    // Stores a property and tells its listeners; a property the face shows
    // repaints it as well.
    template <class T> void storeProperty(T &field, T value, const char *name)
    {
        field = value;
        notify(name);
    }
    template <class T> void changeProperty(T &field, T value, const char *name)
    {
        storeProperty(field, value, name);
        Redraw();
    }

    QTimer *OverTimer;
    // The pointer has left: the hover look goes, MouseOut is raised.
    void pointerLeft();
    QImage mFace;

    std::int16_t mMousePointer = 0;
    QImage mMouseIcon;
    bool mShowFocusRect = true;
    QString mUrl;
    QString mCaption;
    QString mShownCaption;
    bool mCaptionGiven = false; // set or loaded; until then the caption is the name
    QChar mAccessKey;
    int mShortcutId = 0;
    std::int32_t mButtonStyle = 2;
    std::int32_t mPicturePosition = 1;
    std::int32_t mPictureWidth = 32;
    std::int32_t mPictureHeight = 32;
    std::int32_t mPictureSize = 1;
    QImage mPictureHover;
    std::uint32_t mXPColorPressed = 0x80000014; // button highlight
    std::uint32_t mXPColorHover = 0x80000016;   // 3-D light
    bool mXPDefaultColors = true;
    std::uint32_t mBackColor = 0x8000000F; // button face
    std::uint32_t mForeColor = 0x80000012; // button text
    QString mSoundOver = QStringLiteral(".\\resources\\over.wav");
    QString mSoundClick = QStringLiteral(".\\resources\\click.wav");
    bool mDefCurHand = false;
    bool mXPShowBorderAlways = false;
    std::uint32_t mMaskColor = 0;
    bool mTransparentBG = false;
    std::int16_t mBevel = 1;
    std::int16_t mBevelDepth = 8;

    // The face's own background colour (look 2 swaps in its hover and
    // pressed colours).
    std::uint32_t mSurfaceBack = 0x8000000F;

    bool mHasFocus = false;
    bool mPressed = false;
    bool mHover = false;
    bool mKeyLatch = false;
    std::int16_t mLastButton = 0, mLastShift = 0;
    float mLastX = 0, mLastY = 0;
    QImage mPictureNormal;
    QImage mPictureShown;
    std::int32_t mOrigPicWidth = 32, mOrigPicHeight = 32;
    std::int32_t mClientWidth = 0, mClientHeight = 0;
    FaceRect mFocusRect, mContentRect, mCaptionRect, mPictureRect;
    int mCaptionMargin = 0; // left and right of the caption as measured
};
