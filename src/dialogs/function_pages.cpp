/*
 * Builds the pages of the functions dialog and moves texts between their controls and a block's
 * zParam entries. A page's write and prefill are mirror images: they share the parameter indexes
 * and the stored code words, so a change to one needs the same change in the other. Control flows
 * outside that pair in three places: the colour sliders update their boxes and the preview, the
 * two file buttons go through pickMediaFileInto, and the clock page has its text set by a separate
 * call to setClockText before write reads it.
 */
#include "dialogs/function_pages.h"

#include "controls/file_dialogs.h"
#include "controls/tcroll_bar.h"
#include "controls/xp_button.h"
#include "dialogs/slider_text.h"
#include "model/block.h"
#include "model/helpers.h"
#include "model/run_error.h"
#include "platform/clock.h"
#include "platform/media_files.h"
#include "platform/time_text.h"
#include "platform/ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Takes the untranslated Latin-1 text and translates it here, so callers pass the plain literal.
// The object name is set apart from the text and stays the same in every language. The parent owns
// the label.
QLabel *label(QWidget *parent, const QString &name, const char *text)
{
    auto *l = new QLabel(TranslateText(QString::fromLatin1(text)), parent);
    l->setObjectName(name);
    return l;
}

QLabel *hint(QWidget *parent, const QString &name, const char *text)
{
    QLabel *l = label(parent, name, text);
    // Wrapping lets a long hint break over lines where a plain label would widen the page.
    l->setWordWrap(true);
    return l;
}

// Both ends are included: numbers(0, 23) gives 24 entries, "0" to "23". A from above to gives an
// empty list.
QStringList numbers(int from, int to)
{
    QStringList list;
    for (int n = from; n <= to; ++n)
        list << QString::number(n);
    return list;
}

// Radio buttons with the same parent exclude each other in Qt, so the parent passed here decides
// which options form a group.
QRadioButton *option(QWidget *parent, const QString &name, const char *caption)
{
    auto *b = new QRadioButton(TranslateText(QString::fromLatin1(caption)), parent);
    b->setObjectName(name);
    return b;
}

// Gives both file pages a button of the same look and size; the caller connects its click.
XpBs *pickerButton(QWidget *parent, const char *name, const char *caption)
{
    auto *b = new XpBs(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setCaption(TranslateText(QString::fromLatin1(caption)));
    b->setButtonStyle(3);
    b->setFixedSize(121, 27);
    return b;
}

// A colour value box text that names a variable: it begins with a letter
// or "_". Its slider is left alone, so the name is never overwritten.
bool namesVariable(const QString &text)
{
    // The empty test has to come first, because at(0) needs at least one character. "red1" and
    // "_x" count as names; "12", "-5" and an empty text do not.
    return !text.isEmpty() && (text.at(0).isLetter() || text.at(0) == u'_');
}

} // namespace

FunctionPage::FunctionPage(QWidget *parent, int index, const QString &caption)
    : QGroupBox(caption, parent), mIndex(index)
{
    // The index goes into the object name as well, so page 3 is "frame_3".
    setObjectName(QStringLiteral("frame_%1").arg(index));
}

// ---- Page 0: OUTBIT ----

OutBitPage::OutBitPage(QWidget *parent) : FunctionPage(parent, 0, TranslateText(QStringLiteral("OutBit()")))
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(hint(this, QStringLiteral("Label1_5"), "Select  the Pin and Click ON or OFF OFF"));
    for (int k = 0; k < 5; ++k) {
        Frame5[k] = new QFrame(this);
        Frame5[k]->setObjectName(QStringLiteral("Frame5_%1").arg(k));
        Frame5[k]->setFrameShape(QFrame::StyledPanel);
        auto *row = new QHBoxLayout(Frame5[k]);
        row->setContentsMargins(6, 2, 6, 2);
        Check1[k] = new QCheckBox(Frame5[k]);
        Check1[k]->setObjectName(QStringLiteral("Check1_%1").arg(k));
        // The rows count from 0 and the pins from 6, so the last row, k = 4, reads "Pin 10".
        pinLabels[k] = new QLabel(QStringLiteral("Pin %1").arg(6 + k), Frame5[k]);
        pinLabels[k]->setObjectName(QStringLiteral("Label1_%1").arg(k));
        pinLabels[k]->setMinimumWidth(50);
        // The two options of a row share its frame, so they exclude each
        // other there and nowhere else.
        Option1[2 * k] = option(Frame5[k], QStringLiteral("Option1_%1").arg(2 * k), "ON");
        Option1[2 * k + 1] = option(Frame5[k], QStringLiteral("Option1_%1").arg(2 * k + 1), "OFF");
        // Starts each row with one option checked, so a new page has a definite state for every
        // pin.
        Option1[2 * k + 1]->setChecked(true);
        row->addWidget(Check1[k]);
        row->addWidget(pinLabels[k]);
        row->addWidget(Option1[2 * k]);
        row->addWidget(Option1[2 * k + 1]);
        row->addStretch(1);
        layout->addWidget(Frame5[k]);
    }
    layout->addStretch(1);
}

