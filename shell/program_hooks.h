// Lower layers reach the higher ones only through hook tables they declare;
// the running program fills them all here before anything else runs.
#pragma once

// Registers every layer's routines in the hook tables of the layers below.
void RegisterProgramHooks();
