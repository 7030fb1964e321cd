#pragma once
// The Home Automation alarm: the sound the panel's scan step plays once each
// time the flowchart sets output 1 ("Alarm = 1").
//
// The file is the setting "HomeAutomation/alarm" of tarnwick.ini, by
// default "Tarnwick/Media Files/Sounds/warning1.wav" under the program
// folder (the build puts the program's own alarm there). It plays through
// the program's one playback, as a media block's file does: loaded in place
// of what was loaded, started, rewound to its start. A file that cannot be
// loaded gives one line in the message window naming it, and the scan goes
// on; no box is shown, since the step runs inside the 1 ms scan tick.
#include <QString>

class MediaPlayback;
class ProgramState;

QString homeAlarmFile();

// True when it plays.
bool playHomeAlarm(MediaPlayback &media, ProgramState &program);
