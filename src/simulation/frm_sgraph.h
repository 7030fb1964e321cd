#pragma once
// frmSgraph, the window "Analysis Chart": a strip chart of up to four
// channels over the newest 600 samples (the logic and drawing are
// AnalysisChart's, analysis_chart.h). Its timer `tmrGraph` samples the two
// input captions every interval (25 ms at first, 1 to 1000 ms on the
// "Scrolling Time" slider) and redraws the chart into the kept picture
// `pGraph`, which the window only copies when it repaints.
//
// The inputs are the captions of `Label2` (channel 1) and `Label1`
// (channel 2): the display state's chart captions, which VDISPLAY "W3"
// writes while gAnalysisChartOpen is set. The load puts both back to "0".
//
// Opening and closing (Simulation::showAnalysisChart and the display
// state's flag):
//   - "Close" clears gAnalysisChartOpen, then closes; the close box leaves
//     the flag as it is;
//   - either way the window is destroyed with its samples; sampling runs
//     from the end of the load until then, also while the window is hidden;
//   - a tick after the close touches nothing.
// A right click on the chart offers "Graph Options...", the dialog of the
// marks that the chart draws (graph_settings.h).
#include "simulation/analysis_chart.h"

#include <QWidget>

class DisplayState;
class GraphPicture;
class QCheckBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QScrollBar;
class QTimer;
struct GraphSettings;

class frmSgraph : public QWidget {
    Q_OBJECT
public:
    frmSgraph(DisplayState &displays, GraphSettings &options, QWidget *owner);
    ~frmSgraph() override;

    AnalysisChart &chart() { return mChart; }

    GraphPicture *pGraph = nullptr;          // the chart
    QGroupBox *Frame2 = nullptr;             // "Incoming data"
    QLabel *Label2 = nullptr;                // channel 1's input
    QLabel *Label1 = nullptr;                // channel 2's input
    QGroupBox *fraScrollTime = nullptr;      // "Scrolling Time"
    QScrollBar *HScroll2 = nullptr;          // the sampling interval, ms
    QLabel *lblTime = nullptr;               // the interval as text
    QGroupBox *fraChannelSelector = nullptr; // "Channel Selector"
    QCheckBox *chkLine1 = nullptr;           // "CH1"
    QCheckBox *chkLine2 = nullptr;           // "CH2"
    QPushButton *Command1 = nullptr;         // "Close"
    QTimer *tmrGraph = nullptr;              // the sampling tick
    // The graph module's grid steps: hidden, only the set-up moves them.
    QScrollBar *hsGridX = nullptr, *hsGridY = nullptr;
    QLabel *lblX = nullptr, *lblY = nullptr, *lblXValue = nullptr, *lblYValue = nullptr;
    QMenu *mnuChart = nullptr; // the chart's right-click menu

    // Shows or hides channel 1..4 (others are ignored) and lays the lanes
    // out equally again; the next tick draws it.
    void SetLineEnabled(int lineId, bool enabled);

    void tmrGraph_Timer();
    void Command1_Click();
    void chkLine1_Click();
    void chkLine2_Click();
    void HScroll2_Change();
    void hsGridX_Change();
    void hsGridY_Change();
    void pGraph_MouseDown(Qt::MouseButton button, QPointF position);
    void pGraph_MouseMove(QPointF position);
    void pGraph_MouseUp();
    // The layout of the controls for the client area (does nothing while
    // the window is hidden or minimised, or while it runs already).
    void Form_Resize();
    // "Graph Options..." of the chart's menu: the Options dialog, modal.
    void mnuGraphOptions_Click();

    bool isClosed() const { return mClosed; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void ChartSetUp();
    void layoutControls(int widthTwips, int heightTwips);

    DisplayState &mDisplays;
    GraphSettings &mOptions;
    AnalysisChart mChart;
    bool mSetUpDone = false;
    bool mInResize = false;
    bool mClosed = false;
};
