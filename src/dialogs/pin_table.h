#pragma once
// The pin table of the board input and output dialogs: a row of bold column
// headings, then one row a pin with its number, its lamp and option button,
// and (in the dialogs that name their pins) a label box.
#include <QString>

class LampOptions;
class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

// A bold heading in row 0 of the table; the selector column spans the lamp
// and the option button.
void addPinHeading(QGridLayout *table, QWidget *parent, const char *name, const char *text, int column);

// "PIN", "Clcik Here to select" and "LABEL" over the four columns.
void addPinLabelHeadings(QGridLayout *table, QWidget *parent);

// Row k + 1: the pin's number (named Label2_<k>), option k's lamp and button,
// and the label box when one is given.
QLabel *addPinRow(QGridLayout *table, QWidget *parent, LampOptions *options, int k, const QString &pin,
                  QLineEdit *labelBox = nullptr);
