#pragma once
// `Options`, the dialog "Options" of the graph settings (graph_settings.h):
// "Show Points", "Show Turn. Pts" and the graph colour. The colour comes
// from the palette "Color Pallet" (eighteen fixed cells and eighteen custom
// ones), from the colour wheel, or from the tint-and-shade strip of the
// colour last picked on the wheel; the preview `Picture4` shows it, and
// dragging the preview onto a cell stores it there for this opening of the
// dialog. "OK" writes the three settings, "Exit" none.
//
// The handlers are public so that tests call them as the mouse would (a
// drop on a cell is `Picture3_DragDrop`).
#include <QDialog>
#include <QImage>
#include <array>
#include <cstdint>

class GraphPicture;
class QCheckBox;
class QGroupBox;
class XpBs;
struct GraphSettings;

// A colour's components: blue = floor(colour / 65536), green the next byte,
// red the low byte.
void GetPixel(std::uint32_t Colour, int &red, int &green, int &blue);

// The tint-and-shade strip of a colour drawn into the target: 20 tints
// towards white above y = SM and 21 shades towards black from SM down, one
// horizontal line of DraWWidth_ pixels every Frequency pixels, each
// component rounded to the nearest whole number (halves to even). A system
// colour is drawn as the colour it stands for.
void AnalyzeColor(std::uint32_t color, QImage &Target, float Frequency, int DraWWidth_, int SM);

class Options : public QDialog {
    Q_OBJECT
public:
    static constexpr int kCells = 36;

    Options(GraphSettings &settings, QWidget *owner);
    ~Options() override;

    QGroupBox *Frame2 = nullptr; // "Color Pallet"
    QGroupBox *Frame1 = nullptr; // "Custom Color"
    QGroupBox *Frame3 = nullptr; // "Graph"
    std::array<QWidget *, kCells> Picture3{}; // the palette cells
    GraphPicture *Picture2 = nullptr;         // the colour wheel's area
    GraphPicture *Image1 = nullptr;           // the colour wheel in it
    GraphPicture *Picture1 = nullptr;         // the tint-and-shade strip
    GraphPicture *Picture4 = nullptr;         // the preview, a drag source
    QCheckBox *Check1_0 = nullptr;            // "Show Points"
    QCheckBox *Check1_2 = nullptr;            // "Show Turn. Pts"
    XpBs *Command1 = nullptr;                 // "OK"
    XpBs *Command2 = nullptr;                 // "Exit"

    std::uint32_t previewColor() const { return mPreview; }
    std::uint32_t cellColor(int index) const { return mCells[static_cast<std::size_t>(index)]; }
    const QImage &strip() const;

    // Redraws the strip of the graph colour (the dialog's repaint).
    void Form_Paint();
    // The wheel and the strip under the left button (pixels of the wheel's
    // area or of the strip).
    void Image1_MouseDown(Qt::MouseButtons buttons, QPointF position);
    void Picture1_MouseDown(Qt::MouseButtons buttons, QPointF position);
    void Picture3_Click(int index);
    void Picture3_DragDrop(int index);
    void Command1_click();
    void Command2_click();

    // The wheel's own picture (175 x 185 pixels): hues around, white at the
    // centre.
    static const QImage &wheelPicture();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setPreview(std::uint32_t color);
    void startDrag();

    GraphSettings &mSettings;
    std::array<std::uint32_t, kCells> mCells{};
    std::uint32_t mPreview = 0;
};
