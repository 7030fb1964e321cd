/*
 * Keeps three widgets in step with a PortChooser and paints status texts in a readable colour.
 * State flows out through `changed`, which runs one refresh closure over the combo box and the
 * button, and through `statusText`, which ends in showStatus. The user's choice flows back through
 * the combo box's text signal into setPortText. The refresh writes only what differs and blocks
 * the combo box's signals, so the two directions do not feed each other.
 */
#include "board/port_controls.h"

#include "board/port_chooser.h"
#include "platform/shown_text.h"
#include "platform/win_color.h"

#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QPalette>
#include <QPointer>
#include <QSignalBlocker>
#include <QWidget>

namespace {
// The label property that keeps the colour showStatus was asked for.
const char *const kStatusColour = "statusColour";
} // namespace

void showStatus(QLabel *label, const QString &text, std::uint32_t colour)
{
    if (!label)
        return;
    if (text != label->text())
        label->setText(platform::shownText(text));
    label->setProperty(kStatusColour, QVariant::fromValue(colour));
    const QWidget *under = label->parentWidget() ? label->parentWidget() : label;
    const QColor c = readableOn(WinColor(colour), under->palette().color(QPalette::Window));
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, c);
    label->setPalette(p);
    // A style sheet colour (the bot status sets one) would hide the palette's.
    label->setStyleSheet(QStringLiteral("color: %1;").arg(c.name()));
}

void reshowStatus(QLabel *label)
{
    if (label)
        showStatus(label, label->text(), label->property(kStatusColour).value<std::uint32_t>());
}

void bindPortControls(PortChooser &chooser, QComboBox *combo, QWidget *connectButton,
                      QLabel *status)
{
    // Guarded pointers, since the closures below live as long as their connections and one widget
    // may be destroyed before another.
    const QPointer<QComboBox> box(combo);
    const QPointer<QWidget> button(connectButton);
    const QPointer<QLabel> label(status);
    PortChooser *source = &chooser;

    auto show = [source, box, button] {
        if (box) {
            // clear() and addItems() change the current text; unblocked, each step would reach
            // setPortText and overwrite the chooser's text in mid-refill.
            const QSignalBlocker quiet(box.data());
            const QStringList items = [&] {
                QStringList list;
                for (int i = 0; i < box->count(); ++i)
                    list << box->itemText(i);
                return list;
            }();
            if (items != source->portList()) {
                box->clear();
                box->addItems(source->portList());
            }
            // Only what differs, so the user's typing is left alone.
            if (box->currentText() != source->portText()) {
                // A text that is not in the list gives index -1, which deselects; an editable box
                // then still shows it through setEditText.
                box->setCurrentIndex(static_cast<int>(source->portList().indexOf(source->portText())));
                if (box->isEditable())
                    box->setEditText(source->portText());
            }
        }
        if (button)
            button->setEnabled(source->connectEnabled());
    };
    QObject::connect(source, &PortChooser::changed, combo, show);
    // Fills the controls once before the user's direction is connected below, as `changed` reports
    // later changes only.
    show();

    if (combo) {
        QObject::connect(combo, &QComboBox::currentTextChanged, source,
                         [source](const QString &text) { source->setPortText(text); });
    }
    if (status) {
        QObject::connect(source, &PortChooser::statusText, status,
                         [label](const QString &text, std::uint32_t colour) {
                             showStatus(label.data(), text, colour);
                         });
    }
}
