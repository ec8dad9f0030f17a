// Interim service: the tool bar's list of object names, until the object list of the command bars is built.
#include "objects/object_command_states.h"

// The tool bar with its object-name list comes with the command bars; until
// then there is no list to refill.
void UpdateObjectCommandStates(Document*, DocumentView*) {}
