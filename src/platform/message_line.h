#pragma once
// One line for the message window from code that has no main window at
// hand (a control that could not open its link). The program points the
// sink at the message window; until then, and in tests that install
// nothing, the line goes to the debug log.
#include <QString>
#include <functional>

namespace platform {

void messageLine(const QString &text);
// An empty function goes back to the debug log.
void setMessageLineSink(std::function<void(const QString &)> sink);

} // namespace platform
