// The end of the program: the windows go, every setting is written, what the
// program holds process-wide is released, in a fixed order.
#pragma once

// Destroys the frame and its strips, writes the settings and frees the
// application records. Returns 1 when every setting was written; otherwise
// the user has been told and the result is 0.
int AppShutdown();
// Writes the settings at exit; the number of keys that could not be written.
int SaveSettingsAtExit();
// Releases the drawing layer's objects and the resource file; the last call
// of the program. Returns the exit code to end the process with.
int FinalCleanup(int code);
