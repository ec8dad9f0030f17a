/*
 * Answers a driver name query with an empty text and 0.
 */
#include "base/system/layout_printer.h"

int GetPrinterDriverName(const char*, char* buffer, int size) {
    if (buffer && size > 0) buffer[0] = 0;
    return 0;
}
