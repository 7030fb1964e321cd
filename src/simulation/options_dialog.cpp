/*
 * Lets the user choose the graph colour and two display switches, and writes them to the settings
 * on OK. The chosen colour lives in mPreview and is shown in Picture4. It is set from the wheel,
 * the shading strip or a palette cell, and dragging Picture4 onto a cell stores it there in
 * mCells. Picking from the wheel also redraws the strip around the new colour. Colours are held as
 * 32-bit values with red in the lowest byte; winRgb and qColor convert them from and to Qt's
 * colours.
 */
#include "simulation/options_dialog.h"

#include "controls/window_placement.h"
#include "controls/xp_button.h"
#include "platform/win_color.h"
#include "simulation/graph_settings.h"
#include "simulation/mod_graph.h"

#include <QCheckBox>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>
#include <functional>

namespace {

constexpr QSize kClient(275, 194);
// The top bit marks a system colour, with its number in the low bits; AnalyzeColor tests that bit.
constexpr std::uint32_t kButtonFace = 0x8000000F;
const char *const kColorMime = "application/x-tarnwick-graph-color";

// The strip's arguments: a line every 2.75 pixels, 3 pixels wide, the
// colour itself at y = 56.
constexpr float kFrequency = 2.75f;
constexpr int kDrawWidth = 3;
// Twenty lines on each side reach from 56 - 55 = 1 to 56 + 55 = 111, inside the 117-pixel strip.
constexpr int kSM = 56;

// Where each cell sits in the palette frame (column 0..8, row 0..3).
struct CellPlace {
    // index selects the entry in mCells and Picture3. It does not follow the reading order: the
    // first cell of the third row, for example, is 35.
    int index, column, row;
};
// Rows 1 and 2 are the fixed colours, rows 3 and 4 the custom cells.
constexpr CellPlace kPlaces[Options::kCells] = {
    {0, 0, 0},  {1, 1, 0},  {2, 2, 0},  {3, 3, 0},  {4, 4, 0},  {5, 5, 0},  {6, 6, 0},  {7, 7, 0},  {8, 8, 0},
    {9, 0, 1},  {10, 1, 1}, {11, 2, 1}, {12, 3, 1}, {13, 4, 1}, {14, 5, 1}, {16, 6, 1}, {18, 7, 1}, {20, 8, 1},
    {35, 0, 2}, {34, 1, 2}, {33, 2, 2}, {32, 3, 2}, {31, 4, 2}, {30, 5, 2}, {29, 6, 2}, {28, 7, 2}, {27, 8, 2},
    {26, 0, 3}, {25, 1, 3}, {24, 2, 3}, {23, 3, 3}, {22, 4, 3}, {21, 5, 3}, {19, 6, 3}, {17, 7, 3}, {15, 8, 3},
};
constexpr int kColumnX[9] = {4, 16, 28, 40, 52, 64, 76, 88, 100};
// The wider step from 28 to 46 leaves room for the divider at y = 42 and 43.
constexpr int kRowY[4] = {14, 28, 46, 60};

// The design colours of the cells; the custom cells are black but for 15.
std::array<std::uint32_t, Options::kCells> designColors()
{
    // The braces set every entry to 0, black, which the custom cells without an assignment below
    // keep.
    std::array<std::uint32_t, Options::kCells> c{};
    const std::uint32_t fixed[] = {RGB(255, 0, 0),   RGB(255, 96, 0),  RGB(255, 128, 0), RGB(255, 187, 0),
                                   RGB(255, 255, 0), RGB(187, 255, 0), RGB(0, 255, 0),   RGB(0, 255, 170),
                                   RGB(0, 255, 255), RGB(0, 170, 255), RGB(0, 0, 255),   RGB(170, 0, 255),
                                   RGB(255, 0, 255), RGB(255, 0, 170), RGB(255, 255, 255)};
    for (int i = 0; i < 15; ++i)
        c[static_cast<std::size_t>(i)] = fixed[i];
    // The button face is a system colour: the cell holds the colour it
    // stands for, so the strip and the chart can take it apart.
    c[16] = RGB(qRed(WinColor(kButtonFace).rgb()), qGreen(WinColor(kButtonFace).rgb()),
                qBlue(WinColor(kButtonFace).rgb()));
    c[18] = RGB(128, 128, 128);
    c[20] = RGB(1, 0, 0);
    c[15] = RGB(1, 0, 0);
    return c;
}

QColor qColor(std::uint32_t color)
{
    return WinColor(color);
}

// Reverses the order of the components: QRgb has red above blue, the values here have red lowest,
// so Qt's opaque red 0xFFFF0000 becomes 0x000000FF.
std::uint32_t winRgb(QRgb c)
{
    return RGB(qRed(c), qGreen(c), qBlue(c));
}

// A palette cell: its colour, a click, and drops of the preview.
class ColorCell : public QWidget {
public:
    ColorCell(QWidget *source, QWidget *parent) : QWidget(parent), mSource(source) { setAcceptDrops(true); }

