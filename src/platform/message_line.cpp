/*
 * Sends each message to an installed sink, or to Qt's warning log while none is set; an empty
 * function restores the log.
 */
#include "platform/message_line.h"

#include <QDebug>

namespace platform {
namespace {

std::function<void(const QString &)> &sink()
{
    static std::function<void(const QString &)> s;
    return s;
}

} // namespace

void messageLine(const QString &text)
{
    if (sink())
        sink()(text);
    else
        qWarning().noquote() << text;
}

void setMessageLineSink(std::function<void(const QString &)> s)
{
    sink() = std::move(s);
}

} // namespace platform
