#pragma once
// frmMain, the main window: it shows the open flowchart of a ProgramState
// and holds the window-level editor state. The flowchart itself, the
// selection, the modified flag and the shutting-down flag live in the
// ProgramState; this class only adds what belongs to the window.
//
// The window is split by concern:
//   main_window.cpp           construction, Form_Load, first activation, captions
//   main_window_layout.cpp    the panels and their controls, Form_Resize, Hide Show Panel
//   main_window_shutdown.cpp  the close question, SafeShutdown, Exit, session end
//   main_window_theme.cpp     ApplyTheme and the theme menu
//   block_size_colour.cpp     the size controls, the "Size" window, the colour
//                             spectrum and the block colour commands
//   block_context_menu.cpp    the block context menu
//   main_window_file.cpp      the File menu, the file buttons, the list of opened
//                             files and the recent-files window (FileCommands)
//   main_window_canvas.cpp    the scroll bars and the canvas view
//   editor_palette.cpp        the block palette, tool keywords, Auto Connect
//   editor_mouse.cpp          creating, selecting and dragging blocks, pop-ups, keys
//   editor_lines.cpp          connecting, captioning and deleting
//   main_window_board.cpp     the board controls, the "Comm" menu, the board link
//   main_window_simulation.cpp  the simulation scan, "Virtual Projects", the LCD panel
//   main_window_run.cpp       the interpreter, the run commands and windows (RunControl)
//   main_window_media.cpp     the playback, "Media Control Window" and its picture
//   main_window_displays.cpp  the openers of the counter, gauges, picture viewer
//                             and stopwatch display, and the gauge menu
//   main_window_commands.cpp  the remaining menu items, the strip's order, the
//                             table of window openers, the lock, the keys
//   main_window_installers.cpp  the About box and the USB driver installers
// Editing, menus, the board controls, the simulation scan and the run
// controls plug in through the public controls and signals below.
#include "controls/window_placement.h"
#include "editor/canvas_view.h"
#include "editor/dialog_host.h"
#include "model/file_commands.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class BoardLink;

// Where the right part of the toolbar strip goes at one width (see
// frmMain::stripLayout).
struct StripLayout {
    bool caption = false; // the port's caption "PORT :" shows
    bool version = false; // the version box shows
    int portLeft = 0;     // left edge of the port box
    int port = 0;         // width of the port box
    int afterPort = 0;    // from the port box's right edge to the status text
    int status = 0;       // width of the status text, 0 when it is hidden
    int chooser = 0;      // width of the chooser
    int gap = 0;          // between the status text, the chooser and the version box
    int rightMargin = 0;
    int minimumWidth = 0; // the narrowest strip that keeps every opener whole
};
class ColorPicker;
class PickSurface;
class QScrollBar;
class frmSize;
class BoardReadingsFrame;
class FlowchartBot;
class Form8;
class GaugeMenu;
class Interpreter;
class MediaPlayback;
class ProgramState;
class XpBs;
class ctlTcrollBar;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QAction;
class QRadioButton;
class QTimer;
class QToolButton;
class cBlock;
class PropertyDialogs;
class Simulation;
struct EditorControls;
class RunControl;
enum class ToolCursor;

// Adds an item to a menu under the object name tests and handlers find it by.
QAction *addNamedAction(QMenu *menu, const QString &name, const QString &text);

class frmMain : public QMainWindow, public DialogHost, public WindowPlaces {
    Q_OBJECT
public:
    explicit frmMain(ProgramState &state, QWidget *parent = nullptr);
    ~frmMain() override;

    ProgramState &state() const override { return mState; }

    // ---- Window-level editor state (start values from Form_Load) ----
    QString mPendingTool;             // tool keyword armed by the palette
    bool mAutoConnect = false;        // new or clicked blocks join the previous one
    bool mShowConnectMessages = true; // "Already connected!" is reported
    std::int32_t mGridStep = 10;      // grid dots and drag snapping
    bool mSnapToGrid = true;
    bool mPanelHidden = false;        // the side panel is hidden
    // The board link: port, reader, handshake and the shared board state
    // (board/board_link.h, board/board_state.h).
    BoardLink &board() const override { return *mBoard; }
private:
    std::unique_ptr<BoardLink> mBoard;
public:
    bool &mBoardConnected;            // the board answered the handshake (the link's flag)
    // The picture viewer's open flag and the other display windows' flags
    // live in simulation().displays.
    QString mLastTelegramText;
    std::array<QString, 5> mMenuCaptions; // rows of the gauge drop-down

