/*
 * Draws and runs the modal page that greets the user, and adapts the main window to the interface
 * the page talks to. The page keeps a reference to its host and no pointer to the main window, so
 * its actions pass through StartPageHost, apart from programs and messages, which go to the
 * platform layer. Form_Load fills the example list and title from the host at the end of
 * construction. Closing runs through Form7::done, which first passes an open help window on to the
 * host.
 */
#include "editor/start_page.h"

#include "controls/tcroll_bar.h"
#include "editor/help_window.h"
#include "editor/main_window.h"
#include "model/helpers.h"
#include "model/program_state.h"
#include "platform/launcher.h"
#include "platform/settings.h"
#include "platform/ui.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QColor kTeal(0, 152, 157);

enum class StartIcon { Help, Video, NewFlowchart, Sample, OpenFile };

// The page's own small pictures, drawn on a transparent square.
QPixmap startIcon(StartIcon which, int size)
{
    // The square has `size` pixels a side, but the shapes below are laid out on a 32 x 32 grid.
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Maps the grid onto the real size: at 20 pixels the factor is 0.625, so a pen of width 1.5
    // comes out a little under one pixel wide. Set before the drawing, since it affects only what
    // is painted afterwards.
    p.scale(size / 32.0, size / 32.0);
    switch (which) {
    case StartIcon::Help: // a closed book with a question mark
        p.setPen(QPen(QColor(20, 70, 120), 1.5));
        p.setBrush(QColor(70, 130, 200));
        p.drawRoundedRect(QRectF(6, 3, 20, 26), 2, 2);
        p.setPen(QPen(Qt::white, 1));
        p.setFont(QFont(QStringLiteral("Arial"), 14, QFont::Bold));
        p.drawText(QRectF(6, 3, 20, 26), Qt::AlignCenter, QStringLiteral("?"));
        break;
    case StartIcon::Video: // a screen with a play triangle
        p.setPen(QPen(QColor(60, 60, 60), 1.5));
        p.setBrush(QColor(40, 40, 40));
        p.drawRoundedRect(QRectF(2, 5, 28, 20), 2, 2);
        // Without a pen the triangle and the stand below the screen are plain filled areas; the
        // outline pen would otherwise still apply to both.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(240, 80, 60));
        p.drawPolygon(QPolygonF({QPointF(12, 9), QPointF(22, 15), QPointF(12, 21)}));
        p.setBrush(QColor(60, 60, 60));
        p.drawRect(QRectF(11, 25, 10, 3));
        break;
    case StartIcon::NewFlowchart: { // a sheet with a folded corner
        QPainterPath sheet;
        sheet.moveTo(7, 2);
        sheet.lineTo(20, 2);
        sheet.lineTo(26, 8);
        sheet.lineTo(26, 30);
        sheet.lineTo(7, 30);
        sheet.closeSubpath();
        p.setPen(QPen(QColor(90, 90, 90), 1.5));
        p.setBrush(Qt::white);
        p.drawPath(sheet);
        // The outline cuts the corner from (20, 2) to (26, 8); these two lines add the inner edges
        // that turn the cut into a fold.
        p.drawLine(QPointF(20, 2), QPointF(20, 8));
        p.drawLine(QPointF(20, 8), QPointF(26, 8));
        p.setPen(QPen(kTeal, 2));
        p.drawLine(QPointF(16, 13), QPointF(16, 25));
        p.drawLine(QPointF(10, 19), QPointF(22, 19));
        break;
    }
    case StartIcon::Sample: // a little flowchart
        p.setPen(QPen(kTeal, 2));
        p.setBrush(QColor(200, 240, 240));
        p.drawRoundedRect(QRectF(8, 2, 16, 7), 3.5, 3.5);
        p.drawLine(QPointF(16, 9), QPointF(16, 13));
        p.drawPolygon(QPolygonF({QPointF(16, 13), QPointF(24, 19), QPointF(16, 25), QPointF(8, 19)}));
        p.drawLine(QPointF(16, 25), QPointF(16, 30));
        break;
    case StartIcon::OpenFile: // an open folder
        p.setPen(QPen(QColor(150, 110, 20), 1.5));
        p.setBrush(QColor(240, 200, 90));
        p.drawPolygon(QPolygonF({QPointF(2, 7), QPointF(11, 7), QPointF(14, 10), QPointF(28, 10), QPointF(28, 27),
                                 QPointF(2, 27)}));
        // The lighter front is painted second, so it covers the lower part of the folder's back;
        // both end at y = 27.
        p.setBrush(QColor(250, 220, 120));
        p.drawPolygon(QPolygonF({QPointF(6, 14), QPointF(31, 14), QPointF(27, 27), QPointF(2, 27)}));
        break;
    }
    return pixmap;
}

