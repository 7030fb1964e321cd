/*
 * Draws a flat frame and button over the combo boxes of one window by filtering their events. The
 * host's activation leads to hookBox for each box; from then on mouse events, signals and pop-up
 * events change one shared hover state, and PaintCombo asks for a repaint. The paint event ends in
 * drawOver, which works out the button state again from that shared state. No box is painted on
 * outside its paint event, so a change of state shows only after an update.
 */
#include "controls/themed_combo_box.h"

#include "controls/pointer_lookup.h"
#include "controls/saved_form.h"
#include "platform/win_color.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>

namespace {

// The hover poll (the platform's timers do not tick faster than 10 ms).
constexpr int kHoverMs = 10;

// One probe shared by all skinners, made on first use, so a test can install it before any skinner
// exists.
std::function<bool()> &styleProbe()
{
    static std::function<bool()> probe;
    return probe;
}

QColor colourOf(std::uint32_t value)
{
    return WinColor(value);
}

// Red goes into the low byte and alpha is dropped: QColor(255, 128, 0) gives 0x000080FF.
std::uint32_t winRgb(const QColor &c)
{
    return RGB(c.red(), c.green(), c.blue());
}

// A rectangle outline of one pixel covering x .. x + w - 1, y .. y + h - 1.
void FrameRectangle(QPainter &painter, int x, int y, int w, int h, const QColor &colour)
{
    // Without this check a height of 0 would put the bottom edge at y - 1, outside the rectangle.
    if (w <= 0 || h <= 0)
        return;
    painter.fillRect(x, y, w, 1, colour);
    painter.fillRect(x, y + h - 1, w, 1, colour);
    painter.fillRect(x, y, 1, h, colour);
    painter.fillRect(x + w - 1, y, 1, h, colour);
}

// QComboBox keeps its own initStyleOption protected, so the fields that the arrow's position may
// depend on are filled in here.
QStyleOptionComboBox comboOption(const QComboBox *box)
{
    QStyleOptionComboBox opt;
    opt.initFrom(box);
    opt.editable = box->isEditable();
    opt.frame = box->hasFrame();
    opt.subControls = QStyle::SC_All;
    opt.currentText = box->currentText();
    return opt;
}

bool droppedDown(const QComboBox *box)
{
    // The list counts as dropped down only in a window of its own; a view inside the box's window
    // would otherwise read as open whenever that window is visible.
    const QAbstractItemView *list = box->view();
    return list && list->window() != box->window() && list->window()->isVisible();
}

} // namespace

ThemedComboBox::ThemedComboBox(QWidget *host) : QObject(host), mHost(host)
{
    setObjectName(QStringLiteral("ThemedComboBox1"));
    mStyleActive = IsThemed();
    mThemeEditBorder = GetThemeEditBorderColor();
    // All three colours start at the measured border, which is also the default that
    // saveProperties compares them with.
    mComboBoxBorderColor = mDriveListBoxBorderColor = mImageComboBorderColor = mThemeEditBorder;
    mHoverTimer = new QTimer(this);
    mHoverTimer->setInterval(kHoverMs);
    connect(mHoverTimer, &QTimer::timeout, this, &ThemedComboBox::HoverTimer_Timer);
    if (mHost)
        mHost->installEventFilter(this);
}

ThemedComboBox::~ThemedComboBox()
{
    // A box destroyed before the skinner has left a null pointer here and needs no detaching.
    for (const QPointer<QComboBox> &box : mBoxes) {
        if (box)
            box->removeEventFilter(this);
    }
}

// The probe is asked only when a skinner is constructed and when its host reports a theme or style
// change, so install it before creating the skinner under test.
void ThemedComboBox::setStyleProbe(std::function<bool()> probe)
{
    styleProbe() = std::move(probe);
}

bool ThemedComboBox::IsThemed()
{
    if (styleProbe())
        return styleProbe()();
    return QApplication::style() != nullptr;
}

