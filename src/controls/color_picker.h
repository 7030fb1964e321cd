#pragma once
// ColorPicker: the program's modal colour dialog, "Quellon 6 Color Picker".
// It offers 64 preset colours and, on request, a hue/saturation map with a
// value bar beside it, and shows the current colour as a preview, as
// decimal red, green and blue and as six hexadecimal digits (red, green,
// blue). "Select", a double click on a swatch or on the map takes the
// colour; "Cancel", Escape and the close box leave it.
//
// Calling sequence (the block colour commands):
//     ColorPicker picker(owner);
//     picker.SelectedColor = current;      // Windows RGB, red in the low byte
//     picker.LoadSelectedColor();
//     picker.DialogResult = 2;
//     ShowColorPickerModal(picker);        // tests install their own answer
//     if (picker.DialogResult == 1) use(picker.SelectedColor);
// The dialog only hides itself; the caller then deletes it, so that each
// use starts afresh (map hidden, value 1).
//
// The colour maths and the picks are pure functions below, tested alone.
#include <QDialog>
#include <QImage>
#include <QPoint>
#include <array>
#include <cstdint>
#include <functional>

class PickSurface;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

// ---- Colour maths ----
// Colour from hue (degrees, 0..360), saturation and value (0..1); each
// component to the nearest integer, halves to even.
std::uint32_t HSVToRGB(double H, double S, double V);
// Hue, saturation and value of a colour (hue 0 for greys).
void RGBToHSVValues(std::uint32_t clr, double &h, double &s, double &v);
// Red, green and blue as six upper-case hexadecimal digits ("FF0000").
QString HexRGB(int red, int green, int blue);

// A pick on the map of Wm x Hm pixels (each at least 2): the point to the
// nearest pixel (halves to even), kept on the map, and the hue and
// saturation it stands for.
struct MapPick {
    QPoint marker;
    double H = 0, S = 0;
};
MapPick PickOnMapAt(double x, double y, int Wm, int Hm);
// The map point of a hue and saturation (the marker of LoadSelectedColor).
QPoint MarkerForHueSaturation(double H, double S, int Wm, int Hm);
// The value a pick at row y of a bar of Hb rows (at least 2) stands for.
double ValueOnBar(double y, int Hb);
// The low-resolution map of one value: hue grows to the right, saturation
// upwards.
QImage BuildMapImage(double V, const QSize &size);
// Inverts the marker cross (11 pixels each way, the centre inverted twice)
// of an image in place.
void InvertMarker(QImage &image, QPoint at);
// The 64 preset colours, row by row.
const std::array<std::uint32_t, 64> &ColorPickerPalette();

class ColorPicker : public QDialog {
    Q_OBJECT
public:
    explicit ColorPicker(QWidget *owner = nullptr);

    // The colour the dialog starts from and ends with.
    std::uint32_t SelectedColor = 0;
    // 1 a colour was chosen, 2 cancel (callers set 2 before showing).
    std::int32_t DialogResult = 0;

    void LoadSelectedColor();
    void RGBToHSV(std::uint32_t clr, double &h, double &s, double &v) { RGBToHSVValues(clr, h, s, v); }

    // ---- Controls ----
    QGroupBox *Frame1;                      // "Pre-defined Colors"
    std::array<PickSurface *, 64> picPalette{};
    QLabel *Label5;                         // the hint below the swatches
    PickSurface *picPreview;
    QLabel *Label1, *Label2, *Label3;       // "R :", "G :", "B :"
    QLineEdit *txtR, *txtG, *txtB;
    QLabel *Label4;                         // "Hex# :"
    QLabel *lblHex;
    QPushButton *cmdShowMap, *cmdOK, *cmdCancel;
    PickSurface *picHSV;                    // the hue/saturation map, 256 x 300
    PickSurface *picLum;                    // the value bar, 17 x 297
    QTimer *tmrCloseDialog;                 // closes the dialog after a double click

    // ---- Handlers (tests call them) ----
    void picPalette_Click(int index);
    void picPalette_DblClick(int index);
    void picHSV_MouseDown(double x, double y);
    void picHSV_MouseMove(double x, double y);
    void picHSV_MouseUp();
    void picHSV_DblClick();
    void picLum_MouseDown(double y);
    void picLum_MouseMove(double y);
    void picLum_MouseUp();
    void tmrCloseDialog_Timer();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdShowMap_Click() { ToggleMap(); }

    // ---- State, for tests ----
    double H() const { return mH; }
    double S() const { return mS; }
    double V() const { return mV; }
    QPoint marker() const { return mMarker; }
    bool mapShown() const { return mMapShown; }
    const QImage &picCache() const { return mCache; }

private:
    void ToggleMap();
    void PickOnMap(double x, double y);
    void PickOnValueBar(double y);
    void BuildMapCache();
    void ShowMap();
    void DrawValueBar();
    void UpdateDisplay();
    void showComponents();
    int mapWidth() const;
    int mapHeight() const;

    double mH = 0, mS = 0, mV = 1;
    QPoint mMarker{255, 0};
    bool mMapShown = false;
    bool mMapDrag = false;
    bool mValueDrag = false;
    bool mUpdating = false;
    QImage mCache; // picCache: the map at 64 x 75
};

// Shows the picker modally over its owner (QDialog::exec). Tests install
// a function that answers instead; an empty one goes back to exec.
void ShowColorPickerModal(ColorPicker &picker);
void setColorPickerShow(std::function<void(ColorPicker &)> show);
