#pragma once
// DialogHost: what the property dialogs need of the main window, and no
// more. frmMain implements it; the dialogs (blockedit/, dialogs/) hold a
// DialogHost and never see frmMain, so they build without the main window's
// header and a test can hand them any window that implements these.
//
// Who calls what:
//   dialogParent()        the window every dialog is owned by, takes its icon
//                         from and is centred on; the expression builder
//                         lives on it too
//   state()               the flowchart, the selection, the message window
//                         and gModified
//   selectedBlock()       the block of gSelectedShape, or null (the block a
//                         dialog writes into when it was shown for none)
//   board()               the board link: whether the board answered (Edit of
//                         a board block asks), the port the robot arm's
//                         teach dialog moves the arm through
//   setSelector()         Edit frames the edited block again afterwards
//   editor(), armTool()   Duplicate shows the palette marker and arms the
//                         tool keyword of the copy
//   setPropertyDialogs()  the dialogs install themselves (not owned; nullptr
//                         goes back to the stand-in)
// The host outlives its dialogs: they are children of dialogParent().
#include <memory>

class BoardLink;
class ProgramState;
class PropertyDialogs;
class QString;
class QWidget;
class cBlock;
struct EditorControls;
enum class ToolCursor;

class DialogHost {
public:
    virtual ~DialogHost() = default;

    virtual QWidget &dialogParent() = 0;
    virtual ProgramState &state() const = 0;
    virtual std::shared_ptr<cBlock> selectedBlock() const = 0;
    virtual BoardLink &board() const = 0;
    virtual void setSelector(const cBlock *cb) = 0;
    virtual EditorControls &editor() const = 0;
    virtual void armTool(const QString &keyword, ToolCursor cursor) = 0;
    virtual void setPropertyDialogs(PropertyDialogs *dialogs) = 0;
};
