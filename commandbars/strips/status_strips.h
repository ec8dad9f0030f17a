// The status texts in the items of the shown control strips (the status strip).
#pragma once

// Puts the text (or resource text number) into the strip item bound to the
// field on every shown strip; updateNow repaints at once. The answer of the
// last strip asked, 0 when none is shown.
int ShowStatusInStrips(int field, const char* text, int updateNow);
