/*
 * Shows a fixed set of texts beside a small picture that is painted in code, so no image file is
 * needed. The constructor builds and lays out the widgets, then calls Form_Load, which fills in
 * the notice and the caller's version. showModal is the whole life of the box: it creates it,
 * waits until it is closed and destroys it.
 */
#include "editor/about_box.h"

#include "controls/xp_button.h"

#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

// The notice and the lines around it name no one: the program is a
// teaching tool of its own project.
const QString kNotice = QStringLiteral(
    "This program is free to use for teaching and learning. It comes as it is, "
    "without any warranty; use it at your own risk when it drives real hardware. "
    "The example flowcharts may be copied, changed and shared freely.");
// These texts are shown as written here; unlike the captions of the property dialogs, they do not
// go through TranslateText.
const QString kPublisher = QStringLiteral("Tarnwick - flowcharts for programming and physical computing");
const QString kContact = QStringLiteral("Contact: see the README that comes with the program");
const QString kReference = QStringLiteral("Reference No. : TW-56-0623");

// A small flowchart on the program's teal: start, a decision, two ways on.
QPixmap aboutPicture()
{
    // The coordinates below are pixels in this 120 by 150 area and do not scale with it.
    QPixmap picture(120, 150);
    picture.fill(QColor(0, 152, 157));
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // Partly transparent white lets the teal show through: the lines are nearly solid at 220 of
    // 255, the fills faint at 40.
    p.setPen(QPen(QColor(255, 255, 255, 220), 3));
    p.setBrush(QColor(255, 255, 255, 40));
    p.drawRoundedRect(QRectF(25, 14, 70, 24), 12, 12);
    p.drawLine(QPointF(60, 38), QPointF(60, 56));
    // A diamond centred on (60, 78). Its top at y = 56 meets the end of the line above and its
    // bottom at y = 100 the start of the line below, so moving it means moving both lines.
    p.drawPolygon(QPolygonF({QPointF(60, 56), QPointF(92, 78), QPointF(60, 100), QPointF(28, 78)}));
    p.drawLine(QPointF(60, 100), QPointF(60, 116));
    p.drawRect(QRectF(32, 116, 56, 22));
    // The second way out leaves the diamond's right corner at x = 92 and ends without a box.
    p.drawLine(QPointF(92, 78), QPointF(110, 78));
    return picture;
}

} // namespace

frmAbout::frmAbout(const QString &version, QWidget *owner)
    : QDialog(owner), mVersion(version)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About"));
    // Drops the question-mark button that Windows can put in a dialog's title bar.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setPixmap(aboutPicture());
    Picture1->setAlignment(Qt::AlignTop);

    lblPublisher = new QLabel(kPublisher, this);
    lblPublisher->setObjectName(QStringLiteral("lblPublisher"));
    // Starting from the label's own font keeps its family and size; only the weight changes.
    QFont bold = lblPublisher->font();
    bold.setBold(true);
    lblPublisher->setFont(bold);
    lblPublisher->setWordWrap(true);
    // The build is a fixed text, whereas the version comes from the caller.
    lblBuild = new QLabel(QStringLiteral("Build : 06232026"), this);
    lblBuild->setObjectName(QStringLiteral("lblBuild"));
    lblVersionHeading = new QLabel(QStringLiteral("Version :"), this);
    lblVersionHeading->setObjectName(QStringLiteral("lblVersionHeading"));
    // Left empty here, as is lblNotice; Form_Load fills both.
    lblVersion = new QLabel(this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));

    auto *frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    lblNotice = new QLabel(frame);
    lblNotice->setObjectName(QStringLiteral("lblNotice"));
    lblNotice->setWordWrap(true);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(lblNotice);

    lblContact = new QLabel(kContact, this);
    lblContact->setObjectName(QStringLiteral("lblContact"));
    lblReference = new QLabel(kReference, this);
    lblReference->setObjectName(QStringLiteral("lblReference"));

    Command1 = new XpBs(this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setCaption(QStringLiteral("Close"));
    Command1->setButtonStyle(3);
    Command1->setFixedSize(81, 27);
    // The slot belongs to this dialog, so the connection ends with it.
    connect(Command1, &XpBs::click, this, &frmAbout::Command1_Click);

    auto *versionRow = new QHBoxLayout;
    versionRow->addWidget(lblVersionHeading);
    versionRow->addWidget(lblVersion);
    // The stretch takes the spare width and keeps the version right beside its heading.
    versionRow->addStretch(1);
    auto *text = new QVBoxLayout;
    text->addWidget(lblPublisher);
    text->addWidget(lblBuild);
    text->addLayout(versionRow);
    text->addWidget(frame);
    text->addWidget(lblContact);
    text->addWidget(lblReference);
    auto *top = new QHBoxLayout;
    top->addWidget(Picture1);
    // The text column gets all the width the picture leaves.
    top->addLayout(text, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Command1, 0, Qt::AlignRight);
    // A fixed width gives the wrapped texts a definite line length; the height is left to the
    // layout.
    setFixedWidth(480);

    // Comes last because it writes into labels that have to exist by then.
    Form_Load();
}

void frmAbout::Form_Load()
{
    lblNotice->setText(kNotice);
    lblVersion->setText(mVersion);
}

void frmAbout::Command1_Click()
{
    // Closing a QDialog this way also ends its exec(), which lets showModal return.
    close();
}

void frmAbout::showModal(QWidget *owner, const QString &version)
{
    // Lives on the stack, so it and its child widgets are gone when this returns. The call blocks
    // until then, and the dialog's result is not used.
    frmAbout box(version, owner);
    box.exec();
}
