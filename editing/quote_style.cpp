// Interim service: the typographic quote option, until the editing options are built.
#include "editing/quote_style.h"

int32_t QuoteStyle = 0;
