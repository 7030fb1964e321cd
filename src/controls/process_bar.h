#pragma once
// cProcessbar: a level shown as a bar with an optional "NN%" text, solid or
// textured bar and background, horizontal (growing from the left) or
// vertical (growing down from the top), and one of seven borders. The Steam
// Process panel uses one, vertical, as its tank level.
//
// Every setter except the one of `Max` redraws at once and the redraw ends
// with `ProcessChange(Value)`, raised once per setter call. A redraw never
// runs pending events, so a handler of another window cannot delete the bar
// in the middle of a setter. `Max` only stores: `Value` is not clamped again
// and the new maximum shows at the next redraw.
//
// Saved form: `saveProperties` gives the sixteen properties by name (values
// equal to their default left out), `loadProperties` reads them back; a
// missing or unreadable value gives the default, a texture that is no
// picture gives none.
#include <QBrush>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPair>
#include <QVariantMap>
#include <QWidget>
#include <cstdint>

class cProcessbar : public QWidget {
    Q_OBJECT
public:
    explicit cProcessbar(QWidget *parent = nullptr);

    // Below 0 becomes 0; above `Max` becomes `Max` while `Max` > 0.
    std::int16_t Value() const { return mValue; }
    void setValue(int value);
    std::int16_t Max() const { return mMax; }
    void setMax(int value);

    // Windows RGB values (red in the low byte) or system colour references.
    std::uint32_t BackColor() const { return mBackColor; }
    void setBackColor(std::uint32_t color);
    QFont Font() const { return font(); }
    void setFontProperty(const QFont &font);
    std::uint32_t BarColor() const { return mBarColor; }
    void setBarColor(std::uint32_t color);
    std::uint32_t BorderColor() const { return mBorderColor; }
    void setBorderColor(std::uint32_t color);
    std::uint32_t TextColor() const { return mTextColor; }
    void setTextColor(std::uint32_t color);
    bool ShowText() const { return mShowText; }
    void setShowText(bool show);
    // Pen width in pixels of border style 7.
    std::int16_t BorderSize() const { return mBorderSize; }
    void setBorderSize(int size);
    // 0 left, 1 centre, 2 right (top, centre, bottom when vertical).
    std::int32_t TextAlign() const { return mTextAlign; }
    void setTextAlign(std::int32_t align);
    QImage BackTexture() const { return mBackTexture; }
    void setBackTexture(const QImage &picture);
    QImage BarTexture() const { return mBarTexture; }
    void setBarTexture(const QImage &picture);
    // 0 plain background, 1 the back texture.
    std::int32_t BackStyle() const { return mBackStyle; }
    void setBackStyle(std::int32_t style);
    // 0 solid bar in BarColor, 1 the bar texture, anything else no bar.
    std::int32_t BarType() const { return mBarType; }
    void setBarType(std::int32_t type);
    // 0 horizontal, 1 vertical, anything else no bar.
    std::int32_t Orientation() const { return mOrientation; }
    void setOrientation(std::int32_t orientation);
    // 1..6 raised, sunken, bump and etched edges, 7 an outline of BorderSize
    // pixels in BorderColor, anything else none.
    std::int32_t BorderStyle() const { return mBorderStyle; }
    void setBorderStyle(std::int32_t style);

    QList<QPair<QString, QVariant>> saveProperties() const;
    void loadProperties(const QVariantMap &saved);

    // What the bar shows now (the surface it keeps).
    const QImage &surface() const { return mSurface; }
    // Length in pixels of the bar and the text ("" when hidden) as last drawn.
    int barLength() const { return mBarLength; }
    const QString &shownText() const { return mShownText; }

    void DrawProgress();

signals:
    void ProcessChange(int iValue);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void PaintBackground(class QPainter &p);
    void DrawBorder(class QPainter &p);

    std::int16_t mValue = 0;
    std::int16_t mMax = 100;
    std::uint32_t mBackColor = 0xFFFFFF;
    std::uint32_t mBarColor = 0xFF0000;
    std::uint32_t mBorderColor = 0x80000010;
    std::uint32_t mTextColor = 0;
    bool mShowText = true;
    std::int16_t mBorderSize = 1;
    std::int32_t mTextAlign = 1;
    QImage mBackTexture; // pBsckSrc
    QImage mBarTexture;  // pBarSrc
    std::int32_t mBackStyle = 0;
    std::int32_t mBarType = 0;
    std::int32_t mOrientation = 0;
    std::int32_t mBorderStyle = 7;

    QBrush mBarBrush;
    QBrush mBackTextureBrush;
    QBrush mBarTextureBrush;
    QImage mSurface;
    int mBarLength = 0;
    QString mShownText;
};
