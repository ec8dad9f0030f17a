// The device's script: with QWK_SCRIPT=file a headless device plays the
// file's lines into the running program, one line each time the program
// waits for input. Internal to wince/.
#pragma once

namespace wince::user {

// True while a script is being played (the headless screen then leaves
// message boxes to the script instead of answering them itself).
bool ScriptRunning();
// Plays the next line when the program waits; true when it did something
// the program should see before the next line.
bool PlayScriptStep();

}  // namespace wince::user
