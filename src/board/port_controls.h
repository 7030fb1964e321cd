#pragma once
// Binds a PortChooser to the main window's port controls: the combo box
// (list and text), the connect button (enabled state) and the status label
// (text and colour). What the user picks or types in the combo box becomes
// the chooser's port text.
#include <QString>
#include <cstdint>

class PortChooser;
class QComboBox;
class QLabel;
class QWidget;

void bindPortControls(PortChooser &chooser, QComboBox *combo, QWidget *connectButton,
                      QLabel *status);

// Shows a status text on a label in a Windows RGB colour (red in the low
// byte); nothing when there is no label. On a dark background (that of the
// label's parent) the colour is lightened until it reads (readableOn); the
// colour asked for is kept with the label, for reshowStatus after the
// background has changed. The label shows the text as the screen shows it
// (platform/shown_text.h): a status line may quote a port name, an error
// or a text a board sent, and however long that is, laying it out costs
// no more than a screen holds. The label's own text given again (a new
// colour) is left as it is, not cut once more.
void showStatus(QLabel *label, const QString &text, std::uint32_t colour);
// Shows the label's text again in its asked colour, on its new background.
void reshowStatus(QLabel *label);
