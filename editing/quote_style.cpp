#include "editing/quote_style.h"

int32_t QuoteStyle = 0;
