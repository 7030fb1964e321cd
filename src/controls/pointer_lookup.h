#pragma once
// "Which widget is under the mouse cursor now?", asked by the controls'
// hover polls (a button notices that the pointer has left, a scroll bar
// drops its hover colour). The program asks the window system; a test
// installs its own answer to drive the polls without a pointer.
#include <functional>

class QWidget;

QWidget *WidgetUnderCursor();
// An empty function goes back to asking the window system.
void setWidgetUnderCursorLookup(std::function<QWidget *()> lookup);
