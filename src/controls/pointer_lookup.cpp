/*
 * Answers from the installed function if there is one, otherwise from Qt, which gives null where
 * no widget of this application lies.
 */
#include "controls/pointer_lookup.h"

#include <QApplication>
#include <QCursor>
#include <QWidget>

namespace {

std::function<QWidget *()> &lookup()
{
    static std::function<QWidget *()> l;
    return l;
}

} // namespace

QWidget *WidgetUnderCursor()
{
    if (lookup())
        return lookup()();
    return QApplication::widgetAt(QCursor::pos());
}

void setWidgetUnderCursorLookup(std::function<QWidget *()> l)
{
    lookup() = std::move(l);
}
