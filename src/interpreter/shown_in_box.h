#pragma once
// What a plain-text box (QPlainTextEdit: the message window's box, a text
// area of the run-time window) shows of a text: each of the box's lines cut
// to `lineChars` (by default what a screen can show, platform/shown_text.h),
// and the whole too when `totalChars` is not negative. The message window's
// box shows its texts through here with the screen's bounds, a text area
// with the editable bounds; the log and the object keep them whole.
//
// The box's lines are not quite a shown text's lines: the document's frame
// marks (U+FDD0, U+FDD1) end a line in the box, and the line separator
// (U+2028) only breaks one within it; a line holding such characters is cut
// as a whole. Every line break before the whole's cut is kept, so a box
// shows as many lines as the text holds (all of them without `totalChars`).
#include "platform/shown_text.h"

#include <QString>

// `leftOut`, when given, receives where the shown text leaves characters
// out (platform::LeftOut), in order.
QString shownInPlainTextBox(const QString &text, qsizetype totalChars = -1,
                            qsizetype lineChars = platform::kShownLineChars, platform::LeftOuts *leftOut = nullptr);