    // ---- Start-up ----
    // Gives every start value; a failing step shows "Form_Load error ..."
    // and the next step runs.
    void Form_Load();
    // The body runs on the first activation only: board detection, then New.
    void Form_Activate();

    // Board hooks the board link fills in: listing the ports and detecting
    // the board (true when found). Without them no board is found.
    std::function<void()> ScanComPorts;
    std::function<bool()> DetectBoardPort;

    // ---- Shutdown ----
    // The close question; true when the close is cancelled. Reason 0: the
    // user closed the window; 2: the session ends; others: no question.
    bool Form_QueryUnload(int reason);
    void Form_Unload();
    // Stops everything, once per run of the program, and hides every other
    // window of the program.
    void SafeShutdown();
    // File > Exit: asks as the close box does, then shuts down and ends.
    void mnuExit_Click();
    // The session ends (reason 2: the desktop logs off, with the close
    // question) or the program is told to end (any other reason, such as
    // SIGTERM: no question). Shuts down once and closes the window.
    void SessionEnd(int reason);
    // How often SafeShutdown ran (it must be once per close).
    int safeShutdownRuns() const { return mSafeShutdownRuns; }
    // Ends the program after a shutdown: by default the event loop ends,
    // whatever other windows are open.
    std::function<void()> endProgram;

    // ---- Files (main_window_file.cpp) ----
    // The file commands of this window (New, Open, Save, ..., the save
    // question); the menu items, buttons and list below call them.
    FileCommands &files();
    // New: a new flowchart from the New template (after the save question).
    void mnuNew_Click();
    // Save (asking for a name when untitled); false when nothing was saved.
    bool mnuSave_Click();
    // The quick save (toolbar "Save Tarnwick", Ctrl+S on a selected block).
    bool Image18_Click();
    // A press on a row of the list of opened files (-1: below the rows).
    void List1_MouseDown(int row, bool leftButton);
    // Opens a flowchart file as Open does (the command line); false when it
    // could not be read.
    bool openFlowchart(const QString &path);
    // Whether a run is active (running or paused); the run control fills it
    // in. The commands that replace the flowchart refuse meanwhile.
    std::function<bool()> isRunActive;

    // ---- Layout ----
    // A 32-pixel picture button on the toolbar strip, `left` pixels from its
    // left edge (the file buttons, the run's window buttons).
    QToolButton *addStripButton(const QString &name, const QString &tip, const QPixmap &picture, int left);
    void Form_Resize();
    // The narrowest window whose toolbar strip keeps every control that
    // opens something whole and clickable.
    int stripMinimumWidth() const;
    void HideShowPanel_Click();
    // Where the windows this window owns stand (controls/window_placement.h):
    // the screen's available area below the menu bar and the toolbar strip,
    // and the free part of the canvas.
    QRect ownedWindowArea() const override;
    QRect canvasArea() const override;

    // ---- Themes (main_window_theme.cpp) ----
    // Copies the current theme colours onto the window's controls.
    void ApplyTheme();
    // View > "Quellon 6 Theme": New (with its save question), then the
    // theme, whatever the question answered.
    void mnuFactory_Click();
    void mnuLight_Click();
    void mnuDark_Click();
    QMenu *mnuTheme = nullptr;
    QAction *mnuFactory = nullptr, *mnuLight = nullptr, *mnuDark = nullptr;