    std::function<void()> clicked;
    std::function<void()> dropped;
    QColor color;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), color);
        p.setPen(QColor(128, 128, 128));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Counts as a click only when the button is let go over the cell, so moving off it first
        // cancels.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && clicked)
            clicked();
    }
    void dragEnterEvent(QDragEnterEvent *event) override
    {
        // A drag from another program has no source widget here and is refused, as is a drag
        // started on another widget of this one.
        if (event->source() == mSource && event->mimeData()->hasFormat(QLatin1String(kColorMime)))
            event->acceptProposedAction();
    }
    void dropEvent(QDropEvent *event) override
    {
        if (event->source() != mSource)
            return;
        event->acceptProposedAction();
        if (dropped)
            dropped();
    }

private:
    QWidget *mSource;
};

// Computes each pixel's colour from its place: the angle gives the hue, the distance from the
// middle the saturation, at full brightness. The middle is therefore white and the rim has the
// pure colours.
QImage drawWheel()
{
    QImage wheel(175, 185, QImage::Format_RGB32);
    const QColor face = WinColor(kButtonFace);
    wheel.fill(face);
    const double cx = 87, cy = 92, radius = 85;
    for (int y = 0; y < wheel.height(); ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(wheel.scanLine(y));
        for (int x = 0; x < wheel.width(); ++x) {
            // dy is turned round so that angles grow anticlockwise on the screen, where y grows
            // downwards.
            const double dx = x - cx, dy = cy - y;
            const double d = std::hypot(dx, dy);
            if (d > radius)
                continue;
            double hue = std::atan2(dy, dx) / (2 * M_PI);
            // atan2 returns negative angles for the lower half. Straight down gives -0.25, which
            // becomes 0.75.
            if (hue < 0)
                hue += 1;
            row[x] = QColor::fromHsvF(static_cast<float>(hue), static_cast<float>(d / radius), 1.0f).rgb();
        }
    }
    QPainter p(&wheel);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(110, 110, 110), 1));
    p.drawEllipse(QPointF(cx, cy), radius + 0.5, radius + 0.5);
    return wheel;
}

} // namespace

// Splits from the top down, so the highest byte must be 0 or blue would exceed 255. For 24831: b =
// 0, g = 24831 / 256 = 96 and red = 24831 - 24576 = 255.
void GetPixel(std::uint32_t Colour, int &red, int &green, int &blue)
{
    const std::uint32_t b = Colour / 65536;
    const std::uint32_t g = (Colour - b * 65536) / 256;
    blue = static_cast<int>(b);
    green = static_cast<int>(g);
    red = static_cast<int>(Colour - b * 65536 - g * 256);
}

// Paints a vertical scale into Target: the colour itself at SM, lighter towards white above,
// darker towards black below, in 20 steps each way. Rows that no line reaches keep what Target
// held.
void AnalyzeColor(std::uint32_t color, QImage &Target, float Frequency, int DraWWidth_, int SM)
{
    // A system colour has no usable components until it is looked up, and GetPixel would count the
    // top bit into blue.
    if (color & 0x80000000u)
        color = winRgb(WinColor(color).rgb());
    int r = 0, g = 0, b = 0;
    GetPixel(color, r, g, b);
    QPainter p(&Target);
    const int width = std::max(1, DraWWidth_);
    auto lineAt = [&](double y, double red, double green, double blue) {
        // lrint rounds halves to even in the default mode. For i = 10 in the dialog's strip, y =
        // 56 - 27.5 = 28.5 goes to row 28, and a component of 0 becomes 127.5, drawn as 128.
        const int yi = static_cast<int>(std::lrint(y));
        const QColor c(static_cast<int>(std::lrint(red)), static_cast<int>(std::lrint(green)),
                       static_cast<int>(std::lrint(blue)));
        p.fillRect(QRect(0, yi - (width - 1) / 2, Target.width(), width), c);
    };
    for (int i = 1; i <= 20; ++i)
        lineAt(SM - i * static_cast<double>(Frequency), r + (255 - r) / 20.0 * i, g + (255 - g) / 20.0 * i,
               b + (255 - b) / 20.0 * i);
    for (int j = 0; j <= 20; ++j)
        lineAt(SM + j * static_cast<double>(Frequency), r - r / 20.0 * j, g - g / 20.0 * j, b - b / 20.0 * j);
}

