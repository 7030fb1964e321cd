/*
 * Lets the user pick a variable and one of eight display widgets, and stores the choice in a
 * VDISPLAY block. The index of a radio button ties everything together: it selects the caption,
 * the code from widgetCode() and, for the chart, the second variable's controls. prefill() finds
 * the button from the stored code, and writeBlock() turns the checked button back into that code
 * by way of the hidden Swidget box.
 */
#include "blockedit/display_dialog.h"

#include "blockedit/block_dialogs.h"
#include "blockedit/recent_lists.h"
#include "controls/drawn_picture.h"
#include "model/block.h"
#include "model/helpers.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Caption i labels Option1[i], which stands for widgetCode(i). Reordering the captions alone would
// put a name on a button that writes another widget's code.
const char *const kOptionCaptions[8] = {"Screen Console",    "Counter Window", "Analysis Chart",
                                        "Temperature Gauge", "Humidity Gauge", "Gas Guage",
                                        "Water Level Gauge", "Moisture Gauge"};
// The position of "Analysis Chart" among the captions; it has to move along with that entry.
constexpr int kChartOption = 2;

QLabel *label(QWidget *parent, const char *name, const char *text)
{
    auto *l = new QLabel(TranslateText(QString::fromLatin1(text)), parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// A decorative line across the frame.
QFrame *line(QWidget *parent, const char *name)
{
    auto *l = new QFrame(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFrameShape(QFrame::HLine);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

// A small line chart over a gauge arc: the real-time analog monitor.
QPixmap monitorPicture()
{
    return drawnPicture(QSize(64, 48), [](QPainter &p) {
        p.setPen(QPen(QColor(60, 60, 60), 1.5));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(2, 2, 60, 44), 4, 4);
        p.setPen(QPen(QColor(220, 220, 220), 5, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arc angles in sixteenths of a degree, and a negative span runs clockwise.
        // Starting at 180 degrees, on the left, this draws the grey half circle over the top.
        p.drawArc(QRectF(10, 10, 44, 44), 180 * 16, -180 * 16);
        p.setPen(QPen(QColor(255, 154, 53), 5, Qt::SolidLine, Qt::RoundCap));
        // The same arc drawn again over the grey one, but for 100 of its 180 degrees, so the gauge
        // looks a little over half full.
        p.drawArc(QRectF(10, 10, 44, 44), 180 * 16, -100 * 16);
        p.setPen(QPen(QColor(0, 120, 200), 1.5));
        p.drawPolyline(QPolygonF({QPointF(8, 40), QPointF(18, 30), QPointF(26, 35), QPointF(36, 22),
                                  QPointF(46, 28), QPointF(56, 14)}));
    });
}

} // namespace

void registerDisplayDialog(BlockDialogs &host)
{
    host.registerDialog<frmDATA>(QStringLiteral("frmDATA"));
}

frmDATA::frmDATA(BlockDialogs &host)
    : PropertyDialog(host, QStringLiteral("frmDATA"), TranslateText(QStringLiteral("Display variable data on...")))
{
    auto *outer = new QVBoxLayout(this);
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *grid = new QGridLayout(Frame1);

    Label2 = label(Frame1, "Label2", "Select Variable to display...");
    lblDefVarName = label(Frame1, "lblDefVarName", "Variable Name :");
    DATAVarName = makeEditableCombo(Frame1, QStringLiteral("DATAVarName"));
    grid->addWidget(Label2, 0, 0, 1, 2);
    grid->addWidget(lblDefVarName, 1, 0);
    grid->addWidget(DATAVarName, 1, 1);
    grid->addWidget(line(Frame1, "Line1"), 2, 0, 1, 3);

    Label1 = label(Frame1, "Label1", "Select Widget");
    grid->addWidget(Label1, 3, 0, 1, 2);
    auto *options = new QGridLayout;
    for (int i = 0; i < 8; ++i) {
        auto *option = new QRadioButton(TranslateText(QString::fromLatin1(kOptionCaptions[i])), Frame1);
        option->setObjectName(QStringLiteral("Option1_%1").arg(i));
        Option1[static_cast<std::size_t>(i)] = option;
        // Fills two columns of four from top to bottom: option 5 goes to row 1, column 1.
        options->addWidget(option, i % 4, i / 4);
        // clicked comes from the user's action and not from setChecked(), so code that checks a
        // button must set the chart controls itself. The index is captured by value because i
        // changes with each pass.
        connect(option, &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    }
    grid->addLayout(options, 4, 0, 1, 2);
    Image36 = new QLabel(Frame1);
    Image36->setObjectName(QStringLiteral("Image36"));
    Image36->setPixmap(monitorPicture());
    Image36->setToolTip(TranslateText(QStringLiteral("Real-Time Analog data monitor")));
    grid->addWidget(Image36, 3, 2, 2, 1, Qt::AlignCenter);
    grid->addWidget(line(Frame1, "Line2"), 5, 0, 1, 3);

    Label3 = label(Frame1, "Label3", "Select Variable to display...");
    DATAVarName2 = makeEditableCombo(Frame1, QStringLiteral("DATAVarName2"));
    grid->addWidget(Label3, 6, 0);
    grid->addWidget(DATAVarName2, 6, 1);
    grid->setColumnStretch(1, 1);

    Swidget = new TextBox(this);
    Swidget->setObjectName(QStringLiteral("Swidget"));
    // Not meant for the user: the box sits in no layout and only carries the widget code between
    // the block and the buttons.
    Swidget->hide();

    outer->addWidget(Frame1);
    outer->addWidget(buttonRow());

    // As designed: the console chosen, the second variable hidden.
    Option1[0]->setChecked(true);
    // Checking option 0 in code does not emit clicked, so the chart's controls are hidden here
    // directly.
    Label3->setVisible(false);
    DATAVarName2->setVisible(false);
    resize(440, 330);
}

void frmDATA::Form_Activate()
{
    lists().fillCombo_var_val(*DATAVarName);
    lists().fillCombo_var_val(*DATAVarName2);
}

void frmDATA::Option1_Click(int index)
{
    // Only visibility changes; a name entered for the second variable stays in its box when
    // another widget is chosen.
    const bool chart = index == kChartOption;
    Label3->setVisible(chart);
    DATAVarName2->setVisible(chart);
}

void frmDATA::prefill(const cBlock &block)
{
    DATAVarName->setEditText(block.zParam[1]);
    Swidget->setText(block.zParam[2]);
    DATAVarName2->setEditText(block.zParam[3]);
    // The stored code is compared with the code of each option in turn. On a match the button is
    // checked and Option1_Click() called by hand, so a block with the chart's code shows its
    // second variable at once. An unknown code leaves the buttons as they were.
    for (int i = 0; i < 8; ++i) {
        if (block.zParam[2] == widgetCode(i)) {
            Option1[static_cast<std::size_t>(i)]->setChecked(true);
            Option1_Click(i);
            break;
        }
    }
}

void frmDATA::writeBlock(cBlock &block)
{
    // Radio buttons with the same parent exclude each other, so at most one index matches and the
    // loop needs no break. The code found replaces whatever prefill() put into Swidget.
    for (int i = 0; i < 8; ++i) {
        if (Option1[static_cast<std::size_t>(i)]->isChecked())
            Swidget->setText(widgetCode(i));
    }
    block.zAction = QStringLiteral("VDISPLAY");
    block.zParam[1] = DATAVarName->currentText();
    block.zParam[2] = Swidget->text();
    // Stored for every widget, also while the second variable's box is hidden.
    block.zParam[3] = DATAVarName2->currentText();
}