// Row k owns the pair zParam[2k + 1] and zParam[2k + 2]. With the row of pin 8 (k = 2) ticked and
// ON, zParam[5] becomes "S31" and zParam[6] becomes "1". All ten entries are written each time, so
// nothing is left over from earlier contents of the block.
void OutBitPage::write(cBlock &block) const
{
    for (int k = 0; k < 5; ++k) {
        const bool ticked = Check1[k]->isChecked();
        block.zParam[2 * k + 1] = ticked ? pinCode(k) : QString();
        // The condition is the whole of "ticked and ON": an unticked row stores "0" even while its
        // ON option is checked.
        block.zParam[2 * k + 2] = ticked && Option1[2 * k]->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    }
}

void OutBitPage::prefill(const cBlock &block, DialogOpener)
{
    for (int k = 0; k < 5; ++k) {
        // Only the row's own code ticks it. Any other text clears the tick, so no tick from an
        // earlier block survives.
        Check1[k]->setChecked(block.zParam[2 * k + 1] == pinCode(k));
        // Each branch checks a button and leaves it to the group to uncheck its partner.
        // Unchecking ON would not do, since Qt keeps the checked button of an exclusive group
        // checked.
        if (block.zParam[2 * k + 2] == QLatin1String("1"))
            Option1[2 * k]->setChecked(true);
        else
            Option1[2 * k + 1]->setChecked(true);
    }
}

// ---- Page 1: RGBCODE ----

RgbPage::RgbPage(QWidget *parent) : FunctionPage(parent, 1, TranslateText(QStringLiteral("RGB()")))
{
    // Grid columns: 0 the pin, 1 the slider, 2 the value box and 3 the preview, which spans the
    // three colour rows.
    auto *grid = new QGridLayout(this);
    grid->addWidget(label(this, QStringLiteral("Label3_0"), "PIN"), 0, 0);
    grid->addWidget(label(this, QStringLiteral("Label2_0"), " Value"), 0, 2);
    const char *const pins[] = {"6", "9", "10"};
    const char *const pinLabelNames[] = {"Label23_0", "Label24_0", "Label25_0"};
    const char *const sliderNames[] = {"HScroll1", "HScroll9", "HScroll10"};
    for (int row = 0; row < 3; ++row) {
        grid->addWidget(label(this, QString::fromLatin1(pinLabelNames[row]), pins[row]), row + 1, 0);
        auto *slider = new ctlTcrollBar(this);
        slider->setObjectName(QString::fromLatin1(sliderNames[row]));
        slider->setMin(0);
        slider->setMax(255);
        slider->setMinimumSize(200, 17);
        mSliders[row] = slider;
        mBoxes[row] = makeEditableCombo(this, QStringLiteral("cboxOperand%1").arg(row + 1));
        // Set before the slider is connected, so a new page stores "0" for a colour that nobody
        // touched.
        mBoxes[row]->setEditText(QStringLiteral("0"));
        mBoxes[row]->setMinimumWidth(90);
        grid->addWidget(slider, row + 1, 1);
        grid->addWidget(mBoxes[row], row + 1, 2);
        // The row is captured by value because the loop variable no longer exists when the signal
        // fires. With the page as context object, the connection ends with the page.
        connect(slider, &ctlTcrollBar::Change, this, [this, row] { slider_Change(row); });
    }
    // The named members point to the same widgets as the arrays. The array order red, green, blue
    // is also the parameter order in write, so the rows cannot be reordered alone.
    HScroll1 = mSliders[0];
    HScroll9 = mSliders[1];
    HScroll10 = mSliders[2];
    cboxOperand1 = mBoxes[0];
    cboxOperand2 = mBoxes[1];
    cboxOperand3 = mBoxes[2];

    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFrameShape(QFrame::Box);
    // The colour is carried by the palette's Window role, which is painted as the widget's
    // background only with this switched on.
    Shape1->setAutoFillBackground(true);
    Shape1->setFixedSize(60, 60);
    grid->addWidget(Shape1, 1, 3, 3, 1, Qt::AlignCenter);
    grid->addWidget(hint(this, QStringLiteral("Label1_12"), "Scroll or type in the Value Range ( 0 - 255)"), 4, 0,
                    1, 4);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(5, 1);
    // White until a slider moves.
    QPalette p = Shape1->palette();
    // The starting colour is set directly and not taken from the sliders.
    p.setColor(QPalette::Window, Qt::white);
    Shape1->setPalette(p);
}

