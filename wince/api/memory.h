// Device API: memory.
#pragma once
#include "wince/api/types.h"