std::uint32_t ThemedComboBox::GetThemeEditBorderColor()
{
    // An edit field's frame drawn by the style on the field's colour; its
    // left edge, half-way down, is the border colour.
    const QPalette palette = QApplication::palette();
    // The image is filled with the field colour first, so that an edge pixel still equal to it
    // afterwards shows that the style drew nothing there.
    QImage image(24, 24, QImage::Format_RGB32);
    image.fill(palette.color(QPalette::Base));
    if (QStyle *style = QApplication::style()) {
        QPainter painter(&image);
        QStyleOptionFrame frame;
        frame.rect = image.rect();
        frame.palette = palette;
        frame.state = QStyle::State_Enabled | QStyle::State_Sunken;
        frame.lineWidth = 1;
        style->drawPrimitive(QStyle::PE_FrameLineEdit, &frame, &painter, nullptr);
    }
    const QColor edge = image.pixelColor(0, 12);
    // A style that draws no frame: the palette's middle shade.
    if (edge == palette.color(QPalette::Base))
        return winRgb(palette.color(QPalette::Mid));
    return winRgb(edge);
}

// ---- Properties -----------------------------------------------------------------

void ThemedComboBox::setBorderColorStyle(std::int32_t value)
{
    mBorderColorStyle = value < 0 ? 0 : (value > 1 ? 1 : value);
}

// The kind is checked at once: asking for 1 before setButtonNormal has supplied a picture leaves
// 0, so set the picture first.
void ThemedComboBox::setButtonThemeType(std::int32_t value)
{
    mButtonThemeType = value;
    ValidateButtonThemeType();
}

// The setter calls this method back, but with 0, which ends the recursion. Kinds other than 0 and
// 1 pass unchecked; drawOver then fills the button plainly where a picture is null.
void ThemedComboBox::ValidateButtonThemeType()
{
    if (mButtonThemeType == 1 && picButtonState[0].isNull())
        setButtonThemeType(0);
}

// Giving a null picture while the kind is 1 switches the kind back to 0. Like the other picture
// and colour setters it requests no repaint, so the new look appears at the box's next paint.
void ThemedComboBox::setButtonNormal(const QImage &picture)
{
    picButtonState[0] = picture;
    ValidateButtonThemeType();
}

void ThemedComboBox::setButtonOver(const QImage &picture)
{
    picButtonState[1] = picture;
}

void ThemedComboBox::setButtonPressed(const QImage &picture)
{
    picButtonState[2] = picture;
}

void ThemedComboBox::setButtonDisabled(const QImage &picture)
{
    picButtonState[3] = picture;
}

void ThemedComboBox::setComboBoxBorderColor(std::uint32_t color)
{
    mComboBoxBorderColor = color;
}

void ThemedComboBox::setDriveListBoxBorderColor(std::uint32_t color)
{
    mDriveListBoxBorderColor = color;
}

void ThemedComboBox::setImageComboBorderColor(std::uint32_t color)
{
    mImageComboBorderColor = color;
}

QList<QPair<QString, QVariant>> ThemedComboBox::saveProperties() const
{
    savedform::Entries out;
    savedform::write(out, QStringLiteral("BorderColorStyle"), mBorderColorStyle, 0);
    savedform::writePicture(out, QStringLiteral("ButtonDisabled"), picButtonState[3]);
    savedform::writePicture(out, QStringLiteral("ButtonNormal"), picButtonState[0]);
    savedform::writePicture(out, QStringLiteral("ButtonOver"), picButtonState[1]);
    savedform::writePicture(out, QStringLiteral("ButtonPressed"), picButtonState[2]);
    savedform::write(out, QStringLiteral("ButtonThemeType"), mButtonThemeType, 0);
    savedform::write(out, QStringLiteral("ComboBoxBorderColor"), mComboBoxBorderColor, mThemeEditBorder);
    savedform::write(out, QStringLiteral("DriveListBoxBorderColor"), mDriveListBoxBorderColor, mThemeEditBorder);
    savedform::write(out, QStringLiteral("ImageComboBorderColor"), mImageComboBorderColor, mThemeEditBorder);
    return out;
}

