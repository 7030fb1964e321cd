/*
 * Edits a TONE block: the pin goes to zParam[1], the pitch to zParam[2] and the duration to
 * zParam[3], all as text. Form_Load sets the starting texts and prefill replaces them with a
 * stored block's, so Form_Load has to run first or it would wipe the stored values. OK passes
 * through a check for a blank pitch before the base class carries on.
 */
#include "dialogs/tone.h"

#include "blockedit/block_dialogs.h"
#include "dialogs/device_pictures.h"
#include "model/block.h"
#include "model/helpers.h"
#include "platform/ui.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

// An option index, not a pin number: pinText adds 6, so 2 stands for pin 8.
constexpr int kDefaultPin = 2; // "Pin 8"

QLabel *label(QWidget *parent, const char *name, const char *text)
{
    auto *l = new QLabel(TranslateText(QString::fromLatin1(text)), parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

} // namespace

// Entry 45 is 440 Hz and each step multiplies by the twelfth root of two. Entry 0 is 440 *
// 2^(-3.75) = 32.7, listed as "33"; entry 87 is 440 * 2^3.5 = 4978.03, listed as "4978".
QStringList TONE::pitchList()
{
    QStringList pitches;
    for (int k = 0; k < 88; ++k)
        pitches << QString::number(static_cast<int>(std::nearbyint(440.0 * std::pow(2.0, (k - 45) / 12.0))));
    // The formula gives 92.4986 here, which would round to "92". The index counts from C1, so it
    // moves if the list ever starts on another note.
    pitches[18] = QStringLiteral("93"); // F#2, as the list has always had it
    return pitches;
}

TONE::TONE(BlockDialogs &host) : PropertyDialog(host, QStringLiteral("TONE"), TranslateText(QStringLiteral("Tone ")))
{
    auto *outer = new QVBoxLayout(this);
    auto *frame = new QGroupBox(TranslateText(QStringLiteral("Sound Output via buzzer")), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto *grid = new QGridLayout(frame);
    grid->addWidget(label(frame, "Label1", "Speaker Output Pin"), 0, 0, 1, 2);
    grid->addWidget(label(frame, "Label5", " Pin 8"), 0, 2);
    QStringList captions;
    // The captions count from 6 just as pinText does; the two must stay in step, or the button
    // would name one pin and the block store another.
    for (int k = 0; k < 5; ++k)
        captions << QStringLiteral("Pin %1").arg(6 + k);
    Option1 = new LampOptions(frame, captions, QStringLiteral("Option1"), QStringLiteral("Image3"));
    // Row 0 holds the heading labels, so option k sits in row k + 1.
    for (int k = 0; k < 5; ++k) {
        grid->addWidget(Option1->lamp(k), k + 1, 0);
        grid->addWidget(Option1->option(k), k + 1, 1);
    }
    Option1->choose(kDefaultPin);

    cMelody = makeEditableCombo(frame, QStringLiteral("cMelody"), pitchList());
    // The prompt is not a pitch: an empty box shows it.
    cMelody->lineEdit()->setPlaceholderText(TranslateText(QStringLiteral("Pitch value")));
    QStringList durations;
    for (int ms = 50; ms <= 500; ms += 50)
        durations << QString::number(ms);
    cDuration = makeEditableCombo(frame, QStringLiteral("cDuration"), durations);
    grid->addWidget(label(frame, "Label2", "Pitch"), 1, 2);
    grid->addWidget(cMelody, 1, 3, 1, 2);
    grid->addWidget(label(frame, "Label3", "Duration"), 2, 2);
    grid->addWidget(cDuration, 2, 3);
    grid->addWidget(label(frame, "Label4", "ms"), 2, 4);
    auto *Image4 = new QLabel(frame); // the buzzer's picture
    Image4->setObjectName(QStringLiteral("Image4"));
    Image4->setPixmap(buzzerPicture());
    // Spans rows 3 to 5, beside the buttons for pins 8 to 10.
    grid->addWidget(Image4, 3, 2, 3, 3, Qt::AlignCenter);
    grid->setColumnStretch(3, 1);
    outer->addWidget(frame);
    outer->addWidget(buttonRow());
    resize(380, 260);
}

void TONE::Form_Load()
{
    // Emptying the box brings up its placeholder and makes OK refuse until a pitch is entered.
    cMelody->setEditText(QString());
    cDuration->setEditText(QStringLiteral("100"));
}

void TONE::prefill(const cBlock &block)
{
    // Only an exact text match selects a pin; a stored "11" or "08" leaves the current choice.
    for (int k = 0; k < 5; ++k) {
        if (block.zParam[1] == pinText(k))
            Option1->choose(k);
    }
    cMelody->setEditText(block.zParam[2]);
    cDuration->setEditText(block.zParam[3]);
}

void TONE::cmdOK_click()
{
    // Blanks are trimmed for this test only; writeBlock stores the pitch as it stands in the box.
    if (TrimBlanks(wholeText(cMelody->currentText())).isEmpty()) {
        platform::ui().messageBox(TranslateText(QStringLiteral("Please choose a pitch.")), platform::MsgButtons::OK,
                                  platform::MsgIcon::Exclamation, QStringLiteral("Quellon 6"));
        return; // the dialog stays open
    }
    PropertyDialog::cmdOK_click();
}

void TONE::writeBlock(cBlock &block)
{
    block.zAction = QStringLiteral("TONE");
    const int k = Option1->chosen();
    // Without a valid choice the block keeps the pin it had.
    if (k >= 0 && k < 5)
        block.zParam[1] = pinText(k);
    block.zParam[2] = cMelody->currentText();
    block.zParam[3] = cDuration->currentText();
}
