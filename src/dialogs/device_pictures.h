#pragma once
// The small pictures beside the servo, stepper and tone dialogs' controls,
// drawn with QPainter.
#include <QPixmap>

QPixmap servoPicture();   // a hobby servo with its horn
QPixmap stepperPicture(); // a stepper motor seen from its shaft
QPixmap buzzerPicture();  // a buzzer sending out sound
