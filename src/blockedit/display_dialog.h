#pragma once
// frmDATA "Display variable data on...", the property dialog of VDISPLAY
// (tool "VDISPLAY"): the variable to show, the widget it is shown on and,
// for the analysis chart only, a second variable.
//
//   Option1  caption              zParam2   shown on
//     0      "Screen Console"     "W1"      the console
//     1      "Counter Window"     "W2"      the counter window
//     2      "Analysis Chart"     "W3"      the chart; also takes DATAVarName2
//     3      "Temperature Gauge"  "W4"      the temperature gauge
//     4      "Humidity Gauge"     "W5"      the humidity gauge
//     5      "Gas Guage"          "W6"      the gas gauge
//     6      "Water Level Gauge"  "W7"      the water-level gauge
//     7      "Moisture Gauge"     "W8"      the moisture gauge
//
// OK writes zParam1 (DATAVarName), zParam2 (the hidden Swidget, set from
// the chosen option first) and zParam3 (DATAVarName2, also while it is
// hidden) as typed. Nothing enters the recent-values lists.
// registerDisplayDialog adds it to a window's BlockDialogs.
#include "blockedit/property_dialog.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <array>

class BlockDialogs;

void registerDisplayDialog(BlockDialogs &host);

class frmDATA : public PropertyDialog {
    Q_OBJECT
public:
    explicit frmDATA(BlockDialogs &host);
    void Form_Activate() override;
    // The three texts, then the option of a stored code (none for another text).
    void prefill(const cBlock &block) override;

    // An option chosen (by the user or a pre-fill): the second variable is
    // shown for the analysis chart only.
    void Option1_Click(int index);

    QGroupBox *Frame1; // the frame around everything but the buttons
    // Label2 and Label3 "Select Variable to display..." over the two
    // variables, Label1 "Select Widget" over the options.
    QLabel *lblDefVarName, *Label2, *Label1, *Label3;
    QComboBox *DATAVarName, *DATAVarName2;
    std::array<QRadioButton *, 8> Option1{};
    QLineEdit *Swidget; // the widget code, never shown
    QLabel *Image36;    // the picture "Real-Time Analog data monitor"

    // The code of an option, "W1".."W8".
    static QString widgetCode(int index) { return QStringLiteral("W%1").arg(index + 1); }

protected:
    void writeBlock(cBlock &block) override;
};
