#include "dialogs/install_dialogs.h"

#include "blockedit/block_dialogs.h"
#include "dialogs/frm_arout.h"
#include "dialogs/rc_servo.h"
#include "dialogs/rt2.h"
#include "dialogs/stepper.h"
#include "dialogs/tone.h"

void registerDeviceDialogs(BlockDialogs &host)
{
    host.registerDialog<frmAROUT>(QStringLiteral("frmAROUT"));
    host.registerDialog<RT2>(QStringLiteral("RT2"));
    host.registerDialog<RCServo>(QStringLiteral("RCServo"));
    host.registerDialog<Stepper>(QStringLiteral("Stepper"));
    host.registerDialog<TONE>(QStringLiteral("TONE"));
}

BlockDialogs &installPropertyDialogs(frmMain &window)
{
    BlockDialogs &host = installBlockDialogs(window);
    registerDeviceDialogs(host);
    return host;
}
