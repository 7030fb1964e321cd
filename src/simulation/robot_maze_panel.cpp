/*
 * Shows a maze with a robot picture over it and moves that picture as its buttons and its public
 * methods ask. The constructor builds the child widgets first and runs Form_Load last, because
 * that step writes to the labels. Every move or turn goes through placeRobot or setRobotPicture,
 * which record the new value in the shared RobotMazeState and then update the label. Loading a
 * maze changes only the background and what is visible, not the robot's state.
 */
#include "simulation/robot_maze_panel.h"

#include "controls/file_dialogs.h"
#include "controls/xp_button.h"
#include "model/helpers.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "platform/ui.h"
#include "simulation/maze_pictures.h"

#include <QFrame>
#include <QImageReader>
#include <QLabel>
#include <QPalette>

namespace {

constexpr QSize kClient(425, 562);
// The maze takes the full width and the top 495 pixels, which leaves 562 - 495 = 67 for the text
// line and the buttons.
constexpr QRect kMazeArea(0, 0, 425, 495);
// The picker's one filter (names match in any letter case, so "MAZE1.BMP"
// from Windows is offered too).
const QString kMazeFilter = QStringLiteral("Picture Files(*.jpg,*.gif,*.bmp)|*.jpg;*.gif;*.bmp");

QLabel *pictureLabel(QWidget *parent, const char *name, QRect place)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(place);
    // A pixmap is stretched to the label's geometry, so its own size does not matter. Image2 turns
    // this off again.
    l->setScaledContents(true);
    return l;
}

QLabel *textLabel(QWidget *parent, const char *name, const QString &text, QRect place)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(place);
    return l;
}

XpBs *button(QWidget *parent, const char *name, const char *caption, QRect place)
{
    auto *b = new XpBs(parent);
    b->setObjectName(QString::fromLatin1(name));
    // Only the caption is translated; the object name stays the same in every language.
    b->setCaption(TranslateText(QString::fromLatin1(caption)));
    b->setGeometry(place);
    return b;
}

} // namespace

QString pickMazeFile(const QString &title, const QString &folder, const QString &filter)
{
    // The dialog takes the title last, unlike this function. All three are QStrings, so a mix-up
    // in the order would still compile.
    return ShowOpenFileDialog(nullptr, folder, filter, title);
}

QString Form12::mazeFolder()
{
    // Trimmed, so a setting of nothing but spaces counts as unset and gives the default folder.
    const QString folder = platform::setting(QStringLiteral("Maze/folder")).toString().trimmed();
    return folder.isEmpty() ? platform::underDataRoot(QStringLiteral("Maze/")) : folder;
}

// The state is held by reference and must outlive the window. The four heading pictures are
// fetched once here, so a turn only swaps pixmaps.
Form12::Form12(QWidget *owner, RobotMazeState &robot)
    : SimulationPanel(owner, QStringLiteral("Robot Maze "), kClient, nullptr), mRobot(robot),
      rUP(maze_pictures::robot(QStringLiteral("rUP"))), rDN(maze_pictures::robot(QStringLiteral("rDN"))),
      rLF(maze_pictures::robot(QStringLiteral("rLF"))), rRG(maze_pictures::robot(QStringLiteral("rRG")))
{
    setObjectName(QStringLiteral("Form12"));
    setWindowIcon(rUP);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(128, 128, 128));
    setPalette(grey);
    setAutoFillBackground(true);

    // Siblings stack in the order they are created, so the flag, the hint and the robot made below
    // lie over the maze.
    Image2 = pictureLabel(this, "Image2", kMazeArea);
    // showMaze scales the picture itself, so the label must not stretch it again.
    Image2->setScaledContents(false);
    Image2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The border must be set before Form_Load, since showMaze measures the area inside it: 425 x
    // 495 less 2 on each side is 421 x 491.
    Image2->setLineWidth(2);
    Aimage7 = pictureLabel(this, "Aimage7", QRect(144, 40, 50, 50));
    Aimage7->setPixmap(maze_pictures::goalFlag());

    Label4 = textLabel(this, "Label4", TranslateText(QStringLiteral("Please Load Maze image to Start")),
                       QRect(0, 208, 425, 25));
    Label4->setAlignment(Qt::AlignCenter);
    QFont hint(QStringLiteral("Arial Narrow"));
    hint.setPointSizeF(14.25);
    hint.setBold(true);
    Label4->setFont(hint);
    // The white hint stays readable on the light built-in maze.
    Label4->setStyleSheet(QStringLiteral("color: white; background-color: rgba(40, 40, 40, 170);"));

    // This position lasts only until Form_Load places the robot from its state: 12 mm and 114 mm
    // become pixels 45 and 431.
    Robot = pictureLabel(this, "Robot", QRect(QPoint(48, 432), maze_pictures::kRobotSize));

    Label3 = textLabel(this, "Label3",
                       TranslateText(QStringLiteral(
                           "Write an algorithm to navigate your robot thru the Maze. Good luck !!!")),
                       QRect(0, 496, 425, 17));
    Label3->setAlignment(Qt::AlignCenter);
    QFont line(QStringLiteral("Arial"));
    line.setPointSizeF(9);
    line.setBold(true);
    Label3->setFont(line);
    Label1 = textLabel(this, "Label1", QStringLiteral("0"), QRect(224, 520, 20, 17));
    Label1->hide();
    Label2 = textLabel(this, "Label2", QStringLiteral("0.00"), QRect(248, 520, 20, 17));
    Label2->hide();
    Image1 = pictureLabel(this, "Image1", QRect(8, 512, 80, 42));
    Image1->setPixmap(maze_pictures::badge());

    Mload = button(this, "Mload", "Load Maze", QRect(96, 536, 89, 17));
    Command1 = button(this, "Command1", "Reset", QRect(264, 520, 89, 33));
    Command2 = button(this, "Command2", "Exit", QRect(360, 520, 57, 33));
    connect(Mload, &XpBs::click, this, &Form12::Mload_click);
    connect(Command1, &XpBs::click, this, &Form12::Command1_click);
    connect(Command2, &XpBs::click, this, &Form12::Command2_click);

    Form_Load();
}

