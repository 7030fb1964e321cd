// The block palette: the column of buttons, the seven fly-out panes and the
// selection markers, built from the palette tables; arming and cancelling a
// tool; the "Control Blocks" menu and the Auto Connect switch.
#include "editor/editor_controls.h"
#include "editor/guarded.h"
#include "editor/main_window.h"
#include "editor/property_dialogs.h"
#include "model/program_state.h"
#include "platform/ui.h"

#include <QAction>
#include <QCursor>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <functional>

PaletteButton::PaletteButton(QWidget *parent) : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    // Without this a click on the palette could take the keyboard focus from the canvas, and the
    // block keys would stop working until the canvas was clicked again.
    setFocusPolicy(Qt::NoFocus);
}

void PaletteButton::setPicture(const QPixmap &picture)
{
    mPicture = picture;
    update();
}

void PaletteButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Drawing one pixel lower and to the right while the button is held is the only pressed
    // effect, as this class paints everything itself.
    if (isDown())
        p.translate(1, 1);
    p.drawPixmap(0, 0, mPicture);
}

namespace {

int placeIndex(PalettePlace place)
{
    return static_cast<int>(place);
}

} // namespace

void frmMain::buildEditor()
{
    // Created before the rest, because the build steps and the canvas handlers all use mEditor
    // without testing it.
    mEditor = std::make_unique<EditorControls>();
    // The two hooks get working defaults, so callers have something to call before other code
    // assigns its own: nothing is running, and a menu opens at the pointer and blocks until it
    // closes.
    isRunning = [] { return false; };
    showPopupMenu = [](QMenu &menu) { menu.exec(QCursor::pos()); };
    buildPalette();
    buildEditorMenus();
    installCanvasRouting(*this);
}

