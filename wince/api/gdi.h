// Device API: gdi.
#pragma once
#include "wince/api/types.h"
