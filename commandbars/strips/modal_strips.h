// Floating control strips while a modal dialog runs.
#pragma once

// With 1 (a modal dialog starts) every shown floating strip is told it is
// inactive and disabled; with 0 (it ended) it is activated and enabled
// again. Nothing changes while the strips are being customised.
void EnableStripsForModal(int modalRunning);
