/*
 * Sets up the property dialogs for a window: it creates the host, then registers the dialog
 * classes with it under their names. installPropertyDialogs is the entry point and runs the steps
 * in order; registerDeviceDialogs can also be called alone on a host that exists already.
 */
#include "dialogs/install_dialogs.h"

#include "blockedit/block_dialogs.h"
#include "dialogs/frm_analog_write.h"
#include "dialogs/frm_arin.h"
#include "dialogs/frm_arout.h"
#include "dialogs/frm_functions.h"
#include "dialogs/frm_shift.h"
#include "dialogs/internet_dialogs.h"
#include "dialogs/lcd_panel.h"
#include "dialogs/maze_dialogs.h"
#include "dialogs/pulse_out.h"
#include "dialogs/rc_servo.h"
#include "dialogs/rt2.h"
#include "dialogs/sensor_dialogs.h"
#include "dialogs/stepper.h"
#include "dialogs/tone.h"
#include "dialogs/virtual_io_dialogs.h"

// Pairs each name with the class to use for it. The names are plain strings that the compiler does
// not check against the classes, so a renamed class needs its string looked at too. FrmSHIFT, for
// one, passes the same text to its PropertyDialog base.
void registerDeviceDialogs(BlockDialogs &host)
{
    host.registerDialog<frmAROUT>(QStringLiteral("frmAROUT"));
    host.registerDialog<RT2>(QStringLiteral("RT2"));
    host.registerDialog<RCServo>(QStringLiteral("RCServo"));
    host.registerDialog<Stepper>(QStringLiteral("Stepper"));
    host.registerDialog<TONE>(QStringLiteral("TONE"));
    host.registerDialog<frmARIN>(QStringLiteral("frmARIN"));
    host.registerDialog<PulseOUT>(QStringLiteral("PulseOUT"));
    host.registerDialog<FrmSHIFT>(QStringLiteral("FrmSHIFT"));
    host.registerDialog<frmAnalogWrite>(QStringLiteral("frmAnalogWrite"));
    host.registerDialog<Sonar>(QStringLiteral("Sonar"));
    host.registerDialog<DHT11>(QStringLiteral("DHT11"));
    host.registerDialog<frmAnalogInput>(QStringLiteral("frmAnalogInput"));
    host.registerDialog<LCDPanel>(QStringLiteral("LCDPanel"));
    host.registerDialog<vLCDPanel>(QStringLiteral("vLCDPanel"));
    host.registerDialog<Form3>(QStringLiteral("Form3"));
    host.registerDialog<Form2>(QStringLiteral("Form2"));
    host.registerDialog<vPulseOut>(QStringLiteral("vPulseOut"));
    host.registerDialog<Form11>(QStringLiteral("Form11"));
    host.registerDialog<Form13>(QStringLiteral("Form13"));
    host.registerDialog<frmFunctions>(QStringLiteral("frmFunctions"));
}

BlockDialogs &installPropertyDialogs(DialogHost &window)
{
    // Has to come first, since both registration calls need the host. The caller gets this same
    // host back, with the registrations done.
    BlockDialogs &host = installBlockDialogs(window);
    registerDeviceDialogs(host);
    registerInternetDialogs(host);
    return host;
}
