#pragma once
// `LCD16x2`: an on-screen character LCD of 2 rows by 16 columns. A dark
// bezel with a bevelled edge around a backlit glass; every cell is a 5 x 8
// matrix of square dots drawn from the built-in 5 x 7 dot font (codes
// 32..122; other codes draw blank). It keeps the 32 characters, a cursor,
// the backlight and cursor-blink state and two colours (Windows RGB).
//
// Every change repaints the whole display at once, except inside an update
// batch (`lcdBeginUpdate` .. `lcdEndUpdate`, nestable), where only the
// outermost end repaints; `lcdClear` and the property setters repaint even
// inside a batch. The dot field is 336 x 64 pixels at scale 1 and shrinks
// to fit a smaller control (never enlarged), centred on the glass.
//
// The display is rendered into `surface()` (the control's own pixels),
// which the widget shows; tests read it without a screen.
#include <QImage>
#include <QString>
#include <QVariantMap>
#include <QWidget>
#include <array>
#include <cstdint>

class LCD16x2 : public QWidget {
    Q_OBJECT
public:
    static constexpr std::uint32_t kDefaultBacklightColor = 0x4AA62A; // RGB(42, 166, 74)
    static constexpr std::uint32_t kDefaultPixelColor = 0x101810;     // RGB(16, 24, 16)
    static constexpr int kColumns = 16;

    explicit LCD16x2(QWidget *parent = nullptr);
    ~LCD16x2() override;

    // ---- Operations ----
    // Writes the text into one row (1; every other value is row 2) from the
    // column on, dropping what passes column 16, and leaves the cursor
    // after it (row as given, column at most 16). A column below 1 with a
    // text fails (error 9) before anything changes.
    void lcdWrite(int row, int column, const QString &text);
    void lcdPrint(const QString &text) { lcdWrite(CursorRow(), CursorCol(), text); }
    void lcdClear();
    void lcdSetCursor(int row, int column);
    void lcdScrollLeft();
    void lcdScrollRight();
    void lcdHome();
    void lcdBacklight(bool State);
    void lcdBlink(bool State);
    // Batches; beginning one more at depth 32767 fails (error 6).
    void lcdBeginUpdate();
    void lcdEndUpdate();
    void TickBlink();

    // ---- Properties ----
    std::uint32_t BacklightColor() const { return mBacklightColor; }
    void setBacklightColor(std::uint32_t color);
    std::uint32_t PixelColor() const { return mPixelColor; }
    void setPixelColor(std::uint32_t color);
    bool BacklightOn() const { return mBacklightOn; }
    bool BlinkOn() const { return mBlinkOn; }
    int CursorRow() const { return mCursorRow; }
    int CursorCol() const { return mCursorCol; }
    int BorderStyleLCD() const { return mBorderStyle; }
    void setBorderStyleLCD(int style);
    bool ShowGrid() const { return mShowGrid; }
    void setShowGrid(bool show);
    // The design-time colour setters: they also mark the value for saving.
    void setBacklightColorDesign(std::uint32_t color);
    void setPixelColorDesign(std::uint32_t color);

    // ---- Saved properties ("BacklightColor", "PixelColor", "BorderStyle",
    // "ShowGrid", "BacklightOn", "BlinkOn"); a missing value takes its default.
    void ReadProperties(const QVariantMap &bag);
    QVariantMap WriteProperties() const;
    // A property of the container changed; "BackColor" repaints.
    void AmbientChanged(const QString &propertyName);

    // ---- What it shows ----
    // The 16 characters of row 1 or 2.
    QString rowText(int row) const;
    int updateDepth() const { return mUpdateDepth; }
    bool blinkPhase() const { return mBlinkPhase; }
    // The rendered display and how often it was rendered.
    const QImage &surface() const { return mSurface; }
    int paintCount() const { return mPaintCount; }
    // One full repaint now.
    void PaintDisplay();

    // The glyph of a character code: five column bytes, bit 0 the top row.
    static std::array<std::uint8_t, 5> glyph(int code);
    // a + t * (b - a) per channel, rounded half to even.
    static std::uint32_t BlendColor(std::uint32_t a, std::uint32_t b, double t);
    // The dot scale and the top-left of the dot field for a control size.
    static double scaleFor(QSizeF size);
    static QPointF originFor(QSizeF size);

signals:
    // A saved property was changed through a setter that marks it.
    void propertyChanged(const QString &name);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void repaintUnlessBatching();
    void DrawRow(class QPainter &p, int row, double x, double y, double s, std::uint32_t glass);
    void DrawCell(class QPainter &p, QChar ch, bool cursorCell, double x, double y, double s, std::uint32_t glass);

    std::array<std::array<QChar, kColumns>, 2> mCells{};
    int mCursorRow = 1;
    int mCursorCol = 1;
    bool mBlinkOn = false;
    bool mBacklightOn = true;
    bool mBlinkPhase = true;
    int mUpdateDepth = 0;
    std::uint32_t mBacklightColor = kDefaultBacklightColor;
    std::uint32_t mPixelColor = kDefaultPixelColor;
    int mBorderStyle = 1;
    bool mShowGrid = false;
    QImage mSurface;
    int mPaintCount = 0;
};
