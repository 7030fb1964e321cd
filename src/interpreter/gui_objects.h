#pragma once
// The objects of the run-time user window: one `cGUI_obj` per object a
// WINDOW block describes, kept in the window's `GUI_Collection`.
//
//   TYPE      control                          template size (twips)
//   BUTTON    push button                      1245 x 480
//   LABEL     static text                       975 x 375
//   TAREA     multi-line text, both scroll bars 1245 x 720
//   TBOX      single-line text                 1305 x 360
//   PIC       picture area (PictureArea)       1020 x 945
//
// Positions and sizes are twips, as the WINDOW block and the assignments
// give them; the control is placed at the nearest pixels. Each type numbers
// its controls from 1 in the order they are made (the control-array index
// that the window's event handlers receive).
#include "controls/cut_text_box.h"

#include <QFrame>
#include <QImage>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class ProgramState;

// A picture area: what is drawn on it is kept in an image, so that it
// survives repaints. Coordinates are pixels from the top left of the area
// inside its border. Lines are 3 pixels wide in the window-text colour; in
// the invert mode every pixel drawn turns into its inverse, so that a line
// drawn twice leaves the picture as it was.
class PictureArea : public QFrame {
    Q_OBJECT
public:
    explicit PictureArea(QWidget *parent = nullptr);

    const QImage &image() const { return mImage; }
    bool invertMode() const { return mInvert; }
    void setInvertMode(bool invert) { mInvert = invert; }
    void drawLine(const QPointF &from, const QPointF &to);
    // Shows the picture from the top left; a null image clears the area.
    void setPicture(const QImage &picture);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QColor background() const;
    // The image takes the size of the area inside the border.
    void fitImage();

    QImage mImage;
    bool mInvert = false;
};

class QPlainTextEdit;

class cGUI_obj {
public:
    cGUI_obj() = default;
    ~cGUI_obj();
    cGUI_obj(const cGUI_obj &) = delete;
    cGUI_obj &operator=(const cGUI_obj &) = delete;

    // The object's control.
    QPointer<QWidget> objGUI;
    // Its index in its type's control array.
    int index = 0;

    const QString &sID() const { return mID; }
    void setSID(const QString &vData) { mID = vData; }
    const QString &sTYPE() const { return mTYPE; }
    void setSTYPE(const QString &vData) { mTYPE = vData; }
    const QString &sFunction1() const { return mFunction1; }
    void setSFunction1(const QString &vData) { mFunction1 = vData; }
    const QString &sFunction2() const { return mFunction2; }
    void setSFunction2(const QString &vData) { mFunction2 = vData; }

    // The caption of a button or label, the content of a text field; a
    // picture has none ("" and setting does nothing). Line breaks are CR LF.
    //
    // A label or a button shows the text cut to what a screen can show
    // (platform/shown_text.h). A text area or a text box, which the user
    // edits, shows it whole within the editable bounds
    // (platform::kEditableLineChars, kEditableChars; a text box lays its
    // whole text out as one line and takes kEditableLineChars in all), so
    // that every line of a log can be reached and an edit anywhere keeps the
    // rest; a longer text it shows cut and read-only
    // (controls/cut_text_box.h) until the user selects all and types over
    // it. The object keeps the whole text: reading gives it back whole while
    // the control holds what was set (or its cut form), and an edited field
    // reads as it stands.
    //
    // A text area given a text that goes on from the one it holds whole (a
    // log that a flowchart appends to) takes only the added part.
    QString sText() const;
    void setSText(const QString &vData);

    // Left, top, width and height in twips. Widths and heights below 1 are
    // not taken.
    std::int16_t x() const { return mX; }
    std::int16_t y() const { return mY; }
    std::int16_t w() const { return mW; }
    std::int16_t h() const { return mH; }
    void setX(std::int16_t vData);
    void setY(std::int16_t vData);
    void setW(std::int16_t vData);
    void setH(std::int16_t vData);

    // The picture a button keeps without showing it.
    QImage storedPicture;

private:
    void place();

    // The user changed the text field since the last setSText (an undo
    // back to it is no change): else it holds the text last set as it
    // shows it.
    bool editedByUser() const;
    // The cut while the field shows one the user has not replaced, else
    // null (for cutTextBox::watch).
    cutTextBox::CutPtr heldCut() const;
    // Appends the rest of `text`, which the area shows whole, to the area
    // when it holds the start of it whole; false when it cannot.
    bool appendedInArea(QPlainTextEdit *area, const QString &text);

    QString mID, mTYPE, mFunction1, mFunction2;
    // The text last set, whole (line breaks LF).
    QString mWholeText;
    // The control shows mWholeText cut; a text field then holds mCut->shown.
    bool mShownCut = false;
    cutTextBox::CutPtr mCut;
    // The text field is watched for holding a cut.
    bool mWatched = false;
    std::int16_t mX = 0, mY = 0, mW = 0, mH = 0;
};

class GUI_Collection {
public:
    // `Parent` is the window the controls are made on; the type's texts
    // go to the message window of `state`.
    GUI_Collection(QWidget *Parent, ProgramState &state);
    ~GUI_Collection();
    GUI_Collection(const GUI_Collection &) = delete;
    GUI_Collection &operator=(const GUI_Collection &) = delete;

    QWidget *Parent;

    // Makes an object of the type with its control in front of all others
    // (default text "button", "label", "text area", "text box"), kept under
    // the key (letter case ignored) unless it is "". An unknown type:
    // "Trying to add wrong object: " + type in the message window, and
    // nothing. A key already in use is error 457.
    cGUI_obj *Add(const QString &sID, const QString &sTYPE, const QString &sKey);
    // By 1-based position or key; error 5 when there is none.
    cGUI_obj &Item(int position) const;
    cGUI_obj &Item(const QString &key) const;
    int count() const { return static_cast<int>(mObjects.size()); }
    void Remove(const QString &key);
    // The first object, in the order they were made, whose control has the
    // index and whose type is the type; null when there is none.
    cGUI_obj *getObjectFromIndex(int Index, const QString &sTYPE) const;
    // The first object with the name (letter case ignored); null when none.
    cGUI_obj *findByID(const QString &name) const;

    // The objects in the order they were made (NewEnum).
    auto begin() const { return mObjects.begin(); }
    auto end() const { return mObjects.end(); }

    // The names of the two properties every control (and the viewport of a
    // multi-line text) carries: its TYPE and its index, for the window's
    // event handlers.
    static const char *const kTypeProperty;
    static const char *const kIndexProperty;

private:
    QWidget *makeControl(const QString &sTYPE, int index);

    ProgramState &mState;
    std::vector<std::unique_ptr<cGUI_obj>> mObjects;
    std::vector<QString> mKeys; // lower-case key of each object, "" for none
    std::vector<std::pair<QString, int>> mLastIndex;
};
