#pragma once
// Creates the property dialogs of a main window (block editing and the
// device, internet and built-in function dialogs) and installs them on the
// window; they live as long as the window.
class BlockDialogs;
class DialogHost;

BlockDialogs &installPropertyDialogs(DialogHost &window);
// Adds the dialogs of this folder to a window's dialogs.
void registerDeviceDialogs(BlockDialogs &host);
