// The file commands on the main window: the File menu items, the four file
// buttons of the toolbar strip, the list of opened files with "Remove File",
// the recent-files window and the scroll reset. The commands themselves are
// FileCommands (model); this file only connects the window to them.
#include "editor/main_window.h"
#include "controls/drawn_picture.h"

#include "controls/tcroll_bar.h"
#include "controls/xp_button.h"
#include "editor/editor_controls.h"
#include "editor/recent_files_window.h"
#include "model/file_commands.h"
#include "model/program_state.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

namespace {

// Row data of the list of opened files: the full path of a file row.
constexpr int kPathRole = Qt::UserRole + 1;

// The pictures of the four file buttons, drawn here.
enum class FilePicture { New, Open, Save, SaveAs };

// The painter lambda captures by reference, so it is good only for the length of this call. The
// two helpers inside it leave their own pen and brush set, which is why each case sets its pen
// again before it draws an accent on top.
QPixmap filePicture(FilePicture which)
{
    return drawnPicture(QSize(28, 28), [&](QPainter &p) {
        const QPen outline(QColor(50, 50, 50), 1.4);
        // A page with its top right corner cut from (17, 3) to (22, 8). The two lines at the end
        // meet at (17, 8) and make the cut look like a folded corner.
        auto sheet = [&](QColor fill) {
            QPainterPath page;
            page.moveTo(6, 3);
            page.lineTo(17, 3);
            page.lineTo(22, 8);
            page.lineTo(22, 25);
            page.lineTo(6, 25);
            page.closeSubpath();
            p.setPen(outline);
            p.setBrush(fill);
            p.drawPath(page);
            p.drawLine(QPointF(17, 3), QPointF(17, 8));
            p.drawLine(QPointF(17, 8), QPointF(22, 8));
        };
        auto disk = [&] {
            p.setPen(outline);
            p.setBrush(QColor(40, 90, 170));
            p.drawRoundedRect(QRectF(3, 3, 20, 21), 2, 2);
            p.setBrush(QColor(235, 235, 235));
            p.drawRect(QRectF(7, 4, 12, 7));
            p.setBrush(QColor(200, 200, 200));
            p.drawRect(QRectF(7, 15, 12, 8));
        };
        switch (which) {
        case FilePicture::New:
            sheet(Qt::white);
            p.setPen(QPen(QColor(0, 150, 60), 2.2));
            p.drawLine(QPointF(14, 13), QPointF(14, 21));
            p.drawLine(QPointF(10, 17), QPointF(18, 17));
            break;
        case FilePicture::Open: {
            p.setPen(outline);
            p.setBrush(QColor(230, 190, 80));
            p.drawRect(QRectF(3, 8, 20, 15));
            QPainterPath flap;
            flap.moveTo(3, 23);
            flap.lineTo(8, 13);
            flap.lineTo(26, 13);
            flap.lineTo(23, 23);
            flap.closeSubpath();
            p.setBrush(QColor(250, 215, 110));
            p.drawPath(flap);
            break;
        }
        case FilePicture::Save:
            disk();
            break;
        case FilePicture::SaveAs:
            disk();
            // The stroke lies over the disk and runs past it, from below its bottom edge at 24 to
            // beyond its right edge at 23, so the picture differs from Save at a glance.
            p.setPen(QPen(QColor(200, 60, 40), 2.4, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(16, 25), QPointF(25, 14));
            break;
        }
    });
}

// What the file commands reach of the window.
class WindowFileHost : public FileCommandHost {
public:
    // Keeps a reference to the window and owns none of its widgets. The window holds this host in
    // mFileHost.
    explicit WindowFileHost(frmMain &w) : w(w) {}

    void resetScrollBars() override
    {
        w.VScroll1->setValue(0);
        w.HScroll1->setValue(0);
    }
    // The window's isRunActive is a callback that may not be set yet; until it is, no run counts
    // as active. The test has to come before the call.
    bool isRunActive() const override { return w.isRunActive && w.isRunActive(); }

    // Rows count from 0 to openedCount() - 1. The row readers below use the item without a null
    // check, so callers must stay in that range.
    int openedCount() const override { return w.List1->count(); }
    QString openedText(int row) const override { return w.List1->item(row)->text(); }
    QString openedPath(int row) const override { return w.List1->item(row)->data(kPathRole).toString(); }
    bool openedSelected(int row) const override { return w.List1->item(row)->isSelected(); }
    void addOpened(const QString &name, const QString &path) override
    {
        // Giving the list as parent appends the item at once, so row() can find it on the next
        // line. The row's text is the name alone; the path goes in separately.
        auto *item = new QListWidgetItem(name, w.List1);
        setOpenedPath(w.List1->row(item), path);
    }
    // Role data and tooltip are set together so that the path shown is the path openedPath
    // returns. The row's text stays as it was.
    void setOpenedPath(int row, const QString &path) override
    {
        QListWidgetItem *item = w.List1->item(row);
        item->setData(kPathRole, path);
        item->setToolTip(path);
    }
    // takeItem hands the item over to the caller, so it must be deleted here. A row out of range
    // gives null, and deleting null does nothing.
    void removeOpened(int row) override { delete w.List1->takeItem(row); }
    void setRemoveEnabled(bool enabled) override { w.Command3->setEnabledState(enabled); }

    QString chooseRecentFile(const QStringList &entries) override { return MRF::choose(entries, &w); }

private:
    frmMain &w;
};

// Presses on the list of opened files, with their button.
class ListPressFilter : public QObject {
public:
    // The window is the QObject parent and deletes the filter, so the reference cannot outlive it.
    ListPressFilter(frmMain &w) : QObject(&w), w(w) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            // Row and button are read now because the event no longer exists when the queued call
            // runs. A press below the last row gives -1, which is passed on as it is.
            const int row = w.List1->indexAt(mouse->position().toPoint()).row();
            const bool left = mouse->button() == Qt::LeftButton;
            // After the list has taken the press (and selected the row), so
            // the question and the load run outside the list's own handler.
            QMetaObject::invokeMethod(
                &w, [this, row, left] { w.List1_MouseDown(row, left); }, Qt::QueuedConnection);
        }
        // The base class returns false, so the list still gets the press and can select the row.
        return QObject::eventFilter(watched, event);
    }

private:
    frmMain &w;
};

} // namespace

