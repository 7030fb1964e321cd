#pragma once
// XpBs: the program's own push button. Callers use only this interface:
// `click` (the button's action), `MouseMove` (for the hand cursor),
// `Caption`, `Enabled`, `BackColor`, `ForeColor` and the tool tip. The face is
// drawn by a plain Qt button inside; the full custom drawing replaces that
// inside later without touching the callers.
#include <QString>
#include <QWidget>
#include <cstdint>

class QPushButton;

class XpBs : public QWidget {
    Q_OBJECT
public:
    explicit XpBs(QWidget *parent = nullptr);

    QString Caption() const;
    void setCaption(const QString &caption);

    bool Enabled() const { return isEnabled(); }
    void setEnabledState(bool enabled); // a disabled button raises no click

    // Windows RGB values (red in the low byte) or system colour references.
    std::uint32_t BackColor() const { return mBackColor; }
    void setBackColor(std::uint32_t color);
    std::uint32_t ForeColor() const { return mForeColor; }
    void setForeColor(std::uint32_t color);

    QString ToolTipText() const { return toolTip(); }
    void setToolTipText(const QString &text) { setToolTip(text); }

    void Refresh() { update(); }

    // Presses the button as the user would (tests, access keys).
    void performClick();

signals:
    void click();
    void MouseMove(int button, int shift, double x, double y);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void restyle();

    QPushButton *mFace;
    std::uint32_t mBackColor = 0x8000000F; // button face
    std::uint32_t mForeColor = 0x80000012; // button text
};