void frmMain::buildPalette()
{
    EditorControls &ed = *mEditor;
    const auto &entries = paletteEntries();

    // The panes first, so that the entries they hold can be placed in them.
    for (const PalettePane &pane : palettePanes()) {
        // Widgets here are owned by their Qt parent; the pointers kept in EditorControls are only
        // for access and must not be deleted.
        auto *frame = new QFrame(Picture3);
        frame->setObjectName(QString::fromLatin1(pane.name));
        frame->setFrameShape(QFrame::Box);
        frame->setAutoFillBackground(true);
        frame->setGeometry(kPaneLeft, pane.top, kPaneWidth, pane.height);
        auto *title = new QLabel(QString::fromLatin1(pane.title), frame);
        title->setObjectName(QString::fromLatin1(pane.titleLabel));
        title->setAlignment(Qt::AlignCenter);
        QFont f = title->font();
        f.setBold(true);
        f.setPixelSize(9);
        title->setFont(f);
        // A title too long for one line ("Send Data to Could") takes two,
        // and the entries move down under it.
        const QFontMetrics fm(f);
        const bool twoLines = fm.horizontalAdvance(title->text()) > kPaneWidth - 6;
        title->setWordWrap(twoLines);
        // A one-line title takes 15 pixels. For two lines with a line spacing of 11 it is 24, and
        // the first entry starts at 26.
        const int titleHeight = twoLines ? 2 * fm.lineSpacing() + 2 : 15;
        title->setGeometry(1, 1, kPaneWidth - 2, titleHeight);
        const int top = titleHeight + 2;
        const int n = static_cast<int>(pane.entries.size());
        // Entries spread over the height left under the title but never sit closer than their own
        // height. In a pane 200 high with top 17 and four entries, 183 / 4 gives 45; entries 50
        // high would use 50. The inner max avoids dividing by zero for an empty pane.
        const int step = std::max(pane.entryHeight, (pane.height - top) / std::max(1, n));
        const int x = (kPaneWidth - pane.entryWidth) / 2;
        for (int k = 0; k < n; ++k) {
            // pane.entries holds positions in the entry table. Only the button and its place are
            // made here; the loop over all entries further down adds name, picture and click.
            const PaletteEntry &e = entries[pane.entries[k]];
            auto *b = new PaletteButton(frame);
            b->setGeometry(x, top + k * step, pane.entryWidth, pane.entryHeight);
            ed.Image10[e.index] = b;
        }
        frame->hide();
        // hidePalettePanes and showOnlyPane use these pointers without a null test, so a pane
        // added to the table must be stored here before either runs.
        ed.panes[placeIndex(pane.pane)] = frame;
    }

    for (const ColumnButton &c : paletteColumn()) {
        auto *b = new PaletteButton(Picture2);
        // Buttons 80 wide start at the left edge and narrower ones are set in by 8. The marker
        // geometry below relies on the same two positions.
        b->setGeometry(c.width == 80 ? 0 : 8, c.top, c.width, c.height);
        b->setToolTip(QString::fromLatin1(c.tooltip));
        b->setObjectName(QString::fromLatin1(c.control));
        switch (c.kind) {
        // Such a button arms its tool directly. It gets its picture and click in the later loop,
        // together with the entries inside the panes.
        case ColumnKind::Entry:
            ed.Image10[c.paletteIndex] = b;
            break;
        case ColumnKind::SubProgram:
            ed.Image37 = b;
            b->setPicture(paletteButtonPicture(QString::fromLatin1(c.label), b->size(), true));
            connect(b, &QAbstractButton::clicked, this, &frmMain::Image37_Click);
            break;
        case ColumnKind::Group: {
            b->setPicture(paletteButtonPicture(QString::fromLatin1(c.label), b->size(), false));
            // Ties a control name from the column table to the EditorControls member that keeps
            // the button and to its click handler.
            struct Wiring {
                const char *name;
                PaletteButton *EditorControls::*member;
                std::function<void()> handler;
            };
            // A group button whose name is not in this list still gets a picture, but no member
            // points to it and a click does nothing. A new group therefore needs a row here as
            // well as in the column table.
            const Wiring wirings[] = {
                {"Image35", &EditorControls::Image35, [this] { Image35_Click(); }},
                {"Image30", &EditorControls::Image30, [this] { Image30_Click(); }},
                {"Image8", &EditorControls::Image8, [this] { Image8_Click(); }},
                {"Image29", &EditorControls::Image29, [this] { Image29_Click(); }},
                {"TimerBlock", &EditorControls::TimerBlock, [this] { TimerBlock_Click(); }},
                {"wIOT", &EditorControls::wIOT, [this] { wIOT_Click(25); }},
                {"WR", &EditorControls::WR, [this] { WR_Click(); }},
            };
            for (const Wiring &wiring : wirings) {
                // Wrapped in QLatin1String so that the text is compared; comparing the two char
                // pointers would only test addresses.
                if (QLatin1String(wiring.name) == QLatin1String(c.control)) {
                    ed.*wiring.member = b;
                    connect(b, &QAbstractButton::clicked, this, wiring.handler);
                }
            }
            break;
        }
        }
    }
    ed.Label4 = new QLabel(QStringLiteral("Control"), Picture2);
    ed.Label4->setObjectName(QStringLiteral("Label4"));
    ed.Label4->setAlignment(Qt::AlignCenter);
    ed.Label4->setGeometry(4, kColumnControlLabelTop, 74, 16);
    Label12->move(Label12->x(), kColumnHeadingTop);

    // Runs after the panes and the column are built, because it reuses the buttons they stored in
    // Image10 and would otherwise create a second one for each entry.
    for (const PaletteEntry &e : entries) {
        PaletteButton *b = ed.Image10[e.index];
        if (!b) // an entry outside its pane (17) gets a picture that is never shown
            b = ed.Image10[e.index] = new PaletteButton(ed.panes[placeIndex(e.place)]);
        b->setObjectName(QStringLiteral("Image10_%1").arg(e.index));
        b->setToolTip(QString::fromLatin1(e.tooltip));
        // The picture is made for the button's present size, so the geometry has to be set before
        // this line.
        b->setPicture(paletteEntryPicture(e, b->size()));
        // An explicit hide is needed: Qt keeps such a child hidden when its pane is shown later,
        // while a child that was never hidden would appear with it.
        if (!e.reachable)
            b->hide();
        // The index is copied into the lambda, so each button keeps its own number after the loop
        // has moved on.
        connect(b, &QAbstractButton::clicked, this, [this, i = e.index] { Image10_Click(i); });
    }

    // The markers: outlines around the column buttons they belong to.
    static const int markerButtonTops[kMarkerCount] = {24, 65, 108, -1, 142, 182, 223, 262};
    // Markers find their button by its top position, so a button moved in the column table needs
    // the same number in markerButtonTops. A marker that matches no button keeps Qt's default
    // geometry.
    for (int k = 0; k < kMarkerCount; ++k) {
        auto *m = new QFrame(Picture2);
        m->setObjectName(QStringLiteral("Shape1_%1").arg(k));
        // The marker lies over its button and would otherwise take the clicks meant for it.
        m->setAttribute(Qt::WA_TransparentForMouseEvents);
        m->setStyleSheet(QStringLiteral("QFrame { border: 2px solid #0060c0; background: transparent; }"));
        const int top = markerButtonTops[k];
        for (const ColumnButton &c : paletteColumn()) {
            // Leaves a pixel around a narrow button: one at x 8 gets a marker at x 7 that is 2
            // wider and 2 higher. A button 80 wide already touches the left edge, so its marker
            // starts at 0 and is only 1 wider.
            if (c.top == top)
                m->setGeometry(c.width == 80 ? 0 : 7, top - 1, c.width + (c.width == 80 ? 1 : 2), c.height + 2);
        }
        m->hide();
        ed.Shape1[k] = m;
    }
}