void ThemedComboBox::loadProperties(const QVariantMap &saved)
{
    // Measured before the colours are read, because a missing colour falls back to it. A colour
    // left at its default therefore follows the style in use at loading, not the one in use at
    // saving.
    mThemeEditBorder = GetThemeEditBorderColor();
    setBorderColorStyle(savedform::readInt(saved, QStringLiteral("BorderColorStyle"), 0));
    picButtonState[3] = savedform::readPicture(saved, QStringLiteral("ButtonDisabled"));
    picButtonState[0] = savedform::readPicture(saved, QStringLiteral("ButtonNormal"));
    picButtonState[1] = savedform::readPicture(saved, QStringLiteral("ButtonOver"));
    picButtonState[2] = savedform::readPicture(saved, QStringLiteral("ButtonPressed"));
    // Assigned directly rather than through the setter; the check at the end then judges the kind
    // against the pictures just loaded.
    mButtonThemeType = savedform::readInt(saved, QStringLiteral("ButtonThemeType"), 0);
    mComboBoxBorderColor = savedform::readColour(saved, QStringLiteral("ComboBoxBorderColor"), mThemeEditBorder);
    mDriveListBoxBorderColor =
        savedform::readColour(saved, QStringLiteral("DriveListBoxBorderColor"), mThemeEditBorder);
    mImageComboBorderColor = savedform::readColour(saved, QStringLiteral("ImageComboBorderColor"), mThemeEditBorder);
    ValidateButtonThemeType();
}

void ThemedComboBox::DrawLine(QPainter &painter, int x1, int y1, int x2, int y2, std::uint32_t colour)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QColor c = colourOf(colour);
    // Without its end point, as a line to (x2, y2) is drawn.
    if (x1 == x2) {
        // From (5, 2) to (5, 6) this paints rows 2 to 5. With both points equal the loop does not
        // run and nothing is drawn.
        const int step = y2 >= y1 ? 1 : -1;
        for (int y = y1; y != y2; y += step)
            painter.fillRect(x1, y, 1, 1, c);
    } else if (y1 == y2) {
        const int step = x2 >= x1 ? 1 : -1;
        for (int x = x1; x != x2; x += step)
            painter.fillRect(x, y1, 1, 1, c);
    } else {
        painter.setPen(QPen(c, 0));
        painter.drawLine(x1, y1, x2, y2);
    }
    painter.restore();
}

// ---- Attaching ------------------------------------------------------------------

QList<QComboBox *> ThemedComboBox::hookedBoxes() const
{
    QList<QComboBox *> boxes;
    for (const QPointer<QComboBox> &box : mBoxes) {
        if (box)
            boxes << box.data();
    }
    return boxes;
}

int ThemedComboBox::buttonState(const QComboBox *box) const
{
    return mDrawnStates.value(box, 0);
}

bool ThemedComboBox::hoverTimerActive() const
{
    return mHoverTimer->isActive();
}

void ThemedComboBox::AttachToComboBoxes()
{
    if (!mHost)
        return;
    for (QComboBox *box : mHost->findChildren<QComboBox *>()) {
        mActivated = true;
        hookBox(box);
    }
    // Set even when the host has no combo box, so later activations do not search again. Boxes
    // added to the host after this point are not taken.
    mActivated = true;
}

void ThemedComboBox::hookBox(QComboBox *box)
{
    // A second hooking would connect the signals twice.
    if (!box || mBoxes.contains(box))
        return;
    mBoxes << box;
    box->installEventFilter(this);
    // Moves without a button reach the box, as they do on every window.
    box->setMouseTracking(true);
    connect(box, &QComboBox::currentIndexChanged, this, [this, box] { Notify(box, Other); });
    connect(box, &QComboBox::editTextChanged, this, [this, box] { Notify(box, Other); });
    // By the time this signal comes the combo box part of the object is already gone, so unhookBox
    // may only compare the pointer, not call through it.
    connect(box, &QObject::destroyed, this, [this, box] { unhookBox(box); });
    if (QAbstractItemView *list = box->view()) {
        QWidget *popup = list->window();
        if (popup && popup != box->window()) {
            popup->installEventFilter(this);
            mPopupOwners.insert(popup, box);
        }
    }
    box->update();
}

void ThemedComboBox::unhookBox(QComboBox *box)
{
    // The QPointer of a box being destroyed is already cleared, so its entry is found as null and
    // not by address.
    mBoxes.removeAll(nullptr);
    mBoxes.removeAll(box);
    mDrawnStates.remove(box);
    for (auto it = mPopupOwners.begin(); it != mPopupOwners.end();) {
        if (it.value() == box)
            it = mPopupOwners.erase(it);
        else
            ++it;
    }
    // A null mTracked is treated like a match for the same reason: the tracked box may be the one
    // just destroyed, and the timer must not run on without a box.
    if (mTracked == box || !mTracked) {
        stopHoverTimer();
        mTracking = false;
        mTracked = nullptr;
    }
}

