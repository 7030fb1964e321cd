#pragma once
// The media picker under its first name: it lives with the other file
// pickers in controls/file_dialogs.h, which this header brings in.
#include "controls/file_dialogs.h"

// The media picker's filters in Qt's form (QtFilter(MediaFileFilter())).
QString mediaFileFilter();
