// ApplyTheme, which copies the current theme colours onto the main window,
// and the theme menu View > "Quellon 6 Theme".
#include "editor/main_window.h"
#include "editor/editor_controls.h"
#include "editor/main_window_run.h"

#include "controls/tcroll_bar.h"
#include "controls/theme.h"
#include "model/program_state.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>

QPixmap themeLogo(int which); // main_window_layout.cpp

namespace {

void setBack(QWidget *w, std::uint32_t color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, WinColor(color));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

void setBase(QWidget *w, std::uint32_t back, std::uint32_t text)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, WinColor(back));
    p.setColor(QPalette::Text, WinColor(text));
    w->setPalette(p);
}

void setText(QWidget *w, std::uint32_t color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, WinColor(color));
    p.setColor(QPalette::ButtonText, WinColor(color));
    w->setPalette(p);
}

// The application's palette with every colour set, so that nothing of a
// parent's palette reaches the widget.
QPalette desktopPalette()
{
    const QPalette app = QApplication::palette();
    QPalette own;
    for (int g = 0; g < QPalette::NColorGroups; ++g) {
        const auto group = static_cast<QPalette::ColorGroup>(g);
        for (int r = 0; r < QPalette::NColorRoles; ++r) {
            const auto role = static_cast<QPalette::ColorRole>(r);
            if (role == QPalette::NoRole)
                continue;
            own.setBrush(group, role, app.brush(group, role));
        }
    }
    return own;
}

} // namespace

void frmMain::ApplyTheme()
{
    const ThemeColorSet &t = ThemeColors();
    setBack(this, t.clrFormBack);
    WorkSpace->setBackColor(t.clrCanvasBack);
    setBack(Picture2, t.clrPanelBack);
    setBack(Picture3, t.clrCanvasBack);
    setBack(Picture4, t.clrPanelBack);
    setBack(Picture6, t.clrPanelBack);
    // Block pictures show the window's colour around their outlines.
    mState.canvas.shapeTemplate().backColor = t.clrFormBack;
    for (const auto &[index, e] : mState.canvas.shapes())
        if (ShapeElement *shape = mState.canvas.shape(index))
            shape->backColor = t.clrFormBack;

    for (QWidget *w : std::initializer_list<QWidget *>{Frame1, Frame3})
        setBack(w, t.clrFrameBack);
    // The option buttons stand on the frame and show its colour through.
    for (QWidget *w : std::initializer_list<QWidget *>{Option1, Option2, Option3}) {
        QPalette p = w->palette();
        p.setColor(QPalette::Window, WinColor(t.clrFrameBack));
        w->setPalette(p);
        w->setAutoFillBackground(false);
    }
    for (QWidget *w : std::initializer_list<QWidget *>{Frame1, Frame3})
        setText(w, t.clrLabelText);
    // The size up-downs keep the desktop's colours: the frame's label colour
    // would draw their arrows light on light buttons.
    for (QWidget *w : std::initializer_list<QWidget *>{UpDownWidth, UpDownHeight})
        w->setPalette(desktopPalette());
    for (QWidget *w : std::initializer_list<QWidget *>{Option1, Option2, Option3})
        setText(w, t.clrLabelText);
    for (QWidget *w : std::initializer_list<QWidget *>{txtWidth, txtHeight, Text2, Text3})
        setBase(w, t.clrEditBack, t.clrEditText);
    for (QComboBox *c : {Combo1, cmbComPort}) {
        setBase(c, t.clrComboBack, RGB(0, 0, 0));
        // The edit field fills its own background in the box's colour, as
        // the box draws it there: the blinking text cursor then repaints
        // its own rectangle alone, not the whole box behind it.
        if (QLineEdit *edit = c->lineEdit())
            edit->setAutoFillBackground(true);
    }
    for (QLabel *l : {Label12, Label18, Label8, Label15, Label3, Label7, Label16, Label17, Label19, Label1_0,
                      Label2_8})
        setText(l, t.clrLabelText);
    // The palette column's "Control" keeps its black, lightened where the
    // column is dark so that it still reads.
    if (QLabel *control = mEditor ? mEditor->Label4 : nullptr) {
        QPalette p = control->palette();
        p.setColor(QPalette::WindowText, readableOn(Qt::black, WinColor(t.clrPanelBack)));
        control->setPalette(p);
    }
    setBase(List1, t.clrListBack, t.clrListText);

    // New lines copy the template elements' colours.
    Canvas &c = mState.canvas;
    if (LineElement *e = c.ln(0))
        e->borderColor = t.clrConnector;
    if (LineElement *e = c.arrUp(0))
        e->borderColor = t.clrConnector;
    if (LineElement *e = c.arrDown(0))
        e->borderColor = t.clrConnector;
    if (DotElement *e = c.aDot(0)) {
        e->backColor = t.clrDotBack;
        e->fillColor = t.clrDotFill;
    }

    if (t.picTheme != 0) {
        Picture1_0->setPixmap(themeLogo(t.picTheme));
        for (ctlTcrollBar *bar : {VScroll1, HScroll1, scroll_ExecutionDelay}) {
            bar->setTrackColor(t.clrScrollTrack);
            bar->setThumbColor(t.clrScrollThumb);
            bar->setThumbDownColor(t.clrScrollThumbDown);
            bar->setArrowColor(t.clrScrollArrow);
            bar->setButtonColor(t.clrScrollButton);
            bar->setBorderColor(t.clrScrollBorder);
            bar->setTrackBorderColor(t.clrScrollTrackBorder);
        }
        // Flat, in the track's colour, like the bars beside it.
        paintCommand11(t.clrScrollTrack);
    }
    themeBoardControls();
    c.touch();
}

void frmMain::buildThemeMenu()
{
    QMenu *view = mRunControl->mnuView;
    view->addSeparator();
    mnuTheme = view->addMenu(QStringLiteral("Quellon 6 Theme"));
    mnuTheme->setObjectName(QStringLiteral("mnuTheme"));
    mnuFactory = addNamedAction(mnuTheme, QStringLiteral("mnuFactory"), QStringLiteral("Factory"));
    mnuLight = addNamedAction(mnuTheme, QStringLiteral("mnuLight"), QStringLiteral("Light"));
    mnuDark = addNamedAction(mnuTheme, QStringLiteral("mnuDark"), QStringLiteral("Dark"));
    connect(mnuFactory, &QAction::triggered, this, &frmMain::mnuFactory_Click);
    connect(mnuLight, &QAction::triggered, this, &frmMain::mnuLight_Click);
    connect(mnuDark, &QAction::triggered, this, &frmMain::mnuDark_Click);
}

// Each starts a new flowchart first (the user may keep the old one in the
// save question); the theme applies whatever was answered there.
void frmMain::mnuFactory_Click()
{
    mnuNew_Click();
    SetFactoryTheme();
    ApplyTheme();
}

void frmMain::mnuLight_Click()
{
    mnuNew_Click();
    SetLightTheme();
    ApplyTheme();
}

void frmMain::mnuDark_Click()
{
    mnuNew_Click();
    SetDarkTheme();
    ApplyTheme();
}
