#pragma once
// The ten pages of the built-in functions dialog (frmFunctions). Each page
// is one frame with its controls, what OK writes into a block of its type
// and what Edit and Duplicate copy into it from a block. The dialog sets
// the block's type; a page writes only the parameters it owns:
//
//   page  frame            type         parameters
//   0     "OutBit()"       OUTBIT       z1,z3..z9 "S11".."S51" or "", z2..z10 "1"/"0"
//   1     "RGB()"          RGBCODE      z1 red (pin 6), z2 green (9), z3 blue (10)
//   2     "TimeSet()"      TIMESET1     z1 hour, z2 minute, z3 variable, z4 seconds
//   3     "Audio()"        AudioPlayer  z1 file path, z2 "Play"/"Stop"
//   4     "Image()"        ImageViewer  z1 file path, z2 caption
//   5     "ShowNumer()"    ShowNumber   z1 number or variable
//   6     "Clock()"        EClock       z1 the time shown, z2 variable
//   7     "LoadCell()"     LoadCell     z1 variable
//   8     "Digital Output" P_OUTPUT     z1 output number or variable
//   9     "Stop Watch"     StopWatch    z1 "sStart"/"sStop", z2 variable
//
// Every text is stored as typed: nothing is trimmed or checked.
#include "blockedit/property_dialog.h"

#include <QColor>
#include <QGroupBox>
#include <QString>
#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;
class XpBs;
class cBlock;
class ctlTcrollBar;

class FunctionPage : public QGroupBox {
    Q_OBJECT
public:
    FunctionPage(QWidget *parent, int index, const QString &caption);

    int index() const { return mIndex; }
    // Writes the page's parameters (the dialog has set the type).
    virtual void write(cBlock &block) const = 0;
    // Copies a block's parameters into the page's controls; the other
    // controls keep what they hold.
    virtual void prefill(const cBlock &block, DialogOpener opener) = 0;

private:
    int mIndex;
};

// Page 0: pins 6 to 10 set ON or OFF in one block. Row k (0..4) is pin 6+k:
// its tick Check1[k], "ON" Option1[2k], "OFF" Option1[2k+1].
class OutBitPage : public FunctionPage {
    Q_OBJECT
public:
    explicit OutBitPage(QWidget *parent);
    void write(cBlock &block) const override;
    void prefill(const cBlock &block, DialogOpener opener) override;

    // The code a ticked row stores: "S11" for pin 6 .. "S51" for pin 10.
    static QString pinCode(int row) { return QStringLiteral("S") + QString::number(row + 1) + u'1'; }

    std::array<QFrame *, 5> Frame5{}; // the frame around each row
    std::array<QCheckBox *, 5> Check1{};
    std::array<QRadioButton *, 10> Option1{};
    std::array<QLabel *, 5> pinLabels{}; // Label1(0)..Label1(4), "Pin 6".."Pin 10"
};

// Page 1: red, green and blue 0..255 on pins 6, 9 and 10, each a slider
// and a value box, and a preview of the colour. A slider's Change writes
// its value into its box and repaints the preview; typing moves nothing.
class RgbPage : public FunctionPage {
    Q_OBJECT
public:
    explicit RgbPage(QWidget *parent);
    void write(cBlock &block) const override;
    void prefill(const cBlock &block, DialogOpener opener) override;

    // The preview's colour (white in a new page).
    QColor previewColour() const;

    ctlTcrollBar *HScroll1, *HScroll9, *HScroll10; // red, green, blue
    QComboBox *cboxOperand1, *cboxOperand2, *cboxOperand3;
    QFrame *Shape1; // the colour preview

private:
    void slider_Change(int row);
    void paintPreview();
    std::array<ctlTcrollBar *, 3> mSliders{};
    std::array<QComboBox *, 3> mBoxes{};
};

// Page 2: the hour and minute TIMESET1 compares the clock with, the
// variable it sets and the seconds (stored, not read by the block).
class TimeSetPage : public FunctionPage {
    Q_OBJECT
public:
    explicit TimeSetPage(QWidget *parent);
    void write(cBlock &block) const override;
    void prefill(const cBlock &block, DialogOpener opener) override;

    QComboBox *Combo1;       // hour, "0".."23"
    QComboBox *Combo2;       // minute, "0".."59"
    QComboBox *Combo4;       // seconds
    QComboBox *cboxOperand4; // variable
};

// The two file pages' picker: ShowOpenFileDialog (controls/file_dialogs.h)
// with the title and filter (Windows form: "label|patterns|..."),
// starting in the media folder. A chosen path goes into `box` when it names an existing ordinary
// file that is not hidden; else "File not found:" and the path are shown
// under `notFoundTitle` and the box keeps its text. Cancel changes nothing.
// A failure of the dialog is shown as `failurePrefix` and its description.
void pickMediaFileInto(QWidget *owner, QLineEdit *box, const QString &filter, const QString &title,
                       const QString &notFoundTitle, const QString &failurePrefix);
// The pickers' filters, in the Windows form.
QString audioFileFilter();
QString imageFileFilter();
// True for an existing ordinary file (no folder) that is not hidden.
bool isVisibleOrdinaryFile(const QString &path);

// Page 3: an audio or video file and whether the block plays or stops it.
class AudioPage : public FunctionPage {
    Q_OBJECT
public:
    explicit AudioPage(QWidget *parent);
    void write(cBlock &block) const override;
    void prefill(const cBlock &block, DialogOpener opener) override;
    void Command2_click(); // "Select Audio File"

    QLineEdit *txtFile;
    XpBs *Command2; // "Select Audio File"
    std::array<QRadioButton *, 2> opt{}; // "Play", "Stop"
};

// Page 4: a picture file and its caption for the picture viewer.
class ImagePage : public FunctionPage {
    Q_OBJECT
public:
    explicit ImagePage(QWidget *parent);
    void write(cBlock &block) const override;
    void prefill(const cBlock &block, DialogOpener opener) override;
    void XpBs1_click(); // "Select Image File"

    QLineEdit *imgFile;
    XpBs *XpBs1; // "Select Image File"
    QLineEdit *ICaption;
};

// Pages 5, 7 and 8: one number or variable in zParam1 (ShowNumber,
// LoadCell, P_OUTPUT).
class ValuePage : public FunctionPage {
    Q_OBJECT
public:
    ValuePage(QWidget *parent, int index, const QString &caption, const QString &hintName, const QString &hint,
              const QString &labelName, const QString &label, const QString &comboName);
    void write(cBlock &block) const override;
    void prefill(const cBlock &block, DialogOpener opener) override;

    QComboBox *combo; // Combo5, Combo6 or Combo7
};

// Page 6: the clock block. It shows the time of day when the page is
// chosen or the dialog shown with it; OK stores that text.
class ClockPage : public FunctionPage {
    Q_OBJECT
public:
    explicit ClockPage(QWidget *parent);
    void write(cBlock &block) const override;
    void prefill(const cBlock &block, DialogOpener opener) override;
    // CHR := the time of day now in the long time format.
    void setClockText();

    QLabel *CHR; // the clock text
    QComboBox *Combo3; // the variable
};

// Page 9: starts or stops the stopwatch and names the variable of the
// elapsed seconds.
class StopWatchPage : public FunctionPage {
    Q_OBJECT
public:
    explicit StopWatchPage(QWidget *parent);
    void write(cBlock &block) const override;
    void prefill(const cBlock &block, DialogOpener opener) override;

    std::array<QRadioButton *, 2> Option2{}; // "Start", "Stop"
    QComboBox *Combo8; // the variable of the elapsed seconds
};
