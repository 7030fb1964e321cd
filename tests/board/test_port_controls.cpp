// The chooser bound to plain widgets as the main window binds it.
#include "board/port_chooser.h"
#include "board/port_controls.h"
#include "support/fake_sysfs.h"
#include "support/printers.h"
#include "support/shown_bounds.h"
#include "support/temporary_data_root.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

TEST(PortControls, ShowTheChoiceAndTakeTheUsersPick)
{
    TemporaryDataRoot home;
    FakeSysfs sysfs;
    sysfs.addUsbSerial("ttyACM0", "12d1", "1001", "Modem", "", "1-1");
    sysfs.addUsbSerial("ttyUSB0", "1a86", "7523", "", "", "1-2");

    PortChooser chooser;
    QComboBox combo;
    combo.setEditable(true);
    QPushButton connect;
    QLabel status;
    bindPortControls(chooser, &combo, &connect, &status);

    chooser.ScanComPorts();
    EXPECT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.currentText(), "COM3");
    EXPECT_TRUE(connect.isEnabled());

    combo.setCurrentIndex(1);
    EXPECT_EQ(chooser.portText(), "COM4");
    combo.setEditText("COM12");
    EXPECT_EQ(chooser.portText(), "COM12");

    chooser.cport_click();
    EXPECT_EQ(combo.currentText(), "COM4");
    EXPECT_EQ(status.text(), "Port found");
    EXPECT_EQ(status.palette().color(QPalette::WindowText), QColor(Qt::black));

    sysfs.unplug("ttyUSB0");
    chooser.cport_click();
    EXPECT_EQ(combo.currentText(), "No Board");
    EXPECT_EQ(combo.count(), 2) << "the list stays; \"No Board\" is never an entry";
    EXPECT_FALSE(connect.isEnabled());
    EXPECT_EQ(status.text(), "No Arduino UNO");
    EXPECT_EQ(status.palette().color(QPalette::WindowText), QColor(255, 0, 0));
}

TEST(PortControls, AStatusOfAnyLengthShowsWithinTheScreensBoundAndKeepsItsColour)
{
    // A status may quote a port name, a system's error or what a board
    // sent: however long, the label lays out what a screen holds.
    const std::vector<LongText> rows = longTexts();
    QWidget window;
    auto *status = new QLabel(&window);
    for (const LongText &row : rows) {
        SCOPED_TRACE(row.what);
        showStatus(status, row.text, 0x0000FF);
        EXPECT_TRUE(overlongTexts(&window).isEmpty()) << overlongTexts(&window).join('\n').toStdString();
        EXPECT_TRUE(status->text().startsWith(row.text.left(100)));
        EXPECT_EQ(status->palette().color(QPalette::WindowText), QColor(255, 0, 0));

        // Shown again in its colour on a new background, the text is not
        // cut once more.
        const QString shown = status->text();
        reshowStatus(status);
        EXPECT_EQ(status->text(), shown);
    }
    // A short status shows as it is.
    showStatus(status, QStringLiteral("Port found"), 0);
    EXPECT_EQ(status->text(), "Port found");
}
