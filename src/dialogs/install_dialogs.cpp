#include "dialogs/install_dialogs.h"

#include "blockedit/block_dialogs.h"
#include "dialogs/frm_arout.h"

void registerDeviceDialogs(BlockDialogs &host)
{
    host.registerDialog<frmAROUT>(QStringLiteral("frmAROUT"));
}

BlockDialogs &installPropertyDialogs(frmMain &window)
{
    BlockDialogs &host = installBlockDialogs(window);
    registerDeviceDialogs(host);
    return host;
}