// Image1: the banner across the top of the page.
QPixmap startBanner(int width, int height)
{
    // The little flowchart has fixed coordinates and only the text areas follow the width, so a
    // narrower banner cuts into the text, not into the drawing.
    QPixmap pixmap(width, height);
    pixmap.fill(kTeal);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 255, 255, 200), 3));
    p.setBrush(QColor(255, 255, 255, 40));
    p.drawRoundedRect(QRectF(24, 14, 56, 20), 10, 10);
    p.drawLine(QPointF(52, 34), QPointF(52, 44));
    p.drawPolygon(QPolygonF({QPointF(52, 44), QPointF(76, 60), QPointF(52, 76), QPointF(28, 60)}));
    p.drawLine(QPointF(76, 60), QPointF(92, 60));
    p.setPen(Qt::white);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(34);
    f.setBold(true);
    p.setFont(f);
    // At the page's width of 560 the area runs from x = 110 to 550, leaving ten pixels free at the
    // right; the smaller line below ends at the same place.
    p.drawText(QRectF(110, 8, width - 120, 44), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Tarnwick"));
    f.setPixelSize(15);
    f.setBold(false);
    p.setFont(f);
    p.drawText(QRectF(112, 50, width - 122, 26), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Flowcharts for programming and physical computing"));
    return pixmap;
}

QLabel *iconLabel(StartIcon which, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setPixmap(startIcon(which, 20));
    label->setFixedSize(22, 22);
    return label;
}

} // namespace

QString StartPageHelpFile()
{
    return platform::setting(QStringLiteral("StartPage/helpFile"), QStringLiteral("user-guide.md")).toString();
}

QString StartPageTutorialPlayer()
{
    return platform::setting(QStringLiteral("StartPage/tutorialPlayer"), QStringLiteral("vintaroxplayer.exe"))
        .toString();
}

// ---- The main window as the page's host --------------------------------------

MainWindowStartPage::MainWindowStartPage(frmMain &window)
    : end([] { EndProgram(); }), mWindow(window)
{
}

QString MainWindowStartPage::version() const
{
    // Read from the program state at each call, so the page shows whatever the state holds when
    // Form_Load asks.
    return mWindow.state().gVersion;
}

QString MainWindowStartPage::programFolder() const
{
    return mWindow.files().programFolder();
}

void MainWindowStartPage::openExisting()
{
    mWindow.files().EmnuLoad();
}

QStringList MainWindowStartPage::exampleNames() const
{
    return mWindow.files().exampleNames();
}

void MainWindowStartPage::openExample(const QString &name)
{
    // Takes the name exactly as exampleNames() gave it, not the shortened one the list displays.
    mWindow.files().sLoadDoc(name);
}

// The window is opened for `page`, and Form7::keepClearOfHelp later looks it up by that same page.
// A null result becomes false, and the page then stays where it is.
bool MainWindowStartPage::showHelp(const QString &path, QWidget *page)
{
    // Beside the flowchart, over the right part of the canvas as it shows
    // between the palette and its scroll bars.
    return HelpWindow::open(page, path, mWindow.canvasArea()) != nullptr;
}

void MainWindowStartPage::keepHelpOpen(QWidget *page)
{
    // The page is a local object of ShowStartPage and soon gone; the main window outlives it and
    // can keep the guide.
    HelpWindow::handOver(page, &mWindow);
}

void MainWindowStartPage::endProgram()
{
    // Calling an empty std::function throws, so a cleared `end` makes this do nothing.
    if (end)
        end();
}

// ---- Form7 ----------------------------------------------------------------------

