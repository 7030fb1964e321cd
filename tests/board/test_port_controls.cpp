// The chooser bound to plain widgets as the main window binds it.
#include "board/port_chooser.h"
#include "board/port_controls.h"
#include "support/fake_sysfs.h"
#include "support/printers.h"
#include "support/temporary_data_root.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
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
