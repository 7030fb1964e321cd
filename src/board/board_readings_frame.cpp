/*
 * Builds a read-only panel of lamps and text boxes and fills it from a BoardState. One table ties
 * each box's object name and caption to the reading it shows; the constructor creates a box per
 * entry, and showReadings goes through both lists by the same index. Data flows one way, from the
 * state to the widgets.
 */
#include "board/board_readings_frame.h"

#include "board/board_state.h"
#include "platform/shown_text.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

struct Slot {
    const char *name;
    const char *caption;
    QString BoardReadings::*reading;
};

// The order sets both the rows on screen and the indexes of mSlotBoxes. A new entry gets its row
// and its updates without further code.
const Slot kSlots[] = {
    {"Text9", "A0", &BoardReadings::Analog0},          {"Text10", "A1", &BoardReadings::Analog1},
    {"Text15", "A2", &BoardReadings::Analog2},         {"Text16", "A3", &BoardReadings::Analog3},
    {"Text6", "Sonar", &BoardReadings::SonarDistance}, {"Text4", "Humidity", &BoardReadings::Humidity},
    {"Text5", "Temp.", &BoardReadings::Temperature},   {"Text8", "Board", &BoardReadings::BoardId},
    {"Text17", "Load", &BoardReadings::LoadCell},
};

QString lampStyle(bool on)
{
    // A radius of 7 on a label of 14 by 14 pixels makes the lamp round.
    return QStringLiteral("background-color: %1; border: 1px solid #404040; border-radius: 7px;")
        .arg(on ? QStringLiteral("#00ff00") : QStringLiteral("#ff0000"));
}

} // namespace

BoardReadingsFrame::BoardReadingsFrame(QWidget *parent)
    : QGroupBox(QStringLiteral("Digital Inputs - Arduino"), parent)
{
    setObjectName(QStringLiteral("BoardReadings"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setSpacing(3);
    for (int k = 0; k < 4; ++k) {
        auto *lamp = new QLabel(this);
        // The three numberings start at different values: k = 2 is lamp ari3, label PIN4 and box
        // Text13.
        lamp->setObjectName(QStringLiteral("ari%1").arg(k + 1));
        lamp->setFixedSize(14, 14);
        lamp->setStyleSheet(lampStyle(false));
        mLamps[static_cast<size_t>(k)] = lamp;
        grid->addWidget(lamp, 0, k, Qt::AlignHCenter);
        grid->addWidget(new QLabel(QStringLiteral("PIN%1").arg(k + 2), this), 1, k, Qt::AlignHCenter);
        auto *flag = new QLineEdit(this);
        flag->setObjectName(QStringLiteral("Text%1").arg(11 + k));
        flag->setReadOnly(true);
        // The flag box is never placed in the grid, but as a child of the frame it can still be
        // found by name.
        flag->hide();
        mFlags[static_cast<size_t>(k)] = flag;
    }
    // Rows 0 and 1 hold the lamps and their labels. Caption and box span two columns each,
    // together the width of the four lamps.
    int row = 2;
    for (const Slot &s : kSlots) {
        grid->addWidget(new QLabel(QString::fromLatin1(s.caption), this), row, 0, 1, 2);
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(s.name));
        edit->setReadOnly(true);
        grid->addWidget(edit, row, 2, 1, 2);
        mSlotBoxes.push_back(edit);
        ++row;
    }
    showReadings(BoardState());
}

QLineEdit *BoardReadingsFrame::box(const QString &name) const
{
    // Finds the hidden flag boxes too, and gives null for an unknown name.
    return findChild<QLineEdit *>(name);
}

void BoardReadingsFrame::showReadings(const BoardState &state)
{
    // A reading is what the board sent between two letters, as long as a
    // line of the port's ring: each box shows it as the screen does, and
    // the state keeps it whole.
    for (size_t i = 0; i < mSlotBoxes.size(); ++i)
        mSlotBoxes[i]->setText(platform::shownText(state.readings.*kSlots[i].reading));
    for (int k = 0; k < 4; ++k) {
        mFlags[static_cast<size_t>(k)]->setText(state.readings.Inputs[static_cast<size_t>(k)]);
        // The lamp follows the number, not the flag text, so a pin not yet reported shows red
        // beside an empty text.
        mLamps[static_cast<size_t>(k)]->setStyleSheet(lampStyle(state.mDigitalInputs[static_cast<size_t>(k)] == 1));
    }
}