void frmMain::buildEditorMenus()
{
    EditorControls &ed = *mEditor;

    ed.AutoConnect = new QAction(QStringLiteral("Auto Connect"), this);
    ed.AutoConnect->setObjectName(QStringLiteral("AutoConnect"));
    ed.AutoConnect->setCheckable(true);
    ed.AutoConnect->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    // Ctrl+A switches Auto Connect only where the switch and its label are
    // in sight: with the focus in the main window. A window shortcut would
    // also fire in the tool windows the main window owns (Qt counts them as
    // part of their owner), where Ctrl+A means select all and the switch
    // would change unseen. The shortcut belongs to the main window itself,
    // since the menu's own widgets never hold the focus.
    ed.AutoConnect->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(ed.AutoConnect);
    // insertAction puts the item directly before HideShowPanel, so that action must already be in
    // the Option menu.
    mnuOption->insertAction(HideShowPanel, ed.AutoConnect);
    // The handler sets the check mark itself.
    connect(ed.AutoConnect, &QAction::triggered, this, [this] {
        // Qt has already flipped the mark when triggered arrives, and AutoConnect_Click flips it
        // again from what it finds. Undoing Qt's change first leaves one switch in total: off, on
        // by Qt, back to off, then on by the handler. setChecked does not emit triggered, so this
        // cannot call itself.
        editor().AutoConnect->setChecked(!editor().AutoConnect->isChecked());
        AutoConnect_Click();
    });
    // The label gets no text or colour here; AutoConnect_Click sets both, so it stays blank until
    // the first switch.
    ed.Label14 = new QLabel(WorkSpace);
    ed.Label14->setObjectName(QStringLiteral("Label14"));
    // The label lies on the canvas, so presses must pass through it to the blocks beneath.
    ed.Label14->setAttribute(Qt::WA_TransparentForMouseEvents);
    ed.Label14->setGeometry(4, 2, 140, 16);

    ed.mnuCBlocks = menuBar()->addMenu(QStringLiteral("Control Blocks"));
    ed.mnuCBlocks->setObjectName(QStringLiteral("mnuCBlocks"));
    for (const ControlBlocksItem &item : controlBlocksMenu()) {
        QAction *a = ed.mnuCBlocks->addAction(QString::fromLatin1(item.caption));
        a->setObjectName(QString::fromLatin1(item.name));
        // The item goes through the same handler as the palette picture, so it passes the same
        // checks and changes the same marker and cursor.
        connect(a, &QAction::triggered, this, [this, i = item.paletteIndex] { Image10_Click(i); });
    }

    // The canvas pop-up. Run belongs to the run control, which connects it.
    ed.mnupopup = new QMenu(QStringLiteral("popupform"), this);
    ed.mnupopup->setObjectName(QStringLiteral("mnupopup"));
    ed.mnuCancel = addNamedAction(ed.mnupopup, QStringLiteral("mnuCancel"), QStringLiteral("Cancel"));
    // In a Qt menu the text after a tab is drawn in the shortcut column; it does not set a
    // shortcut by itself.
    ed.mRun = addNamedAction(ed.mnupopup, QStringLiteral("mRun"), QStringLiteral("Run\tF5"));
    ed.mnustop = addNamedAction(ed.mnupopup, QStringLiteral("mnustop"), QStringLiteral("Stop\tF6"));
    ed.mnupause = addNamedAction(ed.mnupopup, QStringLiteral("mnupause"), QStringLiteral("Pause\tF7"));
    ed.mnucontinue = addNamedAction(ed.mnupopup, QStringLiteral("mnucontinue"), QStringLiteral("Continue\tF8"));
    ed.mnupopup->addSeparator();
    ed.mnuDIO = addNamedAction(ed.mnupopup, QStringLiteral("mnuDIO"), QStringLiteral("Digital Io Window"));
    ed.mnupcounter = addNamedAction(ed.mnupopup, QStringLiteral("mnupcounter"), QStringLiteral("Counter Window"));
    ed.mnupconsole = addNamedAction(ed.mnupopup, QStringLiteral("mnupconsole"), QStringLiteral("Console Window"));
    connect(ed.mnuCancel, &QAction::triggered, this, &frmMain::mnuCancel_Click);
    connect(ed.mnustop, &QAction::triggered, this, &frmMain::TerminateExecutionRequested);

    // The block menu `shppop`, which nothing shows (a right click on a block
    // opens the context menu built in block_context_menu.cpp).
    ed.blockMenu = new QMenu(QStringLiteral("shppop"), this);
    ed.blockMenu->setObjectName(QStringLiteral("blockMenu"));
    QMenu *m = ed.blockMenu;
    ed.mnucline = addNamedAction(m, QStringLiteral("mnucline"), QStringLiteral("Connect Line\tCtrl+C"));
    m->addSeparator();
    ed.mnuDelLine = addNamedAction(m, QStringLiteral("mnuDelLine"), QStringLiteral("Delete Line\tCtrl+D"));
    ed.mnuDelBlock = addNamedAction(m, QStringLiteral("mnuDelBlock"), QStringLiteral("Delete Block\tCtrl+X"));
    m->addSeparator();
    ed.mnukil = addNamedAction(m, QStringLiteral("mnukil"), QStringLiteral("Duplicate Block - Copy Block\tCtrl+V"));
    m->addSeparator();
    QMenu *colours = m->addMenu(QStringLiteral("Change Color"));
    ed.mnuChangeBackColor =
        addNamedAction(colours, QStringLiteral("mnuChangeBackColor"), QStringLiteral("Change Back Color"));
    ed.mnuChangeTextColor =
        addNamedAction(colours, QStringLiteral("mnuChangeTextColor"), QStringLiteral("Change Text Color"));
    ed.mnuChangeBorderColor =
        addNamedAction(colours, QStringLiteral("mnuChangeBorderColor"), QStringLiteral("Change Border Color"));
    ed.mnuChangeSize = addNamedAction(m, QStringLiteral("mnuChangeSize"), QStringLiteral("Change Block Size"));
    ed.mnuCaptionline = addNamedAction(m, QStringLiteral("mnuCaptionline"), QStringLiteral("Add Caption to Line"));
    m->addSeparator();
    ed.mnuedit = addNamedAction(m, QStringLiteral("mnuedit"), QStringLiteral("Edit Block\tCtrl+E"));
    connect(ed.mnuChangeBackColor, &QAction::triggered, this, &frmMain::mnuChangeBackColor_Click);
    connect(ed.mnuChangeTextColor, &QAction::triggered, this, &frmMain::mnuChangeTextColor_Click);
    connect(ed.mnuChangeBorderColor, &QAction::triggered, this, &frmMain::mnuChangeBorderColor_Click);
    connect(ed.mnuChangeSize, &QAction::triggered, this, &frmMain::mnuChangeSize_Click);
    connect(ed.mnucline, &QAction::triggered, this, &frmMain::Connect_Line);
    connect(ed.mnuDelLine, &QAction::triggered, this, &frmMain::delete_line);
    connect(ed.mnuDelBlock, &QAction::triggered, this, &frmMain::DeleteSelectedBlock);
    connect(ed.mnuCaptionline, &QAction::triggered, this, &frmMain::AddCaptionToSelectedLine);
    // The dialogs are looked up at the moment of the click, so a later setPropertyDialogs takes
    // effect without connecting again.
    connect(ed.mnukil, &QAction::triggered, this, [this] { propertyDialogs().mnukil_Click(*this); });
    connect(ed.mnuedit, &QAction::triggered, this, [this] { propertyDialogs().EditSelectedBlock(*this); });
}