Form7::Form7(StartPageHost &host, QWidget *parent)
    : QDialog(parent), mHost(host)
{
    setObjectName(QStringLiteral("Form7"));
    // Takes the question mark button out of the dialog's title bar.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    // As wide as the page's fixed size below, so that with the outer margins at zero the banner
    // spans the page from edge to edge.
    Image1->setPixmap(startBanner(560, 86));

    Frame1 = new QGroupBox(QStringLiteral("Quellon 6 Tarnwick"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    // The three radio buttons share Frame1 as their parent, which is what makes them exclude one
    // another.
    Option3 = new QRadioButton(QStringLiteral("Open Existing Tarnwick"), Frame1);
    Option3->setObjectName(QStringLiteral("Option3"));
    Option2 = new QRadioButton(QStringLiteral("Sample Tarnwick"), Frame1);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option1 = new QRadioButton(QStringLiteral("New Tarnwick Program"), Frame1);
    Option1->setObjectName(QStringLiteral("Option1"));
    auto *options = new QGridLayout(Frame1);
    options->addWidget(iconLabel(StartIcon::OpenFile, Frame1), 0, 0);
    options->addWidget(Option3, 0, 1);
    options->addWidget(iconLabel(StartIcon::Sample, Frame1), 1, 0);
    options->addWidget(Option2, 1, 1);
    options->addWidget(iconLabel(StartIcon::NewFlowchart, Frame1), 2, 0);
    options->addWidget(Option1, 2, 1);
    options->setColumnStretch(1, 1);
    // Row 3 is empty and takes the spare height, keeping the three options together at the top.
    options->setRowStretch(3, 1);

    Frame2 = new QGroupBox(QStringLiteral("Example Tarnwick Program"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    List1 = new QListWidget(Frame2);
    List1->setObjectName(QStringLiteral("List1"));
    auto *examples = new QVBoxLayout(Frame2);
    examples->addWidget(List1);

    Command4 = new QPushButton(QIcon(startIcon(StartIcon::Help, 32)), QStringLiteral("Getting Started"), this);
    Command4->setObjectName(QStringLiteral("Command4"));
    Command3 = new QPushButton(QIcon(startIcon(StartIcon::Video, 32)), QStringLiteral("Video Tutorials"), this);
    Command3->setObjectName(QStringLiteral("Command3"));
    for (QPushButton *b : {Command4, Command3}) {
        b->setIconSize(QSize(32, 32));
        b->setMinimumHeight(44);
    }
    Command1 = new QPushButton(QStringLiteral("New Tarnwick"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("Exit"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    // The hand pointer over "New Tarnwick" and "Exit".
    for (QPushButton *b : {Command1, Command2}) {
        b->setCursor(Qt::PointingHandCursor);
        b->setMinimumSize(110, 30);
        // Push buttons in a QDialog are auto-default, so Enter would press one of them. With this
        // off here and for the two help buttons below, Enter triggers none of the four, "Exit"
        // included.
        b->setAutoDefault(false);
    }
    Command3->setAutoDefault(false);
    Command4->setAutoDefault(false);

    auto *middle = new QHBoxLayout;
    middle->addWidget(Frame1, 1);
    middle->addWidget(Frame2, 1);
    auto *help = new QHBoxLayout;
    help->addWidget(Command4);
    help->addWidget(Command3);
    help->addStretch(1);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(Command1);
    bottom->addWidget(Command2);
    auto *layout = new QVBoxLayout(this);
    // No margin at the sides or the top, for the banner; the `body` layout brings its own margins
    // for the rest.
    layout->setContentsMargins(0, 0, 0, 10);
    layout->addWidget(Image1);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(12, 4, 12, 0);
    body->addLayout(middle, 1);
    body->addLayout(help);
    body->addLayout(bottom);
    layout->addLayout(body, 1);
    setFixedSize(560, 400);

    connect(Command1, &QPushButton::clicked, this, &Form7::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form7::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form7::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &Form7::Command4_Click);
    connect(Option2, &QRadioButton::clicked, this, &Form7::Option2_Click);
    connect(Option3, &QRadioButton::clicked, this, &Form7::Option3_Click);
    // The signal delivers the item, while List1_Click works with a row, so the item is turned into
    // its row here.
    connect(List1, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { List1_Click(List1->row(item)); });

    // Comes last because it fills List1, shows or hides Frame2 and calls the host, all of which
    // must exist by now.
    Form_Load();
}

void Form7::Form_Load()
{
    // The list shows the examples that come with the program.
    List1->clear();
    // The row shows the name without folder and last extension: "demo/lamp.v2.abc" appears as
    // "lamp.v2". The full name goes into the item data for List1_Click and into the tooltip, where
    // two examples with the same short name can be told apart.
    for (const QString &name : mHost.exampleNames()) {
        auto *item = new QListWidgetItem(QFileInfo(name).completeBaseName(), List1);
        item->setData(Qt::UserRole, name);
        item->setToolTip(name);
    }
    // With no examples the whole group disappears and Frame1 gets the full width of the middle
    // row.
    Frame2->setVisible(List1->count() > 0);
    setWindowTitle(QStringLiteral("Welcome to Quellon 6 Ver ") + mHost.version());
}

void Form7::Command1_Click()
{
    // For a visible dialog close() leads through reject() to done(), so the help window is handed
    // over on this way out too.
    close();
}

void Form7::Command2_Click()
{
    // Has to come first: by default endProgram() ends the process, and nothing after it would run.
    close();
    mHost.endProgram();
}

QString Form7::programFile(const QString &name) const
{
    // An empty name stays empty; joined with the folder it would turn into the path of the folder
    // itself.
    if (name.isEmpty())
        return {};
    // A setting may name a file anywhere; a full path is used unchanged, without a look into the
    // program folder.
    if (QFileInfo(name).isAbsolute())
        return name;
    const QString folder = mHost.programFolder();
    const QString found = platform::findFileIgnoringCase(folder, name);
    // The search finds "User-Guide.md" for "user-guide.md" where the file system tells the two
    // apart. When nothing matches, the plain joined path is returned all the same, so a missing
    // file shows up when the caller tries to open it.
    return found.isEmpty() ? QDir(folder).filePath(name) : found;
}

void Form7::Command3_Click()
{
    const QString player = programFile(StartPageTutorialPlayer());
    // The launcher answers with a number: values up to and including kLaunchFailedAtMost mean that
    // nothing was started, larger ones mean success.
    if (platform::launcher().launch(player, mHost.programFolder()) <= platform::kLaunchFailedAtMost)
        platform::ui().messageBox(QStringLiteral("Cannot open help file, make sure program that reads HTML files is "
                                                 "installed on your system."));
}

void Form7::Command4_Click()
{
    // A help file that cannot be opened says nothing.
    const QString file = programFile(StartPageHelpFile());
    // A Markdown file ends here whether or not it could be shown; it is not passed on to the
    // launcher as a second attempt. The page moves aside only when there is a help window to
    // avoid.
    if (isMarkdownHelpFile(file)) {
        if (mHost.showHelp(file, this))
            keepClearOfHelp();
        return;
    }
    platform::launcher().launch(file, mHost.programFolder());
}

void Form7::done(int result)
{
    // Before the page hides, which would hide the windows it owns.
    mHost.keepHelpOpen(this);
    QDialog::done(result);
}

void Form7::keepClearOfHelp()
{
    // The page moves left of the guide, so that both can be read and the
    // page's buttons stay in reach; as far as the screen allows.
    const HelpWindow *help = HelpWindow::of(this);
    // Both are pointers that can be null: there may be no help window for this page, or no screen
    // known for it.
    const QScreen *shownOn = screen();
    if (!help || !shownOn)
        return;
    const QRect guide = help->frameGeometry();
    const QRect mine = frameGeometry();
    // Windows that do not overlap stay where they are, so a page the user has already moved away
    // does not jump.
    if (!mine.intersects(guide))
        return;
    const QRect area = shownOn->availableGeometry();
    // Aims for a gap of eight pixels left of the guide, but not beyond the screen's edge. With the
    // screen starting at 0 and a page 570 wide, a guide at 700 gives 122; a guide at 400 would
    // give -178, so the page stops at 0 and still overlaps it in part.
    const int left = std::max(area.left(), guide.left() - mine.width() - 8);
    // Moves by the difference between the old and new left edge of the frame; the height on the
    // screen stays the same.
    move(pos() + QPoint(left - mine.left(), 0));
}

void Form7::Option2_Click()
{
    close();
}

void Form7::Option3_Click()
{
    // Closing first takes the page off the screen before the main window's Open starts. This still
    // runs inside page.exec(), so the page and its host exist until openExisting() returns.
    close();
    mHost.openExisting();
}

void Form7::List1_Click(int row)
{
    // Keeps List1->item(row) from returning null, which the next line would dereference.
    if (row < 0 || row >= List1->count())
        return;
    const QString name = List1->item(row)->data(Qt::UserRole).toString();
    // Loads before closing, the other way round from Option3_Click: the page stays up until the
    // example has been opened.
    mHost.openExample(name);
    close();
}

void ShowStartPage(frmMain &window)
{
    // Declared before the page, so it is destroyed after it; the page holds a reference to it and
    // uses it in done().
    MainWindowStartPage host(window);
    Form7 page(host);
    page.exec();
}