    // ---- Block size and colour (block_size_colour.cpp) ----
    // The side panel's up-downs: every change resizes the selected block.
    void UpDownWidth_Change();
    void UpDownHeight_Change();
    // Picks the colour at a point of the spectrum (clamped in place) and
    // applies it to the selected block's back, text or border colour, as
    // Option1..3 choose.
    void CheckColor(double &x, double &y);
    void Picture5_MouseDown(int Button, int Shift, double X, double Y);
    void Picture5_MouseMove(int Button, int Shift, double X, double Y);
    // The colour dialog for the selected block's colours; nothing without
    // a selection.
    void mnuChangeBackColor_Click();
    void mnuChangeTextColor_Click();
    void mnuChangeBorderColor_Click();
    // Shows the "Size" window (modeless) when a block is selected.
    void mnuChangeSize_Click();
    // The "Size" window while it is open, else null.
    frmSize *sizeWindow() const;
    // The colour dialog, created on first use; the colour commands delete
    // it after each use.
    ColorPicker &colorPicker();
    // Moves the colour dialog beside the selected block (nothing without a
    // selection). The colour commands do not call it.
    void PositionColorPickerNearBlock();
    // Duplicate and edit the selected block (the property dialogs').
    void mnukil_Click();
    void mnuedit_Click();
    // The block context menu at the pointer, built afresh; the chosen
    // command runs after it closed (block_context_menu.cpp).
    void ShowBlockContextMenu(QWidget *owner);

    // ---- Canvas ----
    void VScroll1_Change();
    void HScroll1_Change();

    // ---- Editing (editor_*.cpp) ----
    // The palette: an entry arms its tool keyword (Image10_Click), the Sub
    // Program button arms "FUNCTION", the group buttons show their panes,
    // "Cancel" of the canvas pop-up disarms.
    void Image10_Click(int Index);
    void Image37_Click();
    void Image35_Click();
    void Image30_Click();
    void Image8_Click();
    void Image29_Click();
    void TimerBlock_Click();
    void wIOT_Click(int Index);
    void WR_Click();
    void mnuCancel_Click();
    // Arms a tool keyword for the next click on the canvas and shows the
    // tool's cursor; mnuCancel_Click disarms.
    void armTool(const QString &keyword, ToolCursor cursor) override;
    void AutoConnect_Click();
    // The canvas and the block pictures; X, Y are canvas pixels for the
    // canvas and pixels inside the picture for a block.
    void WorkSpace_MouseDown(int Button, int Shift, double X, double Y);
    void WorkSpace_KeyPress(int KeyAscii);
    void shp_MouseDown(int Index, int Button, int Shift, double X, double Y);
    void shp_MouseMove(int Index, int Button, int Shift, double X, double Y);
    void shp_MouseUp(int Index, int Button, int Shift, double X, double Y);
    void shp_Click(int Index);
    void shp_DblClick(int Index);
    void shp_KeyPress(int Index, int KeyAscii);
    // A block picture has the keyboard focus: the last press on the canvas
    // went to a block that is still shown, so keys go to the block's own
    // handler and the canvas keys (F5 to F8) do nothing.
    bool blockHasFocus() const;
    // Frames the block with the selection frame (nothing without a block).
    void setSelector(const cBlock *cb) override;
    // Lines between the previously selected and the selected block.
    void Connect_Line();
    void autoConnect(); // Connect_Line without "Already connected!"
    void delete_line();
    void DeleteSelectedBlock();
    void AddCaptionToSelectedLine();
    bool BlockHasYesLine(const cBlock &block) const;
    // The block of gSelectedShape, or null.
    std::shared_ptr<cBlock> selectedBlock() const override;

    // Whether the interpreter's run timer is on (the run control fills it
    // in); right click and double click on a block are refused meanwhile.
    std::function<bool()> isRunning;
    // Shows a pop-up menu at the pointer and runs the chosen item; tests
    // replace it.
    std::function<void(QMenu &)> showPopupMenu;
    // The property dialogs (a stand-in until the real ones are installed;
    // not owned, nullptr goes back to the stand-in).
    PropertyDialogs &propertyDialogs();
    void setPropertyDialogs(PropertyDialogs *dialogs) override;
    // The dialogs are owned by and centred on this window.
    QWidget &dialogParent() override { return *this; }
    // The palette, menus and the editing state of the window.
    EditorControls &editor() const override { return *mEditor; }

    // ---- Running (main_window_run.cpp) ----
    // The window's interpreter, its run commands and the run's windows.
    RunControl &runControl() const { return *mRunControl; }
    Interpreter &interpreter() const;

