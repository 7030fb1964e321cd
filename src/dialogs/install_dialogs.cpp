#include "dialogs/install_dialogs.h"

#include "blockedit/block_dialogs.h"
#include "dialogs/frm_arout.h"

void registerDeviceDialogs(BlockDialogs &host)
{
    host.registerDialog(QStringLiteral("frmAROUT"),
                        [](BlockDialogs &h) -> PropertyDialog * { return new frmAROUT(h); });
}

BlockDialogs &installPropertyDialogs(frmMain &window)
{
    BlockDialogs &host = installBlockDialogs(window);
    registerDeviceDialogs(host);
    return host;
}