PropertyDialogs &frmMain::propertyDialogs()
{
    return mEditor->dialogs ? *mEditor->dialogs : mEditor->standIn;
}

void frmMain::setPropertyDialogs(PropertyDialogs *dialogs)
{
    mEditor->dialogs = dialogs;
}

void hidePalettePanes(EditorControls &ed)
{
    for (const PalettePane &pane : palettePanes())
        ed.panes[static_cast<int>(pane.pane)]->hide();
}

void showPaletteMarker(EditorControls &ed, int marker)
{
    // Tested before the loop, because every other value first hides all markers.
    if (marker == kMarkersUnchanged)
        return;
    for (QFrame *m : ed.Shape1)
        m->hide();
    // A negative value ends here with all markers hidden. Other values index Shape1 directly and
    // must be below kMarkerCount.
    if (marker >= 0) {
        ed.Shape1[marker]->show();
        ed.Shape1[marker]->raise();
    }
}

namespace {

void showOnlyPane(EditorControls &ed, PalettePlace place)
{
    // The wanted pane is left out of the hiding, so clicking its group button again keeps it open
    // instead of closing it.
    for (const PalettePane &pane : palettePanes()) {
        if (pane.pane != place)
            ed.panes[static_cast<int>(pane.pane)]->hide();
    }
    // place must be one of the panes: the slot for the column holds no frame.
    QFrame *frame = ed.panes[static_cast<int>(place)];
    frame->show();
    frame->raise();
}

} // namespace