    // ---- Controls, by their names on the designed form ----
    QWidget *Picture4 = nullptr;  // toolbar strip
    QWidget *Picture6 = nullptr;  // version box in the strip
    QWidget *Picture2 = nullptr;  // palette column
    QWidget *Picture3 = nullptr;  // work area
    QGroupBox *Frame1 = nullptr;  // "Program Execution"
    QGroupBox *Frame3 = nullptr;  // "Recent Project Files"
    QLabel *Picture1_0 = nullptr; // theme logo
    CanvasView *WorkSpace = nullptr;
    ctlTcrollBar *VScroll1 = nullptr; // canvas scroll bar, up and down
    ctlTcrollBar *HScroll1 = nullptr; // canvas scroll bar, left and right
    QToolButton *Command11 = nullptr; // workspace lock
    ctlTcrollBar *scroll_ExecutionDelay = nullptr;
    QLineEdit *Text1 = nullptr;       // the step delay in ms
    XpBs *Image11 = nullptr;          // Run
    XpBs *Image13 = nullptr;          // Stop
    XpBs *Image14 = nullptr;          // Pause
    XpBs *Image15 = nullptr;          // Continue
    QRadioButton *Option1 = nullptr, *Option2 = nullptr, *Option3 = nullptr; // Back, Text, Border
    QLineEdit *txtWidth = nullptr, *txtHeight = nullptr;
    QScrollBar *UpDownWidth = nullptr, *UpDownHeight = nullptr; // size up-downs, 0..32767
    PickSurface *Picture5 = nullptr;  // colour spectrum, 150 x 104
    QFrame *Shape1_8 = nullptr;       // round marker on the spectrum
    QLabel *Label1_1 = nullptr;       // preview of the picked colour
    QLineEdit *Text3 = nullptr;       // the picked colour as "red,green,blue"
    QLineEdit *Text2 = nullptr;       // the picked colour as "&H" and six hexadecimal digits
    QListWidget *List1 = nullptr;     // recent files and log
    XpBs *Command3 = nullptr;         // "Remove File"
    QLabel *Label12 = nullptr, *Label18 = nullptr, *Label8 = nullptr, *Label15 = nullptr, *Label3 = nullptr,
           *Label7 = nullptr, *Label16 = nullptr, *Label17 = nullptr, *Label19 = nullptr, *Label1_0 = nullptr,
           *Label2_8 = nullptr;
    QLabel *Label27 = nullptr;        // connection and bot status text
    QLabel *Shape3 = nullptr;         // status lamp
    QComboBox *cmbComPort = nullptr;
    QToolButton *cmdOpenCom = nullptr;
    XpBs *cmdDetect = nullptr;        // "?"
    QComboBox *Combo1 = nullptr;      // "Virtual Projects"
    QComboBox *cmbMouseWheel = nullptr; // hidden wheel emulation
    QWidget *picMenu = nullptr;       // gauge drop-down (hidden)
    QTimer *Timer15 = nullptr;        // bot poll
    QTimer *Timer16 = nullptr;        // bot status spinner
    QMenu *mnufile = nullptr;
    QAction *mnuNew = nullptr, *mnuLoad = nullptr, *mrFile = nullptr, *mnuSave = nullptr, *mnuSaveAs = nullptr;
    QToolButton *Image16 = nullptr, *Image17 = nullptr, *Image18 = nullptr, *Image23 = nullptr; // file buttons
    QMenu *mnuOption = nullptr;
    QAction *mnuExit = nullptr;
    QAction *HideShowPanel = nullptr;

    // Board controls (main_window_board.cpp).
    QToolButton *Image6 = nullptr;    // refresh the port list
    QMenu *mnuComm = nullptr;
    QAction *mnuOpen = nullptr, *mnuReset = nullptr, *mnu_Check = nullptr, *mnuSH = nullptr;
    BoardReadingsFrame *boardReadings = nullptr; // "Digital Inputs - Arduino" (hidden)
    QAction *mnuUpload = nullptr;     // "Upload Firmware..."
    // Gives the board up and shows the firmware uploader modally.
    void OpenUploaderForm();
    // The toolbar's "Arduino control and monitoring panel": gives the board
    // up and shows the test console modally.
    QToolButton *Image28 = nullptr;   // the test console's picture on the strip
    void Image28_Click();
    // Gives the run the board: the link as its port, the board blocks in its
    // table, the release of the port holding it.
    void connectBoardTo(Interpreter &run);