// Needs the menus and panels built first: it inserts before mnuExit, puts buttons on the strip and
// connects List1 and Command3.
void frmMain::buildFileCommands()
{
    // The host comes first because FileCommands is given a plain pointer to it and does not own it
    // through that pointer.
    mFileHost = std::make_unique<WindowFileHost>(*this);
    mFiles = std::make_unique<FileCommands>(mState, mFileHost.get());

    // Every entry goes in just before Exit, so the order of the calls below is the order in the
    // menu. An empty key, as for Save As, sets no shortcut.
    auto item = [this](const QString &caption, const QString &name, const QKeySequence &key) {
        auto *action = new QAction(caption, this);
        action->setObjectName(name);
        if (!key.isEmpty())
            action->setShortcut(key);
        mnufile->insertAction(mnuExit, action);
        return action;
    };
    mnuNew = item(QStringLiteral("New Tarnwick"), QStringLiteral("mnuNew"), QKeySequence(Qt::CTRL | Qt::Key_N));
    mnufile->insertSeparator(mnuExit);
    mnuLoad = item(QStringLiteral("Open a Tarnwick"), QStringLiteral("mnuLoad"), QKeySequence(Qt::CTRL | Qt::Key_O));
    mrFile = item(QStringLiteral("Open Recent Tarnwicks"), QStringLiteral("mrFile"),
                  QKeySequence(Qt::CTRL | Qt::Key_R));
    mnufile->insertSeparator(mnuExit);
    mnuSave = item(QStringLiteral("Save Tarnwick"), QStringLiteral("mnuSave"), QKeySequence(Qt::CTRL | Qt::Key_S));
    mnuSaveAs = item(QStringLiteral("Save Tarnwick As..."), QStringLiteral("mnuSaveAs"), {});
    mnufile->insertSeparator(mnuExit);

    connect(mnuNew, &QAction::triggered, this, &frmMain::mnuNew_Click);
    connect(mnuLoad, &QAction::triggered, this, [this] { mFiles->mnuLoad_Click(); });
    connect(mrFile, &QAction::triggered, this, [this] { mFiles->mrFile_Click(); });
    // Ctrl+S on a block that has the keyboard focus is the quick save;
    // elsewhere it is Save.
    connect(mnuSave, &QAction::triggered, this, [this] {
        // A focusedShape of 0 means no block has the focus, and then Ctrl+S is the full Save even
        // while the canvas has the keyboard.
        if (WorkSpace->hasFocus() && editor().focusedShape > 0)
            Image18_Click();
        else
            mnuSave_Click();
    });
    connect(mnuSaveAs, &QAction::triggered, this, [this] { mFiles->mnuSaveAs_Click(); });

    // The file buttons at the left of the toolbar strip.
    Image16 = addStripButton(QStringLiteral("Image16"), QStringLiteral("New Tarnwick"), filePicture(FilePicture::New),
                             0);
    // Strip buttons are 32 pixels wide, so 33 leaves a gap of one pixel after the first button,
    // and 67 and 101 leave gaps of two.
    Image17 = addStripButton(QStringLiteral("Image17"), QStringLiteral("Load Tarnwick"), filePicture(FilePicture::Open),
                             33);
    Image18 = addStripButton(QStringLiteral("Image18"), QStringLiteral("Save Tarnwick"), filePicture(FilePicture::Save),
                             67);
    Image23 = addStripButton(QStringLiteral("Image23"), QStringLiteral("Save Tarnwick As"),
                             filePicture(FilePicture::SaveAs), 101);
    connect(Image16, &QToolButton::clicked, this, &frmMain::mnuNew_Click);
    connect(Image17, &QToolButton::clicked, this, [this] { mFiles->mnuLoad_Click(); });
    // Unlike the menu's Save, this button runs the quick save wherever the focus is.
    connect(Image18, &QToolButton::clicked, this, &frmMain::Image18_Click);
    connect(Image23, &QToolButton::clicked, this, [this] { mFiles->mnuSaveAs_Click(); });

    // Mouse presses in an item view arrive at its viewport, so a filter on List1 itself would miss
    // them. The positions are then also in the coordinates indexAt expects.
    List1->viewport()->installEventFilter(new ListPressFilter(*this));
    connect(Command3, &XpBs::click, this, [this] { mFiles->Command3_click(); });

    // The reader puts the canvas back at its origin.
    connect(&mState.canvas, &Canvas::scrollReset, this, [this] { mFileHost->resetScrollBars(); });
}

// Valid only once buildFileCommands has run, as mFiles is empty before that. The driver installers
// also come through here for the program folder.
FileCommands &frmMain::files()
{
    return *mFiles;
}

void frmMain::mnuNew_Click()
{
    mFiles->mnuNew_Click();
}

bool frmMain::mnuSave_Click()
{
    return mFiles->mnuSave_Click();
}

bool frmMain::Image18_Click()
{
    return mFiles->Image18_Click();
}

// Reached from the event loop through ListPressFilter, after the list has updated its selection.
// The row is -1 for a press on empty space, and leftButton is false for every other button.
void frmMain::List1_MouseDown(int row, bool leftButton)
{
    mFiles->List1_MouseDown(row, leftButton);
}

bool frmMain::openFlowchart(const QString &path)
{
    return mFiles->openFile(path);
}

bool frmMain::askToSaveChanges()
{
    return mFiles->ConfirmSaveChanges();
}
