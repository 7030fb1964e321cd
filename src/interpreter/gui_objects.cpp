#include "interpreter/gui_objects.h"

#include "controls/cut_text_box.h"
#include "interpreter/shown_in_box.h"
#include "interpreter/win_module.h"
#include "model/helpers.h"
#include "model/run_error.h"
#include "platform/shown_text.h"

#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

struct ObjectType {
    const char *type;
    const char *arrayName; // the template array the controls belong to
    std::int16_t width, height;
};

// The five types and their template sizes in twips.
const ObjectType kTypes[] = {
    {"BUTTON", "objBUTTON", 1245, 480}, {"LABEL", "objlabel", 975, 375}, {"TAREA", "objTAREA", 1245, 720},
    {"TBOX", "objTBOX", 1305, 360},     {"PIC", "objPIC", 1020, 945},
};

const ObjectType *typeOf(const QString &sTYPE)
{
    for (const ObjectType &t : kTypes) {
        if (sTYPE == QLatin1String(t.type))
            return &t;
    }
    return nullptr;
}

int pixels(std::int16_t twips, double twipsPerPixel)
{
    return static_cast<int>(std::lround(twips / twipsPerPixel));
}

} // namespace

// ---- PictureArea ------------------------------------------------------------

PictureArea::PictureArea(QWidget *parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QColor PictureArea::background() const
{
    return palette().color(QPalette::Window);
}

void PictureArea::fitImage()
{
    const QSize size = contentsRect().size().expandedTo(QSize(1, 1));
    if (size == mImage.size())
        return;
    // What is drawn stays where it is; new room gets the background.
    QImage grown(size, QImage::Format_RGB32);
    grown.fill(background());
    if (!mImage.isNull()) {
        QPainter p(&grown);
        p.drawImage(0, 0, mImage);
    }
    mImage = grown;
}

void PictureArea::drawLine(const QPointF &from, const QPointF &to)
{
    fitImage();
    QPainter p(&mImage);
    p.setRenderHint(QPainter::Antialiasing, false);
    if (mInvert) {
        // XOR with white inverts; a second time gives the pixel back.
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p.setPen(QPen(Qt::white, 3));
    } else {
        p.setPen(QPen(palette().color(QPalette::WindowText), 3));
    }
    p.drawLine(from, to);
    p.end();
    update();
}

void PictureArea::setPicture(const QImage &picture)
{
    fitImage();
    mImage.fill(background());
    if (!picture.isNull()) {
        QPainter p(&mImage);
        p.drawImage(0, 0, picture);
    }
    update();
}

void PictureArea::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    fitImage();
    QPainter p(this);
    p.drawImage(contentsRect().topLeft(), mImage);
}

void PictureArea::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    fitImage();
}

// ---- cGUI_obj ---------------------------------------------------------------

cGUI_obj::~cGUI_obj()
{
    // The control may outlive the object (Remove leaves it on the window):
    // its watch no longer asks this object.
    if (mWatched && objGUI)
        cutTextBox::watch(objGUI, [] { return nullptr; });
}

bool cGUI_obj::editedByUser() const
{
    // Set by typing only, cleared by setting the text and by an undo back
    // to it.
    return cutTextBox::editedSinceFilled(objGUI.data());
}

cutTextBox::CutPtr cGUI_obj::heldCut() const
{
    return mShownCut && objGUI && !editedByUser() ? mCut : nullptr;
}

