#pragma once
#include <QApplication>

// Starts the program as a user meets it and runs the event loop.
int tarnwickMain(QApplication &app);
