#pragma once
// Window placement: keeping a window above all ordinary windows.
class QWidget;

// True keeps the window on top of every ordinary window, false lets it go
// back among them. A shown window stays shown.
void SetTopMost(QWidget *window, bool topMost);
