#pragma once
// The block size controls and the colour spectrum of the main window's side
// panel, and the small "Size" window.
//
// A size control is a scroll bar used as an up-down (0..32767, one step per
// arrow or track click, one change when a dragged thumb is released). Every
// change of its value, by the user or by code, resizes the selected block:
// circles stay round, the lines follow, the block is framed again. Only the
// control that changed and its own text box show the new value.
#include <QImage>
#include <QSize>
#include <QWidget>
#include <cstdint>

class ProgramState;
class QLabel;
class QLineEdit;
class QScrollBar;

inline constexpr QSize kSpectrumSize(150, 104);
// The side panel's colour spectrum: hue from left to right (red at the left,
// green at 50, blue at 100), white at the top, pure colours on row 51,
// black at the bottom.
QImage spectrumPicture();

// A scroll bar as an up-down size control.
QScrollBar *upDown(QWidget *parent, const QString &name, Qt::Orientation orientation);
void setLabelBackColor(QLabel *label, std::uint32_t color);

// Sets the selected block's width (or height) to `value`, as a size
// control's change does: `text` shows the value, a circle (outline 3 or 1)
// takes the same height (width), the lines are re-routed and the block is
// repainted and framed. The flowchart counts as modified only when the
// block's size really changed. Nothing happens without a selection.
void ApplyBlockSize(ProgramState &state, bool width, int value, QLineEdit *text);

// frmSize, the "Size" window: two up-downs (vertical: the lower arrow
// enlarges) that act on whatever block is selected. Each activation shows
// the selected block's size in them.
class frmSize : public QWidget {
    Q_OBJECT
public:
    frmSize(ProgramState &state, QWidget *owner);

    QLineEdit *txtWidth, *txtHeight;
    QScrollBar *UpDownWidth, *UpDownHeight;

    void Form_Activate();
    void UpDownWidth_Change();
    void UpDownHeight_Change();

protected:
    bool event(QEvent *event) override;

private:
    ProgramState &mState;
};