    // Simulation (main_window_simulation.cpp): the scan Timer1, the panels,
    // the LCD window; Combo1 is its chooser.
    Simulation &simulation() const { return *mSimulation; }
    QAction *mnuCL = nullptr;         // "Clear Visual IO Bits"
    QToolButton *Image7 = nullptr;    // the LCD panel button
    void Combo1_Click();
    void mnuCL_Click();
    void Image7_MouseDown();
    // Gives the run the LCD blocks (LCDPANEL on the board, vLCDPANEL on the
    // window's LCD panel).
    void connectSimulationTo(Interpreter &run);

    // ---- Media (main_window_media.cpp) ----
    // The program's one playback: the run's MEDIA and AudioPlayer blocks,
    // the Media Control window and the Home Automation alarm share it; the
    // run's Stop stops and releases it.
    MediaPlayback &media() const { return *mMedia; }
    QAction *mnuMedia = nullptr;      // View > "Media Control Window"
    QToolButton *Image25 = nullptr;   // toolbar "Media Control"
    // Shows the Media Control window (Form8), made when missing
    // (showMediaControl is its row in the opener table).
    void mnuMedia_Click();
    void showMediaControl();
    // The Media Control window while it is open.
    Form8 *mediaControl() const;

    // Display windows (main_window_displays.cpp). Each opener shows its
    // window through one function of the simulation (made on first use,
    // modeless, owned by this window, brought forward when open).
    QToolButton *Image2 = nullptr;      // "7 Segment Counter display"
    QToolButton *cmdDropdown = nullptr; // "Analog Data display Gauges": opens picMenu
    QToolButton *Image9 = nullptr;      // "Stop Watch Timer Display"
    QToolButton *Image4 = nullptr;      // "Image Viewer window"
    QAction *mnucounter = nullptr;      // View > "Counter Window"
    // The gauge drop-down picMenu.
    GaugeMenu &gaugeMenu() const;
    void Image2_Click();       // hides picMenu, then the counter
    void mnucounter_Click();   // the counter
    void cmdDropdown_Click();  // the gauge menu below its button
    void Image9_Click();       // the stopwatch display
    void Image4_Click();       // the picture viewer

    // Status lamp colour (Windows RGB).
    void setStatusLamp(std::uint32_t color);
    // ---- The flowchart's chat bot (main_window_bot.cpp) ----
    // Timer15 polls, Timer16 spins the status; Label27 shows the state and
    // List1 the texts received; the last one is mLastTelegramText.
    FlowchartBot &telegramBot() const { return *mTelegramBot; }
    void StartTelegramBot(const QString &Token);
    // Bot status 0 idle, 1 connecting, 2 verifying, 3 online, 4 failed.
    void SetTelegramStatus(int state);
    // Whether the system reports a connection (unknown counts as on line).
    bool IsOnLine();

    // ---- Help menu (main_window_help.cpp) ----
    QMenu *mnuHelp = nullptr;
    QAction *mnuGS = nullptr;         // "Google Sheet App Script"
    void mnuGS_Click();

    // ---- Command surface (main_window_commands.cpp) ----
    // The remaining menu items and strip pictures, the window openers, the
    // work-space lock, the hidden "Load GUI" switch and the window's keys.
    // About and the driver installers are in main_window_installers.cpp.
    QAction *mnuio = nullptr;          // View > "Digital IO Window"
    QAction *mnuAnalog = nullptr;      // View > "Analog Data Profile Viewer"
    QAction *WorkspaceGrid = nullptr;  // Option > "Workspace Grid" (always checked)
    QAction *AD32 = nullptr;           // Option > "Install Arduino Driver - 32 Bit"
    QAction *AD64 = nullptr;           // Option > "Install Arduino Driver - 64 Bit"
    QAction *mnu341 = nullptr;         // Option > "Install CH341 Driver"
    QAction *mnuAbout = nullptr;       // Help > "About"
    QAction *mnuTelegram = nullptr;    // Help > "Telegram Bot Setup Guide"
    QToolButton *Image19 = nullptr;    // strip: "Lock Workspace"
    QToolButton *Image20 = nullptr;    // strip: "Connect Line"
    QToolButton *Image21 = nullptr;    // strip: "Delete Line"
    QToolButton *Image22 = nullptr;    // strip: "Delete Block"
    QToolButton *Image1 = nullptr;     // strip: "Multiline Data Analysis Line Chart"
    QCheckBox *chk_LOAD_GUI = nullptr; // "Load GUI", ticked and never shown
    std::uint32_t Command11BackColor = 0xE0E0E0; // the lock button's colour (Windows RGB)

