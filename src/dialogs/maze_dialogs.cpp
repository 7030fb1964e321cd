/*
 * Builds two small dialogs with one entry each, a distance and a direction. Both constructors
 * create their field without a parent and pass it to entryFrame, which makes the frame its owner
 * and sets a caption beside it. prefill and writeBlock then move that one text to and from
 * zParam[1], with no check on the way.
 */
#include "dialogs/maze_dialogs.h"

#include "blockedit/block_dialogs.h"
#include "model/block.h"
#include "model/helpers.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// The dialog's one frame: a caption, a label and the entry field.
QGroupBox *entryFrame(QWidget *parent, const char *caption, QLabel *&label, const char *labelText, QWidget *field)
{
    auto *frame = new QGroupBox(TranslateText(QString::fromLatin1(caption)), parent);
    frame->setObjectName(QStringLiteral("frame"));
    auto *row = new QHBoxLayout(frame);
    // Set through the reference, so the caller's lblDefVarName member points to the new label on
    // return.
    label = new QLabel(TranslateText(QString::fromLatin1(labelText)), frame);
    label->setObjectName(QStringLiteral("lblDefVarName"));
    // The field arrives without a parent; from here on the frame owns it and deletes it.
    field->setParent(frame);
    row->addWidget(label);
    row->addWidget(field, 1);
    return frame;
}

} // namespace

// ---- Form11 ----

Form11::Form11(BlockDialogs &host)
    : PropertyDialog(host, QStringLiteral("Form11"), TranslateText(QStringLiteral("Move Forward")))
{
    auto *outer = new QVBoxLayout(this);
    MFwd = new TextBox;
    MFwd->setObjectName(QStringLiteral("MFwd"));
    outer->addWidget(entryFrame(this, "Enter Move distance value in milimeter (MM)", lblDefVarName, "Move:", MFwd));
    outer->addWidget(buttonRow());
    resize(320, 120);
}

void Form11::prefill(const cBlock &block)
{
    MFwd->setText(block.zParam[1]);
}

void Form11::writeBlock(cBlock &block)
{
    block.zAction = QStringLiteral("MFWD");
    block.zParam[1] = MFwd->text();
}

// ---- Form13 ----

Form13::Form13(BlockDialogs &host)
    : PropertyDialog(host, QStringLiteral("Form13"), TranslateText(QStringLiteral("Direction")))
{
    auto *outer = new QVBoxLayout(this);
    mRG = makeEditableCombo(nullptr, QStringLiteral("mRG"),
                            {QStringLiteral("Right"), QStringLiteral("Up"), QStringLiteral("Left"),
                             QStringLiteral("Down")});
    outer->addWidget(entryFrame(this, "Select the direction to turn", lblDefVarName, "Turn:", mRG));
    outer->addWidget(buttonRow());
    resize(300, 120);
}

void Form13::Form_Load()
{
    // The default is set as text and is not the first list entry, which is "Right".
    mRG->setEditText(QStringLiteral("Up"));
}

void Form13::prefill(const cBlock &block)
{
    // Replaces the default even when the parameter is empty, which leaves the box blank rather
    // than at "Up".
    mRG->setEditText(block.zParam[1]);
}

void Form13::writeBlock(cBlock &block)
{
    block.zAction = QStringLiteral("MRG");
    block.zParam[1] = mRG->currentText();
}