// ---- Messages -------------------------------------------------------------------

bool ThemedComboBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mHost) {
        if (event->type() == QEvent::WindowActivate && !mActivated && mStyleActive)
            AttachToComboBoxes();
        else if (event->type() == QEvent::ThemeChange || event->type() == QEvent::StyleChange)
            mStyleActive = IsThemed();
        // False lets the host handle its own event as usual; the filter only listens here.
        return false;
    }
    if (QComboBox *owner = mPopupOwners.value(watched, nullptr)) {
        if (event->type() == QEvent::Show)
            Notify(owner, Other);
        else if (event->type() == QEvent::Hide)
            Notify(owner, CloseUp);
        return false;
    }
    auto *box = qobject_cast<QComboBox *>(watched);
    if (!box || !mBoxes.contains(box))
        return false;
    switch (event->type()) {
    case QEvent::Paint: {
        // Qt's own paint first, then the flat frame and button over it.
        static_cast<QObject *>(box)->event(event);
        // Calling event() directly bypasses the filters, so this does not come back here. True is
        // returned afterwards, since Qt would otherwise paint the box again over the flat look.
        QPainter painter(box);
        drawOver(box, painter);
        return true;
    }
    case QEvent::MouseMove:
        if (IsMouseOver(box)) {
            mTracked = box;
            // Only the first move over the box starts the hover. Later moves leave m alone, so
            // moving with the button held does not turn 3 back into 1.
            if (!mTracking) {
                mTracking = true;
                m = 1;
                mHoverTimer->start();
                PaintCombo(box);
            }
        } else {
            // The box holds the mouse while its list is dropped down.
            m = 3;
        }
        break;
    case QEvent::MouseButtonPress:
        // mTracked is set by a move over the box and stays set after the hover ends, so a press
        // counts only on the box last moved over.
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && box == mTracked) {
            m = 3;
            PaintCombo(box);
        }
        break;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && box == mTracked) {
            m = 5;
            PaintCombo(box);
        }
        break;
    case QEvent::Leave:
        // The pointer has left the box: as the hover timer's finding, for
        // desktops that stop updating the pointer position once it is gone.
        if (box == mTracked && mTracking)
            pointerLeft(box);
        break;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::EnabledChange:
        Notify(box, Other);
        break;
    default: break;
    }
    return false;
}

void ThemedComboBox::Notify(QComboBox *box, Notification code)
{
    if (!mTracked || box != mTracked)
        return;
    // The state is cleared before PaintCombo because ButtonStateFor reads it: a box left at m = 3
    // with p set goes to 0 and false, which gives state 1. With mTracking off, the next move over
    // the box starts a new hover.
    if (code == CloseUp) {
        p = false;
        m = 0;
        mTracking = false;
        stopHoverTimer();
    }
    PaintCombo(mTracked);
}

void ThemedComboBox::HoverTimer_Timer()
{
    QComboBox *box = mTracked;
    if (!box) {
        stopHoverTimer();
        return;
    }
    if (IsMouseOver(box)) {
        mTracking = true;
        // While the list is open, a finished release (5) becomes plain hover, but a held button
        // (3) is kept. No repaint is requested here.
        if (m != 3 && droppedDown(box))
            m = 1;
        return;
    }
    pointerLeft(box);
}

void ThemedComboBox::pointerLeft(QComboBox *box)
{
    // p is left as it is, so a button still held or a list opened by a press keeps its pressed
    // look after the pointer has gone; a release or the closing of the list clears it.
    mTracking = false;
    m = 0;
    stopHoverTimer();
    PaintCombo(box);
}

void ThemedComboBox::stopHoverTimer()
{
    mHoverTimer->stop();
}

bool ThemedComboBox::IsMouseOver(const QComboBox *box) const
{
    return WidgetUnderCursor() == box;
}

// ---- Painting -------------------------------------------------------------------