QColor RgbPage::previewColour() const
{
    // The palette is the only place where the preview's colour is kept, so this cannot differ from
    // what paintPreview set.
    return Shape1->palette().color(QPalette::Window);
}

// Rewrites the box of the moved slider only, so a variable name in another row stays. The preview
// is mixed from all three sliders.
void RgbPage::slider_Change(int row)
{
    mBoxes[row]->setEditText(QString::number(mSliders[row]->Value()));
    paintPreview();
}

void RgbPage::paintPreview()
{
    QPalette p = Shape1->palette();
    // Uses the slider positions and not the box texts, so a row that names a variable contributes
    // its slider's last position. The 0 to 255 range given to the sliders is the one QColor
    // accepts for its components.
    p.setColor(QPalette::Window, QColor(HScroll1->Value(), HScroll9->Value(), HScroll10->Value()));
    Shape1->setPalette(p);
}

void RgbPage::write(cBlock &block) const
{
    // The box text is what counts, not the slider: it may be a variable name or a typed number
    // that the slider does not show.
    for (int row = 0; row < 3; ++row)
        block.zParam[row + 1] = mBoxes[row]->currentText();
}

void RgbPage::prefill(const cBlock &block, DialogOpener opener)
{
    // An edited block's empty colour shows as "0" (the block itself changes
    // only on OK); a duplicate shows the source's texts as they are.
    std::array<QString, 3> texts;
    // The texts are kept in an array for the second loop, which has to judge what came from the
    // block and not what a slider's Change has since put into a box.
    for (int row = 0; row < 3; ++row) {
        texts[row] = block.zParam[row + 1];
        if (opener == DialogOpener::Edit && texts[row].isEmpty())
            texts[row] = QStringLiteral("0");
        mBoxes[row]->setEditText(texts[row]);
    }
    // A number moves its slider (whose Change rewrites the box when the
    // value differs); a variable name leaves slider and box alone.
    for (int row = 0; row < 3; ++row) {
        // An empty text, which a duplicate may have, is no variable name and so goes through
        // sliderValueClamped like a number.
        if (!namesVariable(texts[row]))
            mSliders[row]->setValue(sliderValueClamped(texts[row], 0, 255));
    }
}

// ---- Page 2: TIMESET1 ----

