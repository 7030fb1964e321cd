#pragma once
// A status text for a narrow place: a label that wraps its text onto the
// lines its height holds and, when even those are too few, shows one line
// cut short with "..." at the end. Its tooltip is the whole text, as the
// label holds it now (it is read when the tooltip is asked for, so a text
// set later through QLabel::setText shows too). Another widget beside it (a
// status lamp) can show the same tooltip, for when the label itself has
// given its place away.
//
// A text longer than a screen shows (platform/shown_text.h) is measured,
// drawn and given as the tooltip as the screen shows it: the tooltip then
// holds its first part with a mark saying how much more there is, still
// more than the cut line the label draws. Laying out the label costs no
// more than a screen holds, however long the text it was given.
#include <QLabel>

class StatusText : public QLabel {
    Q_OBJECT
public:
    explicit StatusText(QWidget *parent = nullptr);
    // Whether the whole text shows (wrapped) in the label's present size.
    bool showsWholeText() const;
    // `other` shows this label's whole text as its tooltip.
    void shareTooltipWith(QWidget *other);
    // What the label draws now: its text wrapped, or one line cut short.
    QString shownCaption() const;
    // Its tooltip: the text as the screen shows it.
    QString tooltipText() const;

protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    // One line of the text, cut short to the label's width.
    QString cutLine() const;
};