const QImage &Options::wheelPicture()
{
    // Computed on the first call and kept for every later dialog.
    static const QImage wheel = drawWheel();
    return wheel;
}

Options::Options(GraphSettings &settings, QWidget *owner)
    : QDialog(owner, kOwnedWindowFlags | Qt::MSWindowsFixedSizeDialogHint),
      mSettings(settings), mCells(designColors())
{
    setObjectName(QStringLiteral("Options"));
    setWindowTitle(QStringLiteral("Options"));
    setFixedSize(kClient);

    Frame2 = new QGroupBox(QStringLiteral("Color Pallet"), this);
    Frame2->setGeometry(8, 8, 117, 76);
    // Made before the cells, which take it as their only accepted drag source.
    Picture4 = new GraphPicture(this);
    Picture4->setObjectName(QStringLiteral("Picture4"));
    Picture4->setGeometry(247, 2, 13, 13);
    Picture4->setToolTip(QStringLiteral("Drag onto a palette cell to keep the colour there"));
    for (const CellPlace &place : kPlaces) {
        auto *cell = new ColorCell(Picture4, Frame2);
        cell->setObjectName(QStringLiteral("Picture3_%1").arg(place.index));
        cell->setGeometry(kColumnX[place.column], kRowY[place.row], 11, 13);
        cell->color = qColor(mCells[static_cast<std::size_t>(place.index)]);
        const int index = place.index;
        cell->clicked = [this, index] { Picture3_Click(index); };
        cell->dropped = [this, index] { Picture3_DragDrop(index); };
        Picture3[static_cast<std::size_t>(index)] = cell;
    }
    // The etched divider between the fixed and the custom rows.
    auto *etchDark = new QWidget(Frame2), *etchLight = new QWidget(Frame2);
    etchDark->setGeometry(4, 42, 107, 1);
    etchLight->setGeometry(4, 43, 107, 1);
    etchDark->setStyleSheet(QStringLiteral("background: rgb(128, 128, 128)"));
    etchLight->setStyleSheet(QStringLiteral("background: white"));

    Frame1 = new QGroupBox(QStringLiteral("Custom Color"), this);
    Frame1->setGeometry(128, 8, 141, 135);
    Picture2 = new GraphPicture(Frame1);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setGeometry(4, 14, 117, 117);
    Picture2->setBackColor(WinColor(kButtonFace));
    Picture2->Cls();
    Image1 = new GraphPicture(Picture2);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 113, 114);
    {
        QPainter p(&Image1->image());
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRect(0, 0, 113, 114), wheelPicture());
        // Image1_MouseDown reads its colours from Picture2, not from Image1, so the scaled wheel
        // is copied there at the same place.
        QPainter q(&Picture2->image());
        q.drawImage(0, 0, Image1->image());
    }
    Picture1 = new GraphPicture(Frame1);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(123, 14, 13, 117);
    Picture1->setBackColor(WinColor(kButtonFace));
    Picture1->Cls();
    // Frame1 was created later and overlaps the preview, so without this it would lie on top and
    // cover part of it.
    Picture4->raise();

    Frame3 = new QGroupBox(QStringLiteral("Graph"), this);
    Frame3->setGeometry(8, 80, 117, 61);
    Check1_0 = new QCheckBox(QStringLiteral("Show Points"), Frame3);
    Check1_0->setObjectName(QStringLiteral("Check1_0"));
    Check1_0->move(4, 19);
    Check1_2 = new QCheckBox(QStringLiteral("Show Turn. Pts"), Frame3);
    Check1_2->setObjectName(QStringLiteral("Check1_2"));
    Check1_2->move(4, 38);

    Command1 = new XpBs(this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setButtonStyle(3);
    Command1->setCaption(QStringLiteral("OK"));
    Command1->setGeometry(144, 152, 57, 33);
    Command2 = new XpBs(this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setButtonStyle(3);
    Command2->setCaption(QStringLiteral("Exit"));
    Command2->setGeometry(208, 152, 57, 33);

    connect(Command1, &XpBs::click, this, &Options::Command1_click);
    connect(Command2, &XpBs::click, this, &Options::Command2_click);
    // MouseDown brings a single button and MouseMove a set of buttons; the lambda turns the first
    // into the second, so that one handler serves pressing and dragging.
    connect(Image1, &GraphPicture::MouseDown, this,
            [this](Qt::MouseButton button, QPointF at) { Image1_MouseDown(button, at); });
    connect(Image1, &GraphPicture::MouseMove, this, &Options::Image1_MouseDown);
    connect(Picture1, &GraphPicture::MouseDown, this,
            [this](Qt::MouseButton button, QPointF at) { Picture1_MouseDown(button, at); });
    connect(Picture1, &GraphPicture::MouseMove, this, &Options::Picture1_MouseDown);
    connect(Picture4, &GraphPicture::MouseMove, this, [this](Qt::MouseButtons buttons, QPointF) {
        if (buttons & Qt::LeftButton)
            startDrag();
    });

    // The load: the preview and the boxes from the settings.
    setPreview(mSettings.gGraphColor);
    Check1_0->setChecked(mSettings.gGraphShowPoints);
    Check1_2->setChecked(mSettings.gGraphShowTurnPoints);
    Form_Paint();

    if (owner) {
        const QRect frame = owner->frameGeometry();
        placeWindow(this, frame.center() - QPoint(width() / 2, height() / 2));
    }
}

Options::~Options() = default;

const QImage &Options::strip() const
{
    return Picture1->image();
}

void Options::setPreview(std::uint32_t color)
{
    mPreview = color;
    // Cls fills with the back colour, so that is set first.
    Picture4->setBackColor(qColor(color));
    Picture4->Cls();
}

void Options::Form_Paint()
{
    Picture1->Cls();
    // Works from the stored colour, not mPreview: a colour picked but not confirmed does not shape
    // the strip when the dialog is shown again.
    AnalyzeColor(mSettings.gGraphColor, Picture1->image(), kFrequency, kDrawWidth, kSM);
    Picture1->update();
}

void Options::Image1_MouseDown(Qt::MouseButtons buttons, QPointF position)
{
    if (!(buttons & Qt::LeftButton))
        return;
    // In twips: at or right of and below the area's corner, and at least
    // 50 twips inside its right and bottom edges.
    const double x = position.x() * 15, y = position.y() * 15;
    const double w = Picture2->width() * 15.0, h = Picture2->height() * 15.0;
    // With Picture2 117 pixels wide the limit is 1755 - 50 = 1705 twips, about 113.7 pixels, close
    // to the 113 pixels of Image1. Moves beyond it during a drag are ignored, so the last colour
    // stays.
    if (x < 0 || y < 0 || x > w - 50 || y > h - 50)
        return;
    const QImage &area = Picture2->image();
    const QPoint at(static_cast<int>(std::floor(position.x())), static_cast<int>(std::floor(position.y())));
    const std::uint32_t c = area.rect().contains(at) ? winRgb(area.pixel(at)) : 0;
    AnalyzeColor(c, Picture1->image(), kFrequency, kDrawWidth, kSM);
    Picture1->update();
    setPreview(c);
}

void Options::Picture1_MouseDown(Qt::MouseButtons buttons, QPointF position)
{
    if (!(buttons & Qt::LeftButton) || position.x() < 0 || position.y() < 0)
        return;
    // Reads the painted strip and does not redraw it, so the scale stays put while the mouse is
    // dragged along it.
    const QImage &s = Picture1->image();
    const QPoint at(static_cast<int>(std::floor(position.x())), static_cast<int>(std::floor(position.y())));
    // Off the strip there is no colour: black.
    setPreview(s.rect().contains(at) ? winRgb(s.pixel(at)) : 0);
}

void Options::Picture3_Click(int index)
{
    if (index < 0 || index >= kCells)
        return;
    setPreview(mCells[static_cast<std::size_t>(index)]);
}

void Options::Picture3_DragDrop(int index)
{
    if (index < 0 || index >= kCells)
        return;
    // The cell takes mPreview directly; the number in the drag's data is not read.
    mCells[static_cast<std::size_t>(index)] = mPreview;
    // The cast holds because the constructor puts nothing but ColorCell objects into Picture3.
    auto *cell = static_cast<ColorCell *>(Picture3[static_cast<std::size_t>(index)]);
    cell->color = qColor(mPreview);
    cell->update();
}

void Options::Command1_click()
{
    // The dialog changes the settings only here, so leaving by Command2 or closing the window
    // keeps the old values.
    mSettings.gGraphShowPoints = Check1_0->isChecked();
    mSettings.gGraphShowTurnPoints = Check1_2->isChecked();
    mSettings.gGraphColor = mPreview;
    accept();
}

void Options::Command2_click()
{
    reject();
}

void Options::startDrag()
{
    auto *drag = new QDrag(Picture4);
    auto *data = new QMimeData;
    data->setData(QLatin1String(kColorMime), QByteArray::number(mPreview));
    drag->setMimeData(data);
    QPixmap swatch(13, 13);
    swatch.fill(qColor(mPreview));
    drag->setPixmap(swatch);
    // Returns when the drag has ended; a drop on a cell is handled before that. The drag owns
    // data, and Qt disposes of the drag itself.
    drag->exec(Qt::CopyAction);
}

void Options::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Form_Paint();
}