    // The window openers, one row per window name ("Counter", "Form8",
    // "Form9", "frmScreen", "frmVars", "frmStack", "frmSgraph", "Form15",
    // "ImageViewer", "Panel16x2", "frmTestConsole", "DigitalIO", "Gauge0"
    // .. "Gauge4"). A row's function makes the window on first use, shows
    // it modeless and owned by this window, or brings it forward. A row
    // without a function stands for a window not built yet: opening it
    // says "<caption> is not built yet".
    void openWindow(const QString &name);
    void setWindowOpener(const QString &name, const QString &caption, std::function<void()> open);
    bool isWindowBuilt(const QString &name) const;
    // The names of the table's rows, in its order.
    QStringList windowOpenerNames() const;
    void showNotBuilt(const QString &caption);

    void mnuio_Click();
    void mnuAnalog_Click();    // the chart, without its data flag
    void Image1_Click();       // hides picMenu, sets the chart's data flag, the chart
    void mnuTelegram_Click();  // the bot guide, modal
    void Command11_Click();    // lock / unlock (light grey when unlocked)
    void Image19_Click();      // lock / unlock (dark grey when unlocked)
    void chk_LOAD_GUI_Click();
    // Every key pressed in this window that no menu shortcut took, before
    // the focused control gets it: the arrow keys scroll the canvas.
    void Form_KeyDown(int KeyCode, int Shift);
    // The hidden wheel list: "Up" and "Down" scroll, then "Idle" again.
    void cmbMouseWheel_Click();

    // ---- About and the driver installers (main_window_installers.cpp) ----
    // The About box, modal.
    void mnuAbout_Click();
    // Start the USB driver installers of the program folder
    // (editor/driver_installers.h); true when one started.
    bool RunDriverInstaller32();
    bool RunDriverInstaller64();
    bool RunDriverInstaller340();

signals:
    // SafeShutdown asks the board link to close the port and the
    // interpreter to end a run.
    void SerCloseRequested();
    void TerminateExecutionRequested();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    void buildMenus();
    void buildHelpMenu();
    void buildPanels();
    void buildToolbarStrip();
    void layOutStripRight(int stripWidth);
    StripLayout stripLayout(int stripWidth) const;
    void buildSidePanel();
    void buildCanvas();
    void buildEditor();
    void buildPalette();
    void buildEditorMenus();
    void buildBoardControls();
    void buildFileCommands();
    void buildSimulation();
    void buildTelegramBot();
    void buildMedia();
    void buildDisplayOpeners();
    void buildCommandSurface();
    void buildWindowOpeners();
    void setCommand11BackColor(std::uint32_t color);
    void paintCommand11(std::uint32_t color); // the face only, flat
    void themeBoardControls(); // the refresh picture and the status on the strip's colour
    struct WindowOpener {
        QString name, caption;
        std::function<void()> open;
    };
    std::vector<WindowOpener> mOpeners;
    void drawCanvasGrid();
    void buildThemeMenu();
    void changeBlockColour(std::uint32_t cBlock::*property);
    bool askToSaveChanges(); // true: go on closing
    void setCaptionFromState(const QString &caption);

    ProgramState &mState;
    bool mActivated = false;
    bool mUnloading = false;
    int mSafeShutdownRuns = 0;
    std::int32_t mOldVScroll = 0, mOldHScroll = 0;
    std::unique_ptr<EditorControls> mEditor;
    std::unique_ptr<FileCommandHost> mFileHost;
    std::unique_ptr<FileCommands> mFiles;
    // Made before the simulation and the run, gone after them.
    std::unique_ptr<MediaPlayback> mMedia;
    QPointer<Form8> mForm8;
    std::unique_ptr<Simulation> mSimulation; // goes before the board link it reads
    std::unique_ptr<RunControl> mRunControl;
    std::unique_ptr<FlowchartBot> mTelegramBot;
    QPointer<frmSize> mSizeWindow;
    QPointer<ColorPicker> mColorPicker;
    friend class RunControl; // asks the save question before a run
};