// When the constructor calls this, robotPlaced is emitted before an outside object can have
// connected to it.
void Form12::Form_Load()
{
    showMaze(maze_pictures::builtInMaze());
    mMazeFile.clear();
    Robot->hide();
    Label4->show();
    mRobot.reset();
    placeRobot(mRobot.robotLeft, mRobot.robotTop);
    setRobotPicture(mRobot.robotPicture);
}

void Form12::Command1_click()
{
    // This also resets the stored position and heading that the blocks work from. The two calls
    // after it bring the label into line; the loaded maze and its file name stay.
    mRobot.reset();
    placeRobot(mRobot.robotLeft, mRobot.robotTop);
    setRobotPicture(mRobot.robotPicture);
}

void Form12::Command2_click()
{
    close();
}

void Form12::Mload_click()
{
    const QString path =
        pickMazeFile(TranslateText(QStringLiteral("Select Image")), mazeFolder(),
                     kMazeFilter);
    if (path.isEmpty())
        return;
    // The reader decides by the content what is a picture, whatever the
    // file's name says.
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (image.isNull()) {
        platform::ui().messageBox(TranslateText(QStringLiteral("Invalid Picture! Please try again!")),
                                  platform::MsgButtons::OK, platform::MsgIcon::Critical, QStringLiteral("Quellon 6"));
        return;
    }
    showMaze(image);
    mMazeFile = path;
    // The robot appears wherever the state last put it, because loading does not reset it.
    Robot->show();
    Label4->hide();
}

void Form12::showMaze(const QImage &image)
{
    // Scaled once to the picture's area inside the border, not on every
    // repaint while the robot moves over it.
    const QSize area = Image2->contentsRect().size();
    // The proportions are given up to fill the area: a 1000 x 500 picture becomes 421 x 491.
    Image2->setPixmap(QPixmap::fromImage(image.scaled(area, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}

// The state keeps the exact millimetres and only the label is rounded, so rounding errors do not
// build up over many steps: 14 mm is 52.913 pixels and shows at 53. The stored gRobotX and gRobotY
// are not touched; a caller that moves the robot must keep them in step itself. The signal comes
// last, so a slot already sees the new place.
void Form12::placeRobot(double left, double top)
{
    mRobot.robotLeft = left;
    mRobot.robotTop = top;
    Robot->move(RobotMazeState::pixels(left), RobotMazeState::pixels(top));
    emit robotPlaced(left, top);
}

QPixmap Form12::headingPicture(const QString &heading) const
{
    if (heading == u"rDN")
        return rDN;
    if (heading == u"rLF")
        return rLF;
    if (heading == u"rRG")
        return rRG;
    // Any other text, the empty one included, also gets the upward picture.
    return rUP;
}

void Form12::setRobotPicture(const QString &heading)
{
    // Form_Load and Reset pass this very member, so the assignment can be to itself, which QString
    // allows. An unknown name is recorded as given, even though the upward picture is shown for
    // it.
    mRobot.robotPicture = heading;
    Robot->setPixmap(headingPicture(heading));
}