QString cGUI_obj::sText() const
{
    QString text;
    if (mShownCut && objGUI && !editedByUser())
        text = mWholeText;
    else if (auto *button = qobject_cast<QPushButton *>(objGUI.data()))
        text = button->text();
    else if (auto *label = qobject_cast<QLabel *>(objGUI.data()))
        text = label->text();
    else if (auto *area = qobject_cast<QPlainTextEdit *>(objGUI.data()))
        text = area->toPlainText();
    else if (auto *box = qobject_cast<QLineEdit *>(objGUI.data()))
        text = box->text();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

bool cGUI_obj::appendedInArea(QPlainTextEdit *area, const QString &text)
{
    // The area holds mWholeText as it was set (a CR at its end would pair
    // with an LF that follows), and the longer text is shown whole too.
    if (mShownCut || mWholeText.isEmpty() || mWholeText.endsWith(QLatin1Char('\r')) || editedByUser()
        || !text.startsWith(mWholeText))
        return false;
    // The document ends as setting the whole text would leave it: no undo
    // step, not modified, the cursor at the start and the view at the top
    // left. Laying out only the added lines spares a growing log the cost
    // of laying out all of it on every line.
    QTextDocument *document = area->document();
    QTextCursor end(document);
    end.movePosition(QTextCursor::End);
    end.insertText(QStringView(text).sliced(mWholeText.size()).toString());
    document->clearUndoRedoStacks();
    document->setModified(false);
    area->moveCursor(QTextCursor::Start);
    area->horizontalScrollBar()->setValue(0);
    area->verticalScrollBar()->setValue(0);
    mWholeText = text;
    return true;
}

void cGUI_obj::setSText(const QString &vData)
{
    QString text = vData;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    auto *area = qobject_cast<QPlainTextEdit *>(objGUI.data());
    auto *box = qobject_cast<QLineEdit *>(objGUI.data());
    QString shown;
    platform::LeftOuts leftOut;
    if (area)
        shown = shownInPlainTextBox(text, platform::kEditableChars, platform::kEditableLineChars, &leftOut);
    else if (box)
        shown = platform::editableOneLineText(text, &leftOut);
    else
        shown = platform::shownText(text);
    if (area && shown == text && appendedInArea(area, text))
        return;
    // The control's own text is whole when nothing was cut.
    mShownCut = objGUI && !qobject_cast<PictureArea *>(objGUI.data()) && shown != text;
    mWholeText = text;
    // A text field's line breaks are LF, one character each, in the text
    // and in what the field holds of it.
    mCut = mShownCut && (area || box) ? std::make_shared<const cutTextBox::Cut>(cutTextBox::Cut{shown, text, std::move(leftOut)})
                                      : nullptr;
    if (auto *button = qobject_cast<QPushButton *>(objGUI.data())) {
        button->setText(shown);
    } else if (auto *label = qobject_cast<QLabel *>(objGUI.data())) {
        label->setText(shown);
    } else if (area) {
        area->setPlainText(shown);
        area->document()->setModified(false);
    } else if (box) {
        box->setText(shown);
    }
    if (!area && !box)
        return;
    // A field holding a cut is read-only until the user replaces it.
    if (mWatched) {
        cutTextBox::refresh(objGUI);
    } else if (mShownCut) {
        mWatched = true;
        cutTextBox::watch(objGUI, [this] { return heldCut(); });
    }
}

void cGUI_obj::setX(std::int16_t vData)
{
    mX = vData;
    place();
}

void cGUI_obj::setY(std::int16_t vData)
{
    mY = vData;
    place();
}

void cGUI_obj::setW(std::int16_t vData)
{
    if (vData < 1)
        return;
    mW = vData;
    place();
}

void cGUI_obj::setH(std::int16_t vData)
{
    if (vData < 1)
        return;
    mH = vData;
    place();
}

void cGUI_obj::place()
{
    if (!objGUI)
        return;
    const double tx = TwipsPerPixelX();
    const double ty = TwipsPerPixelY();
    objGUI->setGeometry(pixels(mX, tx), pixels(mY, ty), std::max(1, pixels(mW, tx)), std::max(1, pixels(mH, ty)));
}

// ---- GUI_Collection -----------------------------------------------------------

const char *const GUI_Collection::kTypeProperty = "guiType";
const char *const GUI_Collection::kIndexProperty = "guiIndex";

GUI_Collection::GUI_Collection(QWidget *Parent, ProgramState &state) : Parent(Parent), mState(state) {}

GUI_Collection::~GUI_Collection()
{
    // The objects end with the window. A control may be in the middle of
    // one of its own events: it goes once that is over.
    for (const auto &object : mObjects) {
        if (object->objGUI) {
            object->objGUI->hide();
            object->objGUI->deleteLater();
        }
    }
}

QWidget *GUI_Collection::makeControl(const QString &sTYPE, int index)
{
    QWidget *control = nullptr;
    if (sTYPE == QLatin1String("BUTTON")) {
        auto *button = new QPushButton(TranslateText(QStringLiteral("button")), Parent);
        button->setAutoDefault(false);
        control = button;
    } else if (sTYPE == QLatin1String("LABEL")) {
        auto *label = new QLabel(TranslateText(QStringLiteral("label")), Parent);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        control = label;
    } else if (sTYPE == QLatin1String("TAREA")) {
        auto *area = new QPlainTextEdit(QStringLiteral("text area"), Parent);
        area->setLineWrapMode(QPlainTextEdit::NoWrap);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Its presses arrive at the viewport.
        area->viewport()->setProperty(kTypeProperty, sTYPE);
        area->viewport()->setProperty(kIndexProperty, index);
        control = area;
    } else if (sTYPE == QLatin1String("TBOX")) {
        auto *box = new QLineEdit(QStringLiteral("text box"), Parent);
        // As long as the user types (the default would stop at 32 767,
        // short of what a box shows whole).
        box->setMaxLength(std::numeric_limits<int>::max());
        control = box;
    } else if (sTYPE == QLatin1String("PIC")) {
        control = new PictureArea(Parent);
    }
    const ObjectType *type = typeOf(sTYPE);
    control->setObjectName(QLatin1String(type->arrayName) + QString::number(index));
    control->setProperty(kTypeProperty, sTYPE);
    control->setProperty(kIndexProperty, index);
    return control;
}

cGUI_obj *GUI_Collection::Add(const QString &sID, const QString &sTYPE, const QString &sKey)
{
    const ObjectType *type = typeOf(sTYPE);
    if (!type) {
        ShowMessage(mState, QStringLiteral("Trying to add wrong object: ") + sTYPE);
        return nullptr;
    }
    const QString key = sKey.toLower();
    if (!key.isEmpty() && std::find(mKeys.begin(), mKeys.end(), key) != mKeys.end())
        throw RunError::duplicateKey();

    auto found = std::find_if(mLastIndex.begin(), mLastIndex.end(), [&](const auto &e) { return e.first == sTYPE; });
    if (found == mLastIndex.end())
        found = mLastIndex.insert(mLastIndex.end(), {sTYPE, 0});
    const int index = ++found->second;

    auto object = std::make_unique<cGUI_obj>();
    object->setSID(sID);
    object->setSTYPE(sTYPE);
    object->index = index;
    object->objGUI = makeControl(sTYPE, index);
    object->setW(type->width);
    object->setH(type->height);
    object->objGUI->raise();
    object->objGUI->show();
    mObjects.push_back(std::move(object));
    mKeys.push_back(key);
    return mObjects.back().get();
}

cGUI_obj &GUI_Collection::Item(int position) const
{
    if (position < 1 || position > count())
        throw RunError::invalidArgument();
    return *mObjects[static_cast<std::size_t>(position - 1)];
}

cGUI_obj &GUI_Collection::Item(const QString &key) const
{
    const auto at = std::find(mKeys.begin(), mKeys.end(), key.toLower());
    if (key.isEmpty() || at == mKeys.end())
        throw RunError::invalidArgument();
    return *mObjects[static_cast<std::size_t>(at - mKeys.begin())];
}

void GUI_Collection::Remove(const QString &key)
{
    const auto at = std::find(mKeys.begin(), mKeys.end(), key.toLower());
    if (key.isEmpty() || at == mKeys.end())
        throw RunError::invalidArgument();
    const auto i = at - mKeys.begin();
    mObjects.erase(mObjects.begin() + i);
    mKeys.erase(at);
}

cGUI_obj *GUI_Collection::getObjectFromIndex(int Index, const QString &sTYPE) const
{
    for (const auto &object : mObjects) {
        if (object->index == Index && object->sTYPE() == sTYPE)
            return object.get();
    }
    return nullptr;
}

cGUI_obj *GUI_Collection::findByID(const QString &name) const
{
    for (const auto &object : mObjects) {
        if (object->sID().compare(name, Qt::CaseInsensitive) == 0)
            return object.get();
    }
    return nullptr;
}