void frmMain::Image10_Click(int Index)
{
    EditorControls &ed = *mEditor;
    // Every step runs even when one fails.
    const auto step = RunIgnoringErrors;
    step([&] { hidePalettePanes(ed); });
    // The panes are already closed by now, so even a refused index has that effect.
    if (Index < 0 || Index >= kPaletteEntryCount)
        return;
    // The table is read by position here, while buildPalette stores buttons by e.index. Each entry
    // must therefore stand at the position its index names, or a picture would arm another entry's
    // tool.
    const PaletteEntry &entry = paletteEntries()[Index];
    // This entry needs an open board connection. The refusal comes before anything is armed, so
    // the earlier tool, its cursor and the marker stay as they were.
    if (Index == 21 && !mBoardConnected) {
        platform::ui().messageBox(
            QStringLiteral("NO Communication with Arduino Established.... Click 'OPEN' to open the displayed Port"),
            platform::MsgButtons::OK, platform::MsgIcon::Exclamation, QStringLiteral("Communication Error"));
        return;
    }
    if (!mState.gLoadGui)
        return;
    step([&] { showPaletteMarker(ed, entry.marker); });
    // Arming only stores the keyword and the cursor. The block is made later, when
    // WorkSpace_MouseDown gets a left press and looks up this keyword.
    armTool(QString::fromLatin1(entry.keyword), entry.cursor);
    step([&] {
        if (Index == 21)
            mState.gRobotNewBlock = true;
        // Follows armTool, which has just set the mPendingTool passed here.
        propertyDialogs().toolArmed(*this, mPendingTool);
    });
}