TimeSetPage::TimeSetPage(QWidget *parent) : FunctionPage(parent, 2, TranslateText(QStringLiteral("TimeSet()")))
{
    auto *grid = new QGridLayout(this);
    grid->addWidget(hint(this, QStringLiteral("Label1_6"), "Set the Time in Hour (0 - 23) and Minutes"), 0, 0, 1, 4);
    // The numbers are only offered: the boxes are editable, so a variable name or another text can
    // be typed as well.
    Combo1 = makeEditableCombo(this, QStringLiteral("Combo1"), numbers(0, 23));
    Combo2 = makeEditableCombo(this, QStringLiteral("Combo2"), numbers(0, 59));
    Combo4 = makeEditableCombo(this, QStringLiteral("Combo4"), numbers(0, 60));
    cboxOperand4 = makeEditableCombo(this, QStringLiteral("cboxOperand4"));
    grid->addWidget(label(this, QStringLiteral("Label8"), "Hour:"), 1, 0);
    grid->addWidget(Combo1, 1, 1);
    grid->addWidget(label(this, QStringLiteral("Label9"), "Minute:"), 1, 2);
    grid->addWidget(Combo2, 1, 3);
    grid->addWidget(label(this, QStringLiteral("Label5"), "Sec:"), 2, 0);
    grid->addWidget(Combo4, 2, 1);
    grid->addWidget(label(this, QStringLiteral("Label10"), "Variable:"), 3, 0);
    grid->addWidget(cboxOperand4, 3, 1, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(4, 1);
}

// The parameter order differs from the order on screen: the variable is zParam[3], and the
// seconds, shown above it, are zParam[4].
void TimeSetPage::write(cBlock &block) const
{
    block.zParam[1] = Combo1->currentText();
    block.zParam[2] = Combo2->currentText();
    block.zParam[3] = cboxOperand4->currentText();
    block.zParam[4] = Combo4->currentText();
}

void TimeSetPage::prefill(const cBlock &block, DialogOpener)
{
    // All four boxes are overwritten, empty texts included, so nothing from an earlier block
    // remains.
    Combo1->setEditText(block.zParam[1]);
    Combo2->setEditText(block.zParam[2]);
    cboxOperand4->setEditText(block.zParam[3]);
    Combo4->setEditText(block.zParam[4]); // the seconds stay the block's
}

// ---- The file pickers ----

QString audioFileFilter()
{
    // The parts come in pairs separated by "|": a label to show, then its patterns joined by ";".
    // A new extension has to go into both parts of a pair, and here into the combined first pair
    // too.
    return QStringLiteral("Audio / Video Files (*.wav;*.mp2;*.mp3;*.mid;*.mpg;*.mpeg;*.avi;*.wmv)|"
                          "*.wav;*.mp2;*.mp3;*.mid;*.mpg;*.mpeg;*.avi;*.wmv|"
                          "Audio Files (*.wav;*.mp2;*.mp3;*.mid)|*.wav;*.mp2;*.mp3;*.mid|"
                          "Video Files (*.mpg;*.mpeg;*.avi;*.wmv)|*.mpg;*.mpeg;*.avi;*.wmv|"
                          "All Files (*.*)|*.*");
}

QString imageFileFilter()
{
    // The first pair combines the patterns of the four format pairs below it, so a format added
    // there belongs in the first pair as well.
    return QStringLiteral("Graphic Files (*.bmp;*.gif;*.jpg;*.jpeg;*.png)|*.bmp;*.gif;*.jpg;*.jpeg;*.png|"
                          "Bitmap Files (*.bmp)|*.bmp|"
                          "JPEG Files (*.jpg;*.jpeg)|*.jpg;*.jpeg|"
                          "GIF Files (*.gif)|*.gif|"
                          "PNG Files (*.png)|*.png|"
                          "All Files (*.*)|*.*");
}

bool isVisibleOrdinaryFile(const QString &path)
{
    const QFileInfo info(path);
    // isFile rules out folders. What counts as hidden depends on the platform: an attribute on
    // Windows, a leading dot in the name on Unix.
    return info.exists() && info.isFile() && !info.isHidden();
}

// Cancel, a usable file and a file that was not found each return from inside the try block. The
// last message box is therefore reached only from a catch branch, with failure filled in.
void pickMediaFileInto(QWidget *owner, QLineEdit *box, const QString &filter, const QString &title,
                       const QString &notFoundTitle, const QString &failurePrefix)
{
    QString failure;
    try {
        // Finding the media folder happens inside the try block too, so an exception from it is
        // reported in the same way as one from the dialog.
        const QString chosen = ShowOpenFileDialog(owner, platform::mediaFilesFolder(), filter, title);
        if (chosen.isEmpty())
            return;
        // The path is checked again after the dialog closes, so the box receives only a path that
        // passed this test.
        if (isVisibleOrdinaryFile(chosen)) {
            box->setText(chosen);
            return;
        }
        platform::ui().messageBox(TranslateText(QStringLiteral("File not found:")) + QStringLiteral("\r\n") + chosen,
                                  platform::MsgButtons::OK, platform::MsgIcon::Exclamation, notFoundTitle);
        return;
    } catch (const RunError &e) {
        // Stands before the general handler so that a RunError is reported by its description()
        // and not by what().
        failure = e.description();
    } catch (const std::exception &e) {
        // what() gives plain bytes, which are read in the system's local encoding.
        failure = QString::fromLocal8Bit(e.what());
    }
    platform::ui().messageBox(failurePrefix + failure, platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                              QStringLiteral("Quellon 6"));
}

// ---- Page 3: AudioPlayer ----

AudioPage::AudioPage(QWidget *parent) : FunctionPage(parent, 3, TranslateText(QStringLiteral("Audio()")))
{
    auto *grid = new QGridLayout(this);
    grid->addWidget(label(this, QStringLiteral("Label1_7"), "Audio File:"), 0, 0);
    txtFile = new TextBox(this);
    txtFile->setObjectName(QStringLiteral("txtFile"));
    grid->addWidget(txtFile, 0, 1, 1, 2);
    Command2 = pickerButton(this, "Command2", "Select Audio File");
    // The signal calls the public method directly, so a click and a call from code take the same
    // path.
    connect(Command2, &XpBs::click, this, &AudioPage::Command2_click);
    grid->addWidget(Command2, 1, 1, Qt::AlignLeft);
    auto *options = new QHBoxLayout;
    opt[0] = option(this, QStringLiteral("opt_0"), "Play");
    opt[1] = option(this, QStringLiteral("opt_1"), "Stop");
    // The buttons have the page as parent, since a layout is not a widget; that makes them one
    // exclusive group, and Play starts as its choice.
    opt[0]->setChecked(true);
    options->addWidget(opt[0]);
    options->addWidget(opt[1]);
    options->addStretch(1);
    grid->addLayout(options, 2, 1, 1, 2);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(3, 1);
}

void AudioPage::Command2_click()
{
    // window() is the top-level window around the page, so the picker belongs to the whole dialog.
    // The prefix ends in a line break, which puts the failure's description on its own line.
    pickMediaFileInto(window(), txtFile, audioFileFilter(), TranslateText(QStringLiteral("Select Audio or Video File")),
                      QStringLiteral("File Error"), TranslateText(QStringLiteral("Unable to open file.")) +
                                                        QStringLiteral("\r\n"));
}

void AudioPage::write(cBlock &block) const
{
    block.zParam[1] = txtFile->text();
    // The stored words are fixed and not the translated captions, so a block reads the same in
    // every language.
    block.zParam[2] = opt[0]->isChecked() ? QStringLiteral("Play") : QStringLiteral("Stop");
}

void AudioPage::prefill(const cBlock &block, DialogOpener)
{
    // A text other than these two leaves the choice as it was, while the file box below is
    // replaced in any case.
    if (block.zParam[2] == QLatin1String("Play"))
        opt[0]->setChecked(true);
    else if (block.zParam[2] == QLatin1String("Stop"))
        opt[1]->setChecked(true);
    txtFile->setText(block.zParam[1]);
}

// ---- Page 4: ImageViewer ----

ImagePage::ImagePage(QWidget *parent) : FunctionPage(parent, 4, TranslateText(QStringLiteral("Image()")))
{
    auto *grid = new QGridLayout(this);
    grid->addWidget(label(this, QStringLiteral("Label1_8"), "Image File:"), 0, 0);
    imgFile = new TextBox(this);
    imgFile->setObjectName(QStringLiteral("imgFile"));
    grid->addWidget(imgFile, 0, 1, 1, 2);
    XpBs1 = pickerButton(this, "XpBs1", "Select Image File");
    connect(XpBs1, &XpBs::click, this, &ImagePage::XpBs1_click);
    grid->addWidget(XpBs1, 1, 1, Qt::AlignLeft);
    grid->addWidget(label(this, QStringLiteral("Label1_9"), "Caption:"), 2, 0);
    ICaption = new TextBox(this);
    ICaption->setObjectName(QStringLiteral("ICaption"));
    grid->addWidget(ICaption, 2, 1, 1, 2);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(3, 1);
}

void ImagePage::XpBs1_click()
{
    // The failure prefix is empty here, so the message consists of the description alone.
    pickMediaFileInto(window(), imgFile, imageFileFilter(), TranslateText(QStringLiteral("Select Graphic File")),
                      QStringLiteral("Quellon 6"), QString());
}

void ImagePage::write(cBlock &block) const
{
    // The path is taken from the box and not from the picker, so a typed path is stored without
    // the test that a picked one passes.
    block.zParam[1] = imgFile->text();
    block.zParam[2] = ICaption->text();
}

void ImagePage::prefill(const cBlock &block, DialogOpener)
{
    imgFile->setText(block.zParam[1]);
    ICaption->setText(block.zParam[2]);
}

// ---- Pages 5, 7, 8: ShowNumber, LoadCell, P_OUTPUT ----

ValuePage::ValuePage(QWidget *parent, int index, const QString &caption, const QString &hintName,
                     const QString &hintText, const QString &labelName, const QString &labelText,
                     const QString &comboName)
    : FunctionPage(parent, index, caption)
{
    // The texts are used as they come: unlike label() and hint(), this constructor translates
    // nothing, so the caller has to pass texts that are already translated.
    auto *grid = new QGridLayout(this);
    auto *h = new QLabel(hintText, this);
    h->setObjectName(hintName);
    h->setWordWrap(true);
    grid->addWidget(h, 0, 0, 1, 2);
    auto *l = new QLabel(labelText, this);
    l->setObjectName(labelName);
    grid->addWidget(l, 1, 0);
    // The caller's name becomes the combo's object name, which tells the pages sharing this class
    // apart.
    combo = makeEditableCombo(this, comboName);
    grid->addWidget(combo, 1, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);
}

void ValuePage::write(cBlock &block) const
{
    block.zParam[1] = combo->currentText();
}

void ValuePage::prefill(const cBlock &block, DialogOpener)
{
    // An empty parameter clears the box.
    combo->setEditText(block.zParam[1]);
}

// ---- Page 6: EClock ----

ClockPage::ClockPage(QWidget *parent) : FunctionPage(parent, 6, TranslateText(QStringLiteral("Clock()")))
{
    auto *grid = new QGridLayout(this);
    grid->addWidget(label(this, QStringLiteral("Label1_13"), "Current Time :"), 0, 0);
    // Has no text until setClockText is called, and write stores whatever it shows.
    CHR = new QLabel(this);
    CHR->setObjectName(QStringLiteral("CHR"));
    QFont f = CHR->font();
    f.setBold(true);
    CHR->setFont(f);
    grid->addWidget(CHR, 0, 1);
    grid->addWidget(label(this, QStringLiteral("Label1_14"), "Variable :"), 1, 0);
    Combo3 = makeEditableCombo(this, QStringLiteral("Combo3"));
    grid->addWidget(Combo3, 1, 1);
    grid->addWidget(hint(this, QStringLiteral("Label1_11"), "Click OK to create block to display current Time"), 2, 0,
                    1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(3, 1);
}

void ClockPage::setClockText()
{
    // Takes the time once per call; nothing here keeps it running. The clock comes from the
    // platform layer, so the page does not read the system time itself.
    CHR->setText(platform::longTimeText(platform::clock().now().time()));
}

void ClockPage::write(cBlock &block) const
{
    // Stores the text as shown, not the time of the OK: a page filled at 10:15:00 and confirmed
    // twenty seconds later still stores 10:15:00, in the long time format.
    block.zParam[1] = CHR->text();
    block.zParam[2] = Combo3->currentText();
}

void ClockPage::prefill(const cBlock &block, DialogOpener)
{
    Combo3->setEditText(block.zParam[2]); // the time is read anew when shown
}

// ---- Page 9: StopWatch ----

StopWatchPage::StopWatchPage(QWidget *parent) : FunctionPage(parent, 9, TranslateText(QStringLiteral("Stop Watch")))
{
    auto *grid = new QGridLayout(this);
    grid->addWidget(label(this, QStringLiteral("Label12"), "Action:"), 0, 0);
    Option2[0] = option(this, QStringLiteral("Option2_0"), "Start");
    Option2[1] = option(this, QStringLiteral("Option2_1"), "Stop");
    // One of the two is checked from the start, so write has a definite action to store.
    Option2[0]->setChecked(true);
    auto *options = new QHBoxLayout;
    options->addWidget(Option2[0]);
    options->addWidget(Option2[1]);
    options->addStretch(1);
    grid->addLayout(options, 0, 1);
    grid->addWidget(label(this, QStringLiteral("Label11"), "Variable:"), 1, 0);
    Combo8 = makeEditableCombo(this, QStringLiteral("Combo8"));
    grid->addWidget(Combo8, 1, 1);
    grid->addWidget(
        hint(this, QStringLiteral("Label1_20"), "Select or type in the variable that will store the  lapsed time.."),
        2, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(3, 1);
}

void StopWatchPage::write(cBlock &block) const
{
    // The stored codes differ from the captions "Start" and "Stop", and prefill compares with
    // exactly these codes.
    block.zParam[1] = Option2[0]->isChecked() ? QStringLiteral("sStart") : QStringLiteral("sStop");
    block.zParam[2] = Combo8->currentText();
}

void StopWatchPage::prefill(const cBlock &block, DialogOpener)
{
    // An unknown or empty code keeps the current action; the variable below is copied regardless.
    if (block.zParam[1] == QLatin1String("sStart"))
        Option2[0]->setChecked(true);
    else if (block.zParam[1] == QLatin1String("sStop"))
        Option2[1]->setChecked(true);
    Combo8->setEditText(block.zParam[2]);
}
