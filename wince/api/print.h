// Device API: print.
#pragma once
#include "wince/api/types.h"