int ThemedComboBox::ButtonStateFor(const QComboBox *box)
{
    int s;
    if (!box->isEnabled()) {
        s = 4;
    } else {
        // More than a query: 3 sets p and 5 clears it. A click gives m = 3, so p is set and the
        // state is 3; the release gives m = 5, so p is cleared and the state is 2 over the box or
        // 1 away from it. Asking again with the same m gives the same p, so PaintCombo and
        // drawOver may both call this.
        switch (m) {
        case 1: s = p ? 3 : 2; break;
        case 3:
            p = true;
            s = 3;
            break;
        case 5:
            p = false;
            s = IsMouseOver(box) ? 2 : 1;
            break;
        default: s = p ? 3 : 1; break;
        }
        // A list opened without a press, from the keyboard for instance, shows the normal button
        // even under the mouse.
        if (droppedDown(box) && !p)
            s = 1;
    }
    return s;
}

void ThemedComboBox::PaintCombo(QComboBox *box)
{
    // The state follows the event now; the drawing comes with the repaint.
    mDrawnStates.insert(box, ButtonStateFor(box));
    box->update();
}

void ThemedComboBox::drawOver(QComboBox *box, QPainter &painter)
{
    const int s = ButtonStateFor(box);
    mDrawnStates.insert(box, s);
    QStyle *style = box->style();
    const QStyleOptionComboBox opt = comboOption(box);
    const QRect arrow = style->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, box);
    // One column more than the arrow, for the border at the right edge. With a box 120 wide and an
    // arrow of 19, w is 20 and the button covers columns 100 to 118, leaving 119 to the border.
    const int w = arrow.width() + 1;
    const int right = box->width();
    const int bottom = box->height();
    const QColor face = box->palette().color(box->isEditable() ? QPalette::Base : QPalette::Button);
    const std::uint32_t faceRgb = winRgb(face);
    const QColor border = colourOf(mBorderColorStyle == 0 ? mThemeEditBorder : mComboBoxBorderColor);

    painter.setRenderHint(QPainter::Antialiasing, false);
    // Cover the style's separator left of the button.
    for (int c = 0; c <= 1; ++c)
        DrawLine(painter, right - w - c, 2, right - w - c, bottom - 2, faceRgb);
    if (QLineEdit *edit = box->lineEdit()) {
        // QComboBox lays out its edit again by itself, on a resize for example, so the inset is
        // checked at each paint. At 120 by 24 with w = 20 it covers columns 3 to 99 and rows 3 to
        // 21.
        const QRect inset(3, 3, right - w - 3, bottom - 5);
        if (edit->geometry() != inset)
            edit->setGeometry(inset);
    }
    FrameRectangle(painter, 1, 1, right - 2, bottom - 2, face);
    FrameRectangle(painter, 0, 0, right, bottom, border);

    const QRect button(right - w, 1, w - 1, bottom - 2);
    painter.save();
    // Keeps whatever a style draws beyond the button's rectangle off the border painted just
    // before.
    painter.setClipRect(button);
    if (mButtonThemeType == 0) {
        QStyleOptionButton look;
        look.initFrom(box);
        look.rect = button;
        // initFrom copies the whole box's hover and focus; they are removed so that s alone
        // decides the button's look.
        look.state &= ~(QStyle::State_MouseOver | QStyle::State_Sunken | QStyle::State_HasFocus);
        switch (s) {
        case 2: look.state |= QStyle::State_MouseOver | QStyle::State_Raised; break;
        case 3: look.state |= QStyle::State_Sunken | QStyle::State_On; break;
        case 4: look.state &= ~QStyle::State_Enabled; break;
        default: look.state |= QStyle::State_Raised; break;
        }
        if (s == 4)
            look.palette.setCurrentColorGroup(QPalette::Disabled);
        style->drawPrimitive(QStyle::PE_PanelButtonCommand, &look, &painter, box);
        QStyleOption mark = look;
        // Half the button's shorter side, but at least 5 pixels: a button of 19 by 22 gets an
        // arrow of 9. When pressed it moves one pixel right and down.
        const int size = std::max(5, std::min(button.width(), button.height()) / 2);
        mark.rect = QRect(0, 0, size, size);
        mark.rect.moveCenter(button.center() + (s == 3 ? QPoint(1, 1) : QPoint()));
        style->drawPrimitive(QStyle::PE_IndicatorArrowDown, &mark, &painter, box);
    } else {
        // States 1 to 4 map to pictures 0 to 3; ButtonStateFor returns no other value, so the
        // index stays in range.
        const QImage &picture = picButtonState[s - 1];
        if (picture.isNull())
            painter.fillRect(button, box->palette().color(QPalette::Button));
        else
            painter.drawImage(button, picture);
    }
    painter.restore();
}
