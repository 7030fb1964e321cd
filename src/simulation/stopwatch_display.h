#pragma once
// `Form15`, the window "StopWatch Dsplay window": the seconds of the
// interpreter's stopwatch in green on black (`Label2`) and a "Close" button
// (`Command1`). It attaches itself as the stopwatch's display while it
// exists, so every tick of a running stopwatch shows here; the stopwatch
// measures also while no display is open. Its load and "Close" switch the
// stopwatch's tick off (a StopWatch "sStart" switches it on again); the
// close box only closes. Closing destroys the window. The owner keeps the
// one instance (Simulation::showStopwatchDisplay).
#include <QPointer>
#include <QWidget>

class QLabel;
class Stopwatch;
class XpBs;

class Form15 : public QWidget {
    Q_OBJECT
public:
    Form15(Stopwatch &stopwatch, QWidget *owner);
    ~Form15() override;

    QLabel *Label2 = nullptr; // the seconds
    XpBs *Command1 = nullptr; // "Close"

    // "Close": the tick off, the window closed.
    void Command1_click();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QPointer<Stopwatch> mStopwatch;
};
