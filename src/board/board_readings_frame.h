#pragma once
// The frame "Digital Inputs - Arduino": the board readings as the main
// window shows them. The text boxes carry the slots' names (Text9 Analog0,
// Text10 Analog1, Text15 Analog2, Text16 Analog3, Text6 sonar, Text4
// humidity, Text5 temperature, Text8 board number, Text17 load cell,
// Text11..Text14 the digital flags) and the lamps ari1..ari4 show pins 2..5,
// green for 1 and red for 0. It only shows: the readings live in BoardState.
#include <QGroupBox>
#include <array>
#include <vector>

class QLabel;
class QLineEdit;
struct BoardState;

class BoardReadingsFrame : public QGroupBox {
    Q_OBJECT
public:
    explicit BoardReadingsFrame(QWidget *parent = nullptr);

    // Shows the state's readings.
    void showReadings(const BoardState &state);

    QLineEdit *box(const QString &name) const;
    QLabel *indicator(int k) const { return mLamps.at(static_cast<size_t>(k)); } // ari1..ari4

private:
    std::array<QLabel *, 4> mLamps{};
    std::array<QLineEdit *, 4> mFlags{}; // Text11..Text14
    std::vector<QLineEdit *> mSlotBoxes; // in the order of the slot table
};
