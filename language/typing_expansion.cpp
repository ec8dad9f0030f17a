// Interim service: no corrections or text modules while typing, until the proofing tools are built.
#include "language/typing_expansion.h"

// No correction list or text module is loaded, so no word is ever replaced.
int ExpandWhileTyping(TextFlow*, DocumentView*, UndoRecord*, int) { return 0; }
