#pragma once
// A status text for a narrow place: a label that wraps its text onto the
// lines its height holds and, when even those are too few, shows one line
// cut short with "..." at the end. Its tooltip is always the whole text, as
// the label holds it now (it is read when the tooltip is asked for, so a
// text set later through QLabel::setText shows too). Another widget beside
// it (a status lamp) can show the same tooltip, for when the label itself
// has given its place away.
#include <QLabel>

class StatusText : public QLabel {
    Q_OBJECT
public:
    explicit StatusText(QWidget *parent = nullptr);
    // Whether the whole text shows (wrapped) in the label's present size.
    bool showsWholeText() const;
    // `other` shows this label's whole text as its tooltip.
    void shareTooltipWith(QWidget *other);

protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
};
