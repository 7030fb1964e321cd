#pragma once
// The small pictures beside the device dialogs' controls, drawn with
// QPainter: they show what the block drives or reads and have no behaviour.
#include <QPixmap>

QPixmap servoPicture();   // a hobby servo with its horn
QPixmap stepperPicture(); // a stepper motor seen from its shaft
QPixmap buzzerPicture();  // a buzzer sending out sound

// An eight-bit shift register chip on a strip of board, with its outputs.
QPixmap shiftRegisterPicture();
// A pulse-width-modulated wave whose pulses widen.
QPixmap pwmPicture();
// The blue temperature and humidity sensor with its grille and three legs.
QPixmap dht11Picture();