void frmMain::Image37_Click()
{
    EditorControls &ed = *mEditor;
    // The Sub Program button has no entry in the palette table, so its marker, keyword and cursor
    // are written out here. Unlike in Image10_Click the steps are not guarded, so an exception in
    // one ends the rest.
    hidePalettePanes(ed);
    if (!mState.gLoadGui)
        return;
    showPaletteMarker(ed, 5);
    armTool(QStringLiteral("FUNCTION"), ToolCursor::Func);
    propertyDialogs().toolArmed(*this, mPendingTool);
}

void frmMain::Image35_Click()
{
    // Opening a group arms nothing and cancels nothing: a tool armed earlier stays ready until an
    // entry of the pane is clicked.
    showPaletteMarker(*mEditor, 1);
    showOnlyPane(*mEditor, PalettePlace::Frame2);
}

void frmMain::Image30_Click()
{
    showPaletteMarker(*mEditor, 2);
    showOnlyPane(*mEditor, PalettePlace::Frame8);
}

void frmMain::Image8_Click()
{
    // This group and the four below leave the markers alone, so the one shown last stays visible
    // while their pane is open.
    showOnlyPane(*mEditor, PalettePlace::Frame4);
}

void frmMain::Image29_Click()
{
    showOnlyPane(*mEditor, PalettePlace::Frame6);
}

void frmMain::TimerBlock_Click()
{
    showOnlyPane(*mEditor, PalettePlace::Frame9);
}

void frmMain::wIOT_Click(int)
{
    // The element number is ignored; it is there because the button is one of an array.
    showOnlyPane(*mEditor, PalettePlace::Frame10);
}

void frmMain::WR_Click()
{
    showOnlyPane(*mEditor, PalettePlace::Frame5);
}

void frmMain::armTool(const QString &keyword, ToolCursor cursor)
{
    mPendingTool = keyword;
    // Set on the whole window. The canvas shows it wherever it has no cursor of its own, which is
    // why the canvas move handler unsets its hand cursor away from blocks.
    setCursor(toolCursor(cursor));
    mEditor->customCursor = true;
}

void frmMain::mnuCancel_Click()
{
    // Also called by WorkSpace_MouseDown after each placement, so a tool serves for one block. The
    // marker is not touched here.
    mPendingTool.clear();
    unsetCursor();
    mEditor->customCursor = false;
}

void frmMain::AutoConnect_Click()
{
    EditorControls &ed = *mEditor;
    // The check mark is the state that gets read, and mark, mAutoConnect and label change
    // together. Switching the mark elsewhere without this handler would leave mAutoConnect, which
    // the mouse handlers test, at its old value.
    if (ed.AutoConnect->isChecked()) {
        ed.AutoConnect->setChecked(false);
        mAutoConnect = false;
        ed.Label14->setStyleSheet(QStringLiteral("color: #ff0000;"));
        ed.Label14->setText(QStringLiteral("Auto Connect OFF"));
    } else {
        ed.AutoConnect->setChecked(true);
        mAutoConnect = true;
        ed.Label14->setStyleSheet(QStringLiteral("color: #00ff00;"));
        ed.Label14->setText(QStringLiteral("Auto Connect ON"));
    }
}
