#pragma once
// Form8 "Media Control": a small always-on-top remote control for the file
// the program's playback holds (interpreter/media_playback.h): play, pause
// and stop buttons, a position slider (0..240 s, an input only: playback
// does not move it), a volume slider (0..1000) and the elapsed time. It
// owns no media: with nothing loaded every control does nothing and the
// times read "00:00:00". Stop also releases the file, so play does nothing
// until a block loads one again.
//
// The main window shows it modeless, owned, from View > "Media Control
// Window" and its toolbar picture. Closing it destroys it with its timer;
// the media plays on.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

class MediaPlayback;
class ctlTcrollBar;
class QLabel;
class QLineEdit;
class QTimer;
class QToolButton;

// "hh:mm:ss" of a time in seconds: the whole seconds below it; under one
// second (and anything not a number) "00:00:00"; from 25 hours on
// "24:59:59".
QString FormatTime(double seconds);

// The window's volume in hundredths of a decibel for a slider value
// 0..1000: (v - 1000) / 10 dB, so 0 is silence and 1000 full.
int VolumeFromSlider(int value);

// Where the window goes: 970 px left of the screen's right edge, a seventh
// of the free height down, moved back onto a screen too narrow for that.
QPoint Form8Placement(const QRect &screen, const QSize &window);

class Form8 : public QWidget {
    Q_OBJECT
public:
    Form8(MediaPlayback &media, QWidget *owner);

    void Command2_Click(); // play
    void Command1_Click(); // pause
    void Command3_Click(); // stop, and release the file
    void HScroll1_Change(); // seek to the slider's second
    void HScroll2_Change(); // volume
    // Every millisecond: the remaining time into Text1 and the elapsed time
    // into Text2, each written only when its text changes.
    void Timer1_Timer();

    ctlTcrollBar *HScroll1; // playing position in seconds
    QToolButton *Command2;  // play
    QToolButton *Command1;  // pause
    QToolButton *Command3;  // stop
    QLabel *Image1;         // a loudspeaker picture
    QLineEdit *Text2;       // elapsed time
    QLabel *Label1;         // "Vol:"
    ctlTcrollBar *HScroll2; // volume
    QLineEdit *Text1;       // remaining time, below the window's client area
    QLineEdit *Text3;       // not used, below the client area
    QTimer *Timer1;         // the time boxes' update, every millisecond

private:
    void Form_Load();
    static void setTextIfChanged(QLineEdit *box, const QString &text);

    MediaPlayback &mMedia;
};
